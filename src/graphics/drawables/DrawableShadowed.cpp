/*
 * Draws a model and then, if several tests pass, a flattened companion model on the ground as its
 * shadow. ShadowPlacement finds the point and the strength, ShadowShape the turn and the
 * narrowing, and Draw hands both to the state stack. The cheaper tests on haze and height come
 * before the placement.
 */
#include "graphics/drawables/DrawableShadowed.h"

#include <algorithm>
#include <cmath>

#include "graphics/device/RenderOptions.h"
#include "graphics/objects/StateStack.h"
#include "graphics/otw/RenderOTW.h"

namespace {

constexpr float kHazeRange = 6000.0f, kMaxHaze = 0.9f;
constexpr float kLowSun = 0.258819f;   // sin 15 degrees
constexpr float kFullSun = 0.309017f;  // sin 18 degrees
constexpr float kSunRamp = 0.05019799f;
constexpr float kMinNarrowing = 0.3f;

}  // namespace

DrawableShadowed::DrawableShadowed(int id, const Tpoint& p, const Pmatrix& rotation, float s, int shadowId)
    : DrawableBSP(id, p, rotation, s), shadow(shadowId) {}

DrawableShadowed::DrawableShadowed(int id, const Tpoint& p, const float rotation[3][3], float s, int shadowId)
    : DrawableBSP(id, p, rotation, s), shadow(shadowId) {}

bool DrawableShadowed::ShadowPlacement(RenderOTW* renderer, double out[3], float* strength) const {
  const RViewPoint* view = renderer->Viewpoint();
  if (view == nullptr) return false;
  // This path comes before the sun test, so a low sun does not remove the shadow here.
  if (PlayerCloudsOff() || PlayerNoCloudShadowFactor()) {
    out[0] = positionX;
    out[1] = positionY;
    out[2] = view->GetGroundLevel(positionX, positionY);
    *strength = 1.0f;
    return true;
  }
  float light[3];
  renderer->GetLightDirection(light);
  // The light direction's z, negated, is compared with sines of the sun's elevation.
  const float e = -light[2];
  if (!(e > kLowSun)) return false;
  const double p[3] = {positionX, positionY, positionZ};
  if (!renderer->GetShadowPoint(p, out)) return false;
  // Z grows downwards, so ground z less object z is the height above the shadow point.
  const double g = out[2] - positionZ;
  if (g < kPullHeight) {
    // At a height of 32.5 ft t is 0.5 and the shadow lies halfway between the object and the sun's
    // point. At 15 ft or lower t is 0, straight below.
    const double t = g > kUnderHeight ? (g - kUnderHeight) / (kPullHeight - kUnderHeight) : 0.0;
    out[0] = p[0] + (out[0] - p[0]) * t;
    out[1] = p[1] + (out[1] - p[1]) * t;
  }
  // The pull may have moved the point, so the ground height is read again there.
  out[2] = view->GetGroundLevel(out[0], out[1]);
  float f = renderer->CloudShadowFactor(static_cast<float>(out[0]), static_cast<float>(out[1]),
                                        static_cast<float>(out[2]));
  // The fade runs from 0 at 15 degrees to 1 at 18, so strength does not jump at either end; e =
  // 0.2839 halves it.
  if (f > 0.0f && e < kFullSun) f *= (e - kLowSun) / kSunRamp;
  *strength = f;
  return true;
}

void DrawableShadowed::ShadowShape(Pmatrix* rotation, float* alongFactor, float* acrossFactor) const {
  const float* m = orientation.m;  // rows
  const float h = std::atan2(m[3], m[0]);
  // Rounding can push a matrix element slightly past 1, where asin would return NaN; the clamp
  // prevents that.
  const float p = -std::asin(std::clamp(m[6], -1.0f, 1.0f));
  const float r = std::atan2(m[7], m[8]);
  const float c = std::cos(h), s = std::sin(h);
  const float rows[9] = {c, -s, 0.0f, s, c, 0.0f, 0.0f, 0.0f, 1.0f};
  *rotation = Pmatrix::FromRows(rows);
  *alongFactor = std::max(std::fabs(std::cos(p)), kMinNarrowing);
  *acrossFactor = std::max(std::fabs(std::cos(r)), kMinNarrowing);
}

void DrawableShadowed::Draw(RenderOTW* renderer, int terrainLevel) {
  DrawableBSP::Draw(renderer, terrainLevel);
  if (!(renderer->HazeByRange(kHazeRange) < kMaxHaze) || renderer->Viewpoint() == nullptr) return;
  // Larger z is lower, so an object at or above the TerrainHighZ level gets no shadow.
  if (!(position.z > renderer->Viewpoint()->TerrainHighZ())) return;
  double q[3];
  float f = 0.0f;
  // ShadowPlacement may succeed with a strength of 0, so the strength needs its own test.
  if (!ShadowPlacement(renderer, q, &f) || !(f > kMinStrength)) return;
  Pmatrix rotation;
  float along = 1.0f, across = 1.0f;
  ShadowShape(&rotation, &along, &across);
  TheStateStack.DrawObjectStretched(&shadow, rotation, Dpoint{q[0], q[1], q[2]}, along, across, 1.0f, radius);
}
