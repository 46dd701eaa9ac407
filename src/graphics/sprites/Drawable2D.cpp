/*
 * Runs the life of one sprite from its kind record and draws the plain quads. Init fetches the
 * record, and Draw uses its flags to pick one drawing method. Flashes and dust leave early and
 * keep their own clock, while the rest first pass through Animate, which sets frame,
 * currentTexture, alpha and size for the method that follows. Draw tests kindRecord for null once,
 * and the methods behind it dereference it without a further test. FrameAt is more than a query:
 * it also moves puffRow and puffStage and may begin the fade.
 */
#include "graphics/sprites/Drawable2D.h"

#include <algorithm>
#include <cstring>

#include "app/log/LogFile.h"
#include "graphics/device/Texture.h"
#include "graphics/loader/TimeManager.h"
#include "graphics/otw/RenderOTW.h"
#include "graphics/sprites/Drawable2DTextures.h"
#include "graphics/sprites/SpriteRandom.h"
#include "platform/Rand.h"

using namespace sprite_flags;

namespace {

constexpr uint32_t kClusterFlags = M | O | T;
// A cell is 0.25 wide; using 0.246 from an inset of 0.002 leaves the same margin on the far side,
// which keeps sampling off the neighbouring cells.
constexpr float kCell = 0.246f;

bool StagedKind(int kind) { return kind >= 44 && kind <= 49; }

// The final stage of kinds 44 to 49, chosen when their stages end.
int FinalStage(int kind) {
  // Each result is above 5, which FrameAt relies on to see that the stages are over.
  // DrawPuffCluster then uses the number directly as an effect texture index.
  if (kind == 46) return 7;
  if (kind == 45 || kind == 49) return 6;
  if (platform::Rand() % 2 == 0) return 6;
  return kind == 48 ? 8 : 10;
}

void SetColour(ClipVertex* v, float r, float g, float b, float a) {
  v->r = r;
  v->g = g;
  v->b = b;
  v->a = a;
}

}  // namespace

// With q = 1, g is 20000, so a depth of 5000 gives 0.75 squared, 0.5625, and any depth from 20000
// on gives 0.
float EffectDistanceFactor(float depth, float q) {
  const float g = 15000.0f * q + 5000.0f;
  const float f = std::max(0.0f, (g - depth) / g);
  return f * f;
}

int ClusterPuffCount(int kind, float f, float q) {
  const Drawable2DKind* k = Drawable2DKindRecord(kind);
  if (k == nullptr || kind == 44) return 1;
  int n = 1;
  if (k->Has(M)) {
    n = static_cast<int>(12.0f * f * q);
  } else if (k->Has(T)) {
    n = static_cast<int>(10.0f * f * q);
  } else if (k->Has(O)) {
    n = static_cast<int>(f * q);
  }
  // The upper limits keep the puff index within what the callers read: at most 9 for table10 and
  // 11 for table12. With f = 0.5625 and q = 1 an M kind gets 6 puffs (6.75 cut down) and a T kind
  // 5.
  return std::clamp(n, 1, k->Has(T) ? 10 : 12);
}

Drawable2D::Drawable2D(int k, float s, const Tpoint& p) : DrawableObject(s) {
  Init(k, s);
  SetPosition(p);
}

Drawable2D::Drawable2D(int k, float s, const Tpoint& p, const float o[3][3]) : DrawableObject(s) {
  Init(k, s);
  // Although virtual, this call runs the version of this class, because a derived part does not
  // exist yet during construction.
  SetPositionAndOrientation(p, o);
}

Drawable2D::Drawable2D(int k, float s, const Tpoint& p, int count, const float corners[][3],
                       const float textures[][3])
    : DrawableObject(s) {
  Init(k, s);
  SetPosition(p);
  cornerCount = std::clamp(count, 0, kMaxCorners);
  for (int i = 0; i < cornerCount; ++i) {
    std::memcpy(cornerOffsets[i], corners[i], sizeof cornerOffsets[i]);
    std::memcpy(cornerTextures[i], textures[i], sizeof cornerTextures[i]);
  }
}

void Drawable2D::Init(int k, float s) {
  type = k2D;
  kind = k;
  kindRecord = Drawable2DKindRecord(k);
  // The count test also guards the remainder below against a division by zero.
  if (kindRecord != nullptr && kindRecord->Has(sprite_flags::Z) && kindRecord->count > 0) {
    randomStartRow = platform::Rand() % kindRecord->count;
  }
  alpha = startAlpha = kindRecord != nullptr ? kindRecord->startAlpha : 0.0f;
  startSize = radius = size = s;
  Forget2DLightColour();
}

