#pragma once
// The terrain's texture databases: the near terrain textures and the far textures of the coarse
// terrain levels (one global instance each). They come with the terrain issues; the menus reach
// them to restore their surfaces after the display was lost.

class TextureDB {
 public:
  // Restores the database's lost texture surfaces.
  void RestoreAll();
};

class FarTexDB {
 public:
  void RestoreAll();
};

extern TextureDB gTerrainTextures;
extern FarTexDB gFarTextures;
