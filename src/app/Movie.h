#pragma once
// Movie playback onto the display's surface.
#include <string>

#include "platform/GameWindow.h"

namespace platform::video {
class Display;
}

// Plays a movie over the window's client area; returns when it ends.
void PlayMovie(const std::string& path, platform::WindowHandle window);

// The display the player draws on: given by the display device when it opens, taken back when
// it closes.
void MovieSetSurface(platform::video::Display* display);
void MovieReleaseSurface();
