/*
 * Keeps a list of terrain blocks around a moving position on each level and answers ground queries
 * from the blocks those lists hold. Update moves the lists, then chooses which levels to draw from
 * the height above the ground. Height queries start at the finest level and fall back to coarser
 * ones until a post is in range and has arrived, so they give a rough answer while reads are
 * pending. FindPost and ChooseDrawnLevels take no lock themselves: their callers hold lock_.
 */
#include "graphics/terrain/TViewPoint.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "app/ConfigVars.h"
#include "app/log/LogFile.h"
#include "graphics/terrain/TMap.h"
#include "graphics/terrain/TPostReader.h"
#include "graphics/terrain/TerrainTextures.h"
#include "vu/base/VuTime.h"

namespace {

// The game time of the last speed estimate, shared by every viewpoint.
std::atomic<uint32_t> gLastSpeedEstimate{0};

// One nautical mile is about 6076 feet.
constexpr double kFeetToNauticalMiles = 0.0001646;
constexpr double kMillisecondsPerHour = 3600000.0;

// The index of a post for a coordinate divided by its spacing, the fraction dropped.
int TruncatedIndex(float posts) {
  // Keeps the cast within int; a value that is no number takes the low bound. Unlike
  // TerrainPostIndex this rounds toward zero: -0.5 gives 0, not -1.
  constexpr float kFar = 1 << 30;
  if (!(posts > -kFar)) return -(1 << 30);
  if (posts >= kFar) return 1 << 30;
  return static_cast<int>(posts);
}

float Clamped(float value, float low, float high) { return value < low ? low : (value > high ? high : value); }

// Whether the point (fx, fy), feet in the tile, lies on the path's strip.
bool OnPath(const TerrainPath& path, float fx, float fy) {
  const float h = path.width / 2.0f;
  // A cheap rejection by the path's bounding box widened by half the width; it is also what ends
  // the strip, since the line tested below is endless.
  if (std::min(path.x1, path.x2) > fx + h || fx - h > std::max(path.x1, path.x2)) return false;
  if (std::min(path.y1, path.y2) > fy + h || fy - h > std::max(path.y1, path.y2)) return false;
  // The line through both ends as ax + by + c = 0, scaled so that the sum is the distance in feet.
  // A path from (0, 0) to (100, 0) of width 20 gives b = -1, so (50, 6) is 6 from the line, under
  // 10, and on the path.
  float a = path.y2 - path.y1, b = path.x1 - path.x2, c = -(a * path.x1 + b * path.y1);
  const float length = std::sqrt(a * a + b * b);
  a /= length;
  b /= length;
  c /= length;
  return std::fabs(a * fx + b * fy + c) < h;
}

bool InArea(const TerrainArea& area, float fx, float fy) {
  return area.radius * area.radius > (fx - area.x) * (fx - area.x) + (fy - area.y) * (fy - area.y);
}

}  // namespace

TViewPoint::~TViewPoint() { TViewPoint::Cleanup(); }

// The ranges are indexed by level number from 0, so the array needs an entry for every level up to
// the highest one kept, even when the minimum level is above 0.
void TViewPoint::Setup(int minimumLevel, int maximumLevel, const float* ranges, bool requestTextures) {
  Cleanup();
  const std::lock_guard guard(lock_);
  const int mapLevels = TheMap.LevelCount();
  if (maximumLevel >= mapLevels || minimumLevel < 0) {
    LogPrint(LogCat::graphics, LogLevel::warn, "TViewPoint::Setup - levels %d to %d: the map has %d", minimumLevel,
             maximumLevel, mapLevels);
  }
  maximumLevel = std::min(maximumLevel, mapLevels - 1);
  minimumLevel = std::max(minimumLevel, 0);
  // Without a map the maximum becomes -1 and Setup stops here; the viewpoint stays empty and its
  // ground queries return 0.
  if (ranges == nullptr || maximumLevel < minimumLevel) return;
  minimumLevel_ = minimumLevel;
  maximumLevel_ = maximumLevel;
  listCount_ = maximumLevel + 1;
  ranges_.assign(ranges, ranges + listCount_);
  lists_ = std::make_unique<TBlockList[]>(static_cast<size_t>(listCount_));
  requestTextures_ = requestTextures;
  x_ = y_ = z_ = -999999995904.0;
  firstDrawnLevel_ = minimumLevel;
  lastDrawnLevel_ = maximumLevel;
  speed_ = 0.0f;
  for (int level = minimumLevel; level <= maximumLevel; ++level) {
    lists_[static_cast<size_t>(level)].Setup(TheMap.Level(level), ranges_[static_cast<size_t>(level)], requestTextures);
  }
}

