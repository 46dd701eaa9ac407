/*
 * Renders the world as a green picture whose terrain brightness comes from the red channel of the
 * colour table. Setup fixes a black sky and ground and full ambient light, and the empty lighting
 * and sky updates leave them alone. The frame start and finish switch the shared green tables on
 * and off around the scene.
 */
#include "graphics/sensorviews/RenderSensorView.h"

#include <algorithm>

#include "graphics/objects/ColorBank.h"
#include "graphics/sensorviews/SensorViewColours.h"
#include "graphics/terrain/TMap.h"
#include "graphics/terrain/TLevel.h"

void RenderSensorView::Setup(ImageBuffer* image, RViewPoint* view) {
  RenderOTW::Setup(image, view);
  sensorview::SensorSetup(*this);
  // Comes after both set-up calls so that nothing they write to these colours remains.
  skyColor = hazeSkyColor = groundColor = hazeGroundColor = OTWColor{};
  SetLightLevels(1.0f, 0.0f);
}

void RenderSensorView::StartFrame() {
  RenderOTW::StartFrame();
  sensorview::StartSensorFrame(ColorBankClass::kUnlitGreen);
}

void RenderSensorView::FinishFrame() {
  Render2D::FinishFrame();
  sensorview::FinishSensorFrame();
}

void RenderSensorView::SetColor(uint32_t colour) { RenderOTW::SetColor(sensorview::GreenOnly(colour)); }

void RenderSensorView::ComputeVertexColor(TransformedPost* v, const TPost* post, float range, float, float, float) {
  float value = TheMap.ColorTable()[static_cast<size_t>(post->colour & 0xFF)].red;
  if (hazing != 0 && range > hazeStart) {
    const float f = std::min((range - hazeStart) / (farRange - hazeStart), 1.0f);
    // Fades to black, which matches the black groundColor from Setup: a value of 0.8 halfway to
    // farRange becomes 0.4, and from farRange on it is 0.
    value *= 1.0f - f;
  }
  v->r = v->b = v->r2 = v->b2 = 0.0f;
  v->g = v->g2 = value;
  v->specular = 0x00808080u;
  v->renderState = farState;
}

void RenderSensorView::ProcessColor(OTWColor* colour) { sensorview::KeepGreen(colour); }
void RenderSensorView::DrawSun(const float (*)[3]) { sensorview::DrawSensorSun(*this); }
void RenderSensorView::DrawMoon(const float (*)[3]) { sensorview::DrawSensorMoon(*this); }
void RenderSensorView::ComputeCelestialGlow(CelestialGlow* glow) { *glow = CelestialGlow{}; }
