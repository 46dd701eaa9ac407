// The attack: the run-in to the target, the stand-off by weapon, the gun on the lead point, and
// the firing decisions for missiles, rockets and the gun.
#include <algorithm>
#include <cmath>

#include "app/ConfigVars.h"
#include "sim/core/base/SimFireControl.h"
#include "sim/core/base/SimHooks.h"
#include "sim/core/base/SimTarget.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/helicopter/HeliBrain.h"
#include "sim/helicopter/Helicopter.h"
#include "sim/weapons/Missile.h"
#include "sim/weapons/SMS.h"
#include "vortlib/entities/GameRandom.h"

namespace {

constexpr float kHalfPi = 1.5707963f;
// The run-in applies from this range outward or from kRunInAngle off the nose. Either one alone is
// enough to drop the weapon work for the frame.
constexpr float kRunInRange = 32000.0f;
constexpr float kRunInAngle = 2.3561943f;  // 135 degrees
constexpr float kConeRange = 7000.0f;
constexpr float kDecisionSeconds = 15.0f, kRocketDecisionSeconds = 0.25f;
constexpr float kGunRange = 3000.0f, kGunSeconds = 4.0f;
constexpr float kGunDrop = 16.0885f;
constexpr float kAirOffset = 2500.0f;
constexpr float kFireAngle = 0.8726645f;  // 50 degrees
constexpr int kMissileSound = 10, kRocketSound = 12;
constexpr int kMissileShot = 1, kRocketShot = 2;

// Offsets run from the helicopter to the aim point in world axes with z pointing down, so a
// negative dz means the point is higher. ata is the angle in radians between the nose axis and
// that line.
struct Geometry {
  float dx = 0, dy = 0, dz = 0;  // to the aim point
  float range = 1.0f, horizontal = 0.0f, ata = 0.0f;
};

Geometry GeometryTo(const HelicopterClass& self, float x, float y, float z) {
  Geometry g;
  g.dx = x - static_cast<float>(self.XPos()), g.dy = y - static_cast<float>(self.YPos());
  g.dz = z - static_cast<float>(self.ZPos());
  g.horizontal = std::sqrt(g.dx * g.dx + g.dy * g.dy);
  // The floor of 1 ft keeps the division below defined when both positions coincide.
  g.range = std::max(std::sqrt(g.horizontal * g.horizontal + g.dz * g.dz), 1.0f);
  const float* m = self.Dmx();
  const float c = (m[0] * g.dx + m[1] * g.dy + m[2] * g.dz) / g.range;
  // Rounding can push the cosine just past 1, where acos would return NaN, hence the clamp.
  g.ata = std::acos(std::clamp(c, -1.0f, 1.0f));
  return g;
}

// The body axes (rows) of a frame looking along the vector.
void LookAlong(float dx, float dy, float dz, float out[3][3]) {
  // The sign of dz is turned because z points down, so a point above gives a positive elevation.
  const float az = std::atan2(dy, dx), el = std::atan2(-dz, std::sqrt(dx * dx + dy * dy));
  const float ca = std::cos(az), sa = std::sin(az), ce = std::cos(el), se = std::sin(el);
  const float rows[3][3] = {{ce * ca, ce * sa, -se}, {-sa, ca, 0.0f}, {se * ca, se * sa, ce}};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) out[i][j] = rows[i][j];
}

}  // namespace

// The step grows with the miss at 0.1 degree per 300 ft, held between 0.1 and 1 degree: a 1500 ft
// miss moves the launcher by 0.5 degree, up when short and down when long. The result stays
// between -20 and +15 degrees.
float HeliBrain::NextRocketElevation(float elevation, float miss, bool fallsShort) {
  const float correction = std::clamp(std::fabs(miss) * 0.0017453291f / 300.0f, 0.0017453291f, 0.017453292f);
  return std::clamp(elevation + (fallsShort ? correction : -correction), -0.3490658f, 0.26179937f);
}

bool HeliBrain::RocketsSelected() const {
  const SimFireControl* fcc = self->GetFCC();
  return fcc != nullptr && fcc->GetMasterMode() == kRocketMode && fcc->GetSubMode() == kRocketSubMode;
}

