#include "comms/ComAPI.h"

#include "app/NotBuiltYet.h"

bool LoadSocketLibrary() {
  NotBuiltYet("LoadSocketLibrary");
  return true;
}