void TViewPoint::Cleanup() {
  const std::lock_guard guard(lock_);
  loaded_.store(false, std::memory_order_release);
  for (int level = minimumLevel_; level <= maximumLevel_ && level < listCount_; ++level) {
    lists_[static_cast<size_t>(level)].Clear();
  }
  lists_.reset();
  ranges_.clear();
  listCount_ = 0;
  // An empty level span (0 to -1) makes the loops over levels do nothing, so a second Cleanup is
  // harmless.
  minimumLevel_ = 0;
  maximumLevel_ = -1;
}

// Sets each list up again with its own level and range. The viewpoint keeps its configuration and
// counts as not loaded until the next Update.
void TViewPoint::ReleaseBlocks() {
  const std::lock_guard guard(lock_);
  loaded_.store(false, std::memory_order_release);
  for (int level = minimumLevel_; level <= maximumLevel_ && level < listCount_; ++level) {
    TBlockList& list = lists_[static_cast<size_t>(level)];
    list.Setup(list.Level(), ranges_[static_cast<size_t>(level)], requestTextures_);
  }
}

// Also answers for levels below the minimum, whose ranges are stored though their lists are not
// set up.
float TViewPoint::Range(int level) const {
  const std::lock_guard guard(lock_);
  return level >= 0 && level < static_cast<int>(ranges_.size()) ? ranges_[static_cast<size_t>(level)] : 0.0f;
}

// The pointer goes into lists_ and is valid only until the next Setup or Cleanup.
const TBlockList* TViewPoint::BlockList(int level) const {
  return HasLevel(level) ? &lists_[static_cast<size_t>(level)] : nullptr;
}

void TViewPoint::Update(const Tpoint& position) { Update(position.x, position.y, position.z); }

void TViewPoint::Update(double x, double y, double z) {
  {
    const std::lock_guard guard(lock_);
    if (listCount_ == 0) return;
    const uint32_t now = vuxGameTime.load();
    const uint32_t last = gLastSpeedEstimate.exchange(now);
    // Equal times would divide by zero, so the old speed is kept. The result is in knots: 1000
    // feet in 1000 ms is 0.1646 nautical miles in 1/3600 hour, about 593.
    if (now != last) {
      const auto horizontal = static_cast<float>(std::hypot(x - x_, y - y_));
      const double distance = std::hypot(static_cast<double>(horizontal), z - z_);
      speed_ = static_cast<float>(distance * kFeetToNauticalMiles / (static_cast<double>(now - last) / kMillisecondsPerHour));
    }
    x_ = x;
    y_ = y;
    z_ = z;
    // Coarsest first, so the blocks that FindPost falls back on are requested before the finer
    // ones.
    for (int level = maximumLevel_; level >= minimumLevel_; --level) lists_[static_cast<size_t>(level)].Update(x, y);
    loaded_.store(true, std::memory_order_release);
  }
  const float ground = GetGroundLevelApprox(static_cast<float>(x), static_cast<float>(y));
  const std::lock_guard guard(lock_);
  // z is negative up: ground at -1000 and a viewer at -6000 give a height of 5000.
  ChooseDrawnLevels(ground - static_cast<float>(z));
}

