// The runway-queue pass: the landing traffic departures wait for, and each entry of the runway's
// queue moved along the departure sequence (taxi, hold short, line up, take-off), with the
// vanished, killed, long-overdue and departed aircraft taken out; and a closed runway's queue.
#include <cmath>

#include "app/ConfigVars.h"
#include "app/Rules.h"
#include "app/log/LogFile.h"
#include "campaign/objectives/Objective.h"
#include "campaign/objectives/ObjectivePoints.h"
#include "campaign/units/air/Flight.h"
#include "vortlib/classtable/ClassData.h"
#include "sim/ai/atc/ATCBrain.h"
#include "sim/ai/atc/AtcPilot.h"
#include "sim/core/objects/SimBase.h"
#include "vortlib/messages/controllers/ControllerMessages.h"

namespace {

// Runs one pass over a runway's queue. It first settles which landing aircraft departures must
// wait for, then takes each entry through clean-up, pending pilot requests and one step chosen by
// its status. The steps share the entry's status and the runway's awaited lander, and move an
// aircraft from giving way and taxiing to holding short, lining up and take-off. Steps and answers
// can remove entries, so an entry is looked up again by aircraft id after them. Closing a runway
// empties the same queue and makes landing traffic request again.
constexpr int64_t kDefaultPullTime = 20 * 60000;
constexpr int64_t kNonAirplaneGrace = 30000;
constexpr float kMovedNear = 100.0f;
// The line-up timer is set 30000 ahead and, once reached, leaves a window of 5000 in which
// StepLinedUp may send the aircraft back to hold short.
constexpr VU_TIME kLineUpCheck = 30000;
constexpr int64_t kLineUpWindow = 5000;
// The cosine of about 5 degrees, the largest angle between nose and runway that still counts as
// lined up.
constexpr float kAlignedCosine = 0.99619f;
constexpr float kLinedUpSlow = 5.0f;
constexpr float kLinedUpSlowWithFinal = 20.0f;
constexpr float kLandedClearOfLander = 4860.9688f;
constexpr float kLowPower = 0.8f;
constexpr int kDebugQueueLabels = 0x1;
constexpr int32_t kKilled = 0x800;

int64_t Since(VU_TIME a, VU_TIME b) { return static_cast<int32_t>(a - b); }

// Relies on the departure statuses being numbered after lCrashed.
bool Departing(ATCStatus s) { return s > AtcStatus::lCrashed; }

bool FlownByPlayer(const VortanEntity* plane) { return plane->IsEntityFlagSet(LocalFlag::flownByPlayer); }

// A rule value of zero or less does not switch the limit off; it selects the default of 20 *
// 60000.
int64_t PullTime() {
  return gCurrentRules.AiPullTime > 0 ? static_cast<int64_t>(gCurrentRules.AiPullTime) : kDefaultPullTime;
}

// Only sim objects carry the flag, so any other entity counts as not killed.
bool IsKilled(const VortanEntity* plane) {
  const auto* sim = dynamic_cast<const SimBaseClass*>(plane);
  return sim != nullptr && sim->IsSetFlag(kKilled);
}

ATCRadioCall Call(int number) {
  ATCRadioCall call;
  call.number = number;
  return call;
}

}  // namespace

// The runway index is not checked here; the caller must have done so, as ProcessRunwayQueue does.
void ATCBrain::UpdateAwaitedLander(int runway) {
  ATCRunway& r = runways_[static_cast<size_t>(runway)];
  const ATCQueueEntry* next = FindNextDeparture(runway);
  const ATCQueueEntry* leader = FindLandingLeader(runway);
  VU_ID awaited = vuNullId;
  if (next != nullptr && leader != nullptr &&
      (leader->status == AtcStatus::lOnFinal || leader->status == AtcStatus::lClearToLand ||
       leader->status == AtcStatus::lEmergencyOnFinal)) {
    const VortanEntity* out = FindTraffic(next->aircraft);
    const VortanEntity* in = FindTraffic(leader->aircraft);
    if (out != nullptr && in != nullptr && out->IsAirplane() && in->IsAirplane()) {
      // With a needed separation of 12000, a lander at 15000 on final holds nobody back, while one
      // at 9000 is awaited. One already cleared to land is awaited at any distance.
      const bool farEnough = leader->status != AtcStatus::lClearToLand &&
                             TakeoffSeparation(out, in, leader->runwayEnd) <= DistanceToRunway(in, leader->runwayEnd);
      if (!farEnough) awaited = leader->aircraft;
    }
  }
  // The message goes out only on a change, not on every pass. A switch from one lander to another
  // counts as a change.
  if (awaited == r.awaitedLander) return;
  r.awaitedLander = awaited;
  SendWaitForLanding(runway, awaited != vuNullId);
}

