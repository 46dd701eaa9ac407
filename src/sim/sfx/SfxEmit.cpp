// The emissions: what an effect creates at each of its emission times. The families with shared
// shapes (distant combat, the fires that die down) are tables; the rest one small rule per type.
#include <algorithm>
#include <cmath>

#include "graphics/sprites/Drawable2D.h"
#include "sim/core/objects/SimFeature.h"
#include "sim/sfx/SfxEmitHelpers.h"
#include "vortlib/messages/base/VortanSendMessage.h"

using namespace sfxemit;

namespace {

float WholeSeconds(unsigned ms) { return static_cast<float>(ms / 1000); }

bool DistantCombat(int type) { return (type >= 26 && type <= 29) || type == 34 || type == 35; }

// --- Distant combat ---

// Where the point goes: its spread (x k), and its height: above the effect by up to the spread,
// or this far above the ground.
struct DistantPoint {
  int type;
  float spread;
  bool inAir;
  float aboveGround;
};
constexpr DistantPoint kDistantPoints[] = {
    {26, 6000.0f, true, 0.0f},  {27, 6000.0f, false, 10.0f}, {28, 6000.0f, false, 50.0f},
    {29, 2000.0f, false, 50.0f}, {34, 6000.0f, false, 20.0f}, {35, 6000.0f, false, 20.0f},
};

// One placement: a position-form child of a type, lifetime and scale (x k), or a shot.
enum class Place : uint8_t { nothing, sprite, tracer151, tracer21, missile, shot21, shot151 };
struct Placement {
  Place what = Place::nothing;
  int type = 0;
  float ttl = 0.0f, scale = 0.0f;
};
struct Choice {
  Placement first, second;
};
constexpr Placement S(int type, float ttl, float scale) { return Placement{Place::sprite, type, ttl, scale}; }
// A shot's lifetime and size are worked out in EmitDistantCombat, so the zeros here are not read.
constexpr Placement Do(Place what) { return Placement{what, 0, 0.0f, 0.0f}; }

// By RandomUpTo5 (0..4).
constexpr Choice kType26[5] = {{S(67, 1.2f, 600), {}}, {S(44, 1.2f, 3200), {}}, {S(44, 1.2f, 3200), {}},
                               {S(0, 2.2f, 500), {}}, {S(67, 1.2f, 600), {}}};
// The first entry is the one with two placements at the same point; where the second is left empty
// its kind is nothing, and place passes over it.
constexpr Choice kType27[5] = {{S(103, 2.2f, 6300), S(44, 2.2f, 3200)}, {S(104, 4.2f, 3300), {}},
                               {S(45, 1.2f, 800), {}}, {S(0, 2.2f, 500), {}}, {S(44, 2.2f, 3200), {}}};
constexpr Choice kType34[5] = {{S(103, 2.2f, 6800), {}}, {Do(Place::shot21), {}}, {S(104, 4.2f, 3300), {}},
                               {S(2, 12.2f, 420), {}}, {Do(Place::shot21), {}}};
constexpr Choice kType35[5] = {{S(103, 2.2f, 6800), {}}, {Do(Place::shot151), {}}, {S(104, 4.2f, 3300), {}},
                               {S(104, 4.2f, 3300), {}}, {S(2, 12.2f, 420), {}}};

}  // namespace

