// The main-thread update's position updates: who gets which entity, single or double precision,
// how often, and the tolerances that follow the traffic.
#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "app/ConfigVars.h"
#include "comms/BandwidthControl.h"
#include "comms/ComAPI.h"
#include "platform/VectorClones.h"
#include "vu/VuMainThread.h"
#include "vu/VuSentTimes.h"
#include "vu/base/VuxHooks.h"
#include "vu/core/VuDatabase.h"
#include "vu/core/VuDeadReckoning.h"
#include "vu/core/VuDriver.h"
#include "vu/core/VuGroupEntity.h"
#include "vu/core/VuLibraryState.h"
#include "vu/core/VuLinkedList.h"
#include "vu/core/VuSessionEntity.h"
#include "vu/drivers/VuDriverSettings.h"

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
  const int bytes = static_cast<int>(gPositionUpdateSize.load()) + (doubleUpdate ? kDoubleUpdateExtra : 0);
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

constexpr int32_t kInfinityBits = 0x7F800000;

// The distances (VuAxisDistance) from `here` to the weapons, as their bits: the greatest, the
// least and the least beyond 12152 feet (infinity's bits when none). A distance is never negative,
// so its bits order as the numbers do, a NaN above infinity.
struct WeaponBits {
  int32_t most, least, leastFar;
};
// The axes written out and the extremes taken among the bits as integers, so that the loop runs
// on whole vectors.
CALIX_VECTOR_CLONES WeaponBits ScanWeapons(const float* x, const float* y, const float* z, size_t count,
                                           VuVec3f here) {
  const int32_t peerBits = std::bit_cast<int32_t>(kPeerDistance);
  int32_t most = 0, least = kInfinityBits, leastFar = kInfinityBits;
  for (size_t i = 0; i < count; ++i) {
    float distance = std::fabs(here.x - x[i]);
    const float dy = std::fabs(here.y - y[i]);
    const float dz = std::fabs(here.z - z[i]);
    distance = distance < dy ? dy : distance;
    distance = distance < dz ? dz : distance;
    const int32_t bits = std::bit_cast<int32_t>(distance);
    most = bits > most ? bits : most;
    least = bits < least ? bits : least;
    const int32_t far = bits > peerBits ? bits : kInfinityBits;
    leastFar = far < leastFar ? far : leastFar;
  }
  return {most, least, leastFar};
}

}  // namespace

// The game's sessions and the world's remote weapons, each taken when first asked for in a pass
// and then kept for all of its entities (nothing a pass does changes them: its sends only post
// to remote targets). The sessions are held, so none goes away under the pass.
class VuMainThread::ServeList {
 public:
  explicit ServeList(VuGameEntity* game) : game_(game) {}

  const std::vector<VuSessionEntity*>& Members() {
    if (!membersTaken_) {
      membersTaken_ = true;
      members_ = game_->Members();
      held_.reserve(members_.size());
      for (VuSessionEntity* member : members_) held_.emplace_back(member);
    }
    return members_;
  }

  // Where the weapons are, as the distance measures them (32-bit floats), by axis.
  struct WeaponPositions {
    std::vector<float> x, y, z;
  };
  const WeaponPositions& Weapons() {
    if (!weaponsTaken_) {
      weaponsTaken_ = true;
      std::vector<VuEntity*> weapons(kMaxWeapons);
      const int count = std::clamp(VuxRemoteWeapons(weapons.data(), kMaxWeapons), 0, kMaxWeapons);
      for (int i = 0; i < count; ++i) {
        const VuVec3f at = VuNarrow(VuPositionOf(weapons[static_cast<size_t>(i)]));
        weapons_.x.push_back(at.x);
        weapons_.y.push_back(at.y);
        weapons_.z.push_back(at.z);
      }
    }
    return weapons_;
  }

  // A member as the host's pass serves it: whether it flies, whether it takes position updates
  // peer to peer, whether its first camera exists, is local or stands at the origin, and where its
  // cameras are (32-bit floats, those that exist, in order). Taken once a pass for each member,
  // when first asked for: the game's hooks and the database look-ups of the cameras are then not
  // repeated for every entity.
  struct CameraView {
    bool flying = false;
    bool peerToPeer = false;
    bool first = false;
    bool firstLocal = false;
    bool firstAtOrigin = false;
    std::vector<VuVec3f> at;
  };
  const CameraView& Cameras(size_t member) {
    if (cameras_.size() <= member) cameras_.resize(member + 1);
    if (!cameras_[member].has_value()) {
      CameraView& view = cameras_[member].emplace();
      VuSessionEntity* session = Members()[member];
      view.flying = VuxFlyState(session) == kFlying;
      view.peerToPeer = VuxPositionUpdateState(session) == 0;
      if (VuEntity* first = session->Camera(0)) {
        view.first = true;
        view.firstLocal = first->IsLocal();
        view.firstAtOrigin = AtOrigin(first);
      }
      for (int i = 0; i < session->CameraCount(); ++i) {
        if (VuEntity* camera = session->Camera(i)) view.at.push_back(VuNarrow(VuPositionOf(camera)));
      }
    }
    return *cameras_[member];
  }

