// The terrain pass of the out-the-window renderer: the ring plan (step vectors, span list, ground
// footprint, visible intervals, widening, glue trimming, transform ranges), the strip transforms
// and the drawing of ring squares, glue and partial rings with the ground objects between rings.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <numbers>

#include "app/ConfigVars.h"
#include "app/log/LogFile.h"
#include "graphics/objects/StateStack.h"
#include "graphics/otw/RenderOTW.h"
#include "graphics/terrain/TLevel.h"
#include "graphics/terrain/TMap.h"
#include "graphics/terrain/TerrainTextures.h"

namespace {

// Draws the ground as square rings of posts around the viewer, from the coarse outer levels to the
// fine inner ones. DrawTerrain runs the steps in a fixed order: view footprint on the ground, ring
// list, visible intervals per ring side, trimming, ranges of posts to transform, the transform
// itself, then drawing. The steps share spans_, ordered from the outermost ring inwards, and
// steps_, with each level's centre and view-space steps. Where the level changes, three
// neighbouring entries (coarse ring, first fine ring, partial ring) are handled together, and the
// parity of the fine centre decides which sides get glue and which get squares. A change to the
// ring layout must be made in the trimming, range and drawing steps alike.
constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kHalfPi = kPi / 2.0f;
// An empty range has its start above its stop, so loops over it do not run. The values lie far
// outside real indices, so the first min and max against them simply take over the new range.
constexpr int kEmptyPostStart = 25000, kEmptyPostStop = -25000;
enum SideKind { kSquares = 0, kGlue = 1 };

using Clock = std::chrono::steady_clock;
double Seconds(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }

// The largest odd number not above n, for negatives too: 4 gives 3, 5 stays 5 and -2 gives -3.
int FloorToOdd(int n) { return (n - 1) | 1; }
int FloorToEven(int n) { return n & ~1; }

// Cuts the range down to lo..hi. This can leave start above stop, and an empty range stays empty.
void Limit(RingSpan::SideSpan& s, int lo, int hi) {
  s.drawStart = std::max(s.drawStart, lo);
  s.drawStop = std::min(s.drawStop, hi);
}
// Rounds both ends down to the wanted parity, because glue is drawn in steps of two posts that
// must begin on a post of the coarser level.
void Align(RingSpan::SideSpan& s, bool odd) {
  s.drawStart = odd ? FloorToOdd(s.drawStart) : FloorToEven(s.drawStart);
  s.drawStop = odd ? FloorToOdd(s.drawStop) : FloorToEven(s.drawStop);
}
void Empty(RingSpan::SideSpan& s) {
  s.drawStart = kEmptyPostStart;
  s.drawStop = kEmptyPostStop;
}

// A line a x + b y + c = 0 through two points, normalised.
void MakeLine(const float p[2], const float q[2], float line[3]) {
  // (a, b) is at right angles to the line, so after normalising the formula gives a signed
  // distance; swapping p and q flips its sign.
  float a = q[1] - p[1], b = p[0] - q[0];
  float c = -(p[0] * a + p[1] * b);
  const float n = std::sqrt(a * a + b * b);
  // Two equal points give a line of zeros instead of a division by zero.
  if (n > 0.0f) {
    a /= n;
    b /= n;
    c /= n;
  }
  line[0] = a;
  line[1] = b;
  line[2] = c;
}

// The interval of the other coordinate over which the line (axis coordinate = value) lies inside
// the convex quadrilateral.
void QuadInterval(const float quad[4][2], int axis, float value, float* start, float* stop) {
  const int other = 1 - axis;
  // Begins with the empty interval, so a line that misses the quadrilateral returns it unchanged.
  float lo = RenderOTW::kEmptyStart, hi = RenderOTW::kEmptyStop;
  for (int i = 0; i < 4; ++i) {
    const float* p = quad[i];
    const float* q = quad[(i + 1) % 4];
    const float pa = p[axis], qa = q[axis];
    // Touching counts as crossing, so a line through a corner still yields that corner.
    if (value < std::min(pa, qa) || value > std::max(pa, qa)) continue;
    // An edge lying along the line would divide by zero below. Both its ends belong to the
    // interval instead.
    if (pa == qa) {
      lo = std::min({lo, p[other], q[other]});
      hi = std::max({hi, p[other], q[other]});
      continue;
    }
    const float t = (value - pa) / (qa - pa);
    const float o = p[other] + (q[other] - p[other]) * t;
    lo = std::min(lo, o);
    hi = std::max(hi, o);
  }
  *start = lo;
  *stop = hi;
}

// Takes the place of a missing post, so that a transformed vertex always has a post to point at.
const TPost kNoPost{};

}  // namespace

// Finds a vertex by level and by row and column relative to that level's centre; both may be
// negative. It never returns null.
TransformedPost* RenderOTW::Vertex(int level, int row, int column) {
  static TransformedPost outside;
  TransformedPost* centre = level >= 0 && level < static_cast<int>(levelCentres_.size())
                                ? levelCentres_[static_cast<size_t>(level)]
                                : nullptr;
  if (centre == nullptr || std::abs(row) > maxRings_ || std::abs(column) > maxRings_) {
    outside = TransformedPost{};
    outside.clipFlag = ClipFlag::nearPlane | ClipFlag::left | ClipFlag::right | ClipFlag::top | ClipFlag::bottom;
    return &outside;
  }
  // Each level's pointer marks the middle of its grid, and strip_ is the distance between rows.
  return centre + static_cast<ptrdiff_t>(row) * strip_ + column;
}

