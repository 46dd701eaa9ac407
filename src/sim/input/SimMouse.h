#pragma once
// The mouse in flight: the sim mouse position, mouse look, the panel steps of the 2D cockpit and
// the SOI cursor, from the mouse device's events.
#include <cstdint>

#include "platform/desktop/GameWindow.h"

// At sim input set-up: the position at the display's centre, the speed mode, the activity time.
void ResetSimMouse(int speedMode, uint32_t now);
// Reads the buffered mouse events (the poll calls it when the mouse has data).
void MouseReader(platform::WindowHandle window);
// The poll's step when the mouse has no data: ends the view motion and the cursor slew that the
// mouse started.
void MouseIdleStep();
// Moves the sim mouse by mickeys at the speed mode (0 half, 1 normal, 2 double), within the
// display.
void MoveSimMouse(int dx, int dy);

// The mouse-look key's flag: mouse look while set (the look keys set it).
extern bool gMouseLookKey;
// The mouse drives the sensor cursor while set (the mouse SOI keys set it).
extern bool gMouseSOI;
// The cursor the sim draws, as the last cockpit click answered.
extern int gSimCursorNumber;
