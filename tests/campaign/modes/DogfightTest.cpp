// The dogfight game: its settings record against hand-written bytes, the settings file, the
// settings applied to the flights and teams, the game's state machine, regeneration and the score
// tables.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <vector>

#include "UnitWorld.h"
#include "campaign/core/CampaignCore.h"
#include "campaign/modes/Dogfight.h"
#include "campaign/modes/DogfightScores.h"
#include "campaign/teams/TeamRelations.h"
#include "campaign/units/air/Flight.h"
#include "platform/ByteOrder.h"
#include "vortlib/entities/LocalSession.h"
#include "vortlib/entities/VortanSessionEntity.h"
#include "vortlib/joindata/GameClock.h"
#include "vu/core/VuDatabase.h"
#include "TempFolder.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Writes the value lowest byte first, whatever the byte order of the machine: 50400000 is
// 0x03010B00 and becomes 00 0B 01 03. The index is not checked, so the caller must leave four
// bytes from `at` on.
void PutU32(Bytes& bytes, size_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<uint8_t>(value >> (8 * i));
}
// Goes through the float's bit pattern, so a NaN reaches the record as a NaN and negative values
// keep their sign bit.
void PutF32(Bytes& bytes, size_t at, float value) {
  uint32_t word = 0;
  std::memcpy(&word, &value, 4);
  PutU32(bytes, at, word);
}

// A record written by hand from the offset table: match play, status 1, 14:00, 30000 ft apart at
// 20000 ft, over (0.25, 0.75), rules 0x3, 7 to win, spare 9, missiles 2 1 4, weather 3 and
// 9000, 12000, 0.5.
Bytes HandWrittenRecord() {
  // Starting from zeros matters for byte 29, which no line below writes: the round trip expects it
  // back as 0.
  Bytes bytes(51, 0);
  PutU32(bytes, 0, 2);
  PutU32(bytes, 4, 1);
  PutU32(bytes, 8, 50400000);
  PutF32(bytes, 12, 30000.0f);
  PutF32(bytes, 16, -20000.0f);
  PutF32(bytes, 20, 0.25f);
  PutF32(bytes, 24, 0.75f);
  bytes[28] = 0x03;
  bytes[30] = 7;
  bytes[31] = 9;
  bytes[32] = 2;
  bytes[33] = 1;
  bytes[34] = 4;
  // The fields are packed, so this word starts at the odd offset 35. Four words of 4 bytes from
  // there end the record at 35 + 16 = 51.
  PutU32(bytes, 35, 3);
  PutF32(bytes, 39, 9000.0f);
  PutF32(bytes, 43, 12000.0f);
  PutF32(bytes, 47, 0.5f);
  return bytes;
}

// Neighbouring fields of the record hold different values, so reading two of them in swapped order
// fails here.
TEST(DogfightSettingsTest, TheRecordReadsAndWritesTheOffsetTable) {
  const Bytes bytes = HandWrittenRecord();
  DogfightSettings settings;
  ASSERT_TRUE(settings.Read(bytes.data(), bytes.size(), DogfightSettings{}));
  EXPECT_EQ(settings.gameType, 2);
  EXPECT_EQ(settings.playersStatus, 1);
  EXPECT_EQ(settings.startTime, 50400000u);
  EXPECT_EQ(settings.startRange, 30000.0f);
  EXPECT_EQ(settings.startAltitude, -20000.0f);
  EXPECT_EQ(settings.mapXFraction, 0.25f);
  EXPECT_EQ(settings.mapYFraction, 0.75f);
  EXPECT_EQ(settings.rulesFlags, 3);
  EXPECT_EQ(settings.pointsToWin, 7);
  EXPECT_EQ(settings.spare, 9);
  EXPECT_EQ(settings.radarMissiles, 2);
  EXPECT_EQ(settings.thirdMissiles, 1);
  EXPECT_EQ(settings.heatMissiles, 4);
  EXPECT_EQ(settings.weatherValue, 3);
  EXPECT_EQ(settings.weather1, 9000.0f);
  EXPECT_EQ(settings.weather2, 12000.0f);
  EXPECT_EQ(settings.weather3, 0.5f);
  // Writing must give back the same 51 bytes, which also covers the bytes no single field check
  // looks at.
  EXPECT_EQ(settings.Bytes(), bytes);
}

