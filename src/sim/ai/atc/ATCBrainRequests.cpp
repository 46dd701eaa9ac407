// The tower's answers to requests: landing, emergency landing, straight-in, release from the
// stack and an aborted approach, and the sequence made way for an emergency.
#include <algorithm>
#include <cmath>

#include "campaign/objectives/Objective.h"
#include "platform/Rand.h"
#include "sim/ai/atc/ATCBrain.h"
#include "sim/ai/atc/AtcPilot.h"
#include "vortlib/messages/base/RadioHooks.h"
#include "vortlib/messages/controllers/ControllerMessages.h"
#include "vortlib/messages/game/CampaignMessageHooks.h"

namespace {

// Turns each pilot request into a change in a runway queue: the aircraft gives up its old place, a
// runway end and a slot are chosen, and a new entry is added. Unless the entry is stacked, the
// pilot then gets the track point, runway and status, and a command goes out. An emergency spaces
// its slot against other emergencies only; traffic just ahead of it is then taken out to request
// again, and other landing traffic is stacked. Requests call one another while holding lock_, so
// the mutex has to be recursive.
constexpr VU_TIME kLandingSpacing = 90000;
constexpr int64_t kStraightToFinal = 120000;
constexpr VU_TIME kEmergencyGap = 120000;
constexpr int64_t kMakeWay = 60000;
constexpr float kShortFinal = 15190.0f;
constexpr float kFarEmergency = 30380.0f;
constexpr uint32_t kClearedToLand = 0x400;
constexpr int kFlightSlots = 4;

// A range test, so it holds only while the emergency statuses stay next to each other in the
// enumeration.
bool Emergency(ATCStatus s) { return s >= AtcStatus::lEmergencyToBase && s <= AtcStatus::lEmergencyOnFinal; }
// The signed difference lets a time already past come out negative: Since(1000, 4000) is -3000. It
// also stays right across a 32-bit wrap, as long as the two times are less than 2^31 apart.
int64_t Since(VU_TIME a, VU_TIME b) { return static_cast<int32_t>(a - b); }

bool FlownByPlayer(const VortanEntity* plane) {
  return plane != nullptr && plane->IsEntityFlagSet(LocalFlag::flownByPlayer);
}

// An aircraft without an AtcPilot is passed over silently; callers send the command separately.
// The entry's status must be final before this call, because it is copied to the pilot here.
void TellPilot(VuEntity* plane, const ATCQueueEntry& entry, float x, float y, float z) {
  if (AtcPilot* pilot = AtcPilotOf(plane)) {
    pilot->SetTrackPoint(x, y, z);
    pilot->SetRunway(entry.runwayEnd, entry.runwayTime);
    pilot->SetATCStatus(entry.status);
  }
}

}  // namespace

// The old place goes first, so entry pointers the caller holds for this aircraft must not be used
// afterwards. With no usable end the aircraft is told so here, and callers only have to return on
// 0.
int ATCBrain::TakeLandingRunway(VU_ID aircraft, const VuEntity* plane) {
  RemoveFromAllAirbases(aircraft);
  const int end = FindBestRunway(plane, true);
  if (end == 0) SendNoRunway(aircraft);
  return end;
}

