// FireControlComputer: the air-to-ground solution of the bomb modes and of the strafe sub mode:
// CCIP with its pipper limit and designation, CCRP and LADD against an acquired target, the
// dive-toss box, rockets, strafe and manual release, the release steering and timing with the loft
// phases, and the lead on a moving target.
#include <algorithm>
#include <cmath>

#include "app/ConfigVars.h"
#include "app/PlayerOptions.h"
#include "campaign/map/WayPoint.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/avionics/BombFall.h"
#include "sim/avionics/FireControlComputer.h"
#include "sim/avionics/FireControlMissileSupport.h"
#include "sim/avionics/HudMath.h"
#include "sim/core/base/SimBrain.h"
#include "sim/core/base/SimHooks.h"
#include "sim/core/base/SimSensor.h"
#include "sim/core/base/SimStores.h"
#include "sim/core/base/SimTarget.h"
#include "sim/core/objects/SimVehicle.h"
#include "sim/input/SimInputs.h"
#include "sim/sensors/Radar.h"
#include "sim/weapons/Missile.h"
#include "sim/weapons/SMS.h"
#include "sim/weapons/WeaponStation.h"

namespace {

// The CCIP pipper's limits in the body frame: 3 degrees up, 13 down.
constexpr float kPipperTop = 0.05235987f;
constexpr float kPipperBottom = -0.22689277f;
constexpr float kPi = 3.14159265f;
// Below this speed (ft/s) no release time is computed.
constexpr float kLeastReleaseSpeed = 1.0f;
// Seconds to release. Consent comes under the first value, or when the time starts to grow after
// having been under the second.
constexpr float kCcipConsentTime = 0.1f, kCcipWindow = 0.4f;
constexpr float kLaserReleaseWindow = 10.0f, kReleaseWindow = 0.5f;
constexpr float kStrafeRange = 8000.0f;
constexpr float kDtosSlewRate = 0.05f;
// The loft: the default angle, the pull-up radius divisor, twice g, the longest loft range.
constexpr float kLoftAngle = 0.78539807f;
constexpr float kPullUpDivisor = 128.708f;
constexpr float kTwiceG = 64.354f;
constexpr float kLoftMaxRange = 60762.11f;
constexpr float kLoftTooFar = 10.0f;
// The moving-target lead's limits: the time (s) and the target speed per axis (ft/s).
constexpr float kLeadTimeLimit = 30.0f, kLeadSpeedLimit = 80.0f;
constexpr float kCcrpErrorScale = 10000.0f;
// The skill level at which the AI's aiming error vanishes; each level below it adds one more share
// of the error.
constexpr int kCcrpErrorSkill = 5;

float Horizontal(float dx, float dy) { return std::sqrt(dx * dx + dy * dy); }

// Returns false without touching out when there is no entry or no object, so a caller must not
// read the point in that case.
bool EntityPosition(const SimTargetEntry* entry, float out[3]) {
  const VuEntity* object = entry != nullptr ? entry->BaseData() : nullptr;
  if (object == nullptr) return false;
  out[0] = static_cast<float>(object->XPos());
  out[1] = static_cast<float>(object->YPos());
  out[2] = static_cast<float>(object->ZPos());
  return true;
}

bool OnGroundEntry(const SimTargetEntry* entry) { return entry != nullptr && ObjectOnGround(entry->BaseData()); }

}  // namespace

// The pickle the solutions read: the player's button while he flies the aircraft himself; the
// AI's release request sets the latch directly.
void FireControlComputer::SamplePickle() {
  if (IsPlayer() && IsAirplane() && !IsAIFlown()) bombPickle = UserInputs.pickleButton == 1;
}

