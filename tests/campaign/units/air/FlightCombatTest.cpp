// A flight's air war while aggregated: how far it sees, the scores it gives targets by mission,
// its tactic tests, the weapons one attack takes from its loadouts (the mirror hardpoint, the
// corrected close air shots), its combat step, the target search and the threats along its route.
#include <gtest/gtest.h>

#include <memory>

#include "UnitWorld.h"
#include "app/ConfigVars.h"
#include "campaign/core/CampaignCore.h"
#include "campaign/entities/CampaignLists.h"
#include "campaign/files/CampAIInputs.h"
#include "campaign/units/air/Flight.h"
#include "campaign/units/base/UnitTactics.h"
#include "platform/Rand.h"
#include "vortlib/entities/VortanLists.h"
#include "vu/core/VuDatabase.h"

namespace {

constexpr int kCannon = kCannonWeapon - 100, kMissile = kSamWeapon - 100;
constexpr float kIgnoreRange = 10.0f;
// A target that takes every damage type in full.
constexpr uint8_t kFullDamage[11] = {100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100};

class FlightCombatTest : public UnitWorldTest {
 protected:
  void SetUp() override {
    UnitWorldTest::SetUp();
    SetUnitBuilder(UnitKind::flight, FlightBuilder());
    savedInputs_ = gCampAIInputs;
    savedTactics_ = GetTacticsTable();
    gCampAIInputs.MinimumIgnoreRange = kIgnoreRange;
    gCampAIInputs.LowAltitudeCutoff = 1000;
    gCampAIInputs.FlightCombatCheckInterval = 30;
    for (uint16_t type : {kFlightUnit, kHelicopterFlight}) {
      UnitClassData& data = UnitData(type);
      data.HitChance[MoveAir] = 80;  // 100 estimated at range 0
      data.WeaponRange[MoveAir] = 20;
      data.HitChance[MoveTracked] = 40;
      data.WeaponRange[MoveTracked] = 20;
      data.Fuel = 10000;
    }
    UnitData(kHelicopterFlight).Flags |= 0x80;
    UnitData(kArmorBattalion).MovementType = MoveTracked;
    UnitData(kArmorBattalion).HitChance[MoveNone] = 40;
    UnitData(kArmorBattalion).WeaponRange[MoveNone] = 5;
    Weapon(kCannonWeapon).HitChance[MoveAir] = 50;
    Weapon(kCannonWeapon).Range = 20000;
    Weapon(kCannonWeapon).Strength = 20;
    Weapon(kCannonWeapon).FireRate = 2;
    Weapon(kSamWeapon).HitChance[MoveAir] = 70;
    Weapon(kSamWeapon).HitChance[MoveTracked] = 70;
    Weapon(kSamWeapon).Range = 30000;
    Weapon(kSamWeapon).Strength = 60;
    Weapon(kSamWeapon).FireRate = 1;
    Weapon(kSamWeapon).Flags = 0;
  }
  void TearDown() override {
    gCampAIInputs = savedInputs_;
    SetTacticsTable(savedTactics_);
    g_bHitProbsCorr = true;
    g_bRP5DataCompatiblity = true;
    UnitWorldTest::TearDown();
  }
  static CampaignTime Now() { return CurrentCampaign().CurrentTime.load(); }

