// The terrain look-ahead that raises the pull-up (two forms, chosen by g_bOtherGroundCheck), and
// the pull-up flown while it is raised and for the hold time after it drops.
#include <algorithm>
#include <cmath>

#include "app/ConfigVars.h"
#include "sim/ai/brain/DigitalBrain.h"
#include "sim/ai/brain/WaypointRules.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/airframe/AeroData.h"
#include "sim/airframe/Airframe.h"
#include "sim/core/base/SimHooks.h"
#include "sim/core/objects/SimDriver.h"

namespace {

constexpr float kDeg = 0.01745329f;
constexpr float kLoadG = 32.177f;
constexpr float kRollDeltaLimit = 100.0f;
// An upper bound of every theater's terrain (feet): above it nothing can be hit.
constexpr float kHighestTerrain = 30000.0f;
constexpr float kClearanceMargin = 1500.0f;
constexpr float kProbeStep = 0.5f;
constexpr float kHitMargin = 100.0f;
constexpr float kPullupFlightPath = 10.0f * kDeg;
constexpr float kNoNewPullupFlightPath = 0.3f;
constexpr float kDefaultStartCheck = 3000.0f;

// GroundLevel uses z, which grows downward. From here on the checks work with heights that are
// positive upward.
float TerrainHeight(float x, float y) { return -simhook::GroundLevel(x, y); }

}  // namespace

// Degrees of bank allowed in the pull-up: the less room, the nearer to level. At half the radius
// acos(0.5) is 60, leaving 60 degrees; at the full radius 120. With no clearance left a fixed 45
// is used.
float DigitalBrain::PullupBankFor(float clearance, float radius) {
  if (clearance <= 0.0f) return 45.0f;
  // Above the radius the ratio has no angle: it is held at 1 (no bank to spare beyond 120).
  const float ratio = radius > 0.0f ? std::clamp(clearance / radius, -1.0f, 1.0f) : 1.0f;
  return std::max(0.0f, 120.0f - std::acos(ratio) / kDeg);
}

// pullupHold and pullupEndTime are left alone, so a pull-up already begun is flown until its hold
// time runs out in PullUp.
void DigitalBrain::ClearPullup() {
  pullupFlag = 0;
  ResetManeuverLimits();
  maxRollDelta = kRollDeltaLimit;
}

void DigitalBrain::StartPullup(float bank, float holdRatio) {
  pullupBank = bank;
  pullupFlag = 1;
  // g_fPullupTime is in seconds and is scaled by holdRatio. Every new raise restarts the hold, so
  // it runs from the last time danger was seen.
  pullupEndTime = gSimElapsedMs.load() + static_cast<VU_TIME>(g_fPullupTime * holdRatio * 1000.0f);
  pullupHold = 1;
}

void DigitalBrain::GroundCollisionCheck() {
  if (g_bOtherGroundCheck) {
    GroundAvoidCheckOther();
  } else {
    GroundAvoidCheckDefault();
  }
}

// Only the simple flight model is exempt, in take-off, wingman and route flying. A ground attack
// banked beyond 45 degrees is checked again.
bool DigitalBrain::GroundAvoidExempt() const {
  if (airframe == nullptr || airframe->modelKind != AirframeClass::kSimpleModel) return false;
  if (curMode == TakeoffMode || curMode == WingyMode) return true;
  if (curMode != WaypointMode) return false;
  return !(groundAttackPhase != 0 && std::fabs(self->Roll()) > 45.0f * kDeg);
}

