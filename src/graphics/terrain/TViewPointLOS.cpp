// The viewpoint's line of sight and ray intersection: walks over the posts of one level.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <atomic>
#include <limits>

#include "app/ConfigVars.h"
#include "graphics/terrain/TMap.h"
#include "graphics/terrain/TPostReader.h"
#include "graphics/terrain/TViewPoint.h"

namespace {

// The last walk's record, field by field: read for a diagnostic text, it may mix two walks that
// end at the same moment on two threads.
struct SharedRecord {
  std::atomic<int> startX{0}, startY{0}, endX{0}, endY{0}, level{0}, octant{0};
  std::atomic<float> lastZ{0.0f};
};
SharedRecord gRecord;

void Publish(const TerrainLOSRecord& record) {
  constexpr auto relaxed = std::memory_order_relaxed;
  gRecord.startX.store(record.startX, relaxed);
  gRecord.startY.store(record.startY, relaxed);
  gRecord.endX.store(record.endX, relaxed);
  gRecord.endY.store(record.endY, relaxed);
  gRecord.level.store(record.level, relaxed);
  gRecord.octant.store(record.octant, relaxed);
  gRecord.lastZ.store(record.lastZ, relaxed);
}

// The edge tests of a walk step: the post and its neighbour one post along x or y, forward or
// back (EX, EY, EXm, EYm), as the neighbour's offset.
struct Edge {
  int dx, dy;
};
constexpr Edge EX{1, 0}, EY{0, 1}, EXm{-1, 0}, EYm{0, -1};

struct Octant {
  int angle;
  bool majorIsX;
  int majorStep, minorStep;
  Edge first, second;        // with the new edge rules
  Edge oldFirst, oldSecond;  // with the old ones
};

// The octant of a walk by its deltas (not both 0).
const Octant& OctantOf(int dx, int dy) {
  static constexpr Octant kOctants[8] = {
      {0, true, 1, 1, EY, EX, EY, EXm},
      {45, false, 1, 1, EX, EY, EX, EYm},
      {90, false, 1, -1, EX, EYm, EXm, EYm},
      {135, true, -1, 1, EYm, EX, EY, EX},
      {180, true, -1, -1, EYm, EXm, EYm, EX},
      {225, false, -1, -1, EXm, EYm, EXm, EY},
      {270, false, -1, 1, EXm, EY, EX, EYm},
      {315, true, 1, -1, EY, EXm, EYm, EXm},
  };
  if (dx >= 0 && dy >= 0 && dy < dx) return kOctants[0];
  if (dx > 0 && dy >= dx) return kOctants[1];
  if (dx <= 0 && dy > -dx) return kOctants[2];
  if (dx <= 0 && dy > 0 && dy <= -dx) return kOctants[3];
  if (dx <= 0 && dx < dy && dy <= 0) return kOctants[4];
  if (dx < 0 && dy <= dx) return kOctants[5];
  if (dx >= 0 && -dy > dx) return kOctants[6];
  return kOctants[7];
}

// A walk from post to post at one level and the ray's z along it (TViewPoint::WalkLOS).
struct LOSWalk {
  int x = 0, y = 0;  // the current post
  int a = 0, b = 0;  // the major and the minor delta, in posts
  int majorX = 0, majorY = 0, minorX = 0, minorY = 0;
  int steps = 0;
  Edge first{}, second{};
  float z = 0.0f, dz = 0.0f;
  float allowance = 0.0f;
  float highestGround = 0.0f;
  bool optimized = false;
};

// True when a test on the way blocks the ray. A post blocks when its ground stands above the ray
// by more than the allowance; one that may not be read or has not arrived never blocks. An edge
// test blocks when either of its posts does (the higher decides). A walk's posts lie on the
// level; a neighbour beyond the level's edge would be clamped onto the post the test takes
// anyway, so it is left out.
bool WalkPosts(TPostReader& reader, LOSWalk& walk) {
  const float allowance = walk.allowance;
  const auto blocks = [&reader, allowance](int x, int y, float ray) {
    float ground = 0.0f;
    return reader.ReadableZ(x, y, ground) && ground + allowance < ray;
  };
  int x = walk.x, y = walk.y, error = 0;
  float z = walk.z;
  bool blocked = false;
  for (int step = 0; step < walk.steps && !blocked; ++step) {
    x += walk.majorX;
    y += walk.majorY;
    z += walk.dz;
    // The ray has risen above the highest ground the list holds.
    if (walk.optimized && walk.highestGround > z) break;
    bool minorStep = false;
    if (error < walk.a - walk.b) {
      error += walk.b;
    } else {
      x += walk.minorX;
      y += walk.minorY;
      error += walk.b - walk.a;
      minorStep = true;
    }
    // On the line (error 0) the post alone; else the first edge, and where the line changed its
    // minor coordinate the second too.
    blocked = blocks(x, y, z) || (error != 0 && (blocks(x + walk.first.dx, y + walk.first.dy, z) ||
                                                 (minorStep && blocks(x + walk.second.dx, y + walk.second.dy, z))));
  }
  walk.z = z;
  return blocked;
}

// WalkPosts over posts that may all be read, with the same tests, reading the level's heights
// (TLevel::Heights, under the level's lock, +infinity where a block has not arrived, which never
// blocks): the highest ground of a step's tests against the ray, a test the step does not make
// reading the post itself again. Selects rather than branches choose a step's way and its tests:
// they follow the line's slope, which a processor does not foresee.
bool WalkArrivedPosts(const TLevel& level, LOSWalk& walk) {
  const float* heights = level.Heights();
  const int stride = level.PostsAlongY();
  const float allowance = walk.allowance;
  // Without the optimisation no ground lies above this.
  const float highestGround = walk.optimized ? walk.highestGround : -std::numeric_limits<float>::infinity();
  const int major = walk.majorX * stride + walk.majorY, minor = walk.minorX * stride + walk.minorY;
  const int first = walk.first.dx * stride + walk.first.dy, second = walk.second.dx * stride + walk.second.dy;
  const int a = walk.a, b = walk.b, minorAt = walk.a - walk.b, steps = walk.steps;
  const float dz = walk.dz;
  int at = walk.x * stride + walk.y, error = 0;
  float ray = walk.z;
  bool blocked = false;
  for (int step = 0; step < steps; ++step) {
    at += major;
    ray += dz;
    if (highestGround > ray) break;
    const bool minorStep = error >= minorAt;
    const int next = error + b;
    error = minorStep ? next - a : next;
    at += minorStep ? minor : 0;
    const int firstAt = error != 0 ? at + first : at;
    const int secondAt = error != 0 && minorStep ? at + second : at;
    const float highest = std::min(std::min(heights[at], heights[firstAt]), heights[secondAt]);
    if (highest + allowance < ray) {
      blocked = true;
      break;
    }
  }
  walk.z = ray;
  return blocked;
}

}  // namespace

