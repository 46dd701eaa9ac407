// The hourly team statistics: the counts and peaks, the initiative's drift, the supply shares, the
// statistics-update counter, the force and unit history files (read back by a Python struct
// reader) and the not-flying penalty.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "CampaignTestFolders.h"
#include "ExternalTool.h"
#include "LogCapture.h"
#include "PlayerSession.h"
#include "UnitWorld.h"
#include "app/ConfigVars.h"
#include "campaign/Campaign.h"
#include "campaign/entities/CampaignLists.h"
#include "campaign/files/CampAIInputs.h"
#include "campaign/planning/PlanningSteps.h"
#include "campaign/teams/Team.h"
#include "campaign/teams/TeamRelations.h"
#include "campaign/units/air/Squadron.h"
#include "vortlib/entities/GameHooks.h"
#include "vu/core/VuDatabase.h"

namespace {

// Fixture with every team slot filled and a player session on team 1. SetUp replaces several
// globals (the AI inputs, the game hooks, the local session), so TearDown has to put each of them
// back or later tests would run with this fixture's values.
class TeamStatisticsTest : public UnitWorldTest {
 protected:
  void SetUp() override {
    UnitWorldTest::SetUp();
    for (uint8_t number = 4; number < kNumTeams; ++number) {
      ASSERT_EQ(vuDatabase->SilentInsert(new TeamClass(kTeamEntity, number)), 1);
    }
    // Team 5 is the one inactive team, so a test can compare it with active teams in the same
    // update.
    for (int t = 0; t < kNumTeams; ++t) TeamInfo[t]->SetFlags(t == 5 ? 0 : TeamFlag::active);
    savedInputs_ = gCampAIInputs;
    gCampAIInputs.NewInitiativePoints = 0;
    // With no new initiative points, a leak of 3 is the whole hourly drift: 30 becomes 33 and 50
    // becomes 47.
    gCampAIInputs.InitiativeLeakPerHour = 3;
    gCampAIInputs.StatisticsRecalculationInterval = 60;
    savedHooks_ = CurrentGameHooks();
    VortanGameHooks hooks = savedHooks_;
    AddCountryTeamHooks(hooks);
    SetVortanGameHooks(hooks);
    savedLocal_ = vuLocalSessionEntity;
    player_ = new TestPlayerSession(vuLocalSession);
    // The fixture holds its own reference, so the session lives until TearDown lets it go.
    VuReferenceEntity(player_);
    player_->SetCountry(1);
    vuLocalSessionEntity = player_;
    TheCampaign.SavedSettings[0] = 0;
    // Starts the not-flying clock at the present hour, so a test that does not advance time by
    // three hours sees no penalty.
    Team(1).lastRatingTime = TheCampaign.CurrentTime;
  }
  void TearDown() override {
    // The global must stop pointing at the player before the reference is dropped, since that
    // release may destroy the session.
    vuLocalSessionEntity = savedLocal_;
    VuDeReferenceEntity(player_);
    SetVortanGameHooks(savedHooks_);
    gCampAIInputs = savedInputs_;
    g_nNoPlayerPlay = 2;
    g_nAutoSIM = 0;
    TheCampaign.SavedSettings[0] = 0;
    UnitWorldTest::TearDown();
  }
  static TeamData& Team(int number) { return TeamInfo[number]->Data(); }
  template <class Unit>
  Unit* Fielded(uint16_t type, int16_t x, int16_t y, uint8_t owner) {
    Unit* unit = AddUnit<Unit>(type, x, y, owner);
    unit->InitRoster();
    return unit;
  }
  std::string HistoryFile(const char* kind) const { return folders_ / (std::string("save/tmp.") + kind); }