// Finds the four-cornered patch of ground the view can touch, allowing for terrain between its
// lowest and highest points. It errs on the large side, since ground outside the patch is not
// drawn.
void RenderOTW::ComputeGroundFootprint() {
  const float fpp = gFeetPerPost;
  // Keeps the sine below away from zero for a very narrow view.
  const float half = std::max(halfFovDiag, 0.001f);
  const int lowest = std::max(0, viewpoint->FirstDrawnLevel());
  // The apex is moved back along the view so that the camera itself is d * sin(half) inside the
  // cone's side. That is two posts of the finest drawn level, which keeps the ground around the
  // viewer in the patch.
  const float d = static_cast<float>(2 << lowest) * fpp / std::sin(half);
  const float ax = static_cast<float>(cameraPos[0]) - d * cameraRot[0][0];
  const float ay = static_cast<float>(cameraPos[1]) - d * cameraRot[0][1];
  const float az = static_cast<float>(cameraPos[2]) - d * cameraRot[0][2];
  const float R = d + farRange;
  const float dl = viewpoint->TerrainLowZ() - az;   // the deepest terrain below the apex
  const float dh = viewpoint->TerrainHighZ() - az;  // the highest
  const float bot = pitch - half, top = pitch + half;
  float nearD = 0.0f, farD = 0.0f;
  // The lower edge of the view points past straight down, so the patch begins behind the apex and
  // nearD is negative. At -100 degrees it is -dl * tan(10 degrees).
  if (bot < -kHalfPi) {
    if (dl >= 0.0f) {
      nearD = -dl * std::tan(-bot - kHalfPi);
      farD = top > 0.0f ? R : dl * std::tan(top + kHalfPi);
    } else if (top > 0.0f) {
      nearD = -dl / std::tan(top);
      farD = R;
    }
  } else if (bot < 0.0f) {
    if (dl >= 0.0f) {
      // High ground is met sooner than low ground, so the near limit uses the highest terrain: at
      // -45 degrees nearD equals dh. The far limit below uses the deepest terrain for the same
      // reason.
      if (dh > 0.0f) nearD = dh * std::tan(bot + kHalfPi);
      else if (top > kHalfPi) nearD = dh / std::tan(kPi - top);
      farD = top >= 0.0f ? R : dl * std::tan(top + kHalfPi);
    } else if (top >= 0.0f) {
      nearD = -dl / std::tan(top);
      farD = R;
    }
  } else if (dh <= 0.0f) {
    if (top > kHalfPi) nearD = dh * std::tan(top - kHalfPi);
    else if (dl < 0.0f) nearD = -dl / std::tan(top);
    farD = -dh / std::tan(bot);
  }
  // Written as a negated test so that a NaN, such as 0 / 0 from a level lower edge, also falls
  // back to the full range.
  if (!(farD <= R)) farD = R;
  nearD = std::clamp(nearD, -R, R);
  const float tanHalf = std::tan(half);
  const float cp = std::cos(std::abs(pitch)), sp = std::sin(std::abs(pitch));
  // Half the patch's width at ground distance s. The bracket is the depth along the view axis of a
  // point s ahead and dl below, and the tangent turns it into a width.
  const auto width = [&](float s) { return tanHalf * (cp * s + sp * dl); };
  const float fx = std::cos(yaw), fy = std::sin(yaw), rx = -std::sin(yaw), ry = std::cos(yaw);
  const auto corner = [&](float s, float side, float out[2]) {
    out[0] = ax + s * fx + side * width(s) * rx;
    out[1] = ay + s * fy + side * width(s) * ry;
  };
  // The corners are stored as near right, far right, near left, far left. Walking round the patch
  // therefore takes them in the order 0, 1, 3, 2.
  corner(nearD, 1.0f, footprint_[0]);
  corner(farD, 1.0f, footprint_[1]);
  corner(nearD, -1.0f, footprint_[2]);
  corner(farD, -1.0f, footprint_[3]);
  MakeLine(footprint_[2], footprint_[0], footLines_[0]);
  MakeLine(footprint_[3], footprint_[1], footLines_[1]);
  MakeLine(footprint_[2], footprint_[3], footLines_[2]);
  MakeLine(footprint_[0], footprint_[1], footLines_[3]);
}

// Lists the rings from the coarsest level inwards, leaving the middle of a level to the next finer
// one. With 10 rings at level 1 and 12 at level 0, c is 5: level 1 gives rings 10 to 5 and level 0
// gives rings 11 to 0.
int PlanTerrainRings(const int* ringCounts, int highest, int lowest, PlannedRing* out, int capacity) {
  int n = 0;
  if (highest < lowest) return 0;
  int j = highest;
  int b = ringCounts[j];
  for (;;) {
    int c = 0;
    // Ring c is the last one at this level and must lie within the finer level's reach. The b - 3
    // keeps at least four rings on a level before it hands over. A result of 0 means this level
    // runs down to the viewer and the list ends there.
    if (j != lowest) c = std::max(0, std::min(b - 3, ringCounts[j - 1] / 2 - 1));
    for (int r = b; r >= c && n < capacity; --r) out[n++] = PlannedRing{j, r};
    if (c == 0) break;
    --j;
    // Fine ring 2c + 1 lies against coarse ring c, since two fine posts make one coarse post.
    b = 2 * c + 1;
  }
  return n;
}

