#pragma once
// The monochrome green picture of the missile seekers of the second kind: the out-the-window
// world lit as usual, with the terrain in the lit green of its colours hazed towards the ground
// colour's green, the objects in the colour bank's lit green, and the stars and sky kept.
#include "graphics/otw/RenderOTW.h"

class RenderSeekerView : public RenderOTW {
 public:
  using RenderOTW::Setup;
  void Setup(ImageBuffer* image, RViewPoint* viewpoint) override;
  void StartFrame() override;
  void FinishFrame() override;
  void SetColor(uint32_t colour) override;

  void ComputeVertexColor(TransformedPost* vertex, const TPost* post, float range, float x, float y, float z) override;
  void ProcessColor(OTWColor* colour) override;
  void DrawSun(const float rotation[3][3]) override;
  void DrawMoon(const float rotation[3][3]) override;
  void ComputeCelestialGlow(CelestialGlow* glow) override;
  void UpdateCloudShadows() override {}
};