void SfxClass::EmitDistantCombat() {
  if (N() > B() || range < 10000.0f) return;
  // k scales spread and size with the distance, so a battle keeps about the same apparent size:
  // range 100000 gives 0.5. Below 20000 the floor of 0.1 takes over.
  const float k = std::max(0.1f, range / 200000.0f);
  const DistantPoint* shape = nullptr;
  for (const DistantPoint& row : kDistantPoints) {
    if (row.type == type) shape = &row;
  }
  if (shape == nullptr) return;
  Point p;
  p.x = pos[0] + RS() * shape->spread * k;
  p.y = pos[1] + RS() * shape->spread * k;
  p.z = shape->inAir ? pos[2] - RU() * shape->spread * k : Ground(p.x, p.y) - shape->aboveGround;
  const float length = vectorLength;
  // vel is the vector the creator gave and length its rooted length, which must be above zero, so
  // the quotient is a direction. The lifetime of a shot is length / speed: a reach of 8000 at 4000
  // takes 2 s and ends where the vector does.
  const auto along = [&](float speed) { return Point{vel[0] / length * speed, vel[1] / length * speed, vel[2] / length * speed}; };
  const auto tracerShot = [&](int flagsOf) { G(36, flagsOf, p, along(4000.0f), length / 4000.0f, k * 180.0f); };
  const auto shot = [&](int flagsOf) {
    // A reach of 12000 or more shows no tracer; only the impact at the far end is placed, 20 above
    // the ground there.
    if (length < 12000.0f) return tracerShot(flagsOf);
    Point far{p.x + vel[0], p.y + vel[1], 0.0f};
    far.z = Ground(far.x, far.y) - 20.0f;
    P(45, far, 1.2f, k * 800.0f);
  };
  const auto place = [&](const Placement& what) {
    switch (what.what) {
      case Place::sprite: P(what.type, p, what.ttl, what.scale * k); break;
      case Place::tracer151: tracerShot(151); break;
      case Place::tracer21: tracerShot(21); break;
      case Place::missile: G(21, 7, p, along(1500.0f), length / 1500.0f, k * 420.0f); break;
      case Place::shot21: shot(21); break;
      case Place::shot151: shot(151); break;
      case Place::nothing: break;
    }
  };
  // These two types use no table: type 28 places its type 2 sprite each time, and both add a
  // tracer or a missile.
  if (type == 28 || type == 29) {
    if (type == 28) P(2, p, 12.2f, k * 420.0f);
    place(Do(R3() != 0 ? Place::tracer151 : Place::missile));
    return;
  }
  const Choice* table = type == 26 ? kType26 : type == 27 ? kType27 : type == 34 ? kType34 : kType35;
  const Choice& choice = table[R5()];
  place(choice.first);
  place(choice.second);
}

// Goes through its phases by count: 9 is the opening burst, other odd values send up one fireball
// or puff, even ones may add a lower fireball and fragments. vel[2] serves as a running height
// rather than a speed, and goes further below zero as the column rises.
void SfxClass::EmitGroundExplosion() {
  const float s = scale;
  const float x = pos[0], y = pos[1];
  // A sprite means the constructor chose the small form for a busy scene: it gets this burst, and
  // the return below skips the phases. pos is set to the ground before z is read, so the heights
  // of the opening burst count from ground level.
  if (count == 9 || sprite != nullptr) {
    ThrowDebris();
    pos[2] = Ground(x, y);
    P(46, Pos(*this), 2.2f, 10.0f);
    P(103, Pos(*this), 2.2f, s);
    C(42, Point{x, y, pos[2] - 25.0f}, 3, 0.3f);
  }
  if (sprite != nullptr) return;
  const float z = pos[2];
  // A negative rise throws the fragment upward, as z grows downward. The even phase makes the
  // distance and permission test itself, once for both fragments, and so passes gate as false.
  const auto fragment = [&](float rise, float ttl, bool either, bool gate) {
    Point p2;
    p2.x = x + RS() * s * 0.05f;
    p2.y = y + RS() * s * 0.05f;
    p2.z = Ground(p2.x, p2.y) - 5.0f;
    Point v;
    v.x = RS() * 10.0f * s * 0.01f;
    v.y = RS() * 10.0f * s * 0.01f;
    v.z = RU() * rise * s * 0.01f;
    if (gate && !(range < 50000.0f && FragmentsAllowed())) return;
    if (either && Odd()) {
      G(56, 35, p2, v, 4.0f, s * 0.25f);
    } else {
      G(53, 35, p2, v, ttl, s * 0.25f);
    }
  };
  const auto fireballAt = [&](float height) {
    Point p1;
    p1.x = x + RS() * s * 0.21f;
    p1.y = y + RS() * s * 0.21f;
    p1.z = z + height;
    const float size = s * 0.2f + RU() * s * 0.3f;
    P(112, p1, 1.5f, size);
  };
  if (count == 9) {
    // A draw of 0.5 gives 3 + 8 = 11 pieces when fragments are allowed and 2 + 3 = 5 when not.
    const int m = FragmentsAllowed() ? static_cast<int>(RU() * 6.0f) + 8 : static_cast<int>(RU() * 4.0f) + 3;
    for (int i = 0; i < m; ++i) {
      Point p1;
      p1.x = x + RS() * s * 0.11f;
      p1.y = y + RS() * s * 0.11f;
      p1.z = z - RU() * s * 0.11f;
      if (OneInFour()) {
        const float size = s * 0.2f + RU() * s * 0.3f;
        P(112, p1, 1.8f, size);
      }
      fragment(-18.0f, 6.0f, true, true);
    }
    // With s = 100 a height of 0 becomes -60 here, and the next odd step takes it to -80 before
    // placing its puff.
    vel[2] -= s * 0.6f;
  } else if ((count & 1) != 0) {
    vel[2] -= s * 0.2f;
    Point p1;
    p1.x = x + RS() * s * 0.21f;
    p1.y = y + RS() * s * 0.21f;
    p1.z = z + vel[2];
    Point v;
    v.x = RS() * 10.0f * s * 0.01f;
    v.y = RS() * 10.0f * s * 0.01f;
    v.z = RU() * -10.0f * s * 0.01f;
    if (Odd()) {
      const float size = s * 0.2f + RU() * s * 0.3f;
      P(112, Point{p1.x, p1.y, z + vel[2] * 0.3f}, 1.5f, size);
    } else {
      G(Odd() ? 111 : 110, 131, p1, v, 1.5f, s * 0.55f);
    }
  } else {
    if (Odd()) fireballAt(vel[2] * 0.3f);
    if (range < 50000.0f && FragmentsAllowed()) {
      for (int i = 0; i < 2; ++i) fragment(-38.0f, 6.0f, false, false);
    }
  }
}

