#pragma once
// One sloped deck section of a bridge: a feature whose deck rises along its heading, with an
// optional second model (a pylon, a span's arch) that it owns and places with itself.
#include <memory>

#include "graphics/drawables/DrawableFeature.h"

class DrawableBridgeSegment : public DrawableFeature {
 public:
  // What the drawable creation passes: a deck 10 ft above the segment, sloping 1 in 14.
  static constexpr float kDeckHeight = 10.0f;

  DrawableBridgeSegment(int id, int secondId, const Tpoint& position, float heading, float deckHeight,
                        float slopeAngle, float scale);
  ~DrawableBridgeSegment() override;

  // The deck's z above (x, y) of `point` into its z, and the deck's normal (not normalised);
  // 0 when the point lies beyond the segment's radius on x or y.
  int GetHeight(Tpoint* point, Tpoint* normal) const;
  void SetZ(float z);
  DrawableBSP* SecondModel() const { return second_.get(); }
  float Slope() const { return slope_; }

 private:
  std::unique_ptr<DrawableBSP> second_;
  float cosMinusHeading_ = 1.0f, sinMinusHeading_ = 0.0f;
  float slope_ = 0.0f;
  // rise = -(s a + c) / b for a distance s along the heading.
  float deck_[3] = {};
};
