// ContextQLR::SetState: single state changes by type, and the state bits of types 1 and 2 in the
// order one call handles them.
#include "app/ConfigVars.h"
#include "graphics/device/ContextQLR.h"
#include "graphics/device/DXContext.h"
#include "graphics/device/RenderOptions.h"
#include "platform/video/VideoDevice3D.h"

using platform::video::Result;
namespace video = platform::video;
using namespace video;

// Turns numbered state requests into render state and texture stage calls on the Direct3D device.
// SetState is the entry: it sends bit masks to SetStateBitsOn and SetStateBitsOff, filter modes to
// SetFilter and scissor edges to SetScissorEdge, and handles or passes on the rest itself. While
// recording_ is set nothing reaches the device; the request goes to RecordStateBits instead. Where
// FlushPrimitives is called it comes before the change, so that queued geometry is still drawn
// under the old settings. An unlisted type or a missing device gives 0.
int ContextQLR::SetState(uint16_t type, uint32_t value) {
  if (recording_) {
    RecordStateBits(type, value);
    return 0;
  }
  if (m_pD3DD == nullptr) return 0;
  switch (type) {
    case 1: return SetStateBitsOn(value);
    case 2: return SetStateBitsOff(value);
    case 3:
      FlushPrimitives();
      return static_cast<int>(RS(RenderState::srcBlend, value, __LINE__, "(D3DBLEND) Value"));
    case 4:
      FlushPrimitives();
      return static_cast<int>(RS(RenderState::destBlend, value, __LINE__, "(D3DBLEND) Value"));
    case 5: return SetFilter(value);
    case 6:
      FlushPrimitives();
      if (value == 2) return static_cast<int>(TSS(0, StageState::colorOp, TextureOp::modulate, __LINE__));
      if (value == 4) return static_cast<int>(TSS(0, StageState::colorOp, TextureOp::blendDiffuseAlpha, __LINE__));
      // Values other than 2 and 4 keep the current colour operation, although the queue has been
      // flushed by then.
      return 0;
    case 7: SetColor(value); return 0;
    case 8: SetClearColor(value); return 0;
    case 9:
      if (value > 1) return 0;
      return static_cast<int>(RS(RenderState::zWriteEnable, value, __LINE__));
    case 10:
      if (value > 7) return 0;
      // Direct3D numbers its compare functions from 1, so 0 to 7 become 1 to 8: a value of 3 turns
      // into 4, less or equal, and 7 into 8, always pass.
      return static_cast<int>(RS(RenderState::zFunc, value + 1, __LINE__, "(D3DCMPFUNC) (Value + 1)"));
    case 14: {
      FlushPrimitives();
      const uint32_t colour = QLRColor2D3DRGBA(value);
      const Result result = RS(RenderState::fogColor, colour, __LINE__, "QLRColor2D3DRGBA(Value)");
      // With bit 0x4 the texture factor carries the fog colour too. The returned result is that of
      // the fogColor call alone.
      if ((g_nFogRenderState & 0x4) != 0) RS(RenderState::textureFactor, colour, __LINE__, "QLRColor2D3DRGBA(Value)");
      return static_cast<int>(result);
    }
    // Edges travel as unsigned values; the cast back to int restores negative coordinates, so
    // 0xFFFFFFF6 arrives as -10.
    case 21: SetScissorEdge(scissorLeft_, static_cast<int>(value)); return 0;
    case 22: SetScissorEdge(scissorTop_, static_cast<int>(value)); return 0;
    case 23: SetScissorEdge(scissorRight_, static_cast<int>(value)); return 0;
    case 24: SetScissorEdge(scissorBottom_, static_cast<int>(value)); return 0;
    default: return 0;
  }
}

// The edge is a reference to the member itself, so one routine serves all four sides. An unchanged
// value costs neither a flush nor a viewport update. Otherwise the flush has to precede the
// assignment, and UpdateViewport has to follow it to work from the new edge.
void ContextQLR::SetScissorEdge(int& edge, int value) {
  if (edge == value) return;
  FlushPrimitives();
  edge = value;
  UpdateViewport();
}

