/*
 * Both functions report through NotBuiltYet and return 0, whatever they are given.
 */
#include "campaign/MissionRequest.h"

#include "app/NotBuiltYet.h"

int MissionRequestClass::RequestMission() {
  NotBuiltYet("MissionRequestClass::RequestMission");
  return 0;
}

int MissionDataSkill(int) {
  NotBuiltYet("MissionDataTable");
  return 0;
}
