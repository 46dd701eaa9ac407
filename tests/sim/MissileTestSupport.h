#pragma once
// The missile tests' world: the vehicle tests' fighter and missile weapon (blast radius 50 ft,
// armed at once), its sim weapon data pointing at one missile data set of a heat-seeking missile's
// plausible shape (boost-sustain motor, lift and drag tables with the flight model's signs), and
// helpers that fly a launcher, a target and the missile frame by frame.
#include <functional>

#include "SimVehicleTestSupport.h"
#include "sim/weapons/Missile.h"
#include "sim/weapons/MissileData.h"

namespace simtest {

class MissileTest : public VehicleTest {
 protected:
  static constexpr float kFrame = 0.05f;
  static constexpr int kSubSteps = 2;

  void SetUp() override;
  void TearDown() override;

  // The test set (index 0 of the table) to change before missiles are made.
  MissileDataSet& Set() { return gMissileDataTable.sets[0]; }
  MissileInputData& Input() { return *Set().inputData; }
  // A vehicle at a position flying a world velocity (yaw along it, level).
  KindVehicle* Flying(float x, float y, float z, float dx, float dy, float dz, int country = 1);
  // A missile of the test weapon on the launcher, in the database.
  MissileClass* NewMissile(SimVehicleClass* launcher);
  // Frames of kFrame until the missile's flight ends or the count is reached; `move` steps the
  // target before each frame. The frames flown.
  int Fly(MissileClass* missile, int frames, const std::function<void(float)>& move = {});

 private:
  float savedMajor_ = 0.0f, savedMinor_ = 0.0f;
  int savedCount_ = 0;
};

// The test set: a heat missile of 190 lb with a 2.5 s boost and a 2.5 s sustain.
MissileDataSet MakeTestMissileSet();
// Moves a vehicle along its velocity for dt seconds.
void MoveStraight(VuEntity* vehicle, float dt);

}  // namespace simtest
