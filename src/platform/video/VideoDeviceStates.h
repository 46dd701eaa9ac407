#pragma once
// The numbers of the 3D device's states and their values (VideoDevice3D.h). They are the
// numbers the program's render code was written against: render states, texture-stage states,
// texture operations and arguments, blend factors, comparisons, filters, address modes,
// primitive types and the lock flags of vertex buffers.
#include <cstdint>

namespace platform::video {

namespace RenderState {
enum : uint32_t {
  texturePerspective = 4,
  zEnable = 7,
  shadeMode = 9,
  zWriteEnable = 14,
  alphaTestEnable = 15,
  srcBlend = 19,
  destBlend = 20,
  cullMode = 22,
  zFunc = 23,
  alphaRef = 24,
  alphaFunc = 25,
  ditherEnable = 26,
  alphaBlendEnable = 27,
  fogEnable = 28,
  specularEnable = 29,
  stippledAlpha = 33,
  fogColor = 34,
  fogTableMode = 35,
  colorKeyEnable = 41,
  stencilEnable = 52,
  textureFactor = 60,
  clipping = 136,
  lighting = 137,
  colorVertex = 141,
  specularMaterialSource = 146,
  count = 256,
};
}

namespace StageState {
enum : uint32_t {
  colorOp = 1,
  colorArg1 = 2,
  colorArg2 = 3,
  alphaOp = 4,
  alphaArg1 = 5,
  alphaArg2 = 6,
  address = 12,  // sets addressU and addressV
  addressU = 13,
  addressV = 14,
  magFilter = 16,
  minFilter = 17,
  mipFilter = 18,
  mipMapLodBias = 19,  // the bits of a float
  maxAnisotropy = 21,
  count = 32,
};
}
inline constexpr int kStageCount = 8;

namespace TextureOp {
enum : uint32_t {
  disable = 1, selectArg1 = 2, selectArg2 = 3, modulate = 4, modulate2x = 5, modulate4x = 6, add = 7, addSigned = 8,
  addSigned2x = 9, subtract = 10, addSmooth = 11, blendDiffuseAlpha = 12, blendTextureAlpha = 13,
  blendFactorAlpha = 14, blendTextureAlphaPM = 15, blendCurrentAlpha = 16,
};
}
namespace TextureArg {
enum : uint32_t {
  diffuse = 0, current = 1, texture = 2, tFactor = 3, specular = 4,
  selectMask = 0x0f, complement = 0x10, alphaReplicate = 0x20,
};
}
namespace Blend {
enum : uint32_t {
  zero = 1, one = 2, srcColor = 3, invSrcColor = 4, srcAlpha = 5, invSrcAlpha = 6, destAlpha = 7, invDestAlpha = 8,
  destColor = 9, invDestColor = 10, srcAlphaSat = 11, bothSrcAlpha = 12, bothInvSrcAlpha = 13,
};
}
namespace Compare {
enum : uint32_t { never = 1, less = 2, equal = 3, lessEqual = 4, greater = 5, notEqual = 6, greaterEqual = 7, always = 8 };
}
namespace Shade {
enum : uint32_t { flat = 1, gouraud = 2, phong = 3 };
}
namespace Cull {
enum : uint32_t { none = 1, cw = 2, ccw = 3 };
}
namespace MaterialSource {
enum : uint32_t { material = 0, color1 = 1, color2 = 2 };
}
// Magnification (point, linear, anisotropic = 5), minification (point, linear, anisotropic = 3)
// and mip filters (none, point, linear).
namespace MagFilter {
enum : uint32_t { point = 1, linear = 2, flatCubic = 3, gaussianCubic = 4, anisotropic = 5 };
}
namespace MinFilter {
enum : uint32_t { point = 1, linear = 2, anisotropic = 3 };
}
namespace MipFilter {
enum : uint32_t { none = 1, point = 2, linear = 3 };
}
namespace Address {
enum : uint32_t { wrap = 1, mirror = 2, clamp = 3, border = 4 };
}

namespace Primitive {
enum : uint32_t { pointList = 1, lineList = 2, lineStrip = 3, triangleList = 4, triangleStrip = 5, triangleFan = 6 };
}

// Vertex formats: the one format vertex buffers take is transformed and lit, with a diffuse and a
// specular colour and one pair of texture coordinates (32 bytes).
namespace Fvf {
enum : uint32_t { xyzrhw = 0x4, diffuse = 0x40, specular = 0x80, tex1 = 0x100 };
}
inline constexpr uint32_t kTLVertexFormat = Fvf::xyzrhw | Fvf::diffuse | Fvf::specular | Fvf::tex1;
inline constexpr uint32_t kTLVertexSize = 32;

namespace VertexBufferCaps {
enum : uint32_t { doNotClip = 0x1, systemMemory = 0x800, writeOnly = 0x10000 };
}
namespace LockFlags {
enum : uint32_t { wait = 0x1, writeOnly = 0x20, noOverwrite = 0x1000, discardContents = 0x2000 };
}
namespace ClearFlags {
enum : uint32_t { target = 0x1, zBuffer = 0x2 };
}

}  // namespace platform::video
