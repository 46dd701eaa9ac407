#pragma once
// Movie playback onto the display's surface.
#include <string>

#include "platform/GameWindow.h"

// Plays a movie over the window's client area; returns when it ends.
void PlayMovie(const std::string& path, platform::WindowHandle window);
