/*
 * Gives voice 1 for every pilot and country, after a NotBuiltYet notice.
 */
#include "campaign/PilotPool.h"

#include "app/NotBuiltYet.h"

int GetPilotVoice(int, int) {
  NotBuiltYet("AssignPilotVoice");
  return 1;
}
