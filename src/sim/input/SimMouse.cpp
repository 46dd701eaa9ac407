#include "sim/input/SimMouse.h"

#include "app/log/NotBuiltYet.h"

void ResetSimMouse(int, uint32_t) { NotBuiltYet("ResetSimMouse"); }
void MouseReader(platform::WindowHandle) { NotBuiltYet("MouseReader"); }
void MouseIdleStep() { NotBuiltYet("MouseIdleStep"); }

bool gMouseLookKey = false;
bool gMouseSOI = false;
int gSimCursorNumber = 0;
