// From the hold-short point to lift-off: the request for the runway, the hold short, the
// line-up (alone or beside the flight partner), the pair rules and the take-off roll.
#include <cmath>

#include "app/log/LogFile.h"
#include "campaign/objectives/ObjectivePoints.h"
#include "campaign/units/air/Flight.h"
#include "sim/ai/brain/DigitalBrain.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/airframe/Airframe.h"
#include "sim/core/base/SimStores.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/core/objects/SimVehicle.h"
#include "vortlib/classtable/ClassData.h"
#include "vortlib/messages/controllers/ControllerMessages.h"

namespace {

// Takes an aircraft from the hold-short point to lift-off, one status at a time. The request, hold
// short and line-up steps share atcFlags, waitTimer, curTaxiPoint and desiredSpeed. While lining
// up, WingMayTakeRunway decides whether a wingman may enter yet, and ReadyForTakeoff decides when
// a lined-up aircraft may go. That moves atcStatus to tTakeoff, and TakeoffRoll then steers down
// the runway and hands over to tFlyOut above 50 ft. An aircraft found on the ground off the runway
// during the roll falls back to tTakeRunway.
constexpr float kEightyKnots = 135.02689f;
constexpr float kFortyKnots = 67.51344f;
// Cosine of 5 degrees: the nose must be within 5 degrees of the runway heading to count as lined
// up.
constexpr float kAligned = 0.99619f;
constexpr float kLineUpCreep = 8.43918f;  // 5 knots
constexpr float kDegreesToRadians = 0.01745329f;
constexpr int kRadioLiftOff = 109;

VU_TIME Now() { return gSimElapsedMs.load(); }
// The moment itself counts as passed, and a timer cleared to 0 has expired at once. The
// subtraction is done in signed 64 bits because an unsigned difference could never be negative.
bool Passed(VU_TIME time) { return static_cast<int64_t>(Now()) - static_cast<int64_t>(time) >= 0; }

bool OnRunwayFlag(const AircraftClass* aircraft) {
  return aircraft != nullptr && aircraft->theAirframe != nullptr &&
         aircraft->theAirframe->IsSet(AirframeClass::OnRunway);
}

const DigitalBrain* BrainOf(const AircraftClass* aircraft) {
  return aircraft != nullptr ? dynamic_cast<const DigitalBrain*>(aircraft->theBrain.get()) : nullptr;
}

}  // namespace

// A pair take-off needs stores to inspect, so an aircraft without them is refused. Flights of one
// or two components are refused too, unless the aircraft is the player's. A store of class 2, 6, 7
// or 9 blocks the pair only while its count is above 0.
bool DigitalBrain::CleanForPairTakeoff(AircraftClass* aircraft) {
  const SimStores* sms = aircraft != nullptr ? aircraft->GetSMS() : nullptr;
  if (sms == nullptr) return false;
  const auto* flight = dynamic_cast<const FlightClass*>(aircraft->GetCampaignObject());
  if ((flight == nullptr || flight->CountComponents() <= 2) && !IsPlayerVehicle(aircraft)) return false;
  for (int n = 0; n < sms->NumHardpoints(); ++n) {
    const SimStores::HardpointStore store = sms->StoreOnHardpoint(n);
    if (store.count <= 0) continue;
    const int c = store.weaponClass;
    if (c == 2 || c == 6 || c == 7 || c == 9) return false;
  }
  return true;
}

