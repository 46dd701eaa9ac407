// The route mode: the waypoint's action, the FAC check-in on the way, the wingman's follow word,
// and the full-model flyer that keeps the plan's times and orbits a waypoint reached early.
#include <algorithm>
#include <cmath>

#include "app/ConfigVars.h"
#include "campaign/entities/CampBase.h"
#include "campaign/teams/TeamRelations.h"
#include "campaign/units/air/Flight.h"
#include "sim/ai/brain/DigitalBrain.h"
#include "sim/ai/brain/WaypointRules.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/airframe/Airframe.h"
#include "sim/core/base/SimFireControl.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/core/objects/SimVehicle.h"
#include "sim/input/SimInputs.h"

using namespace waypointrules;

namespace {

VU_TIME Now() { return gSimElapsedMs.load(); }

constexpr float kPi = 3.14159265f;
constexpr VU_TIME kFacRecheckMs = 120000;
constexpr VU_TIME kLoiterAfterDepartMs = 300000;
constexpr float kFacCheckInRange = 12152.4f;
constexpr float kTenDegrees = 0.1745329f;
constexpr float kThreeDegrees = 0.05235987f;
// The landing statuses of the tower's dialogue.
constexpr int kFirstLandingStatus = 1, kLastLandingStatus = 20;
constexpr int kCasMission = 22;
constexpr int kFacMission = 19;

float Distance2(float dx, float dy) { return dx * dx + dy * dy; }

}  // namespace

bool DigitalBrain::HasCommandedValues() const { return fourFloat[0] != kNoHold; }

// Measured to the track point, not to the waypoint, so an offset or attack point set earlier in
// the frame counts. WaypointDistance2ToAircraft measures to the waypoint itself.
float DigitalBrain::WaypointDistance2() const {
  const float dx = trackX - static_cast<float>(self->XPos());
  const float dy = trackY - static_cast<float>(self->YPos());
  return Distance2(dx, dy);
}

// A waypoint without a target, or no waypoint, counts as not hostile.
bool DigitalBrain::WaypointOverHostileGround(const WayPointClass* waypoint) const {
  const CampBaseClass* target = waypoint != nullptr ? waypoint->GetWPTarget() : nullptr;
  return target != nullptr && GetRelations(self->GetCountry(), target->GetOwner()) > 3;
}

void DigitalBrain::WaypointTrackPoint(WayPointClass* waypoint) {
  float x = 0.0f, y = 0.0f, z = 0.0f;
  waypoint->GetLocation(&x, &y, &z);
  const WayPointClass* linked = LinkedWaypoint(waypoint);
  if ((waypoint->GetWPFlags() & kLinkedAltitude) != 0 && linked != nullptr) {
    const float dx = x - static_cast<float>(self->XPos()), dy = y - static_cast<float>(self->YPos());
    // Farther than a nautical mile out, the linked waypoint's altitude is flown; inside it the
    // waypoint's own z takes over. The sign flips because altitudes are positive up and z is
    // negative up.
    if (Distance2(dx, dy) > kNmFeet * kNmFeet) z = -static_cast<float>(linked->GetWPAltitude());
  }
  SetTrackPoint(x, y, z);
}

// Answers true once per mode change, because asking also records the mode. A second call in the
// same frame would get false.
bool DigitalBrain::ModeChangedForWaypoints() {
  if (waypointModeSeen == curMode) return false;
  waypointModeSeen = curMode;
  return true;
}

void DigitalBrain::ContinueLoop(WayPointClass* waypoint) {
  WayPointClass* linked = LinkedWaypoint(waypoint);
  const bool timed = (waypoint->GetWPFlags() & kTimedLoop) != 0;
  // An untimed loop ends when its departure time has passed; a timed loop is not ended by the
  // clock here. Without a linked waypoint there is nothing to return to, so the route goes on.
  if (linked == nullptr || (!timed && Passed(waypoint->GetWPDepartureTime(), Now()))) {
    SelectNextWaypoint();
    return;
  }
  ShiftLoopTimes(waypoint, linked);
  // The jump back does not go through SelectNextWaypoint: the flight is not told, no area call is
  // made and the route is not planned again. The phase reset and the waypoint's actions are
  // therefore repeated here.
  self->curWaypoint = linked;
  takeoffPhase = 0;
  WaypointActions();
}

