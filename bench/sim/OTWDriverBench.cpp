// The display's ground query over the sample theater's terrain (calix-mkdata's, in the build's data
// folder): OTWDriverClass::GetGroundLevel with 0 and 16 remote camera viewpoints (four sessions of
// the game with four cameras each, far from the points asked) against TViewPoint::GetGroundLevel
// of the same main viewpoint called directly, in the same run. Points within 10 nm of the viewer.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "BenchEntityClasses.h"
#include "app/ConfigVars.h"
#include "graphics/loader/Loader.h"
#include "graphics/otw/RViewPoint.h"
#include "graphics/terrain/TMap.h"
#include "platform/desktop/GameWindow.h"
#include "sim/cockpit/OTWDriver.h"
#include "sim/core/objects/SessionViewpoint.h"
#include "vortlib/VortanLibrary.h"
#include "vortlib/classtable/ClassTable.h"
#include "vortlib/entities/GameHooks.h"
#include "vortlib/entities/VortanGameEntity.h"
#include "vortlib/entities/VortanSessionEntity.h"
#include "vu/base/VuxHooks.h"
#include "vu/core/VuDatabase.h"

namespace {

constexpr float kCell = 3279.98f;
constexpr float kTenMiles = 60761.0f;
constexpr int kPoints = 4096;

// A session of another machine in the game.
class RemoteSession : public VortanSessionEntity {
 public:
  RemoteSession(uint32_t address, VU_ID game) : VortanSessionEntity(0xFFFFFFFFu, "remote") {
    SetSessionId(address);
    SetId(VuSessionId(address));
    SetOwnerIdQuietly(VuSessionId(address));
    game_ = nullptr;
    gameId_ = game;
  }
};

// The entity library with a game the local session is in, `remotes` camera viewpoints of other
// sessions, the sample terrain and the display's main viewpoint in its middle.
class World {
 public:
  explicit World(int remotes) {
    StartBenchEntityClasses();
    VortanGameHooks hooks;
    hooks.commsEvent = [](int, VU_ID, VU_ID) {};
    SetVortanGameHooks(hooks);
    auto* game = new VortanGameEntity(1, "Dawn");
    vuDatabase->SilentInsert(game);
    VuLocalJoinGame(game);
    if (TheMap.Setup((std::string(CALIX_SAMPLE_DATA) + "/terrdata/korea/terrain").c_str()) != 5) std::abort();
    const float middleX = TheMap.FeetAlongX() / 2, middleY = TheMap.FeetAlongY() / 2;
    for (int i = 0; i < remotes; ++i) {
      if (i % 4 == 0) {
        auto* session = new RemoteSession(0x7f000102u + static_cast<uint32_t>(i), game->Id());
        vuDatabase->SilentInsert(session);
        game->AddSession(session);
        sessions.push_back(session);
      }
      VortanSessionEntity* session = sessions.back();
      const int slot = session->CameraCount();
      session->AddCamera(VU_ID(session->Id().creator, static_cast<uint32_t>(100 + i)), 1);
      auto* view = new SessionViewpoint(4, 8);
      session->SetSlotObject(view, slot);
      view->MoveTo(4 * kCell + i * kCell, 4 * kCell, -5000.0);  // along the map's southern edge
    }
    auto* view = new RViewPoint;
    view->Setup(40 * kCell, 0, 4, 0.0f, false);
    view->Update(middleX, middleY, -20000.0);
    TheLoader.WaitForIdle();
    OTWDriver.viewpoint = view;
    std::mt19937 random(11);
    std::uniform_real_distribution<float> near(-kTenMiles, kTenMiles);
    for (int i = 0; i < kPoints; ++i) points.push_back({middleX + near(random), middleY + near(random)});
  }
  ~World() {
    OTWDriver.DeleteViewpoint();
    for (VortanSessionEntity* session : sessions) {
      for (int slot = 0; slot < VortanSessionEntity::kSlotObjects; ++slot) session->SetSlotObject(nullptr, slot);
    }
    SetVortanGameHooks({});
    ExitVU();
    VuxSetClassEntryHook(nullptr);
    gClassTables.Clear();
    TheMap.Cleanup();
  }

  struct Point {
    float x, y;
  };
  std::vector<Point> points;
  std::vector<VortanSessionEntity*> sessions;
};

void BM_TViewPointGetGroundLevel(benchmark::State& state) {
  platform::SetMainThread();
  World world(0);
  size_t i = 0;
  for (auto _ : state) {
    const World::Point& p = world.points[i++ % world.points.size()];
    benchmark::DoNotOptimize(OTWDriver.viewpoint->GetGroundLevel(p.x, p.y));
  }
}
BENCHMARK(BM_TViewPointGetGroundLevel);

void BM_OTWDriverGetGroundLevel(benchmark::State& state) {
  platform::SetMainThread();
  World world(static_cast<int>(state.range(0)));
  size_t i = 0;
  for (auto _ : state) {
    const World::Point& p = world.points[i++ % world.points.size()];
    benchmark::DoNotOptimize(OTWDriver.GetGroundLevel(p.x, p.y));
  }
}
BENCHMARK(BM_OTWDriverGetGroundLevel)->Arg(0)->Arg(16);

}  // namespace
