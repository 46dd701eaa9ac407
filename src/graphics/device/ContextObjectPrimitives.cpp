// ContextQLR's primitives of the 3D object library: polygons and points whose vertices, colours
// and intensities are numbers into the library's pools (ObjectVertexPools.h).
#include <algorithm>

#include "app/ConfigVars.h"
#include "graphics/device/ContextQLR.h"
#include "graphics/device/ContextSubmit.h"
#include "graphics/device/ObjectVertexPools.h"

namespace video = platform::video;

namespace {

// A null list fails before it is read; otherwise one number outside 0..limit-1 fails the whole
// list. With a limit of 8, the list 0, 7 passes and 0, 8 does not.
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
  // All numbers are checked before Submit, because the vertex writer below indexes the pools
  // without a test. A list whose flag is clear is never read and may be null.
  if (!AllWithin(points, count, pools->pointCount) || (perColour && !AllWithin(colours, count, pools->colourCount)) ||
      (perIntensity && !AllWithin(intensities, count, pools->intensityCount)) || (textured && uvs == nullptr)) {
    ++dropped_;
    return;
  }
  const bool zBuffer = g_bZBuffer, fogged = (flags & 8) != 0, secondStage = (g_nFogRenderState & 0x4) != 0;
  const bool intensityFirst = (g_nFogRenderState & 0x10) != 0;
  const ObjectVertexPools& p = *pools;
  Submit(video::Primitive::triangleFan, count, true, [&](int i, TLVertex& out) {
    const float* point = p.points + 3 * points[i];
    out.x = point[0] - 0.5f;
    out.y = point[1] - 0.5f;
    out.z = zBuffer ? MapDepth(point[2], false) : 1.0f;
    // A depth of zero has no reciprocal, so it takes 1.0.
    out.rhw = point[2] != 0.0f ? 1.0f / point[2] : 1.0f;
    out.specular = p.fogAlpha;
    out.u = out.v = 0.0f;
    // The fog colour is added without a weight of its own, so the pool must hold it already
    // scaled: remainder 0.75, red 0.8 and fog red 0.1 give 0.7.
    const auto fog = [&](Colour& c) {
      c.r = p.fogRemainder * c.r + p.fogColour[0];
      c.g = p.fogRemainder * c.g + p.fogColour[1];
      c.b = p.fogRemainder * c.b + p.fogColour[2];
    };
    uint32_t diffuse = 0xFFFFFFFFu;
    if (perColour) {
      const float* bank = p.colours + 4 * colours[i];
      Colour c{bank[0], bank[1], bank[2], bank[3]};
      const float light = perIntensity ? p.intensities[intensities[i]] : 1.0f;
      // The order changes the result. With red 0.8, light 0.5, remainder 0.5 and fog red 0.2,
      // intensity first gives 0.4; fog first gives 0.3, since the light then dims the fog too.
      if (intensityFirst) {
        if (perIntensity) c = Colour{c.r * light, c.g * light, c.b * light, c.a};
        if (fogged && !textured) fog(c);
      } else {
        if (fogged && !textured) fog(c);
        if (perIntensity) c = Colour{light * c.r, light * c.g, light * c.b, c.a};
      }
      diffuse = ColourWord(c.r, c.g, c.b, c.a);
    } else if (perIntensity) {
      const float light = p.intensities[intensities[i]];
      diffuse = ColourWord(light, light, light, 1.0f);
    }
    if (textured) {
      out.u = uvs[2 * i];
      out.v = uvs[2 * i + 1];
      if (fogged) {
        // A textured polygon carries its fog in the alpha byte, which replaces any alpha from the
        // colour pool; red, green and blue stay as computed.
        const float alpha = secondStage ? p.fogRemainder : p.fogPercent;
        diffuse = (diffuse & 0x00FFFFFFu) | (ColourWord(0.0f, 0.0f, 0.0f, alpha) & 0xFF000000u);
      }
    }
    // The forced colour replaces the whole word, the fog alpha included.
    out.diffuse = forceColour ? currentColour_ : diffuse;
  });
}

void ContextQLR::DrawPoints(int mode, int count, const int* points) {
  const ObjectVertexPools* pools = objectPools_;
  if (pools == nullptr || count <= 0) return;
  if (!AllWithin(points, count, pools->pointCount)) {
    ++dropped_;
    return;
  }
  const bool zBuffer = g_bZBuffer;
  const float* pool = pools->points;
  // Mode 1 joins the points into lines and other modes draw them singly. Neither is deferrable, so
  // they bypass the alpha batch.
  Submit(mode == 1 ? video::Primitive::lineStrip : video::Primitive::pointList, count, false, [&](int i, TLVertex& out) {
    const float* p = pool + 3 * points[i];
    const float z = zBuffer ? MapDepth(p[2], true) : 1.0f;
    out = TLVertex{p[0] - 0.5f, p[1] - 0.5f, z, p[2] != 0.0f ? 1.0f / p[2] : 1.0f, currentColour_, 0xFFFFFFFFu, 0.0f,
                   0.0f};
  });
}
