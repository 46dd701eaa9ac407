#pragma once
// The monochrome green picture of the FLIR and targeting-pod pages, the weapon page and the
// missile seekers of the first kind: the out-the-window world under a black sky, the terrain
// shaded by the red of its colours, the objects in the colour bank's unlit green, no lighting,
// no stars and no sky-colour updates.
#include "graphics/otw/RenderOTW.h"

class RenderSensorView : public RenderOTW {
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
  void DrawStars(const float (*)[3]) override {}
  void ComputeCelestialGlow(CelestialGlow* glow) override;
  void UpdateLighting() override {}
  void UpdateSkyColor() override {}
  void UpdateCloudShadows() override {}

  // Drawn over the finished scene by views that mark it; nothing here.
  virtual void DrawSensorMarks() {}
};
