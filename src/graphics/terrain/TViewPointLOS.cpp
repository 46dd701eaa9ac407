// The viewpoint's line of sight and ray intersection: walks over the posts of one level.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <mutex>

#include "app/ConfigVars.h"
#include "graphics/terrain/TMap.h"
#include "graphics/terrain/TViewPoint.h"

namespace {

std::mutex gRecordLock;
TerrainLOSRecord gRecord;

void Publish(const TerrainLOSRecord& record) {
  const std::lock_guard hold(gRecordLock);
  gRecord = record;
}

// The tests of a walk step: a post alone, or the edge from a post to its neighbour along x or y,
// forward or back.
enum class Edge { EX, EY, EXm, EYm };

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
      {0, true, 1, 1, Edge::EY, Edge::EX, Edge::EY, Edge::EXm},
      {45, false, 1, 1, Edge::EX, Edge::EY, Edge::EX, Edge::EYm},
      {90, false, 1, -1, Edge::EX, Edge::EYm, Edge::EXm, Edge::EYm},
      {135, true, -1, 1, Edge::EYm, Edge::EX, Edge::EY, Edge::EX},
      {180, true, -1, -1, Edge::EYm, Edge::EXm, Edge::EYm, Edge::EX},
      {225, false, -1, -1, Edge::EXm, Edge::EYm, Edge::EXm, Edge::EY},
      {270, false, -1, 1, Edge::EXm, Edge::EY, Edge::EX, Edge::EYm},
      {315, true, 1, -1, Edge::EY, Edge::EXm, Edge::EYm, Edge::EXm},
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

}  // namespace

TerrainLOSRecord LastLOSRecord() {
  const std::lock_guard hold(gRecordLock);
  return gRecord;
}

bool TViewPoint::FindLOSLevel(const Tpoint& point, int& found) const {
  for (int level = minimumLevel_; level <= maximumLevel_; ++level) {
    const TBlockList& list = lists_[static_cast<size_t>(level)];
    if (list.Level() == nullptr) continue;
    int px = TerrainPostIndex(point.x, level), py = TerrainPostIndex(point.y, level);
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
  const std::lock_guard guard(lock_);
  int fromLevel = 0, toLevel = 0;
  if (listCount_ == 0 || !FindLOSLevel(from, fromLevel) || !FindLOSLevel(to, toLevel)) return 0;
  const int level = std::max(fromLevel, toLevel);
  if (level > maximumLevel_) return 0;
  const TBlockList& list = lists_[static_cast<size_t>(level)];
  int x0 = TerrainPostIndex(from.x, level), y0 = TerrainPostIndex(from.y, level);
  int x1 = TerrainPostIndex(to.x, level), y1 = TerrainPostIndex(to.y, level);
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
  const Edge first = g_bNewLOSCode ? octant.first : octant.oldFirst;
  const Edge second = g_bNewLOSCode ? octant.second : octant.oldSecond;
  const TBlockList& list = lists_[static_cast<size_t>(level)];
  const float allowance = static_cast<float>(level * level) * g_fLODAltHack;

  // Whether the ground at a post stands above the ray by more than the allowance; a post that
  // may not be read never blocks.
  const auto post = [&](int x, int y) {
    const TPost* at = ReadablePost(level, x, y);
    return at != nullptr && at->z + allowance < z;
  };
  // The higher of the two posts decides: either blocking blocks.
  const auto edge = [&](Edge which, int x, int y) {
    switch (which) {
      case Edge::EX: return post(x, y) || post(x + 1, y);
      case Edge::EY: return post(x, y) || post(x, y + 1);
      case Edge::EXm: return post(x - 1, y) || post(x, y);
      case Edge::EYm: return post(x, y - 1) || post(x, y);
    }
    return false;
  };

  const int a = octant.majorIsX ? std::abs(dx) : std::abs(dy);
  const int b = octant.majorIsX ? std::abs(dy) : std::abs(dx);
  int major = octant.majorIsX ? x0 : y0, minor = octant.majorIsX ? y0 : x0;
  const int steps = g_bNewLOSCode ? a : a - 1;
  int error = 0;
  bool blocked = false;
  list.LockLevel();
  for (int step = 0; step < steps && !blocked; ++step) {
    major += octant.majorStep;
    z += dz;
    record.lastZ = z;
    // The ray has risen above the highest ground the list holds.
    if (g_bOptimizedLOS && list.LowestZ() > z) break;
    bool minorStep = false;
    if (error < a - b) {
      error += b;
    } else {
      minor += octant.minorStep;
      error += b - a;
      minorStep = true;
    }
    const int x = octant.majorIsX ? major : minor, y = octant.majorIsX ? minor : major;
    if (error == 0) {
      blocked = post(x, y);
    } else {
      blocked = (minorStep && edge(second, x, y)) || edge(first, x, y);
    }
  }
  list.UnlockLevel();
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
  const bool xMajor = std::fabs(d.x) > std::fabs(d.y);
  // Along the major axis u and the minor axis w, each with its origin, direction and post.
  const double ou = xMajor ? x_ : y_, ow = xMajor ? y_ : x_, oz = z_;
  const double du = xMajor ? d.x : d.y, dw = xMajor ? d.y : d.x, dzu = d.z;
  const int pu = TerrainPostIndex(ou, level), pw = TerrainPostIndex(ow, level);
  // The z of post (u, w) of the level, or false where it may not be read.
  const auto z = [&](int u, int w, double& out) {
    const TPost* post = xMajor ? ReadablePost(level, u, w) : ReadablePost(level, w, u);
    if (post == nullptr) return false;
    out = post->z;
    return true;
  };
  const auto inCell = [&](int u, int w) { return xMajor ? HitInCell(level, u, w, d, hit) : HitInCell(level, w, u, d, hit); };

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
bool TViewPoint::HitInCell(int level, int a, int b, const Tpoint& d, Tpoint& hit) const {
  const TPost* p00 = ReadablePost(level, a, b);
  const TPost* p10 = ReadablePost(level, a + 1, b);
  const TPost* p11 = ReadablePost(level, a + 1, b + 1);
  const TPost* p01 = ReadablePost(level, a, b + 1);
  if (p00 == nullptr || p10 == nullptr || p11 == nullptr || p01 == nullptr) return false;
  const double s = lists_[static_cast<size_t>(level)].Level()->PostSpacing();
  const double ta = a * s, tb = b * s;
  const auto meet = [&](double nx, double ny, double nz, double& px, double& py, double& pz) {
    const double along = nx * d.x + ny * d.y + nz * d.z;
    if (!(along < 0.0)) return false;
    const double f = (nx * (ta - x_) + ny * (tb - y_) + nz * (p00->z - z_)) / along;
    px = x_ + f * d.x;
    py = y_ + f * d.y;
    pz = z_ + f * d.z;
    return true;
  };
  double px = 0.0, py = 0.0, pz = 0.0;
  if (meet(p10->z - p00->z, p11->z - p10->z, -s, px, py, pz) && py - tb <= px - ta) {
    hit = Tpoint{static_cast<float>(px), static_cast<float>(py), static_cast<float>(pz)};
    return true;
  }
  if (!meet(p11->z - p01->z, p01->z - p00->z, -s, px, py, pz)) return false;
  hit = Tpoint{static_cast<float>(px), static_cast<float>(py), static_cast<float>(pz)};
  return true;
}
