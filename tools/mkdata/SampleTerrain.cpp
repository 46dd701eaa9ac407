// The sample theater's terrain: heights from the sample cells' layout, textures from the sample
// texture sets, all computed and the same on every run.
#include "SampleTerrain.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "Installation.h"
#include "SampleCells.h"
#include "SampleTextures.h"
#include "graphics/terrain/TerrainLevelFile.h"
#include "graphics/terrain/TheaterMapFile.h"

namespace {

// Computes a whole theater's terrain from formulas and writes its level files, map header and MEA
// file. HeightGrid samples HeightAt once for every level-0 post, GroundGrid then picks a texture
// for each campaign cell from those heights, and PostOf combines the two for a post of any level.
// Coarser levels pick posts out of the same grid, so all levels agree where they share a point.
// Positions come in two orders: posts are (px north, py east), while cells are (column east, row
// north).
constexpr int kPosts = kSampleLevel0Blocks * kBlockSide;  // level-0 posts a side
constexpr int kPostsPerCell = 4;                           // a campaign cell: one level-2 post
constexpr int kNearTexturedLevel = 2;
constexpr int kFarTexturedLevel = 4;
constexpr float kCellFeet = kSampleFeetPerPost * kPostsPerCell;
constexpr float kRiverHeight = 30.0f;
constexpr double kPi = 3.14159265358979323846;

// Colour index ranges of the map's colour table.
constexpr int kWaterColours = 0, kSandColours = 32, kGrassColours = 64, kForestColours = 128, kRockColours = 160,
              kSnowColours = 224;

// A repeatable value 0 to 1 of a lattice point.
double Hash(int x, int y, uint32_t seed) {
  // The arithmetic is unsigned, so overflow wraps in a defined way and negative coordinates also
  // give a repeatable result. The low 16 bits divided by 65535 include both 0 and 1.
  uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u + seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return static_cast<double>((h ^ (h >> 16)) & 0xFFFF) / 65535.0;
}

// Smooth value noise 0 to 1 over cells of `size` units.
double Smooth(double x, double y, double size, uint32_t seed) {
  const double fx = x / size, fy = y / size;
  // floor rather than a plain cast keeps tx and ty within 0 to 1 for negative positions too.
  const int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
  const double tx = fx - x0, ty = fy - y0;
  // The eased weights have zero slope at 0 and 1, so no crease shows along lattice lines. With x
  // 4.5 and size 3, fx is 1.5, tx is 0.5 and sx is 0.5: halfway between lattice points 1 and 2.
  const double sx = tx * tx * (3 - 2 * tx), sy = ty * ty * (3 - 2 * ty);
  const double top = Hash(x0, y0, seed) + (Hash(x0 + 1, y0, seed) - Hash(x0, y0, seed)) * sx;
  const double bottom = Hash(x0, y0 + 1, seed) + (Hash(x0 + 1, y0 + 1, seed) - Hash(x0, y0 + 1, seed)) * sx;
  return top + (bottom - top) * sy;
}

double SmoothStep(double t) {
  t = std::clamp(t, 0.0, 1.0);
  return t * t * (3 - 2 * t);
}

// The height at a point given in cells: column (east) and row (north).
double HeightAt(double column, double row) {
  double height = 80.0 + 6.0 * column + 60.0 * (Smooth(column, row, 3.0, 1) - 0.5);
  const double hill = std::hypot(column - kSampleHillX, row - kSampleHillY);
  if (hill < 45.0) {
    // rise is 1 at the summit and 0 at 45 cells, so the hill meets the land without a step.
    // Halfway out, at 22.5 cells, it adds 4800 * 0.25 = 1200 feet, and the noise up to 150 either
    // way.
    const double rise = 1.0 - hill / 45.0;
    height += 4800.0 * rise * rise + 600.0 * rise * (Smooth(column, row, 2.0, 2) - 0.5);
  }
  // The river's valley: 30 feet over the river's three cells, the banks rising over six.
  const double river = 40.0 + 6.0 * std::sin(row / 11.0) + 0.5;
  // Up to 1.5 cells from the centre line the factor is 0 and the height is kRiverHeight; from 6
  // cells on it is 1 and the land is unchanged.
  height = kRiverHeight + (height - kRiverHeight) * SmoothStep((std::fabs(column - river) - 1.5) / 4.5);
  // The beach rises from the sea over two columns.
  height *= SmoothStep((column - kSampleCoast) / 2.0);
  // The airbase's flat, blended into the land over two cells.
  const double outX = std::max({0.0, 18.0 - column, column - 23.0}), outY = std::max({0.0, 54.0 - row, row - 63.0});
  const double blend = SmoothStep(std::hypot(outX, outY) / 2.0);
  return kSampleAirbaseHeight + (height - kSampleAirbaseHeight) * blend;
}

// Level-0 heights, posts (px, py) with px north and py east, one extra row and column so every
// post has its neighbours.
class HeightGrid {
 public:
  HeightGrid() : heights_(static_cast<size_t>(kPosts + 1) * (kPosts + 1)) {
    for (int px = 0; px <= kPosts; ++px) {
      for (int py = 0; py <= kPosts; ++py) {
        const double column = py * kSampleFeetPerPost / kCellFeet, row = px * kSampleFeetPerPost / kCellFeet;
        // Rounding to whole feet here means that PostOf's cast to int16_t drops no fraction.
        heights_[Index(px, py)] = static_cast<float>(std::round(HeightAt(column, row)));
      }
    }
  }
  // Positions off the grid take the nearest edge post's height. SetNormal needs this at post 0,
  // where it asks for a negative neighbour.
  float At(int px, int py) const { return heights_[Index(std::clamp(px, 0, kPosts), std::clamp(py, 0, kPosts))]; }

