// The menus' screens driven through a real X display (Xvfb) with the mouse and keyboard of
// xdotool, on the sample installation: from the main screen the logbook opens, a new pilot is
// made, named and accepted; his logbook file exists and loads back with what was typed, and the
// sample pilot's file is left as it was.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include "ExternalTool.h"
#include "RunProgram.h"
#include "SampleInstallation.h"
#include "TempFolder.h"
#include "WaitFor.h"
#include "XServer.h"
#include "app/GlobalSettings.h"
#include "ui/screens/LogBookData.h"

namespace {

using namespace std::chrono_literals;

constexpr int kScreenWidth = 1280, kScreenHeight = 1024;
// The sample main screen's buttons (240 x 36, 45 apart) and the logbook window's controls: the
// window lies at (32, 64), 960 x 640; its edit boxes at x 140, New at x 10 and Accept at x 710 of
// its bottom row.
constexpr int kButtonX = 72, kFirstButtonY = 176, kButtonStep = 45, kButtonW = 240, kButtonH = 36;
constexpr int kLogbookButton = 5, kExitButton = 11;
constexpr int kLogbookX = 32, kLogbookY = 64, kLogbookW = 960, kLogbookH = 640;
constexpr int kNameBoxY = 50, kCallsignBoxY = 76, kBoxX = 140;
constexpr int kYesX = (1024 - 520) / 2 + 20, kYesY = (768 - 220) / 2 + 220 - 52;

class MenuScreensDisplay {
 public:
  explicit MenuScreensDisplay(std::string display) : display_(std::move(display)) {}
  void Click(int x, int y) const {
    testsupport::RunTool("DISPLAY=" + display_ + " xdotool mousemove " + std::to_string(x) + " " + std::to_string(y) +
                         " sleep 0.3 click 1");
    std::this_thread::sleep_for(700ms);
  }
  void ClickMainButton(int index) const { Click(kButtonX + kButtonW / 2, kFirstButtonY + index * kButtonStep + kButtonH / 2); }
  // Empties the edit box at the window position and types the text into it.
  void Retype(int x, int y, const std::string& text) const {
    Click(kLogbookX + x + 20, kLogbookY + y + 9);
    testsupport::RunTool("DISPLAY=" + display_ + " xdotool key End sleep 0.2 key --repeat 24 --delay 30 BackSpace");
    testsupport::RunTool("DISPLAY=" + display_ + " xdotool type --delay 60 '" + text + "'");
    std::this_thread::sleep_for(500ms);
  }

 private:
  std::string display_;
};

}  // namespace

TEST(MenuScreensDisplay, ANewPilotMadeInTheLogbookIsSavedAndLoadsBack) {
  const TempFolder root;
  const ProgramRun made = RunProgram(CALIX_MKDATA, "'" + root.Path() + "/data'", root.Path());
  ASSERT_EQ(made.exitCode, 0) << made.errors;
  const testsupport::XServer server(kScreenWidth, kScreenHeight, {"-wr"});
  if (!server.Running()) GTEST_SKIP() << "Xvfb cannot start here";
  const std::string display = ":" + std::to_string(server.Display());
  const std::string data = root / "data";
  const std::string log = data + "/Calixlog.txt";
  const std::string viper = ReadFile(data + "/config/Viper.lbk");
  std::filesystem::create_directories(root / "config");

  const std::string rc = root / "rc";
  const std::string command = "cd '" + data + "' && (SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy DISPLAY=" + display +
                              " XDG_CONFIG_HOME='" + root / "config" + "' ASAN_OPTIONS=detect_leaks=0 timeout 180 '" +
                              CALIX_PROGRAM + "' -window -nomovie " + kMenusLog + " >'" + root / "out.txt" +
                              "' 2>&1; echo $? >'" + rc + "') &";
  std::system(command.c_str());
  ASSERT_TRUE(WaitFor([&] { return ReadFile(log).find(kMenusUp) != std::string::npos; }, 120s))
      << ReadFile(log) << ReadFile(root / "out.txt");
  std::this_thread::sleep_for(1500ms);

  const MenuScreensDisplay screen(display);
  screen.ClickMainButton(kLogbookButton);
  // New pilot, his name and callsign typed, then Accept.
  screen.Click(kLogbookX + 10 + kButtonW / 2, kLogbookY + kLogbookH - 48 + kButtonH / 2);
  screen.Retype(kBoxX, kNameBoxY, "Pete Mitchell");
  screen.Retype(kBoxX, kCallsignBoxY, "Maverick");
  screen.Click(kLogbookX + 710 + kButtonW / 2, kLogbookY + kLogbookH - 48 + kButtonH / 2);
  const std::string saved = data + "/config/Maverick.lbk";
  EXPECT_TRUE(WaitFor([&] { return std::filesystem::exists(saved); }, 20s)) << ReadFile(log);

  // Back on the main screen: Exit, then Yes.
  screen.ClickMainButton(kExitButton);
  screen.Click(kYesX + kButtonW / 2, kYesY + kButtonH / 2);
  ASSERT_TRUE(WaitFor([&] { return !ReadFile(rc).empty(); }, 60s)) << ReadFile(log);
  EXPECT_EQ(std::atoi(ReadFile(rc).c_str()), 0) << ReadFile(root / "out.txt");

  gFolders.data = data;
  LogBookData pilot;
  ASSERT_EQ(pilot.LoadData("Maverick"), 1);
  EXPECT_STREQ(pilot.Callsign, "Maverick");
  EXPECT_STREQ(pilot.Name, "Pete Mitchell");
  EXPECT_STREQ(pilot.OptionsFile, "Maverick");
  EXPECT_EQ(ReadFile(data + "/config/Viper.lbk"), viper) << "the sample pilot's logbook is not touched";
  gFolders = ProgramFolders{};
}
