// The main-thread update: one pass of the library's heartbeat.
#include <algorithm>
#include <array>
#include <bit>

#include "app/ConfigVars.h"
#include "app/log/LogFile.h"
#include "comms/BandwidthControl.h"
#include "comms/ComAPI.h"
#include "comms/ComStats.h"
#include "comms/StatGraph.h"
#include "platform/Time.h"
#include "vu/VuMainThread.h"
#include "vu/base/VuLock.h"
#include "vu/base/VuxHooks.h"
#include "vu/core/VuCameraSpots.h"
#include "vu/core/VuCollectionManager.h"
#include "vu/core/VuDatabase.h"
#include "vu/core/VuDriver.h"
#include "vu/core/VuEvents.h"
#include "vu/core/VuGroupEntity.h"
#include "vu/core/VuIterator.h"
#include "vu/core/VuLibraryState.h"
#include "vu/core/VuLinkedList.h"
#include "vu/core/VuMessageQueue.h"
#include "vu/core/VuSessionEntity.h"
#include "vu/drivers/VuDriverSettings.h"

namespace {

constexpr int kFlying = 3;
constexpr VU_TIME kLowRetryInterval = 500;
constexpr VU_TIME kSlowPassRequestInterval = 10000;
constexpr int kSlowPassesBeforeRequest = 3;
constexpr VU_TIME kConnectionTickInterval = 500;
constexpr uint16_t kLanQueries = 2;

// Greatest priority first, equal priorities in their order. Priorities are never negative, so
// their bits order as the numbers do and a stable radix sort of the bits, a byte at a time,
// gives the comparison sort's order; a priority with the sign bit set (a NaN or -0) leaves the
// order to the comparison.
template <class Entry>
void SortByPriority(std::vector<Entry>& queued) {
  const auto greater = [](const Entry& a, const Entry& b) { return a.priority > b.priority; };
  std::vector<uint32_t> keys(queued.size());
  bool plain = true;
  for (size_t i = 0; i < queued.size(); ++i) {
    const uint32_t bits = std::bit_cast<uint32_t>(queued[i].priority);
    plain = plain && (bits >> 31) == 0 && bits <= 0x7F800000u;
    // 2.0 has the bits 0x40000000 and 1.0 has 0x3F800000; complemented they are 0xBFFFFFFF and
    // 0xC07FFFFF, so 2.0 sorts first.
    keys[i] = ~bits;  // ascending keys: descending priorities
  }
  if (!plain) {
    std::stable_sort(queued.begin(), queued.end(), greater);
    return;
  }
  std::vector<Entry> spare(queued.size());
  std::vector<uint32_t> spareKeys(queued.size());
  for (int shift = 0; shift < 32; shift += 8) {
    // Byte b is counted at b + 1, so the running sum below leaves at start[b] the first place for
    // b. For the bytes 5, 3, 5 the 3 goes to place 0 and the fives to 1 and 2.
    std::array<size_t, 257> start{};
    for (const uint32_t key : keys) ++start[((key >> shift) & 0xFF) + 1];
    // A byte that all keys share leaves the order as it is.
    if (std::any_of(start.begin() + 1, start.end(), [&](size_t n) { return n == keys.size(); })) continue;
    for (size_t b = 1; b < start.size(); ++b) start[b] += start[b - 1];
    for (size_t i = 0; i < keys.size(); ++i) {
      // Walking front to back and advancing the place keeps equal bytes in their order; the passes
      // over higher bytes rely on this to preserve what the lower ones sorted.
      const size_t to = start[(keys[i] >> shift) & 0xFF]++;
      spare[to] = queued[i];
      spareKeys[to] = keys[i];
    }
    queued.swap(spare);
    keys.swap(spareKeys);
  }
}

}  // namespace

