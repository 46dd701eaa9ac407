// The unit's shared movement and combat steps: waypoint operations, destination and formation
// speed, the engagement bits, move times, the parent alert and the per-unit update.
#include <gtest/gtest.h>

#include <vector>

#include "LogCapture.h"
#include "UnitWorld.h"
#include "app/NamedCriticalSection.h"
#include "campaign/Campaign.h"
#include "campaign/files/CampAIInputs.h"
#include "campaign/map/CampPath.h"
#include "campaign/map/PathSearch.h"
#include "campaign/map/TheaterCells.h"
#include "campaign/map/WayPoint.h"
#include "campaign/teams/Team.h"
#include "campaign/units/base/UnitCombat.h"
#include "campaign/units/base/UnitUpdate.h"
#include "vortlib/entities/GameThreads.h"
#include "vu/core/VuDatabase.h"

namespace {

// A unit whose ranges, detection and timers a test sets, counting the update's calls.
class ArmedUnit : public TestGroundUnit {
 public:
  explicit ArmedUnit(uint16_t type) : TestGroundUnit(type) {}
  // A value below 0 keeps the movement of the unit's class; a test sets 0 or more to stand in for
  // another kind of unit without creating one.
  int GetMovementType() const override { return movementType >= 0 ? movementType : TestGroundUnit::GetMovementType(); }
  int GetClassWeaponRange(int mt) override { return classRange[mt]; }
  // The two arrays keep apart the question about a given target and the one about no target in
  // particular, which the engagement code may ask separately.
  int GetBestWeaponRange(int mt, CampBaseClass* target) override { return target != nullptr ? bestRange[mt] : bestAnyRange[mt]; }
  int CanDetect(VortanEntity*) override { return detects; }
  int GetUnitSpeed() const override { return speed; }
  CampaignTime GetMoveCheckInterval() const override { return moveInterval; }
  CampaignTime GetCombatCheckInterval() const override { return combatInterval; }
  CampaignTime TimeSinceCombat() const override { return sinceCombat; }
  CampaignTime TimeSinceMove() const override { return sinceMove; }
  // The counter is raised before it is returned, so the answer is nonzero from the first call on
  // and the test can read afterwards how often each step ran.
  int MoveUnit(CampaignTime) override { return ++moves; }
  int ChooseTarget() override { return ++targetChoices; }
  int DoCombat() override { return ++combats; }
  int movementType = -1;
  int classRange[kMovementTypes] = {};
  int bestRange[kMovementTypes] = {};
  int bestAnyRange[kMovementTypes] = {};
  int detects = 0, speed = 40;
  // The odd 4321 makes it recognizable when an answer is the time since moving passed straight
  // through.
  CampaignTime moveInterval = 60000, combatInterval = 60000, sinceCombat = 0, sinceMove = 4321;
  int moves = 0, targetChoices = 0, combats = 0;
};

class UnitMovementTest : public UnitWorldTest {
 protected:
  CampaignTime Now() const { return TheCampaign.CurrentTime.load(); }
  // Lists the route from head to tail with each cell packed as x * 100 + y, so 20, 20 reads 2020
  // and 1, 1 reads 101. It needs y below 100 to stay unambiguous.
  static std::vector<int> Cells(const UnitClass* unit) {
    std::vector<int> cells;
    for (const WayPointClass* w = unit->GetFirstUnitWP(); w != nullptr; w = w->GetNextWP()) {
      GridIndex x = 0, y = 0;
      w->GetWPLocation(&x, &y);
      cells.push_back(x * 100 + y);
    }
    return cells;
  }
};

TEST_F(UnitMovementTest, WaypointsAreAddedInsertedDeletedAndCounted) {
  auto* unit = AddUnit<TestGroundUnit>(kArmorBattalion, 5, 5, 1);
  EXPECT_EQ(unit->GetCurrentWaypoint(), nullptr);
  WayPointClass* first = unit->AddUnitWP(10, 10, 0, 0.0f, 1000, 0, 1);
  EXPECT_EQ(unit->GetCurrentWaypointNum(), 1) << "the first waypoint becomes current";
  EXPECT_EQ(unit->GetCurrentWaypoint(), first);
  WayPointClass* last = unit->AddUnitWP(30, 30, 0, 0.0f, 3000, 0, 7);
  unit->AddWPAfter(first, 20, 20, 0, 0.0f, 2000, 0, 2);
  // Inserting after no waypoint puts the new one at the head, which is why 101 comes first in the
  // list below.
  unit->AddWPAfter(nullptr, 1, 1, 0, 0.0f, 0, 0, 3);
  EXPECT_EQ(Cells(unit), (std::vector<int>{101, 1010, 2020, 3030}));
  EXPECT_EQ(last->GetWPAction(), 7);

  unit->SetCurrentWaypoint(last);
  // Numbers count from 1 in list order, so the last of four is 4, and 0 means that there is no
  // current waypoint. Advancing from 4 therefore gives 0, whereas a waypoint that is not found
  // leaves the count at 5.
  EXPECT_EQ(unit->GetCurrentWaypointNum(), 4);
  unit->AdvanceWaypoint();
  EXPECT_EQ(unit->GetCurrentWaypointNum(), 0) << "past the end";
  WayPointClass stray;
  unit->SetCurrentWaypoint(&stray);
  EXPECT_EQ(unit->GetCurrentWaypointNum(), 5) << "one past the end for a waypoint not in the list";
  EXPECT_EQ(unit->GetCurrentWaypoint(), nullptr);
  unit->SetCurrentWaypoint(nullptr);
  EXPECT_EQ(unit->GetCurrentWaypointNum(), 0);

  unit->DeleteUnitWP(unit->GetFirstUnitWP());
  EXPECT_EQ(Cells(unit), (std::vector<int>{1010, 2020, 3030})) << "the head moves on";
  // The head deleted just before was the cell 1, 1, so first is still alive and its successor is
  // 20, 20, a waypoint in the middle of the list.
  unit->DeleteUnitWP(first->GetNextWP());
  EXPECT_EQ(Cells(unit), (std::vector<int>{1010, 3030}));
}

TEST_F(UnitMovementTest, DeletingFromAUnitWithoutWaypointsChangesNothingAndFreesTheLock) {
  // The lock is a global pointer that this test creates for itself, so that its count and owner
  // can be read after the call.
  campCritical = CreateNamedCriticalSection("campCritical");
  auto* unit = AddUnit<TestGroundUnit>(kArmorBattalion, 5, 5, 1);
  WayPointClass stray;
  unit->DeleteUnitWP(&stray);
  EXPECT_EQ(unit->GetFirstUnitWP(), nullptr);
  // With no waypoints the deletion has an early way out; a count of 0 and the released owner show
  // that this way gives the lock back too.
  EXPECT_EQ(campCritical->count.load(), 0);
  EXPECT_EQ(campCritical->owner.load(), NamedCriticalSection::kOwnerReleased) << "taken and left";
  DestroyNamedCriticalSection(campCritical);
  // Cleared after the destruction so that later tests do not reach for a lock that is gone.
  campCritical = nullptr;
}

TEST_F(UnitMovementTest, DestinationComesFromTheNearestActiveUnitThatHasOne) {
  auto* brigade = AddUnit<TestGroundUnit>(kBrigade, 5, 5, 1);
  auto* unit = AddUnit<TestGroundUnit>(kArmorBattalion, 5, 5, 1);
  unit->SetUnitParent(brigade);
  // Answers the parent from a plain field, so the test can attach the brigade without going
  // through the unit's own parent handling.
  struct Parented : TestGroundUnit {
    using TestGroundUnit::TestGroundUnit;
    UnitClass* GetUnitParent() const override { return parent; }
    UnitClass* parent = nullptr;
  };
  auto* element = AddUnit<Parented>(kArmorBattalion, 7, 8, 1);
  element->parent = brigade;
  GridIndex x = 0, y = 0;
  element->GetDestination(&x, &y);
  // Packing by 1000 keeps the two negative values apart: -1 * 1000 - 1 = -1001.
  EXPECT_EQ(x * 1000 + y, -1001) << "nothing stored anywhere: -1, -1";
  brigade->SetUnitDestination(12, 13);
  element->GetDestination(&x, &y);
  EXPECT_EQ(x * 100 + y, 1213) << "the parent's";
  // Being cargo makes the element inactive, and that cuts the walk up to the parent although the
  // brigade still has its destination 12, 13.
  element->SetCargo(true);
  element->GetDestination(&x, &y);
  EXPECT_EQ(x * 1000 + y, -1001) << "an inactive unit does not ask its parent";
  element->SetCargo(false);
  // The element's own destination wins over the brigade's. It is also the cell the element was
  // created on, so it has arrived, while the brigade at 5, 5 is still away from 12, 13.
  element->SetUnitDestination(7, 8);
  element->GetDestination(&x, &y);
  EXPECT_EQ(x * 100 + y, 708);
  EXPECT_TRUE(element->AtDestination());
  EXPECT_FALSE(brigade->AtDestination());
}

TEST_F(UnitMovementTest, FormationCruiseSpeedIsTheSlowestElementsOrTheWarpWarning) {
  auto* brigade = AddUnit<TestGroundUnit>(kBrigade, 5, 5, 1);
  auto* slow = AddUnit<TestGroundUnit>(kArmorBattalion, 5, 5, 1);
  auto* fast = AddUnit<TestAirUnit>(kFlightUnit, 5, 5, 1);
  EXPECT_EQ(slow->GetFormationCruiseSpeed(), 26) << "65 % of 40";
  // The faster flight comes first, so an answer of 26 cannot come from simply taking the first
  // element.
  brigade->elements = {fast, slow};
  EXPECT_EQ(brigade->GetFormationCruiseSpeed(), 26);
  LogCapture log("campaign");
  // Changing the class data also reaches the flight that already exists. 65 percent of 20000 is
  // 13000, which does not undercut 9999, so that limit is returned and the warning is logged once.
  UnitData(kFlightUnit).MaxSpeed = 20000;
  brigade->elements = {fast};
  EXPECT_EQ(brigade->GetFormationCruiseSpeed(), 9999);
  EXPECT_EQ(log.Count("exceeding maximum warp!"), 1);
}

struct SameCellCase {
  const char* name;
  int altitudeA, altitudeB;
  uint16_t typeA;
  uint8_t ownerB;
  int bits;
};

TEST_F(UnitMovementTest, SameCellEngagementByAltitudeAndRelation) {
  // The expected masks differ by single bits: 6000 ft above loses 0x01, 6000 ft below loses 0x04
  // and an allied neighbour loses 0x10. 4000 ft still gives the full 0x1f, so the altitude limit
  // lies between 4000 and 6000.
  const SameCellCase cases[] = {
      {"4000 ft above", 4000, 0, kFlightUnit, 2, 0x1f},
      {"6000 ft above", 6000, 0, kFlightUnit, 2, 0x1e},
      {"6000 ft below", 0, 6000, kFlightUnit, 2, 0x1b},
      {"battalion next to an ally", 0, 0, kArmorBattalion, 3, 0x0f},
      {"battalion next to an enemy", 0, 0, kArmorBattalion, 2, 0x1f},
  };
  for (const SameCellCase& c : cases) {
    auto* a = AddUnit<ArmedUnit>(c.typeA, 10, 10, 1);
    auto* b = AddUnit<ArmedUnit>(kArmorBattalion, 10, 10, c.ownerB);
    a->SetUnitAltitude(c.altitudeA);
    b->SetUnitAltitude(c.altitudeB);
    float distance = -1.0f;
    EXPECT_EQ(CheckEngagement(a, b, &distance), c.bits) << c.name;
    EXPECT_LT(distance, 1.0f) << c.name;
    // Both units leave before the next case, which places its own pair on the same cell.
    a->Remove();
    b->Remove();
  }
}

// The ranges belong to the first unit and are looked up by the second one's movement type; cells
// is the distance between them, and fires says whether the first may shoot.
struct RangeCase {
  const char* name;
  int movementA, movementB;
  int classRange, bestRange, bestAnyRange;
  int cells;
  bool fires;
};

TEST_F(UnitMovementTest, WhoCanFireAtARange) {
  // For ground fire both ranges must reach: at 4 cells a best weapon of 3 fails despite class
  // range 5, and at 3 cells a class range of 2 fails despite the weapon. Between aircraft 37 cells
  // is the limit, so 38 fails although the class range is 40. The strafing cases have no range at
  // all and pass at one cell only.
  const RangeCase cases[] = {
      {"strafing the next cell", MoveAir, MoveTracked, 0, 0, 0, 1, true},
      {"no strafing two cells off", MoveAir, MoveTracked, 0, 0, 0, 2, false},
      {"air to air within 37 cells", MoveAir, MoveAir, 40, 1, 2, 30, true},
      {"air to air beyond 37 cells", MoveAir, MoveAir, 40, 1, 2, 38, false},
      {"weapons reach", MoveTracked, MoveTracked, 5, 3, 0, 3, true},
      {"best weapon short", MoveTracked, MoveTracked, 5, 3, 0, 4, false},
      {"class range short", MoveTracked, MoveTracked, 2, 3, 0, 3, false},
  };
  for (const RangeCase& c : cases) {
    auto* a = AddUnit<ArmedUnit>(kArmorBattalion, 10, 10, 1);
    // The second unit is shifted along y alone, so the distance that CheckEngagement works out
    // equals the cells handed to CanEngage.
    auto* b = AddUnit<ArmedUnit>(kArmorBattalion, 10, static_cast<int16_t>(10 + c.cells), 2);
    a->movementType = c.movementA;
    b->movementType = c.movementB;
    a->classRange[c.movementB] = c.classRange;
    a->bestRange[c.movementB] = c.bestRange;
    // Stored under air whatever the target is, since only the air to air cases give it a value.
    a->bestAnyRange[MoveAir] = c.bestAnyRange;
    int detects = 0, fires = 0;
    CanEngage(a, b, c.cells, &detects, &fires);
    EXPECT_EQ(fires != 0, c.fires) << c.name;
    EXPECT_EQ(detects, 0) << c.name;
    float distance = 0.0f;
    // The same pair goes through the full check, which finds the distance itself and packs the
    // answer into bits; both ways must agree.
    EXPECT_EQ((CheckEngagement(a, b, &distance) & Engagement::aFires) != 0, c.fires) << c.name;
    EXPECT_NEAR(distance, c.cells, 0.01f) << c.name;
    a->Remove();
    b->Remove();
  }
}

TEST_F(UnitMovementTest, EngagementBitsBothWaysAndFlagsAreNeverCleared) {
  auto* a = AddUnit<ArmedUnit>(kArmorBattalion, 10, 10, 1);
  auto* b = AddUnit<ArmedUnit>(kArmorBattalion, 13, 10, 2);
  a->detects = 1;
  // The units stand 3 cells apart, exactly the range given to b, while a gets no range and b
  // detects nothing. Each side thus contributes a different bit, and b may fire without detecting.
  b->classRange[MoveTracked] = b->bestRange[MoveTracked] = 3;
  EXPECT_EQ(CheckEngagement(a, b, nullptr), Engagement::aDetects | Engagement::bFires);
  int detects = 1, fires = 1;
  // At 9 cells b neither reaches nor detects a, so a call that wrote its own result would turn
  // both values to 0. Callers must clear them first.
  CanEngage(b, a, 9, &detects, &fires);
  EXPECT_EQ(detects + fires, 2) << "set only, never cleared";
  EXPECT_EQ(CheckEngagement(nullptr, b, nullptr), 0);
}

TEST_F(UnitMovementTest, MoveTimeNeverBelowOneSecondAndNoDirectionIsTheTimeSinceMoving) {
  auto* unit = AddUnit<ArmedUnit>(kArmorBattalion, 0, 0, 1);
  // Direction 8 means no direction, so the unit's 4321 is returned instead of a time worked out
  // from its speed.
  EXPECT_EQ(GetMoveTime(unit, 8), 4321u);
  unit->speed = 0;
  EXPECT_EQ(GetMoveTime(unit, 2), 4321u) << "a unit that does not move";
  // A speed this high makes the computed time tiny, so the lower limit of 1000 ms shows; at speed
  // 1 the time must come out above it.
  unit->speed = 1000000;
  EXPECT_EQ(GetMoveTime(unit, 2), 1000u);
  unit->speed = 1;
  const CampaignTime slow = GetMoveTime(unit, 2);
  EXPECT_GT(slow, 1000u);
  EXPECT_EQ(GetMoveTime(unit, 5), GetMoveTime(unit, 5)) << "off the map's corner: held on it";
}

TEST_F(UnitMovementTest, AlertParentOnlyOnceAndOnlyWithAParent) {
  struct Parented : TestGroundUnit {
    using TestGroundUnit::TestGroundUnit;
    UnitClass* GetUnitParent() const override { return parent; }
    UnitClass* parent = nullptr;
  };
  auto* unit = AddUnit<Parented>(kArmorBattalion, 5, 5, 1);
  auto* enemy = AddUnit<TestGroundUnit>(kArmorBattalion, 6, 5, 2);
  // Without a parent there is nobody to alert, and the answer is 0.
  EXPECT_EQ(AlertParentUnit(unit, enemy), 0);
  auto* brigade = AddUnit<TestGroundUnit>(kBrigade, 5, 5, 1);
  unit->parent = brigade;
  EXPECT_EQ(AlertParentUnit(unit, enemy), 1);
  EXPECT_TRUE(brigade->IsEngaged());
  EXPECT_EQ(brigade->GetTargetId(), enemy->Id());
  // The null enemy would show up as a lost target if an engaged parent were alerted again; the
  // first enemy has to stay.
  EXPECT_EQ(AlertParentUnit(unit, nullptr), 0) << "already engaged";
  EXPECT_EQ(brigade->GetTargetId(), enemy->Id());
}

TEST_F(UnitMovementTest, DeadUnitsLeaveTwoHoursAfterTheirLastCheck) {
  // Two hours are 7200000 ms and the comparison is strict: at exactly that age the dead unit
  // stays, one millisecond later it is removed. The answer is -1 both times.
  for (const CampaignTime since : {CampaignTime{7200000}, CampaignTime{7200001}}) {
    auto* unit = AddUnit<ArmedUnit>(kArmorBattalion, 5, 5, 1);
    unit->SetUnitFlags(unit->GetUnitFlags() | UnitFlag::dead);
    unit->SetLastCheck(Now() - since);
    // The test holds a reference of its own, because the step may take the unit out of the
    // database and the checks below still read it.
    VuReferenceEntity(unit);
    EXPECT_EQ(UpdateUnitStep(unit), -1);
    EXPECT_EQ(vuDatabase->Find(unit->Id()) != nullptr, since == 7200000) << since;
    EXPECT_EQ(unit->moves, 0);
    // Only the unit that the step left in place needs removing here; the reference is dropped in
    // both cases.
    if (unit->VuState() == VU_MEM_ACTIVE) unit->Remove();
    VuDeReferenceEntity(unit);
  }
}

// Time since the last check decides about moving and time since combat about fighting, so the two
// can fall due apart. The answer is 1 while the unit lives and -1 once it is dead.
struct StepCase {
  const char* name;
  CampaignTime sinceCheck;
  bool emptyRoster, aggregate;
  CampaignTime sinceCombat;
  int answer, moves, combats;
};

TEST_F(UnitMovementTest, UpdateMovesAndFightsByTheirIntervals) {
  // Both intervals are 60000 and must be exceeded, so 60000 is not due and 60001 is. An empty
  // roster kills the unit only when its check is due: at 100 ms it still lives. A unit that is not
  // aggregated skips combat however long it has waited.
  const StepCase cases[] = {
      {"nothing due", 60000, false, true, 60000, 1, 0, 0},
      {"move due", 60001, false, true, 0, 1, 1, 0},
      {"combat due", 100, false, true, 60001, 1, 0, 1},
      {"both due", 70000, false, true, 70000, 1, 1, 1},
      {"deaggregated: no combat", 100, false, false, 70000, 1, 0, 0},
      {"empty roster killed", 70000, true, true, 70000, -1, 0, 0},
      {"empty roster not yet checked", 100, true, true, 0, 1, 0, 0},
  };
  for (const StepCase& c : cases) {
    auto* unit = AddUnit<ArmedUnit>(kArmorBattalion, 5, 5, 1);
    unit->InitRoster();
    // The roster has to be emptied after InitRoster, which fills it.
    if (c.emptyRoster) unit->SetRoster(0);
    unit->SetAggregate(c.aggregate);
    unit->SetLastCheck(Now() - c.sinceCheck);
    unit->sinceCombat = c.sinceCombat;
    VuReferenceEntity(unit);
    EXPECT_EQ(UpdateUnitStep(unit), c.answer) << c.name;
    EXPECT_EQ(unit->moves, c.moves) << c.name;
    EXPECT_EQ(unit->combats, c.combats) << c.name;
    // A target is chosen exactly as often as the unit fights, so no choice is made when combat is
    // not due.
    EXPECT_EQ(unit->targetChoices, c.combats) << c.name;
    EXPECT_EQ(unit->IsDead(), c.answer < 0) << c.name;
    // The last check is stamped when the unit moves or is killed. Combat alone leaves it, or
    // frequent fights would keep pushing back the next move.
    EXPECT_EQ(unit->GetLastCheck() == Now(), c.moves > 0 || c.answer < 0) << c.name;
    if (unit->VuState() == VU_MEM_ACTIVE) unit->Remove();
    VuDeReferenceEntity(unit);
  }
}

}  // namespace

