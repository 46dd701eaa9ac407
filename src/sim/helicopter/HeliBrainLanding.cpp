// The landing machine: approach and final to a landing point the objective grants, touch-down,
// the landed wait with the landing registered after the reaggregation timer, the drop and the
// pick-up of cargo, and the lift-off; the landing point the objective answers with and the spot
// searched without one.
#include <algorithm>
#include <cmath>

#include "app/ConfigVars.h"
#include "app/log/MonoPrint.h"
#include "campaign/core/CampaignTime.h"
#include "campaign/map/WayPoint.h"
#include "campaign/objectives/Objective.h"
#include "campaign/objectives/ObjectivePoints.h"
#include "campaign/planning/RouteProfile.h"
#include "campaign/units/air/Flight.h"
#include "campaign/units/base/Unit.h"
#include "platform/Rand.h"
#include "sim/ai/atc/AirbaseProximity.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/core/objects/SimMover.h"
#include "sim/helicopter/HeliBrain.h"
#include "sim/helicopter/Helicopter.h"
#include "vortlib/classtable/ClassData.h"
#include "vortlib/messages/base/MessageTargets.h"
#include "vortlib/messages/base/VortanSendMessage.h"
#include "vortlib/messages/game/CampaignMessages.h"
#include "vortlib/messages/game/EnvironmentMessages.h"

namespace {

constexpr float kPi = 3.14159265f;
constexpr float kTwoNm = 12152.421875f;
constexpr float kHalfNm = 3038.10546875f;
constexpr float kSixTenthsNm = 3645.7265625f;
constexpr float kOverPad = 200.0f;
constexpr float kOverPoint = 100.0f;
constexpr float kOnPoint = 8.0f;
constexpr float kHeadingSlack = 0.05f;
constexpr uint32_t kApproachCheckMs = 10000;
constexpr uint32_t kAirborneFeet = 50;
constexpr uint32_t kLandedWaitMs = 10000;
constexpr uint8_t kTakeoffAction = RouteAction::takeoff, kPickUpAction = RouteAction::pickup,
                  kLandingAction = RouteAction::land, kDropAction = 25;
constexpr int kSpotSearchSteps = 64;
constexpr float kSpotStep = 80.0f;
constexpr float kThreeNm = 18228.6328125f;
constexpr float kRandomTurn = 6.2657313f;

// The signed difference keeps the test right when the millisecond counter wraps: now = 5 and at =
// 0xFFFFFFFB differ by 10, so the time has passed. The two times must lie less than 2^31 ms apart.
bool Passed(uint32_t now, uint32_t at) { return static_cast<int32_t>(now - at) >= 0; }

float Wrap(float a) {
  while (a > kPi) a -= 2.0f * kPi;
  while (a < -kPi) a += 2.0f * kPi;
  return a;
}

// Yields null for a missing waypoint, a waypoint without a target and a target of another kind, so
// callers need only one check.
ObjectiveClass* ObjectiveOf(const WayPointClass* waypoint) {
  return waypoint != nullptr ? dynamic_cast<ObjectiveClass*>(waypoint->GetWPTarget()) : nullptr;
}

UnitClass* UnitOf(const WayPointClass* waypoint) {
  return waypoint != nullptr ? dynamic_cast<UnitClass*>(waypoint->GetWPTarget()) : nullptr;
}

}  // namespace

// A collective of 0.5 is what SetHeight gives for zero height error.
void HeliBrain::Neutral() {
  pitchCmd = rollCmd = yawCmd = 0.0f;
  collective = 0.5f;
}

bool HeliBrain::SpotTaken(float x, float y) const { return FindObjectNear(self, x, y) != nullptr; }

// Sends a request and returns nothing: the landing fields are unchanged when it ends. Beyond two
// nautical miles it stays silent, and the callers' nextCheck timer brings the next attempt.
void HeliBrain::AskForLandingPoint(WayPointClass& waypoint) {
  ObjectiveClass* objective = ObjectiveOf(&waypoint);
  if (objective == nullptr) return;
  const auto dx = static_cast<float>(objective->XPos() - self->XPos());
  const auto dy = static_cast<float>(objective->YPos() - self->YPos());
  if (dx * dx + dy * dy > kTwoNm * kTwoNm) return;
  objective->SendObjectiveMessage(objective->Id(), self->Id(), ObjectiveMsgCode::scheduleRequest, 0);
}

