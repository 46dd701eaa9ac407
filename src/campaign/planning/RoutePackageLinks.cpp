#include "campaign/planning/RoutePackageLinks.h"

#include "app/NotBuiltYet.h"

void SetPackageRoutePoint(UnitClass* /*package*/, int /*which*/, GridIndex /*x*/, GridIndex /*y*/) {
  NotBuiltYet("PackageClass::SetRoutePoint");
}

const WayPointClass* GetPackageIngress(const UnitClass* /*package*/) {
  NotBuiltYet("PackageClass: ingress");
  return nullptr;
}

const WayPointClass* GetPackageEgress(const UnitClass* /*package*/) {
  NotBuiltYet("PackageClass: egress");
  return nullptr;
}

CampaignTime GetPackageReferenceTime(const UnitClass* /*package*/) {
  NotBuiltYet("PackageClass: reference time");
  return 0;
}

void SetPackageReferenceTime(UnitClass* /*package*/, CampaignTime /*time*/) {
  NotBuiltYet("PackageClass::SetReferenceTime");
}

int FindNearestActiveTanker(int /*team*/, GridIndex* /*x*/, GridIndex* /*y*/, CampaignTime* /*time*/) {
  NotBuiltYet("AirTaskingManagerClass::FindNearestActiveTanker");
  return 9999;
}

CampBaseClass* FindFlightAlternateAirbase(FlightClass* /*flight*/) {
  NotBuiltYet("FlightClass::FindAlternateAirbase");
  return nullptr;
}
