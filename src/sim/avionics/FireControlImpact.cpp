// FireControlComputer: where the selected store would hit the ground (PredictImpact over the
// terrain, with the winds aloft and the ripple's spread), and the body angles the HUD draws the
// impact or the target at (ComputeAimAngles).
#include <cmath>

#include "app/ConfigVars.h"
#include "app/PlayerOptions.h"
#include "sim/avionics/BombFall.h"
#include "sim/avionics/FireControlComputer.h"
#include "sim/avionics/FireControlMissileSupport.h"
#include "sim/avionics/Hud.h"
#include "sim/core/base/SimHooks.h"
#include "sim/core/base/SimStores.h"
#include "sim/core/environment/Weather.h"
#include "sim/core/objects/RelGeom.h"
#include "sim/core/objects/SimVehicle.h"
#include "sim/weapons/SMS.h"
#include "sim/weapons/WeaponStation.h"

namespace {

// Works out where the selected store would land and turns that point, or the designated target,
// into the body angles of the pipper. PredictImpact stores the impact point and fall time in
// members, and ComputeAimAngles reads them, so it has to run second. Both read the owner's
// position without testing owner_, which callers must have done. World z grows downward, so
// heights above the ground are negative. The remaining methods answer queries from the same state
// without changing it, apart from TargetAngles, which sets the target's angles.
constexpr float kWindsAloftShare = 0.25f;
// Stores with at least this drag factor fall under the scaled gravity.
constexpr float kHighDragFactor = 1.0f;

}  // namespace

// Null covers every case without a usable store: a stores object of another class, no hardpoint
// selected (a negative index) or an empty station.
const StationWeaponData* SelectedStoreData(SimStores* stores) {
  const auto* sms = dynamic_cast<const SMSBaseClass*>(stores);
  if (sms == nullptr || sms->CurHardpoint() < 0) return nullptr;
  WeaponStation* station = sms->Hardpoint(sms->CurHardpoint());
  return station != nullptr ? station->GetWeaponData() : nullptr;
}

float FireControlComputer::OwnSpeed() const { return owner_ != nullptr ? owner_->GetVt() : 0.0f; }

// The wind's horizontal drift over the time (winds aloft only); false when it does not blow here.
bool FireControlComputer::WindDrift(float seconds, float* dx, float* dy) const {
  *dx = *dy = 0.0f;
  // Both outputs are already zero at this point, so a caller may add them without looking at the
  // result.
  if (!g_bEnableWindsAloft || TheWeather == nullptr || owner_ == nullptr) return false;
  const auto x = static_cast<float>(owner_->XPos()), y = static_cast<float>(owner_->YPos());
  const auto z = static_cast<float>(owner_->ZPos());
  // The wind at the ownship's own position and height is taken for the whole fall. With a speed of
  // 20, a heading of 0 and 10 seconds, the drift is (200, 0).
  const float speed = TheWeather->WindSpeed(x, y, z), heading = TheWeather->WindHeading(x, y, z);
  *dx = std::cos(heading) * speed * seconds;
  *dy = std::sin(heading) * speed * seconds;
  return true;
}

void FireControlComputer::PredictImpact() {
  const auto ox = static_cast<float>(owner_->XPos()), oy = static_cast<float>(owner_->YPos());
  const auto oz = static_cast<float>(owner_->ZPos());
  const float vx = owner_->XDelta(), vy = owner_->YDelta(), vz = owner_->ZDelta();
  // Starts with the point under the aircraft, so the members hold defined values on each early way
  // out.
  groundImpactX = ox;
  groundImpactY = oy;
  groundImpactZ = 0.0f;
  impactTime = 0.0f;
  // A first estimate without drag, down to the target's height. It remains the result when no
  // hardpoint is selected; otherwise the full prediction below replaces it.
  if (!preDesignate && masterMode_ != AirGroundLaser) {
    // A target height out of the store's reach gives no estimate: the impact stays under the
    // aircraft.
    const float t = VacuumFallTime(vz, targetZ - oz);
    if (t >= 0.0f) {
      groundImpactX = ox + vx * t;
      groundImpactY = oy + vy * t;
      groundImpactZ = targetZ;
      impactTime = t;
    }
  }
  if (stores_ == nullptr || stores_->CurHardpoint() < 0) return;

  const StationWeaponData* data = SelectedStoreData(stores_);
  BombFallInput in;
  in.x = ox;
  in.y = oy;
  in.z = oz;
  in.vx = vx;
  in.vy = vy;
  in.vz = vz;
  if (data != nullptr) {
    // The ejection velocity from the body axes to the world's.
    const float(*m)[3] = owner_->DmxRows();
    const float e[3] = {data->xEjection, data->yEjection, data->zEjection};
    // The rows of the matrix are the body axes in world terms, so each world component sums down a
    // column. With the nose along world y the first row is (0, 1, 0), and a forward ejection of 10
    // adds 10 to vy.
    in.vx += m[0][0] * e[0] + m[1][0] * e[1] + m[2][0] * e[2];
    in.vy += m[0][1] * e[0] + m[1][1] * e[1] + m[2][1] * e[2];
    in.vz += m[0][2] * e[0] + m[1][2] * e[1] + m[2][2] * e[2];
    in.drag = data->dragFactor;
  }
  in.gravity = in.drag >= kHighDragFactor ? kBombGravity * g_fHighDragGravFactor : kBombGravity;
  in.ceiling = simhook::AreaCeiling();
  in.numericOnly = g_bBombNumLoopOnly;
  in.ceilingBounds = true;
  in.step = g_fBombTimeStep;
  // Gun rounds get no ground correction.
  in.groundMod = stores_->CurWeaponClass() == wcGun ? 0.0f : g_fGroundImpactMod;
  const BombFallResult fall = PredictBombFall(in, simhook::GroundProbe());
  groundImpactX = fall.x;
  groundImpactY = fall.y;
  groundImpactZ = fall.z;
  impactTime = fall.time;
  impactTimedOut = fall.timedOut ? 1 : 0;

  float wx = 0.0f, wy = 0.0f;
  // Needs the fall time just stored. A quarter of the drift is taken off the impact point: a drift
  // of 200 moves it by 50. The height is then sampled again, because the terrain differs at the
  // new place.
  if (WindDrift(impactTime, &wx, &wy)) {
    groundImpactX -= kWindsAloftShare * wx;
    groundImpactY -= kWindsAloftShare * wy;
    groundImpactZ = simhook::GroundLevel(groundImpactX, groundImpactY);
  }
  if (const auto* sms = dynamic_cast<const SMSClass*>(stores_); sms != nullptr && sms->rippleCount > 0) {
    const float s = std::sqrt(in.vx * in.vx + in.vy * in.vy);
    // No horizontal speed means no direction to shift along, and the division below would fail.
    if (s > 0.0f) {
      // Half the ripple's length, forward along the track: a count of 3 at a spacing of 50 moves
      // the point by 75. The direction comes from in.vx and in.vy, which include the ejection
      // velocity.
      const float shift = static_cast<float>(sms->rippleCount) * static_cast<float>(sms->rippleSpacing) / 2.0f;
      groundImpactX += in.vx / s * shift;
      groundImpactY += in.vy / s * shift;
      groundImpactZ = simhook::GroundLevel(groundImpactX, groundImpactY);
    }
  }
}

