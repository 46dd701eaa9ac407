// One pass of the main-thread update on a host: N queued master entities, 8 sessions of which 7
// are remote and flying with a camera each, and 100 remote weapons in the world, on a LAN
// capacity. The time per pass is what the update's own log line reports as
// "gMainThread->Update took %d ms". UpdatePass/N/0 sends everything through the pass's one
// channel; UpdatePass/N/1 gives every remote session a channel of its own.
//
// The workload is fixed: positions come from a seeded generator, the clocks of the library step
// 20 ms per pass, and before each pass the send allocator is set to the same full position
// credit, so that what a pass sends does not follow how long the machine took between passes.
//
// PlainPass/N/M is the yardstick for UpdatePass/N/M: a plain loop over the same entities,
// sessions' cameras and weapons that measures each entity's distances as the pass does and sends
// every record (the pass's 48 bytes: the id, the time, position and velocity, the rest zero) to
// every session, packed per session into packets no larger than the pass's largest, through one
// channel. Run after UpdatePass/N/M, it reports the pass's time (the median of its repetitions)
// over its own (pass_vs_plain) and the pass's time per packet over its own (packet_vs_plain): the pass
// sends fewer records, as the bandwidth allows.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <limits>
#include <map>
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

using Clock = std::chrono::steady_clock;

// What UpdatePass/N/M measured, for PlainPass/N/M.
struct PassFigures {
  std::vector<double> secondsPerPass;  // one a repetition
  double packetsPerPass = 0.0;
  size_t largestPacket = 0;

  double MedianSecondsPerPass() const {
    std::vector<double> sorted = secondsPerPass;
    std::sort(sorted.begin(), sorted.end());
    const size_t n = sorted.size();
    return n % 2 == 1 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2.0;
  }
};
// Measured() keys a run whose sessions have channels of their own this far above its entities.
constexpr int kOwnChannels = 1000000;
std::map<int, PassFigures>& Measured() {
  static std::map<int, PassFigures> figures;
  return figures;
}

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
  const bool ownChannels = state.range(1) != 0;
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
  // The pass's channel first, then the sessions' own when they have them.
  std::vector<TestChannel*> channels{channel};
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
    if (ownChannels) {
      TestChannel* own = TestChannel::Open(32000, CAPI_UDP, 0x0A000001);
      session->SetCommsHandle(own, 0, 0);
      session->SetCommsStatus(VU_CONTEXT_ACTIVE);
      channels.push_back(own);
    }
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
  double timed = 0.0;
  size_t largest = 0;
  int64_t bytes = 0;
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
    for (TestChannel* each : channels) each->sent.clear();
    FillSendCredit();
    state.ResumeTiming();
    const Clock::time_point start = Clock::now();
    main->Update();
    timed += std::chrono::duration<double>(Clock::now() - start).count();
    state.PauseTiming();
    for (TestChannel* each : channels) {
      sent += static_cast<int64_t>(each->sent.size());
      for (const TestChannel::Packet& packet : each->sent) {
        largest = std::max(largest, packet.bytes.size());
        bytes += static_cast<int64_t>(packet.bytes.size());
      }
    }
    vuxDriverSettings->RoughUpdateQueue()->Purge(true);
    state.ResumeTiming();
  }
  state.counters["packets_per_pass"] = benchmark::Counter(static_cast<double>(sent), benchmark::Counter::kAvgIterations);
  const double passes = static_cast<double>(state.iterations());
  PassFigures& figures = Measured()[entities + (ownChannels ? kOwnChannels : 0)];
  figures.secondsPerPass.push_back(timed / passes);
  figures.packetsPerPass = static_cast<double>(sent) / passes;
  figures.largestPacket = largest;
  if (sent > 0) state.counters["us_per_packet"] = timed * 1e6 / static_cast<double>(sent);
  state.counters["bytes_per_pass"] = static_cast<double>(bytes) / passes;
  gWeapons.clear();
  main->ShutdownComms();
  delete vuxDriverSettings;
  vuxDriverSettings = nullptr;
  delete main;
  for (TestChannel* each : channels) ComAPIClose(each);
  SetVuxNetHooks({});
  VuxSetClassEntryHook(nullptr);
}

struct PlainEntity {
  uint64_t id;
  double x, y, z;
  float dx, dy, dz;
};

struct PlainSession {
  double x, y, z;  // its camera
  std::vector<uint8_t> packet;
};

