#include "sim/input/SimCursors.h"

#include "app/log/NotBuiltYet.h"

// Without cursors the sim simply draws none, so set-up goes on as if they loaded.
int CreateSimCursors() {
  NotBuiltYet("CreateSimCursors");
  return 1;
}

void FreeSimCursors() { NotBuiltYet("FreeSimCursors"); }
