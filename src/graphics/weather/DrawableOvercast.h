#pragma once
// An overcast tile: the slab of cloud between the base and top of one weather-map cell, drawn as
// a textured top face (seen from above) and bottom face (seen from below) with the fog tile of
// its tile code. Codes 1 to 15 are the mask of the cell's overcast corners (1 the cell (a, b),
// 2 (a, b + 1), 4 (a + 1, b), 8 (a + 1, b + 1)); 15 is full overcast and 16 to 19 the fringes of
// a clear cell beside overcast. The tile's alpha is the layer's cover.
#include "graphics/weather/DrawableCloudCell.h"

class DrawableOvercast : public DrawableCloudCell {
 public:
  static constexpr float kOutside = 999999995904.0f;
  static constexpr int kFullOvercast = 15;

  DrawableOvercast(int tileCode, int a, int b);
  ~DrawableOvercast() override;

  void Draw(RenderOTW* renderer, int terrainLevel) override;
  float GetFogAmount(const Tpoint& point) const override;
  void GetFogColor(const Tpoint& point, OTWColor* colour) const override;
  float ShadowCoverageAt(float u, float v) const override { return GetCoverageAt(u, v); }

  // The cover (0..1) at a point, and at fractions (u along x, v along y) of the cell.
  float GetCoverage(float x, float y) const;
  float GetCoverageAt(float u, float v) const;
  // The layer's top (tops) or base z at a point, over the cell's two triangles split along the
  // diagonal from (x min, y min) to (x max, y max); kOutside beyond the cell.
  float GetLayerHeight(const Tpoint& point, bool tops) const;
  float GetBaseHeight(const Tpoint& point) const { return GetLayerHeight(point, false); }
  int TileCode() const { return tileCode_; }

 private:
  // The tile's alpha at a row and column fraction.
  float TileAlpha(float rowFraction, float columnFraction) const;

  int tileCode_;
};
