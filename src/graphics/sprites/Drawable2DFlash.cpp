// The flashes: fans of triangles from a bright centre to the points of a shape, upright and
// facing the viewer, or lying flat on the ground.
#include <algorithm>

#include "graphics/loader/TimeManager.h"
#include "graphics/otw/RenderOTW.h"
#include "graphics/sprites/Drawable2D.h"
#include "graphics/sprites/Drawable2DTextures.h"
#include "graphics/sprites/EffectShapes.h"
#include "graphics/sprites/SpriteRandom.h"

using namespace sprite_flags;

namespace {

// Sizes the vertex array in DrawFlash, which cuts a kind's point count to this limit.
constexpr int kMaxShapePoints = 32;

// rim1 colours the first point and rim2 all the others. Only the centre carries an alpha, as
// DrawFlash gives the rim its own.
struct FlashColours {
  float centre[4];
  float rim1[3], rim2[3];
};

FlashColours ColoursOf(int kind, float a) {
  if (EffectGreenOffset() != 0) return {{0, 1, 0, a}, {0, 1, 0}, {0, 1, 0}};
  // Kinds 15 and 17 have no case below and keep this white centre with pale yellow rims.
  FlashColours c{{1, 1, 1, a}, {0.9f, 0.9f, 0.4f}, {0.9f, 0.9f, 0.4f}};
  const auto rims = [&c](float r1, float g1, float b1, float r2, float g2, float b2) {
    c.rim1[0] = r1, c.rim1[1] = g1, c.rim1[2] = b1;
    c.rim2[0] = r2, c.rim2[1] = g2, c.rim2[2] = b2;
  };
  switch (kind) {
    case 14:
    case 25: {
      // Makes the centre flicker: alpha 0.8 with a random value of 0.5 gives 0.8 * 0.55 = 0.44.
      c.centre[3] = a * (1.0f - 0.9f * sprite_random::Unit());
      const float b1 = 0.2f + 0.2f * sprite_random::Unit(), b2 = 0.2f + 0.2f * sprite_random::Unit();
      rims(1, 1, b1, 1, 1, b2);
      break;
    }
    case 56:
    case 57: {
      // Kinds 56 and 57 tint the centre and then fall through for the random rims; kind 58 takes
      // the rims alone and keeps a white centre.
      c.centre[1] = 0.3f + 0.5f * sprite_random::Unit();
      c.centre[2] = 0.1f + 0.5f * sprite_random::Unit();
      [[fallthrough]];
    }
    case 58: {
      const float r1 = 0.1f + 0.8f * sprite_random::Unit(), g1 = 0.1f + 0.8f * sprite_random::Unit();
      const float r2 = 0.1f + 0.8f * sprite_random::Unit(), g2 = 0.1f + 0.8f * sprite_random::Unit();
      rims(r1, g1, 0, r2, g2, 0);
      break;
    }
    case 16:
    case 34: {
      const float r1 = 0.1f + 0.8f * sprite_random::Unit(), b1 = 0.1f + 0.8f * sprite_random::Unit();
      const float r2 = 0.1f + 0.8f * sprite_random::Unit(), b2 = 0.1f + 0.8f * sprite_random::Unit();
      rims(r1, 0, b1, r2, 0, b2);
      break;
    }
    default:
      break;
  }
  return c;
}

void Colour(ClipVertex* v, const float* rgb, float a) {
  v->r = rgb[0];
  v->g = rgb[1];
  v->b = rgb[2];
  v->a = a;
}

}  // namespace

uint32_t Drawable2D::StartGrowingOnce() {
  const uint32_t now = TheTimeManager.currentTime;
  if (started == 0) {
    started = 1;
    startTime = now;
  }
  // A flash the playback started (StartAt) has grown since its start time, not since the clock's
  // zero.
  if (!growing_) {
    // A separate mark is needed because StartAt sets started without setting the growth start.
    growing_ = true;
    growthStartTime = startedByStartAt_ ? startTime : now;
  }
  return now;
}

void Drawable2D::DrawFlash(RenderOTW* renderer) {
  const Drawable2DKind& k = *kindRecord;
  if (alpha <= 0.05f) return;
  const uint32_t now = StartGrowingOnce();
  if (GrownSize(now) <= 0.0f) return;
  const float elapsed = static_cast<float>(static_cast<int64_t>(now) - startTime);
  float a;
  // B kinds ignore the light level. The others need alpha effects and are dimmed by light: in full
  // light kind 17 starts at 0.5 and, losing 0.0009 per ms, reaches the 0.05 limit after about 500
  // ms.
  if (k.Has(B)) {
    a = startAlpha - elapsed * k.alphaFade;
  } else {
    if (renderer->alphaEffects == 0) return;
    a = (1.0f - 0.5f * EffectLightLevel()) * startAlpha - elapsed * k.alphaFade;
  }
  // Stored before the test, so that a faded flash stops at the first check on its next draw.
  alpha = a;
  if (a <= 0.05f) return;
  const float (*shape)[3] = ShapePoints(static_cast<int>(k.shape));
  const int count = std::min(k.count, kMaxShapePoints);
  if (shape == nullptr || count < 2) return;
  FlashColours colours = ColoursOf(kind, a);
  renderer->Context().RestoreState(15);

  const double p[3] = {position.x, position.y, position.z};
  ClipVertex centre;
  renderer->TransformPoint(p, &centre);
  float rimAlpha = 0.0f;
  // For Q kinds maxSize is also a distance: nearer than that, the centre dims in proportion. Kind
  // 15 with a limit of 1000 keeps a quarter of its alpha at depth 250.
  if (k.Has(Q) && centre.csZ > 0.0f && centre.csZ < k.maxSize) colours.centre[3] *= centre.csZ / k.maxSize;
  centre.r = colours.centre[0];
  centre.g = colours.centre[1];
  centre.b = colours.centre[2];
  centre.a = colours.centre[3];

  ClipVertex points[kMaxShapePoints];
  float camera[3];
  if (!k.Has(sprite_flags::Y)) renderer->TransformToCamera(p, camera);
  for (int i = 0; i < count; ++i) {
    float t = size;
    // Only the even points are jittered, which makes a ragged, changing outline. For size 10 and a
    // random value of 0.5 the result is 11.5 for Y kinds, 14 for kind 25 and 15 for the rest.
    if (k.Has(J) && i % 2 == 0) {
      const float s = sprite_random::Signed();
      t = k.Has(sprite_flags::Y) ? size * (1.0f + 0.3f * s) : kind == 25 ? size * (1.0f + 0.8f * s) : size * (1.0f + s);
    }
    const float f = scaleFactor * t;
    if (k.Has(sprite_flags::Y)) {
      // Y shapes lie flat: both shape coordinates go into world x and y, and every point keeps the
      // sprite's own z.
      const double q[3] = {position.x + shape[i][2] * f, position.y + shape[i][1] * f, position.z};
      renderer->TransformPoint(q, &points[i]);
    } else {
      const float offset[3] = {0.0f, shape[i][1] * f, shape[i][2] * f};
      renderer->TransformFacingPoint(offset, camera, &points[i]);
    }
    // The rim alpha is 0, so each triangle fades from the centre to nothing at the edge.
    Colour(&points[i], i == 0 ? colours.rim1 : colours.rim2, rimAlpha);
  }
  for (int i = 1; i < count; ++i) renderer->DrawTriangle(&centre, &points[i - 1], &points[i], Render3D::kCullNone);
  // Joins the last point back to the first to close the fan.
  renderer->DrawTriangle(&centre, &points[count - 1], &points[0], Render3D::kCullNone);
}
