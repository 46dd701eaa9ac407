// The trail's drawing: the camera-facing ribbon through the points, faded and widened by age, the
// cross-section discs of wide ribbons, the fly-through billboard and the thin lines.
#include <algorithm>
#include <cmath>
#include <tuple>

#include "graphics/device/ClipFlags.h"
#include "graphics/device/Texture.h"
#include "graphics/loader/TimeManager.h"
#include "graphics/otw/RenderOTW.h"
#include "graphics/sprites/Drawable2DTextures.h"
#include "graphics/sprites/DrawableTrail.h"
#include "graphics/sprites/SpriteRandom.h"
#include "graphics/sprites/TrailKinds.h"

namespace {

constexpr int kBlinkingKind = 16;
// Alpha factor of the odd segments of the blinking kind.
constexpr float kBlinkFactor = 0.2f;
constexpr float kFlicker = 0.08f;
// Cosine of about 30 degrees: the most the view may turn away from the trail's line for a
// fly-through.
constexpr float kAlongTrail = 0.87f;
constexpr float kBillboardAhead = 25.0f, kBillboardAtPoint = 20.0f, kBillboardJitter = 3.0f;
// Half the billboard's side, as a multiple of the trail's half width.
constexpr float kBillboardHalf = 1.8f;
// Across a disc: the alpha factor t of each ring vertex is squared.
constexpr float kDiscT[9] = {0.0f, 0.175f, 0.35f, 0.525f, 0.7f, 0.7f, 0.525f, 0.35f, 0.175f};
// The fog word that HazeAlpha gives for no haze.
constexpr uint32_t kNoFog = 0xff000000u;

float Dot(const float a[3], const float b[3]) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
float Length(const float a[3]) { return std::sqrt(Dot(a, a)); }
void Cross(const float a[3], const float b[3], float out[3]) {
  out[0] = a[1] * b[2] - a[2] * b[1];
  out[1] = a[2] * b[0] - a[0] * b[2];
  out[2] = a[0] * b[1] - a[1] * b[0];
}

// Takes a camera-relative point. The alpha of 1 is a starting value that the drawing methods
// replace once the fade is known.
void Place(RenderOTW* renderer, const float p[3], const float colour[3], ClipVertex* v) {
  renderer->TransformRelativePoint(p, v);
  v->r = colour[0];
  v->g = colour[1];
  v->b = colour[2];
  v->a = 1.0f;
  v->specular = kNoFog;
}

// 2 max(|dx|, |dy|) + min(|dx|, |dy|) between two screen points; 0 when either is behind the
// near plane.
float ScreenWidth(const ClipVertex& a, const ClipVertex& b) {
  // A zero width also keeps such a point from getting a centre, ring or billboard.
  if (((a.clipFlag | b.clipFlag) & ClipFlag::nearPlane) != 0) return 0.0f;
  const float dx = std::fabs(a.x - b.x), dy = std::fabs(a.y - b.y);
  return 2.0f * std::max(dx, dy) + std::min(dx, dy);
}

void BuildRing(RenderOTW* renderer, const float b[3], const float n[3], const float d[3], float w,
               const float colour[3], ClipVertex* ring) {
  float nd[3];
  // With n across the trail and d along it, this gives the second axis of the disc's plane.
  Cross(n, d, nd);
  const float (*directions)[2] = TrailRingDirections();
  constexpr float kScale[3] = {0.85f, 0.85f, 0.9f};
  for (int k = 0; k < 9; ++k) {
    float minus[3], plus[3];
    for (int i = 0; i < 3; ++i) {
      // The scale is applied per world axis, not per ring axis, and keeps the disc somewhat inside
      // the ribbon's edges.
      const float offset = w * (nd[i] * directions[k][0] + n[i] * directions[k][1]) * kScale[i];
      minus[i] = b[i] - offset;
      plus[i] = b[i] + offset;
    }
    // Each direction gives two opposite vertices, stored nine places apart; DrawDisc relies on
    // this order for both its neighbours and its alpha table.
    Place(renderer, minus, colour, &ring[k]);
    Place(renderer, plus, colour, &ring[k + 9]);
    const float c = directions[k][1], s = directions[k][0];
    // The texture's centre lies on the trail point and its edges on the ring: a direction of (0,
    // 1) gives u = 0 on the minus side and u = 1 on the plus side, both with v = 0.5.
    ring[k].u = 0.5f - 0.5f * c;
    ring[k].v = 0.5f - 0.5f * s;
    ring[k + 9].u = 0.5f + 0.5f * c;
    ring[k + 9].v = 0.5f + 0.5f * s;
  }
}

// True when the camera (at the origin) is inside the trail at b and looks along it.
bool FliesThrough(const float b[3], const float a[3], const float d[3], float w, const float forward[3]) {
  // The absolute value accepts flight in either direction along the trail.
  if (std::fabs(Dot(forward, d)) < kAlongTrail) return false;
  const float along = Dot(b, d);
  // Removing the part of b along the trail leaves the offset of the trail's line from the camera.
  // At a half width of 10 feet, 14 feet off still counts as inside and 15 does not.
  const float off[3] = {b[0] - along * d[0], b[1] - along * d[1], b[2] - along * d[2]};
  if (!(Length(off) < std::sqrt(2.0f) * w)) return false;
  // At least one end of the segment must be a foot or more ahead of the camera.
  return Dot(b, forward) >= 1.0f || Dot(a, forward) >= 1.0f;
}

void BuildBillboard(RenderOTW* renderer, const float b[3], float w, const DrawableTrail::DrawState& s,
                    ClipVertex* corners) {
  float c[3];
  // A point at least 20 feet ahead carries the billboard itself; for a nearer one, or one behind,
  // it is put 25 feet straight ahead of the camera.
  const bool atPoint = Dot(b, s.forward) >= kBillboardAtPoint;
  // The jitter is drawn anew on each call and shifts the centre, so the billboard shakes as a
  // whole and keeps its shape.
  const float jx = sprite_random::Between(-kBillboardJitter, kBillboardJitter);
  const float jy = sprite_random::Between(-kBillboardJitter, kBillboardJitter);
  for (int i = 0; i < 3; ++i) {
    c[i] = (atPoint ? b[i] : kBillboardAhead * s.forward[i]) + jx * s.side[i] + jy * s.up[i];
  }
  const float half = kBillboardHalf * w;
  // The corners go round the square, from minus side and up, so that DrawBillboard can fan them
  // about the centre in slot 4.
  constexpr float kCorner[4][2] = {{-1, 1}, {1, 1}, {1, -1}, {-1, -1}};
  constexpr float white[3] = {1.0f, 1.0f, 1.0f};
  for (int k = 0; k < 4; ++k) {
    float p[3];
    for (int i = 0; i < 3; ++i) p[i] = c[i] + half * (kCorner[k][0] * s.side[i] + kCorner[k][1] * s.up[i]);
    Place(renderer, p, white, &corners[k]);
    corners[k].u = 0.5f + 0.5f * kCorner[k][0];
    corners[k].v = 0.5f - 0.5f * kCorner[k][1];
  }
  Place(renderer, c, white, &corners[4]);
  corners[4].u = corners[4].v = 0.5f;
}

}  // namespace

