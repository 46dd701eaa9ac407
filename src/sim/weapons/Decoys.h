#pragma once
// ChaffClass and FlareClass: the decoys an aircraft drops, sim objects the sensors see. They fall
// as bombs do (their own release sets the drag factor to 1.0 or 0.4), lose 1 % of their velocity
// every frame, never strike, open or detonate, and die 10000 ms after release. The chaff cloud's
// model blooms in 250 ms steps (switch 0 frame n, at most 15); the flare keeps a trail of its
// last 25 positions.
// Sim loop thread only.
#include <cstdint>
#include <vector>

#include "sim/weapons/Bomb.h"

// What both decoys do each frame: the bomb's fall, then, unless it ended, 1 % of the velocity
// lost; an end of flight (or the fall's own explosion) opens and kills the decoy.
class DecoyClass : public BombClass {
 public:
  static constexpr uint32_t kLife = 10000;
  using BombClass::BombClass;
  bool Exec() override;
  void EndFlight() override;
};

class ChaffClass : public DecoyClass {
 public:
  static constexpr uint32_t kBloomStep = 250;
  static constexpr int kLastFrame = 15;
  explicit ChaffClass(uint16_t typeId) : DecoyClass(typeId, kChaff) {}
  explicit ChaffClass(platform::ByteReader& stream) : DecoyClass(stream) {}
  void UpdateModelSwitch() override;
  // A release with the chaff's drag factor 1.0.
  void ReleaseDecoy(const float position[3], const float velocity[3]);

 protected:
  void ExtraExec() override;
  void ExtraSetup() override;
};

class FlareClass : public DecoyClass {
 public:
  static constexpr size_t kTrailPoints = 25;
  explicit FlareClass(uint16_t typeId) : DecoyClass(typeId, kFlare) {}
  explicit FlareClass(platform::ByteReader& stream) : DecoyClass(stream) {}
  // The trail's step, then the decoy's frame.
  bool Exec() override;
  // A release with the flare's drag factor 0.4.
  void ReleaseDecoy(const float position[3], const float velocity[3]);

  struct Point {
    float x, y, z;
  };
  // The trail, newest first.
  std::vector<Point> trail;

 protected:
  void ExtraExec() override;
  void ExtraSetup() override;
  void CleanupExtras() override { trail.clear(); }
};

// The decoy kind of a class-table entry's classification bytes: chaff (2, 7, 2, 1, 1), a flare
// (2, 7, 2, 1, 2), else a bomb.
int DecoyKindOf(const uint8_t* classInfo);
// The model switch frame of a chaff cloud ms after its release.
int ChaffBloomFrame(uint32_t sinceRelease);
