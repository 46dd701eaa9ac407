// The departure requests: taxi and take-off, with the slot each aircraft of a flight gets, the
// take-over of the flight's reservation, and the calls that answer them.
#include <algorithm>

#include "campaign/entities/CampBase.h"
#include "campaign/objectives/Objective.h"
#include "campaign/objectives/ObjectivePoints.h"
#include "vortlib/classtable/ClassData.h"
#include "platform/Rand.h"
#include "app/log/LogFile.h"
#include "sim/ai/atc/ATCBrain.h"
#include "sim/ai/atc/AirbaseProximity.h"
#include "sim/core/objects/SimBase.h"
#include "sim/ai/atc/AtcPilot.h"
#include "vortlib/entities/VortanSessionEntity.h"
#include "vortlib/messages/controllers/ControllerMessages.h"
#include "vu/core/VuGroupEntity.h"
#include "vu/core/VuIterator.h"
#include "vu/core/VuSessionEntity.h"

namespace {

constexpr VU_TIME kSlotStep = 15000;
constexpr VU_TIME kPairSecondElement = 30000;
constexpr int64_t kStaleEntry = 60000;
constexpr CampaignTime kParkingHeld = 120000;
constexpr int kFlightSlots = 4;
constexpr int kGiveWayWord = 7;
constexpr uint32_t kAcknowledgeDelay = 2000;
constexpr uint32_t kInMenusDelay = 6000;

int64_t Since(VU_TIME a, VU_TIME b) { return static_cast<int32_t>(a - b); }

bool FlownByPlayer(const VuEntity* plane) {
  const auto* entity = dynamic_cast<const VortanEntity*>(plane);
  return entity != nullptr && entity->IsEntityFlagSet(LocalFlag::flownByPlayer);
}

// Whether a session whose player is in the flight has the fly state.
bool SessionOfFlightIn(const CampBaseClass* flight, uint8_t flyState) {
  VuGameEntity* game = vuLocalSessionEntity != nullptr ? vuLocalSessionEntity->Game() : nullptr;
  if (game == nullptr || flight == nullptr) return false;
  VuSessionsIterator sessions(game);
  for (VuEntity* entity = sessions.GetFirst(); entity != nullptr; entity = sessions.GetNext()) {
    const auto* session = dynamic_cast<VortanSessionEntity*>(entity);
    if (session != nullptr && session->PlayerFlightId() == flight->Id() && session->GetFlyState() == flyState) return true;
  }
  return false;
}

// The aircraft of the flight (the aircraft alone without one), by pilot slot.
std::vector<VortanEntity*> MembersOf(CampBaseClass* flight, VortanEntity* plane) {
  std::vector<VortanEntity*> members;
  for (int slot = 0; flight != nullptr && slot < kFlightSlots; ++slot) {
    if (VortanEntity* member = flight->GetComponentBySlot(slot)) members.push_back(member);
  }
  if (std::find(members.begin(), members.end(), plane) == members.end()) members.push_back(plane);
  return members;
}

// The aircraft's pilot slot; one the flight does not hold (a remote pilot's number beyond the
// flight) counts as the lead's.
int SlotOf(CampBaseClass* flight, VortanEntity* plane) {
  if (flight == nullptr) return 0;
  const int slot = flight->GetComponentSlot(plane);
  return slot > 0 && slot < kFlightSlots && flight->GetComponentBySlot(slot) == plane ? slot : 0;
}

ATCRadioCall Call(int number, uint32_t delayMs = 0) {
  ATCRadioCall call;
  call.number = number;
  call.delayMs = delayMs;
  return call;
}

}  // namespace

CampBaseClass* ATCBrain::FlightOf(const VuEntity* aircraft) {
  const VortanEntity* plane = AsVortanEntity(aircraft);
  return plane != nullptr ? AsCampBase(plane->GetCampaignObject()) : nullptr;
}

int ATCBrain::HoldReason(const ATCQueueEntry* lander) {
  if (lander == nullptr) return 0;
  if (lander->status >= AtcStatus::lEmergencyToBase) return 5;
  return 1 + platform::Rand() % 4;
}