// The owner is tested once here on behalf of the solutions below. The pickle is sampled first
// because nearly all of them read it.
void FireControlComputer::AirGroundSolution() {
  if (owner_ == nullptr) return;
  SamplePickle();
  switch (subMode_) {
    case CCIP: CcipSolution(); break;
    case CCRP: CcrpSolution(); break;
    case LADD:
      // The loft cues' marker stands on the acquired target.
      AcquireTarget();
      TargetAngles(targetX, targetY, targetZ);
      break;
    case DTOSS: DtosSolution(); break;
    case RCKT: RocketSolution(); break;
    case STRAF: StrafeSolution(); break;
    case MAN: ManualSolution(); break;
    default: break;
  }
  // Cleared only when the button is up, and after the solution has run. While it is set, CCIP,
  // CCRP, dive-toss and rockets give no further consent, however long the button is held.
  if (!bombPickle) postDrop = false;
}

// The solution consents: the weapons step releases on the request it reads; a guided bomb's
// release arms the laser's automatic firing.
void FireControlComputer::ConsentToRelease() {
  releaseConsent = true;
  bombRelease = true;
  if (masterMode_ == AirGroundLaser) {
    laserArmedByBomb = 1;
    laserManualFired = 0;
  }
}

// Before designation the pipper follows the predicted impact. Pressing the pickle fixes the
// target, and the same pass goes on to steering and release. Letting the button go before the
// release cancels the designation.
void FireControlComputer::CcipSolution() {
  // Steering overwrites timeToRelease, so the last pass's value is saved first for the growth
  // test.
  const float previous = timeToRelease;
  PredictImpact();
  ComputeAimAngles();
  if (preDesignate) {
    LimitPipper();
    if (bombPickle) {
      DesignateCcip();
    } else {
      timeToRelease = 0.0f;
    }
  } else if (!bombPickle) {
    preDesignate = true;
  }
  if (preDesignate || postDrop) return;
  Steering();
  loftPhase = 4;
  loftRange = -1.0f;
  const float v = OwnSpeed();
  if (v < kLeastReleaseSpeed) {
    timeToRelease = 0.0f;
    return;
  }
  const float t = impactToTarget / v;
  // impactToTarget is a distance without sign, so after the closest approach the time rises again.
  // If it goes from 0.3 to 0.35 the impact point has passed abeam of the target, and the bomb goes
  // now even though the time never fell below 0.1.
  const bool growing = previous > 0.0f && previous < kCcipWindow && previous < t;
  if ((t < kCcipConsentTime || growing) && stores_ != nullptr && stores_->HasCurrentWeapon()) {
    ConsentToRelease();
    // A stored 0 also keeps the growth test from firing on the next pass, since it wants a
    // previous time above 0.
    timeToRelease = 0.0f;
  } else {
    timeToRelease = t;
  }
}

// The delayed CCIP: a pipper outside the HUD's limits is held on them, on its line from the HUD
// centre.
void FireControlComputer::LimitPipper() {
  pipperInHud = 1;
  float az = pipperAz, el = pipperEl;
  if (el > kPipperTop || el < kPipperBottom) {
    const float limited = el > kPipperTop ? kPipperTop : kPipperBottom;
    const float se = std::sin(el);
    if (se != 0.0f) {
      // Scaling the sine keeps the pipper on its line to the centre. An azimuth of 0.1 and
      // elevation of -0.4 end up near 0.058 and -0.227.
      const float a = std::asin(std::clamp(std::sin(limited) * std::sin(az) / se, -1.0f, 1.0f));
      // The arcsine covers only the front half, so an azimuth beyond 90 degrees is mirrored back
      // to its own side.
      az = std::fabs(az) > kPi / 2.0f ? std::copysign(kPi, az) - a : a;
    }
    el = limited;
    pipperInHud = 0;
  }
  if (az > kPi || az < -kPi) {
    az = std::copysign(kPi, az);
    pipperInHud = 0;
  }
  pipperAz = az;
  pipperEl = el;
}

