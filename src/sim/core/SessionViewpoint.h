#pragma once
// The terrain viewpoint the game's owner keeps for each camera of a remote session, so that the
// ground under the remote players' cameras is known here (the display's ground level reads it).
// The sim driver makes one in a session's camera slot while that camera is set (state 1 or 2),
// moves it to the camera every few seconds, and deletes it when the camera goes.
#include "vortlib/entities/VortanSessionEntity.h"

class SessionViewpoint : public SessionSlotObject {
 public:
  static constexpr int kLevels = 5;
  static constexpr float kFeetPerCell = 3279.98f;

  // The ranges of the five detail levels (4 the coarsest) from the configured sizes (in cells):
  // level 4 the minimum-LOD size (or r × 1.414 when that is 0), levels 3 to 0 halving from r / 2.
  SessionViewpoint(int sizeCells, int minimumLodCells);

  void MoveTo(double x, double y, double z);
  float Range(int level) const { return ranges_[level]; }
  double X() const { return x_; }
  double Y() const { return y_; }
  double Z() const { return z_; }

 private:
  float ranges_[kLevels] = {};
  double x_ = 0.0, y_ = 0.0, z_ = 0.0;
};