// The cut is at 35 because the weather starts there. The third argument of Read supplies the
// weather such a short record lacks.
TEST(DogfightSettingsTest, AFileEndingBeforeTheWeatherKeepsThePresentWeather) {
  const Bytes whole = HandWrittenRecord();
  DogfightSettings present;
  present.weatherValue = 6;
  present.weather1 = 1.0f;
  present.weather2 = 2.0f;
  present.weather3 = 3.0f;
  DogfightSettings settings;
  // The buffer still holds all 51 bytes and just the length says 35. A Read that ignored the
  // length would find weather 3 in the buffer instead of the present 6.
  ASSERT_TRUE(settings.Read(whole.data(), 35, present));
  EXPECT_EQ(settings.pointsToWin, 7);
  EXPECT_EQ(settings.heatMissiles, 4);
  EXPECT_EQ(settings.weatherValue, 6);
  EXPECT_EQ(settings.weather3, 3.0f);
  const Bytes written = settings.Bytes();
  // The comparison stops at 35 because the bytes after it now hold the present weather, not that
  // of the record.
  EXPECT_TRUE(std::equal(whole.begin(), whole.begin() + 35, written.begin())) << "the first 35 bytes round-trip";

  DogfightSettings untouched;
  // Offset 34 holds the last missile count, so 34 bytes are one too few and 35 are the least that
  // Read accepts.
  EXPECT_FALSE(untouched.Read(whole.data(), 34, present)) << "a record without its loadout counts is refused";
  // A refused read must leave the settings as they were, without a half-filled record.
  EXPECT_EQ(untouched.Bytes(), DogfightSettings{}.Bytes());
}

// What comes from a file or another machine is held to what the game can use.
TEST(DogfightSettingsTest, ValuesOutsideTheirRangesAreHeld) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* name;
    size_t offset;
    uint32_t word;
    bool isFloat;
    float value;
  };
  // Each case spoils one field of an otherwise good record. The word is used for integer fields
  // and the value for float fields; the other one is ignored.
  const Case cases[] = {
      {"x fraction above 1", 20, 0, true, 1.5f},  {"y fraction below 0", 24, 0, true, -0.1f},
      {"x fraction NaN", 20, 0, true, nan},       {"game type 7", 0, 7, false, 0},
      {"game type -1", 0, 0xFFFFFFFFu, false, 0}, {"players status 9", 4, 9, false, 0},
      {"range NaN", 12, 0, true, nan},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bytes bytes = HandWrittenRecord();
    if (c.isFloat) {
      PutF32(bytes, c.offset, c.value);
    } else {
      PutU32(bytes, c.offset, c.word);
    }
    DogfightSettings settings;
    // A bad value does not make Read fail: the record is accepted and the field is corrected.
    ASSERT_TRUE(settings.Read(bytes.data(), bytes.size(), DogfightSettings{}));
    // Both comparisons are false for a NaN, so this form catches one that got through as well as a
    // value out of range.
    EXPECT_TRUE(settings.mapXFraction >= 0.0f && settings.mapXFraction <= 1.0f);
    EXPECT_TRUE(settings.mapYFraction >= 0.0f && settings.mapYFraction <= 1.0f);
    // A bad fraction falls back to the middle of the map, not to the nearest edge: 1.5 gives 0.5,
    // not 1.0.
    if (c.offset == 20 || c.offset == 24) {
      EXPECT_EQ(c.offset == 20 ? settings.mapXFraction : settings.mapYFraction, 0.5f);
    }
    EXPECT_GE(settings.gameType, 0);
    EXPECT_LE(settings.gameType, 2);
    EXPECT_LE(settings.playersStatus, 2);
    EXPECT_TRUE(std::isfinite(settings.startRange));
  }
  Bytes many = HandWrittenRecord();
  // 200 fits in the one byte each count has, so the limit has to come from Read and not from the
  // width of the field.
  many[32] = many[33] = many[34] = 200;
  DogfightSettings settings;
  ASSERT_TRUE(settings.Read(many.data(), many.size(), DogfightSettings{}));
  EXPECT_EQ(settings.radarMissiles, DogfightSettings::kMaxMissiles);
  EXPECT_EQ(settings.thirdMissiles, DogfightSettings::kMaxMissiles);
  EXPECT_EQ(settings.heatMissiles, DogfightSettings::kMaxMissiles);
}

