#include "sim/ai/atc/ATCBrainHooks.h"

#include <cmath>

#include "app/log/LogFile.h"
#include "campaign/core/CampaignSimHooks.h"
#include "campaign/entities/CampBase.h"
#include "campaign/objectives/Objective.h"
#include "campaign/objectives/ObjectivePoints.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/ai/atc/ATCBrain.h"
#include "sim/ai/atc/AirbaseProximity.h"
#include "sim/ai/atc/AtcPilot.h"
#include "sim/airframe/Airframe.h"
#include "sim/airframe/AirframeWorld.h"
#include "sim/core/base/SimHooks.h"
#include "sim/core/objects/SimBase.h"
#include "sim/core/objects/SimDriver.h"
#include "vortlib/classtable/ClassData.h"
#include "vortlib/messages/controllers/ControllerHooks.h"
#include "vortlib/messages/controllers/ControllerMessages.h"
#include "vu/base/VuLock.h"

namespace {

ATCBrain* MakeBrain(VuEntity* objective) {
  auto* airbase = dynamic_cast<ObjectiveClass*>(objective);
  return airbase != nullptr ? new ATCBrain(airbase) : nullptr;
}

void EndBrain(ATCBrain* brain) { delete brain; }

int UsableRunways(VuEntity* airbase) {
  const ATCBrain* brain = AirbaseBrain(airbase);
  return brain != nullptr ? brain->CountOpenRunways() : -1;
}

// The flight's booked place when the queue holds one; a reservation without one (a critical taxi
// point lay on its way) waits at the take-off point of its runway. 0: no runway to use.
int FlightTakeoffPoint(VuEntity* airbase, VuEntity* flight) {
  ATCBrain* brain = AirbaseBrain(airbase);
  if (brain == nullptr || flight == nullptr) return -1;
  const std::lock_guard<std::recursive_mutex> hold(brain->Lock());
  ATCQueueEntry entry;
  int end = 0;
  if (brain->CopyQueueEntry(flight->Id(), &entry)) {
    if (entry.taxiPoint != 0) return entry.taxiPoint;
    end = entry.runwayEnd;
  }
  if (end == 0) end = brain->FindTakeoffRunway(true);
  if (end == 0) return 0;
  return GetNextPoint(GetPointHeaderFirstPoint(end), 0);
}

// The runway end whose list holds the point, among the airbase's headers.
int RunwayEndOfPoint(const ObjectiveClass* airbase, int point) {
  const ObjectiveClassData* data = airbase->GetObjectiveClassData();
  if (data == nullptr) return 0;
  int found = 0;
  ForEachPointHeader(data->FirstPointHeader, [&](int header) {
    const PointHeader* h = GetPointHeader(header);
    if (found == 0 && h != nullptr && h->type == kRunwayHeader && PointHeaderHolds(header, point)) found = header;
  });
  return found;
}

bool IsParkingStop(int point) {
  const int type = GetPointType(point);
  return type == PointType::taxi || type == PointType::smallPark || type == PointType::largePark ||
         type == PointType::criticalTaxi;
}

// A later slot moves along the list from the point to the slot-th parking or taxi stop after it.
int ParkingPointOfSlot(int point, int slot) {
  for (int s = 0; s < slot; ++s) {
    int next = point;
    for (int steps = 0; steps < kMaxPointSteps; ++steps) {
      const int step = GetNextPoint(next, 0);
      if (step == 0) return point;
      next = step;
      if (IsParkingStop(next)) break;
    }
    point = next;
  }
  return point;
}

bool GroundPlacement(VuEntity* airbaseEntity, VuEntity* flightEntity, int point, int slot, CampaignVehicleRecord* record) {
  auto* airbase = dynamic_cast<ObjectiveClass*>(airbaseEntity);
  auto* flight = dynamic_cast<CampBaseClass*>(flightEntity);
  ATCBrain* brain = airbase != nullptr ? airbase->GetATCBrain() : nullptr;
  if (brain == nullptr || flight == nullptr || GetPointData(point) == nullptr) return false;
  float x = 0, y = 0, rx = 0, ry = 0;
  const int end = RunwayEndOfPoint(airbase, point);
  if (GetPointType(point) == PointType::takeoff && slot <= 1 && end != 0) {
    brain->FindTakeoffPt(flight, slot, end, &x, &y);
    brain->FindRunwayPt(flight, slot, end, &rx, &ry);
  } else {
    const int park = ParkingPointOfSlot(point, slot);
    GetPointPosition(airbase, park, &x, &y);
    int reference = GetPrevStopPoint(park, 0);
    if (reference == 0) reference = GetPrevPoint(park, 0);
    GetPointPosition(airbase, reference != 0 ? reference : park, &rx, &ry);
  }
  record->x = x;
  record->y = y;
  record->heading = (rx != x || ry != y) ? std::atan2(ry - y, rx - x) : 0.0f;
  record->z = simhook::GroundLevel(x, y) - 5.0f;
  return true;
}

int FlightStartPoint(VuEntity* airbase, VuEntity* flight, int steps, bool deaggregating) {
  const ATCBrain* brain = AirbaseBrain(airbase);
  return brain != nullptr ? brain->TakeoffStartPoint(dynamic_cast<CampBaseClass*>(flight), steps, deaggregating) : -2;
}

bool HasBrain(VuEntity* airbase) { return AirbaseBrain(airbase) != nullptr; }

bool AircraftOnRunway(VuEntity* airbase, VuEntity* aircraft) {
  const ATCBrain* brain = AirbaseBrain(airbase);
  return brain != nullptr && brain->IsOnRunway(aircraft) != 0;
}

bool PointOnRunway(VuEntity* airbase, float x, float y) {
  const ATCBrain* brain = AirbaseBrain(airbase);
  return brain != nullptr && brain->FindRunwayAt(x, y) != 0;
}

bool RunwayFor(VuEntity* airbase, VuEntity* aircraft, int* runwayWord, int* oppositeWord) {
  const ATCBrain* brain = AirbaseBrain(airbase);
  if (brain == nullptr) return false;
  const int end = brain->FindBestRunway(aircraft, true);
  if (end == 0) return false;
  *runwayWord = brain->GetRunwayNumber(end);
  *oppositeWord = brain->GetRunwayNumber(brain->GetOppositeRunway(end));
  return true;
}

// The entry as the answer to a landing request reads it.
bool QueueEntryOf(VuEntity* airbase, VuEntity* aircraft, AtcQueueEntry* out) {
  ATCBrain* brain = AirbaseBrain(airbase);
  if (brain == nullptr || aircraft == nullptr) return false;
  const std::lock_guard<std::recursive_mutex> hold(brain->Lock());
  const ATCQueueEntry* entry = brain->FindQueueEntry(aircraft->Id());
  if (entry == nullptr) return false;
  constexpr uint32_t kClearedToLand = 0x400;
  const AtcPilot* pilot = AtcPilotOf(aircraft);
  out->status = entry->status;
  out->hasRunway = entry->runwayEnd != 0;
  out->aheadInQueue = entry->stackLevel > 0 ? entry->stackLevel - 1 : brain->CountLandingAhead(entry);
  float heading = 0.0f;
  float x = 0, y = 0, z = 0;
  if (pilot != nullptr) pilot->GetTrackPoint(&x, &y, &z);
  ATCBrain::GetHeadingTo(ViewOf(aircraft), x, y, &heading);
  out->headingToFly = static_cast<int>(std::lround(heading));
  out->oppositeRunwayWord = brain->GetRunwayNumber(brain->GetOppositeRunway(entry->runwayEnd));
  out->cleared = pilot != nullptr && (pilot->GetATCFlags() & kClearedToLand) != 0;
  return true;
}

void Request(VuEntity* airbase, VuEntity* aircraft, int kind) {
  // The entity lock before the brain's, as for the brain's pass (a request looks up aircraft).
  const VuScopedLock entities;
  ATCBrain* brain = AirbaseBrain(airbase);
  if (brain == nullptr || aircraft == nullptr) return;
  const VU_ID id = aircraft->Id();
  switch (kind) {
    case AtcRequest::emergencyLanding: brain->RequestEmergencyLanding(id); break;
    case AtcRequest::request6: brain->AbortApproach(id); break;
    case AtcRequest::request7: brain->SendLandingNumber(id); break;
    case AtcRequest::inject: brain->RequestStraightIn(id); break;
    case AtcRequest::takeoff: brain->RequestTakeoff(id); break;
    case AtcRequest::taxi: brain->RequestTaxi(id); break;
    default: break;
  }
}

// An aircraft's own report of its progress; a status beyond the table is refused.
void StatusChange(VuEntity* airbase, VuEntity* aircraft, int status) {
  ATCBrain* brain = AirbaseBrain(airbase);
  if (brain == nullptr || aircraft == nullptr) return;
  if (status < 0 || status >= AtcStatus::kCount) {
    LogPrint(LogCat::atc, LogLevel::warn, "atcBrain: status %d reported for aircraft %u:%u refused\n", status,
             aircraft->Id().num, aircraft->Id().creator);
    return;
  }
  brain->SetEntryStatus(aircraft->Id(), status);
}

void ResendCommand(VuEntity* airbase, VuEntity* aircraft) {
  ATCBrain* brain = AirbaseBrain(airbase);
  if (brain == nullptr || aircraft == nullptr) return;
  const std::lock_guard<std::recursive_mutex> hold(brain->Lock());
  if (ATCQueueEntry* entry = brain->FindQueueEntry(aircraft->Id())) brain->SendCmd(aircraft->Id(), entry);
}

void Resequence(VuEntity* airbase, VuEntity* aircraft) {
  if (ATCBrain* brain = AirbaseBrain(airbase); brain != nullptr && aircraft != nullptr) {
    brain->RequestEmergencyLanding(aircraft->Id());
  }
}

void StampEntry(VuEntity* airbase, VuEntity* aircraft) {
  ATCBrain* brain = AirbaseBrain(airbase);
  if (brain == nullptr || aircraft == nullptr) return;
  const std::lock_guard<std::recursive_mutex> hold(brain->Lock());
  if (ATCQueueEntry* entry = brain->FindQueueEntry(aircraft->Id())) entry->commandTime = gSimElapsedMs.load();
}

void QueueForLanding(VuEntity* airbase, VuEntity* aircraft, bool emergency) {
  ATCBrain* brain = AirbaseBrain(airbase);
  if (brain == nullptr || aircraft == nullptr) return;
  if (emergency) {
    brain->RequestEmergencyLanding(aircraft->Id());
  } else {
    brain->RequestLanding(aircraft->Id(), false);
  }
}

void InstructionCall(VuEntity* airbase, VuEntity* aircraft, int status) {
  if (ATCBrain* brain = AirbaseBrain(airbase); brain != nullptr && aircraft != nullptr) {
    brain->SendApproachVectors(aircraft->Id(), status);
  }
}

// The entity lock before the brain's: the pass looks up aircraft and sessions while holding the
// brain, and a brain ends (with its airbase) under the entity lock.
void RunBrain(VuEntity* airbase) {
  const VuScopedLock entities;
  if (ATCBrain* brain = AirbaseBrain(airbase)) brain->Update();
}

}  // namespace

