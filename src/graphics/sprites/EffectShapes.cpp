/*
 * Fills the point and cluster tables once and hands out pointers into them. BuildEffectTables
 * writes to the tables it is given, while ShapePoints reads the shared gTables, so the sprites see
 * a build only when it was given TheEffectTables(). Before that the rings and the star are all
 * zeros; the glint is constant data.
 */
#include "graphics/sprites/EffectShapes.h"

#include <cmath>
#include <numbers>

#include "graphics/sprites/Drawable2DKinds.h"
#include "graphics/sprites/SpriteRandom.h"
#include "platform/Rand.h"

const float kGlint12[12][3] = {{0, 0, -14}, {0, 1, -2}, {0, 2, -1},  {0, 14, 0},  {0, 2, 1},   {0, 1, 2},
                               {0, 0, 14},  {0, -1, 2}, {0, -2, 1}, {0, -14, 0}, {0, -2, -1}, {0, -1, -2}};

namespace {

EffectTables gTables;

// A random offset of 0..1 with an even chance of either sign.
float SignedOffset() {
  const float value = sprite_random::Unit();
  return (platform::Rand() & 1) == 0 ? -value : value;
}

void BuildRing(float (*points)[3], int n) {
  for (int k = 0; k < n; ++k) {
    // Point 0 lies straight up at (0, 0, -1), as down is positive, and the rest follow towards the
    // right: with n = 4, point 1 is (0, 1, 0).
    const double angle = 2.0 * std::numbers::pi * k / n;
    points[k][0] = 0.0f;
    points[k][1] = static_cast<float>(std::sin(angle));
    points[k][2] = static_cast<float>(-std::cos(angle));
  }
}

void BuildTable12(EffectTables* t) {
  for (PuffEntry& e : t->table12[0]) {
    e.x = SignedOffset();
    e.y = SignedOffset();
    e.size = 0.3f + 0.7f * sprite_random::Unit();
  }
  for (int row = 1; row < EffectTables::kRows12; ++row) {
    for (int i = 0; i < EffectTables::kPuffs12; ++i) {
      const PuffEntry& last = t->table12[row - 1][i];
      PuffEntry& e = t->table12[row][i];
      // Each row is the one before moved up by 0.2 and grown by 0.1, with x kept. A puff passing
      // the top re-enters at the bottom with a new size: y -0.9 becomes -1.1, then 0.9.
      e = PuffEntry{last.x, last.y - 0.2f, last.size + 0.1f};
      if (e.y < -1.0f) {
        e.y += 2.0f;
        e.size = 0.3f + 0.7f * sprite_random::Unit();
      }
    }
  }
}

void BuildTable10(EffectTables* t) {
  t->table10[0] = PuffEntry{0.0f, 0.0f, 0.8f};
  for (int i = 1; i < EffectTables::kPuffs10; ++i) {
    PuffEntry& e = t->table10[i];
    e.x = SignedOffset();
    e.y = SignedOffset();
    e.size = 0.3f + 0.3f * sprite_random::Unit();
  }
}

}  // namespace

void BuildEffectTables(EffectTables* t) {
  BuildRing(t->ring4, 4);
  BuildRing(t->ring20, 20);
  BuildRing(t->ring32, 32);
  for (int k = 0; k < 20; ++k) {
    // Alternating long and short radii turn the 20 ring points into ten spikes.
    const float factor = k % 2 == 0 ? 3.0f : 0.3f;
    for (int i = 0; i < 3; ++i) t->star20[k][i] = t->ring20[k][i] * factor;
  }
  BuildTable12(t);
  BuildTable10(t);
  t->single = PuffEntry{0.0f, 0.0f, 1.0f};
}

EffectTables& TheEffectTables() { return gTables; }

const float (*ShapePoints(int shape))[3] {
  switch (static_cast<SpriteShape>(shape)) {
    case SpriteShape::kRing4: return gTables.ring4;
    case SpriteShape::kRing20: return gTables.ring20;
    case SpriteShape::kRing32: return gTables.ring32;
    case SpriteShape::kStar20: return gTables.star20;
    case SpriteShape::kGlint12: return kGlint12;
    default: return nullptr;
  }
}
