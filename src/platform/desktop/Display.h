#pragma once
// Whether this process has a display. Without one (no DISPLAY or WAYLAND_DISPLAY, or SDL told to
// use its dummy video driver) everything runs headless: windows exist only as message queues and
// message boxes never wait for an answer.
namespace platform {

bool HasDisplay();

// Sets SDL's dummy video and audio drivers when there is no display (call before SDL starts).
void ChooseHeadlessDriversWhenNoDisplay();

// Starts SDL's video (headless drivers without a display) unless it runs already, and, when it
// runs on X11, hands a lost X connection to EndProgramWhenDisplayIsLost. Main thread only.
bool StartSdlVideo();

}  // namespace platform
