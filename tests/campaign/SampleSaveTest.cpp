// The sample installation's saved games loaded whole and saved again, in a copy of its save folder:
// the campaign "Save0" with its objectives, units and teams, and the scenario "Instant" that instant
// action loads.
#include <gtest/gtest.h>

#include <filesystem>
#include <algorithm>
#include <array>
#include <map>
#include <tuple>
#include <string>
#include <vector>

#include "SampleCampaign.h"
#include "TempFolder.h"
#include "app/log/NotBuiltYet.h"
#include "campaign/Campaign.h"
#include "campaign/CampaignStartOptions.h"
#include "campaign/files/CampaignText.h"
#include "campaign/modes/CampaignEvents.h"
#include "campaign/modes/CampaignScript.h"
#include "campaign/modes/TacticalMission.h"
#include "campaign/teams/Team.h"
#include "campaign/units/air/Callsigns.h"
#include "campaign/units/air/PilotPool.h"
#include "campaign/units/air/Squadron.h"
#include "campaign/units/base/Unit.h"
#include "platform/files/FileSystem.h"
#include "platform/files/WriteFaults.h"
#include "vortlib/classtable/ClassData.h"
#include "vortlib/entities/GameHooks.h"
#include "vortlib/entities/VortanSessionEntity.h"
#include "vortlib/joindata/GameClock.h"
#include "vu/core/VuDatabase.h"
#include "vu/core/VuIterator.h"

namespace {

// Two fighter squadrons a side and the west's tanker and helicopter squadrons.
constexpr int kSampleSquadrons = 6;

// Runs loads and saves against a temporary copy of the sample, so tests may overwrite Save1 or add
// archives without touching the installed data. The usual path is LoadScenarioData, a check of
// TheCampaign and the entity database, SaveCampaign, then EndCampaign and a second load. Tests
// look at a save either as archive entries, through Entries, or as whole files, through FileText.
// The first argument of the load and save calls is the kind of game: 4 for the campaign, 3 for the
// engagement, 1 for the instant action scenario.
class SampleSaveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetNotBuiltYetTrace(true);
    // A failed assertion here keeps the test body from running, but TearDown still runs and
    // switches the trace off again.
    ASSERT_TRUE(sample_.Ready()) << sample_.Problem();
  }
  void TearDown() override { SetNotBuiltYetTrace(false); }

  // Every entry of a saved game, by kind.
  static std::map<std::string, std::vector<uint8_t>> Entries(int kind, const char* name) {
    std::map<std::string, std::vector<uint8_t>> entries;
    EXPECT_TRUE(StartReadCampArchive(kind, name));
    for (const char* k : {"cmp", "ver", "obj", "obd", "uni", "tea", "pol", "plt", "pst", "wth", "ValidAC"}) {
      // Opening the entry first only asks whether it exists. An absent one is left out of the map,
      // so count(kind) tells absent from present; the bytes are then read by a separate call while
      // the archive is still open.
      FILE* file = OpenCampFile(name, k, "rb");
      if (file == nullptr) continue;
      CloseCampFile(file);
      const CampFileBytes bytes = ReadCampFile(name, k);
      if (bytes) entries[k].assign(bytes.data.get(), bytes.data.get() + bytes.size);
    }
    EndReadCampArchive();
    return entries;
  }

  // Walks the whole entity database and counts what the predicate accepts; an empty database gives
  // 0, which the tests use to show that a game is gone.
  static int Count(bool (*is)(VuEntity*)) {
    int n = 0;
    VuDatabaseIterator walk;
    for (VuEntity* entity = walk.GetFirst(); entity != nullptr; entity = walk.GetNext()) n += is(entity) ? 1 : 0;
    return n;
  }

  // Members are built in this order and destroyed in reverse: the folder must exist before the
  // sample is set up in it, and must outlive it.
  TempFolder save_;
  SampleCampaign sample_{CALIX_SAMPLE_DATA, save_.Path(), true};
};

