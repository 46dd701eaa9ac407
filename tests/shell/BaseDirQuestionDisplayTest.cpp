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

// "WIDTH HEIGHT" of the first window whose name holds the text, empty while there is none.
std::string WindowSize(const std::string& display, const std::string& name) {
  return testsupport::RunTool("DISPLAY=" + display + " xdotool search --name '" + name +
                              "' getwindowgeometry --shell 2>/dev/null | awk -F= '/^WIDTH|^HEIGHT/ {printf \"%s \", $2}'");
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
  std::string size;
  ASSERT_TRUE(WaitFor([&] { return !(size = WindowSize(screen.Name(), "Vortan warning")).empty(); }, 60s))
      << program.Output();
  int width = 0, height = 0;
  std::istringstream(size) >> width >> height;
  EXPECT_GT(width, 100) << size;
  EXPECT_LE(width, kScreenWidth) << size;
  EXPECT_LE(height, kScreenHeight) << size;
  EXPECT_NE(program.Output().find(elsewhere), std::string::npos) << "the text names the folder";

  // No is the default: the program ends.
  testsupport::RunTool("DISPLAY=" + screen.Name() + " xdotool search --name 'Vortan warning' windowactivate --sync key Return");
  EXPECT_TRUE(program.WaitForEnd(30s));
}
