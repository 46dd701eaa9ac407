// The landing mode's frame: the prologue (the hostile-territory and no-tower fallbacks, the dry
// tank on the wheels, lights and master arm), the status table's dispatch and gear rule, and the
// statuses that ask the tower for a place in the sequence.
#include <cmath>
#include <cstdio>

#include "app/ConfigVars.h"
#include "campaign/entities/CampBase.h"
#include "campaign/entities/Find.h"
#include "campaign/map/WayPoint.h"
#include "campaign/objectives/ObjectivePoints.h"
#include "campaign/teams/TeamRelations.h"
#include "sim/ai/atc/ATCBrain.h"
#include "sim/ai/brain/DigitalBrain.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/airframe/Airframe.h"
#include "sim/core/base/SimHooks.h"
#include "sim/core/base/SimStores.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/core/objects/SimVehicle.h"
#include "vortlib/classtable/ClassData.h"
#include "vortlib/messages/controllers/ControllerMessages.h"

namespace {

constexpr float kNmFeet = 6076.211f;
constexpr float kDegreesToRadians = 0.01745329f;
constexpr uint8_t kLandAction = 7;
constexpr float kLandingWaypointReach = 3000.0f;
constexpr float kStoppedSpeed = 5.0f;
constexpr uint32_t kReleaseSpot = 4;
constexpr int kHostileRelation = 4;
constexpr int kUnfriendlyRelation = 3;
// Squared distances to the airbase: the clearance request (177,671 ft), the repeat's near range
// (106,767 ft) and the taking-position range (64,448 ft).
constexpr float kClearanceRange2 = 31566891008.0f;
constexpr float kNearRepeatRange2 = 11399154688.0f;
constexpr float kPositionRange2 = 4153538304.0f;
// Squared as well: about 3,038 ft.
constexpr float kAbortReach2 = 9230085.0f;
constexpr float kTrailClose = 6076.0f;
// Height change per foot of distance: 10,000 ft along it is about 524 ft.
constexpr float kGlidePath = 0.05240778f;
constexpr VU_TIME kRepeatMs = 90000, kFarRepeatMs = 45000, kFirstRequestMs = 30000;

VU_TIME Now() { return gSimElapsedMs.load(); }
// Both times are widened to signed 64 bits, since an unsigned difference would wrap for a time
// still ahead. At clock 1000 a timer of 31000 gives -30000, not passed; a timer equal to the clock
// counts as passed.
bool Passed(VU_TIME time) { return static_cast<int64_t>(Now()) - static_cast<int64_t>(time) >= 0; }

}  // namespace

// Without an airframe both limits are zero, and so is any speed the statuses derive from them.
float DigitalBrain::Vmin() const { return airframe != nullptr ? airframe->minVcas : 0.0f; }
float DigitalBrain::Vmax() const { return airframe != nullptr ? airframe->maxVcas : 0.0f; }

// Takes calibrated knots and returns true airspeed in feet per second. Without an airframe the
// knots are only converted, with no correction for altitude.
float DigitalBrain::Tas(float knots) const {
  return airframe != nullptr ? airframe->CalcTrueAirspeedKnots(knots) * kKnotInFps : knots * kKnotInFps;
}

// The ground is sampled at the position plus its deltas, not directly below, so that rising
// terrain is met before the aircraft is over it.
float DigitalBrain::GroundAhead() const {
  const auto x = static_cast<float>(self->XPos() + self->XDelta());
  const auto y = static_cast<float>(self->YPos() + self->YDelta());
  return simhook::GroundLevel(x, y);
}

// Left squared to spare the root, so compare it only with the squared ranges above. A null airbase
// gives 0, which would read as being in range; LandingPrologue and NoAtcStatus turn null away
// before the distance is used.
float DigitalBrain::AirbaseDistance2(VuEntity* airbase) const {
  if (airbase == nullptr) return 0.0f;
  const auto dx = static_cast<float>(airbase->XPos() - self->XPos());
  const auto dy = static_cast<float>(airbase->YPos() - self->YPos());
  return dx * dx + dy * dy;
}

// Waypoint following without the landing: the flyer of the current waypoint, or the route's
// answer to having none.
void DigitalBrain::FollowRouteOnly() {
  if (self->curWaypoint != nullptr) {
    FlyTheWaypoint();
  } else {
    NoWaypoint();
  }
}

// A player's aircraft also counts while the combat autopilot has it.
bool DigitalBrain::IsAiFlown() const {
  return !IsPlayerVehicle(self) || self->autopilotType == AircraftClass::kCombatAP;
}