bool IsSquadron(VuEntity* entity) { return AsSquadron(entity) != nullptr; }
// Entities that are not campaign entities fail the cast and count as no objective.
bool IsObjective(VuEntity* entity) {
  auto* camp = dynamic_cast<CampBaseClass*>(entity);
  return camp != nullptr && camp->IsObjective();
}

TEST_F(SampleSaveTest, TheSampleCampaignLoadsWhole) {
  // The sample's archive holds every entry of a saved campaign.
  const auto entries = Entries(4, "Save0");
  // Entries also looks for wth and ValidAC, but a campaign is not required to have them here.
  for (const char* kind : {"cmp", "ver", "obj", "obd", "uni", "tea", "plt", "pst", "pol"}) {
    EXPECT_EQ(entries.count(kind), 1u) << kind;
  }
  ASSERT_EQ(TheCampaign.LoadScenarioData(4, "Save0"), 1);
  EXPECT_TRUE(TheCampaign.HasFlags(CampFlag::loaded));
  EXPECT_EQ(TheCampaign.ScenarioName, "Save0");
  EXPECT_EQ(TheCampaign.TheaterName, "Korea");
  EXPECT_EQ(TheCampaign.TheaterSizeX, 128);
  EXPECT_EQ(Count(IsSquadron), kSampleSquadrons);
  EXPECT_GT(Count(IsObjective), 10);
  for (int team = 0; team < 4; ++team) EXPECT_NE(GetTeamObject(team), nullptr) << team;
  // The game clock starts from the loaded game's time (08:00 of the first day), which the
  // campaign's time then chases: a clock left behind would hold the loaded campaign still.
  EXPECT_EQ(GetCampaignTime(), 8u * 3600u * 1000u);
  EXPECT_EQ(vuxGameTime.load(), GetCampaignTime());
}

// Two saves with a load between them must match byte for byte, so a field that is written but not
// read back, or read differently, shows up as a differing entry.
TEST_F(SampleSaveTest, SaveLoadAndSaveAgainGiveTheSameEntries) {
  ASSERT_EQ(TheCampaign.LoadScenarioData(4, "Save0"), 1);
  ASSERT_EQ(TheCampaign.SaveCampaign(4, "Save1", 0), 1);
  const auto first = Entries(4, "Save1");
  for (const char* kind : {"cmp", "ver", "obd", "uni", "tea", "pol", "plt", "pst"}) EXPECT_EQ(first.count(kind), 1u) << kind;
  EXPECT_EQ(first.count("obj"), 0u) << "a normal save leaves the scenario's objectives to the scenario";

  // Ending the game empties the database of squadrons, so those counted after the next load come
  // from Save1. The first entries were read before this because the second save goes over the same
  // name.
  EndCampaign();
  EXPECT_EQ(Count(IsSquadron), 0) << "ended";
  ASSERT_EQ(TheCampaign.LoadScenarioData(4, "Save1"), 1);
  EXPECT_EQ(Count(IsSquadron), kSampleSquadrons);
  ASSERT_EQ(TheCampaign.SaveCampaign(4, "Save1", 0), 1);
  const auto second = Entries(4, "Save1");
  // Equal sizes, together with each kind of the first save being found in the second, mean that
  // both hold the same set of entries.
  ASSERT_EQ(first.size(), second.size());
  for (const auto& [kind, bytes] : first) {
    ASSERT_EQ(second.count(kind), 1u) << kind;
    const std::vector<uint8_t>& other = second.at(kind);
    // Finds the first differing byte for the message only. If one entry is the other plus a tail,
    // this stops at the shorter length: 100 bytes against 120 reports byte 100.
    size_t at = 0;
    while (at < bytes.size() && at < other.size() && bytes[at] == other[at]) ++at;
    EXPECT_TRUE(other == bytes) << "entry " << kind << " differs from byte " << at << " of " << bytes.size() << " / "
                                << other.size();
  }
}

