// The display frame's placing of the sim objects' drawables: OTWDriverClass::UpdateSimObjectDrawables
// with 500 woken aircraft (models in the scene of the sample theater's terrain, calix-mkdata's) and
// 200 campaign units showing their markers, against a plain loop copying 500 positions and 3 x 3
// matrices between arrays, in the same run.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "BenchAircraft.h"
#include "BenchEntityClasses.h"
#include "app/NamedCriticalSection.h"
#include "app/PlayerOptions.h"
#include "campaign/core/CampaignSimHooks.h"
#include "campaign/units/base/Unit.h"
#include "graphics/drawables/DrawableBSP.h"
#include "graphics/drawables/DrawableMarker.h"
#include "graphics/loader/Loader.h"
#include "graphics/otw/RViewPoint.h"
#include "graphics/terrain/TMap.h"
#include "platform/desktop/GameWindow.h"
#include "sim/cockpit/OTWDriver.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/core/objects/SimVehicle.h"

namespace {

// Sets up a terrain view with aircraft and campaign units scattered around its centre, then times
// how long the display driver takes to place their drawables. World connects the campaign code to
// the display and the sim driver through hooks, and these must be installed before the units enter
// the sim lists and stay until they have left. After the timed loop the benchmark counts how many
// drawables really are in the display list, which shows whether the measured work took place.
constexpr float kCell = 3279.98f;
constexpr int kObjects = 500, kUnits = 200;

class BenchAircraft : public SimVehicleClass {
 public:
  using SimVehicleClass::SimVehicleClass;
  bool IsAirplane() const override { return true; }
};

class World {
 public:
  World() {
    StartBenchEntityClasses({{2, 7, 1, 1, 1}, {2, 6, 1}});
    if (TheMap.Setup((std::string(CALIX_SAMPLE_DATA) + "/terrdata/korea/terrain").c_str()) != 5) std::abort();
    const float middleX = TheMap.FeetAlongX() / 2, middleY = TheMap.FeetAlongY() / 2;
    auto* view = new RViewPoint;
    view->Setup(40 * kCell, 0, 4, 0.0f, false);
    view->Update(middleX, middleY, -20000.0);
    // Loading is left to finish here, so that it does not run on into the timed loop.
    TheLoader.WaitForIdle();
    OTWDriver.viewpoint = view;
    gSimThreadRecord.id = platform::CurrentThreadId();
    SimDriver.Init();
    CampaignSimHooks hooks;
    hooks.unitMarkersShown = [] { return true; };
    // The marker travels through the campaign code as a void pointer. removeMarker must cast it
    // back to exactly DrawableMarker, the type created here, before it can be used as any base
    // class.
    hooks.insertMarker = [](const CampaignMarker& m) -> void* {
      return new DrawableMarker(m.colour, false, Tpoint{m.x, m.y, m.z}, 1.0f);
    };
    hooks.removeMarker = [](void* marker) { OTWDriver.RemoveObject(static_cast<DrawableMarker*>(marker), 1); };
    hooks.addCampUnit = [](VortanEntity* unit) { SimDriver.AddCampUnit(unit); };
    hooks.removeCampUnit = [](VortanEntity* unit) { SimDriver.RemoveCampUnit(unit); };
    SetCampaignSimHooks(hooks);
    gPlayerOptions.DisplayFlags |= OTWDriverClass::kCampaignUnitsOption;
    std::mt19937 random(7);
    // Positions spread 20 cells, about 65,600 ft, to each side of the viewer. The fixed seed
    // repeats the scene from run to run, but the compiler may choose which of the two draws in one
    // call comes first.
    std::uniform_real_distribution<double> place(-20.0 * kCell, 20.0 * kCell);
    for (int i = 0; i < kObjects; ++i) {
      auto* aircraft = NewBenchAircraft<BenchAircraft>(middleX + place(random), middleY + place(random), -15000.0,
                                                       0.1f * static_cast<float>(i), 0.05f, -0.1f);
      aircraft->SetDrawable(new DrawableBSP(1, Tpoint{}, Pmatrix::Identity(), 1.0f));
      SimDriver.AddMover(aircraft);
      aircraft_.push_back(aircraft);
    }
    for (int i = 0; i < kUnits; ++i) {
      auto* unit = new UnitClass(105);
      unit->SetPosition(middleX + place(random), middleY + place(random), 0.0);
      vuDatabase->SilentInsert(unit);
      unit->InsertInSimLists(static_cast<float>(unit->XPos()), static_cast<float>(unit->YPos()));
      units_.push_back(unit);
    }
  }
  // Units leave the sim lists while the campaign hooks are still set. Each aircraft's drawable is
  // taken out of the display before the aircraft lets go of it, and the deferred list changes run
  // before the viewpoint is deleted. The terrain goes last.
  ~World() {
    for (UnitClass* unit : units_) unit->RemoveFromSimLists();
    for (SimBaseClass* aircraft : aircraft_) {
      OTWDriver.RemoveObject(dynamic_cast<DrawableObject*>(aircraft->Drawable()), 1);
      aircraft->SetDrawable(nullptr);
    }
    OTWDriver.RunDeferredListChanges();
    SetCampaignSimHooks({});
    SimDriver.Exit();
    OTWDriver.DeleteViewpoint();
    EndBenchWorld(nullptr);
    TheMap.Cleanup();
  }

