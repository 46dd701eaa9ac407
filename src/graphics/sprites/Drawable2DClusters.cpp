// The puff clusters: groups of small screen-space squares placed from the cluster tables, which
// make smoke and fire look like many puffs. Effect-texture clusters clip their puffs at the
// viewport; atlas clusters draw only the puffs wholly inside it.
#include <algorithm>
#include <cmath>

#include "app/ConfigVars.h"
#include "graphics/device/Texture.h"
#include "graphics/otw/RenderOTW.h"
#include "graphics/sprites/Drawable2D.h"
#include "graphics/sprites/Drawable2DTextures.h"
#include "graphics/sprites/EffectShapes.h"
#include "graphics/sprites/SpriteRandom.h"

using namespace sprite_flags;

namespace {

// What both kinds of cluster measure first: the centre on the screen, its half-size in pixels,
// the distance factor and the puffs' base size and spread.
struct ClusterFrame {
  // csZ of this vertex is the depth for the whole cluster, as PlacePuff copies it into each
  // corner.
  ClipVertex centre;
  float f = 1.0f, base = 0.0f, spread = 0.0f;
};

bool MeasureCluster(RenderOTW* renderer, const Tpoint& position, float size, float scaleFactor, bool nearKind,
                    ClusterFrame* out) {
  const double p[3] = {position.x, position.y, position.z};
  renderer->TransformPoint(p, &out->centre);
  const float d = out->centre.csZ;
  if (d < 1.0f) return false;
  const float (*cam)[3] = renderer->CameraRotation();
  const float h = scaleFactor * size;
  // A second point, one scaled size along the camera's side axis, is projected too; its horizontal
  // distance from the centre gives the half-size g in pixels.
  const double side[3] = {p[0] - cam[0][1] * h, p[1] - cam[1][1] * h, p[2] - cam[2][1] * h};
  ClipVertex edge;
  renderer->TransformPoint(side, &edge);
  const float g = std::fabs(edge.x - out->centre.x);
  // A near kind keeps f at 1, so distance neither shrinks its spread nor changes its base.
  if (!nearKind) out->f = EffectDistanceFactor(d, EffectDetail());
  // With g = 100 and f = 0.5, base is 40 + 0.3 = 40.3 pixels and spread is 0.25 * 100 = 25; at f =
  // 1 both are 40. The second term keeps distant puffs from shrinking to nothing.
  out->base = 0.4f * g + 0.6f * (1.0f - out->f);
  out->spread = (0.4f - 0.3f * (1.0f - out->f)) * g;
  return true;
}

// The puff's square about (x, y) with half-size h, at the centre's depth.
void PlacePuff(const ClusterFrame& c, const PuffEntry& e, ClipVertex* v, float* cx, float* cy) {
  // Screen y grows downwards, so entries above the centre are pushed half as far again: -0.4
  // becomes -0.6, which makes the cluster taller upwards.
  const float ey = e.y <= 0.0f ? e.y * 1.5f : e.y;
  const float x = c.centre.x + c.spread * e.x, y = c.centre.y + c.spread * ey;
  // The quarter of base is a minimum for an entry of size 0: base 40 and size 0.5 give a half-size
  // of 20 + 10 = 30.
  const float h = c.base * e.size + 0.25f * c.base;
  const float px[4] = {x - h, x + h, x + h, x - h}, py[4] = {y - h, y - h, y + h, y + h};
  for (int i = 0; i < 4; ++i) {
    // The whole centre is copied first for its depth and other fields; position and clip flag must
    // be replaced after that.
    v[i] = c.centre;
    v[i].x = px[i];
    v[i].y = py[i];
    v[i].clipFlag = 0;
  }
  *cx = x;
  *cy = y;
}

// Two corners are enough because PlacePuff puts the smallest x and y in corner 0 and the largest
// in corner 2. A puff that overlaps the viewport in part is kept.
bool Outside(const RenderOTW* r, const ClipVertex* v) {
  return v[2].x < r->LeftPx() || v[0].x > r->RightPx() || v[2].y < r->TopPx() || v[0].y > r->BottomPx();
}

bool Inside(const RenderOTW* r, float x, float y) {
  return x >= r->LeftPx() && x <= r->RightPx() && y >= r->TopPx() && y <= r->BottomPx();
}

// Both clusters call this after RestoreState, so the settings go on top of the restored state.
void ExtraStates(RenderOTW* renderer) {
  ContextQLR& context = renderer->Context();
  if (context.IsAlphaBatching() || renderer->bilinearFilter == 0) return;
  context.SetState(1, 0x2000);
  context.SetState(5, 1);
}

void Paint(ClipVertex* v, float r, float g, float b, float a) {
  v->r = r;
  v->g = g;
  v->b = b;
  v->a = a;
}

}  // namespace