// The scenario's script gives the events a new game starts with; a save keeps which were played,
// and the script's first run at a slot change plays those the sample's front allows.
TEST_F(SampleSaveTest, TheScenariosEventsComeFromItsScriptAndGoWithTheSave) {
  ASSERT_EQ(TheCampaign.LoadScenarioData(4, "Save0"), 1);
  EXPECT_EQ(TotalScriptEvents(), 6);
  EXPECT_TRUE(EventPlayed(0));
  EXPECT_FALSE(EventPlayed(5)) << "set, then reset by the first section";
  EXPECT_EQ(RunCampaignScript("Save0"), 1);
  EXPECT_TRUE(EventPlayed(1)) << "blue holds its city and the bridge";
  EXPECT_TRUE(EventPlayed(2)) << "red holds the middle";
  EXPECT_EQ(GetTeamObject(0)->RelationTo(2), 3) << "the neutrals' relation changed once";
  EXPECT_FALSE(EventPlayed(4)) << "not yet the third day";
  ASSERT_EQ(TheCampaign.SaveCampaign(4, "Save1", 0), 1);
  EndCampaign();
  EXPECT_EQ(TotalScriptEvents(), 0) << "freed with the game";
  // The test does not call RunCampaignScript after this load, so events 1 and 2 are expected as
  // played from what was saved.
  ASSERT_EQ(TheCampaign.LoadScenarioData(4, "Save1"), 1);
  EXPECT_TRUE(EventPlayed(1));
  EXPECT_TRUE(EventPlayed(2));
  EXPECT_FALSE(EventPlayed(4));
}

// The sample engagement's archive carries its te entry; loaded as an engagement, its set-up is in
// the campaign's state.
TEST_F(SampleSaveTest, TheSampleEngagementCarriesItsConditions) {
  TacticalMissionClass mission((save_.Path() + "/sample.tac").c_str());
  EXPECT_EQ(mission.GetType(), TEType::engagement);
  EXPECT_EQ(mission.GetPointsRequired(), 15);
  EXPECT_EQ(mission.GetNumberOfTeams(), 3);
  EXPECT_STREQ(mission.GetTeamName(1), "Blue Force");
  EXPECT_EQ(mission.GetTeamFlag(2), 2);
  std::vector<int> types;
  for (VictoryConditionClass* c = mission.GetFirstVictoryCondition(); c != nullptr; c = mission.GetNextVictoryCondition()) {
    types.push_back(c->GetType());
  }
  EXPECT_EQ(types, (std::vector<int>{VictoryType::capture, VictoryType::damageObjective, VictoryType::destroyFeature}));
  // The global is set before the load, so that the engagement's set-up is available to the
  // campaign while it loads.
  TheTacticalMission = &mission;
  ASSERT_EQ(TheCampaign.LoadScenarioData(3, "sample"), 1);
  EXPECT_EQ(TheCampaign.TEPointsRequired, 15);
  EXPECT_EQ(TheCampaign.TETeamCount, 3);
  EXPECT_EQ(TEEvaluate(), 0) << "nothing achieved, the end time not reached";
  for (VictoryConditionClass* c = mission.GetFirstVictoryCondition(); c != nullptr; c = mission.GetNextVictoryCondition()) {
    EXPECT_EQ(c->IsAchieved(), 0) << c->GetNumber();
  }
  ASSERT_EQ(TheCampaign.SaveCampaign(3, "again", 0), 1);
  // Reads the saved engagement through a fresh object, so the points come from the new file and
  // not from the mission already in memory.
  TacticalMissionClass again((save_.Path() + "/again.tac").c_str());
  EXPECT_EQ(again.GetPointsRequired(), 15);
  // The mission is a local object, so the global must not keep its address after the test returns.
  TheTacticalMission = nullptr;
}

// A file that cannot be read gives "(none)", which differs from the texts the tests write and
// shows plainly in a failure message.
std::string FileText(const std::string& path) {
  std::vector<uint8_t> bytes;
  uint64_t size = 0;
  if (!platform::fs::ReadFileStart(path, SIZE_MAX, bytes, size)) return "(none)";
  return std::string(bytes.begin(), bytes.end());
}