// Chooses the target point: the ground under the limited pipper when it is held at the HUD's edge,
// otherwise the AI's aim point if there is one, otherwise the impact point. In the last case the
// distance to the target is 0, so CcipSolution can consent in the same pass.
void FireControlComputer::DesignateCcip() {
  float p[3] = {groundImpactX, groundImpactY, groundImpactZ};
  if (pipperInHud == 0) {
    // Under the limited line; with no ground there the pipper stays undesignated.
    if (!GroundUnderBodyLine(pipperAz, pipperEl, p)) return;
  } else if (HasAimPoint()) {
    p[0] = aiAimPoint[0];
    p[1] = aiAimPoint[1];
    p[2] = aiAimPoint[2];
  }
  targetX = p[0];
  targetY = p[1];
  targetZ = p[2];
  preDesignate = false;
  TargetAngles(targetX, targetY, targetZ);
  impactToTarget = Horizontal(groundImpactX - targetX, groundImpactY - targetY);
}

// Needs a current impact prediction and target. It overwrites impactToTarget and timeToRelease, so
// callers that compare with the previous time save it beforehand.
void FireControlComputer::Steering() {
  float wx = 0.0f, wy = 0.0f;
  WindDrift(impactTime, &wx, &wy);
  const auto ox = static_cast<float>(owner_->XPos()), oy = static_cast<float>(owner_->YPos());
  // The drift during the fall is taken off the target position, so the aircraft is steered upwind
  // of it.
  steeringError = hudmath::WrapPi(std::atan2(targetY - wy - oy, targetX - wx - ox) - owner_->Yaw());
  steeringValid = true;
  impactToTarget = Horizontal(groundImpactX - targetX, groundImpactY - targetY);
  const float v = OwnSpeed();
  timeToRelease = v >= kLeastReleaseSpeed ? impactToTarget / v : 0.0f;
}

// The target comes first, because the release step measures the predicted impact against it.
void FireControlComputer::CcrpSolution() {
  AcquireTarget();
  PredictImpact();
  ComputeAimAngles();
  ReleaseComputation();
}

// Takes the first source that exists: the computer's target if it is on the ground, the radar's
// lock, the ground-map cursor, then the current waypoint. If none does, the previous target point
// stays. Lead and the AI's error are added afterwards.
void FireControlComputer::AcquireTarget() {
  SimSensor* sensor = owner_->FindSensor(SimSensor::kRadar);
  float p[3];
  bool found = false;
  if (OnGroundEntry(targetEntry)) {
    found = EntityPosition(targetEntry, p);
  } else if (sensor != nullptr && sensor->LockedTarget() != nullptr) {
    found = EntityPosition(sensor->LockedTarget(), p);
  }
  if (!found) {
    if (auto* radar = dynamic_cast<RadarClass*>(sensor); radar != nullptr && radar->IsAirToGround()) {
      // The cursor gives only x and y. The third coordinate stays unset, which does no harm
      // because the height comes from the terrain below.
      radar->GetGMCursorPosition(&p[0], &p[1]);
      found = true;
    } else if (owner_->curWaypoint != nullptr) {
      owner_->curWaypoint->GetLocation(&p[0], &p[1], &p[2]);
      found = true;
    }
  }
  if (found) {
    targetX = p[0];
    targetY = p[1];
    targetZ = simhook::GroundLevel(targetX, targetY);
  }
  if (IsPlayer()) ComputeLead();
  if (leadValid != 0) {
    targetX += leadOffset[0];
    targetY += leadOffset[1];
    targetZ += leadOffset[2];
  }
  if (IsAirplane()) {
    const auto* aircraft = static_cast<const AircraftClass*>(owner_);
    if (aircraft->isDigital != 0 || aircraft->autopilotType == AircraftClass::kCombatAP) {
      const int skill = owner_->theBrain != nullptr ? owner_->theBrain->skillLevel : 0;
      // The error grows with height above the target and with lack of skill. At 5000 above it with
      // skill 3, k is 0.5 * 2 = 1; at skill 5 it is 0. Without a brain the skill counts as 0.
      const float k = (targetZ - static_cast<float>(owner_->ZPos())) / kCcrpErrorScale *
                      static_cast<float>(kCcrpErrorSkill - skill);
      targetX += k * static_cast<float>(ccrpErrorX);
      targetY += k * static_cast<float>(ccrpErrorY);
    }
  }
}

