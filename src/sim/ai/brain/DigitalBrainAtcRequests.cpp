// The brain's side of air traffic control: its requests to the airbase, the fields the tower reads
// and writes through the pilot interface (points it hands out are checked against the airbase's
// own point data), and what the landing asks of the tower and the world.
#include <algorithm>
#include <cmath>

#include "app/log/NotBuiltYet.h"
#include "campaign/entities/CampBase.h"
#include "campaign/entities/Find.h"
#include "campaign/objectives/Objective.h"
#include "campaign/objectives/ObjectivePoints.h"
#include "campaign/units/air/Flight.h"
#include "platform/Rand.h"
#include "sim/ai/atc/ATCBrain.h"
#include "sim/ai/atc/AirbaseProximity.h"
#include "sim/ai/atc/AtcTraffic.h"
#include "sim/ai/brain/DigitalBrain.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/core/objects/SimDriver.h"
#include "vortlib/classtable/ClassData.h"
#include "vortlib/messages/controllers/ControllerHooks.h"
#include "vortlib/messages/controllers/ControllerMessages.h"
#include "vu/core/VuDatabase.h"
#include "vu/core/VuHashTable.h"
#include "vu/core/VuIterator.h"

namespace {

// The tower is looked up by id on each call and no pointer is kept, so a change of airbaseId takes
// effect at once.
ATCBrain* TowerOf(VU_ID airbaseId) {
  return AirbaseBrain(vuDatabase != nullptr ? vuDatabase->Find(airbaseId) : nullptr);
}

}  // namespace

void DigitalBrain::SendATCMsg(int status) {
  VuEntity* airbase = LandingAirbase();
  const auto* objective = dynamic_cast<const CampBaseClass*>(airbase);
  // The cast also yields null for a missing airbase, so a request with no objective to receive it
  // is dropped quietly.
  if (objective == nullptr || !objective->IsObjective()) return;
  SendAtcRequest(airbase, status);
}

// The leading colons are needed: a plain SendATCMsg would find the member above, which takes only
// a status.
void DigitalBrain::SendAtcRequest(VuEntity* airbase, int status) { ::SendATCMsg(self, airbase, status); }

// --- the pilot the tower reads and writes ---

bool DigitalBrain::IsAirbasePoint(int point) const {
  if (point <= 0 || GetPointData(point) == nullptr) return false;
  const int first = const_cast<DigitalBrain*>(this)->AirbaseFirstPointHeader();
  // Having point data is not enough, as another airbase's points have it too; the point must
  // belong to a header in this airbase's own list.
  return first != 0 && FindPointHeaderOfPoint(point, first) != 0;
}

int DigitalBrain::AirbaseFirstPointHeader() {
  const auto* objective = dynamic_cast<const ObjectiveClass*>(LandingAirbase());
  const ObjectiveClassData* data = objective != nullptr ? objective->GetObjectiveClassData() : nullptr;
  return data != nullptr ? data->FirstPointHeader : 0;
}

void DigitalBrain::SetParkingPoint(int point) {
  // A spot outside the airbase's point data is refused: the brain stays without one and asks again.
  parkingPoint = point != 0 && !IsAirbasePoint(point) ? 0 : point;
}

void DigitalBrain::SetCurrentTaxiPoint(int point) {
  // Zero clears the point. A point of another field is ignored and the present one kept, whereas
  // SetParkingPoint falls back to zero.
  if (point == 0 || IsAirbasePoint(point)) curTaxiPoint = point;
}

void DigitalBrain::SetRunway(int runwayEnd, VU_TIME runwayTime) {
  // Zero stands for no runway and needs no check. Any other index must be among the airbase's
  // headers, or rwIndex becomes 0. The runway time is stored in either case.
  bool known = runwayEnd == 0;
  if (!known && GetPointHeader(runwayEnd) != nullptr) {
    ForEachPointHeader(AirbaseFirstPointHeader(), [&](int header) { known = known || header == runwayEnd; });
  }
  rwIndex = known ? runwayEnd : 0;
  rwTime = runwayTime;
}

uint8_t DigitalBrain::GetATCFlagByte(int index) const {
  // An index out of range reads as 0, and the setter below ignores it, so a caller can't reach
  // past the array.
  return index >= 0 && index < kATCFlagBytes ? atcFlagBytes[static_cast<size_t>(index)] : 0;
}

void DigitalBrain::SetATCFlagByte(int index, uint8_t value) {
  if (index >= 0 && index < kATCFlagBytes) atcFlagBytes[static_cast<size_t>(index)] = value;
}

VuEntity* DigitalBrain::GetElementPartner() const {
  // Flipping the lowest bit pairs 0 with 1 and 2 with 3. The lead is held apart, so flightMembers
  // starts at position 1: the aircraft at position 3 gets partner 2, found at index 1.
  const int partner = flightPosition ^ 1;
  if (partner == 0) return flightLead;
  const auto index = static_cast<size_t>(partner - 1);
  return index < flightMembers.size() ? flightMembers[index] : nullptr;
}

// --- what the landing asks of the tower ---

VuEntity* DigitalBrain::LandingAirbase() { return vuDatabase != nullptr ? vuDatabase->Find(airbaseId) : nullptr; }

bool DigitalBrain::AirbaseHasTower(VuEntity* airbase) { return AirbaseBrain(airbase) != nullptr; }

// The outputs start at the aircraft's own position, so a caller without a tower gets a point where
// it already is, not an unset one.
void DigitalBrain::TowerFinalPt(int runway, float* x, float* y) {
  *x = static_cast<float>(self->XPos()), *y = static_cast<float>(self->YPos());
  if (ATCBrain* tower = TowerOf(airbaseId)) tower->FindFinalPt(ViewOf(self), runway, x, y);
}

