#pragma once
// The terrain's texture databases, one global instance each: the near terrain textures
// (TextureDB.h) and the far textures of the coarse terrain levels (FarTexDB.h). The 3D world's
// set-up makes them on a device after Texture::SetupForDevice (near first, then far); frames and
// the menus restore their lost surfaces through RestoreAll.
#include "graphics/terrain/FarTexDB.h"
#include "graphics/terrain/TextureDB.h"

extern TextureDB gTerrainTextures;
extern FarTexDB gFarTextures;
