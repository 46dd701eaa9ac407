/*
 * Answers height queries against a sloped deck and keeps an optional second model at the segment's
 * height. The constructor works out the heading's cosine and sine and the deck's line once, and
 * GetHeight relies on them.
 */
#include "graphics/drawables/DrawableBridgeSegment.h"

#include <cmath>

DrawableBridgeSegment::DrawableBridgeSegment(int id, int secondId, const Tpoint& p, float heading, float deckHeight,
                                             float slopeAngle, float s)
    : DrawableFeature(id, p, heading, s),
      cosMinusHeading_(std::cos(-heading)),
      sinMinusHeading_(std::sin(-heading)),
      slope_(std::tan(slopeAngle)),
      deck_{slope_, -1.0f, deckHeight} {
  type = kBridgeSegment;
  if (secondId >= 1) second_ = std::make_unique<DrawableBSP>(secondId, position, orientation, s);
}

DrawableBridgeSegment::~DrawableBridgeSegment() = default;

int DrawableBridgeSegment::GetHeight(Tpoint* point, Tpoint* normal) const {
  const float dx = point->x - X(), dy = point->y - Y();
  // A miss returns before anything is written, so the caller's point and normal keep their values.
  if (std::fabs(dx) > radius || std::fabs(dy) > radius) return 0;
  float along = 0.0f;
  Tpoint n{0.0f, 0.0f, -1.0f};
  if (slope_ != 0.0f) {
    along = dx * cosMinusHeading_ - dy * sinMinusHeading_;
    n = Tpoint{-slope_ * cosMinusHeading_, slope_ * sinMinusHeading_, -1.0f};
  }
  if (normal != nullptr) *normal = n;
  // Z grows downwards, so the rise is subtracted: with slope 1/14 and deckHeight 10, a point 28 ft
  // along rises 12 and gets Z() - 12.
  const float rise = -(along * deck_[0] + deck_[2]) / deck_[1];
  point->z = Z() - rise;
  return 1;
}

void DrawableBridgeSegment::SetZ(float z) {
  positionZ = z;
  position.z = z;
  if (second_ != nullptr) {
    second_->positionZ = z;
    second_->position.z = z;
  }
}