// Without a tower the base point is the final point passed in. The inputs come by value, so a
// caller may hand over the same variables as outputs.
void DigitalBrain::TowerBasePt(int runway, float finalX, float finalY, float* x, float* y) {
  *x = finalX, *y = finalY;
  if (ATCBrain* tower = TowerOf(airbaseId)) tower->FindBasePt(ViewOf(self), runway, finalX, finalY, x, y);
}

// The stack orbit point: the tower's stack point over its pattern entry.
void DigitalBrain::TowerStackOrbitPt(int runway, float* x, float* y) {
  *x = static_cast<float>(self->XPos()), *y = static_cast<float>(self->YPos());
  ATCBrain* tower = TowerOf(airbaseId);
  if (tower == nullptr) return;
  const AtcTraffic view = ViewOf(self);
  float entryX = 0.0f, entryY = 0.0f;
  // The stack point is worked out from the pattern entry, so the entry has to be found first.
  tower->FindEntryPt(view, runway, &entryX, &entryY);
  tower->FindStackPt(view, runway, entryX, entryY, x, y);
}

// Without a tower the abort keeps the present track point and height.
void DigitalBrain::TowerAbortPt(float* x, float* y, float* z) {
  *x = trackX, *y = trackY, *z = trackZ;
  if (ATCBrain* tower = TowerOf(airbaseId)) tower->FindAbortPt(ViewOf(self), x, y, z);
}

float DigitalBrain::TowerAltitude(int status) {
  ATCBrain* tower = TowerOf(airbaseId);
  // With no tower to assign a level, the aircraft's present height is returned, which amounts to
  // holding altitude.
  return tower != nullptr ? tower->GetPatternAltitude(ViewOf(self), status) : static_cast<float>(self->ZPos());
}

float DigitalBrain::TowerAlignment(int runway, int status) {
  ATCBrain* tower = TowerOf(airbaseId);
  // The sign is what counts: the approach code routes a negative value by way of the base point.
  // Zero, the answer without a tower, leads straight to final.
  return tower != nullptr ? tower->GetApproachSide(ViewOf(self), runway, status) : 0.0f;
}

void DigitalBrain::TowerHoldTimes(VU_TIME* first, VU_TIME* second) {
  NotBuiltYet("ATCBrain::GetHoldTimes");
  *first = *second = 0;
}

int DigitalBrain::TowerSelectApproachLeg(float, float, VU_TIME) {
  NotBuiltYet("ATCBrain::SelectApproachLeg");
  return runwayAlignment < 0.0f ? AtcStatus::lToBase : AtcStatus::lToFinal;
}

void DigitalBrain::TowerCheckEmergency() { NotBuiltYet("ATCBrain::CheckEmergency"); }

bool DigitalBrain::TowerPairTakeoff() {
  ATCBrain* tower = TowerOf(airbaseId);
  CampBaseClass* flight = ATCBrain::FlightOf(self);
  // Both the tower and the aircraft's flight are needed; if one is missing the takeoff is treated
  // as single.
  return tower != nullptr && flight != nullptr && tower->IsPairTakeoff(flight, rwIndex) != 0;
}

int DigitalBrain::UsableRunways(VuEntity* airbase) {
  const auto* base = dynamic_cast<const CampBaseClass*>(airbase);
  // An entity that is no campaign base, or null, counts as having no usable runway.
  return base != nullptr ? base->CountUsableRunways() : 0;
}

// --- what it asks of the world ---

SimBaseClass* DigitalBrain::AircraftAtPoint(float x, float y, bool moving) {
  return FindNearestGroundObject(self, x, y, moving);
}

void DigitalBrain::SendParkingMessage(uint32_t kind, int point) {
  auto* objective = dynamic_cast<ObjectiveClass*>(LandingAirbase());
  if (objective == nullptr) return;
  objective->SendObjectiveMessage(objective->Id(), self->Id(), kind, static_cast<uint32_t>(point));
}

void DigitalBrain::RegisterLanding() {
  // An aircraft without a flight has nowhere to record its landing, and the call does nothing.
  if (FlightClass* flight = Flight()) flight->RegisterLanding(self);
}

void DigitalBrain::OpenExitMenu() { controllerhooks::EndFlight(); }

void DigitalBrain::ForEachGroundObject(const std::function<void(SimBaseClass*)>& visit) {
  if (SimDriver.SimDobj == nullptr) return;
  VuHashIterator objects(SimDriver.SimDobj);
  for (VuEntity* entity = objects.GetFirst(); entity != nullptr; entity = objects.GetNext()) {
    auto* object = dynamic_cast<SimBaseClass*>(entity);
    // The visitor gets only other objects standing on the ground; the aircraft itself is left out
    // so that it can't take itself for an obstacle.
    if (object != nullptr && object != self && object->OnGround()) visit(object);
  }
}

int DigitalBrain::StuckDraw() { return platform::Rand(); }

int DigitalBrain::TerritoryOwner(VuEntity* airbase) {
  int16_t gx = 0, gy = 0;
  self->GetLocation(&gx, &gy);
  const CampBaseClass* cell = GetObjectiveAt(gx, gy);
  // The objective at the aircraft's grid position decides first, then the airbase's owner, and the
  // aircraft's own country only if neither is there. Over another side's objective the answer is
  // therefore that side, even with a friendly airbase passed in.
  if (cell != nullptr) return cell->GetOwner();
  if (const auto* base = dynamic_cast<const CampBaseClass*>(airbase)) return base->GetOwner();
  return self->GetCountry();
}
