// The blackout of high g: a 12-sided ring closing in from the screen's edge, solid outside its
// inner edge and fading over a tenth of the screen to its middle.
#include "app/ConfigVars.h"
#include "graphics/otw/RenderOTW.h"

namespace {

constexpr int kRingPoints = 13;  // the last repeats the first
// At factor 1 the ring touches the viewport's corners and passes outside its edges, so no part of
// the picture lies beyond it.
constexpr float kRing[kRingPoints][2] = {{0.5f, 1.2f},   {1.0f, 1.0f},   {1.2f, 0.5f},  {1.2f, -0.5f}, {1.0f, -1.0f},
                                         {0.5f, -1.2f},  {-0.5f, -1.2f}, {-1.0f, -1.0f}, {-1.2f, -0.5f}, {-1.2f, 0.5f},
                                         {-1.0f, 1.0f},  {-0.5f, 1.2f},  {0.5f, 1.2f}};

}  // namespace

// Factor 0 puts all the points on the middle of the screen, which closes the ring.
void RenderOTW::BlackoutRing(float factor, float alpha, ClipVertex ring[kRingPoints]) const {
  const float r = static_cast<float>(blackoutColour & 0xFF) / 255.0f;
  const float g = static_cast<float>((blackoutColour >> 8) & 0xFF) / 255.0f;
  const float b = static_cast<float>((blackoutColour >> 16) & 0xFF) / 255.0f;
  for (int k = 0; k < kRingPoints; ++k) {
    ClipVertex& v = ring[k];
    v.x = kRing[k][0] * factor * scaleX + shiftX;
    v.y = kRing[k][1] * factor * scaleY + shiftY;
    v.z = 0.0f;
    v.Rhw() = 1.0f;
    v.DepthValue() = 0.0f;
    v.r = r;
    v.g = g;
    v.b = b;
    v.a = alpha;
    v.u = v.v = 0.0f;
    v.specular = 0xFFFFFFFFu;
  }
}

void RenderOTW::DrawBlackout() {
  if (blackoutOuter <= 0.0f) return;
  float l, t, r, b;
  GetViewport(&l, &t, &r, &b);
  context.StartFrame();
  SetViewport(-1.0f, 1.0f, 1.0f, -1.0f);
  ClipVertex outer[kRingPoints], inner[kRingPoints], centre[kRingPoints];
  BlackoutRing(1.0f, blackoutAlpha, outer);
  BlackoutRing(1.0f - blackoutInner, blackoutAlpha, inner);
  const auto band = [this](ClipVertex* from, ClipVertex* to) {
    for (int k = 0; k + 1 < kRingPoints; ++k) {
      ClipVertex* quad[4] = {&from[k], &from[k + 1], &to[k + 1], &to[k]};
      DrawPolygon2D(quad, 4);
    }
  };
  // With inner at 0 or less, the inner ring would lie on or outside the outer one, so there is no
  // solid band to draw.
  if (blackoutInner > 0.0f) {
    context.RestoreState(0);
    band(outer, inner);
  }
  // The fade ends at alpha 0 until outer passes 1. Then the centre ring has shrunk to a point and
  // its alpha rises instead: level 0.95 gives outer 1.045 and alpha 0.45, and level 1 gives alpha
  // 1.
  float reach = blackoutOuter, a = 0.0f;
  if (reach > 1.0f) {
    a = (reach - 1.0f) / 0.1f;
    reach = 1.0f;
  }
  BlackoutRing(1.0f - reach, a, centre);
  context.RestoreState(15);
  band(inner, centre);
  context.FinishFrame();
  // The caller's viewport, which DrawScene may use narrowed, comes back once the pass is finished.
  SetViewport(l, t, r, b);
}
