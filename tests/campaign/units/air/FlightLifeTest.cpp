// A flight's life: the wait at the take-off waypoint with the pilots' assignment, the take-off
// tests, the abort through the package, the settling of aircraft and pilots with the ratings, the
// return to the squadron with its stores, and the cancel.
#include <gtest/gtest.h>

#include <vector>

#include "UnitWorld.h"
#include "app/ConfigVars.h"
#include "campaign/core/CampaignCore.h"
#include "campaign/core/CampaignSimHooks.h"
#include "campaign/files/CampAIInputs.h"
#include "campaign/teams/Team.h"
#include "campaign/units/air/Flight.h"
#include "campaign/units/air/Squadron.h"
#include "vortlib/classtable/WeaponScore.h"
#include "vu/core/VuDatabase.h"

namespace {

// Campaign times in these tests are milliseconds, so a minute is 60000 and the literal 30000
// further down is half a minute.
constexpr CampaignTime kMinute = 60000;

// A package that holds flights.
class TestPackage : public TestAirUnit {
 public:
  using TestAirUnit::TestAirUnit;
  void AddElement(UnitClass* unit) override { elements.push_back(unit); }
  void RemoveElement(UnitClass* unit) override { std::erase(elements, unit); }
  // An index past the end answers null instead of reading beyond the vector. The package only
  // points at its flights and deletes none of them.
  UnitClass* GetElement(int i) const override { return i < GetElementCount() ? elements[i] : nullptr; }
  int GetElementCount() const override { return static_cast<int>(elements.size()); }
  std::vector<UnitClass*> elements;
};

int gRunways = 1;
int gQueueAnswer = 1;
// Holds the book argument of the latest queue check, which tells a mere question from a
// reservation. Each hook call overwrites it, so a test reads it right after the call it is
// interested in.
bool gQueueBooked = false;

class FlightLifeTest : public UnitWorldTest {
 protected:
  void SetUp() override {
    UnitWorldTest::SetUp();
    SetUnitBuilder(UnitKind::squadron, SquadronBuilder());
    SetUnitBuilder(UnitKind::flight, FlightBuilder());
    UnitData(kSquadronUnit).SetName("Eagles");
    // Index 1 needs a second entry in squadronStores, hence the resize to 2 on the next line.
    UnitData(kSquadronUnit).SpecialIndex = 1;
    gClassTables.squadronStores.resize(2);
    TeamInfo[1]->Data().pilotRanges = {100, 101, 116, 148};
    TeamInfo[1]->Data().skill[0] = 80;
    savedInputs_ = gCampAIInputs;
    // The pilot window of the departure tests: a flight that leaves in 60 minutes starts looking
    // for pilots in 40.
    gCampAIInputs.PilotAssignTime = static_cast<int32_t>(20 * kMinute);
    savedHooks_ = CurrentCampaignSimHooks();
    CampaignSimHooks hooks = savedHooks_;
    hooks.usableRunways = [](VuEntity*) { return gRunways; };
    hooks.takeoffQueueCheck = [](VuEntity*, VuEntity*, bool book) {
      gQueueBooked = book;
      return gQueueAnswer;
    };
    SetCampaignSimHooks(hooks);
    gRunways = 1;
    gQueueAnswer = 1;
    savedAttrition_ = g_bRealisticAttrition;
    savedResupply_ = g_bLoadoutSquadStoreResupply;
    // The airbase shares cell (10, 20) and owner 1 with the squadron and with the take-off
    // waypoint that AddFlight creates. IsAirbaseUsable depends on the owner, so changing it here
    // would change the answers of the take-off tests.
    airbase_ = Add(kAirbaseObjective, 10, 20, 1);
    squadron_ = NewSquadron(kSquadronUnit);
    squadron_->SetOwner(1);
    squadron_->SetGridLocation(10, 20);
    // Fills the squadron's pilots; the tests that call AssignPilots draw on them.
    squadron_->InitPilots();
    EXPECT_EQ(vuDatabase->SilentInsert(squadron_), 1);
  }
  void TearDown() override {
    // The two switches, the hooks and the AI inputs are globals shared by the whole test program.
    // They go back before the base class tears the world down, or later tests would run with this
    // fixture's answers.
    g_bRealisticAttrition = savedAttrition_;
    g_bLoadoutSquadStoreResupply = savedResupply_;
    SetCampaignSimHooks(savedHooks_);
    gCampAIInputs = savedInputs_;
    UnitWorldTest::TearDown();
  }

