// In an instant-action flight on a real X display (Xvfb) the player shoots with the sample key
// file's keys: master arm on (Ctrl+M), the air-to-air master mode (I), the gun trigger held
// (Space) and the weapon release (Enter). The trigger fires the cannon: its tracers stream ahead
// in the scene. Each press of the release sends one AIM-9 off the rail, which flies (the
// missile's flight-model log line) and is reported to the evaluation; once the flight ends the
// last debriefing file holds the cannon's load in rounds. With the radar's cursor keys and
// designate the player locks a MiG, and his radar missile guides at it and hits.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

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
  std::this_thread::sleep_for(1s);
  // The sample fighter carries AIM-120s inboard of its AIM-9Ms, and the missiles' mode starts on
  // the radar missile: the weapon step key (Shift+/) selects the AIM-9M.
  program.RunKeys("key shift+slash");
  std::this_thread::sleep_for(2s);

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
  const WeaponRecord aim120 = RecordOf(debrief, "AIM-120");
  EXPECT_EQ(aim120.load, 2) << debrief;
  EXPECT_EQ(aim120.fired, 0) << "the radar missiles stayed on their rails\n" << debrief;
}

namespace {

// The radar log's picture of the scope, once a second: its mode, the cursor, the lock and each
// contact's newest return on the scope with the object's place.
struct Contact {
  std::string id, name;
  double x = 0.0, y = 0.0;
  double place[3] = {};
};
struct Scope {
  double time = 0.0;
  int mode = 0;
  double rangeNm = 0.0, cursorX = 0.0, cursorY = 0.0;
  std::string lock;
  std::vector<Contact> contacts;
};

// Seconds since the program started, from a log line's prefix.
double LineTime(const std::string& line) { return std::atof(line.c_str()); }

std::vector<Scope> Scopes(const std::string& log) {
  std::vector<Scope> scopes;
  const std::regex head(R"(FCR: mode ([0-9]+), range ([0-9]+) nm, cursor (-?[0-9.]+) (-?[0-9.]+), lock (0x[0-9A-F]+))");
  const std::regex contact(
      R"(FCR: contact (0x[0-9A-F]+) \(([^)]*)\), scope (-?[0-9.]+) (-?[0-9.]+), at (-?[0-9]+) (-?[0-9]+) (-?[0-9]+))");
  std::istringstream lines(log);
  std::smatch m;
  for (std::string line; std::getline(lines, line);) {
    if (std::regex_search(line, m, head)) {
      scopes.push_back({LineTime(line), std::stoi(m[1].str()), std::stod(m[2].str()), std::stod(m[3].str()),
                        std::stod(m[4].str()), m[5].str(), {}});
    } else if (!scopes.empty() && std::regex_search(line, m, contact)) {
      scopes.back().contacts.push_back({m[1].str(), m[2].str(), std::stod(m[3].str()), std::stod(m[4].str()),
                                        {std::stod(m[5].str()), std::stod(m[6].str()), std::stod(m[7].str())}});
    }
  }
  return scopes;
}

const Contact* MigOn(const Scope& scope) {
  for (const Contact& c : scope.contacts) {
    if (c.name == "MiG-29") return &c;
  }
  return nullptr;
}

// The flight-model log's places of one missile: time and position.
struct MissilePlace {
  double time = 0.0, place[3] = {};
};
std::vector<MissilePlace> MissileTrack(const std::string& log, const std::string& id) {
  std::vector<MissilePlace> track;
  const std::regex line("Missile: " + id + R"( \([^)]*\), RunTime: [0-9.]+, XPos: (-?[0-9.]+), YPos: (-?[0-9.]+), ZPos: (-?[0-9.]+))");
  std::istringstream lines(log);
  std::smatch m;
  for (std::string text; std::getline(lines, text);) {
    if (std::regex_search(text, m, line)) {
      track.push_back({LineTime(text), {std::stod(m[1].str()), std::stod(m[2].str()), std::stod(m[3].str())}});
    }
  }
  return track;
}

// How long to hold a cursor key to slew the cursor by `distance` display units: a held key moves
// it at 0.15 a second, gaining 0.6 a second each second. A little less, so it creeps up on the
// target instead of overshooting it.
int HoldMs(double distance) {
  const double seconds = (-0.15 + std::sqrt(0.0225 + 1.2 * std::fabs(distance))) / 0.6;
  return std::clamp(static_cast<int>(seconds * 700.0), 30, 800);
}

// A cursor key (Shift and an arrow) held for the time; the arrow is let go before the Shift, or
// its release would be the plain arrow's.
std::string CursorSlew(const char* arrow, int ms) {
  return std::string("keydown shift keydown ") + arrow + " sleep " + std::to_string(ms / 1000.0) + " keyup " + arrow +
         " keyup shift";
}

}  // namespace