// Near the ground the coarsest levels are dropped, higher up the finest. With levels 0 to 5, a
// height of 30000 draws 2 to 5.
void TViewPoint::ChooseDrawnLevels(float height) {
  const int m = minimumLevel_, top = maximumLevel_;
  int first = m, last = top;
  if (height < 500.0f) {
    last = top - g_nLowDetailFactor;
  } else if (height < 6000.0f) {
    first = m;
  } else if (height < 24000.0f) {
    first = m + 1;
  } else if (height < 36000.0f || g_bNewLODAdjust) {
    first = m + 2;
  } else {
    first = m + 3;
  }
  // Holds the result on existing levels whatever the configured factor is. With only levels 0 and
  // 1, a first level of 3 is pulled back to 1 below.
  last = std::clamp(last, m, top);
  if (first > last) first = last;
  if (first < m) first = m;
  firstDrawnLevel_ = first;
  lastDrawnLevel_ = last;
}

// The indices are those of the starting level and are halved at each step, skipped levels
// included: post 37 becomes 18, then 9. The outputs describe the level that answered.
bool TViewPoint::FindPost(int level, int px, int py, TPostReader& reader, int& postX, int& postY, float& z) const {
  for (; level <= maximumLevel_; ++level, px >>= 1, py >>= 1) {
    if (level < minimumLevel_) continue;
    reader = TPostReader(lists_[static_cast<size_t>(level)]);
    if (reader.Level() == nullptr) continue;
    // Clamped in copies, so the next level starts from the true position and not from this level's
    // edge.
    int x = px, y = py;
    reader.Clamp(x, y);
    if (!reader.ReadableZ(x, y, z)) continue;
    postX = x;
    postY = y;
    return true;
  }
  return false;
}

float TViewPoint::GetGroundLevel(double x, double y, Tpoint* normal) const {
  return GetGroundLevel(static_cast<float>(x), static_cast<float>(y), normal);
}

float TViewPoint::GetGroundLevel(float x, float y, Tpoint* normal) const {
  return GroundCell(x, y).Height(x, y, normal);
}

// The corner heights are copied into the cell, so it stays usable after the lock is released. When
// no level has an arrived post in range, it returns without found being set.
TGroundCell TViewPoint::GroundCell(float x, float y) const {
  TGroundCell cell;
  cell.view = this;
  const std::lock_guard guard(lock_);
  if (listCount_ == 0) return cell;
  const int px0 = TerrainPostIndex(x, minimumLevel_), py0 = TerrainPostIndex(y, minimumLevel_);
  cell.finestLevel = minimumLevel_;
  cell.finestX = px0;
  cell.finestY = py0;
  // Most points lie in a cell of the finest level whose four posts share one arrived block.
  const TBlockList& finest = lists_[static_cast<size_t>(minimumLevel_)];
  if (finest.Level() != nullptr) {
    const TPostReader reader(finest);
    // Null on a block's last row or column, where a neighbour lies in another block. Post (35, 20)
    // is entry 3 x 16 + 4 = 52 of block (2, 1), its neighbours 68, 53 and 69.
    if (const float* heights = reader.CellHeights(px0, py0); heights != nullptr) {
      const float* corners = heights + TPostReader::CellIndex(px0, py0);
      cell.found = cell.has10 = cell.has01 = cell.has11 = true;
      cell.postX = px0;
      cell.postY = py0;
      cell.spacing = finest.Level()->PostSpacing();
      cell.z00 = corners[0];
      cell.z10 = corners[16];
      cell.z01 = corners[1];
      cell.z11 = corners[17];
      return cell;
    }
  }
  TPostReader reader;
  // From here the post indices and the spacing belong to the level that answered, which may be
  // coarser than the finest.
  if (!FindPost(minimumLevel_, px0, py0, reader, cell.postX, cell.postY, cell.z00)) return cell;
  cell.found = true;
  cell.spacing = reader.Level()->PostSpacing();
  // A neighbour whose block has not arrived leaves the cell flat.
  cell.has11 = reader.NeighbourZ(cell.postX + 1, cell.postY + 1, cell.z11);
  cell.has10 = reader.NeighbourZ(cell.postX + 1, cell.postY, cell.z10);
  cell.has01 = reader.NeighbourZ(cell.postX, cell.postY + 1, cell.z01);
  return cell;
}

