// What the vehicle shows: smoke while damaged, the explosion and wreck, the turret at rest, dust
// or bow wave and engine sound while moving, and the flight recorder's position records.
#include <algorithm>
#include <cmath>

#include "platform/Rand.h"
#include "sim/core/base/SimDrawable.h"
#include "sim/core/base/SimHooks.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/core/objects/SimDriverRecording.h"
#include "sim/ground/GroundAI.h"
#include "sim/ground/GroundClass.h"
#include "vortlib/classtable/ClassData.h"
#include "vortlib/classtable/ClassTable.h"

namespace {

// Shows the outward signs of a ground vehicle's state and carries out its destruction. Exec calls
// DamagedSmoke below half strength, and ExplodeOnce in place of the rest of the frame once the
// vehicle is exploding; TurretRest runs only without a target, and MotionEffects and Record close
// the frame. Effects are requests filled in here and handed to simhook. World z grows downwards,
// so subtracting from the ground level puts an effect above the ground, and a negative dz rises.
constexpr int kSmokeEffect = 92, kSmokeFlags = 17;
constexpr int kWreckFire = 66, kGroundFire = 104, kExplosion = 54;
constexpr int kDustEffect = 79, kWakeEffect = 79, kMotionEffectFlags = 147;
constexpr int kDestroyedVisual = 3;  // the class's visual of its destroyed state
constexpr int kBattalionSound = 17, kTaskForceSound = 181;
constexpr float kPi = 3.14159265f;
constexpr float kRestElevation = 1.0471976f, kMaxElevation = 1.4835298f;  // 60 and 85 degrees
constexpr float kElevationRate = 0.2617994f, kAzimuthRate = 0.5235988f;   // 15 and 30 degrees per second
constexpr float kStandingSpeedSq = 300.0f;

float RandomUnitFloat() { return static_cast<float>(platform::Rand()) / 32767.0f; }
float RandomSigned() { return 2.0f * RandomUnitFloat() - 1.0f; }

// Brings an angle into (-pi, pi]: 3.5 becomes about -2.78. TurretRest relies on it to turn back to
// 0 by the shorter way.
float Wrapped(float angle) {
  while (angle > kPi) angle -= 2.0f * kPi;
  while (angle <= -kPi) angle += 2.0f * kPi;
  return angle;
}

// Steps by at most step and stops on the target: from 0.5 towards 1.0 with a step of 0.3 it gives
// 0.8, then 1.0.
float Toward(float value, float target, float step) {
  if (value < target) return std::min(value + step, target);
  return std::max(value - step, target);
}

}  // namespace

void GroundClass::DamagedSmoke() {
  const float fraction = ai_ != nullptr ? speedFraction_ : 0.0f;
  // The wait between puffs shrinks with speed, from 1.5 standing to 0.2 at full speed. The
  // fraction is the previous frame's, since Exec updates it after this call.
  if (lifeTimer_ <= 1.5f - 1.3f * fraction) return;
  lifeTimer_ = 0.0f;
  const auto x = static_cast<float>(XPos()), y = static_cast<float>(YPos());
  SimSfxRequest smoke = SimSfxRequest::At(kSmokeEffect, x, y, simhook::GroundLevel(x, y) - 10.0f, 3.5f, 4.5f);
  smoke.form = SimSfxRequest::Form::moving;
  smoke.moving = true;
  smoke.flags = kSmokeFlags;
  smoke.dx = RandomSigned() * 20.0f, smoke.dy = RandomSigned() * 20.0f, smoke.dz = RandomSigned() * 20.0f;
  simhook::AddSfx(smoke);
}

void GroundClass::ExplodeOnce() {
  // The flag is set together with SetDead at the end, so a second call adds no second explosion.
  if (IsSetFlag(SimFlag::deathHandled)) return;
  const auto x = static_cast<float>(XPos()), y = static_cast<float>(YPos());
  const float ground = simhook::GroundLevel(x, y);
  const ClassTableEntry* entry = GetClassEntry(Type());
  const int wreck = entry != nullptr ? entry->visType[kDestroyedVisual] : 0;
  // A class without a destroyed visual leaves no wreck; with one, the low random bit decides,
  // about half the time.
  const bool withWreck = wreck != 0 && (platform::Rand() & 1) == 0;
  if (withWreck) {
    // Drawn once, between 15 and 75, and given to both requests, so that the wreck and the fire
    // around it end together.
    const float life = RandomUnitFloat() * 60.0f + 15.0f;
    SimSfxRequest fire = SimSfxRequest::At(kWreckFire, x, y, ground - 10.0f, life, 1.0f);
    fire.form = SimSfxRequest::Form::model;
    fire.model = wreck;
    simhook::AddSfx(fire);
    simhook::AddSfx(SimSfxRequest::At(kGroundFire, x, y, ground, life, 100.0f));
  }
  simhook::AddSfx(SimSfxRequest::At(kExplosion, x, y, ground - (withWreck ? 20.0f : 30.0f), 1.5f, 100.0f));
  SetFlag(SimFlag::deathHandled);
  SetDead(true);
}

