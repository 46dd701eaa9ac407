/*
 * Reports each call and changes nothing: 0 aircraft are available and a flight is assigned none.
 */
#include "app/NotBuiltYet.h"
#include "campaign/units/Squadron.h"

int SquadronClass::GetAvailableAircraft(MissionRequestClass* /*request*/) {
  NotBuiltYet("SquadronClass::GetAvailableAircraft");
  return 0;
}

void SquadronClass::AssignAircraft(FlightClass* /*flight*/, MissionRequestClass* /*request*/) {
  NotBuiltYet("SquadronClass::AssignAircraft");
}