// The status is stored before the message goes out. Several callers pass flightPosition == 0 as
// send, so wingmen change status silently and the lead alone speaks to the tower.
void DigitalBrain::ChangeStatus(int status, bool send) {
  atcStatus = status;
  if (send) SendATCMsg(status);
}

// The prologue must run first: it fills both altitudes and refreshes the runway data the statuses
// read. When it returns false it has already dealt with the frame, and neither the status nor the
// gear rule runs. The gear rule comes last so that it acts on the status a handler has just set.
void DigitalBrain::Land() {
  VuEntity* airbase = LandingAirbase();
  float gz = 0.0f, sz = 0.0f;
  if (!LandingPrologue(airbase, &gz, &sz)) return;
  LandingStatus(airbase, gz, sz);
  SetGearForStatus();
}

bool DigitalBrain::LandingPrologue(VuEntity* airbase, float* groundZ, float* statusZ) {
  if (airbase == nullptr || airbaseRange > static_cast<float>(g_nLandingModeDist) * kNmFeet) {
    // Applies only with no airbase or one beyond the landing distance. Far out but not over
    // hostile land, the method carries on to the tower check.
    if (GetRelations(TerritoryOwner(airbase), self->GetCountry()) >= kHostileRelation) {
      FollowRouteOnly();
      return false;
    }
  }
  const auto* base = dynamic_cast<const CampBaseClass*>(airbase);
  // A null airbase fails here too, because the cast of null is null. Past this block the airbase
  // is a real objective with a tower.
  if (base == nullptr || !base->IsObjective() || !AirbaseHasTower(airbase)) {
    const WayPointClass* w = self->curWaypoint;
    // With no tower to talk to, arrival is judged by the track point. A computer-flown aircraft on
    // a landing waypoint that is within 3,000 ft of it is registered as landed without flying an
    // approach; others keep following the route.
    const float dx = trackX - static_cast<float>(self->XPos()), dy = trackY - static_cast<float>(self->YPos());
    if (w != nullptr && w->GetWPAction() == kLandAction && !IsPlayerVehicle(self) &&
        dx * dx + dy * dy < kLandingWaypointReach * kLandingWaypointReach) {
      RegisterLanding();
    } else {
      FollowRouteOnly();
    }
    return false;
  }
  if (self->OnGround() && airframe != nullptr && airframe->fuel <= 0.0f && self->GetVt() < kStoppedSpeed) {
    // The parking place is given up before the aircraft is registered as landed. A player's
    // aircraft is not registered and goes on through the rest of the frame.
    if (parkingPoint != 0) SendParkingMessage(kReleaseSpot, parkingPoint);
    if (!IsPlayerVehicle(self)) {
      RegisterLanding();
      return false;
    }
  }
  if ((static_cast<uint32_t>(g_nShowDebugLabels) & 0x1u) != 0) {
    char text[64];
    std::snprintf(text, sizeof text, "CurTaxiPt: %d ParkPt: %d", curTaxiPoint, parkingPoint);
    ShowLabel(text);
  }
  // Index 0 means no runway is assigned. The alignment and hold times are then zeroed, so values
  // from an earlier runway cannot steer the holding logic.
  if (rwIndex != 0) {
    runwayAlignment = TowerAlignment(rwIndex, atcStatus);
    TowerHoldTimes(&holdTimeFirst, &holdTimeSecond);
  } else {
    runwayAlignment = 0.0f;
    holdTimeFirst = holdTimeSecond = 0;
  }
  *groundZ = GroundAhead();
  *statusZ = TowerAltitude(atcStatus);
  const bool engineOff = airframe != nullptr && airframe->IsSet(AirframeClass::EngineOff);
  // The test is a range over the enumerators, so it depends on their order in AtcStatus. A status
  // inserted between these two would take on the lights rule, and possibly the master arm rule
  // below.
  if (atcStatus >= AtcStatus::lToStackPt && atcStatus <= AtcStatus::lEmergencyOnFinal && !self->OnGround() &&
      !engineOff && IsAiFlown()) {
    self->exteriorLights |= AircraftClass::kLightsOn | AircraftClass::kAntiCollision;
  }
  SimStores* sms = self->GetSMS();
  // Tested every frame of the landing mode, so stores armed again during the approach go back to
  // safe on the next pass.
  if (curMode == LandingMode && atcStatus >= AtcStatus::lTakingPosition && atcStatus <= AtcStatus::lEmergencyOnFinal &&
      sms != nullptr && sms->GetMasterArm() != SimStores::kSafe) {
    sms->SetMasterArm(SimStores::kSafe);
  }
  return true;
}

