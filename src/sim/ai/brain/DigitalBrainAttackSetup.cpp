// The attack set-up at the strike waypoint: the target and weapon, the OCA plan, the doctrine, the
// run-in altitude by weapon, the crosswind point and the attack time.
#include <algorithm>
#include <cmath>

#include "app/ConfigVars.h"
#include "campaign/entities/CampBase.h"
#include "campaign/map/WayPoint.h"
#include "sim/ai/brain/DigitalBrain.h"
#include "sim/ai/brain/GroundAttackRules.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/core/base/SimTarget.h"
#include "vortlib/classtable/ClassData.h"
#include "vu/core/VuDatabase.h"

using namespace groundattack;

namespace {

// Compared with AgClassSubtype(); a match takes the first branch of RunInAltitudeByWeapon,
// whatever weapons are carried.
constexpr int kBomberSubtype = 4;
// In feet. HarmRunInAltitude keeps the present altitude when it lies within this band of the
// wanted one, which saves a needless climb or descent.
constexpr float kOwnAltitudeBand = 2000.0f;

}  // namespace

// Turns the self-to-target vector by a right angle and scales it to the distance, measured from
// the target. With self at (0, 0), target at (10000, 0) and distance 5000 the point is (10000,
// -5000), to the left of the run-in since x is north and y east. The added 0.1 keeps the division
// defined when both positions coincide; the result is then the target itself.
void DigitalBrain::PointBeside(float selfX, float selfY, float targetX, float targetY, float distance, float* x,
                               float* y) {
  const float dx = targetX - selfX, dy = targetY - selfY;
  const float d = Dist(dx, dy) + 0.1f;
  *x = targetX + distance * (dy / d);
  *y = targetY - distance * (dx / d);
}

// Inside five miles there is no room for a straight run, so the point goes seven miles out to the
// side of the target. Farther out it lies on the direct line, four miles short of the target: from
// ten miles away it is about six miles ahead.
void DigitalBrain::SetupCrosswindPoint(float selfX, float selfY, float targetX, float targetY, float* x, float* y) {
  const float dx = targetX - selfX, dy = targetY - selfY;
  const float d = Dist(dx, dy) + 0.1f;
  if (d < kFiveNm) {
    PointBeside(selfX, selfY, targetX, targetY, kSevenNm, x, y);
  } else {
    *x = targetX - kFourNm * dx / d;
    *y = targetY - kFourNm * dy / d;
  }
}

// On false the outputs are left untouched, so a caller must give them values first.
bool DigitalBrain::TargetXYZ(float* x, float* y, float* z) const {
  const VuEntity* target = groundTarget != nullptr ? groundTarget->BaseData() : nullptr;
  if (target == nullptr) return false;
  *x = static_cast<float>(target->XPos());
  *y = static_cast<float>(target->YPos());
  *z = static_cast<float>(target->ZPos());
  return true;
}

