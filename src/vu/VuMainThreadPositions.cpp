// The main-thread update's position updates: who gets which entity, single or double precision,
// how often, and the tolerances that follow the traffic.
#include <algorithm>
#include <vector>

#include "app/ConfigVars.h"
#include "comms/BandwidthControl.h"
#include "comms/ComAPI.h"
#include "vu/VuDatabase.h"
#include "vu/VuDeadReckoning.h"
#include "vu/VuDriver.h"
#include "vu/VuDriverSettings.h"
#include "vu/VuGroupEntity.h"
#include "vu/VuLibraryState.h"
#include "vu/VuLinkedList.h"
#include "vu/VuMainThread.h"
#include "vu/VuSessionEntity.h"
#include "vu/VuxHooks.h"

namespace {

constexpr int kFlying = 3;
// Beyond this nobody gets the entity (feet, largest axis).
constexpr float kNoUpdateDistance = 486080.0f;
// Closer than this a session gets x and y at double precision.
constexpr float kDoubleUpdateDistance = 6076.2109375f;
// A peer-to-peer client within this distance gets the update from the entity's owner.
constexpr float kPeerDistance = 12152.0f;
constexpr float kOriginCameraDistance = 10000.0f;
constexpr int kDoubleUpdateExtra = 8;
constexpr int kMaxWeapons = 1024;
constexpr VU_TIME kLastSentSweepInterval = 10000;
constexpr VU_TIME kLastSentLifetime = 60000;

void CountPositionUpdate(bool doubleUpdate) {
  const int bytes = static_cast<int>(gPositionUpdateSize) + (doubleUpdate ? kDoubleUpdateExtra : 0);
  ComAPILockGuard lock;
  ComAPIBandwidth().Request(bytes, BandwidthControl::kPosition);
}

// The nearest of the session's cameras (all of them), largest axis.
float NearestCamera(VuEntity* entity, VuSessionEntity* session) {
  float nearest = kNoUpdateDistance;
  for (int i = 0; i < session->CameraCount(); ++i) {
    VuEntity* camera = session->Camera(i);
    if (camera != nullptr) nearest = std::min(nearest, VuAxisDistance(entity, camera));
  }
  return nearest;
}

bool AtOrigin(const VuEntity* entity) {
  return entity->XPos() == 0.0 && entity->YPos() == 0.0 && entity->ZPos() == 0.0;
}

std::vector<VuEntity*> RemoteWeapons() {
  std::vector<VuEntity*> weapons(kMaxWeapons);
  const int count = std::clamp(VuxRemoteWeapons(weapons.data(), kMaxWeapons), 0, kMaxWeapons);
  weapons.resize(static_cast<size_t>(count));
  return weapons;
}

}  // namespace

bool VuMainThread::SendOne(VuEntity* entity, VuSessionEntity* session, bool doubleUpdate) {
  VuDriver* driver = entity->EntityDriver();
  if (driver == nullptr) return false;
  const int result = doubleUpdate ? driver->SendDoublePositionUpdate(session) : driver->SendPositionUpdate(session);
  return result == 1;
}

int VuMainThread::FinishServed(VuEntity* entity, int sent, bool failed) {
  VuDriver* driver = entity->EntityDriver();
  if (driver == nullptr) return sent;
  if (sent > 0) driver->NoteUpdateSent(vuxRealTime);
  if (failed) return sent;
  driver->NoteEntityServed(vuxRealTime);
  driver->RecordSentState();
  if (vuxDriverSettings != nullptr) vuxDriverSettings->RoughUpdateQueue()->Remove(entity);
  return sent;
}

int VuMainThread::SendPeerPUs(VuEntity* entity, int limit) {
  VuGameEntity* game = VuLocalGame();
  if (game == nullptr || entity == nullptr) return 0;
  int sent = 0;
  bool failed = false;
  for (VuSessionEntity* peer : game->Members()) {
    if (sent >= limit) break;
    if (peer == vuLocalSessionEntity) continue;
    const bool peerHosts = game->OwnerId() == peer->Id();
    if (VuxPositionUpdateState(peer) != 0) continue;
    if (!peerHosts && VuxFlyState(peer) == 0) continue;
    const float distance = NearestCamera(entity, peer);
    if (!peerHosts && distance > kPeerDistance) continue;
    const bool doubleUpdate = distance < kDoubleUpdateDistance;
    CountPositionUpdate(doubleUpdate);
    if (SendOne(entity, peer, doubleUpdate)) {
      ++sent;
    } else {
      failed = true;
    }
  }
  return FinishServed(entity, sent, failed);
}

