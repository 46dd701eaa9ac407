#pragma once
// The shape tables of the flashes and the cluster tables of the puff clusters. The rings, the star
// and the cluster tables are built from the program's random generator when the effect textures
// are set up; the glint and the streak are fixed.
//
// Shape points are in the viewer-facing frame (forward, right, down), forward always 0. Cluster
// entries are x and y offsets in units of the cluster's spread (y growing downwards on the
// screen) and a size factor.

struct PuffEntry {
  float x = 0.0f, y = 0.0f, size = 0.0f;
};

struct EffectTables {
  static constexpr int kRows12 = 8, kPuffs12 = 12, kPuffs10 = 10;
  float ring4[4][3]{}, ring20[20][3]{}, ring32[32][3]{}, star20[20][3]{};
  PuffEntry table12[kRows12][kPuffs12]{};
  PuffEntry table10[kPuffs10]{};
  PuffEntry single{0.0f, 0.0f, 1.0f};
};

// The fixed glint: (forward, right, down).
extern const float kGlint12[12][3];
// The streak: its length in sizes and its half-widths at the head and the tail.
constexpr float kStreakLength = 4.5f, kStreakHeadHalfWidth = 2.0f, kStreakTailHalfWidth = 2.0f;

// Fills the tables, drawing the cluster tables' random numbers from platform::Rand in order.
void BuildEffectTables(EffectTables* tables);
// The tables the sprites draw with (built by Setup2DTextures).
EffectTables& TheEffectTables();
// The points of a shape table, or null for none and for the streak.
const float (*ShapePoints(int shape))[3];