// Fills steps_ for the drawn levels and spans_ with the planned rings. On a bad level range, or
// with no room, it leaves spanCount_ at 0 and the later steps then have nothing to loop over.
void RenderOTW::BuildRingList() {
  const float fpp = gFeetPerPost;
  const int lowest = std::max(0, viewpoint->FirstDrawnLevel());
  const int highest = std::min(viewpoint->LastDrawnLevel(), static_cast<int>(steps_.size()) - 1);
  spanCount_ = 0;
  if (highest < lowest || spanCapacity_ < 2) return;
  const double vx = viewpoint->X(), vy = viewpoint->Y();
  for (int level = highest; level >= lowest; --level) {
    LodStepVector& s = steps_[static_cast<size_t>(level)];
    const float spacing = static_cast<float>(1 << level) * fpp;
    for (int i = 0; i < 3; ++i) {
      // Moving one post along x or y shifts the view position by a fixed vector at a given level.
      // TransformStrip can then add steps instead of multiplying by the matrix for each post.
      s.xStep[i] = spacing * viewRows[i][0];
      s.yStep[i] = spacing * viewRows[i][1];
      s.zColumn[i] = viewRows[i][2];
    }
    const TBlockList* list = viewpoint->BlockList(level);
    s.ringCount = list != nullptr ? std::max(0, list->AvailableRange() - 1) : 0;
    if (s.ringCount > maxRings_) {
      // The buffers were sized for the rings at set-up: nothing may be written past them.
      if (!ringCutLogged_) {
        LogPrint(LogCat::graphics, LogLevel::warn, "RenderOTW::BuildRingList - level %d has %d rings, cut to %d", level,
                 s.ringCount, maxRings_);
        ringCutLogged_ = true;
      }
      s.ringCount = maxRings_;
    }
    // Floor and then an arithmetic shift round towards minus infinity, so the centre is right at
    // negative coordinates too: post -3 at level 1 is -2.
    s.centreRow = static_cast<int>(std::floor(vx / fpp)) >> level;
    s.centreColumn = static_cast<int>(std::floor(vy / fpp)) >> level;
    // The parity tells which half of the coarser square the centre lies in, as the fine centre is
    // twice the coarse centre plus the parity. It decides where glue is needed.
    s.rowParity = s.centreRow & 1;
    s.columnParity = s.centreColumn & 1;
  }
  int counts[32] = {};
  for (int level = lowest; level <= highest && level < 32; ++level) counts[level] = steps_[static_cast<size_t>(level)].ringCount;
  // One place is held back for the closing entry written after the planned rings.
  std::vector<PlannedRing> plan(static_cast<size_t>(spanCapacity_ - 1));
  const int planned = PlanTerrainRings(counts, std::min(highest, 31), lowest, plan.data(), spanCapacity_ - 1);
  for (int k = 0; k < planned; ++k) {
    const int r = plan[static_cast<size_t>(k)].ring, j = plan[static_cast<size_t>(k)].level;
    const LodStepVector& s = steps_[static_cast<size_t>(j)];
    RingSpan& span = spans_[static_cast<size_t>(spanCount_++)];
    span = RingSpan{};
    span.ring = r;
    span.level = j;
    // The edge is the side of the ring's squares that faces the viewer. Squares extend one post
    // north of their own row, hence the + 1 on the south: with centre 100 and ring 3 the edges are
    // at rows 103 and 98.
    span.side[RingSpan::kNorth].edge = static_cast<float>((s.centreRow + r) << j) * fpp;
    span.side[RingSpan::kEast].edge = static_cast<float>((s.centreColumn + r) << j) * fpp;
    span.side[RingSpan::kSouth].edge = static_cast<float>((s.centreRow - r + 1) << j) * fpp;
    span.side[RingSpan::kWest].edge = static_cast<float>((s.centreColumn - r + 1) << j) * fpp;
  }
  if (spanCount_ == 0) return;
  // A closing entry that spanCount_ does not count. It repeats the last level, so it never looks
  // like a change of level.
  RingSpan& sentinel = spans_[static_cast<size_t>(spanCount_)];
  sentinel = RingSpan{};
  sentinel.ring = -1;
  sentinel.level = spans_[static_cast<size_t>(spanCount_ - 1)].level;
}

// Intersects the north and south edges, lines of constant x, with the ground patch and gets
// intervals in y. ClipColumnSpans does the same for east and west with the axes exchanged; both
// need BuildRingList and the patch first.
void RenderOTW::ClipRowSpans() {
  // The last two corners are exchanged so that they go round the patch. In stored order the sides
  // would cross.
  const float quad[4][2] = {{footprint_[0][0], footprint_[0][1]},
                            {footprint_[1][0], footprint_[1][1]},
                            {footprint_[3][0], footprint_[3][1]},
                            {footprint_[2][0], footprint_[2][1]}};
  for (int k = 0; k < spanCount_; ++k) {
    for (int side : {RingSpan::kNorth, RingSpan::kSouth}) {
      RingSpan::SideSpan& s = spans_[static_cast<size_t>(k)].side[side];
      QuadInterval(quad, 0, s.edge, &s.start, &s.stop);
    }
  }
}

void RenderOTW::ClipColumnSpans() {
  const float quad[4][2] = {{footprint_[0][0], footprint_[0][1]},
                            {footprint_[1][0], footprint_[1][1]},
                            {footprint_[3][0], footprint_[3][1]},
                            {footprint_[2][0], footprint_[2][1]}};
  for (int k = 0; k < spanCount_; ++k) {
    for (int side : {RingSpan::kEast, RingSpan::kWest}) {
      RingSpan::SideSpan& s = spans_[static_cast<size_t>(k)].side[side];
      QuadInterval(quad, 1, s.edge, &s.start, &s.stop);
    }
  }
}

