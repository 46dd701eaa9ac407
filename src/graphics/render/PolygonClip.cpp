// Render3D's triangles and quads: culling, the cuts against the near plane and the four sides of
// the view volume, and the fans that reach the rendering context.
#include <algorithm>
#include <cmath>

#include "app/ConfigVars.h"
#include "graphics/render/Render3D.h"
#include "platform/video/VideoDeviceStates.h"

namespace {

// Turns triangles and quads of transformed vertices into triangle fans, culling them by their turn
// on the screen and cutting them where they leave the view. A primitive without clip flags goes
// straight to the cull test and the fan. A flagged one is cut at the near plane, then culled, then
// cut at the sides its flags name. The cuts work in camera space, where a side plane is x or y
// equal to plus or minus depth, and give each new vertex a fresh screen position. The near cut
// comes first because the later steps rely on depths of at least 1.
constexpr int kMaxPolygon = 10;  // vertices of a working list
constexpr int kMaxInput = 5;     // grown by at most one per plane, the list holds what comes in

// The per-call store of the vertices the cuts make.
struct NewVertices {
  // The working lists hold pointers into this pool, so it has to live until DrawFan has returned.
  ClipVertex pool[Render3D::kMaxNewVertices];
  int used = 0;
  ClipVertex* Next() { return used < Render3D::kMaxNewVertices ? &pool[used++] : nullptr; }
};

// Whether a cull mode keeps the triangle (a, b, c): mode 1 keeps k <= 0, others k >= 0.
bool Kept(const ClipVertex& a, const ClipVertex& b, const ClipVertex& c, int cull) {
  if (cull == Render3D::kCullNone) return true;
  const float k = ScreenTurn(a, b, c);
  // A flat triangle, k = 0, passes in both modes, and so does a NaN turn, because the comparisons
  // are negated.
  return cull == Render3D::kCullPositive ? !(k > 0.0f) : !(k < 0.0f);
}

// The clipper's stricter test: front-facing turns the way the cull mode keeps, never flat.
bool FrontFacing(const ClipVertex& a, const ClipVertex& b, const ClipVertex& c, int cull) {
  const float k = ScreenTurn(a, b, c);
  return cull == Render3D::kCullPositive ? k < 0.0f : k > 0.0f;
}

// Blends four packed bytes one by one, so no channel carries into the next. Bytes 16 and 32 at t =
// 0.5 give 16 + 0.5 * 16 = 24. The fraction is cut off, and the clamp keeps a t slightly outside 0
// to 1 from spilling into a neighbour.
uint32_t LerpBytes(uint32_t p, uint32_t q, float t) {
  uint32_t out = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    const auto a = static_cast<float>((p >> shift) & 0xFFu), b = static_cast<float>((q >> shift) & 0xFFu);
    const float value = a + t * (b - a);
    out |= static_cast<uint32_t>(std::clamp(static_cast<int>(value), 0, 255)) << shift;
  }
  return out;
}

}  // namespace

// Cross product of the edges from b to a and from b to c, in pixels. With y growing downwards, a
// (0,0), b (1,0), c (1,1) turn clockwise on the screen and give (0-1)*(1-0) - 0 = -1, which
// kCullPositive keeps.
float ScreenTurn(const ClipVertex& a, const ClipVertex& b, const ClipVertex& c) {
  return (a.x - b.x) * (c.y - b.y) - (a.y - b.y) * (c.x - b.x);
}

// Set out->csZ before calling: the depth value is taken from it, not blended from the two ends.
void InterpolateClipAttributes(const ClipVertex& p, const ClipVertex& q, ClipVertex* out, float t) {
  out->r = p.r + t * (q.r - p.r);
  out->g = p.g + t * (q.g - p.g);
  out->b = p.b + t * (q.b - p.b);
  out->a = p.a + t * (q.a - p.a);
  out->u = p.u + t * (q.u - p.u);
  out->v = p.v + t * (q.v - p.v);
  out->DepthValue() = 0.001f * out->csZ;
  out->specular = LerpBytes(p.specular, q.specular, t);
}

