#pragma once
// The marks of a side panel: one chevron for each 45 degrees the panel looks to the side, pointing
// the way it looks, and the panel's pan and tilt printed in the top right corner.
#include <string>
#include <vector>

#include "sim/cockpit/instruments/CPObject.h"

// A point in normalised screen units.
struct CPMarkPoint {
  float x = 0.0f, y = 0.0f;
};
struct CPMarkLine {
  CPMarkPoint a, b;
};
// A view mark's record (kinds 16 and 18): the direction x and y in degrees, pan and tilt.
struct CPViewMark {
  float directionX = 0, directionY = 0;
  int pan = 0, tilt = 0;
  template <class Record>
  static CPViewMark Of(const Record& r) {
    return {r.directionX, r.directionY, r.pan, r.tilt};
  }
};

// The PAN/TILT box of the top right corner: cleared to black, the two texts in the SA box font.
void DrawViewTexts(CPObject& object, const std::string& panText, const std::string& tiltText);

class CPViewChevron : public CPObject {
 public:
  static constexpr uint32_t kColour = 0xFF0000FFu;

  CPViewChevron(const CPObjectInit& init, const CPViewMark& mark);
  template <class Record>
  CPViewChevron(const CPObjectInit& init, const Record& r) : CPViewChevron(init, CPViewMark::Of(r)) {}

  void DisplayDraw() override;

  float dirX = 0.0f, dirY = 0.0f;
  int count = 0;
  std::vector<CPMarkPoint> points;  // A, B, C of each chevron
  std::string panText, tiltText;
};
