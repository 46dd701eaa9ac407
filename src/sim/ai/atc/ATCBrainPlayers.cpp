// The watch over aircraft on final: sent around when off the final course, moving away or with the
// runway taken, cleared to land when they lead and the runway is free.
#include <cmath>

#include "campaign/objectives/Objective.h"
#include "campaign/objectives/ObjectivePoints.h"
#include "sim/ai/atc/ATCBrain.h"
#include "sim/ai/atc/AtcPilot.h"
#include "vortlib/classtable/ClassData.h"
#include "vortlib/messages/controllers/ControllerMessages.h"

namespace {

constexpr uint32_t kClearedToLand = 0x400;
constexpr float kMovingAwayFrom = 24304.0f;  // 4 nm
constexpr float kClearanceSeconds = 81.01613f;  // 48 s at the minimum speed, ft per kt
constexpr float kNearThreshold = 500.0f;

bool Emergency(ATCStatus s) { return s >= AtcStatus::lEmergencyToBase && s <= AtcStatus::lEmergencyOnFinal; }

}  // namespace

int ATCBrain::CheckPlayerFinal(VU_ID aircraft, ATCQueueEntry* entry) {
  const std::lock_guard<std::recursive_mutex> hold(lock_);
  VortanEntity* plane = FindTraffic(aircraft);
  const int runway = entry != nullptr ? RunwayIndexOf(entry->runwayEnd) : -1;
  if (plane == nullptr || runway < 0) return 0;
  ATCRunway& r = runways_[static_cast<size_t>(runway)];
  AtcPilot* pilot = AtcPilotOf(plane);
  const AtcTraffic view = ViewOf(plane);
  const ATCQueueEntry* leader = FindLandingLeader(runway);
  float px = 0, py = 0;
  FirstPointOf(entry->runwayEnd, &px, &py);
  const float g = std::hypot(px - view.x, py - view.y);
  const PointHeader* h = GetPointHeader(entry->runwayEnd);
  const float c = g > 0.0f && h != nullptr ? ((px - view.x) * h->directionX + (py - view.y) * h->directionY) / g : -1.0f;
  const bool cleared = pilot != nullptr && (pilot->GetATCFlags() & kClearedToLand) != 0;
  bool abort = false;
  int changed = 0;
  if (g > kNearThreshold && c > -0.7071f && c < 0.939692f && !Emergency(entry->status)) {
    abort = true;
  } else if (entry->status == AtcStatus::lClearToLand && g > r.finalDistance && r.finalDistance > kMovingAwayFrom) {
    abort = true;
  } else if (g < view.minSpeed * kClearanceSeconds) {
    if (r.occupant != vuNullId && r.occupant != aircraft) {
      abort = true;
    } else if (!cleared && entry == leader) {
      if (IsOnEmergencyFinal(runway, aircraft) != 0 && plane->GetStrengthRatio() >= 1.0f) ReportViolation(aircraft);
      if (pilot != nullptr) pilot->SetATCFlags(pilot->GetATCFlags() | kClearedToLand);
      entry->status = AtcStatus::lClearToLand;
      if (pilot != nullptr) pilot->SetATCStatus(entry->status);
      SendCmd(aircraft, entry);
      changed = 1;
    } else if (!cleared && entry != leader && leader != nullptr && plane->IsEntityFlagSet(LocalFlag::flownByPlayer)) {
      const VortanEntity* first = FindTraffic(leader->aircraft);
      if (first != nullptr && std::hypot(px - first->XPos(), py - first->YPos()) > g) {
        SendLandingNumber(aircraft);
        abort = true;
      }
    }
  }
  if (abort) {
    entry->status = AtcStatus::lAborted;
    if (pilot != nullptr) pilot->SetATCStatus(entry->status);
    SendCmd(aircraft, entry);
    if (r.emergencyAircraft == aircraft) UpdateEmergencyAircraft(runway);
    if (pilot != nullptr) pilot->SetATCFlags(pilot->GetATCFlags() & ~kClearedToLand);
    r.finalDistance = 0.0f;
    return 1;
  }
  const bool nowCleared = pilot != nullptr && (pilot->GetATCFlags() & kClearedToLand) != 0;
  if (nowCleared && entry == FindLandingLeader(runway)) r.finalDistance = g;
  return changed;
}