// Runs one state per call, so a state set by a step takes effect on the next call. kHovering has
// no exit here; other code must change routeState.
void HeliBrain::LandingWork() {
  switch (routeState) {
    case kAtWaypoint: routeState = kApproach; break;
    case kHovering:
      self->UnSetFlag(SimFlag::onGround);
      pitchCmd = rollCmd = 0.0f;
      collective = 0.5f;
      break;
    case kApproach: Approach(); break;
    case kFinal: Final(); break;
    case kLandedWait: Landed(); break;
    case kDrop: DropCargo(); break;
    case kPickUp: PickUpCargo(); break;
    case kLiftOff: LiftOff(); break;
    default: break;
  }
}

void HeliBrain::Approach() {
  // Clears the latch that Final sets, so a new approach must come over the point again before
  // descending.
  finalDescent = 0;
  WayPointClass* waypoint = Waypoint();
  // The step limit ends the walk even if the waypoint list loops back on itself.
  for (int steps = 0; waypoint != nullptr && waypoint->GetWPAction() != kLandingAction && steps < 256; ++steps) {
    waypoint = waypoint->GetNextWP();
  }
  if (waypoint == nullptr) {
    routeState = kEnRoute;
    return;
  }
  // Storing the waypoint found drops those before it from the route.
  self->curWaypoint = waypoint;
  const uint32_t now = gSimElapsedMs.load();
  // Coordinates of (0, 0) stand for no landing point, the state SetLandingPoint starts from.
  const bool known = landX != 0.0f || landY != 0.0f;
  if (Passed(now, nextCheck)) {
    nextCheck = now + kApproachCheckMs;
    landHeading = 0.0f;
    if ((landPoint == 0 && !known) || (known && SpotTaken(landX, landY))) AskForLandingPoint(*waypoint);
    if (known) padHeight = FindFeatureHeight(landX, landY, false);
  }
  const float ground = Ground(static_cast<float>(self->XPos()), static_cast<float>(self->YPos()));
  // Helicopters of one flight are stacked 50 ft apart by pilot slot: slot 2 over a pad of zero
  // height holds 300 ft above the terrain.
  cruiseZ = ground - padHeight - kOverPad - static_cast<float>(self->GetPilotSlot()) * 50.0f;
  if (known) {
    steerX = landX, steerY = landY, steerZ = cruiseZ;
    const auto dx = static_cast<float>(landX - self->XPos()), dy = static_cast<float>(landY - self->YPos());
    const float distance = std::sqrt(dx * dx + dy * dy);
    // Needed for the slow branch, as FlyToPointSlow leaves the collective alone.
    SetHeight(cruiseZ);
    if (distance < kHalfNm) {
      FlyToPointSlow();
    } else {
      GoToPoint();
    }
    if (distance < kOverPoint && !SpotTaken(landX, landY)) routeState = kFinal;
    return;
  }
  float x = 0, y = 0, z = 0;
  waypoint->GetLocation(&x, &y, &z);
  // With z pointing down, min picks the higher of the waypoint's height and 200 ft above the
  // terrain.
  steerX = x, steerY = y, steerZ = std::min(z, Ground(x, y) - kOverPad);
  GoToPoint();
}

