#pragma once
// What the sensor, night-vision and recording-view renderers share: the colour rules that keep
// only green, the frame start and finish steps that switch the drawables and the object colour
// bank to their green tables and back, the sensor set-up of the terrain options, and the green
// sun and moon.
#include <cstdint>

#include "graphics/otw/OTWEnvironment.h"

class RenderOTW;

namespace sensorview {

constexpr float kNightVisionFloor = 0.4f;
constexpr float kNightVisionGain = 0.703125f;
constexpr float kNightVisionSkyGreen = 0.390625f;
constexpr uint32_t kNightVisionFog = 0xFF006400u;

// Alpha and green of a colour word kept, red and blue cleared.
constexpr uint32_t GreenOnly(uint32_t colour) { return colour & 0xFF00FF00u; }
// Red and blue 0.
void KeepGreen(OTWColor* colour);
// Red and blue 0, green times the night-vision gain.
void NightVisionGreen(OTWColor* colour);

// After RenderOTW::StartFrame: the drawables' night-vision tables and the colour bank's mode.
void StartSensorFrame(int colourMode);
// After the 2D frame finish: the drawables' normal tables again.
void FinishSensorFrame();
// After RenderOTW::Setup: no roof textures, smooth shading, untextured objects, hazing, and the
// lighting again.
void SensorSetup(RenderOTW& renderer);

// The sizes the green sun and moon are drawn at, from the configuration's SunMoonSize (30 and
// 40 when it is 0 or less).
float SensorSunSize();
float SensorMoonSize();
// The viewpoint's green sun or moon at full strength.
void DrawSensorSun(RenderOTW& renderer);
void DrawSensorMoon(RenderOTW& renderer);

}  // namespace sensorview