void ATCBrain::ProcessRunwayQueue(int runway) {
  const std::lock_guard<std::recursive_mutex> hold(lock_);
  if (runway < 0 || runway >= runwayCount_) return;
  UpdateAwaitedLander(runway);
  // An entry's step may remove it or other entries: the pass walks a copy of the ids.
  std::vector<VU_ID> ids;
  for (const ATCQueueEntry* e = Head(runway); e != nullptr; e = e->next) ids.push_back(e->aircraft);
  for (const VU_ID id : ids) {
    // The id may have lost its entry or moved to another runway during an earlier step, so both
    // are checked before the entry is used.
    ATCQueueEntry* entry = FindQueueEntry(id);
    if (entry != nullptr && RunwayIndexOf(entry->runwayEnd) == runway) ProcessQueueEntry(runway, entry);
  }
}

void ATCBrain::ProcessQueueEntry(int runway, ATCQueueEntry* entry) {
  const VU_ID id = entry->aircraft;
  const VU_TIME now = Now();
  VortanEntity* plane = FindTraffic(id);
  if (plane == nullptr) {
    RemoveFromQueue(id, runway);
    return;
  }
  if (!plane->IsAirplane()) {
    // Anything that is not an airplane takes no departure steps; its entry simply expires once it
    // is more than 30000 past its runway time.
    if (Since(now, entry->runwayTime) > kNonAirplaneGrace) RemoveFromQueue(id, runway);
    return;
  }
  AtcPilot* pilot = AtcPilotOf(plane);
  ShowQueueNumber(pilot, entry);
  // Has to run before StepDeparture, which needs the result, and only once a pass: the arrival is
  // recorded, so a second call would return false.
  const bool moved = NoteMove(plane, pilot, entry);
  // Players and aircraft with a nonzero stack level are exempt, however late they are.
  if (!FlownByPlayer(plane) && entry->stackLevel == 0 && Since(now, entry->runwayTime) > PullTime()) {
    PullFromSim(plane, pilot, runway);
    return;
  }
  if (IsKilled(plane)) {
    RemoveFromQueue(id, runway);
    return;
  }
  // The flag byte is read once for both requests. AnswerAmINext clears its bit only when the
  // answer is yes, so a refused request is answered again on the next pass.
  const uint8_t requests = pilot != nullptr ? pilot->GetATCFlagByte(kRequestFlagByte) : 0;
  if ((requests & kRunwayRequest) != 0) AnswerRunwayRequest(id);
  if ((requests & kAmINextRequest) != 0) AnswerAmINext(id);
  // Answering may have changed the queue, so the earlier pointer is not trusted.
  entry = FindQueueEntry(id);
  if (entry == nullptr) return;
  if (!StepDeparture(runway, plane, entry, moved)) return;
  if (FlownByPlayer(plane)) return;
  entry = FindQueueEntry(id);
  if (entry == nullptr) return;
  // An airborne departure no longer needs its place. Player entries never get this far.
  if (Departing(entry->status) && !plane->OnGround()) RemoveFromQueue(id, runway);
}

void ATCBrain::ShowQueueNumber(AtcPilot* pilot, const ATCQueueEntry* entry) const {
  if (pilot == nullptr || (g_nShowDebugLabels & kDebugQueueLabels) == 0) return;
  const ATCStatus s = entry->status;
  if (s >= AtcStatus::tReqTaxi && s <= AtcStatus::tTakeRunway) {
    // The label is 0 for an aircraft on the runway and otherwise its place in line, so one with
    // two departures ahead shows 3.
    pilot->SetDebugNumber(IsOnRunwayOnGround(FindTraffic(entry->aircraft)) != 0 ? 0 : CountDeparturesAhead(entry) + 1);
  } else if (s >= AtcStatus::lReqClearance && s <= AtcStatus::lEmergencyOnFinal) {
    pilot->SetDebugNumber(CountLandingAhead(entry) + 1);
  } else if (s == AtcStatus::lToStackPt || s == AtcStatus::lAtStackPt) {
    pilot->SetDebugNumber(entry->stackLevel);
  }
}