// Turns the intervals from feet into post indices relative to the level's centre, after joining
// each with that of the ring outside it, because the squares between two edges can be visible at
// either one.
void RenderOTW::QuantizeSpans() {
  const float fpp = gFeetPerPost;
  // Runs from the inside outwards, so the outer entry is still unwidened when it is read. The
  // other direction would let the widening grow from ring to ring.
  for (int k = spanCount_ - 1; k >= 0; --k) {
    RingSpan& span = spans_[static_cast<size_t>(k)];
    if (k > 0) {
      // At a level change the glue of the first fine ring reaches to the coarse line one ring
      // further out, so the entry before last is the one to join with.
      const int outer = (spans_[static_cast<size_t>(k - 1)].level != span.level && k >= 2) ? k - 2 : k - 1;
      const RingSpan& o = spans_[static_cast<size_t>(outer)];
      for (int side = 0; side < 4; ++side) {
        span.side[side].start = std::min(span.side[side].start, o.side[side].start);
        span.side[side].stop = std::max(span.side[side].stop, o.side[side].stop);
      }
    }
    const LodStepVector& s = steps_[static_cast<size_t>(span.level)];
    for (int side = 0; side < 4; ++side) {
      RingSpan::SideSpan& ss = span.side[side];
      const int centre = (side == RingSpan::kNorth || side == RingSpan::kSouth) ? s.centreColumn : s.centreRow;
      const auto toPosts = [&](float v) {
        // Limited before the cast, because an empty or very large interval could exceed an int.
        // The shift then goes from finest posts to this level: post -5 at level 1 is -3.
        const double posts = std::clamp(std::floor(static_cast<double>(v) / fpp), -1e9, 1e9);
        return (static_cast<int>(posts) >> span.level) - centre;
      };
      ss.drawStart = toPosts(ss.start);
      ss.drawStop = toPosts(ss.stop);
      if (ss.drawStart > ss.drawStop) Empty(ss);
    }
  }
}

// Cuts each side to the squares or glue it really draws, so that the pieces meet without overlap.
// It tells three cases apart by comparing levels with the previous two entries: ordinary ring,
// first ring of a finer level, and the partial ring after it.
void RenderOTW::TrimSpansForGlue() {
  using S = RingSpan;
  for (int k = 0; k < spanCount_; ++k) {
    RingSpan& span = spans_[static_cast<size_t>(k)];
    const LodStepVector& st = steps_[static_cast<size_t>(span.level)];
    const int pr = st.rowParity, pc = st.columnParity;
    const bool ordinary = k < 2 || span.level == spans_[static_cast<size_t>(k - 2)].level;
    const bool firstFine = !ordinary && span.level != spans_[static_cast<size_t>(k - 1)].level;
    if (ordinary) {
      const int r = span.ring;
      // North and south own the corners while east and west stop one short. Ring 3 has 7 + 7 + 5 +
      // 5 = 24 squares, exactly those between a 5 by 5 and a 7 by 7 block.
      Limit(span.side[S::kNorth], -r, r);
      Limit(span.side[S::kSouth], -r, r);
      Limit(span.side[S::kEast], 1 - r, r - 1);
      Limit(span.side[S::kWest], 1 - r, r - 1);
      // Ring 0 is the one square under the viewer: its north side draws it.
      if (r == 0) Empty(span.side[S::kSouth]);
    } else if (firstFine) {
      const int e = span.ring;
      // With an odd centre row the first fine ring has its glue on the south, otherwise on the
      // north; columns work the same way. ComputeTransformRanges and DrawRingGlue make the same
      // choice and must stay in step.
      const int rowSide = pr == 1 ? S::kSouth : S::kNorth;
      const int columnSide = pc == 1 ? S::kWest : S::kEast;
      // Alignment of the glue along a row follows the column parity, along a column the row parity.
      const int rowLo = pc == 1 ? -e : 1 - e, rowHi = pc == 1 ? e - 1 : e;
      const int columnLo = pr == 1 ? -e : 1 - e, columnHi = pr == 1 ? e - 1 : e;
      Limit(span.side[rowSide], rowLo, rowHi);
      Align(span.side[rowSide], pc == 1);
      Limit(span.side[columnSide], columnLo, columnHi);
      Align(span.side[columnSide], pr == 1);
      // The glue on these two sides belongs to the partial ring's entry, so here they are emptied.
      Empty(span.side[rowSide == S::kSouth ? S::kNorth : S::kSouth]);
      Empty(span.side[columnSide == S::kWest ? S::kEast : S::kWest]);
    } else {
      const int i = span.ring;
      const int squareRow = pr == 1 ? S::kSouth : S::kNorth;
      const int squareColumn = pc == 1 ? S::kWest : S::kEast;
      const int glueRow = squareRow == S::kSouth ? S::kNorth : S::kSouth;
      const int glueColumn = squareColumn == S::kWest ? S::kEast : S::kWest;
      // The partial ring draws squares on two sides only. The row side also takes the corner,
      // shifted by the column parity, and the column side stops short of it.
      Limit(span.side[squareRow], 1 - pc - i, i - pc);
      Limit(span.side[squareColumn], 1 - i, i - 1);
      Limit(span.side[glueRow], -i, i);
      Align(span.side[glueRow], pc == 1);
      Limit(span.side[glueColumn], -i, i);
      Align(span.side[glueColumn], pr == 1);
    }
    // Puts ranges that crossed over into the one standard empty form, which later steps can widen
    // or skip.
    for (auto& side : span.side) {
      if (side.drawStart > side.drawStop) Empty(side);
    }
  }
}

void RenderOTW::WidenTransform(RingSpan& span, int side, int from, int to) {
  // The transform range includes both ends, unlike a count: start to stop is stop - start + 1
  // posts.
  span.side[side].transformStart = std::min(span.side[side].transformStart, from);
  span.side[side].transformStop = std::max(span.side[side].transformStop, to);
}

