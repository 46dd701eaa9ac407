/*
 * Draws a squad from a single model by choosing its facing and walking frame through switches,
 * then drawing it once per figure at shifted positions. Ground sampling comes first, since it sets
 * the height and orientation that the formation offsets are applied to.
 */
#include "graphics/drawables/DrawableInfantry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "graphics/loader/TimeManager.h"
#include "graphics/otw/RenderOTW.h"

// The clamp keeps every index into kFormation valid: a size of 0 becomes 1 and a size of 12
// becomes 9.
DrawableInfantry::DrawableInfantry(int id, const Tpoint& p, float heading, int squadSize, float s)
    : DrawableGroundVehicle(id, p, heading, s), squadSize_(std::clamp(squadSize, 1, kMaxSquad)) {
  type = kInfantry;
}

int DrawableInfantry::Facing(float heading, float cameraYaw) {
  constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
  float a = heading - cameraYaw;
  // Heading 0 with yaw pi/2 gives 3 pi/2 after this step, and so facing 6. An angle just short of
  // a full turn rounds to 8, which the remainder brings back to 0.
  if (a < 0.0f) a += kTwoPi;
  // Headings and yaws more than a turn apart leave a outside 0..2 pi: the facing still wraps
  // into 0..7, never a negative switch bit.
  const long facing = std::lround(8.0f * a / kTwoPi) % 8;
  return static_cast<int>(facing < 0 ? facing + 8 : facing);
}

void DrawableInfantry::ShowFacing(int facing, uint32_t timeMs) {
  if (moving_ != 0) {
    // At 1000 ms the shift gives 3, so frame 3; with facing 2 that sets bit 11.
    const uint32_t frame = (timeMs >> 8) & 3u;
    SetSwitchMask(0, 1u << (4u * static_cast<uint32_t>(facing) + frame));
    SetSwitchMask(1, 0);
  } else {
    SetSwitchMask(0, 0);
    SetSwitchMask(1, 1u << facing);
  }
}

void DrawableInfantry::Draw(RenderOTW* renderer, int terrainLevel) {
  SampleGround(renderer, terrainLevel);
  ShowFacing(Facing(Heading(), renderer->Yaw()), TheTimeManager.currentTime);
  DrawSquad(renderer, terrainLevel);
}

void DrawableInfantry::DrawSquad(RenderOTW* renderer, int terrainLevel) {
  const double savedX = positionX, savedY = positionY, savedZ = positionZ;
  const bool savedLabels = drawLabels;
  const Pmatrix& m = orientation;
  for (int k = 0; k < squadSize_; ++k) {
    if (k > 0) {
      const float ox = kFormation[k][0], oy = kFormation[k][1];
      DrawableObject::SetPosition(savedX + ox * m(0, 0) + oy * m(1, 0), savedY + ox * m(0, 1) + oy * m(1, 1),
                                  savedZ + ox * m(0, 2) + oy * m(1, 2));
      drawLabels = false;
    }
    DrawableBSP::Draw(renderer, terrainLevel);
  }
  // The figures were drawn by moving this one object, so its position and label flag must be put
  // back, or the next draw would start from the last figure's place.
  DrawableObject::SetPosition(savedX, savedY, savedZ);
  drawLabels = savedLabels;
}