void ATCBrain::SendHoldShortCall(VU_ID aircraft, const ATCQueueEntry* lander) {
  ATCRadioCall call = Call(95);
  call.words[4] = static_cast<int16_t>(HoldReason(lander));
  SendCall(aircraft, call);
}

void ATCBrain::SendGiveWayCall(VU_ID aircraft) {
  ATCRadioCall call = Call(95);
  call.words[4] = kGiveWayWord;
  SendCall(aircraft, call);
}

void ATCBrain::SendTaxiCall(VU_ID aircraft, const ATCQueueEntry* entry, uint32_t delayMs) {
  const int parked = CountParkedAhead(entry);
  if (parked > 0) {
    ATCRadioCall call = Call(310, delayMs);
    call.words[4] = static_cast<int16_t>(parked - 1);
    SendCall(aircraft, call);
  } else {
    SendCall(aircraft, Call(284, delayMs));
  }
}

const ATCQueueEntry* ATCBrain::AwaitedLanderEntry(int runway) const {
  if (runway < 0 || runway >= runwayCount_) return nullptr;
  const VU_ID lander = runways_[static_cast<size_t>(runway)].awaitedLander;
  return lander != vuNullId ? FindQueueEntry(lander) : nullptr;
}

// Whether an aircraft standing on the runway may roll at once on its request.
bool ATCBrain::GoesAtOnce(VortanEntity* plane, int runway, int runwayEnd, bool entering) const {
  CampBaseClass* flight = FlightOf(plane);
  if (FlownByPlayer(plane)) return true;
  if (entering && FlownByPlayer(flight) && SessionOfFlightIn(flight, FlyState::entering)) return true;
  const ATCQueueEntry* next = FindNextDeparture(runway);
  if (next == nullptr) return false;
  if (next->aircraft == plane->Id()) return true;
  const AtcPilot* pilot = AtcPilotOf(plane);
  const VuEntity* partner = pilot != nullptr ? pilot->GetElementPartner() : nullptr;
  return IsPairTakeoff(flight, runwayEnd) != 0 && partner != nullptr && next->aircraft == partner->Id();
}

// The flight's reservation (end and time, 0 when none); its entries go.
void ATCBrain::TakeReservation(CampBaseClass* flight, int* runwayEnd, VU_TIME* runwayTime) {
  *runwayEnd = 0;
  *runwayTime = 0;
  if (flight == nullptr) return;
  if (const ATCQueueEntry* reserved = FindQueueEntry(flight->Id())) {
    *runwayEnd = reserved->runwayEnd;
    *runwayTime = reserved->runwayTime;
  }
  RemoveAircraft(flight->Id());
}

void ATCBrain::RequestTakeoff(VU_ID aircraft) {
  const std::lock_guard<std::recursive_mutex> hold(lock_);
  VortanEntity* plane = FindTraffic(aircraft);
  if (plane == nullptr || !Accepts(plane) || !plane->OnGround()) return;
  if (ATCQueueEntry* entry = FindQueueEntry(aircraft)) {
    AnswerTakeoffWithEntry(plane, entry);
    return;
  }
  CampBaseClass* flight = FlightOf(plane);
  const std::vector<VortanEntity*> members = MembersOf(flight, plane);
  int end = 0;
  VU_TIME time = 0;
  TakeReservation(flight, &end, &time);
  for (VortanEntity* member : members) RemoveFromAllAirbases(member->Id());
  const int best = FindTakeoffRunway(true);
  if (end == 0) end = best;
  const int runway = RunwayIndexOf(end);
  if (time == 0) time = NextTakeoffTime(flight, runway);
  const bool pairs = IsPairTakeoff(flight, end) != 0;
  for (VortanEntity* member : members) {
    if (!member->OnGround()) continue;
    const VU_ID id = member->Id();
    const bool speaks = FlownByPlayer(member) || SlotOf(flight, member) == 0;
    if (best == 0 || runway < 0) {
      if (speaks) SendCall(id, Call(308));
      if (ATCQueueEntry* back = runway >= 0 ? AddToQueue(id, AtcStatus::tTaxiBack, end, Now()) : nullptr) SendCmd(id, back);
      continue;
    }
    const int slot = SlotOf(flight, member);
    // Pairs go element by element: the lead element at the time, the second 30 s later.
    const VU_TIME after = pairs ? (slot >= 2 ? kPairSecondElement : 0) : static_cast<VU_TIME>(slot) * kSlotStep;
    const VU_TIME at = time + after;
    ATCQueueEntry* entry = AddToQueue(id, AtcStatus::tTaxi, end, at);
    if (entry == nullptr) continue;
    if (IsOnRunwayOnGround(member) != 0 && GoesAtOnce(member, runway, end, true)) entry->status = AtcStatus::tTakeoff;
    SendCmd(id, entry);
    if (!speaks) continue;
    if (entry->status == AtcStatus::tTaxi) SendCall(id, Call(284, kAcknowledgeDelay));
    if (entry->status == AtcStatus::tHoldShort) SendHoldShortCall(id, AwaitedLanderEntry(runway));
  }
}

