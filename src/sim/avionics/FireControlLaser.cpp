// FireControlComputer: the laser-guided bomb mode: the targeting pod pointed at a ground point
// (slaved to the radar cursor or the steerpoint, along the flight-path marker, or slewed by the
// pilot), designation, point track and drop track, the automatic search for a ground feature, the
// bomb solution against the aim point and the laser's timing for the player.
#include <algorithm>
#include <array>
#include <cmath>

#include "app/ConfigVars.h"
#include "app/PlayerOptions.h"
#include "app/Version.h"
#include "app/log/LogFile.h"
#include "campaign/map/WayPoint.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/avionics/AvionicsHooks.h"
#include "sim/avionics/FireControlComputer.h"
#include "sim/avionics/FireControlMissileSupport.h"
#include "sim/avionics/icp/ICPClass.h"
#include "sim/core/base/SimHooks.h"
#include "sim/core/base/SimSensor.h"
#include "sim/core/base/SimTarget.h"
#include "sim/core/objects/RelGeom.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/core/objects/SimFeature.h"
#include "sim/core/objects/SimVehicle.h"
#include "sim/input/SimInputs.h"
#include "sim/sensors/FireControlRadar.h"
#include "sim/sensors/LaserPod.h"
#include "sim/sensors/Radar.h"
#include "vu/core/VuHashTable.h"
#include "vu/core/VuIterator.h"

namespace {

// Runs the laser-guided bomb mode around one shared aim point, podTargetX, podTargetY and
// podTargetZ. LaserGuidedBombSolution picks the target, lets PodAwarePath or PodDirectPath place
// the aim point, copies it into the target position for the ballistic solution and finishes with
// the laser's timing. On the aware path preDesignate separates a pod that is still being pointed
// from one that holds a designated spot, and pod->tracking tells whether it is locked to an
// object. World z grows downward throughout.
constexpr const char* kSource = "Lgbfcc";
constexpr const char* kJunkSlaveData = "Warning:  Junk data for slave mode";
constexpr float kOneDegree = 0.01745329f;
// The field of view that splits the slew rates (3.5 degrees).
constexpr float kSlewFovSplit = 0.061086517f;
constexpr float kSlewRate = 0.05f;
constexpr float kSlowSlew = 4.0f;
constexpr float kMaxSlantRange = 210000.0f;
// Comes to 0.375; kAcrossScale below is about 0.571.
constexpr float kAlongScale = 50000.0f * 7.5e-06f;
constexpr float kAcrossScale = 12000.0f / 21000.0f;
constexpr float kLeastAlongFactor = 0.0001f;
// 0.2 degrees, so the player has to put the pod almost exactly on an object.
constexpr float kPlayerWindow = 0.0034906582f;
// Ten radians exceeds any difference between two angles kept within one turn, so the first
// candidate passes and the search narrows from there.
constexpr float kAiWindow = 10.0f;
constexpr int kGroundMapMode = 14;
constexpr int kPointTrack = 1;
// The laser: the ceiling (z), the time to impact from which the lase timer runs, how long then.
constexpr float kLaserCeiling = -25000.0f;
constexpr float kLaseHoldStart = 0.5f;
constexpr float kLaseHoldTime = 4.5f;
constexpr int kDefaultLaserStart = 8;

float Horizontal(float dx, float dy) { return std::sqrt(dx * dx + dy * dy); }

// An object that is not a SimBaseClass counts as alive.
bool DeadOrExploding(VuEntity* object) {
  const SimBaseClass* base = AsSimBase(object);
  return base != nullptr && (base->IsDead() || base->IsExploding());
}

}  // namespace

// The spot is filled in whether or not the laser fires; the result says whether it is being lit.
bool FireControlComputer::LaserSpot(float spot[3]) const {
  spot[0] = podTargetX;
  spot[1] = podTargetY;
  spot[2] = podTargetZ;
  return laserFiring != 0;
}