void Drawable2D::SetPosition(const Tpoint& p) { DrawableObject::SetPosition(p); }

void Drawable2D::SetPositionAndOrientation(const Tpoint& p, const float o[3][3]) {
  DrawableObject::SetPosition(p);
  std::memcpy(orientation, o, sizeof orientation);
  ownOrientation = 1;
}

void Drawable2D::StartAt(uint32_t start, uint32_t now) {
  started = 1;
  startedByStartAt_ = true;
  startTime = start;
  // Animate uses this frame for the first draw of an atlas kind instead of working it out again.
  // start must not be later than now, since the difference is unsigned.
  pendingFrame = FrameAt(now - start, start);
}

float Drawable2D::GetDisplayTime() const {
  if (kindRecord == nullptr || kindRecord->alphaFade == 0.0f) return 0.0f;
  // alphaFade is alpha lost per millisecond, so kind 2 gives 1 / (0.00005 * 1000) = 20 seconds and
  // kind 44 gives 10 + 3 = 13. It reads the current alpha, so the answer shrinks once fading has
  // begun.
  return alpha / (kindRecord->alphaFade * 1000.0f) + (kind == 44 ? 3.0f : 0.0f);
}

void Drawable2D::BeginFading(uint32_t at) {
  fading = 1;
  fadeStartTime = at;
}

int Drawable2D::FrameAt(uint32_t a, uint32_t b) {
  if (kindRecord == nullptr || a < 1) return 0;
  const Drawable2DKind& k = *kindRecord;
  const uint32_t period = k.Has(S) ? kLongFrameMs : kShortFrameMs;
  if ((k.flags & kClusterFlags) != 0 && k.count > 0) {
    int row = static_cast<int>(a / kPuffRowMs) + randomStartRow;
    // Past the last row the random start is dropped, and later rows follow from the elapsed time
    // alone. With 8 rows and a start of 5, 492 ms gives 3 + 5 = 8, which wraps to row 0.
    if (row >= k.count) {
      randomStartRow = 0;
      row %= k.count;
    }
    puffRow = row;
    if (StagedKind(kind)) {
      // Once a final stage is set this return keeps it: without it the stage would be worked out
      // again and the fade restarted on every draw.
      if (puffStage > 5) return 0;
      // Stage 6 ends the run: after 600 ms for kind 47, 300 ms for kind 48 and 2400 ms for the
      // others.
      puffStage = static_cast<int>(kind == 47 ? a / 100 : kind == 48 ? a / 50 : a / 400);
      if (puffStage > 5) {
        if (k.Has(E)) BeginFading(a + b);
        puffStage = FinalStage(kind);
        return 0;
      }
    }
  }
  const int n = static_cast<int>(a / period);
  // For kind 1, with 12 frames of 104 ms, 1100 ms gives frame 10 and 1248 ms gives 12. A result
  // equal to frameCount tells Animate that the frames have run out; L kinds wrap instead, and N
  // kinds count on without limit.
  if (n < k.frameCount) return n;
  if (k.Has(L)) return k.frameCount > 0 ? n % k.frameCount : 0;
  if (k.Has(N)) return n;
  if (k.Has(E)) BeginFading(b + period * static_cast<uint32_t>(k.frameCount));
  return k.frameCount;
}

float Drawable2D::GrownSize(uint32_t now) {
  // Growth is in units per second and may be negative. A start size of 10 growing at 480 is 250
  // after 500 ms, unless maxSize is lower. A shrinking sprite can reach 0 or less, which the
  // callers treat as nothing to draw.
  const float grown = static_cast<float>(static_cast<int64_t>(now) - growthStartTime) * kindRecord->growth / 1000.0f;
  size = std::min(grown + startSize, kindRecord->maxSize);
  radius = size;
  return size;
}

// The atlas is a grid of 4 by 4 cells counted row by row, so cell 6 is column 2, row 1, with its
// corner at (0.502, 0.252).
void Drawable2D::CellCorner(int cell, float* u, float* v) const {
  *u = 0.002f + 0.25f * static_cast<float>(cell % 4);
  *v = 0.002f + 0.25f * static_cast<float>(cell / 4);
}

