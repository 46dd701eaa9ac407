// Package building on a small world: an airbase with a squadron, a target objective whose features
// differ in kind, and route building, timing and the take-off schedule answered by the test, so the
// package's own rules show: the features and flights, the threat test, the first and last flight's
// failures, the SEAD escort, the enemy's invitations and the support requests and answers.
#include <gtest/gtest.h>

#include <vector>

#include "ObjectiveWorld.h"
#include "campaign/Campaign.h"
#include "campaign/core/CampaignCore.h"
#include "campaign/core/CampaignPlanningHooks.h"
#include "campaign/core/MissionData.h"
#include "campaign/entities/Find.h"
#include "campaign/files/CampAIInputs.h"
#include "campaign/planning/AirTaskingManager.h"
#include "campaign/planning/PackagePlanning.h"
#include "campaign/teams/Team.h"
#include "campaign/units/UnitFactory.h"
#include "campaign/units/air/Flight.h"
#include "campaign/units/air/Package.h"
#include "campaign/units/air/Squadron.h"
#include "vortlib/classtable/ClassData.h"
#include "vortlib/classtable/ClassTable.h"
#include "vortlib/entities/VortanLists.h"
#include "vu/core/VuDatabase.h"

namespace {

// Runs BuildPackage in a small made-up world and checks its result code, its flights and the
// requests it posts. The planning hooks are replaced by lambdas that take their answers from the
// global gAnswers and note there what the package asked for, so a test scripts the answers,
// builds, then reads the notes. SetUp clears a set of mission-table flags and sets its own limits,
// and a test turns back on the rules it looks at. The mission table, the inputs, the hooks and the
// unit builders outlive a test, so TearDown restores or clears them.
constexpr CampaignTime kNow = 12 * kCampaignHour;
constexpr uint8_t kStrike = 15, kSeadEscort = 12, kOnCallCas = 20;

// Shared between the test bodies and the hooks, which capture nothing and so need a global. SetUp
// resets it, as it would otherwise carry the calls and posted requests of the test before.
struct Answers {
  std::vector<int> routes;  // per BuildRoute call: 1 built, 0 failed (then 1)
  // Handed back by the setRouteTimes hook; a negative value makes the first flight late.
  int64_t duration = 3600000;
  size_t calls = 0;
  std::vector<MissionRequestClass> posted;
  std::vector<int> builtMissions;
} gAnswers;

void UseTestPlanning() {
  CampaignPlanningHooks hooks;
  hooks.requestMission = [](MissionRequestClass* request) {
    // Stores a copy, so the request can be checked after BuildPackage has returned.
    gAnswers.posted.push_back(*request);
    return 0;
  };
  hooks.buildRoute = [](FlightClass* flight, MissionRequestClass* request, VU_ID) {
    // Calls past the end of the script succeed: with {0, 1} the first call fails, the second
    // builds and so does a third. An empty script builds every route.
    const int answer = gAnswers.calls < gAnswers.routes.size() ? gAnswers.routes[gAnswers.calls] : 1;
    ++gAnswers.calls;
    // A failed route returns before aircraft or waypoints are given, so the flight stays empty.
    // The call has been counted by then, and the next flight reads the next answer.
    if (answer == 0) return 0;
    // The squadron's hand-over of aircraft stands in here: two aircraft.
    flight->SetSlotVehicles(0, 2);
    // The times are fixed and ignore the request's time on target: take-off at 12:30, the target
    // at 12:50, landing at 13:10.
    const CampaignTime t = kNow + 30 * kCampaignMinute;
    flight->AddUnitWP(10, 10, 0, 400, t, 0, 1);
    // The points flagged 0x2 on either side of the target become the ends of the package's ingress
    // and egress. They lie at (20, 10) and (20, 12), so a test can tell one from the other by y.
    flight->AddUnitWP(20, 10, 20000, 400, t + 10 * kCampaignMinute, 0, 2)->SetWPFlag(0x2);
    flight->AddUnitWP(30, 30, 20000, 400, t + 20 * kCampaignMinute, 0, 2)->SetWPFlag(0x1 | 0x100);
    flight->AddUnitWP(20, 12, 20000, 400, t + 30 * kCampaignMinute, 0, 2)->SetWPFlag(0x2);
    flight->AddUnitWP(10, 10, 0, 400, t + 40 * kCampaignMinute, 0, 7);
    // Reached for built routes alone, so the size of builtMissions is the number of successes and
    // calls is the number of attempts.
    gAnswers.builtMissions.push_back(request->mission);
    return 1;
  };
  // Reads the duration when called, so a test may change gAnswers after the hooks are installed.
  hooks.setRouteTimes = [](FlightClass*, MissionRequestClass*) { return gAnswers.duration; };
  hooks.addRouteSupportWaypoints = [](FlightClass*, MissionRequestClass*) {};
  // Answers 0 whatever the arguments, and the mark below records nothing, so no test here depends
  // on free take-off minutes.
  hooks.findTakeoffSlot = [](int, VU_ID, WayPointClass*) -> int64_t { return 0; };
  hooks.markTakeoffSlot = [](int, VU_ID, WayPointClass*, int) {};
  SetCampaignPlanningHooks(hooks);
}

class PackageBuildTest : public ObjectiveWorldTest {
 protected:
  // The order matters: the table entries of the classes are filled before the objectives and the
  // squadron are made, and the squadron is in the database before the team's air lists are built
  // and it is added to its airbase.
  void SetUp() override {
    ObjectiveWorldTest::SetUp();
    // SetUnitBuilder returns the builder it replaces; the three are kept for TearDown.
    flights_ = SetUnitBuilder(UnitKind::flight, FlightBuilder());
    packages_ = SetUnitBuilder(UnitKind::package, PackageBuilder());
    squadrons_ = SetUnitBuilder(UnitKind::squadron, SquadronBuilder());
    savedInputs_ = gCampAIInputs;
    gCampAIInputs = ParseCampAIInputs("", nullptr);
    gCampAIInputs.AirPlanTime = 5;
    // Lies between the two priorities the tests use, so 100 is below it and 200 above.
    gCampAIInputs.HighPriority = 150;
    // High enough that no SEAD escort comes until a test lowers it.
    gCampAIInputs.MinSeadescortThreat = 1000;
    gCampAIInputs.MaxFlymissionThreat = gCampAIInputs.MaxFlymissionHighThreat = gCampAIInputs.MaxFlymissionNoThreat = 1000;
    gCampAIInputs.PackageCyclesToWait = 3;
    // Copied as a whole because the loop below changes every row.
    savedTable_ = MissionDataTable;
    // The squadron's free aircraft are not counted here: every mission takes what it asks.
    for (MissionDataEntry& row : MissionDataTable) {
      // Sets 0x400000 and clears the listed bits, leaving the others of the row as they were. A
      // test that needs one of the cleared bits, such as 0x20 for the SEAD escort, ORs it back
      // into the strike's row.
      row.Flags = (row.Flags | 0x400000) & ~(0x20u | 0x10u | 0x40u | 0x80u | 0x800u | 0x1u | 0x2u | 0x4u | 0x200u);
      row.MinTime = 0;
      row.Loiter = 0;
    }
    MissionDataTable[kStrike].Str = 2;  // a strike of pairs takes several features
    TheCampaign.SetCurrentTime(kNow);
    gAnswers = Answers{};
    UseTestPlanning();
    manager_ = new AirTaskingManagerClass(kAirManagerEntity, 1);
    ASSERT_EQ(vuDatabase->SilentInsert(manager_), 1);
    TeamInfo[1]->SetFlags(TeamFlag::active);
    // The class numbers lie 100 above their index in the table. The reference makes the lines
    // below write into the table itself.
    UnitClassData& data = gClassTables.units[kSquadronUnit - 100];
    data.MaxSpeed = 900;
    data.Range = 400;
    data.NumElements[0] = 3;
    gClassTables.units[kFlightUnit - 100].MaxSpeed = 900;
    // The target's features: three kinds (the class-table types of the classes named).
    gClassTables.featureEntries = {FeatureEntry{}, Feature(kBridgeObjective - 100, 40), Feature(kTownObjective - 100, 30),
                                   Feature(kDepotObjective - 100, 20), Feature(kBridgeObjective - 100, 10)};
    // Entries 1 to 4 belong to the town; entry 0 is an empty filler in front of them. The first
    // and the last share the bridge type, so the four features are of three kinds, with the values
    // 40, 30, 20 and 10.
    gClassTables.objectives[kTownObjective - 100].FirstFeature = 1;
    gClassTables.objectives[kTownObjective - 100].FeatureCount = 4;
    airbase_ = MakeObjective(6000, kAirbaseObjective, 10, 10, 1, 50);
    target_ = MakeObjective(6001, kTownObjective, 30, 30, 2, 50);
    target_->RecalcStatus();
    squadron_ = NewSquadron(kSquadronUnit);
    squadron_->SetOwner(1);
    squadron_->SetGridLocation(10, 10);
    squadron_->SetUnitAirbase(airbase_->Id());
    squadron_->InitRoster();
    // Equal ratings keep the squadron's skill from favouring one mission over another.
    for (int skill = 0; skill < 16; ++skill) squadron_->SetRating(skill, 100);
    ASSERT_EQ(vuDatabase->SilentInsert(squadron_), 1);
    BuildTeamAirLists();
    manager_->scheduleBase = static_cast<uint32_t>(kNow);
    manager_->AddSquadronToAirbase(airbase_, false);
  }
  // Undoes SetUp with the base class last, since the manager has to leave the database while the
  // world still stands.
  void TearDown() override {
    SetCampaignPlanningHooks({});
    MissionDataTable = savedTable_;
    gCampAIInputs = savedInputs_;
    vuDatabase->Remove(manager_);
    SetUnitBuilder(UnitKind::flight, flights_);
    SetUnitBuilder(UnitKind::package, packages_);
    SetUnitBuilder(UnitKind::squadron, squadrons_);
    ObjectiveWorldTest::TearDown();
  }
  static FeatureEntry Feature(int16_t classIndex, uint8_t value) {
    FeatureEntry entry;
    entry.Index = classIndex;
    entry.Value = value;
    return entry;
  }
  // A feature index asks for that one feature, while the default 255 leaves the choice to the
  // package. The second strike of a test names feature 1 because the first has taken feature 0.
  MissionRequestClass Strike(int16_t priority = 100, int16_t feature = 255) const {
    MissionRequestClass request;
    request.team = 1;
    request.enemyTeam = 2;
    request.mission = kStrike;
    request.target = target_->Id();
    request.targetFeature = feature;
    request.priority = priority;
    request.gridX = 30;
    request.gridY = 30;
    request.timeOnTarget = static_cast<uint32_t>(kNow + 2 * kCampaignHour);
    return request;
  }
  // The package is not in the database yet: BuildPackage inserts it with its first flight. A test
  // whose build fails therefore destroys the package itself.
  PackageClass* Package() {
    PackageClass* package = NewPackage(kPackageUnit);
    package->SetOwner(1);
    return package;
  }
  // Lists the missions in element order, so the lead's comes first.
  static std::vector<int> Missions(PackageClass* package) {
    std::vector<int> missions;
    for (int i = 0; i < package->GetElementCount(); ++i) missions.push_back(package->GetElement(i)->GetUnitMission());
    return missions;
  }

