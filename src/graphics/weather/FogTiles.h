#pragma once
// The overcast's fog tiles: four sets of 19 textures (tops "FogTileT01.APL".."FogTileT19.APL",
// bottoms "FogTileB..", and their green versions "FogTileGT01.GIF".., "FogTileGB01.GIF"..); all
// normal tiles share the palette of the first top tile, all green ones that of the first green
// top tile. Tile code n (1..19) draws tile n of the sets in use. The tiles are relit with the
// time of day's light, which also gives the layer's bright (0.9 x) and dark (0.4 x) colours.
#include "graphics/device/Texture.h"
#include "graphics/otw/OTWEnvironment.h"

constexpr int kFogTileCount = 19;

// Loads the 76 tiles, builds the cloud noise and relights now and with every time-of-day step.
void SetupFogTiles();
void CleanupFogTiles();
// The green sets (night vision) or the normal ones.
void SetFogTileGreenMode(bool on);
bool FogTileGreenMode();
void RelightFogTiles();

// Tile code n (1..19) of the top or bottom set in use; null out of range.
const Texture* FogTile(int code, bool top);
// The layer's lit colours.
OTWColor FogBrightColour();
OTWColor FogDarkColour();