TerrainLOSRecord LastLOSRecord() {
  constexpr auto relaxed = std::memory_order_relaxed;
  return TerrainLOSRecord{gRecord.startX.load(relaxed), gRecord.startY.load(relaxed), gRecord.endX.load(relaxed),
                          gRecord.endY.load(relaxed),   gRecord.level.load(relaxed),  gRecord.octant.load(relaxed),
                          gRecord.lastZ.load(relaxed)};
}

bool TViewPoint::FindLOSLevel(int postX, int postY, int& found) const {
  for (int level = minimumLevel_; level <= maximumLevel_; ++level) {
    const TBlockList& list = lists_[static_cast<size_t>(level)];
    if (list.Level() == nullptr) continue;
    int px = postX >> level, py = postY >> level;
    list.Level()->ClampPost(px, py);
    if (list.GetDistance(px, py) <= list.AvailableRange()) {
      found = level;
      return true;
    }
  }
  return false;
}

int TViewPoint::CheckLOS(const Tpoint* p1, const Tpoint* p2) const {
  if (p1 == nullptr || p2 == nullptr) return 0;
  Tpoint from = *p1, to = *p2;
  // Walk up from the lower point: the ray leaves the ground sooner.
  if (g_bOptimizedLOS && from.z < to.z) std::swap(from, to);
  // The level-0 posts; a level's are these shifted by the level.
  const int fromX = TerrainPostIndex(from.x, 0), fromY = TerrainPostIndex(from.y, 0);
  const int toX = TerrainPostIndex(to.x, 0), toY = TerrainPostIndex(to.y, 0);
  const std::lock_guard guard(lock_);
  int fromLevel = 0, toLevel = 0;
  if (listCount_ == 0 || !FindLOSLevel(fromX, fromY, fromLevel) || !FindLOSLevel(toX, toY, toLevel)) return 0;
  const int level = std::max(fromLevel, toLevel);
  if (level > maximumLevel_) return 0;
  const TBlockList& list = lists_[static_cast<size_t>(level)];
  int x0 = fromX >> level, y0 = fromY >> level;
  int x1 = toX >> level, y1 = toY >> level;
  list.Level()->ClampPost(x0, y0);
  list.Level()->ClampPost(x1, y1);
  if (from.z <= list.LowestZ() && to.z <= list.LowestZ()) return 1;
  const int steps = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
  const float dz = steps > 0 ? g_fLOSdzFactor * (to.z - from.z) / static_cast<float>(steps) : 0.0f;
  return WalkLOS(level, x0, y0, x1, y1, from.z, dz) ? 0 : 1;
}

