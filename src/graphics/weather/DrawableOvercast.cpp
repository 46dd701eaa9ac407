/*
 * Draws an overcast cell as a top and a base surface and answers how much fog, and of what colour,
 * a point in it gets. Heights are interpolated over the same two triangles that are drawn, and
 * coverage comes from the alpha of the tile drawn on the top, so the fog follows the visible
 * cloud. The noise depth sets how far the fog reaches beyond the layer's top and base.
 */
#include "graphics/weather/DrawableOvercast.h"

#include <algorithm>
#include <cmath>

#include "graphics/device/Palette.h"
#include "graphics/otw/RenderOTW.h"
#include "graphics/sprites/Drawable2DTextures.h"
#include "graphics/weather/CloudNoise.h"
#include "graphics/weather/FogTiles.h"

namespace {

// 1/1024 and 1023/1024, just inside the tile's edges.
constexpr float kTexLo = 0.0009765625f, kTexHi = 0.9990234375f;

void SetColour(ClipVertex* v, const OTWColor& c) {
  v->r = c.r;
  v->g = c.g;
  v->b = c.b;
  v->a = 1.0f;
}

// The noise depth, at least a foot: before the table is built it is 0, and the fog divides by it.
float NoiseDepth(const Tpoint& p) { return std::max(CloudNoise(p), 1.0f); }

}  // namespace

DrawableOvercast::DrawableOvercast(int tileCode, int a, int b) : DrawableCloudCell(a, b, 1.0f), tileCode_(tileCode) {
  radius = 13119.92f;
  type = kOvercast;
}

DrawableOvercast::~DrawableOvercast() { tileCode_ = -1; }

float DrawableOvercast::GetLayerHeight(const Tpoint& p, bool tops) const {
  if (p.x < xMin_ || p.x > xMax_ || p.y < yMin_ || p.y > yMax_) return kOutside;
  const float u = (p.x - xMin_) / (xMax_ - xMin_), v = (p.y - yMin_) / (yMax_ - yMin_);
  const float* h = tops ? tops_ : bases_;
  // a, b, c, d are the corners in the order Draw uses, around the cell from (x min, y min).
  const float a = h[0], b = h[2], c = h[3], d = h[1];
  // r lies on the diagonal from a to c, t on the x min edge and q on the x max edge, all at the
  // same v. The height is then interpolated along x between r and one edge. With a = -1000, d =
  // -1200, c = -1400, u = 0.25 and v = 0.5, t is -1100, r is -1200 and the result -1150.
  const float r = a + v * (c - a), t = a + v * (d - a), q = b + v * (c - b);
  // At v = 0 this branch has u = 0 too, so the corner itself is returned instead of dividing by 0.
  // The other branch has v < u <= 1, so 1 - v stays above 0.
  if (u <= v) return v > 0.0f ? t + (r - t) * u / v : a;
  return r + (q - r) * (u - v) / (1.0f - v);
}

float DrawableOvercast::GetFogAmount(const Tpoint& p) const {
  const float n = NoiseDepth(p);
  const float top = GetLayerHeight(p, true), base = GetBaseHeight(p);
  const float m = 0.5f * (top + base);
  // m - top is half the layer's thickness, so f is 1 throughout the layer and falls to 0 over n
  // feet beyond it. With top -6000, base -5000 and n 500, z = -5000 gives 1, -4750 gives 0.5 and
  // -4500 gives 0.
  const float f = std::clamp((m - top + n - std::fabs(p.z - m)) / n, 0.0f, 1.0f);
  return GetCoverage(p.x, p.y) * f;
}

void DrawableOvercast::GetFogColor(const Tpoint& p, OTWColor* colour) const {
  const float n = NoiseDepth(p);
  const float top = GetLayerHeight(p, true), base = GetBaseHeight(p);
  // t runs from 0 at n feet above the top to 1 at n feet below the base, the same span in which
  // the fog amount is above 0. In that example z = -5500 gives 1000 / 2000 = 0.5, an even mix.
  const float t = (p.z - (top - n)) / (base - top + 2.0f * n);
  const OTWColor bright = FogBrightColour(), dark = FogDarkColour();
  colour->r = (1.0f - t) * bright.r + t * dark.r;
  colour->g = (1.0f - t) * bright.g + t * dark.g;
  colour->b = (1.0f - t) * bright.b + t * dark.b;
}