  CampaignFolders folders_;
  CampAIInputs savedInputs_;
  VortanGameHooks savedHooks_;
  VuSessionEntity* savedLocal_ = nullptr;
  TestPlayerSession* player_ = nullptr;
};

TEST_F(TeamStatisticsTest, SevenTeamsKeepNoStatisticsAndWriteNoHistory) {
  RemoveTeam(7);
  // 99 is a marker: no ground units are fielded here, so an update that did count would overwrite
  // it.
  Team(1).statistics.groundVehicles = 99;
  UpdateTeamStatistics();
  EXPECT_EQ(Team(1).statistics.groundVehicles, 99);
  EXPECT_FALSE(std::filesystem::exists(HistoryFile("frc")));
  EXPECT_FALSE(std::filesystem::exists(HistoryFile("his")));
  EXPECT_EQ(TheCampaign.SavedSettings[0], 0);
}

TEST_F(TeamStatisticsTest, TheCountsPeaksAndDriftFollowTheUnits) {
  // The unit data stores vehicle types without the offset of 100 that the entity type numbers
  // carry, hence the subtraction here and for the task force.
  UnitData(kSquadronUnit).VehicleType[0] = kAircraftVehicle - 100;
  UnitData(kSquadronUnit).NumElements[0] = 3;
  UnitData(kTaskForce).VehicleType[0] = kTankVehicle - 100;
  UnitData(kTaskForce).NumElements[0] = 2;
  Fielded<TestGroundUnit>(kArmorBattalion, 10, 10, 1);
  Fielded<TestGroundUnit>(kArmorBattalion, 11, 10, 1);
  // Role 5 moves this battalion's three vehicles to the air defence count. The 10 ground vehicles
  // expected below are the two armor battalions alone, at five each.
  Fielded<TestGroundUnit>(kAirDefenseBattalion, 12, 10, 1)->role = 5;
  Fielded<TestAirUnit>(kSquadronUnit, 20, 20, 2);
  Fielded<TestGroundUnit>(kTaskForce, 30, 30, 2);
  Fielded<TestAirUnit>(kFlightUnit, 20, 21, 2);  // flights are not counted
  Team(1).supplyReserve = 700;
  Team(1).fuelReserve = 800;
  // Above the 10 that will be counted, so the update has to leave this peak alone, while the air
  // defence peak has to rise to 3.
  Team(1).peakStatistics.groundVehicles = 25;
  // One starting value for each band of the drift, then the same 30 for inactive team 5, which
  // shows that its flag and not its value stops the drift.
  Team(1).initiative = 30;
  Team(2).initiative = 50;
  Team(3).initiative = 70;
  Team(5).initiative = 30;

  UpdateTeamStatistics();
  const TeamStatistics& one = Team(1).statistics;
  EXPECT_EQ(one.groundVehicles, 10);
  EXPECT_EQ(one.airDefenseVehicles, 3);
  EXPECT_EQ(one.supply, 700);
  EXPECT_EQ(one.fuel, 800);
  EXPECT_EQ(Team(1).peakStatistics.groundVehicles, 25) << "a peak never falls";
  EXPECT_EQ(Team(1).peakStatistics.airDefenseVehicles, 3);
  EXPECT_EQ(Team(2).statistics.aircraft, 3);
  EXPECT_EQ(Team(2).statistics.navalVehicles, 2);
  EXPECT_EQ(Team(1).initiative, 33) << "below 40 it gains";
  EXPECT_EQ(Team(2).initiative, 47) << "40..59 loses";
  EXPECT_EQ(Team(3).initiative, 70) << "60 and above stays";
  EXPECT_EQ(Team(5).initiative, 30) << "an inactive team does not drift";
  // An inactive team gets the marker 255, which cannot be mistaken for a share; an active team
  // with nothing to supply gets 0.
  EXPECT_EQ(Team(5).statistics.supplyPercent, 255);
  EXPECT_EQ(Team(3).statistics.supplyPercent, 0) << "no land units or squadrons";
  EXPECT_EQ(Team(3).statistics.fuelPercent, 0);
}

TEST_F(TeamStatisticsTest, TheUpdateCounterRunsToTwentyFourThenStartsAgain) {
  std::vector<int> seen;
  // 27 updates go past the wrap: the 24th leaves 24, the 25th leaves 0, and the last two leave 1
  // and 2.
  for (int i = 0; i < 27; ++i) {
    UpdateTeamStatistics();
    seen.push_back(TheCampaign.SavedSettings[0]);
  }
  std::vector<int> expected;
  for (int i = 0; i < 27; ++i) expected.push_back((i + 1) % 25);
  EXPECT_EQ(seen, expected);
}

// The records as a Python struct reader sees them: '<IH' then 8 x 16 bytes, '<IH' then n x '<BHH'.
TEST_F(TeamStatisticsTest, TheHistoryFilesReadBackWithPythonStruct) {
  Fielded<TestGroundUnit>(kArmorBattalion, 10, 12, 1);
  Fielded<TestGroundUnit>(kAirDefenseBattalion, 33, 44, 2);
  Team(1).fuelReserve = 1234;
  UpdateTeamStatistics();
  // The second update runs an hour later, so the two records differ in time and show that the
  // files are appended to, not rewritten.
  TheCampaign.SetCurrentTime(TheCampaign.CurrentTime + kCampaignHour);
  // Changed between the updates: the first record must keep 1000 for team 4 and only the second
  // may show 4321.
  Team(4).supplyReserve = 4321;
  UpdateTeamStatistics();

  const TempFolder scripts;
  // The '<' in each format turns off struct's padding, so a header is 6 bytes, a team record 7 x 2
  // + 2 = 16 and a battalion 1 + 2 + 2 = 5. The offset steps by those sizes, and a layout that
  // differed would shift every later value or make Python fail.
  testsupport::WriteText(scripts / "read.py",
                         "import struct,sys\n"
                         "d=open(sys.argv[1],'rb').read();o=0\n"
                         "while o<len(d):\n"
                         "  t,n=struct.unpack_from('<IH',d,o);o+=6\n"
                         "  s=[struct.unpack_from('<7H2B',d,o+16*i) for i in range(n)];o+=16*n\n"
                         "  print(t,n,s[1][2],s[1][5],s[4][4],s[5][7],s[1][7])\n"
                         "d=open(sys.argv[2],'rb').read();o=0\n"
                         "while o<len(d):\n"
                         "  t,n=struct.unpack_from('<IH',d,o);o+=6\n"
                         "  print(t,n,*[v for i in range(n) for v in struct.unpack_from('<BHH',d,o+5*i)]);o+=5*n\n");
  // The script prints all force records first and then all unit records, so the expected text is
  // built in that order.
  const std::string out = testsupport::RunTool("/usr/bin/python3 '" + (scripts / "read.py") + "' '" + HistoryFile("frc") +
                                               "' '" + HistoryFile("his") + "'");
  const uint32_t first = 12 * kCampaignHour, second = 13 * kCampaignHour;
  std::ostringstream expected;
  // time, teams, team 1 ground, team 1 fuel, team 4 supply, team 5 supply %, team 1 fuel %
  expected << first << " 8 5 1234 1000 255 0\n" << second << " 8 5 1234 4321 255 0\n";
  std::ostringstream battalions;  // in the order of the units list
  for (CampBaseClass* unit : Members(AllUnitList)) {
    int16_t x = 0, y = 0;
    unit->GetLocation(&x, &y);
    battalions << ' ' << int{unit->GetTeam()} << ' ' << x << ' ' << y;
  }
  // Only the length is compared, because the list may hold the two battalions in either order. It
  // still proves that both are there, so the comparison of the output cannot pass on an empty
  // list.
  EXPECT_EQ(battalions.str().size(), std::string(" 1 10 12 2 33 44").size());
  expected << first << " 2" << battalions.str() << "\n" << second << " 2" << battalions.str() << "\n";
  EXPECT_EQ(out, expected.str());
}

TEST_F(TeamStatisticsTest, AHistoryFileThatCannotBeOpenedLeavesTheOtherWritten) {
  std::filesystem::create_directories(HistoryFile("frc"));  // a folder where the file would be
  const LogCapture log("campaign");
  UpdateTeamStatistics();
  // With no units fielded, the record is just its header: four bytes of time and two for a count
  // of zero.
  EXPECT_EQ(testsupport::ReadBytes(HistoryFile("his")).size(), 6u);
  EXPECT_EQ(log.Count("tmp.frc cannot be opened"), 1);
  // The failed file does not stop the update, and the counter still steps.
  EXPECT_EQ(TheCampaign.SavedSettings[0], 1);
}

// Hourly steps from 00:00 with the last rating at 00:00: the penalty at 3, 6, 9 and 12 hours, a
// rating of 0 before 10 hours and -10 from then on.
TEST_F(TeamStatisticsTest, APlayerWhoDoesNotFlyIsPenalisedEveryThreeHours) {
  const LogCapture log("campaign");
  TheLogFile.Configure("campaign all");
  TheCampaign.SetCurrentTime(0);
  Team(1).lastRatingTime = 0;
  Team(1).playerRating = 4.0f;
  std::vector<int> penalties;
  std::vector<float> ratings;
  for (int hour = 1; hour <= 13; ++hour) {
    TheCampaign.SetCurrentTime(static_cast<CampaignTime>(hour) * kCampaignHour);
    // The log count is compared before and after each update, which ties a penalty to the hour
    // that caused it.
    const int before = log.Count("not flying penalty");
    UpdateTeamStatistics();
    if (log.Count("not flying penalty") > before) {
      penalties.push_back(hour);
      ratings.push_back(Team(1).playerRating);
    }
  }
  EXPECT_EQ(penalties, (std::vector<int>{3, 6, 9, 12}));
  // Each penalty averages the old rating with the new one: 4 and 0 give 2, then 1, then 0.5. At
  // hour 12 the new rating is -10, so (0.5 - 10) / 2 = -4.75.
  EXPECT_EQ(ratings, (std::vector<float>{2.0f, 1.0f, 0.5f, -4.75f}));
  // Each penalty restarts the three-hour clock, so hour 13 leaves the time at 12.
  EXPECT_EQ(Team(1).lastRatingTime, 12 * kCampaignHour);

  g_nAutoSIM = 1;
  // Eight hours after the last penalty another would be due, so only g_nAutoSIM can be holding it
  // back.
  TheCampaign.SetCurrentTime(20 * kCampaignHour);
  UpdateTeamStatistics();
  EXPECT_EQ(Team(1).lastRatingTime, 12 * kCampaignHour) << "no penalty while the sim flies itself";
}

// The pilot debug lines go to pilots.txt beside the log, two empty lines before each step's first.
TEST_F(TeamStatisticsTest, ThePilotDebugLinesGoBesideTheLog) {
  const LogCapture log("campaign");
  auto* squadron = new SquadronClass(kSquadronUnit);
  squadron->SetOwner(2);
  ASSERT_EQ(vuDatabase->SilentInsert(squadron), 1);
  g_bPilotDebug = true;
  UpdateTeamStatistics();
  // Switched off right after the one update, as TearDown does not reset this flag.
  g_bPilotDebug = false;
  const std::string folder = std::filesystem::path(TheLogFile.FileName()).parent_path().string();
  const std::vector<uint8_t> bytes = testsupport::ReadBytes(folder + "/pilots.txt");
  const std::string text(bytes.begin(), bytes.end());
  // rfind with position 0 can match only at the very start, so this checks a prefix, the two empty
  // lines included.
  EXPECT_EQ(text.rfind("\n\nTeam: 2   CampID:", 0), 0u) << text;
  // The time is written in hours with four decimals, and the fixture's clock stands at 12:00.
  EXPECT_NE(text.find("TIME:12.0000\n"), std::string::npos) << text;
}

}  // namespace
