// The aircraft's 3D model animation: the surfaces of both numbering layouts at two speeds,
// flaperons and tailerons, the leading-edge flap kinds and their lock, the swing wing's hysteresis,
// the nozzle stages of local and remote aircraft, the drag chute, the gear's travel, the wheels
// and the exterior lights of each kind of aircraft.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "AircraftTestSupport.h"
#include "TempFolder.h"
#include "app/ConfigVars.h"
#include "app/GlobalSettings.h"
#include "app/PlayerOptions.h"
#include "platform/Rand.h"
#include "platform/desktop/Haptic.h"
#include "sim/aircraft/AircraftEffectHooks.h"
#include "sim/airframe/AeroData.h"
#include "sim/input/DeviceSlots.h"
#include "sim/input/ForceFeedback.h"
#include "sim/core/objects/SimDriver.h"
#include "vu/core/VuSessionEntity.h"

namespace simtest {
namespace {

// DOF values are in radians while the tables give degrees, so expected angles are multiplied by
// this factor before the comparison.
constexpr float kDeg = 0.01745329f;
// The rest angles of the three legs in degrees. They differ, so a leg that took its angle from
// another leg's row would show up in the comparison.
constexpr float kRestAngles[3] = {80.0f, 85.0f, 88.0f};

// Holds the aero data that the animated aircraft reads. A test first adjusts aux_ or input_, then
// takes an aircraft from Aircraft(), sets the airframe's state, and runs AnimateModel once per
// simulated frame. The results are read back from the aircraft's DOFs, switches and status bits.
// The frame time and the avionics setting are globals, so they are saved in SetUp and put back in
// TearDown.
class AnimationTest : public AircraftTest {
 protected:
  void SetUp() override {
    AircraftTest::SetUp();
    savedFrame_ = gMajorFrameSec;
    savedRealistic_ = IsRealisticAvionics();
    // Rates per second turn into steps per frame through this value: 5 degrees per second moves a
    // surface 0.25 degrees a frame.
    gMajorFrameSec = 0.05f;
    // Fast surfaces unless a test asks for the rates.
    aux_.tefRate = aux_.lefRate = aux_.canopyRate = aux_.WingFoldRate = aux_.HookSpeed = 1.0e6f;
    // With these kinds at 0 the flaps, flaperons, leading edges and roll-mixed elevators stay out
    // of the picture, and a test switches on just the one it examines.
    aux_.hasTef = 0;
    aux_.hasFlapperons = 0;
    aux_.hasLef = 0;
    aux_.elevatorRoll = 0;
    aux_.aileronMaxAngle = 20.0f;
    aux_.elevonMaxAngle = 25.0f;
    aux_.rudderMaxAngle = 30.0f;
    aux_.airbrakeMaxAngle = 60.0f;
    aux_.dragChuteMaxSpeed = 170.0f;
    aux_.sndDragChute = 217;
    aux_.sndFlapStart = aux_.sndFlapLoop = aux_.sndFlapEnd = -1;
    std::fill(std::begin(input_), std::end(input_), 0.0f);
    input_[AeroInput::numGear] = 3.0f;
    for (int leg = 0; leg < 3; ++leg) {
      // The gear rows lie one after another in the flat input array, so leg n starts n *
      // kGearRowSize floats after gearFirst.
      float* row = &input_[AeroInput::gearFirst + leg * AeroInput::kGearRowSize];
      row[AeroInput::GearColumn::z] = 5.0f;
      row[AeroInput::GearColumn::restAngle] = kRestAngles[leg];
      row[AeroInput::GearColumn::spare] = 1.0f;  // wheel radius
    }
  }
  void TearDown() override {
    gMajorFrameSec = savedFrame_;
    SetRealisticAvionics(savedRealistic_);
    AircraftTest::TearDown();
  }

  // The flag kComplexModel selects between the two DOF numbering layouts. acFlags is assigned
  // whole here, so a test that needs another flag, such as kSwingWing, must add it after this
  // call.
  AircraftClass* Aircraft(bool complex) {
    AircraftClass* a = Airborne(1);
    AirframeClass& af = *a->theAirframe;
    // The airframe points at the fixture's own data, so a later change to aux_ also reaches an
    // aircraft that was made earlier.
    af.auxaeroData = &aux_;
    af.inputData = input_;
    af.modelKind = AirframeClass::kFullModel;
    // At 100 knots the speed factor of the surfaces is exactly 1, so tests that leave vcas alone
    // see unreduced deflections.
    af.vcas = 100.0f;
    af.rpm = 0.8f;
    af.gearPos = 0.0f;
    af.flags |= AirframeClass::InAir;
    a->acFlags = complex ? AircraftClass::kComplexModel : 0;
    return a;
  }

