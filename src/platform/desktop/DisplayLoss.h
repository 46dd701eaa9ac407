#pragma once
// Losing the X server ends the program at once. Xlib's own answer to a broken connection is
// exit(), whose exit handlers wait for threads (the sim's, the renderer's) that can no longer
// finish, so the process would hang for good, deaf even to SIGTERM. Instead the process says why,
// runs the notice the program set (its log line), and ends with kExitDisplayLost without running
// exit handlers. Every file the player saves is written beside its place and renamed over it, so
// ending this way leaves each one as it was before or as saved, never half-written.
#include <functional>

namespace platform {

inline constexpr int kExitDisplayLost = 2;

// What to do just before the process ends for a lost display, on the thread that found the loss;
// it is given a second to finish.
void SetDisplayLostNotice(std::function<void()> notice);

// Takes over Xlib's answer to a lost connection (once the window system is up; without X11 it
// does nothing).
void EndProgramWhenDisplayIsLost();

// Ends the program as a lost display does when a message box's forked copy of the process lost
// its connection, or when its X server (DISPLAY) can no longer be reached; for a box that closed
// without an answer. Otherwise (and without DISPLAY) it does nothing.
void EndProgramIfDisplayIsGone();

}  // namespace platform