// One handler runs per frame. If it changes atcStatus, the handler of the new status first runs on
// the next frame, so a handler must leave the track point and timer ready for its successor. A
// status not listed does nothing.
void DigitalBrain::LandingStatus(VuEntity* airbase, float gz, float sz) {
  switch (atcStatus) {
    case AtcStatus::noATC: NoAtcStatus(airbase, gz, sz); break;
    case AtcStatus::lToStackPt: case AtcStatus::lAtStackPt: StackStatus(gz, sz); break;
    case AtcStatus::lReqClearance: case AtcStatus::lReqEmerClearance: ClearanceStatus(airbase, gz, sz); break;
    case AtcStatus::lRequestInject: InjectStatus(gz, sz); break;
    case AtcStatus::lIngressing: IngressStatus(airbase, gz, sz); break;
    case AtcStatus::lTakingPosition: TakingPositionStatus(airbase, gz, sz); break;
    case AtcStatus::lAborted: AbortedStatus(gz, sz); break;
    case AtcStatus::lEmerHold: EmerHoldStatus(gz, sz); break;
    case AtcStatus::lHolding: HoldingStatus(gz, sz); break;
    case AtcStatus::lFirstLeg: FirstLegStatus(gz, sz); break;
    case AtcStatus::lToBase: case AtcStatus::lEmergencyToBase: BaseStatus(gz, sz); break;
    case AtcStatus::lToFinal: case AtcStatus::lEmergencyToFinal: ToFinalStatus(gz, sz); break;
    case AtcStatus::lOnFinal: case AtcStatus::lEmergencyOnFinal: FinalApproach(gz, sz); break;
    case AtcStatus::lLanded: RollOut(); break;
    case AtcStatus::lTaxiOff: TaxiToParking(); break;
    default: break;
  }
}

void DigitalBrain::SetGearForStatus() {
  if (airframe == nullptr) return;
  switch (atcStatus) {
    case AtcStatus::lToStackPt: case AtcStatus::lAtStackPt: case AtcStatus::lReqClearance:
    case AtcStatus::lReqEmerClearance: case AtcStatus::lAborted: case AtcStatus::lEmerHold: case AtcStatus::lHolding:
      airframe->gearHandle = -1.0f;
      break;
    case AtcStatus::lRequestInject: airframe->gearHandle = 1.0f; break;
    // Other statuses leave the handle where it was.
    default: break;
  }
}

// The final approach point at the altitude of the status.
void DigitalBrain::FinalPointAt(int status) {
  float x = 0.0f, y = 0.0f;
  // Needs rwIndex to be chosen already. The altitude comes from the status passed in, which may be
  // the one about to be entered and not the current one.
  TowerFinalPt(rwIndex, &x, &y);
  SetTrackPoint(x, y, TowerAltitude(status));
}

// Tries the airbase given, then the route's landing waypoint, then the nearest friendly one. Each
// change is stored in airbaseId as well, because LandingAirbase is asked again later. If nothing
// is found the pointer ends null and the id empty.
void DigitalBrain::ChooseLandingAirbase(VuEntity** airbase) {
  const auto unusable = [this](VuEntity* base) {
    const auto* camp = dynamic_cast<const CampBaseClass*>(base);
    // The cast gives null for a missing base and for one that is no campaign base, so the owner is
    // read only from a valid object.
    return camp == nullptr || GetRelations(camp->GetOwner(), self->GetCountry()) >= kUnfriendlyRelation ||
           UsableRunways(base) <= 0;
  };
  if (!unusable(*airbase)) return;
  for (const WayPointClass* w = self->firstWaypoint; w != nullptr; w = w->GetNextWP()) {
    // The loop runs to the end of the route, so the last landing waypoint wins. With none,
    // airbaseId is unchanged.
    if (w->GetWPAction() == kLandAction) airbaseId = w->GetWPTargetID();
  }
  *airbase = LandingAirbase();
  if (!unusable(*airbase)) return;
  int16_t gx = 0, gy = 0;
  self->GetLocation(&gx, &gy);
  CampBaseClass* nearest = FindNearestFriendlyAirbase(self->GetCountry(), gx, gy);
  airbaseId = nearest != nullptr ? nearest->Id() : VU_ID{};
  *airbase = nearest;
}