// Collects for each ring line the posts that the drawing steps will read. A post missed here would
// be drawn with an old screen position, so the cases mirror those in DrawTerrain.
void RenderOTW::ComputeTransformRanges() {
  using S = RingSpan;
  for (int k = 0; k < spanCount_; ++k) {
    for (auto& side : spans_[static_cast<size_t>(k)].side) {
      side.transformStart = kEmptyPostStart;
      side.transformStop = kEmptyPostStop;
    }
  }
  const auto squares = [&](int k, int side) {
    const RingSpan& span = spans_[static_cast<size_t>(k)];
    const int s = span.side[side].drawStart, t = span.side[side].drawStop;
    if (s > t) return;
    // Squares s to t have corners at posts s to t + 1, on two neighbouring lines.
    WidenTransform(spans_[static_cast<size_t>(k)], side, s, t + 1);
    // A square spans its own row and the next one north. For the north side that next row belongs
    // to the ring outside, for the south side to the ring inside; east and west follow the same
    // pattern.
    const int other = (side == S::kNorth || side == S::kEast) ? k - 1 : k + 1;
    if (other >= 0 && other < spanCount_) WidenTransform(spans_[static_cast<size_t>(other)], side, s, t + 1);
  };
  // Entry 0 draws no squares itself. It only supplies the outer posts for entry 1.
  for (int k = 1; k < spanCount_; ++k) {
    const int level = spans_[static_cast<size_t>(k)].level;
    const bool changeAfter = k + 1 < spanCount_ && spans_[static_cast<size_t>(k + 1)].level != level;
    if (!changeAfter) {
      for (int side = 0; side < 4; ++side) squares(k, side);
      continue;
    }
    if (k + 2 >= spanCount_) break;
    // Coarse ring c at k, first fine ring G at k + 1, partial ring P at k + 2.
    const int g = k + 1, p = k + 2;
    const LodStepVector& st = steps_[static_cast<size_t>(spans_[static_cast<size_t>(g)].level)];
    const int pr = st.rowParity, pc = st.columnParity;
    const auto glue = [&](int entry, int side) {
      const RingSpan& span = spans_[static_cast<size_t>(entry)];
      const int s = span.side[side].drawStart, t = span.side[side].drawStop;
      if (s > t) return;
      const int parity = (side == S::kNorth || side == S::kSouth) ? pc : pr;
      const bool outward = side == S::kNorth || side == S::kEast;
      // North and east glue begins on the entry's own line. South and west glue begins one post
      // nearer the viewer, which is the line of the next entry inwards.
      const int fineEntry = outward ? entry : entry + 1;
      // A glue step beginning at t also uses posts t + 1 and t + 2.
      if (fineEntry < spanCount_) WidenTransform(spans_[static_cast<size_t>(fineEntry)], side, s, t + 2);
      const int coarseEntry = outward ? k - 1 : k;
      if (coarseEntry >= 0) {
        // Converts fine indices to coarse ones. With parity 1, s = -5 and t = 3, fine posts -5 to
        // 5 match coarse posts -2 to 3.
        WidenTransform(spans_[static_cast<size_t>(coarseEntry)], side, (s + parity) >> 1, (t + parity + 2) >> 1);
      }
    };
    glue(pr == 1 ? p : g, S::kNorth);
    glue(pc == 1 ? p : g, S::kEast);
    glue(pr == 1 ? g : p, S::kSouth);
    glue(pc == 1 ? g : p, S::kWest);
    squares(p, pr == 1 ? S::kSouth : S::kNorth);
    squares(p, pc == 1 ? S::kWest : S::kEast);
    k = p;  // the loop's step moves on to the ring inside the partial ring
  }
}

// Transforms four strips per ring: rows r and -r, columns r and -r. Strips can meet at a corner
// and do that post twice, which gives the same place again.
void RenderOTW::TransformRings() {
  using S = RingSpan;
  for (int k = spanCount_ - 1; k >= 0; --k) {
    const RingSpan& span = spans_[static_cast<size_t>(k)];
    const int r = span.ring;
    const auto& n = span.side[S::kNorth];
    const auto& e = span.side[S::kEast];
    const auto& s = span.side[S::kSouth];
    const auto& w = span.side[S::kWest];
    TransformStrip(r, n.transformStart, n.transformStop - n.transformStart, span.level, true);
    TransformStrip(e.transformStart, r, e.transformStop - e.transformStart, span.level, false);
    TransformStrip(-r, s.transformStart, s.transformStop - s.transformStart, span.level, true);
    TransformStrip(w.transformStart, -r, w.transformStop - w.transformStart, span.level, false);
  }
}

