#include "sim/input/Input.h"

#include "app/NotBuiltYet.h"

void InitDirectInput(platform::WindowHandle) { NotBuiltYet("InitDirectInput"); }
void ExitDirectInput() { NotBuiltYet("ExitDirectInput"); }
void HeadTrackerStart(platform::WindowHandle) { NotBuiltYet("HeadTrackerStart"); }
void HeadTrackerStopDataAndShowCursor() { NotBuiltYet("HeadTrackerStopDataAndShowCursor"); }
void HeadTrackerShutdown() { NotBuiltYet("HeadTrackerShutdown"); }
void LoadKeyFile(const char*) { NotBuiltYet("LoadKeyFile"); }
void FreeKeyMaps() { NotBuiltYet("FreeKeyMaps"); }
