/*
 * Collects debug output in a string and checks that text arrives in debugger mode alone, that a
 * missing line end is added, that null prints nothing, and that 2000 characters shrink to 999 plus
 * a line end.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/log/MonoPrint.h"
#include "platform/DebugOutput.h"

namespace {

TEST(MonoPrintTest, PrintsOnlyInDebuggerModeWithALineEnd) {
  std::string output;
  platform::SetDebugOutputSink([&](std::string_view text) { output += text; });
  MonoSetMode(MonoMode::off);
  MonoPrint("before %d", 1);
  MonoSetMode(MonoMode::debugger);
  MonoPrint("on %d", 2);
  MonoPrint("kept\n");
  MonoPrint(nullptr);
  MonoPrint("%s", std::string(2000, 'x').c_str());
  MonoSetMode(MonoMode::off);
  MonoPrint("after");
  platform::SetDebugOutputSink({});
  EXPECT_EQ(output, "on 2\nkept\n" + std::string(999, 'x') + "\n");
}

}  // namespace