// True when a test on the way blocks the ray.
bool TViewPoint::WalkLOS(int level, int x0, int y0, int x1, int y1, float z, float dz) const {
  TerrainLOSRecord record{x0, y0, x1, y1, level, 0, z};
  const int dx = x1 - x0, dy = y1 - y0;
  if (dx == 0 && dy == 0) {
    Publish(record);
    return false;
  }
  const Octant& octant = OctantOf(dx, dy);
  record.octant = octant.angle;
  const TBlockList& list = lists_[static_cast<size_t>(level)];
  LOSWalk walk;
  walk.x = x0;
  walk.y = y0;
  walk.a = octant.majorIsX ? std::abs(dx) : std::abs(dy);
  walk.b = octant.majorIsX ? std::abs(dy) : std::abs(dx);
  walk.majorX = octant.majorIsX ? octant.majorStep : 0;
  walk.majorY = octant.majorIsX ? 0 : octant.majorStep;
  walk.minorX = octant.majorIsX ? 0 : octant.minorStep;
  walk.minorY = octant.majorIsX ? octant.minorStep : 0;
  walk.steps = g_bNewLOSCode ? walk.a : walk.a - 1;
  walk.first = g_bNewLOSCode ? octant.first : octant.oldFirst;
  walk.second = g_bNewLOSCode ? octant.second : octant.oldSecond;
  walk.z = z;
  walk.dz = dz;
  walk.allowance = static_cast<float>(level * level) * g_fLODAltHack;
  walk.highestGround = list.LowestZ();
  walk.optimized = g_bOptimizedLOS;
  TPostReader reader(list);
  // Each post is tested against the readable ones unless all the walk can touch lies within them.
  const bool inside = reader.Readable(std::min(x0, x1) - 1, std::min(y0, y1) - 1) &&
                      reader.Readable(std::max(x0, x1) + 1, std::max(y0, y1) + 1);
  list.LockLevel();
  const bool blocked = inside ? WalkArrivedPosts(*list.Level(), walk) : WalkPosts(reader, walk);
  list.UnlockLevel();
  record.lastZ = walk.z;
  Publish(record);
  return blocked;
}

int TViewPoint::GetGroundIntersection(const Tpoint* direction, Tpoint* hit) const {
  if (direction == nullptr || hit == nullptr) return 0;
  const std::lock_guard guard(lock_);
  if (listCount_ == 0) return 0;
  const Tpoint& d = *direction;
  if (d.x == 0.0f && d.y == 0.0f) {
    // Straight down meets the ground under the viewpoint; straight up or no direction, nothing.
    if (!(d.z > 0.0f)) return 0;
    Tpoint normal;
    const float ground = GetGroundLevel(static_cast<float>(x_), static_cast<float>(y_), &normal);
    if (normal.z > 0.0f || ground < z_) return 0;
    *hit = Tpoint{static_cast<float>(x_), static_cast<float>(y_), ground};
    return 1;
  }
  for (int level = firstDrawnLevel_; level <= lastDrawnLevel_; ++level) {
    if (HasLevel(level) && RayHitsLevel(level, d, *hit)) return 1;
  }
  return 0;
}

