// The menus' screens driven through a real X display (Xvfb) with the mouse and keyboard of
// xdotool, on the sample installation: from the main screen the logbook opens, a new pilot is
// made, named and accepted; his logbook file exists and loads back with what was typed, and the
// sample pilot's file is left as it was. The sample written again and the program started again,
// as a second scripts/run does, the logbook still shows him.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "ProgramOnDisplay.h"
#include "TempFolder.h"
#include "app/GlobalSettings.h"
#include "ui/screens/data/LogBookData.h"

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

void ClickMainButton(const testsupport::ProgramOnDisplay& program, int index) {
  program.Click(kButtonX + kButtonW / 2, kFirstButtonY + index * kButtonStep + kButtonH / 2);
}

// Empties the edit box at the window position and types the text into it.
void Retype(const testsupport::ProgramOnDisplay& program, int x, int y, const std::string& text) {
  program.Click(kLogbookX + x + 20, kLogbookY + y + 9);
  program.Key("End");
  std::this_thread::sleep_for(200ms);
  program.Key("--repeat 24 --delay 30 BackSpace");
  program.Type(text);
}


}  // namespace

TEST(MenuScreensDisplay, ANewPilotMadeInTheLogbookIsSavedAndLoadsBack) {
  const TempFolder root;
  const testsupport::XServer server(kScreenWidth, kScreenHeight, {"-wr"});
  if (!server.Running()) GTEST_SKIP() << "Xvfb cannot start here";
  testsupport::ProgramOnDisplay program(root.Path());
  const std::string data = program.Data();
  const std::string viper = ReadFile(data + "/config/Viper.lbk");
  program.Start(server, kMenusLog, 180);
  ASSERT_TRUE(program.WaitForMenus()) << program.Log() << program.Output();

  // A main button under the mouse turns gold, as its script asks.
  const int dogfightY = kFirstButtonY + kButtonStep;
  program.MoveTo(kButtonX + kButtonW / 2 - 10, dogfightY + kButtonH / 2);
  program.MoveTo(kButtonX + kButtonW / 2, dogfightY + kButtonH / 2);
  const testsupport::ScreenShot hovered = program.Shoot("hovered.png");
  // (The over colour dims both its label and its face a little.)
  const auto golden = [](const testsupport::Pixel& p) { return p[0] > 170 && p[0] - p[2] > 50; };
  const int gold = hovered.Matching(kButtonX, dogfightY, kButtonX + kButtonW, dogfightY + kButtonH, golden);
  EXPECT_GT(gold, 60) << "gold pixels on the hovered button";

  ClickMainButton(program, kLogbookButton);
  // New pilot, his name and callsign typed, then Accept.
  program.Click(kLogbookX + 10 + kButtonW / 2, kLogbookY + kLogbookH - 48 + kButtonH / 2);
  Retype(program, kBoxX, kNameBoxY, "Pete Mitchell");
  Retype(program, kBoxX, kCallsignBoxY, "Maverick");
  program.Click(kLogbookX + 710 + kButtonW / 2, kLogbookY + kLogbookH - 48 + kButtonH / 2);
  const std::string saved = data + "/config/Maverick.lbk";
  EXPECT_TRUE(WaitFor([&] { return std::filesystem::exists(saved); }, 20s)) << program.Log();
  // His logbook as it shows him, then Accept closes it again.
  ClickMainButton(program, kLogbookButton);
  // Shot once the window has settled: its name box alike in two shots in a row and unlike the
  // main screen behind it (on a loaded machine the window's parts arrive over several frames).
  const int nameX = kLogbookX + kBoxX, nameY = kLogbookY + kNameBoxY;
  testsupport::ScreenShot made;
  const auto settled = [&] {
    const testsupport::ScreenShot first = program.Shoot("made.png");
    std::this_thread::sleep_for(500ms);
    made = program.Shoot("made.png");
    return first.Whole() && made.Whole() && made.SameShare(first, nameX, nameY, nameX + 200, nameY + 18) > 0.999 &&
           made.SameShare(hovered, nameX, nameY, nameX + 200, nameY + 18) < 0.97;
  };
  ASSERT_TRUE(WaitFor(settled, 40s)) << "the logbook window settles on the screen";
  program.Click(kLogbookX + 710 + kButtonW / 2, kLogbookY + kLogbookH - 48 + kButtonH / 2);

  // Back on the main screen: Exit, then Yes.
  ClickMainButton(program, kExitButton);
  program.Click(kYesX + kButtonW / 2, kYesY + kButtonH / 2);
  ASSERT_TRUE(program.WaitForEnd()) << program.Log();
  EXPECT_EQ(program.ExitCode(), 0) << program.Output();
  gFolders.data = data;
  LogBookData pilot;
  ASSERT_EQ(pilot.LoadData("Maverick"), 1);
  EXPECT_STREQ(pilot.Callsign, "Maverick");
  EXPECT_STREQ(pilot.Name, "Pete Mitchell");
  EXPECT_STREQ(pilot.OptionsFile, "Maverick");
  EXPECT_EQ(ReadFile(data + "/config/Viper.lbk"), viper) << "the sample pilot's logbook is not touched";
  gFolders = ProgramFolders{};

  // As scripts/run does, the sample is written again before the next start: the pilot is still
  // the player's, and his logbook shows his name.
  const ProgramRun again = RunProgram(CALIX_MKDATA, "'" + data + "'", root.Path());
  ASSERT_EQ(again.exitCode, 0) << again.errors;
  program.StartAgain(server, kMenusLog, 180);
  ASSERT_TRUE(program.WaitForMenus()) << program.Log() << program.Output();
  ClickMainButton(program, kLogbookButton);
  testsupport::ScreenShot shown;
  const auto sameName = [&] {
    shown = program.Shoot("again.png");
    return shown.Whole() && shown.SameShare(made, nameX, nameY, nameX + 200, nameY + 18) > 0.97;
  };
  EXPECT_TRUE(WaitFor(sameName, 40s)) << "the logbook shows the pilot made in the first run";
  ASSERT_TRUE(program.Stop());
}

