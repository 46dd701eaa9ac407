/*
 * Keeps an anti-radiation missile on a ground emitter it can hear. Each frame Exec takes over the
 * offered target, checks the lock and tests it with the base class's field of view and range
 * tests. A heard emitter is returned as the target; on its loss the missile gets one aim point,
 * shifted by offsets drawn at construction, and Exec returns null until it is heard again.
 */
#include "sim/sensors/RwrSeeker.h"

#include "platform/Rand.h"
#include "sim/core/base/SimHooks.h"
#include "sim/core/base/SimTarget.h"
#include "sim/core/objects/SimMover.h"
#include "sim/sensors/SeekerMissile.h"

namespace {

// A draw of 0 gives an offset of 20 and a draw of 16383 gives 0; larger draws give negative
// offsets.
float AimOffset() { return static_cast<float>(16383 - platform::Rand()) * 20.0f / 16383.0f; }

}  // namespace

RwrSeekerClass::RwrSeekerClass(int dataIndex, SimMoverClass* missile) : RwrBaseClass(dataIndex, missile) {
  sensorFamily = kRadarFamily;
  aimOffsetX = AimOffset();
  aimOffsetY = AimOffset();
}

SimTargetEntry* RwrSeekerClass::Exec(SimTargetEntry* entry) {
  auto* missile = dynamic_cast<SeekerMissile*>(platform);
  // An entry for the object the missile already flies at is not set again; a null entry leaves the
  // present lock to CheckLockedTarget.
  if (entry != nullptr && (platform == nullptr || !platform->IsMissile() || missile == nullptr ||
                           missile->TargetObject() != entry->BaseData())) {
    SetDesiredTarget(entry);
  }
  CheckLockedTarget();
  const auto* object = lockedTarget != nullptr ? static_cast<const VortanEntity*>(lockedTarget->BaseData()) : nullptr;
  if (object != nullptr && InFieldOfView(lockedTarget) != 0 && InDetectionRange(lockedTarget) != 0 && object->OnGround()) {
    tracking = 1;
    SetSeekerPos(lockedTarget->LocalData()->az, lockedTarget->LocalData()->el);
    return lockedTarget;
  }
  // Clearing the flag makes the hand-over happen once per loss. It starts at 1, so a seeker that
  // has not yet heard its emitter also hands over an aim point on its first frame.
  if (tracking == 1) {
    tracking = 0;
    if (object != nullptr && missile != nullptr) {
      const auto x = static_cast<float>(object->XPos());
      const auto y = static_cast<float>(object->YPos());
      // For an object that is not a sim entity, the terrain height at its position replaces its
      // own Z.
      const float z = object->IsSimEntity() ? static_cast<float>(object->ZPos()) : simhook::GroundLevel(x, y);
      missile->HoldAimPoint(x, y, z, aimOffsetX, aimOffsetY, 0.0f);
    }
  }
  return nullptr;
}
