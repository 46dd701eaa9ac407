// FireControlComputer: the air-to-ground missile modes' frame. The anti-radiation missile takes
// its target and ranges through the HARM targeting sensor; the electro-optical missile has its own
// solution (FireControlAgMissile.cpp); any other store selected in these modes steps on after its
// release and keeps the default zone.
#include <algorithm>
#include <cmath>

#include "app/PlayerOptions.h"
#include "sim/avionics/FireControlComputer.h"
#include "sim/avionics/FireControlMissileSupport.h"
#include "sim/core/base/SimHooks.h"
#include "sim/core/base/SimSensor.h"
#include "sim/core/base/SimStores.h"
#include "sim/core/base/SimTarget.h"
#include "sim/core/objects/RelGeom.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/core/objects/SimMover.h"
#include "sim/core/objects/SimVehicle.h"
#include "sim/sensors/Hts.h"
#include "sim/weapons/Missile.h"
#include "vortlib/entities/VortanEntity.h"

namespace {

// Runs a frame of the air-to-ground missile modes and supplies target helpers with external
// linkage. AirGroundMissileSolution branches on the selected store, and its branches share the
// missile range, time and angle fields that describe the current shot. HarmSolution first applies
// pilot commands to the targeting sensor, then reads the sensor's target: without one it aims at
// the map cursor and withholds the shoot cue, with one it refreshes the geometry and computes the
// zone from it.
constexpr float kFeetPerNm = 6076.211f;

void SetMissileAimPoint(MissileClass* missile, float x, float y, float z) {
  if (missile == nullptr) return;
  missile->targetX = x;
  missile->targetY = y;
  missile->targetZ = z;
}

}  // namespace

float ObjectSpeed(const VuEntity* object) {
  const auto* entity = dynamic_cast<const VortanEntity*>(object);
  return entity != nullptr ? entity->GetSpeed() : 0.0f;
}

bool ObjectOnGround(const VuEntity* object) {
  const auto* entity = dynamic_cast<const VortanEntity*>(object);
  return entity != nullptr && entity->OnGround();
}

void RefreshTargetGeometry(SimBaseClass* owner, SimTargetEntry* entry) {
  if (owner == nullptr || entry == nullptr || entry->LocalData() == nullptr) return;
  // The entry is cut from its chain for the call, so CalcRelGeom is handed a list of one, and is
  // linked back afterwards. The rate passed is the inverse of the frame time, 20 for 0.05 s, or 1
  // when there is no frame time to divide by.
  SimTargetEntry* next = entry->next;
  entry->next = nullptr;
  CalcRelGeom(owner, entry, nullptr, gMajorFrameSec > 0.0f ? 1.0f / gMajorFrameSec : 1.0f);
  entry->next = next;
}

// Marches along the direction in 200-unit steps until a point is at or below the terrain, then
// narrows the crossing down. z grows downward, which is why pz >= ground means a hit. The
// direction should have unit length for reach to be a distance. On false, out is left untouched.
bool GroundPointAlong(float x, float y, float z, float dx, float dy, float dz, float reach, float out[3]) {
  constexpr float kStep = 200.0f;
  float previous = 0.0f;
  for (float d = kStep; d <= reach; d += kStep) {
    const float px = x + dx * d, py = y + dy * d, pz = z + dz * d;
    const float ground = simhook::GroundLevel(px, py);
    if (pz >= ground) {
      // Halve back between the last point above the ground and this one.
      float lo = previous, hi = d;
      // hi stays at or below the ground and lo above it. Twelve halvings shrink the 200-unit
      // bracket to about 0.05.
      for (int i = 0; i < 12; ++i) {
        const float mid = (lo + hi) / 2.0f;
        if (z + dz * mid >= simhook::GroundLevel(x + dx * mid, y + dy * mid)) {
          hi = mid;
        } else {
          lo = mid;
        }
      }
      out[0] = x + dx * hi;
      out[1] = y + dy * hi;
      // The height is read from the terrain at the final point rather than from the ray, so the
      // result lies on the surface.
      out[2] = simhook::GroundLevel(out[0], out[1]);
      return true;
    }
    previous = d;
  }
  return false;
}

void FireControlComputer::AirGroundMissileSolution() {
  const int type = stores_ != nullptr ? stores_->CurWeaponType() : static_cast<int>(wtNone);
  MissileClass* missile = CurrentMissileOf(stores_);
  if (type == wtAgm88) {
    HarmSolution(missile);
  } else if (type == wtAgm65) {
    AgMissileSolution(missile);
  } else {
    // Returning here skips the postDrop line below. AgMissileReset needs the flag to stay set
    // until the pickle is released and the store is used up, and clears it itself.
    AgMissileReset();
    return;
  }
  // A missile's release is over once the pickle is let go (the marker stops blinking).
  if (!bombPickle) postDrop = false;
}