void FireControlComputer::TargetAngles(float x, float y, float z) {
  float az = 0.0f, el = 0.0f;
  CalcRelAzElToPoint(owner_, x, y, z, &az, &el);
  targetAz = az;
  targetEl = el;
  // Zero when the target is straight above the nose, pi / 2 when it is level to the right, and pi
  // when it is straight below the nose.
  targetRoll = std::atan2(std::sin(az), std::sin(el));
}

void FireControlComputer::ComputeAimAngles() {
  const auto ox = static_cast<float>(owner_->XPos()), oy = static_cast<float>(owner_->YPos());
  const auto oz = static_cast<float>(owner_->ZPos());
  float dx = 0.0f, dy = 0.0f;
  // The wind drift over the plain fall time to the target height (none when the target is out of
  // the store's reach).
  if (g_bEnableWindsAloft) {
    const float t = VacuumFallTime(owner_->ZDelta(), targetZ - oz);
    if (t >= 0.0f) WindDrift(t, &dx, &dy);
  }
  float px = groundImpactX + dx, py = groundImpactY + dy, pz = groundImpactZ;
  // Before designation the pipper shows the predicted impact; afterwards it sits on the target.
  // The chosen point is also what the HUD's slant range is measured to.
  if (preDesignate) {
    float az = 0.0f, el = 0.0f;
    CalcRelAzElToPoint(owner_, px, py, pz, &az, &el);
    pipperAz = az;
    pipperEl = el;
  } else {
    TargetAngles(targetX, targetY, targetZ);
    pipperAz = targetAz;
    pipperEl = targetEl;
    px = targetX;
    py = targetY;
    pz = targetZ;
  }
  if (IsRealisticAvionics() && IsPlayer() && TheHud != nullptr) {
    TheHud->slantRange = std::sqrt((px - ox) * (px - ox) + (py - oy) * (py - oy) + (pz - oz) * (pz - oz));
  }
}

// The first ground point along the body-frame line of sight from the vehicle.
bool FireControlComputer::GroundUnderBodyLine(float az, float el, float out[3]) const {
  constexpr float kReach = 210000.0f;
  float x = 0.0f, y = 0.0f, z = 0.0f;
  // A point one unit out along the line; less the ownship's position it serves as the direction of
  // the search.
  CalcWorldPointFromBody(owner_, az, el, 1.0f, &x, &y, &z);
  const auto ox = static_cast<float>(owner_->XPos()), oy = static_cast<float>(owner_->YPos());
  const auto oz = static_cast<float>(owner_->ZPos());
  return GroundPointAlong(ox, oy, oz, x - ox, y - oy, z - oz, kReach, out);
}

// The target and lead values are copied even when their flags are false, so a reader has to test
// hasTarget and hasLead first.
SimFireControl::GroundSolution FireControlComputer::GetGroundSolution() const {
  GroundSolution out;
  out.releaseRange = releaseRange;
  out.impactX = groundImpactX;
  out.impactY = groundImpactY;
  out.hasTarget = targetEntry != nullptr;
  out.targetX = targetX, out.targetY = targetY, out.targetZ = targetZ;
  out.hasLead = leadValid != 0;
  for (int i = 0; i < 3; ++i) out.lead[i] = leadOffset[i];
  return out;
}
