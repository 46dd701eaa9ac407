// The helicopter brain's construction, target holding and frame: the rate of the target range,
// the mode checks and the mode run, the wingman rule and the height limits.
#include "sim/helicopter/HeliBrain.h"

#include <algorithm>
#include <cmath>

#include "app/log/MonoPrint.h"
#include "campaign/map/WayPoint.h"
#include "campaign/units/base/Unit.h"
#include "sim/core/base/SimHooks.h"
#include "sim/core/base/SimTarget.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/helicopter/Helicopter.h"

namespace {

constexpr float kPi = 3.14159265f;
constexpr float kMissDistance = 200.0f;
constexpr float kMissDistance2 = kMissDistance * kMissDistance;
constexpr float kLookAhead = 2.0f;
constexpr float kFirstStep = 0.05f, kStep = 0.1f;
constexpr float kEscapeDistance = 4000.0f;
constexpr float kAttackRange = 64000.0f;
constexpr float kWingmanAttackRange = 30381.0546875f;  // 5 nm
constexpr float kLowest = 500.0f, kHighest = 1500.0f;

float Wrap(float a) {
  while (a > kPi) a -= 2.0f * kPi;
  while (a < -kPi) a += 2.0f * kPi;
  return a;
}

}  // namespace

HeliBrain::HeliBrain(HelicopterClass* helicopter) : self(helicopter) {
  if (self == nullptr) return;
  country = self->GetCountry();
  // Being its own lead makes FollowsLead answer false until another lead is set.
  self->flightLead = self;
}

HeliBrain::~HeliBrain() {
  ClearTarget();
  if (prevTarget != nullptr) prevTarget->Release();
}

// targetData belongs to the entry, so both pointers are dropped together.
void HeliBrain::ClearTarget() {
  if (target != nullptr) target->Release();
  target = nullptr;
  targetData = nullptr;
}

void HeliBrain::SetTarget(VuEntity* object) {
  if (object == nullptr) {
    ClearTarget();
    return;
  }
  // Choosing the same object again keeps the entry and the range data gathered in it.
  if (target != nullptr && target->BaseData() == object) return;
  auto* entry = new SimTargetEntry(object);
  entry->Reference();
  ClearTarget();
  target = entry;
  targetData = entry->LocalData();
}

UnitClass* HeliBrain::Unit() const { return dynamic_cast<UnitClass*>(self->GetCampaignObject()); }

WayPointClass* HeliBrain::Waypoint() const { return self->curWaypoint; }

float HeliBrain::Ground(float x, float y) const { return simhook::GroundLevel(x, y); }

float HeliBrain::GroundAhead() const {
  // The deltas are rates per second, so this is the ground under the point reached one second from
  // now.
  return Ground(static_cast<float>(self->XPos() + self->XDelta()), static_cast<float>(self->YPos() + self->YDelta()));
}

float HeliBrain::BearingError(float x, float y) const {
  const auto dx = static_cast<float>(x - self->XPos()), dy = static_cast<float>(y - self->YPos());
  // Wrapping picks the shorter turn: a bearing of -3.0 seen from a yaw of 3.0 is -6.0, which
  // becomes about 0.28.
  return Wrap(std::atan2(dy, dx) - self->Yaw());
}

// The lowest mode number asked for in a frame wins, whatever the order of the requests.
void HeliBrain::RequestMode(int wanted) { nextMode = std::min(nextMode, wanted); }

void HeliBrain::FrameExec() {
  if (self == nullptr) return;
  if (target != nullptr && targetData != nullptr) {
    // The first frame of a target has no earlier range, and a frame of no time keeps the rate.
    const float range = targetData->range;
    if (lastRange != 0.0f && gMajorFrameSec > 0.0f) rangeRate = (range - lastRange) / gMajorFrameSec;
    lastRange = range;
  }
  CollisionCheck();
  TargetCheck();
  // Route mode is the fallback when the checks above asked for nothing of a lower number.
  nextMode = std::min(nextMode, kRouteMode);
  lastMode = mode;
  mode = nextMode;
  // Cleared before the mode runs, so a request made while it runs counts for the next frame.
  nextMode = kNoMode;
  // A new mode drops any waypoint or landing step in progress; this comes before FollowsLead,
  // which reads the state.
  if (mode != lastMode) routeState = kEnRoute;
  if (FollowsLead()) {
    FollowLead();
  } else {
    RunMode();
  }
  // From approach to lift-off the limits are left out, since they would push a landing helicopter
  // back up.
  if (routeState < kApproach || routeState > kLiftOff) HeightLimits();
}

void HeliBrain::RunMode() {
  switch (mode) {
    case kAvoidMode: AvoidCollision(); break;
    case kAttackMode: Attack(); break;
    case kOrbitMode: Orbit(); break;
    case kRouteMode: FollowRoute(); break;
    default:
      MonoPrint("%s digi.w: Invalid digi mode %d\n", "Helicopter", mode);
      FollowRoute();
      break;
  }
}