// A failed assertion here marks the test as failed but returns only from this helper; the caller
// goes on.
void WriteText(const std::string& path, const std::string& text) {
  ASSERT_TRUE(platform::fs::ReplaceFile(path, text.data(), text.size())) << path;
}

// A save whose Nth write fails, for N = 1, 2, ... until one completes: every failed run says so
// and leaves the previous save as it was, or (when only the history copy after it failed) the new
// game whole; the run that completes leaves the new game and its history, and it loads.
TEST_F(SampleSaveTest, ASaveWhoseWriteFailsSaysSoAndKeepsThePreviousSave) {
  const std::string folder = save_.Path();
  ASSERT_EQ(TheCampaign.LoadScenarioData(4, "Save0"), 1);
  const uint32_t start = TheCampaign.CurrentTime.load();
  // The history and forces come from these two tmp files, which the save is expected to copy to
  // Save1.his and Save1.frc. Known texts make old, new and partly written copies easy to tell
  // apart.
  WriteText(folder + "/tmp.his", "old history");
  WriteText(folder + "/tmp.frc", "old forces");
  ASSERT_EQ(TheCampaign.SaveCampaign(4, "Save1", 0), 1);
  const std::string oldGame = FileText(folder + "/Save1.cam");

  // One minute is added, in milliseconds, so that the new game's bytes differ from the old one's
  // and a replaced file can be recognised.
  TheCampaign.SetCurrentTime(start + 60000);
  WriteText(folder + "/tmp.his", "new history");
  WriteText(folder + "/tmp.frc", "new forces");
  // The right bytes of the new game are known only once a run completes, so the games left by
  // failed runs are kept and compared then.
  std::vector<std::string> newGames;  // what failed runs left that is not the old game
  int n = 1;
  for (; n < 200; ++n) {
    platform::fs::FailNthWrite(n);
    const int saved = TheCampaign.SaveCampaign(4, "Save1", 0);
    // Tells whether the save got as far as the write set to fail. If a save makes 12 writes, n =
    // 12 still hits one, while n = 13 counts only 12, so that run is the complete one. The count
    // is read before the fault is switched off.
    const bool failedOne = platform::fs::CountedWrites() >= n;
    platform::fs::FailNthWrite(0);
    const std::string game = FileText(folder + "/Save1.cam");
    if (!failedOne) {
      EXPECT_EQ(saved, 1) << "no write failed";
      EXPECT_NE(game, oldGame);
      for (const std::string& left : newGames) EXPECT_EQ(left, game) << "a failed run left a game that is not whole";
      break;
    }
    EXPECT_EQ(saved, 0) << "write " << n << " failed, yet the save says it is done";
    if (game != oldGame) newGames.push_back(game);
    // Each history file may be old or new independently of the other, but never missing or cut
    // short: "(none)" or a part of a text matches neither choice.
    for (const char* kind : {"his", "frc"}) {
      const std::string history = FileText(folder + "/Save1." + kind);
      EXPECT_TRUE(history == (kind[0] == 'h' ? "old history" : "old forces") ||
                  history == (kind[0] == 'h' ? "new history" : "new forces"))
          << kind << " after write " << n << ": " << history;
    }
  }
  // Guards against a fault counter that sees too few writes, which would let the loop end early
  // having tested almost nothing.
  EXPECT_GT(n, 10) << "a save makes more writes than that";
  EXPECT_EQ(FileText(folder + "/Save1.his"), "new history");
  EXPECT_EQ(FileText(folder + "/Save1.frc"), "new forces");
  EndCampaign();
  ASSERT_EQ(TheCampaign.LoadScenarioData(4, "Save1"), 1);
  EXPECT_EQ(TheCampaign.CurrentTime.load(), start + 60000);
  EXPECT_EQ(Count(IsSquadron), kSampleSquadrons);
}

