// Every screen test runs with the main screen's buttons registered, as the menus' start does.
#include <gtest/gtest.h>

#include "ui/screens/MainScreen.h"

namespace {

class MainScreenHooksEnvironment : public ::testing::Environment {
 public:
  void SetUp() override { RegisterMainScreenHooks(); }
};

[[maybe_unused]] ::testing::Environment* const gMainScreenHooks =
    ::testing::AddGlobalTestEnvironment(new MainScreenHooksEnvironment);

}  // namespace