void ATCBrain::AnswerTakeoffWithEntry(VortanEntity* plane, ATCQueueEntry* entry) {
  const VU_ID id = plane->Id();
  const int runway = RunwayIndexOf(entry->runwayEnd);
  switch (entry->status) {
    case AtcStatus::tGiveWayToTaxiing:
    case AtcStatus::tGiveWayToParked:
    case AtcStatus::tGiveWayAtJunction: SendGiveWayCall(id); break;
    case AtcStatus::tTaxi:
    case AtcStatus::tReqTakeRunway:
    case AtcStatus::tHoldShort: {
      const ATCQueueEntry* next = FindNextDeparture(runway);
      const bool atPoint = IsAtPointOfType(plane, entry->runwayEnd, AtcStatus::tReqTakeRunway, PointType::takeRunway) != 0;
      if (FlownByPlayer(plane) && next != entry && !atPoint) {
        if (entry->status == AtcStatus::tHoldShort) {
          SendHoldShortCall(id, AwaitedLanderEntry(runway));
        } else {
          SendTaxiCall(id, entry, 0);
        }
        break;
      }
      entry->status = AtcStatus::tReqTakeRunway;
      SendCmd(id, entry);
      break;
    }
    case AtcStatus::tTakeRunway: SendCall(id, Call(HasAwaitedLander(entry->runwayEnd) != 0 ? 361 : 306)); break;
    case AtcStatus::tTakeoff: SendCall(id, Call(363)); break;
    default: break;
  }
}

// A new entry's time for a taxi request without a reservation's time; false: none can be given.
bool ATCBrain::TaxiSlotTime(CampBaseClass* flight, VortanEntity* plane, int runway, VU_TIME* time) const {
  const int slot = SlotOf(flight, plane);
  const int inSim = flight != nullptr ? flight->CountComponents() : 1;
  // A wingman follows the member in the slot before his; slot 0 has none and a slot beyond the
  // flight finds none, and such an aircraft is timed as the lead.
  VortanEntity* before = flight != nullptr && slot > 0 ? flight->GetComponentBySlot(slot - 1) : nullptr;
  const ATCQueueEntry* ahead = before != nullptr ? FindQueueEntry(before->Id()) : nullptr;
  if (ahead != nullptr) {
    *time = ahead->runwayTime + (inSim <= 2 ? kSlotStep : 1) + static_cast<VU_TIME>(slot);
    return true;
  }
  VU_TIME waypoint = 0;
  if (!FlightWaypointTime(flight, &waypoint)) return false;
  const VU_TIME spacing = inSim <= 2 ? kSlotStep : static_cast<VU_TIME>(slot) + 1;
  *time = NextTakeoffSlot(runway, waypoint, spacing);
  return true;
}

