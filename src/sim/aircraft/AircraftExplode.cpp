// AircraftClass::Explode: the explosion sound, then a break-up into parts close to the ground or a
// fireball with four burning pieces of wreckage.
#include <cmath>

#include "platform/Rand.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/core/base/SimHooks.h"

namespace {

constexpr int kExplosionSound = 43;

float Random01() { return static_cast<float>(platform::Rand()) / 32767.0f; }

}  // namespace

void AircraftClass::Explode() {
  float x = static_cast<float>(XPos()), y = static_cast<float>(YPos()), z = static_cast<float>(ZPos());
  simhook::PlaySfxAt(kExplosionSound + platform::Rand() % 6, x, y, z);
  if (BreakUp()) return;
  SimSfxRequest fireball;
  const bool ground = OnGround();
  if (ground) {
    z = simhook::GroundLevel(x, y) - 4.0f;
    SetDelta(XDelta() * 0.1f, YDelta() * 0.1f, -50.0f);
    fireball.kind = 5, fireball.timeToLive = 1.2f, fireball.scale = 100.0f;
  } else {
    fireball.kind = 0, fireball.timeToLive = 2.0f, fireball.scale = (Random01() + 1.0f) * 200.0f;
  }
  fireball.x = x, fireball.y = y, fireball.z = z;
  simhook::AddSfx(fireball);
  ExplodeWreckage(x, y, z, ground);
}

void AircraftClass::ExplodeWreckage(float x, float y, float z, bool ground) {
  ThrowWreckage(x, y, z, ground, wreckageSpin);
}
