#include "app/MonoPrint.h"

#include "app/NotBuiltYet.h"

// Until the debug output's switch exists it is off, and off prints nothing.
void MonoPrint(const char*, ...) { NotBuiltYet("MonoPrint"); }