// The flight lead finds or renews the target here; the other members skip that block and work with
// the groundTarget they already hold. Each early return leaves groundAttack as it was, and it is
// raised in the last line, once target, weapon, doctrine and run-in are settled.
void DigitalBrain::SetupGroundAttack(WayPointClass* waypoint, WayPointClass* targetWaypoint) {
  missionComplete = false;
  const VU_TIME now = Now();
  // A nonzero facCheckInTime means a wait is still running; the weapon check further down drops
  // the target until this line has cleared it.
  if ((moreFlags & kFACcheckedIn) != 0 && facCheckInTime != 0 && Passed(facCheckInTime, now)) facCheckInTime = 0;
  // An on-call lead with a FAC aircraft present that has not checked in yet sets up nothing;
  // missionComplete is the one thing changed so far.
  if (missionType == kOnCallCas && flightPosition == 0 && agDoctrine == AGD_None && (moreFlags & kFACcheckedIn) == 0 &&
      facAircraft != nullptr) {
    return;
  }
  const float sx = static_cast<float>(self->XPos()), sy = static_cast<float>(self->YPos());
  if (flightPosition == 0) {
    WayPointClass* where = waypoint == targetWaypoint && TargetWaypoint() != nullptr ? TargetWaypoint() : waypoint;
    if (where != nullptr) {
      float z = 0.0f;
      where->GetLocation(&crosswindX, &crosswindY, &z);
    }
    // These coordinates hold only until SetupCrosswindPoint writes both again, so they outlast the
    // call just on the early returns.
    if ((agWeapons & kAgHarm) != 0) crosswindX = sx, crosswindY = sy;
    VuEntity* wpTarget = targetWaypoint != nullptr && vuDatabase != nullptr ? vuDatabase->Find(targetWaypoint->GetWPTargetID())
                                                                              : nullptr;
    const auto* game = dynamic_cast<const VortanEntity*>(wpTarget);
    const bool alive = game != nullptr && !game->IsDead();
    const int action = targetWaypoint != nullptr ? targetWaypoint->GetWPAction() : 0;
    // With these actions, or a target named by the FAC, the lead searches for itself instead of
    // taking the waypoint's target, but only while the target waypoint is the current one.
    // nextGroundSearch spaces the searches by kRecheckMs; between them the present target stays.
    if ((action == kCasAction || action == kSeadAction || facTargetId != VU_ID{}) && targetWaypoint == self->curWaypoint) {
      if (Passed(nextGroundSearch, now)) {
        nextGroundSearch = now + kRecheckMs;
        SelectGroundTarget();
      }
    } else if (alive) {
      // The comparison avoids setting the same target again on every call.
      if (groundTarget == nullptr || groundTarget->BaseData() != wpTarget) SetGroundTarget(wpTarget);
    } else if (Passed(nextGroundSearch, now)) {
      nextGroundSearch = now + kRecheckMs;
      // The waypoint's target is dead or not found, so the old one is dropped before the search;
      // otherwise it would remain when nothing new turns up.
      SetGroundTarget(nullptr);
      SelectGroundTarget();
    }
    // Nothing left to attack. The route moves on only if the target waypoint is the current one,
    // so that no earlier leg is skipped.
    if (groundTarget == nullptr && !alive) {
      missionComplete = true;
      if (self->curWaypoint != nullptr && self->curWaypoint == targetWaypoint) SelectNextWaypoint();
      return;
    }
  }
  if (groundTarget == nullptr) return;
  auto* game = dynamic_cast<CampBaseClass*>(groundTarget->BaseData());
  if (game != nullptr && !game->IsAggregate()) SelectGroundTarget();
  SelectGroundWeapon();
  const bool camera = IsReconOrBda(missionType) && (agWeapons & kAgCamera) != 0;
  // The camera stands in for a weapon on reconnaissance and damage assessment flights only.
  if (((atcFlags & kHasAGWeapon) == 0 && !camera) || facCheckInTime != 0) {
    SetGroundTarget(nullptr);
    return;
  }
  if (missionType == kOcaStrike) {
    ChooseOCATarget();
    if (groundTarget == nullptr) {
      agDoctrine = AGD_None;
      return;
    }
  }
  madeAGPass = 0;
  agDoctrine = AGD_L_S_L;
  altitudeMode = 3;
  // Heights are in feet and negative upwards, so this is 7000 feet. These defaults stay when no
  // branch of RunInAltitudeByWeapon applies.
  ipZ = -7000.0f;
  if (missionType == kSeadStrike || missionType == kSeadEscort) altitudeMode = 0, ipZ = 0.0f;
  float tx = 0.0f, ty = 0.0f, tz = 0.0f;
  TargetXYZ(&tx, &ty, &tz);
  SetupCrosswindPoint(sx, sy, tx, ty, &crosswindX, &crosswindY);
  // Has to follow SetupCrosswindPoint, because the missile branches replace that point with the
  // aircraft's own position.
  RunInAltitudeByWeapon(BombKind());
  const bool missiles = (agWeapons & (kAgMissile | kAgHarm)) != 0;
  if (IsSearchMission(missionType) || missiles || IsSEADMission()) agDoctrine = AGD_L_S_L;
  // Comes after the weapon choice so that a camera run overrides whatever the weapons asked for.
  if (camera) agDoctrine = AGD_S_R, altitudeMode = 3, ipZ = -7000.0f;
  if ((agWeapons & kAgHarm) != 0) HarmRunInAltitude(tx, ty);
  const int32_t minutes = g_nGroundAttackTime;
  // Minutes to milliseconds, with four times the allowance for an OCA strike: a setting of 5 gives
  // 300000, or 1200000 for OCA.
  groundAttackTimeLeft = minutes * (missionType == kOcaStrike ? 240000 : 60000);
  agApproach = AGA_NotThereYet;
  groundAttack = true;
}