// --- the route mode ---

void DigitalBrain::FollowWaypoints() {
  if (pullupFlag != 0) GroundCollisionCheck();
  if (self->curWaypoint == nullptr) {
    NoWaypoint();
    return;
  }
  // Runs before the steps below because it can change curWaypoint, which each of them reads again.
  if (atcStatus >= kFirstLandingStatus && atcStatus <= kLastLandingStatus) SkipToLanding();
  if (flightPosition == 0 && IsCasAction(ActionOf(self->curWaypoint))) FacStep();
  if (flightPosition != 0) FollowWordStep();
  // A true result means the attack flew the aircraft this frame, so the waypoint's own action must
  // not command it as well.
  if (GroundAttackStep()) return;
  WaypointActionStep();
}

void DigitalBrain::NoWaypoint() {
  SimFireControl* fcc = self->GetFCC();
  // In the ILS master mode the aircraft goes to altitude hold on the keyboard's throttle, and no
  // landing waypoint is looked for.
  if (fcc != nullptr && fcc->GetMasterMode() == SimFireControl::kILS) {
    self->SetAutopilot(AircraftClass::kAltitudeHold);
    throtl = gKeyboardControls.throttle;
    AttitudeHold();
    return;
  }
  for (WayPointClass* w = self->firstWaypoint; w != nullptr; w = w->GetNextWP()) {
    if (ActionOf(w) != kLandAction) continue;
    self->curWaypoint = w;
    returningToBase = true;
    AddMode(RTBMode);
    return;
  }
  AddMode(LoiterMode);
}

void DigitalBrain::SkipToLanding() {
  // Bounded by the route's length: the advance wraps at its end.
  for (int guard = 0; guard < 1000 && self->curWaypoint != nullptr; ++guard) {
    // Stops on the last waypoint too: advancing from there would wrap the route instead of
    // reaching a landing.
    if (ActionOf(self->curWaypoint) == kLandAction || self->curWaypoint->GetNextWP() == nullptr) return;
    SelectNextWaypoint();
  }
}

bool DigitalBrain::FacCheckInDue() const {
  const WayPointClass* w = self->curWaypoint;
  const WayPointClass* next = w->GetNextWP();
  FlightClass* flight = Flight();
  // A nonzero facCheckTime means the timer is already running, so this test only starts the first
  // check-in; FacStep repeats it from then on.
  if (facCheckTime != 0 || flight == nullptr) return false;
  if (flight->GetUnitMission() != kCasMission || groundTarget != nullptr || airEngage || !agStores) return false;
  if (next == nullptr || (next->GetWPFlags() & kBit0) != 0 || (atcFlags & kJoker) != 0) return false;
  if (flight->FindPackageFAC(false) == nullptr) return false;
  float x = 0.0f, y = 0.0f, z = 0.0f;
  const_cast<WayPointClass*>(w)->GetLocation(&x, &y, &z);
  return Distance2(x - static_cast<float>(self->XPos()), y - static_cast<float>(self->YPos())) <
         kFacCheckInRange * kFacCheckInRange;
}