  // A flying, aggregated flight of two in play, on the mission, at the cell and altitude.
  FlightClass* AddFlight(uint8_t owner, int16_t x, int16_t y, uint8_t mission, uint16_t type = kFlightUnit,
                         int altitude = 20000) {
    FlightClass* flight = NewFlight(type, nullptr, nullptr);
    flight->SetOwner(owner);
    flight->SetRoster(0);
    flight->SetSlotVehicles(0, 2);
    flight->SetAircraftStatus(0, FlightAircraft::present);
    flight->SetAircraftStatus(1, FlightAircraft::present);
    flight->SetGridLocation(x, y);
    flight->SetUnitAltitude(altitude);
    flight->SetAggregate(true);
    flight->SetFlag100000(true);
    flight->SetFlag400(true);
    flight->SetUnitMission(mission);
    EXPECT_EQ(vuDatabase->SilentInsert(flight), 1);
    return flight;
  }
  UnitClass* AddBattalion(uint8_t owner, int16_t x, int16_t y) {
    auto* unit = AddUnit<TestGroundUnit>(kArmorBattalion, x, y, owner);
    unit->SetRoster(0);
    unit->SetSlotVehicles(0, 3);
    unit->SetAggregate(true);
    return unit;
  }
  // One loadout shared by the flight's aircraft, with the hardpoints' weapons and counts.
  static void Load(FlightClass* flight, std::initializer_list<std::tuple<int, int, int>> hardpoints, int loadouts = 1) {
    auto loadout = std::make_unique<LoadoutStruct[]>(static_cast<size_t>(loadouts));
    for (int i = 0; i < loadouts; ++i) {
      for (const auto& [h, weapon, count] : hardpoints) {
        loadout[i].WeaponID[h] = static_cast<uint16_t>(weapon);
        loadout[i].WeaponCount[h] = static_cast<uint8_t>(count);
      }
    }
    flight->SetLoadout(std::move(loadout), loadouts);
  }
  // An air group of `count` tactics that pass any flight, scoring 1 + their number.
  static void AirTactics(int count) {
    TacticsTable table;
    table.counts[0] = static_cast<uint16_t>(count);
    table.entries.resize(static_cast<size_t>(count) + 1);
    for (int i = 1; i <= count; ++i) table.entries[i].score = static_cast<uint8_t>(1 + i);
    SetTacticsTable(table);
  }