void ATCBrain::RequestTaxi(VU_ID aircraft) {
  const std::lock_guard<std::recursive_mutex> hold(lock_);
  VortanEntity* plane = FindTraffic(aircraft);
  if (plane == nullptr || !Accepts(plane) || !plane->OnGround()) return;
  AtcPilot* pilot = AtcPilotOf(plane);
  if (pilot != nullptr) pilot->SetATCFlagByte(kTaxiFlagByte, pilot->GetATCFlagByte(kTaxiFlagByte) & ~kWaitingForParked);
  ATCQueueEntry* entry = FindQueueEntry(aircraft);
  if (entry != nullptr && (Since(Now(), entry->runwayTime) < kStaleEntry || entry->status == AtcStatus::tTakeoff)) {
    AnswerTaxiWithEntry(plane, entry);
    return;
  }
  RemoveFromAllAirbases(aircraft);
  CampBaseClass* flight = FlightOf(plane);
  int end = 0;
  VU_TIME time = 0;
  TakeReservation(flight, &end, &time);
  if (end == 0) end = FindTakeoffRunway(true);
  const int runway = RunwayIndexOf(end);
  if (runway < 0) {
    SendCall(aircraft, Call(308, kAcknowledgeDelay));
    return;
  }
  if (time != 0) {
    time += static_cast<VU_TIME>(SlotOf(flight, plane)) * kSlotStep;
  } else if (!TaxiSlotTime(flight, plane, runway, &time)) {
    return;
  }
  entry = AddToQueue(aircraft, AtcStatus::tTaxi, end, time);
  if (entry == nullptr) return;
  if (IsOnRunwayOnGround(plane) != 0 && GoesAtOnce(plane, runway, end, false)) entry->status = AtcStatus::tTakeoff;
  StartGivingWay(plane, entry);
  if (airbase_ != nullptr && pilot != nullptr) airbase_->SetScheduleEntryTime(pilot->GetCurrentTaxiPoint(), Now() + kParkingHeld);
  SendCmd(aircraft, entry);
  const bool speaks = FlownByPlayer(plane) || SlotOf(flight, plane) == 0 || SessionOfFlightIn(flight, FlyState::entered);
  if (!speaks) return;
  switch (entry->status) {
    case AtcStatus::tTaxi:
      SendTaxiCall(aircraft, entry, SessionOfFlightIn(flight, FlyState::menus) ? kInMenusDelay : 0);
      MarkWaitingForParked(plane, entry);
      break;
    case AtcStatus::tGiveWayToTaxiing:
    case AtcStatus::tGiveWayToParked: SendGiveWayCall(aircraft); break;
    case AtcStatus::tHoldShort: SendHoldShortCall(aircraft, AwaitedLanderEntry(runway)); break;
    default: break;
  }
}

void ATCBrain::MarkWaitingForParked(VortanEntity* plane, const ATCQueueEntry* entry) {
  AtcPilot* pilot = AtcPilotOf(plane);
  if (pilot == nullptr || CountParkedAhead(entry) == 0) return;
  pilot->SetATCFlagByte(kTaxiFlagByte, pilot->GetATCFlagByte(kTaxiFlagByte) | kWaitingForParked);
}

void ATCBrain::StartGivingWay(VortanEntity* plane, ATCQueueEntry* entry) {
  CampBaseClass* flight = FlightOf(plane);
  if (SlotOf(flight, plane) == 0) {
    if (IsBlockedLeavingParking(plane, entry)) {
      entry->status = AtcStatus::tGiveWayToTaxiing;
    } else if (const VU_ID other = FindGiveWayAircraft(plane, entry); other != vuNullId) {
      entry->status = AtcStatus::tGiveWayToParked;
      entry->giveWayAircraft = other;
    }
    return;
  }
  VortanEntity* lead = flight != nullptr ? flight->GetComponentBySlot(0) : nullptr;
  const ATCQueueEntry* leadEntry = lead != nullptr ? FindQueueEntry(lead->Id()) : nullptr;
  if (leadEntry != nullptr &&
      (leadEntry->status == AtcStatus::tGiveWayToTaxiing || leadEntry->status == AtcStatus::tGiveWayToParked)) {
    entry->status = leadEntry->status;
  }
}

