// The simplified-model flyer: the route's climb limits, the altitude swing under flak, the
// wingman's formation offset, the ground check with its kick-up law, the cruise speed that keeps
// the plan's times, and the arrival and advance rules.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/ConfigVars.h"
#include "sim/ai/brain/DigitalBrain.h"
#include "sim/ai/brain/WaypointRules.h"
#include "sim/ai/data/FormationData.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/airframe/AeroData.h"
#include "sim/airframe/Airframe.h"
#include "sim/core/base/SimDrawable.h"
#include "sim/core/base/SimHooks.h"
#include "sim/core/base/SimMath.h"
#include "sim/core/objects/SimDriver.h"

using namespace waypointrules;

namespace {

VU_TIME Now() { return gSimElapsedMs.load(); }

constexpr float kDefaultMinAltitude = 500.0f;
constexpr float kDefaultKickUpRatio = 10.0f;
constexpr float kDefaultKickUpFactor = 100.0f;
constexpr float kFpsPerKnot = 1.687836f;
constexpr float kLateKnots = 700.0f;
constexpr float kRadiansToDegrees = 57.29578f;
constexpr float kHoldPatternRange = 30381.05f;
constexpr VU_TIME kArrivalHoldMs = 30000;
constexpr uint32_t kGroundLabels = 1u << 3;
constexpr int kFacMission = 19;

}  // namespace

// --- the ground check ---

float DigitalBrain::KickUpZ(float g, float z, bool* kicked) const {
  const AuxAeroData* aux = airframe != nullptr ? airframe->auxaeroData : nullptr;
  float m = aux != nullptr ? aux->AiMinAltitude : kDefaultMinAltitude;
  // A type without a usable minimum height keeps the default: the law divides by it.
  if (!(m > 0.0f)) m = kDefaultMinAltitude;
  const float k = aux != nullptr ? aux->AiKickUpRatio : kDefaultKickUpRatio;
  const float factor = aux != nullptr ? aux->AiKickUpFactor : kDefaultKickUpFactor;
  const float h = g - z;
  *kicked = h < m;
  // High enough: the result lies at or below the ground, so the caller's min with trackZ changes
  // nothing for a track above it. With m at 500 and a height of 600 it is 500 feet under g.
  if (h >= m) return g - 5.0f * (m - h);
  float f = 0.0f;
  if (h >= 50.0f) {
    // The lower the aircraft, the higher the aim. With the defaults (500, 10 and 100) a height of
    // 250 gives f = 5, a track point 500 feet above the ground; a height of 100 gives 8, or 800
    // feet.
    f = (m - h) / m * k;
  } else if (h >= -m) {
    const float s = h / m * k * -5.0f;
    f = s * s + k;
  } else {
    f = 25.0f * k;
  }
  return g - factor * f;
}

bool DigitalBrain::GroundCheck(float gainLow, float gainHigh) {
  groundAvoidActive = 0;
  const float x = static_cast<float>(self->XPos() + self->XDelta());
  const float y = static_cast<float>(self->YPos() + self->YDelta());
  const float z = static_cast<float>(self->ZPos());
  // The ground is sampled where this frame's movement leads, not under the aircraft.
  const float ahead = simhook::GroundLevel(x, y);
  if (z - ahead <= -TerrainClearance(simhook::GroundType(x, y))) {
    // With clear ground the pitch gain follows the altitude error within the caller's limits: 2000
    // feet gives 0.6, while 5000 gives 1.5, cut to 1 for FlyWaypointSimple.
    gainCtrl = std::clamp(std::fabs(z - trackZ) / 5000.0f * 1.5f, gainLow, gainHigh);
    return false;
  }
  float g = ahead;
  // The smaller z is the higher ground, so the check works from the worse of the two.
  if (airframe != nullptr && airframe->groundZ < g) g = airframe->groundZ;
  bool kicked = false;
  groundLimitZ = KickUpZ(g, z, &kicked);
  // Set past the upper limit used above, for a firmer pull. If the height is still above the
  // type's minimum, the gain stays as it was.
  if (kicked) gainCtrl = 1.5f;
  groundAvoidActive = 1;
  return true;
}

void DigitalBrain::ShowLabel(const char* text) const {
  if (self->Drawable() != nullptr) self->Drawable()->SetLabel(text);
}

void DigitalBrain::ShowGainLabel() const {
  if ((static_cast<uint32_t>(g_nShowDebugLabels) & kGroundLabels) == 0) return;
  char label[96];
  std::snprintf(label, sizeof label, "%s gainCtrl=%.2f, pStick=%.3f, sigma=%.1f", LabelName().c_str(), gainCtrl,
                pStick, airframe != nullptr ? airframe->sigma * kRadiansToDegrees : 0.0f);
  ShowLabel(label);
}

std::string DigitalBrain::LabelName() const {
  char name[40];
  FormatEntityName(self, name, sizeof name);
  return name;
}

// --- the flyer ---

