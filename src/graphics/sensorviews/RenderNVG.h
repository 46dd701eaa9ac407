#pragma once
// The night-vision picture that takes the place of the out-the-window renderer while night vision
// is on: everything in green with a brightness floor, the sky and ground a fixed dim green, the
// fog dark green, the objects in the colour bank's unlit green; the sun as usual, the green moon,
// no sun glow on the horizon.
#include "graphics/otw/RenderOTW.h"

class RenderNVG : public RenderOTW {
 public:
  void StartFrame() override;
  void FinishFrame() override;

  void ComputeVertexColor(TransformedPost* vertex, const TPost* post, float range, float x, float y, float z) override;
  void ProcessColor(OTWColor* colour) override;
  void DrawMoon(const float rotation[3][3]) override;
  void ComputeCelestialGlow(CelestialGlow* glow) override;
  void UpdateLighting() override;
  void UpdateCloudShadows() override {}
};