void ATCBrain::AnswerTaxiWithEntry(VortanEntity* plane, ATCQueueEntry* entry) {
  const VU_ID id = plane->Id();
  AtcPilot* pilot = AtcPilotOf(plane);
  switch (entry->status) {
    case AtcStatus::tGiveWayToTaxiing:
    case AtcStatus::tGiveWayToParked:
    case AtcStatus::tGiveWayAtJunction: SendGiveWayCall(id); break;
    case AtcStatus::tTaxi:
      if (airbase_ != nullptr && pilot != nullptr) {
        airbase_->SetScheduleEntryTime(pilot->GetCurrentTaxiPoint(), Now() + kParkingHeld);
      }
      MarkWaitingForParked(plane, entry);
      SendCall(id, Call(284));
      break;
    case AtcStatus::tHoldShort: SendHoldShortCall(id, AwaitedLanderEntry(RunwayIndexOf(entry->runwayEnd))); break;
    case AtcStatus::tTakeRunway: SendCall(id, Call(HasAwaitedLander(entry->runwayEnd) != 0 ? 361 : 306)); break;
    case AtcStatus::tTakeoff: SendCall(id, Call(363)); break;
    default: break;
  }
}

namespace {

bool IsParkingSpot(int point) {
  const int type = GetPointType(point);
  return type == PointType::smallPark || type == PointType::largePark;
}

// The point `count` stop points from p down the list (toward the runway, direction -1) or up it;
// the last one found when the list ends first.
int StopPointsFrom(int point, int direction, int count) {
  for (int i = 0; i < count; ++i) {
    const int next = direction < 0 ? GetPrevStopPoint(point, 0) : GetNextStopPoint(point, 0);
    if (next == 0) break;
    point = next;
  }
  return point;
}

// Whether an aircraft of another flight whose entry lies in the window keeps the spot's way out.
bool BlocksTheWayOut(int status, int taxiPoint, int ownPoint) {
  if (status == AtcStatus::noATC || status == AtcStatus::tReqTaxi || status == AtcStatus::tGiveWayAtJunction) return true;
  if (status >= AtcStatus::tTaxi && status <= AtcStatus::tTakeRunway) return true;
  return status == AtcStatus::tGiveWayToParked && taxiPoint <= ownPoint;
}

}  // namespace

// Blocked while traffic of another flight taxis past the parking row of this aircraft's flight:
// within two stop points either side of a spot one of its aircraft stands at.
bool ATCBrain::IsBlockedLeavingParking(const VuEntity* aircraft, const ATCQueueEntry* entry) const {
  const std::lock_guard<std::recursive_mutex> hold(lock_);
  const AtcPilot* pilot = AtcPilotOf(aircraft);
  const int own = pilot != nullptr ? pilot->GetCurrentTaxiPoint() : 0;
  const int runway = entry != nullptr ? RunwayIndexOf(entry->runwayEnd) : -1;
  if (!IsParkingSpot(own) || runway < 0) return false;
  CampBaseClass* flight = FlightOf(aircraft);
  std::vector<const VuEntity*> members = {aircraft};
  for (int slot = 0; flight != nullptr && slot < kFlightSlots; ++slot) {
    if (const VuEntity* member = flight->GetComponentBySlot(slot); member != nullptr && member != aircraft) members.push_back(member);
  }
  for (const VuEntity* member : members) {
    const AtcPilot* memberPilot = AtcPilotOf(member);
    const int spot = memberPilot != nullptr ? memberPilot->GetCurrentTaxiPoint() : 0;
    if (!IsParkingSpot(spot)) continue;
    const int low = StopPointsFrom(spot, -1, 2), high = StopPointsFrom(spot, 1, 2);
    for (const ATCQueueEntry* e = queues_[static_cast<size_t>(runway)]; e != nullptr; e = e->next) {
      if (e->taxiPoint < low || e->taxiPoint > high || e->aircraft == aircraft->Id()) continue;
      const VortanEntity* other = EntryPlane(e);
      if (other == nullptr || (flight != nullptr && EntryFlight(e) == flight)) continue;
      const AtcPilot* otherPilot = EntryPilot(e);
      const int status = otherPilot != nullptr ? otherPilot->GetATCStatus() : AtcStatusOf(other);
      if (BlocksTheWayOut(status, e->taxiPoint, own)) return true;
    }
  }
  return false;
}

