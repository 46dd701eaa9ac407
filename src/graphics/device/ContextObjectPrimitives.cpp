// ContextQLR's primitives of the 3D object library: polygons and points whose vertices, colours
// and intensities are numbers into the library's pools (ObjectVertexPools.h).
#include <algorithm>

#include "app/ConfigVars.h"
#include "graphics/device/ContextQLR.h"
#include "graphics/device/ObjectVertexPools.h"

namespace video = platform::video;

namespace {

bool AllWithin(const int* numbers, int count, int limit) {
  if (numbers == nullptr) return false;
  return std::all_of(numbers, numbers + count, [&](int n) { return n >= 0 && n < limit; });
}

struct Colour {
  float r, g, b, a;
};

}  // namespace

void ContextQLR::DrawPoly(uint32_t flags, int count, const int* points, const int* colours, const int* intensities,
                          const float* uvs, bool forceColour) {
  const ObjectVertexPools* pools = objectPools_;
  if (pools == nullptr || count <= 0) return;
  const bool perColour = (flags & 1) != 0, perIntensity = (flags & 2) != 0, textured = (flags & 4) != 0;
  if (!AllWithin(points, count, pools->pointCount) || (perColour && !AllWithin(colours, count, pools->colourCount)) ||
      (perIntensity && !AllWithin(intensities, count, pools->intensityCount)) || (textured && uvs == nullptr)) {
    ++dropped_;
    return;
  }
  struct Poly {
    const ContextQLR* context;
    const ObjectVertexPools* pools;
    uint32_t flags;
    const int *points, *colours, *intensities;
    const float* uvs;
    bool forceColour;
  } const source{this, pools, flags, points, colours, intensities, uvs, forceColour};
  const auto write = [](const void* from, int i, TLVertex& out) {
    const auto& s = *static_cast<const Poly*>(from);
    const ObjectVertexPools& pools = *s.pools;
    const float* p = pools.points + 3 * s.points[i];
    out.x = p[0] - 0.5f;
    out.y = p[1] - 0.5f;
    out.z = g_bZBuffer ? s.context->MapDepth(p[2], false) : 1.0f;
    out.rhw = p[2] != 0.0f ? 1.0f / p[2] : 1.0f;
    out.specular = pools.fogAlpha;
    out.u = out.v = 0.0f;
    const bool perColour = (s.flags & 1) != 0, perIntensity = (s.flags & 2) != 0, textured = (s.flags & 4) != 0;
    const bool fogged = (s.flags & 8) != 0;
    const float pct = pools.fogPercent, rest = pools.fogRemainder;
    const auto word = [](const Colour& c) { return ColourWord(c.r, c.g, c.b, c.a); };
    const auto fog = [&](Colour& c) {
      c.r = rest * c.r + pools.fogColour[0];
      c.g = rest * c.g + pools.fogColour[1];
      c.b = rest * c.b + pools.fogColour[2];
    };
    uint32_t diffuse = 0xFFFFFFFFu;
    if (perColour) {
      const float* bank = pools.colours + 4 * s.colours[i];
      Colour c{bank[0], bank[1], bank[2], bank[3]};
      const float light = perIntensity ? pools.intensities[s.intensities[i]] : 1.0f;
      if ((g_nFogRenderState & 0x10) != 0) {
        if (perIntensity) c = Colour{c.r * light, c.g * light, c.b * light, c.a};
        if (fogged && !textured) fog(c);
      } else {
        if (fogged && !textured) fog(c);
        if (perIntensity) c = Colour{light * c.r, light * c.g, light * c.b, c.a};
      }
      diffuse = word(c);
    } else if (perIntensity) {
      const float light = pools.intensities[s.intensities[i]];
      diffuse = ColourWord(light, light, light, 1.0f);
    }
    if (textured) {
      out.u = s.uvs[2 * i];
      out.v = s.uvs[2 * i + 1];
      if (fogged) {
        const float alpha = (g_nFogRenderState & 0x4) != 0 ? rest : pct;
        diffuse = (diffuse & 0x00FFFFFFu) | (ColourWord(0.0f, 0.0f, 0.0f, alpha) & 0xFF000000u);
      }
    }
    out.diffuse = s.forceColour ? s.context->currentColour_ : diffuse;
  };
  Submit(video::Primitive::triangleFan, count, PieceWriter{write, &source}, true);
}

void ContextQLR::DrawPoints(int mode, int count, const int* points) {
  const ObjectVertexPools* pools = objectPools_;
  if (pools == nullptr || count <= 0) return;
  if (!AllWithin(points, count, pools->pointCount)) {
    ++dropped_;
    return;
  }
  struct Points {
    const ContextQLR* context;
    const float* pool;
    const int* points;
  } const source{this, pools->points, points};
  const auto write = [](const void* from, int i, TLVertex& out) {
    const auto& s = *static_cast<const Points*>(from);
    const float* p = s.pool + 3 * s.points[i];
    const float z = g_bZBuffer ? s.context->MapDepth(p[2], true) : 1.0f;
    out = TLVertex{p[0] - 0.5f, p[1] - 0.5f, z, p[2] != 0.0f ? 1.0f / p[2] : 1.0f, s.context->currentColour_,
                   0xFFFFFFFFu, 0.0f, 0.0f};
  };
  Submit(mode == 1 ? video::Primitive::lineStrip : video::Primitive::pointList, count, PieceWriter{write, &source},
         false);
}
