/*
 * Loads nothing: each call is reported and returns 0 stores.
 */
#include "campaign/units/FlightWeapons.h"

#include "app/NotBuiltYet.h"

int LoadWeapons(FlightClass*, SquadronClass*, const uint8_t*, int, int, uint32_t, uint32_t) {
  NotBuiltYet("FlightClass::LoadWeapons");
  return 0;
}