  std::vector<SimBaseClass*> aircraft_;
  std::vector<UnitClass*> units_;
};

void BM_UpdateSimObjectDrawables(benchmark::State& state) {
  platform::SetMainThread();
  World world;
  for (auto _ : state) {
    OTWDriver.UpdateSimObjectDrawables();
    benchmark::DoNotOptimize(OTWDriver.ObjectsPlacedThisFrame());
  }
  // Counted outside the timed loop. The most it can reach is 500 + 200 = 700; a unit without a
  // marker adds nothing. The aircraft cast is not checked for null, so each aircraft needs the
  // drawable World gave it.
  int inScene = 0;
  for (const SimBaseClass* aircraft : world.aircraft_) {
    inScene += dynamic_cast<const DrawableObject*>(aircraft->Drawable())->InDisplayList() ? 1 : 0;
  }
  for (const UnitClass* unit : world.units_) {
    const auto* marker = static_cast<const DrawableMarker*>(unit->SimMarker());
    inScene += marker != nullptr && marker->InDisplayList() ? 1 : 0;
  }
  state.counters["inScene"] = inScene;
}
BENCHMARK(BM_UpdateSimObjectDrawables)->Unit(benchmark::kMicrosecond);

// The baseline: 500 positions and matrices copied from one array to another.
void BM_PlainCopyLoop(benchmark::State& state) {
  // Three doubles and nine floats take 60 bytes, padded to 64 where doubles align to 8, so each
  // array holds about 32,000 bytes.
  struct Placed {
    double position[3];
    float rows[3][3];
  };
  std::vector<Placed> from(kObjects), to(kObjects);
  for (int i = 0; i < kObjects; ++i) from[static_cast<size_t>(i)].position[0] = i;
  for (auto _ : state) {
    for (size_t i = 0; i < from.size(); ++i) {
      for (int k = 0; k < 3; ++k) to[i].position[k] = from[i].position[k];
      for (int r = 0; r < 3; ++r) {
        // Rows and columns are swapped on the way: to's [0][2] comes from from's [2][0]. The
        // matrix is therefore transposed element by element and cannot become one block copy.
        for (int c = 0; c < 3; ++c) to[i].rows[r][c] = from[i].rows[c][r];
      }
    }
    // Nothing reads the copies, so without these two calls the compiler could drop the loop's
    // work.
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_PlainCopyLoop)->Unit(benchmark::kMicrosecond);

}  // namespace
