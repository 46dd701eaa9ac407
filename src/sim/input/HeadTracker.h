#pragma once
// The head tracker client: with a head-tracking program sending poses to the loopback port that
// g_nHeadTrackerPort names (HeadTrackerSocket.h), the pilot's head turns the cockpit view.
//
// Start opens the port and leaves the tracker on and tracking; pause stops taking poses (in the
// menus), resume takes them again (in flight), stop closes the port. The joystick poll reads once
// a frame while the tracker is on: a new pose becomes the head's yaw, pitch and roll (radians;
// yaw and roll negated, pitch held to -135..45 degrees) and positions (x and z as sent, y
// negated, in units of kHeadTrackerRange); more than 100 reads in a row without one lose the
// tracking until the next pose.
#include "platform/desktop/GameWindow.h"

inline constexpr double kHeadTrackerRange = 30.0;  // centimetres of head travel to a position of 1

struct HeadTrackerValues {
  float yaw = 0.0f, pitch = 0.0f, roll = 0.0f;
  float x = 0.0f, y = 0.0f, z = 0.0f;
};

void HeadTrackerStart(platform::WindowHandle window);
// Pause: poses stop reaching the views.
void HeadTrackerStopDataAndShowCursor();
// Resume: poses reach the views again.
void HeadTrackerResume();
// Stop: the port is closed and the tracker off.
void HeadTrackerShutdown();
// True while the tracker is on; the joystick poll then reads it each frame.
bool HeadTrackerOn();
void HeadTrackerRead();
// The head's yaw and pitch (radians), left unchanged when the tracker has no new data, and
// whether its data is valid (the tracking flag).
void HeadTrackerAngles(float* yaw, float* pitch);
HeadTrackerValues HeadTrackerLast();
bool HeadTrackerDataValid();
// The 2D cockpit's head-driven panel triggers, in the tracker's units (16383 a half turn).
int HeadTrackerYawTrigger();
int HeadTrackerPitchTrigger();
// Set when the pilot changes the 2D panel by mouse, hat or key while the tracker is on; the
// cockpit camera clears it once the head has moved on.
bool HeadTrackerManualPanelHold();
void SetHeadTrackerManualPanelHold(bool on);
