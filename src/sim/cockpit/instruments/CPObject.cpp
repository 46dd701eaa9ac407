/*
 * Holds what the instrument classes share: the scaling from art to screen pixels, the night-vision
 * colour, and the base object's setup and teardown. The constructor computes destRect once from
 * scale and offsets, so changing those fields later does not move it.
 */
#include "sim/cockpit/instruments/CPObject.h"

#include <algorithm>
#include <cstdint>

#include "app/log/LogFile.h"
#include "graphics/device/PaletteHandle.h"
#include "graphics/device/TextureHandle.h"
#include "sim/cockpit/instruments/CPLitImage.h"

uint32_t NVGColor(uint32_t colour) {
  const uint32_t a = colour & 0xFF000000u;
  // 0xFF306090 has the mean (48 + 96 + 144) / 3 = 96, giving 0xFF006000.
  const uint32_t mean = (((colour >> 16) & 0xFF) + ((colour >> 8) & 0xFF) + (colour & 0xFF)) / 3;
  return a | mean << 8;
}

int ScalePixel(int64_t value, float scale) {
  const double scaled = static_cast<double>(static_cast<float>(value) * scale);
  // The limits are compared as doubles because a float cannot hold 2147483647 exactly.
  constexpr double kLow = -2147483648.0, kHigh = 2147483647.0;
  if (!(scaled > kLow)) return INT32_MIN;  // also a NaN
  if (scaled >= kHigh) return INT32_MAX;
  return static_cast<int>(scaled);
}

CPScreenRect ScaledDestination(const CockpitRect& dest, float scale, int xOffset, int yOffset) {
  auto placed = [scale](int64_t v, int offset) {
    return static_cast<int>(std::clamp<int64_t>(int64_t{ScalePixel(v, scale)} + offset, INT32_MIN, INT32_MAX));
  };
  CPScreenRect out;
  out.top = placed(dest.top, yOffset);
  out.left = placed(dest.left, xOffset);
  // The 1 is added before scaling so that neighbours meet: at scale 1.5, columns 0 to 9 end at 15,
  // where a rectangle starting at column 10 begins.
  out.bottom = placed(int64_t{dest.bottom} + 1, yOffset);
  out.right = placed(int64_t{dest.right} + 1, xOffset);
  return out;
}

CPObject::CPObject(const CPObjectInit& init)
    : idNum(init.idNum),
      callbackSlot(init.callbackSlot),
      transparencyType(init.transparencyType),
      scale(init.scale),
      xOffset(init.xOffset),
      yOffset(init.yOffset),
      cycleBits(init.cycleBits),
      persistence(init.persistence),
      backgroundId(init.backgroundId),
      backgroundSource(init.backgroundSource),
      backgroundDest(init.backgroundDest),
      panelImage(init.panelImage),
      templateImage(init.templateImage),
      manager(init.manager),
      host(init.host) {
  const CockpitRect& d = init.destRect;
  // An empty rectangle (right one left of left) is allowed and draws nothing; one turned inside
  // out is reported and kept.
  const int64_t w = int64_t{d.right} + 1 - d.left, h = int64_t{d.bottom} + 1 - d.top;
  if (w < 0 || h < 0) {
    LogPrint(LogCat::cockpit, LogLevel::warn, "CPObject::CPObject - Error in Dst values idNum=%d, %d %d %d %d", idNum,
             d.top, d.left, d.bottom, d.right);
  }
  // width and height stay in art pixels, unlike destRect, which is scaled.
  width = static_cast<int>(std::clamp<int64_t>(w, INT32_MIN, INT32_MAX));
  height = static_cast<int>(std::clamp<int64_t>(h, INT32_MIN, INT32_MAX));
  destRect = ScaledDestination(d, scale, xOffset, yOffset);
  // A slot outside the table leaves the three functions null, so a caller has to test them first.
  if (callbackSlot >= 0 && callbackSlot < kCPCallbackSlots) {
    const CPCallbackRow row = CPObjectCallbacks(callbackSlot);
    execFunction = row.exec;
    secondFunction = row.second;
    thirdFunction = row.third;
  }
}

CPObject::~CPObject() { CPObject::DiscardLit(); }

// Tiles are freed before the palette they are freed with. A derived DiscardLit that has already
// reset the palette reaches this with a null one.
void CPObject::DiscardLit() { FreeTextureTiles(palette.get(), tiles), palette.reset(); }