  AuxAeroData aux_;
  float input_[AeroInput::count] = {};
  float savedFrame_ = 0.0f;
  bool savedRealistic_ = false;
  RecordingDrawable drawable_;
};

TEST_F(AnimationTest, SurfacesOfBothLayoutsDeflectLessAtSpeed) {
  struct Row {
    bool complex;
    float vcas;
  };
  for (const Row row : {Row{false, 100.0f}, Row{false, 300.0f}, Row{true, 100.0f}, Row{true, 300.0f}}) {
    AircraftClass* a = Aircraft(row.complex);
    AirframeClass& af = *a->theAirframe;
    af.vcas = row.vcas;
    af.pstick = 0.5f, af.rstick = 0.5f, af.ypedal = 0.5f;
    af.speedBrake = 0.5f;
    a->AnimateModel();
    // Deflection shrinks with the inverse of speed above 100 knots and is not enlarged below it.
    // At 300 knots k is 1/3, so half stick gives an elevator angle of 0.5 * 25 / 3 = 4.17 degrees
    // instead of 12.5.
    const float k = 100.0f / std::max(row.vcas, 100.0f);
    const float elevator = 0.5f * 25.0f * k * kDeg, aileron = 0.5f * 20.0f * k * kDeg, rudder = 0.5f * 30.0f * k * kDeg;
    SCOPED_TRACE(row.complex ? "complex" : "simple");
    SCOPED_TRACE(row.vcas);
    EXPECT_FLOAT_EQ(a->GetDOFValue(0), -elevator);
    EXPECT_FLOAT_EQ(a->GetDOFValue(1), -elevator);
    // The ailerons are DOFs 2 and 3 in the complex layout and 6 and 7 in the simple one. The two
    // sides move in opposite directions, unlike the elevators on DOFs 0 and 1, which share one
    // sign here.
    const int left = row.complex ? 2 : 6;
    EXPECT_FLOAT_EQ(a->GetDOFValue(left), aileron);
    EXPECT_FLOAT_EQ(a->GetDOFValue(left + 1), -aileron);
    if (row.complex) {
      EXPECT_FLOAT_EQ(a->GetDOFValue(4), -rudder);
      // The airbrake opens to 0.5 * 60 = 30 degrees at both speeds, since the speed factor does
      // not apply to it.
      for (int dof = 15; dof <= 18; ++dof) EXPECT_FLOAT_EQ(a->GetDOFValue(dof), 30.0f * kDeg);
    } else {
      // The simple layout has two rudder DOFs that turn the same way, with the opposite sign to
      // the complex layout's single rudder on DOF 4.
      EXPECT_FLOAT_EQ(a->GetDOFValue(8), rudder);
      EXPECT_FLOAT_EQ(a->GetDOFValue(9), rudder);
      EXPECT_FLOAT_EQ(a->GetDOFValue(10), 30.0f * kDeg);
    }
  }
}

TEST_F(AnimationTest, FlaperonsAddTheFlapsScheduleToTheAilerons) {
  aux_.hasFlapperons = 1;
  aux_.hasTef = 2;
  aux_.tefMaxAngle = 20.0f;
  aux_.maxFlapVcas = 200.0f;
  aux_.flapVcasRange = 100.0f;
  aux_.flapGearRelative = 1;
  struct Row {
    const char* what;
    float vcas, gearPos, range;
    bool altFlaps;
    float flap;  // degrees
  };
  // The flap share is (maxFlapVcas - vcas) / range, held between 0 and 1, times the gear position
  // when flapGearRelative is set. At 150 knots that is (200 - 150) / 100 = 0.5, so 10 of the 20
  // degrees, and 5 with the gear half down.
  const Row rows[] = {
      {"half the range, gear down", 150.0f, 1.0f, 100.0f, false, 10.0f},
      {"the gear half down halves them", 150.0f, 0.5f, 100.0f, false, 5.0f},
      {"the alternate flaps ignore the gear", 150.0f, 0.0f, 100.0f, true, 10.0f},
      {"above the range none", 250.0f, 1.0f, 100.0f, false, 0.0f},
      {"no range: full below the speed", 150.0f, 1.0f, 0.0f, false, 20.0f},
      {"no range: none above it", 250.0f, 1.0f, 0.0f, false, 0.0f},
  };
  for (const Row& row : rows) {
    aux_.flapVcasRange = row.range;
    AircraftClass* a = Aircraft(false);
    AirframeClass& af = *a->theAirframe;
    af.vcas = row.vcas;
    af.gearPos = row.gearPos;
    af.rstick = 0.25f;
    a->altFlapsSwitch = row.altFlaps ? 1 : 0;
    a->AnimateModel();
    const float k = 100.0f / std::max(row.vcas, 100.0f);
    const float aileron = 0.25f * 20.0f * k * kDeg;
    // The flap angle is added with the same sign on both sides and is not reduced by speed, while
    // the aileron part is reduced and opposed. For the first row the aileron part is 0.25 * 20 *
    // 2/3 = 3.33 degrees, which gives 13.33 on one side and 6.67 on the other.
    EXPECT_FLOAT_EQ(a->GetDOFValue(6), aileron + row.flap * kDeg) << row.what;
    EXPECT_FLOAT_EQ(a->GetDOFValue(7), -aileron + row.flap * kDeg) << row.what;
    // Guards the rows whose range is 0, where dividing by the range would give an infinity or a
    // NaN.
    EXPECT_TRUE(std::isfinite(a->GetDOFValue(6))) << row.what;
  }
}

TEST_F(AnimationTest, TaileronsMixRollIntoTheElevators) {
  aux_.elevatorRoll = 1;
  struct Row {
    float pstick, rstick, left, right;
  };
  // The left side takes pstick - rstick and the right side pstick + rstick, each limited to -1..1.
  // For the second row that is 0.5 - 1.0 = -0.5 and 0.5 + 1.0 = 1.5, cut to 1.0.
  for (const Row row : {Row{0.2f, 0.5f, -0.3f, 0.7f}, Row{0.5f, 1.0f, -0.5f, 1.0f}, Row{-0.8f, 0.6f, -1.0f, -0.2f}}) {
    AircraftClass* a = Aircraft(true);
    a->theAirframe->pstick = row.pstick;
    a->theAirframe->rstick = row.rstick;
    float left = 0.0f, right = 0.0f;
    // Calling the mixing directly gives angles that are positive for a positive pstick, whereas
    // elevator DOFs 0 and 1 take negative values for the same stick.
    a->ElevatorAngles(1.0f, &left, &right);
    EXPECT_NEAR(left, row.left * 25.0f * kDeg, 1e-6f);
    EXPECT_NEAR(right, row.right * 25.0f * kDeg, 1e-6f);
  }
}

TEST_F(AnimationTest, LeadingEdgeFlapsByKind) {
  aux_.lefMaxAngle = 20.0f;
  aux_.lefMaxMach = 0.4f;
  aux_.lefGround = -2.0f;
  struct Row {
    const char* what;
    int kind;
    bool inAir;
    float alpha, mach, tefCmd, expected;  // degrees
  };
  // The command of 7 degrees is set for all rows but shows for kind 1 alone. Kind 4 looks just at
  // whether the trailing-edge command is on: 10 degrees there opens the leading edge to its full
  // 20. Kind 2 limits alpha to 0..lefMaxAngle.
  const Row rows[] = {
      {"kind 1 follows the command", 1, true, 5.0f, 0.9f, 0.0f, 7.0f},
      {"kind 4 opens fully with the flaps", 4, true, 5.0f, 0.9f, 10.0f, 20.0f},
      {"kind 4 closes without them", 4, true, 5.0f, 0.9f, 0.0f, 0.0f},
      {"kind 2 follows alpha", 2, true, 8.0f, 0.3f, 0.0f, 8.0f},
      {"kind 2 up to its maximum", 2, true, 30.0f, 0.3f, 0.0f, 20.0f},
      {"kind 2 never below 0", 2, true, -4.0f, 0.3f, 0.0f, 0.0f},
      {"on the ground the ground angle", 2, false, 8.0f, 0.1f, 0.0f, -2.0f},
      {"another kind by Mach", 3, true, 8.0f, 0.3f, 0.0f, 10.0f},
      {"another kind at low Mach in full", 3, true, 8.0f, 0.1f, 0.0f, 20.0f},
      {"past the Mach limit in", 3, true, 8.0f, 0.9f, 0.0f, 0.0f},
  };
  for (const Row& row : rows) {
    aux_.hasLef = row.kind;
    AircraftClass* a = Aircraft(false);
    AirframeClass& af = *a->theAirframe;
    af.lefCmd = 7.0f;
    af.tefCmd = row.tefCmd;
    af.alpha = row.alpha;
    af.mach = row.mach;
    // Aircraft() sets InAir, so the ground row has to clear it. Alpha is 8 degrees in that row, so
    // a result of -2 proves that the ground angle replaces the alpha schedule.
    if (!row.inAir) af.flags &= ~AirframeClass::InAir;
    a->AnimateModel();
    // The angle is kept per wing in leadingEdge and is also written to the model, on DOFs 21 and
    // 22 in the simple layout. The complex layout uses DOFs 9 and 10.
    EXPECT_NEAR(a->leadingEdge[0], row.expected * kDeg, 1e-6f) << row.what;
    EXPECT_NEAR(a->leadingEdge[1], row.expected * kDeg, 1e-6f) << row.what;
    EXPECT_NEAR(a->GetDOFValue(22), row.expected * kDeg, 1e-6f) << row.what;
    EXPECT_NEAR(a->GetDOFValue(21), row.expected * kDeg, 1e-6f) << row.what;
  }
}

TEST_F(AnimationTest, TheLockHoldsTheLeadingEdgesAndWingDamageOverridesThem) {
  aux_.hasLef = 2;
  aux_.lefMaxAngle = 20.0f;
  aux_.lefMaxMach = 0.4f;
  // Replaces the fixture's very fast rate, so that one frame after unlocking the surface is still
  // on its way: 3 + 5 * 0.05 = 3.25 degrees, not yet the 10 of alpha.
  aux_.lefRate = 5.0f;
  SetRealisticAvionics(true);
  AircraftClass* a = Aircraft(true);
  AirframeClass& af = *a->theAirframe;
  af.alpha = 10.0f;
  af.mach = 0.3f;
  // Gives the two sides different starting angles, so holding them is distinguishable both from
  // moving to alpha and from setting both sides alike.
  a->SetDOF(9, 3.0f * kDeg);
  a->SetDOF(10, 4.0f * kDeg);
  a->lefLockSwitch = 1;
  a->AnimateModel();
  EXPECT_FLOAT_EQ(a->GetDOFValue(9), 3.0f * kDeg) << "locked where they were";
  EXPECT_FLOAT_EQ(a->GetDOFValue(10), 4.0f * kDeg);
  a->lefLockSwitch = 0;
  a->AnimateModel();
  EXPECT_NEAR(a->GetDOFValue(9), (3.0f + 5.0f * 0.05f) * kDeg, 1e-6f) << "unlocked: towards alpha at lefRate";
  // Damage is looked up when LeadingEdgeAngle is called, so no further AnimateModel is needed.
  // Flag 0x2 affects the left wing alone, and the right one still returns its animated angle.
  a->damageFlags = 0x2;
  a->wingDamage[0] = 0.3f;
  EXPECT_FLOAT_EQ(a->LeadingEdgeAngle(0), 0.3f) << "the left wing's final damage";
  EXPECT_NEAR(a->LeadingEdgeAngle(1), a->leadingEdge[1], 1e-6f);
  a->damageFlags = 0x20;
  a->wingDamage[1] = -0.2f;
  EXPECT_FLOAT_EQ(a->LeadingEdgeAngle(1), -0.2f) << "both wings";
}

TEST_F(AnimationTest, TheSwingWingSweepsWithAMargin) {
  gMajorFrameSec = 20.0f;  // 100 degrees a frame: every move arrives
  struct Row {
    const char* what;
    float mach, before;  // degrees
    float after;         // radians
  };
  // The expected values are 50 degrees (0.8727), 25 degrees (0.4363) and 0. At Mach 0.75 the
  // result depends on where the wing stands: fully back it stays back, but from forward it goes to
  // the middle.
  const Row rows[] = {
      {"fast: back", 0.85f, 0.0f, 0.8727f},
      {"at 0.75 already back stays back", 0.75f, 50.0f, 0.8727f},
      {"at 0.75 forward goes to mid", 0.75f, 0.0f, 0.4363f},
      {"at 0.55 forward goes to mid", 0.55f, 0.0f, 0.4363f},
      {"at 0.55 at mid comes forward", 0.55f, 25.0f, 0.0f},
      {"slow: forward", 0.3f, 50.0f, 0.0f},
  };
  for (const bool complex : {true, false}) {
    // The wing's own DOF is followed by seven more that must carry the same angle: 50 to 56 for
    // DOF 49, and 12 to 18 for DOF 11.
    const int dof = complex ? 49 : 11, copies = complex ? 50 : 12;
    for (const Row& row : rows) {
      AircraftClass* a = Aircraft(complex);
      a->acFlags |= AircraftClass::kSwingWing;
      a->theAirframe->mach = row.mach;
      // The wing's present DOF is the memory of the hysteresis, so the position before the frame
      // is set up through it.
      a->SetDOF(dof, row.before * kDeg);
      a->AnimateModel();
      EXPECT_FLOAT_EQ(a->GetDOFValue(dof), row.after) << row.what;
      for (int i = 0; i < 7; ++i) EXPECT_FLOAT_EQ(a->GetDOFValue(copies + i), row.after) << row.what;
    }
  }
}

TEST_F(AnimationTest, NozzleStagesOfLocalAndRemoteAircraft) {
  struct Row {
    const char* what;
    bool local;
    float rpm;
    int burnerState;
    uint32_t nozzle, burnerSwitch;
    int stateAfter;
    float exhaust;  // -1: not written
  };
  // Switch 10 is a bit mask with one bit per nozzle stage. A local aircraft derives its stage from
  // rpm, and in burner its state becomes 11. A remote one has rpm 0 here and shows the stage of
  // its burner state, with 11 drawn as stage 10. In the last row the exhaust is 18 - 600 / 233 =
  // 15.42.
  const Row rows[] = {
      {"local at idle", true, 0.65f, 0, 1u << 0, 0, 0, -1.0f},
      {"local at 85 percent", true, 0.85f, 0, 1u << 2, 0, 0, -1.0f},
      {"local in light burner", true, 1.02f, 0, 1u << 9, 1, 11, 6.0f},
      {"local in full burner: the last stage", true, 1.4f, 0, 1u << 10, 1, 11, 0.0f},
      {"remote without burner", false, 0.0f, 2, 1u << 2, 0, 2, -1.0f},
      {"remote in burner: stage 11 shows 10", false, 0.0f, 11, 1u << 10, 1, 11, 0.0f},
      {"remote in light burner", false, 0.0f, 5, 1u << 5, 1, 5, 18.0f - 1.0f / 233.0f * 600.0f},
  };
  for (const Row& row : rows) {
    AircraftClass* a = Aircraft(true);
    a->theAirframe->rpm = row.rpm;
    if (!row.local) {
      a->SetAfterburnerState(row.burnerState);
      // An owner other than the local session makes the aircraft remote, which the assertion below
      // confirms before the result is judged.
      a->SetOwnerId(VU_ID(1, 4242));
    }
    ASSERT_EQ(a->IsLocal(), row.local);
    // Presets a marker, so rows without burner can prove that the six exhaust vertices were left
    // untouched.
    for (int i = 0; i < 6; ++i) a->SetVertexDOF(i, -1.0f);
    a->AnimateModel();
    EXPECT_EQ(a->GetSwitch(10), row.nozzle) << row.what;
    EXPECT_EQ(a->GetSwitch(0), row.burnerSwitch) << row.what;
    EXPECT_EQ(a->GetAfterburnerState(), row.stateAfter) << row.what;
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(a->GetVertexDOF(i), row.exhaust, 1e-4f) << row.what;
    a->SetOwnerId(vuLocalSessionEntity->Id());
  }
}

TEST_F(AnimationTest, TheDragChuteCollapsesWhenSlowAndTearsOffWhenFast) {
  aux_.dragChuteCd = 1.0f;
  AircraftClass* a = Aircraft(false);
  AirframeClass& af = *a->theAirframe;
  af.dragChute = 1;
  af.vcas = 120.0f;
  a->AnimateModel();
  EXPECT_EQ(a->GetSwitch(6), 1u);
  EXPECT_EQ(std::count(gSoundLog.sounds.begin(), gSoundLog.sounds.end(), 217), 1) << "deploying plays once";
  a->AnimateModel();
  EXPECT_EQ(std::count(gSoundLog.sounds.begin(), gSoundLog.sounds.end(), 217), 1);
  af.vcas = 15.0f;
  a->AnimateModel();
  EXPECT_EQ(af.dragChute, 2) << "collapsed below 20 kt";
  // Switch 6 carries the chute's state number itself: 1 deployed, 2 collapsed, 8 torn off.
  EXPECT_EQ(a->GetSwitch(6), 2u);

  // Fast: torn off when the generator's draw lies below (vcas - max) / 100.
  for (const uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
    // Looks ahead at the draw that AnimateModel will make, then seeds again so that it gets the
    // same number. This holds as long as the chute's draw is the first one in the frame; another
    // draw placed ahead of it would break the expectation.
    platform::Srand(seed);
    const float draw = static_cast<float>(platform::Rand()) / 32767.0f;
    platform::Srand(seed);
    // An earlier seed may have torn the chute off, so it is deployed afresh for each draw.
    af.dragChute = 1;
    af.vcas = 220.0f;
    a->AnimateModel();
    // The limit is (220 - 170) / 100 = 0.5, so a draw below one half tears the chute off.
    EXPECT_EQ(af.dragChute, draw < 0.5f ? 8 : 1) << "seed " << seed;
    EXPECT_EQ(a->GetSwitch(6), static_cast<uint32_t>(af.dragChute));
  }
}

TEST_F(AnimationTest, TheGearSwingsDownThroughItsTravel) {
  struct Row {
    float gearPos;
    float door, leg;  // shares of the rest angle
    uint32_t legSwitch, doorSwitch, doorOpenSwitch, downLight;
  };
  // The doors use the first half of the travel and the legs the second: door = min(1, 2 *
  // gearPos), leg = max(0, 2 * gearPos - 1). At 0.75 the doors are fully open and leg 0 stands at
  // 0.5 * 80 = 40 degrees. The gear-down light waits for the full travel.
  const Row rows[] = {
      {0.0f, 0.0f, 0.0f, 0, 0, 0, 0},
      {0.25f, 0.5f, 0.0f, 0, 1, 1, 0},
      {0.5f, 1.0f, 0.0f, 0, 1, 1, 0},
      {0.75f, 1.0f, 0.5f, 1, 1, 1, 0},
      {1.0f, 1.0f, 1.0f, 1, 1, 1, 1},
  };
  AircraftClass* a = Aircraft(true);
  AirframeClass& af = *a->theAirframe;
  for (const Row& row : rows) {
    af.gearPos = row.gearPos;
    a->AnimateModel();
    for (int leg = 0; leg < 3; ++leg) {
      SCOPED_TRACE(row.gearPos);
      // Per leg, the doors are DOFs 22 to 24 and the legs DOFs 19 to 21. The switches are 1 to 3
      // for the legs, 14 to 16 for the doors and 17 to 19 for the open doors.
      EXPECT_NEAR(a->GetDOFValue(22 + leg), row.door * kRestAngles[leg] * kDeg, 1e-6f);
      EXPECT_NEAR(a->GetDOFValue(19 + leg), row.leg * kRestAngles[leg] * kDeg, 1e-6f);
      EXPECT_EQ(a->GetSwitch(1 + leg), row.legSwitch);
      EXPECT_EQ(a->GetSwitch(14 + leg), row.doorSwitch);
      EXPECT_EQ(a->GetSwitch(17 + leg), row.doorOpenSwitch);
    }
    EXPECT_EQ(a->GetSwitch(4), row.downLight) << row.gearPos;
  }
  // Damage holds a door or a leg, shows a leg broken.
  af.gear[1].status = GearData::kDoorHeld | GearData::kDamaged;
  af.gear[2].status = GearData::kShownBroken | GearData::kBroken;
  // With the gear commanded up, an undamaged door and leg would stand at 0, so the 85 degrees
  // checked for leg 1 can come from its damage alone.
  af.gearPos = 0.0f;
  a->AnimateModel();
  EXPECT_NEAR(a->GetDOFValue(23), kRestAngles[1] * kDeg, 1e-6f) << "the held door stays open";
  EXPECT_NEAR(a->GetDOFValue(20), kRestAngles[1] * kDeg, 1e-6f) << "the held leg stays down";
  EXPECT_EQ(a->GetSwitch(16), 0u) << "a leg shown broken has no door";
  EXPECT_EQ(a->GetSwitch(19), 1u) << "but its open door";
  af.gearPos = 1.0f;
  a->AnimateModel();
  EXPECT_EQ(a->GetSwitch(3), 0u) << "a broken leg is not shown";
}

TEST_F(AnimationTest, WheelsTurnOnTheGroundAndRunDownInTheAir) {
  AircraftClass* a = Aircraft(true);
  a->SetDrawable(&drawable_);
  AirframeClass& af = *a->theAirframe;
  af.gearPos = 1.0f;
  af.flags &= ~AirframeClass::InAir;
  af.flags |= AirframeClass::OnCarrier;  // the wheels touch the deck
  af.vt = 100.0f;
  a->SetDOF(46, 0.0f);
  a->AnimateModel();
  const float speed = 100.0f / std::numbers::pi_v<float>;
  EXPECT_NEAR(af.gear[0].wheelSpeed, speed, 1e-3f);
  // The angle is wrapped to one turn. Here 100 / pi * 2 pi * 0.05 = 10 radians, which leaves 10 -
  // 2 pi = 3.72.
  EXPECT_NEAR(a->GetDOFValue(46), std::fmod(speed * 2.0f * std::numbers::pi_v<float> * 0.05f, 2.0f * std::numbers::pi_v<float>), 1e-4f);
  EXPECT_NE(a->Status() & 0x1000, 0);
  // Airborne the wheels slow down, never below 0.
  af.flags |= AirframeClass::InAir;
  af.flags &= ~AirframeClass::OnCarrier;
  float last = af.gear[0].wheelSpeed;
  // 200 frames are 10 seconds of flight, by which time the wheels must have dropped below one
  // percent of their ground speed.
  for (int i = 0; i < 200; ++i) {
    a->AnimateModel();
    EXPECT_LE(af.gear[0].wheelSpeed, last);
    EXPECT_GE(af.gear[0].wheelSpeed, 0.0f);
    last = af.gear[0].wheelSpeed;
  }
  EXPECT_LT(last, speed * 0.01f);
  // Gear up in the air: the gear-down bit goes and the wheels stop at once.
  ASSERT_FALSE(a->IsOnGround());
  // The run-down has left almost no speed, so a clear value is set again to make the immediate
  // stop visible.
  af.gear[0].wheelSpeed = 5.0f;
  af.gearPos = 0.0f;
  a->AnimateModel();
  EXPECT_EQ(a->Status() & 0x1000, 0);
  EXPECT_EQ(af.gear[0].wheelSpeed, 0.0f);
  // The drawable is a member of the fixture, so it is detached before teardown deals with the
  // aircraft.
  a->SetDrawable(nullptr);
}

TEST_F(AnimationTest, ThePlayersLightsFollowHisSwitchesAndBlink) {
  SetRealisticAvionics(true);
  AircraftClass* a = Aircraft(true);
  // Marks the aircraft as the player's, which makes the lights obey the individual switch bits.
  // Without this flag kLightsOn alone turns them on, as the next test shows.
  a->SetEntityFlag(LocalFlag::flownByPlayer);
  AirframeClass& af = *a->theAirframe;
  af.gearPos = 1.0f;
  af.landingLight = 1;
  a->exteriorLights = AircraftClass::kLightsOn | AircraftClass::kWingLightsBright | AircraftClass::kFlashing |
                      AircraftClass::kAntiCollision;
  // Bit 0x200 of the time in milliseconds changes every 512 ms, so a flashing light has a period
  // of 1024 ms. At 0x400 the bit is clear again.
  gSimElapsedMs = 0x200;
  a->AnimateModel();
  EXPECT_NE(a->Status() & 0x20000, 0);
  EXPECT_EQ(a->GetSwitch(8), 1u) << "flashing: on while sim-time bit 0x200 is set";
  EXPECT_EQ(a->GetSwitch(7), 1u);
  EXPECT_EQ(a->cockpitWingLights, 1);
  EXPECT_EQ(a->cockpitAntiCollision, 1);
  EXPECT_EQ(a->GetSwitch(9), 1u) << "the landing light with the gear down";
  EXPECT_EQ(a->Status() & 0x12000, 0x12000);
  gSimElapsedMs = 0x400;
  a->AnimateModel();
  EXPECT_EQ(a->GetSwitch(8), 0u) << "and off while it is clear";
  EXPECT_EQ(a->cockpitWingLights, 0);

  // Without kFlashing the wing lights must stay on although the time is still 0x400, the dark
  // phase. Without kAntiCollision switch 7 goes off.
  a->exteriorLights = AircraftClass::kLightsOn | AircraftClass::kWingLightsBright;
  a->ClearStatusBit(0x20000);
  a->AnimateModel();
  EXPECT_EQ(a->GetSwitch(8), 1u) << "steady";
  EXPECT_EQ(a->GetSwitch(7), 0u);
  af.landingLight = 0;
  a->exteriorLights = 0;
  a->AnimateModel();
  EXPECT_EQ(a->GetSwitch(8), 0u);
  EXPECT_EQ(a->GetSwitch(9), 0u);
  EXPECT_EQ(a->Status() & 0x3C000, 0);
}

TEST_F(AnimationTest, OtherAircraftsLightsAreSimplyOn) {
  AircraftClass* a = Aircraft(true);
  AirframeClass& af = *a->theAirframe;
  af.gearPos = 1.0f;
  a->exteriorLights = AircraftClass::kLightsOn;
  a->AnimateModel();
  EXPECT_EQ(a->GetSwitch(7), 1u);
  EXPECT_EQ(a->GetSwitch(8), 1u);
  EXPECT_EQ(a->GetSwitch(9), 1u);
  EXPECT_EQ(a->Status() & 0x3E000, 0x3E000);
  af.gearPos = 0.5f;
  a->AnimateModel();
  EXPECT_EQ(a->GetSwitch(9), 0u) << "no landing light with the gear moving";
  a->exteriorLights = 0;
  a->AnimateModel();
  EXPECT_EQ(a->GetSwitch(7) + a->GetSwitch(8) + a->GetSwitch(9), 0u);
  // The mask leaves out 0x10000 from the 0x3E000 checked above, so this line says nothing about
  // that bit.
  EXPECT_EQ(a->Status() & 0x2E000, 0);

  // A remote copy shows the owner's status bits.
  AircraftClass* remote = Aircraft(true);
  remote->SetOwnerId(VU_ID(1, 4242));
  // Starts from no light bits, then sets 0x8000 alone. Switch 7 follows that bit, switch 8 stays
  // off, and the landing light on switch 9 comes on with the gear down although no other bit is
  // set.
  remote->ClearStatusBit(0x3E000);
  remote->SetStatusBit(0x8000);
  remote->theAirframe->gearPos = 1.0f;
  remote->AnimateModel();
  EXPECT_EQ(remote->GetSwitch(7), 1u);
  EXPECT_EQ(remote->GetSwitch(8), 0u);
  EXPECT_EQ(remote->GetSwitch(9), 1u);
  remote->SetOwnerId(vuLocalSessionEntity->Id());
}

TEST_F(AnimationTest, TheHelicopterTurnsItsRotorOnly) {
  AircraftClass* a = Aircraft(false);
  a->theAirframe->modelKind = AirframeClass::kHeliModel;
  // A frame turns the rotor by 31.4159 * 0.05 = 1.571 radians. From 6.2 that would pass a full
  // turn of 6.283, so the angle starts again from 0 and ends at 1.571 rather than at a wrapped
  // 1.488.
  a->SetDOF(2, 6.2f);
  // Full stick would move the elevators if the helicopter went through the fixed-wing surfaces,
  // which the check of DOF 0 rules out.
  a->theAirframe->pstick = 1.0f;
  a->AnimateModel();
  EXPECT_EQ(a->GetSwitch(0), 1u);
  EXPECT_NEAR(a->GetDOFValue(2), 31.415922f * 0.05f, 1e-5f) << "started from 0";
  a->AnimateModel();
  EXPECT_NEAR(a->GetDOFValue(2), 2.0f * 31.415922f * 0.05f, 1e-5f);
  EXPECT_EQ(a->GetDOFValue(4), a->GetDOFValue(2));
  EXPECT_EQ(a->GetDOFValue(0), 0.0f) << "no elevators";
}

TEST_F(AnimationTest, MoveDofPlaysItsSoundsOnTheWay) {
  AircraftClass* a = Aircraft(false);
  a->SetDOF(20, 0.0f);
  gSoundLog.sounds.clear();
  // The last three arguments are the sounds for the start, for the movement in between, and for
  // the end. The first call covers half the way, the second arrives, and the third finds the DOF
  // already at its target.
  a->MoveDOF(20, 1.0f * kDeg, 10.0f, 145, 144, 143);  // half a degree a frame
  EXPECT_NEAR(a->GetDOFValue(20), 0.5f * kDeg, 1e-7f);
  a->MoveDOF(20, 1.0f * kDeg, 10.0f, 145, 144, 143);
  EXPECT_FLOAT_EQ(a->GetDOFValue(20), 1.0f * kDeg);
  a->MoveDOF(20, 1.0f * kDeg, 10.0f, 145, 144, 143);
  const std::vector<int> expected = {145, 143};  // no sound system: the start sound never plays on
  EXPECT_EQ(gSoundLog.sounds, expected) << "start, end, then nothing at rest";
}

}  // namespace
}  // namespace simtest

