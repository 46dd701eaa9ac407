#pragma once
// The out-the-window renderer of the tape viewer's wire-frame mode: the terrain in plain grey
// fading to black with distance, and no sun, moon or stars.
#include "graphics/otw/RenderOTW.h"

class RenderWireOTW : public RenderOTW {
 public:
  static constexpr float kGrey = 0.6f;

  void ComputeVertexColor(TransformedPost* vertex, const TPost* post, float range, float x, float y, float z) override;
  void DrawSun(const float[3][3]) override {}
  void DrawMoon(const float[3][3]) override {}
  void DrawStars(const float[3][3]) override {}
};