namespace {

// --- Fires that die down ---

enum class Burn : uint8_t { flame81, flame81Long, flame82, flame82Long, flame83, ember86, ember86Or82, ember86Or83,
                            smoke92Or93, flame83ThenPuff, puff59, puff87Or95, fire95, puff59Or95, puff95Or59 };
// The bands from the most to the least left: f > 0.9, > 0.85, > 0.7, > 0.5, > 0.25, otherwise.
struct BurnRow {
  int type;
  Burn band[6];
};
// The bands are read by index in step with kBands; the sixth entry is for a share of 0.25 or less.
constexpr BurnRow kBurns[] = {
    {84, {Burn::flame81, Burn::ember86Or82, Burn::ember86Or83, Burn::smoke92Or93, Burn::smoke92Or93, Burn::smoke92Or93}},
    {96, {Burn::flame81Long, Burn::flame81Long, Burn::flame82Long, Burn::flame82Long, Burn::flame83ThenPuff, Burn::puff59}},
    {60, {Burn::puff87Or95, Burn::puff87Or95, Burn::puff87Or95, Burn::puff59Or95, Burn::puff95Or59, Burn::puff59}},
};
constexpr float kBands[5] = {0.9f, 0.85f, 0.7f, 0.5f, 0.25f};

}  // namespace

