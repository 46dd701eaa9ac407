#include "graphics/terrain/TerrainTextures.h"

#include "app/NotBuiltYet.h"

TextureDB gTerrainTextures;
FarTexDB gFarTextures;

void TextureDB::RestoreAll() { NotBuiltYet("TextureDB::RestoreAll"); }

void FarTexDB::RestoreAll() { NotBuiltYet("FarTexDB::RestoreAll"); }