// True only on the pass in which the aircraft first comes within 100 of a new current taxi point.
// Point 0 means there is none, and a point already stored in the entry does not count again.
bool ATCBrain::NoteMove(const VortanEntity* plane, const AtcPilot* pilot, ATCQueueEntry* entry) const {
  const int point = pilot != nullptr ? pilot->GetCurrentTaxiPoint() : 0;
  if (point == 0 || point == entry->taxiPoint) return false;
  float x = 0, y = 0;
  PointPosition(point, &x, &y);
  if (std::hypot(static_cast<float>(plane->XPos()) - x, static_cast<float>(plane->YPos()) - y) >= kMovedNear) return false;
  entry->taxiPoint = point;
  return true;
}

// Departing and landing aircraft are treated alike. The taxi point's schedule entry is cleared
// first, then the queue place, and the aircraft is handed to its flight's RegisterLanding; without
// a FlightClass it only leaves the queue.
void ATCBrain::PullFromSim(VortanEntity* plane, const AtcPilot* pilot, int runway) {
  LogPrint(LogCat::atc, LogLevel::notice, "ATCBrain: aircraft %u:%u overdue in the queue: taken out of the sim\n",
           plane->Id().num, plane->Id().creator);
  if (airbase_ != nullptr && pilot != nullptr && pilot->GetCurrentTaxiPoint() != 0) {
    airbase_->SetScheduleEntryTime(pilot->GetCurrentTaxiPoint(), 0);
  }
  RemoveFromQueue(plane->Id(), runway);
  if (auto* flight = dynamic_cast<FlightClass*>(FlightOf(plane))) flight->RegisterLanding(plane);
}

void ATCBrain::GoTaxi(VU_ID aircraft, ATCQueueEntry* entry) {
  // Set before SendCmd, which is handed the entry and must find the new status in it.
  entry->status = AtcStatus::tTaxi;
  SendCmd(aircraft, entry);
  SendTaxiCall(aircraft, entry, 0);
}

// One entry's departure step; false when the entry is gone.
bool ATCBrain::StepDeparture(int runway, VortanEntity* plane, ATCQueueEntry* entry, bool moved) {
  const VU_ID id = plane->Id();
  switch (entry->status) {
    case AtcStatus::noATC:
      // An entry without a status keeps its place until its runway time is reached.
      if (Since(Now(), entry->runwayTime) >= 0) {
        RemoveFromQueue(id, runway);
        return false;
      }
      return true;
    case AtcStatus::tGiveWayToTaxiing:
    case AtcStatus::tGiveWayToParked:
    case AtcStatus::tGiveWayAtJunction: StepGiveWay(plane, entry); return true;
    case AtcStatus::tEmerStop:
      // The stop lasts as long as the runway has an emergency aircraft; after that the aircraft
      // taxis on.
      if (runways_[static_cast<size_t>(runway)].emergencyAircraft == vuNullId) {
        entry->status = AtcStatus::tTaxi;
        SendCmd(id, entry);
      }
      return true;
    case AtcStatus::tTaxi: StepTaxi(plane, entry, moved); return true;
    case AtcStatus::tReqTakeRunway: StepRequestedRunway(runway, plane, entry); return true;
    case AtcStatus::tHoldShort: StepHoldShort(runway, plane, entry); return true;
    case AtcStatus::tTakeRunway: StepLinedUp(runway, plane, entry); return true;
    // Both statuses mean the aircraft is done with the runway queue. False tells the caller not to
    // touch the entry again.
    case AtcStatus::lTaxiOff:
    case AtcStatus::tFlyOut: RemoveFromQueue(id, runway); return false;
    default: return true;
  }
}

bool ATCBrain::IsFlightLead(VortanEntity* plane) const {
  CampBaseClass* flight = FlightOf(plane);
  // An aircraft without a flight counts as its own lead and so decides for itself.
  return flight == nullptr || flight->GetComponentSlot(plane) == 0;
}