  static CampaignTime Now() { return CurrentCampaign().CurrentTime.load(); }
  // A flight of the squadron with aircraft in the slots, a take-off waypoint at the airbase
  // departing at the time, and a landing one.
  FlightClass* AddFlight(int aircraft, CampaignTime departure, UnitClass* package = nullptr) {
    FlightClass* flight = NewFlight(kFlightUnit, package, squadron_);
    flight->SetOwner(1);
    // Aircraft are recorded twice: as a vehicle count in roster slot 0 and as a status for each
    // aircraft. The roster is cleared first so that the count is exactly the number asked for. A
    // test that loses an aircraft and then checks for the flight's end has to change both.
    flight->SetRoster(0);
    flight->SetSlotVehicles(0, aircraft);
    for (int i = 0; i < aircraft; ++i) flight->SetAircraftStatus(i, FlightAircraft::present);
    WayPointClass* takeoff = flight->AddUnitWP(10, 20, 0, 500.0f, departure, 0, 1);
    takeoff->SetWPTarget(airbase_->Id());
    flight->AddUnitWP(20, 20, 20000, 500.0f, departure + 30 * kMinute, 0, 7);
    EXPECT_EQ(vuDatabase->SilentInsert(flight), 1);
    return flight;
  }

  TestCampEntity* airbase_ = nullptr;
  SquadronClass* squadron_ = nullptr;