void DigitalBrain::NoAtcStatus(VuEntity* airbase, float gz, float sz) {
  // The handler's own copy of the pointer is updated; the next frame finds the new choice through
  // airbaseId.
  ChooseLandingAirbase(&airbase);
  if (airbase == nullptr) {
    FollowRouteOnly();
    return;
  }
  rwIndex = FindBestRunway(AirbaseBrain(LandingAirbase()), 0);
  FinalPointAt(atcStatus);
  CalcTurnDistance();
  // ClearanceStatus waits on this timer, so its first repeat comes no sooner than 30 seconds after
  // this frame.
  waitTimer = Now() + kFirstRequestMs;
  ApproachControl(Tas(1.2f * Vmin()));
  // In any other mode the status stays noATC, and the choice of airbase and runway is made again
  // next frame.
  if (curMode == LandingMode || curMode == TakeoffMode || curMode == WaypointMode || curMode == RTBMode) {
    if (AirbaseDistance2(airbase) < kClearanceRange2) {
      ChangeStatus(AtcStatus::lReqClearance, flightPosition == 0);
    } else {
      ChangeStatus(AtcStatus::lIngressing, true);
    }
  }
  KeepMinAltitude(gz, sz);
}

void DigitalBrain::ClearanceStatus(VuEntity* airbase, float gz, float sz) {
  if (Passed(waitTimer)) {
    // The runway is chosen afresh at each repeat, and the track point and turn distance are
    // rebuilt from it because they depend on the index.
    rwIndex = FindBestRunway(AirbaseBrain(LandingAirbase()), 0);
    FinalPointAt(atcStatus);
    KeepMinAltitude(gz, sz);
    CalcTurnDistance();
    if (AirbaseDistance2(airbase) < kNearRepeatRange2) {
      waitTimer = Now() + kRepeatMs;
      // An emergency request is repeated as a plain one.
      ChangeStatus(AtcStatus::lReqClearance, true);
    } else {
      // Beyond the near range no message is sent; only the timer is set, and the distance is
      // looked at again after 45 seconds.
      waitTimer = Now() + kFarRepeatMs;
    }
  }
  // Outside the timer test, since the aircraft has to be flown every frame and not just when a
  // request is due.
  ApproachControl(Tas(1.2f * Vmin()));
}

void DigitalBrain::InjectStatus(float gz, float sz) {
  if (Passed(waitTimer)) {
    rwIndex = FindBestRunway(AirbaseBrain(LandingAirbase()), 0);
    curTaxiPoint = GetPointHeaderFirstPoint(rwIndex);
    float px = 0.0f, py = 0.0f;
    PointPosition(curTaxiPoint, &px, &py);
    const float d = std::hypot(px - static_cast<float>(self->XPos()), py - static_cast<float>(self->YPos()));
    const PointHeader* header = GetPointHeader(rwIndex);
    // The header's heading is in degrees. Without a header it is taken as 0, which puts the offset
    // wholly along x.
    const float h = header != nullptr ? static_cast<float>(header->heading) * kDegreesToRadians : 0.0f;
    const float rx = std::cos(h), ry = std::sin(h);
    // The point lies 80 percent of the present distance out from the first taxi point along the
    // header's heading. From 10,000 ft away with a heading of 90, it is 8,000 ft along y, and its
    // z is the status altitude less about 524.
    SetTrackPoint(px + rx * 0.8f * d, py + ry * 0.8f * d, sz - d * kGlidePath);
    KeepMinAltitude(gz, sz);
    waitTimer = Now() + kRepeatMs;
    SendATCMsg(AtcStatus::lRequestInject);
  }
  ApproachControl(Tas(1.2f * Vmin()));
}

void DigitalBrain::IngressStatus(VuEntity* airbase, float gz, float sz) {
  // Runs once per ingress, because the change to lReqClearance ends this status. The timer set
  // here gives the request 90 seconds before ClearanceStatus repeats it.
  if (AirbaseDistance2(airbase) < kClearanceRange2) {
    rwIndex = FindBestRunway(AirbaseBrain(LandingAirbase()), 0);
    FinalPointAt(atcStatus);
    CalcTurnDistance();
    ChangeStatus(AtcStatus::lReqClearance, flightPosition == 0);
    waitTimer = Now() + kRepeatMs;
  }
  KeepMinAltitude(gz, sz);
  ApproachControl(Tas(1.2f * Vmin()));
}

