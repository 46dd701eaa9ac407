// The entries the brain calls in other parts: the mode code and the stores' work, which are not
// built yet (each entry reports itself once and does the least its caller needs: nothing changes,
// nothing is offered, no call is made; the stores count as locked so that nothing is dropped), the
// airbase's tower, the flight's wingman messages and the airbase's point data.
#include "app/log/NotBuiltYet.h"
#include "campaign/entities/CampBase.h"
#include "campaign/objectives/ObjectivePoints.h"
#include "platform/Rand.h"
#include "sim/ai/atc/ATCBrain.h"
#include "sim/ai/brain/DigitalBrain.h"
#include "sim/aircraft/Aircraft.h"
#include "vortlib/classtable/ClassData.h"
#include "vortlib/messages/controllers/WingmanMessages.h"


int DigitalBrain::RadarDraw() { return platform::Rand() % 100; }

// The tower's answers: the runway it gives this aircraft, and how far out on that runway's final the
// next injected aircraft goes.
int DigitalBrain::FindBestRunway(ATCBrain* tower, int followTraffic) {
  return tower != nullptr ? tower->FindBestRunway(self, followTraffic != 0) : 0;
}

float DigitalBrain::GetInjectDistance(ATCBrain* tower, int runway) {
  return tower != nullptr ? tower->GetInjectDistance(runway) : 0.0f;
}

void DigitalBrain::AddInjectDistance(ATCBrain* tower, int runway, float nm) {
  if (tower != nullptr) tower->AddInjectDistance(runway, nm);
}

bool DigitalBrain::FindRunwayEnd(VortanEntity* airbase, int runway, RunwayEnd* end) {
  const PointHeader* header = GetPointHeader(runway);
  const int point = GetPointHeaderFirstPoint(runway);
  auto* objective = dynamic_cast<CampBaseClass*>(airbase);
  if (header == nullptr || point == 0 || objective == nullptr) return false;
  GetPointPosition(objective, point, &end->x, &end->y);
  end->dx = header->directionX;
  end->dy = header->directionY;
  return true;
}

void DigitalBrain::FollowOrders() { NotBuiltYet("DigitalBrain::FollowOrders"); }
void DigitalBrain::FlightManagement() {
  AssignTargetToFlight();
  NotBuiltYet("DigitalBrain::FlightManagement");
}
void DigitalBrain::PlanRoute() { NotBuiltYet("DigitalBrain::PlanRoute"); }

VuEntity* DigitalBrain::RecordedAttacker() {
  NotBuiltYet("DigitalBrain::RecordedAttacker");
  return nullptr;
}

void DigitalBrain::ClearRecordedAttacker() { NotBuiltYet("DigitalBrain::RecordedAttacker"); }

AircraftClass* DigitalBrain::PickAttackerAircraft(VuEntity*) {
  NotBuiltYet("DigitalBrain::PickAttackerAircraft");
  return nullptr;
}

bool DigitalBrain::HasTanksToDrop() {
  NotBuiltYet("SMSClass::DropTanks");
  return false;
}

void DigitalBrain::DropTanks() { NotBuiltYet("SMSClass::DropTanks"); }

bool DigitalBrain::StoresLocked() {
  NotBuiltYet("SMSClass::AIJettison");
  return true;
}

void DigitalBrain::JettisonStores() { NotBuiltYet("SMSClass::AIJettison"); }

bool DigitalBrain::HasSelectedWeapon() {
  NotBuiltYet("SMSClass::CurrentStation");
  return false;
}

void DigitalBrain::ForgetMissile() {
  if (curMissile != nullptr) NotBuiltYet("MissileClass::SetTarget");
  curMissile = nullptr;
}

void DigitalBrain::DropChaffAndFlare() {
  if (self != nullptr) self->StartCMSequence();
}

// The routines of the modes flown by RunMode and the target call-out.
void DigitalBrain::AirRefuel() { HoldRefuelPosition(); }
void DigitalBrain::Loiter() { NotBuiltYet("DigitalBrain::Loiter"); }
void DigitalBrain::TargetCallout() { NotBuiltYet("DigitalBrain::TargetCallout"); }
