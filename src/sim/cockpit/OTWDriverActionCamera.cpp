// The action camera: one cut per call, looking at the radio talker, a weapon in flight, a shooter
// or the next object of the sim, often with its target, in an outside mode drawn at random. One
// walk of the sim's object list per cut.
#include <cstdint>

#include "platform/Rand.h"
#include "sim/core/base/SimLoopState.h"
#include "sim/cockpit/OTWDriver.h"
#include "sim/core/base/SimTarget.h"
#include "sim/core/objects/SimBase.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/core/objects/SimMover.h"
#include "sim/weapons/SimWeapon.h"
#include "sound/VoiceManager.h"
#include "vu/core/VuHashTable.h"
#include "vu/base/VuLock.h"
#include "vu/core/VuIterator.h"

namespace {

// Flyby and chase views add kLongViewMs to the other two times: a new cut then lasts 14 seconds,
// and a reframed one 9.
constexpr uint32_t kCutMs = 8000, kReframeMs = 3000, kLongViewMs = 6000;
constexpr float kFlybySpeed = 30.0f;  // ft/s
// Radians: 30, 20 and 60 degrees.
constexpr float kWideThreshold = 0.523599f, kNarrowFov = 0.349066f, kNormalFov = 1.0472f;

// Modes by r(10), 6 and above the chase.
constexpr int kM1[6] = {14, 6, 16, 16, 16, 6};
constexpr int kM2[6] = {14, 6, 16, 16, 16, 16};
// The same odds as kM2, with 6 at draw 3 in place of draw 1: in ten draws 14 and 6 come once each,
// 16 four times and the chase four times.
constexpr int kM3[6] = {14, 16, 16, 6, 16, 16};

// The integer part of rand() / 32767 x n in single precision.
int R(int n) {
  // Gives 0 to n - 1, and n itself when Rand returns kRandMax. With n = 10 a value of 16384 gives
  // 5.
  return static_cast<int>(static_cast<float>(platform::Rand()) / static_cast<float>(platform::kRandMax) * static_cast<float>(n));
}

int FromTable(const int (&table)[6]) {
  const int draw = R(10);
  // Draws 6 to 9, and the rare 10, fall outside the table and mean the chase.
  return draw >= 0 && draw < 6 ? table[draw] : OTWDriverClass::ModeChase;
}

bool Firing(const VuEntity* entity) {
  const auto* object = dynamic_cast<const SimBaseClass*>(entity);
  return object != nullptr && object->IsSetFlag(SimFlag::firing);
}

// False for null, which SimTargetOf relies on when there is no target.
bool IsSimObject(const VuEntity* entity) {
  const auto* e = dynamic_cast<const VortanEntity*>(entity);
  return e != nullptr && e->IsSimEntity();
}

VuEntity* TargetOf(const VuEntity* object) {
  const auto* mover = dynamic_cast<const SimMoverClass*>(object);
  return mover != nullptr && mover->CurrentTarget() != nullptr ? mover->CurrentTarget()->BaseData() : nullptr;
}

// The target when it counts (a sim object), else null.
VuEntity* SimTargetOf(const VuEntity* object) {
  VuEntity* target = TargetOf(object);
  return IsSimObject(target) ? target : nullptr;
}

// All four class bytes must match. The entity must not be null.
bool IsChaffFlareClass(const VuEntity* entity) {
  const uint8_t* c = entity->EntityType()->classInfo;
  return c[VU_DOMAIN] == 2 && c[VU_CLASS] == 7 && c[VU_TYPE] == 2 && c[VU_STYPE] == 1;
}

// What one walk found. A later shooter replaces an earlier one, and so does a later weapon until
// the viewed one is reached; first and next keep their first match.
struct Walk {
  VuEntity* weapon = nullptr;
  VuEntity* shooter = nullptr;
  VuEntity* talker = nullptr;
  VuEntity* first = nullptr;
  VuEntity* next = nullptr;
};

Walk WalkObjects(const VuEntity* view, VU_ID talkerId) {
  Walk w;
  if (SimDriver.SimDobj == nullptr) return w;
  bool viewPassed = false;
  // Held over the whole walk, the iterator's steps only re-enter it.
  const VuScopedLock lock;
  VuHashIterator objects(SimDriver.SimDobj);
  for (VuEntity* entity = objects.GetFirst(); entity != nullptr; entity = objects.GetNext()) {
    auto* object = static_cast<SimBaseClass*>(entity);  // the list holds sim objects only
    // Sleeping objects and this class of stores are passed over before they can fill any slot.
    if (!object->IsSimEntity() || !object->IsAwake() || IsChaffFlareClass(object)) continue;
    const bool weaponInFlight = object->IsMissile() || (object->IsBomb() && !OTWDriverClass::IsReleasedChaffOrFlare(object));
    // Once the weapon found is the one already in view, it is kept, and later weapons are treated
    // as ordinary objects by the tests below.
    if (weaponInFlight && !object->IsEject() && w.weapon != view) {
      // A missile counts only with a target, a bomb without one too. Either way the object is not
      // considered for the other slots.
      if (!object->IsMissile() || TargetOf(object) != nullptr) w.weapon = object;
      continue;
    }
    // The order of these tests is a priority: an object that is both firing and talking is noted
    // as the shooter.
    if (object->IsSetFlag(SimFlag::firing)) {
      w.shooter = object;
    } else if (object->Id() == talkerId) {
      // Ground vehicles without a target are no candidates for first or next.
      w.talker = object;
    } else if (object->IsGroundVehicle() && TargetOf(object) == nullptr) {
      continue;
    } else if (object == view) {
      // Together, first and next step through the list and wrap round. In A, B, C with B in view,
      // first is A and next is C; with C in view there is no next, and the camera goes back to A.
      viewPassed = true;
    } else if (w.first == nullptr && !viewPassed) {
      w.first = object;
    } else if (viewPassed && w.next == nullptr) {
      w.next = object;
    }
  }
  return w;
}

}  // namespace