void ATCBrain::StepGiveWay(VortanEntity* plane, ATCQueueEntry* entry) {
  const VU_ID id = plane->Id();
  if (!IsFlightLead(plane)) {
    CampBaseClass* flight = FlightOf(plane);
    VortanEntity* lead = flight != nullptr ? flight->GetComponentBySlot(0) : nullptr;
    const int leadStatus = lead != nullptr ? AtcStatusOf(lead) : 0;
    // Wingmen make no checks of their own. They wait while the lead gives way to taxiing or parked
    // traffic, or has no pilot, and taxi otherwise. A lead waiting at a junction does not hold
    // them here.
    const bool waits = lead != nullptr && (AtcPilotOf(lead) == nullptr || leadStatus == AtcStatus::tGiveWayToTaxiing ||
                                           leadStatus == AtcStatus::tGiveWayToParked);
    if (!waits) GoTaxi(id, entry);
    return;
  }
  if (entry->status == AtcStatus::tGiveWayAtJunction) {
    // The mark is cleared only once the junction is free; until then the aircraft keeps waiting
    // and no new call is sent.
    if (!CheckJunction(plane, entry)) {
      entry->junctionMark = 0;
      GoTaxi(id, entry);
    }
    return;
  }
  // These two returns keep the present wait without repeating the call. Only when it has ended is
  // a new reason to wait looked for.
  if (entry->status == AtcStatus::tGiveWayToParked && StillGivingWay(plane, entry)) return;
  if (entry->status == AtcStatus::tGiveWayToTaxiing && IsBlockedLeavingParking(plane, entry)) return;
  if (const VU_ID other = FindGiveWayAircraft(plane, entry); other != vuNullId) {
    entry->status = AtcStatus::tGiveWayToParked;
    entry->giveWayAircraft = other;
    SendGiveWayCall(id);
  } else if (entry->status == AtcStatus::tGiveWayToParked && IsBlockedLeavingParking(plane, entry)) {
    // Only an aircraft that was giving way to parked traffic needs this test, because the other
    // status was already checked for a blocked exit above.
    entry->status = AtcStatus::tGiveWayToTaxiing;
    SendGiveWayCall(id);
  } else {
    GoTaxi(id, entry);
  }
}

bool ATCBrain::StillGivingWay(const VortanEntity* plane, const ATCQueueEntry* entry) const {
  constexpr float kAtPoint = 50.0f;
  constexpr float kCreeping = 2.0f;
  const VortanEntity* other = FindTraffic(entry->giveWayAircraft);
  const AtcPilot* otherPilot = AtcPilotOf(other);
  const int p = otherPilot != nullptr ? otherPilot->GetCurrentTaxiPoint() : 0;
  if (other == nullptr || p == 0) return false;
  const AtcPilot* pilot = AtcPilotOf(plane);
  const int own = pilot != nullptr ? pilot->GetCurrentTaxiPoint() : 0;
  float x = 0, y = 0;
  PointPosition(p, &x, &y);
  const float away = std::hypot(static_cast<float>(other->XPos()) - x, static_cast<float>(other->YPos()) - y);
  // The wait ends only when all three tests fail. With own point 12 and the other at point 9, 30
  // away from it and moving at 10, it is over; with own point 9 and the other's 12 it goes on.
  return own <= p || away >= kAtPoint || other->GetSpeed() <= kCreeping;
}

void ATCBrain::StepTaxi(VortanEntity* plane, ATCQueueEntry* entry, bool moved) {
  // Wingmen follow their lead's decisions in StepGiveWay, so only the lead looks for conflicts
  // while taxiing.
  if (!IsFlightLead(plane)) return;
  const VU_ID id = plane->Id();
  if (moved) {
    if (const VU_ID other = FindGiveWayAircraft(plane, entry); other != vuNullId) {
      entry->status = AtcStatus::tGiveWayToParked;
      entry->giveWayAircraft = other;
      SendGiveWayCall(id);
    }
  }
  const AtcPilot* pilot = AtcPilotOf(plane);
  const int point = pilot != nullptr ? pilot->GetCurrentTaxiPoint() : 0;
  const int type = GetPointType(point);
  // This test and the junction test below require the status still to be tTaxi, so the first
  // reason to give way wins and only one call is sent per pass.
  if (entry->status == AtcStatus::tTaxi && (type == PointType::smallPark || type == PointType::largePark) &&
      IsBlockedLeavingParking(plane, entry)) {
    entry->status = AtcStatus::tGiveWayToTaxiing;
    SendGiveWayCall(id);
  }
  if (entry->status == AtcStatus::tTaxi && moved && CheckJunction(plane, entry)) {
    const ObjectiveClassData* data = airbase_ != nullptr ? airbase_->GetObjectiveClassData() : nullptr;
    // Remembers which point header the junction wait began on; it is 0 when the airbase has no
    // class data. StepGiveWay resets it.
    entry->junctionMark = data != nullptr ? FindPointHeaderOfPoint(point, data->FirstPointHeader) : 0;
    entry->status = AtcStatus::tGiveWayAtJunction;
    SendGiveWayCall(id);
  }
}

