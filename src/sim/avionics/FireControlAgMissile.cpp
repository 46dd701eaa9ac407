// FireControlComputer: the electro-optical air-to-ground missile in BSGT and SLAVE: where its seeker
// sits and looks, the player's boresight, designation, track and drop track, the AI's shot, the
// lock search over the target list, and the missile's fixed launch zone with the power rule.
#include <algorithm>
#include <cmath>

#include "app/ConfigVars.h"
#include "app/PlayerOptions.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/avionics/FireControlComputer.h"
#include "sim/avionics/FireControlMissileSupport.h"
#include "sim/core/base/SimHooks.h"
#include "sim/core/base/SimSensor.h"
#include "sim/core/base/SimStores.h"
#include "sim/core/base/SimTarget.h"
#include "sim/core/objects/RelGeom.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/core/objects/SimFeature.h"
#include "sim/core/objects/SimMover.h"
#include "sim/core/objects/SimVehicle.h"
#include "sim/input/SimInputs.h"
#include "sim/sensors/Sensor.h"
#include "sim/weapons/Missile.h"
#include "sim/weapons/MissileDisplay.h"
#include "sim/weapons/SMSBase.h"
#include "sim/weapons/WeaponStation.h"
#include "vortlib/classtable/ClassData.h"
#include "vu/core/VuHashTable.h"
#include "vu/core/VuIterator.h"

namespace {

// The seeker view's states: no lock, a lock held, tracking.
constexpr int32_t kSeekerNone = 0, kSeekerLock = 1, kSeekerTrack = 2;
constexpr float kOneDegree = 0.01745329f;
// This is 0.2 degrees in radians, the same as the narrow end of the range-dependent window in
// MissileLockWindow.
constexpr float kPlayerWindow = 0.0034906582f;
constexpr float kLockableSpeed = 101.27f;
constexpr float kSeekerAhead = 5.0f;
// The longest line of sight that may give an aim point. It bounds both the ground intersection and
// the slant check made when the seeker fixes move the point along the ground.
constexpr float kMaxSlantRange = 210000.0f;
// Radians per unit of cursor axis, added once per solution pass, so the slew rate depends on how
// often the solution runs.
constexpr float kPreSlewPerAxis = 0.05f;
constexpr float kTrackScale = 60762.11f;

// Gives null for a null missile and also for a display of another type, so callers test the result
// before touching lockState.
MissileSeekerDisplay* SeekerViewOf(const MissileClass* missile) {
  return missile != nullptr ? dynamic_cast<MissileSeekerDisplay*>(missile->display) : nullptr;
}

// The missile keeps its own copy of the aim point beside the computer's targetX, targetY and
// targetZ. Whoever changes one has to change the other; -1 in all three marks that there is no aim
// point.
void AimMissile(MissileClass* missile, float x, float y, float z) {
  missile->targetX = x;
  missile->targetY = y;
  missile->targetZ = z;
}

}  // namespace

// The lock window for the seeker: the AI's 1 degree; the player's, with the seeker fixes, shrinks
// with range from 0.6 to 0.2 degrees.
float MissileLockWindow(bool ai, float range) {
  if (ai) return kOneDegree;
  // Worked values: 0.6 degrees at range 0, 0.6 - 0.18 = 0.42 degrees at 20000, and the 0.2 floor
  // from about 44400 outward.
  if (g_bMavFixes) return std::clamp(0.6f - range * 9e-6f, 0.2f, 0.6f) * kOneDegree;
  return kPlayerWindow;
}