TEST(DogfightSettingsTest, TheSettingsFileIsSavedAndLoaded) {
  const TempFolder temp;
  const std::filesystem::path folder = temp.Path();
  const std::string path = (folder / "Evening.dfs").string();
  DogfightClass saved;
  const Bytes bytes = HandWrittenRecord();
  ASSERT_TRUE(saved.settings.Read(bytes.data(), bytes.size(), DogfightSettings{}));
  ASSERT_TRUE(saved.SaveSettings(path));
  // The file is the bare record, with no header or padding around its 51 bytes.
  EXPECT_EQ(std::filesystem::file_size(path), 51u);

  DogfightClass loaded;
  loaded.SetSettingsFile(path);
  EXPECT_EQ(loaded.LoadSettings(), 1);
  EXPECT_EQ(loaded.settings.Bytes(), bytes);

  DogfightClass missing;
  missing.SetSettingsFile((folder / "none.dfs").string());
  EXPECT_EQ(missing.LoadSettings(), 0);
  EXPECT_EQ(missing.settings.Bytes(), DogfightSettings{}.Bytes()) << "the defaults stay";

  // The stream is a temporary, so it is flushed and closed at the end of this statement, before
  // LoadSettings opens the file. Ten bytes are fewer than the 35 a record needs.
  std::ofstream(folder / "short.dfs", std::ios::binary).write("abcdefghij", 10);
  DogfightClass shortFile;
  shortFile.SetSettingsFile((folder / "short.dfs").string());
  EXPECT_EQ(shortFile.LoadSettings(), 0);
  EXPECT_EQ(shortFile.settings.pointsToWin, 5);
}

TEST(DogfightSettingsTest, TheDefaultsAreThoseOfANewGame) {
  const DogfightClass game;
  EXPECT_EQ(game.settings.startTime, 43000u);
  EXPECT_EQ(game.settings.pointsToWin, 5);
  EXPECT_EQ(game.settings.mapXFraction, 0.5f);
  // This is the value before ApplySettings runs, which works out the centre anew from the map and
  // its fractions.
  EXPECT_EQ(game.centreX, 1412500.0f);
  EXPECT_EQ(game.gameState, DogfightState::waiting);
  EXPECT_NE(game.SettingsFile().find("default.DFS"), std::string::npos);
}

// The team tables: five teams, those above 4 (the score board's eight) take team 0's.
TEST(DogfightSettingsTest, TeamsAboveFourTakeTeamZerosDirectionAndHeading) {
  for (int team = 0; team < 8; ++team) {
    SCOPED_TRACE(team);
    // Starting at 9 shows that TeamDirection writes both outputs even for the teams whose
    // direction is zero.
    float dx = 9.0f, dy = 9.0f;
    DogfightClass::TeamDirection(team, &dx, &dy);
    if (team == 0 || team > 4) {
      EXPECT_EQ(dx, 0.0f);
      EXPECT_EQ(dy, 0.0f);
      EXPECT_EQ(DogfightClass::RegenerationHeading(team), 0.0f);
    } else {
      // The tolerance allows for direction parts rounded to four places: 0.7071 in both axes gives
      // a length of about 0.99999.
      EXPECT_NEAR(std::hypot(dx, dy), 1.0f, 1e-3f);
      EXPECT_NE(DogfightClass::RegenerationHeading(team), 0.0f);
    }
  }
  // The result is the place of the callsign among those of the given team. Callsign 7 belongs to
  // team 2, so team 1 gets -1. Team 6 also gets -1 here and does not fall back to team 0 as the
  // direction does.
  EXPECT_EQ(DogfightClass::CallsignIndex(2, 82), 2);
  EXPECT_EQ(DogfightClass::CallsignIndex(4, 69), 4);
  EXPECT_EQ(DogfightClass::CallsignIndex(1, 7), -1);
  EXPECT_EQ(DogfightClass::CallsignIndex(6, 7), -1);
}