void Render3D::IntersectNear(const ClipVertex& p, const ClipVertex& q, ClipVertex* out) const {
  // Solves depth = 1 along the edge. For depths 0.5 and 2.5, t = 0.5 / 2 = 0.25. The ends must lie
  // on opposite sides of the plane, which also keeps the divisor from being zero.
  const float t = (1.0f - p.csZ) / (q.csZ - p.csZ);
  out->csX = p.csX + t * (q.csX - p.csX);
  out->csY = p.csY + t * (q.csY - p.csY);
  // Stored as exactly 1 rather than computed, so the side tests below can compare with 1 and the
  // projection needs no division.
  out->csZ = 1.0f;
  // The cut point may still lie beyond a side, so its flags are worked out afresh for the cuts
  // that follow.
  out->clipFlag = 0;
  if (std::fabs(out->csX) > 1.0f) out->clipFlag |= out->csX > 1.0f ? ClipFlag::right : ClipFlag::left;
  if (std::fabs(out->csY) > 1.0f) out->clipFlag |= out->csY > 1.0f ? ClipFlag::bottom : ClipFlag::top;
  out->x = out->csX * scaleX + shiftX;
  out->y = out->csY * scaleY + shiftY;
  if (g_bZBuffer) {
    if ((g_nZBufferTest & 2) != 0) {
      out->z = 1.0f;
    } else if ((g_nZBufferTest & 1) != 0) {
      out->z = 0.0f;
    }
    out->Rhw() = 1.0f;
  }
  InterpolateClipAttributes(p, q, out, t);
}

// Expects csX, csY and csZ to be set. Its callers run after the near cut, so the division by depth
// does not meet zero.
void Render3D::ProjectCut(ClipVertex* out) const {
  const float depth = out->csZ;
  out->x = out->csX / depth * scaleX + shiftX;
  out->y = out->csY / depth * scaleY + shiftY;
  if (g_bZBuffer) {
    if ((g_nZBufferTest & 2) != 0) {
      out->z = depth;
    } else if ((g_nZBufferTest & 1) != 0) {
      // The same curve as 1 - 1/depth in Project, so cut and uncut vertices agree: depth 1 gives 0
      // and depth 4 gives 0.75.
      out->z = (depth - 1.0f) / depth;
    }
    out->Rhw() = 1.0f;
  }
}

namespace {

// The point at t on the edge from p to q.
void Along(const ClipVertex& p, const ClipVertex& q, float t, ClipVertex* out) {
  out->csX = p.csX + t * (q.csX - p.csX);
  out->csY = p.csY + t * (q.csY - p.csY);
  out->csZ = p.csZ + t * (q.csZ - p.csZ);
}

int SideFlags(const ClipVertex& v) {
  // A point exactly on a side plane counts as inside.
  if (!(std::fabs(v.csX) > v.csZ)) return 0;
  return v.csX > v.csZ ? ClipFlag::right : ClipFlag::left;
}

}  // namespace

void Render3D::IntersectBottom(const ClipVertex& p, const ClipVertex& q, ClipVertex* out) const {
  // Solves y = depth along the edge. From y 3, depth 1 to y 0, depth 2, t = 2 / (1 + 3) = 0.5, and
  // the new point has y and depth both 1.5.
  const float t = (p.csY - p.csZ) / ((q.csZ - p.csZ) - (q.csY - p.csY));
  Along(p, q, t, out);
  // Top and bottom are cut before right and left, so the new point must carry its own side flags
  // or the later cuts would miss it.
  out->clipFlag = SideFlags(*out);
  ProjectCut(out);
  InterpolateClipAttributes(p, q, out, t);
}

void Render3D::IntersectTop(const ClipVertex& p, const ClipVertex& q, ClipVertex* out) const {
  // The mirror case, y = -depth: t is (depth + y) at p over the fall of that sum from p to q.
  const float t = (p.csZ + p.csY) / (-(q.csZ - p.csZ) - (q.csY - p.csY));
  Along(p, q, t, out);
  out->clipFlag = SideFlags(*out);
  ProjectCut(out);
  InterpolateClipAttributes(p, q, out, t);
}

