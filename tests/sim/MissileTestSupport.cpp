/*
 * Builds the missile data set the tests share and runs the small world in which missiles fly.
 * SetUp links weapon 2 to that set through the class tables and fixes the frame times; Flying and
 * NewMissile then place a launcher and a missile carried on it. After the test has called Launch,
 * Fly advances the simulation clock and executes the missile frame by frame. The class tables, the
 * missile table and the frame times are globals, so TearDown clears or restores what the tests
 * would otherwise leave to each other.
 */
#include "MissileTestSupport.h"

#include <cmath>

#include "sim/core/objects/SimDriver.h"
#include "sim/core/objects/SimGeometry.h"
#include "sim/weapons/SMSBase.h"
#include "vortlib/classtable/ClassData.h"

namespace simtest {

MissileDataSet MakeTestMissileSet() {
  MissileDataSet set;
  set.name = "testheat";
  set.usable = true;
  set.inputData = std::make_unique<MissileInputData>();
  MissileInputData& in = *set.inputData;
  in.maxTime = 60.0f;
  in.reliability = 1.0f;
  in.emptyWeight = 130.0f;
  in.propellantWeight = 60.0f;
  // Equals 3500 x 2.5 of boost plus 1000 x 2.5 of sustain. A change to the thrust table below
  // needs a matching change here.
  in.totalImpulse = 11250.0f;
  in.refArea = 0.139f;
  in.railLength = 9.0f;
  in.alphaMax = 25.0f, in.alphaMin = -25.0f, in.betaMax = 25.0f, in.betaMin = -25.0f;
  in.minMach = 0.8f;
  in.gimbalLimit = 0.7f, in.gimbalRate = 0.7f, in.seekerFov = 0.05f;
  in.guideDelay = 0.5f;
  in.seekerType = 4;  // no seeker: the missile flies on its target's state
  in.boostTime = 2.5f;
  in.terminalRange = 3000.0f;
  for (int phase = 0; phase < 3; ++phase) {
    in.velocityWeight[phase] = 1.0f;
    in.navGain[phase] = 4.0f;
  }
  set.aeroData = std::make_unique<MissileAeroData>();
  MissileAeroData& aero = *set.aeroData;
  aero.mach = {0.5f, 1.0f, 2.0f, 4.0f};
  aero.alpha = {0.0f, 10.0f, 20.0f, 30.0f};
  aero.numMach = 4, aero.numAlpha = 4;
  const float axial[4] = {-0.3f, -0.6f, -0.45f, -0.3f};
  // Mach is the outer loop and the angle the inner one, so an entry's index is i * 4 + j. Mach 1.0
  // at 20 degrees is index 6, with normal -7.0 and axial -0.7.
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) {
      const float a = aero.alpha[static_cast<size_t>(j)];
      aero.normal.push_back(-0.35f * a);
      aero.axial.push_back(axial[i] - 0.005f * a);
    }
  }
  set.engineData = std::make_unique<MissileEngineData>();
  set.engineData->times = {0.0f, 2.5f, 2.6f, 5.0f};
  set.engineData->thrust = {3500.0f, 3500.0f, 1000.0f, 1000.0f};
  set.engineData->numBreaks = 4;
  set.rangeData = std::make_unique<MissileRangeData>();
  MissileRangeData& range = *set.rangeData;
  range.altBreakpoints = {0.0f, 40000.0f};
  range.velBreakpoints = {0.0f, 1500.0f};
  range.azBreakpoints = {0.0f, 1.5f};
  range.numAltBreakpoints = range.numVelBreakpoints = range.numAzBreakpoints = 2;
  range.table = {30000.0f, 15000.0f, 40000.0f, 20000.0f, 60000.0f, 30000.0f, 80000.0f, 40000.0f};
  set.auxData = std::make_unique<MissileAuxData>();
  set.auxData->proximityfuserange = 500;
  return set;
}

void MissileTest::SetUp() {
  VehicleTest::SetUp();
  gClassTables.weapons[2].BlastRadius = 50;
  gClassTables.weapons[2].Index = missileWeapon;
  // Three entries are made so that index 2 exists. Its dataIdx of 0 is the first set of the
  // missile table, the one Set() gives the tests to change.
  gClassTables.simWeapons.assign(3, SimWeaponData{});
  gClassTables.simWeapons[2].dataIdx = 0;
  gClassTables.simWeapons[2].domain = 1;
  gMissileDataTable.sets.clear();
  gMissileDataTable.sets.push_back(MakeTestMissileSet());
  savedMajor_ = gMajorFrameSec, savedMinor_ = gMinorFrameSec, savedCount_ = gMinorFramesPerMajor;
  gMajorFrameSec = kFrame;
  gMinorFramesPerMajor = kSubSteps;
  gMinorFrameSec = kFrame / kSubSteps;
}

void MissileTest::TearDown() {
  gMajorFrameSec = savedMajor_, gMinorFrameSec = savedMinor_, gMinorFramesPerMajor = savedCount_;
  VehicleTest::TearDown();
  // The sets are cleared only after the base class has taken its world down, so missiles still
  // present until then keep the data they were made from.
  gMissileDataTable.sets.clear();
  gClassTables.simWeapons.clear();
}

KindVehicle* MissileTest::Flying(float x, float y, float z, float dx, float dy, float dz, int country) {
  KindVehicle* vehicle = NewVehicle(Kind::aircraft, country);
  vehicle->SetPosition(x, y, z);
  vehicle->SetDelta(dx, dy, dz);
  // Z points down, so a climb has a negative dz and the sign is turned for a nose-up pitch. A
  // velocity of (0, 900, 0) gives a yaw of a quarter turn, and a vehicle at rest gets zero angles.
  vehicle->SetYPR(std::atan2(dy, dx), std::atan2(-dz, std::sqrt(dx * dx + dy * dy)), 0.0f);
  vehicle->SetVt(std::sqrt(dx * dx + dy * dy + dz * dz));
  CalcTransformMatrix(vehicle);
  return vehicle;
}

MissileClass* MissileTest::NewMissile(SimVehicleClass* launcher) {
  auto* missile = dynamic_cast<MissileClass*>(CreateMissile(launcher, 2, 0));
  EXPECT_NE(missile, nullptr);
  if (missile != nullptr) {
    // EXPECT is used because ASSERT cannot return from a function with a result. A failed creation
    // is reported and the caller gets null.
    EXPECT_EQ(vuDatabase->SilentInsert(missile), 1);
  }
  return missile;
}

int MissileTest::Fly(MissileClass* missile, int frames, const std::function<void(float)>& move) {
  int flown = 0;
  while (flown < frames && missile->done == MissileClass::NotDone && !missile->IsExploding()) {
    if (move) move(kFrame);
    // The 50 ms have to agree with kFrame, or the clock and the integration would drift apart. The
    // target has already moved by now, so the missile meets its position for this frame.
    gSimElapsedMs += 50;
    missile->Exec();
    ++flown;
  }
  return flown;
}

void MoveStraight(VuEntity* vehicle, float dt) {
  vehicle->SetPosition(vehicle->XPos() + vehicle->XDelta() * dt, vehicle->YPos() + vehicle->YDelta() * dt,
                       vehicle->ZPos() + vehicle->ZDelta() * dt);
}

}  // namespace simtest