// The sim's side of the game as a test sets it.
struct SimState {
  bool allReady = false;
  VuEntity* vehicle = nullptr;
  bool teams[8] = {};
  int released = 0, locked = 0, ended = 0, cleared = 0, rounds[8] = {};
  std::vector<VuEntity*> regenerated;
  float regenHeading = 0.0f;
  int teamScore[8] = {};
};
SimState gState;

// Runs the game without a sim by putting small functions in place of its hooks. The hooks, the
// flight builder and the loaded flag are global, so TearDown has to undo what SetUp installs or it
// would leak into later tests.
class DogfightWorldTest : public UnitWorldTest {
 protected:
  void SetUp() override {
    UnitWorldTest::SetUp();
    previous_ = SetUnitBuilder(UnitKind::flight, FlightBuilder());
    // Clears what the test before left behind, since the counters are compared with exact numbers.
    gState = SimState{};
    DogfightSimHooks sim;
    sim.allPlayersReady = [] { return gState.allReady; };
    sim.releasePlayer = [] { ++gState.released; };
    sim.lockPlayer = [] { ++gState.locked; };
    sim.autoSimOff = [] {};
    sim.endFlight = [] { ++gState.ended; };
    sim.waitingView = [] {};
    sim.setPlayerRegenerating = [](bool) {};
    sim.raiseRoundFlag = [] {};
    sim.playerVehicle = [] { return gState.vehicle; };
    // The array is passed by reference, so the game's own eight flags are filled in place.
    sim.teamsInSim = [](bool (&teams)[8]) { std::copy(std::begin(gState.teams), std::end(gState.teams), teams); };
    sim.clearRound = [] { ++gState.cleared; };
    sim.sendRegeneration = [](VuEntity* aircraft, float, float, float, float heading) {
      gState.regenerated.push_back(aircraft);
      gState.regenHeading = heading;
    };
    sim.currentWeather = [](DogfightSettings*) {};
    sim.applyWeather = [](const DogfightSettings&) {};
    SetDogfightSimHooks(sim);
    DogfightEvaluationHooks evaluation;
    evaluation.refreshRecords = [] {};
    evaluation.teamScore = [](int team) { return gState.teamScore[team]; };
    evaluation.topScore = [] { return 0; };
    evaluation.markWinners = [](int) {};
    // Raises two numbers: rounds is for the test to check, while teamScore is what the game reads
    // back through the teamScore hook when it compares with the points to win.
    evaluation.addTeamRound = [](int team) {
      ++gState.rounds[team];
      ++gState.teamScore[team];
    };
    evaluation.setupGameEval = [] {};
    SetDogfightEvaluationHooks(evaluation);
    CurrentCampaign().SetFlags(CampFlag::loaded);
    // The clock is global and tests move it, so each test starts from the same time.
    vuxRealTime = 100000;
  }
  void TearDown() override {
    CurrentCampaign().ClearFlags(CampFlag::loaded);
    SetDogfightSimHooks({});
    SetDogfightEvaluationHooks({});
    SetUnitBuilder(UnitKind::flight, previous_);
    UnitWorldTest::TearDown();
  }
  // Owner and callsign are set before the flight goes into the database, where the game looks for
  // it. The tests use the returned pointer but do not delete it.
  FlightClass* AddFlight(uint8_t owner, uint8_t callsignId, uint8_t number) {
    FlightClass* flight = NewFlight(kFlightUnit, nullptr, nullptr);
    flight->SetOwner(owner);
    flight->SetCallsign(callsignId, number);
    EXPECT_EQ(vuDatabase->SilentInsert(flight), 1);
    return flight;
  }
  // One status pass a second later.
  VU_TIME Pass(DogfightClass& game) {
    // A full second is needed, because GameStatus does nothing when called again sooner. Tests
    // that set the clock by hand must allow for these 1000 ms.
    vuxRealTime = vuxRealTime.load() + 1000;
    return game.GameStatus();
  }
  UnitBuilder previous_;
};

