// The unit view manager's pass with nothing changed: every view wanted over a generated theater of
// 3000 objectives and 1500 battalions, against a plain walk of the same entity list doing one look-up
// per entity in a table of the same kind; goal within 4x of the plain walk.
#include <benchmark/benchmark.h>

#include <memory>

#include "UnitViewPasses.h"
#include "UnitWorld.h"

namespace {

constexpr int kObjectives = 3000, kUnits = 1500;

// The campaign test world with the generated entities, the sides alternating.
class GeneratedTheater : public UnitWorldTest {
 public:
  GeneratedTheater() {
    SetUp();
    for (int i = 0; i < kObjectives; ++i) {
      Add(kTownObjective, static_cast<int16_t>(i % 64), static_cast<int16_t>(i / 64 % 64), static_cast<uint8_t>(1 + i % 2));
    }
    for (int i = 0; i < kUnits; ++i) {
      AddUnit<TestGroundUnit>(kArmorBattalion, static_cast<int16_t>(i % 64), static_cast<int16_t>(i / 64 % 64),
                              static_cast<uint8_t>(1 + i % 2));
    }
  }
  ~GeneratedTheater() override { TearDown(); }
  void TestBody() override {}
};

GeneratedTheater& Theater() {
  static GeneratedTheater* const theater = new GeneratedTheater;
  return *theater;
}

void BM_UnitViewRefresh(benchmark::State& state) {
  Theater();
  unitviewbench::RefreshUnchanged(state);
}
BENCHMARK(BM_UnitViewRefresh)->Unit(benchmark::kMicrosecond);

void BM_PlainEntityWalk(benchmark::State& state) {
  Theater();
  unitviewbench::PlainEntityWalk(state);
}
BENCHMARK(BM_PlainEntityWalk)->Unit(benchmark::kMicrosecond);

}  // namespace