namespace {

// The campaign's take-off check: without booking, whether the flight has or can get a place; with
// booking, the place reserved. An airbase without a tower lets every flight go at once.
int CheckTakeoffQueue(VuEntity* airbase, VuEntity* flightEntity, bool book) {
  ATCBrain* brain = AirbaseBrain(airbase);
  auto* flight = dynamic_cast<CampBaseClass*>(flightEntity);
  if (brain == nullptr || flight == nullptr) return 1;
  if (book) return brain->ReserveTakeoff(flight) ? 1 : 0;
  const std::lock_guard<std::recursive_mutex> hold(brain->Lock());
  return brain->FindQueueEntry(flight->Id()) != nullptr || brain->FindTakeoffRunway(true) != 0 ? 1 : 0;
}

void BookFlight(VuEntity* airbase, VuEntity* flight) {
  ATCBrain* brain = AirbaseBrain(airbase);
  if (auto* unit = dynamic_cast<CampBaseClass*>(flight); brain != nullptr && unit != nullptr) brain->ReserveTakeoff(unit);
}

VuEntity* ObjectStandingAt(float x, float y) { return FindGroundObjectNear(nullptr, x, y); }

// An airplane's place under air traffic control and the parking kind of its airframe.
bool TaxiStateOf(VuEntity* aircraft, int* taxiPoint, int* parkingKind) {
  const AtcPilot* pilot = AtcPilotOf(aircraft);
  if (pilot == nullptr) return false;
  *taxiPoint = pilot->GetCurrentTaxiPoint();
  const auto* plane = dynamic_cast<const AircraftClass*>(aircraft);
  *parkingKind = plane != nullptr && plane->theAirframe != nullptr ? plane->theAirframe->GetParkType() : PointType::smallPark;
  return true;
}

void KeepParking(VuEntity* aircraft, int point) {
  if (AtcPilot* pilot = AtcPilotOf(aircraft)) pilot->SetParkingPoint(point);
}

// The spot the aircraft's airbase keeps for it (the tower's answer when it lands).
int ScheduleEntryOf(VuEntity* airbase, VuEntity* aircraft) {
  auto* objective = dynamic_cast<ObjectiveClass*>(airbase);
  return objective != nullptr ? objective->FindAircraftScheduleEntry(aircraft) : 0;
}

// The request bits of the pilot's ATC flag byte the tower reads (am I next, anyone for the runway).
void SetRequestFlags(VuEntity* aircraft, uint32_t bits) {
  AtcPilot* pilot = AtcPilotOf(aircraft);
  if (pilot == nullptr) return;
  const uint8_t byte = pilot->GetATCFlagByte(ATCBrain::kRequestFlagByte);
  pilot->SetATCFlagByte(ATCBrain::kRequestFlagByte, static_cast<uint8_t>(byte | (bits & 0xFFu)));
}

// A command's place: the tower sends the entry's runway time in the runway field, which nothing
// can check, and the entry's runway end (0 for none) as its point.
bool RunwayAndPoint(VuEntity* airbase, uint32_t, int16_t point) {
  const ATCBrain* brain = AirbaseBrain(airbase);
  return brain != nullptr && (point == 0 || brain->RunwayIndexOf(point) >= 0);
}

}  // namespace

