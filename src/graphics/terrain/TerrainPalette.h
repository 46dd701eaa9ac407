#pragma once
// The relighting both terrain texture databases give their palettes: every entry's red, green
// and blue times the light colour (fractions dropped), the fourth byte 0; at night entries 252
// to 255 become the colours of lights on the ground (all green in night vision), opaque.
#include <array>
#include <cstdint>

// The green of the night-vision light.
inline constexpr float kNightVisionGreen = 0.703125f;

std::array<uint32_t, 256> RelitTerrainPalette(const std::array<uint32_t, 256>& palette, const float colour[3]);
void AddNightLights(std::array<uint32_t, 256>& palette, bool nightVision);
