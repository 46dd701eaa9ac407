/*
 * Holds the steps that the sensor renderers share: colour rules, frame switches, terrain options
 * and the green sun and moon. The green modes of effects and fog tiles are set outside any one
 * renderer, so each StartSensorFrame needs its FinishSensorFrame, or later views would draw with
 * green tables.
 */
#include "graphics/sensorviews/SensorViewColours.h"

#include "app/ConfigVars.h"
#include "graphics/objects/ColorBank.h"
#include "graphics/otw/NightVisionTables.h"
#include "graphics/otw/RenderOTW.h"
#include "graphics/sprites/Drawable2DTextures.h"
#include "graphics/weather/FogTiles.h"

namespace sensorview {

namespace {

constexpr int kCelestialState = 4;

void DrawBody(RenderOTW& renderer, const Texture& texture, int which, float size) {
  // Without a texture it returns before touching the context, so the current state stays as it
  // was.
  if (!texture.handle) return;
  float direction[3];
  CurrentOTWEnvironment().CelestialVector(which, direction);
  renderer.Context().RestoreState(kCelestialState);
  renderer.Context().SelectTexture(texture.handle.get());
  renderer.DrawCelestialQuad(direction, size, 1.0f);
}

}  // namespace

void KeepGreen(OTWColor* colour) {
  colour->r = 0.0f;
  colour->b = 0.0f;
}

void NightVisionGreen(OTWColor* colour) {
  colour->r = 0.0f;
  colour->g *= kNightVisionGain;
  colour->b = 0.0f;
}

void StartSensorFrame(int colourMode) {
  SetEffectGreenMode(true);
  SetFogTileGreenMode(true);
  ColorBankClass::SetColorMode(colourMode);
}

// The colour bank's mode is not put back here; a renderer's frame start chooses it again.
void FinishSensorFrame() {
  SetEffectGreenMode(false);
  SetFogTileGreenMode(false);
}

void SensorSetup(RenderOTW& r) {
  r.LoadCloudLayerTextures(false);
  r.smoothShading = 1;
  r.UpdateTerrainStates();
  r.SetObjectTextureState(false);
  r.hazing = 1;
  // Repeated because hazing has changed since the first call; this one sees both options set.
  r.UpdateTerrainStates();
  r.UpdateLighting();
}

// The test also prevents a division by zero. A setting of 2 gives about 68.9 here and 110.6 for
// the moon, and larger settings give smaller results.
float SensorSunSize() { return g_fSunMoonSize > 0.0f ? 137.70363f / g_fSunMoonSize : 30.0f; }
float SensorMoonSize() { return g_fSunMoonSize > 0.0f ? 221.175f / g_fSunMoonSize : 40.0f; }

void DrawSensorSun(RenderOTW& r) {
  if (r.Viewpoint() != nullptr) DrawBody(r, r.Viewpoint()->nvgSunTexture, 0, SensorSunSize());
}

void DrawSensorMoon(RenderOTW& r) {
  if (r.Viewpoint() != nullptr) DrawBody(r, r.Viewpoint()->nvgMoonPhase, 1, SensorMoonSize());
}

}  // namespace sensorview
