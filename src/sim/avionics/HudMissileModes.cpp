// HudClass: the master-mode groups of the missile modes — Dogfight, MissileOverride, Missile,
// AirGroundMissile and AirGroundHARM — each combining the target box, the reticle, the zone, the
// seeker symbol, the steering cues and texts, and the break X.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/PlayerOptions.h"
#include "graphics/render/Display2D.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/avionics/FireControlComputer.h"
#include "sim/avionics/FireControlMissileSupport.h"
#include "sim/avionics/Hud.h"
#include "sim/avionics/HudMath.h"
#include "sim/core/base/SimStores.h"
#include "sim/core/base/SimTarget.h"
#include "sim/weapons/Missile.h"

namespace {

// The missile type that gets the smallest reticle, 0.13, whatever its caging or spot state.
constexpr int kSpecialSrm = 17;

}  // namespace

// Without a valid waypoint neither text is drawn, whatever the caller asks for.
void HudClass::DrawSteerpointTexts(bool distance) {
  if (waypointValid == 0) return;
  DrawTimeToGo();
  if (distance) DrawWaypointDistance();
}

// Both ends are excluded, and a missing target or fire control computer gives false, so callers
// need no checks of their own.
bool HudClass::InRneInterval() const {
  return targetData != nullptr && fcc != nullptr && targetData->range > fcc->missileRneMin &&
         targetData->range < fcc->missileRneMax;
}

// Shared by missile override and missile mode. With a target held, the box is steady while the
// reticle flashes inside the Rne interval and stays on outside it. Realistic mode sizes the
// reticle by range through the fire control computer, or uses 0.6 without one.
void HudClass::DrawMrmGroup() {
  const bool realistic = IsRealisticAvionics();
  const MissileClass* missile = HudMissile();
  const bool slaved = missile != nullptr && missile->isSlave != 0;
  if (targetData != nullptr) {
    if (realistic) {
      if (InRneInterval() && !frame_.slowBlink) {
        DrawTargetBoxAA();
      } else {
        DrawMissileReticle(fcc != nullptr ? fcc->GetSteeringCircleSize(targetData->range) : 0.6f, true, true);
        DrawTargetBoxAA();
      }
    } else {
      if (frame_.slowBlink || !InRneInterval()) DrawMissileReticle(0.6f, true, true);
      DrawTargetBoxLegacy();
    }
    DrawMissileZone();
    DrawSteeringDot();
  } else {
    // Without a target the radius shows the slave state; having no missile counts as not slaved
    // and gives 0.6.
    DrawMissileReticle(slaved ? 0.3f : 0.6f, true, true);
  }
  DrawMrmSeeker();
}

// Picks the infrared missile reticle: 0.35 wide, 0.25 narrow, 0.13 for the special type. The tests
// run in order of precedence, so the special type wins over the spot setting, and spot wins over
// caging.
float HudClass::SrmReticleRadius(bool targetHeld) const {
  const bool realistic = IsRealisticAvionics();
  const MissileClass* missile = HudMissile();
  if (!realistic || missile == nullptr) {
    // A missing missile counts as caged here, which gives 0.35 and lets the lines below use the
    // pointer freely.
    const bool caged = missile == nullptr || missile->isCaged != 0 || missile->Target() == nullptr;
    return targetHeld || caged ? 0.35f : 0.25f;
  }
  if (MissileSpecificType(missile) == kSpecialSrm) return 0.13f;
  if (missile->isSpot != 0) return 0.25f;
  // With a target held, the narrow reticle needs both isTD and a target of the missile's own;
  // being uncaged is not enough.
  if (targetHeld) return missile->isTD != 0 && missile->Target() != nullptr ? 0.25f : 0.35f;
  return missile->isCaged != 0 || missile->Target() == nullptr ? 0.35f : 0.25f;
}

void HudClass::DrawDogfight() {
  const bool realistic = IsRealisticAvionics();
  // Dogfight reads its own missile submode from the fire control computer instead of
  // frame_.subMode. Without a computer the infrared branch runs.
  if (fcc != nullptr && fcc->dfMissileSubMode == FireControlComputer::Aim120) {
    if (targetData != nullptr) {
      if (!realistic) DrawTargetBoxLegacy();
      DrawMissileZone();
      DrawSteeringDot();
    } else {
      const MissileClass* missile = HudMissile();
      DrawMissileReticle(missile != nullptr && missile->isSlave != 0 ? 0.3f : 0.6f, true, true);
    }
    DrawMrmSeeker();
  } else {
    if (targetData != nullptr) {
      if (!realistic) DrawTargetBoxLegacy();
      DrawSrmZone();
    }
    DrawSrmSeeker();
  }
  // Guns and the break X are drawn for either missile type.
  DrawGuns();
  DrawBreakX();
  if (targetData != nullptr && frame_.level != 0) {
    // Aspect is shown in tens of degrees, so 90 degrees with a positive azFrom reads "AA 09R". The
    // clamp keeps the number within 18.
    const float aspect = std::clamp(targetData->aspect * hudmath::kRadToDeg / 10.0f, -18.0f, 18.0f);
    char text[16];
    std::snprintf(text, sizeof text, "AA %02.0f%c", aspect, targetData->azFrom > 0.0f ? 'R' : 'L');
    display->TextTopCentre(BoresightX(), 1.2f * display->TextHeight() + BoresightY() + 0.05f, text);
  }
}

