#pragma once
// A small text box whose callback formats a few lines (at most 19 characters each), printed in
// the SA box font, green on black.
#include <array>
#include <vector>

#include "sim/cockpit/instruments/CPObject.h"
#include "sim/cockpit/instruments/CPTextViewport.h"

class CPSABox : public CPObject {
 public:
  static constexpr int kLineSize = 20;
  static constexpr uint32_t kTextColour = 0xFF00A200u;

  CPSABox(const CPObjectInit& init, int lineCount);
  template <class Record>
  CPSABox(const CPObjectInit& init, const Record& r) : CPSABox(init, static_cast<int>(r.lines)) {}

  void Exec(SimVehicleClass* vehicle) override;
  void DisplayDraw() override;
  // Sets line i (cut to 19 characters); a line the box does not have is ignored.
  void SetLine(int i, const char* text);
  // Sets line i to format(value) unless that value's text already shows there: the callback
  // runs every frame while its value seldom changes.
  template <class Format>
  void SetLineFor(int i, long value, Format format) {
    if (i < 0 || i >= numLines) return;
    auto& shown = lineValues[static_cast<size_t>(i)];
    if (shown.set && shown.value == value) return;
    SetLine(i, format(value).c_str());
    shown = {true, value};
  }

  int numLines = 0;
  std::vector<std::array<char, kLineSize>> lines;
  CPViewport viewport;

 private:
  // The value whose text each line shows, when `SetLineFor` wrote it.
  struct LineValue {
    bool set = false;
    long value = 0;
  };
  std::vector<LineValue> lineValues;
};