 private:
  CampAIInputs savedInputs_;
  TacticsTable savedTactics_;
};

TEST_F(FlightCombatTest, TheDetectionRangeIsTheRadarOnlyWhereItReachesPastTheBoostedVisualRange) {
  const struct {
    int radar, bonus, range;
  } cases[] = {
      {20, 1, 20},  // radar beyond the 16 cells of daylight
      {16, 1, 16},
      {10, 1, 16},  // short radar: the eyes
      {20, 2, 32},  // the bonus doubles the eyes past the radar
      {40, 2, 40},
  };
  FlightClass* flight = AddFlight(1, 10, 10, 7);
  for (const auto& c : cases) {
    UnitData(kFlightUnit).Detection[MoveAir] = static_cast<uint8_t>(c.radar);
    g_nFlightVisualBonus = c.bonus;
    EXPECT_EQ(flight->GetDetectionRange(MoveAir), c.range) << c.radar << " x" << c.bonus;
  }
  g_nFlightVisualBonus = 1;
  EXPECT_EQ(flight->GetDetectionRange(-1), 0);
  EXPECT_EQ(flight->GetDetectionRange(kMovementTypes), 0);
}

// Each score with the fighter's estimate of 100 against aircraft at range 0 (10 per tenth).
TEST_F(FlightCombatTest, TargetScoresFollowTheMissionsRules) {
  FlightClass* barcap = AddFlight(1, 10, 10, 1);
  FlightClass* bandit = AddFlight(2, 40, 10, 7);
  bandit->SetSpotted(1, Now(), true);
  EXPECT_EQ(barcap->ScoreTarget(bandit, 0, 50.0f), 10) << "a Barcap scores an air target 50 cells away";
  EXPECT_EQ(barcap->ScoreTarget(bandit, 0, 56.0f), 0) << "and ignores one 56 cells away";
  EXPECT_EQ(barcap->ScoreTarget(nullptr, 0, 5.0f), 0);
  bandit->SetFlag400(false);
  EXPECT_EQ(barcap->ScoreTarget(bandit, 0, 20.0f), 0) << "a flight on the ground is nobody's target";
  bandit->SetFlag400(true);

  FlightClass* sweep = AddFlight(1, 10, 12, 7);
  FlightClass* helicopter = AddFlight(2, 14, 12, 7, kHelicopterFlight);
  UnitData(kFlightUnit).HitChance[MoveAir] = 96;  // 120 estimated: 12
  EXPECT_EQ(sweep->ScoreTarget(bandit, 0, 20.0f), 12);
  EXPECT_EQ(sweep->ScoreTarget(helicopter, 0, 20.0f), 3) << "a helicopter's 12 becomes 3";
  FlightClass* fac = AddFlight(2, 14, 14, 19);
  EXPECT_EQ(sweep->ScoreTarget(fac, 0, 20.0f), 1) << "an FAC always scores 1";

  // Within the ignore range: 111 / 5 at range 2, the 12, the bandit's 120 / 5 times the threat
  // factor (1 to 3: it sees us, it can fire) and 5 a cell closer than 10.
  EXPECT_EQ(sweep->ScoreTarget(bandit, 0, 4.0f), 22 + 12 + 24 + 30);
  EXPECT_EQ(sweep->ScoreTarget(bandit, 0x4 | 0x8, 4.0f), 22 + 12 + 3 * 24 + 30);
}

// On a target waypoint an OnCallCAS flight keeps to its mission target unless status bit 8 frees
// it; a diverted CAS flight takes any battalion.
TEST_F(FlightCombatTest, AnOnCallCasFlightOnItsTargetWaypointIgnoresOtherBattalions) {
  FlightClass* cas = AddFlight(1, 10, 10, 20);
  UnitClass* missionTarget = AddBattalion(2, 14, 10);
  UnitClass* other = AddBattalion(2, 14, 14);
  FlightClass* enemyFlight = AddFlight(2, 16, 16, 7);
  cas->SetMissionTargetId(missionTarget->Id());
  WayPointClass* point = cas->AddUnitWP(14, 10, 5000, 500.0f, Now(), 0, 0);
  point->SetWPFlags(0x1);
  point->SetWPTarget(missionTarget->Id());
  cas->SetCurrentWaypoint(point);
  const struct {
    const char* what;
    uint8_t status;
    UnitClass* target;
    bool scores;
  } cases[] = {
      {"another battalion", 0, other, false},
      {"its mission target", 0, missionTarget, true},
      {"another with bit 8", 0x8, other, true},
      {"another when diverted, on its target waypoint", 0x2, other, false},
      {"a flight, never", 0x8, enemyFlight, false},
  };
  for (const auto& c : cases) {
    cas->SetStatusBits(c.status, true);
    EXPECT_EQ(cas->ScoreTarget(c.target, 0, 20.0f) > 0, c.scores) << c.what;
  }
}

TEST_F(FlightCombatTest, TheTacticTestsOfFlights) {
  AirTactics(12);
  FlightClass* flight = AddFlight(1, 10, 10, 7);
  FlightClass* bandit = AddFlight(2, 20, 10, 7);
  FlightClass* tanker = AddFlight(1, 12, 10, 28);
  Load(flight, {{1, kMissile, 2}});
  // Without a target the fights (1, 2) and the mission target's tactic fail; 3 without a refuel.
  flight->SetMissionTargetId(bandit->Id());
  EXPECT_EQ(flight->ChooseTactic(), 5);
  flight->SetFlag1000000(true);
  flight->SetTankerId(tanker->Id());
  tanker->SetTactic(1);
  EXPECT_EQ(flight->ChooseTactic(), 3) << "a pending refuel with a tanker taking receivers";
  tanker->SetTactic(2);
  EXPECT_EQ(flight->ChooseTactic(), 5);
  EXPECT_EQ(flight->GetUnitFlags() & UnitFlag::refuelAsked, 0u) << "the stale refuel request is dropped";
  EXPECT_EQ(flight->ChooseTactic(), 5) << "and tactic 3 is not chosen again";

  flight->SetTarget(bandit);
  flight->SetEngaged(true);
  EXPECT_EQ(flight->ChooseTactic(), 1);
  EXPECT_EQ(flight->CheckTactic(4), 5) << "its target is its mission target";

  // The columns: the engaged condition, the fuel minimum, the odds minimum, weapons, the range.
  TacticsTable table = GetTacticsTable();
  table.entries[1].conditions[1] = 0;  // needs not engaged
  table.entries[2].minimum2 = 1;       // needs fuel
  table.entries[5].minimum1 = 60;      // odds when engaged
  table.entries[6].supplyRule = 1;     // weapons for the role
  table.entries[8].rangeMin = 0;
  table.entries[8].rangeMax = 5;
  SetTacticsTable(table);
  flight->SetOdds(50);
  const struct {
    int tactic;
    bool passes;
  } cases[] = {{1, false}, {2, true}, {5, false}, {6, true}, {8, false}};
  for (const auto& c : cases) {
    flight->ChooseTactic();  // a new choice
    EXPECT_EQ(flight->CheckTactic(c.tactic) != 0, c.passes) << "tactic " << c.tactic;
  }
  flight->SetFuelUsed(10000);
  flight->ChooseTactic();
  EXPECT_EQ(flight->CheckTactic(2), 0) << "out of fuel";
  Load(flight, {{1, kCannon, 0}});
  flight->ChooseTactic();
  EXPECT_EQ(flight->CheckTactic(6), 0) << "nothing loaded";
}

TEST_F(FlightCombatTest, TheBestVehicleWeaponIsTheLoadedOneScoringMostTheFirstOfEquals) {
  FlightClass* flight = AddFlight(1, 10, 10, 7);
  int hardpoint = 7;
  EXPECT_EQ(flight->GetBestVehicleWeapon(0, kFullDamage, MoveAir, 1, &hardpoint), 0) << "no loadouts";
  EXPECT_EQ(hardpoint, -1);
  Load(flight, {{0, kCannon, 100}, {2, kMissile, 0}, {3, kMissile, 2}, {4, kMissile, 2}});
  EXPECT_EQ(flight->GetBestVehicleWeapon(0, kFullDamage, MoveAir, 1, &hardpoint), kMissile);
  EXPECT_EQ(hardpoint, 3) << "the empty hardpoint 2 does not count; 3 before 4";
  EXPECT_EQ(flight->GetBestVehicleWeapon(0, kFullDamage, MoveNaval, 1, &hardpoint), 0) << "nothing hits ships";
  EXPECT_EQ(hardpoint, -1);
}

// Fired from hardpoint h, the mirror (last loaded + 1 - h) fires the same when it holds the weapon;
// never the firing hardpoint itself, and the gun on 0 with hardpoint 15 loaded has none (16 lies
// past the hardpoints). A hardpoint of the aircraft's mask fires its rate, any other all it holds.
TEST_F(FlightCombatTest, AMirrorHardpointFiresWithItsPairButNeverItselfAndTheGunHasNone) {
  g_bHitProbsCorr = false;
  UnitData(kFlightUnit).VehicleType[0] = kTankVehicle - 100;
  Vehicle(kTankVehicle).HardpointMask = 0x2;  // hardpoint 1
  Weapon(kCannonWeapon).HitChance[MoveTracked] = 50;
  Weapon(kSamWeapon).HitChance[MoveTracked] = 0;
  using Hardpoints = std::initializer_list<std::tuple<int, int, int>>;
  const struct {
    const char* what;
    Hardpoints hardpoints;
    int movementType;
    int weapon, shots;
    int left[5];
  } cases[] = {
      {"a pair on 1 and 4", Hardpoints{{1, kMissile, 2}, {4, kMissile, 2}}, MoveAir, kMissile, 2 * 2, {0, 1, 0, 0, 1}},
      {"1 without its pair on 4", Hardpoints{{1, kMissile, 2}, {4, kCannon, 100}}, MoveAir, kMissile, 2, {0, 1, 0, 0, 100}},
      {"1 alone: its mirror is itself", Hardpoints{{1, kMissile, 3}}, MoveAir, kMissile, 2, {0, 2, 0, 0, 0}},
      {"outside the mask all rounds, 2 with 4", Hardpoints{{2, kMissile, 2}, {4, kMissile, 2}, {5, kCannon, 1}}, MoveAir,
       kMissile, 2 * 2 * 2, {0, 0, 0, 0, 0}},
      {"the gun with 15 loaded", Hardpoints{{0, kCannon, 100}, {15, kMissile, 1}}, MoveTracked, kCannon, 2 * 2,
       {98, 0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    FlightClass* flight = AddFlight(1, 10, 10, 22);
    Load(flight, c.hardpoints);
    int16_t weapons[8] = {};
    uint8_t shots[8] = {};
    ASSERT_EQ(flight->CollectWeapons(kFullDamage, c.movementType, weapons, shots, 3), 1) << c.what;
    EXPECT_EQ(weapons[0], c.weapon) << c.what;
    EXPECT_EQ(shots[0], c.shots) << c.what << " (two aircraft on one loadout)";
    for (int h = 0; h < 5; ++h) EXPECT_EQ(flight->GetWeaponCount(h, 0), c.left[h]) << c.what << ", hardpoint " << h;
  }
  FlightClass* empty = AddFlight(1, 10, 10, 22);
  int16_t weapons[8] = {};
  uint8_t shots[8] = {};
  EXPECT_EQ(empty->CollectWeapons(kFullDamage, MoveAir, weapons, shots, 3), 0) << "nothing to fire";
}

TEST_F(FlightCombatTest, WithCorrectedHitChancesACloseAirShotIsTakenAboutOnceInTen) {
  platform::Srand(5);
  FlightClass* flight = AddFlight(1, 10, 10, 7);
  Load(flight, {{0, kCannon, 250}});
  int attacks = 0;
  for (int i = 0; i < 1000; ++i) {
    flight->GetLoadout(0)->WeaponCount[0] = 250;
    int16_t weapons[8] = {};
    uint8_t shots[8] = {};
    attacks += flight->CollectWeapons(kFullDamage, MoveAir, weapons, shots, 0);
  }
  EXPECT_GT(attacks, 60);
  EXPECT_LT(attacks, 140);
  g_bHitProbsCorr = false;
  int16_t weapons[8] = {};
  uint8_t shots[8] = {};
  EXPECT_EQ(flight->CollectWeapons(kFullDamage, MoveAir, weapons, shots, 0), 1) << "uncorrected, every time";
}

TEST_F(FlightCombatTest, AFlightThatLostItsTargetIsDisengagedOnItsNextCombatStep) {
  FlightClass* flight = AddFlight(1, 10, 10, 7);
  FlightClass* bandit = AddFlight(2, 11, 10, 7);
  flight->SetTarget(bandit);
  flight->SetEngaged(true);
  flight->SetFlag4000(true);
  bandit->SetDead(true);
  EXPECT_EQ(flight->DoCombat(), 0);
  EXPECT_EQ(flight->GetUnitFlags() & (UnitFlag::engaged | UnitFlag::canFire), 0u);
  EXPECT_EQ(flight->GetTargetId(), vuNullId);
  EXPECT_EQ(flight->GetLastCombat(), Now());
  EXPECT_EQ(flight->GetCombatCheckInterval(), 30000u);
}

// A fighter in reach of an enemy fighter takes it as its target, engaged, and chooses a tactic;
// the search runs once per update step, and only in the air.
TEST_F(FlightCombatTest, TheSearchTakesTheEnemyInReachOncePerUpdateStep) {
  AirTactics(10);
  gCampAIInputs.AirSearchDistance = 60;
  UnitData(kFlightUnit).Detection[MoveAir] = 30;
  FlightClass* flight = AddFlight(1, 10, 10, 7);
  FlightClass* bandit = AddFlight(2, 13, 10, 7);
  Load(flight, {{1, kMissile, 2}});
  Load(bandit, {{1, kMissile, 2}});
  flight->SetYPR(1.5707963f, 0.0f, 0.0f);  // facing east, at the bandit
  bandit->SetYPR(-1.5707963f, 0.0f, 0.0f);
  flight->SetEmitting(true);
  ASSERT_EQ(flight->ChooseTarget(), 1);
  EXPECT_EQ(flight->GetTargetId(), bandit->Id());
  EXPECT_TRUE(flight->IsEngaged());
  EXPECT_EQ(flight->GetTactic(), 1);
  flight->SetTarget(nullptr);
  EXPECT_EQ(flight->ChooseTarget(), 1) << "searched already in this step: the engaged bit";
  EXPECT_EQ(flight->GetTargetId(), vuNullId);
  flight->ClearUpdated();
  flight->SetUnitAltitude(0);
  EXPECT_EQ(flight->ChooseTarget(), 0) << "on the ground";
}

// The assigned target wins on its score + 1: even one the flight scores 0 (here it carries
// nothing that could hit it) becomes the target, and the diversion goes on.
TEST_F(FlightCombatTest, AnAssignedTargetScoredZeroStillBecomesTheTarget) {
  gCampAIInputs.AirSearchDistance = 5;
  FlightClass* flight = AddFlight(1, 10, 10, 7);
  FlightClass* bandit = AddFlight(2, 40, 10, 7);
  flight->SetAssignedTarget(bandit->Id());
  flight->ChooseTarget();
  EXPECT_EQ(flight->GetTargetId(), bandit->Id());
  EXPECT_EQ(flight->GetAssignedTargetId(), bandit->Id()) << "the diversion goes on";
}

TEST_F(FlightCombatTest, TheRouteThreatsAreTheSpottedEnemyEmittersNearTheRouteEachOnce) {
  FlightClass* flight = AddFlight(1, 5, 5, 7);
  flight->AddUnitWP(5, 5, 20000, 500.0f, Now(), 0, 0);
  flight->AddUnitWP(55, 5, 20000, 500.0f, Now() + 60000, 0, 0);
  flight->AddUnitWP(55, 55, 20000, 500.0f, Now() + 120000, 0, 0);
  UnitData(kAirDefenseBattalion).Detection[MoveAir] = 20;
  auto site = [&](uint8_t owner, int16_t x, int16_t y, bool spotted) {
    auto* unit = AddUnit<TestGroundUnit>(kAirDefenseBattalion, x, y, owner);
    unit->SetEmitting(true);
    if (spotted) unit->SetSpotted(1, Now(), false);
    return unit;
  };
  UnitClass* near = site(2, 30, 30, true);     // within 40 of both legs
  UnitClass* far = site(2, 10, 60, true);      // beyond 40 of every sample
  UnitClass* unseen = site(2, 20, 10, false);  // near, never spotted
  UnitClass* own = site(1, 20, 10, true);
  std::unique_ptr<VortanPrivateList> threats(flight->ListRouteThreats());
  ASSERT_NE(threats, nullptr);
  EXPECT_NE(threats->Find(near->Id()), nullptr);
  EXPECT_EQ(threats->Find(far->Id()), nullptr);
  EXPECT_EQ(threats->Find(unseen->Id()), nullptr);
  EXPECT_EQ(threats->Find(own->Id()), nullptr);
  int count = 0;
  VuListIterator walk(threats.get());
  for (VuEntity* e = walk.GetFirst(); e != nullptr; e = walk.GetNext()) ++count;
  EXPECT_EQ(count, 1) << "each emitter once";
}

}  // namespace
