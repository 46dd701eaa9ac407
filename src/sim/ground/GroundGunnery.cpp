// GroundAIClass: the vehicle's fire step. The record keeps when the vehicle may next fire at air
// and at ground targets and when its unit may launch missiles again; each shot reschedules those
// times by what it fired. Until nextAimTime the turret holds the aim the last shot or target choice
// gave it; then it points at the target again, raised by the gun's loft (aimLoft).
#include <algorithm>
#include <cstdint>

#include "platform/Rand.h"
#include "sim/core/base/SimTarget.h"
#include "sim/core/objects/RelGeom.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/ground/GroundAI.h"
#include "sim/ground/GroundClass.h"

namespace {

constexpr int32_t kStaleMs = 2000;
constexpr uint32_t kWithheldDelay = 10000;
constexpr uint32_t kTurretHoldMs = 500;
constexpr uint32_t kMissileSpacing = 3000;
constexpr float kLeastTurretElevation = 0.08726645f;  // 5 degrees

// rand() % n, 0 for an interval too short to divide.
uint32_t RandBelow(uint32_t n) { return n == 0 ? 0u : static_cast<uint32_t>(platform::Rand()) % n; }

// A time rescheduled by an interval: now + I/2 + rand() % I.
uint32_t Rescheduled(uint32_t now, uint32_t interval) { return now + interval / 2 + RandBelow(interval); }

// How far (ms) the time lies in the past; negative when it is still ahead.
int32_t Since(uint32_t now, uint32_t at) { return static_cast<int32_t>(now - at); }

bool TargetAirborne(const SimTargetEntry& target) {
  const auto* entity = dynamic_cast<const VortanEntity*>(target.BaseData());
  return entity != nullptr && !entity->OnGround();
}

}  // namespace

void GroundAIClass::FireControl() {
  auto* self = dynamic_cast<GroundClass*>(vehicle);
  if (self == nullptr) return;
  const uint32_t now = gSimElapsedMs.load();
  uint32_t& airFire = timers[kAirFireTime];
  uint32_t& groundFire = timers[kGroundFireTime];
  SimTargetEntry* target = self->CurrentTarget();
  if (target == nullptr) {
    self->RunGuns();
    // A vehicle that had nothing to shoot at does not fire the moment a target comes.
    if (Since(now, airFire) > kStaleMs) airFire = Rescheduled(now, AirFireInterval());
    if (Since(now, groundFire) > kStaleMs) groundFire = Rescheduled(now, GroundFireInterval());
    return;
  }
  CalcGroundRelGeom(self, target);
  const bool airborne = TargetAirborne(*target);
  uint32_t due = airborne ? airFire : groundFire;
  if (self->IsWithheld()) due += kWithheldDelay;

  if (Since(now, due) > 0) {
    const auto* leader = battalionLead != nullptr ? dynamic_cast<const GroundClass*>(battalionLead->vehicle) : nullptr;
    const bool leaderReady = leader != nullptr && (leader->gndFlags & GroundClass::kReady) != 0;
    const bool gunsOnly = airborne && (!leaderReady || Since(now, timers[kMissileTime]) < 0);
    self->SelectWeapon(gunsOnly, false);
    if (self->CurrentWeapon() != nullptr) nextAimTime = now + kTurretHoldMs;
    const uint32_t interval = AirFireInterval();
    switch (self->Fire()) {
      case GroundClass::kNothingFired:
        if (Since(now, due) > kStaleMs) airFire = now + 1000 + RandBelow(2000);
        self->RunGuns();
        break;
      case GroundClass::kMissileLaunched:
        airFire = Rescheduled(now, interval);
        timers[kMissileTime] = (leader != nullptr ? leader->readyTime : now) + kMissileSpacing;
        break;
      case GroundClass::kTracersFired:
        airFire = now + interval / 40 + RandBelow(interval / 20);
        break;
      case GroundClass::kShellFired:
        airFire = now + interval / 8 + RandBelow(interval / 4);
        break;
      default:
        break;
    }
    groundFire = Rescheduled(now, GroundFireInterval());
  } else {
    self->RunGuns();
    self->AimTurret();
  }

  if (Since(now, nextAimTime) > 0 && target->LocalData() != nullptr) {
    const SimTargetLocalData& local = *target->LocalData();
    self->turretAzimuthCommand = local.az;
    self->turretElevationCommand = std::max(local.el + aimLoft, kLeastTurretElevation);
  }
}
