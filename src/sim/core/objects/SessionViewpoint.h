#pragma once
// The terrain viewpoint the game's owner keeps for each camera of a remote session, so that the
// ground under the remote players' cameras is known here (the display's ground level reads it).
// The sim driver makes one in a session's camera slot while that camera is set (state 1 or 2),
// moves it to the camera every few seconds, and deletes it when the camera goes. It keeps the
// terrain of five levels loaded around the camera (without textures); the display's ground and
// line-of-sight queries answer from it for points nearer to that camera than to the own viewer.
#include <atomic>

#include "graphics/terrain/TViewPoint.h"
#include "vortlib/entities/VortanSessionEntity.h"

struct NamedCriticalSection;

class SessionViewpoint : public SessionSlotObject, public TViewPoint {
 public:
  static constexpr int kLevels = 5;
  static constexpr float kFeetPerCell = 3279.98f;

  // The ranges of the five detail levels (4 the coarsest) from the configured sizes (in cells):
  // level 4 the minimum-LOD size (or r × 1.414 when that is 0), levels 3 to 0 halving from r / 2.
  // The terrain's levels are set up from the loaded map (none while no map is loaded).
  SessionViewpoint(int sizeCells, int minimumLodCells);
  ~SessionViewpoint() override;
  // How many exist: the ground queries skip the walk over the sessions while there are none.
  static int LiveCount() { return liveCount_.load(std::memory_order_relaxed); }

  // Moves the terrain with the camera (the blocks that come into range are asked for).
  void MoveTo(double x, double y, double z) { Update(x, y, z); }
  float LevelRange(int level) const { return ranges_[level]; }
  // Releases the terrain before the session deletes it.
  void Cleanup() override { TViewPoint::Cleanup(); }

 private:
  float ranges_[kLevels] = {};
  static inline std::atomic<int> liveCount_{0};
};

// The lock the display's ground queries hold while they read the sessions' camera viewpoints: the
// sim driver takes it while it makes, moves and deletes them (the display registers its own).
void SetSessionViewpointLock(NamedCriticalSection* lock);
