/*
 * Sets a fixed look once in Setup. UpdateLighting and UpdateSkyColor are empty in this class, so
 * neither replaces the colours and light levels written there. Terrain vertices are black, and
 * only their alpha and render state vary with range.
 */
#include "graphics/sensorviews/RenderRecordingView.h"

#include <algorithm>

#include "graphics/objects/ColorBank.h"

namespace {

constexpr float kFlatRange = 6000.0f;  // feet
constexpr float kNearAlpha = 0.95f;

}  // namespace

// The viewer makes and destroys the view; one still on its viewpoint lets it go here.
RenderRecordingView::~RenderRecordingView() {
  if (Viewpoint() != nullptr) RenderOTW::Cleanup();
}

void RenderRecordingView::Setup(ImageBuffer* image, RViewPoint* view) {
  RenderOTW::Setup(image, view);
  LoadCloudLayerTextures(false);
  smoothShading = 0;
  UpdateTerrainStates();
  SetObjectTextureState(true);
  hazing = 1;
  UpdateTerrainStates();
  groundColor = hazeGroundColor = OTWColor{};
  skyColor = OTWColor{0.0f, 0.0f, 0.125f};
  hazeSkyColor = OTWColor{0.0f, 0.0f, 0.25f};
  SetLightLevels(0.8f, 0.0f);
  UpdateLighting();
}

void RenderRecordingView::StartFrame() {
  RenderOTW::StartFrame();
  // Must follow the base call, because the 3D frame start selects the normal colour mode.
  ColorBankClass::SetColorMode(ColorBankClass::kStored);
}

void RenderRecordingView::ComputeVertexColor(TransformedPost* v, const TPost*, float range, float, float, float) {
  v->r = v->g = v->b = v->r2 = v->g2 = v->b2 = 0.0f;
  v->specular = 0x00808080u;
  if (hazing != 0 && range > textureFadeStart) {
    // The lower clamp makes alpha step from 0.95 to 0.75 where the fade starts. The upper one
    // stops it at 0.05, so far terrain never becomes fully transparent.
    const float a = std::clamp((range - textureFadeStart) / textureFadeDepth, 0.25f, 0.95f);
    v->a = 1.0f - a;
    v->renderState = midState;
  } else {
    v->a = kNearAlpha;
    v->renderState = range < kFlatRange ? flatState : nearState;
  }
}

void RenderRecordingView::ComputeCelestialGlow(CelestialGlow* glow) { *glow = CelestialGlow{}; }