// scripts/run writes the sample installation again before every start: what the player made his
// own stays as he left it.
TEST(MenuScreensDisplay, WritingTheSampleAgainKeepsThePlayersFiles) {
  const TempFolder root;
  testsupport::ProgramOnDisplay program(root.Path());
  const std::string config = program.Data() + "/config/";
  const std::string keys = ReadFile(config + "keystrokes.key") + "// the player's own line\n";
  WriteFile(config + "keystrokes.key", keys);
  const std::string pilot = ReadFile(config + "Viper.lbk");
  ASSERT_FALSE(pilot.empty());
  std::string changed = pilot;
  changed[0] = static_cast<char>(changed[0] ^ 0x5a);
  const std::vector<std::string> playerFiles = {"Viper.lbk", "Viper.pop2", "options.cfg", "display.dsp"};
  WriteFile(config + "Viper.lbk", changed);
  WriteFile(config + "Maverick.lbk", "his pilot");
  std::map<std::string, std::string> before;
  for (const std::string& name : playerFiles) before[name] = ReadFile(config + name);
  WriteFile(program.Data() + "/calix.cfg", "set g_nMaxHC 3\n");
  std::filesystem::remove(program.Data() + "/Campaign/Save/atc.ini");

  const ProgramRun again = RunProgram(CALIX_MKDATA, "'" + program.Data() + "'", root.Path());
  ASSERT_EQ(again.exitCode, 0) << again.errors;
  EXPECT_EQ(ReadFile(config + "keystrokes.key"), keys);
  for (const std::string& name : playerFiles) EXPECT_EQ(ReadFile(config + name), before[name]) << name;
  EXPECT_EQ(ReadFile(config + "Maverick.lbk"), "his pilot");
  EXPECT_EQ(ReadFile(program.Data() + "/calix.cfg"), "set g_nMaxHC 3\n");
  EXPECT_TRUE(std::filesystem::exists(program.Data() + "/Campaign/Save/atc.ini")) << "the sample's own files are written";
}
