// The air tasking manager's airbase schedules and squadron choice: take-off minutes, their
// marking, the team lists, the planning pass that keeps the records, a damaged runway's blocked
// slots, the squadron picked for a request and the tankers on station.
#include <gtest/gtest.h>

#include <vector>

#include "ObjectiveWorld.h"
#include "app/ConfigVars.h"
#include "campaign/CampaignMessageAnswers.h"
#include "campaign/PlanningHooks.h"
#include "campaign/Campaign.h"
#include "campaign/core/CampaignCore.h"
#include "campaign/core/CampaignPlanningHooks.h"
#include "campaign/core/MissionData.h"
#include "campaign/entities/CampaignLists.h"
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
#include "vortlib/messages/game/CampaignMessageHooks.h"
#include "vortlib/messages/game/TaskingMessages.h"
#include "vu/core/VuDatabase.h"

namespace {

// Midday leaves room below the current time, so a test can place waypoints in the past (20 minutes
// before now, for example) without the clock going under zero.
constexpr CampaignTime kNow = 12 * kCampaignHour;
constexpr uint8_t kStrike = 15, kTankerMission = 28;

// Filled by the requestMission hook that SetUp installs and emptied in each SetUp, so a test sees
// its own requests in the order the manager raised them.
std::vector<MissionRequestClass> gPosted;

// The fixture puts a manager for team 1 into the objective world and pins both the campaign clock
// and the manager's scheduleBase to kNow, so minute n of a schedule is kNow plus n minutes. Tests
// build airbases, squadrons and routes with the helpers, call the manager directly and read the
// result from the records, the route or the unit. Builders, inputs, the mission table and the
// fudge switch are globals, so SetUp saves them and TearDown puts them back.
class AirbaseScheduleTest : public ObjectiveWorldTest {
 protected:
  void SetUp() override {
    ObjectiveWorldTest::SetUp();
    // SetUnitBuilder hands back the builder it replaces; the three results are kept so that
    // TearDown can reinstall them.
    flights_ = SetUnitBuilder(UnitKind::flight, FlightBuilder());
    packages_ = SetUnitBuilder(UnitKind::package, PackageBuilder());
    squadrons_ = SetUnitBuilder(UnitKind::squadron, SquadronBuilder());
    savedInputs_ = gCampAIInputs;
    gCampAIInputs = ParseCampAIInputs("", nullptr);
    gCampAIInputs.AirPlanTime = 5;
    // The whole table is copied because tests edit rows of it in place, such as Loiter and Flags.
    savedTable_ = MissionDataTable;
    savedFudge_ = g_bNoFudgeTimeForAirBaseSchedules;
    TheCampaign.SetCurrentTime(kNow);
    gPosted.clear();
    CampaignPlanningHooks hooks;
    // The request is copied because the pointer belongs to the caller and gPosted is read after
    // the planning call has returned.
    hooks.requestMission = [](MissionRequestClass* request) {
      gPosted.push_back(*request);
      return 0;
    };
    SetCampaignPlanningHooks(hooks);
    manager_ = new AirTaskingManagerClass(kAirManagerEntity, 1);
    ASSERT_EQ(vuDatabase->SilentInsert(manager_), 1);
    TeamInfo[1]->SetFlags(TeamFlag::active);
    // Take-off minutes count from this base. A test that moves the clock or rebuilds the team
    // lists sets it again where later minutes depend on it.
    manager_->scheduleBase = static_cast<uint32_t>(kNow);
    // The class tables are indexed from entity type 100, hence the subtraction.
    UnitClassData& squadron = gClassTables.units[kSquadronUnit - 100];
    squadron.MaxSpeed = 900;
    squadron.Range = 400;
    squadron.NumElements[0] = 3;
    squadron.NumElements[1] = 3;
  }
  void TearDown() override {
    SetCampaignPlanningHooks({});
    g_bNoFudgeTimeForAirBaseSchedules = savedFudge_;
    MissionDataTable = savedTable_;
    gCampAIInputs = savedInputs_;
    vuDatabase->Remove(manager_);
    SetUnitBuilder(UnitKind::flight, flights_);
    SetUnitBuilder(UnitKind::package, packages_);
    SetUnitBuilder(UnitKind::squadron, squadrons_);
    // The base world goes last, mirroring SetUp, because the manager and the builders were set up
    // on top of it.
    ObjectiveWorldTest::TearDown();
  }
  // Makes sure the airbase has a schedule record by going through AddSquadronToAirbase, then looks
  // the record up. No squadron has to exist for this, so a test can give a record to an airbase
  // that has none.
  AirbaseSchedule* Record(VU_ID airbase) {
    auto* base = FindCampEntityById(airbase);
    manager_->AddSquadronToAirbase(base, false);
    return manager_->FindAirbaseSchedule(airbase);
  }
  // A route whose take-off is the minute of the schedule.
  static WayPointList Route(int minute) {
    auto* takeoff = new WayPointClass();
    takeoff->SetWPLocation(10, 10);
    takeoff->SetWPArrive(kNow + static_cast<CampaignTime>(minute) * kCampaignMinute);
    // Departure equals arrival, so the route has one take-off time whichever of the two is read.
    takeoff->SetWPDepartTime(takeoff->GetWPArrivalTime());
    takeoff->SetWPAction(1);
    return WayPointList(takeoff);
  }
  // The subtraction is signed so that a waypoint before kNow gives a negative minute instead of a
  // huge one. Division drops part minutes.
  static int64_t MinuteOf(const WayPointClass* w) {
    return (static_cast<int64_t>(w->GetWPArrivalTime()) - static_cast<int64_t>(kNow)) / kCampaignMinute;
  }
  // The squadron goes into the database but not into the manager's team lists; a test that needs
  // it there calls BuildTeamAirLists afterwards.
  SquadronClass* Squadron(VU_ID airbase, int16_t x = 10, int16_t y = 10) {
    SquadronClass* squadron = NewSquadron(kSquadronUnit);
    squadron->SetOwner(1);
    squadron->SetGridLocation(x, y);
    squadron->SetUnitAirbase(airbase);
    squadron->InitRoster();
    EXPECT_EQ(vuDatabase->SilentInsert(squadron), 1);
    return squadron;
  }
  // Builds a flight of two waypoints, a take-off (action 1) the given minutes after kNow and a
  // second point 30 minutes later. A null package makes a flight that stands alone, which the
  // runway test uses to separate flights cancelled for their own slot from those lost with their
  // package.
  FlightClass* TakingOff(SquadronClass* squadron, PackageClass* package, VU_ID airbase, int minutes) {
    FlightClass* flight = NewFlight(kFlightUnit, package, squadron);
    flight->SetOwner(1);
    EXPECT_EQ(vuDatabase->SilentInsert(flight), 1);
    WayPointClass* takeoff = flight->AddUnitWP(10, 10, 0, 400, kNow + static_cast<CampaignTime>(minutes) * kCampaignMinute, 0, 1);
    // The take-off's target is the airbase it leaves from, which ties the flight to that airbase's
    // schedule.
    takeoff->SetWPTarget(airbase);
    flight->AddUnitWP(30, 10, 20000, 400, kNow + static_cast<CampaignTime>(minutes + 30) * kCampaignMinute, 0, 2);
    // Waypoint 1 is the take-off, so the flight counts as still on the ground.
    flight->SetCurrentWaypointNum(1);
    return flight;
  }