// Compares each entry of the target list with where the seeker looks now, so the seeker must
// already be pointed, as AgSeekerLook does. If no listed object gives a lock, the search falls
// back on ground features. The answer is whether the missile ends up holding a target, so one it
// held beforehand and kept also counts.
bool FireControlComputer::FindMissileLock(MissileClass* missile, bool ai) {
  float seekerAz = 0.0f, seekerEl = 0.0f;
  missile->GetSeekerPos(&seekerAz, &seekerEl);
  // The window needs a range: the computer's target supplies it if there is one, otherwise the
  // slant distance to the aim point. Without an owner it is 0, which gives the player's widest
  // window when the seeker fixes are on.
  const float range = targetEntry != nullptr && targetEntry->LocalData() != nullptr ? targetEntry->LocalData()->range
                      : owner_ != nullptr ? std::hypot(targetX - static_cast<float>(owner_->XPos()),
                                                        targetY - static_cast<float>(owner_->YPos()),
                                                        targetZ - static_cast<float>(owner_->ZPos()))
                                          : 0.0f;
  float window = MissileLockWindow(ai, range);
  bool locked = false;
  for (SimTargetEntry* e = targetList; e != nullptr; e = e->next) {
    const SimTargetLocalData* data = e->LocalData();
    const SimBaseClass* object = AsSimBase(e->BaseData());
    // Weapons in flight and objects faster than the limit are never offered to this seeker.
    if (data == nullptr || object == nullptr || object->IsWeapon() || object->GetSpeed() > kLockableSpeed) continue;
    const float dAz = std::fabs(data->az - seekerAz), dEl = std::fabs(data->el - seekerEl);
    if (dAz >= window || dEl >= window) continue;
    missile->SetTarget(e);
    // Being inside the window is not enough. The seeker runs on the candidate and may clear it,
    // and what is left in Target() decides.
    missile->RunSeeker();
    if (missile->Target() != nullptr) {
      locked = true;
      window = std::min(dAz, dEl);
    }
  }
  if (!locked) FindMissileTarget(missile);
  return missile->Target() != nullptr;
}

// The automatic designation: the ground feature nearest the aim point within 1 degree of the line
// of sight goes to the missile, whose seeker then runs (nothing while the computer has a target).
SimTargetEntry* FireControlComputer::FindMissileTarget(MissileClass* missile) {
  // The test on targetEntry keeps this search from replacing a target the computer already holds.
  // Callers that want the automatic designation have to drop the computer's target first.
  if (targetEntry != nullptr || SimDriver.SimDfeature == nullptr || owner_ == nullptr) return nullptr;
  const float ox = static_cast<float>(owner_->XPos()), oy = static_cast<float>(owner_->YPos());
  const float oz = static_cast<float>(owner_->ZPos());
  const float slant = std::sqrt((targetX - ox) * (targetX - ox) + (targetY - oy) * (targetY - oy) +
                                (targetZ - oz) * (targetZ - oz));
  // The 1 degree cone becomes a radius at the aim point: at a slant range of 10000 it is about
  // 175. It is compared with horizontal distance only, and it shrinks to each closer feature
  // found, so the nearest one wins.
  float radius = std::tan(kOneDegree) * slant;
  SimFeatureClass* best = nullptr;
  VuHashIterator features(SimDriver.SimDfeature);
  for (VuEntity* entity = features.GetFirst(); entity != nullptr; entity = features.GetNext()) {
    auto* feature = dynamic_cast<SimFeatureClass*>(entity);
    if (feature == nullptr || feature->IsDead() || feature->IsExploding()) continue;
    const FeatureClassData* data = feature->ClassData();
    if (data != nullptr && (data->Flags & FeatureClassData::kFactoryFlag) != 0) continue;
    const float d = std::hypot(static_cast<float>(feature->XPos()) - targetX, static_cast<float>(feature->YPos()) - targetY);
    if (d < radius) {
      radius = d;
      best = feature;
    }
  }
  if (best == nullptr) return nullptr;
  // If the missile already holds this feature its entry is used again, which avoids making a new
  // one on every pass.
  SimTargetEntry* entry = missile->Target() != nullptr && missile->Target()->BaseData() == best ? missile->Target()
                                                                                               : new SimTargetEntry(best);
  // This reference keeps the entry alive through SetTarget and RunSeeker, either of which may let
  // go of it. It is given back below, once the local data is no longer needed.
  entry->Reference();
  SimTargetLocalData* local = entry->LocalData();
  // The angles are those of the aim line, not of the feature itself, so the seeker finds the
  // feature at the centre of its view. The range below is measured to the feature.
  local->az = targetAz;
  local->el = targetEl;
  local->droll = std::atan2(std::sin(targetAz), std::sin(targetEl));
  local->ata = std::acos(std::clamp(std::cos(targetAz) * std::cos(targetEl), -1.0f, 1.0f));
  local->range = std::sqrt((static_cast<float>(best->XPos()) - ox) * (static_cast<float>(best->XPos()) - ox) +
                           (static_cast<float>(best->YPos()) - oy) * (static_cast<float>(best->YPos()) - oy) +
                           (static_cast<float>(best->ZPos()) - oz) * (static_cast<float>(best->ZPos()) - oz));
  missile->SetTarget(entry);
  missile->RunSeeker();
  entry->Release();
  return missile->Target();
}