 private:
  VuGameEntity* game_;
  bool membersTaken_ = false;
  bool weaponsTaken_ = false;
  std::vector<VuSessionEntity*> members_;
  std::vector<VuScopedReference> held_;
  WeaponPositions weapons_;
  std::vector<std::optional<CameraView>> cameras_;
};

// One entity's distances to the remote weapons, measured once for all sessions. A session takes
// a weapon's distance when it is below its best so far, except that a peer-to-peer session gets
// none of 12152 feet or less for an entity this machine does not simulate: so what the weapons
// give a session is the least of all their distances, or of those beyond 12152 feet.
class VuMainThread::WeaponDistances {
 public:
  WeaponDistances(VuEntity* entity, ServeList& serve) : entity_(entity), serve_(serve) {}

  // The session's best after its weapons, from its best of the cameras.
  float Apply(float best, bool onlyFar) {
    Measure();
    if (anyNaN_) return Fold(best, onlyFar);
    const bool any = onlyFar ? anyFar_ : any_;
    if (!any) return best;
    const float least = onlyFar ? leastFar_ : least_;
    // A best that is not a number gives way to the first distance, then the least one wins.
    if (std::isnan(best)) return least;
    return least < best ? least : best;
  }

 private:
  void Measure() {
    if (measured_) return;
    measured_ = true;
    const ServeList::WeaponPositions& weapons = serve_.Weapons();
    any_ = !weapons.x.empty();
    const WeaponBits bits = ScanWeapons(weapons.x.data(), weapons.y.data(), weapons.z.data(), weapons.x.size(),
                                        VuNarrow(VuPositionOf(entity_)));
    anyNaN_ = bits.most > kInfinityBits;
    anyFar_ = bits.most > std::bit_cast<int32_t>(kPeerDistance);
    least_ = std::bit_cast<float>(bits.least);
    leastFar_ = std::bit_cast<float>(bits.leastFar);
  }

  // The weapons one by one, as a session takes them (for distances that are not numbers).
  float Fold(float best, bool onlyFar) const {
    const ServeList::WeaponPositions& weapons = serve_.Weapons();
    const VuVec3f here = VuNarrow(VuPositionOf(entity_));
    for (size_t i = 0; i < weapons.x.size(); ++i) {
      const float distance = std::max({std::fabs(here.x - weapons.x[i]), std::fabs(here.y - weapons.y[i]),
                                       std::fabs(here.z - weapons.z[i])});
      if (distance >= best) continue;
      if (onlyFar && distance <= kPeerDistance) continue;
      best = distance;
    }
    return best;
  }

  VuEntity* entity_;
  ServeList& serve_;
  bool measured_ = false;
  bool any_ = false;
  bool anyNaN_ = false;
  bool anyFar_ = false;
  float least_ = std::numeric_limits<float>::infinity();
  float leastFar_ = std::numeric_limits<float>::infinity();
};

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
  ServeList serve(game);
  return SendPeerPUs(entity, limit, serve);
}