// The pod's world look angles towards the aim point; the elevation by atan2, which stays defined
// for a point straight below.
void FireControlComputer::PodWorldAngles(float roll) {
  const float dx = podTargetX - static_cast<float>(owner_->XPos());
  const float dy = podTargetY - static_cast<float>(owner_->YPos());
  const float dz = podTargetZ - static_cast<float>(owner_->ZPos());
  podAz = std::atan2(dy, dx);
  // The sign of dz is turned so that looking down is negative. A point 3000 away horizontally and
  // 4000 below gives atan2(-4000, 3000), about -0.93 rad.
  podEl = std::atan2(-dz, Horizontal(dx, dy));
  podRoll = roll;
  // The members above are set even without a pod; a pod that is carried gets the same angles.
  if (LaserPodClass* pod = FindLaserPod(owner_); pod != nullptr) {
    pod->losAzimuth = podAz;
    pod->losElevation = podEl;
    pod->losRoll = roll;
  }
}

namespace {

// Sets the look-at point alone. The angles follow from PodWorldAngles and the target from
// SetDesiredTarget, so callers pair these as needed.
void AimPod(LaserPodClass* pod, float x, float y, float z) {
  pod->lookAtX = x;
  pod->lookAtY = y;
  pod->lookAtZ = z;
}

}  // namespace

// The slave point: the ground-map radar's cursor while the radar is on, else the steerpoint.
bool FireControlComputer::PodSlavePoint(float out[3]) const {
  SimSensor* sensor = owner_->FindSensor(SimSensor::kRadar);
  // A radar that is missing, of another class or switched off falls through to the steerpoint.
  if (auto* radar = dynamic_cast<RadarClass*>(sensor); radar != nullptr && radar->GetPower() != 0) {
    radar->GetGMCursorPosition(&out[0], &out[1]);
    out[2] = simhook::GroundLevel(out[0], out[1]);
    return true;
  }
  if (owner_->curWaypoint != nullptr) {
    owner_->curWaypoint->GetLocation(&out[0], &out[1], &out[2]);
    // The steerpoint's own height is replaced by the terrain's, since the pod needs a point on the
    // ground.
    out[2] = simhook::GroundLevel(out[0], out[1]);
    return true;
  }
  return false;
}

// Logged once while the slave has no point (every frame would flood the log), again after one came.
void FireControlComputer::WarnJunkSlaveData() {
  if (slaveWarned_) return;
  slaveWarned_ = true;
  LogError(kJunkSlaveData, __LINE__, kSource, kBuildDate);
}

void FireControlComputer::SlaveTargetingPod() {
  if (owner_ == nullptr) return;
  LaserPodClass* pod = FindLaserPod(owner_);
  float p[3];
  // With no slave point the previous aim point is kept, and the pod goes on looking there.
  if (!PodSlavePoint(p)) {
    WarnJunkSlaveData();
  } else {
    slaveWarned_ = false;
    podTargetX = targetX = p[0];
    podTargetY = targetY = p[1];
    podTargetZ = targetZ = p[2];
  }
  if (pod == nullptr) return;
  AimPod(pod, podTargetX, podTargetY, podTargetZ);
  TargetAngles(podTargetX, podTargetY, podTargetZ);
  float yaw = targetAz, pitch = targetEl;
  pod->LimitGimbal(yaw, pitch);
  PodWorldAngles(owner_->Roll());
}

