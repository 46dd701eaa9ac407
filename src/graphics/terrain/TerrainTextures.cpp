/*
 * Defines the two terrain texture databases the whole program shares.
 */
#include "graphics/terrain/TerrainTextures.h"

TextureDB gTerrainTextures;
FarTexDB gFarTextures;