void DigitalBrain::FacStep() {
  // Zero means no timer, so 1 is the earliest time that can be stored. It is already in the past
  // on a running clock, and the check-in follows in this same call.
  if (FacCheckInDue()) facCheckTime = 1;
  const VU_TIME now = Now();
  if (facCheckTime != 0 && Passed(facCheckTime, now)) {
    CheckInWithNearestFac(kFacRecheckMs);
    return;
  }
  // A target request is sent once, as its time is cleared afterwards. It waits for a frame without
  // a check-in, because the branch above returns.
  if (facAircraft != nullptr && facTargetRequestTime != 0 && Passed(facTargetRequestTime, now)) {
    SendFacMsg(facAircraft, 12, 0.0f);
    facTargetRequestTime = 0;
    facRetryTime = now + kFacRecheckMs;
  }
}

void DigitalBrain::CheckInWithNearestFac(VU_TIME recheck) {
  VuEntity* fac = NearestFAC();
  // The timer is set again before the result is looked at, so finding no FAC, or the same one,
  // still leads to another search after recheck milliseconds.
  facCheckTime = Now() + recheck;
  if (fac == nullptr || fac == facAircraft) return;
  // The FAC held so far gets message 2 before the new one gets message 0. The new message carries
  // 10000 on a change of FAC and 0 on a first check-in.
  const bool held = facAircraft != nullptr;
  if (held) SendFacMsg(facAircraft, 2, 0.0f);
  SendFacMsg(fac, 0, held ? 10000.0f : 0.0f);
}

void DigitalBrain::FollowWordStep() {
  if (atcStatus != 0 || flightLead == nullptr || flightLead == self) {
    followWord = false;
    return;
  }
  if (flightLead->OnGround()) {
    // The latch clears only while the lead is on the ground. Once he is airborne the word is given
    // a single time, so a word dropped later is not given back until he has landed.
    followWord = followLatch = false;
    const WayPointClass* w = self->curWaypoint;
    // Behind a lead still on the ground, a wingman in phases 1 to 3 of this waypoint loiters until
    // five minutes after its departure time.
    if (w->GetWPAction() == 2 && takeoffPhase >= 1 && takeoffPhase <= 3 &&
        !Passed(w->GetWPDepartureTime() + kLoiterAfterDepartMs, Now())) {
      AddMode(LoiterMode);
    }
    return;
  }
  if (!followLatch) followWord = followLatch = true;
}

bool DigitalBrain::GroundAttackStep() {
  WayPointClass* w = self->curWaypoint;
  WayPointClass* next = w->GetNextWP();
  if (missionType == kFacMission && groundTarget == nullptr && !groundAttack && FacHasFighter()) SetupGroundAttack(w, w);
  // The attack is set up from the waypoint before the target, within a nautical mile of it. The
  // groundAttack test keeps the setup from running again each frame.
  if ((w->GetWPFlags() & kBit3) != 0 && next != nullptr && IsAttackAction(ActionOf(next)) && !groundAttack &&
      WaypointDistance2ToAircraft(w) < kNmFeet * kNmFeet && !PlayerFccBusy()) {
    SetupGroundAttack(w, next);
  }
  // An attack already set up waits until its next weapon time is less than a second away; until
  // then the waypoint is flown.
  if (groundAttack && Until(nextAGWeaponTime, Now()) < 1000) {
    GroundAttackMode();
    return true;
  }
  return false;
}

bool DigitalBrain::PlayerFccBusy() const {
  const SimFireControl* fcc = self->GetFCC();
  return IsPlayerVehicle(self) && fcc != nullptr && fcc->GetMasterMode() != 0;
}

float DigitalBrain::WaypointDistance2ToAircraft(WayPointClass* waypoint) const {
  float x = 0.0f, y = 0.0f, z = 0.0f;
  waypoint->GetLocation(&x, &y, &z);
  return Distance2(x - static_cast<float>(self->XPos()), y - static_cast<float>(self->YPos()));
}