// Transforms the posts from the given start to start + count, both included, and stores them in
// the vertex grid. An empty range arrives with a large negative count and is dropped at once.
void RenderOTW::TransformStrip(int row, int column, int count, int level, bool alongRow) {
  if (count < 1) return;
  // Nothing outside the vertex grid is written.
  if (alongRow) {
    if (std::abs(row) > maxRings_) return;
    const int first = std::max(column, -maxRings_), last = std::min(column + count, maxRings_);
    column = first;
    count = last - first;
  } else {
    if (std::abs(column) > maxRings_) return;
    const int first = std::max(row, -maxRings_), last = std::min(row + count, maxRings_);
    row = first;
    count = last - first;
  }
  if (count < 1) return;
  const TBlockList* list = viewpoint->BlockList(level);
  const LodStepVector& st = steps_[static_cast<size_t>(level)];
  const float spacing = static_cast<float>(1 << level) * gFeetPerPost;
  float x = static_cast<float>((st.centreRow + row) << level) * gFeetPerPost;
  float y = static_cast<float>((st.centreColumn + column) << level) * gFeetPerPost;
  const float* step = alongRow ? st.yStep : st.xStep;
  float view[3] = {0.0f, 0.0f, 0.0f};
  float previousZ = 0.0f;
  for (int i = 0; i <= count; ++i) {
    const int rr = alongRow ? row : row + i, cc = alongRow ? column + i : column;
    const TPost* post = list != nullptr ? list->GetPost(st.centreRow + rr, st.centreColumn + cc) : nullptr;
    // A missing block or post is treated as the default one, so the steps from post to post go on
    // without a gap.
    if (post == nullptr) post = &kNoPost;
    const float z = post->z;
    if (i == 0) {
      for (int a = 0; a < 3; ++a) {
        // Only the first post gets the full matrix and the origin; the others are reached from it
        // by adding.
        view[a] = static_cast<float>(viewRows[a][0] * x + viewRows[a][1] * y + viewRows[a][2] * z + origin[a]);
      }
    } else {
      // One step along the ground plus the change in height times the z column. Both previousZ and
      // view must be carried from post to post for this to hold.
      for (int a = 0; a < 3; ++a) view[a] += step[a] + (z - previousZ) * st.zColumn[a];
      // The world position is kept up to date only because ComputeVertexColor needs it.
      if (alongRow) y += spacing; else x += spacing;
    }
    previousZ = z;
    TransformedPost* v = Vertex(level, rr, cc);
    v->post = post;
    const float forward = view[0], right = view[1], down = view[2];
    v->clipFlag = ClipFlagsOf(right, down, forward);
    v->csX = right;
    v->csY = down;
    v->csZ = forward;
    // Behind the near plane the division by forward could fail or flip the image, so x and y are
    // left alone and the clip flag warns users of the vertex.
    if ((v->clipFlag & ClipFlag::nearPlane) == 0) {
      v->x = right / forward * scaleX + shiftX;
      v->y = down / forward * scaleY + shiftY;
      v->DepthValue() = 0.001f * forward;
      if (g_bZBuffer) {
        // Bit 2 stores the forward distance as depth, bit 1 alone a constant 1, to match FarDepth.
        // With neither bit z stays as it was.
        v->z = (g_nZBufferTest & 2) != 0 ? forward : ((g_nZBufferTest & 1) != 0 ? 1.0f : v->z);
        v->Rhw() = 1.0f;
      }
    }
    ComputeVertexColor(v, post, forward, x, y, z);
  }
}

void RenderOTW::SelectPostTexture(const TPost* post, int level, bool farAtLevel) {
  if (post == nullptr) return;
  const int lastNear = TheMap.NearTextureLOD();
  // Glue carries the fine level's number but a coarse post's texture. For it, level >= lastNear is
  // the same as level + 1 > lastNear, so it picks the same texture set as the coarse squares
  // beside it.
  const bool useFar = farAtLevel ? level >= lastNear : level > lastNear;
  if (useFar) gFarTextures.Select(&context, post->textureId);
  else gTerrainTextures.Select(&context, post->textureId);
}

// The square between row and row + 1, column and column + 1. Its post at (row, column) decides the
// render state and texture for the whole square.
void RenderOTW::DrawTerrainSquare(int row, int column, int level) {
  TransformedPost* a = Vertex(level, row, column);
  TransformedPost* b = Vertex(level, row + 1, column);
  TransformedPost* c = Vertex(level, row + 1, column + 1);
  TransformedPost* d = Vertex(level, row, column + 1);
  // A bit left after the AND means that the four corners lie beyond the same plane, so nothing can
  // be visible.
  if ((a->clipFlag & b->clipFlag & c->clipFlag & d->clipFlag) != 0) return;
  const int state = a->renderState;
  if (state > 1 && a->post != nullptr) {
    SelectPostTexture(a->post, level, false);
    const float U = a->post->u, V = a->post->v, S = a->post->span;
    // Vertices are shared with neighbouring squares that need other coordinates, so u and v are
    // set again before each textured draw. V falls towards the north.
    a->u = U, a->v = V;
    b->u = U, b->v = V - S;
    c->u = U + S, c->v = V - S;
    d->u = U + S, d->v = V;
  }
  TransformedPost* four[4] = {a, b, c, d};
  float saved[4][3];
  const bool flat = state <= 1;
  // States 0 and 1 use the second colour set. It is swapped in for this draw and taken out again
  // below, because neighbours may need the first colours of the same vertices.
  if (flat) {
    for (int i = 0; i < 4; ++i) {
      saved[i][0] = four[i]->r, saved[i][1] = four[i]->g, saved[i][2] = four[i]->b;
      four[i]->r = four[i]->r2, four[i]->g = four[i]->g2, four[i]->b = four[i]->b2;
    }
  }
  context.RestoreState(state);
  DrawSquare(a, b, c, d, kCullPositive);
  ++squaresDrawn_;
  if (flat) {
    for (int i = 0; i < 4; ++i) four[i]->r = saved[i][0], four[i]->g = saved[i][1], four[i]->b = saved[i][2];
  }
}

void RenderOTW::SideSquares(const RingSpan& span, int side) {
  const int r = span.ring, s = span.side[side].drawStart, t = span.side[side].drawStop;
  if (s > t) return;
  const auto square = [&](int i) {
    switch (side) {
      case RingSpan::kNorth: DrawTerrainSquare(r, i, span.level); break;
      case RingSpan::kEast: DrawTerrainSquare(i, r, span.level); break;
      case RingSpan::kSouth: DrawTerrainSquare(-r, i, span.level); break;
      default: DrawTerrainSquare(i, -r, span.level); break;
    }
  };
  // Works from both ends towards the middle, so the farther squares of a side come first: -2 to 3
  // is drawn as 3, 2, 1, 0, -2, -1.
  for (int i = t; i >= std::max(s, 0); --i) square(i);
  for (int i = s; i <= std::min(t, -1); ++i) square(i);
}

