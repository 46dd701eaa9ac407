// The debris burst several explosions throw: up to seven pieces, fewer at lower detail, smaller
// close to the viewer, thrown upward from the ground or in every direction in the air.
#include <algorithm>

#include "sim/sfx/SfxEmitHelpers.h"

using namespace sfxemit;

namespace {

bool GroundBurst(int type) { return type == 19 || type == 38 || type == 39 || type == 45 || type == 5; }

}  // namespace

void SfxClass::ThrowDebris() {
  if (3 * L() < T(53) + T(56) + T(62) + T(63) + T(64) || N() >= Nmax()) return;
  float c = 3.0f;
  Point at = Pos(*this);
  bool grounded = false;
  if (GroundBurst(type)) {
    c = std::min(7.0f, scale * 0.1f);
    at.z = Ground(at.x, at.y) - 3.0f;
    grounded = true;
  } else if (type == 44) {
    const float g = Ground(at.x, at.y);
    if (at.z - g > -10.0f) {
      at.z = g - 3.0f;
      grounded = true;
    }
  }
  if (range < 15000.0f) c = std::max(0.5f, range * c / 15000.0f);
  const int pieces = static_cast<int>(Det() * 7.0f);
  for (int i = 0; i < pieces; ++i) {
    Point v;
    if (grounded) {
      v.x = RS() * 80.0f * scale * 0.01f;
      v.y = RS() * 80.0f * scale * 0.01f;
      v.z = std::min(RU() * -30.0f * scale * 0.03f, -80.0f);
    } else {
      v.x = RS() * 90.0f;
      v.y = RS() * 90.0f;
      v.z = RS() * 90.0f;
    }
    int piece = 62;
    if (type == 19 || type == 39) {
      piece = 64;
    } else if (type == 44) {
      piece = Odd() || grounded ? 62 : 30;
    }
    G(piece, 35, at, v, 1.1f, c);
  }
}