bool Drawable2D::Animate(uint32_t now) {
  const Drawable2DKind& k = *kindRecord;
  if (started == 0) {
    started = 1;
    startTime = now;
  }
  // Leaving here before the start time keeps the unsigned subtraction below from wrapping.
  if (now < startTime) return false;
  const uint32_t elapsed = now - startTime;
  // frame starts at -1 and is not negative after a completed draw, so this marks the sprite's
  // first one.
  const bool first = frame < 0;
  if (first) {
    if (!k.Has(A)) {
      if (!startedByStartAt_) pendingFrame = FrameAt(elapsed, startTime);
      if (pendingFrame == k.frameCount) return false;
    }
    // A sprite begun by StartAt has been growing since its start time; any other grows from its
    // first draw.
    growthStartTime = startedByStartAt_ ? startTime : now;
    if (k.Has(F)) BeginFading(now);
  }
  if (k.Has(A)) {
    frame = FrameAt(elapsed, startTime);
    currentTexture = EffectTexture(k.texture + frame, EffectGreenOffset() != 0);
  } else {
    currentTexture = AtlasTexture(k.texture + EffectGreenOffset());
    frame = first ? pendingFrame : FrameAt(elapsed, startTime);
  }
  if (frame == k.frameCount) {
    // H kinds hold their last frame, N kinds run on so that trailing puffs can finish, and the
    // rest end here.
    if (k.Has(H)) {
      frame = std::max(0, k.frameCount - 1);
    } else if (!k.Has(N)) {
      return false;
    }
  }
  if (fading != 0) {
    // The signed difference allows a fade start later than now; alpha would then exceed
    // startAlpha, hence the cap below. Kind 5 loses 0.0008 per ms, so 500 ms leaves 0.6.
    alpha = startAlpha - static_cast<float>(static_cast<int64_t>(now) - fadeStartTime) * k.alphaFade;
    if (alpha <= 0.005f) return false;
    alpha = std::min(alpha, startAlpha);
  }
  if (GrownSize(now) <= 0.0f) return false;
  // N kinds skip the clamp because DrawAtlasPuffCluster needs the frame number beyond the end.
  if (!k.Has(N)) frame = std::clamp(frame, 0, std::max(0, k.frameCount - 1));
  return true;
}

bool Drawable2D::Glows(RenderOTW* renderer) {
  const double p[3] = {position.x, position.y, position.z};
  ClipVertex centre;
  renderer->TransformPoint(p, &centre);
  if (centre.csZ < 1.0f) return false;
  const float q = EffectDetail();
  // At q = 1 this holds up to a depth of about 5858. The factor is below 1 here, so at q = 0.5 or
  // less nothing glows.
  return EffectDistanceFactor(centre.csZ, q) * q > 0.5f;
}

void Drawable2D::Draw(RenderOTW* renderer, int) {
  if (kindRecord == nullptr) return;
  const Drawable2DKind& k = *kindRecord;
  if (k.Has(sprite_flags::X)) return DrawFlash(renderer);
  if (k.Has(D)) return DrawDust(renderer);
  bool glow = false;
  if (k.Has(G)) {
    const double p[3] = {position.x, position.y, position.z};
    // Returning before Animate means a G kind behind the viewer does not start its clock.
    if (renderer->DepthOfPoint(p) < 1.0f) return;
    glow = Glows(renderer);
  }
  if (!Animate(TheTimeManager.currentTime)) return;
  if ((k.flags & (M | O)) != 0) return DrawPuffCluster(renderer);
  if (k.Has(T)) return DrawAtlasPuffCluster(renderer);
  if (k.Has(K)) return DrawStreak(renderer);
  DrawQuad(renderer, glow && renderer->alphaEffects != 0);
}

