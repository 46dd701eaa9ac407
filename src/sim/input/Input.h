#pragma once
// Input devices, the head tracker and the key files.
#include "platform/GameWindow.h"

void InitDirectInput(platform::WindowHandle window);
void ExitDirectInput();
void HeadTrackerStart(platform::WindowHandle window);
void HeadTrackerStopDataAndShowCursor();
void HeadTrackerShutdown();
// Loads "<data>\config\<name>.key", else "<data>\config\keystrokes.key".
void LoadKeyFile(const char* name);
void FreeKeyMaps();