 private:
  static size_t Index(int px, int py) { return static_cast<size_t>(px) * (kPosts + 1) + static_cast<size_t>(py); }
  std::vector<float> heights_;
};

struct Ground {
  int set = kGrassSet;
  int tile = 0;
};

// The texture tile of a campaign cell (column east, row north).
Ground GroundOf(int column, int row, float height) {
  const int variant = Hash(column, row, 7) < 0.5 ? 0 : 1;
  if (column < kSampleCoast) return {kWaterSet, variant};
  if (column == kSampleCoast) return {kBeachSet, kShoreTile};
  if (column == kSampleCoast + 1) return {kBeachSet, kSandTile};
  if (column == SampleRiverX(row)) return {kRiverSet, 0};
  if (row >= kSampleAirbaseY - 1 && row <= kSampleAirbaseY + 1) {
    if (column == kSampleAirbaseX) return {kAirbaseSet, kRunwayTile};
    // The three cells beside the runway are taxiway, apron, taxiway from south to north.
    if (column == kSampleAirbaseX + 1) return {kAirbaseSet, row == kSampleAirbaseY ? kApronTile : kTaxiwayTile};
  }
  if (height > 2500.0f) return {kRockSet, variant};
  // Noise over 6 cells makes neighbouring cells likely to agree, so forest forms patches instead
  // of single scattered cells.
  if (Smooth(column, row, 6.0, 3) < 0.35) return {kForestSet, variant};
  return {kGrassSet, variant};
}

uint8_t ColourOf(int set, float height) {
  const auto shade = [](int first, int count, double t) {
    // The clamp keeps an index inside its own ramp. It is needed because the set comes from the
    // cell's corner but the height from the post: a post at 2400 feet in a rock cell gives a
    // negative t and gets the first rock colour. Grass at 1250 feet gives 64 + 32 = 96.
    return static_cast<uint8_t>(first + std::clamp(static_cast<int>(t * count), 0, count - 1));
  };
  switch (set) {
    case kWaterSet: return shade(kWaterColours, 32, 0.5);
    case kBeachSet: return shade(kSandColours, 32, height / 100.0);
    case kForestSet: return shade(kForestColours, 32, height / 3000.0);
    case kRockSet: return height > 4000.0f ? shade(kSnowColours, 32, (height - 4000.0) / 1000.0)
                                           : shade(kRockColours, 64, (height - 2500.0) / 1500.0);
    // River and airbase cells also land here and take grass colours.
    default: return shade(kGrassColours, 64, height / 2500.0);
  }
}

std::array<uint8_t, 1024> ColourTable() {
  struct Ramp {
    int first, count;
    double from[3], to[3];
  };
  const Ramp ramps[] = {{kWaterColours, 32, {0.05, 0.15, 0.35}, {0.25, 0.45, 0.65}},
                        {kSandColours, 32, {0.70, 0.62, 0.42}, {0.92, 0.86, 0.66}},
                        {kGrassColours, 64, {0.20, 0.36, 0.12}, {0.50, 0.58, 0.30}},
                        {kForestColours, 32, {0.06, 0.18, 0.06}, {0.20, 0.34, 0.14}},
                        {kRockColours, 64, {0.32, 0.30, 0.27}, {0.62, 0.60, 0.56}},
                        {kSnowColours, 32, {0.85, 0.85, 0.88}, {1.0, 1.0, 1.0}}};
  std::array<uint8_t, 1024> table{};
  for (const Ramp& ramp : ramps) {
    for (int i = 0; i < ramp.count; ++i) {
      // Dividing by count - 1 makes the last entry reach the ramp's end colour exactly.
      const double t = static_cast<double>(i) / (ramp.count - 1);
      for (int c = 0; c < 3; ++c) {
        // Four bytes a colour, the fourth left at 0. Entry 0 becomes 13, 38, 89, 0 from 0.05, 0.15
        // and 0.35.
        table[static_cast<size_t>((ramp.first + i) * 4 + c)] =
            static_cast<uint8_t>(std::lround(255.0 * (ramp.from[c] + (ramp.to[c] - ramp.from[c]) * t)));
      }
    }
  }
  return table;
}

// The normal's bytes from the slopes of the level's surface (central differences).
void SetNormal(const HeightGrid& grid, int px, int py, int level, TerrainFilePost& post) {
  // Neighbours are taken at the level's own spacing, so a coarse post's normal follows the surface
  // drawn at that level.
  const int step = 1 << level;
  const double spacing = kSampleFeetPerPost * step;
  const int x = px << level, y = py << level;
  const double hx = (grid.At(x + step, y) - grid.At(x - step, y)) / (2 * spacing);
  const double hy = (grid.At(x, y + step) - grid.At(x, y - step)) / (2 * spacing);
  const double length = std::sqrt(hx * hx + hy * hy + 1.0);
  // The angle runs from north towards east and points downhill. Ground rising one foot per foot to
  // the east gives -90 degrees, turned into 270, stored as 191; its elevation of 45 degrees is
  // stored as 127. Flat ground stores elevation 255.
  double heading = std::atan2(-hy, -hx);
  if (heading < 0) heading += 2 * kPi;
  const double elevation = std::asin(1.0 / length);
  post.heading = static_cast<uint8_t>(std::min(255, static_cast<int>(heading * 255.99 / (2 * kPi))));
  post.elevation = static_cast<uint8_t>(std::min(255, static_cast<int>(elevation * 255.99 / (kPi / 2))));
}

// The ground of every campaign cell, by the height at its corner.
class GroundGrid {
 public:
  // The heights must be complete before this runs, because the choice of rock reads them.
  explicit GroundGrid(const HeightGrid& heights) : grounds_(static_cast<size_t>(kSampleCellCount) * kSampleCellCount) {
    for (int row = 0; row < kSampleCellCount; ++row) {
      for (int column = 0; column < kSampleCellCount; ++column) {
        grounds_[Index(column, row)] = GroundOf(column, row, heights.At(row * kPostsPerCell, column * kPostsPerCell));
      }
    }
  }
  const Ground& At(int column, int row) const { return grounds_[Index(column, row)]; }