// Runs one pass of the missile solution. It refreshes the radar target, places the seeker, lets
// the player's or the AI's branch aim it, fills in the launch zone and finally applies the power
// rule. The owner has to be set, and the stores too whenever a missile is passed. The power rule
// comes last because both branches may have raised shootCue.
void FireControlComputer::AgMissileSolution(MissileClass* missile) {
  const bool slave = subMode_ == SLAVE;
  auto soiBack = [&] { SetVehicleSOI(slave ? kRadarSOI : kHudSOI); };
  SimSensor* radar = owner_->FindSensor(SimSensor::kRadar);
  // The computer's own target stands in only when the aircraft has no radar at all. A radar
  // without a lock gives null.
  SimTargetEntry* radarTarget = radar != nullptr ? radar->LockedTarget() : targetEntry;
  if (radarTarget != nullptr && AsSimBase(radarTarget->BaseData()) != nullptr) RefreshTargetGeometry(owner_, radarTarget);

  // With no missile, no seeker or no selected hardpoint there is nothing to aim, so the sensor of
  // interest returns to the radar in SLAVE or to the HUD, and the target is let go.
  if (missile == nullptr || missile->SeekerCount() == 0 || stores_->CurHardpoint() < 0) {
    soiBack();
    DropTarget();
    shootCue = false;
  } else {
    // The seeker sits 5 ft ahead of the missile's rack slot.
    float sx = 0.0f, sy = 0.0f, sz = 0.0f;
    if (const auto* sms = dynamic_cast<const SMSBaseClass*>(stores_); sms != nullptr) {
      if (const WeaponStation* station = sms->Hardpoint(sms->CurHardpoint()); station != nullptr) {
        // A negative rack slot is read as slot 0. If the station can't be found the offsets stay 0
        // and the seeker sits just ahead of the aircraft's origin.
        station->GetSubPosition(std::max(missile->rackSlot, 0), &sx, &sy, &sz);
      }
    }
    sx += kSeekerAhead;
    const float(*m)[3] = owner_->DmxRows();
    // The rows of the matrix are the body axes in world coordinates, so a body offset becomes a
    // world offset by summing the rows weighted by sx, sy and sz.
    missile->SetPosition(owner_->XPos() + m[0][0] * sx + m[1][0] * sy + m[2][0] * sz,
                         owner_->YPos() + m[0][1] * sx + m[1][1] * sy + m[2][1] * sz,
                         owner_->ZPos() + m[0][2] * sx + m[1][2] * sy + m[2][2] * sz);
    const int level = gPlayerOptions.AvionicsLevel;
    const bool playerFlies = IsPlayer() && !IsAIFlown();
    // In BSGT a player who flies himself gets the manual branch at every avionics level, but in
    // SLAVE only at levels 2 and 3. Everyone else, a player on autopilot included, takes the AI's
    // branch.
    if (playerFlies && (level == 2 || level == 3 || !slave)) {
      AgMissilePlayer(missile, radar, radarTarget);
    } else {
      AgMissileAi(missile, radar);
    }
  }
  // The launch zone of the missile is fixed.
  missileRMax = 48609.6875f;
  missileRMin = 3645.7268f;
  missileRneMax = 38887.75f;
  missileRneMin = 9721.9375f;
  missileActiveRange = 0.0f;
  missileActiveTime = -1.0f;
  missileTargetAz = missileTargetEl = 0.0f;
  if (IsRealisticAvionics() && IsPlayer() && missile != nullptr) {
    const auto* launcher = dynamic_cast<const AircraftClass*>(missile->Launcher());
    const bool onAutopilot = launcher != nullptr && launcher->autopilotType == AircraftClass::kCombatAP;
    // The missile's power switch: the stores' flag where they keep one, else their power state.
    const auto* sms = dynamic_cast<const SMSBaseClass*>(stores_);
    const bool powerOff = sms != nullptr ? sms->mavPower == 0 : stores_->MissilePowerState() == 0;
    // The power switch counts only for an aircraft launcher that is not on the combat autopilot. A
    // master arm on safe blocks the shot in either case.
    const bool unpowered = launcher != nullptr && !onAutopilot && powerOff;
    if (unpowered || stores_->GetMasterArm() == SimStores::kSafe) {
      shootCue = false;
      DropTarget();
      if (MissileSeekerDisplay* view = SeekerViewOf(missile); view != nullptr) view->lockState = kSeekerNone;
      missile->DropTarget();
    }
  }
}

