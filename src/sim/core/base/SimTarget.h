#pragma once
// SimTargetEntry: one object a sim vehicle is interested in, with the relative geometry to it.
// An entry holds an entity-library reference on its object while it is itself referenced; the
// last Release frees it. Target lists are doubly linked chains of entries in descending order of
// the objects' ids; a mover's current target is an entry too.
//
// The relative geometry and the list operations are in RelGeom.h; the mover keeps its
// line-of-sight cache here (SimMover.h), the sensors and brains their per-target states.
#include <cstdint>
#include <atomic>
#include <memory>

#include "vu/core/VuEntity.h"

struct SimTargetLocalData {
  // The sensor types a vehicle carries (0 IRST, 1 radar, 2 warning receiver, 3 eye or pod, 4 HARM
  // targeting, 5 targeting pod, 6 radar-homing seeker).
  static constexpr int kSensorTypes = 7;

  // Radians, feet, per second (the geometry code writes them).
  float ata = 0.0f, ataFrom = 0.0f, ataDot = 0.0f, ataFromDot = 0.0f;
  float az = 0.0f, azFrom = 0.0f, azFromDot = 0.0f;
  float el = 0.0f, elFrom = 0.0f, elFromDot = 0.0f;
  float droll = 0.0f, range = 0.0f, rangeDot = 0.0f;
  float rangeLast = -1.0f;
  // The minimum abort range (feet; negative until the brain computes it).
  float mar = -1.0f;
  // Per sensor type: 0 none, above 0 detected, above 1 tracked (3 for the radar: guiding).
  int32_t sensorState[kSensorTypes] = {};
  // Per sensor type: the sim time (ms) the sensor last refreshed what it knows of the target.
  uint32_t sensorTime[kSensorTypes] = {};
  // The line-of-sight cache: bits of losFlags, and the sim time of the next check.
  static constexpr uint32_t kTerrainClear = 0x1;
  static constexpr uint32_t kCloudClear = 0x2;
  uint32_t losFlags = 0;
  uint32_t nextLOSCheck = 0;

  // The radar-return history the fire-control radar keeps and its pages draw: the aspect (pi - ATA
  // from), four slots newest first (symbol, azimuth from the platform, range in feet, the
  // platform's yaw), the time of the newest symbol (ms), the hits of the last five sweeps (bit 4
  // the newest), whether the entry lay in this frame's beam, and the time of its last detection.
  static constexpr int kHistorySlots = 4;
  float aspect = 0.0f;
  int32_t rdrSy[kHistorySlots] = {};
  float rdrX[kHistorySlots] = {};
  float rdrY[kHistorySlots] = {};
  float rdrHd[kHistorySlots] = {};
  uint32_t rdrLastHit = 0;
  uint32_t rdrDetect = 0;
  int32_t rdrHasData = 0;
  uint32_t rdrLastDetectTime = 0;
  // The infrared seeker's signal strength (0 .. 2; 20 on a flare that took the seeker).
  float irStrength = 0.0f;
  // The last track event a radar sent about the entry and its value (0: none yet).
  int32_t lastTrackEvent = 0;
  int32_t lastTrackValue = 0;
};

class SimTargetEntry {
 public:
  // An unreferenced entry for the object (count 0, zeroed geometry, not linked).
  explicit SimTargetEntry(VuEntity* object);
  SimTargetEntry(const SimTargetEntry&) = delete;
  SimTargetEntry& operator=(const SimTargetEntry&) = delete;

  // The first reference also references the object; the last release dereferences it and frees
  // the entry (and its local data).
  void Reference();
  void Release();
  int RefCount() const { return refCount_.load(); }
  // A new unreferenced, unlinked entry for the same object with a copy of the local data.
  SimTargetEntry* Copy() const;

  VuEntity* BaseData() const { return object_; }
  SimTargetLocalData* LocalData() const { return localData_.get(); }

  SimTargetEntry* next = nullptr;
  SimTargetEntry* prev = nullptr;

 private:
  ~SimTargetEntry() = default;

  VuEntity* object_;
  std::unique_ptr<SimTargetLocalData> localData_;
  // Counted from the sim loop and the threads that draw or read the targets: a lost count would
  // keep the entry, and its object, for ever.
  std::atomic<int> refCount_{0};
};
