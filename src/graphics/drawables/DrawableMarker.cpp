/*
 * Draws a text label with its distance at a point in the scene, optionally kept on the ground.
 * SetLabel measures the text in advance, and Draw uses that measure to skip labels without width
 * before it does any ground sampling or projection.
 */
#include "graphics/drawables/DrawableMarker.h"

#include <cmath>
#include <cstring>

#include "graphics/drawables/DrawableBSP.h"
#include "graphics/drawables/DrawableFeature.h"
#include "graphics/otw/RenderOTW.h"

DrawableMarker::DrawableMarker(uint32_t colour, bool groundFollowing, const Tpoint& p, float s)
    : DrawableObject(s), colour_(colour), groundFollowing_(groundFollowing ? 1 : 0) {
  DrawableObject::SetPosition(p);
  radius = 1.0f;
  type = kPlain;
}

void DrawableMarker::SetPosition(const Tpoint& p) {
  // A ground-following marker keeps its last sampled height and ignores p.z, so it does not jump
  // to the caller's height before the next draw samples the ground.
  const double z = groundFollowing_ != 0 ? positionZ : p.z;
  DrawableObject::SetPosition(p.x, p.y, z);
  lastTerrainLevel_ = -1;
}

void DrawableMarker::SetLabel(const char* text, uint32_t colour) {
  // strncpy writes no terminator when the text has 255 characters or more, so the last byte of the
  // 256 is set by hand.
  std::strncpy(label_, text != nullptr ? text : "", kMaxLabelLength);
  label_[kMaxLabelLength] = '\0';
  labelColour_ = colour;
  // The width is rounded before it is halved, so 37 gives 18. A rounded width of 0 or 1 gives 0,
  // which Draw takes as nothing to show.
  labelHalfWidth_ = static_cast<int32_t>(std::nearbyint(Display2D::ScreenTextWidth(label_))) >> 1;
}

void DrawableMarker::FollowGround(RenderOTW* renderer, int terrainLevel) {
  if (groundFollowing_ == 0 || renderer->Viewpoint() == nullptr) return;
  if (!GroundSampleDue(terrainLevel, lastTerrainLevel_, &resampleTime)) return;
  const float z = renderer->Viewpoint()->GetGroundLevel(positionX, positionY);
  positionZ = z;
  position.z = z;
  lastTerrainLevel_ = terrainLevel;
}

void DrawableMarker::Draw(RenderOTW* renderer, int terrainLevel) {
  if (!DrawableBSP::drawFarLabels || labelHalfWidth_ == 0) return;
  FollowGround(renderer, terrainLevel);
  const double at[3] = {positionX, positionY, positionZ};
  ClipVertex screen{};
  renderer->TransformPoint(at, &screen);
  float d = 0.0f;
  if (!DrawableBSP::LabelDistance(renderer, screen, at, DrawableBSP::kFarLabelLimit, &d)) return;
  renderer->SetColor(DrawableBSP::RangeLabelColour(labelColour_, d));
  renderer->TextWithShadow(screen.x - Display2D::ScreenTextWidth(label_) / 2.0f,
                           screen.y - Display2D::ScreenTextHeight(), label_, 0);
  DrawableBSP::DrawDistanceText(renderer, screen, d);
}