// Without a tower the answer is yes at once; with one, nothing passes before kMayRoll is set.
// After that, odd positions can follow a partner already rolling, even positions go when waitTimer
// runs out unless the partner holds them, and the last test covers an aircraft that is standing
// still.
bool DigitalBrain::ReadyForTakeoff() {
  if (!AirbaseHasTower(LandingAirbase())) return true;
  if ((atcFlags & kMayRoll) == 0) return false;
  AircraftClass* partner = Partner();
  // Both aircraft must qualify, by day and with the tower's consent. The null test here is also
  // what lets partnerHolds below use partner without testing it again.
  const bool pairs = !IsNight() && TowerPairTakeoff() && partner != nullptr && partner != self &&
                     CleanForPairTakeoff(self) && CleanForPairTakeoff(partner);
  const float pv = partner != nullptr ? partner->GetVt() : 0.0f;
  const bool partnerRolling =
      partner != nullptr && partner->OnGround() && OnRunwayFlag(partner) && pv > 5.0f && partner->PowerOutput() > 0.8f;
  if ((flightPosition & 1) != 0 && pairs && partnerRolling) return true;
  if ((flightPosition & 1) == 0 && Passed(waitTimer)) {
    // The partner holds an even position while it taxis off the runway at 3 ft/s or more, or while
    // it is on the runway moving slowly or below 0.8 power. At 30 ft/s on the runway it holds; at
    // 70 ft/s with power 0.9 it does not.
    const bool partnerHolds = pairs && partner->OnGround() &&
                              ((!OnRunwayFlag(partner) && pv >= 3.0f) ||
                               (OnRunwayFlag(partner) && ((pv > 3.0f && pv < 60.0f) || partner->PowerOutput() < 0.8f)));
    if (!partnerHolds) return true;
  }
  // Below 2 ft/s the rules loosen: an even position goes once its partner is on the runway,
  // whatever the partner's speed. An odd one needs the partner above 40 knots there, airborne, or
  // no pair at all.
  if (self->GetVt() < 2.0f && Passed(waitTimer)) {
    if (!pairs || partner == nullptr || !partner->OnGround()) return true;
    if (OnRunwayFlag(partner) && pv > kFortyKnots) return true;
    if ((flightPosition & 1) == 0 && OnRunwayFlag(partner)) return true;
  }
  return false;
}

// Position 1 watches the aircraft ahead, position 2 only the leader, and later positions both. One
// that is missing or airborne never blocks. A pair take-off lets position 1 join an aircraft still
// slow on the runway, and for later positions it waives the leader's speed but not that of the
// aircraft ahead.
bool DigitalBrain::WingMayTakeRunway(VuEntity*, AircraftClass* ahead, AircraftClass* leader) {
  const auto movingFast = [](const AircraftClass* a) { return a->GetVt() > kEightyKnots; };
  switch (flightPosition) {
    case 0:
      LogError("This should never happen", __LINE__, __FILE__, __DATE__);
      return true;
    case 1:
      if (ahead == nullptr || !ahead->OnGround()) return true;
      if (OnRunwayFlag(ahead)) return movingFast(ahead) || TowerPairTakeoff();
      return ahead->GetVt() < 1.0f;
    case 2:
      if (leader == nullptr || !leader->OnGround()) return true;
      if ((leader->GetVt() <= 0.0f && !OnRunwayFlag(leader)) || movingFast(leader)) return true;
      return false;
    default:
      if (ahead != nullptr && ahead->OnGround() && !movingFast(ahead)) return false;
      if (leader != nullptr && leader->OnGround() && !movingFast(leader) && !TowerPairTakeoff()) return false;
      return true;
  }
}

bool DigitalBrain::CheckLeaderTakeRunway(VuEntity* airbase) {
  return WingMayTakeRunway(airbase, MemberBefore(), flightLead);
}

// Asks in two steps. With the runway clear at 0 s it sends mAmINext, from 10 s on it sends
// tReqTakeoff, and if the status is still unchanged 10 s later it clears the flag and amINextTime,
// so the cycle starts over.
void DigitalBrain::ReqTakeRunwayStatus(VuEntity* airbase) {
  desiredSpeed = 0.0f;
  const int previous = GetPrevPoint(curTaxiPoint, TaxiDirection());
  float px = 0.0f, py = 0.0f;
  PointPosition(previous, &px, &py);
  const bool nearHoldShort = GetPointType(previous) == PointType::takeRunway &&
                             std::hypot(px - static_cast<float>(self->XPos()), py - static_cast<float>(self->YPos())) < 50.0f;
  // Within 50 ft of the hold-short point Progress is skipped, so desiredSpeed keeps its 0 and the
  // aircraft stands there.
  if (!nearHoldShort) Progress(airbase, 10.0f);
  // Tested after Progress, so that a speed set there cannot carry the aircraft onto the runway
  // before it is cleared.
  if (TowerPointOnRunway(curTaxiPoint)) desiredSpeed = 0.0f;
  SimpleGroundTrack(desiredSpeed);
  // Unless pairs are in use, a wingman does not ask while its leader is on the runway with status
  // noATC.
  if (flightPosition != 0 && flightLead != nullptr && !TowerPairTakeoff()) {
    const DigitalBrain* lead = BrainOf(flightLead);
    if (lead != nullptr && lead->atcStatus == AtcStatus::noATC && OnRunwayFlag(flightLead)) return;
  }
  if ((atcFlags & kTakeoffAsked) == 0) {
    if (!TowerTakeRunwayClear()) return;
    if (amINextTime == 0) {
      SendATCMsg(AtcStatus::mAmINext);
      amINextTime = Now();
      waitTimer = Now() + 10000;
    } else if (Passed(amINextTime + 10000)) {
      atcFlags |= kTakeoffAsked;
      SendATCMsg(AtcStatus::tReqTakeoff);
      waitTimer = Now() + 10000;
    }
  } else if (Passed(waitTimer)) {
    atcFlags &= ~kTakeoffAsked;
    amINextTime = 0;
  }
}

