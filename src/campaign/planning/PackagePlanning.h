#pragma once
// The planning of a package (units/Package.h holds its data): filling it for a request, adding and
// cancelling flights, finalising them once the answers it waits for came in, and the answers
// themselves. All of it runs on the owner's campaign thread under "campCritical".
//
// Costs: a build makes one squadron search (the team's squadrons once) and one mission build per
// flight; the cancel and the finalising walk one route.
#include <cstdint>

#include "vu/base/VU_ID.h"

class FlightClass;
class PackageClass;
struct MissionRequestClass;

// The new flight for the request in the package (a divert request takes a flying flight instead);
// null when no squadron can fly it.
FlightClass* AddFlightToPackage(MissionRequestClass* request, PackageClass* package);
// Counts the flight built into the package (its strength; the first flight sets the package's
// speed, time and legs); the threat bits, updated.
int AddFlight(PackageClass* package, FlightClass* flight, MissionRequestClass* request, int threatBits);
// Links the package to covering support packages of the team, or asks for the missing support.
void RequestSupport(PackageClass* package, MissionRequestClass* request, int threatBits);
// Simplifies the flight's route for its package (flightCount flights built) and marks it finalised.
void FinalizeFlight(PackageClass* package, FlightClass* flight, int flightCount);
// A deleted flight's reservations given back while its take-off is still to come: its pilots (with
// "UnAssignPilots"), its aircraft's busy intervals and its take-off (and landing) minutes at its
// airbase. A flight that has left (outside the engagement editor) is sent home instead, by the
// abort message to its team's air tasking manager, while "DeleteAsRTB" is set, and left alone
// otherwise. What CancelFlight (CampaignPlanningHooks.h) does once planning is registered.
void ReleaseFlightReservations(FlightClass* flight);
// Takes the flight out of the package and deletes it: its pilots, its aircraft's busy intervals
// and its take-off (and landing) minutes at its airbase are given back first.
void CancelPackageFlight(PackageClass* package, FlightClass* flight);
// Every flight of the package cancelled as above, and the package removed (or deleted when it
// never entered the database).
void DestroyPackage(PackageClass* package);
// The screens' cancels (Air Tasking messages 7 and 9) on the owner: a flight of a package goes back
// to its squadron and leaves the database, its package marked changed; a package does that with
// every flight, then leaves itself once empty.
void CancelFlightFromScreens(FlightClass* flight);
void CancelPackageFromScreens(PackageClass* package);
// AirPlanTime in minutes: a value below 1 counts as 1 (logged once).
int AirPlanMinutes();
// The planning's answers to the packages and to the flights' take-off bookings, for the planning
// hooks' registrar.
struct CampaignPlanningHooks;
void AddPackagePlanningHooks(CampaignPlanningHooks& hooks);
void AddAirbaseScheduleHooks(CampaignPlanningHooks& hooks);
