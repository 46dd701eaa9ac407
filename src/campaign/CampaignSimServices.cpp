#include "campaign/CampaignSimServices.h"

#include "app/NotBuiltYet.h"

std::atomic<VU_TIME> PlayerStartTime{0};
std::atomic<VU_TIME> PlayerStartLimit{0};

void RebuildBubble(bool) { NotBuiltYet("RebuildBubble"); }

int CampBaseCountComponents(VortanEntity*) {
  NotBuiltYet("CampBaseClass::NumberOfComponents");
  return 0;
}

VuEntity* CampBaseGetComponentByIndex(VortanEntity*, int) {
  NotBuiltYet("CampBaseClass::GetComponentEntity");
  return nullptr;
}

VuEntity* CampBaseGetComponentLead(VortanEntity*) {
  NotBuiltYet("CampBaseClass::GetComponentLead");
  return nullptr;
}

bool CampBaseIsSpottedBy(VortanEntity*, int) {
  NotBuiltYet("CampBaseClass::GetSpotted");
  return false;
}

bool CampBaseComponentsAwake(VortanEntity*) {
  NotBuiltYet("CampBaseClass::IsAwake");
  return false;
}

void CampBaseTakeCampaignTime(VortanEntity*) { NotBuiltYet("CampBaseClass::SetLastCheck"); }

int UnitCountVehicles(VortanEntity*) {
  NotBuiltYet("UnitClass::GetTotalVehicles");
  return 0;
}

int UnitDesignatedSlot(VortanEntity*) {
  NotBuiltYet("UnitClass::GetUnitClassData");
  return -1;
}

int FlightGetPilotVoiceId(VortanEntity*, int slot) {
  NotBuiltYet("FlightClass::GetPilotVoiceID");
  return slot;
}

bool FlightFirstDepartureTime(VortanEntity*, VU_TIME*) {
  NotBuiltYet("UnitClass::GetFirstUnitWP");
  return false;
}

int FlightPackageCampID(VortanEntity*) {
  NotBuiltYet("FlightClass::GetUnitPackage");
  return 0;
}

const char* FlightMissionName(VortanEntity*) {
  NotBuiltYet("FlightClass::GetUnitMission");
  return "";
}

int GetTTRelations(int teamA, int teamB) {
  NotBuiltYet("GetTTRelations");
  return teamA == teamB ? 0 : 1;
}

void ForEachObjectiveNear(float, float, float, const std::function<void(VortanEntity*)>&) {
  NotBuiltYet("ObjProxList");
}

void ForEachRealUnitNear(float, float, float, const std::function<void(VortanEntity*)>&) {
  NotBuiltYet("RealUnitProxList");
}

void DogfightUpdate() { NotBuiltYet("DogfightClass::UpdateDogfight"); }
void DogfightAddToRegenerationList(VuEntity*) { NotBuiltYet("DogfightClass::AddToRegenerationList"); }