void FireControlComputer::LaserGuidedBombSolution() {
  if (owner_ == nullptr) return;
  SamplePickle();
  // Kept from before SetTarget changes targetEntry, because PodTracking starts its walk of the
  // target chain here.
  SimTargetEntry* const startTarget = targetEntry;
  LaserPodClass* pod = FindLaserPod(owner_);
  SimSensor* radar = owner_->FindSensor(SimSensor::kRadar);
  // When a radar is fitted its lock decides, even if it has none; the existing target is carried
  // over only without a radar. The pod's own target is the fallback.
  SimTargetEntry* target = radar != nullptr ? radar->LockedTarget() : targetEntry;
  if (target == nullptr && pod != nullptr) target = pod->CurrentTarget();
  if (target != nullptr && DeadOrExploding(target->BaseData())) {
    target = nullptr;
    // Cleared in the pod as well, or the fallback above would pick the same dead object again on
    // the next call.
    if (pod != nullptr) pod->SetDesiredTarget(nullptr);
  }
  SetTarget(target);
  if (targetEntry != nullptr && targetEntry->BaseData() != nullptr) {
    targetX = static_cast<float>(targetEntry->BaseData()->XPos());
    targetY = static_cast<float>(targetEntry->BaseData()->YPos());
    // The ground under the object is aimed at, not the object's own height.
    targetZ = simhook::GroundLevel(targetX, targetY);
  }
  if (pod == nullptr) {
    // Without a pod there is no solution to compute. While the pickle is held, postDrop keeps its
    // value.
    inRange = false;
    if (!bombPickle) postDrop = false;
    return;
  }
  const AircraftClass* aircraft = IsAirplane() ? static_cast<const AircraftClass*>(owner_) : nullptr;
  const int level = gPlayerOptions.AvionicsLevel;
  const bool combatAutopilot = aircraft != nullptr && aircraft->autopilotType == AircraftClass::kCombatAP;
  // The direct path is left for SLAVE at avionics levels other than 2 and 3, flown by the player
  // or under the combat autopilot. A player in SLAVE at level 0 goes direct and at level 2 takes
  // the aware path; other AI aircraft take the aware path at every level.
  if ((!combatAutopilot && !IsPlayer()) || level == 2 || level == 3 || subMode_ != SLAVE) {
    PodAwarePath(pod, startTarget);
  } else {
    PodDirectPath(pod);
  }
  // The bomb solution against the aim point.
  targetX = podTargetX;
  targetY = podTargetY;
  targetZ = podTargetZ;
  // These three run in this order: ComputeAimAngles reads the impact that PredictImpact stores.
  // The target position has to be the pod's point by now, so that the bomb is solved against the
  // spot and not against the locked object.
  PredictImpact();
  ComputeAimAngles();
  ReleaseComputation();
  if (!bombPickle) postDrop = false;
  LaserTiming();
}

void FireControlComputer::SetPodPoint(const float p[3]) {
  podTargetX = p[0];
  podTargetY = p[1];
  podTargetZ = p[2];
}

// The body angles of the aim point through the pod's gimbal clamp; whether they were within it.
bool FireControlComputer::PodClamp(LaserPodClass* pod) {
  // Leaves targetAz and targetEl set for the aim point, and PodTracking compares candidates
  // against them afterwards. The clamped yaw and pitch are dropped; only the answer is used.
  TargetAngles(podTargetX, podTargetY, podTargetZ);
  float yaw = targetAz, pitch = targetEl;
  return !pod->LimitGimbal(yaw, pitch);
}

void FireControlComputer::PodBoresight(LaserPodClass* pod) {
  // Back to the state before designation. The aim point itself is not touched here.
  preDesignate = true;
  podAz = podEl = podRoll = 0.0f;
  float yaw = 0.0f, pitch = 0.0f;
  pod->LimitGimbal(yaw, pitch);
  SetVehicleSOI(kRadarSOI);
}