void Drawable2D::DrawPuffCluster(RenderOTW* renderer) {
  const Drawable2DKind& k = *kindRecord;
  // Replaces the radius GrownSize has just set, since the puffs reach beyond the sprite's own
  // size. It is updated even when the cluster turns out to be behind the viewer.
  radius = 3.0f * size;
  ClusterFrame c;
  if (!MeasureCluster(renderer, position, size, scaleFactor, kind == 44, &c)) return;
  ContextQLR& context = renderer->Context();
  const bool glow = renderer->alphaEffects != 0;
  context.RestoreState(glow ? (context.IsAlphaBatching() ? 73 : 28) : 4);
  ExtraStates(renderer);
  const float q = EffectDetail();
  const int n = ClusterPuffCount(kind, c.f, q);
  // One tint is drawn for the whole cluster on each draw, so the puffs flicker together.
  const float v = sprite_random::Between(0.1f, 0.9f), w = sprite_random::Between(0.1f, 0.9f);
  const EffectTables& tables = TheEffectTables();
  const bool green = EffectGreenOffset() != 0;
  const bool finalStage = kind >= 44 && kind <= 49 && puffStage >= 6;
  const int frames = std::max(1, k.frameCount);
  const bool trim = (g_nGfxFix & 1) != 0;
  for (int i = 0; i < n; ++i) {
    // The clamp keeps a row count in the kind table from reading beyond the rows of table12.
    const int row = std::clamp(puffRow, 0, EffectTables::kRows12 - 1);
    const PuffEntry& e = k.Has(M) ? tables.table12[row][i] : tables.single;
    ClipVertex corner[4];
    float x = 0.0f, y = 0.0f;
    PlacePuff(c, e, corner, &x, &y);
    if (Outside(renderer, corner)) continue;
    // Neighbouring puffs show successive textures: for kind 21, with 6 frames, frame 4 and puff 3
    // give texture 1.
    int texture = k.texture + (frame + i) % frames;
    // While the stages run they shift the texture: kind 45 at 900 ms is in stage 2 with frame 0,
    // so puff 1 uses texture 3. A final stage is itself the texture index.
    if (kind >= 44 && kind <= 49) texture = finalStage ? puffStage : puffStage + texture;
    const float tu[4] = {1, 0, 0, 1}, tv[4] = {0, 0, 1, 1};
    for (int j = 0; j < 4; ++j) {
      corner[j].u = tu[j];
      corner[j].v = tv[j];
      if (glow) {
        Paint(&corner[j], v, 0.0f, w, 0.0f);
      } else {
        Paint(&corner[j], 1.0f, 1.0f, 1.0f, alpha);
      }
    }
    ClipVertex centre = c.centre;
    centre.x = x;
    centre.y = y;
    centre.u = centre.v = 0.5f;
    Paint(&centre, 1.0f, 1.0f, 1.0f, alpha);
    // For these textures each puff's centre gets its own random share of alpha, and one that comes
    // out nearly invisible is skipped.
    if (glow && texture >= 0 && texture <= 5) {
      centre.a = sprite_random::Between(0.1f, 1.0f) * alpha;
      if (centre.a < 0.02f) continue;
    }
    const Texture* t = EffectTexture(texture, green);
    context.SelectTexture(t != nullptr ? t->handle.get() : nullptr);
    if (glow) {
      // The first corner is repeated to close the fan.
      ClipVertex* fan[6] = {&centre, &corner[0], &corner[1], &corner[2], &corner[3], &corner[0]};
      renderer->DrawPolygon2D(fan, 6, trim);
    } else {
      ClipVertex* quad[4] = {&corner[0], &corner[1], &corner[2], &corner[3]};
      renderer->DrawPolygon2D(quad, 4, trim);
    }
    // A final stage shows a single puff. Puffs skipped above do not reach this line, so the loop
    // tries the next entry until one is drawn.
    if (finalStage) break;
  }
}