// Modes 0, 1, 2 and 14 set the magnify and minify filters, while 10 to 13 set just the mip filter.
// A full setup therefore takes two calls, such as 10 and then 14. An unknown mode flushes, changes
// nothing and returns ok.
int ContextQLR::SetFilter(uint32_t mode) {
  FlushPrimitives();
  Result result = Result::ok;
  const auto keep = [&](Result r) {
    // A later success doesn't wipe out an earlier failure, and after several failures the last one
    // is returned. The remaining calls are still made.
    if (Failed(r)) result = r;
  };
  switch (mode) {
    case 0:
    case 2:
      keep(TSS(0, StageState::magFilter, MagFilter::point, __LINE__));
      keep(TSS(0, StageState::minFilter, MinFilter::point, __LINE__));
      break;
    case 1:
    case 14:
      if (anisotropic_) {
        keep(TSS(0, StageState::magFilter, MagFilter::anisotropic, __LINE__));
        keep(TSS(0, StageState::minFilter, MinFilter::anisotropic, __LINE__));
        // Uses the highest degree the device reports, or 1 when no device description is at hand.
        const uint32_t most = m_pCtxDX != nullptr && m_pCtxDX->m_pD3DHWDeviceDesc != nullptr
                                  ? m_pCtxDX->m_pD3DHWDeviceDesc->dwMaxAnisotropy
                                  : 1;
        keep(TSS(0, StageState::maxAnisotropy, most, __LINE__, "m_pCtxDX->m_pD3DHWDeviceDesc->dwMaxAnisotropy "));
      } else {
        keep(TSS(0, StageState::magFilter, MagFilter::linear, __LINE__));
        keep(TSS(0, StageState::minFilter, MinFilter::linear, __LINE__));
      }
      // This is the one difference between modes 1 and 14: mode 14 keeps the texture addressing
      // already in force.
      if (mode == 1) keep(TSS(0, StageState::address, Address::clamp, __LINE__));
      break;
    case 10: {
      // Linear stays in place when g_nMIP is 3. Outside 1 to 3 the player settings decide, and
      // either mipmapped terrain or mipmapped objects is enough for linear.
      uint32_t mip = MipFilter::linear;
      if (g_nMIP == 1) {
        mip = MipFilter::none;
      } else if (g_nMIP == 2) {
        mip = MipFilter::point;
      } else if (g_nMIP != 3) {
        mip = PlayerMipMappedTerrain() || PlayerMipMappedObjects() ? MipFilter::linear : MipFilter::point;
      }
      keep(TSS(0, StageState::mipFilter, mip, __LINE__));
      break;
    }
    case 11:
    case 12:
    case 13: keep(TSS(0, StageState::mipFilter, MipFilter::linear, __LINE__)); break;
    default: break;
  }
  return static_cast<int>(result);
}

// The blocks run in code order whatever the mask, so where two bits touch the same state the later
// block wins. Moving a block can change the outcome for combined masks.
int ContextQLR::SetStateBitsOn(uint32_t value) {
  Result result = Result::ok;
  const auto keep = [&](Result r) {
    if (Failed(r)) result = r;
  };
  if ((value & Modulation) != 0) {
    FlushPrimitives();
    keep(TSS(0, StageState::colorOp, TextureOp::modulate, __LINE__));
  }
  if ((value & Clipping) != 0) {
    FlushPrimitives();
    keep(RS(RenderState::clipping, 1, __LINE__));
  }
  if ((value & Blending) != 0) {
    FlushPrimitives();
    keep(RS(RenderState::alphaBlendEnable, 1, __LINE__));
    // Plain blending switches the alpha test off. If Transparency is in the same mask, the next
    // block switches it on again where AlphaCompareCaps permits, which works only in this order.
    keep(RS(RenderState::alphaTestEnable, 0, __LINE__));
    if ((g_nFogRenderState & 0x40) != 0) keep(TSS(0, StageState::alphaOp, TextureOp::modulate, __LINE__));
  }
  if ((value & Transparency) != 0) {
    FlushPrimitives();
    if (AlphaCompareCaps()) {
      keep(RS(RenderState::alphaTestEnable, 1, __LINE__));
      // A reference of 1 with greater-or-equal rejects pixels whose alpha is 0 and lets 1 to 255
      // through.
      keep(RS(RenderState::alphaRef, 1, __LINE__, "(DWORD) 1"));
      keep(RS(RenderState::alphaFunc, Compare::greaterEqual, __LINE__));
    }
    keep(RS(RenderState::alphaBlendEnable, 1, __LINE__));
    keep(RS(RenderState::srcBlend, Blend::srcAlpha, __LINE__));
    keep(RS(RenderState::destBlend, Blend::invSrcAlpha, __LINE__));
  }
  if ((value & NoPerspective) != 0) {
    FlushPrimitives();
    keep(RS(RenderState::texturePerspective, 0, __LINE__));
  }
  if ((value & Gouraud) != 0) {
    FlushPrimitives();
    keep(RS(RenderState::shadeMode, Shade::gouraud, __LINE__));
  }
  if ((value & Dithering) != 0) {
    FlushPrimitives();
    keep(RS(RenderState::ditherEnable, 1, __LINE__));
    // Clearing Dithering later doesn't undo this clamp; wrapping has to be set separately.
    keep(TSS(0, StageState::address, Address::clamp, __LINE__));
  }
  if ((value & Scissoring) != 0 && !scissor_) {
    FlushPrimitives();
    scissor_ = true;
    UpdateViewport();
  }
  if ((value & Fog) != 0) {
    keep(RS(RenderState::fogEnable, 1, __LINE__));
    keep(RS(RenderState::specularMaterialSource, MaterialSource::color2, __LINE__));
  }
  // Without g_bZBuffer the request is ignored here, whereas SetStateBitsOff disables Z testing
  // regardless of it.
  if ((value & ZBuffering) != 0 && g_bZBuffer) {
    FlushPrimitives();
    keep(RS(RenderState::zEnable, 1, __LINE__));
  }
  if ((value & Texturing) != 0) {
    FlushPrimitives();
    keep(TSS(0, StageState::colorArg1, TextureArg::texture, __LINE__));
    // At stage 0 there is no earlier stage, so "current" means the diffuse colour; with modulate
    // the result is texture times diffuse.
    keep(TSS(0, StageState::colorArg2, TextureArg::current, __LINE__));
  }
  if ((value & FogStage) != 0 && (g_nFogRenderState & 0x4) != 0) {
    keep(RS(RenderState::specularMaterialSource, MaterialSource::color2, __LINE__));
    keep(TSS(1, StageState::colorArg1, TextureArg::current, __LINE__));
    // Signed addition computes a + b - 0.5, so a specular value of 0.5 leaves the stage 0 colour
    // unchanged, and lower or higher values darken or brighten it.
    keep(TSS(1, StageState::colorOp, TextureOp::addSigned, __LINE__));
    keep(TSS(1, StageState::colorArg2, TextureArg::specular, __LINE__));
  }
  return static_cast<int>(result);
}