void VuMainThread::Update() {
  const uint32_t start = platform::GetTickCount();
  // This tick comes before the game test, so a client's disconnect goes on even when there is no
  // game and the rest of the pass is skipped.
  if (VuxConnectionState() == ZkCONN_DISCONNECT_CLIENT) VuxTickConnection(vuxRealTime);
  VuGameEntity* game = VuLocalGame();
  if (game == nullptr) return;
  const bool host = VuLocalIsHost();

  vuTraffic.bytesFlushed = 0;
  DispatchQueues();

  vuClientCount = game->SessionCount() - 1;
  // Runs only when the client count changes; a session whose bandwidth figures change does not
  // trigger it by itself.
  if (vuClientCount != lastClientCount_) RecalculateCapacity(vuClientCount);

  const int budget = PositionBudget();
  if (!host) nextModeCheck_ = CheckPUMode(nextModeCheck_);

  std::vector<Queued> queued = CollectQueued(host);
  // With a budget of 40 and 4 clients the share is 10, so more than 20 queued entities loosen the
  // tolerances. The floor of 1 prevents a division by zero when nobody else is in the game.
  AdjustTolerance(static_cast<int>(queued.size()), budget / std::max(vuClientCount, 1));

  std::array<int32_t, kFairShareSlots> counters{};
  if (host) UpdatePUCap(budget, counters);
  {
    ComAPILockGuard lock;
    ComAPIStats().Update(vuxGameTime);
  }
  SendPositionUpdates(queued, budget, host, counters);
  // These are plain pointers, and the references that SendPositionUpdates held ended with it, so
  // they are dropped before more messages are dispatched.
  queued.clear();

  RetryLowPending();
  const uint32_t receiveMs = ReceivePass();
  RequestFewerUpdates(receiveMs, host);

  lastUpdateTime_ = vuxRealTime.load();
  AnnounceLocalSession();
  ConnectionUpkeep();
  if (vuCollectionManager != nullptr) vuCollectionManager->GarbageCollect();

  lastPassTime_ = platform::GetTickCount() - start;
  LogPrint(LogCat::mp, LogLevel::debug, "gMainThread->Update took %d ms\n", static_cast<int>(lastPassTime_));
}

// sparedGame_ is set only for this one pass, and the former value is put back, so nested calls
// restore each other's game.
void VuMainThread::UpdateWhileJoining(VuGameEntity* joining) {
  VuGameEntity* const before = sparedGame_;
  sparedGame_ = joining;
  Update();
  sparedGame_ = before;
}

// The low queue is left out here, since RetryLowPending runs it at a slower pace. The normal queue
// is dispatched only if the timing queue exists.
void VuMainThread::DispatchQueues() {
  if (messageQueue_) messageQueue_->DispatchMessages(false);
  if (vuTimingPendingQueue != nullptr) {
    vuTimingPendingQueue->DispatchMessages(false);
    if (vuNormalPendingQueue != nullptr) vuNormalPendingQueue->DispatchMessages(false);
  }
}

void VuMainThread::RecalculateCapacity(int clientCount) {
  LogPrint(LogCat::mp, LogLevel::trace, "Recalculate bandwidth - NumberOfClients:LastNumber is (%d:%d)", clientCount,
           lastClientCount_);
  // Must come first: it refreshes the MinClientBandwidth that the branches below read.
  const int sessions = RecalcMinClientBandwidth();
  int capacity;
  if (VuxIsLanGame()) {
    capacity = 0xFFFF;
  } else if (VuLocalIsHost()) {
    // The host sends to everyone else, so the slowest figure is multiplied by the other sessions:
    // 5 sessions at 10000 need 40000, which a local bandwidth of 30000 cuts to 30000.
    capacity = std::min(ComAPIGetBandwidth(), MinClientBandwidth * std::max(sessions - 1, 1));
  } else {
    capacity = MinClientBandwidth;
  }
  ComAPISetBandwidth(capacity);
  lastClientCount_ = clientCount;
}

int VuMainThread::PositionBudget() {
  int credit;
  {
    ComAPILockGuard lock;
    ComAPIBandwidth().Update(platform::GetTickCount());
    credit = ComAPIBandwidth().ClassCredit(BandwidthControl::kPosition);
  }
  const int size = std::max(static_cast<int>(gPositionUpdateSize.load()), 1);
  // Counts in single-precision updates: a credit of 1000 at 40 bytes allows 25. Less credit than
  // one update gives 0, and SendPositionUpdates then sends nothing.
  return credit / size;
}