// The pilot's slew of the designated aim point; false when it went back to boresight.
bool FireControlComputer::PodSlew(LaserPodClass* pod, float ax, float ay) {
  // An unpowered pod ignores the stick but still reports true, so the caller carries on with the
  // point it has.
  if (IsRealisticAvionics() && pod->GetPower() == 0) return true;
  const auto ox = static_cast<float>(owner_->XPos()), oy = static_cast<float>(owner_->YPos());
  const auto oz = static_cast<float>(owner_->ZPos());
  if (!g_bLgbFixes) {
    const float k = pod->fov > kSlewFovSplit ? kSlowSlew : 1.0f;
    podAz += kSlewRate * ax / k;
    podEl += kSlewRate * ay / k;
    const float ce = std::cos(podEl);
    float p[3];
    // A line of sight that meets no ground within reach ends the designation, and the aim point
    // keeps its last value.
    if (!GroundPointAlong(ox, oy, oz, ce * std::cos(podAz), ce * std::sin(podAz), -std::sin(podEl), kMaxSlantRange, p)) {
      PodBoresight(pod);
      return false;
    }
    SetPodPoint(p);
  } else {
    const float k = pod->fov < kSlewFovSplit ? kSlowSlew : 1.0f;
    const float dx = podTargetX - ox, dy = podTargetY - oy, dz = podTargetZ - oz;
    // The small 0.1 keeps the root above zero when the point is right below the aircraft.
    const float h = std::sqrt(dx * dx + dy * dy + 0.1f);
    const float s = std::sqrt(dx * dx + dy * dy + dz * dz + 0.1f);
    // The sine of the depression, held within its range for a point more than 45 degrees below.
    const float q = std::clamp(dz / h, kLeastAlongFactor, 1.0f);
    // Distance moved per call at full stick. With dz = 10000 and h = 20000, q is 0.5 and the step
    // is 10000 * 0.375 / 0.25 * 0.05 = 750, or 187.5 in the narrow field of view, where k is 4.
    const float along = ay * dz * kAlongScale / (q * q) * (kSlewRate / k);
    const float across = ax * s * kAcrossScale * (kSlewRate / k);
    const float bearing = std::atan2(dy, dx), heading = owner_->Yaw();
    // The along part follows the bearing to the point and the across part goes to the right of the
    // aircraft's heading. On heading 0 a positive ax moves the point towards +y, which is east.
    podTargetX += along * std::cos(bearing) - across * std::sin(heading);
    podTargetY += along * std::sin(bearing) + across * std::cos(heading);
    const float nx = podTargetX - ox, ny = podTargetY - oy;
    // The height difference from before the move is used again, as podTargetZ does not change in
    // this branch.
    if (std::sqrt(nx * nx + ny * ny + dz * dz + 0.1f) > kMaxSlantRange) {
      PodBoresight(pod);
      return false;
    }
  }
  // The pilot has moved off the old object, so the pod lets go of it; PodTracking can then look
  // for one at the new place.
  pod->SetDesiredTarget(nullptr);
  return true;
}

void FireControlComputer::PodPreDesignated(LaserPodClass* pod, bool designateEdge, bool* withinLimits,
                                           bool* groundFound) {
  float p[3];
  if (subMode_ == SLAVE) {
    // A target on the ground takes precedence over the radar cursor and the steerpoint. Its
    // position was set in LaserGuidedBombSolution, with the terrain's height.
    if (targetEntry != nullptr && ObjectOnGround(targetEntry->BaseData())) {
      SetPodPoint(std::array<float, 3>{targetX, targetY, targetZ}.data());
    } else if (PodSlavePoint(p)) {
      SetPodPoint(p);
      slaveWarned_ = false;
    } else {
      WarnJunkSlaveData();
    }
    AimPod(pod, podTargetX, podTargetY, podTargetZ);
    *withinLimits = PodClamp(pod);
    PodWorldAngles(owner_->Roll());
    // Stays false while the pod is slaved, until the designation below sets it.
    inRange = false;
  } else {
    // Boresight: along the flight-path marker.
    const float vx = owner_->XDelta(), vy = owner_->YDelta(), vz = owner_->ZDelta();
    const float v = std::sqrt(vx * vx + vy * vy + vz * vz);
    const auto ox = static_cast<float>(owner_->XPos()), oy = static_cast<float>(owner_->YPos());
    const auto oz = static_cast<float>(owner_->ZPos());
    *groundFound = v > 0.0f && GroundPointAlong(ox, oy, oz, vx / v, vy / v, vz / v, kMaxSlantRange, p);
    // When the marker points above the horizon or too far out, the old point is kept.
    if (*groundFound) SetPodPoint(p);
    AimPod(pod, podTargetX, podTargetY, podTargetZ);
    *withinLimits = PodClamp(pod);
    PodWorldAngles(owner_->Roll());
    // Leaves before the designation step, so a press has no effect while there is no ground under
    // the marker.
    if (!*groundFound) return;
  }
  // Freezes the point found above as the designated one and hands control to the pod, so that the
  // next call takes the slewing branch of PodAwarePath.
  if (designateEdge) {
    preDesignate = false;
    inRange = true;
    SetVehicleSOI(kSeekerSOI);
    AimPod(pod, podTargetX, podTargetY, podTargetZ);
    *withinLimits = PodClamp(pod);
  }
}

