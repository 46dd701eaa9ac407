#pragma once
// The effect types as data: for each of the 124 types, what the position form and the general
// form build (sprite, its corners, trail, model, tracer), how they set the lifetime, the count and
// the interval, where they move the point, and how much wind they add. The few rows that choose by
// the budget or by chance name a special rule that SfxConstruct.cpp carries out.
#include <cstdint>

#include "sim/sfx/limits/SfxLimits.h"

enum class SfxQuad : uint8_t { none, a, b, c, matrix };
// How the lifetime is set: kept, the sprite's display time D, plus one second, the smaller of the
// two, D only by night.
enum class SfxTtl : uint8_t { keep, display, plusOne, minDisplay, displayByNight };
// How the count is set: not at all, 1, (int)(2 x ttl), (int)ttl, (int)(10 x D), (int)D.
enum class SfxCount : uint8_t { none, one, twiceTtl, ttl, tenDisplay, display };
// The sprite: a fixed kind, one of five by RandomUpTo5 (fireballs 24, 4, 7, 9, 9 or small
// explosions 1, 0, 6, 8, 8), or the first kind when rand is odd and the second otherwise.
enum class SfxPick : uint8_t { fixed, fireball5, small5, oddRand };
enum class SfxSpecial : uint8_t {
  none,
  groundExplosion,  // 5: busy(88, 89) makes a single small sprite instead of ten emissions
  crater,           // 19: a small sprite only at the live limit
  dirtExplosion,    // 38: a sprite only when busy(88, 89)
  dustBlast,        // 50: sprite 22 quad B one time in four, else 26 quad A, half a scale up
  pitchedModel,     // 11: model 64 lying pitched
  levelModel,       // 12: model 65 level
  tracerYellow,     // 36, 61
  spark,            // 117
  smokingDebris,    // 60: a trail when busy(59, 95), else a stream of puffs
  smokingDebrisB,   // 76: a trail at the live limit or when type 93 is over its limit
  dyingFire,        // 84, 96: a stream of flames and smoke, a trail at the live limit
  damageSmoke,      // 79 (general form): a sprite within the limits, else nothing
  velocityStreak,   // 80: a sprite along the velocity
  fragmentTrailB,   // 53: trail 17, one time in four a sprite 31 at scale 12
  flatSprite,       // 118: a level sprite half a scale up
  markerModel,      // 119: the marker visual
};

struct SfxRule {
  bool handled = false;
  SfxPick pick = SfxPick::fixed;
  int16_t sprite = -1, altSprite = -1;
  SfxQuad quad = SfxQuad::none;
  float spriteScale = 1.0f;   // times the effect's scale
  float zShift = 0.0f;        // times the scale, added to z before the sprite is built
  bool restoreZ = false;      // z back after the sprite
  SfxTtl ttl = SfxTtl::keep;
  SfxCount count = SfxCount::none;
  float interval = 0.0f;      // set with the count when not 0
  uint8_t wind = 0;           // 1 or 2 times sfxWind added to vel x and y
  int16_t trail = -1;         // trail kind
  int16_t model = -1;         // visual id of a model at pos, orient, scale
  int16_t groundModel = -1;   // visual id of a ground model at pos, heading 0, scale 1
  SfxSpecial special = SfxSpecial::none;
};

struct SfxTypeRow {
  SfxRule position, general;
};

// The row of a type; null outside 0..123.
const SfxTypeRow* SfxTypeRowOf(int type);