  AirTaskingManagerClass* manager_ = nullptr;
  UnitBuilder flights_, packages_, squadrons_;
  CampAIInputs savedInputs_;
  std::array<MissionDataEntry, kMissionDataRows> savedTable_;
  bool savedFudge_ = true;
};

struct SlotCase {
  const char* what;
  int wanted;
  std::vector<int> taken;  // minutes already booked
  int64_t expected;        // the minute taken, or the answer code
  // When true, expected is a negative answer code and the route must stay where it was. When
  // false, expected is the minute the route ends on, and the answer is the move in campaign time,
  // so 12 to 10 answers minus two minutes.
  bool code;
};

TEST_F(AirbaseScheduleTest, ATakeoffMovesToAFreeMinuteOrIsRefused) {
  ObjectiveClass* airbase = MakeObjective(5000, kAirbaseObjective, 10, 10, 1, 50);
  // A slot is five minutes and a record has 32 of them, so minutes 1 to 159 can be booked. The
  // search tries the wanted minute, then the next two, then goes backwards. With 11 to 14 taken,
  // 12 falls back to 10 although 15 is free. With 1 to 7 taken, 5 fails although 8 is free,
  // because 8 is three minutes ahead and minute 0 is not offered.
  const SlotCase cases[] = {
      {"a free minute is kept", 12, {}, 12, false},
      {"minute 0 is refused", 0, {}, -5, true},
      {"beyond the 32 slots", 32 * 5, {}, -5, true},
      {"the last minute of slot 31", 32 * 5 - 1, {}, 32 * 5 - 1, false},
      {"taken: the next minute", 12, {12}, 13, false},
      {"two taken: the one after", 12, {12, 13}, 14, false},
      {"three taken: the latest earlier", 12, {12, 13, 14, 11}, 10, false},
      {"no minute near", 5, {1, 2, 3, 4, 5, 6, 7}, -1, true},
  };
  for (const SlotCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Clearing the records gives each case empty masks; otherwise the minutes booked by one case
    // would carry into the next.
    manager_->Airbases().clear();
    AirbaseSchedule* record = Record(airbase->Id());
    ASSERT_NE(record, nullptr);
    // Minute m is bit m % 5 of slot m / 5, so minute 12 is bit 2 of slot 2 and minute 11 is bit 1
    // of the same slot.
    for (int m : c.taken) record->takeoffMasks[static_cast<size_t>(m / 5)] |= static_cast<uint8_t>(1 << (m % 5));
    WayPointList route = Route(c.wanted);
    const int64_t answer = manager_->FindTakeoffSlot(airbase->Id(), route.get());
    if (c.code) {
      EXPECT_EQ(answer, c.expected);
      EXPECT_EQ(MinuteOf(route.get()), c.wanted) << "not moved";
    } else {
      EXPECT_EQ(MinuteOf(route.get()), c.expected);
      EXPECT_EQ(answer, (c.expected - c.wanted) * static_cast<int64_t>(kCampaignMinute));
    }
  }
  WayPointList route = Route(12);
  // An airbase without a record has its own code, -6, apart from -5 for a minute outside the
  // schedule and -1 for no free minute near.
  EXPECT_EQ(manager_->FindTakeoffSlot(VU_ID(1, 1), route.get()), -6) << "no record";
}

TEST_F(AirbaseScheduleTest, TwoLargeFlightsInOneMinuteTakeOffApartAndBlockTwoSlots) {
  ObjectiveClass* airbase = MakeObjective(5000, kAirbaseObjective, 10, 10, 1, 50);
  AirbaseSchedule* record = Record(airbase->Id());
  // With the fudge switch off, marking books the same minutes in the following slot as well, as
  // spare time for a late take-off.
  g_bNoFudgeTimeForAirBaseSchedules = false;
  WayPointList first = Route(12), second = Route(12);
  EXPECT_EQ(manager_->FindTakeoffSlot(airbase->Id(), first.get()), 0);
  // Four aircraft take two minutes, one for each pair, so the booking covers 12 and 13: bits 2 and
  // 3, values 4 and 8.
  manager_->MarkTakeoffSlot(airbase->Id(), first.get(), 4);
  EXPECT_EQ(record->takeoffMasks[2], 4 | 8) << "minutes 12 and 13";
  EXPECT_EQ(record->takeoffMasks[3], 4 | 8) << "the same minutes of the next slot";
  // The second flight also wants 12. It finds 12 and 13 booked and moves to 14, the last minute
  // the forward search reaches.
  manager_->FindTakeoffSlot(airbase->Id(), second.get());
  EXPECT_EQ(MinuteOf(second.get()), 14);
  g_bNoFudgeTimeForAirBaseSchedules = true;
  manager_->MarkTakeoffSlot(airbase->Id(), second.get(), 2);
  // Two aircraft need one minute, so only bit 4 (value 16) for minute 14 is added to the 4 and 8
  // already there.
  EXPECT_EQ(record->takeoffMasks[2], 4 | 8 | 16);
  EXPECT_EQ(record->takeoffMasks[3], 4 | 8) << "unfudged: one slot";
  WayPointList zero = Route(0);
  manager_->MarkTakeoffSlot(airbase->Id(), zero.get(), 2);
  EXPECT_EQ(record->takeoffMasks[0], 0) << "minute 0 is never booked";
}

TEST_F(AirbaseScheduleTest, ALowRateAirbaseBooksLandingsTooOnePerTwoAircraft) {
  ObjectiveClass* airbase = MakeObjective(5000, kAirbaseObjective, 10, 10, 1, 50);
  // Status 0 brings the effective rate below 2, the condition under which landings share the
  // take-off minutes. The assertion below guards that premise.
  airbase->SetStatus(0);
  ASSERT_LT(airbase->GetEffectiveRate(), 2);
  AirbaseSchedule* record = Record(airbase->Id());
  WayPointList route = Route(3);
  WayPointClass* landing = new WayPointClass();
  landing->SetWPAction(7);
  // The landing names the airbase as its target, so its time belongs to this airbase's record.
  landing->SetWPTarget(airbase->Id());
  landing->SetWPArrive(kNow + 40 * kCampaignMinute);
  route->SetNextWP(landing);
  record->takeoffMasks[8] = 1;  // minute 40 taken
  manager_->MarkTakeoffSlot(airbase->Id(), route.get(), 4);
  // Minute 40 is bit 0 of slot 8 and is taken. The four aircraft need two landing minutes, so the
  // booking goes to the next free ones, 41 and 42, as bits 1 and 2 (values 2 and 4), and the old
  // booking stays.
  EXPECT_EQ(record->takeoffMasks[8], 1 | 2 | 4) << "minutes 41 and 42";
}

TEST_F(AirbaseScheduleTest, TheTeamListsAreRebuiltAndTheCycleAdvances) {
  ObjectiveClass* airbase = MakeObjective(5000, kAirbaseObjective, 10, 10, 1, 50);
  SquadronClass* squadron = Squadron(airbase->Id());
  SquadronClass* hidden = Squadron(airbase->Id());
  // This flag bit keeps the squadron out of both the count and the list, so two squadrons in the
  // database give a count of one.
  hidden->SetUnitFlags(hidden->GetUnitFlags() | 0x100);
  PackageClass* package = NewPackage(kPackageUnit);
  package->SetOwner(1);
  ASSERT_EQ(vuDatabase->SilentInsert(package), 1);
  manager_->scheduleCycle = 31;
  // Half a minute past kNow shows that the rebuilt schedule base is cut down to a whole minute.
  TheCampaign.SetCurrentTime(kNow + 30 * 1000);
  BuildTeamAirLists();
  EXPECT_EQ(manager_->squadronCount, 1);
  EXPECT_EQ(manager_->scheduleBase, kNow) << "the minute";
  EXPECT_EQ(manager_->SquadronList()->Count(), 1);
  EXPECT_EQ(manager_->PackageList()->Count(), 1);
  (void)squadron;
}

// The lists hold no reference: a squadron or package that left the database would be destroyed
// under them once nothing else holds it.
TEST_F(AirbaseScheduleTest, ASquadronOrPackageLeavingTheDatabaseLeavesTheTeamLists) {
  ObjectiveClass* airbase = MakeObjective(5000, kAirbaseObjective, 10, 10, 1, 50);
  SquadronClass* squadron = Squadron(airbase->Id());
  SquadronClass* kept = Squadron(airbase->Id());
  PackageClass* package = NewPackage(kPackageUnit);
  package->SetOwner(1);
  ASSERT_EQ(vuDatabase->SilentInsert(package), 1);
  BuildTeamAirLists();
  ASSERT_EQ(manager_->SquadronList()->Count(), 2);
  ASSERT_EQ(manager_->PackageList()->Count(), 1);
  // From here on the removed squadron and package are not touched through their pointers, since
  // the removal may have destroyed them. The checks use the counts and the squadron that was kept.
  EXPECT_EQ(vuDatabase->Remove(squadron), 1);
  EXPECT_EQ(vuDatabase->Remove(package), 1);
  EXPECT_EQ(manager_->SquadronList()->Count(), 1);
  EXPECT_EQ(manager_->SquadronList()->Find(kept->Id()), kept);
  EXPECT_EQ(manager_->PackageList()->Count(), 0);
}

TEST_F(AirbaseScheduleTest, ThePlanningPassKeepsRecordsWithSquadronsAndRaisesStrikesAndAirlift) {
  ObjectiveClass* airbase = MakeObjective(5000, kAirbaseObjective, 10, 10, 1, 50);
  ObjectiveClass* empty = MakeObjective(5001, kAirbaseObjective, 40, 40, 1, 50);
  SquadronClass* squadron = Squadron(airbase->Id());
  squadron->SetRating(3, 60);
  gClassTables.units[kSquadronUnit - 100].Skills[3] = 90;
  BuildTeamAirLists();
  // The rebuild may have moved the base; setting it back to kNow fixes where the pass starts from.
  manager_->scheduleBase = static_cast<uint32_t>(kNow);
  AirbaseSchedule* gone = Record(empty->Id());
  // Record went through AddSquadronToAirbase although no squadron is based here, so the count is
  // zeroed to stand for an airbase whose squadrons have gone.
  gone->fixedWingSquadrons = 0;
  // Slot 1 gets three booked minutes so the slide can be seen: after the pass they must be in slot
  // 0.
  Record(airbase->Id())->takeoffMasks[1] = 7;
  // The cursor points at the second record. One record is dropped during the pass, so the cursor
  // would end beyond the list unless it wrapped.
  manager_->listCursor = 1;
  manager_->DoCalculations();
  ASSERT_EQ(manager_->Airbases().size(), 1u) << "the airbase whose squadrons left lost its record";
  const AirbaseSchedule& kept = manager_->Airbases().front();
  EXPECT_EQ(kept.airbase, airbase->Id());
  EXPECT_EQ(kept.fixedWingSquadrons, 1);
  EXPECT_EQ(kept.takeoffMasks[0], 7) << "the masks slid one slot";
  // The rating moves a third of the way from its old value to the class skill: (90 + 2 x 60) / 3 =
  // 70.
  EXPECT_EQ(squadron->GetRating(3), (90 + 2 * 60) / 3);
  EXPECT_NE(manager_->managerFlags & AirTaskingManagerClass::kReplan, 0);
  // One pass raises exactly two requests, in this order: mission 13 against the enemy team, then
  // the airlift.
  ASSERT_EQ(gPosted.size(), 2u);
  EXPECT_EQ(gPosted[0].mission, 13);
  EXPECT_EQ(gPosted[0].team, GetEnemyTeam(1));
  EXPECT_EQ(gPosted[0].priority, 30);
  EXPECT_EQ(gPosted[0].contextCode, 40);
  EXPECT_EQ(gPosted[1].mission, 33) << "airlift to the airbase under the cursor";
  EXPECT_EQ(gPosted[1].timeOnTarget, kNow + 90 * kCampaignMinute);
  EXPECT_EQ(manager_->listCursor, 0) << "wrapped at the records kept";
}

TEST_F(AirbaseScheduleTest, ASquadronNotReadyIsNeverPicked) {
  ObjectiveClass* airbase = MakeObjective(5000, kAirbaseObjective, 10, 10, 1, 50);
  MissionDataTable[kStrike].Flags |= 0x400000;  // any aircraft count
  MissionDataTable[kStrike].Loiter = 0;
  SquadronClass* resting = Squadron(airbase->Id());
  // A high rating for the mission's skill, so that readiness is what keeps the squadron from being
  // picked.
  resting->SetRating(MissionDataTable[kStrike].skill, 200);
  // Ready again one hour from now, the same moment as the time on target below, which is too late
  // for the aircraft to leave and get there.
  resting->SetNextReadyTime(kNow + kCampaignHour);
  BuildTeamAirLists();
  manager_->scheduleBase = static_cast<uint32_t>(kNow);
  Record(airbase->Id());
  MissionRequestClass request;
  request.team = 1;
  request.mission = kStrike;
  request.priority = 200;
  request.aircraft = 2;
  request.gridX = 30;
  request.gridY = 10;
  request.timeOnTarget = static_cast<uint32_t>(kNow + kCampaignHour);
  EXPECT_EQ(manager_->FindSquadron(request, 30, 10), nullptr) << "no alternative, still not picked";
  // The same request is asked again with only the ready time changed, so the second answer differs
  // for that reason alone.
  resting->SetNextReadyTime(0);
  SquadronClass* chosen = manager_->FindSquadron(request, 30, 10);
  EXPECT_EQ(chosen, resting);
  EXPECT_GE(request.lastSlot, request.firstSlot);
}

TEST_F(AirbaseScheduleTest, ADamagedRunwayBlocksSlotsAndCancelsTheFlightsDueInThem) {
  ObjectiveClass* airbase = MakeObjective(5000, kAirbaseObjective, 10, 10, 1, 50);
  for (int f = 0; f < 4; ++f) airbase->SetFeatureStatus(f, FeatureStatus::destroyed);
  airbase->RecalcStatus();
  // The repair estimate is in hours and a slot is five minutes, so 12 slots make an hour and r1 is
  // the repair time in slots.
  const int k = 60 / 5;
  const int r1 = airbase->EstimateRepairTime(1) * k;
  // The flight at minute 5 sits in slot 1, so at least slots 0 and 1 must be blocked for it to be
  // cancelled.
  ASSERT_GE(r1, 1) << "the fixture's runway takes time to repair";
  AirbaseSchedule* record = Record(airbase->Id());
  SquadronClass* squadron = Squadron(airbase->Id());
  PackageClass* package = NewPackage(kPackageUnit);
  package->SetOwner(1);
  ASSERT_EQ(vuDatabase->SilentInsert(package), 1);
  FlightClass* soon = TakingOff(squadron, package, airbase->Id(), 5);
  // Minute 200 would be slot 40, beyond the 32 slots, so this flight cannot be hit by a blocked
  // slot. It is lost only because it shares a package with the first.
  FlightClass* wingman = TakingOff(squadron, package, airbase->Id(), 200);
  // Ten minutes past the start of the last blocked slot is two slots further on. If r1 were 4,
  // slots 0 to 4 would be blocked and this flight would leave at minute 30, in slot 6. It has no
  // package, so no other flight can take it down.
  FlightClass* late = TakingOff(squadron, nullptr, airbase->Id(), 5 * std::min(r1, 31) + 10);
  manager_->ResetAirbaseSchedule(airbase->Id());
  // A full slot is 31, all five minute bits set. The range includes slot r1 itself and stops at
  // 31, the last slot of the record.
  for (int s = 0; s <= std::min(r1, 31); ++s) EXPECT_EQ(record->takeoffMasks[static_cast<size_t>(s)], 31) << s;
  EXPECT_TRUE(soon->IsDead());
  EXPECT_TRUE(wingman->IsDead()) << "with its package";
  EXPECT_FALSE(late->IsDead());
  EXPECT_EQ(package->GetElementCount(), 0);

  manager_->Airbases().clear();
  // Minute 300 lies far beyond the schedule, which shows that without a record the time of the
  // take-off does not matter.
  FlightClass* next = TakingOff(squadron, nullptr, airbase->Id(), 300);
  manager_->ResetAirbaseSchedule(airbase->Id());
  EXPECT_TRUE(next->IsDead()) << "without a record every take-off there is cancelled";
}

// The air tasking manager's answers 8 and 10: a flight in the air aborts to its landing, one still
// to take off is left alone; a released flight gives its take-off minutes back.
TEST_F(AirbaseScheduleTest, TheAbortAndReleaseAnswersTurnAFlightHomeOrGiveItsMinutesBack) {
  // The answers arrive as messages, so this test needs the real manager and message hooks
  // registered and the campaign marked as loaded before it can send one.
  RegisterAirTaskingManager();
  RegisterCampaignPlanningHooks();
  RegisterCampaignMessageHooks();
  TheCampaign.SetFlags(CampFlag::loaded);
  ObjectiveClass* airbase = MakeObjective(5000, kAirbaseObjective, 10, 10, 1, 50);
  AirbaseSchedule* record = Record(airbase->Id());
  SquadronClass* squadron = Squadron(airbase->Id());
  // Builds the message for team 1 and calls the handler directly, so its effect can be checked as
  // soon as the call returns.
  auto answer = [&](uint32_t code, FlightClass* flight) {
    AirTaskingMsg message(vuLocalSession, vuLocalSession);
    message.body.unit = flight->Id();
    message.body.team = 1;
    message.body.code = code;
    return campaignhooks::AirTasking(message);
  };

  FlightClass* airborne = NewFlight(kFlightUnit, nullptr, squadron);
  airborne->SetOwner(1);
  ASSERT_EQ(vuDatabase->SilentInsert(airborne), 1);
  airborne->SetUnitMission(kStrike);
  airborne->AddUnitWP(10, 10, 0, 400, kNow - 20 * kCampaignMinute, 0, 1)->SetWPTarget(airbase->Id());
  airborne->AddUnitWP(30, 10, 20000, 400, kNow - 5 * kCampaignMinute, 0, 2);
  WayPointClass* landing = airborne->AddUnitWP(12, 10, 0, 400, kNow + 40 * kCampaignMinute, 0, 7);
  // The take-off is 20 minutes in the past and the second waypoint is current, so the flight is in
  // the air and can be aborted.
  airborne->SetCurrentWaypointNum(2);
  EXPECT_EQ(answer(AirTaskingCode::abortFlight, airborne), 0);
  EXPECT_EQ(airborne->GetUnitMission(), 39);
  // The abort makes the landing the current waypoint and brings its time forward from 40 minutes
  // to 3, so the flight heads straight home instead of keeping its old timetable.
  EXPECT_EQ(airborne->GetCurrentUnitWP(), landing);
  EXPECT_EQ(landing->GetWPArrivalTime(), kNow + 3 * kCampaignMinute);
  GridIndex x = 0, y = 0;
  ASSERT_TRUE(airborne->GetUnitDestination(&x, &y));
  EXPECT_EQ(x, 12);
  EXPECT_EQ(y, 10);
  EXPECT_TRUE(airborne->IsBroken());

  FlightClass* waiting = TakingOff(squadron, nullptr, airbase->Id(), 12);
  waiting->SetUnitMission(kStrike);
  // The two vehicles match the two aircraft given to MarkTakeoffSlot below, so the release clears
  // as many minutes as were booked.
  waiting->SetSlotVehicles(0, 2);
  const WayPointClass* next = waiting->GetCurrentUnitWP();
  EXPECT_EQ(answer(AirTaskingCode::abortFlight, waiting), 0);
  EXPECT_EQ(waiting->GetUnitMission(), kStrike) << "still to take off: nothing";
  EXPECT_EQ(waiting->GetCurrentUnitWP(), next);

  manager_->MarkTakeoffSlot(airbase->Id(), waiting->GetFirstUnitWP(), 2);
  ASSERT_EQ(record->takeoffMasks[2], 4) << "minute 12 booked";
  EXPECT_EQ(answer(AirTaskingCode::releaseFlight, waiting), 0);
  EXPECT_EQ(record->takeoffMasks[2], 0) << "given back";
  // The campaign object outlives the test, so the flag is cleared here for the tests that follow.
  TheCampaign.ClearFlags(CampFlag::loaded);
}

TEST_F(AirbaseScheduleTest, TheNearestTankerOnStationIsFound) {
  // A tanker is on station from its time on target for the loiter time, here 60 minutes.
  MissionDataTable[kTankerMission].Loiter = 60;
  auto tanker = [&](int16_t x, int16_t y, CampaignTime tot) {
    PackageClass* package = NewPackage(kPackageUnit);
    package->SetOwner(1);
    package->Request().mission = kTankerMission;
    package->Request().timeOnTarget = static_cast<uint32_t>(tot);
    package->SetUnitDestination(x, y);
    EXPECT_EQ(vuDatabase->SilentInsert(package), 1);
    // The package is put into the team list by hand, since this test does not rebuild the lists.
    manager_->PackageList()->LooseInsert(package);
  };
  tanker(50, 50, kNow);
  tanker(20, 10, kNow);
  // The closest tanker, one cell away, but on station only from two to three hours after kNow, so
  // it must not win at 30 minutes.
  tanker(11, 10, kNow + 2 * kCampaignHour);  // not yet on station
  GridIndex x = 10, y = 10;
  CampaignTime time = kNow + 30 * kCampaignMinute;
  // Position and time go in as the place and moment of need and come back as the tanker's position
  // and the end of its station. The answer is the distance in cells: (20, 10) is 10 away and (50,
  // 50) about 57.
  EXPECT_EQ(manager_->FindNearestActiveTanker(&x, &y, &time), 10);
  EXPECT_EQ(x, 20);
  EXPECT_EQ(time, kNow + kCampaignHour) << "the station's end";
  // After five hours the last station, ending at three, is over as well, and 9999 is the answer
  // for no tanker. The time has to be set again because the first call overwrote it.
  time = kNow + 5 * kCampaignHour;
  EXPECT_EQ(manager_->FindNearestActiveTanker(&x, &y, &time), 9999);
}

}  // namespace

