// 100 missiles through one 60 Hz frame (their guidance pass and the frame's flight-model
// sub-steps) and one air-to-ground impact prediction, beside a plain loop integrating as many
// point masses through the same sub-steps and one 600-step point-mass fall.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "BenchAircraft.h"
#include "BenchEntityClasses.h"
#include "platform/desktop/GameWindow.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/core/objects/SimVehicle.h"
#include "sim/weapons/Missile.h"
#include "sim/weapons/MissileData.h"
#include "sim/weapons/SMSBase.h"
#include "vortlib/classtable/ClassData.h"

namespace {

// Builds a missile data set and the class-table entries by hand, creates missiles from one
// launcher and times a frame of their flight. World fills the global tables before it creates a
// missile and empties them after the missiles are deleted, so the order in its constructor and
// destructor matters. BM_MissileFrame drives the missile code, while Step does simpler flight
// arithmetic on plain structs. Both benchmarks take their sub-step count and length from
// FrameTimingFor(17), which keeps their times comparable.
constexpr int kMissiles = 100;
constexpr int kAircraftClass = 4, kMissileClass = 5;

class BenchAircraft : public SimVehicleClass {
 public:
  using SimVehicleClass::SimVehicleClass;
  bool IsAirplane() const override { return true; }
};

// A heat missile's set: a boost-sustain motor, lift and drag over Mach and alpha.
MissileDataSet BenchSet() {
  MissileDataSet set;
  set.usable = true;
  set.inputData = std::make_unique<MissileInputData>();
  MissileInputData& in = *set.inputData;
  in.maxTime = 60.0f, in.reliability = 1.0f, in.emptyWeight = 130.0f, in.propellantWeight = 60.0f;
  in.totalImpulse = 8250.0f, in.refArea = 0.139f, in.railLength = 8.0f;
  in.alphaMax = in.betaMax = 30.0f, in.alphaMin = in.betaMin = -30.0f, in.guideDelay = 0.5f, in.seekerType = 4;
  for (int phase = 0; phase < 3; ++phase) in.velocityWeight[phase] = 1.0f, in.navGain[phase] = 4.0f;
  set.aeroData = std::make_unique<MissileAeroData>();
  MissileAeroData& aero = *set.aeroData;
  aero.mach = {0.5f, 1.0f, 2.0f, 4.0f};
  aero.alpha = {0.0f, 10.0f, 20.0f, 30.0f};
  aero.numMach = aero.numAlpha = 4;
  // Alpha varies fastest: i % 4 is the alpha column and i / 4 the Mach row. For i = 6 that is Mach
  // 1 at 20 degrees, with normal -7.0 and axial -0.6, the higher drag of the Mach 1 row.
  for (int i = 0; i < 16; ++i) {
    aero.normal.push_back(-3.5f * static_cast<float>(i % 4));
    aero.axial.push_back(i / 4 == 1 ? -0.6f : -0.4f);
  }
  set.engineData = std::make_unique<MissileEngineData>();
  set.engineData->times = {0.0f, 2.5f, 5.0f, 5.25f};
  // With straight lines between the points, the area under the curve is 5625 + 2500 + 125 = 8250,
  // the totalImpulse set above. Change them together, and keep numBreaks equal to the length of
  // both lists.
  set.engineData->thrust = {3500.0f, 1000.0f, 1000.0f, 0.0f};
  set.engineData->numBreaks = 4;
  set.auxData = std::make_unique<MissileAuxData>();
  return set;
}

class World {
 public:
  World() {
    StartBenchEntityClasses({{2, 7, 1, 1, 1}, {1, 8, 6, 1, 1}});
    // Sized once, before dataPtr takes the address of element 1; growing the vector later could
    // leave that pointer dangling.
    gClassTables.weapons.assign(2, WeaponClassData{});
    gClassTables.weapons[1].Index = kMissileClass;
    gClassTables.weapons[1].BlastRadius = 50;
    ClassTableEntry& entry = gClassTables.entries[kMissileClass];
    entry.dataType = ClassDataKind::weapon;
    entry.dataPtr = &gClassTables.weapons[1];
    gClassTables.simWeapons.assign(2, SimWeaponData{});
    gMissileDataTable.sets.clear();
    gMissileDataTable.sets.push_back(BenchSet());
    SimDriver.Init();
    launcher = NewBenchAircraft<BenchAircraft>(0.0, 0.0, -20000.0, 0.0f, 0.0f, 0.0f);
    launcher->SetVt(900.0f);
    launcher->SetDelta(900.0f, 0.0f, 0.0f);
    for (int i = 0; i < kMissiles; ++i) {
      missiles.emplace_back(static_cast<MissileClass*>(CreateMissile(launcher, 1, 0)));
      missiles.back()->launchMode = 1;
    }
    bomber = static_cast<MissileClass*>(CreateMissile(launcher, 1, 0));
  }
  // The missiles go first, while the data sets and the entity world they were created in still
  // exist.
  ~World() {
    delete bomber;
    missiles.clear();
    gMissileDataTable.sets.clear();
    EndBenchWorld(nullptr);
  }