// A saved game whose units entry is damaged is refused whole: no game starts with the units read
// before the damage, and the intact save of the same campaign still loads.
TEST_F(SampleSaveTest, AGameWhoseUnitsDoNotReadIsNotStarted) {
  ASSERT_EQ(TheCampaign.LoadScenarioData(4, "Save0"), 1);
  ASSERT_EQ(TheCampaign.SaveCampaign(4, "Save1", 0), 1);
  EndCampaign();
  auto entries = Entries(4, "Save1");
  ASSERT_EQ(entries.count("uni"), 1u);
  std::vector<uint8_t>& units = entries["uni"];
  // The records cut in half, their length field saying so.
  units.resize(4 + (units.size() - 4) / 2);
  const uint32_t length = static_cast<uint32_t>(units.size() - 4);
  // Writes the length with its low byte first: 500 becomes 244, 1, 0, 0. With the length matching
  // the shortened data, the damage lies in the missing records and not in a wrong length.
  for (int i = 0; i < 4; ++i) units[static_cast<size_t>(i)] = static_cast<uint8_t>(length >> (8 * i));
  ASSERT_TRUE(StartWriteCampArchive(4, "Bad"));
  // The other entries are copied unchanged, so the units are the only reason for the load to fail.
  for (const auto& [kind, bytes] : entries) {
    FILE* file = OpenCampFile("Bad", kind.c_str(), "wb");
    ASSERT_NE(file, nullptr) << kind;
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    CloseCampFile(file);
  }
  ASSERT_TRUE(EndWriteCampArchive());

  EXPECT_EQ(TheCampaign.LoadScenarioData(4, "Bad"), 0);
  EXPECT_FALSE(TheCampaign.HasFlags(CampFlag::loaded));
  EXPECT_EQ(Count(IsSquadron), 0) << "nothing of the refused game is left";
  ASSERT_EQ(TheCampaign.LoadScenarioData(4, "Save1"), 1);
  EXPECT_EQ(Count(IsSquadron), kSampleSquadrons);
}

// The pool comes from the sample's pilots entry, with the pilots its squadrons drew used; names
// and callsigns come from the string table, the fighter's callsigns from its class.
TEST_F(SampleSaveTest, TheSampleCampaignsPilotsComeFromItsPilotsEntry) {
  ASSERT_EQ(TheCampaign.LoadScenarioData(4, "Save0"), 1);
  ASSERT_EQ(PilotPool().size(), 686u);
  int used = 0;
  // Counts pilots with a usage from 1 to 31999; zero means not drawn, and values from 32000 up are
  // left out.
  for (const PilotInfoClass& pilot : PilotPool()) used += pilot.usage > 0 && pilot.usage < 32000;
  EXPECT_GE(used, 2 * SquadronClass::kPilots) << "the two squadrons' pilots";
  if (!StringTableLoaded()) LoadStringTable("Strings");
  char name[64] = {};
  EXPECT_STRNE(GetPilotName(100, name, sizeof name), "");
  // Number 121 is the index the fighter's class holds below, so both checks speak of the same
  // callsign.
  GetFlightCallsignText(121, 2, name);
  EXPECT_STREQ(name, "Viper F2") << "a callsign number shows as its string entry";
  const VehicleClassData* fighter = GetVehicleData(17);
  ASSERT_NE(fighter, nullptr);
  EXPECT_EQ(fighter->CallsignIndex, 121);
  EXPECT_EQ(fighter->CallsignSlots, 5);
}

TEST_F(SampleSaveTest, TheInstantScenarioLoadsWithoutACampaignModel) {
  ASSERT_EQ(TheCampaign.LoadScenarioData(1, "Instant"), 1);
  EXPECT_TRUE(TheCampaign.HasFlags(CampFlag::loaded | CampFlag::noCampaignModel));
  // Tested by itself as well, so the check holds even if HasFlags accepts either one of two flags.
  EXPECT_TRUE(TheCampaign.HasFlags(CampFlag::noCampaignModel));
  EXPECT_EQ(TheCampaign.ScenarioName, "Instant");
  EXPECT_GT(Count(IsObjective), 10);
  EXPECT_EQ(TheCampaign.SaveCampaign(1, "Instant", 0), 0) << "no campaign to save";
}

