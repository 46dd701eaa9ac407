// The streak: a quad stretched from the sprite along its own orientation, as wide as the sprite
// and turned to face the camera.
#include <cmath>

#include "graphics/device/Texture.h"
#include "graphics/otw/RenderOTW.h"
#include "graphics/sprites/Drawable2D.h"
#include "graphics/sprites/Drawable2DTextures.h"
#include "graphics/sprites/EffectShapes.h"

// The width vector is the cross product of the line of sight to the tail and the streak's own
// axis, so it is perpendicular to both and the quad shows its broad side to the camera. It is
// scaled to the given length.
void StreakWidth(const double head[3], const double tail[3], const double camera[3], const float down[3],
                 double length, double out[3]) {
  const double a[3] = {tail[0] - camera[0], tail[1] - camera[1], tail[2] - camera[2]};
  const double b[3] = {tail[0] - head[0], tail[1] - head[1], tail[2] - head[2]};
  double n[3] = {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
  double norm = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
  // When the camera lies on the streak's line the cross product vanishes and gives no direction,
  // so the camera's down axis stands in for it.
  if (norm < 0.001) {
    for (int i = 0; i < 3; ++i) n[i] = down[i];
    norm = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
  }
  // A zero down vector yields a zero width instead of a division by zero.
  for (int i = 0; i < 3; ++i) out[i] = norm > 0.0 ? n[i] * length / norm : 0.0;
}

void Drawable2D::DrawStreak(RenderOTW* renderer) {
  ContextQLR& context = renderer->Context();
  context.RestoreState(renderer->alphaEffects != 0 ? 47 : 35);
  context.SelectTexture(currentTexture != nullptr ? currentTexture->handle.get() : nullptr);
  const double p[3] = {position.x, position.y, position.z};
  const double length = kStreakLength * size * scaleFactor;
  const double t[3] = {p[0] + orientation[0][0] * length, p[1] + orientation[0][1] * length,
                       p[2] + orientation[0][2] * length};
  const double* cam = renderer->CameraPosition();
  const float (*rot)[3] = renderer->CameraRotation();
  const float down[3] = {rot[0][2], rot[1][2], rot[2][2]};
  double n[3];
  StreakWidth(p, t, cam, down, scaleFactor * size, n);
  const double w = kStreakTailHalfWidth, hw = kStreakHeadHalfWidth;
  // The corners run round the quad: tail minus, tail plus, head plus, head minus. The texture
  // coordinates below follow the same order, so u grows from head to tail and v from the minus to
  // the plus side.
  const double corners[4][3] = {{t[0] - w * n[0], t[1] - w * n[1], t[2] - w * n[2]},
                                {t[0] + w * n[0], t[1] + w * n[1], t[2] + w * n[2]},
                                {p[0] + hw * n[0], p[1] + hw * n[1], p[2] + hw * n[2]},
                                {p[0] - hw * n[0], p[1] - hw * n[1], p[2] - hw * n[2]}};
  float u0 = 0.0f, v0 = 0.0f;
  CellCorner(kindRecord->firstCell + frame, &u0, &v0);
  const float tu[4] = {u0 + 0.246f, u0 + 0.246f, u0, u0}, tv[4] = {v0, v0 + 0.246f, v0 + 0.246f, v0};
  ClipVertex v[4];
  for (int i = 0; i < 4; ++i) {
    renderer->TransformPoint(corners[i], &v[i]);
    v[i].r = v[i].g = v[i].b = 1.0f;
    v[i].a = alpha;
    v[i].u = tu[i];
    v[i].v = tv[i];
  }
  // One fog word serves the whole quad. It uses the depth of the first tail corner, so it has to
  // come after the loop that transforms the corners.
  const uint32_t fog = HazeAlpha(
      renderer->HazeByRangeAndHeights(v[0].csZ, position.z, static_cast<float>(cam[2])));
  for (ClipVertex& c : v) c.specular = fog;
  renderer->DrawSquare(&v[0], &v[1], &v[2], &v[3], Render3D::kCullNone);
}
