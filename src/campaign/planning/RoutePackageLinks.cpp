/*
 * Passes route building's questions and updates on to the package, the flight or the team's air
 * tasking manager, so that callers can hold a plain UnitClass pointer. Package calls first go
 * through AsPackage; when that yields null, a setter does nothing and a getter returns null or 0.
 * No state is kept here, so the calls need no particular order.
 */
#include "campaign/planning/RoutePackageLinks.h"

#include "campaign/planning/AirTaskingManager.h"
#include "campaign/units/air/Flight.h"
#include "campaign/units/air/Package.h"

namespace {

// dynamic_cast gives null for a null unit as well as for one of another class, so a single test in
// each caller covers both.
PackageClass* AsPackage(UnitClass* unit) { return dynamic_cast<PackageClass*>(unit); }
const PackageClass* AsPackage(const UnitClass* unit) { return dynamic_cast<const PackageClass*>(unit); }

}  // namespace

void SetPackageRoutePoint(UnitClass* package, int which, GridIndex x, GridIndex y) {
  if (PackageClass* p = AsPackage(package)) p->SetRoutePoint(which, x, y);
}

const WayPointClass* GetPackageIngress(const UnitClass* package) {
  const PackageClass* p = AsPackage(package);
  return p != nullptr ? p->GetIngress() : nullptr;
}

const WayPointClass* GetPackageEgress(const UnitClass* package) {
  const PackageClass* p = AsPackage(package);
  return p != nullptr ? p->GetEgress() : nullptr;
}

CampaignTime GetPackageReferenceTime(const UnitClass* package) {
  const PackageClass* p = AsPackage(package);
  return p != nullptr ? p->GetReferenceTime() : 0;
}

void SetPackageReferenceTime(UnitClass* package, CampaignTime time) {
  if (PackageClass* p = AsPackage(package)) p->SetReferenceTime(time);
}

int FindNearestActiveTanker(int team, GridIndex* x, GridIndex* y, CampaignTime* time) {
  AirTaskingManagerClass* manager = GetTeamAirTaskingManager(team);
  return manager != nullptr ? manager->FindNearestActiveTanker(x, y, time) : 9999;
}

CampBaseClass* FindFlightAlternateAirbase(FlightClass* flight) {
  return flight != nullptr ? flight->FindAlternateAirbase() : nullptr;
}