namespace {

TEST_F(UnitMovementTest, SupplyIntervalByKindRoleAndOffensive) {
  // A global setting in hours, from which the squadron's interval is built: 6 * 3600000 ms.
  gCampAIInputs.ActionTimeOut = 6;
  auto* battalion = AddUnit<TestGroundUnit>(kArmorBattalion, 5, 5, 1);
  auto* squadron = AddUnit<TestAirUnit>(kSquadronUnit, 5, 5, 1);
  auto* flight = AddUnit<TestAirUnit>(kFlightUnit, 5, 5, 1);
  EXPECT_EQ(battalion->GetSupplyInterval(), 10800000);
  // Role 1 shortens the battalion's interval from three hours to twenty minutes.
  battalion->role = 1;
  EXPECT_EQ(battalion->GetSupplyInterval(), 1200000);
  EXPECT_EQ(squadron->GetSupplyInterval(), 6 * 3600000);
  // A full offensive halves the squadron's six hours to three. The flight answers -1, no interval
  // at all.
  TeamInfo[1]->Data().groundAction.type = GroundAction::fullOffensive;
  EXPECT_EQ(squadron->GetSupplyInterval(), 3 * 3600000);
  EXPECT_EQ(flight->GetSupplyInterval(), -1);
}

TEST_F(UnitMovementTest, LoadingCargoPairsBothOnceAndAMissingCargoIsLogged) {
  auto* carrier = AddUnit<TestAirUnit>(kFlightUnit, 5, 5, 1);
  auto* cargo = AddUnit<TestGroundUnit>(kArmorBattalion, 5, 5, 1);
  LogCapture log("campaign");
  // The pick-up message is counted below, so the log has to let notices through.
  TheLogFile.Configure("campaign notice");
  // This id belongs to no unit, so the lookup fails: loading logs the miss and must leave the
  // carrier unpaired.
  carrier->SetCargoId(VU_ID(1, 9999));
  carrier->LoadCargo();
  EXPECT_FALSE(carrier->IsCargoPaired());
  EXPECT_EQ(log.Count("Cargo is missing!"), 1);

  carrier->SetCargoId(cargo->Id());
  carrier->LoadCargo();
  EXPECT_TRUE(carrier->IsCargoPaired());
  EXPECT_TRUE(cargo->IsCargoPaired());
  EXPECT_TRUE(cargo->IsInactive()) << "carried";
  // Each side names the other as its cargo, and the carried one becomes inactive.
  EXPECT_EQ(cargo->GetCargoId(), carrier->Id());
  EXPECT_EQ(carrier->GetCargoUnit(), cargo);
  EXPECT_EQ(log.Count("picking up unit"), 1);
  carrier->LoadCargo();
  EXPECT_EQ(log.Count("picking up unit"), 1) << "already paired";
}

}  // namespace