  BenchAircraft* launcher = nullptr;
  std::vector<std::unique_ptr<MissileClass>> missiles;
  MissileClass* bomber = nullptr;
};

void BM_MissileFrame(benchmark::State& state) {
  platform::SetMainThread();
  World world;
  const SimFrameTiming frame = FrameTimingFor(17);
  gMajorFrameSec = frame.majorSec, gMinorFrameSec = frame.minorSec, gMinorFramesPerMajor = frame.minorCount;
  for (auto _ : state) {
    for (const std::unique_ptr<MissileClass>& missile : world.missiles) {
      // The first pass launches every missile whose ifd is still null; later a missile is
      // relaunched once it has run over 30 s, so the loop keeps timing missiles in flight. The
      // launches are part of the measured time.
      if (missile->ifd == nullptr || missile->runTime > 30.0f) missile->Launch(nullptr);
      missile->CommandGuide();
      for (int i = 0; i < frame.minorCount; ++i) missile->FlyStep(frame.minorSec);
    }
    float x = 0, y = 0, height = 0, time = 0;
    world.launcher->SetYPR(0.0f, -0.5f, 0.0f);
    benchmark::DoNotOptimize(world.bomber->PredictImpactPoint(&x, &y, &height, &time, 0.0f, 0.0f));
  }
}
BENCHMARK(BM_MissileFrame)->Unit(benchmark::kMicrosecond);

// The baseline: point masses with thrust, drag over the same atmosphere and gravity, stepped by
// the trapezoid rule through the frame's sub-steps, then one fall of 600 steps of 0.05 s.
struct PointMass {
  float x = 0, z = -20000, v = 900, gamma = 0, t = 0;
};

void Step(PointMass& m, float dt) {
  const float h = -m.z;
  // At 20,000 ft theta is 0.8625 and sigma about 0.533. The power needs a positive theta, which
  // holds below about 145,000 ft.
  const float theta = 1.0f - 6.875e-06f * h;
  const float sigma = std::pow(theta, 4.256f);
  const float q = 0.0023769f * sigma * m.v * m.v / 2.0f;
  const float thrust = m.t < 2.5f ? 3500.0f : (m.t < 5.0f ? 1000.0f : 0.0f);
  // The 60 lb of propellant burn off evenly over 5 s: 190 lb at the start, 160 lb at 2.5 s, and
  // the fmin holds it at 130 lb afterwards. Dividing by 32.177 gives slugs.
  const float mass = (130.0f + 60.0f * (1.0f - std::fmin(m.t / 5.0f, 1.0f))) / 32.177f;
  const float vdot = (thrust - 0.4f * q * 0.139f) / mass - 32.177f * std::sin(m.gamma);
  const float gdot = -32.177f * std::cos(m.gamma) / std::fmax(m.v, 1.0f);
  // Speed and angle are updated first and the position then uses the new values, so reordering
  // these lines changes the path.
  m.v += vdot * dt;
  m.gamma += gdot * dt;
  m.x += m.v * std::cos(m.gamma) * dt;
  m.z -= m.v * std::sin(m.gamma) * dt;
  m.t += dt;
}

void BM_PlainPointMassLoop(benchmark::State& state) {
  const SimFrameTiming frame = FrameTimingFor(17);
  std::vector<PointMass> masses(kMissiles);
  for (auto _ : state) {
    for (PointMass& m : masses) {
      if (m.t > 30.0f) m = PointMass{};
      for (int i = 0; i < frame.minorCount; ++i) Step(m, frame.minorSec);
    }
    PointMass fall;
    fall.gamma = -0.5f;
    // Stops early once the mass reaches z = 0; otherwise 600 steps cover 30 s.
    for (int i = 0; i < 600 && fall.z < 0.0f; ++i) Step(fall, 0.05f);
    benchmark::DoNotOptimize(masses.data());
    benchmark::DoNotOptimize(fall);
  }
}
BENCHMARK(BM_PlainPointMassLoop)->Unit(benchmark::kMicrosecond);

}  // namespace
