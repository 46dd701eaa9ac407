// The missile's flight model and guidance: the atmosphere, the autopilot's poles, the rail and its
// hold-back, the command limit, and closed-loop shots at a straight and a turning target.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>

#include "MissileTestSupport.h"
#include "platform/ByteCursor.h"
#include "sim/core/base/SimTarget.h"
#include "sim/core/objects/SimGeometry.h"

namespace simtest {
namespace {

struct AtmosphereRow {
  float altitude;
  float densityRatio;  // the 1976 standard atmosphere's
};

TEST(MissileAtmosphereTest, DensityRatiosFollowTheStandardAtmosphere) {
  // Altitudes are feet above sea level, and 36089 is the tropopause, where the model changes its
  // formula. The tolerance is relative, one percent of each ratio, so the thin air at 50,000 ft is
  // held to about 0.0015 and not to a sea-level margin.
  const AtmosphereRow rows[] = {{0.0f, 1.0f}, {10000.0f, 0.73848f}, {36089.0f, 0.29708f}, {50000.0f, 0.15240f}};
  for (const AtmosphereRow& row : rows) {
    EXPECT_NEAR(MissileAtmosphereAt(row.altitude).sigma, row.densityRatio, 0.01f * row.densityRatio) << row.altitude;
  }
  // The lower branch holds at the tropopause itself; the upper one starts at its own constants.
  EXPECT_NEAR(MissileAtmosphereAt(36089.0f).theta, 0.751888f, 1e-5f);
  EXPECT_NEAR(MissileAtmosphereAt(36089.0f).sigma, 0.297104f, 1e-5f);
  // Half a foot higher selects the other branch. Theta is what tells the two apart: 0.7519 and
  // 0.751888 differ by 1.2e-5, more than either tolerance, while the two sigmas differ by only
  // 4e-6 and would pass for each other.
  EXPECT_NEAR(MissileAtmosphereAt(36089.5f).theta, 0.7519f, 1e-6f);
  EXPECT_NEAR(MissileAtmosphereAt(36089.5f).sigma, 0.2971f, 1e-5f);
}

// One point of the schedule. A negative t1 marks a row where only omega is checked.
struct PoleRow {
  float qovt, omega, t1, t2;
};

TEST(MissileAutopilotTest, TimeConstantsFollowTheGainSchedule) {
  // The first three omegas lie on one line, 0.5 + 3 x (qovt - 0.12): 0.28666667 gives 1.0 and 1.62
  // gives 5.0. The last row repeats the values of 1.62 at 3.0, so the schedule has to hold its end
  // value beyond the table.
  const PoleRow rows[] = {{0.12f, 0.5f, -1.0f, -1.0f}, {0.28666667f, 1.0f, 0.4672f, 0.6111f},
                          {1.62f, 5.0f, 0.2203f, 0.5457f}, {3.0f, 5.0f, 0.2203f, 0.5457f}};
  for (const PoleRow& row : rows) {
    const MissileAutopilotPoles poles = MissileAutopilotPolesAt(row.qovt);
    EXPECT_NEAR(poles.omega, row.omega, 1e-5f) << row.qovt;
    if (row.t1 < 0.0f) continue;
    EXPECT_NEAR(poles.t1, row.t1, 5e-4f) << row.qovt;
    EXPECT_NEAR(poles.t2, row.t2, 5e-4f) << row.qovt;
  }
  // The discriminant stays positive over the whole schedule, least near omega 1.2136.
  float least = 1e9f, at = 0.0f;
  // A step of 0.0005 in q moves omega by 0.0015, which is finer than the 2e-3 allowed for the
  // place of the minimum below. A coarser sweep could step over it.
  for (float q = 0.12f; q <= 1.62f; q += 0.0005f) {
    const MissileAutopilotPoles poles = MissileAutopilotPolesAt(q);
    // The comma keeps both assignments under the if, so `at` is the omega that belongs to the
    // least discriminant.
    if (poles.discriminant < least) least = poles.discriminant, at = poles.omega;
  }
  EXPECT_NEAR(least, 0.1534f, 5e-4f);
  EXPECT_NEAR(at, 1.2136f, 2e-3f);
}

class MissileFlightTest : public MissileTest {};

TEST_F(MissileFlightTest, CommandsBeyondTheLimitAreScaledTogether) {
  KindVehicle* launcher = Flying(0, 0, -10000, 800, 0, 0);
  MissileClass* missile = NewMissile(launcher);
  // The pair has a length of 100. Outside fuse range it comes back as 32 and 24, a length of 40,
  // so both were multiplied by 0.4 and the direction of the command is kept. Clipping each axis
  // alone would have turned it.
  float yaw = 80.0f, pitch = 60.0f;
  missile->LimitCommands(&yaw, &pitch);
  EXPECT_NEAR(yaw, 32.0f, 1e-4f);
  EXPECT_NEAR(pitch, 24.0f, 1e-4f);
  missile->flags |= MissileClass::kInFuseRange;  // the terminal limit, 100 g
  // The first call overwrote both values in place, so they are set again. Their length of 100 is
  // exactly the terminal limit and has to pass unscaled.
  yaw = 80.0f, pitch = 60.0f;
  missile->LimitCommands(&yaw, &pitch);
  EXPECT_NEAR(yaw, 80.0f, 1e-4f);
}

TEST_F(MissileFlightTest, TheMissileLeavesATwelveFootRailPastTwoThirdsOfIt) {
  // The rail length is changed before NewMissile, as the set has to be ready when the missile is
  // made.
  Input().railLength = 12.0f;
  KindVehicle* launcher = Flying(0, 0, -10000, 800, 0, 0);
  MissileClass* missile = NewMissile(launcher);
  missile->Launch(nullptr);
  EXPECT_EQ(missile->launchState, MissileClass::OnRail);
  float lastTravel = 0.0f;
  // Steps of one millisecond keep the travel per step small, so the release point is caught
  // closely. The bound of 400 steps, 0.4 s, ends the loop if the missile never leaves, and the
  // state check below then fails.
  for (int i = 0; i < 400 && missile->launchState == MissileClass::OnRail; ++i) {
    // Read before the step, so after the loop it holds the last travel at which the missile was
    // still held. Together with the travel after the step it brackets the release threshold near 8
    // ft, two thirds of 12.
    lastTravel = missile->ifd->railTravel.output;
    missile->FlyStep(0.001f);
  }
  EXPECT_EQ(missile->launchState, MissileClass::InFlight);
  EXPECT_LE(lastTravel, 8.0004f);
  EXPECT_GT(missile->ifd->railTravel.output, 8.0004f);
}

TEST_F(MissileFlightTest, AMotorBelowTheHoldBackNeverLeavesTheRail) {
  // All four breakpoints are lowered, one value for each entry of the time table, so the thrust
  // stays at 150 through boost and sustain alike.
  Set().engineData->thrust = {150.0f, 150.0f, 150.0f, 150.0f};
  KindVehicle* launcher = Flying(0, 0, -10000, 0, 0, 0);
  // The flag makes this a ground launch although the vehicle stands at 10,000 ft; its own speed is
  // zero, so the 200 ft/s expected below cannot come from it.
  launcher->SetFlagNoDirty(SimFlag::onGround);
  MissileClass* missile = NewMissile(launcher);
  missile->Launch(nullptr);
  // A launcher on the ground gives 200 ft/s and no rates.
  EXPECT_FLOAT_EQ(missile->vt, 200.0f);
  EXPECT_EQ(missile->q, 0.0f);
  // A hundred steps of 0.025 s cover 2.5 s with the motor burning. The travel is then compared
  // with exactly zero, so even a slow creep along the rail fails.
  for (int i = 0; i < 100; ++i) missile->FlyStep(0.025f);
  EXPECT_EQ(missile->launchState, MissileClass::OnRail);
  EXPECT_EQ(missile->ifd->railTravel.output, 0.0f);
}

// A shot from 2.5 nm at a target crossing at 900 ft/s, straight or in a 5 g turn: the missile's
// closest approach lies inside the lethal radius and it ends with a hit.
struct ShotRow {
  const char* name;
  float turnG;
};

TEST_F(MissileFlightTest, ProportionalNavigationInterceptsStraightAndTurningTargets) {
  const ShotRow rows[] = {{"straight", 0.0f}, {"turning", 5.0f}};
  for (const ShotRow& row : rows) {
    KindVehicle* launcher = Flying(0, 0, -15000, 900, 0, 0);
    // The target starts 15,000 ft north, 3,000 ft west and 500 ft above the launcher and flies
    // east, so it crosses the line of fire. Its country is 2, the launcher's 1.
    KindVehicle* target = Flying(15000, -3000, -15500, 0, 900, 0, 2);
    MissileClass* missile = NewMissile(launcher);
    auto* entry = new SimTargetEntry(target);
    // The test holds its own reference for as long as it uses the entry and gives it back at the
    // end of the row, whatever the missile does with its own in between.
    entry->Reference();
    missile->Launch(entry);
    // The turn rate is acceleration over speed: 5 x 32.177 / 900 is about 0.179 rad/s, or 0.009
    // rad in a frame. For the straight row it is zero and the rotation below changes nothing.
    const float omega = row.turnG * 32.177f / 900.0f;
    const int frames = Fly(missile, 1200, [&](float dt) {
      // The velocity is rotated, which keeps the target's speed at 900 ft/s. Both components are
      // worked out from the old velocity before SetDelta replaces it; setting one first would feed
      // a half-turned vector into the other.
      const float a = omega * dt;
      const float dx = target->XDelta() * std::cos(a) - target->YDelta() * std::sin(a);
      const float dy = target->XDelta() * std::sin(a) + target->YDelta() * std::cos(a);
      target->SetDelta(dx, dy, 0.0f);
      MoveStraight(target, dt);
      MoveStraight(launcher, dt);
    });
    EXPECT_EQ(missile->done, MissileClass::Hit) << row.name << " after " << frames << " frames, miss "
                                                << missile->ricept << " range " << missile->range;
    EXPECT_LE(missile->ricept, 50.0f) << row.name;
    EXPECT_TRUE(missile->IsExploding()) << row.name;
    entry->Release();
  }
}

TEST_F(MissileFlightTest, WithoutATargetTheMissileFliesStraightOn) {
  KindVehicle* launcher = Flying(0, 0, -15000, 900, 0, 0);
  MissileClass* missile = NewMissile(launcher);
  missile->Launch(nullptr);
  // A hundred frames are 5 s, the length of the motor's burn. The launch speed of 900 ft/s alone
  // would give 4,500 ft, so passing 5,000 ft also shows that the motor pushed.
  Fly(missile, 100);
  EXPECT_EQ(missile->done, MissileClass::NotDone);
  EXPECT_NEAR(missile->psi, 0.0f, 0.01f);
  EXPECT_NEAR(missile->y, 0.0f, 10.0f);
  EXPECT_GT(missile->x, 5000.0f);
}

// Another machine's missile comes from its record with its data set; a cut record gives none.
TEST_F(MissileFlightTest, AMissileIsReadBackFromItsRecord) {
  KindVehicle* launcher = Flying(0, 0, -10000, 800, 0, 0);
  MissileClass* missile = NewMissile(launcher);
  std::vector<uint8_t> record(static_cast<size_t>(missile->SaveSize()));
  platform::ByteWriter out(record.data(), record.size());
  // The bytes written have to equal the size announced, since the buffer was allocated from
  // SaveSize and the reader is given that length.
  ASSERT_EQ(missile->Save(out), missile->SaveSize());
  VuEntity* copy = CreateMissileFromStream(missile->Type(), static_cast<uint16_t>(record.size()), record.data());
  ASSERT_NE(copy, nullptr);
  auto* copied = dynamic_cast<MissileClass*>(copy);
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(copied->Type(), missile->Type());
  EXPECT_EQ(copied->Parent(), launcher);
  EXPECT_EQ(copied->inputData, missile->inputData);
  EXPECT_EQ(copied->launchState, MissileClass::Carried);
  // The copy was never inserted into the database, so the test owns it and deletes it.
  delete copied;
  // Only the stated length is cut, to 10 bytes; the buffer is still whole. The refusal therefore
  // has to come from the length and not from the contents.
  EXPECT_EQ(CreateMissileFromStream(missile->Type(), 10, record.data()), nullptr);
}

// A lift-free boost and coast from a 0.2 rad climb: the missile's track against the point mass
// scipy integrates with the same tables, motor and atmosphere.
TEST_F(MissileFlightTest, ABoostCoastFlightMatchesAPointMassIntegratedByScipy) {
  for (float& c : Set().aeroData->normal) c = 0.0f;
  Input().minMach = 0.0f;
  KindVehicle* launcher = Flying(0, 0, -20000, 900, 0, 0);
  launcher->SetYPR(0.0f, 0.2f, 0.0f);
  // Flying built the matrix for level flight, so it is rebuilt after the climb angle is set and
  // the missile starts along the new attitude.
  CalcTransformMatrix(launcher);
  MissileClass* missile = NewMissile(launcher);
  missile->launchMode = 1;
  missile->Launch(nullptr);
  const std::string folder = ::testing::TempDir();
  const std::string track = folder + "/missile_track.csv", set = folder + "/missile_set.json";
  {
    // The block closes the stream, and so flushes the file, before the script is started to read
    // it. The data set below is written in a block of its own for the same reason.
    std::ofstream out(track);
    for (int second = 1; second <= 15; ++second) {
      // Twenty frames of 0.05 s make one second, so the track gets one row a second for 15 s: 5 s
      // under power and 10 s of coasting.
      Fly(missile, 20);
      ASSERT_EQ(missile->done, MissileClass::NotDone) << second;
      out << missile->runTime << " " << missile->x << " " << missile->z << "\n";
    }
  }
  {
    const MissileInputData& in = Input();
    const MissileAeroData& aero = *Set().aeroData;
    std::ofstream out(set);
    out << "{\"emptyWeight\": " << in.emptyWeight << ", \"propellantWeight\": " << in.propellantWeight
        << ", \"totalImpulse\": " << in.totalImpulse << ", \"refArea\": " << in.refArea << ", \"times\": [";
    for (size_t i = 0; i < Set().engineData->times.size(); ++i) {
      out << (i ? ", " : "") << Set().engineData->times[i];
    }
    out << "], \"thrust\": [";
    for (size_t i = 0; i < Set().engineData->thrust.size(); ++i) {
      out << (i ? ", " : "") << Set().engineData->thrust[i];
    }
    out << "], \"mach\": [";
    for (int i = 0; i < aero.numMach; ++i) out << (i ? ", " : "") << aero.mach[static_cast<size_t>(i)];
    out << "], \"axial\": [";
    // The table runs through all angles for one Mach number before the next, so i * numAlpha picks
    // the entry at zero angle of attack. With four angles, Mach 2.0 (i = 2) reads index 8, which
    // is -0.45.
    for (int i = 0; i < aero.numMach; ++i) out << (i ? ", " : "") << aero.axial[static_cast<size_t>(i * aero.numAlpha)];
    // The start values repeat the launcher's by hand, with height positive up. They have to change
    // together with the Flying and SetYPR calls above.
    out << "], \"v0\": 900, \"gamma0\": 0.2, \"h0\": 20000}\n";
  }
  const std::string command = std::string(SYSTEM_PYTHON) + " " + POINT_MASS_MISSILE + " " + set + " " + track;
  // The script does the comparison and its exit status is the verdict, so the allowed error is not
  // found here. A failure prints the command, which can be run again by hand.
  EXPECT_EQ(std::system(command.c_str()), 0) << command;
}

// Degenerate geometry: no closing speed, no range, no closure sum. Time to go is 100 s (as for a
// negative one) and the commands stay finite.
TEST_F(MissileFlightTest, GuidanceWithoutClosureOrRangeStaysFinite) {
  struct Row {
    const char* name;
    bool withTarget;
    float targetOffset, targetSpeed, missileSpeed, timeToGo;
  };
  const Row rows[] = {{"extrapolated, no relative velocity", false, 1000.0f, 900.0f, 900.0f, 100.0f},
                      {"on the target", true, 0.0f, 900.0f, 900.0f, 0.0f},
                      {"no closure sum", true, 1000.0f, 0.0f, 0.0f, 100.0f}};
  for (const Row& row : rows) {
    KindVehicle* launcher = Flying(0, 0, -15000, 900, 0, 0);
    KindVehicle* target = Flying(row.targetOffset, 0, -15000, row.targetSpeed, 0, 0, 2);
    MissileClass* missile = NewMissile(launcher);
    auto* entry = new SimTargetEntry(target);
    entry->Reference();
    missile->Launch(row.withTarget ? entry : nullptr);
    missile->launchState = MissileClass::InFlight;
    // Two seconds lie past the set's guideDelay of 0.5. The state is written by hand so that one
    // CommandGuide call sees exactly the row's geometry, with no flight step before it.
    missile->runTime = 2.0f;
    missile->x = missile->y = 0.0f, missile->z = -15000.0f;
    missile->vt = row.missileSpeed;
    missile->xdot = row.missileSpeed, missile->ydot = missile->zdot = 0.0f;
    // The missile's stored target state repeats the target vehicle's, so the row without a target
    // has the same geometry to extrapolate from.
    missile->targetX = row.targetOffset, missile->targetY = 0.0f, missile->targetZ = -15000.0f;
    missile->targetDX = row.targetSpeed, missile->targetDY = missile->targetDZ = 0.0f;
    missile->CommandGuide();
    EXPECT_FLOAT_EQ(missile->timpct, row.timeToGo) << row.name;
    EXPECT_TRUE(std::isfinite(missile->ifd->yawCommand) && std::isfinite(missile->ifd->pitchCommand)) << row.name;
    EXPECT_NEAR(missile->ifd->pitchCommand, -1.0f, 1e-4f) << row.name;  // the gravity bias alone
    entry->Release();
  }
}

// Faults of the data: a velocity weight of 0 is taken as 1, a set without aerodynamic data flies
// without commands, a set without mass is not flown, a set without total impulse burns out with
// its thrust table.
TEST_F(MissileFlightTest, DataFaultsGiveFiniteFlight) {
  // The faults pile up through this test: each one stays in the set for the missiles made after
  // it. Their order matters, because the missile without aerodynamic data also has no total
  // impulse.
  for (int phase = 0; phase < 3; ++phase) Input().velocityWeight[phase] = 0.0f;
  KindVehicle* launcher = Flying(0, 0, -15000, 900, 0, 0);
  KindVehicle* target = Flying(15000, -3000, -15500, 0, 900, 0, 2);
  MissileClass* missile = NewMissile(launcher);
  auto* entry = new SimTargetEntry(target);
  entry->Reference();
  missile->Launch(entry);
  Fly(missile, 400, [&](float dt) { MoveStraight(target, dt); });
  EXPECT_EQ(missile->done, MissileClass::Hit);
  entry->Release();

  Input().totalImpulse = 0.0f;
  MissileClass* noImpulse = NewMissile(launcher);
  noImpulse->Launch(nullptr);
  Fly(noImpulse, 60);
  // After 3 s the full 60 lb of propellant is still there. The next 3 s pass the last thrust
  // breakpoint at 5 s; the propellant then goes to zero and the weight to the empty 130 lb.
  EXPECT_FLOAT_EQ(noImpulse->wprop, 60.0f);
  Fly(noImpulse, 60);
  EXPECT_FLOAT_EQ(noImpulse->wprop, 0.0f);
  EXPECT_FLOAT_EQ(noImpulse->weight, 130.0f);

  Set().aeroData.reset();
  MissileClass* noAero = NewMissile(launcher);
  noAero->Launch(nullptr);
  Fly(noAero, 40);
  EXPECT_EQ(noAero->ifd->pitch.K, 0.0f);
  EXPECT_TRUE(std::isfinite(noAero->x));

  Input().emptyWeight = Input().propellantWeight = 0.0f;
  MissileClass* noMass = NewMissile(launcher);
  noMass->Launch(nullptr);
  Fly(noMass, 5);
  // A missile without mass ends within five frames as timed out and exploding, so it does not
  // linger as an object that never flies.
  EXPECT_EQ(noMass->done, MissileClass::TimedOut);
  EXPECT_TRUE(noMass->IsExploding());
}

}  // namespace
}  // namespace simtest
