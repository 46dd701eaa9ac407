/*
 * Draws a streak between two world points as a camera-facing ribbon, a line or a single pixel.
 * Draw makes both ends camera-relative, has BuildRibbon lay out the side points, projects them
 * all, and picks the form from the ribbon's width on the screen. DrawWide shades two quads that
 * share the centre line, while DrawThin falls back from a line to a pixel as the streak shrinks.
 * The start is kept in the base class's position and the end in end_, so Update has to set the
 * pair before a draw.
 */
#include "graphics/drawables/DrawableTracer.h"

#include <algorithm>
#include <cmath>

#include "graphics/otw/RenderOTW.h"
#include "graphics/sprites/Drawable2DTextures.h"

namespace {

constexpr float kThinWidth = 0.7f, kLineSpan = 0.9f;
constexpr float kEndAlpha = 0.2f;

// The larger of the screen distances along x and y between two vertices.
float ScreenSpan(const ClipVertex& a, const ClipVertex& b) {
  return std::max(std::fabs(a.x - b.x), std::fabs(a.y - b.y));
}

// Clamped first, so that a colour component above 1 can't spill into its neighbour's byte when
// DrawThin packs them. The cast truncates: 0.5 gives 127.
uint32_t Byte(float v) { return static_cast<uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f); }

void Shade(ClipVertex* v, float r, float g, float b, float a) {
  v->r = r;
  v->g = g;
  v->b = b;
  v->a = a;
  v->DepthValue() = 1.0f;
  v->specular = 0xff000000u;
}

}  // namespace

DrawableTracer::DrawableTracer(float width) : DrawableObject(1.0f), width_(width) {
  radius = width;
  type = kPlain;
}

void DrawableTracer::Update(const Tpoint& start, const Tpoint& end) {
  DrawableObject::SetPosition(start);
  end_[0] = end.x;
  end_[1] = end.y;
  end_[2] = end.z;
}

// The cross product is square to both the view line and the streak, which turns the ribbon's flat
// side to the camera. With s (10,0,0), e (10,10,0) and length 2 the width vector is (0,0,2): the
// near points are (10,0.5,-1) and (10,0.5,1), the far ones (10,9.5,-2) and (10,9.5,2).
void DrawableTracer::BuildRibbon(const float s[3], const float e[3], const float down[3], float length,
                                 float near[2][3], float far[2][3]) {
  const float d[3] = {e[0] - s[0], e[1] - s[1], e[2] - s[2]};
  float n[3] = {e[1] * d[2] - e[2] * d[1], e[2] * d[0] - e[0] * d[2], e[0] * d[1] - e[1] * d[0]};
  float norm = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
  // A streak pointing straight at or away from the eye has e parallel to d, so the product
  // vanishes and gives no direction.
  if (norm < 0.001f) {
    std::copy(down, down + 3, n);
    norm = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
  }
  const float k = norm > 0.0f ? length / norm : 0.0f;
  for (int i = 0; i < 3; ++i) {
    n[i] *= k;
    near[0][i] = s[i] + 0.05f * d[i] - 0.5f * n[i];
    near[1][i] = s[i] + 0.05f * d[i] + 0.5f * n[i];
    far[0][i] = s[i] + 0.95f * d[i] - n[i];
    far[1][i] = s[i] + 0.95f * d[i] + n[i];
  }
}

void DrawableTracer::Draw(RenderOTW* renderer, int) {
  alpha_ = std::min(alpha_, 1.0f);
  const double* camera = renderer->CameraPosition();
  const float s[3] = {static_cast<float>(position.x - camera[0]), static_cast<float>(position.y - camera[1]),
                      static_cast<float>(position.z - camera[2])};
  const float e[3] = {static_cast<float>(end_[0] - camera[0]), static_cast<float>(end_[1] - camera[1]),
                      static_cast<float>(end_[2] - camera[2])};
  const float (*rot)[3] = renderer->CameraRotation();
  const float down[3] = {rot[0][2], rot[1][2], rot[2][2]};
  float nearSide[2][3], farSide[2][3];
  BuildRibbon(s, e, down, width_ * scale, nearSide, farSide);
  ClipVertex nearV[2], farV[2], start, end;
  for (int i = 0; i < 2; ++i) {
    renderer->TransformRelativePoint(nearSide[i], &nearV[i]);
    renderer->TransformRelativePoint(farSide[i], &farV[i]);
  }
  renderer->TransformRelativePoint(s, &start);
  renderer->TransformRelativePoint(e, &end);
  // Measured at the near side points, the narrower pair in space. A translucent tracer stays a
  // ribbon at any size, since DrawThin draws with full alpha; the cap at 1 above lets the equality
  // test work.
  const bool thin = ScreenSpan(nearV[0], nearV[1]) < kThinWidth && alpha_ == 1.0f;
  if (thin) {
    DrawThin(renderer, start, end);
    return;
  }
  DrawWide(renderer, &start, &end, nearV, farV);
  lastDrawing_ = 3;
}

void DrawableTracer::DrawThin(RenderOTW* renderer, const ClipVertex& s, const ClipVertex& e) {
  const bool green = EffectGreenOffset() != 0;
  // Red goes in the lowest byte and alpha in the highest: the default colour (1, 1, 0.5) becomes
  // 0xff7fffff.
  renderer->SetColor(green ? 0xff00ff00u
                           : Byte(colour_[0]) | Byte(colour_[1]) << 8 | Byte(colour_[2]) << 16 | 0xff000000u);
  if (ScreenSpan(s, e) >= kLineSpan) {
    const double from[3] = {position.x, position.y, position.z};
    const double to[3] = {end_[0], end_[1], end_[2]};
    renderer->Render3DLine(from, to);
    lastDrawing_ = 2;
    return;
  }
  lastDrawing_ = 0;
  if (s.clipFlag != 0) return;
  renderer->PixelPoint(std::trunc(s.x), std::trunc(s.y), s.z);
  lastDrawing_ = 1;
}

void DrawableTracer::DrawWide(RenderOTW* renderer, ClipVertex* start, ClipVertex* end, ClipVertex near[2],
                              ClipVertex far[2]) const {
  const bool effects = renderer->alphaEffects != 0;
  renderer->Context().RestoreState(effects ? 15 : 1);
  const bool green = EffectGreenOffset() != 0;
  const float sideAlpha = effects ? 0.0f : 1.0f;
  for (ClipVertex* v : {&near[0], &near[1], &far[0], &far[1]}) {
    if (green) {
      Shade(v, 0.0f, 0.8f, 0.0f, sideAlpha);
    } else {
      Shade(v, 1.0f, 1.0f, 0.6f, sideAlpha);
    }
  }
  const float r = green ? 0.0f : colour_[0], g = green ? 1.0f : colour_[1], b = green ? 0.0f : colour_[2];
  Shade(start, r, g, b, effects ? alpha_ : 1.0f);
  Shade(end, r, g, b, effects ? kEndAlpha * alpha_ : 1.0f);
  // The two quads mirror each other about the centre line and so wind in opposite directions; with
  // culling on, one half would disappear.
  renderer->DrawSquare(end, &far[0], &near[0], start, Render3D::kCullNone);
  renderer->DrawSquare(end, &far[1], &near[1], start, Render3D::kCullNone);
}