  AirTaskingManagerClass* manager_ = nullptr;
  ObjectiveClass* airbase_ = nullptr;
  ObjectiveClass* target_ = nullptr;
  SquadronClass* squadron_ = nullptr;
  UnitBuilder flights_, packages_, squadrons_;
  CampAIInputs savedInputs_;
  std::array<MissionDataEntry, kMissionDataRows> savedTable_;
};

TEST_F(PackageBuildTest, AStrikeBuildsOneFlightAndTheManagerKeepsThePackage) {
  MissionRequestClass request = Strike(100, 0);
  PackageClass* package = Package();
  // The result 3 means built. The build also writes into the caller's request, as the next two
  // checks show.
  EXPECT_EQ(package->BuildPackage(&request), 3);
  EXPECT_EQ(request.approach, 127);
  EXPECT_EQ(request.replan, -127);
  ASSERT_EQ(package->GetElementCount(), 1);
  EXPECT_EQ(package->GetFlightCount(), 1);
  EXPECT_EQ(package->VuState(), VU_MEM_ACTIVE) << "inserted with its first flight";
  auto* lead = dynamic_cast<FlightClass*>(package->GetElement(0));
  ASSERT_NE(lead, nullptr);
  EXPECT_EQ(lead->GetPackagePosition(), 0);
  EXPECT_EQ(package->GetPrimaryFlightId(), lead->Id());
  EXPECT_EQ(package->Request().speed, lead->GetCombatSpeed());
  ASSERT_NE(package->GetIngress(), nullptr) << "the lead's legs";
  EXPECT_EQ(package->GetIngress()->GetWPX(), 20);
  ASSERT_NE(package->GetEgress(), nullptr);
  EXPECT_EQ(package->GetEgress()->GetWPY(), 12);
  GridIndex x = 0, y = 0;
  ASSERT_TRUE(package->GetUnitDestination(&x, &y));
  EXPECT_EQ(x, 30);

  // The same strike through the manager, which calls the build itself and marks the request as
  // done.
  MissionRequestClass queued = Strike(100, 1);
  queued.requester = squadron_->Id();
  EXPECT_EQ(manager_->BuildPackageForRequest(queued), 3);
  EXPECT_NE(queued.flags & RequestFlag::packageBuilt, 0u);
  // One and not two: the first package was built directly and did not pass through the manager.
  EXPECT_EQ(manager_->PackageList()->Count(), 1) << "kept in the team's packages";
}

TEST_F(PackageBuildTest, AnObjectiveWithoutValueLeftHasNothingToStrike) {
  for (int f = 0; f < 4; ++f) target_->SetFeatureStatus(f, FeatureStatus::destroyed);
  target_->RecalcStatus();
  // An ASSERT, because the result 8 below means something only if the status has really dropped to
  // 0.
  ASSERT_EQ(target_->GetStatus(), 0);
  MissionRequestClass request = Strike();
  PackageClass* package = Package();
  EXPECT_EQ(package->BuildPackage(&request), 8);
  EXPECT_EQ(package->GetElementCount(), 0);
  DestroyPackage(package);
}

TEST_F(PackageBuildTest, ThreeFeaturesAboveHighPriorityGiveTwoFlightsOfFour) {
  MissionRequestClass request = Strike(200);
  PackageClass* package = Package();
  // Priority 200 is above HighPriority, so the three kinds of feature are split over two flights,
  // and the route hook is called once for each.
  EXPECT_EQ(package->BuildPackage(&request), 3);
  ASSERT_EQ(package->GetElementCount(), 2);
  EXPECT_EQ(gAnswers.builtMissions.size(), 2u);
  EXPECT_EQ(package->GetElement(1)->GetUnitParentId(), package->Id());
  EXPECT_EQ(dynamic_cast<FlightClass*>(package->GetElement(1))->GetPackagePosition(), 1);

  // Below HighPriority the features are flown by one flight of four.
  MissionRequestClass low = Strike(100);
  PackageClass* second = Package();
  EXPECT_EQ(second->BuildPackage(&low), 3);
  EXPECT_EQ(second->GetElementCount(), 1);
}

// One row of the table below: the scripted route answers and duration, the request's context and
// priority, and the code BuildPackage should return.
struct FailureCase {
  const char* what;
  std::vector<int> routes;
  int64_t duration;
  uint8_t context;
  int16_t priority;
  int result;
};

TEST_F(PackageBuildTest, AFailedFirstOrLastFlightEndsTheBuild) {
  const FailureCase cases[] = {
      {"the first flight late: 5", {1}, -120000, 2, 200, 5},
      {"the first flight without a route and no threat: the next is built", {0, 1}, 3600000, 0, 200, 3},
      {"the first built, the last without a route: 1", {1, 0}, 3600000, 0, 200, 1},
  };
  for (const FailureCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Sets the call counter back to 0, so each row's route script is read from its start.
    gAnswers = Answers{};
    gAnswers.routes = c.routes;
    gAnswers.duration = c.duration;
    MissionRequestClass request = Strike(c.priority);
    request.context = c.context;
    PackageClass* package = Package();
    EXPECT_EQ(package->BuildPackage(&request), c.result);
    DestroyPackage(package);
  }
}

TEST_F(PackageBuildTest, AFirstFlightWithoutARouteAtAThreatenedTargetGives4) {
  // Fills the whole grid, so the target's cell is threatened wherever it falls.
  CurrentCampaign().ThreatGrid2.assign(64 * 64, 0xFF);
  gAnswers.routes = {0};
  MissionRequestClass request = Strike(100, 0);
  PackageClass* package = Package();
  // Without threat a missing first route lets the build go on to the next flight; with it the
  // build stops at once with 4.
  EXPECT_EQ(package->BuildPackage(&request), 4);
  // TearDown of this fixture does not touch the grid, so it is emptied here. The check above is an
  // EXPECT, which lets this line run even when it fails.
  CurrentCampaign().ThreatGrid2.clear();
  DestroyPackage(package);
}

TEST_F(PackageBuildTest, ASeadEscortComesOnlyWithThreatBitOne) {
  // The flag stays on for both packages; what changes between them is the threshold, from 1000 to
  // -1.
  MissionDataTable[kStrike].Flags |= 0x20;
  MissionRequestClass quiet = Strike(100, 0);
  PackageClass* package = Package();
  ASSERT_EQ(package->BuildPackage(&quiet), 3);
  EXPECT_EQ(Missions(package), (std::vector<int>{kStrike})) << "no threat above MinSeadescortThreat";

  gCampAIInputs.MinSeadescortThreat = -1;  // any threat at the target is above it
  MissionRequestClass threatened = Strike(100, 1);
  PackageClass* escorted = Package();
  ASSERT_EQ(escorted->BuildPackage(&threatened), 3);
  EXPECT_EQ(Missions(escorted), (std::vector<int>{kStrike, kSeadEscort}));
  auto* sead = dynamic_cast<FlightClass*>(escorted->GetElement(1));
  EXPECT_EQ(sead->GetMissionTargetId(), escorted->GetElementId(0)) << "the escort covers the lead";
}

TEST_F(PackageBuildTest, TheEnemyIsInvitedAndSupportIsAskedFor) {
  MissionDataTable[kStrike].Flags |= 0x40 | 0x80 | 0x1 | 0x200;
  MissionRequestClass request = Strike(100, 0);
  PackageClass* package = Package();
  ASSERT_EQ(package->BuildPackage(&request), 3);
  std::vector<int> missions;
  // Collects the mission numbers alone, as the order in which the requests are posted does not
  // matter here.
  for (const MissionRequestClass& r : gAnswers.posted) missions.push_back(r.mission);
  EXPECT_NE(std::find(missions.begin(), missions.end(), 26), missions.end()) << "AWACS asked for";
  EXPECT_NE(std::find(missions.begin(), missions.end(), 28), missions.end()) << "a tanker asked for";
  EXPECT_NE(package->GetResponseFlags() & (0x40 | 0x80 | 0x200), 0);
  // Taken from PackageCyclesToWait, set to 3 in SetUp.
  EXPECT_EQ(package->GetWaitCycles(), 3);
  for (const MissionRequestClass& r : gAnswers.posted) {
    if (r.mission == 28) {
      EXPECT_EQ(r.priority, 50);
      EXPECT_EQ(r.flags, 0x104u);
      // The package names itself as requester, which is how an answer finds its way back to it.
      EXPECT_EQ(r.requester, package->Id());
    }
  }

  // The answers link the support; an enemy flight weaker than the package asks for no escort.
  FlightClass* awacs = NewFlight(kFlightUnit, nullptr, nullptr);
  awacs->SetOwner(1);
  ASSERT_EQ(vuDatabase->SilentInsert(awacs), 1);
  package->MissionAssigned(26, 1, awacs->Id());
  EXPECT_EQ(package->GetAwacsId(), awacs->Id());
  EXPECT_NE(package->GetSupportFlags() & PackageSupportFlag::awacs, 0);
  FlightClass* enemy = NewFlight(kFlightUnit, nullptr, nullptr);
  enemy->SetOwner(2);
  ASSERT_EQ(vuDatabase->SilentInsert(enemy), 1);
  // Counted just before the enemy's answer, so the requests posted by the build itself do not
  // disturb the comparison.
  const size_t before = gAnswers.posted.size();
  package->SetAirStrength(1000);
  package->MissionAssigned(1, 2, enemy->Id());
  EXPECT_EQ(package->GetInterceptor(), enemy->Id());
  EXPECT_NE(package->GetSupportFlags() & PackageSupportFlag::enemyReported, 0);
  EXPECT_EQ(gAnswers.posted.size(), before);
  EXPECT_EQ(package->GetElementCount(), 1) << "no escort built";
  package->SetWaitCycles(0);
  package->MissionAssigned(27, 1, awacs->Id());
  // With the wait cycles at 0 the answer for mission 27 is dropped, and the id keeps its empty
  // value.
  EXPECT_EQ(package->GetJstarId(), VU_ID()) << "no answers taken once the package stopped waiting";
}

TEST_F(PackageBuildTest, OnCallCasBuildsTheConfiguredFlights) {
  // More than a package can hold, so the limit of five decides and not the input.
  gCampAIInputs.OnCallFlightsPerRequest = 9;
  MissionRequestClass request;
  request.team = 1;
  // No target is set: this mission is planned for a grid cell and a time.
  request.mission = kOnCallCas;
  request.priority = 100;
  request.gridX = 30;
  request.gridY = 30;
  request.timeOnTarget = static_cast<uint32_t>(kNow + 2 * kCampaignHour);
  PackageClass* package = Package();
  EXPECT_EQ(package->BuildPackage(&request), 3);
  EXPECT_EQ(package->GetElementCount(), 5) << "at most five";
}

}  // namespace