 private:
  static size_t Index(int column, int row) { return static_cast<size_t>(row) * kSampleCellCount + static_cast<size_t>(column); }
  std::vector<Ground> grounds_;
};

TerrainFilePost PostOf(const HeightGrid& grid, const GroundGrid& grounds, int px, int py, int level) {
  TerrainFilePost post;
  const float height = grid.At(px << level, py << level);
  post.height = static_cast<int16_t>(height);
  // The tile of the cell the post's corner lies in; a tile spans 4 >> level posts below level 2.
  const Ground& ground = grounds.At((py << level) / kPostsPerCell, (px << level) / kPostsPerCell);
  if (level <= kNearTexturedLevel) {
    const int resolution = kNearTexturedLevel - level;  // finer levels draw finer images
    // The tile fills the low 4 bits, the set starts at bit 4 and the resolution at bit 12, so a
    // tile must stay below 16 and a set below 256. Set 3, tile 1 at level 1 gives 0x1031.
    post.textureId = static_cast<uint32_t>(resolution << 12 | ground.set << 4 | ground.tile);
  } else {
    post.textureId = static_cast<uint32_t>(ground.set);  // far tile n is set n's
  }
  post.colour = ColourOf(ground.set, height);
  SetNormal(grid, px, py, level, post);
  return post;
}

std::vector<int16_t> MEACells(const HeightGrid& grid) {
  std::vector<int16_t> cells(static_cast<size_t>(kSampleCellCount) * kSampleCellCount);
  for (int row = 0; row < kSampleCellCount; ++row) {
    for (int column = 0; column < kSampleCellCount; ++column) {
      float highest = 0.0f;
      // Both loops include the far border, five posts a side, so a peak on a shared edge counts
      // for the cells on both sides. The min calls keep the last cells off the grid's extra row
      // and column.
      for (int px = row * kPostsPerCell; px <= row * kPostsPerCell + kPostsPerCell; ++px) {
        for (int py = column * kPostsPerCell; py <= column * kPostsPerCell + kPostsPerCell; ++py) {
          highest = std::max(highest, grid.At(std::min(px, kPosts - 1), std::min(py, kPosts - 1)));
        }
      }
      cells[static_cast<size_t>(row) * kSampleCellCount + static_cast<size_t>(column)] =
          static_cast<int16_t>(highest + 1000.0f);
    }
  }
  return cells;
}

}  // namespace