void DrawableTrail::BuildTrailSegment(RenderOTW* renderer, const float b[3], const float a[3], float w,
                                      const DrawState& s, PointGeometry* g) {
  float d[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
  // Two points at the same place give no direction; the camera's forward axis is used, which also
  // keeps the division by dl below from being one by zero.
  if (Length(d) == 0.0f) std::copy(s.forward, s.forward + 3, d);
  float side[3];
  // Perpendicular to both the line of sight and the trail, which turns the ribbon's flat side to
  // the camera.
  Cross(b, d, side);
  float length = Length(side);
  // Seen end on, the trail has no such direction, so the camera's side axis is taken, already of
  // unit length.
  if (length < 1e-5f) {
    std::copy(s.side, s.side + 3, side);
    length = 1.0f;
  }
  const float n[3] = {side[0] / length, side[1] / length, side[2] / length};
  const float minus[3] = {b[0] - n[0] * w, b[1] - n[1] * w, b[2] - n[2] * w};
  const float plus[3] = {b[0] + n[0] * w, b[1] + n[1] * w, b[2] + n[2] * w};
  Place(renderer, minus, s.colour, &g->pair[0]);
  Place(renderer, plus, s.colour, &g->pair[1]);
  Place(renderer, b, s.colour, &g->centre);
  if (s.flicker) {
    // Each channel of the two edge vertices gets its own value between 0.92 and 1, while the
    // centre keeps the state's white.
    for (ClipVertex& v : g->pair) {
      v.r = 1.0f - sprite_random::Between(0.0f, kFlicker);
      v.g = 1.0f - sprite_random::Between(0.0f, kFlicker);
      v.b = 1.0f - sprite_random::Between(0.0f, kFlicker);
    }
  }
  // v runs across the ribbon; u runs along it and is set per segment in DrawSegment.
  g->pair[0].v = 0.0f;
  g->pair[1].v = 1.0f;
  g->centre.v = 0.5f;
  g->screenWidth = ScreenWidth(g->pair[0], g->pair[1]);
  // The measure is at least twice the real distance: a pair 10 pixels apart along one screen axis
  // already counts as 20.
  g->hasCentre = g->screenWidth >= kCentreWidth;
  // The geometry is reused from point to point, so flags of an earlier point must not remain.
  g->hasRing = g->hasBillboard = false;
  if (s.texture == nullptr || s.green) return;
  const float dl = Length(d);
  const float dn[3] = {d[0] / dl, d[1] / dl, d[2] / dl};
  if (g->screenWidth >= kDiscWidth) {
    BuildRing(renderer, b, n, dn, w, s.colour, g->ring);
    g->hasRing = true;
  }
  if (g->screenWidth >= kBillboardWidth && FliesThrough(b, a, dn, w, s.forward)) {
    BuildBillboard(renderer, b, w, s, g->billboard);
    g->hasBillboard = true;
  }
}

// An untextured trail takes the kind's colour, or in green mode about the mean of its channels as
// pure green. A textured one is white when lightMode is set; otherwise each channel is the larger
// of light and brightness: light (0.3, 0.4, 0.5) with brightness 0.45 gives (0.45, 0.45, 0.5). The
// light is thus a floor that an ageing trail cannot fall below.
void DrawableTrail::ColourFor(const DrawState& s, float brightness, float out[3]) {
  const TrailKind& k = *s.kind;
  if (s.texture == nullptr) {
    if (s.green) {
      out[0] = out[2] = 0.0f;
      out[1] = 0.33f * (k.litColor[0] + k.litColor[1] + k.litColor[2]);
      return;
    }
    std::copy(k.litColor, k.litColor + 3, out);
    return;
  }
  if (k.lightMode != 0.0f) {
    out[0] = out[1] = out[2] = 1.0f;
    return;
  }
  float light[3];
  TrailLightColor(light);
  for (int c = 0; c < 3; ++c) out[c] = std::max(light[c], brightness);
}

void DrawableTrail::SelectStates(RenderOTW* renderer, const DrawState& s) {
  ContextQLR& context = renderer->Context();
  if (s.texture == nullptr) {
    context.RestoreState(renderer->smoothShading != 0 ? 15 : 0);
    return;
  }
  const bool batching = context.IsAlphaBatching();
  // With alpha effects off, state 13 is used whether or not the context is batching. The filter
  // settings below are applied only outside a batch.
  context.RestoreState(renderer->alphaEffects == 0 ? 13 : batching ? 83 : 29);
  if (renderer->bilinearFilter != 0 && !batching) {
    context.SetState(1, 0x2000);
    context.SetState(5, 1);
  }
  context.SelectTexture(s.texture->handle.get());
}

bool DrawableTrail::StartDraw(RenderOTW* renderer, DrawState* s, float* alpha, float* brightness) {
  // Cleared before the early returns, so a trail that draws nothing reports zero counts.
  last_ = DrawCounts{};
  // A ribbon needs two points.
  if (head == nullptr || head->next == nullptr) return false;
  s->kind = KindOrLog();
  if (s->kind == nullptr) return false;
  const TrailKind& k = *s->kind;
  s->green = EffectGreenOffset() != 0;
  const Texture* texture = renderer->ObjectTextures() && !s->green ? TrailTexture(k.texture) : nullptr;
  s->texture = texture;
  s->flicker = texture != nullptr && k.lightMode != 0.0f;
  const uint32_t now = TheTimeManager.currentTime;
  // The times are unsigned, so a head later than now would wrap to a huge age; it counts as new
  // instead. With a start alpha of 0.8 and a fade of 0.0002 per ms, a head 1,000 ms old has 0.6.
  const float age = now > head->time ? static_cast<float>(now - head->time) : 0.0f;
  *alpha = k.startAlpha - age * k.alphaFade;
  // Older points only lose more alpha, so once the head has faded the whole trail has, and its
  // points are released unless they are to be kept.
  if (*alpha < kFadedAlpha) {
    if (keepPoints == 0) TrimTrail(0);
    return false;
  }
  *brightness = std::min(k.startBrightness - age * k.brightnessFade, 1.0f);
  ColourFor(*s, *brightness, s->colour);
  const float (*rot)[3] = renderer->CameraRotation();
  for (int i = 0; i < 3; ++i) {
    s->forward[i] = rot[i][0];
    s->side[i] = rot[i][1];
    // The third column of the camera's rotation points down, hence the sign.
    s->up[i] = -rot[i][2];
    s->camera[i] = renderer->CameraPosition()[i];
  }
  return true;
}

// Walks from the head to older points, carrying alpha, brightness and radius along and ageing them
// by each stored gap. Two geometry buffers are swapped, so each point is built once: as the older
// end of one segment, then as the newer end of the next.
void DrawableTrail::Draw(RenderOTW* renderer, int) {
  DrawState s;
  float alpha = 0.0f, brightness = 0.0f;
  if (!StartDraw(renderer, &s, &alpha, &brightness)) return;
  const TrailKind& k = *s.kind;
  SelectStates(renderer, s);
  const auto relative = [&s](const TrailPoint& p, float out[3]) {
    out[0] = static_cast<float>(p.x - s.camera[0]);
    out[1] = static_cast<float>(p.y - s.camera[1]);
    out[2] = static_cast<float>(p.z - s.camera[2]);
  };
  PointGeometry geometry[2];
  PointGeometry* newer = &geometry[0];
  PointGeometry* older = &geometry[1];
  float b[3], a[3];
  relative(*head, b);
  relative(*head->next, a);
  float r = k.startRadius;
  BuildTrailSegment(renderer, b, a, scale * r, s, newer);
  // Other colours do not depend on brightness, so they are worked out once in StartDraw.
  const bool fadesBrightness = s.texture != nullptr && k.lightMode == 0.0f;
  float newerAlpha = alpha;
  segmentNumber_ = 0;
  TrailPoint* previous = head;
  for (TrailPoint* p = head->next; p != nullptr; previous = p, p = p->next) {
    const auto gap = static_cast<float>(p->time);
    alpha -= gap * k.alphaFade;
    // The radius is kept in unscaled feet and multiplied by scale only when used. A gap of 500 ms
    // at a growth of 0.01 adds 5 feet, up to maxRadius.
    r = std::min(r + gap * k.radiusGrowth, k.maxRadius);
    if (fadesBrightness) {
      brightness -= gap * k.brightnessFade;
      // Must come before the point is built, since its vertices copy the colour.
      ColourFor(s, brightness, s.colour);
    }
    std::copy(b, b + 3, a);
    relative(*p, b);
    BuildTrailSegment(renderer, b, a, scale * r, s, older);
    const bool faded = alpha < kFadedAlpha;
    if (faded) alpha = kFadedAlpha;
    // DrawSegment takes the far end of the last segment to zero alpha, so the ribbon ends without
    // a hard edge.
    const bool lastSegment = faded || p->next == nullptr;
    DrawSegment(renderer, s, *previous, *p, newer, older, newerAlpha, alpha, p == head->next, lastSegment);
    last_.tailRadius = r;
    if (faded) {
      if (keepPoints == 0) {
        // The faded point itself stays as the end of the chain, because the segment leading to it
        // is still partly visible; only what lies beyond it goes.
        ReleaseFrom(p->next);
        p->next = nullptr;
      }
      break;
    }
    newerAlpha = alpha;
    std::swap(newer, older);
  }
}

void DrawableTrail::DrawSegment(RenderOTW* renderer, const DrawState& s, const TrailPoint& newerPoint,
                                const TrailPoint& olderPoint, PointGeometry* newer, PointGeometry* older,
                                float newerAlpha, float olderAlpha, bool first, bool last) {
  // Segments are counted from the head, so each added point turns odd segments into even ones and
  // the trail blinks as it grows.
  const float factor = kind == kBlinkingKind && segmentNumber_ % 2 == 1 ? kBlinkFactor : 1.0f;
  ++segmentNumber_;
  const float an = newerAlpha * factor, ao = last ? 0.0f : olderAlpha * factor;
  // Both ends must be thin, and an end behind the near plane counts as thin because its width is
  // 0. The line has a single colour and takes the newer end's alpha.
  if (s.texture == nullptr && newer->screenWidth < kLineWidth && older->screenWidth < kLineWidth) {
    const auto byte = [](float v) { return static_cast<uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f); };
    renderer->SetColor(byte(s.colour[0]) | byte(s.colour[1]) << 8 | byte(s.colour[2]) << 16 | byte(an) << 24);
    // The line is drawn from world positions, unlike the ribbon, whose vertices are relative to
    // the camera.
    const double from[3] = {newerPoint.x, newerPoint.y, newerPoint.z};
    const double to[3] = {olderPoint.x, olderPoint.y, olderPoint.z};
    renderer->Render3DLine(from, to);
    ++last_.lines;
    return;
  }
  const float repeat = s.kind->textureRepeat;
  // Set for each segment, since this geometry was the older end of the previous one and still
  // carries that end's u.
  for (ClipVertex* v : {&newer->pair[0], &newer->pair[1], &newer->centre}) {
    v->a = an;
    v->u = 0.0f;
  }
  for (ClipVertex* v : {&older->pair[0], &older->pair[1], &older->centre}) {
    v->a = ao;
    v->u = repeat;
  }
  DrawRibbon(renderer, newer, older);
  ++last_.segments;
  // A point's disc and billboard are drawn when it is the older end, so the newer end is included
  // only in the first segment; otherwise they would be drawn twice.
  for (const auto& [g, alpha, drawn] : {std::tuple{newer, an, first}, std::tuple{older, ao, true}}) {
    if (!drawn) continue;
    if (g->hasRing) {
      DrawDisc(renderer, g, alpha);
      ++last_.discs;
    }
    if (g->hasBillboard) {
      DrawBillboard(renderer, s, g, alpha);
      ++last_.billboards;
    }
  }
}

