// The terrain-following radar's evaluation, once a sim frame: the current one (g_bTFRFixes) with
// its lookahead range, three obstacle probes and look-down probe, and the older probe pair.
#include <algorithm>
#include <cmath>

#include "app/ConfigVars.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/airframe/Airframe.h"
#include "sim/airframe/AeroData.h"
#include "sim/avionics/navpod/NavPod.h"
#include "sim/core/base/SimHooks.h"
#include "sim/core/objects/SimDriver.h"

namespace {

constexpr float kDegrees = 57.29578f;
constexpr float kG = 32.177f;
// The minimum radius's own g (a fifth less than the standard one).
constexpr float kMinRadiusG = 25.741598f;

// GroundLevel gives the ground as a z, which points down, so the sign is turned to get a height: a
// ground z of -500 is an elevation of 500 feet.
float TerrainElevation(const AircraftClass& aircraft) {
  return -simhook::GroundLevel(static_cast<float>(aircraft.XPos()), static_cast<float>(aircraft.YPos()));
}

// The radius of a pull-up at speed v, with one G taken off the limit for carrying the aircraft's
// own weight. At 600 feet a second, a limit of 3 and the standard g, it is 360000 / (2 * 32.177),
// about 5594 feet. The floor on the limit is applied before that subtraction.
float PullUpRadius(float v, float gLimit, float g) {
  return v * v / ((std::max(gLimit, NavPodClass::kLowestGLimit) - 1.0f) * g);
}

}  // namespace

void NavPodClass::Exec(AircraftClass* aircraft) {
  if (aircraft == nullptr || aircraft->theAirframe == nullptr) return;
  if (g_bTFRFixes) {
    ExecCurrent(*aircraft);
  } else {
    ExecOlder(*aircraft);
  }
}

void NavPodClass::ScanStep() {
  // The direction turns only after scan has passed an end, so scan overshoots 1 or -1 by up to one
  // frame's step and comes back on the next call.
  if (scan > 1.0f) scanDir = -1.0f;
  if (scan < -1.0f) scanDir = 1.0f;
  scan += scanRate * scanDir * gMajorFrameSec;
}

void NavPodClass::ExecCurrent(AircraftClass& aircraft) {
  const AirframeClass& af = *aircraft.theAirframe;
  const AuxAeroData* aux = af.auxaeroData;
  // Cleared before the standby return, so a pod in standby does not keep a slow flag from an
  // earlier frame.
  slow = 0;
  gamma = af.gmma;
  // Standby clears the evasion, but the distances and angles keep the values of the last active
  // frame.
  if (mode == STBY) {
    evasion = kClear;
    return;
  }
  ScanStep();
  if (aux != nullptr && af.vcas < aux->TFR_Corner * aux->SlowPercent) slow = 1;
  pitch = aircraft.Pitch();
  const float v = af.vt;
  turnRadius = PullUpRadius(v, GetRideGLimit(&aircraft), kG);
  minRadius = PullUpRadius(v, af.maxGs, kMinRadiusG);
  // Positive only in a descent: at gamma -30 degrees and a minimum radius of 4000 feet it is 0.5 *
  // 4000 * 1.2 = 2400 feet.
  safeDist = std::sin(-gamma) * minRadius * 1.2f;

  const float elevation = TerrainElevation(aircraft);
  groundAlt = -elevation - static_cast<float>(aircraft.ZPos());
  holdAlt = static_cast<float>(clearance) + elevation;
  const float lookahead = aux != nullptr ? aux->TFR_lookAhead : 0.0f;
  // How far below the aircraft the ray starts. With a lookahead of 1000, an aircraft 3000 feet up
  // starts it 1000 feet lower, and one 800 feet up starts it 400 feet lower, since the full drop
  // would put the start underground.
  const float lowered = groundAlt > lookahead ? lookahead : groundAlt / 2.0f;
  groundDist = TerrainRange(aircraft, lowered, aircraft.Yaw(), gamma);

  // Needs this frame's groundAlt, which both the probes and their angles use.
  ObstacleProbes(aircraft, lookahead);
  float allowance = 0.0f;
  for (int i = 0; i < 3; ++i) {
    // The tallest near obstacle counts, not the sum: heights of 200 and 350 feet raise holdAlt by
    // 350. A distance of zero or less means nothing was found.
    if (obstacleDist[i] > 0.0f && obstacleDist[i] < minRadius * 2.5f) allowance = std::max(allowance, obstacleHeight[i]);
  }
  holdAlt += allowance;

  // The look-down probe: the terrain at the look-down distance ahead seen from the aircraft.
  lookAngle = std::atan2(groundAlt, lookahead) * kDegrees;
  // TerrainRange takes a positive pitch as up, hence the minus sign.
  lookDist = TerrainRange(aircraft, 0.0f, aircraft.Yaw(), -lookAngle / kDegrees);

  // The first probe can only shorten a range the ground ray has already found.
  if (obstacleDist[0] > 0.0f && obstacleDist[0] < groundDist && obstacleAngle[0] > 0.0f &&
      obstacleHeight[0] > groundAlt) {
    groundDist = obstacleDist[0];
  }
  const float look = lookAngle / kDegrees;
  // Over flat ground the probe's drop equals groundAlt and the correction is 0; rising ground
  // shortens the range and makes it positive. At 1000 feet with a lookahead of 2000, look is 26.6
  // degrees; a range of 1800 instead of 2236 gives atan2(195, 1610), about 6.9 degrees.
  gammaCorr = lookDist > 0.0f
                  ? std::atan2(groundAlt - std::sin(look) * lookDist, std::cos(look) * lookDist) * kDegrees
                  : 0.0f;
  // The second probe adds to the climb when its obstacle is near and its angle positive, or at any
  // distance once the angle passes one degree: 4 degrees add 5.2.
  if ((minRadius * 2.5f > obstacleDist[1] && obstacleDist[1] > 0.0f && obstacleAngle[1] > 0.0f) ||
      obstacleAngle[1] > 1.0f) {
    gammaCorr += obstacleAngle[1] * 1.3f;
  }
  CurrentEvasion(aircraft);
}