void HudClass::DrawMissileOverride() {
  const bool realistic = IsRealisticAvionics();
  const int sub = frame_.subMode;
  const bool gunSub = sub == FireControlComputer::EEGS || sub == FireControlComputer::LCOS || sub == FireControlComputer::Snapshot;
  // Gun submodes draw guns and box only in realistic mode; otherwise just the steerpoint time and
  // break X remain.
  if (gunSub) {
    if (realistic) {
      DrawGuns();
      DrawTargetBoxAA();
    }
  } else if (sub == FireControlComputer::Aim9) {
    if (targetData != nullptr) {
      if (realistic) {
        DrawTargetBoxAA();
      } else {
        DrawTargetBoxLegacy();
      }
      DrawSrmZone();
    } else {
      DrawMissileReticle(SrmReticleRadius(false), true, true);
    }
    DrawSrmSeeker();
  } else if (sub == FireControlComputer::Aim120) {
    DrawMrmGroup();
  }
  // The waypoint distance is left out in gun submodes and in simplified avionics, while the time
  // to go stays.
  DrawSteerpointTexts(realistic && !gunSub);
  DrawBreakX();
}

void HudClass::DrawMissileMode() {
  const bool realistic = IsRealisticAvionics();
  if (frame_.subMode == FireControlComputer::Aim9) {
    const MissileClass* missile = HudMissile();
    if (targetData != nullptr) {
      if (realistic) {
        DrawTargetBoxAA();
        // Inside the Rne interval the reticle flashes with slowBlink; outside it is steady.
        if (InRneInterval()) {
          if (frame_.slowBlink) DrawMissileReticle(SrmReticleRadius(true), true, true);
        } else {
          // The steady reticle picks its radius here, not through SrmReticleRadius: any uncaged
          // missile gets 0.25, without regard to isTD or its own target.
          float r = 0.35f;
          if (MissileSpecificType(missile) == kSpecialSrm) {
            r = 0.13f;
          } else if (missile != nullptr && (missile->isSpot != 0 || missile->isCaged == 0)) {
            r = 0.25f;
          }
          DrawMissileReticle(r, true, true);
        }
      } else {
        DrawTargetBoxLegacy();
      }
      DrawSrmZone();
    } else {
      DrawMissileReticle(SrmReticleRadius(false), true, true);
    }
    DrawSrmSeeker();
  } else if (frame_.subMode == FireControlComputer::Aim120) {
    DrawMrmGroup();
  }
  DrawSteerpointTexts(true);
  DrawBreakX();
}

void HudClass::DrawAgmMode() {
  if (fcc == nullptr) return;
  const bool realistic = IsRealisticAvionics();
  // Either kind of target is enough, since DrawAgmZone measures range from the target coordinates
  // of the fire control computer and not from targetData.
  if (fcc->TargetEntry() != nullptr || targetData != nullptr) DrawAgmZone();
  if (realistic) {
    DrawTargetBox(fcc->targetAz, fcc->targetEl, fcc->targetRoll, 0.03f);
  } else {
    DrawTargetMarker(1, fcc->targetAz, fcc->targetEl, fcc->targetRoll);
  }
  DrawSteerpointTexts(true);
  DrawBreakX();
  // The steering line waits until preDesignate has cleared and also needs stores whose seeker mode
  // is 0.
  if (realistic && !fcc->preDesignate) {
    const SimStores* stores = ownship->GetSMS();
    if (stores != nullptr && stores->AgMissileSeekerMode() == 0) DrawAgmSteeringLine();
  }
}

// The legacy box is used at every avionics level here, unlike in the other missile modes.
void HudClass::DrawHarmMode() {
  if (targetData != nullptr) {
    DrawTargetBoxLegacy();
    DrawHarmZone();
  } else {
    DrawMissileReticle(0.4f, true, true);
  }
  // Realistic mode drops the waypoint distance while launchTOF is positive; the time to go is
  // still drawn.
  const bool distance = !(IsRealisticAvionics() && fcc != nullptr && fcc->launchTOF > 0.0f);
  DrawSteerpointTexts(distance);
  DrawBreakX();
}