namespace {

TEST_F(PackageBuildTest, AFinalisingPackageAddsItsDamageAssessmentFlight) {
  MissionRequestClass request = Strike(100, 0);
  PackageClass* package = Package();
  ASSERT_EQ(package->BuildPackage(&request), 3);
  ASSERT_EQ(package->GetElementCount(), 1);
  // Below the strike's priority of 100, so the strike is worth an assessment flight.
  gCampAIInputs.MinimumBDAPriority = 50;
  package->SetMissionFlags(0x8);
  package->SetWaitCycles(0);
  // No cycles are left to wait for, so this one update adds the flight, finalises the package and
  // puts both flights in play.
  EXPECT_EQ(package->UpdatePackage(), 0);
  ASSERT_EQ(package->GetElementCount(), 2);
  EXPECT_EQ(package->GetElement(1)->GetUnitMission(), 30);
  EXPECT_EQ(dynamic_cast<FlightClass*>(package->GetElement(1))->GetMissionTargetId(), target_->Id());
  EXPECT_NE(package->GetUnitFlags() & UnitFlag::finalised, 0u);
  for (int i = 0; i < 2; ++i) EXPECT_NE(package->GetElement(i)->GetUnitFlags() & UnitFlag::inPlay, 0u) << i;
}

}  // namespace
