// In an instant-action flight on a real X display (Xvfb) the player shoots with the sample key
// file's keys: master arm on (Ctrl+M), the air-to-air master mode (I), the gun trigger held
// (Space) and the weapon release (Enter). The trigger fires the cannon: its tracers stream ahead
// in the scene. Each press of the release sends one AIM-9 off the rail, which flies (the
// missile's flight-model log line) and is reported to the evaluation; once the flight ends the
// last debriefing file holds the cannon's load in rounds.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <thread>

#include "InstantActionOnDisplay.h"
#include "ProgramOnDisplay.h"
#include "TempFolder.h"

namespace {

using namespace std::chrono_literals;
using namespace instantaction;
using testsupport::Pixel;

// The scene above the 2D cockpit's glare shield.
constexpr int kSceneX0 = 40, kSceneY0 = 24, kSceneX1 = 984, kSceneY1 = 410;

// Tracers glow pale yellow: red and green near full, blue well below them. Neither the sky, the
// clouds, the ground, the beach nor the HUD's green is such a colour. Far ahead of the aircraft
// they are specks of a few pixels each.
bool TracerColour(const Pixel& p) { return p[0] > 225 && p[1] > 225 && p[2] < 170 && p[2] < p[0] - 80; }

// The missiles of the flight-model log lines: id and the longest run time seen.
std::map<std::string, double> MissilesFlown(const std::string& log) {
  std::map<std::string, double> flown;
  const std::regex line(R"(Missile: (0x[0-9A-F]+) \([^)]*\), RunTime: ([0-9.]+))");
  for (auto at = std::sregex_iterator(log.begin(), log.end(), line); at != std::sregex_iterator(); ++at) {
    double& longest = flown[(*at)[1].str()];
    longest = std::max(longest, std::stod((*at)[2].str()));
  }
  return flown;
}

// The debriefing files of the flight, oldest first.
std::string DebriefText(const std::string& data) {
  std::map<std::filesystem::file_time_type, std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(data + "/Debrief")) {
    const std::string name = entry.path().filename().string();
    if (name.size() > 12 && name.ends_with("_Debrief.txt")) files[entry.last_write_time()] = entry.path().string();
  }
  std::string text;
  for (const auto& [time, path] : files) text += "== " + path + "\n" + ReadFile(path);
  return text;
}

// The weapon record of the debriefing named by its loadout line: its starting load and shots.
struct WeaponRecord {
  int load = -1, fired = -1;
};
// The last record of the weapon in the debriefing (the player's, written last): its loadout line
// and the counts under it. The weapon's events, which name it too, are not taken for it.
WeaponRecord RecordOf(const std::string& debrief, const std::string& loadout) {
  WeaponRecord record;
  const std::regex line("LOADOUT [0-9]+: " + loadout + R"( \s*\nStarting Load (-?[0-9]+) \s*\nFired (-?[0-9]+))");
  for (auto found = std::sregex_iterator(debrief.begin(), debrief.end(), line); found != std::sregex_iterator(); ++found) {
    record.load = std::stoi((*found)[1].str());
    record.fired = std::stoi((*found)[2].str());
  }
  return record;
}

}  // namespace

TEST(PlayerWeaponsFlight, TheTriggerFiresTheCannonAndEachReleaseLaunchesAnAim9) {
  const TempFolder root;
  const testsupport::XServer server(kScreenWidth, kScreenHeight, {"-wr"});
  if (!server.Running()) GTEST_SKIP() << "Xvfb cannot start here";
  testsupport::ProgramOnDisplay program(root.Path());
  // The flight-model log lines count every missile in the air: the enemy's radar missiles, shot
  // from beyond visual range, are kept out by a friendly first wave, which holds the enemy's back.
  WriteFile(program.PathOf("Campaign/Save/f0.ia"), "2 mig29\nallied\nkillthis\n30 km\n90 deg\n20000 feet\n");
  ASSERT_TRUE(StartFlight(program, server,
                          std::string(kMenusLog) + " -log input=trace -log missile=fm -log campaign=notice"));
  testsupport::ScreenShot shot;
  ASSERT_TRUE(WaitForSky(program, shot)) << "sky above the horizon";
  std::this_thread::sleep_for(2s);
  program.RunKeys("key ctrl+m");
  std::this_thread::sleep_for(1s);
  program.RunKeys("key i");
  ASSERT_TRUE(WaitFor([&] { return program.LogHas("SimICPAA: master mode 1"); }, 30s)) << "the missiles' mode";
  std::this_thread::sleep_for(3s);

  // The gun: tracers in the scene while the trigger is held.
  const testsupport::ScreenShot calm = program.Shoot("calm.png");
  const int calmTracers = calm.Matching(kSceneX0, kSceneY0, kSceneX1, kSceneY1, TracerColour);
  program.RunKeys("keydown space");
  int firingTracers = 0;
  for (int n = 0; n < 6 && firingTracers < calmTracers + 6; ++n) {
    std::this_thread::sleep_for(300ms);
    const testsupport::ScreenShot firing = program.Shoot("firing.png");
    firingTracers = std::max(firingTracers, firing.Matching(kSceneX0, kSceneY0, kSceneX1, kSceneY1, TracerColour));
  }
  std::this_thread::sleep_for(1s);
  program.RunKeys("keyup space");
  EXPECT_GE(firingTracers, calmTracers + 6) << "tracers ahead of the aircraft while the trigger is held";

  // The missiles: one press, one missile off the rail and flying; the button let go, the next
  // press launches the next.
  for (int press = 1; press <= 2; ++press) {
    program.RunKeys("keydown Return");
    std::this_thread::sleep_for(1500ms);
    program.RunKeys("keyup Return");
    EXPECT_TRUE(WaitFor([&] { return MissilesFlown(program.Log()).size() >= static_cast<size_t>(press); }, 30s))
        << "missile " << press << " flies\n" << program.Log();
    std::this_thread::sleep_for(2s);
  }
  ASSERT_TRUE(WaitFor([&] {
    for (const auto& [id, time] : MissilesFlown(program.Log())) {
      if (time > 2.0) return true;
    }
    return false;
  }, 30s)) << "a missile flies on for seconds";
  EXPECT_EQ(MissilesFlown(program.Log()).size(), 2u) << "one missile a press, however long the button is held";
  EXPECT_GE(program.LogCount("Event:RegisterShot: "), 2) << "the evaluation hears of each launch";

  // The flight ends; its debriefing counts the loads and the shots.
  program.Key("Escape");
  std::this_thread::sleep_for(3s);
  program.Key("e");
  ASSERT_TRUE(WaitFor([&] { return program.LogCount(kMenusUp) == 2; }, 120s)) << "the menus again";
  std::string debrief;
  ASSERT_TRUE(WaitFor([&] { return !(debrief = DebriefText(program.Data())).empty(); }, 30s)) << "a debriefing file";
  const WeaponRecord gun = RecordOf(debrief, "20mm cannon");
  const WeaponRecord aim9 = RecordOf(debrief, "AIM-9M");
  EXPECT_EQ(gun.load, 510) << "the cannon is loaded in tens of rounds\n" << debrief;
  EXPECT_EQ(aim9.load, 2) << debrief;
  EXPECT_EQ(aim9.fired, 2) << "the shots are the human pilot's, by his session's pilot slot\n" << debrief;
}