void RenderOTW::DrawRingSquares(const RingSpan& span) {
  for (int side = 0; side < 4; ++side) SideSquares(span, side);
}

void RenderOTW::DrawPartialRing(const RingSpan& span) {
  const LodStepVector& st = steps_[static_cast<size_t>(span.level)];
  // The same choice of sides as in TrimSpansForGlue, which limited just these two for squares.
  SideSquares(span, st.rowParity == 1 ? RingSpan::kSouth : RingSpan::kNorth);
  SideSquares(span, st.columnParity == 1 ? RingSpan::kWest : RingSpan::kEast);
}

// Joins the fine rings to the coarse level on the four sides. g must be the first fine ring and p
// the entry right after it, since the parity sends each side to one or the other.
void RenderOTW::DrawRingGlue(const RingSpan& g, const RingSpan& p) {
  const LodStepVector& st = steps_[static_cast<size_t>(g.level)];
  const int pr = st.rowParity, pc = st.columnParity;
  // Undoes the 2c + 1 of PlanTerrainRings: fine ring 11 belongs to coarse ring 5.
  const int c = (g.ring - 1) / 2;
  struct SideGlue {
    int side;
    const RingSpan* entry;
    int fineLine, coarseLine, parity;
  };
  const RingSpan* north = pr == 1 ? &p : &g;
  const RingSpan* east = pc == 1 ? &p : &g;
  const RingSpan* south = pr == 1 ? &g : &p;
  const RingSpan* west = pc == 1 ? &g : &p;
  const SideGlue sides[4] = {
      {RingSpan::kNorth, north, north->ring, c + 1, pc},
      {RingSpan::kEast, east, east->ring, c + 1, pr},
      {RingSpan::kSouth, south, 1 - south->ring, -c, pc},
      {RingSpan::kWest, west, 1 - west->ring, -c, pr},
  };
  for (const SideGlue& sg : sides) {
    const int s = sg.entry->side[sg.side].drawStart, t = sg.entry->side[sg.side].drawStop;
    if (s > t) continue;
    // Two posts at a time, from the ends to the middle. The limits split on the parity so that no
    // step is drawn twice: parity 1 with -3 to 3 gives 3, 1, -3, -1.
    for (int i = t; i >= std::max(sg.parity, s); i -= 2) DrawGlueStep(sg.side, sg.fineLine, i, sg.coarseLine, g.level);
    for (int i = s; i <= std::min(t, sg.parity - 2); i += 2) DrawGlueStep(sg.side, sg.fineLine, i, sg.coarseLine, g.level);
  }
}

