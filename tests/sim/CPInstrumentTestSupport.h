/*
 * Gives an instrument test its own cockpit, so an object can be built and run without loading a
 * panel. The test sets the host's public fields and the instrument reads them back through the
 * CockpitHost interface. InstrumentInit keeps only the host's address, so the host must outlive
 * every object that still asks it for something.
 */
#pragma once
// A cockpit of a test's own for instrument objects: the answers of CockpitHost, an 8-bit template
// and an init placing an object at a rectangle.
#include <vector>

#include "sim/cockpit/instruments/CPObject.h"
#include "sim/cockpit/instruments/CockpitHost.h"

class TestCockpitHost : public CockpitHost {
 public:
  Render2D* HostRenderer() const override { return renderer; }
  bool HostDrawnThrough3D() const override { return through3D; }
  int HostSABoxFont() override { return 0; }
  int HostDEDFont() override { return 0; }
  ICPClass* HostIcp() const override { return icp; }
  CockpitIlsBars& HostIlsBars() override { return bars; }
  uint32_t HostCueColour() const override { return 0xFF0096FFu; }
  const std::vector<uint8_t>* HostTemplatePixels(int* w, int* h) const override {
    *w = templateWidth, *h = templateHeight;
    // With no pixels the answer is null, yet both sizes have been written by then.
    return pixels.empty() ? nullptr : &pixels;
  }

  Render2D* renderer = nullptr;
  bool through3D = false;
  ICPClass* icp = nullptr;
  CockpitIlsBars bars;
  std::vector<uint8_t> pixels;
  int templateWidth = 0, templateHeight = 0;
};

inline CPObjectInit InstrumentInit(TestCockpitHost& host, const CockpitRect& dest, float scale = 1.0f, int x = 0,
                                   int y = 0) {
  CPObjectInit init;
  init.idNum = 7;
  init.callbackSlot = 54;
  init.cycleBits = 0xFFFF;
  init.destRect = dest;
  init.host = &host;
  init.scale = scale, init.xOffset = x, init.yOffset = y;
  return init;
}
