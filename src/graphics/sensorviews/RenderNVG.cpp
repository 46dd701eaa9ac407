/*
 * Draws the out-the-window scene in green by overriding the colour steps of RenderOTW.
 * UpdateLighting sets the sky, ground and fog to fixed greens, and ComputeVertexColor blends
 * distant terrain into that ground green. StartFrame and FinishFrame bracket each frame with the
 * green tables that the sensor views share.
 */
#include "graphics/sensorviews/RenderNVG.h"

#include <algorithm>
#include <cmath>

#include "graphics/objects/ColorBank.h"
#include "graphics/sensorviews/SensorViewColours.h"
#include "graphics/terrain/TLevel.h"
#include "graphics/terrain/TMap.h"

namespace {

constexpr uint16_t kFogColourState = 14;

}  // namespace

void RenderNVG::StartFrame() {
  RenderOTW::StartFrame();
  sensorview::StartSensorFrame(ColorBankClass::kUnlitGreen);
}

void RenderNVG::FinishFrame() {
  // Calls the Render2D finish directly instead of the RenderOTW one; the green tables are switched
  // off only after it.
  Render2D::FinishFrame();
  sensorview::FinishSensorFrame();
}

void RenderNVG::ComputeVertexColor(TransformedPost* v, const TPost* post, float range, float, float, float) {
  using sensorview::kNightVisionFloor;
  using sensorview::kNightVisionGain;
  const float m = TheMap.GreenTable()[static_cast<size_t>(post->colour & 0xFF)].green;
  // The floor goes into bright but not into dark, so the two differ by 0.4 * 0.703125 = 0.28125
  // whatever m is. A black table entry gives bright 0.28125 and dark 0.
  const float bright = ((1.0f - kNightVisionFloor) * m + kNightVisionFloor) * kNightVisionGain;
  const float dark = (1.0f - kNightVisionFloor) * m * kNightVisionGain;
  v->r = v->b = v->r2 = v->b2 = 0.0f;
  v->a = 0.0f;
  if (range > highHazeStart + highHazeDepth) {
    v->specular = 0;
    v->g = v->g2 = groundColor.g;
    v->renderState = midState;
  } else if (hazing == 0 && range < hazeStart) {
    v->g = bright;
    v->g2 = dark;
    v->specular = 0xFF000000u;
    v->a = 1.0f;
    v->renderState = nearState;
  } else {
    const float g =
        std::clamp(1.0f - HazeByRangeAndHeights(range, post->z, static_cast<float>(cameraPos[2])), 0.0f, 1.0f);
    v->g = bright;
    // Only the second green is hazed. With m = 0.5, g = 0.5 and a ground green of 0.390625, dark
    // is about 0.211 and g2 about 0.301.
    v->g2 = g * dark + (1.0f - g) * groundColor.g;
    v->renderState = range > textureFadeStart + textureFadeDepth ? farState : midState;
    // 255.9 rounds up to 256 for clear air, which would wrap the fog byte to full fog.
    v->specular = static_cast<uint32_t>(std::min(std::lround(255.9f * g), 255L)) << 24;
  }
}

void RenderNVG::ProcessColor(OTWColor* colour) { sensorview::NightVisionGreen(colour); }
void RenderNVG::DrawMoon(const float (*)[3]) { sensorview::DrawSensorMoon(*this); }
void RenderNVG::ComputeCelestialGlow(CelestialGlow* glow) { *glow = CelestialGlow{}; }

void RenderNVG::UpdateLighting() {
  SetLightLevels(sensorview::kNightVisionGain, 0.0f);
  float direction[3];
  CurrentOTWEnvironment().LightDirection(direction);
  SetLightDirection(direction);
  GetLightDirection(lightDir);
  const OTWColor green{0.0f, sensorview::kNightVisionSkyGreen, 0.0f};
  // Terrain beyond the high haze range takes groundColor.g unchanged, so equal greens here leave
  // it no colour edge against the sky.
  skyColor = hazeSkyColor = groundColor = hazeGroundColor = green;
  context.SetState(kFogColourState, sensorview::kNightVisionFog);
  if (cloudLayers) TintCloudLayerTextures(OTWColor{0.0f, sensorview::kNightVisionGain, 0.0f});
}