void Drawable2D::DrawAtlasPuffCluster(RenderOTW* renderer) {
  const Drawable2DKind& k = *kindRecord;
  radius = 3.0f * size;
  ClusterFrame c;
  if (!MeasureCluster(renderer, position, size, scaleFactor, false, &c)) return;
  ContextQLR& context = renderer->Context();
  const float q = EffectDetail();
  // The threshold is lower than the one in Glows: at q = 1 the cluster glows up to a depth of
  // about 7351.
  const bool glow = c.f * q > 0.4f && renderer->alphaEffects != 0;
  context.RestoreState(renderer->alphaEffects != 0 ? (context.IsAlphaBatching() ? 78 : 30) : 4);
  ExtraStates(renderer);
  // All puffs share one atlas texture, so it is selected once, before the loop.
  context.SelectTexture(currentTexture != nullptr ? currentTexture->handle.get() : nullptr);
  const int n = ClusterPuffCount(kind, c.f, q);
  const float v = sprite_random::Between(0.1f, 0.9f), w = sprite_random::Between(0.1f, 0.9f);
  const EffectTables& tables = TheEffectTables();
  for (int i = 0; i < n; ++i) {
    // Each puff trails the one before by a frame, which shows the animation as a tail. At frame 17
    // of 16, puffs 0 and 1 are over while puff 2 shows cell 15; with ten puffs the last cell is
    // seen at frame 24.
    const int cell = frame - i;
    if (cell < 0 || cell >= k.frameCount) continue;
    ClipVertex corner[4];
    float x = 0.0f, y = 0.0f;
    PlacePuff(c, tables.table10[i], corner, &x, &y);
    // With corners 0 and 2 inside, the whole square is inside.
    if (!Inside(renderer, x, y) || !Inside(renderer, corner[0].x, corner[0].y) ||
        !Inside(renderer, corner[2].x, corner[2].y)) {
      continue;
    }
    float u0 = 0.0f, v0 = 0.0f;
    CellCorner(k.firstCell + cell, &u0, &v0);
    // Corner 0 is on the left but takes the cell's right edge, so the picture is mirrored from
    // side to side.
    const float tu[4] = {u0 + 0.246f, u0, u0, u0 + 0.246f}, tv[4] = {v0, v0, v0 + 0.246f, v0 + 0.246f};
    for (int j = 0; j < 4; ++j) {
      corner[j].u = tu[j];
      corner[j].v = tv[j];
      if (glow) {
        Paint(&corner[j], v, 0.0f, w, 0.0f);
      } else {
        // Only the leading puff follows the sprite's alpha; the trailing ones keep a fixed 0.45.
        Paint(&corner[j], 1.0f, 1.0f, 1.0f, i == 0 ? alpha : 0.45f);
      }
    }
    if (!glow) {
      renderer->DrawSquare(&corner[0], &corner[1], &corner[2], &corner[3], Render3D::kCullNone);
      continue;
    }
    ClipVertex centre = c.centre;
    centre.x = x;
    centre.y = y;
    centre.u = u0 + 0.123f;
    centre.v = v0 + 0.123f;
    Paint(&centre, 1.0f, 1.0f, 1.0f, alpha);
    for (int j = 0; j < 4; ++j) {
      renderer->DrawTriangle(&centre, &corner[j], &corner[(j + 1) % 4], Render3D::kCullNone);
    }
  }
}
