// The view modes: what each mode needs on entry, the rules for entering it, and the small view
// commands of the keys.
#include <cmath>

#include "app/log/LogFile.h"
#include "app/log/NotBuiltYet.h"
#include "app/PlayerOptions.h"
#include "app/Version.h"
#include "campaign/entities/CampBase.h"
#include "campaign/entities/Find.h"
#include "campaign/entities/FindGeometry.h"
#include "platform/Time.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/cockpit/panels/CockpitManager.h"
#include "sim/cockpit/OTWDriver.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/core/SimLoop.h"
#include "sim/core/objects/SimMover.h"
#include "sim/weapons/SimWeapon.h"
#include "vortlib/entities/LocalSession.h"

namespace {

constexpr float kTowerRange = 91143.164f;  // 15 nm
// Radians, equal to 60 degrees.
constexpr float kNormalFov = 1.0471975f;
constexpr int kFlying = 3;
constexpr int kPadlockOff = 2;
constexpr uint16_t kObjectiveStateTower = 0x2;

VuEntity* Player() { return static_cast<VuEntity*>(SimDriver.PlayerEntity()); }

bool IsCockpitMode(int mode) { return mode >= 1 && mode <= 5; }

// The launcher of a weapon (null for anything else, or a weapon without parent).
VuEntity* LauncherOf(VuEntity* weapon) {
  const auto* simWeapon = dynamic_cast<const SimWeapon*>(weapon);
  return simWeapon != nullptr ? simWeapon->Parent() : nullptr;
}

float HorizontalDistance(const VuEntity* a, double x, double y) {
  // The differences are taken in double and only the result is narrowed, so large world
  // coordinates do not lose precision before the subtraction.
  const double dx = a->XPos() - x, dy = a->YPos() - y;
  return static_cast<float>(std::sqrt(dx * dx + dy * dy));
}

}  // namespace

// The entity must not be null, since its position is read at once. The result goes to
// TowerCameraAllowed, which accepts a null objective and answers false.
CampBaseClass* OTWDriverClass::ObjectiveUnder(const VuEntity* entity) {
  const float position[2] = {static_cast<float>(entity->XPos()), static_cast<float>(entity->YPos())};
  GridIndex x = 0, y = 0;
  SimPosToGrid(position, &x, &y);
  return GetObjectiveAt(x, y);
}

// The distance ignores altitude, and an entity exactly at kTowerRange is refused. The objective is
// tested before either position is read.
bool OTWDriverClass::TowerCameraAllowed(const VuEntity* entity, const CampBaseClass* objective) {
  if (objective == nullptr || (objective->GetBaseFlags() & kObjectiveStateTower) == 0) return false;
  return HorizontalDistance(entity, objective->XPos(), objective->YPos()) < kTowerRange;
}

const char* OTWDriverClass::ViewModeName(int mode) {
  // Indexed by mode number, so the order of the entries matters. The null entries 19 and 20 give
  // the same error text as a number outside the table.
  static constexpr const char* kNames[22] = {
      "Mode None", "Hud View", "2D Cockpit", "3D Cockpit", "Padlock F3", "Padlock EFOV", "Orbit", "Chase",
      "Air Friendly", "Ground Friendly", "Air Enemy", "Ground Enemy", "Target", "Weapon", "Satellite", "Incoming",
      "Flyby", "Target To Self", "Target To Weapon", nullptr, nullptr, "TowerCam"};
  if (mode < 0 || mode > 21 || kNames[mode] == nullptr) return "err - Unknown mode";
  return kNames[mode];
}


// The same mode asked for again: the next object of the mode; no mode change.
void OTWDriverClass::ReselectViewMode(int mode) {
  VuEntity* player = Player();
  VuEntity* found = nullptr;
  // The direction of the searches below comes from padlockStep: FindNextViewObject goes backward
  // when it is negative, and sets it to 0 before returning.
  switch (mode) {
    case Mode2DCockpit:
      SetupViewMode(Mode2DCockpit);
      return;
    case ModeAirFriendly:
    case ModeGroundFriendly:
    case ModeAirEnemy:
    case ModeGroundEnemy:
      // The subtraction turns the mode into search kind 0 to 3, so these four modes must stay
      // consecutive and in this order. Ground Enemy, 11 in the name table, gives 11 - 8 = 3, the
      // ground vehicles with a relation above 3.
      if ((found = FindNextViewObject(player, viewObject, mode - ModeAirFriendly)) != nullptr) SetViewObject(found);
      return;
    case ModeTarget:
      if (player == nullptr || trackObject == nullptr) return;
      if ((found = FindNextViewObject(player, trackObject, 8)) == nullptr) return;
      SetViewObject(player);
      // A successful search of kind 8 has already passed its start object, here the player, to
      // SetTrackObject, so the found target must be set after it.
      SetTrackObject(found);
      return;
    case ModeWeapon:
      // The search starts from the launcher, so it steps through the weapons of the same parent. A
      // view object that is no weapon gives a null start, which finds nothing and leaves the view
      // alone.
      if ((found = FindNextViewObject(LauncherOf(viewObject), viewObject, 6)) != nullptr) SetViewObject(found);
      return;
    case ModeIncoming:
      if (trackObject == nullptr) return;
      if ((found = FindNextViewObject(trackObject, viewObject, 4)) != nullptr) SetViewObject(found);
      return;
    case ModeTargetToSelf:
      if (player == nullptr) return;
      if ((found = FindNextViewObject(player, viewObject, 8)) == nullptr) return;
      SetViewObject(found);
      SetTrackObject(player);
      return;
    case ModeTargetToWeapon: {
      if (trackObject == nullptr) return;
      // Kept before the search, because a successful search of kind 6 passes the found weapon's
      // own target to SetTrackObject.
      VuEntity* target = trackObject;
      if ((found = FindNextViewObject(LauncherOf(target), target, 6)) == nullptr) return;
      SetViewObject(target);
      SetTrackObject(found);
      return;
    }
    case ModeTowerCam:
      if ((found = FindNextViewObject(viewObject, viewObject, 9)) != nullptr) SetViewObject(found);
      return;
    default:
      return;
  }
}