void Render3D::IntersectRight(const ClipVertex& p, const ClipVertex& q, ClipVertex* out) const {
  const float t = (p.csX - p.csZ) / ((q.csZ - p.csZ) - (q.csX - p.csX));
  Along(p, q, t, out);
  // No flag is left to set: the point lies on one side plane, and top and bottom were dealt with
  // before this cut.
  out->clipFlag = 0;
  ProjectCut(out);
  InterpolateClipAttributes(p, q, out, t);
}

void Render3D::IntersectLeft(const ClipVertex& p, const ClipVertex& q, ClipVertex* out) const {
  const float t = (p.csZ + p.csX) / (-(q.csZ - p.csZ) - (q.csX - p.csX));
  Along(p, q, t, out);
  out->clipFlag = 0;
  ProjectCut(out);
  InterpolateClipAttributes(p, q, out, t);
}

void Render3D::DrawFan(ClipVertex* const* vertices, int count) {
  const ContextQLR::VertexRecord* records[kMaxPolygon];
  count = std::min(count, kMaxPolygon);
  for (int i = 0; i < count; ++i) records[i] = vertices[i];
  context.DrawVertexList(platform::video::Primitive::triangleFan, 6, count, records);
}

void Render3D::ClipAndDrawPolygon(ClipVertex* const* vertices, int count, int cull, bool skipSidePlanes) {
  if (count < 3) return;
  if (count > kMaxInput) {
    ++droppedPolygons_;
    return;
  }
  // The OR tells which planes need a cut at all, the AND whether one plane has every vertex beyond
  // it.
  int all = 0, common = ~0;
  for (int i = 0; i < count; ++i) {
    all |= vertices[i]->clipFlag;
    common &= vertices[i]->clipFlag;
  }
  if (common != 0) return;  // wholly beyond one plane

  NewVertices made;
  ClipVertex* lists[2][kMaxPolygon];
  ClipVertex** in = lists[0];
  ClipVertex** out = lists[1];
  std::copy(vertices, vertices + count, in);
  int n = count;
  using Cut = void (Render3D::*)(const ClipVertex&, const ClipVertex&, ClipVertex*) const;
  // Walks the edges (last, first), (first, second), ...: the crossing of the plane where one end
  // lies beyond it, then each end that does not. False when the store ran out.
  const auto cut = [&](int flag, Cut intersect) {
    int m = 0;
    // Starting from the last vertex takes in the closing edge and keeps the vertices in order.
    const ClipVertex* previous = in[n - 1];
    for (int i = 0; i < n; ++i) {
      ClipVertex* current = in[i];
      if (((previous->clipFlag ^ current->clipFlag) & flag) != 0) {
        ClipVertex* v = made.Next();
        if (v == nullptr || m == kMaxPolygon) return false;
        (this->*intersect)(*previous, *current, v);
        // A near cut can land beyond a side that no original vertex was flagged for; without this
        // the loop over the sides would skip that plane.
        all |= v->clipFlag;
        out[m++] = v;
      }
      if ((current->clipFlag & flag) == 0) {
        if (m == kMaxPolygon) return false;
        out[m++] = current;
      }
      previous = current;
    }
    n = m;
    // The result becomes the input of the next step, and the old list its scratch space.
    std::swap(in, out);
    return true;
  };

  if ((all & ClipFlag::nearPlane) != 0) {
    if (!cut(ClipFlag::nearPlane, &Render3D::IntersectNear)) {
      ++droppedPolygons_;
      return;
    }
    // Two vertices or fewer enclose no area, so there is nothing to draw and nothing to count as
    // dropped.
    if (n <= 2) return;
  }
  if (cull != kCullNone) {
    // Only the front-facing run of the fan from the first vertex remains.
    int first = 1;
    while (first + 1 < n && !FrontFacing(*in[0], *in[first], *in[first + 1], cull)) ++first;
    // With five vertices the fan is (0,1,2), (0,2,3), (0,3,4). If just the middle one faces front,
    // first is 2 and the list becomes 0, 2, 3. If none does, the polygon goes here.
    if (first + 1 >= n) return;
    int m = 0;
    out[m++] = in[0];
    out[m++] = in[first];
    // Stops at the first triangle that turns the wrong way; anything after it is left out, even if
    // it faces front again.
    for (int j = first; j + 1 < n && FrontFacing(*in[0], *in[j], *in[j + 1], cull); ++j) out[m++] = in[j + 1];
    n = m;
    std::swap(in, out);
    if (n <= 2) return;
  }
  if (!skipSidePlanes) {
    const struct {
      int flag;
      Cut intersect;
    } sides[] = {{ClipFlag::bottom, &Render3D::IntersectBottom},
                 {ClipFlag::top, &Render3D::IntersectTop},
                 {ClipFlag::right, &Render3D::IntersectRight},
                 {ClipFlag::left, &Render3D::IntersectLeft}};
    for (const auto& side : sides) {
      if ((all & side.flag) == 0) continue;
      if (!cut(side.flag, side.intersect)) {
        ++droppedPolygons_;
        return;
      }
      if (n <= 2) return;
    }
  }
  DrawFan(in, n);
}

