#pragma once
// A tape indicator: windows on the panel over image strips of the template, one per tape; the part
// of each strip under its window follows the tape's value linearly from the strip position of
// minValue to that of maxValue. At a strip's lower end the window shows a narrower piece moved
// right (or down); at its upper end the piece narrows in place.
//
// Orientation 1 moves along x, any other value along y.
#include <vector>

#include "graphics/device/TextureHandle.h"
#include "sim/cockpit/instruments/CPLitImage.h"
#include "sim/cockpit/instruments/CPObject.h"

class CPIndicator : public CPObject {
 public:
  // What a tape indicator is made of, from its record (kind 11).
  struct Setup {
    float minimum = 0, maximum = 0;
    int a = 0;
    std::vector<CockpitRect> sources, dests;
    std::vector<int> minPositions, maxPositions;
    int orientation = 0;
  };
  CPIndicator(const CPObjectInit& init, const Setup& setup);
  template <class Record>
  CPIndicator(const CPObjectInit& init, const Record& r)
      : CPIndicator(init, Setup{r.minimum, r.maximum, r.a, r.sources, r.dests, r.minPositions, r.maxPositions,
                                r.orientation}) {}
  ~CPIndicator() override;

  void Exec(SimVehicleClass* vehicle) override;
  void DisplayBlit() override;
  void DisplayBlit3D() override;
  void CreateLit() override;
  void DiscardLit() override;
  // The windows for the current values (the update without its callback).
  void Update();
  // Where tape k is drawn, in screen pixels.
  CPScreenRect Destination(int k) const;

  int numTapes = 0;
  float minValue = 0.0f, maxValue = 0.0f;
  int orientation = 0, positionOffset = 0;
  std::vector<CockpitRect> stripRects, windowRects;
  std::vector<int> minPositions, maxPositions;
  std::vector<float> slope, intercept;
  std::vector<int> windowSize;  // width across x (orientation 1) or height across y
  std::vector<float> values;
  std::vector<CockpitRect> curSource, curDest;
  std::vector<CPImageRecord> images;
};