// The preparation of a new mode; false when the mode cannot be entered (nothing changed). The
// mode may be replaced (19 becomes 14).
bool OTWDriverClass::PrepareViewMode(int* mode) {
  VuEntity* player = Player();
  VuEntity* found = nullptr;
  switch (*mode) {
    case ModeHud:
    case Mode2DCockpit:
    case Mode3DCockpit:
    case ModePadlockF3:
    case ModePadlockEFOV:
      if (ejectCamera != 0 || player == nullptr || LocalFlyState() != kFlying) return false;
      // viewMode still holds the mode being left here, so a narrowed field of view survives a
      // change between cockpit modes and is reset when coming from outside.
      if (!IsCockpitMode(viewMode)) {
        narrowFOV = 0;
        SetFOV(kNormalFov);
      }
      return true;
    case ModeAirFriendly:
    case ModeGroundFriendly:
    case ModeAirEnemy:
    case ModeGroundEnemy:
      // Set before the search, which reads it to try the package elements first and clears it when
      // it falls back on range.
      if (*mode == ModeAirFriendly) cycleByPackage = 1;
      if ((found = FindNextViewObject(player, viewObject, *mode - ModeAirFriendly)) == nullptr) return false;
      SetViewObject(found);
      return true;
    case ModeTarget:
      if (player == nullptr || (found = FindNextViewObject(player, viewObject, 8)) == nullptr) return false;
      SetViewObject(player);
      SetTrackObject(found);
      return true;
    case ModeWeapon:
      // With no current object the order search returns the first match in the list: a weapon
      // launched by the object in view.
      if ((found = FindNextViewObject(viewObject, nullptr, 6)) == nullptr) return false;
      SetViewObject(found);
      return true;
    case ModeIncoming: {
      if ((found = FindNextViewObject(viewObject, nullptr, 4)) == nullptr) return false;
      // This must precede SetViewObject: the object the missile is aimed at is still the view
      // object here, and becomes the tracked one.
      SetTrackObject(viewObject);
      SetViewObject(found);
      return true;
    }
    case ModeTargetToSelf:
      if (player == nullptr || (found = FindNextViewObject(player, nullptr, 8)) == nullptr) return false;
      SetViewObject(found);
      SetTrackObject(player);
      return true;
    case ModeTargetToWeapon: {
      found = FindNextViewObject(viewObject, nullptr, 6);
      // The search has just passed the found weapon's target to SetTrackObject, so this tests that
      // target and not the object tracked before. A weapon without a target refuses the mode.
      if (found == nullptr || trackObject == nullptr) return false;
      VuEntity* target = trackObject;
      // A target that is not a sim object is not put in view; the weapon itself is viewed instead.
      if (dynamic_cast<SimBaseClass*>(target) != nullptr) {
        SetViewObject(target);
        SetTrackObject(found);
      } else {
        SetViewObject(found);
      }
      return true;
    }
    case ModeSatelliteRequest:
      // Kind 10 looks for the object whose id number is pendingViewId and clears that id when
      // found, so one request serves one entry.
      if ((found = FindNextViewObject(player, nullptr, 10)) == nullptr) return false;
      SetViewObject(found);
      *mode = ModeSatellite;
      return true;
    case ModeTowerCam: {
      // Has to come first, as ObjectiveUnder reads the position without a null test.
      if (viewObject == nullptr) return false;
      if (!TowerCameraAllowed(viewObject, ObjectiveUnder(viewObject))) return false;
      towerPos[0] = towerPos[1] = towerPos[2] = 0.0;
      cycleByPackage = 1;
      SetViewObject(viewObject);
      return viewObject != nullptr;
    }
    default:
      return true;
  }
}

