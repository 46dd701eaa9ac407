#include "sim/cockpit/instruments/CPObject.h"

#include "app/log/LogFile.h"
#include "app/log/NotBuiltYet.h"
#include "graphics/device/PaletteHandle.h"
#include "graphics/device/TextureHandle.h"
#include "sim/cockpit/instruments/CPLitImage.h"

CPCallbackRow CPObjectCallbacks(int slot) {
  if (slot >= 0 && slot < kCPCallbackSlots) NotBuiltYet("CPObject callback table");
  return {};
}

uint32_t NVGColor(uint32_t colour) {
  const uint32_t a = colour & 0xFF000000u;
  const uint32_t mean = (((colour >> 16) & 0xFF) + ((colour >> 8) & 0xFF) + (colour & 0xFF)) / 3;
  return a | mean << 8;
}

CPScreenRect ScaledDestination(const CockpitRect& dest, float scale, int xOffset, int yOffset) {
  auto scaled = [scale](int v) { return static_cast<int>(static_cast<float>(v) * scale); };
  CPScreenRect out;
  out.top = scaled(dest.top) + yOffset;
  out.left = scaled(dest.left) + xOffset;
  out.bottom = scaled(dest.bottom + 1) + yOffset;
  out.right = scaled(dest.right + 1) + xOffset;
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
      manager(init.manager) {
  const CockpitRect& d = init.destRect;
  // An empty rectangle (right one left of left) is allowed and draws nothing; one turned inside
  // out is reported and kept.
  if (d.top > d.bottom + 1 || d.left > d.right + 1) {
    LogPrint(LogCat::cockpit, LogLevel::warn, "CPObject::CPObject - Error in Dst values idNum=%d, %d %d %d %d", idNum,
             d.top, d.left, d.bottom, d.right);
  }
  width = d.right + 1 - d.left;
  height = d.bottom + 1 - d.top;
  destRect = ScaledDestination(d, scale, xOffset, yOffset);
  if (callbackSlot >= 0 && callbackSlot < kCPCallbackSlots) {
    const CPCallbackRow row = CPObjectCallbacks(callbackSlot);
    execFunction = row.exec;
    secondFunction = row.second;
    thirdFunction = row.third;
  }
}

CPObject::~CPObject() { CPObject::DiscardLit(); }

void CPObject::DiscardLit() { FreeLitTiles(palette.get(), tiles), palette.reset(); }