void ATCBrain::RequestLanding(VU_ID aircraft, bool wholeFlight) {
  const std::lock_guard<std::recursive_mutex> hold(lock_);
  VortanEntity* plane = FindTraffic(aircraft);
  if (plane == nullptr || !Accepts(plane) || plane->OnGround()) return;
  // A player already in the stack is just told the landing number. Going on would remove the entry
  // and cost the player that place.
  if (const ATCQueueEntry* entry = FindQueueEntry(aircraft);
      FlownByPlayer(plane) && entry != nullptr && entry->stackLevel > 0) {
    SendLandingNumber(aircraft);
    return;
  }
  const int end = TakeLandingRunway(aircraft, plane);
  if (end == 0) return;
  const int runway = RunwayIndexOf(end);
  // The requester is first in the list, so it gets its slot before the rest of its flight.
  std::vector<VortanEntity*> members = {plane};
  VuEntity* flight = wholeFlight ? radiohooks::CampaignObject(plane) : nullptr;
  for (int slot = 0; flight != nullptr && slot < kFlightSlots; ++slot) {
    auto* member = dynamic_cast<VortanEntity*>(campaignhooks::ComponentBySlot(flight, slot));
    if (member == nullptr || member == plane || member->OnGround()) continue;
    // Every member leaves its old queue before the loop below asks for the first slot, so no stale
    // entry of the flight is there when the slots are worked out.
    RemoveFromAllAirbases(member->Id());
    members.push_back(member);
  }
  for (VortanEntity* member : members) {
    const AtcTraffic view = ViewOf(member);
    float fx = 0, fy = 0;
    FindFinalPt(view, end, &fx, &fy);
    const float side = GetApproachSide(view, end, AtcStatus::lHolding);
    // Only the aircraft that asked is estimated as requesting clearance; its flight mates are
    // estimated as holding.
    const ATCStatus estimateFor = member == plane ? AtcStatus::lReqClearance : AtcStatus::lHolding;
    const VU_TIME slot = NextLandingSlot(runway, Now() + EarliestArrival(view, end, estimateFor), kLandingSpacing);
    ATCQueueEntry* entry = AddToQueue(member->Id(), AtcStatus::lHolding, end, slot);
    if (entry == nullptr) continue;
    const ATCRunway& r = runways_[static_cast<size_t>(runway)];
    const bool emergency = r.emergencyAircraft != vuNullId;
    // During an emergency an entry not yet in the stack goes there. Without one, newcomers join a
    // stack that already has aircraft in it, so they do not overtake those waiting. Stacked
    // entries skip the approach planning below.
    if ((emergency && entry->stackLevel == 0) || (!emergency && r.stackCount > 0)) {
      StackIt(entry);
      entry->commandTime = Now();
      continue;
    }
    float x = fx, y = fy;
    // A slot less than 120000 away leaves no time for a pattern: at 119999 the aircraft goes to
    // final, at 120000 an approach is planned, through the base point when the side is negative.
    if (Since(slot, Now()) < kStraightToFinal) {
      entry->status = AtcStatus::lOnFinal;
      FirstPointOf(end, &x, &y);
    } else if (side >= 0.0f) {
      entry->status = PlanApproach(view, end, slot, fx, fy, false, &x, &y);
    } else {
      float bx = 0, by = 0;
      FindBasePt(view, end, fx, fy, &bx, &by);
      entry->status = PlanApproach(view, end, slot, bx, by, true, &x, &y);
    }
    TellPilot(member, *entry, x, y, GetPatternAltitude(view, entry->status));
    SendCmd(member->Id(), entry);
    if (entry->status != AtcStatus::lOnFinal) entry->commandTime = Now();
  }
}

