#pragma once
// A model that also casts a shadow model on the ground under the sun: every sim object that is
// neither a vehicle nor a feature gets one. The shadow lies where the sun's ray through the object
// meets the ground, pulled under the object when it is lower than 50 ft, turned with its heading
// and narrowed along the axes it pitches and banks about; clouds weaken it and a low sun fades it.
// With the player's clouds off or his shadow bit set it lies straight below at full strength; with
// the sun 15 degrees high or lower otherwise, there is none.
#include "graphics/drawables/DrawableBSP.h"

class DrawableShadowed : public DrawableBSP {
 public:
  // Under this height (feet) the shadow is pulled towards the object, onto it below kUnderHeight.
  static constexpr float kPullHeight = 50.0f, kUnderHeight = 15.0f;
  // Weaker shadows are not drawn.
  static constexpr float kMinStrength = 0.3f;

  DrawableShadowed(int id, const Tpoint& position, const Pmatrix& orientation, float scale, int shadowId);
  DrawableShadowed(int id, const Tpoint& position, const float orientation[3][3], float scale, int shadowId);

  void Draw(RenderOTW* renderer, int terrainLevel) override;
  using DrawableBSP::Draw;

  // Where the shadow falls and how strong it is (0..1); false when there is none to place.
  bool ShadowPlacement(RenderOTW* renderer, double out[3], float* strength) const;
  // The shadow's turn about the vertical and its two narrowing factors, from the orientation.
  void ShadowShape(Pmatrix* rotation, float* alongFactor, float* acrossFactor) const;

  ObjectInstance shadow;
};
