/*
 * Carries the scene's angular scale over to the HUD glass: the scene's vertical half angle follows
 * from its horizontal field of view and the pixel shape of its viewport, and the ratio of the two
 * heights turns it into the glass's half angle.
 */
#include "sim/cockpit/HudGlass.h"

#include <algorithm>
#include <cmath>

#include "graphics/render/Render3D.h"

namespace {
constexpr float kDegreesPerRadian = 57.29577951f;
}  // namespace

bool PlaceHudOnGlass(const HudGlassView& view, HudGlassPlacement* out) {
  const float sceneHalf = (1.0f - view.sceneBottom) / 2.0f;
  const float glassHalf = (view.glass.top - view.glass.bottom) / 2.0f;
  // The negated comparisons also turn away NaN heights, which a plain test for zero or less would
  // let through.
  if (!(sceneHalf > 0.0f) || !(glassHalf > 0.0f) || view.widthPixels <= 0 || view.heightPixels <= 0) return false;
  // The renderer's own clamp of the field of view, and its vertical half angle in that viewport.
  const float halfFov = std::clamp(view.fieldOfView / 2.0f, Render3D::kMinHalfFov, Render3D::kMaxHalfFov);
  const float tanVertical =
      std::tan(halfFov) * sceneHalf * static_cast<float>(view.heightPixels) / static_cast<float>(view.widthPixels);
  const float sceneCentre = (1.0f + view.sceneBottom) / 2.0f;
  const float glassCentre = (view.glass.top + view.glass.bottom) / 2.0f;
  const float nose = sceneCentre + sceneHalf * std::tan(view.tilt) / tanVertical;
  out->halfAngleDegrees = std::atan(glassHalf * tanVertical / sceneHalf) * kDegreesPerRadian;
  out->boresightY = (nose - glassCentre) / glassHalf;
  return true;
}