int ContextQLR::SetStateBitsOff(uint32_t value) {
  Result result = Result::ok;
  const auto keep = [&](Result r) {
    if (Failed(r)) result = r;
  };
  if ((value & Modulation) != 0) {
    FlushPrimitives();
    // Passes the first argument through alone, so the diffuse colour no longer tints the texture.
    keep(TSS(0, StageState::colorOp, TextureOp::selectArg1, __LINE__));
  }
  if ((value & Texturing) != 0) {
    FlushPrimitives();
    keep(Texture0(nullptr, __LINE__));
    // Outside a state block the device really lost its texture: the next selection binds again.
    if (!buildingBlock_) currentTexture_.reset();
  }
  if ((value & Gouraud) != 0) {
    FlushPrimitives();
    keep(RS(RenderState::shadeMode, Shade::flat, __LINE__));
  }
  if ((value & Blending) != 0) {
    FlushPrimitives();
    keep(RS(RenderState::alphaBlendEnable, 0, __LINE__));
    keep(TSS(0, StageState::alphaOp, TextureOp::selectArg1, __LINE__));
  }
  if ((value & Filtering) != 0) {
    FlushPrimitives();
    keep(TSS(0, StageState::magFilter, MagFilter::point, __LINE__));
    keep(TSS(0, StageState::minFilter, MinFilter::point, __LINE__));
  }
  if ((value & Transparency) != 0) {
    FlushPrimitives();
    if (AlphaCompareCaps()) {
      keep(RS(RenderState::alphaTestEnable, 0, __LINE__));
      keep(RS(RenderState::alphaFunc, Compare::always, __LINE__));
    }
    // Clearing Transparency ends blending as well, even when Blending isn't in the mask. To end up
    // with plain blending, clear first and set afterwards, as BuildState does.
    keep(RS(RenderState::alphaBlendEnable, 0, __LINE__));
  }
  if ((value & NoPerspective) != 0) {
    FlushPrimitives();
    // The bit has a reversed sense: clearing NoPerspective turns perspective correction on.
    keep(RS(RenderState::texturePerspective, 1, __LINE__));
  }
  if ((value & Dithering) != 0) {
    FlushPrimitives();
    keep(RS(RenderState::ditherEnable, 0, __LINE__));
  }
  if ((value & Scissoring) != 0 && scissor_) {
    FlushPrimitives();
    scissor_ = false;
    UpdateViewport();
  }
  if ((value & Clipping) != 0) {
    FlushPrimitives();
    keep(RS(RenderState::clipping, 0, __LINE__));
  }
  if ((value & Fog) != 0) {
    FlushPrimitives();
    keep(RS(RenderState::fogEnable, 0, __LINE__));
    // Clearing Fog also shuts down stage 1, without FogStage having to be in the mask.
    if ((g_nFogRenderState & 0x4) != 0) keep(TSS(1, StageState::colorOp, TextureOp::disable, __LINE__));
  }
  if ((value & ZBuffering) != 0) {
    FlushPrimitives();
    keep(RS(RenderState::zEnable, 0, __LINE__));
  }
  if ((value & FogStage) != 0 && (g_nFogRenderState & 0x4) != 0) {
    keep(TSS(1, StageState::colorOp, TextureOp::disable, __LINE__));
  }
  return static_cast<int>(result);
}