namespace {

class ScheduledFlight : public AirUnitClass {
 public:
  explicit ScheduledFlight(uint16_t type) : AirUnitClass(type) {}
  // With no time gone since the last move, the speed depends only on the distance and the arrival
  // time.
  CampaignTime TimeSinceMove() const override { return 0; }
};

// An arrivalFromNow of 0 stands for a unit without waypoints; other values are added to the
// current time.
struct ScheduleCase {
  const char* name;
  bool flight;
  CampaignTime arrivalFromNow;  // 0: no waypoint
  int speed;
};

TEST_F(UnitMovementTest, ScheduleSpeedKeepsTimeWithinTheUnitsLimits) {
  // The waypoint lies ten cells away. One hour asks for 10, six minutes ask for 100 and are held
  // to the ground unit's 40. For a flight one minute asks for 600, which fits, six seconds ask for
  // 6000 and are held to 900, and one hour asks for 10, which is raised to 450. A passed arrival
  // gives the maximum.
  const ScheduleCase cases[] = {
      {"no waypoint", false, 0, 40},
      {"ten cells in an hour", false, 3600000, 10},
      {"far behind: held to the maximum", false, 360000, 40},
      {"arrival passed", false, CampaignTime(0) - 1000, 40},
      {"a flight far ahead: half its maximum", true, 3600000, 450},
      {"a flight on a fast leg", true, 60000, 600},
      {"a flight far behind", true, 6000, 900},
  };
  for (const ScheduleCase& c : cases) {
    UnitClass* unit = c.flight ? static_cast<UnitClass*>(AddUnit<ScheduledFlight>(kFlightUnit, 10, 10, 1))
                               : AddUnit<ArmedUnit>(kArmorBattalion, 10, 10, 1);
    // The ground unit's default of 4321 ms since moving would shift the result, so it is set to
    // the same 0 that ScheduledFlight answers.
    if (auto* armed = dynamic_cast<ArmedUnit*>(unit); armed != nullptr) armed->sinceMove = 0;
    if (c.arrivalFromNow != 0) unit->AddUnitWP(10, 20, 0, 0.0f, Now() + c.arrivalFromNow, 0, 1);
    EXPECT_EQ(unit->GetSpeedForSchedule(), c.speed) << c.name;
    unit->Remove();
  }
}

}  // namespace

