#pragma once
// The terrain database of a theater. What it offers, from the whole to the point:
//
//   TMap (this file; one global instance, TheMap): the theater's terrain as a whole, read from
//     the terrain folder (TheaterMapFile.h): the post spacing, the levels with their block grids,
//     which levels carry near and far textures, the colour tables of untextured terrain (plain,
//     lit by the time of day, night-vision green and lit green), the grid of minimum en-route
//     altitudes and a few theater-wide values. Set up when a theater's 3D world is set up,
//     cleaned up before the next theater and at the end of the program.
//   TLevel (TLevel.h): one level of detail, its blocks read on demand by the loader thread.
//   TBlockList (TBlockList.h): the square of blocks a viewer keeps around itself on one level.
//   TViewPoint (TViewPoint.h): a position with one block list per level, and the ground queries:
//     height and normal, quick height, ground type, height extremes, line of sight and ray hits.
//
// Coordinates are feet from the map origin, x north, y east, z negative up. A post of level 0
// lies every feet-per-post feet; a block is 16 x 16 posts of its level.
//
// Cost: Setup reads Theater.map, Theater.MEA and each level's offset file (4 bytes a block) and
// opens the block files; GetMEA is a lookup under a reader's lock; Relight is 256 products.
#include <array>
#include <memory>
#include <shared_mutex>
#include <vector>

#include "graphics/terrain/TLevel.h"

// Values of the loaded map that many parts read (set by TMap::Setup).
extern float gFeetPerPost;  // post spacing of level 0
extern bool gExtendedPosts;     // flag bit 0: the block files carry 9-byte posts
extern bool gLargeTheater;      // flag bit 1: the campaign screens use the map scale divisor 12
extern float gTerrainCeiling;   // z of the highest terrain (negative); -20000 when the map has none

// The index of the post of `level` whose cell holds the coordinate (feet): floor(feet / feet per
// post) >> level, for any coordinate (far values are held to +-2^30 posts of level 0).
inline int TerrainPostIndex(double feet, int level) {
  constexpr double kFar = 1 << 30;
  const double posts = feet / static_cast<double>(gFeetPerPost);
  if (!(posts > -kFar)) return -(1 << 30) >> level;  // also for a value that is no number
  if (posts >= kFar) return (1 << 30) >> level;
  const int truncated = static_cast<int>(posts);
  return (static_cast<double>(truncated) > posts ? truncated - 1 : truncated) >> level;
}

struct TerrainColour {
  float red = 0.0f, green = 0.0f, blue = 0.0f;
};
using TerrainColourTable = std::array<TerrainColour, 256>;

class TMap {
 public:
  TMap() = default;
  ~TMap();
  TMap(const TMap&) = delete;
  TMap& operator=(const TMap&) = delete;

  // Reads the map of a terrain folder: the level count, or 0 (without a message) when
  // Theater.map cannot be opened. A map, level or MEA file that cannot be read, or whose sizes
  // are refused, ends the program with a message naming the file and the field.
  int Setup(const char* folder);
  // Takes back the levels' queued block reads (so a paused loader leaves nothing to wait for),
  // waits for the loader, then frees the levels and the MEA grid. Nothing unless loaded.
  void Cleanup();

  // The minimum en-route altitude in feet of the MEA cell at (x, y), the cell indices clamped to
  // the grid; 0 when no map is loaded.
  float GetMEA(float x, float y) const;
  // The lit tables from the time of day's light colour; also the time-of-day callback.
  void Relight();
  static void TimeUpdateCallback(void* self);

  bool IsLoaded() const { return loaded_ != 0; }
  int LevelCount() const { return static_cast<int>(levels_.size()); }
  // Null outside 0 .. level count - 1.
  TLevel* Level(int n) const;
  int NearTextureLOD() const { return nearTexturedLevel_; }
  int FarTextureLOD() const { return farTexturedLevel_; }
  const TerrainColourTable& ColorTable() const { return colours_; }
  const TerrainColourTable& LitColorTable() const { return litColours_; }
  const TerrainColourTable& GreenTable() const { return greens_; }
  const TerrainColourTable& LitGreenTable() const { return litGreens_; }
  int MEAWidth() const { return meaWidth_; }
  int MEAHeight() const { return meaHeight_; }
  float MEAScale() const { return meaScale_; }
  int Flags() const { return flags_; }
  // The map's extent in feet along x (north) and y (east): level 0's blocks times their size.
  float FeetAlongX() const;
  float FeetAlongY() const;

 private:
  void ReadMEA(const std::string& folder);
  void SetColours(const std::array<uint8_t, 1024>& bytes);

  TerrainColourTable colours_{}, litColours_{}, greens_{}, litGreens_{};
  int loaded_ = 0;
  int nearTexturedLevel_ = 0, farTexturedLevel_ = 0;
  std::vector<std::unique_ptr<TLevel>> levels_;
  std::vector<int16_t> meaCells_;
  int meaWidth_ = 0, meaHeight_ = 0;
  float meaScale_ = 0.0f;
  int flags_ = 0;
  bool registered_ = false;
  mutable std::shared_mutex meaLock_;
};

extern TMap TheMap;
