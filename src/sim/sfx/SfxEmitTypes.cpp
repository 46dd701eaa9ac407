// The emissions of the single types: one small rule each, found by type in a table.
#include <algorithm>
#include <cmath>

#include "graphics/sprites/Drawable2D.h"
#include "sim/core/objects/SimFeature.h"
#include "sim/sfx/SfxEmitHelpers.h"
#include "vortlib/messages/base/VortanSendMessage.h"

using namespace sfxemit;

namespace {

// Integer division drops the fraction, so 1999 ms gives 1.0; times compared with this value step
// once a second.
float WholeSeconds(unsigned ms) { return static_cast<float>(ms / 1000); }

// Each axis gets its own draw scaled by k, so the result fills a box around zero. Callers that
// overwrite z afterwards have still used up three draws.
Point Spread(float k) {
  Point v;
  v.x = RS() * k;
  v.y = RS() * k;
  v.z = RS() * k;
  return v;
}

void Emit0(SfxClass& e, unsigned) {
  e.ThrowDebris();
  P(71, Pos(e), 60.5f, e.scale * 0.2f);
}

// Emits nothing once type 92 or the live total is at its limit. Heights grow downwards: with the
// ground at -100 and the effect at -150 the difference is -50, above -80, so it counts as low.
void Emit3(SfxClass& e, unsigned) {
  if (!(T(92) < L() && N() < Nmax())) return;
  Point v = Spread(25.0f);
  if (e.pos[2] - OTWDriver.GetApproxGroundLevel(e.pos[0], e.pos[1]) > -80.0f) {
    if (e.trail != nullptr) {
      // Low down, the trail goes to an effect of its own that runs for 21.5 seconds. The pointer
      // must be cleared at once, or EndEffect would hand over or trim a trail this effect has
      // given away.
      QueueSfx(new SfxClass(21.5f, e.trail));
      e.trail = nullptr;
    }
    v.z = -40.0f;
    G(92, 1, Pos(e), v, 1.5f, 3.5f);
  } else {
    G(92, 1, Pos(e), v, 1.0f, 3.5f);
  }
}

void Emit4(SfxClass& e, unsigned) { P(85, Point{e.pos[0], e.pos[1], e.pos[2] + 15.0f}, 0.2f, 30.0f); }

void Emit8(SfxClass& e, unsigned) {
  P(71, Pos(e), 30.5f, e.scale * 0.5f);
  P(24, Pos(e), 1.8f, e.scale);
  // The cast truncates before the draw is added: a detail of 0.7 gives 2.8, so 2 pieces plus the
  // draw. Each piece adds its random spread to the effect's own velocity.
  const int n = static_cast<int>(Det() * 4.0f) + R3();
  for (int i = 0; i < n; ++i) {
    Point v;
    v.x = RS() * 100.0f + e.vel[0];
    v.y = RS() * 100.0f + e.vel[1];
    v.z = RS() * 100.0f + e.vel[2];
    G(52, 3, Pos(e), v, 1.0f, 10.0f);
  }
}

void EmitFireball(SfxClass& e, unsigned) { P(24, Pos(e), 1.8f, e.scale); }

// Exec lowers count and sets nextTime before it calls the emission, so the values written here
// survive and bring one more run about a second later. When no feature is damaged neither is
// touched, and the chain runs out with its count.
void Emit18(SfxClass& e, unsigned now) {
  if (DamageNearestFeature(e.pos, e.scale)) {
    e.nextTime = WholeSeconds(now) + 1.0f;
    e.count = 1;
  }
}

void Emit19(SfxClass& e, unsigned) {
  const float s = e.scale;
  e.ThrowDebris();
  P(46, Point{e.pos[0], e.pos[1], e.pos[2] + s}, 2.2f, 1.0f);
  // An effect with a sprite stops after the debris and the type 46 child; the fragments below are
  // for those without one.
  if (e.sprite != nullptr) return;
  const int n = static_cast<int>(Det() * 6.0f) + 2;
  for (int i = 0; i < n; ++i) {
    const Point at{e.pos[0], e.pos[1], Ground(e.pos[0], e.pos[1]) - 10.0f};
    Point v;
    // Speeds are written for a scale of 100: there the sideways draw is multiplied by 30 and the
    // rise is 20, negative z being upwards.
    v.x = RS() * 30.0f * s * 0.01f;
    v.y = RS() * 30.0f * s * 0.01f;
    v.z = -0.2f * s;
    G(60, 35, at, v, 3.0f, s * 0.25f);
  }
}

void Emit20(SfxClass& e, unsigned) {
  e.pos[2] = Ground(e.pos[0], e.pos[1]) - 5.0f;
  // The size follows the viewing range, with a floor: 200000 gives 6300, 50000 gives 1575, and
  // 20000 or less stays at 630.
  const float k = std::max(0.1f, e.range / 200000.0f);
  P(103, Pos(e), 1.0f, k * 6300.0f);
  for (int i = 0; i < 8; ++i) {
    Point p;
    p.x = e.pos[0] + RS() * 55.0f;
    p.y = e.pos[1] + RS() * 55.0f;
    p.z = e.pos[2];
    G(102, 147, p, Spread(125.0f), 2.0f, 40.5f);
  }
}

void Emit38(SfxClass& e, unsigned) {
  const float s = e.scale;
  C(42, Pos(e), 2, 0.3f);
  const Point p{e.pos[0], e.pos[1], Ground(e.pos[0], e.pos[1]) - 5.0f};
  P(103, p, 2.2f, 2.0f * s);
  if (e.sprite != nullptr) return;
  const int n = static_cast<int>(Det() * 3.0f) + 3;
  for (int i = 0; i < n; ++i) {
    Point v;
    v.x = RS() * 90.0f;
    v.y = RS() * 90.0f;
    v.z = RU() * -80.0f - 40.0f;
    // Indexes 3, 7 and so on become type 88 without a limit test; the rest become type 53 while
    // there is room. At detail 1 the loop makes 6 passes, so just index 3 takes this branch.
    if ((i & 3) == 3) {
      G(88, 131, p, v, 1.5f, 5.0f);
    } else if (T(53) < L() && N() < Nmax()) {
      G(53, 35, p, v, 5.0f, s * 0.25f);
    }
  }
}

void Emit39(SfxClass& e, unsigned) {
  e.ThrowDebris();
  P(69, Point{e.pos[0], e.pos[1], e.pos[2] + e.scale}, 1.5f, e.scale * 0.3f);
}

// The four position and velocity draws come before the limit tests, so they are used up even when
// nothing is queued. The draw that picks type 91 or 92 is made last, once the child is allowed.
void Emit42(SfxClass& e, unsigned) {
  Point v;
  v.x = RS() * 35.0f;
  v.y = RS() * 35.0f;
  v.z = -80.0f;
  Point p;
  p.x = e.pos[0] + RS() * 30.0f;
  p.y = e.pos[1] + RS() * 30.0f;
  p.z = e.pos[2];
  if (T(91) > L() || T(92) > L()) return;
  if (N() < Nmax()) G(Odd() ? 91 : 92, 1, p, v, 3.5f, 34.5f);
}

void Emit43(SfxClass& e, unsigned) {
  e.ThrowDebris();
  P(24, Pos(e), 1.8f, e.scale);
  if (Odd()) P(71, Pos(e), 60.5f, e.scale * 0.5f);
}

void Emit44(SfxClass& e, unsigned) {
  const float s = e.scale;
  if (T(30) > L() || T(117) > L() || N() >= Nmax()) return;
  // Both conditions must hold to skip: a scale of 40 at range 40000 emits nothing, while a scale
  // of 60 at that range still does.
  if (e.range > 30000.0f && s < 50.0f) return;
  for (int i = 0; i < 2; ++i) {
    // The same offset sets place and velocity, so each puff moves straight away from the centre:
    // one placed 20 to the side leaves at 60.
    const Point d = Spread(s * 0.3f);
    const Point p{e.pos[0] + d.x, e.pos[1] + d.y, e.pos[2] + d.z};
    G(117, 35, p, Point{d.x * 3.0f, d.y * 3.0f, d.z * 3.0f}, 1.3f, s);
  }
}

void Emit45(SfxClass& e, unsigned) {
  G(91, 145, Pos(e), Point{0.0f, 0.0f, -40.0f}, 3.5f, e.scale * 0.2f);
  P(103, Pos(e), 2.2f, 2.0f * e.scale);
  e.ThrowDebris();
}

void Emit47(SfxClass& e, unsigned) {
  const float g = Ground(e.pos[0], e.pos[1]);
  const int n = static_cast<int>(Det() * 2.0f) + 2;
  // Kept outside the loop because the sound is played at the last burst's position.
  Point last = Pos(e);
  for (int i = 0; i < n; ++i) {
    last.x = e.pos[0] + RS() * 600.0f;
    last.y = e.pos[1] + RS() * 600.0f;
    last.z = g - 30.0f - RU() * 100.0f;
    P(116, last, 2.5f, RU() * 500.0f + 200.0f);
  }
  // The effect advances itself by a fifth of its velocity after the bursts, so the next emission
  // is centred further along: a velocity of 100 moves it 20.
  e.pos[0] += e.vel[0] * 0.2f;
  e.pos[1] += e.vel[1] * 0.2f;
  Sound(28, last);
}

void Emit48(SfxClass& e, unsigned) {
  Point p;
  p.x = e.pos[0] + RS() * 800.0f;
  p.y = e.pos[1] + RS() * 800.0f;
  p.z = e.pos[2] + RS() * 100.0f;
  // The default case places no burst, yet the type 71 child (if there is room) and the sound still
  // follow at the drawn point.
  switch (R5()) {
    case 1:
    case 4: P(72, p, 1.3f, 14.0f); break;
    case 2: P(1, p, 1.4f, 13.0f); break;
    case 3: P(1, p, 1.4f, 15.0f); break;
    default: break;
  }
  if (T(71) < L() && N() < Nmax()) P(71, p, 30.5f, 10.0f);
  Sound(54 + R5(), p);
}

// Here vel[2] is not a speed but a spread that grows by 40 with each emission. It raises the
// number of bursts, 100 at detail 1 giving 8 + 3 = 11, and sets how far they scatter, up to 200.
void Emit49(SfxClass& e, unsigned) {
  e.vel[2] += 40.0f;
  e.pos[0] += e.vel[0] * sfxFrameTime;
  e.pos[1] += e.vel[1] * sfxFrameTime;
  const int m = static_cast<int>(e.vel[2] * 0.08f * Det()) + 3;
  float w = std::sqrt(e.vel[0] * e.vel[0] + e.vel[1] * e.vel[1]);
  // An effect without horizontal motion would divide by zero below; with w at 1 its offsets come
  // out as practically nothing.
  if (w < 0.0001f) w = 1.0f;
  const float h = std::min(e.vel[2], 200.0f);
  Point p = Pos(e);
  for (int i = 0; i < m; ++i) {
    const float a = RS();
    const float b = RS();
    // The offsets use the velocity turned by a right angle. Moving along x alone, the bursts
    // spread along y; on a slanting course the separate draws a and b fill a box rather than a
    // line.
    p.x = e.pos[0] - a * e.vel[1] / w * h;
    p.y = e.pos[1] + b * e.vel[0] / w * h;
    p.z = Ground(p.x, p.y) - 10.0f;
    switch (R5()) {
      case 0:
      case 3: P(50, p, 1.5f, 15.0f); break;
      case 1: G(88, 131, p, Point{0.0f, 0.0f, -50.0f}, 1.5f, 20.25f); break;
      case 2: P(1, p, 1.5f, 15.0f); break;
      default: P(72, p, 1.5f, 15.0f); break;
    }
  }
  Sound(28 + R5(), p);
}

void Emit50(SfxClass& e, unsigned) {
  if (T(92) < L() && T(91) < L() && N() < Nmax()) {
    const int pick = R5();
    // A pick of 0 gives type 91 and 1 gives type 92; other picks add no smoke. The type 103 child
    // and the debris below do not depend on the limits.
    if (pick == 0 || pick == 1) G(pick == 0 ? 91 : 92, 145, Pos(e), Point{0.0f, 0.0f, -40.0f}, 3.5f, e.scale * 0.2f);
  }
  P(103, Pos(e), 2.2f, 2.0f * e.scale);
  e.ThrowDebris();
}

void EmitSmokingPuff(SfxClass& e, unsigned) { G(e.type == 53 ? 92 : 93, 1, Pos(e), Spread(25.0f), 2.0f, 3.5f); }

void Emit54(SfxClass& e, unsigned) {
  const int n = static_cast<int>(Det() * 6.0f) + R3();
  for (int i = 0; i < n; ++i) {
    Point v;
    v.x = RS() * 60.0f;
    v.y = RS() * 60.0f;
    v.z = RU() * -80.0f;
    // The range and the fragments' gate are tested on each pass, after the velocity has been
    // drawn, so a refused piece still uses its three draws.
    if (e.range < 50000.0f && FragmentsAllowed()) G(R3() == 1 ? 53 : 56, 35, Pos(e), v, 6.0f, 10.0f);
  }
}

// Of the four equally spaced cases one steps back, one steps forward and two land at a random
// distance. From 1000 with a step of 100 that is 900, 1100 or a draw around 1000.
float ChainStep(float at, float step) {
  switch (platform::Rand() & 3) {
    case 1: return at - step;
    case 0: return at + step;
    default: return at + RS() * step;
  }
}

// The velocity serves as step sizes. Since pos[0] and pos[1] stay put, the blasts scatter around a
// fixed centre, while pos[2] shifts by vel[2] for the next one.
void Emit55(SfxClass& e, unsigned) {
  const float x = ChainStep(e.pos[0], e.vel[0]);
  const float y = ChainStep(e.pos[1], e.vel[1]);
  P(54, Point{x, y, e.pos[2]}, 1.5f, e.scale);
  const Point ground{x, y, Ground(x, y)};
  P(103, ground, 2.2f, e.scale * 1.4f);
  Sound(28 + R5(), ground);
  e.pos[2] += e.vel[2];
}

void Emit56(SfxClass& e, unsigned) { P(77, Pos(e), 2.0f, e.scale * 0.2f); }

// timeToLive is a moment on the clock, whereas a child takes a duration: an end at 130 seen at
// 125.9 seconds gives a fire of 5 seconds.
void Emit66(SfxClass& e, unsigned now) {
  // An overdue effect has no time left for a fire.
  const float left = e.timeToLive - WholeSeconds(now);
  if (left > 0.0f) P(37, Pos(e), left, 40.0f);
}

void Emit68(SfxClass& e, unsigned) {
  e.ThrowDebris();
  if (Odd()) P(71, Pos(e), 60.5f, e.scale * 0.5f);
}

void Emit74(SfxClass& e, unsigned) {
  e.ThrowDebris();
  const int n = static_cast<int>(Det() * 2.0f) + 2;
  for (int i = 0; i < n; ++i) G(53, 35, Pos(e), Spread(70.0f), 3.0f, e.scale * 0.15f);
}

void Emit75(SfxClass& e, unsigned) {
  const float s = e.scale;
  e.ThrowDebris();
  P(46, Pos(e), 2.2f, 10.0f);
  const Point p{e.pos[0], e.pos[1], Ground(e.pos[0], e.pos[1]) - 10.0f};
  C(42, p, 30, 0.3f);
  const int n = static_cast<int>(Det() * 6.0f) + 4;
  for (int i = 0; i < n; ++i) {
    Point v;
    v.x = RS() * 20.0f * s * 0.01f;
    v.y = RS() * 20.0f * s * 0.01f;
    v.z = RU() * -80.0f * s * 0.01f;
    // Index 7 of each eight becomes type 89. The one-in-four draw is made for the others alone, so
    // changing the order of these tests changes the random sequence.
    if ((i & 7) == 7) {
      G(89, 131, p, v, 3.0f, s * 0.05f);
    } else if (OneInFour()) {
      G(76, 35, p, v, 3.0f, s * 0.25f);
    } else {
      G(53, 35, p, v, 8.0f, s * 0.25f);
    }
  }
}

void Emit99(SfxClass& e, unsigned) {
  G(59, 1, Pos(e), Point{e.vel[0] * 0.5f, e.vel[1] * 0.5f, -20.0f}, 2.0f, 10.5f);
  // One draw is made either way: a crowded scene gets roughly 10 to 30 pieces, otherwise roughly
  // 40 to 80.
  const int m = T(49) > L() || N() >= Nmax() ? static_cast<int>(RU() * 20.0f) + 10 : static_cast<int>(RU() * 40.0f) + 40;
  for (int i = 0; i < m; ++i) {
    Point v;
    v.x = RS() * 80.0f + e.vel[0];
    v.y = RS() * 80.0f + e.vel[1];
    v.z = RS() * 40.0f + e.vel[2];
    G(49, 3, Pos(e), v, 20.0f, 1.5f);
  }
}

void Emit100(SfxClass& e, unsigned) {
  Point v;
  v.x = RS() * 20.0f;
  v.y = RS() * 20.0f;
  v.z = -80.0f;
  // Type 101 settles the choice before Odd() is reached, so it uses no draw there; type 100 picks
  // between 102 and 91.
  G(e.type == 101 || !Odd() ? 102 : 91, 1, Pos(e), v, 2.5f, e.scale);
}

// Each pointer is cleared once its message has been handed over, so a repeated emission cannot
// send it twice. message1 goes out before message2.
void Emit105(SfxClass& e, unsigned) {
  if (e.message1 != nullptr) VortanSendMessage(e.message1, true);
  e.message1 = nullptr;
  if (e.message2 != nullptr) VortanSendMessage(e.message2, true);
  e.message2 = nullptr;
}

void Emit106(SfxClass& e, unsigned) {
  G(59, 1, Pos(e), Point{e.vel[0] * 0.5f, e.vel[1] * 0.5f, -20.0f}, 2.0f, 10.5f);
}

void Emit113(SfxClass& e, unsigned) {
  const bool room = T(44) < L() && T(56) < L() && N() < Nmax();
  // The base is 24 with room and 5 without, plus up to about ten drawn pieces.
  const int m = static_cast<int>(RU() * 10.0f) + (room ? 24 : 5);
  for (int i = 0; i < m; ++i) {
    Point v;
    v.x = RS() * 200.0f + e.vel[0];
    v.y = RS() * 200.0f + e.vel[1];
    v.z = RS() * 200.0f + e.vel[2];
    G(44, 3, Pos(e), v, 3.5f, 12.0f);
  }
}

void Emit114(SfxClass& e, unsigned) {
  // A positive z lies below the zero level, so such an effect is put 40 above the ground; one at
  // or above zero keeps its height.
  if (e.pos[2] > 0.0f) e.pos[2] = Ground(e.pos[0], e.pos[1]) - 40.0f;
  P(54, Pos(e), 2.0f, 200.0f);
}

void Emit115(SfxClass& e, unsigned) {
  e.pos[2] = Ground(e.pos[0], e.pos[1]) - 40.0f;
  P(37, Pos(e), 60.0f, 90.0f);
}

void Emit116(SfxClass& e, unsigned) {
  // The child is shown for the sprite's display time, or for zero seconds when there is no sprite.
  const float d = e.sprite != nullptr ? e.sprite->GetDisplayTime() : 0.0f;
  P(104, Point{e.pos[0], e.pos[1], Ground(e.pos[0], e.pos[1])}, d, e.scale);
}

void Emit120(SfxClass& e, unsigned) {
  Point v;
  v.x = RS() * 5.0f;
  v.y = RS() * 5.0f;
  v.z = -40.0f;
  if (T(121) > L() || T(122) > L()) return;
  if (N() < Nmax()) G(Odd() ? 121 : 122, 1, Pos(e), v, 20.0f, 34.5f);
}

struct EmitRow {
  int type;
  void (*emit)(SfxClass& e, unsigned now);
};

// Each type may stand here once, since the search stops at the first match. Types that share a
// function, such as 53 and 76, are told apart inside it by e.type where they differ.
constexpr EmitRow kEmits[] = {
    {0, Emit0},      {3, Emit3},       {4, Emit4},      {8, Emit8},      {10, EmitFireball}, {112, EmitFireball},
    {18, Emit18},    {19, Emit19},     {20, Emit20},    {38, Emit38},    {39, Emit39},       {42, Emit42},
    {43, Emit43},    {44, Emit44},     {65, Emit44},    {45, Emit45},    {47, Emit47},       {48, Emit48},
    {49, Emit49},    {50, Emit50},     {53, EmitSmokingPuff}, {76, EmitSmokingPuff}, {54, Emit54}, {55, Emit55},
    {56, Emit56},    {66, Emit66},     {68, Emit68},    {74, Emit74},    {75, Emit75},       {99, Emit99},
    {100, Emit100},  {101, Emit100},   {105, Emit105},  {106, Emit106},  {113, Emit113},     {114, Emit114},
    {115, Emit115},  {116, Emit116},   {120, Emit120},
};

}  // namespace

// A type without a row emits nothing.
void SfxClass::EmitOther(unsigned now) {
  for (const EmitRow& row : kEmits) {
    if (row.type == type) return row.emit(*this, now);
  }
}