namespace {

constexpr int kGiveWayLookAhead = 5;

}  // namespace

// From the spot toward the runway, the nearest ground object at each point: the flight's
// aircraft met, until as many as it has in the sim. Bounded by the point data's step cap.
ATCBrain::FlightOnTheWay ATCBrain::WalkFlightAhead(int spot, int direction, CampBaseClass* flight) const {
  FlightOnTheWay way;
  const int size = flight->CountComponents();
  std::vector<const VuEntity*> seen;
  int point = spot;
  for (int steps = 0; point != 0 && way.met < size; ++steps, point = GetPrevPoint(point, direction)) {
    if (steps >= kMaxPointSteps) {
      LogPrint(LogCat::atc, LogLevel::warn, "ATCBrain: objective %u: the way from point %d loops: walk stopped\n",
               airbase_ != nullptr ? airbase_->GetCampID() : 0u, spot);
      break;
    }
    float x = 0, y = 0;
    PointPosition(point, &x, &y);
    const SimBaseClass* object = NearestGroundObject(nullptr, x, y, false);
    if (object == nullptr || FlightOf(object) != flight || std::find(seen.begin(), seen.end(), object) != seen.end()) continue;
    seen.push_back(object);
    ++way.met;
    (IsParkingSpot(point) ? way.parked : way.elsewhere) = true;
    const ATCQueueEntry* entry = FindQueueEntry(object->Id());
    if (entry != nullptr && entry->status == AtcStatus::tTaxi) way.taxiing = true;
  }
  return way;
}

// The aircraft parked in the way toward the runway that goes first: one ahead in the departure
// order whose flight is all out in front of it, one of an earlier flight not yet queued, or one
// whose flight is already on its way out.
VU_ID ATCBrain::FindGiveWayAircraft(const VuEntity* aircraft, const ATCQueueEntry* entry) const {
  const std::lock_guard<std::recursive_mutex> hold(lock_);
  const AtcPilot* pilot = AtcPilotOf(aircraft);
  if (pilot == nullptr || entry == nullptr) return vuNullId;
  const int direction = GetTaxiDirection(entry->status);
  CampBaseClass* flight = FlightOf(aircraft);
  VU_TIME ownTime = 0;
  const bool ownWaypoint = FlightWaypointTime(flight, &ownTime);
  const int ownAhead = CountDeparturesAhead(entry);
  const auto* searcher = dynamic_cast<const SimBaseClass*>(aircraft);
  int point = pilot->GetCurrentTaxiPoint();
  for (int step = 0; step < kGiveWayLookAhead && point != 0; ++step) {
    point = GetPrevPoint(point, direction);
    if (!IsParkingSpot(point)) continue;
    float x = 0, y = 0;
    PointPosition(point, &x, &y);
    const SimBaseClass* other = NearestGroundObject(searcher, x, y, true);
    CampBaseClass* theirFlight = other != nullptr && other->IsAirplane() && AtcPilotOf(other) != nullptr ? FlightOf(other) : nullptr;
    if (theirFlight == nullptr || other == aircraft) continue;
    VU_TIME theirTime = 0;
    const bool theirWaypoint = FlightWaypointTime(theirFlight, &theirTime);
    const bool walk = theirFlight != flight && ownWaypoint && theirWaypoint;
    const FlightOnTheWay way = walk ? WalkFlightAhead(point, direction, theirFlight) : FlightOnTheWay{};
    const ATCQueueEntry* theirs = FindQueueEntry(other->Id());
    if (theirs != nullptr && theirs->status > 0) {
      const int ahead = CountDeparturesAhead(theirs);
      if (ahead != 0 && ahead < ownAhead && walk && way.met >= theirFlight->CountComponents()) return other->Id();
    } else if (theirs == nullptr && ownWaypoint && theirWaypoint && static_cast<int32_t>(theirTime - ownTime) < 0) {
      return other->Id();
    }
    if (walk && way.parked && way.elsewhere && way.taxiing) return other->Id();
  }
  return vuNullId;
}