bool ATCBrain::AtTakeRunwayPoint(const VortanEntity* plane, const ATCQueueEntry* entry) const {
  // The query always uses tReqTakeRunway, whatever status the entry has, so aircraft holding short
  // or lining up are measured in the same way.
  return IsAtPointOfType(plane, entry->runwayEnd, AtcStatus::tReqTakeRunway, PointType::takeRunway) != 0;
}

void ATCBrain::StepRequestedRunway(int runway, VortanEntity* plane, ATCQueueEntry* entry) {
  const VU_ID id = plane->Id();
  const ATCQueueEntry* next = FindNextDeparture(runway);
  const ATCQueueEntry* taker = FindNextToTakeRunway(runway, false, 0);
  // Being next for take-off or next to take the runway is enough; everyone else keeps the request
  // and waits.
  if (next != entry && taker != entry) return;
  const bool atPoint = AtTakeRunwayPoint(plane, entry);
  // A lander on its way makes an aircraft at the point hold short. One that is not at the point
  // taxis on, lander or not.
  if (HasAwaitedLander(entry->runwayEnd) != 0 || !atPoint) {
    if (HasAwaitedLander(entry->runwayEnd) != 0 && atPoint) {
      entry->status = AtcStatus::tHoldShort;
      SendCmd(id, entry);
      SendHoldShortCall(id, FindLandingLeader(runway));
    } else {
      GoTaxi(id, entry);
    }
    return;
  }
  // Asked only after the position check, because a yes already tells the pilot he is next and
  // clears his request.
  if (AnswerAmINext(id) != 0) {
    entry->status = AtcStatus::tTakeRunway;
    SendCmd(id, entry);
  } else {
    entry->status = AtcStatus::tHoldShort;
    SendCmd(id, entry);
    SendHoldShortCall(id, FindLandingLeader(runway));
  }
}

void ATCBrain::StepHoldShort(int runway, VortanEntity* plane, ATCQueueEntry* entry) {
  // Stricter than StepRequestedRunway: only the next departure itself may leave the hold, and only
  // with no lander awaited.
  if (FindNextDeparture(runway) != entry || HasAwaitedLander(entry->runwayEnd) != 0) return;
  if (AnswerAmINext(plane->Id()) == 0) return;
  if (AtTakeRunwayPoint(plane, entry)) {
    entry->status = AtcStatus::tTakeRunway;
    SendCmd(plane->Id(), entry);
  } else {
    GoTaxi(plane->Id(), entry);
  }
}

