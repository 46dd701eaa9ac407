// What a helicopter shows: smoke while damaged, and the explosion with its burning wreckage.
#include <algorithm>

#include "sim/airframe/HeliModel.h"
#include "sim/core/base/SimHooks.h"
#include "sim/helicopter/Helicopter.h"
#include "vortlib/entities/GameRandom.h"

namespace {

constexpr int kExplosionSound = 43;
constexpr int kSmokeEffect = 92, kGroundExplosion = 5, kAirExplosion = 0;
constexpr float kSmokeBelow = 0.65f;

}  // namespace

void HelicopterClass::DamageSmoke() {
  const float strength = StrengthRatio();
  // Smoke needs some strength left, but less than 65 percent.
  if (strength <= 0.0f || strength >= kSmokeBelow) return;
  const float r = std::max(strength, 0.1f);
  // The worse the damage, the denser the smoke: at strength 0.5 the next puff waits between 0.5
  // and 0.8 on the life timer, at 0.1 or less between 0.1 and 0.4. The timer is restarted with
  // each puff.
  if (LifeTimer() <= r + 0.3f * RandomUnitFloat()) return;
  lifeTimer_ = 0.0f;
  SimSfxRequest smoke = SimSfxRequest::At(kSmokeEffect, static_cast<float>(XPos()), static_cast<float>(YPos()),
                                          static_cast<float>(ZPos()), 2.5f, (1.0f - strength) * 30.0f + 10.5f);
  smoke.flags = 1;
  smoke.dx = 40.0f * RandomSigned(), smoke.dy = 40.0f * RandomSigned(), smoke.dz = 40.0f * RandomSigned();
  smoke.moving = true;
  smoke.form = SimSfxRequest::Form::moving;
  simhook::AddSfx(smoke);
}

void HelicopterClass::CrashEffects() {
  float x = static_cast<float>(XPos()), y = static_cast<float>(YPos()), z = static_cast<float>(ZPos());
  simhook::PlaySfxAt(kExplosionSound + RandomInt5(), x, y, z, 1.0f);
  const bool ground = OnGround();
  if (ground) {
    // Negative is up, so the explosion sits 4 ft above the terrain. The wreckage below starts from
    // this corrected height too.
    z = simhook::GroundLevel(x, y) - 4.0f;
    // Keeps a tenth of the horizontal speed and sends the object upwards at 50 ft/s.
    SetDelta(0.1f * XDelta(), 0.1f * YDelta(), -50.0f);
    simhook::AddSfx(SimSfxRequest::At(kGroundExplosion, x, y, z, 1.2f, 100.0f));
  } else {
    simhook::AddSfx(SimSfxRequest::At(kAirExplosion, x, y, z, 2.0f, (RandomUnitFloat() + 1.0f) * 200.0f));
  }
  ThrowWreckage(x, y, z, ground, wreckageSpin);
}
