#pragma once
// A digit counter: a whole number shown as a row of digit images cut from the template (radio
// presets, the fuel totaliser, clocks, course and range windows). SetValue places the number's
// digits right-aligned with leading zeros; a number longer than the counter keeps its last digits
// (12345 on three positions shows 345); zero and negative numbers show zeros.
#include <string>
#include <vector>

#include "graphics/device/TextureHandle.h"
#include "sim/cockpit/instruments/CPLitImage.h"
#include "sim/cockpit/instruments/CPObject.h"

class CPDigits : public CPObject {
 public:
  // What a counter is made of, from its record (kind 7): the digit images, the positions.
  struct Setup {
    std::vector<CockpitRect> values, dests;
  };
  CPDigits(const CPObjectInit& init, const Setup& setup);
  template <class Record>
  CPDigits(const CPObjectInit& init, const Record& r) : CPDigits(init, Setup{r.values, r.dests}) {}
  ~CPDigits() override;

  void SetValue(long value);
  void Exec(SimVehicleClass* vehicle) override;
  void DisplayBlit() override;
  void DisplayBlit3D() override;
  void CreateLit() override;
  void DiscardLit() override;

  // The digits shown, as text ("007").
  std::string Shown() const;

  long shownValue = 0;
  int numDigits = 0, numSources = 0;
  std::vector<int> digitIndex;
  std::vector<CPScreenRect> destRects;
  std::vector<CockpitRect> sourceRects;
  int powered = 1;
  std::vector<CPImageRecord> images;
};
