// OTWDriverClass: what the view key commands reach: the view keys' pan and tilt rates, the
// glances, the object scale steps, and the entries of the padlock and the coordinate entry.
#include <algorithm>

#include "app/log/NotBuiltYet.h"
#include "sim/cockpit/OTWDriver.h"
#include "sim/core/objects/SimDriver.h"

namespace {

constexpr int kCockpit2D = 2;
// The hat directions the view keys step the 2D cockpit's panel by (hundredths of a degree).
constexpr int kPovUp = 0, kPovRight = 9000, kPovDown = 18000, kPovLeft = 27000;

bool SteppingPanels(const OTWDriverClass& driver) {
  return driver.GetOTWDisplayMode() == kCockpit2D && SimDriver.PlayerEntity() != nullptr;
}

}  // namespace

void OTWDriverClass::ViewUp(float rate) {
  if (SteppingPanels(*this)) {
    SimDriver.HandlePOV(kPovUp);
  } else {
    elDir = -rate;
  }
}

void OTWDriverClass::ViewDown(float rate) {
  if (SteppingPanels(*this)) {
    SimDriver.HandlePOV(kPovDown);
  } else {
    elDir = rate;
  }
}

void OTWDriverClass::ViewLeft(float rate) {
  if (SteppingPanels(*this)) {
    SimDriver.HandlePOV(kPovLeft);
  } else {
    azDir = rate;
  }
}

void OTWDriverClass::ViewRight(float rate) {
  if (SteppingPanels(*this)) {
    SimDriver.HandlePOV(kPovRight);
  } else {
    azDir = -rate;
  }
}

void OTWDriverClass::StopViewTilt() {
  if (!SteppingPanels(*this)) elDir = 0.0f;
}

void OTWDriverClass::StopViewPan() {
  if (!SteppingPanels(*this)) azDir = 0.0f;
}

void OTWDriverClass::GlanceForward(int down) {
  if (down != 0) {
    glanceState = 1;
  } else if (glanceState == 1) {
    glanceState = 0;
  }
}

void OTWDriverClass::CheckSix(int down) {
  if (down != 0) {
    glanceState = 2;
  } else if (glanceState == 2) {
    glanceState = 0;
  }
}