void Render3D::DrawTriangle(ClipVertex* a, ClipVertex* b, ClipVertex* c, int cull, bool skipSidePlanes) {
  if ((a->clipFlag | b->clipFlag | c->clipFlag) != 0) {
    // All three corners beyond one plane means no part can be visible.
    if ((a->clipFlag & b->clipFlag & c->clipFlag) != 0) return;
    ClipVertex* const triangle[3] = {a, b, c};
    ClipAndDrawPolygon(triangle, 3, cull, skipSidePlanes);
    return;
  }
  if (!Kept(*a, *b, *c, cull)) return;
  ClipVertex* const fan[3] = {a, b, c};
  DrawFan(fan, 3);
}

// Splits the quad along the diagonal a-c into (a,b,c) and (a,c,d). Each half is clipped only if
// one of its own corners is flagged. With just b outside, the first half goes to the clipper and
// the second takes the plain path below.
void Render3D::DrawSquare(ClipVertex* a, ClipVertex* b, ClipVertex* c, ClipVertex* d, int cull, bool skipSidePlanes1,
                          bool skipSidePlanes2) {
  bool firstDone = false, secondDone = false;
  if ((a->clipFlag | b->clipFlag | c->clipFlag | d->clipFlag) != 0) {
    if ((a->clipFlag & b->clipFlag & c->clipFlag & d->clipFlag) != 0) return;
    if ((a->clipFlag | b->clipFlag | c->clipFlag) != 0) {
      ClipVertex* const first[3] = {a, b, c};
      ClipAndDrawPolygon(first, 3, cull, skipSidePlanes1);
      firstDone = true;
    }
    if ((a->clipFlag | c->clipFlag | d->clipFlag) != 0) {
      ClipVertex* const second[3] = {a, c, d};
      ClipAndDrawPolygon(second, 3, cull, skipSidePlanes2);
      secondDone = true;
    }
    if (firstDone && secondDone) return;
  }
  const bool first = !firstDone && Kept(*a, *b, *c, cull);
  const bool second = !secondDone && Kept(*a, *c, *d, cull);
  // Both halves go out as one four-vertex fan only when neither was clipped and both pass the
  // cull; otherwise the surviving half is drawn alone.
  if (first && second) {
    ClipVertex* const fan[4] = {a, b, c, d};
    DrawFan(fan, 4);
  } else if (first) {
    ClipVertex* const fan[3] = {a, b, c};
    DrawFan(fan, 3);
  } else if (second) {
    ClipVertex* const fan[3] = {a, c, d};
    DrawFan(fan, 3);
  }
}