float DrawableOvercast::TileAlpha(float rowFraction, float columnFraction) const {
  const Texture* tile = FogTile(tileCode_, true);
  if (tile == nullptr || tile->palette == nullptr || tile->size <= 0) return 0.0f;
  const int s = tile->size;
  // The clamp matters at a fraction of exactly 1, which would give row s, one past the last.
  const int row = std::clamp(static_cast<int>(static_cast<float>(s) * rowFraction), 0, s - 1);
  const int column = std::clamp(static_cast<int>(static_cast<float>(s) * columnFraction), 0, s - 1);
  const size_t at = static_cast<size_t>(row) * static_cast<size_t>(s) + static_cast<size_t>(column);
  const uint8_t index = tile->image.size() > at ? tile->image[at] : 0;
  // The alpha is the top byte of the palette entry, so 128 gives about 0.5.
  return static_cast<float>(tile->palette->Entries()[index] >> 24) / 255.0f;
}

float DrawableOvercast::GetCoverage(float x, float y) const {
  // Tested before the bounds, so a full overcast needs no tile and covers points outside the cell
  // as well.
  if (tileCode_ == kFullOvercast) return 1.0f;
  // A cell of no extent (a map without a cell size) covers nothing.
  if (!(xMax_ > xMin_) || !(yMax_ > yMin_)) return 0.0f;
  if (x < xMin_ || x > xMax_ || y < yMin_ || y > yMax_) return 0.0f;
  // Rows run from x max down to x min, as the texture coordinates in Draw do. A point a quarter of
  // the way up from x min has row fraction 0.75, which is row 192 of a 256-texel tile.
  return TileAlpha((xMax_ - x) / (xMax_ - xMin_), (y - yMin_) / (yMax_ - yMin_));
}

float DrawableOvercast::GetCoverageAt(float u, float v) const {
  if (tileCode_ == kFullOvercast) return 1.0f;
  if (u < 0.0f || u > 1.0f || v < 0.0f || v > 1.0f) return 0.0f;
  return TileAlpha(u, v);
}

void DrawableOvercast::Draw(RenderOTW* renderer, int) {
  const float xs[4] = {xMin_, xMax_, xMax_, xMin_}, ys[4] = {yMin_, yMin_, yMax_, yMax_};
  const int corner[4] = {0, 2, 3, 1};  // A, B, C, D in the cell's corner order
  const float us[4] = {kTexLo, kTexLo, kTexHi, kTexHi}, vs[4] = {kTexHi, kTexLo, kTexLo, kTexHi};
  const float cameraZ = static_cast<float>(renderer->CameraPosition()[2]);
  ClipVertex v[4];
  uint32_t fog[4];
  const auto place = [&](const float* heights, const OTWColor& colour, bool keepFog) {
    for (int k = 0; k < 4; ++k) {
      const float at[3] = {xs[k], ys[k], heights[corner[k]]};
      renderer->TransformPoint(at, &v[k]);
      if (!keepFog) {
        // Without smooth shading the haze of the first vertex serves all four; with it each vertex
        // gets its own.
        const int from = renderer->smoothShading != 0 ? k : 0;
        fog[k] = k == from ? HazeAlpha(renderer->HazeByRangeAndHeights(v[from].csZ, at[2], cameraZ)) : fog[0];
      }
      v[k].specular = fog[k];
      v[k].u = us[k];
      v[k].v = vs[k];
      SetColour(&v[k], colour);
    }
  };
  // The tops must be placed before the bases: this call fills the fog values that the second one
  // reuses.
  place(tops_, FogBrightColour(), false);
  const bool textured = renderer->texturedLevels != 0;
  ContextQLR& context = renderer->Context();
  if (textured) {
    context.RestoreState(FogTileGreenMode() || renderer->alphaEffects != 0 ? 55 : 65);
    const Texture* tile = FogTile(tileCode_, true);
    context.SelectTexture(tile != nullptr ? tile->handle.get() : nullptr);
  } else {
    context.RestoreState(0);
  }
  // Both triangles share the diagonal from corner 0 to corner 2, the one GetLayerHeight splits the
  // cell on.
  renderer->DrawTriangle(&v[0], &v[1], &v[2], Render3D::kCullPositive);
  renderer->DrawTriangle(&v[0], &v[2], &v[3], Render3D::kCullPositive);
  if (textured) {
    // The base switches to its own tile but keeps the render state set for the top.
    const Texture* tile = FogTile(tileCode_, false);
    context.SelectTexture(tile != nullptr ? tile->handle.get() : nullptr);
  }
  place(bases_, FogDarkColour(), true);
  // The vertex order is reversed against the top, so under the same cull mode the base shows from
  // the opposite side.
  renderer->DrawTriangle(&v[0], &v[2], &v[1], Render3D::kCullPositive);
  renderer->DrawTriangle(&v[0], &v[3], &v[2], Render3D::kCullPositive);
}