int ATCBrain::CheckPlayerLanded(VU_ID aircraft, ATCQueueEntry* entry) {
  const std::lock_guard<std::recursive_mutex> hold(lock_);
  constexpr uint32_t kGroundFlag = 0x1;
  constexpr VU_TIME kQuietAfterLanding = 60000;
  VortanEntity* plane = FindTraffic(aircraft);
  AtcPilot* pilot = AtcPilotOf(plane);
  const int runway = entry != nullptr ? RunwayIndexOf(entry->runwayEnd) : -1;
  if (plane == nullptr || runway < 0 || !plane->OnGround()) return 0;
  if (pilot != nullptr && (pilot->GetATCFlags() & kGroundFlag) != 0) return 0;
  const ATCQueueEntry* leader = FindLandingLeader(runway);
  if (entry != leader && !Emergency(entry->status) && entry->status != AtcStatus::lLanded &&
      airbase_->GetType() == ObjectiveType::airbase) {
    ATCRadioCall call;
    call.number = 312;
    call.words[4] = 1;
    SendCall(aircraft, call);
    entry->commandTime = Now();
    ReportViolation(aircraft);
  }
  if (entry->status != AtcStatus::lLanded) {
    entry->status = AtcStatus::lLanded;
    if (pilot != nullptr) pilot->SetATCStatus(entry->status);
    SendCmd(aircraft, entry);
    output_->SendLanded(airbase_, aircraft);
  }
  if (pilot != nullptr && (pilot->GetATCFlags() & kClearedToLand) != 0) {
    runways_[static_cast<size_t>(runway)].finalDistance = 0.0f;
    pilot->SetLastTowerCall(Now() + kQuietAfterLanding);
  }
  if (pilot != nullptr) pilot->SetATCFlags(pilot->GetATCFlags() | kGroundFlag);
  return 1;
}

int ATCBrain::CheckPlayerJoinsFinal(VU_ID aircraft, ATCQueueEntry* entry) {
  const std::lock_guard<std::recursive_mutex> hold(lock_);
  constexpr float kJoinDistance = 12152.42f;  // 2 nm
  VortanEntity* plane = FindTraffic(aircraft);
  if (plane == nullptr || entry == nullptr || entry->runwayEnd == 0) return 0;
  if (entry->status == AtcStatus::lOnFinal || Emergency(entry->status)) return 0;
  const AtcTraffic view = ViewOf(plane);
  float px = 0, py = 0;
  FirstPointOf(entry->runwayEnd, &px, &py);
  const float d = std::hypot(px - view.x, py - view.y);
  const PointHeader* h = GetPointHeader(entry->runwayEnd);
  if (d >= kJoinDistance || d <= 0.0f || h == nullptr) return 0;
  const float c = ((px - view.x) * h->directionX + (py - view.y) * h->directionY) / d;
  if (c >= -0.7071f) return 0;
  const float field = FieldElevation(view);
  if (AtcPilot* pilot = AtcPilotOf(plane)) {
    pilot->SetTrackPoint(px, py, field);
    pilot->SetATCStatus(AtcStatus::lOnFinal);
  }
  entry->status = AtcStatus::lOnFinal;
  SendCmd(aircraft, entry);
  return 1;
}

void ATCBrain::WatchPlayer(VU_ID aircraft, ATCQueueEntry* entry) {
  const std::lock_guard<std::recursive_mutex> hold(lock_);
  const int runway = RunwayIndexOf(entry->runwayEnd);
  if (runway < 0) return;
  const bool emergency = runways_[static_cast<size_t>(runway)].emergencyAircraft != vuNullId;
  const auto joinOrLand = [&]() { return CheckPlayerJoinsFinal(aircraft, entry) != 0 || CheckPlayerLanded(aircraft, entry) != 0; };
  switch (entry->status) {
    case AtcStatus::lToStackPt:
    case AtcStatus::lAtStackPt:
    case AtcStatus::lHolding: joinOrLand(); break;
    case AtcStatus::lIngressing:
    case AtcStatus::lTakingPosition:
    case AtcStatus::lAborted:
    case AtcStatus::lEmerHold:
    case AtcStatus::lClearToLand: CheckPlayerLanded(aircraft, entry); break;
    case AtcStatus::lFirstLeg:
    case AtcStatus::lToBase:
    case AtcStatus::lToFinal:
      if (joinOrLand()) break;
      if (emergency && entry->stackLevel != -1) StackIt(entry);
      break;
    case AtcStatus::lOnFinal:
      if (CheckPlayerJoinsFinal(aircraft, entry) != 0) break;
      entry->stackLevel = 0;
      if (CheckPlayerFinal(aircraft, entry) == 0) CheckPlayerLanded(aircraft, entry);
      break;
    case AtcStatus::lEmergencyToBase:
    case AtcStatus::lEmergencyToFinal: CheckPlayerLanded(aircraft, entry); break;
    case AtcStatus::lEmergencyOnFinal:
      entry->stackLevel = 0;
      if (CheckPlayerFinal(aircraft, entry) == 0) CheckPlayerLanded(aircraft, entry);
      break;
    default: break;
  }
}