void DigitalBrain::WaypointActionStep() {
  WayPointClass* w = self->curWaypoint;
  const int action = ActionOf(w);
  if (action == kTakeoffAction) {
    AddMode(TakeoffMode);
    TakeOff();
  } else if (action == kRefuelAction) {
    // Flying comes first because it sets the track point that RefuelRequest measures its range
    // from.
    FlyTheWaypoint();
    RefuelRequest();
  } else if (action == kPickupAction || action == kDropoffAction) {
    AirliftWaypoint();
  } else if (action == kLandAction) {
    Land();
  } else {
    // An attack waypoint still without an attack sets one up here if re-planning is off, or on
    // missions 29 and 30 while not engaged in the air. The waypoint is flown in the same frame
    // either way.
    if (IsAttackAction(action) && Until(nextAGWeaponTime, Now()) < 1000) {
      const int mission = missionType;
      if (groundAttack) {
        GroundAttackMode();
      } else if ((atcFlags & kNoReplan) != 0 || ((mission == 29 || mission == 30) && !airEngage)) {
        SetupGroundAttack(w, w);
      }
    }
    FlyTheWaypoint();
  }
}

void DigitalBrain::FlyTheWaypoint() {
  if (airframe != nullptr && airframe->modelKind != AirframeClass::kFullModel) {
    FlyWaypointSimple();
  } else {
    FlyWaypoint();
  }
}

void DigitalBrain::RefuelRequest() {
  const float range = g_fAIRefuelRange * kNm;
  const float dx = std::fabs(trackX - static_cast<float>(self->XPos()));
  const float dy = std::fabs(trackY - static_cast<float>(self->YPos()));
  // The range is tested on each axis, so the area is a square and not a circle. Moving the phase
  // from 0 to 1 makes this a single request until the phase is reset.
  if (dx >= range || dy >= range || takeoffPhase != 0) return;
  takeoffPhase = 1;
  VuEntity* tacan = NearestTacanEntity();
  // A TACAN flight answers with its lead aircraft.
  auto* unit = dynamic_cast<CampBaseClass*>(tacan);
  VuEntity* tanker = unit != nullptr && unit->GetComponentLead() != nullptr ? unit->GetComponentLead() : tacan;
  SendTankerRequest(tanker);
}

// --- the full-model flyer ---

bool DigitalBrain::FlyWaypoint() {
  if (PlayerFccBusy()) return false;
  WayPointClass* w = self->curWaypoint;
  WaypointTrackPoint(w);
  const float wpZ = trackZ;
  // A new mode drops the arrival phase and makes the next turn start afresh, as state 1 asks
  // LevelTurn to restart.
  if (ModeChangedForWaypoints()) {
    takeoffPhase = 0;
    turnState = 1;
    waypointAltitude = -wpZ;
  }
  const float bearing = std::atan2(trackY - static_cast<float>(self->YPos()), trackX - static_cast<float>(self->XPos()));
  const float e = WrapPi(bearing - airframe->sigma);
  const float d2 = WaypointDistance2();
  // The turn's load factor grows with the heading error, between 1.25 and 2 g. With maxGs 7, an
  // error of 0.3 radians gives 0.3 * 7 * 2 / 3.14 = 1.34 g, 0.2 is raised to 1.25 and 0.5 is cut
  // to 2.
  const float u = std::clamp(std::fabs(e * maxGs * 2.0f / kPi), 1.25f, 2.0f);
  const VU_TIME now = Now();
  float knots = cornerSpeed;
  // Reached means inside kNm2 and either moving away again or very near. An arrival already begun
  // stays reached, and so does a waypoint whose departure time has passed, unless the aircraft is
  // engaged in the air and the target is not hostile.
  const bool reached = (d2 < kNm2 && (d2 > lastWaypointDist2 || d2 < kNearArrival2)) || takeoffPhase != 0 ||
                       (Passed(w->GetWPDepartureTime(), now) && (!airEngage || WaypointOverHostileGround(w)));
  if (!reached) {
    // A plan that gives no positive speed is replaced by twice the corner speed, and 200 knots is
    // the floor in both cases.
    const float planned = PlannedKnots(std::sqrt(d2), w->GetWPArrivalTime(), now);
    knots = std::max(planned > 0.0f ? planned : cornerSpeed * 2.0f, 200.0f);
  } else if ((w->GetWPFlags() & (kLoop | kTimedLoop)) != 0) {
    // This and ArriveAtWaypoint can change curWaypoint, but e, u and wpZ were worked out for the
    // old one. The new waypoint is steered for from the next frame.
    ContinueLoop(w);
  } else {
    ArriveAtWaypoint(w, wpZ);
  }
  lastWaypointDist2 = d2;
  if (curMode == RTBMode || airEngage) knots = cornerSpeed;
  if (takeoffPhase != 0) {
    OrbitAtWaypoint(wpZ);
  } else {
    SteerEnRoute(e, u, wpZ);
  }
  return MachHold(knots, self->GetKias(), 0);
}