int VuMainThread::SendPeerPUs(VuEntity* entity, int limit, ServeList& serve) {
  VuGameEntity* game = VuLocalGame();
  if (game == nullptr || entity == nullptr) return 0;
  int sent = 0;
  bool failed = false;
  for (VuSessionEntity* peer : serve.Members()) {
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

float VuMainThread::ServerDistance(VuEntity* entity, size_t member, bool master, ServeList& serve,
                                   WeaponDistances& weapons) {
  const ServeList::CameraView& cameras = serve.Cameras(member);
  const bool peerToPeer = cameras.peerToPeer;
  // A peer-to-peer client gets close updates of other players' entities from their owners.
  const bool onlyFar = peerToPeer && !master;
  float best = kNoUpdateDistance;
  auto take = [&](float distance) {
    if (distance >= best) return;
    if (distance <= kPeerDistance && onlyFar) return;
    best = distance;
  };
  if (!cameras.firstLocal) {
    const VuVec3f here = VuNarrow(VuPositionOf(entity));
    for (const VuVec3f& camera : cameras.at) take(VuAxisDistance(here, camera));
  }
  if (cameras.firstAtOrigin) best = kOriginCameraDistance;
  return weapons.Apply(best, onlyFar);
}

bool VuMainThread::Throttled(VuSentTimes::Walk& sentTimes, VuSessionEntity* session, float distance, int32_t counter,
                             VU_TIME** sentAt) {
  *sentAt = nullptr;
  if (!g_bPUThrottle) return false;
  bool fresh = false;
  VU_TIME& last = sentTimes.At(session->SessionId(), &fresh);
  if (!fresh) {
    // A rate of 0 in the configuration must not divide by zero: it counts as 1.
    const int rate = std::max(g_nPUUpdateRate, 1);
    const VU_TIME interval = static_cast<VU_TIME>(distance / static_cast<float>(rate));
    if (static_cast<int32_t>(vuxGameTime - (last + interval)) <= 0 && counter == 0) return true;
  }
  *sentAt = &last;
  return false;
}

void VuMainThread::SweepLastSent() {
  const VU_TIME now = vuxGameTime;
  if (now - lastSentSweep_ < kLastSentSweepInterval) return;
  lastSentSweep_ = now;
  lastSent_->Forget(now, kLastSentLifetime);
}

int VuMainThread::SendServerPUs(VuEntity* entity, int limit, std::array<int32_t, kFairShareSlots>& counters) {
  VuGameEntity* game = VuLocalGame();
  if (game == nullptr || entity == nullptr || entity->EntityDriver() == nullptr) return 0;
  ServeList serve(game);
  return SendServerPUs(entity, limit, counters, serve);
}

int VuMainThread::SendServerPUs(VuEntity* entity, int limit, std::array<int32_t, kFairShareSlots>& counters,
                                ServeList& serve) {
  if (VuLocalGame() == nullptr || entity == nullptr || entity->EntityDriver() == nullptr) return 0;
  SweepLastSent();
  const bool master = entity->EntityDriver()->Type() == VU_MASTER_DRIVER;
  WeaponDistances weapons(entity, serve);
  VuSentTimes::Walk sentTimes(*lastSent_, entity->Id());
  int sent = 0;
  bool failed = false;
  int index = 0;
  for (VuSessionEntity* session : serve.Members()) {
    const int slot = index++;
    if (sent >= limit) break;
    if (session == vuLocalSessionEntity || session->Id() == entity->OwnerId()) continue;
    const ServeList::CameraView& view = serve.Cameras(static_cast<size_t>(slot));
    if (!view.flying || !view.first) continue;
    const float distance = ServerDistance(entity, static_cast<size_t>(slot), master, serve, weapons);
    if (distance >= kNoUpdateDistance) continue;
    int32_t* counter = slot < kFairShareSlots ? &counters[static_cast<size_t>(slot)] : nullptr;
    VU_TIME* sentAt = nullptr;
    if (Throttled(sentTimes, session, distance, counter != nullptr ? *counter : 0, &sentAt)) continue;
    const bool doubleUpdate = distance < kDoubleUpdateDistance;
    CountPositionUpdate(doubleUpdate);
    if (sentAt != nullptr) *sentAt = vuxGameTime;
    if (!SendOne(entity, session, doubleUpdate)) {
      failed = true;
      break;
    }
    ++sent;
    if (counter != nullptr && *counter > 0) --*counter;
  }
  return FinishServed(entity, sent, failed);
}

void VuMainThread::SendPositionUpdates(std::vector<Queued>& queued, int budget, bool host,
                                       std::array<int32_t, kFairShareSlots>& counters) {
  // The entities stay referenced while they are sent: a send may dispatch messages that remove
  // them from the database.
  std::vector<VuScopedReference> held;
  held.reserve(queued.size());
  for (const Queued& entry : queued) held.emplace_back(entry.entity);
  VuGameEntity* game = VuLocalGame();
  if (game == nullptr) return;
  ServeList serve(game);
  for (const Queued& entry : queued) {
    if (budget <= 0) break;
    VuEntity* entity = entry.entity;
    VuDriver* driver = entity->EntityDriver();
    if (driver == nullptr || entity->VuState() != VU_MEM_ACTIVE) continue;
    if (host) {
      budget -= SendServerPUs(entity, budget, counters, serve);
    } else if (driver->Type() == VU_MASTER_DRIVER) {
      budget -= SendPeerPUs(entity, budget, serve);
    }
  }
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