void HeliBrain::Final() {
  WayPointClass* waypoint = Waypoint();
  const uint32_t now = gSimElapsedMs.load();
  const bool known = landX != 0.0f || landY != 0.0f;
  if (Passed(now, nextCheck)) {
    // The next check comes after 3, 4 or 5 seconds at random.
    nextCheck = now + 3000u + static_cast<uint32_t>(platform::Rand() % 3) * 1000u;
    if (waypoint != nullptr && waypoint->GetWPAction() == kLandingAction &&
        ((landPoint == 0 && !known) || (known && SpotTaken(landX, landY)))) {
      AskForLandingPoint(*waypoint);
    }
  }
  // Approach copied the landing point into the steering point, so any difference means the landing
  // point has changed since and the approach must be flown again. The exact comparison works
  // because the values were copied, not computed.
  if (landX != steerX || landY != steerY) {
    routeState = kApproach;
    return;
  }
  const float ground = Ground(static_cast<float>(self->XPos()), static_cast<float>(self->YPos()));
  const auto dx = static_cast<float>(landX - self->XPos()), dy = static_cast<float>(landY - self->YPos());
  const float distance = std::sqrt(dx * dx + dy * dy);
  const float z = static_cast<float>(self->ZPos());
  // Once within 8 ft the descent is latched, so drifting off the point does not break it off.
  if (distance < kOnPoint || finalDescent != 0) {
    finalDescent = 1;
    const float gear = self->GetGroundHeight();
    const float touchDown = padHeight == gear ? 5.0f : padHeight + gear + 5.0f;
    if (ground - z <= touchDown || self->OnGround()) {
      TouchDown();
      return;
    }
    const float turn = Wrap(landHeading - self->Yaw());
    // A heading of zero means none is asked for. Otherwise the helicopter first turns on the spot
    // at a steady collective and sinks only when aligned within 0.05 radian.
    if (landHeading > 0.0f && landHeading < 2.0f * kPi && std::fabs(turn) > kHeadingSlack) {
      collective = 0.5f, pitchCmd = 0.0f;
      SetRoll(0.1f, turn < 0.0f ? -1.0f : 1.0f);
    } else {
      pitchCmd = rollCmd = 0.0f;
      // The sink slows near the ground: 90 ft up with a touchDown of 10 gives 0.4, and 0.2 is the
      // floor for greater heights.
      collective = std::max(0.5f - std::fabs((z - ground - touchDown) / 1000.0f), 0.2f);
    }
    return;
  }
  FlyToPointSlow();
  collective = 0.5f;
  const float hover = ground - padHeight - kOverPad - static_cast<float>(flightPosition) * 25.0f;
  cruiseZ = hover;
  // Only a helicopter below the hover height is corrected. One above it keeps 0.5 and does not
  // descend until it is over the point.
  if (z > hover) SetHeight(hover);
}

void HeliBrain::TouchDown() {
  // State and timers are set before the early return below, so the landing counts even when no
  // message can be sent.
  Set(kLanded);
  routeState = kLandedWait;
  landTime = GetCampaignTime();
  // The rotor runs down over its 90 s from the touch-down, not from the start of the clock.
  rotorStopTime = landTime;
  // This wait runs on the simulation clock while landTime uses campaign time; the two must not be
  // compared.
  landingWait = gSimElapsedMs.load() + kLandedWaitMs;
  UnitClass* unit = Unit();
  VuTargetEntity* game = LocalGameTarget();
  if (unit == nullptr || game == nullptr) return;
  auto* message = new LandingMsg(unit->Id(), game, true);
  message->landed.flightCampId = static_cast<int16_t>(unit->GetCampID());
  message->landed.pilotSlot = static_cast<uint8_t>(self->GetPilotSlot());
  VortanSendMessage(message, true);
}

// Needs the current waypoint to still target the objective that granted the point. Only positive
// points are reported back, but landPoint is zeroed in every case, so a second call sends nothing.
void HeliBrain::ReleaseLandingPoint() {
  ObjectiveClass* objective = ObjectiveOf(Waypoint());
  if (landPoint > 0 && objective != nullptr) {
    objective->SendObjectiveMessage(objective->Id(), self->Id(), ObjectiveMsgCode::scheduleTime,
                                    static_cast<uint32_t>(landPoint));
  }
  landPoint = 0;
}