void DigitalBrain::HoldShortStatus(VuEntity* airbase) {
  atcFlags &= ~kTakeoffAsked;
  desiredSpeed = 0.0f;
  // holdShortOrdered makes this happen once per order; otherwise every call would withdraw the
  // clearance and send the message again.
  if (!holdShortOrdered && (moreFlags & kHoldShortOrder) != 0) {
    atcFlags &= ~(kClearedOntoRunway | kHoldingShort);
    waitTimer = CalcWaitTime();
    SendATCMsg(AtcStatus::tHoldShort);
    holdShortOrdered = true;
  }
  if (TowerPointOnRunway(curTaxiPoint)) {
    desiredSpeed = 0.0f;
    return;
  }
  if (AtTaxiTarget()) {
    const int next = GetPrevPoint(curTaxiPoint, TaxiDirection());
    // Without kHoldShortGiven the aircraft stops at whatever point it has reached. Under an order
    // it may still move on between plain taxi points, but stops when the current or the next point
    // is of another type.
    const bool stop = (holdShortOrdered && (GetPointType(next) != PointType::taxi ||
                                            GetPointType(curTaxiPoint) != PointType::taxi)) ||
                      (moreFlags & kHoldShortGiven) == 0;
    if (stop) {
      desiredSpeed = 0.0f;
      waitTimer = CalcWaitTime();
    } else {
      ChooseNextPoint(airbase);
    }
  } else if (SimBaseClass* blocker = FindBlocker()) {
    DealWithBlocker(blocker, airbase);
  } else {
    CalcTaxiSpeed(10.0f);
  }
}

void DigitalBrain::TakeRunwayStatus(VuEntity* airbase) {
  atcFlags &= ~kTakeoffAsked;
  desiredSpeed = 0.0f;
  const int type = GetPointType(curTaxiPoint);
  const bool atPoint = AtTaxiTarget();
  const bool large = airframe != nullptr && airframe->GetParkType() == PointType::largePark;
  if (type != PointType::runway) {
    if (atPoint) {
      ChooseNextPoint(airbase);
    } else if (SimBaseClass* blocker = FindBlocker()) {
      DealWithBlocker(blocker, airbase);
    } else {
      CalcTaxiSpeed(large ? 8.0f : 5.0f);
    }
    if (airframe != nullptr) trackZ = airframe->groundZ;
  } else if (flightPosition != 0 && OnRunway() && !CheckLeaderTakeRunway(airbase)) {
    float x = 0.0f, y = 0.0f;
    TowerTakeoffPt(flightPosition, &x, &y);
    trackX = x, trackY = y;
    OffsetTrackPoint(50.0f, 9);
    CalcTaxiSpeed(large ? 8.0f : 5.0f);
    ++curTaxiPoint;
  } else if (OnRunway()) {
    const PointHeader* header = GetPointHeader(rwIndex);
    // The header's heading is in degrees. With no header the aircraft's own yaw stands in, so the
    // alignment is 1 and the heading test passes.
    const float h = header != nullptr ? static_cast<float>(header->heading) * kDegreesToRadians : self->Yaw();
    const float alignment = std::cos(self->Yaw() - h);
    // 4 degrees off gives 0.9976 and passes; 6 degrees off gives 0.9945, and the aircraft creeps
    // round instead.
    if (alignment > kAligned && ReadyForTakeoff()) {
      moreFlags &= ~kElementWaitDone;
      partnerWaitTime = 0;
      waitTimer = 0;
      atcStatus = AtcStatus::tTakeoff;
      SendATCMsg(AtcStatus::tTakeoff);
      // Z grows downward, so subtracting 500 puts the aim 500 ft above the ground.
      if (airframe != nullptr) trackZ = airframe->groundZ - 500.0f;
    } else if (alignment > kAligned) {
      desiredSpeed = 0.0f;
    } else {
      // Still turning onto the runway: standing, the nose wheel would never bring it round.
      desiredSpeed = kLineUpCreep;
    }
  } else {
    OffsetTrackPoint(0.0f, 11);
    ++curTaxiPoint;
  }
  SimpleGroundTrack(desiredSpeed);
  // An aircraft already in the air cannot line up, so it is passed straight to the take-off
  // status.
  if (!self->OnGround()) {
    LogError("A lined-up aircraft is airborne", __LINE__, __FILE__, __DATE__);
    atcStatus = AtcStatus::tTakeoff;
    SendATCMsg(AtcStatus::tTakeoff);
    waitTimer = 0;
  }
}

