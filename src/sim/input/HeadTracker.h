#pragma once
// The head tracker client: with a tracker the pilot's head turns the cockpit view.
#include "platform/desktop/GameWindow.h"

void HeadTrackerStart(platform::WindowHandle window);
void HeadTrackerStopDataAndShowCursor();
void HeadTrackerShutdown();
// True while the tracker is on; the joystick poll then reads it each frame.
bool HeadTrackerOn();
void HeadTrackerRead();
// The head's yaw and pitch (radians), left unchanged when the tracker has no new data, and
// whether its data is valid.
void HeadTrackerAngles(float* yaw, float* pitch);
bool HeadTrackerDataValid();
// Set when the pilot changes the 2D panel by mouse, hat or key while the tracker is on; the
// cockpit camera clears it once the head has moved on.
bool HeadTrackerManualPanelHold();
void SetHeadTrackerManualPanelHold(bool on);