// The seeker's view looks along the target angles turned by the vehicle's roll.
void FireControlComputer::AgSeekerLook(MissileClass* missile) {
  // The rotation works on copies, so targetAz and targetEl stay unrolled for the other users. With
  // a roll of 90 degrees, an azimuth of 0.1 and elevation 0 become azimuth 0 and elevation 0.1.
  float az = targetAz, el = targetEl;
  const float roll = owner_->Roll();
  const float c = std::cos(roll), s = std::sin(roll);
  const float rAz = az * c - el * s, rEl = az * s + el * c;
  az = rAz;
  el = rEl;
  missile->SetSeekerPos(&az, &el);
}

// Sets the angles and the point together so that they describe the same line. The arguments are
// passed by value, so a caller may hand in targetX, targetY and targetZ themselves to renew the
// angles after the aircraft has moved.
void FireControlComputer::AgTargetAngles(float x, float y, float z) {
  float az = 0.0f, el = 0.0f;
  CalcRelAzElToPoint(owner_, x, y, z, &az, &el);
  targetAz = az;
  targetEl = el;
  targetX = x;
  targetY = y;
  targetZ = z;
}

// The player's sequence. While preDesignate is set the aim follows the flight path in BSGT or the
// radar target in SLAVE. A designate press freezes the point, after which the cursors slew it and
// the lock search runs; designating again on a lock starts tracking. Drop track is handled first,
// so the rest of the pass already works with the new state.
void FireControlComputer::AgMissilePlayer(MissileClass* missile, SimSensor* radar, SimTargetEntry* radarTarget) {
  const bool slave = subMode_ == SLAVE;
  MissileSeekerDisplay* view = SeekerViewOf(missile);
  const int32_t state = view != nullptr ? view->lockState : kSeekerNone;
  if (dropTrackCmd) {
    // Drop track goes back by one stage. From tracking it returns to a lock with the aim point
    // kept; from any other state it clears the aim point, the slews and the designation.
    if (state == kSeekerTrack) {
      if (view != nullptr) view->lockState = kSeekerLock;
      DropTarget();
    } else {
      missile->DropTarget();
      if (view != nullptr) view->lockState = kSeekerNone;
      preDesignate = true;
      SetVehicleSOI(slave ? kRadarSOI : kHudSOI);
      targetAz = targetEl = 0.0f;
      agSlewAz = agSlewEl = 0.0f;
      targetX = targetY = targetZ = -1.0f;
      AimMissile(missile, -1.0f, -1.0f, -1.0f);
      float az = 0.0f, el = 0.0f;
      missile->SetSeekerPos(&az, &el);
      DropTarget();
    }
    dropTrackCmd = false;
  }
  const float ox = static_cast<float>(owner_->XPos()), oy = static_cast<float>(owner_->YPos());
  const float oz = static_cast<float>(owner_->ZPos());
  if (!preDesignate) {
    // The state is read again from the view because drop track may just have changed it.
    if (view != nullptr && view->lockState == kSeekerTrack) {
      AgMissileTrack(missile);
    } else {
      const float ax = UserInputs.GetAxisValue(InputAxis::cursorX), ay = UserInputs.GetAxisValue(InputAxis::cursorY);
      // When the slew loses the ground, AgSlewSeeker has already returned to the undesignated
      // state, so the pass ends here and must not aim at the old point.
      if ((ax != 0.0f || ay != 0.0f) && !AgSlewSeeker(missile, ax, ay)) return;
      AimMissile(missile, targetX, targetY, targetZ);
      AgTargetAngles(targetX, targetY, targetZ);
      // The look has to come before the lock search, which measures its offsets from the seeker's
      // position.
      AgSeekerLook(missile);
      const bool lock = FindMissileLock(missile, false);
      if (view != nullptr) view->lockState = lock ? kSeekerLock : kSeekerNone;
      if (lock && designateCmd && designateLatch == 0) {
        // AgMissileTrack works from the computer's target, so it must be set before the call
        // below.
        SetTarget(missile->Target());
        if (view != nullptr) view->lockState = kSeekerTrack;
        SetVehicleSOI(kSeekerSOI);
        AgMissileTrack(missile);
      }
    }
  } else if (!designateCmd) {
    // The undesignated aim is rebuilt on every pass. Dropping the computer's target also lets
    // FindMissileTarget run, since it does nothing while one is held.
    DropTarget();
    missile->DropTarget();
    if (view != nullptr) view->lockState = kSeekerNone;
    shootCue = true;
    float point[3] = {-1.0f, -1.0f, -1.0f};
    if (slave) {
      // Clearing the slews here means that a later change to BSGT starts on the flight path and
      // not at an old offset.
      agSlewAz = agSlewEl = 0.0f;
      if (radarTarget != nullptr && radarTarget->BaseData() != nullptr) {
        point[0] = static_cast<float>(radarTarget->BaseData()->XPos());
        point[1] = static_cast<float>(radarTarget->BaseData()->YPos());
        point[2] = static_cast<float>(radarTarget->BaseData()->ZPos());
      } else if (radar != nullptr && radar->IsAirToGround()) {
        // The ground-map cursor's point comes with the radar's ground cursor.
        shootCue = false;
      } else {
        shootCue = false;
      }
    } else {
      // Boresight: the flight-path marker's line moved by the cursors' slew.
      agSlewAz += kPreSlewPerAxis * UserInputs.GetAxisValue(InputAxis::cursorX);
      agSlewEl += kPreSlewPerAxis * UserInputs.GetAxisValue(InputAxis::cursorY);
      const float vx = owner_->XDelta(), vy = owner_->YDelta(), vz = owner_->ZDelta();
      const float v = std::sqrt(vx * vx + vy * vy + vz * vz);
      const float(*m)[3] = owner_->DmxRows();
      // Below a speed of 1 the velocity gives no dependable direction, so the nose axis is used,
      // which comes out as azimuth and elevation 0.
      const float world[3] = {v > 1.0f ? vx / v : m[0][0], v > 1.0f ? vy / v : m[0][1], v > 1.0f ? vz / v : m[0][2]};
      float body[3];
      for (int i = 0; i < 3; ++i) body[i] = m[i][0] * world[0] + m[i][1] * world[1] + m[i][2] * world[2];
      const float az = std::atan2(body[1], body[0]) + agSlewAz;
      // Body z points down, hence the sign change. A velocity of 10 ahead and 1 down gives
      // atan2(-1, 10), about -0.1 radians.
      const float el = std::atan2(-body[2], std::hypot(body[0], body[1])) + agSlewEl;
      const float look[3] = {std::cos(el) * std::cos(az), std::cos(el) * std::sin(az), -std::sin(el)};
      float dir[3];
      // The inverse of the rotation above, from body back to world, because the ground search
      // needs a world direction.
      for (int j = 0; j < 3; ++j) dir[j] = m[0][j] * look[0] + m[1][j] * look[1] + m[2][j] * look[2];
      // Without ground inside the slant limit the cue goes off, and the branch below marks the aim
      // point as absent.
      shootCue = GroundPointAlong(ox, oy, oz, dir[0], dir[1], dir[2], kMaxSlantRange, point);
    }
    if (shootCue) {
      AgTargetAngles(point[0], point[1], point[2]);
      AgSeekerLook(missile);
      AimMissile(missile, point[0], point[1], point[2]);
      // The result is not used: the missile may pick up a target here, but the view stays at no
      // lock until the player designates.
      FindMissileLock(missile, false);
    } else {
      targetX = targetY = targetZ = -1.0f;
      AimMissile(missile, -1.0f, -1.0f, -1.0f);
    }
  } else {
    // Designate pressed: the point under the line of sight becomes the aim point.
    if (targetX != -1.0f || targetY != -1.0f) AgTargetAngles(targetX, targetY, targetZ);
    preDesignate = false;
    SetVehicleSOI(kSeekerSOI);
    shootCue = true;
  }
  // World z points down, so an aircraft at z = -15000 is at an altitude of 15000.
  const float altitude = -oz;
  const float speed = owner_->GetVt();
  if (targetEntry != nullptr && targetEntry->LocalData() != nullptr) {
    missileTOF = EstimateMissileTOF(altitude, speed, 0.0f, 0.0f, targetEntry->LocalData()->range);
    missileMaxRange = kTrackScale;
  } else {
    const float range = std::hypot(targetX - ox, targetY - oy, targetZ - oz);
    missileTOF = targetX != -1.0f ? EstimateMissileTOF(altitude, speed, 0.0f, 0.0f, range) : 0.0f;
  }
}

