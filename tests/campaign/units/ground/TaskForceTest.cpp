// Naval task forces: their record part against hand-written bytes (and the older 2-byte form),
// carriers as TACAN stations that never move, the patrol made up at sea (and when hemmed in by
// land), turning one octant at a time, staying in port, the combat check that keeps its target,
// target scores, the naval target choice, the radar's rules, and where the ships stand.
#include "campaign/units/ground/TaskForce.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "UnitWorld.h"
#include "campaign/Campaign.h"
#include "campaign/core/CampaignCore.h"
#include "campaign/core/CampaignTime.h"
#include "campaign/files/CampAIInputs.h"
#include "campaign/map/TheaterCells.h"
#include "campaign/map/WayPoint.h"
#include "vu/base/VuTime.h"
#include "vu/core/VuDatabase.h"

namespace {

// Checks naval task forces on a grid of open water that single cases cover with land, ports or
// station points. SetUp installs the task force builder, sim hooks, ship class data and campaign
// time, and TearDown puts the builder and hooks back and frees the grid. Class data, AI inputs and
// cells are global, so a change applies to the whole class or map, not to one unit. Ids handed to
// the addTacan hook collect in this list. Ship positions are read by asking for each ship's
// deaggregation record in roster order.
std::vector<VU_ID> gTacans;

// A task force whose hit chance the test sets and whose steps are never looked at.
class TestTaskForce : public TaskForceClass {
 public:
  using TaskForceClass::TaskForceClass;
  // Gives the same answer whatever the arguments, so a target's score depends on known numbers.
  int EstimateHitChance(int, int) override { return hitChance; }
  int hitChance = 0;
};

class TaskForceTest : public UnitWorldTest {
 protected:
  void SetUp() override {
    UnitWorldTest::SetUp();
    // SetUnitBuilder hands back the builder it replaces, which TearDown needs.
    saved_ = SetUnitBuilder(UnitKind::taskForce, TaskForceBuilder());
    savedHooks_ = CurrentCampaignSimHooks();
    // Starting from the hooks in force leaves the others as they are; just the two TACAN hooks are
    // replaced. Removal does nothing, so an id stays in the list after its unit is released.
    CampaignSimHooks hooks = savedHooks_;
    hooks.addTacan = [](VuEntity* entity) { gTacans.push_back(entity->Id()); };
    hooks.removeTacan = [](VU_ID, int) {};
    SetCampaignSimHooks(hooks);
    // The list is a global and would otherwise carry ids over from an earlier test.
    gTacans.clear();
    Sea();
    UnitClassData& ships = UnitData(kTaskForce);
    ships.SetName("Frigates");
    // Vehicle types are stored as class table indexes, which is the type number less 100.
    ships.VehicleType[0] = kTankVehicle - 100;
    // Three ships in slot 0 and two in slot 1: a task force has five unless a case changes this
    // before making one.
    ships.NumElements[0] = 3;
    ships.NumElements[1] = 2;
    ships.VehicleType[1] = kTankVehicle - 100;
    ships.MovementType = MoveNaval;
    ships.MaxSpeed = 30;
    gCampAIInputs.NavalCombatCheckInterval = 60;
    gCampAIInputs.NavalMoveCheckInterval = 30;
    // Well above zero, because some cases take thousands off the present time to get late
    // waypoints.
    TheCampaign.SetCurrentTime(50000000);
  }
  void TearDown() override {
    FreeCellGrid();
    // The port cases fill these tables, and stale points would give later tests station points
    // they do not expect.
    gClassTables.pointHeaders.clear();
    gClassTables.points.clear();
    SetCampaignSimHooks(savedHooks_);
    SetUnitBuilder(UnitKind::taskForce, saved_);
    UnitWorldTest::TearDown();
  }
  // Open water everywhere but the cells the test makes land.
  void Sea() {
    SetTheaterCells(TheaterCellFile{kTheaterSize, kTheaterSize,
                                    std::vector<uint8_t>(kTheaterSize * kTheaterSize, MakeCell(0, 0, false, false))});
  }
  // Sea passes 0 and Land passes 3 as the first argument, the one value that tells water from land
  // here. The cell must lie on the grid, and it stays land until Sea() is called again.
  static void Land(GridIndex x, GridIndex y) { *GetCellPointer(x, y) = MakeCell(3, 0, false, false); }
  // Writes the shared class entry, not one unit, so a case calls it before it makes its carrier.
  static void Subtype(uint8_t stype) {
    gClassTables.entries[kTaskForce - 100].vuClassData.classInfo[VU_STYPE] = stype;
  }
  TestTaskForce* TaskForce(int16_t x = 20, int16_t y = 20, uint8_t owner = 1) {
    auto* unit = new TestTaskForce(kTaskForce);
    unit->SetOwner(owner);
    unit->SetGridLocation(x, y);
    // The roster is filled from the class data, so changes to NumElements or VehicleType must come
    // before this call.
    unit->InitRoster();
    // EXPECT is used because gtest's ASSERT macros return without a value and cannot stand in a
    // function that returns one.
    EXPECT_EQ(vuDatabase->SilentInsert(unit), 1);
    return unit;
  }
  // Gives null when the bytes do not read, which the tests of short records rely on.
  static TaskForceClass* Read(const Bytes& bytes, int version) {
    return dynamic_cast<TaskForceClass*>(ReadUnit(kTaskForce, bytes, version));
  }
  // The pointers still belong to the unit's route and are good only until that route is disposed
  // of.
  static std::vector<WayPointClass*> Waypoints(const UnitClass* unit) {
    std::vector<WayPointClass*> list;
    for (WayPointClass* w = unit->GetFirstUnitWP(); w != nullptr; w = w->GetNextWP()) list.push_back(w);
    return list;
  }
  // Each ship's record as deaggregation fills it, in roster order (their route copies freed).
  static std::vector<CampaignVehicleRecord> Place(TaskForceClass* unit) {
    std::vector<CampaignVehicleRecord> placed;
    // One record serves all the ships in turn, so the slot, index and starting position are set
    // anew before each call.
    CampaignVehicleRecord record;
    for (int slot = 0; slot < UnitClass::kSlots; ++slot) {
      for (int i = 0; i < unit->GetNumVehicles(slot); ++i) {
        record.slot = slot;
        record.indexInSlot = i;
        record.x = static_cast<float>(unit->XPos());
        record.y = static_cast<float>(unit->YPos());
        EXPECT_EQ(unit->GetDeaggregationData(&record, false), 0x40000);
        DeleteWPList(record.waypoints);
        // Cleared before the record is copied into the list, so that no stored record and no later
        // call sees the freed route.
        record.waypoints = nullptr;
        placed.push_back(record);
      }
    }
    return placed;
  }

