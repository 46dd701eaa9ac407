// The out-the-window renderer's weather: the frame's visibility, rain, snow, storm and lightning
// state under the cloud base, the bright flash, and the rain and snow drawn over the picture.
#include <algorithm>
#include <cmath>

#include "app/ConfigVars.h"
#include "graphics/otw/RenderOTW.h"

namespace {

constexpr float kSplitDegrees = 5.0f;  // rain and snow mix between -5 and +5 degrees
constexpr float kStormFog = 0.97f;
constexpr float kLightningWindowMs = 10000.0f;
constexpr float kFlashSeconds = 20.0f;

// The depth rain and snow are drawn at, by the depth-buffer test bits.
float OverlayDepth() {
  if (!g_bZBuffer) return 0.0f;
  if ((g_nZBufferTest & 2) != 0) return 5.0f;
  if ((g_nZBufferTest & 1) != 0) return 0.8f;
  return 0.0f;
}

// In night vision only the green and alpha bytes stay.
uint32_t SceneColour(uint32_t colour) {
  return CurrentOTWEnvironment().NightVision() ? colour & 0xFF00FF00u : colour;
}

}  // namespace

float RenderOTW::RandomSigned() {
  precipitationSeed_ = precipitationSeed_ * 1664525u + 1013904223u;
  return static_cast<float>(precipitationSeed_ >> 8) / 8388608.0f - 1.0f;
}

void RenderOTW::WeatherStep(float* e) {
  FlashStep(e);
  if (!g_bEnableWeatherExtensions) return;
  const OTWEnvironment& environment = CurrentOTWEnvironment();
  const float now = environment.NowMs();
  if (viewpoint->GetCloudBase() < static_cast<float>(cameraPos[2])) {
    visibility = 0.95f * visibility + 0.05f * viewpoint->GetVisibility();
    rain = 0.95f * rain + 0.05f * viewpoint->GetPrecipitation();
    const float t = environment.Temperature(static_cast<float>(cameraPos[0]), static_cast<float>(cameraPos[1]),
                                            static_cast<float>(cameraPos[2]));
    if (t < -kSplitDegrees) {
      snow = rain;
      rain = 0.0f;
    } else if (t < kSplitDegrees) {
      const float u = kSplitDegrees + t;
      snow = (10.0f - u) * rain / 10.0f;
      rain = u * rain / 10.0f;
    } else {
      snow = 0.0f;
    }
    inStorm = viewpoint->GetLightning();
    if (inStorm) {
      *e = std::max(*e, kStormFog);
      // A stroke waits its turn: the next one is drawn only after the pending one.
      if (nextLightning == 0.0f) nextLightning = now + 0.5f * (RandomSigned() + 1.0f) * kLightningWindowMs;
    }
  } else {
    visibility = 1.0f;
    rain = snow = 0.0f;
    inStorm = false;
  }
  lightningNow = nextLightning != 0.0f && now >= nextLightning;
  if (lightningNow) nextLightning = 0.0f;
}

void RenderOTW::FlashStep(float* e) {
  if (!flash) return;
  flashTime += CurrentOTWEnvironment().FrameSeconds();
  if (flashTime >= kFlashSeconds) {
    flash = false;
    flashTime = 0.0f;
    return;
  }
  // The fade starts at 6 s; between 5 and 6 s the ramp would pass 1.
  const float amount = flashTime <= 5.0f ? kStormFog : kStormFog - (flashTime - 6.0f) * 0.068f;
  *e = std::clamp(amount, 0.0f, 1.0f);
}

void RenderOTW::DrawPrecipitation(const float rotation[3][3]) {
  const float d = OverlayDepth();
  const uint32_t saved = GetColor();
  const auto X = [this](float v) { return v * scaleX + shiftX; };
  const auto Y = [this](float v) { return v * scaleY + shiftY; };
  if (rain > 0.0f) {
    const int n = static_cast<int>(100.0f * rain);
    SetColor(SceneColour(CurrentOTWEnvironment().RainColor()));
    const float o = (viewpoint->Speed() + 10.0f) / 100.0f;
    const float roll = std::atan2(rotation[2][1], rotation[2][2]);
    const float dx = std::sin(roll) * 0.033f / o, dy = std::cos(roll) * 0.033f / o;
    const int streaks = static_cast<int>(static_cast<float>(n) * o);
    for (int i = 0; i < streaks; ++i) {
      const float a = RandomSigned(), b = RandomSigned();
      PixelLine(X(a), Y(b), X(a + dx), Y(b + dy), d, d);
    }
    SetColor(saved);
  }
  if (snow > 0.0f) {
    const int n = static_cast<int>(100.0f * snow);
    SetColor(SceneColour(CurrentOTWEnvironment().SnowColor()));
    constexpr float s = 0.0045f, w = 0.009f;
    for (int i = 0; i < n; ++i) {
      const float a = RandomSigned(), b = RandomSigned();
      PixelTriangle(X(a), Y(b), X(a + w), Y(b), X(a + s), Y(b + w), d, d, d);
      PixelTriangle(X(a), Y(b + s), X(a + w), Y(b + s), X(a + s), Y(b - s), d, d, d);
    }
    SetColor(saved);
  }
}
