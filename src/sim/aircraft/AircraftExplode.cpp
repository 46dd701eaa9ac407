// AircraftClass::Explode: the explosion sound, then a break-up into parts close to the ground or a
// fireball with four burning pieces of wreckage.
#include <cmath>

#include "platform/Rand.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/core/base/SimHooks.h"

namespace {

constexpr int kExplosionSound = 43;
constexpr float kPieceSpin = 0.5236f;

float Random01() { return static_cast<float>(platform::Rand()) / 32767.0f; }
// -1 .. 1
float RandomSigned() { return Random01() * 2.0f - 1.0f; }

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

// Four pieces fly off the point with the aircraft's velocity and a random change of up to 50 ft/s
// per axis (only upwards on the ground), each carried by a burning-debris effect: piece 0 short
// (kind 4, flags 7), the others longer each (kind 3, flags 39).
void AircraftClass::ExplodeWreckage(float x, float y, float z, bool ground) {
  for (int i = 0; i < 4; ++i) {
    SimSfxRequest piece;
    piece.x = x, piece.y = y, piece.z = z;
    piece.dx = XDelta() + RandomSigned() * 50.0f;
    piece.dy = YDelta() + RandomSigned() * 50.0f;
    piece.dz = ZDelta() + (ground ? -Random01() * 50.0f : RandomSigned() * 50.0f);
    if (i == 0) {
      wreckageSpin[i][0] = 10.0f + RandomSigned() * kPieceSpin, wreckageSpin[i][1] = wreckageSpin[i][2] = 0.0f;
      piece.kind = 4, piece.flags = 7, piece.timeToLive = 3.0f + Random01() * 4.0f;
    } else {
      for (float& rate : wreckageSpin[i]) rate = RandomSigned() * kPieceSpin;
      piece.kind = 3, piece.flags = 39;
      piece.timeToLive = static_cast<float>((i + 1) * (i + 1)) + Random01() * 4.0f;
    }
    piece.scale = 1.0f;
    piece.moving = true;
    piece.form = SimSfxRequest::Form::moving;
    simhook::AddSfx(piece);
  }
}
