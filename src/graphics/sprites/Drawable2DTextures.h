#pragma once
// What the effect sprites share for the life of the sim display: the 14 atlas textures
// ("bom0001.gif".."bom0007.gif" and their green versions "bom0016.gif".."bom0022.gif"), the 13
// effect textures ("sfx01.APL".."sfx13.APL") and their green versions ("sfxg01.GIF"..), the
// shape and cluster tables, the effect detail factor, the green (night-vision) mode and the light
// level of the last relight.
#include <cstdint>

class Texture;

constexpr int kAtlasTextureCount = 22, kEffectTextureCount = 13, kGreenAtlasOffset = 15;

void Setup2DTextures();
void Cleanup2DTextures();
// The time-of-day callback: relights the effect palettes when the light colour changed.
void Relight2DTextures();
// Makes the next relight run in full (every new sprite asks for it).
void Forget2DLightColour();
void SetEffectDetail(float q);
float EffectDetail();
void SetEffectGreenMode(bool on);
int EffectGreenOffset();
float EffectLightLevel();

// The atlas texture n (0..6, 15..21), or null when it is not loaded or out of range.
const Texture* AtlasTexture(int n);
// Effect texture n (0..12) of the normal or the green set, or null when it is not loaded or n is
// out of range (the sprite then draws untextured).
const Texture* EffectTexture(int n, bool green);

// The fog word of a haze: the fog byte 255.9 x clamp(1 - haze, 0, 1) in the top byte.
uint32_t HazeAlpha(float haze);
// Alpha a scaled by a factor, truncated toward zero and held to 0..255.
uint32_t ScaledAlpha(uint32_t a, float factor);