 private:
  UnitBuilder saved_;
  CampaignSimHooks savedHooks_;
};

TEST_F(TaskForceTest, TheTaskForcePartIsElevenBytesAndTwoUpToVersion74) {
  TaskForceClass* unit = TaskForce();
  unit->SetUnitOrdersValue(7);
  unit->SetSupplyValue(55);
  const Bytes record = Saved(unit);
  ASSERT_EQ(record.size(), static_cast<size_t>(unit->UnitClass::SaveSize()) + 11);
  const Bytes part(record.end() - 11, record.end());
  // Orders 7 and supply 55, then nine bytes written as zero: an eight-byte id and one more byte.
  EXPECT_EQ(part, (Bytes{7, 55, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  TaskForceClass* read = Read(record, 85);
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->GetUnitOrders(), 7);
  EXPECT_EQ(read->GetSupply(), 55);
  EXPECT_EQ(Saved(read), record);
  Release(read);

  // The same record as version 74 wrote it: its unit part without the extra word (0 here), then
  // orders and supply only.
  Bytes old(record.begin(), record.end() - 9);
  const auto extraWord = old.begin() + CampBaseClass::kRecordSize + 32;
  // The word must be zero, since the older record lacks it and the later comparison expects the
  // present form to come out with the same bytes.
  ASSERT_EQ(Bytes(extraWord, extraWord + 4), (Bytes{0, 0, 0, 0}));
  old.erase(extraWord, extraWord + 4);
  // Starts at a value other than 0, so the check below proves that the read set it and used up the
  // bytes.
  size_t left = 99;
  TaskForceClass* older = dynamic_cast<TaskForceClass*>(ReadUnit(kTaskForce, old, 74, &left));
  ASSERT_NE(older, nullptr);
  EXPECT_EQ(left, 0u);
  EXPECT_EQ(older->GetSupply(), 55);
  EXPECT_EQ(Saved(older), record) << "written again in the present form";
  Release(older);

  Bytes skipped = record;
  // If any of these nine bytes were kept, 0xEE would turn up in the record written again; zeros
  // are expected instead.
  for (size_t i = skipped.size() - 9; i < skipped.size(); ++i) skipped[i] = 0xEE;
  TaskForceClass* noisy = Read(skipped, 85);
  ASSERT_NE(noisy, nullptr) << "the id and the byte behind the supply are skipped whatever they hold";
  EXPECT_EQ(Saved(noisy), record);
  Release(noisy);

  // Although the last byte's value is ignored, it has to be there.
  EXPECT_EQ(Read(Bytes(record.begin(), record.end() - 1), 85), nullptr) << "a short part fails";
  EXPECT_EQ(Read(Bytes(old.begin(), old.end() - 1), 74), nullptr);
}

TEST_F(TaskForceTest, TheFactoryMakesTaskForcesAndACarrierReadBackIsATacanStationThatNeverMoves) {
  UnitClass* made = NewUnit(UnitDomain::sea, 1, 1, 0, nullptr);
  ASSERT_NE(dynamic_cast<TaskForceClass*>(made), nullptr);
  EXPECT_TRUE(made->IsTopLevel());
  EXPECT_EQ(static_cast<TaskForceClass*>(made)->GetSupply(), 100);
  EXPECT_EQ(made->GetMovementType(), MoveNaval);
  EXPECT_TRUE(gTacans.empty()) << "not a carrier";

  Subtype(TaskForceClass::kCarrierSubtype);
  TaskForceClass* carrier = TaskForce();
  TaskForceClass* read = Read(Saved(carrier), 85);
  ASSERT_NE(read, nullptr);
  EXPECT_TRUE(read->IsTacan());
  // One id after both building the carrier and reading its copy, so the station is not reported
  // twice.
  ASSERT_EQ(gTacans.size(), 1u);
  Release(read);

  // A waypoint ten cells away would draw another task force along; the carrier drops it and keeps
  // its cell.
  carrier->AddUnitWP(30, 20, 0, 60.0f, GetCampaignTime(), 0, 0);
  EXPECT_EQ(carrier->MoveUnit(GetCampaignTime()), 1);
  EXPECT_EQ(carrier->GetFirstUnitWP(), nullptr) << "its waypoints are disposed of";
  GridIndex x = 0, y = 0;
  carrier->GetLocation(&x, &y);
  EXPECT_EQ(x, 20);
  EXPECT_EQ(y, 20);
}

TEST_F(TaskForceTest, ATaskForceWithoutWaypointsPatrolsOutToOpenWaterAndBack) {
  const CampaignTime now = GetCampaignTime();
  TaskForceClass* unit = TaskForce(20, 20);
  Land(20, 22);  // bearing 0 is blocked two cells out: the patrol takes 45 degrees
  EXPECT_EQ(unit->MoveUnit(now), 0);
  const std::vector<WayPointClass*> route = Waypoints(unit);
  ASSERT_EQ(route.size(), 3u);
  const struct {
    GridIndex x, y;
    // At 45 degrees a leg of 20 cells is about 14 on each axis, so 20,20 turns round at 34,34. The
    // leg takes 1200000, or 60000 a cell at speed 60, and the way back takes the same again.
    CampaignTime arrival;
  } expected[] = {{20, 20, now}, {34, 34, now + 1200000}, {20, 20, now + 2400000}};
  for (size_t i = 0; i < route.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(route[i]->GetWPX(), expected[i].x);
    EXPECT_EQ(route[i]->GetWPY(), expected[i].y);
    EXPECT_EQ(route[i]->GetWPArrivalTime(), expected[i].arrival);
    EXPECT_EQ(route[i]->GetWPAltitude(), 0);
    EXPECT_FLOAT_EQ(route[i]->GetWPSpeed(), 60.0f);
    // The steering test below shows the use of this flag: a late waypoint that carries it is not
    // skipped while still far away.
    EXPECT_NE(route[i]->GetWPFlags() & 0x40u, 0u);
  }
  EXPECT_EQ(route[0]->GetWPStationTime(), 0u);
  // The first waypoint is the cell where the task force already stands, and it is the current one.
  EXPECT_EQ(unit->GetCurrentWaypointNum(), 1);
}

TEST_F(TaskForceTest, TheTurnAroundCellOfThePatrol) {
  const struct {
    const char* name;
    GridIndex x, y;
    bool hemmed;
    GridIndex tx, ty;
  } cases[] = {
      {"open sea: bearing 0, 20 cells", 20, 20, false, 20, 40},
      {"the map's edge ends bearings 0 and 45: 90 degrees", 20, 50, false, 40, 50},
      {"hemmed in: the first blocked cell at 315 degrees", 20, 20, true, 19, 20},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Puts the water back, so land from one case cannot reach the next.
    Sea();
    if (c.hemmed) {
      // Makes the eight neighbours land and leaves the task force's own cell as water.
      for (int dx = -1; dx <= 1; ++dx) {
        for (int dy = -1; dy <= 1; ++dy) {
          if (dx != 0 || dy != 0) Land(static_cast<GridIndex>(c.x + dx), static_cast<GridIndex>(c.y + dy));
        }
      }
    }
    GridIndex tx = 0, ty = 0;
    // Bearing 0 raises y and 90 raises x. From 20,50 a leg of 20 cells would end at y 70 on
    // bearing 0 and y 64 on 45, both off the map. When hemmed in, one cell out at 315 degrees is
    // 19.29,20.71, which cut to whole cells is 19,20.
    FindPatrolTurnAround(c.x, c.y, &tx, &ty);
    EXPECT_EQ(tx, c.tx);
    EXPECT_EQ(ty, c.ty);
  }
}

TEST_F(TaskForceTest, ATaskForceTurnsOneOctantAtATimeTheShortWayRound) {
  const struct {
    int heading, wanted, turned;
  } cases[] = {{0, 0, 0}, {0, 4, 1}, {0, 5, 7}, {0, 1, 1}, {7, 0, 0}, {2, 1, 1}, {6, 1, 7}, {3, 8, 2}, {4, 8, 5}, {0, 8, 7}};
  for (const auto& c : cases) {
    EXPECT_EQ(TurnTowards(c.heading, c.wanted), c.turned) << c.heading << " toward " << c.wanted;
  }
}

TEST_F(TaskForceTest, TheTaskForceSteersPastLateWaypointsAndStaysInPort) {
  const CampaignTime now = GetCampaignTime();
  TaskForceClass* unit = TaskForce(20, 20);
  // Two late waypoints, one on the unit's own cell and one ten cells off, and then one still to
  // come.
  WayPointClass* passed = unit->AddUnitWP(20, 20, 0, 60.0f, now - 5000, 0, 0);
  WayPointClass* far = unit->AddUnitWP(30, 20, 0, 60.0f, now - 2000, 0, 0);
  WayPointClass* last = unit->AddUnitWP(40, 20, 0, 60.0f, now + 9000, 0, 0);
  EXPECT_EQ(unit->GetMoveWaypoint(), last) << "past waypoints without flags are passed wherever they are";
  // The call above moved the current waypoint on to the last, so it is set back for the second
  // look.
  unit->SetCurrentWaypoint(passed);
  far->SetWPFlag(0x40);
  EXPECT_EQ(unit->GetMoveWaypoint(), far) << "a flagged waypoint more than a diagonal step away waits";

  TaskForceClass* docked = TaskForce(40, 40);
  // One cell beside the docked task force, which is near enough to count as in port.
  Add(kJunctionObjective, 41, 40, 1);  // type 19: a port
  EXPECT_EQ(docked->MoveUnit(now), 1);
  EXPECT_EQ(docked->GetFirstUnitWP(), nullptr) << "in port no patrol is made";
  // Four cells from the port and with a waypoint of its own, so it is not held as the docked one
  // is.
  TaskForceClass* sailing = TaskForce(44, 40);
  sailing->AddUnitWP(50, 40, 0, 60.0f, now + 9000, 0, 0);
  EXPECT_EQ(sailing->MoveUnit(now), 0);
}

TEST_F(TaskForceTest, InAggregateFormTheCombatCheckKeepsItsTargetAndClearsOnlyTheHeldMark) {
  TestTaskForce* unit = TaskForce(20, 20, 1);
  TestTaskForce* enemy = TaskForce(21, 20, 2);
  unit->SetAggregate(true);
  unit->SetEngaged(true);
  unit->SetTarget(enemy);
  unit->SetFlag4000(true);
  unit->SetFlag100000Quiet(true);
  EXPECT_EQ(unit->DoCombat(), 0);
  EXPECT_EQ(unit->GetTargetId(), enemy->Id()) << "nothing was fired, yet the target stays";
  EXPECT_EQ(unit->GetUnitFlags() & UnitFlag::heldTarget, 0u);
  // The time of the last combat is set even though no shot was made.
  EXPECT_EQ(unit->GetLastCombat(), GetCampaignTime());
  EXPECT_EQ(unit->GetAirTargetId(), vuNullId);
}

TEST_F(TaskForceTest, TargetScores) {
  TestTaskForce* unit = TaskForce(20, 20, 1);
  unit->hitChance = 50;
  TestTaskForce* aiming = TaskForce(22, 20, 2);
  // Two things set this ship apart from the other enemy ship: it has a hit chance of its own and
  // its target is the scoring unit.
  aiming->hitChance = 40;
  aiming->SetTarget(unit);
  TestTaskForce* other = TaskForce(24, 20, 2);
  auto* quiet = AddUnit<TestAirUnit>(kFlightUnit, 22, 22, 2);
  auto* flying = AddUnit<TestAirUnit>(kFlightUnit, 22, 23, 2);
  UnitData(kFlightUnit).MovementType = MoveAir;
  // Moving is what lets a flight be scored at all. The quiet flight gets 0 even with the full
  // engagement bits.
  flying->SetFlag400(true);
  flying->SetTarget(other);
  const struct {
    const char* name;
    CampBaseClass* target;
    int engagement;
    float range;
    int score;
  } cases[] = {
      {"none", nullptr, 0x0F, 1.0f, 0},
      {"a flight on the ground", quiet, 0x0F, 1.0f, 0},
      {"a ship aiming at it", aiming, 0x00, 2.0f, 8},
      {"a ship aiming at it that sees it and can fire", aiming, 0x0C, 2.0f, 32},
      {"a ship in reach", other, 0x02, 4.0f, 10},
      {"a flight with a target, in reach", flying, 0x02, 4.0f, 20},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(unit->ScoreTarget(c.target, c.engagement, c.range), c.score) << c.name;
  }
}

TEST_F(TaskForceTest, TheNavalChoiceKeepsAHeldTargetWhateverItsOrdersAndCountsItsShipsAsOdds) {
  gCampAIInputs.GroundSearchDistance = 10;
  TestTaskForce* unit = TaskForce(20, 20, 1);
  TestTaskForce* held = TaskForce(20, 20, 2);
  held->SetEngaged(true);
  unit->SetTarget(held);
  unit->SetFlag100000Quiet(true);
  EXPECT_EQ(unit->ChooseTarget(), -1);
  EXPECT_EQ(unit->GetTargetId(), held->Id());
  EXPECT_NE(unit->GetUnitFlags() & UnitFlag::heldTarget, 0u);
  EXPECT_EQ(unit->GetOdds(), unit->CountVehicles()) << "no attackers are counted";
  // The campaign time has not moved since the first call, so the choice already made is answered
  // for and no new search changes it.
  EXPECT_EQ(unit->ChooseTarget(), 1) << "chosen in this update: the engaged bit";

  // Column 50 is 30 cells from the pair at 20,20 and 45 from the target at 5,5, all beyond the
  // search distance of 10, so the search comes up empty.
  TestTaskForce* alone = TaskForce(50, 50, 1);
  TestTaskForce* gone = TaskForce(5, 5, 2);
  alone->SetTarget(gone);
  EXPECT_EQ(alone->ChooseTarget(), 0);
  EXPECT_EQ(alone->GetTargetId(), gone->Id()) << "nothing found: the target is left as it is";
  EXPECT_EQ(alone->DetectOnMove(), 0) << "not engaged on a moved count of 0: no look";
}

TEST_F(TaskForceTest, TheRadarSettlesToItsPendingModeAndGuidedWeaponsWaitForIt) {
  UnitData(kTaskForce).RadarVehicle = 0;
  Weapon(kSamWeapon).Flags = 0x04;
  gCampAIInputs.MinExpToFirePreGuide = 100;  // no guidance at once
  TaskForceClass* unit = TaskForce();
  unit->SetAggregate(true);
  // Two equal calls are needed: the first gets no further than acquiring, and the second reaches
  // guidance.
  EXPECT_EQ(unit->StepRadar(1, 1, 0.0f), RadarMode::acquire);
  EXPECT_EQ(unit->StepRadar(1, 1, 0.0f), RadarMode::guide);
  const int sam = kSamWeapon - 100;
  const struct {
    int mode, inFlight, canFire;
  } cases[] = {{RadarMode::guide, 1, 1}, {RadarMode::guide, 2, 0}, {RadarMode::held, 0, 1}, {RadarMode::acquire, 0, 0}};
  for (const auto& c : cases) {
    // Mode and missile count stay on the unit between rows, so both are set each time.
    unit->SetRadarMode(c.mode);
    unit->SetMissilesInFlight(c.inFlight);
    EXPECT_EQ(unit->CanFireWeapon(sam), c.canFire) << "mode " << c.mode << ", " << c.inFlight << " in flight";
  }
  // The last row left the radar in acquire mode, which stops the SAM but not the cannon.
  EXPECT_EQ(unit->CanFireWeapon(kCannonWeapon - 100), 1) << "not radar-guided";

  unit->SetMissilesInFlight(0);
  unit->SetEmitting(true);
  // The alert sets the pending mode alone; SettleRadarMode makes it the current one.
  unit->SetRadarAlert(RadarMode::search2);
  unit->SettleRadarMode();
  EXPECT_EQ(unit->GetRadarMode(), RadarMode::search2);
  unit->SetPendingRadarMode(RadarMode::off);
  unit->SettleRadarMode();
  EXPECT_FALSE(unit->IsEmitting()) << "settled to off, it stops emitting";
  // Set by hand while the unit is no longer emitting, and settling brings it back to off.
  unit->SetRadarMode(RadarMode::guide);
  unit->SettleRadarMode();
  EXPECT_EQ(unit->GetRadarMode(), RadarMode::off) << "not emitting";
}

TEST_F(TaskForceTest, WithoutStationPointsTheShipsStandInASquareAroundTheTaskForce) {
  // Nine ships in three slots fill the centre and two complete rings of four.
  UnitData(kTaskForce).NumElements[0] = 3;
  UnitData(kTaskForce).NumElements[1] = 3;
  UnitData(kTaskForce).NumElements[2] = 3;
  UnitData(kTaskForce).VehicleType[2] = kTankVehicle - 100;
  TaskForceClass* unit = TaskForce(20, 20);
  unit->InitRoster();
  // Gives the ships a waypoint to face; it lies off the task force's cell, so the direction is
  // defined.
  unit->AddUnitWP(20, 30, 0, 60.0f, GetCampaignTime() + 100000, 0, 0);
  const std::vector<CampaignVehicleRecord> placed = Place(unit);
  ASSERT_EQ(placed.size(), 9u);
  const auto X = static_cast<float>(unit->XPos()), Y = static_cast<float>(unit->YPos());
  // Ship 0 stands at the centre. Ships 1 to 4 take the corners 1500 out and ships 5 to 8 the same
  // corners in the same order 3000 out.
  const float expected[][2] = {{X, Y},
                               {X - 1500, Y - 1500}, {X + 1500, Y - 1500}, {X + 1500, Y + 1500}, {X - 1500, Y + 1500},
                               {X - 3000, Y - 3000}, {X + 3000, Y - 3000}, {X + 3000, Y + 3000}, {X - 3000, Y + 3000}};
  for (size_t i = 0; i < placed.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_FLOAT_EQ(placed[i].x, expected[i][0]);
    EXPECT_FLOAT_EQ(placed[i].y, expected[i][1]);
    EXPECT_FLOAT_EQ(placed[i].z, 0.0f);
    EXPECT_EQ(placed[i].playerSlot, 255);
    EXPECT_FLOAT_EQ(placed[i].heading, placed[0].heading) << "all face the current waypoint";
  }
}

TEST_F(TaskForceTest, OnStationPointsEachShipFacesTheNextPointAndTheListStartsOverAStepFurther) {
  TestCampEntity* port = Add(kPortObjective, 20, 20, 1);
  gClassTables.objectives[kPortObjective - 100].FirstPointHeader = 1;
  // Entry 0 is left blank because a header index of 0 means no list; the port's list is header 1.
  gClassTables.pointHeaders.assign(2, PointHeader{});
  gClassTables.pointHeaders[1].type = 16;
  gClassTables.pointHeaders[1].first = 1;
  // Counted from the first point, so the list covers points 1 to 3.
  gClassTables.pointHeaders[1].lastOffset = 2;
  gClassTables.points.assign(4, PointData{});
  const float offsets[][2] = {{0, 0}, {100, 0}, {300, 200}, {500, 200}};
  const int types[] = {0, 9, 14, 14};  // a point of another type comes first
  for (size_t i = 1; i < 4; ++i) {
    gClassTables.points[i].type = static_cast<uint8_t>(types[i]);
    gClassTables.points[i].offsetNorth = offsets[i][0];
    gClassTables.points[i].offsetEast = offsets[i][1];
  }
  TaskForceClass* unit = TaskForce(20, 20);  // five ships
  const std::vector<CampaignVehicleRecord> placed = Place(unit);
  ASSERT_EQ(placed.size(), 5u);
  const auto north = static_cast<float>(port->XPos()) + 300, east = static_cast<float>(port->YPos()) + 200;
  for (size_t i = 0; i < placed.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_NE(placed[i].pointIndex, 0);
    // Ship 0 stands at the first station, 300 north of the port, and ship 1 at 500. Ship 2 is at
    // 700, past the last point, because each pass over the list adds another step of 200.
    EXPECT_FLOAT_EQ(placed[i].x, north + 200.0f * static_cast<float>(i));
    EXPECT_FLOAT_EQ(placed[i].y, east);
    EXPECT_FLOAT_EQ(placed[i].heading, std::atan2(200.0f, 0.0f));
  }

  gClassTables.pointHeaders[1].lastOffset = 1;  // the station point ends the list: no pair, the square
  const std::vector<CampaignVehicleRecord> square = Place(unit);
  // Index 0 means that no station point was used, and ship 1 then takes the first corner of the
  // square.
  EXPECT_EQ(square[0].pointIndex, 0);
  EXPECT_FLOAT_EQ(square[1].x, static_cast<float>(unit->XPos()) - 1500);
}

TEST_F(TaskForceTest, TwoDeaggregationsAtOnceKeepTheirOwnStationSearches) {
  // Two ports of the same class, each with the quay of three stations 200 ft apart.
  TestCampEntity* first = Add(kPortObjective, 20, 20, 1);
  // Twenty cells from the first port, so each task force finds the port on its own cell.
  TestCampEntity* second = Add(kPortObjective, 40, 20, 1);
  gClassTables.objectives[kPortObjective - 100].FirstPointHeader = 1;
  gClassTables.pointHeaders.assign(2, PointHeader{});
  gClassTables.pointHeaders[1].type = 16;
  gClassTables.pointHeaders[1].first = 1;
  gClassTables.pointHeaders[1].lastOffset = 2;
  gClassTables.points.assign(4, PointData{});
  for (size_t i = 1; i < 4; ++i) {
    gClassTables.points[i].type = 14;
    gClassTables.points[i].offsetNorth = 200.0f * static_cast<float>(i);
  }
  TaskForceClass* a = TaskForce(20, 20);
  TaskForceClass* b = TaskForce(40, 20);
  // One record for each unit, kept through all three rounds, as a deaggregation would keep it.
  CampaignVehicleRecord ra, rb;
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    // The calls alternate between the units. With one search shared by both, b's call would move
    // a's on, and ship 1 of a would not be found at 400.
    for (auto [unit, record] : {std::pair{a, &ra}, std::pair{b, &rb}}) {
      record->slot = 0;
      ASSERT_EQ(unit->GetDeaggregationData(record, false), 0x40000);
      DeleteWPList(record->waypoints);
      record->waypoints = nullptr;
    }
    // Ship 0 on stations 1 and 2; each later one finds its pair run out and takes the list again,
    // one station further on.
    const float north[] = {200.0f, 400.0f, 600.0f};
    EXPECT_FLOAT_EQ(ra.x, static_cast<float>(first->XPos()) + north[i]);
    EXPECT_FLOAT_EQ(rb.x, static_cast<float>(second->XPos()) + north[i]);
  }
}

TEST_F(TaskForceTest, BetweenTwoCellsTheTaskForceStandsWhereItsSpeedHasTakenIt) {
  TaskForceClass* unit = TaskForce(20, 20);
  float x = 0, y = 0, z = 0;
  unit->GetUnitPosition3D(&x, &y, &z);
  EXPECT_FLOAT_EQ(x, static_cast<float>(unit->XPos())) << "no path: where it stands";
  EXPECT_FLOAT_EQ(y, static_cast<float>(unit->YPos()));
  SetCampaignSimHooks([] {
    CampaignSimHooks hooks = CurrentCampaignSimHooks();
    hooks.terrainMEA = [](float north, float) { return north; };
    return hooks;
  }());
  // One step in direction 0, north, so the movement shows in x.
  unit->Path().AddStep(0, 1.0f);
  const VU_TIME clock = vuxGameTime.load();
  vuxGameTime.store(50000);
  // Ten seconds before the game time of 50000. At speed 30 that is 30 * 0.9111053 * 10, about
  // 273.3 ft along the step.
  unit->SetLastMove(40000);
  unit->GetUnitPosition3D(&x, &y, &z);
  EXPECT_NEAR(x, static_cast<float>(unit->XPos()) + 30.0f * 0.9111053f * 10.0f, 0.01f) << "north, ten seconds";
  EXPECT_FLOAT_EQ(z, static_cast<float>(unit->XPos())) << "the height of its own position, not the moved one";
  // The game clock is global and TearDown does not put it back.
  vuxGameTime.store(clock);
}

}  // namespace