void DigitalBrain::FlyWaypointSimple() {
  gainCtrl = 0.25f;
  WayPointClass* w = self->curWaypoint;
  if (groundAttack) {
    // An attack flies straight at its own point: the climb limit, flak swing, formation offset and
    // ground check are all left out.
    SetTrackPoint(attackX, attackY, attackZ);
  } else {
    // The order matters: each step changes the track point the one before it left, and the ground
    // check comes last so that nothing can lower the track after it.
    WaypointTrackPoint(w);
    ClimbLimit();
    FlakAvoidance();
    if (flightPosition != 0) RouteFormationOffset();
    if (GroundCheck(0.25f, 1.0f)) {
      if ((static_cast<uint32_t>(g_nShowDebugLabels) & kGroundLabels) != 0) ShowLabel("GroundAvoidance");
      trackZ = std::min(trackZ, groundLimitZ);
    }
  }
  if (ModeChangedForWaypoints() || takeoffPhase == 12) takeoffPhase = 0;
  // Measured after the offsets, so a wingman arrives at his own place beside the waypoint and not
  // at the waypoint.
  const float d2 = WaypointDistance2();
  if (Cruising(w, d2)) {
    CruiseToWaypoint(w, d2);
  } else if ((w->GetWPFlags() & (kLoop | kTimedLoop)) != 0) {
    LoopArrival(w);
  } else {
    SimpleArrival(w, d2);
  }
  lastWaypointDist2 = d2;
  // The gain scales what the steering commanded, so it has to come after every branch above.
  pStick *= gainCtrl;
  ShowGainLabel();
}

void DigitalBrain::ClimbLimit() {
  const float z = static_cast<float>(self->ZPos());
  const bool homeward = returningToBase || (atcFlags & kJoker) != 0;
  // Going home, the track point is kept at most 100 feet above the aircraft, which makes a long
  // climb gradual: at 10000 feet with a track of 20000, it becomes 10100.
  if (trackZ < z - 100.0f && homeward && (curMode == WaypointMode || curMode == LandingMode)) {
    trackZ = z - 100.0f;
  } else if (curMode == WaypointMode && airframe != nullptr && self->GetKias() < 1.05f * airframe->minVcas) {
    // Near the minimum speed the same limit saves energy. The larger z is the lower altitude, so a
    // descent passes unchanged.
    trackZ = std::max(trackZ, z - 100.0f);
  }
}

void DigitalBrain::FlakAvoidance() {
  const VU_TIME now = Now();
  const auto window = static_cast<int32_t>(1000 + g_nGroundGunFireMsgRate);
  // The signed difference stays right when the millisecond clock wraps round.
  if (shellFiredTime == 0 || static_cast<int32_t>(now - shellFiredTime) > window) {
    flakAltOffset = 0.0f;
    flakAltHoldTime = 0;
    return;
  }
  gainCtrl = g_fFlakAvoidGainCtrl;
  // While the hold time runs, the aircraft stays at the swing's present altitude.
  if (!Passed(flakAltHoldTime, now)) {
    trackZ += flakAltOffset;
    return;
  }
  // The first swing is upwards, as z is negative up. After each hold the sign turns over, so a
  // variance of 1000 alternates between 1000 feet above the route and 1000 below.
  if (flakAltOffset == 0.0f) {
    flakAltOffset = -static_cast<float>(g_nFlakAvoidAltVariance);
  } else if (flakAltHoldTime != 0) {
    flakAltOffset = -flakAltOffset;
    flakAltHoldTime = 0;
  }
  trackZ += flakAltOffset;
  // The hold starts only when the altitude is reached; until then the time stays 0 and the same
  // swing goes on.
  if (std::fabs(static_cast<float>(self->ZPos()) - trackZ) < g_fFlakAvoidAltReached) {
    flakAltHoldTime = now + static_cast<VU_TIME>(g_nFlakAvoidAltMaintain);
  }
}

void DigitalBrain::RouteFormationOffset() {
  const FormationPosition* f = SlotRecord();
  if (f == nullptr) return;
  // The distance is twice the spacing times the slot's range, laid off from the aircraft's own
  // heading; formationSide mirrors the slot to the other side.
  const float r = 2.0f * formationSpacing * f->range;
  const float bearing = self->Yaw() + static_cast<float>(formationSide) * f->relAz;
  trackX += r * std::cos(bearing);
  trackY += r * std::sin(bearing);
  if (f->relEl != 0.0f) {
    trackZ += r * std::sin(-f->relEl);
  } else {
    // A slot without an elevation is stacked by number, 100 feet each: position 3 flies 300 feet
    // above the route.
    trackZ -= 100.0f * static_cast<float>(flightPosition);
  }
}

bool DigitalBrain::Cruising(const WayPointClass* w, float d2) const {
  // Still away when outside kNm2, or when inside it but not yet near and no longer moving off. A
  // growing distance inside kNm2 therefore ends the cruise.
  const bool away = d2 >= kNm2 || (d2 <= lastWaypointDist2 && d2 >= kNearArrival2);
  // Homeward or at joker fuel the aircraft skips the timed cruise and goes straight to the arrival
  // rules.
  if (!away || takeoffPhase != 0 || returningToBase || (atcFlags & kJoker) != 0) return false;
  return !Passed(w->GetWPDepartureTime(), Now()) || (airEngage && !WaypointOverHostileGround(w));
}

