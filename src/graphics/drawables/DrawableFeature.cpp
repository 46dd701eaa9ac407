/*
 * Stands a model of fixed heading on the terrain: a draw with a terrain level first refreshes the
 * ground height when GroundSampleDue says so, then draws the model.
 */
#include "graphics/drawables/DrawableFeature.h"

#include <cmath>

#include "graphics/otw/RenderOTW.h"
#include "vu/base/VuTime.h"

bool GroundSampleDue(int terrainLevel, int lastLevel, uint32_t* resampleTime) {
  const uint32_t now = vuxGameTime.load();
  const bool levelChanged = terrainLevel != lastLevel;
  const bool timeUp = (terrainLevel == 0 || terrainLevel == 1) && now > *resampleTime;
  // Only the time is stored here. The caller must record the new level itself, or its next draw
  // would count as a level change again. On level 0 a sample at clock 5000 allows the next at
  // 7001.
  if (!levelChanged && !timeUp) return false;
  *resampleTime = now + DrawableFeature::kResampleMs;
  return true;
}

DrawableFeature::DrawableFeature(int id, const Tpoint& p, float heading, float s) : DrawableBSP(s, id) {
  const float c = std::cos(heading), sn = std::sin(heading);
  const float rows[9] = {c, -sn, 0.0f, sn, c, 0.0f, 0.0f, 0.0f, 1.0f};
  orientation = Pmatrix::FromRows(rows);
  type = kFeature;
  DrawableObject::SetPosition(p);
}

void DrawableFeature::SampleGround(RenderOTW* renderer, int terrainLevel) {
  if (!GroundSampleDue(terrainLevel, lastTerrainLevel, &resampleTime)) return;
  const float z = renderer->Viewpoint()->GetGroundLevel(positionX, positionY);
  positionZ = z;
  position.z = z;
  lastTerrainLevel = terrainLevel;
}

void DrawableFeature::Draw(RenderOTW* renderer, int terrainLevel) {
  SampleGround(renderer, terrainLevel);
  DrawableBSP::Draw(renderer, terrainLevel);
}