// The cursors slew the designated seeker. Plain: its look angles move and the ground under them
// becomes the aim point. With the seeker fixes the aim point moves on the ground instead, along
// the line of sight by the cursor's y and across the heading by its x, slower in the narrow field
// of view. No ground, or a point too far, puts the seeker back on the boresight (false).
bool FireControlComputer::AgSlewSeeker(MissileClass* missile, float ax, float ay) {
  const float ox = static_cast<float>(owner_->XPos()), oy = static_cast<float>(owner_->YPos());
  const float oz = static_cast<float>(owner_->ZPos());
  bool found = false;
  if (g_bMavFixes) {
    const MissileSeekerDisplay* view = SeekerViewOf(missile);
    // A field of view under 3.5 degrees halves both steps below.
    const float k = view != nullptr && view->fov < 0.061086517f ? 2.0f : 1.0f;
    const float dx = targetX - ox, dy = targetY - oy, dz = targetZ - oz;
    // The small term under the root keeps h above 0, since it is the divisor of q.
    const float h = std::sqrt(dx * dx + dy * dy + 0.01f);
    const float s = std::sqrt(dx * dx + dy * dy + dz * dz + 0.01f);
    // The along-sight factor is held away from 0 by its size, whichever its sign.
    float q = dz / h;
    if (std::fabs(q) < 0.0001f) q = q < 0.0f ? -0.0001f : 0.0001f;
    // Since q is dz / h, the step grows as the line of sight gets shallower. With dz = 10000, h =
    // 20000, a full axis of 1 and k = 1, q is 0.5 and the point moves 750.
    const float along = ay * dz * 50000.0f / (q * q) * (0.05f / k) * 7.5e-06f;
    // The sideways step is proportional to slant range: 600 at 21000 for an axis of 1 in the wide
    // field, 300 in the narrow one.
    const float across = ax * s * 12000.0f / 21000.0f * (0.05f / k);
    const float bearing = std::atan2(dy, dx), heading = owner_->Yaw();
    targetX += along * std::cos(bearing) - across * std::sin(heading);
    targetY += along * std::sin(bearing) + across * std::cos(heading);
    found = s <= kMaxSlantRange;
  } else {
    constexpr float kSlewPerAxis = 0.025f;
    targetAz += kSlewPerAxis * ax;
    targetEl += kSlewPerAxis * ay;
    const float ca = std::cos(targetAz), sa = std::sin(targetAz), ce = std::cos(targetEl), se = std::sin(targetEl);
    const float body[3] = {ce * ca, ce * sa, -se};
    const float(*m)[3] = owner_->DmxRows();
    float dir[3];
    for (int j = 0; j < 3; ++j) dir[j] = m[0][j] * body[0] + m[1][j] * body[1] + m[2][j] * body[2];
    float point[3];
    found = GroundPointAlong(ox, oy, oz, dir[0], dir[1], dir[2], kMaxSlantRange, point);
    // The aim point is written only when the line meets the ground, so a miss doesn't put an unset
    // point into it.
    if (found) {
      targetX = point[0];
      targetY = point[1];
      targetZ = point[2];
    }
  }
  if (found) {
    shootCue = true;
    return true;
  }
  preDesignate = true;
  targetAz = targetEl = 0.0f;
  agSlewAz = agSlewEl = 0.0f;
  SetVehicleSOI(kHudSOI);
  shootCue = false;
  // If the command stayed set, the next pass would find preDesignate true and take it as a new
  // designation.
  if (g_bMavFix2) designateCmd = false;
  missile->DropTarget();
  return false;
}