namespace simtest {
namespace {

struct Recorded {
  std::vector<std::pair<int, int>> switches;           // number, value
  std::vector<std::tuple<int, float, float>> dofs;     // number, new, old
};
// The hook lambdas capture nothing, so they reach the test's local record through this pointer. It
// must be set before the hooks can fire.
Recorded* gRecorded = nullptr;

TEST_F(AnimationTest, TheRecordingKeepsEveryChangedGearSwitchAndDof) {
  Recorded recorded;
  gRecorded = &recorded;
  // Starts from the hooks now in force, so those that the test does not replace keep working.
  SimHooks hooks = CurrentSimHooks();
  hooks.recording = [] { return true; };
  hooks.recordingTimeOffset = [] { return 0.0f; };
  hooks.recordSwitch = [](float, int, VuEntity*, int number, int value) { gRecorded->switches.emplace_back(number, value); };
  hooks.recordDOF = [](float, int, VuEntity*, int dof, float value, float previous) {
    gRecorded->dofs.emplace_back(dof, value, previous);
  };
  SetSimHooks(hooks);
  AircraftClass* a = Aircraft(true);
  a->theAirframe->gearPos = 0.0f;
  a->AnimateModel();
  // The first frame settles the model with the gear up, and what it recorded is dropped. Assigning
  // an empty value keeps the object's address, so gRecorded stays valid.
  recorded = Recorded{};
  a->theAirframe->gearPos = 0.25f;  // the doors open half way, the legs stay up
  a->AnimateModel();
  std::vector<int> dofs;
  for (const auto& [dof, value, previous] : recorded.dofs) {
    dofs.push_back(dof);
    EXPECT_EQ(previous, 0.0f);
    // The door DOFs start at 22, so dof - 22 is the leg. DOF 23 must have gone from 0 to 0.5 * 85
    // = 42.5 degrees.
    EXPECT_NEAR(value, 0.5f * kRestAngles[dof - 22] * kDeg, 1e-6f);
  }
  EXPECT_EQ(dofs, (std::vector<int>{22, 23, 24})) << "only the doors moved";
  const std::vector<std::pair<int, int>> doors = {{14, 1}, {15, 1}, {16, 1}, {17, 1}, {18, 1}, {19, 1}};
  std::vector<std::pair<int, int>> gearSwitches;
  for (const auto& s : recorded.switches) {
    // Switches 6 and 10 are the drag chute and the nozzle, which share the number range with the
    // gear. They are left out along with 13, so their changes cannot disturb the comparison.
    if (s.first >= 1 && s.first <= 19 && s.first != 10 && s.first != 13 && s.first != 6) gearSwitches.push_back(s);
  }
  EXPECT_EQ(gearSwitches, doors);
  recorded = Recorded{};
  a->AnimateModel();
  EXPECT_TRUE(recorded.dofs.empty()) << "nothing changed, nothing recorded";
  SetAircraftEffectHooks(AircraftEffectHooks{});
  gRecorded = nullptr;
}

}  // namespace
}  // namespace simtest