TEST_F(DogfightWorldTest, FlightsOfATeamStackInHeightAndTakeTheRoute) {
  DogfightClass game;
  game.settings.startRange = 45000.0f;
  game.settings.startAltitude = -20000.0f;
  game.settings.startTime = 36000000;
  game.settings.pointsToWin = 0;
  // Team 2 (owner 2 is team 2 in this world) with callsigns 7 (index 0), 88 (1), 82 (2).
  FlightClass* first = AddFlight(2, 7, 1);
  FlightClass* second = AddFlight(2, 88, 1);
  FlightClass* third = AddFlight(2, 82, 2);
  ASSERT_EQ(first->GetTeam(), 2);
  game.ApplySettings();
  EXPECT_EQ(game.settings.pointsToWin, 1) << "0 points to win act as 1";
  EXPECT_EQ(game.centreX, 64.0f * 0.5f * 3279.98f);
  // The teams start startRange apart around the centre, so each is half of it away: 45000 / 2 =
  // 22500 ft along team 2's direction (0.7071, 0.7071), about 15910 ft in each axis.
  EXPECT_FLOAT_EQ(first->XPos(), game.centreX + 0.7071f * 22500.0f);
  EXPECT_FLOAT_EQ(first->YPos(), game.centreY + 0.7071f * 22500.0f);
  EXPECT_FLOAT_EQ(first->ZPos(), -20000.0f);
  // Height is negative z, so a lower number is higher up. Each step of the callsign index adds 500
  // ft, giving -20500 for index 1.
  EXPECT_FLOAT_EQ(second->ZPos(), -20500.0f);
  // Index 2 adds 2 * 500 = 1000 ft and flight number 2 adds another 2500 ft, which gives -23500.
  EXPECT_FLOAT_EQ(third->ZPos(), -20000.0f - 1000.0f - 2500.0f);

  WayPointClass* one = first->GetFirstUnitWP();
  ASSERT_NE(one, nullptr);
  WayPointClass* two = one->GetNextWP();
  ASSERT_NE(two, nullptr);
  WayPointClass* three = two->GetNextWP();
  ASSERT_NE(three, nullptr);
  EXPECT_EQ(one->GetWPArrivalTime(), 36000000u);
  EXPECT_EQ(two->GetWPArrivalTime(), 36000000u + 30000u) << "45000 ft give an offset of 30000 ms";
  // 10800000 ms are three hours. The start time of ten hours is not added to it.
  EXPECT_EQ(three->GetWPStationTime(), 10800000u);
  EXPECT_EQ(three->GetWPFlags(), 64u);
  EXPECT_EQ(one->GetWPAction(), 11);
  EXPECT_EQ(first->GetCurrentWaypointNum(), 2);
  EXPECT_EQ(first->GetUnitMission(), 7);
  EXPECT_EQ(first->GetLastMove(), 36000000u);
  EXPECT_TRUE(first->IsEntityFlagSet(LocalFlag::keepsCreationData));
  EXPECT_FALSE(first->IsEntityFlagSet(LocalFlag::playerSlots));
  EXPECT_NE(first->GetUnitFlags() & 0x100000u, 0u) << "no player flies it";
  EXPECT_NE(first->GetUnitFlags() & 0x4000400u, 0u);
  EXPECT_EQ(first->GetFuelUsed(), 1);
  EXPECT_TRUE(game.HasRegenerationList());
}

TEST_F(DogfightWorldTest, AFurballSetsEveryTeamAtWarWithItselfAndATeamGameAllied) {
  const struct {
    int32_t type;
    int relation;
  } cases[] = {{DogfightGameType::furball, 5}, {DogfightGameType::teamFurball, 1}, {DogfightGameType::matchPlay, 1}};
  // The relations belong to the world and not to the game object, so the furball goes first: the
  // two team games must then turn the 5 it left back into 1.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    DogfightClass game;
    game.settings.gameType = c.type;
    game.ApplySettings();
    EXPECT_EQ(GetRelations(1, 1), c.relation);
    EXPECT_EQ(GetRelations(2, 2), c.relation);
  }
}

TEST_F(DogfightWorldTest, CanStartNeedsTwoTeamsOutsideAFurball) {
  DogfightClass game;
  game.settings.gameType = DogfightGameType::teamFurball;
  AddFlight(1, 121, 1);
  EXPECT_FALSE(game.CanStart());
  AddFlight(2, 7, 1);
  EXPECT_TRUE(game.CanStart());
  // The flag alone stops the start, as both teams are still there.
  game.settings.rulesFlags |= DogfightRules::gameOver;
  EXPECT_FALSE(game.CanStart());
}

