#pragma once
// The cue lines of a downward panel: chevron pairs and centre lines for tilts of -30, -60 and -90
// degrees, turned by the panel's pan angle and drawn in the out-the-window driver's cue colour
// while the player's cue setting is 1 or 3; and, for panels that look to the side, the panel's
// pan and tilt in the top right corner.
#include <string>
#include <vector>

#include "sim/cockpit/instruments/CPViewChevron.h"

class CPViewCue : public CPObject {
 public:
  CPViewCue(const CPObjectInit& init, const CPViewMark& mark);
  template <class Record>
  CPViewCue(const CPObjectInit& init, const Record& r) : CPViewCue(init, CPViewMark::Of(r)) {}

  void DisplayDraw() override;
  static bool CueLinesOn();

  float dirX = 0.0f, dirY = 0.0f;
  // The record carries no choice: side panels print their pan and tilt, straight-down ones not.
  bool showText = false;
  std::vector<CPMarkLine> chevronLines, centreLines;
  std::string panText, tiltText;
};