void FireControlComputer::PodAwarePath(LaserPodClass* pod, SimTargetEntry* startTarget) {
  // True while the command is on and its latch is still clear, so that holding the button does not
  // count as further presses.
  const bool designateEdge = designateCmd && designateLatch == 0;
  bool withinLimits = true, groundFound = true;
  if (!preDesignate) {
    // AI aircraft read zero on both axes and so do not slew.
    const float ax = IsPlayer() ? UserInputs.GetAxisValue(InputAxis::cursorX) : 0.0f;
    const float ay = IsPlayer() ? UserInputs.GetAxisValue(InputAxis::cursorY) : 0.0f;
    // In point track the stick is ignored, since the object steers the pod. A slew that fell back
    // to boresight leaves at once, because tracking or following would work on a point that has
    // been given up.
    if ((ax != 0.0f || ay != 0.0f) && pod->tracking != kPointTrack && !PodSlew(pod, ax, ay)) return;
    AimPod(pod, podTargetX, podTargetY, podTargetZ);
    inRange = true;
    PodWorldAngles(0.0f);
    withinLimits = PodClamp(pod);
    // A second press, with an object already held by the pod, goes from the designated ground spot
    // to point track.
    if (designateEdge && pod->CurrentTarget() != nullptr) pod->tracking = kPointTrack;
  } else {
    PodPreDesignated(pod, designateEdge, &withinLimits, &groundFound);
  }
  // Tracking settles which object is held before PodFollowAndDrop moves the aim point onto it.
  PodTracking(pod, withinLimits, groundFound, startTarget);
  PodFollowAndDrop(pod, withinLimits);
}

void FireControlComputer::PodTracking(LaserPodClass* pod, bool withinLimits, bool groundFound,
                                      SimTargetEntry* startTarget) {
  // The pod's object becomes the computer's target, and a null one clears it. No search is made in
  // this state.
  if (pod->tracking == kPointTrack) {
    SetTarget(pod->CurrentTarget());
    return;
  }
  // The gimbal limit or missing ground undoes the designation, and the pod is pointed afresh on
  // the next call.
  if (!withinLimits || !groundFound) {
    pod->SetDesiredTarget(nullptr);
    preDesignate = true;
    return;
  }
  SimSensor* radar = owner_->FindSensor(SimSensor::kRadar);
  bool none = radar == nullptr;
  if (const auto* fcr = dynamic_cast<const FireControlRadarClass*>(radar);
      !g_bAGRadarFixes && fcr != nullptr && fcr->mode == kGroundMapMode) {
    // In this radar mode the list is not searched unless g_bAGRadarFixes is set; the feature
    // search below can still find something.
    none = true;
  }
  float window = IsPlayer() ? kPlayerWindow : kAiWindow;
  for (SimTargetEntry* e = none ? nullptr : (startTarget != nullptr ? startTarget : targetList); e != nullptr; e = e->next) {
    const SimTargetLocalData* data = e->LocalData();
    const SimBaseClass* object = AsSimBase(e->BaseData());
    if (data == nullptr || object == nullptr || !ObjectOnGround(object) || object->IsWeapon()) continue;
    const float dAz = std::fabs(data->az - targetAz), dEl = std::fabs(data->el - targetEl);
    if (dAz >= window || dEl >= window || !pod->CanSeeObject(e) || !pod->CanDetectObject(e)) continue;
    pod->SetDesiredTarget(e);
    // The window shrinks to each accepted candidate, so the last one accepted is the closest. If
    // the first is off by 0.003 and 0.001, the next must be under 0.003 on both axes.
    window = std::max(dAz, dEl);
  }
  // Nothing in the list fitted, so the ground features near the aim point are tried.
  if (pod->CurrentTarget() == nullptr) FindPodTarget();
}

void FireControlComputer::PodFollowAndDrop(LaserPodClass* pod, bool withinLimits) {
  bool drop = dropTrackCmd;
  if (targetEntry != nullptr && targetEntry->BaseData() != nullptr) {
    if (withinLimits) {
      const VuEntity* object = targetEntry->BaseData();
      const float p[3] = {static_cast<float>(object->XPos()), static_cast<float>(object->YPos()),
                          static_cast<float>(object->ZPos())};
      // Repeated on each call, so the pod stays on an object that moves.
      SetPodPoint(p);
      AimPod(pod, podTargetX, podTargetY, podTargetZ);
      const auto* feature = dynamic_cast<const SimFeatureClass*>(object);
      if (feature != nullptr) UpdateTargetGeometry(targetEntry);
    } else {
      // An object outside the gimbal's reach cannot be followed and is dropped as if the pilot had
      // asked for it.
      drop = true;
    }
  }
  if (!drop) return;
  // Within the limits only the object is given up and the spot stays designated. Otherwise, or
  // when there was no object, the pod returns to its state before designation.
  if (targetEntry != nullptr && withinLimits) {
    DropTarget();
  } else {
    preDesignate = true;
    SetVehicleSOI(subMode_ == SLAVE ? kRadarSOI : kHudSOI);
    DropTarget();
  }
  pod->SetDesiredTarget(nullptr);
  // Used up here, so that one command drops once.
  dropTrackCmd = false;
}