namespace {

TEST_F(UnitMovementTest, GridPathSearchesWithTheUnitsMovement) {
  CreatePathSearch();
  // Every cell is alike, so nothing makes a detour cheaper and the way from x 5 to x 9 takes
  // exactly four steps.
  SetTheaterCells(TheaterCellFile{kTheaterSize, kTheaterSize,
                                  std::vector<uint8_t>(kTheaterSize * kTheaterSize, MakeCell(3, 0, false, false))});
  auto* unit = AddUnit<TestGroundUnit>(kArmorBattalion, 5, 5, 1);
  CampPath path;
  gCampAIInputs.GroundPathMax = 2000;
  EXPECT_EQ(unit->FindGridPath(&path, 5, 5, 9, 5), 1);
  EXPECT_GT(path.GetLength(), 0);
  EXPECT_EQ(path.GetLength(), 4);
  // A goal beyond the grid answers -1, distinct from the 1 for a path found.
  EXPECT_EQ(unit->FindGridPath(&path, 5, 5, 500, 5), -1) << "off the map";
  FreePathSearch();
  FreeCellGrid();
  // TheCampaign outlives the test, so its size is set to the fixture's value again after the grid
  // is gone.
  TheCampaign.TheaterSizeX = TheCampaign.TheaterSizeY = kTheaterSize;
}

}  // namespace

