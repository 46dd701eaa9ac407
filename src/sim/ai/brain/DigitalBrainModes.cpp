// The choice of the mode flown each frame: the offers of the checks, the switch with its delays
// and the ordered sequence of checks.
#include <algorithm>
#include <cstdio>

#include "app/ConfigVars.h"
#include "sim/ai/brain/DigitalBrain.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/core/base/SimDrawable.h"
#include "sim/core/base/SimTarget.h"
#include "sim/core/objects/RelGeom.h"
#include "sim/core/objects/SimVehicle.h"
#include "sim/core/objects/SimDriver.h"

namespace {

constexpr float kTwentyNm = 121524.21875f;
constexpr uint32_t kModeLabels = 0x1;
constexpr int kNoATC = 0;

bool Within(int mode, int low, int high) { return mode >= low && mode <= high; }

}  // namespace

void DigitalBrain::AddMode(int mode) {
  // A lower mode number is the more urgent one, and the last line keeps the lowest offer. The
  // rules before it are the exceptions to that order, so they have to be tested first.
  const int n = nextMode;
  // With the bingo or fumes bit set, a landing offer can neither be refused for distance nor be
  // pushed aside by a fight.
  const bool landingProtected = (atcFlags & (kBingo | kFumes)) != 0;
  if (n == TakeoffMode && takeoffPhase > 0 && Within(mode, MissileEngageMode, BVREngageMode)) {
    nextMode = mode;
    return;
  }
  // A landing offer is dropped while the airbase is more than twenty miles off and a fight is
  // already offered or being flown.
  if (mode == LandingMode && !landingProtected && airbaseRange > kTwentyNm &&
      (Within(n, MissileEngageMode, WVREngageMode) || Within(curMode, AccelMode, BVREngageMode))) {
    return;
  }
  if (n == LandingMode && Within(mode, MissileEngageMode, WVREngageMode) && !landingProtected) {
    nextMode = mode;
    return;
  }
  if (mode < n) nextMode = mode;
}

VU_TIME DigitalBrain::ModeChangeDelay(int mode) const {
  // Delays are in milliseconds. Wingman and waypoint flying normally wait 5000, so a short gap in
  // a fight does not end it, but an engage order cuts that to 250.
  switch (mode) {
    case GroundAvoidMode: case CollisionAvoidMode: case MissileEngageMode: return 250;
    case GunsJinkMode: case MissileDefeatMode: return 1000;
    case WingyMode: case WaypointMode: return engageOrder != 0 ? 250 : 5000;
    default: return 2000;
  }
}

void DigitalBrain::ResolveModeConflicts() {
  if (curMode != WVREngageMode) wvrTactic = wvrWord2 = 0;
  // The checks still want the current mode, so any waiting change is cancelled and its timer
  // starts afresh next time.
  if (nextMode == curMode) {
    lastMode = curMode;
    modeChangeTime = 0;
    nextMode = NoMode;
  } else if (nextMode != NoMode) {
    TryModeSwitch();
  }
  // This runs after the switch above, so a mode entered in this frame already counts when the ATC
  // contact is given up.
  if (atcStatus != kNoATC && curMode != LandingMode && curMode != TakeoffMode && curMode != WaypointMode) {
    SendATCMsg(kNoATC);
    ResetATC();
  }
}

void DigitalBrain::TryModeSwitch() {
  const VU_TIME now = gSimElapsedMs.load();
  // Once a change is wanted, takeoff is left at once, with no delay.
  if (curMode == TakeoffMode) {
    SwitchMode(TakeoffMode);
    return;
  }
  if (nextMode == TakeoffMode && self->OnGround()) {
    SwitchMode(curMode);
    return;
  }
  // Zero means that no change is waiting. The timer belongs to the wish to leave the current mode,
  // not to one offer: if MissileEngageMode is offered 300 ms after another mode started the timer,
  // its 250 ms have passed and it is taken at once.
  if (modeChangeTime == 0) {
    modeChangeTime = now;
    return;
  }
  const VU_TIME delay = ModeChangeDelay(nextMode);
  // Unsigned subtraction read as signed keeps the waiting time right when the millisecond counter
  // wraps.
  const auto waited = static_cast<int32_t>(now - modeChangeTime);
  if (waited >= static_cast<int32_t>(delay)) {
    SwitchMode(curMode);
    return;
  }
  // The offer is discarded, so the next frame's checks start from NoMode while the timer keeps
  // running.
  nextMode = NoMode;
  if ((static_cast<uint32_t>(g_nShowDebugLabels) & kModeLabels) != 0 && self->Drawable() != nullptr) {
    char label[SimMoverClass::kLabelSize];
    std::snprintf(label, sizeof label, "%s ModeChange delay %.2f", self->Drawable()->Label(),
                  static_cast<float>(static_cast<int32_t>(delay) - waited) / 1000.0f);
    self->Drawable()->SetLabel(label);
  }
}

void DigitalBrain::SwitchMode(int left) {
  lastMode = left;
  modeChangeTime = 0;
  curMode = nextMode;
  nextMode = NoMode;
}

bool DigitalBrain::EngagesAir() const { return !g_bAGNoBVRWVR || missionClass == 1 || airEngage; }