bool Drawable2D::PlaceCorners(RenderOTW* renderer, ClipVertex* v, float* depth) {
  const Drawable2DKind& k = *kindRecord;
  float u0 = 0.0f, v0 = 0.0f, span = 1.0f;
  if (!k.Has(A)) {
    CellCorner(k.firstCell + frame, &u0, &v0);
    span = kCell;
  }
  if (cornerCount > 0) {
    if (!k.Has(C) && !k.Has(U)) {
      LogPrint(LogCat::graphics, LogLevel::debug, "Bad Type (draw2d, kind %d)", kind);
      return false;
    }
    const double p[3] = {position.x, position.y, position.z};
    float centre[3];
    renderer->TransformToCamera(p, centre);
    const float h = scaleFactor * size;
    for (int i = 0; i < cornerCount; ++i) {
      const float offset[3] = {cornerOffsets[i][0] * h, cornerOffsets[i][1] * h, cornerOffsets[i][2] * h};
      if (k.Has(C)) {
        renderer->TransformFacingPoint(offset, centre, &v[i]);
      } else {
        renderer->TransformUprightFacingPoint(offset, centre, &v[i]);
      }
      v[i].u = u0 + cornerTextures[i][0] * span;
      v[i].v = v0 + cornerTextures[i][1] * span;
    }
    *depth = v[0].csZ;
    // DrawQuad reads four vertices, so a sprite given fewer corners is not drawn.
    return cornerCount == kMaxCorners;
  }
  float r[3], d[3];
  const float (*cam)[3] = renderer->CameraRotation();
  for (int i = 0; i < 3; ++i) {
    // The sprite's own rows replace the camera's across and down axes, with the first row negated.
    r[i] = ownOrientation != 0 ? -orientation[0][i] : cam[i][1];
    d[i] = ownOrientation != 0 ? orientation[1][i] : cam[i][2];
  }
  const float h = scaleFactor * size;
  // Corners 0 and 2 are diagonal opposites; DrawQuad averages their texture coordinates to find
  // the middle.
  const float sr[4] = {-h, -h, h, h}, sd[4] = {-h, h, h, -h};
  const float tu[4] = {0.0f, 0.0f, span, span}, tv[4] = {0.0f, span, span, 0.0f};
  for (int c = 0; c < 4; ++c) {
    const double q[3] = {position.x + sr[c] * r[0] + sd[c] * d[0], position.y + sr[c] * r[1] + sd[c] * d[1],
                         position.z + sr[c] * r[2] + sd[c] * d[2]};
    renderer->TransformPoint(q, &v[c]);
    v[c].u = u0 + tu[c];
    v[c].v = v0 + tv[c];
  }
  *depth = v[0].csZ;
  return v[0].csZ >= 1.0f;
}

void Drawable2D::SelectStates(RenderOTW* renderer, bool glow) const {
  ContextQLR& context = renderer->Context();
  const bool upright = kindRecord->Has(U);
  if (renderer->alphaEffects != 0) {
    context.RestoreState(upright ? 43 : 41);
  } else {
    context.RestoreState(upright ? 35 : 34);
  }
  (void)glow;
  if (!context.IsAlphaBatching() && renderer->bilinearFilter != 0) {
    context.SetState(1, 0x2000);
    context.SetState(5, 1);
  }
  context.SelectTexture(currentTexture != nullptr ? currentTexture->handle.get() : nullptr);
}

void Drawable2D::DrawQuad(RenderOTW* renderer, bool glow) {
  ClipVertex v[4];
  float depth = 0.0f;
  if (!PlaceCorners(renderer, v, &depth)) return;
  const float haze = renderer->HazeByRangeAndHeights(depth, position.z, static_cast<float>(renderer->CameraPosition()[2]));
  const uint32_t fog = HazeAlpha(haze);
  for (ClipVertex& c : v) c.specular = fog;
  SelectStates(renderer, glow);
  if (!glow) {
    const float a = kindRecord->Has(G) ? 0.65f * alpha : alpha;
    for (ClipVertex& c : v) SetColour(&c, 1.0f, 1.0f, 1.0f, a);
    renderer->DrawSquare(&v[0], &v[1], &v[2], &v[3], Render3D::kCullNone);
    return;
  }
  const double p[3] = {position.x, position.y, position.z};
  ClipVertex centre;
  renderer->TransformPoint(p, &centre);
  // The glow is a fan from a white centre to corners of alpha 0, so it fades out towards the
  // edges. The red and blue are drawn afresh each time, which makes the tint flicker.
  SetColour(&centre, 1.0f, 1.0f, 1.0f, alpha);
  centre.u = (v[0].u + v[2].u) * 0.5f;
  centre.v = (v[0].v + v[2].v) * 0.5f;
  centre.specular = fog;
  const float red = sprite_random::Between(0.1f, 0.9f), blue = sprite_random::Between(0.1f, 0.9f);
  for (ClipVertex& c : v) SetColour(&c, red, 0.0f, blue, 0.0f);
  for (int i = 0; i < 4; ++i) renderer->DrawTriangle(&centre, &v[i], &v[(i + 1) % 4], Render3D::kCullNone);
}