namespace {

// A take-off at (100, 100), 20 cells to a turn, 20 more to the ingress point (time-locked), 40 to
// the target (time-locked), flown at 600 km/h: 2 minutes a leg of 20 cells.
struct TakeoffRoute {
  WayPointList list;
  WayPointClass* takeoff = nullptr;
  WayPointClass* turn = nullptr;
  WayPointClass* ingress = nullptr;
  WayPointClass* target = nullptr;
  TakeoffRoute() {
    // In the flags, 0x4000 is the time lock. The take-off, ingress and target carry it and the
    // turn does not, so the turn's time is free to move.
    takeoff = Add(100, 0, 1, 0x4080, 0);
    turn = Add(120, 2 * kCampaignMinute, 0, 0, 600);
    ingress = Add(140, 4 * kCampaignMinute, 2, 0x4002, 600);
    target = Add(180, 8 * kCampaignMinute, 0, 0x4001, 600);
  }
  WayPointClass* Add(GridIndex x, CampaignTime after, uint8_t action, uint32_t flags, float speed) {
    auto* w = new WayPointClass();
    w->SetWPLocation(x, 100);
    w->SetWPAltitude(action == 1 ? 0 : 20000);
    w->SetWPAction(action);
    w->SetWPFlags(flags);
    w->SetWPSpeed(speed);
    w->SetArrival(kNow + after);
    if (list.get() == nullptr) {
      list.reset(w);
    } else {
      // Waypoints are appended at the tail, so the order of the Add calls is the order of the
      // route.
      WayPointClass* last = list.get();
      while (last->GetNextWP() != nullptr) last = last->GetNextWP();
      last->InsertAfter(w);
    }
    return w;
  }
  // Collects the holding waypoints (action 8) in route order. The route starts with none, so each
  // one found was inserted by SetTakeoffTime.
  std::vector<const WayPointClass*> Holds() const {
    std::vector<const WayPointClass*> holds;
    for (const WayPointClass* w = list.get(); w != nullptr; w = w->GetNextWP()) {
      if (w->GetWPAction() == 8) holds.push_back(w);
    }
    return holds;
  }
};

struct TakeoffShiftCase {
  const char* what;
  int64_t shiftMs;       // the take-off's move
  size_t holds;          // holding waypoints inserted before the ingress
  bool ingressLocked;    // the ingress point keeps its time lock
  float lowest, highest; // the leg speed from the take-off
};

class SetTakeoffTimeTest : public ::testing::TestWithParam<TakeoffShiftCase> {};

// The legs to the ingress point take the time the take-off leaves them; far too slow legs hold
// twice before the ingress, far too fast ones give up the ingress point's time.
TEST_P(SetTakeoffTimeTest, TheLegsToTheIngressMeetItsTime) {
  const TakeoffShiftCase& c = GetParam();
  TakeoffRoute route;
  const CampaignTime ingressTime = route.ingress->GetWPArrivalTime();
  const CampaignTime targetTime = route.target->GetWPArrivalTime();
  // The shift may be negative, so the sum is made in signed arithmetic before it becomes a
  // campaign time.
  const auto time = static_cast<CampaignTime>(static_cast<int64_t>(kNow) + c.shiftMs);
  SetTakeoffTime(route.takeoff, time);
  EXPECT_EQ(route.takeoff->GetWPArrivalTime(), time);
  EXPECT_EQ(route.takeoff->GetWPDepartureTime(), time);
  const float speed = route.takeoff->GetNextWP()->GetWPSpeed();
  EXPECT_GE(speed, c.lowest);
  EXPECT_LE(speed, c.highest);
  const std::vector<const WayPointClass*> holds = route.Holds();
  ASSERT_EQ(holds.size(), c.holds);
  EXPECT_EQ((route.ingress->GetWPFlags() & 0x4000) != 0, c.ingressLocked);
  // An ingress that has lost its lock may arrive at another time, so its time is compared only
  // while the lock holds.
  if (c.ingressLocked) {
    EXPECT_EQ(route.ingress->GetWPArrivalTime(), ingressTime);
  }
  EXPECT_EQ(route.target->GetWPArrivalTime(), targetTime) << "the time on target keeps";
  for (const WayPointClass* w = route.takeoff->GetNextWP(); w != nullptr; w = w->GetNextWP()) {
    EXPECT_GE(w->GetWPArrivalTime(), w->GetPrevWP()->GetWPDepartureTime()) << "in order";
  }
  // At 360 km/h, 34 minutes cover 204 cells, far more than the 40 to the ingress. Half of the
  // surplus is flown out and half back, so the first hold lies 83 cells before the ingress at 57
  // and the second at the ingress itself.
  if (c.holds == 2) {
    // 34 minutes for 40 cells: m = round((600 x 0.6 x 34/60 - 40 + 1) / 2) = 83 cells back.
    EXPECT_EQ(holds[0]->GetWPX(), 140 - 83);
    EXPECT_EQ(holds[1]->GetWPX(), 140);
    EXPECT_EQ(holds[1]->GetNextWP(), route.ingress);
    EXPECT_EQ(holds[0]->GetWPAltitude(), route.ingress->GetWPAltitude());
  }
}

// One minute early leaves 5 minutes for 40 cells, which is 480 km/h. Half an hour early would mean
// about 71 km/h, so holds use up the time. Three minutes late leaves one minute, or 2400 km/h; the
// expected 1920 needs 75 seconds, so the ingress cannot keep its time and loses its lock.
INSTANTIATE_TEST_SUITE_P(
    Shifts, SetTakeoffTimeTest,
    ::testing::Values(TakeoffShiftCase{"a minute early: slower, no holds", -60000, 0, true, 479.0f, 481.0f},
                      TakeoffShiftCase{"half an hour early: two holds", -30 * 60000, 2, true, 300.0f, 720.0f},
                      TakeoffShiftCase{"three minutes late: the ingress unlocked", 3 * 60000, 0, false, 1919.0f, 1921.0f}),
    [](const auto& info) { return std::to_string(info.index); });

}  // namespace