// Works out the time to release, along a loft when the selected store's flag asks for one and from
// the predicted impact otherwise, then consents if pickle, phase and time all allow it.
void FireControlComputer::ReleaseComputation() {
  // Both values must be read before Steering and the phase choice replace them.
  const float previous = timeToRelease;
  const int previousPhase = loftPhase;
  Steering();
  loftConstant = kLoftConstant;
  const auto ox = static_cast<float>(owner_->XPos()), oy = static_cast<float>(owner_->YPos());
  const auto oz = static_cast<float>(owner_->ZPos());
  loftAltitude = -oz;
  const float d = Horizontal(targetX - ox, targetY - oy);
  const float v = OwnSpeed();
  if (v < kLeastReleaseSpeed) {
    timeToRelease = 0.0f;
    return;
  }
  bool tooFar = false;
  float t = 0.0f;
  const StationWeaponData* data = SelectedStoreData(stores_);
  if (data != nullptr && (data->flags & 0x1u) != 0) {
    float theta = kLoftAngle;
    if (IsRealisticAvionics() && IsPlayer()) {
      if (const auto* sms = dynamic_cast<const SMSClass*>(stores_); sms != nullptr) {
        theta = static_cast<float>(sms->releaseAngle) * hudmath::kDegToRad;
      }
    }
    // The pull-up radius: at a speed of 800 it is 640000 / 128.708, about 4970.
    const float r = v * v / kPullUpDivisor;
    const float above = targetZ - oz;  // the height above the target, negative below it
    // Held at 0 or more so that the square root in the level release range stays real below the
    // target.
    const float h = std::max(above, 0.0f);
    const float c = std::cos(theta), s = std::sin(theta);
    levelReleaseRange = v * c * std::sqrt(kTwiceG * h) / kBombGravity - 2.0f * v;
    loftMaxRange = kLoftMaxRange;
    // The term under the root of the fall-time equation, with the height gained in the pull-up, r
    // * s, added to the height above the target.
    const float root = v * v * s * s + kTwiceG * (above + r * s);
    if (root < 0.0f) {
      // Too far below the target for the loft to reach it.
      tooFar = true;
      t = d / v;
    } else {
      const float t1 = (std::sqrt(root) + v * s) / kBombGravity;
      loftRange = v * c * t1 + r * c + (910.0f - v) * 30.0f;
      t = (d - loftRange) / v;
      // The time to the pull-up point selects the phase: from 10 s up it is too far and the phase
      // is left as it was, from 2 to 10 it is 1, from 0 to 2 it is 2, down to -2 it is 3, and
      // beyond that 4.
      if (t >= kLoftTooFar) {
        tooFar = true;
      } else if (t >= 2.0f) {
        loftPhase = 1;
      } else if (t >= 0.0f) {
        loftPhase = 2;
      } else {
        loftPhase = t >= -2.0f ? 3 : 4;
        // Past the pull-up point the loft range no longer times the release; the distance from the
        // predicted impact to the target does.
        t = impactToTarget / v;
      }
    }
  } else {
    t = impactToTarget / v;
    loftPhase = 0;
    loftRange = -1.0f;
  }
  const float window = masterMode_ == AirGroundLaser ? kLaserReleaseWindow : kReleaseWindow;
  // In a loft the phase must have been 4 on the pass before as well, so the first pass in that
  // phase cannot release.
  const bool phaseOk = loftPhase == 0 || (loftPhase == 4 && previousPhase == 4);
  // With the 0.5 window, a time that goes from 0.45 to 0.48 counts as passing the target and
  // releases. In the laser mode the same growth test already applies below 10 s.
  const bool timeOk = t < kCcipConsentTime || (previous > 0.0f && previous < window && previous < t);
  if (phaseOk && !tooFar && bombPickle && !postDrop && timeOk && stores_ != nullptr && stores_->HasCurrentWeapon()) {
    ConsentToRelease();
  }
  timeToRelease = t;
}