 private:
  CampAIInputs savedInputs_;
  CampaignSimHooks savedHooks_;
  bool savedAttrition_ = true, savedResupply_ = true;
};

// Before its departure a flight's clocks wait: for the pilot assignment window, or for the
// departure once its pilots are given, or from now on while none can be found.
TEST_F(FlightLifeTest, BeforeDepartureTheClocksWaitForThePilotWindowAndTheDeparture) {
  // In each row lastMoveFromNow is where both clocks must end up. Departure in 60 minutes less the
  // 20 minute window gives 40; inside the window pilots are found and the clocks go to the
  // departure, 10 minutes on; with no pilots they stay at now, so the search can be repeated.
  const struct {
    const char* what;
    CampaignTime ahead;
    bool pilotsLeft;
    CampaignTime lastMoveFromNow;
    bool assigned;
  } cases[] = {
      {"far ahead", 60 * kMinute, true, 40 * kMinute, false},
      {"inside the window", 10 * kMinute, true, 10 * kMinute, true},
      {"inside the window without pilots", 10 * kMinute, false, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The whole roster is reset for every row, because the row before may have left pilots marked
    // as flying, and the last row needs a squadron with nobody to give.
    for (int i = 0; i < SquadronClass::kPilots; ++i) {
      squadron_->GetPilotData(i)->status = c.pilotsLeft ? PilotStatus::ready : PilotStatus::killed;
    }
    FlightClass* flight = AddFlight(2, Now() + c.ahead);
    // Here 0 means the flight stays at its waypoint; the next test shows -1 for a flight that goes
    // on to move.
    EXPECT_EQ(flight->TakeoffPhase(flight->GetCurrentUnitWP(), Now()), 0);
    EXPECT_EQ(flight->GetLastMove(), Now() + c.lastMoveFromNow);
    EXPECT_EQ(flight->GetLastCombat(), Now() + c.lastMoveFromNow);
    EXPECT_EQ((flight->GetUnitFlags() & UnitFlag::pilotsAssigned) != 0, c.assigned);
    EXPECT_EQ(flight->GetPilot(0) != FlightClass::kNone, c.assigned);
    EXPECT_FALSE(flight->IsDead());
  }
}

TEST_F(FlightLifeTest, AfterDepartureAHeldFlightWaitsAMinuteAndADamagedAirbaseCancelsIt) {
  FlightClass* held = AddFlight(2, Now() - 30000);
  held->SetEntityFlag(LocalFlag::held);
  EXPECT_EQ(held->TakeoffPhase(held->GetCurrentUnitWP(), Now()), 0) << "half a minute after departure";
  // The departure was 30 seconds ago and the time passed in is 30 seconds ahead, which makes
  // exactly 60 seconds: the limit itself already releases the flight, and the held flag goes with
  // it.
  EXPECT_EQ(held->TakeoffPhase(held->GetCurrentUnitWP(), Now() + 30000), -1) << "a minute after: it moves";
  EXPECT_FALSE(held->IsEntityFlagSet(LocalFlag::held));

  gRunways = 0;
  FlightClass* grounded = AddFlight(2, Now() - 1000);
  // The answer is 0 for a cancelled flight as well as for a waiting one, so only IsDead tells them
  // apart.
  EXPECT_EQ(grounded->TakeoffPhase(grounded->GetCurrentUnitWP(), Now()), 0);
  EXPECT_TRUE(grounded->IsDead()) << "cancelled";
  EXPECT_EQ(grounded->GetAircraftStatus(0), FlightAircraft::empty);
}

TEST_F(FlightLifeTest, TheTakeoffTestsAskTheAirbasesQueueAndItsRunways) {
  FlightClass* flight = AddFlight(2, Now());
  // CanTakeoff asks without booking, GetTakeoffDelay books. A queue answer of 0 becomes 0 from the
  // first and -1 from the second; 4000 becomes a plain 1 from the first and is passed through by
  // the second.
  gQueueAnswer = 0;
  EXPECT_EQ(flight->CanTakeoff(), 0);
  EXPECT_FALSE(gQueueBooked);
  CampBaseClass* airbase = nullptr;
  EXPECT_EQ(flight->GetTakeoffDelay(&airbase), -1) << "no place";
  EXPECT_EQ(airbase, airbase_);
  gQueueAnswer = 4000;
  EXPECT_EQ(flight->CanTakeoff(), 1);
  EXPECT_EQ(flight->GetTakeoffDelay(&airbase), 4000);
  EXPECT_TRUE(gQueueBooked);

  EXPECT_EQ(flight->IsAirbaseUsable(nullptr), 0);
  EXPECT_EQ(flight->IsAirbaseUsable(airbase_), 1);
  gRunways = 0;
  EXPECT_EQ(flight->IsAirbaseUsable(airbase_), 0);
  // Runways are given back first, so the 0 for the next airbase can only come from its owner.
  gRunways = 1;
  TestCampEntity* enemyBase = Add(kAirbaseObjective, 30, 30, 2);
  EXPECT_EQ(flight->IsAirbaseUsable(enemyBase), 0) << "the enemy's airbase";
  EXPECT_EQ(flight->IsAirbaseUsable(squadron_), 1) << "a unit: a carrier";

  // The queue hook would still answer 4000, yet the delay is 0: once the take-off waypoint is
  // behind the flight, the queue's answer no longer counts.
  flight->AdvanceWaypoint();
  EXPECT_EQ(flight->CanTakeoff(), 1) << "past the take-off waypoint";
  EXPECT_EQ(flight->GetTakeoffDelay(&airbase), 0);
}

TEST_F(FlightLifeTest, AbortingThePackagesFirstFlightAbortsTheOthers) {
  auto* package = AddUnit<TestPackage>(kFlightUnit, 10, 20, 1);
  FlightClass* lead = AddFlight(2, Now(), package);
  FlightClass* second = AddFlight(2, Now(), package);
  FlightClass* third = AddFlight(2, Now(), package);
  // The link is needed both ways: the flight holds the package's id and the package lists the
  // flight, which is how an abort can get from one flight to the others.
  for (FlightClass* flight : {lead, second, third}) {
    flight->SetPackage(package->Id());
    package->AddElement(flight);
  }
  // The position decides whose abort spreads. The lead keeps the position it was created with, and
  // the other two are moved behind it.
  second->SetPackagePosition(1);
  third->SetPackagePosition(2);

  // The second flight goes first to show that its abort stays its own. It is already broken when
  // the lead aborts, so the third flight is the one that proves the spread.
  second->Abort();
  EXPECT_TRUE(second->IsBroken());
  EXPECT_FALSE(lead->IsBroken());
  EXPECT_FALSE(third->IsBroken());
  EXPECT_FALSE(package->IsBroken());

  lead->Abort();
  EXPECT_TRUE(lead->IsBroken());
  EXPECT_TRUE(third->IsBroken());
  EXPECT_TRUE(package->IsBroken());
}

// Each pilot to the fate of its aircraft; a landed pilot's rating is averaged over its missions.
TEST_F(FlightLifeTest, SettlingGivesEachPilotTheFateOfItsAircraft) {
  FlightClass* flight = AddFlight(3, Now());
  // AddFlight put three aircraft in; a fourth present status before AssignPilots gives a fourth
  // pilot, one for each outcome tested: ejected, killed, landed and still flying.
  flight->SetAircraftStatus(3, FlightAircraft::present);
  ASSERT_EQ(squadron_->AssignPilots(flight), 1);
  flight->SetAircraftStatus(0, FlightAircraft::lostEjected);
  flight->SetAircraftStatus(1, FlightAircraft::lostKilled);
  flight->SetAircraftStatus(2, FlightAircraft::landed);
  // Squadron indices are copied before the settling, so the pilots can be looked up afterwards
  // whatever the flight's own slots hold by then.
  const int pilots[] = {flight->GetPilot(0), flight->GetPilot(1), flight->GetPilot(2), flight->GetPilot(3)};

  EXPECT_EQ(flight->SettleAircraftAndPilots(false, true), 3) << "vehicles are left";
  EXPECT_EQ(squadron_->GetPilotData(pilots[0])->status, PilotStatus::missing);
  EXPECT_EQ(squadron_->GetPilotData(pilots[1])->status, PilotStatus::killed);
  EXPECT_EQ(squadron_->GetPilotData(pilots[2])->status, PilotStatus::ready);
  EXPECT_EQ(squadron_->GetPilotData(pilots[3])->status, PilotStatus::flying) << "still flying without force";
  EXPECT_FALSE(flight->IsDead());

  // The first argument is the force: with it the pilot of the aircraft still present also comes
  // back ready, and the flight ends although that aircraft never landed.
  EXPECT_EQ(flight->SettleAircraftAndPilots(true, false), 1);
  EXPECT_EQ(squadron_->GetPilotData(pilots[3])->status, PilotStatus::ready);
  EXPECT_TRUE(flight->IsDead());
}

// After losses the pilots of the lost aircraft meet their fates at once; the flight ends with its
// last aircraft, unless its caller (a reaggregation) keeps that to itself.
TEST_F(FlightLifeTest, TheEndOfFlightCheckSettlesTheLostAndEndsAFlightWithNothingLeft) {
  FlightClass* flight = AddFlight(2, Now());
  ASSERT_EQ(squadron_->AssignPilots(flight), 1);
  const int first = flight->GetPilot(0), second = flight->GetPilot(1);
  flight->SetAircraftStatus(0, FlightAircraft::lostKilled);
  // The roster drops to one vehicle along with the lost status. One aircraft is left, so the check
  // settles the first pilot and keeps the flight.
  flight->SetSlotVehicles(0, 1);
  flight->CheckFlightEnd(true);
  EXPECT_EQ(squadron_->GetPilotData(first)->status, PilotStatus::killed);
  EXPECT_EQ(squadron_->GetPilotData(second)->status, PilotStatus::flying);
  EXPECT_FALSE(flight->IsDead());

  flight->SetAircraftStatus(1, FlightAircraft::lostEjected);
  flight->SetSlotVehicles(0, 0);
  // With false nothing happens, although no aircraft remains: the second pilot still counts as
  // flying. The same call with true then settles him and ends the flight, so a caller that passes
  // false has to finish the job itself.
  flight->CheckFlightEnd(false);
  EXPECT_FALSE(flight->IsDead()) << "left to the caller";
  EXPECT_EQ(squadron_->GetPilotData(second)->status, PilotStatus::flying);
  flight->CheckFlightEnd(true);
  EXPECT_EQ(squadron_->GetPilotData(second)->status, PilotStatus::missing);
  EXPECT_TRUE(flight->IsDead());
}

TEST_F(FlightLifeTest, APilotsRatingMovesTowardItsKillsAndAveragesOverItsMissions) {
  const struct {
    const char* what;
    uint16_t missions;
    uint8_t airKills, groundKills;
    int rating, score, after;
  } cases[] = {
      {"no missions", 0, 9, 9, 4, 0, 4},
      {"one air kill a mission: 3 -> 2", 4, 2, 0, 4, 3, 3},
      {"a score below the kills rises", 2, 0, 4, 2, 0, 1},
      {"a score of 0 stays", 1, 0, 0, 5, 0, 0},
  };
  FlightClass* flight = AddFlight(1, Now());
  ASSERT_EQ(squadron_->AssignPilots(flight), 1);
  // This points at a live pilot record, which every row overwrites before the update; the rows do
  // not build on each other's results.
  SquadronPilot* pilot = flight->GetPilotRecord(0);
  ASSERT_NE(pilot, nullptr);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    pilot->missionsFlown = c.missions;
    pilot->airKills = c.airKills;
    pilot->groundKills = c.groundKills;
    // The rating sits in the upper four bits and the skill in the lower four: rating 4 with skill
    // 3 is 4 * 16 + 3 = 67. An update must write only the upper half, which the skill check after
    // it watches.
    pilot->skillAndRating = static_cast<uint8_t>(c.rating << 4 | 3);
    flight->UpdatePilotRating(0, c.score);
    EXPECT_EQ(pilot->Rating(), c.after);
    EXPECT_EQ(pilot->Skill(), 3) << "the skill stays";
  }
}

// The return gives the weapons and fuel left back once, frees the pilots and ends the flight.
TEST_F(FlightLifeTest, ReturningToTheSquadronGivesBackItsStoresOnceAndEndsTheFlight) {
  WeaponClassData& missile = Weapon(kSamWeapon);
  missile.Flags = 0;
  // The stores and the loadout both use the weapon's id less 100, so the same number has to go
  // into each of them.
  const int weapon = kSamWeapon - 100;
  squadron_->SetUnitStores(weapon, 10);
  FlightClass* flight = AddFlight(2, Now());
  ASSERT_EQ(squadron_->AssignPilots(flight), 1);
  // One loadout entry serves both aircraft. The array is moved into the flight, which owns it from
  // then on.
  auto loadout = std::make_unique<LoadoutStruct[]>(1);
  loadout[0].WeaponID[0] = static_cast<uint16_t>(weapon);
  loadout[0].WeaponCount[0] = 4;
  flight->SetLoadout(std::move(loadout), 1);
  const int pilot = flight->GetPilot(0);

  flight->ReturnToSquadron();
  // Four missiles on each of two aircraft make 8, and the stores count four missiles as one unit:
  // 10 + 8 / 4 = 12.
  EXPECT_EQ(squadron_->GetUnitStores(weapon), 12) << "4 x 2 aircraft back: two stock units";
  EXPECT_EQ(squadron_->GetPilotData(pilot)->status, PilotStatus::ready);
  EXPECT_EQ(flight->GetPilot(0), FlightClass::kNone);
  EXPECT_TRUE(flight->IsDead());
}

// With realistic attrition a flight shot down brings no pilot back ready, but leaves none of them
// "flying" for a flight that is gone (such pilots were never given out again: a squadron so
// emptied stopped flying for good): each takes its aircraft's fate, missing when none was recorded.
TEST_F(FlightLifeTest, WithRealisticAttritionADeadFlightsPilotsTakeTheirAircraftsFates) {
  g_bRealisticAttrition = true;
  FlightClass* flight = AddFlight(3, Now());
  // The fourth aircraft stays present up to the kill, so its pilot has no fate on record and must
  // end up missing rather than flying.
  flight->SetAircraftStatus(3, FlightAircraft::present);
  ASSERT_EQ(squadron_->AssignPilots(flight), 1);
  flight->SetAircraftStatus(0, FlightAircraft::lostKilled);
  flight->SetAircraftStatus(1, FlightAircraft::lostEjected);
  flight->SetAircraftStatus(2, FlightAircraft::landed);
  const int pilots[] = {flight->GetPilot(0), flight->GetPilot(1), flight->GetPilot(2), flight->GetPilot(3)};
  flight->KillUnit();
  EXPECT_EQ(squadron_->GetPilotData(pilots[0])->status, PilotStatus::killed);
  EXPECT_EQ(squadron_->GetPilotData(pilots[1])->status, PilotStatus::missing);
  EXPECT_EQ(squadron_->GetPilotData(pilots[2])->status, PilotStatus::ready);
  EXPECT_EQ(squadron_->GetPilotData(pilots[3])->status, PilotStatus::missing) << "went down without a fate";
  for (int slot = 0; slot < 4; ++slot) EXPECT_EQ(flight->GetPilot(slot), FlightClass::kNone);
  EXPECT_EQ(squadron_->CountFlyingPilots(), 0);

  // The same kill with the switch off, as a contrast: a pilot whose aircraft was still present
  // comes back ready instead of missing.
  g_bRealisticAttrition = false;
  FlightClass* other = AddFlight(2, Now());
  ASSERT_EQ(squadron_->AssignPilots(other), 1);
  const int otherPilot = other->GetPilot(0);
  other->KillUnit();
  EXPECT_EQ(squadron_->GetPilotData(otherPilot)->status, PilotStatus::ready);
}

}  // namespace
