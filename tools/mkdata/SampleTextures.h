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
// The tiles of the sets, in Texture.BIN order.
enum SampleWaterTile : int { kOpenWaterTile, kRoughWaterTile };
enum SampleBeachTile : int { kShoreTile, kSandTile };
enum SampleAirbaseTile : int { kRunwayTile, kTaxiwayTile, kApronTile };
// Tiles of the sets with two plain ground tiles (grass, forest, rock).
inline constexpr int kGroundTiles = 2;
// Feet a tile covers along each side: one post of the terrain's near textured level 2 (4 posts
// of 820 feet), one campaign cell. Texel (column c, row r) of a side-s image lies at
// y = c x kTileFeet / s (east) and x = (s - r) x kTileFeet / s (north) from the tile's origin:
// the image's last row lies on the tile's south edge, as the posts' texture coordinates run.
// Runway, taxiway, river and shore run north to south, along the rows.
inline constexpr float kSampleTileFeet = 3280.0f;

void WriteSampleTextures(const Installation& data);