void ATCBrain::StepLinedUp(int runway, VortanEntity* plane, ATCQueueEntry* entry) {
  const VU_ID id = plane->Id();
  const VU_TIME now = Now();
  const bool awaited = HasAwaitedLander(entry->runwayEnd) != 0;
  const bool onRunway = IsOnRunwayOnGround(plane) != 0;
  // Armed at 100000, the timer stands at 130000. The test below can pass from 130000 to 135000,
  // and at 135001 the timer moves on to 165001. A timer left far in the past is re-armed the same
  // way.
  if (Since(now, entry->lineUpTimer) > kLineUpWindow) entry->lineUpTimer = now + kLineUpCheck;
  // Sends back only an aircraft that has stopped at the point without entering the runway. One
  // already on it carries on with the take-off checks.
  if (Since(now, entry->lineUpTimer) >= 0 && awaited && !onRunway && plane->GetSpeed() == 0.0f &&
      AtTakeRunwayPoint(plane, entry)) {
    entry->status = AtcStatus::tHoldShort;
    SendCmd(id, entry);
    SendHoldShortCall(id, FindLandingLeader(runway));
    return;
  }
  const PointHeader* end = GetPointHeader(entry->runwayEnd);
  const float heading = end != nullptr ? static_cast<float>(end->heading) * 3.14159265f / 180.0f : 0.0f;
  const float slow = IsLandingOnFinal(entry->runwayEnd) != 0 ? kLinedUpSlowWithFinal : kLinedUpSlow;
  // Comparing the cosine avoids trouble at north: a yaw of 359 degrees against a heading of 1 is 2
  // degrees off, not 358. The speed limit rises from 5 to 20 with traffic on final, so take-off
  // need not wait for a near stop.
  if (std::cos(plane->Yaw() - heading) <= kAlignedCosine || !onRunway || plane->GetSpeed() >= slow) return;
  const float landed = DistanceToNearestLanded(plane, runway);
  // A distance of 0 is taken as nobody in the way. A spacing setting of 0 turns the distance test
  // off, so then the runway must be empty, or a lander awaited and the landed aircraft beyond
  // 4860.9688.
  const bool groundSpaced = landed == 0.0f || (g_fATCGroundSpacing != 0.0f && landed > g_fATCGroundSpacing * kFeetPerNm);
  if (!groundSpaced && !(awaited && landed > kLandedClearOfLander)) return;
  const float rolling = DistanceToNearestRolling(plane, runway, entry->runwayEnd);
  // The same convention for aircraft rolling ahead: with a spacing setting of 0, this one waits
  // until none is left.
  if (rolling == 0.0f || (g_fATCTakeoffSpacing != 0.0f && rolling >= g_fATCTakeoffSpacing * kFeetPerNm)) {
    entry->status = AtcStatus::tTakeoff;
    SendCmd(id, entry);
  }
}

// Returns 1 only when this aircraft may take the runway now, and then sends mYouAreNext. The
// entry's status is left alone; the Step methods that call this set it.
int ATCBrain::AnswerAmINext(VU_ID aircraft) {
  const std::lock_guard<std::recursive_mutex> hold(lock_);
  VortanEntity* plane = FindTraffic(aircraft);
  ATCQueueEntry* entry = FindQueueEntry(aircraft);
  const int runway = entry != nullptr ? RunwayIndexOf(entry->runwayEnd) : -1;
  if (plane == nullptr || runway < 0) return 0;
  CampBaseClass* flight = FlightOf(plane);
  const int allowed = IsPairTakeoff(flight, entry->runwayEnd) != 0 ? 2 : 1;
  int lining = 0;
  for (const ATCQueueEntry* e = Head(runway); e != nullptr; e = e->next) {
    if (e->status == AtcStatus::tTakeRunway) ++lining;
    if (e->status != AtcStatus::tTakeoff) continue;
    const auto* other = dynamic_cast<const SimBaseClass*>(FindTraffic(e->aircraft));
    // An aircraft cleared for take-off still fills a place while it sits on the runway below 0.8
    // power. Once it has powered up it is no longer counted.
    if (other != nullptr && other->IsAirplane() && IsOnRunwayOnGround(other) != 0 && other->GetPowerLevel() < kLowPower) {
      ++lining;
    }
  }
  const int slot = flight != nullptr ? flight->GetComponentSlot(plane) : 0;
  const bool elementLead = slot == 0 || slot == 2;
  // Leads of either pair, slots 0 and 2, need the runway to themselves. In a pair take-off slot 1
  // may join its lead, since one lining up is below the two allowed, while slot 2 is refused until
  // both are gone.
  if (elementLead && (lining > 0 || GetTakeRunwayAircraft(entry->runwayEnd) != vuNullId)) return 0;
  if (lining >= allowed) return 0;
  if (FindNextToTakeRunway(runway, true, allowed - 1) != entry) return 0;
  if (AtcPilot* pilot = AtcPilotOf(plane)) {
    // Masks out just the answered request, so the other bits in the byte survive.
    pilot->SetATCFlagByte(kRequestFlagByte, static_cast<uint8_t>(pilot->GetATCFlagByte(kRequestFlagByte) & ~kAmINextRequest));
  }
  SendOneOffCmd(aircraft, entry, AtcStatus::mYouAreNext);
  return 1;
}