void ATCBrain::RequestEmergencyLanding(VU_ID aircraft) {
  const std::lock_guard<std::recursive_mutex> hold(lock_);
  VortanEntity* plane = FindTraffic(aircraft);
  if (plane == nullptr || !Accepts(plane) || plane->OnGround()) return;
  RemoveFromOtherAirbases(aircraft);
  ATCRadioCall accepted;
  accepted.number = 36;
  accepted.words[4] = accepted.words[6] = 32767;
  if (ATCQueueEntry* entry = FindQueueEntry(aircraft)) {
    // Asking again during an emergency changes nothing in the queue. The acceptance is repeated
    // and, for three remainders out of four, a second call follows after 11000 to 15000 ms.
    if (Emergency(entry->status)) {
      accepted.words[5] = static_cast<int16_t>(GetRunwayNumber(GetOppositeRunway(entry->runwayEnd)));
      SendCall(aircraft, accepted);
      if (platform::Rand() % 4 != 0) {
        ATCRadioCall chatter;
        chatter.number = 338;
        chatter.delayMs = static_cast<uint32_t>(11 + platform::Rand() % 5) * 1000u;
        SendCall(aircraft, chatter);
      }
      return;
    }
    // An entry with runway end 0 is not in a runway queue but among the inbound ones, so it has to
    // be removed there.
    if (entry->runwayEnd != 0) {
      RemoveFromQueue(aircraft, RunwayIndexOf(entry->runwayEnd));
    } else {
      RemoveInbound(entry);
    }
  }
  const int end = FindBestRunway(plane, true);
  // The former entry is already gone at this point, so a refused aircraft keeps no earlier place.
  if (end == 0) {
    SendNoRunway(aircraft);
    return;
  }
  const int runway = RunwayIndexOf(end);
  const AtcTraffic view = ViewOf(plane);
  const float side = GetApproachSide(view, end, AtcStatus::lHolding);
  VU_TIME slot = Now() + EarliestArrival(view, end, AtcStatus::lHolding);
  ATCRunway& r = runways_[static_cast<size_t>(runway)];
  // The search starts at the runway's current emergency aircraft. If there is none, e runs out to
  // null and the first estimate stands.
  const ATCQueueEntry* e = Head(runway);
  while (e != nullptr && !(r.emergencyAircraft != vuNullId && e->aircraft == r.emergencyAircraft)) e = e->next;
  for (; e != nullptr; e = e->next) {
    if (!Emergency(e->status)) continue;
    // Ordinary traffic is ignored. With slot 100000 and emergencies at 50000, 200000 and 500000,
    // the slot moves to 170000, then to 320000; the third is more than 120000 behind that, so the
    // search stops.
    if (Since(e->runwayTime, slot + kEmergencyGap) > 0) break;
    if (Since(e->runwayTime + kEmergencyGap, slot) > 0) slot = e->runwayTime + kEmergencyGap;
  }
  ATCQueueEntry* entry = AddToQueue(aircraft, side >= 0.0f ? AtcStatus::lEmergencyToFinal : AtcStatus::lEmergencyToBase,
                                    end, slot);
  if (entry == nullptr) return;
  float x = 0, y = 0;
  FindFinalPt(view, end, &x, &y);
  if (entry->status == AtcStatus::lEmergencyToBase) FindBasePt(view, end, x, y, &x, &y);
  TellPilot(plane, *entry, x, y, GetPatternAltitude(view, AtcStatus::lToFinal));
  SendCmd(aircraft, entry);
  accepted.words[5] = static_cast<int16_t>(GetRunwayNumber(GetOppositeRunway(end)));
  SendCall(aircraft, accepted);
  // The order matters: ResequenceBehindEmergency returns at once unless emergencyAircraft is set,
  // and the landing requests it repeats go to the stack only because it is. StackLandingTraffic
  // then takes the landing traffic that stayed in the queue, and any release from the stack under
  // way is cancelled.
  UpdateEmergencyAircraft(runway);
  ResequenceBehindEmergency(runway);
  StackLandingTraffic(runway, DistanceToRunway(plane, end));
  r.stackLeaver = vuNullId;
  r.stackReleaseTime = 0;
}

void ATCBrain::RequestStraightIn(VU_ID aircraft) {
  const std::lock_guard<std::recursive_mutex> hold(lock_);
  VortanEntity* plane = FindTraffic(aircraft);
  if (plane == nullptr || !Accepts(plane) || plane->OnGround()) return;
  const int end = TakeLandingRunway(aircraft, plane);
  if (end == 0) return;
  const AtcTraffic view = ViewOf(plane);
  // The estimate is for final directly, and the stack count is not looked at, so a straight-in
  // does not join an existing stack.
  const VU_TIME slot =
      NextLandingSlot(RunwayIndexOf(end), Now() + EarliestArrival(view, end, AtcStatus::lOnFinal), kLandingSpacing);
  ATCQueueEntry* entry = AddToQueue(aircraft, AtcStatus::lOnFinal, end, slot);
  if (entry == nullptr) return;
  float x = 0, y = 0;
  FirstPointOf(end, &x, &y);
  TellPilot(plane, *entry, x, y, FieldElevation(view));
  SendCmd(aircraft, entry);
}

void ATCBrain::ReleaseFromStack(VU_ID aircraft) {
  const std::lock_guard<std::recursive_mutex> hold(lock_);
  VortanEntity* plane = FindTraffic(aircraft);
  if (plane == nullptr || !Accepts(plane) || plane->OnGround()) return;
  const int end = TakeLandingRunway(aircraft, plane);
  if (end == 0) return;
  const int runway = RunwayIndexOf(end);
  const AtcTraffic view = ViewOf(plane);
  const VU_TIME slot = NextLandingSlot(runway, Now() + EarliestArrival(view, end, AtcStatus::lToFinal), kLandingSpacing);
  ATCQueueEntry* entry = AddToQueue(aircraft, AtcStatus::lToFinal, end, slot);
  if (entry == nullptr) return;
  // -1 is neither waiting (above 0) nor unstacked (0), so StackLandingTraffic passes this entry
  // over and RequestLanding does not take it for a stacked one.
  entry->stackLevel = -1;
  runways_[static_cast<size_t>(runway)].stackLeaver = aircraft;
  float x = 0, y = 0;
  FindFinalPt(view, end, &x, &y);
  TellPilot(plane, *entry, x, y, GetPatternAltitude(view, AtcStatus::lToFinal));
  SendCmd(aircraft, entry);
  entry->commandTime = Now();
  SendApproachVectors(aircraft, AtcStatus::lToFinal);
}