// The first matching branch wins, so a mixed load flies the profile of the weapon tested earliest.
// Mode 4, set for the bomber subtype, is what DropBombs later reads as level bombing.
void DigitalBrain::RunInAltitudeByWeapon(int bombKind) {
  const float own = static_cast<float>(self->ZPos());
  const float sx = static_cast<float>(self->XPos()), sy = static_cast<float>(self->YPos());
  if (AgClassSubtype() == kBomberSubtype) {
    altitudeMode = 4, agDoctrine = AGD_S_R, ipZ = own;
  } else if ((agWeapons & kAgHarm) != 0) {
    altitudeMode = 0, agDoctrine = AGD_L_S_L, crosswindX = sx, crosswindY = sy, ipZ = 0.0f;
  } else if ((agWeapons & kAgMissile) != 0) {
    altitudeMode = 2, agDoctrine = AGD_L_S_L, crosswindX = sx, crosswindY = sy, ipZ = -4000.0f;
  } else if ((agWeapons & kAgLgb) != 0) {
    altitudeMode = 2, agDoctrine = AGD_S_R, ipZ = -13000.0f;
  } else if ((agWeapons & kAgBombs) != 0 && bombKind == 2) {
    altitudeMode = 2, agDoctrine = AGD_S_R, ipZ = -250.0f;
  } else if ((agWeapons & kAgBombs) != 0) {
    float feet = 11000.0f;
    if (bombKind == 3) {
      feet = 5000.0f;
    } else if (missionType == kOcaStrike) {
      // Staggers the flight by 25 feet per slot: slot 0 runs in at 500 feet, slot 2 at 550.
      feet = 500.0f + 25.0f * static_cast<float>(std::max<int>(0, self->PilotSlot()));
    }
    if (const VehicleClassData* data = self->VehicleData(); data != nullptr) {
      // The class data holds hundreds of feet. The two limits are sorted because std::clamp needs
      // them in order, and a pair without a positive value sets no limit. Limits of 50 and 200
      // raise a 550 foot run-in to 5000 and leave 11000 alone.
      const float a = 100.0f * static_cast<float>(data->Altitudes[0]), b = 100.0f * static_cast<float>(data->Altitudes[1]);
      if (std::max(a, b) > 0.0f) feet = std::clamp(feet, std::min(a, b), std::max(a, b));
    }
    altitudeMode = 2, agDoctrine = AGD_S_R, ipZ = -feet;
  } else if ((agWeapons & (kAgRockets | kAgGun)) != 0) {
    agDoctrine = AGD_L_S_L, altitudeMode = 3, ipZ = -7000.0f;
  }
}

// The anti-radiation run-in by the air defences' cost halfway to the target: high where the
// long-range defences are cheapest, medium where the medium ones are no dearer than the short.
void DigitalBrain::HarmRunInAltitude(float tx, float ty) {
  const float hx = (static_cast<float>(self->XPos()) + tx) / 2.0f, hy = (static_cast<float>(self->YPos()) + ty) / 2.0f;
  const int c1 = AgThreatCost(1, hx, hy), c2 = AgThreatCost(2, hx, hy), c3 = AgThreatCost(3, hx, hy);
  const float own = -static_cast<float>(self->ZPos());
  // Works in positive feet and stores the negated result. At 18500 feet a wanted 20000 is within
  // the band, so ipZ becomes -18500.
  const auto take = [this, own](float feet) { ipZ = std::fabs(own - feet) <= kOwnAltitudeBand ? -own : -feet; };
  // Equal costs fall to the medium height, as high must be strictly cheapest. With costs of 3, 6
  // and 4 neither branch applies and ipZ keeps its earlier value.
  if (c3 < c1 && c3 < c2) {
    take(20000.0f);
  } else if (c2 <= c1) {
    take(10000.0f);
  }
}