// Until a point is designated the box rides on the flight-path marker plus the slew. The pickle,
// designate or a slew of an existing point puts it on the ground, and from then on the release is
// computed as in CCRP.
void FireControlComputer::DtosSolution() {
  if (dropTrackCmd) {
    preDesignate = true;
    dtosSlewAz = dtosSlewEl = 0.0f;
  }
  bool slewing = false;
  if (IsPlayer() && owner_->sensorOfInterest == SimVehicleClass::kHudSOI) {
    const float ax = UserInputs.GetAxisValue(InputAxis::cursorX), ay = UserInputs.GetAxisValue(InputAxis::cursorY);
    if (ax != 0.0f || ay != 0.0f) {
      dtosSlewAz += kDtosSlewRate * ax;
      dtosSlewEl += kDtosSlewRate * ay;
      slewing = true;
    }
  }
  // Slewing after the designation comes back in here, so the point is found anew from the current
  // flight path plus the accumulated slew.
  if (preDesignate || slewing) {
    // The flight-path marker: the body angles of the velocity.
    const float(*m)[3] = owner_->DmxRows();
    const float v[3] = {owner_->XDelta(), owner_->YDelta(), owner_->ZDelta()};
    const float bx = m[0][0] * v[0] + m[0][1] * v[1] + m[0][2] * v[2];
    const float by = m[1][0] * v[0] + m[1][1] * v[1] + m[1][2] * v[2];
    const float bz = m[2][0] * v[0] + m[2][1] * v[1] + m[2][2] * v[2];
    const bool moving = bx != 0.0f || by != 0.0f || bz != 0.0f;
    const float az = moving ? std::atan2(by, bx) : 0.0f;
    const float el = moving ? std::atan2(-bz, Horizontal(bx, by)) : 0.0f;
    pipperAz = targetAz = az + dtosSlewAz;
    pipperEl = targetEl = el + dtosSlewEl;
    targetRoll = std::atan2(std::sin(targetAz), std::sin(targetEl));
    if (bombPickle || designateCmd || !preDesignate) {
      float p[3];
      // If the line misses the ground, both the target point and the designation state stay as
      // they were.
      if (GroundUnderBodyLine(targetAz, targetEl, p)) {
        targetX = p[0];
        targetY = p[1];
        targetZ = p[2];
        preDesignate = false;
      }
    }
  }
  if (preDesignate) {
    timeToRelease = 0.0f;
    return;
  }
  PredictImpact();
  TargetAngles(targetX, targetY, targetZ);
  // Once designated, the box leaves the flight path and stays on the ground point.
  pipperAz = targetAz;
  pipperEl = targetEl;
  ReleaseComputation();
}

void FireControlComputer::RocketSolution() {
  MissileClass* rocket = CurrentMissileOf(stores_);
  float x = 0.0f, y = 0.0f, z = 0.0f, t = 0.0f;
  // The rocket predicts its own impact. When it can't, the last impact point is kept and
  // impactTimedOut tells the display side that it isn't current.
  if (rocket != nullptr && rocket->PredictImpactPoint(&x, &y, &z, &t, 0.0f, 0.0f)) {
    groundImpactX = x;
    groundImpactY = y;
    groundImpactZ = z;
    impactTime = t;
    impactTimedOut = 0;
  } else {
    impactTimedOut = 1;
  }
  ComputeAimAngles();
  impactToTarget = SlantToImpact();
  if (!bombPickle) {
    preDesignate = true;
    // Releasing the button withdraws the consent, so rockets stop being asked for as soon as it is
    // up.
    releaseConsent = false;
  } else if (!postDrop && stores_ != nullptr && stores_->HasCurrentWeapon()) {
    ConsentToRelease();
  }
}