void AddATCBrainCampaignHooks(CampaignSimHooks& campaign) {
  campaign.takeoffQueueCheck = &CheckTakeoffQueue;
  campaign.findObjectAtPoint = &ObjectStandingAt;
  campaign.createAtcBrain = &MakeBrain;
  campaign.deleteAtcBrain = &EndBrain;
  campaign.usableRunways = &UsableRunways;
  campaign.takeoffQueuePoint = &FlightTakeoffPoint;
  campaign.groundPlacement = &GroundPlacement;
  campaign.takeoffStartPoint = &FlightStartPoint;
  campaign.aircraftTaxiState = &TaxiStateOf;
  campaign.keepParkingPoint = &KeepParking;
}

void AddATCBrainSimHooks(SimHooks& sim) { sim.runAtcBrain = &RunBrain; }

void AddATCBrainAirframeHooks(AirframeWorldHooks& world) { world.onRunway = &PointOnRunway; }

void AddATCBrainControllerHooks(ControllerHooks& controllers) {
  controllers.hasAtcBrain = &HasBrain;
  controllers.onRunway = &AircraftOnRunway;
  controllers.findRunway = &RunwayFor;
  controllers.queueEntry = &QueueEntryOf;
  controllers.atcRequest = &Request;
  controllers.atcStatusChange = &StatusChange;
  controllers.reevaluateApproach = &ResendCommand;
  controllers.resequence = &Resequence;
  controllers.resendCommand = &ResendCommand;
  controllers.stampEntry = &StampEntry;
  controllers.queueForLanding = &QueueForLanding;
  controllers.registerFlight = &BookFlight;
  controllers.instructionCall = &InstructionCall;
  controllers.scheduleEntry = &ScheduleEntryOf;
  controllers.setAtcFlags = &SetRequestFlags;
  controllers.runwayAndPoint = &RunwayAndPoint;
}

void RegisterATCBrainHooks() {
  SimHooks sim = CurrentSimHooks();
  AddATCBrainSimHooks(sim);
  SetSimHooks(sim);
  AirframeWorldHooks world = CurrentAirframeWorldHooks();
  AddATCBrainAirframeHooks(world);
  SetAirframeWorldHooks(world);
  ControllerHooks controllers = CurrentControllerHooks();
  AddATCBrainControllerHooks(controllers);
  SetControllerHooks(controllers);
}
