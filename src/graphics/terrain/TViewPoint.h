#pragma once
// A terrain viewpoint: a position in the theater around which terrain is kept loaded, one block
// list per level from a minimum to a maximum level, each with its own range; and the ground
// questions asked of it. The sim keeps one for the player, the renderers derive theirs from it,
// every player's session entity keeps one.
//
// Queries read a level's post only where that level's list has every block around the centre
// out to the post's distance (the available range), starting at the finest level and going
// coarser; points off the map are answered at the map's edge. Nothing loaded: height 0.
//
//   GetGroundLevel        height (z, negative up) on the cell's triangle, and its normal
//                         (a, b, -s) for the slopes a, b over the post spacing s, not normalised
//   GroundCell            the cell that height is read from, for a run of nearby queries
//   GetGroundLevelApprox  the z of the post whose cell holds the point
//   GetGroundType         the ground type from the near textured level's texture: its paths,
//                         then its areas, then its set's default; 0 where that level is not read
//   GetAreaFloorAndCeiling  the lowest and highest ground of the loaded blocks
//   CheckLOS              whether the terrain leaves the straight line between two points clear
//   GetGroundIntersection where a ray from the position first meets the terrain
//
// Threads: the owner updates it; any thread may query it. Every access to the lists and the
// position is under the viewpoint's lock, taken before a level's lock and the texture databases'.
// Cost: an update moves every list (a few block requests when a block edge is crossed) and
// recomputes their extremes; a height query is a few post reads under the lock; a line of sight
// walks one post per step of the longer axis at one level.
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "graphics/terrain/TBlockList.h"
#include "graphics/terrain/TGroundCell.h"
#include "graphics/terrain/TViewPointLock.h"
#include "graphics/terrain/Tpoint.h"

class TPostReader;

// What the last line-of-sight walk did, for the out-the-window diagnostic text.
struct TerrainLOSRecord {
  int startX = 0, startY = 0, endX = 0, endY = 0;
  int level = 0;
  int octant = 0;  // 0, 45, ..., 315
  float lastZ = 0.0f;
};
TerrainLOSRecord LastLOSRecord();

class TViewPoint {
 public:
  TViewPoint() = default;
  virtual ~TViewPoint();
  TViewPoint(const TViewPoint&) = delete;
  TViewPoint& operator=(const TViewPoint&) = delete;

  // Block lists for the levels minimum to maximum of the map, `ranges` giving the range in feet
  // of each level (indexed by level, maximum + 1 values). Levels beyond the map are left out.
  void Setup(int minimumLevel, int maximumLevel, const float* ranges, bool requestTextures);
  // Releases every list's blocks and forgets the levels.
  virtual void Cleanup();
  // Releases the blocks of every list, keeping the set-up (the next update loads them again).
  void ReleaseBlocks();

  void Update(const Tpoint& position);
  void Update(double x, double y, double z);

  float GetGroundLevel(float x, float y, Tpoint* normal = nullptr) const;
  float GetGroundLevel(double x, double y, Tpoint* normal = nullptr) const;
  // The cell GetGroundLevel reads the point's height from, for nearby queries to reuse.
  TGroundCell GroundCell(float x, float y) const;
  float GetGroundLevelApprox(float x, float y) const;
  // Also the level the height was read from (untouched when none had it).
  float GetGroundLevelApprox(float x, float y, int* level) const;
  int GetGroundType(float x, float y) const;
  void GetAreaFloorAndCeiling(float* floor, float* ceiling) const;
  void ReleaseTextures();

  // 1 when the terrain leaves the line clear, 0 when it blocks it or no level holds both points.
  int CheckLOS(const Tpoint* p1, const Tpoint* p2) const;
  // 1 and the hit when the ray from the position along `direction` meets the loaded terrain.
  int GetGroundIntersection(const Tpoint* direction, Tpoint* hit) const;

  // Set up and moved at least once since (its blocks asked for): ground queries may go to it.
  bool IsLoaded() const { return loaded_.load(std::memory_order_acquire); }
  double X() const { return x_; }
  double Y() const { return y_; }
  double Z() const { return z_; }
  float Speed() const { return speed_; }
  int ListCount() const { return listCount_; }
  int MinimumLevel() const { return minimumLevel_; }
  int MaximumLevel() const { return maximumLevel_; }
  int FirstDrawnLevel() const { return firstDrawnLevel_; }
  int LastDrawnLevel() const { return lastDrawnLevel_; }
  float Range(int level) const;
  // The list of a level set up on this viewpoint; null for any other level.
  const TBlockList* BlockList(int level) const;
  void Lock() const { lock_.lock(); }
  void Unlock() const { lock_.unlock(); }

 private:
  bool HasLevel(int level) const { return level >= minimumLevel_ && level <= maximumLevel_ && level < ListCount(); }
  // From `level` on, the finest level whose post holding the point may be read: a reader of that
  // level, the post (clamped to the map) and its z. False when none.
  bool FindPost(int level, int px, int py, TPostReader& reader, int& postX, int& postY, float& z) const;
  void ChooseDrawnLevels(float heightAboveGround);
  // The finest level whose list may read the post holding the point (given by its level-0 post).
  bool FindLOSLevel(int postX, int postY, int& level) const;
  bool WalkLOS(int level, int x0, int y0, int x1, int y1, float z, float dz) const;
  bool RayHitsLevel(int level, const Tpoint& direction, Tpoint& hit) const;
  bool HitInCell(TPostReader& reader, int a, int b, const Tpoint& direction, Tpoint& hit) const;

  float speed_ = 0.0f;
  double x_ = -999999995904.0, y_ = -999999995904.0, z_ = -999999995904.0;
  std::unique_ptr<TBlockList[]> lists_;
  int listCount_ = 0;
  std::vector<float> ranges_;
  bool requestTextures_ = false;
  int minimumLevel_ = 0, maximumLevel_ = -1;
  int firstDrawnLevel_ = 0, lastDrawnLevel_ = -1;
  mutable TViewPointLock lock_;
  std::atomic<bool> loaded_{false};
};