// A MiG flies at the player head-on, unarmed, near his height (his fighter sinks from its start
// at 15,000 ft while nobody flies it). With the air-to-air mode and master arm on, the
// player slews his radar's cursor onto the MiG's return with the cursor keys (Shift and the
// arrows) and designates it (Home): the radar locks it in single-target track. Each release
// (Enter) launches a radar missile, which guides at the locked MiG; one fuses on it and damages it.
TEST(PlayerWeaponsFlight, TheCursorAndDesignateLockTheRadarOnAMigAndTheAim120GuidesOnItAndHits) {
  const TempFolder root;
  const testsupport::XServer server(kScreenWidth, kScreenHeight, {"-wr"});
  if (!server.Running()) GTEST_SKIP() << "Xvfb cannot start here";
  testsupport::ProgramOnDisplay program(root.Path());
  WriteFile(program.PathOf("Campaign/Save/f0.ia"), "1 mig29\nenemy\nnoweapons\ndumb\nkillthis\n40 km\n21 deg\n12000 feet\n");
  // The sample's defaults give the player's fighter AIM-120s on the rails inboard of its AIM-9Ms.
  ASSERT_TRUE(StartFlight(program, server,
                          std::string(kMenusLog) + " -log radar=notice -log radar=trace -log missile=fm -log missile=trace -log campaign=notice -log input=trace"));
  testsupport::ScreenShot shot;
  ASSERT_TRUE(WaitForSky(program, shot)) << "sky above the horizon";
  program.RunKeys("key ctrl+m");
  std::this_thread::sleep_for(1s);
  program.RunKeys("key i");
  ASSERT_TRUE(WaitFor([&] { return program.LogHas("SimICPAA: master mode 1"); }, 30s)) << "the missiles' mode";

  // The MiG's return on the scope, in the radar's search mode (RWS).
  ASSERT_TRUE(WaitFor([&] {
    const std::vector<Scope> scopes = Scopes(program.Log());
    return !scopes.empty() && scopes.back().mode == 2 && MigOn(scopes.back()) != nullptr;
  }, 60s)) << "the MiG on the search scope\n" << program.Log();

  // The cursor onto the MiG's return, then designate; a release that finds no fresh return on the
  // cursor restores the search, so the pilot slews and designates again.
  const std::regex locked(R"(FCR: lock on (0x[0-9A-F]+) \(MiG-29\))");
  std::smatch lock;
  std::string log;
  for (int attempt = 0; attempt < 60 && !std::regex_search(log = program.Log(), lock, locked); ++attempt) {
    const std::vector<Scope> scopes = Scopes(log);
    const Contact* mig = MigOn(scopes.back());
    if (mig == nullptr) {
      std::this_thread::sleep_for(1s);
      continue;
    }
    const double dx = mig->x - scopes.back().cursorX, dy = mig->y - scopes.back().cursorY;
    if (std::fabs(dx) < 0.015 && std::fabs(dy) < 0.03) {
      program.RunKeys("keydown Home sleep 0.4 keyup Home sleep 0.3 keydown Home sleep 0.4 keyup Home sleep 0.3");
      continue;
    }
    const double before = scopes.back().time;
    if (std::fabs(dx) >= 0.015) program.RunKeys(CursorSlew(dx > 0 ? "Right" : "Left", HoldMs(dx)));
    if (std::fabs(dy) >= 0.03) {
      // The closing MiG slides down the scope while the cursor moves and until the next picture:
      // the pilot leads it by its slide over that time, taken over a few sweeps.
      size_t from = scopes.size() - 1;
      while (from > 0 && scopes.back().time - scopes[from].time < 4.0) --from;
      const Contact* earlier = MigOn(scopes[from]);
      const double span = scopes.back().time - scopes[from].time;
      const double slide = earlier != nullptr && span >= 4.0 ? (mig->y - earlier->y) / span : 0.0;
      const double aim = dy + slide * (HoldMs(dy) / 1000.0 + 1.0);
      program.RunKeys(CursorSlew(aim > 0 ? "Up" : "Down", HoldMs(aim)));
    }
    // The next picture after the slew.
    WaitFor([&] {
      const std::vector<Scope> now = Scopes(program.Log());
      return !now.empty() && now.back().time > before + 1.0;
    }, 10s);
  }
  ASSERT_TRUE(std::regex_search(log, lock, locked)) << "the radar locks the MiG under the cursor\n" << log;
  const std::string migId = lock[1].str();

  // The lock holds in single-target track while the MiG closes inside 8 nm (its return's place on
  // the scope gives the range); then the release launches the radar missile at it.
  ASSERT_TRUE(WaitFor([&] {
    const std::vector<Scope> scopes = Scopes(program.Log());
    return !scopes.empty() && scopes.back().mode == 10 && scopes.back().lock == migId;
  }, 10s)) << "the lock held on the scope\n" << program.Log();
  EXPECT_TRUE(WaitFor([&] {
    const std::vector<Scope> scopes = Scopes(program.Log());
    const Contact* mig = MigOn(scopes.back());
    return scopes.back().lock == migId && mig != nullptr && (mig->y + 1.0) / 2.0 * scopes.back().rangeNm < 8.0;
  }, 90s)) << "the locked MiG closes inside 8 nm\n" << program.Log();
  // Two shots a few seconds apart, as a pilot fires at a target that may turn away from one.
  program.RunKeys("keydown Return sleep 1 keyup Return");
  ASSERT_TRUE(WaitFor([&] { return !MissilesFlown(program.Log()).empty(); }, 30s)) << "a missile off the rail\n"
                                                                                    << program.Log();
  std::this_thread::sleep_for(2s);
  program.RunKeys("keydown Return sleep 1 keyup Return");
  EXPECT_TRUE(WaitFor([&] { return program.LogLineHas("Event:RegisterShot: ", "AIM-120"); }, 10s))
      << "the evaluation hears of the radar missile's launch\n" << program.Log();

  // One fuzes near the MiG (a hit ends it) and damages it.
  const std::regex hit(R"(Missile: (0x[0-9A-F]+) ends: reason 1, run time [0-9.]+ s, target )" + migId + R"( at ([0-9]+) ft)");
  std::smatch end;
  EXPECT_TRUE(WaitFor([&] { return std::regex_search(log = program.Log(), end, hit); }, 90s))
      << "the missile ends on a hit of the MiG\n" << program.Log();
  if (!end.empty()) {
    EXPECT_LT(std::stod(end[2].str()), 500.0) << "inside its fuse range";
  }
  EXPECT_TRUE(WaitFor([&] { return program.LogLineHas("Weapon:Miss->Damaged: ", "MiG-29"); }, 20s))
      << "the evaluation hears the MiG is damaged by the player's missile\n" << program.Log();

  // Guidance: along the missile's flight the MiG's distance from it shrinks to a few of its
  // flight-model steps.
  const std::string missile = !end.empty() ? end[1].str() : MissilesFlown(log).begin()->first;
  log = program.Log();
  const std::vector<MissilePlace> track = MissileTrack(log, missile);
  const std::vector<Scope> scopes = Scopes(log);
  ASSERT_GE(track.size(), 3u) << log;
  std::vector<double> gaps;
  for (const MissilePlace& at : track) {
    const Contact* mig = nullptr;
    for (const Scope& scope : scopes) {
      if (scope.time > at.time) break;
      for (const Contact& c : scope.contacts) mig = c.id == migId ? &c : mig;
    }
    if (mig != nullptr) gaps.push_back(std::hypot(at.place[0] - mig->place[0], at.place[1] - mig->place[1]));
  }
  ASSERT_GE(gaps.size(), 3u);
  EXPECT_LT(gaps.back(), gaps.front() / 4) << "the missile closes on the locked MiG";
}
