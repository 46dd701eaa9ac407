#pragma once
// The head tracker client: with a tracker the pilot's head turns the cockpit view.
#include "platform/desktop/GameWindow.h"

void HeadTrackerStart(platform::WindowHandle window);
void HeadTrackerStopDataAndShowCursor();
void HeadTrackerShutdown();
// True while the tracker is on; the joystick poll then reads it each frame.
bool HeadTrackerOn();
void HeadTrackerRead();