void NavPodClass::ObstacleProbes(const AircraftClass& aircraft, float lookahead) {
  const Probe probes[3] = {
      {0.0f, false, false},
      {lookahead, true, true},
      {groundAlt - static_cast<float>(clearance), true, false},
  };
  ProbeResult found[3];
  FindObstacles(aircraft, probes, 3, lookahead, kSearchRadius, kSearchScale, found);
  // An angle is positive when the lookahead plus the obstacle's height exceeds groundAlt: 500 +
  // 300 - 600 at a distance of 2000 gives about 5.7 degrees.
  for (int i = 0; i < 3; ++i) {
    obstacleDist[i] = found[i].distance;
    obstacleHeight[i] = found[i].height;
    // A probe that finds nothing leaves no angle behind to steer by.
    obstacleAngle[i] = found[i].distance > 0.0f
                           ? std::atan2(lookahead + found[i].height - groundAlt, found[i].distance) * kDegrees
                           : 0.0f;
  }
}

void NavPodClass::CurrentEvasion(const AircraftClass& aircraft) {
  // Without a range only the height decides: with a clearance of 500, below 250 feet means fly up.
  if (!(groundDist > 0.0f)) {
    evasion = static_cast<float>(clearance) / 2.0f > groundAlt ? kFlyUp : kNoneFound;
    return;
  }
  // The tests run in order and a later one overrides an earlier one, so their order sets which
  // warning wins.
  evasion = kClear;
  if (GetRideFactor(&aircraft, 1) * turnRadius > groundDist) evasion = kFlyUp;
  if (GetRideFactor(&aircraft, 2) * turnRadius > groundDist) evasion = kObstacle;
  if (minRadius * 1.2f > groundDist) evasion = kTooClose;
  if (groundDist < safeDist) evasion = kTooClose;
}

void NavPodClass::ExecOlder(AircraftClass& aircraft) {
  if (mode == STBY) return;
  const AirframeClass& af = *aircraft.theAirframe;
  ScanStep();
  pitch = aircraft.Pitch();
  turnRadius = PullUpRadius(af.vt, GetRideGLimit(&aircraft), kG);
  const float elevation = TerrainElevation(aircraft);
  groundAlt = -elevation - static_cast<float>(aircraft.ZPos());
  holdAlt = static_cast<float>(clearance) + elevation;
  const float c = static_cast<float>(clearance);
  // Pitch is in radians and alpha in degrees; their difference approximates the direction of
  // flight.
  const float look = pitch - af.alpha / kDegrees;
  groundDist = TerrainRange(aircraft, 0.0f, aircraft.Yaw(), look);
  // The hit flag holds while the second probe, lowered by the clearance, finds terrain too.
  const bool hitFlag = TerrainRange(aircraft, c, aircraft.Yaw(), look) >= 0.0f;
  evasion = kClear;
  if (groundDist >= 0.0f) {
    // With a distance of 4000 and a clearance of 1000, l is 4123. A turn radius of 5000 gives an
    // obstacle if the hit flag is set, 3500 gives fly up (4123 < 4500), and 2000 gives clear (2123
    // > 2000).
    const float l = std::sqrt(groundDist * groundDist + c * c);
    if (groundDist > 0.0f && l < turnRadius && hitFlag) {
      evasion = kObstacle;
    } else if (l - 2.0f * c > turnRadius) {
      evasion = kClear;
    } else if (l < c + turnRadius) {
      evasion = kFlyUp;
    }
  } else if (groundAlt < c) {
    evasion = kFlyUp;
  }
}
