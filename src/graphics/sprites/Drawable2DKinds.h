#pragma once
// The 66 built-in kinds of effect sprite: each fixes the sprite's textures, animation, fading,
// growth and the way it is drawn.
#include <cstdint>

// The flag bits of a kind, by the letters the kinds table is written with.
namespace sprite_flags {
constexpr uint32_t H = 1u << 1;   // the last frame is held when the animation ends
constexpr uint32_t L = 1u << 2;   // the animation loops
constexpr uint32_t E = 1u << 4;   // fading begins when the animation (or the stages) end
constexpr uint32_t F = 1u << 5;   // fading begins at the start
constexpr uint32_t R = 1u << 7;   // flash rims in random colours
constexpr uint32_t C = 1u << 8;   // corner quad in the viewer-facing frame following the roll
constexpr uint32_t U = 1u << 9;   // corner quad in an upright frame facing the camera's heading
constexpr uint32_t X = 1u << 10;  // flash shape
constexpr uint32_t J = 1u << 11;  // jagged flash
constexpr uint32_t S = 1u << 12;  // 104 ms per frame instead of 62
constexpr uint32_t M = 1u << 13;  // puff cluster of up to 12 puffs
constexpr uint32_t O = 1u << 14;  // puff cluster of one puff
constexpr uint32_t K = 1u << 15;  // streak
constexpr uint32_t T = 1u << 16;  // atlas puff cluster of up to 10 puffs
constexpr uint32_t V = 1u << 17;  // the puffs cycle through the frames
constexpr uint32_t N = 1u << 18;  // the animation never ends
constexpr uint32_t D = 1u << 19;  // dust quad
constexpr uint32_t B = 1u << 20;  // flash not dimmed by daylight, drawn with alpha effects off
constexpr uint32_t G = 1u << 21;  // distance glow
constexpr uint32_t A = 1u << 23;  // one effect texture per frame instead of atlas cells
constexpr uint32_t Z = 1u << 25;  // random start row for the puffs of a cluster
constexpr uint32_t Y = 1u << 26;  // flash lies flat on the ground
constexpr uint32_t Q = 1u << 27;  // flash fades out when nearer than its maximum size
}  // namespace sprite_flags

// The shape tables a kind may name.
enum class SpriteShape : int32_t { kNone = 0, kRing4, kRing20, kRing32, kStar20, kGlint12, kStreak };

// One kind: ten 32-bit fields.
struct Drawable2DKind {
  uint32_t flags;
  float startAlpha;
  float alphaFade;  // per millisecond while fading
  int32_t texture;  // atlas texture, or the first effect texture with flag A
  int32_t firstCell;
  int32_t frameCount;
  float growth;  // feet per second
  SpriteShape shape;
  int32_t count;  // points of the shape, or rows of a puff cluster
  float maxSize;  // feet

  bool Has(uint32_t flag) const { return (flags & flag) != 0; }
};
static_assert(sizeof(Drawable2DKind) == 40, "a kind record is ten 32-bit fields");

constexpr int kDrawable2DKindCount = 66;
// The kind's record, or null for a number outside 0..65.
const Drawable2DKind* Drawable2DKindRecord(int kind);