void HeliBrain::Landed() {
  Neutral();
  const auto since = static_cast<int32_t>(GetCampaignTime() - landTime);
  // Tested before the landed wait: a timer of zero or less registers the landing on the first
  // call, without the ten seconds.
  if (since >= std::max(g_nReagTimer, 0) * static_cast<int32_t>(kCampaignMinute)) {
    ReleaseLandingPoint();
    // LandingWork does nothing in this state, so the registration is not repeated.
    routeState = kNoRouteWork;
    if (auto* flight = dynamic_cast<FlightClass*>(Unit()); flight != nullptr) flight->RegisterLanding(self);
    return;
  }
  if (!Passed(gSimElapsedMs.load(), landingWait)) return;
  WayPointClass* waypoint = Waypoint();
  if (waypoint == nullptr) return;
  switch (waypoint->GetWPAction()) {
    case kLandingAction: {
      // Landed for cargo: once the landing waypoint is due, its cargo waypoint is next.
      WayPointClass* next = waypoint->GetNextWP();
      const bool due = static_cast<int32_t>(GetCampaignTime() - waypoint->GetWPDepartureTime()) >= 0;
      if (due && next != nullptr && (next->GetWPAction() == kDropAction || next->GetWPAction() == kPickUpAction)) {
        // routeState stays kLandedWait, so a later call sees the cargo waypoint and picks the drop
        // or pick-up.
        self->curWaypoint = next;
      }
      break;
    }
    case kPickUpAction: routeState = kPickUp; break;
    case kDropAction: routeState = kDrop; break;
    default: routeState = kHovering; break;
  }
}

void HeliBrain::DropCargo() {
  WayPointClass* waypoint = Waypoint();
  UnitClass* flight = Unit();
  UnitClass* cargo = flight != nullptr ? flight->GetCargoUnit() : nullptr;
  if (waypoint != nullptr && flight != nullptr && cargo != nullptr) {
    flight->UnloadCargo();
    cargo->SetCargoId(vuNullId);
    cargo->SetCargo(false);
    // The cargo is placed at the waypoint's grid position, not at the helicopter's own.
    cargo->SetGridLocation(waypoint->GetWPX(), waypoint->GetWPY());
  }
  // Reached with or without cargo, so an empty helicopter does not stay stuck in the drop.
  routeState = kHovering;
  Neutral();
}

void HeliBrain::PickUpCargo() {
  WayPointClass* waypoint = Waypoint();
  UnitClass* flight = Unit();
  UnitClass* cargo = UnitOf(waypoint);
  if (flight != nullptr && cargo != nullptr) {
    // The link is written on both sides, flight to cargo and cargo to flight; DropCargo undoes it.
    flight->SetCargoId(cargo->Id());
    cargo->SetCargoId(flight->Id());
    cargo->SetCargo(true);
    flight->LoadCargo();
  }
  routeState = kHovering;
}

// Climbs straight up to 50 ft, turns on the spot towards the next waypoint, then flies out. It
// does nothing until the rotor is at full speed and the departure time has come.
void HeliBrain::LiftOff() {
  WayPointClass* waypoint = Waypoint();
  if (waypoint == nullptr || waypoint->GetWPAction() != kTakeoffAction || !IsSet(kRotorFull)) return;
  // takeoffDelay is in seconds and campaign time in milliseconds; a negative delay counts as zero.
  const CampaignTime departure =
      waypoint->GetWPDepartureTime() + static_cast<CampaignTime>(std::max(takeoffDelay, 0.0f) * 1000.0f);
  if (static_cast<int32_t>(GetCampaignTime() - departure) < 0) return;
  // Must come before the flags are cleared, because the test reads them.
  if (IsSet(kLanded) && landPoint > 0) ReleaseLandingPoint();
  Clear(kLanded);
  self->UnSetFlag(SimFlag::onGround);
  const float ground = Ground(static_cast<float>(self->XPos()), static_cast<float>(self->YPos()));
  const float height = ground - static_cast<float>(self->ZPos());
  // Lower flight positions climb higher: position 0 gets 100 ft extra and position 3 gets 25 ft.
  const float slot = static_cast<float>(4 - flightPosition) * 25.0f;
  WayPointClass* next = waypoint->GetNextWP() != nullptr ? waypoint->GetNextWP() : waypoint;
  float x = 0, y = 0, z = 0;
  next->GetLocation(&x, &y, &z);
  const float bearing = BearingError(x, y);
  if (height >= static_cast<float>(kAirborneFeet) && std::fabs(bearing) < 0.1f) {
    float wx = 0, wy = 0, wz = 0;
    waypoint->GetLocation(&wx, &wy, &wz);
    const auto ox = static_cast<float>(wx - self->XPos()), oy = static_cast<float>(wy - self->YPos());
    // Two nautical miles from the take-off waypoint the lift-off is over, as it is within six
    // tenths of a mile of the next one.
    if (ox * ox + oy * oy > kTwoNm * kTwoNm) {
      routeState = kHovering;
      return;
    }
    steerX = x, steerY = y, steerZ = ground - 150.0f - slot;
    const auto nx = static_cast<float>(x - self->XPos()), ny = static_cast<float>(y - self->YPos());
    if (nx * nx + ny * ny > kSixTenthsNm * kSixTenthsNm) {
      GoToPoint();
    } else {
      routeState = kHovering;
    }
    return;
  }
  if (height >= static_cast<float>(kAirborneFeet)) {
    pitchCmd = 0.0f;
    SetRoll(0.1f, bearing < 0.0f ? -1.0f : 1.0f);
    SetHeight(ground - 150.0f - slot);
  }
  // Between 50 ft and 50 ft plus slot this block also runs and its collective replaces the one
  // SetHeight just gave, while the roll of the turn is kept.
  if (height < static_cast<float>(kAirborneFeet) + slot) {
    pitchCmd = 0.0f;
    if (height < static_cast<float>(kAirborneFeet)) rollCmd = 0.0f;
    // The climb builds up gently: 0.51 on the ground, rising to the cap of 0.6 at 90 ft.
    collective = std::min(std::fabs(static_cast<float>(self->ZPos()) - ground - 10.0f) / 1000.0f + 0.5f, 0.6f);
  }
}

