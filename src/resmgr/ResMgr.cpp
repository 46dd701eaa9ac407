#include "resmgr/ResMgr.h"

#include "app/NotBuiltYet.h"

int ResInit(platform::WindowHandle) {
  NotBuiltYet("ResInit");
  return 1;
}

void ResExit() { NotBuiltYet("ResExit"); }

int ResCreatePath(const char*, bool) {
  NotBuiltYet("ResCreatePath");
  return 1;
}

int ResAddPath(const char*, bool) {
  NotBuiltYet("ResAddPath");
  return 1;
}

int ResSetDirectory(const char*) {
  NotBuiltYet("ResSetDirectory");
  return 1;
}

int ResAttach(const char*, const char*, bool) {
  NotBuiltYet("ResAttach");
  return -1;
}

void ResDetach(int) { NotBuiltYet("ResDetach"); }
