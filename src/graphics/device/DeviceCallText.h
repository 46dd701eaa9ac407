#pragma once
// The texts of the device calls that the rendering context logs when they fail: the call written
// out with the device's constant names, as "m_pD3DD->SetRenderState(D3DRENDERSTATE_ZENABLE,
// TRUE)". Built only when a call failed.
#include <cstdint>
#include <string>

// `valueText` replaces the value's own name (an expression the caller passed); may be null.
std::string RenderStateCallText(uint32_t state, uint32_t value, const char* valueText);
std::string StageStateCallText(const char* stage, uint32_t state, uint32_t value, const char* valueText);