void DigitalBrain::TakingPositionStatus(VuEntity* airbase, float gz, float sz) {
  if (AirbaseDistance2(airbase) < kPositionRange2 && Passed(waitTimer)) {
    ChangeStatus(AtcStatus::lReqClearance, flightPosition == 0);
    waitTimer = Now() + kRepeatMs;
  }
  float speed = Tas(1.2f * Vmin());
  AircraftClass* ahead = nullptr;
  // Position 1 follows the lead, position 2 takes flightMembers[0] and position 3 takes
  // flightMembers[1]. The test for a position above zero keeps the index from going negative.
  if (numMembers >= 2 && flightPosition > 0) ahead = flightPosition == 1 ? flightLead : flightMembers[static_cast<size_t>(flightPosition - 2)];
  if (ahead != nullptr && !followWord) {
    SetTrackPoint(static_cast<float>(ahead->XPos()), static_cast<float>(ahead->YPos()), static_cast<float>(ahead->ZPos()));
    const float dx = trackX - static_cast<float>(self->XPos()), dy = trackY - static_cast<float>(self->YPos());
    // Within 6,076 ft the extra 20 percent of speed is dropped, so that the aircraft does not run
    // up on the one it trails.
    if (dx * dx + dy * dy < kTrailClose * kTrailClose) speed = Tas(Vmin());
  } else {
    FinalPointAt(atcStatus);
  }
  KeepMinAltitude(gz, sz);
  ApproachControl(speed);
}

void DigitalBrain::AbortedStatus(float gz, float sz) {
  KeepMinAltitude(gz, sz);
  const float dx = trackX - static_cast<float>(self->XPos()), dy = trackY - static_cast<float>(self->YPos());
  // Until the aircraft is within reach of the track point already set, it just flies there; only
  // then does it ask for clearance again.
  if (dx * dx + dy * dy < kAbortReach2) {
    waitTimer = Now() + kRepeatMs;
    rwIndex = FindBestRunway(AirbaseBrain(LandingAirbase()), 0);
    // atcStatus is still lAborted here, so the coming status is named outright. The new track
    // point replaces the old altitude, which is why KeepMinAltitude is called a second time.
    FinalPointAt(AtcStatus::lReqClearance);
    KeepMinAltitude(gz, TowerAltitude(AtcStatus::lReqClearance));
    ChangeStatus(AtcStatus::lReqClearance, true);
  }
  TrackPoint(0.0f, Tas(1.2f * Vmin()));
}

void DigitalBrain::EmerHoldStatus(float gz, float sz) {
  KeepMinAltitude(gz, sz);
  if (Passed(waitTimer)) {
    // The message is repeated every 90 seconds while the status itself stays the same.
    SendATCMsg(AtcStatus::lEmerHold);
    waitTimer = Now() + kRepeatMs;
  }
  HoldPattern();
}

void DigitalBrain::HoldingStatus(float gz, float sz) {
  KeepMinAltitude(gz, sz);
  // The hold ends once the time left before rwTime is less than holdTimeFirst less 5 seconds. With
  // rwTime 300000 and holdTimeFirst 60000, that is after clock 245000, or 55 seconds ahead. Signed
  // 64-bit values keep the subtraction from wrapping early in the clock.
  if (static_cast<int64_t>(rwTime) < static_cast<int64_t>(Now()) - 5000 + static_cast<int64_t>(holdTimeFirst)) {
    float x = 0.0f, y = 0.0f;
    TowerFinalPt(rwIndex, &x, &y);
    // The base point is worked out from the final point, so the final point has to be fetched
    // first; the call then overwrites x and y with its result.
    if (runwayAlignment < 0.0f) TowerBasePt(rwIndex, x, y, &x, &y);
    const int status = TowerSelectApproachLeg(x, y, rwTime);
    const bool changed = status != atcStatus;
    // Set directly and not through ChangeStatus, so that the timer and altitude are in place
    // before the message goes out. If the tower's answer is still lHolding, nothing is sent and
    // the pattern goes on.
    atcStatus = status;
    waitTimer = rwTime + 15000;
    trackZ = TowerAltitude(status);
    if (changed) SendATCMsg(status);
    CalcTurnDistance();
    KeepMinAltitude(gz, TowerAltitude(status));
  }
  if (atcStatus == AtcStatus::lHolding) {
    HoldPattern();
  } else {
    // Reset on leaving, so that a later hold is entered as a new one.
    holdEntered = false;
  }
}