void DigitalBrain::GroundAvoidCheckDefault() {
  if (GroundAvoidExempt() || airframe == nullptr) {
    ClearPullup();
    return;
  }
  // The limits are reset before maxGs is read below, so the radius is not worked out from a limit
  // left by an earlier manoeuvre.
  ResetManeuverLimits();
  maxRollDelta = kRollDeltaLimit;
  const float altitude = static_cast<float>(-self->ZPos());
  if (altitude > kHighestTerrain) {
    pullupFlag = 0;
    return;
  }
  const float V = airframe->vt;
  if (V < 0.1f) {
    ClearPullup();
    return;
  }
  const float rollRate = airframe->MaxRollRate();
  // Seconds to roll level, at most 60: a bank of 60 degrees at 30 degrees per second takes 2.
  // Without a useful roll rate 1 second is assumed.
  const float rollOut = rollRate > 1.0f ? std::min(std::fabs(self->Roll()) / kDeg / rollRate, 60.0f) : 1.0f;
  pullupGs = std::min(std::max(airframe->curMaxGs, 2.0f), maxGs);
  // Distance flown while rolling level plus the pull-up radius. At 600 ft/s with 2 seconds of roll
  // and 5 g this is 1200 + 360000 / (3.25 * 32.177), about 4640 ft. V was checked above because
  // the next line divides by it.
  const float R = V * rollOut + V * V / ((pullupGs - 1.75f) * kLoadG);
  const float seconds = R / V + 1.0f;
  const float lookAhead = seconds >= 2.0f ? std::min(seconds, 120.0f) : 2.0f;
  const float dive = std::max(0.0f, std::sin(-self->Pitch()) * R);
  float highest = -1.0e9f;
  if (DefaultProbesHit(altitude, R, lookAhead, dive, &highest)) {
    StartPullup(PullupBankFor(altitude - highest - kClearanceMargin, R), 1.0f);
  } else {
    ClearPullup();
  }
}

// Terrain probes every half second along the velocity (spread sideways by the dive drop);
// *highest is the highest terrain seen.
bool DigitalBrain::DefaultProbesHit(float altitude, float R, float lookAhead, float dive, float* highest) const {
  const auto x0 = static_cast<float>(self->XPos()), y0 = static_cast<float>(self->YPos());
  const float vx = self->XDelta(), vy = self->YDelta(), climb = -self->ZDelta();
  const float mea = simhook::MinimumEnrouteAltitude(x0 + vx, y0 + vy);
  // Well above the minimum en-route altitude no probe is needed, which saves the terrain lookups.
  if (altitude >= mea + std::max(kClearanceMargin, 2.0f * R)) return false;
  const float startCheck = airframe->auxaeroData != nullptr ? airframe->auxaeroData->startGroundAvoidCheck
                                                            : kDefaultStartCheck;
  const float side = vx < 0.0f ? -1.0f : 1.0f;
  // The small allowance keeps a probe that falls exactly on the end of the look-ahead despite
  // rounding.
  for (float t = kProbeStep; t <= lookAhead + 1.0e-3f; t += kProbeStep) {
    const float spread = dive * (t / lookAhead) * side;
    *highest = std::max(*highest, TerrainHeight(x0 + vx * t, y0 + vy * t + spread));
    if (altitude - *highest >= startCheck) continue;
    // Either test raises the pull-up: the altitude projected to time t, or the present altitude
    // less 1.25 times the dive drop, comes within 100 ft of the highest ground so far. At 3000 ft
    // sinking 200 ft/s, 5 seconds give 2000, a hit over ground at 1950.
    if (altitude + climb * t < *highest + kHitMargin || altitude - 1.25f * dive < *highest + kHitMargin) return true;
  }
  return false;
}