// Both firing flags are cleared first, so the gun fires only in a frame that sets kGunFire again
// below. The early returns leave the control commands as they were.
void HeliBrain::Attack() {
  Clear(kGunFire | kWeaponRelease);
  attackTimer += gMajorFrameSec;
  ChooseWeapon();
  if (!hasWeapon || target == nullptr || targetData == nullptr) return;
  auto* object = dynamic_cast<VortanEntity*>(target->BaseData());
  if (object == nullptr) return;
  const auto* vehicle = dynamic_cast<const SimBaseClass*>(object);
  const bool onGround = object->OnGround();
  auto x = static_cast<float>(object->XPos()), y = static_cast<float>(object->YPos());
  // An airborne target's aim point is shifted by fresh random amounts on each call. The shift
  // enters range, ata and the gun direction, while the bearing steered on below uses the object's
  // own position.
  if (!onGround) x += kAirOffset * RandomSigned(), y += kAirOffset * RandomSigned();
  const float aimZ = vehicle != nullptr && onGround ? Ground(x, y) - 20.0f : static_cast<float>(object->ZPos());
  const Geometry g = GeometryTo(*self, x, y, aimZ);
  // Fire reads range and ata from here, so they must be written before it is called.
  targetData->range = g.range;
  targetData->ata = g.ata;
  if (g.range >= kRunInRange || g.ata >= kRunInAngle) {
    steerX = x, steerY = y, steerZ = static_cast<float>(object->ZPos()) - 500.0f;
    GoToPoint();
    return;
  }
  // The gun cone narrows as the target gets closer: about 55 degrees at 3000 ft, 38 degrees at
  // 1500 ft and close to zero at point-blank range.
  const float cone = g.range < kConeRange ? std::acos((kConeRange - g.range) / kConeRange) : 0.0f;
  // Rockets get a decision every quarter second because each call to Fire corrects their elevation
  // by only one small step. The timer restarts whether or not anything was launched.
  if (attackTimer > kDecisionSeconds || (RocketsSelected() && attackTimer > kRocketDecisionSeconds)) {
    ChooseWeapon();
    if (hasWeapon) Fire();
    attackTimer = 0.0f;
  }
  // Since the timer restarts at each decision, this limits the gun to the first four seconds after
  // one.
  if (attackTimer < kGunSeconds && g.range < kGunRange && g.ata < cone) {
    Set(kGunFire);
    // lead scales the target's deltas with range: at 1500 ft it is 0.5, so half of XDelta and
    // YDelta is added to the line of fire.
    const float lead = g.range / kGunRange;
    const float lx = g.dx + static_cast<float>(object->XDelta()) * lead;
    const float ly = g.dy + static_cast<float>(object->YDelta()) * lead;
    const float lz = g.dz + static_cast<float>(object->ZDelta()) * lead + kGunDrop * lead * lead;
    LookAlong(lx, ly, lz, self->gunAimMatrix);
  }
  const float ax = static_cast<float>(object->XPos() + object->XDelta() * gMajorFrameSec);
  const float ay = static_cast<float>(object->YPos() + object->YDelta() * gMajorFrameSec);
  const float b = BearingError(ax, ay);
  // Roll grows with the bearing error and is full from 90 degrees; 45 degrees gives 0.5.
  float gain = std::min(std::fabs(b) / kHalfPi, 1.0f);
  const float v = StandOffSpeed(g.range);
  float z = 0.0f;
  if (onGround) {
    // Height over the terrain rises with distance: 4000 ft out gives 200 + 200 = 400 ft.
    z = Ground(static_cast<float>(self->XPos()), static_cast<float>(self->YPos())) - 200.0f - g.horizontal * 0.05f;
    if (v > 0.2f && g.horizontal < 6000.0f) gain = 0.0f;
  } else {
    // Beyond 1000 ft the helicopter flies above the aim point, 500 ft above at 3000 ft out. Closer
    // in it goes below, 100 ft below at 500 ft out.
    z = g.horizontal < 1000.0f ? aimZ + (1000.0f - g.horizontal) * 0.2f : aimZ - 100.0f - (g.horizontal - 1000.0f) * 0.2f;
    if (std::fabs(v) > 0.2f && g.horizontal < 6000.0f) gain = 0.0f;
  }
  SetRoll(gain, b < 0.0f ? -1.0f : 1.0f);
  SetHeight(z);
  SetPitch(v);
}