// Walks the post lines the ray crosses outward along its major axis. At each line the ray is
// tested against the edge between the two posts it passes, and, where it crossed a line of the
// other axis since the last, against that edge first; the first edge above the ray gives the
// cell the hit lies in.
bool TViewPoint::RayHitsLevel(int level, const Tpoint& d, Tpoint& hit) const {
  const TBlockList& list = lists_[static_cast<size_t>(level)];
  const int range = list.AvailableRange();
  if (range < 2) return false;
  const double s = list.Level()->PostSpacing();
  TPostReader reader(list);
  const bool xMajor = std::fabs(d.x) > std::fabs(d.y);
  // Along the major axis u and the minor axis w, each with its origin, direction and post.
  const double ou = xMajor ? x_ : y_, ow = xMajor ? y_ : x_, oz = z_;
  const double du = xMajor ? d.x : d.y, dw = xMajor ? d.y : d.x, dzu = d.z;
  const int pu = TerrainPostIndex(ou, level), pw = TerrainPostIndex(ow, level);
  // The z of post (u, w) of the level, or false where it may not be read.
  const auto z = [&](int u, int w, double& out) {
    int x = xMajor ? u : w, y = xMajor ? w : u;
    float ground = 0.0f;
    reader.Clamp(x, y);
    if (!reader.ReadableZ(x, y, ground)) return false;
    out = ground;
    return true;
  };
  const auto inCell = [&](int u, int w) { return xMajor ? HitInCell(reader, u, w, d, hit) : HitInCell(reader, w, u, d, hit); };

  const int step = du > 0.0 ? 1 : -1;
  const int first = du > 0.0 ? pu + 1 : pu, last = du > 0.0 ? pu + range - 2 : pu - range + 2;
  int previousRow = pw;
  for (int line = first; du > 0.0 ? line <= last : line >= last; line += step) {
    const double lineFeet = line * s;
    const double wr = ow + (lineFeet - ou) * dw / du, zr = oz + (lineFeet - ou) * dzu / du;
    const int row = TerrainPostIndex(wr, level);
    const int cellU = du > 0.0 ? line - 1 : line;
    if (row != previousRow) {
      const int crossed = std::max(row, previousRow);
      const double rowFeet = crossed * s;
      const double ur = ou + (rowFeet - ow) * du / dw, zc = oz + (rowFeet - ow) * dzu / dw;
      double z0 = 0.0, z1 = 0.0;
      if (z(cellU, crossed, z0) && z(cellU + 1, crossed, z1) && z0 + (z1 - z0) * (ur / s - cellU) < zc &&
          inCell(cellU, dw > 0.0 ? crossed - 1 : crossed)) {
        return true;
      }
    }
    double z0 = 0.0, z1 = 0.0;
    if (z(line, row, z0) && z(line, row + 1, z1) && z0 + (z1 - z0) * (wr / s - row) < zr && inCell(cellU, row)) {
      return true;
    }
    previousRow = row;
  }
  return false;
}

// The ray's hit on the cell's triangles: the first (p00, p10, p11) when the point lies on its
// side of the diagonal, else the second (p00, p01, p11).
bool TViewPoint::HitInCell(TPostReader& reader, int a, int b, const Tpoint& d, Tpoint& hit) const {
  float z[4] = {};  // p00, p10, p11, p01
  const int corners[4][2] = {{a, b}, {a + 1, b}, {a + 1, b + 1}, {a, b + 1}};
  for (int i = 0; i < 4; ++i) {
    int x = corners[i][0], y = corners[i][1];
    reader.Clamp(x, y);
    if (!reader.ReadableZ(x, y, z[i])) return false;
  }
  const double z00 = z[0], z10 = z[1], z11 = z[2], z01 = z[3];
  const double s = reader.Level()->PostSpacing();
  const double ta = a * s, tb = b * s;
  const auto meet = [&](double nx, double ny, double nz, double& px, double& py, double& pz) {
    const double along = nx * d.x + ny * d.y + nz * d.z;
    if (!(along < 0.0)) return false;
    const double f = (nx * (ta - x_) + ny * (tb - y_) + nz * (z00 - z_)) / along;
    px = x_ + f * d.x;
    py = y_ + f * d.y;
    pz = z_ + f * d.z;
    return true;
  };
  double px = 0.0, py = 0.0, pz = 0.0;
  if (meet(z10 - z00, z11 - z10, -s, px, py, pz) && py - tb <= px - ta) {
    hit = Tpoint{static_cast<float>(px), static_cast<float>(py), static_cast<float>(pz)};
    return true;
  }
  if (!meet(z11 - z01, z01 - z00, -s, px, py, pz)) return false;
  hit = Tpoint{static_cast<float>(px), static_cast<float>(py), static_cast<float>(pz)};
  return true;
}
