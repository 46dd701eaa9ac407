/*
 * Checks the pointer tests in both states of g_bNoIsBad: when set, they call no pointer bad; when
 * cleared, they judge by the memory's actual access rights.
 */
#include "app/crash/DebugPointers.h"

#include <gtest/gtest.h>

#include <vector>

#include "app/ConfigVars.h"

namespace {

const char kReadOnly[] = "constant";
int Function() { return 1; }

TEST(DebugPointersTest, TheSwitchMakesEveryPointerGood) {
  ASSERT_TRUE(g_bNoIsBad);
  EXPECT_FALSE(DebugIsBadReadPtr(reinterpret_cast<void*>(16), 4));
  EXPECT_FALSE(DebugIsBadWritePtr(const_cast<char*>(kReadOnly), 1));
  EXPECT_FALSE(DebugIsBadCodePtr(reinterpret_cast<void*>(16)));
}

TEST(DebugPointersTest, WithoutTheSwitchTheMemoryMapAnswers) {
  // The switch is a global that the other test expects to be set, so it is set again at the end.
  g_bNoIsBad = false;
  std::vector<int> heap(100);
  int local = 0;
  EXPECT_TRUE(DebugIsBadReadPtr(reinterpret_cast<void*>(16), 4));
  EXPECT_FALSE(DebugIsBadReadPtr(heap.data(), heap.size() * sizeof(int)));
  EXPECT_FALSE(DebugIsBadWritePtr(&local, sizeof local));
  EXPECT_FALSE(DebugIsBadReadPtr(kReadOnly, sizeof kReadOnly));
  // The constant can be read but not written.
  EXPECT_TRUE(DebugIsBadWritePtr(const_cast<char*>(kReadOnly), 1));
  EXPECT_FALSE(DebugIsBadCodePtr(reinterpret_cast<void*>(&Function)));
  EXPECT_TRUE(DebugIsBadCodePtr(heap.data()));
  g_bNoIsBad = true;
}

}  // namespace