void WriteSampleTerrain(const Installation& data) {
  const HeightGrid grid;
  const GroundGrid grounds(grid);
  const std::string folder = std::string("terrdata\\korea\\terrain\\");
  TheaterMapFile map;
  map.header.feetPerPost = kSampleFeetPerPost;
  map.header.meaWidth = kSampleCellCount;
  map.header.meaHeight = kSampleCellCount;
  map.header.meaScale = 1.0f / kCellFeet;
  map.header.nearTexturedLevel = kNearTexturedLevel;
  map.header.farTexturedLevel = kFarTexturedLevel;
  map.header.colours = ColourTable();
  float highest = 0.0f;
  for (int level = 0; level < kSampleLevelCount; ++level) {
    // Each level has half the blocks a side of the one before. The shift drops a remainder, so the
    // level-0 count must halve evenly through every level or coarse levels cover less ground.
    const int blocks = kSampleLevel0Blocks >> level;
    map.levels.push_back(TerrainLevelBlocks{blocks, blocks});
    const TerrainLevelFiles files = EncodeTerrainLevel(blocks, blocks, false, [&](int px, int py) {
      const TerrainFilePost post = PostOf(grid, grounds, px, py, level);
      // The maximum is gathered while the levels are encoded, so the map's tail, which stores it,
      // can only be filled in after the loop.
      highest = std::max(highest, static_cast<float>(post.height));
      return post;
    });
    // A failure stops the run here; files of earlier levels have already been written by then, but
    // the map file has not.
    if (files.blocks.empty()) throw std::runtime_error("cannot encode the sample terrain's level " + std::to_string(level));
    data.WriteBytes(folder + "Theater.o" + std::to_string(level), files.offsets);
    data.WriteBytes(folder + "Theater.l" + std::to_string(level), files.blocks);
  }
  // Flags 0 (7-byte posts, an ordinary theater), the origin and the ceiling.
  map.tail = TheaterMapTail{0, 127.0f, 37.5f, highest};
  map.tailFields = 4;
  data.WriteBytes(folder + "Theater.map", EncodeTheaterMap(map));
  data.WriteBytes(folder + "Theater.MEA", EncodeTheaterMEA(MEACells(grid), kSampleCellCount, kSampleCellCount));
}
