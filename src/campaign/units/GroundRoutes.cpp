/*
 * Gives fixed answers after reporting the call: the cell asked about, route result 0, support move
 * result 1.
 */
#include "campaign/units/GroundRoutes.h"

#include "app/NotBuiltYet.h"

void FindDefensivePosition(GridIndex x, GridIndex y, int, GridIndex* outX, GridIndex* outY, bool) {
  NotBuiltYet("FindDefensivePosition");
  *outX = x;
  *outY = y;
}


int BuildGroundWaypoints(UnitClass*) {
  NotBuiltYet("BuildGroundWaypoints");
  return 0;
}

int MoveToSupportPosition(UnitClass*) {
  NotBuiltYet("MoveToSupportPosition");
  return 1;
}