// This machine's session as the game layer makes it, without a game.
class PlayerSession : public VortanSessionEntity {
 public:
  explicit PlayerSession(VU_ID local) : VortanSessionEntity(0xFFFFFFFFu, "player") {
    SetId(local);
    SetOwnerIdQuietly(local);
  }
};

// A furball: waiting -> starting once the player takes a flying state -> flying at once; with
// nobody in flight the game ends. Match play waits in starting until all are ready.
TEST_F(DogfightWorldTest, TheGameStartsWhenThePlayerFliesAndMatchPlayWaitsForAll) {
  VuSessionEntity* local = vuLocalSessionEntity;
  auto* player = new PlayerSession(vuLocalSession);
  // The reference keeps the session alive while the global pointer uses it, and is given back at
  // the end of the test.
  VuReferenceEntity(player);
  vuLocalSessionEntity = player;
  // The address only says that a vehicle exists. It points at no object, so nothing on this path
  // may dereference it.
  gState.vehicle = reinterpret_cast<VuEntity*>(0x1);
  // gState is not reset between the two games, so the furball has to run first: match play sets
  // allReady and would leave it set.
  for (const int32_t type : {DogfightGameType::furball, DogfightGameType::matchPlay}) {
    SCOPED_TRACE(type);
    DogfightClass game;
    game.settings.gameType = type;
    SetLocalFlyState(0);
    Pass(game);
    EXPECT_EQ(game.gameState, DogfightState::waiting) << "the player is in the menus";
    SetLocalFlyState(1);
    Pass(game);
    EXPECT_EQ(game.gameState, DogfightState::starting);
    Pass(game);
    if (type == DogfightGameType::matchPlay) {
      EXPECT_EQ(game.gameState, DogfightState::starting) << "not all ready";
      EXPECT_EQ(game.readyStatus, DogfightReady::noOtherPlayers);
      gState.allReady = true;
      Pass(game);
      // The counter runs over both games, so 1 also shows that the furball started flying without
      // a release.
      EXPECT_EQ(gState.released, 1);
      EXPECT_EQ(game.readyStatus, DogfightReady::none);
    }
    EXPECT_EQ(game.gameState, DogfightState::flying);
    gState.teams[1] = gState.teams[2] = true;
    Pass(game);
    EXPECT_EQ(game.gameState, DogfightState::waiting) << "no session of a game is in flight";
    EXPECT_EQ(LocalFlyState(), 0);
    EXPECT_NE(game.settings.rulesFlags & DogfightRules::gameOver, 0);
  }
  // The old session goes back before the reference is dropped, since that may delete the player
  // while the global still points at it.
  vuLocalSessionEntity = local;
  VuDeReferenceEntity(player);
}

TEST_F(DogfightWorldTest, AStatusPassRunsAtMostOnceASecond) {
  DogfightClass game;
  vuxRealTime = 50000;
  // The result is the time of the next allowed pass, 50000 + 1000. GameStatus is called directly
  // because Pass would move the clock.
  EXPECT_EQ(game.GameStatus(), 51000u);
  vuxRealTime = 50400;
  EXPECT_EQ(game.GameStatus(), 51000u) << "too soon: the next allowed pass";
  // The early call must not move this time, or frequent calls would keep putting off the next
  // pass.
  EXPECT_EQ(game.lastStatusTime.load(), 50000u);
}