// Includes the height difference. For rockets and strafe impactToTarget therefore holds the slant
// range from the aircraft to the impact, while the bomb modes keep the horizontal miss distance in
// it.
float FireControlComputer::SlantToImpact() const {
  const float dx = groundImpactX - static_cast<float>(owner_->XPos());
  const float dy = groundImpactY - static_cast<float>(owner_->YPos());
  const float dz = groundImpactZ - static_cast<float>(owner_->ZPos());
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

void FireControlComputer::StrafeSolution() {
  PredictImpact();
  ComputeAimAngles();
  impactToTarget = SlantToImpact();
  timeToRelease = 0.0f;
  inRange = impactToTarget < kStrafeRange;
}

void FireControlComputer::ManualSolution() {
  if (!bombPickle) {
    manualReleaseLatch = 0;
    return;
  }
  // The latch gives one consent per press; only letting the button go arms it again.
  if (manualReleaseLatch == 0) {
    manualReleaseLatch = 1;
    ConsentToRelease();
  }
}

// The result is cleared first, so every early return means no lead. Otherwise the offset is the
// target's velocity times the time the aircraft needs to close the distance.
void FireControlComputer::ComputeLead() {
  leadValid = 0;
  leadOffset[0] = leadOffset[1] = leadOffset[2] = 0.0f;
  if (!g_bAILeadMovingTarget || owner_ == nullptr || stores_ == nullptr || stores_->CurWeaponClass() != wcBomb) return;
  SimTargetEntry* target = OnGroundEntry(targetEntry) ? targetEntry : nullptr;
  if (target == nullptr) {
    SimSensor* radar = owner_->FindSensor(SimSensor::kRadar);
    if (radar != nullptr && OnGroundEntry(radar->LockedTarget())) target = radar->LockedTarget();
  }
  const VuEntity* object = target != nullptr ? target->BaseData() : nullptr;
  if (object == nullptr) return;
  float tv[3] = {object->XDelta(), object->YDelta(), object->ZDelta()};
  if (tv[0] == 0.0f && tv[1] == 0.0f) return;
  const float ts = Horizontal(tv[0], tv[1]);
  const float ovx = owner_->XDelta(), ovy = owner_->YDelta();
  const float os = Horizontal(ovx, ovy);
  const float distance = Horizontal(static_cast<float>(object->XPos() - owner_->XPos()),
                                    static_cast<float>(object->YPos() - owner_->YPos()));
  float lead = 0.0f;
  if (os > 0.0f && ts > 0.0f) {
    const float cosine = (ovx * tv[0] + ovy * tv[1]) / (os * ts);
    // The closing speed along the aircraft's track. An aircraft at 800 behind a target moving away
    // at 50, at a distance of 9000, gives 9000 / 750 = 12 s and a lead of 600.
    const float divisor = os - ts * cosine;
    lead = divisor != 0.0f ? distance / divisor : 0.0f;
  }
  lead = std::min(lead, kLeadTimeLimit);
  // This also rejects the negative time that results when the target draws away faster than the
  // aircraft follows.
  if (lead <= 1.0f) return;
  const float largest = std::max({std::fabs(tv[0]), std::fabs(tv[1]), std::fabs(tv[2])});
  if (largest > kLeadSpeedLimit) {
    // All three axes shrink by the same factor, which keeps the direction: 100 and 50 become 80
    // and 40.
    for (float& c : tv) c *= kLeadSpeedLimit / largest;
  }
  leadValid = 1;
  for (int i = 0; i < 3; ++i) leadOffset[i] = lead * tv[i];
}
