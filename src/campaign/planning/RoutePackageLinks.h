#pragma once
// What route building asks of a flight's package and of the air tasking manager: the package's
// shared route legs and points, its reference time, the nearest tanker on station and the flight's
// alternate airbase. A unit that is not a package, or a team without a manager, answers "none".
#include "campaign/core/CampaignTime.h"
#include "vortlib/entities/GridCell.h"

class CampBaseClass;
class FlightClass;
class UnitClass;
class WayPointClass;

// The package's route point (0 assembly, 1 rejoin, 2 breakpoint, 3 turn point after the target).
void SetPackageRoutePoint(UnitClass* package, int which, GridIndex x, GridIndex y);
// The package's copies of its first flight's ingress and egress legs; null while it has none.
const WayPointClass* GetPackageIngress(const UnitClass* package);
const WayPointClass* GetPackageEgress(const UnitClass* package);
// The arrival at the package's first plain post-target point (0 while unset).
CampaignTime GetPackageReferenceTime(const UnitClass* package);
void SetPackageReferenceTime(UnitClass* package, CampaignTime time);
// The nearest of the team's tankers on station at the time: its distance in cells, with (x, y) its
// station and time the end of its station time; 9999 when none.
int FindNearestActiveTanker(int team, GridIndex* x, GridIndex* y, CampaignTime* time);
// The airbase the flight lands at when it cannot reach its own; null for none.
CampBaseClass* FindFlightAlternateAirbase(FlightClass* flight);