TEST_F(DogfightWorldTest, ARoundWithNobodyLeftIsADrawAndTheLastTeamWinsIt) {
  DogfightClass game;
  game.settings.gameType = DogfightGameType::matchPlay;
  game.settings.pointsToWin = 2;
  gState.vehicle = reinterpret_cast<VuEntity*>(0x1);
  // Set by hand to skip waiting and starting, which have their own test.
  game.gameState = DogfightState::flying;

  gState.teams[3] = true;  // one team left in the air
  Pass(game);
  EXPECT_EQ(game.gameState, DogfightState::endOfRound);
  EXPECT_EQ(game.roundEndTime, vuxRealTime.load() + 10000);
  Pass(game);  // 9 s left: not yet decided
  EXPECT_FALSE(game.roundDecided);
  // Pass adds 1000 ms, so the pass runs with exactly 5000 ms left, the first moment at which the
  // round is decided.
  vuxRealTime = game.roundEndTime - 5000 - 1000;
  Pass(game);
  EXPECT_TRUE(game.roundDecided);
  EXPECT_EQ(gState.rounds[3], 1);
  // With the second from Pass the clock stands exactly at roundEndTime, which already ends the
  // round. Team 3 has 1 of the 2 points needed, so another round follows.
  vuxRealTime = game.roundEndTime - 1000;
  Pass(game);
  EXPECT_EQ(game.gameState, DogfightState::starting) << "no winner yet: the next round";
  EXPECT_EQ(gState.cleared, 1);
  EXPECT_EQ(gState.locked, 1);

  // Nobody left at all: decided at once as a draw, and the round ends at once.
  gState.allReady = true;
  Pass(game);
  EXPECT_EQ(game.gameState, DogfightState::flying);
  gState.teams[3] = false;
  Pass(game);
  EXPECT_EQ(game.gameState, DogfightState::endOfRound);
  // No waiting here: this pass comes one second after the round stopped, yet it both decides the
  // draw and goes on to the next round.
  Pass(game);
  EXPECT_EQ(gState.rounds[3], 1) << "a draw gives nobody a round";
  EXPECT_EQ(game.gameState, DogfightState::starting);

  // The second round to team 3 wins the game.
  Pass(game);
  EXPECT_EQ(game.gameState, DogfightState::flying);
  gState.teams[3] = true;
  Pass(game);
  // The pass runs a second after the end, with the round still undecided. It has to award the
  // round first and then end the game, as the score of 2 now reaches pointsToWin.
  vuxRealTime = game.roundEndTime;
  Pass(game);
  EXPECT_EQ(gState.rounds[3], 2);
  EXPECT_EQ(game.gameState, DogfightState::waiting);
  EXPECT_NE(game.settings.rulesFlags & DogfightRules::gameOver, 0);
  EXPECT_EQ(gState.ended, 1);
}

TEST_F(DogfightWorldTest, RegenerationWaitsFiveSecondsOutsideMatchPlay) {
  DogfightClass game;
  game.centreX = 1000.0f;
  FlightClass* dead = AddFlight(2, 7, 1);
  vuxGameTime = 10000;
  game.AddToRegenerationList(dead);
  game.AddToRegenerationList(dead);
  EXPECT_EQ(game.RegenerationCount(), 1u) << "listed once";
  // The wait must be exceeded, not just reached: 15000 - 10000 = 5000 is too early, and 5001 at
  // the next try is enough.
  vuxGameTime = 15000;
  game.ProcessRegenerations();
  EXPECT_TRUE(gState.regenerated.empty()) << "5000 ms are not more than 5000 ms";
  vuxGameTime = 15001;
  game.ProcessRegenerations();
  ASSERT_EQ(gState.regenerated.size(), 1u);
  EXPECT_EQ(gState.regenerated[0], dead);
  // 0.785398 is a quarter of pi, 45 degrees in radians.
  EXPECT_FLOAT_EQ(gState.regenHeading, 0.785398f) << "team 2's heading";
  EXPECT_EQ(game.RegenerationCount(), 0u);

  game.settings.gameType = DogfightGameType::matchPlay;
  // The game clock has not moved since the last call, so the flight is processed in the same
  // millisecond it was listed.
  game.AddToRegenerationList(dead);
  game.ProcessRegenerations();
  EXPECT_EQ(gState.regenerated.size(), 2u) << "match play regenerates at once";
  game.AddToRegenerationList(dead);
  game.ClearRegenerationList();
  EXPECT_EQ(game.RegenerationCount(), 0u);
  // Clearing drops the list itself and not just its entries, a difference the count of 0 cannot
  // show.
  EXPECT_FALSE(game.HasRegenerationList());
}

