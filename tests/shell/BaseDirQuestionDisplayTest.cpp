// The start-up's question about a global.cfg whose baseDir names another folder, asked on a real
// X display: a long path makes a long text, and the box that asks it stays within the screen.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <sstream>
#include <string>

#include "ProgramOnDisplay.h"
#include "TempFolder.h"

namespace {

using namespace std::chrono_literals;

constexpr int kScreenWidth = 1024, kScreenHeight = 768;

// "WIDTHxHEIGHT+X+Y" of the top window of the name, empty while there is none.
std::string WindowGeometry(const std::string& display, const std::string& name) {
  return testsupport::RunTool("DISPLAY=" + display + " xwininfo -root -tree 2>/dev/null | grep -F '\"" + name +
                              "\"' | head -1 | grep -oE '[0-9]+x[0-9]+[+-]+[0-9]+[+-]+[0-9]+' | head -1 | tr -d '\\n'");
}

}  // namespace

TEST(BaseDirQuestionDisplay, TheBoxOfALongBaseDirQuestionIsWrappedToTheScreen) {
  const TempFolder root;
  const testsupport::XServer screen(kScreenWidth, kScreenHeight);
  if (!screen.Running()) GTEST_SKIP() << "Xvfb cannot start here";
  testsupport::ProgramOnDisplay program(root.Path());
  const std::string elsewhere = "/nowhere/an/installation/folder/that/was/moved/long/ago/to/another/disk/and/renamed";
  std::string settings = ReadFile(program.PathOf("global.cfg"));
  const size_t line = settings.find("gs_baseDir=");
  ASSERT_NE(line, std::string::npos) << settings;
  settings.replace(line, settings.find('\n', line) - line, "gs_baseDir=" + elsewhere);
  testsupport::WriteText(program.PathOf("global.cfg"), settings);

  program.Start(screen, "", 120);
  std::string geometry;
  ASSERT_TRUE(WaitFor([&] { return !(geometry = WindowGeometry(screen.Name(), "Vortan warning")).empty(); }, 60s))
      << program.Output();
  int width = 0, height = 0, x = 0, y = 0;
  char by = 0, plus = 0;
  std::istringstream(geometry) >> width >> by >> height >> plus >> x >> plus >> y;
  EXPECT_GT(width, 100) << geometry;
  EXPECT_LE(width, kScreenWidth) << geometry;
  EXPECT_LE(height, kScreenHeight) << geometry;
  EXPECT_NE(program.Output().find(elsewhere), std::string::npos) << "the text names the folder";

  // The keys go to the window under the pointer; No is the default answer, and the program ends.
  testsupport::RunTool("DISPLAY=" + screen.Name() + " xdotool mousemove " + std::to_string(x + width / 2) + " " +
                       std::to_string(y + height / 2) + " sleep 0.3 key Return");
  EXPECT_TRUE(program.WaitForEnd(30s));
}
