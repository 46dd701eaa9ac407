#include "sim/input/HeadTracker.h"

#include <atomic>

#include "app/log/NotBuiltYet.h"

void HeadTrackerStart(platform::WindowHandle) { NotBuiltYet("HeadTrackerStart"); }
void HeadTrackerStopDataAndShowCursor() { NotBuiltYet("HeadTrackerStopDataAndShowCursor"); }
void HeadTrackerShutdown() { NotBuiltYet("HeadTrackerShutdown"); }

bool HeadTrackerOn() {
  NotBuiltYet("HeadTrackerOn");
  return false;
}

void HeadTrackerRead() { NotBuiltYet("HeadTrackerRead"); }

void HeadTrackerAngles(float*, float*) { NotBuiltYet("HeadTrackerRead angles"); }

bool HeadTrackerDataValid() { return false; }

namespace {
std::atomic<bool> manualPanelHold{false};
}  // namespace

bool HeadTrackerManualPanelHold() { return manualPanelHold.load(); }
void SetHeadTrackerManualPanelHold(bool on) { manualPanelHold.store(on); }