// A tracking seeker: the aim point follows the computer's target.
void FireControlComputer::AgMissileTrack(MissileClass* missile) {
  const bool slave = subMode_ == SLAVE;
  if (targetEntry == nullptr || targetEntry->BaseData() == nullptr) {
    SetVehicleSOI(slave ? kRadarSOI : kHudSOI);
    return;
  }
  const VuEntity* object = targetEntry->BaseData();
  AgTargetAngles(static_cast<float>(object->XPos()), static_cast<float>(object->YPos()),
                 static_cast<float>(object->ZPos()));
  AimMissile(missile, targetX, targetY, targetZ);
  RefreshTargetGeometry(owner_, targetEntry);
  // The target is handed over again before each seeker run because the run may clear it. An empty
  // missile target afterwards means that the seeker has lost it.
  missile->SetTarget(targetEntry);
  AgSeekerLook(missile);
  missile->RunSeeker();
  if (missile->Target() == nullptr) {
    SetVehicleSOI(slave ? kRadarSOI : kHudSOI);
    DropTarget();
    // Only the track is lost. preDesignate stays false, so the next pass goes on slewing and
    // searching from the last aim point.
    if (MissileSeekerDisplay* view = SeekerViewOf(missile); view != nullptr) view->lockState = kSeekerNone;
  }
}

