// The dust: a quad of jittered greys about the sprite, each corner at its own distance.
#include "graphics/loader/TimeManager.h"
#include "graphics/otw/RenderOTW.h"
#include "graphics/sprites/Drawable2D.h"
#include "graphics/sprites/Drawable2DTextures.h"
#include "graphics/sprites/SpriteRandom.h"

namespace {

struct DustCorner {
  float r, g, b, a;
};

// The four corners' colours of a dust kind; false for the others.
bool DustColours(int kind, float alpha, float light, DustCorner* c) {
  // Scales a brightness level by the light level, so dust darkens with the scene.
  const auto grey = [light](float level) { return level * light; };
  if (kind == 31) {
    // Every corner has its own random level on each draw. A random value of 0.5 in full light
    // makes g1 0.3 + 0.15 = 0.45.
    const float g1 = grey(0.3f + 0.3f * sprite_random::Signed()), g2 = grey(0.2f + 0.2f * sprite_random::Signed());
    const float g3 = grey(0.3f + 0.2f * sprite_random::Signed()), g4 = grey(0.2f + 0.2f * sprite_random::Signed());
    c[0] = {g1, g1, g1, alpha};
    c[1] = {g2, g2, g2, alpha};
    c[2] = {g3, g3, g3, alpha};
    c[3] = {g4, g4, g4, alpha};
    return true;
  }
  if (kind == 32) {
    // The zero alphas of kinds 32 and 33 are placeholders that the loop below replaces. The alpha
    // passed in therefore reaches the corners of kind 31 only.
    c[0] = {0, 0, 0, 0};
    c[1] = {grey(0.1f), grey(0.1f), grey(0.1f), 0};
    c[2] = {grey(0.2f), grey(0.2f), grey(0.2f), 0};
    c[3] = {0, grey(0.1f), grey(0.2f), 0};
  } else if (kind == 33) {
    c[0] = {light, light, light, 0};
    c[1] = {grey(0.9f), grey(0.9f), grey(0.9f), 0};
    c[2] = {grey(0.8f), grey(0.8f), grey(0.8f), 0};
    c[3] = {grey(0.9f), grey(0.9f), grey(0.9f), 0};
  } else {
    return false;
  }
  for (int i = 0; i < 4; ++i) c[i].a = 0.2f + 0.2f * sprite_random::Signed();
  return true;
}

}  // namespace

void Drawable2D::DrawDust(RenderOTW* renderer) {
  const Drawable2DKind& k = *kindRecord;
  // alpha is recomputed further down, so once it has fallen this low every later call stops here.
  if (alpha <= 0.05f) return;
  const uint32_t now = StartGrowingOnce();
  // Dust fades from its start time and does not use fadeStartTime. The table gives kinds 31 to 33
  // no fade, so their alpha stays equal to startAlpha.
  alpha = startAlpha - static_cast<float>(static_cast<int64_t>(now) - startTime) * k.alphaFade;
  if (alpha <= 0.05f) return;
  if (GrownSize(now) <= 0.0f) return;
  // Must follow GrownSize, which sets radius to the plain size.
  radius = 8.0f * size;
  DustCorner colours[4];
  if (!DustColours(kind, alpha, EffectLightLevel(), colours)) return;
  renderer->Context().RestoreState(15);
  const double p[3] = {position.x, position.y, position.z};
  float camera[3];
  renderer->TransformToCamera(p, camera);
  const float right[4] = {1, 1, -1, -1}, down[4] = {1, -1, -1, 1};
  const bool green = EffectGreenOffset() != 0;
  ClipVertex v[4];
  for (int i = 0; i < 4; ++i) {
    // Each corner gets its own distance: size 10 with a random value of 0.5 and scale 1 gives 7.5.
    // The outline therefore changes from draw to draw.
    const float h = size * (1.0f + sprite_random::Signed()) / 2.0f * scaleFactor;
    const float offset[3] = {0.0f, right[i] * h, down[i] * h};
    renderer->TransformFacingPoint(offset, camera, &v[i]);
    // In green mode only the green channel is kept.
    v[i].r = green ? 0.0f : colours[i].r;
    v[i].g = colours[i].g;
    v[i].b = green ? 0.0f : colours[i].b;
    v[i].a = colours[i].a;
  }
  renderer->DrawSquare(&v[0], &v[1], &v[2], &v[3], Render3D::kCullNone);
}