void DigitalBrain::ArriveAtWaypoint(WayPointClass* w, float wpZ) {
  if (takeoffPhase == 0) {
    // The first frame only opens the arrival and stores the altitude to hold; leaving is judged
    // from the next frame on.
    takeoffPhase = 1;
    waypointAltitude = -wpZ;
    return;
  }
  if (Until(w->GetWPDepartureTime(), Now()) >= g_nSkipWaypointTime) return;
  const WayPointClass* next = w->GetNextWP();
  const bool nextUsable = next != nullptr && ActionOf(next) != kLandAction;
  // With g_bAGTargetWPFix on, a kBit0 waypoint holds the aircraft unless one of the other
  // conditions frees it.
  const bool free = !g_bAGTargetWPFix || (w->GetWPFlags() & kBit0) == 0 || airEngage || missionClass != 0 ||
                    curMode == RTBMode || curMode == LandingMode;
  // An orbit already in phase 3 advances even towards a landing or past the route's end; before
  // that the next waypoint must exist and not be a landing.
  if (takeoffPhase == 3 || (free && nextUsable)) SelectNextWaypoint();
}

void DigitalBrain::OrbitAtWaypoint(float wpZ) {
  const float kias = self->GetKias();
  // Phase 1 regains speed with level wings: at a corner speed of 400 knots it lasts until 320.
  // Phase 2 holds until MachHold reports the corner speed, and phase 3 is a steady 2 g turn to the
  // right.
  if (takeoffPhase == 1 && kias < 0.8f * cornerSpeed) {
    HoldAltitude(wpZ);
    MachHold(cornerSpeed, kias, 1);
    return;
  }
  if (takeoffPhase == 1) takeoffPhase = 2;
  if (takeoffPhase == 2) {
    if (MachHold(cornerSpeed, kias, 1)) {
      takeoffPhase = 3;
      LevelTurn(2.0f, 1.0f, turnState != 0);
    }
    HoldAltitude(-waypointAltitude);
    return;
  }
  LevelTurn(2.0f, 1.0f, false);
}

void DigitalBrain::SteerEnRoute(float e, float u, float wpZ) {
  // State 2 is straight flight, 1 a turn about to start and 0 a turn under way. Straight flight
  // ends beyond ten degrees of error but a turn ends only within three, and this gap keeps the
  // aircraft from switching back and forth.
  if (turnState == 2) {
    HoldAltitude(trackZ);
    YawCmd(e * self->GetVt() * 2.864789f / std::max(cornerSpeed, 1.0f));
    if (std::fabs(e) > kTenDegrees) turnState = 1;
    return;
  }
  // Taken while a turn is about to start, so it is the altitude at which the turn began.
  if (turnState == 1) waypointAltitude = -static_cast<float>(self->ZPos());
  if (e > kThreeDegrees) {
    LevelTurn(u, 1.0f, turnState != 0);
    turnState = 0;
  } else if (e < -kThreeDegrees) {
    LevelTurn(u, -1.0f, turnState != 0);
    turnState = 0;
  } else {
    turnState = 2;
    waypointAltitude = -wpZ;
  }
}