void FireControlComputer::PodDirectPath(LaserPodClass* pod) {
  SimSensor* sensor = owner_->FindSensor(SimSensor::kRadar);
  SimTargetEntry* locked = sensor != nullptr ? sensor->LockedTarget() : nullptr;
  // An object on the ground locked by the radar comes first, else the ground-map cursor. With
  // neither, the aim point stays where it was.
  if (locked != nullptr && locked->BaseData() != nullptr && ObjectOnGround(locked->BaseData())) {
    const VuEntity* object = locked->BaseData();
    const float p[3] = {static_cast<float>(object->XPos()), static_cast<float>(object->YPos()),
                        static_cast<float>(object->ZPos())};
    SetPodPoint(p);
  } else if (auto* radar = dynamic_cast<RadarClass*>(sensor); radar != nullptr) {
    float p[3];
    radar->GetGMCursorPosition(&p[0], &p[1]);
    p[2] = simhook::GroundLevel(p[0], p[1]);
    SetPodPoint(p);
  }
  AimPod(pod, podTargetX, podTargetY, podTargetZ);
  TargetAngles(podTargetX, podTargetY, podTargetZ);
  PodWorldAngles(owner_->Roll());
  // No designation is needed on this path.
  inRange = true;
  if (targetEntry != nullptr) {
    RefreshTargetGeometry(owner_, targetEntry);
    // An object the pod cannot see is cleared, so it does not lead to point track just below.
    pod->SetDesiredTarget(pod->CanSeeObject(targetEntry) ? targetEntry : nullptr);
  }
  if (pod->CurrentTarget() != nullptr) pod->tracking = kPointTrack;
  if (pod->tracking == kPointTrack) SetTarget(pod->CurrentTarget());
  SetVehicleSOI(kSeekerSOI);
}

void FireControlComputer::FindPodTarget() {
  LaserPodClass* pod = FindLaserPod(owner_);
  if (targetEntry != nullptr || pod == nullptr || SimDriver.SimDfeature == nullptr) return;
  const auto ox = static_cast<float>(owner_->XPos()), oy = static_cast<float>(owner_->YPos());
  const auto oz = static_cast<float>(owner_->ZPos());
  const float dx = podTargetX - ox, dy = podTargetY - oy, dz = podTargetZ - oz;
  // The search circle spans one degree as seen from the aircraft, doubled with realistic avionics:
  // at a distance of 20000 it is about 349, or 698 doubled.
  float radius = std::tan(kOneDegree) * std::sqrt(dx * dx + dy * dy + dz * dz) * (IsRealisticAvionics() ? 2.0f : 1.0f);
  SimFeatureClass* best = nullptr;
  VuHashIterator features(SimDriver.SimDfeature);
  for (VuEntity* entity = features.GetFirst(); entity != nullptr; entity = features.GetNext()) {
    auto* feature = dynamic_cast<SimFeatureClass*>(entity);
    if (feature == nullptr || feature->IsDead() || feature->IsExploding()) continue;
    const float d = Horizontal(static_cast<float>(feature->XPos()) - podTargetX, static_cast<float>(feature->YPos()) - podTargetY);
    if (d < radius) {
      // The circle shrinks to each feature found, so the nearest one to the aim point wins; of two
      // at equal distance the first is kept.
      radius = d;
      best = feature;
    }
  }
  if (best == nullptr) {
    pod->SetDesiredTarget(nullptr);
    return;
  }
  SimTargetEntry* current = pod->CurrentTarget();
  // The pod's entry is reused when it already refers to this feature; a new one is made otherwise.
  SimTargetEntry* entry = current != nullptr && current->BaseData() == best ? current : new SimTargetEntry(best);
  // This reference keeps the entry alive until the pod has been given it, and the Release at the
  // end returns it. The two have to stay paired.
  entry->Reference();
  UpdateTargetGeometry(entry);
  if (SimTargetLocalData* local = entry->LocalData(); local != nullptr) {
    const float fx = static_cast<float>(best->XPos()) - ox, fy = static_cast<float>(best->YPos()) - oy;
    const float fz = simhook::GroundLevel(static_cast<float>(best->XPos()), static_cast<float>(best->YPos())) - oz;
    // Must follow UpdateTargetGeometry, which stores the range to the aim point; here it becomes
    // the range to the ground at the feature.
    local->range = std::sqrt(fx * fx + fy * fy + fz * fz);
  }
  AimPod(pod, podTargetX, podTargetY, podTargetZ);
  pod->SetDesiredTarget(entry);
  entry->Release();
}

