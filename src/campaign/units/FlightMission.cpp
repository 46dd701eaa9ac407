// FlightClass: setting a flight up for its mission, the waypoint it flies to, and the small route
// questions route building asks.
#include "app/NotBuiltYet.h"
#include "campaign/units/Flight.h"

int FlightClass::BuildMission(MissionRequestClass*) {
  NotBuiltYet("FlightClass::BuildMission");
  return 4;
}

WayPointClass* FlightClass::GetMoveWaypoint() { return GetCurrentUnitWP(); }
void FlightClass::SkipToLandingWaypoint() { NotBuiltYet("FlightClass::SkipToLandingWaypoint"); }
CampaignTime FlightClass::GetWaypointETA() const { return 86400000; }
CampBaseClass* FlightClass::FindAlternateAirbase() const { return nullptr; }
void FlightClass::EndDiversion() { NotBuiltYet("FlightClass::EndDiversion"); }