void DrawableTrail::DrawRibbon(RenderOTW* renderer, PointGeometry* newer, PointGeometry* older) {
  ClipVertex* n = newer->pair;
  ClipVertex* o = older->pair;
  // If either end is wide, the ribbon is split lengthwise into two strips. The centre vertex is
  // built for each point, so the narrow end has one to join as well.
  if (!newer->hasCentre && !older->hasCentre) {
    renderer->DrawSquare(&n[0], &n[1], &o[1], &o[0], Render3D::kCullNone);
    return;
  }
  renderer->DrawSquare(&n[0], &newer->centre, &older->centre, &o[0], Render3D::kCullNone);
  renderer->DrawSquare(&newer->centre, &n[1], &o[1], &older->centre, Render3D::kCullNone);
}

void DrawableTrail::DrawDisc(RenderOTW* renderer, PointGeometry* g, float alpha) {
  constexpr int kRing = PointGeometry::kRing;
  for (int i = 0; i < kRing; ++i) {
    ClipVertex& v = g->ring[i];
    const float t = kDiscT[i % 9];
    // The table repeats after nine, so opposite vertices fade alike: an alpha of 0.8 leaves 0.392
    // where t is 0.7 and nothing where t is 0. Vertices behind the near plane are made fully
    // transparent.
    v.a = (v.clipFlag & ClipFlag::nearPlane) != 0 ? 0.0f : t * t * alpha;
  }
  // A copy, so that the ribbon's own vertex keeps its texture coordinates.
  ClipVertex centre = g->centre;
  centre.a = alpha;
  centre.u = centre.v = 0.5f;
  for (int i = 0; i < kRing; ++i) {
    renderer->DrawTriangle(&centre, &g->ring[i], &g->ring[(i + 1) % kRing], Render3D::kCullNone);
  }
}

void DrawableTrail::DrawBillboard(RenderOTW* renderer, const DrawState& s, PointGeometry* g, float alpha) {
  const Texture* flare = EffectTexture(s.kind->flareTexture, false);
  renderer->Context().SelectTexture(flare != nullptr ? flare->handle.get() : nullptr);
  const float a = std::clamp(alpha, 0.0f, 1.0f);
  for (ClipVertex& v : g->billboard) v.a = a;
  ClipVertex* c = g->billboard;
  for (int k = 0; k < 4; ++k) renderer->DrawTriangle(&c[4], &c[k], &c[(k + 1) % 4], Render3D::kCullNone);
  // The ribbons and discs that follow expect the trail's texture to be selected. It is not null
  // here, since billboards are built only for textured trails.
  renderer->Context().SelectTexture(s.texture->handle.get());
}
