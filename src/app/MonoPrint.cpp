#include "app/MonoPrint.h"

#include "app/NotBuiltYet.h"

// Prints nothing until the debug-output mode exists: without "-mono" nothing is printed anyway.
void MonoPrint(const char*, ...) { NotBuiltYet("MonoPrint"); }
