/*
 * Answers weapon queries with 0 or false, reports them through NotBuiltYet and leaves the
 * hardpoints output untouched.
 */
#include "vortlib/WeaponScore.h"

#include "app/NotBuiltYet.h"

int GetWeaponScore(int, const uint8_t*, int, int) {
  NotBuiltYet("GetWeaponScore");
  return 0;
}

bool GetVehicleHardpoints(int, VehicleHardpoints*) {
  NotBuiltYet("VehicleClassData hardpoints");
  return false;
}
