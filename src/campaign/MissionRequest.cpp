#include "campaign/MissionRequest.h"

#include "app/NotBuiltYet.h"

int MissionRequestClass::RequestMission() {
  NotBuiltYet("MissionRequestClass::RequestMission");
  return 0;
}
