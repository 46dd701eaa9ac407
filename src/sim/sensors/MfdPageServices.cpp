/*
 * Forwards each page request to the function registered for it in one shared hook table, and
 * reports the service by name when no function is there.
 */
#include "sim/sensors/MfdPageServices.h"

#include "app/log/NotBuiltYet.h"

namespace {

MfdPageHooks gMfdPageHooks;

}  // namespace

// Replaces the whole table, so a hook left null in the argument is unregistered.
void SetMfdPageHooks(const MfdPageHooks& hooks) { gMfdPageHooks = hooks; }
// Returns a copy, so changing it has no effect until it is passed to SetMfdPageHooks.
MfdPageHooks CurrentMfdPageHooks() { return gMfdPageHooks; }

void MfdCommonButton(int button, int mfd) {
  if (gMfdPageHooks.commonButton != nullptr) {
    gMfdPageHooks.commonButton(button, mfd);
  } else {
    NotBuiltYet("MfdCommonButton");
  }
}

void MfdCommonLabel(DrawableClass& page, int button) {
  if (gMfdPageHooks.commonLabel != nullptr) {
    gMfdPageHooks.commonLabel(page, button);
  } else {
    NotBuiltYet("MfdCommonLabel");
  }
}

void MfdBottomRowLabels(DrawableClass& page) {
  if (gMfdPageHooks.bottomRowLabels != nullptr) {
    gMfdPageHooks.bottomRowLabels(page);
  } else {
    NotBuiltYet("MfdBottomRowLabels");
  }
}

void MfdDrawSteeringCue(Display2D* renderer, SimVehicleClass* vehicle) {
  if (gMfdPageHooks.steeringCue != nullptr) {
    gMfdPageHooks.steeringCue(renderer, vehicle);
  } else {
    NotBuiltYet("MfdDrawSteeringCue");
  }
}

void MfdRequestPage(int mfd, int page) { CallHook(gMfdPageHooks.requestPage, "MFDClass::SetNewMode", mfd, page); }

void MfdRequestSwap() { CallHook(gMfdPageHooks.swapDisplays, "MFDSwapDisplays"); }
