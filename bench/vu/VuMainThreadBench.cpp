// One pass of the main-thread update on a host: N queued master entities, 8 sessions of which 7
// are remote and flying with a camera each, and 100 remote weapons in the world, on a LAN
// capacity. The time per pass is what the update's own log line reports as
// "gMainThread->Update took %d ms".
//
// The workload is fixed: positions come from a seeded generator, the clocks of the library step
// 20 ms per pass, and before each pass the send allocator is set to the same full position
// credit, so that what a pass sends does not follow how long the machine took between passes.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "../../tests/vu/VuTestChannel.h"
#include "VuBenchLibrary.h"
#include "comms/BandwidthControl.h"
#include "comms/ComAPI.h"
#include "platform/Time.h"
#include "vu/Vu.h"
#include "vu/VuMainThread.h"
#include "vu/base/VuxHooks.h"
#include "vu/drivers/VuDriverSettings.h"
#include "vu/drivers/VuMaster.h"

namespace {

constexpr uint16_t kMover = 100;

const VuEntityType* ClassEntry(uint16_t type) {
  static const VuEntityType mover = [] {
    VuEntityType t{};
    t.id = kMover;
    t.fullUpdateInterval = 1000;
    t.positionUpdateScale = 1000.0f;
    t.originCameraDistance = 500.0f;
    return t;
  }();
  return type == kMover ? &mover : nullptr;
}

class BenchMaster : public VuMaster {
 public:
  using VuMaster::VuMaster;
  bool ExecModel(VU_TIME) override { return true; }
};

class Mover : public VuEntity {
 public:
  Mover() : VuEntity(kMover) {}
  using VuEntity::SetOwnerIdQuietly;
};

std::vector<VuEntity*> gWeapons;

// A full second's credit at the LAN capacity, as if the allocator had waited a second.
void FillSendCredit() {
  const uint32_t now = platform::GetTickCount();
  BandwidthControl full(now - 1000);
  full.SetCapacity(0xFFFF);
  full.Update(now);
  ComAPILockGuard lock;
  ComAPIBandwidth() = full;
}

void UpdatePass(benchmark::State& state) {
  const int entities = static_cast<int>(state.range(0));
  VuxSetClassEntryHook(ClassEntry);
  VuxNetHooks hooks;
  hooks.connectionState = [] { return static_cast<int>(ZkCONN_CONNECTED); };
  hooks.isHost = [] { return true; };
  hooks.isLanGame = [] { return true; };
  hooks.flyState = [](VuSessionEntity*) { return 3; };
  hooks.isRecording = [](VuSessionEntity*) { return false; };
  hooks.positionUpdateState = [](VuSessionEntity*) { return 1; };
  hooks.setLocalBandwidth = [](int32_t, int32_t) {};
  hooks.remoteWeapons = [](VuEntity** out, int capacity) {
    int n = 0;
    for (VuEntity* w : gWeapons) {
      if (n < capacity) out[n++] = w;
    }
    return n;
  };
  SetVuxNetHooks(hooks);
  vuxRealTime = 100000;
  vuxGameTime = 100000;
  auto* main = new VuMainThread(10529);
  vuxDriverSettings = new VuDriverSettings(200, 200, 200, 0.1f, 0.1f, 0.1f, 1.0f, 0.1f, 2000);
  TestChannel* channel = TestChannel::Open(32000, CAPI_RUDP, 0x0A000001);
  main->InitializeComms(channel, 0, 0, nullptr, 0, 0, 1000);
  auto* game = new VuGameEntity(0, "bench");
  vuDatabase->Insert(game);
  VuLocalJoinGame(game);
  std::mt19937 random(15);
  std::uniform_real_distribution<double> where(0.0, 40000.0);
  for (uint32_t s = 0; s < 7; ++s) {
    auto* session = new BenchSession(0x0A000010 + s);
    vuDatabase->SilentInsert(session);
    session->EnterGameQuietly(game);
    game->AddSession(session);
    auto* camera = new Mover;
    camera->SetOwnerIdQuietly(session->Id());
    camera->SetPosition(where(random), where(random), -5000.0);
    vuDatabase->SilentInsert(camera);
    session->AddCamera(camera->Id(), 0);
  }
  for (int w = 0; w < 100; ++w) {
    auto* weapon = new Mover;
    weapon->SetOwnerIdQuietly(VuSessionId(0x0A000010));
    weapon->SetPosition(where(random), where(random), -3000.0);
    vuDatabase->SilentInsert(weapon);
    gWeapons.push_back(weapon);
  }
  std::vector<VuEntity*> masters;
  for (int i = 0; i < entities; ++i) {
    auto* entity = new Mover;
    entity->SetPosition(where(random), where(random), -2000.0);
    vuDatabase->SilentInsert(entity);
    entity->SetDriver(new BenchMaster(entity));
    masters.push_back(entity);
  }
  int64_t sent = 0;
  for (auto _ : state) {
    state.PauseTiming();
    vuxRealTime += 20;
    vuxGameTime += 20;
    for (size_t i = 0; i < masters.size(); ++i) {
      VuEntity* entity = masters[i];
      entity->SetPosition(entity->XPos() + 300.0, entity->YPos(), entity->ZPos());
      entity->EntityDriver()->SetQueued(true);
      VuQueueForPositionUpdate(entity);
    }
    channel->sent.clear();
    FillSendCredit();
    state.ResumeTiming();
    main->Update();
    state.PauseTiming();
    sent += static_cast<int64_t>(channel->sent.size());
    vuxDriverSettings->RoughUpdateQueue()->Purge(true);
    state.ResumeTiming();
  }
  state.counters["packets_per_pass"] = benchmark::Counter(static_cast<double>(sent), benchmark::Counter::kAvgIterations);
  gWeapons.clear();
  main->ShutdownComms();
  delete vuxDriverSettings;
  vuxDriverSettings = nullptr;
  delete main;
  ComAPIClose(channel);
  SetVuxNetHooks({});
  VuxSetClassEntryHook(nullptr);
}

// A fixed number of passes: every run replays the same sequence of passes.
BENCHMARK(UpdatePass)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond)->Iterations(300);

}  // namespace
