// A deaggregated brigade's ground vehicles in one frame: 96 AI records (two units of 48 slots) run
// GroundAIClass::Formation and Move (slot offsets turned by the leader's heading, bearing, turn and
// speed), beside a plain loop doing the same offset rotation and heading arithmetic over an array.
// Goal: within 2x.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "BenchEntityClasses.h"
#include "platform/desktop/GameWindow.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/ground/GroundAI.h"
#include "sim/ground/GroundAITables.h"
#include "sim/ground/GroundClass.h"
#include "vortlib/classtable/ClassData.h"
#include "vortlib/entities/GameHooks.h"
#include "vu/core/VuDatabase.h"

namespace {

constexpr int kUnits = 2;
constexpr float kFrame = 0.02f;
constexpr uint16_t kTankType = 104;

class World {
 public:
  World() {
    StartBenchEntityClasses({{3, 7, 1, 1, 1}});
    tank.MaxSpeed = 60;
    ClassTableEntry& entry = gClassTables.entries[4];
    entry.dataType = ClassDataKind::vehicle;
    entry.dataPtr = &tank;
    SimDriver.Init();
    for (int u = 0; u < kUnits; ++u) {
      for (int slot = 0; slot < groundai::kSlots; ++slot) {
        auto* vehicle = new GroundClass(kTankType);
        vehicle->SetPosition(20000.0 * u, 0.0, 0.0);
        vehicle->SetYPR(0.4f, 0.0f, 0.0f);
        vuDatabase->SilentInsert(vehicle);
        auto record = GroundAIClass::Create(vehicle, nullptr, slot, 2, slot == 0, 0);
        record->formation = 2;
        record->PlaceInitially();
        records.push_back(std::move(record));
      }
    }
    // The leaders drive away north-east; their followers keep their slots.
    for (int u = 0; u < kUnits; ++u) {
      GroundAIClass& lead = *records[static_cast<size_t>(u * groundai::kSlots)];
      lead.desiredX = 20000.0f * static_cast<float>(u) + 1.0e6f, lead.desiredY = 1.0e6f;
      lead.cruiseSpeed = 30.0f;
    }
  }
  ~World() {
    records.clear();
    SimDriver.Exit();
    ExitVU();
    VuxSetClassEntryHook(nullptr);
    gClassTables.Clear();
  }

  VehicleClassData tank;
  std::vector<std::unique_ptr<GroundAIClass>> records;
};

void BM_GroundFormationAndMove(benchmark::State& state) {
  platform::SetMainThread();
  World world;
  for (auto _ : state) {
    // The AI's part of the frame only: the vehicle's own frame moves it (through the entity
    // library's locked collection update, not timed here), so the points stay far ahead.
    for (auto& record : world.records) {
      record->Formation();
      record->Move(kFrame);
    }
    benchmark::DoNotOptimize(world.records.back()->desiredX);
  }
  state.counters["vehicles"] = static_cast<double>(world.records.size());
}
BENCHMARK(BM_GroundFormationAndMove)->Unit(benchmark::kMicrosecond);

// The baseline: per vehicle three offset pairs turned by a heading, a bearing, a wrapped heading
// error, a turn and a velocity along the heading.
struct PlainVehicle {
  float x, y, heading, desiredX, desiredY, dx, dy;
};

void BM_PlainFormationLoop(benchmark::State& state) {
  std::vector<PlainVehicle> vehicles(kUnits * groundai::kSlots);
  for (size_t i = 0; i < vehicles.size(); ++i) vehicles[i] = {static_cast<float>(i) * 10.0f, 0.0f, 0.4f, 0, 0, 0, 0};
  const float c = std::cos(0.4f), s = std::sin(0.4f);
  for (auto _ : state) {
    for (size_t i = 0; i < vehicles.size(); ++i) {
      PlainVehicle& v = vehicles[i];
      const PlainVehicle& parent = vehicles[i / 3];
      float x = parent.desiredX + 1000.0f, y = parent.desiredY + 1000.0f;
      const int f = 2, slot = static_cast<int>(i % groundai::kSlots);
      groundai::AddRotated(groundai::kCompanyOffsets[f][slot % 4], c, s, &x, &y);
      groundai::AddRotated(groundai::kPlatoonOffsets[f][slot % 4], c, s, &x, &y);
      groundai::AddRotated(groundai::kVehicleOffsets[f][slot % 3], c, s, &x, &y);
      v.desiredX = x, v.desiredY = y;
      const float bearing = std::atan2(y - v.y, x - v.x);
      float error = bearing - v.heading;
      while (error > 3.14159265f) error -= 6.2831853f;
      while (error < -3.14159265f) error += 6.2831853f;
      v.heading += std::fabs(error) < 3.14159265f * kFrame ? error : (error > 0 ? 1.5707964f : -1.5707964f) * kFrame;
      v.dx = 30.0f * std::cos(v.heading), v.dy = 30.0f * std::sin(v.heading);
    }
    benchmark::DoNotOptimize(vehicles.data());
  }
  state.counters["vehicles"] = static_cast<double>(vehicles.size());
}
BENCHMARK(BM_PlainFormationLoop)->Unit(benchmark::kMicrosecond);

}  // namespace