void OTWDriverClass::SetOTWDisplayMode(int mode) {
  // Cleared on any mode request, even for the current mode, which is why ToggleActionCamera sets
  // it after its call.
  actionCamera = 0;
  if (mode != ModePadlockF3 && mode != ModePadlockEFOV) {
    SetPadlockTarget(nullptr);
    padlockCandidate = nullptr;
    padlockCandidateId = vuNullId;
  }
  if (mode == viewMode) {
    ReselectViewMode(mode);
    return;
  }
  // Runs before viewMode changes because the preparation and its search read the old mode. On a
  // refusal the old mode stays and no setup is done.
  if (!PrepareViewMode(&mode)) return;
  if (viewMode == Mode2DCockpit) {
    if (cockpit != nullptr) cockpit->SetActivePanel(-1);
    HideCockpitMfds();
  }
  // Must be stored before SetupViewMode, whose ResetViewAngles picks the eye angles by viewMode.
  viewMode = mode;
  SetupViewMode(mode);
  if (renderer != nullptr) SetFOV(GetFOV());
}

void OTWDriverClass::SetupViewMode(int mode) {
  flybyTimeout = 0;
  // Entering this padlock mode keeps the present eye and chase angles.
  if (mode != ModePadlockF3) ResetViewAngles();
  VuEntity* player = Player();
  switch (mode) {
    case ModeNone:
      return;
    case ModeHud:
    case ModePadlockEFOV:
      if (gPlayerOptions.PadlockLevel != kPadlockOff && player != nullptr && viewObject != player) SetViewObject(player);
      return;
    case Mode2DCockpit: {
      if (player != nullptr) SetViewObject(player);
      int panel = 1100;
      if (const auto* aircraft = dynamic_cast<const AircraftClass*>(player)) {
        const bool first = aircraft->panelVariant[0] != 0, second = aircraft->panelVariant[1] != 0;
        // Both variants give 391100, the first alone 151100, the second alone 91100, neither 1100.
        // A player that is no AircraftClass also keeps 1100.
        panel = first && second ? 391100 : (first ? 151100 : (second ? 91100 : 1100));
      }
      if (cockpit != nullptr) cockpit->SetActivePanel(panel);
      return;
    }
    case Mode3DCockpit:
      if (player != nullptr) SetViewObject(player);
      // Overrides the 0.35 tilt that ResetViewAngles has just set for this mode, so entry starts
      // with both angles at zero.
      eyePan = eyeTilt = 0.0f;
      return;
    case ModePadlockF3:
      if (gPlayerOptions.PadlockLevel == kPadlockOff) return;
      if (player != nullptr) SetViewObject(player);
      if (padlockCockpit != nullptr) padlockCockpit->SetActivePanel(100);
      return;
    case ModeOrbit:
    case ModeChase:
    case ModeSatellite:
    case ModeFlyby:
    case ModeTowerCam:
      SetupOutsideCamera();
      return;
    case ModeAirFriendly:
    case ModeGroundFriendly:
    case ModeAirEnemy:
    case ModeGroundEnemy:
    case ModeTarget:
    case ModeWeapon:
    case ModeIncoming:
    case ModeTargetToSelf:
    case ModeTargetToWeapon:
      SetupOutsideCamera();
      // Scales whatever range SetupOutsideCamera leaves, so it must follow it. The -75 of
      // ResetViewAngles, if still in place, becomes -187.5.
      chaseRange *= 2.5f;
      return;
    default:
      LogError("Bad Viewing mode", 1357, "access", kBuildDate);
      return;
  }
}

void OTWDriverClass::ResetViewAngles() {
  if (viewObject == nullptr) return;
  azDir = elDir = 0.0f;
  chaseAz = chaseEl = 0.0f;
  chaseRange = -75.0f;
  eyeRoll = 0.0f;
  if (viewMode == Mode3DCockpit || viewMode == ModePadlockF3) {
    eyePan = 0.0f;
    eyeTilt = 0.35f;
  }
}

void OTWDriverClass::StepNextViewTarget() {
  padlockStep = 1;
  // Asking for the current mode leads to ReselectViewMode, whose search takes its direction from
  // the step set above.
  SetOTWDisplayMode(viewMode);
  // Set again because a search during the call clears the step to 0.
  padlockStep = 1;
}

void OTWDriverClass::StepPrevViewTarget() {
  padlockStep = -1;
  SetOTWDisplayMode(viewMode);
  padlockStep = -1;
}

void OTWDriverClass::SetPadlockFilter(int filter) {
  padlockFilter = filter;
  // The new filter is stored first so that it is in place when the padlock search runs; without a
  // view object it is just stored.
  if (viewObject != nullptr) FindPadlockTarget(0);
}

void OTWDriverClass::ToggleActionCamera() {
  if (actionCamera != 0) {
    actionCamera = 0;
    return;
  }
  SetOTWDisplayMode(ModeChase);
  // Must follow SetOTWDisplayMode, which clears the flag.
  actionCamera = 1;
  actionCameraTime = gRealTimeMs.load();
}

void OTWDriverClass::SetMFDOnScreen(int index, int on) {
  if (index < 0 || index >= static_cast<int>(std::size(mfdOnScreen))) return;
  // A shown slot holds its own index and a hidden one -1, so 0 in slot 0 means shown.
  mfdOnScreen[index] = on != 0 ? index : -1;
}
