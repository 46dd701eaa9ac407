#pragma once
// A label without a model, carried by the campaign units so that distant units are named in the
// scene. It is drawn only while far labels are on (OTWToggleCampNames), out to 300 nm, faded or
// darkened with range as the model labels are. A ground-following marker takes its height from
// the terrain: again whenever the terrain level of the drawing pass changes, and every 2 s on
// levels 0 and 1.
#include <cstdint>

#include "graphics/otw/DrawableObject.h"

class DrawableMarker : public DrawableObject {
 public:
  static constexpr int kMaxLabelLength = 255;

  DrawableMarker(uint32_t colour, bool groundFollowing, const Tpoint& position, float scale);

  using DrawableObject::SetPosition;
  // x and y, and z unless the marker follows the ground; the ground is sampled again next draw.
  void SetPosition(const Tpoint& p);
  void SetLabel(const char* text, uint32_t colour) override;
  void Draw(RenderOTW* renderer, int terrainLevel) override;
  using DrawableObject::Draw;

  const char* LabelText() const { return label_; }
  int LabelHalfWidth() const { return labelHalfWidth_; }
  uint32_t LabelColour() const { return labelColour_; }
  uint32_t Colour() const { return colour_; }
  bool FollowsGround() const { return groundFollowing_ != 0; }

 private:
  void FollowGround(RenderOTW* renderer, int terrainLevel);

  char label_[kMaxLabelLength + 1] = {};
  int32_t labelHalfWidth_ = 0;
  uint32_t labelColour_ = 0;
  uint32_t colour_ = 0;
  int32_t lastTerrainLevel_ = -1;
  int32_t groundFollowing_ = 0;
};
