#include "sim/input/HeadTracker.h"

#include "app/NotBuiltYet.h"

void HeadTrackerStart(platform::WindowHandle) { NotBuiltYet("HeadTrackerStart"); }
void HeadTrackerStopDataAndShowCursor() { NotBuiltYet("HeadTrackerStopDataAndShowCursor"); }
void HeadTrackerShutdown() { NotBuiltYet("HeadTrackerShutdown"); }

bool HeadTrackerOn() {
  NotBuiltYet("HeadTrackerOn");
  return false;
}

void HeadTrackerRead() { NotBuiltYet("HeadTrackerRead"); }
