/*
 * Renders the world in lit green by passing each colour source through a green-only rule: drawing
 * colours in SetColor, scene colours in ProcessColor and terrain in ComputeVertexColor. Lighting
 * updates stay those of RenderOTW, so the ground green that terrain fades to can change with them.
 */
#include "graphics/sensorviews/RenderSeekerView.h"

#include <algorithm>

#include "graphics/objects/ColorBank.h"
#include "graphics/sensorviews/SensorViewColours.h"
#include "graphics/terrain/TLevel.h"
#include "graphics/terrain/TMap.h"

void RenderSeekerView::Setup(ImageBuffer* image, RViewPoint* view) {
  RenderOTW::Setup(image, view);
  sensorview::SensorSetup(*this);
}

void RenderSeekerView::StartFrame() {
  RenderOTW::StartFrame();
  sensorview::StartSensorFrame(ColorBankClass::kLitGreen);
}

void RenderSeekerView::FinishFrame() {
  Render2D::FinishFrame();
  sensorview::FinishSensorFrame();
}

// Alpha survives the mask: 0xFF8040C0 becomes 0xFF004000.
void RenderSeekerView::SetColor(uint32_t colour) { RenderOTW::SetColor(sensorview::GreenOnly(colour)); }

void RenderSeekerView::ComputeVertexColor(TransformedPost* v, const TPost* post, float range, float, float, float) {
  float value = TheMap.LitGreenTable()[static_cast<size_t>(post->colour & 0xFF)].green;
  if (hazing != 0 && range > hazeStart) {
    // Needs farRange above hazeStart. Halfway between them f is 0.5, so a value of 0.8 over a
    // ground green of 0.2 gives 0.5; past farRange the cap leaves exactly the ground green.
    const float f = std::min((range - hazeStart) / (farRange - hazeStart), 1.0f);
    value = value * (1.0f - f) + f * groundColor.g;
  }
  v->r = v->b = v->r2 = v->b2 = 0.0f;
  v->g = v->g2 = value;
  v->specular = 0x00808080u;
  v->renderState = farState;
}

void RenderSeekerView::ProcessColor(OTWColor* colour) { sensorview::KeepGreen(colour); }
void RenderSeekerView::DrawSun(const float (*)[3]) { sensorview::DrawSensorSun(*this); }
void RenderSeekerView::DrawMoon(const float (*)[3]) { sensorview::DrawSensorMoon(*this); }
void RenderSeekerView::ComputeCelestialGlow(CelestialGlow* glow) { *glow = CelestialGlow{}; }