namespace {

constexpr int kJunctionLookAhead = 5;
constexpr int kJunctionReach = 4;

bool IsStop(int point) {
  const int type = GetPointType(point);
  return type == PointType::taxi || type == PointType::criticalTaxi;
}

// One step toward the runway; where a route ends in a junction link, onto the route it joins.
int TowardRunway(int point, int direction) {
  const int previous = GetPrevPoint(point, direction);
  if (previous != 0) return previous;
  const PointData* data = GetPointData(point);
  return data != nullptr ? data->junctionLink : 0;
}

void LogLoopedWalk(const ObjectiveClass* airbase, int from) {
  LogPrint(LogCat::atc, LogLevel::warn, "ATCBrain: objective %u: the way from point %d loops: walk stopped\n",
           airbase != nullptr ? airbase->GetCampID() : 0u, from);
}

// The stop points left from p to the runway end of its route, junction links crossed.
int StopPointsLeft(const ObjectiveClass* airbase, int point, int direction) {
  const int from = point;
  int left = 0;
  for (int steps = 0; point != 0; ++steps) {
    if (steps >= kMaxPointSteps) {
      LogLoopedWalk(airbase, from);
      break;
    }
    point = TowardRunway(point, direction);
    if (IsStop(point)) ++left;
  }
  return left;
}

}  // namespace

// Traffic of another flight that goes first, taxiing on the stop points from `point` up its list.
bool ATCBrain::IsJunctionConflict(const VuEntity* aircraft, int point, const ATCQueueEntry* entry, int count) const {
  const std::lock_guard<std::recursive_mutex> hold(lock_);
  if (entry == nullptr) return false;
  const int direction = GetTaxiDirection(entry->status);
  const CampBaseClass* flight = FlightOf(aircraft);
  const int ownAhead = CountDeparturesAhead(entry);
  for (int step = 0; step < count && point != 0; ++step) {
    point = GetNextStopPoint(point, direction);
    if (GetPointType(point) != PointType::taxi) break;
    float x = 0, y = 0;
    PointPosition(point, &x, &y);
    const SimBaseClass* other = NearestGroundObject(nullptr, x, y, true);
    if (other == nullptr || other == aircraft || !other->IsAirplane() || FlightOf(other) == flight) continue;
    const int status = AtcStatusOf(other);
    if (!(status >= AtcStatus::tGiveWayToTaxiing && status <= AtcStatus::tGiveWayAtJunction) && status != AtcStatus::tTaxi) {
      continue;
    }
    const ATCQueueEntry* theirs = FindQueueEntry(other->Id());
    if (theirs != nullptr && CountDeparturesAhead(theirs) < ownAhead) return true;
  }
  return false;
}

// Each junction whose b is met walking from `from` toward the runway: the routes joining there
// from other lists than `own` are looked along. `met` is set when there is one.
bool ATCBrain::ConflictAtJunctionsAhead(const VuEntity* aircraft, const ATCQueueEntry* entry, int from, int own,
                                        bool* met) const {
  const int direction = GetTaxiDirection(entry->status);
  int point = from;
  for (int stops = 0, steps = 0; point != 0 && stops < kJunctionLookAhead; ++steps) {
    if (steps >= kMaxPointSteps) {
      LogLoopedWalk(airbase_, from);
      break;
    }
    if (airbase_->FindJunctionTarget(TaxiJunction::kTaxiway, point) == point) {
      int a = airbase_->GetFirstJunctionSource(point);
      for (int n = 0; a != 0 && n < kMaxPointSteps; ++n, a = airbase_->GetNextJunctionSource(point, a)) {
        if (PointHeaderHolds(own, a)) continue;
        *met = true;
        if (IsJunctionConflict(aircraft, a, entry, kJunctionLookAhead)) return true;
      }
    }
    point = GetPrevPoint(point, direction);
    if (IsStop(point)) ++stops;
  }
  return false;
}

