#pragma once
// The small control routines every screen uses: a release of the left button, the comms state,
// finding a window or a control of the menu handler, showing, enabling and pressing a control,
// adding a timer.
#include <cstdint>

#include "ui/toolkit/C_Base.h"

class C_Custom;
class C_Window;

namespace screens {

// The event of a release of the left button over a control (what a press answers to).
bool Released(int16_t event);
// The machine is connected, as the host or as a client.
bool Online();
bool Hosting();
bool Client();
// The menu handler's window, or a control of it (nullptr when either is missing).
C_Window* Find(int32_t window);
C_Base* Find(int32_t window, int32_t control);
// Shows or hides, and enables or disables, a control (nothing for nullptr); `Show` also refreshes
// it, `SetShown` leaves the refresh to the caller.
void Show(C_Base* control, bool shown);
void SetShown(C_Base* control, bool shown);
void Enable(C_Base* control, bool enabled);
void ShowAndEnable(C_Base* control, bool on);
// Presses a control through its own callback, as a release over it would.
void Press(C_Base* control);
// A timer control in the window's client area that calls back every period (control ticks).
C_Custom* AddTimer(C_Window& window, C_CallbackFunction callback, int32_t period, int16_t client);

}  // namespace screens