// Greatest priority first; equal priorities keep the queue's order.
std::vector<VuMainThread::Queued> VuMainThread::CollectQueued(bool host) {
  std::vector<Queued> queued;
  if (vuxDriverSettings == nullptr) return queued;
  VuFifoQueue* queue = vuxDriverSettings->RoughUpdateQueue();
  // Entities that this client does not simulate are gathered first and removed after the walk, so
  // that the queue does not change under the iterator.
  std::vector<VuEntity*> dropped;
  {
    VuScopedLock lock;
    const VuCameraSpots cameras = VuCameraSpots::Now();
    VuListIterator walk(queue);
    for (VuEntity* entity = walk.GetFirst(); entity != nullptr; entity = walk.GetNext()) {
      VuDriver* driver = entity->EntityDriver();
      if (driver == nullptr) continue;
      if (driver->Type() == VU_MASTER_DRIVER || host) {
        const float priority = driver->UpdatePriority(cameras);
        if (g_nNetGFX != 0) entity->SetUpdatePriority(priority);
        // The entity also stays in the queue. FinishServed removes it once it is served without a
        // failure, so one the budget did not reach is collected again next pass.
        queued.push_back({priority, entity});
      } else {
        dropped.push_back(entity);
      }
    }
    for (VuEntity* entity : dropped) {
      queue->Remove(entity);
      entity->EntityDriver()->SetQueued(false);
    }
  }
  SortByPriority(queued);
  return queued;
}

void VuMainThread::RetryLowPending() {
  // The timing queue is only tested, not used: without it the low queue is not retried either.
  if (vuLowPendingQueue == nullptr || vuTimingPendingQueue == nullptr) return;
  if (vuxRealTime - lastLowRetry_ <= kLowRetryInterval) return;
  vuLowPendingQueue->DispatchMessages(false);
  lastLowRetry_ = vuxRealTime;
}

uint32_t VuMainThread::ReceivePass() {
  uint32_t noted;
  {
    VuScopedLock lock;
    PumpReliable();
    // Taken after PumpReliable, so the time returned covers GetMessages and the dispatch but not
    // the pump. The dispatch runs after the lock is released.
    noted = platform::GetTickCount();
    GetMessages();
  }
  if (messageQueue_) messageQueue_->DispatchMessages(false);
  const uint32_t elapsed = platform::GetTickCount() - noted;
  TheStatGraph().AddSample(kStatReceiveMs, static_cast<float>(elapsed));
  return elapsed;
}

// A client asks the game's owner for a changed cap after three qualifying passes in a row; one
// pass that does not qualify starts the count again.
void VuMainThread::RequestFewerUpdates(uint32_t receiveMs, bool host) {
  if (host) {
    slowPassCount_ = 0;
    return;
  }
  const bool qualifies = vuxRealTime - slowPassTime_ > kSlowPassRequestInterval &&
                         receiveMs > static_cast<uint32_t>(std::max(g_nPUMaxProcTime, 0)) &&
                         VuxFlyState(vuLocalSessionEntity) == kFlying && VuxIsRecording(vuLocalSessionEntity);
  if (!qualifies) {
    slowPassCount_ = 0;
    return;
  }
  if (++slowPassCount_ < kSlowPassesBeforeRequest) return;
  slowPassCount_ = 0;
  // Stamped before the owner is looked up, so a failed look-up also waits out the full interval
  // before the next request.
  slowPassTime_ = vuxRealTime;
  VuGameEntity* game = VuLocalGame();
  VuEntity* owner = game != nullptr && vuDatabase != nullptr ? vuDatabase->Find(game->OwnerId()) : nullptr;
  if (owner != nullptr && owner->IsSession()) VuxSendAdjustPUCap(static_cast<VuSessionEntity*>(owner), 1);
}

void VuMainThread::ConnectionUpkeep() {
  const VU_TIME now = vuxRealTime;
  const int state = VuxConnectionState();
  // Resets only on entering the state, which is why the last state is stored after this test. Each
  // entry thus gets at most two queries, at least 500 apart.
  if (state == ZkCONN_LAN_QUERYING && lastConnectionState_ != ZkCONN_LAN_QUERYING) lanQueriesSent_ = 0;
  lastConnectionState_ = state;
  if (state == ZkCONN_CONNECTED) {
    if (now - heartbeatTime_ > heartbeatInterval_) {
      Heartbeat();
      heartbeatTime_ = now;
    }
  } else if (state == ZkCONN_LAN_QUERYING) {
    if (now - lastLanQuery_ >= kConnectionTickInterval && lanQueriesSent_ < kLanQueries) {
      lastLanQuery_ = now;
      ++lanQueriesSent_;
      auto* query = new VuBroadcastGlobalEvent(vuLocalSessionEntity, vuGlobalGroup);
      query->SetSubType(VU_LAN_QUERY);
      PostVuMessage(query);
    }
  } else if (state > ZkCONN_CONNECTED) {
    if (now - lastConnectionTick_ >= kConnectionTickInterval) {
      lastConnectionTick_ = now;
      VuxTickConnection(now);
    }
  }
}