namespace simtest {
namespace {

TEST_F(AnimationTest, ThePlayerFeelsTheStallBuffetBetween15And20DegreesOfAlpha) {
  // Nine constant pushes on a recording stick: 7 and 8 are the buffet's.
  const TempFolder folder;
  const std::string savedData = gFolders.data;
  const std::filesystem::path root = folder.Path();
  gFolders.data = folder.Path();
  std::string ini = "[EffectData]\nnumEffects=9\n";
  for (int n = 0; n < 9; ++n) {
    ini += "[Effect" + std::to_string(n) + "]\neffectType=1\nconstantForceMagnitude=5000\nnumAxes=1\naxes0=0\n";
  }
  std::filesystem::create_directories(root / "config");
  // The stream is a temporary that closes at the end of this statement, so the file is complete on
  // disk before the effects are created.
  std::ofstream(root / "config" / "feedback.ini") << ini;
  platform::HapticRecorder stick{2, {platform::HapticType::constant}, {}};
  gInputDevices.forceFeedbackActive = true;
  ASSERT_TRUE(JoystickCreateEffects(&stick));
  // Counts the recorded calls that begin with the given word and then empties the log, so each
  // count covers just what happened since the previous one.
  const auto calls = [&](const char* kind) {
    const auto n = std::count_if(stick.calls.begin(), stick.calls.end(),
                                 [&](const std::string& call) { return call.rfind(kind, 0) == 0; });
    stick.calls.clear();
    return n;
  };
  // Discards what creating the effects has recorded, so the first count below sees the calls of
  // one frame.
  calls("");
  AircraftClass* a = Aircraft(false);
  MakePlayer(a);
  a->theAirframe->alpha = 17.0f;
  a->AnimateModel();
  EXPECT_EQ(calls("start "), 2) << "effects 7 and 8";
  a->AnimateModel();
  EXPECT_EQ(calls("start "), 0) << "playing already";
  a->theAirframe->alpha = 21.0f;
  a->AnimateModel();
  EXPECT_EQ(calls("stop "), 2);
  SimDriver.SetPlayerEntity(nullptr);
  // Releases the effects while the recording stick, a local of this test, still exists.
  JoystickReleaseEffects();
  gInputDevices.forceFeedbackActive = false;
  gFolders.data = savedData;
}

}  // namespace
}  // namespace simtest

namespace simtest {
namespace {

// A type listing five legs moves its first three only: the fourth's door would be DOF 25 and
// its leg switch 4, the gear-down light.
TEST_F(AnimationTest, MoreThanThreeLegsMoveOnlyTheFirstThree) {
  // Rows 3 and 4 of the gear data stay zero, so a fourth or fifth leg would drive its DOFs to 0.
  input_[AeroInput::numGear] = 5.0f;
  AircraftClass* a = Aircraft(true);
  a->theAirframe->gearPos = 1.0f;
  // Marker values: doors are DOF 22 + leg, so legs 3 and 4 would overwrite exactly DOFs 25 and 26.
  a->SetDOF(25, 0.123f);
  a->SetDOF(26, 0.456f);
  a->AnimateModel();
  a->AnimateModel();
  EXPECT_FLOAT_EQ(a->GetDOFValue(25), 0.123f);
  EXPECT_FLOAT_EQ(a->GetDOFValue(26), 0.456f);
  EXPECT_NEAR(a->GetDOFValue(21), kRestAngles[2] * kDeg, 1e-6f);
  EXPECT_EQ(a->GetSwitch(4), 1u) << "the gear-down light";
}

}  // namespace
}  // namespace simtest