// Whether an earlier departure of another flight, on its way to the route the aircraft taxis on
// (or joins next), reaches it with at least as many stop points left as the aircraft has.
bool ATCBrain::BehindEarlierTraffic(const VuEntity* aircraft, const ATCQueueEntry* entry, int current, int chain) const {
  const int direction = GetTaxiDirection(entry->status);
  int route = FindPointHeaderOfPoint(current, chain);
  // (A walk that loops ends at the step cap: the route stays the aircraft's own.)
  for (int point = current, steps = 0; point != 0 && steps < kMaxPointSteps; ++steps, point = GetPrevPoint(point, direction)) {
    const PointData* data = GetPointData(point);
    if (data != nullptr && data->junctionLink != 0) {
      route = FindPointHeaderOfPoint(data->junctionLink, chain);
      break;
    }
  }
  if (route == 0) return false;
  const int ownLeft = StopPointsLeft(airbase_, current, direction);
  const int ownAhead = CountDeparturesAhead(entry);
  const CampBaseClass* flight = FlightOf(aircraft);
  for (const ATCQueueEntry* e = queues_[static_cast<size_t>(RunwayIndexOf(entry->runwayEnd))]; e != nullptr; e = e->next) {
    if (e == entry || e->status < AtcStatus::tReqTaxi || e->status > AtcStatus::tTakeRunway) continue;
    const VortanEntity* other = EntryPlane(e);
    const AtcPilot* pilot = EntryPilot(e);
    if (other == nullptr || !other->IsAirplane() || pilot == nullptr || EntryFlight(e) == flight) continue;
    if (CountDeparturesAhead(e) >= ownAhead) continue;
    int point = pilot->GetCurrentTaxiPoint();
    for (int steps = 0; point != 0 && !PointHeaderHolds(route, point); ++steps) {
      if (steps >= kMaxPointSteps) {
        LogLoopedWalk(airbase_, pilot->GetCurrentTaxiPoint());
        point = 0;
        break;
      }
      point = TowardRunway(point, direction);
    }
    if (point != 0 && ownLeft <= StopPointsLeft(airbase_, point, direction)) return true;
  }
  return false;
}

// Giving way at a taxiway junction: to traffic coming down the route this aircraft's route joins,
// to traffic on routes that join its own ahead, and to earlier departures bound for the same route.
bool ATCBrain::CheckJunction(const VuEntity* aircraft, const ATCQueueEntry* entry) const {
  const std::lock_guard<std::recursive_mutex> hold(lock_);
  const AtcPilot* pilot = AtcPilotOf(aircraft);
  const ObjectiveClassData* data = airbase_ != nullptr ? airbase_->GetObjectiveClassData() : nullptr;
  if (pilot == nullptr || entry == nullptr || data == nullptr || RunwayIndexOf(entry->runwayEnd) < 0) return false;
  const int current = pilot->GetCurrentTaxiPoint();
  if (current == 0) return false;
  const int chain = data->FirstPointHeader;
  const int own = FindPointHeaderOfPoint(current, chain);
  const int direction = GetTaxiDirection(entry->status);
  bool met = false;
  int joined = 0;
  // Approaching the junction where its route joins another: the stop points it reaches up to J.
  const int junction = airbase_->FindJunctionSource(TaxiJunction::kTaxiway, current);
  if (junction != 0) {
    int stops = 0, point = current;
    for (int steps = 0; point > junction && stops <= kJunctionReach && steps < kMaxPointSteps; ++steps) {
      point = GetPrevPoint(point, direction);
      if (IsStop(point)) ++stops;
    }
    joined = point == junction && stops <= kJunctionReach ? airbase_->GetJunctionTarget(junction) : 0;
  }
  if (joined != 0) {
    met = true;
    const int before = GetPrevStopPoint(joined, direction);
    if (IsJunctionConflict(aircraft, before != 0 ? before : joined, entry, kJunctionLookAhead)) return true;
  }
  if (ConflictAtJunctionsAhead(aircraft, entry, current, own, &met)) return true;
  if (joined != 0) {
    const int after = GetNextPoint(joined, direction);
    if (after != 0 && ConflictAtJunctionsAhead(aircraft, entry, after, own, &met)) return true;
  }
  const int type = GetPointType(current);
  if (type != PointType::smallPark && type != PointType::largePark && !met) return false;
  return BehindEarlierTraffic(aircraft, entry, current, chain);
}