void DigitalBrain::GroundAvoidCheckOther() {
  const bool attackOrTakeoff = (curMode == WaypointMode && groundAttackPhase != 0) || curMode == TakeoffMode;
  if ((attackOrTakeoff && groundTarget == nullptr) || self->OnGround() || airframe == nullptr) {
    ClearPullup();
    return;
  }
  float margin = kClearanceMargin;
  if (curMode == WaypointMode || curMode == WingyMode) {
    const float trackHeight = -trackZ;
    // In route and wingman flying the margin follows the commanded height, held between 100 and
    // 500 ft, so that ordered low flight does not itself set off the pull-up.
    margin = trackHeight >= 500.0f ? 500.0f : trackHeight < 100.0f ? 100.0f : trackHeight;
  }
  const float gamma = airframe->gmma;
  // Once the flight path climbs at 10 degrees the flag drops; the hold time still runs.
  if (pullupFlag != 0 && gamma >= kPullupFlightPath) {
    pullupFlag = 0;
    return;
  }
  const float altitude = static_cast<float>(-self->ZPos());
  // A climb of 0.3 rad (about 17 degrees) or more needs no new pull-up. The flag is left as it
  // was.
  if (gamma >= kNoNewPullupFlightPath || altitude > kHighestTerrain) return;
  const auto xAhead = static_cast<float>(self->XPos() + 2.0 * self->XDelta());
  const auto yAhead = static_cast<float>(self->YPos() + 2.0 * self->YDelta());
  float T = simhook::MinimumEnrouteAltitude(xAhead, yAhead);
  // The en-route altitude serves as a cheap first bound; the real terrain two seconds ahead is
  // read only when that bound is not cleared.
  if (altitude < T + margin) T = TerrainHeight(xAhead, yAhead);
  pullupGs = std::min(airframe->curMaxGs, maxGs);
  const float V = airframe->vt;
  // Only 85 percent of the load factor is counted on, 0.7225 being 0.85 squared. At 5 g the root
  // is about 4.13, so 600 ft/s gives a radius near 2710 ft. Too little g for a root falls back to
  // 0.1, a very wide radius.
  const float root = 0.7225f * pullupGs * pullupGs - 1.0f;
  const float R = V * V / (kLoadG * (root > 0.0f ? std::sqrt(root) : 0.1f));
  const float clearance = altitude - T - margin;
  const float climb = -self->ZDelta();
  const float above = altitude - T;
  const bool slowSink = climb > 0.0f && 2.0f * climb + above > 500.0f && climb < above * above / 100000.0f;
  if (altitude < T || (clearance <= R && climb < 0.0f && !slowSink)) StartPullup(PullupBankFor(clearance, R), 1.0f);
}

void DigitalBrain::PullUp() {
  if (IsPlayerVehicle(self) && self->autopilotType == AircraftClass::kAPOff) return;
  const VU_TIME now = gSimElapsedMs.load();
  const float bank = self->Roll() / kDeg;
  MachHold(g_bOtherGroundCheck ? refSpeed : refSpeed - 100.0f, self->GetKias(), 1);
  // Too much bank is rolled back to the limit on the same side: at -80 with a limit of 60, the
  // change is -60 + 80 = +20 degrees.
  if (std::fabs(bank) > pullupBank) {
    maxRollDelta = std::copysign(pullupBank, bank) - bank;
    RollCmd(maxRollDelta);
  } else {
    maxRollDelta = std::copysign(kRollDeltaLimit, rStick);
  }
  const float groundHeight = TerrainHeight(static_cast<float>(self->XPos()), static_cast<float>(self->YPos()));
  const float typeBank = airframe != nullptr ? airframe->TypeInput(AeroInput::maxRoll) / kDeg : 0.0f;
  const float height = static_cast<float>(-self->ZPos()) - groundHeight;
  const bool limited = airframe != nullptr && airframe->auxaeroData != nullptr && airframe->auxaeroData->limitPstick != 0;
  if (g_bOtherGroundCheck) {
    SetMaxRoll(std::min(0.99f * typeBank, pullupBank));
    PullUpStick(height, 1500.0f);
  } else {
    constexpr float h = 1125.0f;
    // Under 1125 ft no bank is allowed, so all the lift goes into the climb.
    SetMaxRoll(height < h ? 0.0f : std::min(0.99f * typeBank, pullupBank));
    if (!limited) {
      pStick = 1.0f;
    } else {
      PullUpStick(height, h);
    }
  }
  // A zero end time means no hold is running; clearing both ends the pull-up until StartPullup
  // raises it again.
  if (pullupEndTime != 0 && waypointrules::Passed(pullupEndTime, now)) {
    pullupEndTime = 0;
    pullupHold = 0;
  }
}

// Below h feet over the ground a full pull within 375 ft easing to none at h; above it the
// pull-up load factor, never less than the stick already held.
void DigitalBrain::PullUpStick(float height, float h) {
  if (height < h) {
    // With h at 1125, a height of 750 ft gives half stick. With h at 1500 the full pull already
    // applies up to 750 ft.
    pStick = std::min(1.0f, 1.0f - (height - (h - 750.0f)) / 750.0f);
    return;
  }
  // stickCmd may set a smaller pull, so the old stick is kept aside and the larger of the two
  // wins.
  const float previous = pStick;
  const float most = airframe != nullptr ? airframe->TypeInput(AeroInput::maxGs) : maxGs;
  stickCmd(std::min(std::max(pullupGs, 6.0f), most), most, kGClamped);
  pStick = std::max(pStick, previous);
}