// The AI's shot (and the lower avionics levels in SLAVE): at the target on the ground.
void FireControlComputer::AgMissileAi(MissileClass* missile, SimSensor* radar) {
  (void)radar;
  float point[3] = {-1.0f, -1.0f, -1.0f};
  const VuEntity* object = targetEntry != nullptr ? targetEntry->BaseData() : nullptr;
  if (ObjectOnGround(object)) {
    point[0] = static_cast<float>(object->XPos());
    point[1] = static_cast<float>(object->YPos());
    point[2] = static_cast<float>(object->ZPos());
  } else if (object != nullptr) {
    // The radar's ground cursor point comes with the radar's ground map; the target stands for it.
    point[0] = static_cast<float>(object->XPos());
    point[1] = static_cast<float>(object->YPos());
    // A target that isn't on the ground is replaced by the ground point beneath it for aiming,
    // though the missile still receives the target itself.
    point[2] = simhook::GroundLevel(point[0], point[1]);
  }
  shootCue = true;
  AgTargetAngles(point[0], point[1], point[2]);
  AimMissile(missile, point[0], point[1], point[2]);
  if (targetEntry != nullptr) missile->SetTarget(targetEntry);
  AgSeekerLook(missile);
  missile->RunSeeker();
  // The target given above counts as a lock if it survived the seeker run, even when no list entry
  // falls inside the window.
  if (FindMissileLock(missile, true)) {
    SetTarget(missile->Target());
    missile->isCaged = 0;
    // The range is read after SetTarget, so it belongs to the target just locked and not to the
    // earlier one.
    const float range = targetEntry != nullptr && targetEntry->LocalData() != nullptr ? targetEntry->LocalData()->range : 0.0f;
    missileTOF = EstimateMissileTOF(-static_cast<float>(owner_->ZPos()), owner_->GetVt(), 0.0f, 0.0f, range);
  } else {
    missile->DropTarget();
    DropTarget();
    missileTOF = 0.0f;
    shootCue = false;
  }
  SetVehicleSOI(kSeekerSOI);
}