// The runway point may lie only a few hundred feet ahead of the take-off point: once the roll
// nears it, the aim would swing to a point abeam or behind and turn the aircraft off the runway at
// speed. The point slides down the runway's line to stay the look-ahead distance ahead.
void DigitalBrain::AimDownTheRunway() {
  constexpr float kAimAhead = 1000.0f;
  const PointHeader* header = GetPointHeader(rwIndex);
  if (header == nullptr) return;
  const float h = static_cast<float>(header->heading) * kDegreesToRadians;
  const float ex = std::cos(h), ey = std::sin(h);
  // Signed distance to the aim point along the runway, negative once it is behind. A point 300 ft
  // ahead is moved 700 ft on, and one 200 ft behind 1200 ft. The shift is parallel to the runway,
  // so any sideways offset of the point remains.
  const float along = (trackX - static_cast<float>(self->XPos())) * ex + (trackY - static_cast<float>(self->YPos())) * ey;
  if (along >= kAimAhead) return;
  trackX += (kAimAhead - along) * ex;
  trackY += (kAimAhead - along) * ey;
}

void DigitalBrain::TakeoffRoll() {
  if (self->OnGround() && !OnRunway()) {
    atcStatus = AtcStatus::tTakeRunway;
    SendATCMsg(AtcStatus::tTakeRunway);
    float x = 0.0f, y = 0.0f;
    TowerTakeoffPt(flightPosition, &x, &y);
    trackX = x, trackY = y;
    const bool large = airframe != nullptr && airframe->GetParkType() == PointType::largePark;
    CalcTaxiSpeed(large ? 8.0f : 3.0f);
    SimpleGroundTrack(desiredSpeed);
    return;
  }
  // On the wheels the aircraft is steered as on a taxiway, towards the extended aim point; once
  // airborne it tracks the point with 50 knots more than Vmin.
  if (self->OnGround()) {
    AimDownTheRunway();
    SimpleGroundTrack(Vmin() * kKnotInFps);
  } else {
    TrackPoint(0.0f, (Vmin() + 50.0f) * kKnotInFps);
  }
  // Z is positive downward: with the ground at -100 and the aircraft at -160 the height is 60 ft.
  // The gear goes up above 20 ft, the radio call and tFlyOut follow above 50.
  const float height = airframe != nullptr ? airframe->groundZ - static_cast<float>(self->ZPos()) : 0.0f;
  if (height > 20.0f && airframe != nullptr) airframe->gearHandle = -1.0f;
  if (height > 50.0f) {
    if (airframe != nullptr) airframe->gearHandle = -1.0f;
    RadioWords words{};
    words[0] = static_cast<int16_t>(flightPosition);
    SendRadioCall(self, kRadioLiftOff, words, 0);
    atcStatus = AtcStatus::tFlyOut;
    SendATCMsg(AtcStatus::tFlyOut);
  }
}