// Fills half a coarse square between three fine posts and two coarse ones. The middle fine post m
// is a corner of every triangle used, so the fine edge has no gap where the coarse level has no
// post.
void RenderOTW::DrawGlueStep(int side, int fine, int i, int coarseLine, int level) {
  const LodStepVector& st = steps_[static_cast<size_t>(level)];
  const bool alongRow = side == RingSpan::kNorth || side == RingSpan::kSouth;
  const int p = alongRow ? st.columnParity : st.rowParity;
  // The coarse post level with fine post i: i = 3 with parity 1 gives 2.
  const int k = (i + p) >> 1;
  const int coarse = level + 1;
  const int c = side == RingSpan::kNorth || side == RingSpan::kEast ? coarseLine - 1 : -coarseLine;
  TransformedPost *f0, *m, *f2, *c0, *c1;
  if (alongRow) {
    f0 = Vertex(level, fine, i);
    m = Vertex(level, fine, i + 1);
    f2 = Vertex(level, fine, i + 2);
    c0 = Vertex(coarse, coarseLine, k);
    c1 = Vertex(coarse, coarseLine, k + 1);
  } else {
    f0 = Vertex(level, i, fine);
    m = Vertex(level, i + 1, fine);
    f2 = Vertex(level, i + 2, fine);
    c0 = Vertex(coarse, k, coarseLine);
    c1 = Vertex(coarse, k + 1, coarseLine);
  }
  if ((f0->clipFlag & m->clipFlag & f2->clipFlag & c0->clipFlag & c1->clipFlag) != 0) return;
  const bool outward = side == RingSpan::kNorth || side == RingSpan::kEast;
  // The coarse square's own post sets its state and texture. On the south and west that post is
  // c0; on the north and east it is not among the five, so m supplies the state and the post is
  // looked up below.
  const int state = outward ? m->renderState : c0->renderState;
  if (state > 1) {
    const TPost* post = c0->post;
    if (outward) {
      const TBlockList* list = viewpoint->BlockList(coarse);
      const LodStepVector& cs = steps_[static_cast<size_t>(coarse)];
      const int row = side == RingSpan::kNorth ? c : k, column = side == RingSpan::kNorth ? k : c;
      post = list != nullptr ? list->GetPost(cs.centreRow + row, cs.centreColumn + column) : nullptr;
    }
    if (post != nullptr) {
      SelectPostTexture(post, level, true);
      // The fine line runs through the middle of the coarse square, so it gets coordinates half a
      // span in, and the coarse line gets those of the square's edge.
      const float U = post->u, V = post->v, S = post->span, h = S / 2.0f;
      struct UV {
        float u, v;
      };
      UV t[5];
      switch (side) {
        case RingSpan::kNorth: t[0] = {U, V - h}, t[1] = {U + h, V - h}, t[2] = {U + S, V - h}, t[3] = {U, V - S}, t[4] = {U + S, V - S}; break;
        case RingSpan::kSouth: t[0] = {U, V - h}, t[1] = {U + h, V - h}, t[2] = {U + S, V - h}, t[3] = {U, V}, t[4] = {U + S, V}; break;
        case RingSpan::kEast: t[0] = {U + h, V}, t[1] = {U + h, V - h}, t[2] = {U + h, V - S}, t[3] = {U + S, V}, t[4] = {U + S, V - S}; break;
        default: t[0] = {U + h, V}, t[1] = {U + h, V - h}, t[2] = {U + h, V - S}, t[3] = {U, V}, t[4] = {U, V - S}; break;
      }
      TransformedPost* five[5] = {f0, m, f2, c0, c1};
      for (int j = 0; j < 5; ++j) five[j]->u = t[j].u, five[j]->v = t[j].v;
    }
  }
  TransformedPost* five[5] = {f0, m, f2, c0, c1};
  float saved[5][3];
  // Same swap as in DrawTerrainSquare: the five vertices are shared, so their first colours are
  // saved and put back after drawing.
  const bool flat = state <= 1;
  if (flat) {
    for (int j = 0; j < 5; ++j) {
      saved[j][0] = five[j]->r, saved[j][1] = five[j]->g, saved[j][2] = five[j]->b;
      five[j]->r = five[j]->r2, five[j]->g = five[j]->g2, five[j]->b = five[j]->b2;
    }
  }
  context.RestoreState(state);
  const int ringC = side == RingSpan::kNorth || side == RingSpan::kEast ? coarseLine - 1 : -coarseLine;
  // At the ends of a side two glue strips meet in one coarse square. Each leaves out its end
  // triangle there, so they join along the diagonal from m to the coarse corner instead of
  // overlapping.
  const bool dropFirst = k <= -ringC, dropLast = k >= ringC;
  // North and west run the opposite way round to south and east. The order is turned to match, or
  // culling would remove two of the sides.
  if (side == RingSpan::kNorth || side == RingSpan::kWest) {
    if (!dropFirst) DrawTriangle(m, f0, c0, kCullPositive);
    DrawTriangle(m, c0, c1, kCullPositive);
    if (!dropLast) DrawTriangle(m, c1, f2, kCullPositive);
  } else {
    if (!dropLast) DrawTriangle(m, f2, c1, kCullPositive);
    DrawTriangle(m, c1, c0, kCullPositive);
    if (!dropFirst) DrawTriangle(m, c0, f0, kCullPositive);
  }
  if (flat) {
    for (int j = 0; j < 5; ++j) five[j]->r = saved[j][0], five[j]->g = saved[j][1], five[j]->b = saved[j][2];
  }
}

// Runs the planning, transforms the posts and draws from the far rings inwards, letting ground
// objects in between the rings by distance. A null ground list draws the terrain alone.
void RenderOTW::DrawTerrain(DrawableList* ground) {
  const Clock::time_point t0 = Clock::now();
  squaresDrawn_ = 0;
  if (viewpoint == nullptr || posts_.empty()) {
    // Without terrain the objects must still appear. A distance of 0 and level -1 is the same
    // closing call as at the end of the pass.
    if (ground != nullptr) ground->DrawBeyond(0.0f, -1, this);
    return;
  }
  // Held from planning to transform, so the centres and ring counts in steps_ and the posts read
  // by TransformStrip come from one locked stretch.
  viewpoint->Lock();
  ComputeGroundFootprint();
  BuildRingList();
  ClipRowSpans();
  ClipColumnSpans();
  QuantizeSpans();
  TrimSpansForGlue();
  ComputeTransformRanges();
  const Clock::time_point t1 = Clock::now();
  TransformRings();
  viewpoint->Unlock();
  // The objects between the rings, and the hazed terrain, fog towards the haze colour.
  const float haze[3] = {hazeGroundColor.r, hazeGroundColor.g, hazeGroundColor.b};
  SetObjectFog(1.0f, haze);
  const Clock::time_point t2 = Clock::now();
  const float fpp = gFeetPerPost;
  for (int k = 1; k < spanCount_; ++k) {
    const RingSpan* e = &spans_[static_cast<size_t>(k)];
    if (k + 1 >= spanCount_ || spans_[static_cast<size_t>(k + 1)].level == e->level) {
      DrawRingSquares(*e);
    } else if (k + 2 < spanCount_) {
      DrawRingGlue(spans_[static_cast<size_t>(k + 1)], spans_[static_cast<size_t>(k + 2)]);
      DrawPartialRing(spans_[static_cast<size_t>(k + 2)]);
      k += 2;
      // Moves e to the partial ring as well, so the distance below is that of the innermost ring
      // just drawn.
      e = &spans_[static_cast<size_t>(k)];
    }
    // The ring's distance in feet: ring 5 at level 2 is 20 finest posts. Calling this after each
    // ring keeps far objects behind the nearer terrain drawn later.
    if (ground != nullptr) ground->DrawBeyond(static_cast<float>(e->ring << e->level) * fpp, e->level, this);
  }
  if (ground != nullptr) ground->DrawBeyond(0.0f, -1, this);
  context.RestoreState(0);
  const Clock::time_point t3 = Clock::now();
  // Seconds spent on planning, on transforming with the fog set-up, and on drawing, in that order.
  passTimes_ = {Seconds(t0, t1), Seconds(t1, t2), Seconds(t2, t3)};
}