void DigitalBrain::CruiseToWaypoint(const WayPointClass* w, float d2) {
  const auto altitude = static_cast<int32_t>(-self->ZPos());
  const float vmin = airframe != nullptr ? airframe->minVcas : 0.0f;
  const float planned = PlannedKnots(std::sqrt(d2), w->GetWPArrivalTime(), Now());
  float knots = planned > 0.0f ? planned : kLateKnots;
  if (knots <= 0.0f) knots = vmin;
  // Never slower than 0.85 Vmin: 10 % steps, bounded.
  for (int step = 0; step < 100 && knots > 0.0f && TrueToCalibratedAirspeed(knots, altitude) < 0.85f * vmin; ++step) {
    knots *= 1.1f;
  }
  if (knots <= 0.0f) knots = vmin;
  // These overrides come after the minimum-speed steps, so that floor does not apply to them; flak
  // has the last word.
  if (curMode == RTBMode || airEngage) knots = cornerSpeed;
  if (flakAltOffset != 0.0f) knots = kLateKnots;
  cruiseKnots = knots;
  const float calibrated = TrueToCalibratedAirspeed(knots, altitude);
  // TrackPoint takes feet per second. The g limit can be 0 because TrackPoint does not use it for
  // the simplified model.
  if (calibrated != 0.0f) TrackPoint(0.0f, calibrated * kFpsPerKnot);
}

void DigitalBrain::LoopArrival(WayPointClass* w) {
  // An air engagement breaks off the loop, unless the mission class, the re-planning flag or a FAC
  // mission keeps the aircraft in it.
  if (airEngage && missionClass == 0 && (atcFlags & kNoReplan) == 0 && missionType != kFacMission) {
    SelectNextWaypoint();
  } else {
    ContinueLoop(w);
  }
  takeoffPhase = 0;
  SteerToTrackPoint(0, 0.0f);
}

// With g_bAGTargetWPFix off every waypoint may be left. With it on, one flagged kBit0 or kBit3
// needs one of the other conditions, such as a following kBit0 waypoint that is itself part of a
// loop.
bool DigitalBrain::MayAdvance(const WayPointClass* w) const {
  const uint32_t flags = w->GetWPFlags();
  const WayPointClass* next = w->GetNextWP();
  const bool loopingBit0Next =
      next != nullptr && (next->GetWPFlags() & kBit0) != 0 && (next->GetWPFlags() & (kLoop | kTimedLoop)) != 0;
  return takeoffPhase == 3 || !g_bAGTargetWPFix || (flags & (kBit0 | kBit3)) == 0 || loopingBit0Next || airEngage ||
         missionClass != 0 || curMode == RTBMode || curMode == LandingMode;
}

void DigitalBrain::SimpleArrival(WayPointClass* w, float d2) {
  if (takeoffPhase == 0) takeoffPhase = 1;
  const VU_TIME now = Now();
  // Only a waypoint whose departure is less than g_nSkipWaypointTime away can be left on this
  // path.
  if (Until(w->GetWPDepartureTime(), now) < g_nSkipWaypointTime && (d2 < kNm2 || takeoffPhase == 1)) {
    if (MayAdvance(w)) {
      SelectNextWaypoint();
    } else if (takeoffPhase == 1 && curMode == WaypointMode) {
      HoldAtBit0Waypoint(w);
      // The hold has already steered, so the steering below must not run as well.
      return;
    }
  } else if (takeoffPhase == 1 && ((curMode == RTBMode && d2 < kNm2) || (airEngage && curMode == WaypointMode))) {
    SelectNextWaypoint();
  }
  // For wingmen only: near the waypoint they fly the hold pattern until AreaCalls has marked the
  // area as entered.
  if (flightPosition != 0 && curMode != RTBMode && !airEngage && d2 < kHoldPatternRange * kHoldPatternRange &&
      (atcFlags & kAreaBit3Entered) == 0) {
    HoldPattern();
  } else {
    SteerToTrackPoint(0, 0.0f);
  }
}

void DigitalBrain::HoldAtBit0Waypoint(WayPointClass* w) {
  const VU_TIME now = Now();
  const WayPointClass* next = w->GetNextWP();
  const bool loopingBit0Next =
      next != nullptr && (next->GetWPFlags() & kBit0) != 0 && (next->GetWPFlags() & (kLoop | kTimedLoop)) != 0;
  // Zero means no hold is running, so the 30 seconds start once and are not pushed back each
  // frame. A waypoint that starts no timer is simply steered at.
  if ((w->GetWPFlags() & kBit0) != 0 && !loopingBit0Next && arrivalHoldTime == 0) arrivalHoldTime = now + kArrivalHoldMs;
  if (arrivalHoldTime != 0 && Passed(arrivalHoldTime, now)) {
    arrivalHoldTime = 0;
    SelectNextWaypoint();
  }
  SteerToTrackPoint(0, 0.0f);
}