float TViewPoint::GetGroundLevelApprox(float x, float y) const {
  int level = 0;
  return GetGroundLevelApprox(x, y, &level);
}

// Returns one post's z without interpolating. On failure it returns 0 and leaves level untouched.
float TViewPoint::GetGroundLevelApprox(float x, float y, int* level) const {
  const std::lock_guard guard(lock_);
  if (listCount_ == 0) return 0.0f;
  const float s = lists_[static_cast<size_t>(minimumLevel_)].Level() != nullptr
                      ? lists_[static_cast<size_t>(minimumLevel_)].Level()->PostSpacing()
                      : 0.0f;
  if (!(s > 0.0f)) return 0.0f;
  TPostReader reader;
  int px = 0, py = 0;
  float z = 0.0f;
  if (!FindPost(minimumLevel_, TruncatedIndex(x / s), TruncatedIndex(y / s), reader, px, py, z)) return 0.0f;
  if (level != nullptr) *level = reader.Level()->Number();
  return z;
}

int TViewPoint::GetGroundType(float x, float y) const {
  const std::lock_guard guard(lock_);
  const int n = TheMap.NearTextureLOD();
  // Only the near textured level knows ground types; a viewpoint without it knows none.
  if (listCount_ == 0 || !HasLevel(n)) return 0;
  int px = TerrainPostIndex(x, n), py = TerrainPostIndex(y, n);
  TPostReader reader(lists_[static_cast<size_t>(n)]);
  const TLevel* level = reader.Level();
  if (level == nullptr) return 0;
  reader.Clamp(px, py);
  const TPost* post = reader.ReadablePost(px, py);
  if (post == nullptr) return 0;
  const float side = level->PostSpacing();
  // The shift turns the index into level 0 posts. With n = 2, px = 10 and 1000 feet per post, the
  // tile starts at 40000, so x = 41500 lies 1500 feet into it. Positions off the map are held to
  // the tile's edge.
  const float fx = Clamped(x - static_cast<float>(px << n) * gFeetPerPost, 0.0f, side);
  const float fy = Clamped(y - static_cast<float>(py << n) * gFeetPerPost, 0.0f, side);
  const int id = post->textureId;
  // Paths are tried before areas, so a path crossing an area decides the type; within each kind
  // the first match wins and null ends the list.
  for (int i = 0; const TerrainPath* path = gTerrainTextures.GetPath(id, 0, i); ++i) {
    if (OnPath(*path, fx, fy)) return path->type;
  }
  for (int i = 0; const TerrainArea* area = gTerrainTextures.GetArea(id, 0, i); ++i) {
    if (InArea(*area, fx, fy)) return area->type;
  }
  return gTerrainTextures.GetDefaultType(id);
}

void TViewPoint::GetAreaFloorAndCeiling(float* floor, float* ceiling) const {
  const std::lock_guard guard(lock_);
  // The extremes start inverted, so when nothing has arrived highest stays below lowest and both
  // results are 0. As z is negative up, the floor is the largest z: posts from -3000 to -200 give
  // floor -200 and ceiling -3000.
  float lowestZ = 1000000.0f, highestZ = -1000000.0f;
  for (int level = maximumLevel_; level >= minimumLevel_ && listCount_ > 0; --level) {
    const TBlockList& list = lists_[static_cast<size_t>(level)];
    lowestZ = std::min(lowestZ, list.LowestZ());
    highestZ = std::max(highestZ, list.HighestZ());
  }
  const bool loaded = highestZ >= lowestZ;
  if (floor != nullptr) *floor = loaded ? highestZ : 0.0f;
  if (ceiling != nullptr) *ceiling = loaded ? lowestZ : 0.0f;
}

// Unlike ReleaseBlocks this does not clear the loaded mark.
void TViewPoint::ReleaseTextures() {
  const std::lock_guard guard(lock_);
  for (int level = minimumLevel_; level <= maximumLevel_ && level < listCount_; ++level) {
    lists_[static_cast<size_t>(level)].ReleaseTextures();
  }
}