void FireControlComputer::UpdateTargetGeometry(SimTargetEntry* entry) {
  SimTargetLocalData* local = entry != nullptr ? entry->LocalData() : nullptr;
  if (local == nullptr || owner_ == nullptr) return;
  const float dx = podTargetX - static_cast<float>(owner_->XPos());
  const float dy = podTargetY - static_cast<float>(owner_->YPos());
  const float dz = podTargetZ - static_cast<float>(owner_->ZPos());
  local->az = podAz;
  local->el = podEl;
  local->droll = std::atan2(std::sin(podAz), std::sin(podEl));
  // Rounding could push the product slightly past 1, where acos has no value. With podAz = 0.6 and
  // podEl = 0 the result is 0.6.
  local->ata = std::acos(std::clamp(std::cos(podAz) * std::cos(podEl), -1.0f, 1.0f));
  local->range = std::sqrt(dx * dx + dy * dy + dz * dz);
}

void FireControlComputer::LaserTiming() {
  // For other aircraft, and without realistic avionics, the laser's state is left as it is.
  if (!IsPlayer() || !IsRealisticAvionics()) return;
  // Since z is negative upward, this is true at 25000 and higher, and even a manual request is
  // refused there.
  if (static_cast<float>(owner_->ZPos()) <= kLaserCeiling) {
    laserFiring = 0;
    return;
  }
  if (laserFire != 0) {
    laserFiring = 1;
    // Stays set after the trigger is released, which keeps the automatic branch below from taking
    // over.
    laserManualFired = 1;
  } else if (laserArmedByBomb != 0 && !laserInhibit && laserManualFired == 0) {
    const ICPClass* icp = avionicshook::UpFrontControls();
    laserOnTime = icp != nullptr ? icp->LaserStartTime() : kDefaultLaserStart;
    if (bombTimeToImpact > kLaseHoldStart) {
      laserTimer = 0.0f;
      // With a start time of 8 the laser comes on at 8.0 seconds to impact but not at 8.1,
      // provided laserArm is set. In the last half second neither line here runs, so the state
      // reached before carries on.
      laserFiring = bombTimeToImpact <= static_cast<float>(laserOnTime) && laserArm != 0 ? 1 : 0;
    }
  } else {
    laserFiring = 0;
  }
  // The bomb's last half second: the laser holds on the spot a little past the impact.
  if (laserFiring != 0 && laserArmedByBomb != 0 && bombTimeToImpact <= kLaseHoldStart) {
    laserTimer += gMajorFrameSec;
    // Counting starts half a second before impact, so 4.5 seconds hold the spot for about 4
    // seconds beyond it. Clearing laserArmedByBomb then ends the automatic lasing for this bomb.
    if (laserTimer >= kLaseHoldTime) {
      laserArmedByBomb = 0;
      laserTimer = 0.0f;
      laserFiring = 0;
    }
  }
  // Comes last so that the inhibit overrides both the manual and the automatic branch.
  if (laserInhibit) laserFiring = 0;
  podTargetRange = Horizontal(podTargetX - static_cast<float>(owner_->XPos()), podTargetY - static_cast<float>(owner_->YPos()));
}
