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

  int numLines = 0;
  std::vector<std::array<char, kLineSize>> lines;
  CPViewport viewport;
};