int ATCBrain::IsTakeRunwayClear(const VuEntity* aircraft, int pointType, int runwayEnd, ATCStatus status) const {
  const std::lock_guard<std::recursive_mutex> hold(lock_);
  const int runway = RunwayIndexOf(runwayEnd);
  if (aircraft == nullptr || runway < 0) return 0;
  if (IsAtPointOfType(aircraft, runwayEnd, status, pointType) == 0 || HasAwaitedLander(runwayEnd) != 0) return 0;
  const AtcPilot* pilot = AtcPilotOf(aircraft);
  const VuEntity* partner = pilot != nullptr ? pilot->GetElementPartner() : nullptr;
  const bool pairs = partner != nullptr && IsPairTakeoff(FlightOf(aircraft), runwayEnd) != 0;
  // The partner is read only when pairs is true, which already guarantees that it is not null.
  const auto mayShare = [&](VU_ID other) {
    return other == aircraft->Id() || (pairs && other == partner->Id());
  };
  const VU_ID taker = runways_[static_cast<size_t>(runway)].runwayTaker;
  if (taker != vuNullId && !mayShare(taker)) return 0;
  for (const ATCQueueEntry* e = queues_[static_cast<size_t>(runway)]; e != nullptr; e = e->next) {
    if (mayShare(e->aircraft)) continue;
    // Someone taking the runway blocks it wherever he is, whereas the statuses below block it only
    // while the aircraft is really on the runway.
    if (e->status == AtcStatus::tTakeRunway) return 0;
    const bool onRunwayStatus =
        e->status == AtcStatus::tTakeoff || e->status == AtcStatus::lLanded || e->status == AtcStatus::lTaxiOff;
    if (onRunwayStatus && IsOnRunwayOnGround(FindTraffic(e->aircraft)) != 0) return 0;
  }
  return 1;
}

void ATCBrain::ResetTakeRunway(VU_ID aircraft, int runwayEnd) {
  const std::lock_guard<std::recursive_mutex> hold(lock_);
  const int runway = RunwayIndexOf(runwayEnd);
  if (runway < 0) return;
  ATCQueueEntry* entry = FindQueueEntry(aircraft);
  const bool here = entry != nullptr && entry->runwayEnd != 0 && RunwayIndexOf(entry->runwayEnd) == runway;
  // An aircraft already queued for this runway keeps its entry and runway time; otherwise it is
  // added with the present time as its slot.
  if (!here) entry = AddToQueue(aircraft, AtcStatus::tTakeRunway, runwayEnd, Now());
  if (entry == nullptr) return;
  entry->status = AtcStatus::tTakeRunway;
  // Written again because the match above is on the runway index, not on the end itself.
  entry->runwayEnd = runwayEnd;
}

void ATCBrain::CloseRunway(int runway) {
  const std::lock_guard<std::recursive_mutex> hold(lock_);
  if (runway < 0 || runway >= runwayCount_) return;
  // The ids are copied because removals and repeated landing requests change the queue during the
  // loop; each one is checked again before use.
  std::vector<VU_ID> ids;
  for (const ATCQueueEntry* e = Head(runway); e != nullptr; e = e->next) ids.push_back(e->aircraft);
  for (const VU_ID id : ids) {
    ATCQueueEntry* e = FindQueueEntry(id);
    if (e == nullptr || RunwayIndexOf(e->runwayEnd) != runway) continue;
    const ATCStatus status = e->status;
    VortanEntity* plane = FindTraffic(id);
    // Must go out before the removal, as the command needs the entry. The status was copied for
    // the same reason.
    if (status != AtcStatus::noATC && plane != nullptr && status >= AtcStatus::tReqTaxi) SendOneOffCmd(id, e, AtcStatus::tTaxiBack);
    RemoveFromQueue(id, runway);
    if (status == AtcStatus::noATC || plane == nullptr) continue;
    if (status < AtcStatus::tReqTaxi) {
      // The aircraft asks as a single, so its flight mates are not pulled into the request; those
      // in this queue get their own turn.
      RequestLanding(id, false);
    } else if (IsFlightLead(plane)) {
      // Each departing aircraft got its own taxi-back command, but the radio call goes to the lead
      // alone.
      SendCall(id, Call(308));
    }
  }
}
