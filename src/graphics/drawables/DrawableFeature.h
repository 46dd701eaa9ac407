#pragma once
// A campaign feature's model: a fixed heading, standing on the terrain. Its display-list draw
// samples the ground height when the terrain level changes, and every 2 s on levels 0 and 1.
#include "graphics/drawables/DrawableBSP.h"

class RenderOTW;

// The ground re-sample of the ground-following drawables: true when the terrain level differs
// from the last one, or on levels 0 and 1 once the game clock passes the re-sample time (then
// pushed 2000 ms on).
bool GroundSampleDue(int terrainLevel, int lastLevel, uint32_t* resampleTime);

class DrawableFeature : public DrawableBSP {
 public:
  static constexpr uint32_t kResampleMs = 2000;

  DrawableFeature(int id, const Tpoint& position, float heading, float scale);

  void Draw(RenderOTW* renderer, int terrainLevel) override;
  using DrawableBSP::Draw;

  int LastTerrainLevel() const { return lastTerrainLevel; }

 protected:
  void SampleGround(RenderOTW* renderer, int terrainLevel);

  int lastTerrainLevel = -1;
};