void SfxClass::EmitDyingFire() {
  const BurnRow* row = nullptr;
  for (const BurnRow& r : kBurns) {
    if (r.type == type) row = &r;
  }
  if (row == nullptr) return;
  // An effect with no initial count goes to the last band instead of dividing by zero. 60 of 100
  // left gives 0.6, which fails 0.9, 0.85 and 0.7 and passes 0.5: band 3, so type 60 burns as
  // puff59Or95. The tests are strict, so exactly 0.5 falls to band 4.
  const float f = initialCount > 0 ? static_cast<float>(count) / static_cast<float>(initialCount) : 0.0f;
  int band = 5;
  for (int i = 0; i < 5; ++i) {
    if (f > kBands[i]) {
      band = i;
      break;
    }
  }
  const Point at = Pos(*this);
  const float s = scale;
  const auto puff = [&](int t, float vz) {
    Point v;
    v.x = RS() * 25.0f;
    v.y = RS() * 25.0f;
    v.z = vz;
    G(t, 1, at, v, 2.0f, 10.5f);
  };
  const auto ember = [&] {
    Point v;
    v.x = RS() * 25.0f;
    v.y = RS() * 25.0f;
    v.z = -5.0f;
    G(86, 1, at, v, 2.0f, s * 0.2f);
  };
  switch (row->band[band]) {
    case Burn::flame81: P(81, at, 0.4f, s * 0.4f); break;
    case Burn::flame81Long: P(81, at, 0.8f, s * 0.4f); break;
    case Burn::flame82: P(82, at, 0.4f, s * 0.4f); break;
    case Burn::flame82Long: P(82, at, 0.5f, s * 0.4f); break;
    case Burn::flame83: P(83, at, 0.3f, s * 0.5f); break;
    case Burn::ember86: ember(); break;
    case Burn::ember86Or82:
      if (Odd()) {
        ember();
      } else {
        P(82, at, 0.4f, s * 0.4f);
      }
      break;
    case Burn::ember86Or83:
      if (Odd()) {
        ember();
      } else {
        P(83, at, 0.3f, s * 0.5f);
      }
      break;
    case Burn::smoke92Or93: {
      Point v;
      v.x = RS() * 25.0f;
      v.y = RS() * 25.0f;
      v.z = -10.0f;
      if (OneInFour()) {
        G(92, 1, at, v, 2.0f, 5.5f);
      } else {
        G(93, 1, at, v, 2.0f, 5.2f);
      }
      break;
    }
    case Burn::flame83ThenPuff:
      P(83, at, 0.3f, s * 0.5f);
      puff(OneInFour() ? 87 : 95, -25.0f);
      break;
    case Burn::puff59: puff(59, -20.0f); break;
    case Burn::puff87Or95:
      if (OneInFour()) {
        puff(87, -25.0f);
      } else {
        P(95, at, 0.8f, s * 0.4f);
      }
      break;
    case Burn::fire95: P(95, at, 0.5f, s * 0.4f); break;
    case Burn::puff59Or95:
      P(OneInFour() ? 59 : 95, at, 0.5f, s * 0.4f);
      break;
    case Burn::puff95Or59: puff(OneInFour() ? 95 : 59, -25.0f); break;
  }
}

void SfxClass::EmitFireColumn(unsigned now) {
  // The column sets its own pace, slower with distance: the wait is 0.9 s at range 0 and 3.4 s at
  // 30000, added to the whole seconds of the clock. Setting count back to 1 keeps it from burning
  // down as the fires above do.
  nextTime = WholeSeconds(now) + 0.9f + (range / 30000.0f) * 2.5f;
  count = 1;
  const float s = scale;
  Point v;
  v.x = RS() * 45.0f;
  v.y = RS() * 45.0f;
  v.z = -80.0f;
  Point p;
  p.x = pos[0] + RS() * 30.0f;
  p.y = pos[1] + RS() * 30.0f;
  p.z = pos[2] - s * 0.65f;
  // This branch returns before the tests below, so it emits whatever they would say.
  if (OneInFour()) {
    v.x *= 0.5f, v.y *= 0.5f;
    G(86, 147, p, v, 3.5f, s * 0.4f);
    return;
  }
  if (T(91) > L()) return;
  if (N() < Nmax()) G(91, 1, p, v, 3.5f, s);
  if (T(86) > L() / 2) return;
  if (N() < Nmax() / 2) {
    v.x *= 0.5f, v.y *= 0.5f;
    G(86, 131, Point{p.x, p.y, pos[2] - s * 0.15f}, v, 3.5f, s * 0.4f);
  }
}

// The clock is read once and handed down to the steps that need it. Distant combat is picked out
// first by its type test; types without a case of their own go to EmitOther.
void SfxClass::Emit() {
  const unsigned now = SfxNowMs();
  if (DistantCombat(type)) return EmitDistantCombat();
  switch (type) {
    case 5: return EmitGroundExplosion();
    case 84:
    case 96:
    case 60: return EmitDyingFire();
    case 37:
    case 77: return EmitFireColumn(now);
    default: return EmitOther(now);
  }
}