TEST(DogfightScoresTest, TheBestTenPilotsAndTheTeamsAreSortedHighestFirst) {
  std::vector<DogfightPilotScore> pilots;
  // Even pilots go to team 1 and odd ones to team 2, with scores from 0 to 11 in rising order, so
  // the table has to reverse them.
  for (int i = 0; i < 12; ++i) pilots.push_back({"Pilot " + std::to_string(i), 1 + i % 2, static_cast<long>(i)});
  pilots.push_back({"A very long pilot name that runs past thirty characters", 3, -4});
  const ScoreTable best = BuildDogfightScores(DogfightScoreKind::pilots, pilots, {}, {});
  EXPECT_EQ(best[0].name, "Pilot 11");
  EXPECT_EQ(best[0].score, "11");
  EXPECT_EQ(best[9].name, "Pilot 2") << "the two lowest fell out";
  for (const ScoreEntry& entry : best) EXPECT_TRUE(entry.used);

  // The sums take in pilots who missed the best ten: pilot 1 counts for team 2, which leads with
  // 36 against 30 for team 1.
  const ScoreTable sums = BuildDogfightScores(DogfightScoreKind::teamSums, pilots, {}, {});
  EXPECT_EQ(sums[0].value, 1 + 3 + 5 + 7 + 9 + 11);
  EXPECT_EQ(sums[1].value, 0 + 2 + 4 + 6 + 8 + 10);
  // A negative sum is still a used entry and must stay ahead of the empty ones.
  EXPECT_EQ(sums[2].value, -4);
  EXPECT_EQ(sums[2].score, "-4");
  EXPECT_FALSE(sums[3].used) << "empty entries last";

  std::array<long, 8> teamScores{};
  teamScores[1] = 2;
  teamScores[4] = 3;
  // Team 6 is marked present and has the highest score, so it would lead the table if the limit to
  // teams 1 to 4 were missing.
  teamScores[6] = 9;
  std::array<bool, 8> present{};
  present[1] = present[4] = present[6] = true;
  const ScoreTable teams = BuildDogfightScores(DogfightScoreKind::teamScores, {}, teamScores, present);
  EXPECT_EQ(teams[0].value, 3);
  EXPECT_EQ(teams[1].value, 2);
  EXPECT_FALSE(teams[2].used) << "only teams 1 to 4";
}

}  // namespace

namespace {

TEST(DogfightSettingsTest, TheSampleNewGameHoldsTheDefaults) {
  DogfightClass game;
  // Moves one field off its default first. Otherwise a load that changed nothing would also pass
  // the comparison below.
  game.settings.pointsToWin = 99;
  game.SetSettingsFile(std::string(CALIX_SAMPLE_DATA) + "\\Campaign\\Save\\New Game.dfs");
  ASSERT_EQ(game.LoadSettings(), 1);
  EXPECT_EQ(game.settings.Bytes(), DogfightSettings{}.Bytes());
}

}  // namespace

namespace {

TEST_F(DogfightWorldTest, TheTeamsVehicleTypeMatchesEveryKeyWithTheTeamAsOwner) {
  // Gives both classes the same two type keys, so that the owner key tells them apart. The table
  // is indexed by type minus 100, and GetTeamVehicleType takes and returns that index.
  auto keys = [](uint16_t type, uint8_t owner) {
    uint8_t* k = gClassTables.entries[type - 100].vuClassData.classInfo;
    k[VU_STYPE] = 9;
    k[VU_SPTYPE] = 3;
    k[VU_OWNER] = owner;
  };
  keys(kFlightUnit, 0);
  keys(kHelicopterFlight, 2);
  // The search starts from the class with owner 0, puts team 2 in the owner key and finds the
  // helicopter class, whose keys then match.
  EXPECT_EQ(DogfightClass::GetTeamVehicleType(kFlightUnit - 100, 2), kHelicopterFlight - 100);
  EXPECT_EQ(DogfightClass::GetTeamVehicleType(kFlightUnit - 100, 3), 0) << "no class of team 3";
  // An index beyond the class table gives the same 0 as a search without a match.
  EXPECT_EQ(DogfightClass::GetTeamVehicleType(9999, 2), 0);
}

TEST_F(DogfightWorldTest, TacticalScoresListTheTeamsThatExist) {
  std::array<long, 8> points{};
  points[1] = 40;
  points[2] = 75;
  points[3] = 10;
  // The highest number goes to the missing team, so it would come first if the table did not ask
  // the world which teams exist.
  points[5] = 99;  // no team 5 in this world
  const ScoreTable table = BuildTacticalScores(points);
  EXPECT_EQ(table[0].value, 75);
  EXPECT_EQ(table[1].value, 40);
  EXPECT_EQ(table[2].value, 10);
  EXPECT_FALSE(table[3].used);
}

}  // namespace