// Another store in the missile modes: after its release the stores step to the next weapon.
void FireControlComputer::AgMissileReset() {
  if (stores_ != nullptr && !bombPickle && postDrop && !stores_->HasCurrentWeapon()) {
    stores_->SelectNextWeapon(1);
    if (stores_->CurrentSeeker() != nullptr) SetVehicleSOI(kSeekerSOI);
    DropTarget();
    postDrop = false;
  }
  // Rewritten on every call, so ranges, angles and times from an earlier missile solution do not
  // linger under another store.
  missileTOF = 0.0f;
  missileActiveRange = 0.0f;
  missileActiveTime = -1.0f;
  missileTargetAz = missileTargetEl = 0.0f;
  missileRMax = 10000.0f;
  missileRMin = 750.0f;
  missileRneMax = 8000.0f;
  missileRneMin = 2000.0f;
}

void FireControlComputer::HarmSolution(MissileClass* missile) {
  auto* hts = owner_ != nullptr ? dynamic_cast<HtsClass*>(owner_->FindSensor(SimSensor::kHTS)) : nullptr;
  if (hts != nullptr) {
    // The sensor takes its range from the situation display, cut to a whole number: 26.7 becomes
    // 26.
    hts->displayRange = static_cast<int32_t>(hsdScale);
    if (designateCmd && designateLatch == 0) hts->DesignateUnderCursor();
  }
  // The drop comes before CurrentTarget is read, so the rest of the frame works with the sensor's
  // state after the clear. With a sensor present, the -1 aim point is overwritten further down;
  // without one it stands.
  if (dropTrackCmd) {
    if (hts != nullptr) hts->ClearSensorTarget();
    DropTarget();
    SetMissileAimPoint(missile, -1.0f, -1.0f, -1.0f);
    dropTrackCmd = false;
  }
  if (!IsRealisticAvionics()) SetVehicleSOI(kSeekerSOI);
  SimTargetEntry* htsTarget = hts != nullptr ? hts->CurrentTarget() : nullptr;
  if (htsTarget == nullptr || htsTarget->BaseData() == nullptr) {
    if (hts != nullptr) {
      // The cursor's point on the heading-up map, the aircraft at (0, -0.3), R nm in 0.65 units.
      const float range = std::max(static_cast<float>(hts->displayRange), 1.0f) * kFeetPerNm / HtsClass::kUnitsPerRange;
      // With displayRange 20 and the cursor at Y 0.35, the cursor is 0.65 units ahead of the
      // aircraft, which gives 20 nm or about 121,524 ft.
      const float ahead = (hts->cursorY - HtsClass::kOwnShipY) * range, right = hts->cursorX * range;
      const float yaw = owner_->Yaw();
      // Turns ahead and right into world axes, x north and y east. At yaw 0 ahead adds to x; at 90
      // degrees it adds to y, and right then subtracts from x.
      const float x = static_cast<float>(owner_->XPos()) + ahead * std::cos(yaw) - right * std::sin(yaw);
      const float y = static_cast<float>(owner_->YPos()) + ahead * std::sin(yaw) + right * std::cos(yaw);
      SetMissileAimPoint(missile, x, y, simhook::GroundLevel(x, y));
    }
    shootCue = false;
    return;
  }
  SetTarget(htsTarget);
  const VuEntity* object = htsTarget->BaseData();
  const float tx = static_cast<float>(object->XPos()), ty = static_cast<float>(object->YPos());
  // A sim object supplies its own height; for any other target the terrain level under it is used.
  const float tz = AsSimBase(htsTarget->BaseData()) != nullptr ? static_cast<float>(object->ZPos()) : simhook::GroundLevel(tx, ty);
  SetMissileAimPoint(missile, tx, ty, tz);
  // Must run before the local data is used, because azimuth, aspect and range feed the zone and
  // the flight time below.
  RefreshTargetGeometry(owner_, htsTarget);
  const SimTargetLocalData* data = htsTarget->LocalData();
  // z is positive downward, so -20000 becomes an altitude of 20000.
  const float altitude = -static_cast<float>(owner_->ZPos());
  const float speed = owner_->GetVt();
  const float targetSpeed = ObjectSpeed(object);
  // With no missile the maximum is 0, and the three limits scaled from it become 0 too. A maximum
  // of 100,000 gives 7,500, 80,000 and 20,000.
  missileRMax = missile != nullptr ? missile->GetRMax(altitude, speed, data->az, targetSpeed, data->aspect) : 0.0f;
  missileRMin = 0.075f * missileRMax;
  missileRneMax = 0.8f * missileRMax;
  missileRneMin = 0.2f * missileRMax;
  missileTOF = EstimateMissileTOF(altitude, speed, data->aspect, targetSpeed, data->range);
  missileTargetAz = data->az;
  missileTargetEl = data->el;
  shootCue = true;
  missileMaxRange = static_cast<float>(hts->displayRange) * kFeetPerNm;
}