void PlainPass(benchmark::State& state) {
  const int entities = static_cast<int>(state.range(0));
  const auto figures = Measured().find(entities + (state.range(1) != 0 ? kOwnChannels : 0));
  if (figures == Measured().end() || figures->second.secondsPerPass.empty()) {
    state.SkipWithError("run UpdatePass/N/M first");
    return;
  }
  constexpr size_t kRecord = 48;
  constexpr double kNoUpdateDistance = 486080.0;
  const size_t packetLimit = std::max(figures->second.largestPacket, kRecord + 8);
  TestChannel* channel = TestChannel::Open(32000, CAPI_RUDP, 0x0A000001);
  std::mt19937 random(15);
  std::uniform_real_distribution<double> where(0.0, 40000.0);
  std::vector<PlainSession> sessions(7);
  for (PlainSession& session : sessions) {
    session.x = where(random);
    session.y = where(random);
    session.z = -5000.0;
  }
  std::vector<float> wx, wy, wz;
  for (int w = 0; w < 100; ++w) {
    wx.push_back(static_cast<float>(where(random)));
    wy.push_back(static_cast<float>(where(random)));
    wz.push_back(-3000.0f);
  }
  std::vector<PlainEntity> world;
  for (int i = 0; i < entities; ++i) {
    world.push_back({static_cast<uint64_t>(i + 1), where(random), where(random), -2000.0, 300.0f, 0.0f, 0.0f});
  }
  int64_t bytes = 0;
  auto flush = [channel, &bytes](std::vector<uint8_t>& packet) {
    if (packet.empty()) return 0;
    bytes += static_cast<int64_t>(packet.size());
    std::memcpy(ComAPISendBuffer(channel), packet.data(), packet.size());
    ComAPISendLimited(channel, static_cast<int>(packet.size()), 1);
    packet.clear();
    return 1;
  };
  uint32_t now = 100000;
  int64_t sent = 0;
  double timed = 0.0;
  for (auto _ : state) {
    now += 20;
    channel->sent.clear();
    const Clock::time_point start = Clock::now();
    int packets = 0;
    for (PlainEntity& entity : world) {
      entity.x += 300.0;
      float nearestWeapon = std::numeric_limits<float>::infinity();
      for (size_t w = 0; w < wx.size(); ++w) {
        const float d = std::max({std::fabs(static_cast<float>(entity.x) - wx[w]),
                                  std::fabs(static_cast<float>(entity.y) - wy[w]),
                                  std::fabs(static_cast<float>(entity.z) - wz[w])});
        nearestWeapon = std::min(nearestWeapon, d);
      }
      for (PlainSession& session : sessions) {
        const double camera = std::max({std::fabs(entity.x - session.x), std::fabs(entity.y - session.y),
                                        std::fabs(entity.z - session.z)});
        if (std::min(camera, static_cast<double>(nearestWeapon)) >= kNoUpdateDistance) continue;
        if (session.packet.size() + kRecord > packetLimit) packets += flush(session.packet);
        uint8_t record[kRecord] = {};
        const float position[3] = {static_cast<float>(entity.x), static_cast<float>(entity.y),
                                   static_cast<float>(entity.z)};
        const float velocity[3] = {entity.dx, entity.dy, entity.dz};
        std::memcpy(record, &entity.id, 8);
        std::memcpy(record + 8, &now, 4);
        std::memcpy(record + 12, position, 12);
        std::memcpy(record + 24, velocity, 12);
        session.packet.insert(session.packet.end(), record, record + kRecord);
      }
    }
    for (PlainSession& session : sessions) packets += flush(session.packet);
    timed += std::chrono::duration<double>(Clock::now() - start).count();
    sent += packets;
    benchmark::DoNotOptimize(channel->sent.data());
  }
  const double passes = static_cast<double>(state.iterations());
  const double plainPerPass = timed / passes;
  const double plainPerPacket = timed / static_cast<double>(std::max<int64_t>(sent, 1));
  const double passPerPass = figures->second.MedianSecondsPerPass();
  const double passPerPacket = passPerPass / std::max(figures->second.packetsPerPass, 1.0);
  state.counters["packets_per_pass"] = static_cast<double>(sent) / passes;
  state.counters["bytes_per_pass"] = static_cast<double>(bytes) / passes;
  state.counters["us_per_packet"] = plainPerPacket * 1e6;
  state.counters["pass_vs_plain"] = passPerPass / plainPerPass;
  state.counters["packet_vs_plain"] = passPerPacket / plainPerPacket;
  ComAPIClose(channel);
}

// A fixed number of passes: every run replays the same sequence of passes.
// The second argument 1 gives every session a channel of its own, as a host's sessions have: its
// position updates then fill packets of their own instead of sharing the one channel's batch,
// which goes out at every change of destination.
void PassShapes(benchmark::internal::Benchmark* bench) {
  for (const int64_t channels : {0, 1}) {
    for (const int64_t entities : {500, 2000}) bench->Args({entities, channels});
  }
  bench->Unit(benchmark::kMillisecond)->Iterations(300);
}
BENCHMARK(UpdatePass)->Apply(PassShapes);
BENCHMARK(PlainPass)->Apply(PassShapes);

}  // namespace