void HeliBrain::SetLandingPoint(int point) {
  // Cleared first, so that without an objective the landing point reads as unknown.
  landX = landY = 0.0f;
  landPoint = point;
  landHeading = 0.0f;
  ObjectiveClass* objective = ObjectiveOf(Waypoint());
  if (objective == nullptr) return;
  // Both 0 and -1 mean that no point was granted, and a spot is searched instead.
  if (point != 0 && point != -1) {
    GetPointPosition(objective, point, &landX, &landY);
    return;
  }
  FindLandingSpot(*objective, &landX, &landY);
}

bool HeliBrain::FindLandingSpot(ObjectiveClass& objective, float* x, float* y) const {
  int pad = 0;
  if (const ObjectiveClassData* data = objective.GetObjectiveClassData(); data != nullptr) {
    ForEachPointHeader(data->FirstPointHeader, [&](int header) {
      // The test on pad ends the walk at the first match and also skips the points of later
      // headers.
      for (int p = GetPointHeaderFirstPoint(header), steps = 0; pad == 0 && p != 0 && steps < kMaxPointSteps;
           p = GetNextPoint(p, 0), ++steps) {
        const PointData* d = GetPointData(p);
        if (d == nullptr) break;
        if (d->type == PointType::helicopterPark && (d->flags & PointData::kFirst) != 0) pad = p;
        if ((d->flags & PointData::kLast) != 0) break;
      }
    });
  }
  if (pad != 0) {
    GetPointPosition(&objective, pad, x, y);
  } else {
    *x = static_cast<float>(objective.XPos()), *y = static_cast<float>(objective.YPos());
    if (objective.GetType() == 1 || objective.GetType() == 2) *x += kThreeNm, *y += kThreeNm;
  }
  const float a = kRandomTurn * static_cast<float>(platform::Rand() % 1000) / 1000.0f;
  // The search follows one random direction, with longer steps for higher pilot slots: slot 0
  // moves 80 ft at a time, slot 3 moves 320 ft and covers at most 20480 ft in 64 steps.
  const float step = kSpotStep * static_cast<float>(self->GetPilotSlot() + 1);
  // Over a large objective every spot may be covered: the search ends at its last spot.
  for (int steps = 0; FindFeatureHeight(*x, *y, true) != 0.0f || SpotTaken(*x, *y); ++steps) {
    if (steps == kSpotSearchSteps) {
      MonoPrint("Helicopter: no clear landing spot after %d steps\n", steps);
      return false;
    }
    *x += step * std::sin(a), *y += step * std::cos(a);
  }
  return true;
}
