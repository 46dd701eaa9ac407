// Who sees whom and who can shoot whom: radar range codes, detection ranges by day and night, the
// detection test's cases, weapon counts, the slot weapon queries and the air-defence arcs.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "UnitWorld.h"
#include "campaign/Campaign.h"
#include "campaign/core/CampaignSimHooks.h"
#include "campaign/teams/Team.h"
#include "platform/Rand.h"

namespace {

// Grid cell edge in the unit of the envelope hook's reach, so 10 * kCell puts that reach ten cells
// out. With the sam at x 10, a flight at x 15 is inside it and one at x 30, twenty cells away, is
// beyond it.
constexpr float kCell = 3279.98f;

// Installs one fixed set of simulation hooks around each test, so that ranges depend on the class
// data and positions the test sets. The hooks are global: they go in after the base world is up
// and come out before it is torn down.
class UnitDetectionTest : public UnitWorldTest {
 protected:
  void SetUp() override {
    UnitWorldTest::SetUp();
    CampaignSimHooks hooks;
    // Ground at height 0 everywhere keeps terrain out of the comparison between a flight's
    // altitude and the detector.
    hooks.terrainMEA = [](float, float) { return 0.0f; };
    hooks.vehicleRadarHalfAngle = [](int) { return 0.5f; };
    hooks.samEnvelope = [](int, float* floor, float* ceiling, float* reach) {
      *floor = 1000.0f;
      *ceiling = 40000.0f;
      *reach = 10 * kCell;
      return true;
    };
    SetCampaignSimHooks(hooks);
  }
  void TearDown() override {
    // An empty set of hooks replaces these, or the next test would still run against this
    // envelope.
    SetCampaignSimHooks({});
    UnitWorldTest::TearDown();
  }
};

// The three points fit 250 + (code - 250) * 50: 250 stands for itself, 251 gives 300 and 255 gives
// 500.
TEST_F(UnitDetectionTest, RadarRangeCodesDecode) {
  UnitClassData& data = UnitData(kAirDefenseBattalion);
  data.Detection[0] = 250;
  data.Detection[1] = 251;
  data.Detection[2] = 255;
  auto* sam = AddUnit<TestGroundUnit>(kAirDefenseBattalion, 5, 5, 1);
  EXPECT_EQ(sam->GetRadarRange(0), 250);
  EXPECT_EQ(sam->GetRadarRange(1), 300);
  EXPECT_EQ(sam->GetRadarRange(2), 500);
}

TEST_F(UnitDetectionTest, WithoutRadarABattalionSeesByEyeShorterAtNight) {
  auto* sam = AddUnit<TestGroundUnit>(kAirDefenseBattalion, 5, 5, 1);
  TheCampaign.SetCurrentTime(12 * kCampaignHour);
  EXPECT_EQ(sam->GetDetectionRange(MoveAir), 16);
  TheCampaign.SetCurrentTime(kCampaignHour);
  EXPECT_EQ(sam->GetDetectionRange(MoveAir), 4);
  // The clock still stands at 1 hour, so the full 40 also shows that a range from the class data
  // is not cut at night as the eye's 16 is, down to 4.
  UnitData(kAirDefenseBattalion).Detection[MoveAir] = 40;
  EXPECT_EQ(sam->GetDetectionRange(MoveAir), 40);
  auto* brigade = AddUnit<TestGroundUnit>(kBrigade, 5, 5, 1);
  EXPECT_EQ(brigade->GetDetectionRange(MoveAir), 0) << "only real units detect";
}

TEST_F(UnitDetectionTest, TheDetectionTestsCases) {
  UnitData(kAirDefenseBattalion).Detection[MoveAir] = 40;
  UnitData(kAirDefenseBattalion).Detection[MoveTracked] = 6;
  auto* sam = AddUnit<TestGroundUnit>(kAirDefenseBattalion, 10, 10, 1);
  auto* tank = AddUnit<TestGroundUnit>(kArmorBattalion, 15, 10, 2);
  EXPECT_EQ(sam->CanDetect(tank), 2) << "a target that is no flight, in range";
  // Moves the tank from 5 to 7 cells away, across the tracked range of 6 set above; the air range
  // of 40 must not help here.
  tank->SetGridLocation(17, 10);
  EXPECT_EQ(sam->CanDetect(tank), 0) << "beyond 6 cells";

  auto* flight = AddUnit<TestAirUnit>(kFlightUnit, 20, 10, 2);
  flight->SetUnitAltitude(20000);
  struct Case {
    const char* name;
    int16_t x;
    float headingDifference;  // degrees
    int expected;
  };
  // Distances run along x from the sam at 10: x 20 is 10 cells, x 40 is 30 cells and x 52 is 42
  // cells, just past the radar's 40. The answer is 1 for sight, 2 for radar and 0 for unseen, and
  // the two heading cases share one distance so that only the angle decides.
  const Case cases[] = {
      {"within sight", 20, 0.0f, 1},
      {"beyond sight, on radar", 40, 0.0f, 2},
      {"beam notch at 90 degrees", 40, 90.0f, 0},
      {"80 degrees is no notch", 40, 80.0f, 2},
      {"beyond radar", 52, 0.0f, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    flight->SetGridLocation(c.x, 10);
    flight->SetUnitAltitude(20000);
    flight->SetYPR(c.headingDifference * std::numbers::pi_v<float> / 180.0f, 0.0f, 0.0f);
    EXPECT_EQ(sam->CanDetect(flight), c.expected);
  }
  UnitData(kFlightUnit).Flags = 0x20;
  // Back at 30 cells with heading 0, where the radar case above answered 2, so the 0 that follows
  // comes from the flag alone.
  flight->SetGridLocation(40, 10);
  flight->SetYPR(0.0f, 0.0f, 0.0f);
  EXPECT_EQ(sam->CanDetect(flight), 0) << "stealthy to an aggregated detector";
  sam->SetAggregate(false);
  EXPECT_EQ(sam->CanDetect(flight), 2);
}

TEST_F(UnitDetectionTest, HardpointCountsFollowSupply) {
  // A hardpoint names its weapon by the class number less 100, and GetWeaponId returns that same
  // reduced number.
  Vehicle(kTankVehicle).Weapon[0] = kCannonWeapon - 100;
  Vehicle(kTankVehicle).Weapons[0] = 2;
  Vehicle(kTankVehicle).Weapon[1] = kCannonWeapon - 100;
  Vehicle(kTankVehicle).Weapons[1] = 3;
  auto* tank = AddUnit<TestGroundUnit>(kArmorBattalion, 10, 10, 1);
  // The count at low supply depends on random draws, so a fixed seed makes the twenty tries
  // repeatable; the limit of 19 leaves room for one lucky draw.
  platform::Srand(1);
  tank->supply = 0;
  int zeros = 0;
  for (int i = 0; i < 20; ++i) zeros += tank->GetWeaponCount(0, 0) == 0 ? 1 : 0;
  EXPECT_GE(zeros, 19) << "supply 0 keeps a count of 2 only when rand() % 100 is 0";
  tank->supply = 50;
  // Three weapons at half supply come to 1.5, and the answer is the whole part, 1.
  EXPECT_EQ(tank->GetWeaponCount(1, 0), 1);
  tank->supply = 100;
  EXPECT_EQ(tank->GetWeaponCount(0, 0), 2);
  EXPECT_EQ(tank->GetWeaponId(1, 0), kCannonWeapon - 100);
}

TEST_F(UnitDetectionTest, SlotWeaponQueriesTakeTheBestLoadedWeapon) {
  WeaponClassData& cannon = Weapon(kCannonWeapon);
  cannon.Range = 3;
  cannon.Strength = 20;
  cannon.FireRate = 2;
  cannon.HitChance[MoveTracked] = 40;
  Vehicle(kTankVehicle).Weapon[0] = kCannonWeapon - 100;
  Vehicle(kTankVehicle).Weapons[0] = 10;
  Vehicle(kTankVehicle).HitChance[MoveTracked] = 5;
  auto* tank = AddUnit<TestGroundUnit>(kArmorBattalion, 10, 10, 1);
  tank->InitRoster();
  // The weapon's 40 and the vehicle's own 5 add up to 45, but only within the weapon's range of 3;
  // at 4 the vehicle's share is lost as well.
  EXPECT_EQ(tank->GetVehicleHitChance(0, MoveTracked, 2), 45);
  EXPECT_EQ(tank->GetVehicleHitChance(0, MoveTracked, 4), 0) << "out of reach";
  EXPECT_EQ(tank->GetVehicleRange(0, MoveTracked, nullptr), 3);
  EXPECT_EQ(tank->GetBestWeaponRange(MoveTracked, nullptr), 3);
  EXPECT_EQ(tank->GetVehicleRange(0, MoveAir, nullptr), 0) << "no hit chance against air";
  // The strength of one vehicle is taken as the unit of measure, so the checks below test the
  // factor of five vehicles and the team's skill without fixing the formula itself.
  const int strength = tank->GetVehicleCombatStrength(0, MoveTracked, 2);
  EXPECT_GT(strength, 0);
  // A new team's land skill is 80 percent.
  EXPECT_EQ(tank->CombatStrength(MoveTracked, 2), static_cast<int>(std::lround(strength * 5 * 0.8))) << "five vehicles";
  TeamInfo[1]->Data().skill[TeamSkillIndex(UnitCategory::land)] = 100;
  EXPECT_EQ(tank->CombatStrength(MoveTracked, 2), strength * 5) << "five vehicles, skill 1";
  int hardpoint = 7;
  EXPECT_EQ(tank->GetBestVehicleWeapon(0, tank->GetDamageModifiers(), MoveTracked, 2, &hardpoint), 0)
      << "the tank's own modifiers: no damage type 0 score";
  // The estimates use the battalion's class data instead of its vehicles, so these values differ
  // on purpose from the cannon's range of 3.
  UnitData(kArmorBattalion).WeaponRange[MoveTracked] = 4;
  UnitData(kArmorBattalion).HitChance[MoveTracked] = 60;
  UnitData(kArmorBattalion).Strength[MoveTracked] = 9;
  // The divisor is the class range plus one: (1.25 - 2 / 5) * 60 = 51. The hit chance is already 0
  // at range 4, while the strength estimate still gives its full 9 there and drops to 0 at 5.
  EXPECT_EQ(tank->EstimateHitChance(MoveTracked, 2), static_cast<int>(std::lround((1.25 - 2.0 / 5) * 60)));
  EXPECT_EQ(tank->EstimateHitChance(MoveTracked, 4), 0);
  EXPECT_EQ(tank->EstimateCombatStrength(MoveTracked, 4), 9);
  EXPECT_EQ(tank->EstimateCombatStrength(MoveTracked, 5), 0);
}

TEST_F(UnitDetectionTest, SurfaceToAirMissilesReachOnlyInsideTheirEnvelope) {
  WeaponClassData& missile = Weapon(kSamWeapon);
  missile.Range = 30;
  missile.HitChance[MoveAir] = 70;
  Vehicle(kSamVehicle).Weapon[0] = kSamWeapon - 100;
  Vehicle(kSamVehicle).Weapons[0] = 4;
  auto* sam = AddUnit<TestGroundUnit>(kAirDefenseBattalion, 10, 10, 1);
  auto* flight = AddUnit<TestAirUnit>(kFlightUnit, 15, 10, 2);
  struct Case {
    const char* name;
    int16_t x;
    int altitude;
    int range;
  };
  // Inside the reach the floor is the hook's 1000, so 500 fails and 5000 passes. Twenty cells out,
  // twice the reach, the floor lies between 2500 and 3500. A failed envelope answers 0, otherwise
  // the missile's own range of 30 comes back.
  const Case cases[] = {
      {"inside the reach, above the floor", 15, 5000, 30},
      {"inside the reach, below the floor", 15, 500, 0},
      {"above the ceiling", 15, 45000, 0},
      {"beyond the reach the floor rises", 30, 2500, 0},
      {"beyond the reach, high enough", 30, 3500, 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    flight->SetGridLocation(c.x, 10);
    flight->SetUnitAltitude(c.altitude);
    EXPECT_EQ(sam->GetVehicleRange(0, MoveAir, flight), c.range);
  }
  EXPECT_EQ(sam->GetVehicleRange(0, MoveAir, nullptr), 30) << "no target, no envelope";
}

TEST_F(UnitDetectionTest, ArcsOfUnitsThatAreNoAirDefence) {
  auto* flight = AddUnit<TestAirUnit>(kFlightUnit, 15, 10, 2);
  // Starting at 1 tells a written angle from an untouched one: the flight gets the full circle
  // from 0 to 2 pi, while the tank's call leaves both as they were.
  float start = 1.0f, end = 1.0f;
  EXPECT_EQ(flight->GetNumberOfArcs(), 0);
  flight->GetArcAngle(0, &start, &end);
  EXPECT_EQ(start, 0.0f);
  EXPECT_FLOAT_EQ(end, 2.0f * std::numbers::pi_v<float>);
  auto* tank = AddUnit<TestGroundUnit>(kArmorBattalion, 10, 10, 1);
  start = end = 1.0f;
  tank->GetArcAngle(0, &start, &end);
  EXPECT_EQ(start, 1.0f) << "a battalion that does not qualify leaves the angles";
  EXPECT_EQ(tank->GetAirDefenseSite(3, true), nullptr);
}

TEST_F(UnitDetectionTest, SignaturesComeFromTheSlotZeroVehicle) {
  Vehicle(kSamVehicle).RCSfactor = 0.5f;
  Vehicle(kSamVehicle).RadarType = 7;
  auto* sam = AddUnit<TestGroundUnit>(kAirDefenseBattalion, 10, 10, 1);
  EXPECT_FLOAT_EQ(sam->GetRCSFactor(), 0.5f);
  EXPECT_FLOAT_EQ(sam->GetIRFactor(), 0.5625f);
  Vehicle(kSamVehicle).IRSignature = 64;
  EXPECT_FLOAT_EQ(sam->GetIRFactor(), 0.5625f);
  // The factor is 0.5625 with the signature the fixture leaves and also with 64, so it is this
  // drop to 8 that shows the field being read.
  Vehicle(kSamVehicle).IRSignature = 8;
  EXPECT_FLOAT_EQ(sam->GetIRFactor(), 0.15f);
  EXPECT_EQ(sam->GetRadarType(), 7);
  auto* tank = AddUnit<TestGroundUnit>(kArmorBattalion, 10, 10, 1);
  EXPECT_EQ(tank->GetRadarType(), 0) << "no radar slot";
}

}  // namespace
