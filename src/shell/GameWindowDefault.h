#pragma once
// The game window's handling of every message that is not part of the game flow: mouse capture
// in a window, the sim's cursor and its position, keeping a windowed sim display at the device's
// aspect, then the menus' handler or the default procedure.
#include <cstdint>

#include "platform/desktop/GameWindow.h"

intptr_t GameWindowDefaultHandling(platform::WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam);
