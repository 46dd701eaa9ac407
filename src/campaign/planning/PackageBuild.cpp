// Filling a package for a mission request: its flights, escorts, invitations and support.
#include "app/NotBuiltYet.h"
#include "campaign/core/CampaignPlanningHooks.h"
#include "campaign/planning/PackagePlanning.h"
#include "campaign/units/Flight.h"
#include "campaign/units/Package.h"

int PackageClass::BuildPackage(MissionRequestClass*) {
  NotBuiltYet("PackageClass::BuildPackage");
  return 1;
}

FlightClass* AddFlightToPackage(MissionRequestClass*, PackageClass*) {
  NotBuiltYet("AddFlightToPackage");
  return nullptr;
}

int AddFlight(PackageClass*, FlightClass*, MissionRequestClass*, int threatBits) { return threatBits; }

void RequestSupport(PackageClass*, MissionRequestClass*, int) { NotBuiltYet("RequestSupport"); }

void PackageClass::MissionAssigned(int, int, VU_ID) { NotBuiltYet("PackageClass::MissionAssigned"); }

void RegisterPackagePlanning() {
  CampaignPlanningHooks hooks = GetCampaignPlanningHooks();
  hooks.packageMissionAssigned = [](UnitClass* unit, int mission, int team, VU_ID flight) {
    if (auto* package = dynamic_cast<PackageClass*>(unit); package != nullptr) package->MissionAssigned(mission, team, flight);
  };
  SetCampaignPlanningHooks(hooks);
}