void ATCBrain::AbortApproach(VU_ID aircraft) {
  const std::lock_guard<std::recursive_mutex> hold(lock_);
  VortanEntity* plane = FindTraffic(aircraft);
  if (plane == nullptr || !Accepts(plane)) return;
  AtcPilot* pilot = AtcPilotOf(plane);
  if (ATCQueueEntry* entry = FindQueueEntry(aircraft)) {
    if (entry->runwayEnd != 0) {
      const int runway = RunwayIndexOf(entry->runwayEnd);
      // A landing clearance is withdrawn along with the runway's finalDistance. The runway index
      // comes from the entry, so it is read before the entry is removed.
      if (pilot != nullptr && (pilot->GetATCFlags() & kClearedToLand) != 0) {
        pilot->SetATCFlags(pilot->GetATCFlags() & ~kClearedToLand);
        if (runway >= 0) runways_[static_cast<size_t>(runway)].finalDistance = 0.0f;
      }
      RemoveFromQueue(aircraft, runway);
    } else {
      RemoveInbound(entry);
    }
  }
  // This happens even when no entry was found, so the pilot does not keep an old status.
  if (pilot != nullptr) pilot->SetATCStatus(AtcStatus::noATC);
  ATCRadioCall call;
  call.number = 367;
  SendCall(aircraft, call);
}

void ATCBrain::ResequenceBehindEmergency(int runway) {
  const std::lock_guard<std::recursive_mutex> hold(lock_);
  if (runway < 0 || runway >= runwayCount_) return;
  const VU_ID emergency = runways_[static_cast<size_t>(runway)].emergencyAircraft;
  if (emergency == vuNullId) return;
  const ATCQueueEntry* em = Head(runway);
  while (em != nullptr && em->aircraft != emergency) em = em->next;
  if (em == nullptr) return;
  std::vector<std::pair<VU_ID, ATCStatus>> moved;
  // Walks from the emergency towards the head and stops at the first entry 60000 or more earlier.
  // For an emergency at 500000, entries at 470000 and 445000 are moved, while one at 430000 stays
  // and ends the walk.
  for (const ATCQueueEntry* p = em->prev; p != nullptr && Since(em->runwayTime, p->runwayTime) < kMakeWay; p = p->prev) {
    moved.emplace_back(p->aircraft, p->status);
  }
  // Ids and statuses were copied because removals and new requests change the list. Statuses below
  // lToStackPt are removed without a new request.
  for (const auto& [id, status] : moved) {
    RemoveFromQueue(id, runway);
    if (status >= AtcStatus::tReqTaxi) {
      RequestTakeoff(id);
    } else if (status >= AtcStatus::lToStackPt) {
      RequestLanding(id, false);
    }
  }
}

void ATCBrain::StackLandingTraffic(int runway, float emergencyDistance) {
  const std::lock_guard<std::recursive_mutex> hold(lock_);
  if (runway < 0 || runway >= runwayCount_) return;
  std::vector<ATCQueueEntry*> toStack;
  for (ATCQueueEntry* e = Head(runway); e != nullptr; e = e->next) {
    if (e->status < AtcStatus::lReqClearance || e->status > AtcStatus::lOnFinal || e->stackLevel != 0) continue;
    const VortanEntity* plane = FindTraffic(e->aircraft);
    if (plane == nullptr) continue;
    // An aircraft closer than 15190 on final may finish its landing if the emergency is at least
    // 30380 away. At 12000 it continues with the emergency at 40000, but is stacked with it at
    // 25000.
    if (e->status == AtcStatus::lOnFinal && DistanceToRunway(plane, e->runwayEnd) < kShortFinal &&
        emergencyDistance >= kFarEmergency) {
      continue;
    }
    toStack.push_back(e);
  }
  // Stacking waits until the walk is over, so a change StackIt makes to the queue cannot upset the
  // loop.
  for (ATCQueueEntry* e : toStack) StackIt(e);
}
