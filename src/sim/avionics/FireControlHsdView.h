#pragma once
// What one frame of the situation display knows of the ownship and the page's state (the HSD
// files share it): whether realistic avionics are on, whether the INS shifts or hides positions,
// the ownship's pose, the scale and the zoom.
#include <cmath>

#include "graphics/render/Display2D.h"
#include "sim/avionics/FireControlComputer.h"

struct FireControlComputer::HsdView {
  bool realistic = false;
  // With g_bINS and realistic avionics positions are shifted by the INS error; with g_bINS the
  // position layers wait for the INS alignment.
  bool insShift = false;
  bool insUnaligned = false;
  float insErrorX = 0.0f, insErrorY = 0.0f;
  float ownX = 0.0f, ownY = 0.0f, ownZ = 0.0f, heading = 0.0f;
  float cosHeading = 1.0f, sinHeading = 0.0f;
  float scale = 15.0f;
  // The zoom of the positions (1 when not expanded).
  float zoom = 1.0f;
  // Feet to display units at that scale and zoom, worked out once per frame.
  float feetToDisplay = 0.0001646f / 15.0f;
  bool depressed = true;
  // The page frame when the drawing starts, and the frame about the ownship before it is
  // turned heading-up.
  Display2D::Transform page{}, ownFrame{};
};

namespace hsd {
constexpr float kNmPerFoot = 0.0001646f;
// The ownship sits this far below the centre in DEP.
constexpr float kDepressedOffset = 0.4f;
constexpr float kSymbolSize = 0.05f;
// The MFD colour indexes the page uses.
enum Colour : int { kGreen = 0, kWhite = 1, kRed = 2, kYellow = 3, kCyan = 4, kMagenta = 5, kGrey = 7 };
// (east, north) turned heading-up by the heading's cosine and sine.
inline void HeadingUp(float c, float s, float east, float north, float* x, float* y) {
  *x = east * c - north * s;
  *y = east * s + north * c;
}
}  // namespace hsd

// A world point's (east, north) offset from the ownship in display units.
inline void FireControlComputer::HsdPoint(const HsdView& view, float x, float y, float* east, float* north) const {
  if (view.insShift) {
    x += view.insErrorX;
    y += view.insErrorY;
  }
  *east = (y - view.ownY) * view.feetToDisplay;
  *north = (x - view.ownX) * view.feetToDisplay;
}
