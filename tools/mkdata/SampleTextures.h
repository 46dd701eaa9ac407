#pragma once
// The sample theater's terrain textures, in terrdata\korea\texture\:
//   Texture.BIN   seven sets: water, beach, grass, forest, rock, river and the airbase (runway,
//                 taxiway, apron), each tile with the ground types of its areas and paths
//   Texture.zip   every tile as a 64, 128 and 256-texel GIF ("L", "M" and "H" names)
//   FarTiles.PAL  the far tiles' palette, and their count
//   FarTiles.RAW  one 32 x 32 far tile per set, in set order
// Everything is drawn by code (value noise, stripes, runway markings) and comes out the same on
// every run.
#include <string>

class Installation;

inline constexpr const char* kSampleTextureFolder = "terrdata\\korea\\texture";
// The sets in Texture.BIN order; the far tile of set n is tile n of FarTiles.RAW.
enum SampleTextureSet : int { kWaterSet, kBeachSet, kGrassSet, kForestSet, kRockSet, kRiverSet, kAirbaseSet, kSetCount };
// Feet a tile covers along each side; texel (column c, row r) of a side-s image lies at
// y = c x kTileFeet / s (east) and x = r x kTileFeet / s (north) from the tile's origin.
inline constexpr float kSampleTileFeet = 2048.0f;

void WriteSampleTextures(const Installation& data);