bool HeliBrain::FollowsLead() const {
  if (self->flightLead == nullptr || self->flightLead == self) return false;
  switch (routeState) {
    case kAtWaypoint: case kApproach: case kFinal: case kLandedWait: case kLiftOff: case kNoRouteWork: return false;
    default: break;
  }
  // A wingman leaves its lead only with a weapon and a target within 5 nm. At 40000 feet
  // TargetCheck already asks for attack mode, yet the wingman still follows; at 30000 it runs the
  // attack itself.
  return target == nullptr || !hasWeapon || targetData == nullptr || targetData->range > kWingmanAttackRange;
}

void HeliBrain::CollisionCheck() {
  for (SimTargetEntry* entry = self->targetList; entry != nullptr; entry = entry->next) {
    auto* object = dynamic_cast<SimBaseClass*>(entry->BaseData());
    const SimTargetLocalData* data = entry->LocalData();
    if (object == nullptr || data == nullptr) continue;
    const int kind = object->EntityType() != nullptr ? object->EntityType()->classInfo[VU_TYPE] : 0;
    if (kind != 1 && kind != 5) continue;
    // Only a closing intruder reaches the miss distance.
    if (data->rangeDot >= 0.0f) continue;
    // Time until the range shrinks to the miss distance: 1200 feet closing at 800 per second gives
    // 1000 / 800 = 1.25, inside the look-ahead.
    const float reach = -(data->range - kMissDistance) / data->rangeDot;
    if (reach < 0.0f || reach > kLookAhead) continue;
    const double dx = object->XPos() - self->XPos(), dy = object->YPos() - self->YPos();
    const double dz = object->ZPos() - self->ZPos();
    const double vx = object->XDelta() - self->XDelta(), vy = object->YDelta() - self->YDelta();
    const double vz = object->ZDelta() - self->ZDelta();
    double previous = 1.0e30;
    // Range rate alone cannot tell a near pass from a hit, so both tracks are run forward in
    // straight lines and the separation is sampled.
    for (float t = kFirstStep; t < kLookAhead; t += kStep) {
      const double px = dx + vx * t, py = dy + vy * t, pz = dz + vz * t;
      const double d2 = px * px + py * py + pz * pz;
      if (d2 <= kMissDistance2) {
        const float side = data->droll > 0.0f ? -kPi / 2.0f : kPi / 2.0f;
        const float heading = self->Yaw() + side;
        steerX = static_cast<float>(self->XPos()) + kEscapeDistance * std::cos(heading);
        steerY = static_cast<float>(self->YPos()) + kEscapeDistance * std::sin(heading);
        steerZ = static_cast<float>(self->ZPos());
        RequestMode(kAvoidMode);
        // The first intruder found decides the escape point; the rest of the list is not examined.
        return;
      }
      // On straight tracks a separation that starts to grow never shrinks again, so the next
      // intruder is taken.
      if (d2 > previous) break;
      previous = d2;
    }
  }
}

void HeliBrain::AvoidCollision() {
  const float b = BearingError(steerX, steerY);
  // The roll command fades as the nose comes round: a point 90 degrees off gives 0.5, one dead
  // ahead 0.
  SetRoll(std::fabs(b) / kPi, b < 0.0f ? -1.0f : 1.0f);
  SetHeight(cruiseZ);
  SetPitch(0.5f);
}

void HeliBrain::TargetCheck() {
  // The fire flags last one frame and must be set again to keep firing.
  Clear(kGunFire | kWeaponRelease);
  if (target == nullptr) return;
  ChooseWeapon();
  if (!hasWeapon || targetData == nullptr) return;
  const VuEntity* object = target->BaseData();
  const double dx = object->XPos() - self->XPos(), dy = object->YPos() - self->YPos();
  const double dz = object->ZPos() - self->ZPos();
  // At least 1, because FrameExec reads a last range of 0 as no earlier range.
  const float range = std::max(static_cast<float>(std::sqrt(dx * dx + dy * dy + dz * dz)), 1.0f);
  targetData->range = range;
  if (mode != kAttackMode) {
    if (range <= kAttackRange) {
      attackTimer = 0.0f;
      RequestMode(kAttackMode);
    }
  } else if (range < kAttackRange) {
    // Modes are chosen afresh each frame, so the attack has to be requested again or it lapses to
    // the route; the timer restarts only on entry.
    RequestMode(kAttackMode);
  }
}

void HeliBrain::HeightLimits() {
  groundZ = GroundAhead();
  const float h = static_cast<float>(self->ZPos()) - groundZ;
  if (h > -kLowest) {
    // Heights are negative upward, so h = -300 is 300 feet up. The shortfall of 200 is doubled and
    // added: the command is 500 + 400 = 900 feet above the ground ahead.
    SetHeight(groundZ - kLowest - (h + kLowest) * 2.0f);
  } else if (h < -kHighest) {
    SetHeight(groundZ - kHighest);
  }
}
