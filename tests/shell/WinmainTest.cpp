// The program's outermost boundary: what it returns, and what an exception that got that far does.
#include "shell/Winmain.h"

#include <gtest/gtest.h>

#include <new>
#include <stdexcept>
#include <string>

namespace {

TEST(RunCatchingFailures, PassesTheProgramsExitCodeOn) {
  EXPECT_EQ(RunCatchingFailures([] { return 0; }), 0);
  EXPECT_EQ(RunCatchingFailures([] { return 3; }), 3);
}

TEST(RunCatchingFailures, AnExceptionEndsTheProgramThroughTheErrorPath) {
  struct Case {
    const char* name;
    void (*thrower)();
    const char* told;  // a regular expression of what standard error shows
  };
  const Case cases[] = {
      {"a standard exception", [] { throw std::out_of_range("basic_string::substr"); },
       "The program stopped on an unexpected error: basic_string::substr"},
      {"out of memory", [] { throw std::bad_alloc(); }, "The program stopped on an unexpected error: std::bad_alloc"},
      {"anything else", [] { throw 42; }, "The program stopped on an unexpected error: an error of unknown kind"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EXIT(RunCatchingFailures([&] {
                  c.thrower();
                  return 0;
                }),
                testing::ExitedWithCode(255), c.told);
  }
}

}  // namespace
