/*
 * Holds the constant settings of every sprite kind in one table and looks them up by kind number.
 * A sprite fetches its record once in Init and then reads it on each draw. The flags choose the
 * drawing method and what happens when the frames run out, while the numbers drive fading, growth
 * and the choice of texture. Fade is alpha per millisecond but growth is size per second, so kind
 * 5 loses 0.0008 alpha each millisecond and gains 480 in size each second. Nothing here changes at
 * run time, so all sprites of a kind share the same record.
 */
#include "graphics/sprites/Drawable2DKinds.h"

namespace {

using namespace sprite_flags;
using Shape = SpriteShape;

// flags, start alpha, alpha fade, texture, first cell, frames, growth, shape, count, max size
constexpr Drawable2DKind kKinds[kDrawable2DKindCount] = {
    {F | G, 1.0f, 0.0f, 1, 0, 16, 20.0f, Shape::kNone, 0, 10000.0f},  // 0
    {S | G, 1.0f, 0.0f, 0, 0, 12, 0.0f, Shape::kNone, 0, 10000.0f},  // 1
    {L | F | A, 1.0f, 5e-05f, 10, 12, 1, 50.0f, Shape::kNone, 0, 300.0f},  // 2
    {L, 1.0f, 0.0f, 4, 14, 1, 0.0f, Shape::kNone, 0, 10000.0f},  // 3
    {S | T | N, 0.8f, 0.0f, 1, 0, 16, 0.0f, Shape::kNone, 1, 10000.0f},  // 4
    {H | F, 1.0f, 0.0008f, 3, 15, 1, 480.0f, Shape::kNone, 0, 10000.0f},  // 5
    {S | G, 1.0f, 0.0f, 6, 0, 16, 0.0f, Shape::kNone, 0, 10000.0f},  // 6
    {S | T | N, 0.8f, 0.0f, 6, 0, 16, 0.0f, Shape::kNone, 1, 10000.0f},  // 7
    {S | G, 1.0f, 0.0f, 4, 0, 14, 0.0f, Shape::kNone, 0, 10000.0f},  // 8
    {S | T | N, 0.8f, 0.0f, 4, 0, 14, 0.0f, Shape::kNone, 1, 10000.0f},  // 9
    {H | C, 1.0f, 0.0f, 3, 13, 1, 0.0f, Shape::kNone, 0, 10000.0f},  // 10
    {L | F | A, 0.4f, 0.0001f, 8, 13, 1, 10.0f, Shape::kNone, 1, 300.0f},  // 11
    {L | F, 0.8f, 0.0001f, 6, 8, 8, 20.0f, Shape::kNone, 0, 300.0f},  // 12
    {L | F | A, 1.0f, 0.0002f, 10, 12, 1, 20.0f, Shape::kNone, 1, 400.0f},  // 13
    {F | R | X | B, 1.0f, 0.0006f, 0, 0, 0, 0.0f, Shape::kRing4, 4, 10000.0f},  // 14
    {X | J | Q, 0.9f, 0.0f, 0, 0, 0, 0.0f, Shape::kStar20, 20, 1000.0f},  // 15
    {R | X | B, 0.6f, 0.0f, 0, 0, 0, 0.0f, Shape::kRing20, 20, 10000.0f},  // 16
    {X, 1.0f, 0.0009f, 0, 0, 0, 50.0f, Shape::kGlint12, 12, 10000.0f},  // 17
    {H, 1.0f, 0.0f, 3, 14, 1, 0.0f, Shape::kNone, 0, 10000.0f},  // 18
    {H, 1.0f, 0.0f, 3, 14, 1, 0.0f, Shape::kNone, 0, 10000.0f},  // 19
    {H, 1.0f, 0.0f, 3, 14, 1, 0.0f, Shape::kNone, 0, 10000.0f},  // 20
    {L | M | V | A | Z, 0.9f, 0.0f, 0, 0, 6, 0.0f, Shape::kNone, 8, 10000.0f},  // 21
    {U, 0.8f, 0.0f, 5, 0, 16, 0.0f, Shape::kNone, 0, 10000.0f},  // 22
    {U, 0.8f, 0.0f, 2, 0, 16, 0.0f, Shape::kNone, 0, 10000.0f},  // 23
    {S | T | N, 0.8f, 0.0f, 0, 0, 12, 0.0f, Shape::kNone, 1, 10000.0f},  // 24
    {F | R | X | J | B, 1.0f, 0.0015f, 0, 0, 0, 0.0f, Shape::kRing20, 20, 10000.0f},  // 25
    {U, 0.8f, 0.0f, 3, 0, 10, 0.0f, Shape::kNone, 0, 10000.0f},  // 26
    {H | F | U, 0.5f, 0.0007f, 4, 15, 1, 480.0f, Shape::kNone, 0, 10000.0f},  // 27
    {L | F | S | G, 1.0f, 1e-05f, 6, 0, 8, 10.0f, Shape::kNone, 0, 500.0f},  // 28
    {L | F | K, 1.0f, 0.0001f, 6, 8, 8, 0.0f, Shape::kStreak, 1, 10000.0f},  // 29
    {L | F | A, 0.6f, 0.0001f, 7, 14, 1, 20.0f, Shape::kNone, 1, 100.0f},  // 30
    {J | D, 1.0f, 0.0f, 0, 0, 0, 0.0f, Shape::kNone, 0, 10000.0f},  // 31
    {J | D, 1.0f, 0.0f, 0, 0, 0, 0.0f, Shape::kNone, 0, 10000.0f},  // 32
    {J | D, 1.0f, 0.0f, 0, 0, 0, 0.0f, Shape::kNone, 0, 10000.0f},  // 33
    {R | X | B, 0.8f, 0.0009f, 0, 0, 0, 10.0f, Shape::kRing20, 20, 100.0f},  // 34
    {H | F | U, 0.6f, 0.0007f, 4, 15, 1, 100.0f, Shape::kNone, 0, 10000.0f},  // 35
    {L | F | S | G, 1.0f, 0.0005f, 6, 0, 8, 60.0f, Shape::kNone, 0, 10000.0f},  // 36
    {L | F | A, 0.5f, 1.5e-05f, 6, 12, 1, 15.0f, Shape::kNone, 1, 500.0f},  // 37
    {L | G, 0.7f, 0.0f, 4, 0, 8, 0.0f, Shape::kNone, 0, 10000.0f},  // 38
    {L | F | M | V | A | Z, 0.6f, 0.00045f, 0, 0, 6, 30.0f, Shape::kNone, 8, 10000.0f},  // 39
    {L | F | A, 0.4f, 4e-05f, 8, 13, 1, 30.0f, Shape::kNone, 1, 50.0f},  // 40
    {L | M | V | A, 0.7f, 0.0009f, 0, 0, 2, 10.0f, Shape::kNone, 8, 10000.0f},  // 41
    {L | M | V | A, 0.6f, 0.0009f, 2, 0, 2, 20.0f, Shape::kNone, 8, 10000.0f},  // 42
    {L | M | V | A, 0.4f, 0.0009f, 4, 0, 2, 30.0f, Shape::kNone, 8, 10000.0f},  // 43
    {L | E | O | V | A, 1.0f, 0.0001f, 0, 0, 2, 50.0f, Shape::kNone, 1, 120.0f},  // 44
    {L | F | M | V | A, 0.6f, 0.0001f, 0, 0, 2, 20.0f, Shape::kNone, 8, 10000.0f},  // 45
    {L | F | M | V | A, 0.4f, 0.0001f, 2, 0, 2, 10.0f, Shape::kNone, 8, 10000.0f},  // 46
    {L | F | O | V | A, 0.9f, 7e-05f, 0, 0, 2, 30.0f, Shape::kNone, 1, 10000.0f},  // 47
    {L | F | M | V | A, 0.9f, 7e-05f, 0, 0, 2, 30.0f, Shape::kNone, 1, 10000.0f},  // 48
    {L | F | M | V | A, 0.8f, 0.0001f, 0, 0, 2, 3.0f, Shape::kNone, 8, 10000.0f},  // 49
    {L | F | A, 0.8f, 5e-05f, 6, 12, 1, 30.0f, Shape::kNone, 1, 300.0f},  // 50
    {L | F | A, 1.0f, 0.0002f, 10, 12, 1, 30.0f, Shape::kNone, 1, 40.0f},  // 51
    {L | F | A, 0.8f, 0.0002f, 8, 13, 1, 30.0f, Shape::kNone, 1, 50.0f},  // 52
    {L | M | V | A, 0.15f, 0.0001f, 6, 0, 1, 40.0f, Shape::kNone, 8, 10000.0f},  // 53
    {L | F | A, 0.6f, 0.0003f, 9, 0, 1, 10.0f, Shape::kNone, 1, 100.0f},  // 54
    {L | F | A, 0.8f, 5e-05f, 7, 14, 1, 40.0f, Shape::kNone, 1, 400.0f},  // 55
    {R | X | J | B | Y, 0.4f, 0.0005f, 0, 0, 0, -170.0f, Shape::kRing20, 20, 10000.0f},  // 56
    {R | X | J | B | Y, 0.2f, 0.0f, 0, 0, 0, 0.0f, Shape::kRing20, 20, 10000.0f},  // 57
    {R | X | J | B | Y, 0.2f, 0.0f, 0, 0, 0, 0.0f, Shape::kRing20, 20, 10000.0f},  // 58
    {L | F | A, 1.0f, 5e-05f, 10, 12, 1, 20.0f, Shape::kNone, 0, 30000.0f},  // 59
    {L | F | A, 1.0f, 5e-05f, 6, 12, 1, 20.0f, Shape::kNone, 1, 30000.0f},  // 60
    {L | F | A, 1.0f, 6e-05f, 8, 13, 1, 20.0f, Shape::kNone, 1, 30000.0f},  // 61
    {L | F | S | T | N, 1.0f, 0.0001f, 1, 0, 16, 80.0f, Shape::kNone, 1, 10000.0f},  // 62
    {L | F | A, 0.6f, 1e-05f, 7, 14, 1, 10.0f, Shape::kNone, 1, 100.0f},  // 63
    {L | F | A, 1.0f, 5e-05f, 11, 4, 1, 20.0f, Shape::kNone, 1, 100.0f},  // 64
    {L | F | A, 1.0f, 5e-05f, 12, 5, 1, 20.0f, Shape::kNone, 1, 100.0f},  // 65
};

}  // namespace

// A record's place in the table is its kind number. Inserting or moving a row would renumber the
// kinds after it, while the drawing code tests numbers directly: 44 to 49 for the stages, 31 to 33
// for the dust colours, 25 for its own jitter. A new kind therefore belongs at the end, together
// with a higher kDrawable2DKindCount. Too many rows for that count do not compile, but too few do:
// the remaining rows are zeroed, and their maxSize of 0 holds the sprite at size 0 or less, so it
// is not drawn.
const Drawable2DKind* Drawable2DKindRecord(int kind) {
  // kind is signed, so both ends need a test: -1 and 66 give null, 0 and 65 are the first and last
  // valid kinds. Callers must check for null before reading a flag, as Init, Draw and
  // ClusterPuffCount do.
  if (kind < 0 || kind >= kDrawable2DKindCount) return nullptr;
  // Points into the table rather than at a copy. The table lasts as long as the program, so a
  // sprite may keep the pointer for its whole life and must not delete it.
  return &kKinds[kind];
}