void GroundClass::TurretRest(float frame) {
  if (DOFCount() < 3) return;
  const float restElevation = (gndFlags & kTurret) != 0 ? kRestElevation : 0.0f;
  // Rates are scaled by the frame time: from 0 to 60 degrees at 15 degrees a second takes 4 s at
  // any frame rate. The clamp also catches a start value outside 0 to 85 degrees.
  const float elevation = std::clamp(Toward(GetDOFValue(1), restElevation, kElevationRate * frame), 0.0f, kMaxElevation);
  SetDOF(1, elevation);
  SetDOF(2, elevation);
  const float azimuth = Wrapped(GetDOFValue(0));
  SetDOF(0, Wrapped(Toward(azimuth, 0.0f, kAzimuthRate * frame)));
}

void GroundClass::MotionEffects() {
  const float speedSq = XDelta() * XDelta() + YDelta() * YDelta();
  const auto x = static_cast<float>(XPos()), y = static_cast<float>(YPos()), z = static_cast<float>(ZPos());
  if ((gndFlags & kShipWave) != 0) return;  // the bow wave belongs to the ship's drawable
  const bool motionModel = (gndFlags & (kTowed | kMotionModel)) != 0;
  // Squares are compared, so 300 means a speed of about 17.3. At or below it there is no engine
  // sound, dust or wake.
  if (speedSq <= kStandingSpeedSq) {
    PlaceTowedObject(false);
    if (motionModel) SetSwitch(0, 1);
    return;
  }
  PlaceTowedObject(true);
  if (motionModel) SetSwitch(0, 2);
  const VehicleClassData* data = VehicleData();
  const bool taskForce = (gndFlags & kSeaDomain) != 0;
  const int sound = data != nullptr ? data->EngineSound : (taskForce ? kTaskForceSound : kBattalionSound);
  simhook::PlaySfxAt(sound, x, y, z);
  // On average one moving frame in eight goes on to an effect, and none does with the effects
  // detail under 0.5.
  if ((platform::Rand() & 7) != 0 || simhook::EffectsDetail() < 0.5f) return;
  if (!taskForce) {
    SimSfxRequest dust = SimSfxRequest::At(kDustEffect, x + RandomSigned() * 5.0f, y + RandomSigned() * 5.0f, z, 1.0f, 8.5f);
    dust.form = SimSfxRequest::Form::moving;
    dust.moving = true;
    dust.flags = kMotionEffectFlags;
    dust.dx = RandomSigned() * 5.0f, dust.dy = RandomSigned() * 5.0f, dust.dz = -20.0f;
    simhook::AddSfx(dust);
    return;
  }
  const float radius = Drawable() != nullptr ? Drawable()->Radius() : 90.0f;
  // Three times in four the wake starts one radius behind the centre, otherwise one radius ahead
  // of it.
  const float along = (platform::Rand() & 3) != 0 ? -radius : radius;
  const float heading = Yaw();
  SimSfxRequest wake = SimSfxRequest::At(kWakeEffect, x + along * std::cos(heading), y + along * std::sin(heading), z, 1.0f, 5.5f);
  wake.form = SimSfxRequest::Form::moving;
  wake.moving = true;
  wake.flags = kMotionEffectFlags;
  // Share of the top speed, used as a sideways drift at right angles to the heading; 0 without an
  // AI record or a top speed, which also avoids dividing by zero.
  const float drift = ai_ != nullptr && ai_->maxSpeed > 0.0f ? std::sqrt(speedSq) / ai_->maxSpeed : 0.0f;
  wake.dx = -std::sin(heading) * drift, wake.dy = std::cos(heading) * drift;
  simhook::AddSfx(wake);
}

void GroundClass::Record() { RecordPositionEvery(*this, kRecordEveryFrames); }
