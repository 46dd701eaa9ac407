/*
 * Writes a device call out as text from its numeric state and value. Each family of constants has
 * its own table, and RenderValueName and StageValueName choose the table by the state, because a
 * value can only be named once its state is known. A number that no table holds is printed in
 * decimal, so an unknown state or value still gives a usable line. The tables are constant, and
 * the functions keep nothing between calls.
 */
#include "graphics/device/DeviceCallText.h"

#include <iterator>

#include "platform/video/VideoDeviceStates.h"

namespace {

using namespace platform::video;

// The names are string literals, so a pointer returned from a table stays valid for the whole run
// and is never freed.
struct Named {
  uint32_t value;
  const char* name;
};

// The table's length is deduced from the array, so adding an entry needs no change here. The first
// match wins, and null tells the caller to fall back to the number.
template <size_t N>
const char* Find(const Named (&table)[N], uint32_t value) {
  for (const Named& entry : table) {
    if (entry.value == value) return entry.name;
  }
  return nullptr;
}

// A state missing here is still logged, by its number. A new state whose values are not on or off
// also needs a case in RenderValueName, or its 0 and 1 come out as FALSE and TRUE.
constexpr Named kRenderStates[] = {
    {RenderState::texturePerspective, "D3DRENDERSTATE_TEXTUREPERSPECTIVE"},
    {RenderState::zEnable, "D3DRENDERSTATE_ZENABLE"},
    {RenderState::shadeMode, "D3DRENDERSTATE_SHADEMODE"},
    {RenderState::zWriteEnable, "D3DRENDERSTATE_ZWRITEENABLE"},
    {RenderState::alphaTestEnable, "D3DRENDERSTATE_ALPHATESTENABLE"},
    {RenderState::srcBlend, "D3DRENDERSTATE_SRCBLEND"},
    {RenderState::destBlend, "D3DRENDERSTATE_DESTBLEND"},
    {RenderState::cullMode, "D3DRENDERSTATE_CULLMODE"},
    {RenderState::zFunc, "D3DRENDERSTATE_ZFUNC"},
    {RenderState::alphaRef, "D3DRENDERSTATE_ALPHAREF"},
    {RenderState::alphaFunc, "D3DRENDERSTATE_ALPHAFUNC"},
    {RenderState::ditherEnable, "D3DRENDERSTATE_DITHERENABLE"},
    {RenderState::alphaBlendEnable, "D3DRENDERSTATE_ALPHABLENDENABLE"},
    {RenderState::fogEnable, "D3DRENDERSTATE_FOGENABLE"},
    {RenderState::specularEnable, "D3DRENDERSTATE_SPECULARENABLE"},
    {RenderState::stippledAlpha, "D3DRENDERSTATE_STIPPLEDALPHA"},
    {RenderState::fogColor, "D3DRENDERSTATE_FOGCOLOR"},
    {RenderState::fogTableMode, "D3DRENDERSTATE_FOGTABLEMODE"},
    {RenderState::colorKeyEnable, "D3DRENDERSTATE_COLORKEYENABLE"},
    {RenderState::stencilEnable, "D3DRENDERSTATE_STENCILENABLE"},
    {RenderState::textureFactor, "D3DRENDERSTATE_TEXTUREFACTOR"},
    {RenderState::clipping, "D3DRENDERSTATE_CLIPPING"},
    {RenderState::lighting, "D3DRENDERSTATE_LIGHTING"},
    {RenderState::colorVertex, "D3DRENDERSTATE_COLORVERTEX"},
    {RenderState::specularMaterialSource, "D3DRENDERSTATE_SPECULARMATERIALSOURCE"},
};

// The last two, the mipmap bias and the maximum anisotropy, have no table of value names; their
// values are printed as numbers.
constexpr Named kStageStates[] = {
    {StageState::colorOp, "D3DTSS_COLOROP"},         {StageState::colorArg1, "D3DTSS_COLORARG1"},
    {StageState::colorArg2, "D3DTSS_COLORARG2"},     {StageState::alphaOp, "D3DTSS_ALPHAOP"},
    {StageState::alphaArg1, "D3DTSS_ALPHAARG1"},     {StageState::alphaArg2, "D3DTSS_ALPHAARG2"},
    {StageState::address, "D3DTSS_ADDRESS"},         {StageState::addressU, "D3DTSS_ADDRESSU"},
    {StageState::addressV, "D3DTSS_ADDRESSV"},       {StageState::magFilter, "D3DTSS_MAGFILTER"},
    {StageState::minFilter, "D3DTSS_MINFILTER"},     {StageState::mipFilter, "D3DTSS_MIPFILTER"},
    {StageState::mipMapLodBias, "D3DTSS_MIPMAPLODBIAS"}, {StageState::maxAnisotropy, "D3DTSS_MAXANISOTROPY"},
};

// Serves the colour and the alpha operation alike.
constexpr Named kOps[] = {
    {TextureOp::disable, "D3DTOP_DISABLE"},         {TextureOp::selectArg1, "D3DTOP_SELECTARG1"},
    {TextureOp::selectArg2, "D3DTOP_SELECTARG2"},   {TextureOp::modulate, "D3DTOP_MODULATE"},
    {TextureOp::addSigned, "D3DTOP_ADDSIGNED"},     {TextureOp::blendDiffuseAlpha, "D3DTOP_BLENDDIFFUSEALPHA"},
    {TextureOp::blendTextureAlpha, "D3DTOP_BLENDTEXTUREALPHA"},
};
// Find compares whole values, so an argument combined with further bits matches none of these and
// is printed in decimal.
constexpr Named kArgs[] = {
    {TextureArg::diffuse, "D3DTA_DIFFUSE"}, {TextureArg::current, "D3DTA_CURRENT"},
    {TextureArg::texture, "D3DTA_TEXTURE"}, {TextureArg::tFactor, "D3DTA_TFACTOR"},
    {TextureArg::specular, "D3DTA_SPECULAR"},
};
// Shared by the source and the destination blend factor.
constexpr Named kBlends[] = {
    {Blend::zero, "D3DBLEND_ZERO"},           {Blend::one, "D3DBLEND_ONE"},
    {Blend::srcColor, "D3DBLEND_SRCCOLOR"},   {Blend::invSrcColor, "D3DBLEND_INVSRCCOLOR"},
    {Blend::srcAlpha, "D3DBLEND_SRCALPHA"},   {Blend::invSrcAlpha, "D3DBLEND_INVSRCALPHA"},
    {Blend::destAlpha, "D3DBLEND_DESTALPHA"}, {Blend::invDestAlpha, "D3DBLEND_INVDESTALPHA"},
    {Blend::destColor, "D3DBLEND_DESTCOLOR"}, {Blend::invDestColor, "D3DBLEND_INVDESTCOLOR"},
};
// Shared by the depth test and the alpha test.
constexpr Named kCompares[] = {
    {Compare::never, "D3DCMP_NEVER"},         {Compare::less, "D3DCMP_LESS"},
    {Compare::equal, "D3DCMP_EQUAL"},         {Compare::lessEqual, "D3DCMP_LESSEQUAL"},
    {Compare::greater, "D3DCMP_GREATER"},     {Compare::notEqual, "D3DCMP_NOTEQUAL"},
    {Compare::greaterEqual, "D3DCMP_GREATEREQUAL"}, {Compare::always, "D3DCMP_ALWAYS"},
};
// Magnification, minification and mip filters are separate sets of constants with their own names,
// so a filter value must be looked up in the table of its own state.
constexpr Named kMagFilters[] = {
    {MagFilter::point, "D3DTFG_POINT"}, {MagFilter::linear, "D3DTFG_LINEAR"},
    {MagFilter::anisotropic, "D3DTFG_ANISOTROPIC"},
};
constexpr Named kMinFilters[] = {
    {MinFilter::point, "D3DTFN_POINT"}, {MinFilter::linear, "D3DTFN_LINEAR"},
    {MinFilter::anisotropic, "D3DTFN_ANISOTROPIC"},
};
constexpr Named kMipFilters[] = {
    {MipFilter::none, "D3DTFP_NONE"}, {MipFilter::point, "D3DTFP_POINT"}, {MipFilter::linear, "D3DTFP_LINEAR"},
};
// Serves the combined address state as well as the separate U and V ones.
constexpr Named kAddresses[] = {
    {Address::wrap, "D3DTADDRESS_WRAP"}, {Address::mirror, "D3DTADDRESS_MIRROR"},
    {Address::clamp, "D3DTADDRESS_CLAMP"}, {Address::border, "D3DTADDRESS_BORDER"},
};
constexpr Named kShades[] = {{Shade::flat, "D3DSHADE_FLAT"}, {Shade::gouraud, "D3DSHADE_GOURAUD"}};
constexpr Named kCulls[] = {{Cull::none, "D3DCULL_NONE"}, {Cull::cw, "D3DCULL_CW"}, {Cull::ccw, "D3DCULL_CCW"}};
constexpr Named kMaterialSources[] = {
    {MaterialSource::material, "D3DMCS_MATERIAL"}, {MaterialSource::color1, "D3DMCS_COLOR1"},
    {MaterialSource::color2, "D3DMCS_COLOR2"},
};

// Null means that the value has no name and should be shown as a number.
const char* RenderValueName(uint32_t state, uint32_t value) {
  switch (state) {
    case RenderState::shadeMode: return Find(kShades, value);
    case RenderState::srcBlend:
    case RenderState::destBlend: return Find(kBlends, value);
    case RenderState::cullMode: return Find(kCulls, value);
    case RenderState::zFunc:
    case RenderState::alphaFunc: return Find(kCompares, value);
    case RenderState::specularMaterialSource: return Find(kMaterialSources, value);
    // These hold plain numbers or colours and are listed to keep them out of the default: an alpha
    // reference of 1 would otherwise be logged as TRUE.
    case RenderState::alphaRef:
    case RenderState::fogColor:
    case RenderState::textureFactor: return nullptr;
    // The remaining states are read as switches: 1 on zEnable gives TRUE, while 2 gives null and
    // is printed as 2.
    default: return value == 0 ? "FALSE" : value == 1 ? "TRUE" : nullptr;
  }
}

// Unlike RenderValueName, the default here assumes no switches: a maximum anisotropy of 1 is
// printed as 1, not TRUE.
const char* StageValueName(uint32_t state, uint32_t value) {
  switch (state) {
    case StageState::colorOp:
    case StageState::alphaOp: return Find(kOps, value);
    case StageState::colorArg1:
    case StageState::colorArg2:
    case StageState::alphaArg1:
    case StageState::alphaArg2: return Find(kArgs, value);
    case StageState::address:
    case StageState::addressU:
    case StageState::addressV: return Find(kAddresses, value);
    case StageState::magFilter: return Find(kMagFilters, value);
    case StageState::minFilter: return Find(kMinFilters, value);
    case StageState::mipFilter: return Find(kMipFilters, value);
    default: return nullptr;
  }
}

// The name if there is one, else the decimal number: null and 77 give "77".
std::string NameOr(const char* name, uint32_t value) { return name != nullptr ? name : std::to_string(value); }

}  // namespace

// The caller's valueText wins over any name from the tables. Without it, alphaRef with value 8
// gives "m_pD3DD->SetRenderState(D3DRENDERSTATE_ALPHAREF, 8)".
std::string RenderStateCallText(uint32_t state, uint32_t value, const char* valueText) {
  const std::string shown = valueText != nullptr ? valueText : NameOr(RenderValueName(state, value), value);
  return "m_pD3DD->SetRenderState(" + NameOr(Find(kRenderStates, state), state) + ", " + shown + ")";
}

// The stage comes as text, so the caller can pass an expression as well as a digit. It is joined
// in unchecked and must not be null, unlike valueText.
std::string StageStateCallText(const char* stage, uint32_t state, uint32_t value, const char* valueText) {
  const std::string shown = valueText != nullptr ? valueText : NameOr(StageValueName(state, value), value);
  // The first literal is made a std::string because two character pointers cannot be joined with
  // +.
  return std::string("m_pD3DD->SetTextureStageState(") + stage + ", " + NameOr(Find(kStageStates, state), state) +
         ", " + shown + ")";
}
