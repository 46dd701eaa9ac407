// Requests for sound effects, kept per effect as the frame's nearest, and the service that turns
// them into playing, stopping and shading samples.
#include "sound/Sfx.h"

#include <algorithm>
#include <cmath>
#include <mutex>

#include "sound/SfxTable.h"
#include "sound/SoundGameHooks.h"
#include "sound/SoundMgr.h"
#include "sound/SoundWrappers.h"
#include "vu/base/VuTime.h"

// Collects sound requests in the records of SfxTable and turns them into sample calls at a slower
// pace. PlaySfx and PlaySfxAtPos drop what is out of range and pass the rest to TakeRequest, which
// stamps the record with SfxFrame. UpdateSfx later compares those stamps with the frames it is
// given, derives a volume from the distance and hands the record to ServiceLoop or ServiceOneShot.
// The listener's pose is shared under its own lock. Requests and services do nothing until
// SetSoundSystemUp(true).
std::atomic<int32_t> SfxFrame{0};
int32_t SoundGroupVolume[10] = {};

namespace {

// Multiplies a squared distance, so the distance itself counts about 4.5 times: a sound that
// reaches 1000 ft outside reaches only about 221 ft in the cockpit view.
constexpr float kCockpitDistanceScale = 20.5f;

std::atomic<bool> gSoundSystemUp{false};

// Position and rotation change together under the lock, so a reader never mixes two camera poses.
struct ListenerPose {
  std::mutex lock;
  float position[3] = {};
  float rotation[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
};
ListenerPose& Listener() {
  static ListenerPose pose;
  return pose;
}

uint32_t gLastService = 0;
int gPhase = 0;

SfxRecord* RecordOf(int index) {
  if (!gSoundSystemUp || index <= 0 || index >= SfxTableCount) return nullptr;
  return &SfxTable[index];
}

// A group can come from a table file, so it is clamped before it indexes the array: 12 reads group
// 9, -1 reads group 0.
int32_t GroupVolume(int32_t group) { return SoundGroupVolume[std::clamp(group, 0, 9)]; }

// The nearest-request rule: within one frame only a nearer request replaces the kept one.
bool TakeRequest(SfxRecord& record, int retrigger, float distanceSquared, float pitch) {
  const int32_t frame = SfxFrame;
  if (record.stamp == frame) {
    // A tie keeps the earlier request.
    if (!(distanceSquared < record.nearest)) return false;
  } else {
    record.stamp = frame;
  }
  record.nearest = distanceSquared;
  record.retrigger = retrigger;
  record.pitch = pitch;
  return true;
}

// A voice warning of the player's aircraft speaks only while the aircraft's state allows it.
bool VoiceWarningAllowed(bool cockpit) {
  if (!SoundGame::RealismSwitch()) return true;
  SoundPlayerVehicle vehicle;
  if (!SoundGame::PlayerVehicle(vehicle) || vehicle.ejectedPilot) return true;
  if (cockpit && vehicle.cockpitMuted) return false;
  return vehicle.voiceWarningsArmed;
}

void ServiceLoop(SfxRecord& record, bool requested, int target) {
  const int id = record.sampleId;
  if (!requested || !(record.nearest < record.maxDistSq)) {
    // Puts the record out of range, so an old distance cannot count as audible at a later service.
    record.nearest = record.maxDistSq;
    if (SoundIsSamplePlaying(id)) SoundStopSample(id);
    return;
  }
  if (!SoundIsSamplePlaying(id)) {
    SoundLoopSample(id);
    SoundSetSampleVolume(id, target);
  }
  if (record.pitch != record.pitchApplied) {
    SoundSetSamplePitch(id, record.pitch);
    record.pitchApplied = record.pitch;
  }
}

void ServiceOneShot(const SfxRecord& record, bool requested, int target) {
  const int id = record.sampleId;
  if (!requested || !(record.nearest < record.maxDistSq)) return;
  if (!SoundIsSamplePlaying(id)) {
    SoundSetSampleVolume(id, target);
    // A playing sample restarts only if it is less than 2 dB louder than the new target: one at
    // -1000 restarts for a target of -1100 (-1000 < -900) but plays on for -1500.
    SoundPlaySample(id);
  } else if (record.retrigger == 1 && SoundGetSampleVolume(id) < target + 200) {
    SoundPlaySampleFlags(id, SoundPlay::restart);
    SoundSetSampleVolume(id, target);
  }
}

}  // namespace

bool SoundSystemUp() { return gSoundSystemUp; }
void SetSoundSystemUp(bool up) { gSoundSystemUp = up; }

void PlaySfx(int index, int retrigger, float distanceSquared, float pitch, float volumeOffset) {
  SfxRecord* record = RecordOf(index);
  if (record == nullptr) return;
  const bool cockpit = (record->flags & (SfxFlag::voiceWarning | SfxFlag::cockpitScaled)) != 0 && SoundGame::CockpitView();
  if ((record->flags & SfxFlag::voiceWarning) != 0 && !VoiceWarningAllowed(cockpit)) return;
  if ((record->flags & SfxFlag::cockpitScaled) != 0 && cockpit) distanceSquared *= kCockpitDistanceScale;
  // Tested before TakeRequest, so an inaudible request never takes the frame's place in the
  // record.
  if (distanceSquared >= record->maxDistSq) return;
  if (!TakeRequest(*record, retrigger, distanceSquared, pitch)) return;
  record->volume = static_cast<float>(GroupVolume(record->group)) + volumeOffset;
  if (gSoundMgr != nullptr) gSoundMgr->DisableSample3D(record->sampleId);
}

void PlaySfxAtPos(int index, int retrigger, double worldX, double worldY, double worldZ, float pitch,
                  float radiusSquared) {
  SfxRecord* record = RecordOf(index);
  if (record == nullptr) return;
  const float x = static_cast<float>(worldX), y = static_cast<float>(worldY), z = static_cast<float>(worldZ);
  float distanceSquared;
  {
    ListenerPose& listener = Listener();
    std::lock_guard lock(listener.lock);
    const float dx = x - listener.position[0], dy = y - listener.position[1], dz = z - listener.position[2];
    // The radius comes off as a square, and a listener inside it counts as distance 0. At 500 ft
    // with radiusSquared 90000 this gives 250000 - 90000 = 160000, as if 400 ft away.
    distanceSquared = std::max(dx * dx + dy * dy + dz * dz - radiusSquared, 0.0f);
  }
  if ((record->flags & SfxFlag::cockpitScaled) != 0 && SoundGame::CockpitView()) distanceSquared *= kCockpitDistanceScale;
  if (distanceSquared >= record->maxDistSq) return;
  if (!TakeRequest(*record, retrigger, distanceSquared, pitch)) return;
  if (gSoundMgr != nullptr) gSoundMgr->SetSamplePosition(record->sampleId, x, y, z);
}

void UpdateSfx(int32_t stampLow, int32_t stampHigh) {
  const uint32_t now = vuxRealTime;
  // The unsigned difference stays right when the clock wraps. gLastService is left alone on an
  // early return, so the first call after a pause in flying can serve at once.
  if (now - gLastService <= 50 || !gSoundSystemUp || !SoundGame::SimFlying()) return;
  gLastService = now;
  gPhase = (gPhase + 1) % 4;
  for (int i = 0; i < SfxTableCount; ++i) {
    SfxRecord& record = SfxTable[i];
    // Besides skipping unmanaged records, this keeps the division by maxDistSq below from meeting
    // zero.
    if ((record.flags & SfxFlag::managed) == 0 || record.maxDistSq <= 0.0f) continue;
    const float cap = std::min(record.volume, static_cast<float>(GroupVolume(record.group)));
    const float span = cap - record.minVolume;
    bool requested = false;
    // A stamp within two frames of stampLow is used up: with stampLow 100, stamps 98 to 102 are
    // served and set to 96, outside the window of later frames.
    if (record.stamp >= stampLow - 2 && record.stamp <= stampLow + 2) {
      record.stamp = stampLow - 4;
      requested = true;
    } else if (record.stamp >= stampLow && record.stamp <= stampHigh) {
      requested = true;
    }
    // Runs from cap at distance 0 to minVolume at the maximum, linear in the squared distance.
    // With cap 0, minVolume -6000 and half the maximum distance, a quarter of the span is lost:
    // -1500.
    int target = static_cast<int>(std::lround(cap - record.nearest * span / record.maxDistSq));
    if (target < -9999) target = -10000;
    if ((record.flags & SfxFlag::looping) != 0) {
      const bool playing = SoundIsSamplePlaying(record.sampleId) != 0;
      if (playing && requested && record.nearest < record.maxDistSq && target != SoundGetSampleVolume(record.sampleId) &&
          (i % 4 == gPhase || record.retrigger == 1)) {
        SoundSetSampleVolume(record.sampleId, target);
      }
      ServiceLoop(record, requested, target);
    } else {
      ServiceOneShot(record, requested, target);
    }
  }
  if (gSoundMgr != nullptr) {
    ListenerPose& listener = Listener();
    std::lock_guard lock(listener.lock);
    gSoundMgr->SetListener(listener.position, listener.rotation);
  }
}

void SetSfxListener(const float position[3], const float rotation[3][3]) {
  ListenerPose& listener = Listener();
  std::lock_guard lock(listener.lock);
  std::copy(position, position + 3, listener.position);
  for (int r = 0; r < 3; ++r) std::copy(rotation[r], rotation[r] + 3, listener.rotation[r]);
}

void ResetSfxRequests() {
  for (int i = 0; i < SfxTableCount; ++i) {
    // With nearest at the maximum both services see no audible request, yet a new one in range
    // still replaces it even if its frame number equals the cleared stamp.
    SfxTable[i].nearest = SfxTable[i].maxDistSq;
    SfxTable[i].stamp = 0;
  }
}

void StartSfxRequests() { ResetSfxRequests(); }

void StopAllSfx() {
  for (int i = 0; i < SfxTableCount; ++i) {
    if (SoundIsSamplePlaying(SfxTable[i].sampleId)) SoundStopSample(SfxTable[i].sampleId);
  }
}

int IsSfxPlaying(int index) {
  const SfxRecord* record = RecordOf(index);
  return record != nullptr ? SoundIsSamplePlaying(record->sampleId) : 0;
}