// Returns the pitch demand for SetPitch: -1 backs away, 0 holds and 1 closes in. Missiles at 5000
// ft give -1, at 8000 ft 0. With no fire control computer the gun band is tried, and without a
// usable weapon the answer is to close in.
float HeliBrain::StandOffSpeed(float range) const {
  const SimFireControl* fcc = self->GetFCC();
  const int master = fcc != nullptr ? fcc->GetMasterMode() : kGunMode;
  const auto band = [range](float near, float far) { return range < near ? -1.0f : range < far ? 0.0f : 1.0f; };
  if ((master == kAaMissileMode || master == kAgMissileMode) && weapon >= 0) return band(6000.0f, 12000.0f);
  if (RocketsSelected()) return band(3000.0f, 4000.0f);
  const auto* object = target != nullptr ? dynamic_cast<const VortanEntity*>(target->BaseData()) : nullptr;
  if (master == kGunMode && self->gun != nullptr && object != nullptr && !object->IsDead()) return band(2900.0f, 3000.0f);
  return 1.0f;
}

void HeliBrain::Fire() {
  if (targetData == nullptr || target == nullptr || targetData->ata > kFireAngle) return;
  SimFireControl* fcc = self->GetFCC();
  auto* sms = dynamic_cast<SMSClass*>(self->GetSMS());
  if (fcc == nullptr || sms == nullptr) return;
  const int master = fcc->GetMasterMode();
  const bool missiles = master == kAaMissileMode || master == kAgMissileMode;
  const bool rockets = RocketsSelected();
  const float range = targetData->range;
  const float lowest = missiles ? 2000.0f : 1000.0f;
  const float highest = missiles || rockets ? weaponRange : 6000.0f;
  // Outside the window nothing is armed or launched. The upper limit is weaponRange for missiles
  // and rockets and 6000 ft otherwise.
  if (range < lowest || range > highest) return;
  auto* missile = dynamic_cast<MissileClass*>(sms->GetCurrentWeapon());
  if (missile != nullptr) missile->SetTarget(target);
  fcc->SetShotTarget(target);
  sms->SetMasterArm(SimStores::kArm);
  const auto x = static_cast<float>(self->XPos()), y = static_cast<float>(self->YPos()), z = static_cast<float>(self->ZPos());
  if (missiles && missile != nullptr) {
    float az = targetData->az, el = targetData->el;
    missile->SetSeekerPos(&az, &el);
    if (sms->LaunchMissile() != 0) {
      self->SendFireMessage(missile, kMissileShot, true, target, vuNullId);
      simhook::PlaySfxAt(kMissileSound, x, y, z);
    }
    // Missile mode ends here even when the launch fails, so the rocket prediction below is not
    // reached.
    return;
  }
  // In gun mode the call ends here, as Attack drives the gun through kGunFire.
  if (!rockets || missile == nullptr) return;
  float ix = 0, iy = 0, height = 0, time = 0;
  if (!missile->PredictImpactPoint(&ix, &iy, &height, &time, 0.0f, rocketElevation)) return;
  const VuEntity* object = target->BaseData();
  const auto tx = static_cast<float>(object->XPos() - self->XPos()), ty = static_cast<float>(object->YPos() - self->YPos());
  const float ex = ix - static_cast<float>(self->XPos()), ey = iy - static_cast<float>(self->YPos());
  const float targetRange = std::max(std::sqrt(tx * tx + ty * ty), 1.0f);
  // The miss along and across the line to the target.
  const float along = (ex * tx + ey * ty) / targetRange - targetRange;
  const float across = (ex * ty - ey * tx) / targetRange;
  const float miss = std::sqrt(along * along + across * across);
  const float before = rocketElevation;
  // The corrected elevation is kept in the member whether or not a rocket leaves, so successive
  // calls walk the predicted impact towards the target.
  rocketElevation = NextRocketElevation(rocketElevation, miss, along < 0.0f);
  const float allowedMiss = std::fabs(along) + std::fabs(across) > 3.0f ? 10.0f : 15.0f;
  if (miss < allowedMiss && std::fabs(along) < g_fRocketAllowedAimingError && std::fabs(across) < g_fRocketAllowedAimingError &&
      std::fabs(rocketElevation - before) < 0.08726645f && sms->LaunchRocket() != 0) {
    self->SendFireMessage(missile, kRocketShot, true, target, vuNullId);
    simhook::PlaySfxAt(kRocketSound, x, y, z);
  }
}