float VuMainThread::ServerDistance(VuEntity* entity, VuSessionEntity* session, bool master,
                                   const std::vector<VuEntity*>& weapons) {
  const bool peerToPeer = VuxPositionUpdateState(session) == 0;
  float best = kNoUpdateDistance;
  // A peer-to-peer client gets close updates of other players' entities from their owners.
  auto take = [&](float distance) {
    if (distance >= best) return;
    if (distance <= kPeerDistance && peerToPeer && !master) return;
    best = distance;
  };
  VuEntity* first = session->Camera(0);
  if (!first->IsLocal()) {
    for (int i = 0; i < session->CameraCount(); ++i) {
      VuEntity* camera = session->Camera(i);
      if (camera != nullptr) take(VuAxisDistance(entity, camera));
    }
  }
  if (AtOrigin(first)) best = kOriginCameraDistance;
  for (VuEntity* weapon : weapons) take(VuAxisDistance(entity, weapon));
  return best;
}

bool VuMainThread::Throttled(VuEntity* entity, VuSessionEntity* session, float distance, int32_t counter) {
  if (!g_bPUThrottle) return false;
  const auto found = lastSent_.find(SentKey{entity->Id(), session->SessionId()});
  if (found == lastSent_.end()) return false;
  // A rate of 0 in the configuration must not divide by zero: it counts as 1.
  const int rate = std::max(g_nPUUpdateRate, 1);
  const VU_TIME interval = static_cast<VU_TIME>(distance / static_cast<float>(rate));
  return static_cast<int32_t>(vuxGameTime - (found->second + interval)) <= 0 && counter == 0;
}

void VuMainThread::NoteSentTo(VuEntity* entity, VuSessionEntity* session) {
  if (g_bPUThrottle) lastSent_[SentKey{entity->Id(), session->SessionId()}] = vuxGameTime;
}

void VuMainThread::SweepLastSent() {
  const VU_TIME now = vuxGameTime;
  if (now - lastSentSweep_ < kLastSentSweepInterval) return;
  lastSentSweep_ = now;
  std::erase_if(lastSent_, [now](const auto& entry) { return now - entry.second > kLastSentLifetime; });
}

int VuMainThread::SendServerPUs(VuEntity* entity, int limit, std::array<int32_t, kFairShareSlots>& counters) {
  VuGameEntity* game = VuLocalGame();
  if (game == nullptr || entity == nullptr || entity->EntityDriver() == nullptr) return 0;
  SweepLastSent();
  const bool master = entity->EntityDriver()->Type() == VU_MASTER_DRIVER;
  const std::vector<VuEntity*> weapons = RemoteWeapons();
  int sent = 0;
  bool failed = false;
  int index = 0;
  for (VuSessionEntity* session : game->Members()) {
    const int slot = index++;
    if (sent >= limit) break;
    if (session == vuLocalSessionEntity || session->Id() == entity->OwnerId()) continue;
    if (VuxFlyState(session) != kFlying || session->Camera(0) == nullptr) continue;
    const float distance = ServerDistance(entity, session, master, weapons);
    if (distance >= kNoUpdateDistance) continue;
    int32_t* counter = slot < kFairShareSlots ? &counters[static_cast<size_t>(slot)] : nullptr;
    if (Throttled(entity, session, distance, counter != nullptr ? *counter : 0)) continue;
    const bool doubleUpdate = distance < kDoubleUpdateDistance;
    CountPositionUpdate(doubleUpdate);
    NoteSentTo(entity, session);
    if (!SendOne(entity, session, doubleUpdate)) {
      failed = true;
      break;
    }
    ++sent;
    if (counter != nullptr && *counter > 0) --*counter;
  }
  return FinishServed(entity, sent, failed);
}

void VuMainThread::AdjustTolerance(int queued, int perClient) {
  if (vuxDriverSettings == nullptr) return;
  float& first = vuxDriverSettings->positionToleranceMultiplier_;
  float& second = vuxDriverSettings->angleToleranceMultiplier_;
  if (queued > perClient + 10 && first < 0.5f) {
    first += 0.024f;
    second += 0.008f;
  } else if (first > 0.001f) {
    first -= 0.006f;
    second -= 0.002f;
  }
  first = std::clamp(first, 0.001f, 1.0f);
  second = std::clamp(second, 0.001f, 1.0f);
}