TEST_F(SampleSaveTest, AGameOfAnotherTheaterFallsBackAndFails) {
  // The state names a theater whose cells are not installed.
  ASSERT_EQ(TheCampaign.LoadCampaign(4, "Save0"), 1);
  TheCampaign.TheaterName = "Nowhere";
  EXPECT_EQ(TheCampaign.LoadScenarioData(4, "Save0"), 0);
  EXPECT_FALSE(TheCampaign.HasFlags(CampFlag::loaded));
  EXPECT_EQ(Count(IsObjective), 0);
}

// A session that takes the given id both as its own and as its owner's, so that it can stand as
// the local session.
class PlayerSession : public VortanSessionEntity {
 public:
  explicit PlayerSession(VU_ID local) : VortanSessionEntity(0xFFFFFFFFu, "player") {
    SetId(local);
    SetOwnerIdQuietly(local);
  }
};

// Collects the units before returning, so callers can change them without a database walk in
// progress. The pointers are plain ones and hold only while the units exist.
std::vector<UnitClass*> Units() {
  std::vector<UnitClass*> units;
  VuDatabaseIterator walk;
  for (VuEntity* entity = walk.GetFirst(); entity != nullptr; entity = walk.GetNext()) {
    if (auto* unit = dynamic_cast<UnitClass*>(entity); unit != nullptr) units.push_back(unit);
  }
  return units;
}

TEST_F(SampleSaveTest, TheStartOptionsSetVehicleLimitsSlotsAndPilotSkills) {
  ASSERT_EQ(TheCampaign.LoadScenarioData(4, "Save0"), 1);
  // The current hooks are kept whole and put back at the end; the copy changes only countryTeam,
  // so that country 1 is team 1.
  const VortanGameHooks hooks = CurrentGameHooks();
  VortanGameHooks countries = hooks;
  countries.countryTeam = [](int country) { return country; };
  SetVortanGameHooks(countries);
  auto* session = new PlayerSession(vuLocalSession);
  // This reference keeps the session alive while the global points to it. At the end the global
  // gets its old value back before the reference is released.
  VuReferenceEntity(session);
  VuSessionEntity* previous = vuLocalSessionEntity;
  vuLocalSessionEntity = session;
  session->SetCountry(1);
  EXPECT_EQ(LocalSession()->GetTeam(), 1);
  const int enemy = GetEnemyTeam(1);
  EXPECT_GT(enemy, 0);

  struct Case {
    int level;             // every category's
    uint8_t playerLimit, enemyLimit;
    int slotsKept;         // by the player's units
  };
  // The limits run opposite ways: the player's is 8 + 2 * level and the enemy's 16 - 2 * level, so
  // level 0 gives 8 and 16. The order matters too: going from 8 kept slots to 16 shows that slots
  // emptied by one setting are filled again by the next.
  for (const Case& c : {Case{2, 12, 12, 12}, Case{0, 8, 16, 8}, Case{4, 16, 8, 16}}) {
    SCOPED_TRACE(c.level);
    for (int i = 2; i <= 5; ++i) TheCampaign.SavedSettings[static_cast<size_t>(i)] = static_cast<int16_t>(c.level);
    ApplySkillSettings();
    for (int team = 0; team < kNumTeams; ++team) {
      const TeamClass* object = GetTeamObject(team);
      if (object == nullptr) continue;
      // Only the player's team and the one enemy team from GetEnemyTeam get a limit from the
      // level; other teams stay at 16.
      const uint8_t want = team == 1 ? c.playerLimit : team == enemy ? c.enemyLimit : 16;
      EXPECT_EQ(object->Data().skillSettings, (std::array<uint8_t, 4>{want, want, want, want})) << "team " << team;
    }
    for (UnitClass* unit : Units()) {
      // Flights are passed over, and so are other teams' units, since slotsKept describes the
      // player's side.
      if (unit->IsFlight() || unit->GetOwner() != 1) continue;
      const UnitClassData* data = unit->GetUnitClassData();
      ASSERT_NE(data, nullptr);
      for (int slot = 0; slot < 16; ++slot) {
        // A slot within the limit holds the class's number of vehicles, but at most 3: a class
        // with 4 gives 3, one with 2 gives 2. Slots from slotsKept on must be empty, so at level 2
        // these are 12 to 15.
        const int full = std::min<int>(data->NumElements[slot], 3);
        EXPECT_EQ(unit->GetNumVehicles(slot), slot < c.slotsKept ? full : 0) << "slot " << slot;
      }
      if (SquadronClass* squadron = AsSquadron(unit); squadron != nullptr) {
        for (int pilot = 0; pilot < 48; ++pilot) {
          const uint8_t skill = squadron->GetPilotData(pilot)->skillAndRating;
          // The skill is stored as a character, so the range is '0' to '4' and not the numbers 0
          // to 4.
          EXPECT_GE(skill, '0');
          EXPECT_LE(skill, '4');
        }
      }
    }
  }
  // The enemy's levels go to every team at war with the player's, as skill percentages.
  TheCampaign.EnemySkill = {3, 1};
  // A copy, not a reference, so the last check compares the player's skills with their values
  // before the call.
  const std::array<uint8_t, 4> own = GetTeamObject(1)->Data().skill;
  ApplyEnemySkill();
  int atWar = 0;
  for (int team = 0; team < kNumTeams; ++team) {
    const TeamClass* object = GetTeamObject(team);
    // A relation of 5 is the one counted as war. Level 3 must then give 90 and level 1 must give
    // 70.
    if (object == nullptr || GetTeamObject(1)->GetRelationsWith(team) != 5) continue;
    ++atWar;
    EXPECT_EQ(object->Data().skill[0], 90) << team;
    EXPECT_EQ(object->Data().skill[1], 70) << team;
  }
  EXPECT_GT(atWar, 0);
  EXPECT_EQ(GetTeamObject(1)->Data().skill, own);

  vuLocalSessionEntity = previous;
  VuDeReferenceEntity(session);
  SetVortanGameHooks(hooks);
}