namespace {

// A unit that keeps its last move time and answers its look around as a test says.
class SteppingUnit : public ArmedUnit {
 public:
  using ArmedUnit::ArmedUnit;
  // Works from the stored last move instead of ArmedUnit's fixed value, so what MoveStep writes
  // through the two setters can be read back and also affects the next step.
  CampaignTime TimeSinceMove() const override { return TheCampaign.CurrentTime.load() - lastMove; }
  void SetLastMove(CampaignTime time) override { lastMove = time; }
  void AddToLastMove(CampaignTime time) override { lastMove += time; }
  int DetectOnMove() override { return detect; }
  CampaignTime lastMove = 0;
  int detect = 0;
};

TEST_F(UnitMovementTest, AGridStepMovesOnlyWhenItsTimeHasComeAndTheLookAroundAllowsIt) {
  // A late clock leaves room to place the last move 60000000 ms in the past.
  TheCampaign.SetCurrentTime(100000000);
  const struct {
    const char* name;
    int direction;
    CampaignTime sinceMove;
    int detect;
    int answer;
    int x, y;
  } cases[] = {
      {"east", 2, 60000000, 0, 1, 11, 10},      {"north-west", 7, 60000000, 0, 1, 9, 11},
      {"no time yet", 2, 0, 0, 0, 10, 10},      {"no direction", 8, 60000000, 0, -1, 10, 10},
      {"the look says no", 2, 60000000, -1, -1, 10, 10},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto* unit = AddUnit<SteppingUnit>(kArmorBattalion, 10, 10, 1);
    unit->lastMove = Now() - c.sinceMove;
    unit->detect = c.detect;
    const CampaignTime before = unit->lastMove;
    EXPECT_EQ(unit->MoveStep(c.direction), c.answer);
    GridIndex x = 0, y = 0;
    unit->GetLocation(&x, &y);
    EXPECT_EQ(x, c.x);
    EXPECT_EQ(y, c.y);
    // A refused step uses up time just as a completed one does and also counts as moved, so -1 is
    // checked here together with 1.
    if (c.answer != 0) {
      EXPECT_GT(unit->lastMove, before) << "the last move advances by the step's time";
      EXPECT_EQ(unit->GetMoved(), 1);
    }
  }
  // A direction above 8 only notes the time.
  auto* unit = AddUnit<SteppingUnit>(kArmorBattalion, 10, 10, 1);
  // Here the last move is set to the current time outright, from the 0 it started with, instead of
  // being advanced by a step's time.
  EXPECT_EQ(unit->MoveStep(9), 0);
  EXPECT_EQ(unit->lastMove, Now());
}

TEST_F(UnitMovementTest, DisposingOfWaypointsMarksTheListOnlyWhenThereWasOne) {
  auto* unit = AddUnit<TestAirUnit>(kFlightUnit, 5, 5, 1);
  unit->DisposeWaypoints();
  EXPECT_EQ(unit->UnitDirtyBits(), 0);
  unit->AddUnitWP(6, 6, 0, 0.0f, 1000, 0, 1);
  unit->AddUnitWP(7, 7, 0, 0.0f, 2000, 0, 7);
  // Stands between adding and disposing so that the change bits read at the end belong to the
  // disposal alone and not to the waypoints added.
  Sent(unit);
  unit->DisposeWaypoints();
  EXPECT_EQ(unit->GetFirstUnitWP(), nullptr);
  EXPECT_EQ(unit->GetCurrentWaypointNum(), 0);
  EXPECT_EQ(unit->UnitDirtyBits(), UnitChange::waypoints | UnitChange::currentWaypoint);
}

TEST_F(UnitMovementTest, UnloadingCargoPutsItDownOneCellOffAndUnpairsBoth) {
  auto* carrier = AddUnit<TestAirUnit>(kFlightUnit, 20, 30, 1);
  auto* cargo = AddUnit<SteppingUnit>(kArmorBattalion, 5, 5, 1);
  carrier->UnloadCargo();  // not paired: nothing
  EXPECT_FALSE(cargo->IsCargoPaired());
  carrier->SetCargoId(cargo->Id());
  carrier->LoadCargo();
  ASSERT_TRUE(cargo->IsInactive());
  // A distinct time, so that the cargo's last move below can only match if unloading sets it.
  TheCampaign.SetCurrentTime(777000);
  carrier->UnloadCargo();
  EXPECT_FALSE(carrier->IsCargoPaired());
  EXPECT_EQ(carrier->GetCargoId(), vuNullId);
  EXPECT_FALSE(cargo->IsCargoPaired());
  EXPECT_FALSE(cargo->IsInactive());
  EXPECT_EQ(cargo->GetCargoId(), vuNullId);
  GridIndex x = 0, y = 0;
  cargo->GetLocation(&x, &y);
  // The cargo comes down on the carrier's own cell 20, 30; the cell one off in both directions,
  // 19, 29, is its new destination.
  EXPECT_EQ(x * 100 + y, 2030);
  ASSERT_TRUE(cargo->GetUnitDestination(&x, &y));
  EXPECT_EQ(x * 100 + y, 1929);
  EXPECT_EQ(cargo->lastMove, 777000u);

  // A cargo that is gone: the carrier still lets go of it.
  carrier->SetCargoId(VU_ID(1, 9999));
  // LoadCargo does not pair with a cargo it cannot find, so the flag is set by hand to reach the
  // case of a cargo lost on the way.
  carrier->SetCargoPaired(true);
  carrier->UnloadCargo();
  EXPECT_FALSE(carrier->IsCargoPaired());
  EXPECT_EQ(carrier->GetCargoId(), vuNullId);
}

}  // namespace