void DigitalBrain::CheckModes() {
  if (!self->OnGround()) {
    CollisionCheck();
    FuelCheck();
    if (g_nAirbaseCheck != 0) AirbaseCheck();
    if (flightPosition == 0) {
      LeadChecks();
    } else {
      WingmanDecisions();
    }
    // A forced refuelling replaces offers with higher numbers only; more urgent ones stay.
    if ((atcFlags & kRefuelForced) != 0 && nextMode > RefuelingMode) nextMode = RefuelingMode;
  }
  AirbaseModeCheck();
  // AddMode lets an engagement replace a takeoff offer under the same takeoffPhase condition, so
  // these checks can break off a takeoff.
  if (g_bCheckForMode && curMode == TakeoffMode && takeoffPhase > 0 && EngagesAir()) {
    WvrCheck();
    BvrCheck();
  }
  AddMode(WaypointMode);
}

void DigitalBrain::EngagementChecks() {
  MergeCheck();
  GunsEngageCheck();
  MissileEngageCheck();
  if (EngagesAir()) {
    WvrCheck();
    BvrCheck();
  }
  AccelCheck();
}

void DigitalBrain::LeadChecks() {
  GunsJinkCheck();
  MissileDefeatCheck();
  EngagementChecks();
}

// The decision step of a frame.
void DigitalBrain::Actions() {
  // A landing has to approach the ground, so the ground check is skipped and a pull-up left from
  // before is cleared.
  if (curMode == LandingMode) {
    pullupFlag = 0;
  } else {
    GroundCollisionCheck();
  }
  if (g_bRequestHelp) HelpRequest();
  Leadership();
  TargetGeometry();
  // The checks need the target and geometry settled above, and the weapon and tank steps below
  // read the curMode that ResolveModeConflicts leaves.
  CheckModes();
  ResolveModeConflicts();
  WeaponWork();
  if (IsLeadPosition()) FlightManagement();
  DropTanksByMode();
  JettisonWhenHurt();
}

void DigitalBrain::Leadership() {
  if (flightPosition == 0) {
    ChooseAirTarget();
  } else if (engageOrder != 0 || !weaponsHold) {
    // A wingman with an engage order or free weapons takes the ordered target. One holding weapons
    // picks its own only when no target was ordered and a player leads.
    SetTargetFromOrder();
  } else if (orderTargetId == VU_ID{} && flightLead != nullptr && IsPlayerVehicle(flightLead)) {
    ChooseAirTarget();
  }
}

void DigitalBrain::TargetGeometry() {
  if (targetEntry == nullptr) return;
  const auto* object = dynamic_cast<const SimBaseClass*>(targetEntry->BaseData());
  if (object != nullptr && object->Strength() <= 0.0f) {
    ClearTarget();
    return;
  }
  const VU_TIME now = gSimElapsedMs.load();
  const bool due = static_cast<int32_t>(now - nextGeometryTime) >= 0;
  // Modes numbered below refuelling, and the guns attack, refresh the geometry every frame; the
  // others wait for the update interval.
  if (curMode >= RefuelingMode && curMode != GunsEngageMode && !due) return;
  if (due) nextGeometryTime = now + targetUpdateRateMs;
  // The target's entry alone: unlinked for the call, so that the rest of the list waits for
  // its own refresh.
  SimTargetEntry* const after = targetEntry->next;
  targetEntry->next = nullptr;
  CalcRelGeom(self, targetEntry, nullptr, gMajorFrameSec > 0.0f ? 1.0f / gMajorFrameSec : 1.0f);
  targetEntry->next = after;
  const SimTargetLocalData* data = targetEntry->LocalData();
  // A new target has no rate history, so the filters restart at 10.
  if (targetEntry != lastTarget || data == nullptr) {
    trackFilter[0] = trackFilter[1] = 10.0f;
    return;
  }
  // Each refresh moves the filter 15% towards the new rate: from 10 with a rate of 0 it goes to
  // 8.5, then 7.225.
  trackFilter[0] = 0.85f * trackFilter[0] + 0.15f * data->ataDot;
  trackFilter[1] = 0.85f * trackFilter[1] + 0.15f * data->rangeDot;
}

void DigitalBrain::WeaponWork() {
  const bool wingmanHolding = flightPosition != 0 && weaponsHold;
  const bool defending = curMode <= DefensiveModes && curMode != LandingMode;
  const bool striking = curMode == WaypointMode && groundAttack && HasSelectedWeapon();
  if (wingmanHolding || targetEntry == nullptr || defending || striking) {
    ForgetMissile();
    return;
  }
  SelectMissile();
}

void DigitalBrain::DropTanksByMode() {
  if (!HasTanksToDrop()) return;
  const bool defensive = Within(curMode, GroundAvoidMode, MissileDefeatMode);
  const bool fighting = Within(curMode, MissileEngageMode, BVREngageMode) || curMode == BugoutMode;
  // Skill 3 and up drops tanks to defend or fight, skills 1 and 2 only to defend, and skill 0
  // keeps them.
  if ((skillLevel >= 3 && (defensive || fighting)) || (skillLevel >= 1 && skillLevel <= 2 && defensive)) {
    DropTanks();
  }
}

void DigitalBrain::JettisonWhenHurt() {
  if (StoresLocked()) return;
  // Stores go below half strength, or at bingo fuel during an air engagement. The missile is
  // forgotten before the stores leave, and the route is planned after.
  if (self->StrengthRatio() >= 0.5f && !((atcFlags & kBingo) != 0 && airEngage)) return;
  ForgetMissile();
  JettisonStores();
  PlanRoute();
}