TEST_F(SampleSaveTest, PilotSkillsAreHeldBetweenZeroAndFour) {
  ASSERT_EQ(TheCampaign.LoadScenarioData(4, "Save0"), 1);
  SquadronClass* squadron = nullptr;
  // Keeps the first squadron the walk meets and ignores later ones; any squadron will do, as its
  // owner's skill is set below.
  for (UnitClass* unit : Units()) squadron = squadron != nullptr ? squadron : AsSquadron(unit);
  ASSERT_NE(squadron, nullptr);
  TeamClass* team = GetTeamObject(squadron->GetOwner());
  ASSERT_NE(team, nullptr);
  // Air skill 60 gives -1..1, 100 gives 3..5.
  for (const auto& [skill, lowest, highest] : {std::tuple{60, '0', '1'}, std::tuple{100, '3', '4'}}) {
    team->Data().skill[0] = static_cast<uint8_t>(skill);
    bool sawLowest = false, sawHighest = false;
    // Twenty rounds of 48 pilots give 960 draws per skill, enough for both ends of the range to be
    // expected. Without seeing both, a function that gave every pilot the same digit would pass.
    for (int draw = 0; draw < 20; ++draw) {
      SetSquadronPilotSkills(squadron);
      for (int pilot = 0; pilot < 48; ++pilot) {
        const char digit = static_cast<char>(squadron->GetPilotData(pilot)->skillAndRating);
        EXPECT_GE(digit, lowest) << skill;
        EXPECT_LE(digit, highest) << skill;
        sawLowest = sawLowest || digit == lowest;
        sawHighest = sawHighest || digit == highest;
      }
    }
    EXPECT_TRUE(sawLowest && sawHighest) << skill;
  }
}

}  // namespace
