// Two instant-action flights on a real X display (Xvfb), with the configuration asking for the
// pilot's cockpit settings at every flight's first frame: the HUD colour stepped in the first
// flight and saved with the save key comes back in the second, as does a countermeasures program
// value written into the saved file between the flights.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "InstantActionOnDisplay.h"
#include "ProgramOnDisplay.h"
#include "TempFolder.h"
#include "platform/files/ProfileText.h"

namespace {

using namespace std::chrono_literals;
using namespace instantaction;

// The pilot's settings file the save key wrote: the cockpit folder's "CP-<pilot>.ini", else the
// config folder's; empty while there is none.
std::string SettingsFile(const testsupport::ProgramOnDisplay& program) {
  for (const auto& entry : std::filesystem::recursive_directory_iterator(program.Data())) {
    const std::string name = entry.path().filename().string();
    if (name.rfind("CP-", 0) == 0 && entry.path().extension() == ".ini") return entry.path().string();
  }
  return "";
}

// From the started program's menus into an instant-action flight, as StartFlight goes.
::testing::AssertionResult EnterFlight(testsupport::ProgramOnDisplay& program) {
  if (!program.WaitForMenus()) return ::testing::AssertionFailure() << "no menus\n" << program.Log();
  program.Click(kInstantX, kInstantY);
  std::this_thread::sleep_for(2s);
  program.Click(kFlyX, kFlyY);
  if (!WaitFor([&] { return program.LogHas(kAttached); }, 120s)) {
    return ::testing::AssertionFailure() << "the player was not attached\n" << program.Log();
  }
  return ::testing::AssertionSuccess();
}

// The first frames have run once a whole frame shows; the save key is Ctrl-F12.
void FlyAndSave(testsupport::ProgramOnDisplay& program, const std::string& keys) {
  ASSERT_TRUE(WaitFor([&] { return program.Shoot("flying.png").Whole(); }, 120s)) << program.Log();
  std::this_thread::sleep_for(3s);
  program.RunKeys(keys + " key ctrl+F12");
}

}  // namespace

TEST(CockpitSettingsFlight, TheHudAndCountermeasuresSettingsComeBackInTheNextFlight) {
  const TempFolder root;
  const testsupport::XServer server(kScreenWidth, kScreenHeight, {"-wr"});
  if (!server.Running()) GTEST_SKIP() << "Xvfb cannot start here";
  testsupport::ProgramOnDisplay program(root.Path());
  WriteFile(program.PathOf("config/keystrokes.key"), ReadFile(program.PathOf("config/keystrokes.key")) +
                                                         "SaveCockpitDefaults -1 0 0X58 2 0 0 1 \"Save cockpit\"\n");
  WriteFile(program.PathOf("calix.cfg"), "set g_bAlwaysLoadCockpitDefaults 1\n");

  program.Start(server);
  ASSERT_TRUE(EnterFlight(program));
  ASSERT_NO_FATAL_FAILURE(FlyAndSave(program, "key ctrl+h key ctrl+h"));
  ASSERT_TRUE(WaitFor([&] { return !SettingsFile(program).empty(); }, 30s)) << program.Log();
  const std::string file = SettingsFile(program);
  std::this_thread::sleep_for(1s);
  platform::ProfileText first(ReadFile(file));
  EXPECT_EQ(first.GetInt("Hud", "Color", -1), 2) << ReadFile(file);
  const int quantity = first.GetInt("EWS", "PGM 2 Flare BQ", -1);
  ASSERT_GE(quantity, 0) << ReadFile(file);
  const int edited = quantity == 5 ? 6 : 5;
  ASSERT_TRUE(program.Stop());

  first.Set("EWS", "PGM 2 Flare BQ", std::to_string(edited));
  WriteFile(file, first.Text());
  const auto written = std::filesystem::last_write_time(file);
  program.StartAgain(server);
  ASSERT_TRUE(EnterFlight(program));
  ASSERT_NO_FATAL_FAILURE(FlyAndSave(program, ""));
  ASSERT_TRUE(WaitFor([&] { return std::filesystem::last_write_time(file) != written; }, 30s)) << program.Log();
  std::this_thread::sleep_for(1s);
  const platform::ProfileText second(ReadFile(file));
  EXPECT_EQ(second.GetInt("Hud", "Color", -1), 2) << "the colour loaded at the first frame was saved again";
  EXPECT_EQ(second.GetInt("EWS", "PGM 2 Flare BQ", -1), edited);
  ASSERT_TRUE(program.Stop());
}