// Picks by priority: the talker, a weapon, a shooter, then by chance the present object again,
// then the next or first of the list. The choice sets the view and track objects and the mode,
// after which the mode may be corrected, the time of the next cut is set and the field of view is
// adjusted.
void OTWDriverClass::RunActionCamera() {
  azDir = elDir = 0.5f;
  if (viewObject == nullptr) {
    refreshViewObject = 1;
    StepViewObject();
    if (viewObject == nullptr) return;
  }
  const uint32_t now = gRealTimeMs.load();
  // A view with a shooter in it, as viewed or tracked object, is held for another full cut.
  if (Firing(viewObject) || (trackObject != nullptr && Firing(trackObject))) {
    actionCameraTime = now + kCutMs;
    return;
  }

  const Walk w = WalkObjects(viewObject, radioTalkerId.load());
  // The two-object choice: with a target, r(draw) != 0 tracks the target from the object, else the
  // other way round.
  auto pair = [&](VuEntity* object, VuEntity* target, bool fromObject, int mode) {
    if (fromObject) {
      SetTrackObject(target);
      SetViewObject(object);
    } else {
      SetViewObject(target);
      SetTrackObject(object);
    }
    viewMode = mode;
  };
  auto alone = [&](VuEntity* object, const int (&table)[6]) {
    SetViewObject(object);
    SetTrackObject(nullptr);
    viewMode = FromTable(table);
  };
  auto nextOrFirst = [&](VuEntity* object, int n) {
    VuEntity* target = SimTargetOf(object);
    // Two separate draws. With n = 3 a target is used about two times in three, and then seen from
    // the object about two times in three; with n = 8 both are about seven in eight.
    if (target != nullptr && R(n) != 0) {
      pair(object, target, R(n) != 0, ModeTarget);
    } else {
      alone(object, kM3);
    }
  };

  bool chosen = true;
  const auto* view = dynamic_cast<const SimBaseClass*>(viewObject);
  if (w.talker != nullptr) {
    // Cleared only when the talker was found, so an id not matched in this walk stays for a later
    // cut.
    radioTalkerId = vuNullId;
    if (VuEntity* target = SimTargetOf(w.talker)) {
      // Kept in a variable because the direction and the mode must come from the same draw.
      const bool fromTalker = R(3) != 0;
      pair(w.talker, target, fromTalker, fromTalker ? ModeWeapon : ModeIncoming);
    } else {
      alone(w.talker, kM1);
    }
  } else if (w.weapon != nullptr) {
    VuEntity* target = SimTargetOf(w.weapon);
    const auto* weapon = dynamic_cast<const SimWeapon*>(w.weapon);
    VuEntity* launcher = weapon != nullptr ? weapon->Parent() : nullptr;
    if (target != nullptr) {
      const bool fromWeapon = R(3) != 0;
      pair(w.weapon, target, fromWeapon, fromWeapon ? ModeWeapon : ModeIncoming);
    } else if (launcher != nullptr) {
      // A launcher that is a sim object is viewed with the weapon tracked. For any other launcher
      // the weapon is viewed and the launcher tracked.
      const bool viewLauncher = IsSimObject(launcher);
      pair(w.weapon, launcher, !viewLauncher, ModeWeapon);
    } else {
      alone(w.weapon, kM1);
    }
  } else if (w.shooter != nullptr) {
    if (VuEntity* target = SimTargetOf(w.shooter)) {
      pair(w.shooter, target, R(3) != 0, ModeTarget);
    } else {
      alone(w.shooter, kM2);
    }
  } else if (view != nullptr && !view->IsRemoveRequested() && R(2) != 0) {
    viewMode = FromTable(kM2);
    SetupOutsideCamera();
    actionCameraTime = now + kReframeMs;
    // This branch has already set up the camera and its shorter time, which the common block below
    // would overwrite.
    chosen = false;
  } else if (w.next != nullptr) {
    nextOrFirst(w.next, 3);
  } else if (w.first != nullptr) {
    nextOrFirst(w.first, 8);
  } else {
    chosen = false;
  }

  if (chosen) {
    const auto* viewed = dynamic_cast<const SimBaseClass*>(viewObject);
    // Something slower than 30 ft/s would hardly pass a fixed camera. The mode has to be settled
    // before SetupOutsideCamera runs.
    if (viewed != nullptr && viewed->GetVt() < kFlybySpeed && viewMode == ModeFlyby) viewMode = ModeChase;
    SetupOutsideCamera();
    actionCameraTime = now + kCutMs;
  }

  const auto* viewed = dynamic_cast<const SimBaseClass*>(viewObject);
  // Also checked when the object was kept, since the mode or its contact with the ground may have
  // changed.
  if (viewed != nullptr && viewed->OnGround() && viewMode == ModeOrbit) {
    viewMode = ModeChase;
    SetupOutsideCamera();
  }
  if (viewMode == ModeFlyby || viewMode == ModeChase) actionCameraTime += kLongViewMs;

  const bool airborneLongView =
      (viewMode == ModeChase || viewMode == ModeSatellite || viewMode == ModeFlyby) && viewed != nullptr && !viewed->OnGround();
  if (airborneLongView) {
    // One random bit: about half the time the field of view stays as it is.
    if ((platform::Rand() & 4) == 0) return;
    // Otherwise it toggles: 60 degrees goes to 20, and 20 goes back to 60.
    if (fieldOfView > kWideThreshold) {
      narrowFOV = 1;
      SetFOV(kNarrowFov);
    } else {
      narrowFOV = 0;
      SetFOV(kNormalFov);
    }
  } else if (fieldOfView < kNormalFov) {
    narrowFOV = 0;
    SetFOV(kNormalFov);
  }
}
