#pragma once
// The flight-recording viewer's outside view: a dark blue sky over a black, translucent terrain
// that fades out beyond the textured range, textured objects under a fixed light, and no sun,
// moon, stars or sky work.
#include "graphics/otw/RenderOTW.h"

class RenderRecordingView : public RenderOTW {
 public:
  ~RenderRecordingView() override;

  using RenderOTW::Setup;
  void Setup(ImageBuffer* image, RViewPoint* viewpoint) override;
  void StartFrame() override;

  void ComputeVertexColor(TransformedPost* vertex, const TPost* post, float range, float x, float y, float z) override;
  void DrawSun(const float (*)[3]) override {}
  void DrawMoon(const float (*)[3]) override {}
  void DrawStars(const float (*)[3]) override {}
  void ComputeCelestialGlow(CelestialGlow* glow) override;
  void UpdateLighting() override {}
  void UpdateSkyColor() override {}
  void UpdateCloudShadows() override {}
};
