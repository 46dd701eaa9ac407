#pragma once
// A small theater of a test's own: Theater.map, Theater.MEA and the block files of every level,
// written through the terrain's encoders from a height function, and the map set up on it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ExternalTool.h"
#include "TempFolder.h"
#include "graphics/terrain/TMap.h"
#include "graphics/terrain/TerrainLevelFile.h"
#include "graphics/terrain/TheaterMapFile.h"
#include "graphics/terrain/TheaterOrigin.h"

struct SmallTheater {
  float feetPerPost = 100.0f;
  int levelCount = 2;
  int blocks = 4;  // level-0 blocks a side; level n has blocks >> n, at least 1
  int nearLevel = 0, farLevel = 1;
  bool extended = false;
  TheaterMapTail tail{0, 126.5f, 37.25f, 3000.0f};
  int tailFields = 4;
  int meaWidth = 4, meaHeight = 3;
  float meaScale = 1.0f / 6000.0f;
  std::vector<int16_t> mea;  // row 0 first; empty: 1000 + 100 x row + column
  std::array<uint8_t, 1024> colours{};
  // Height in feet (up) of post (px, py) of a level, and its texture id.
  std::function<int(int level, int px, int py)> height = [](int, int, int) { return 0; };
  std::function<uint32_t(int level, int px, int py)> texture = [](int, int, int) { return 0u; };

  int BlocksAt(int level) const { return std::max(1, blocks >> level); }

  TheaterMapFile Map() const {
    TheaterMapFile map;
    map.header.feetPerPost = feetPerPost;
    map.header.meaWidth = meaWidth;
    map.header.meaHeight = meaHeight;
    map.header.meaScale = meaScale;
    map.header.nearTexturedLevel = nearLevel;
    map.header.farTexturedLevel = farLevel;
    map.header.colours = colours;
    for (int level = 0; level < levelCount; ++level) map.levels.push_back({BlocksAt(level), BlocksAt(level)});
    map.tail = tail;
    map.tailFields = tailFields;
    return map;
  }

  std::vector<int16_t> MEACells() const {
    if (!mea.empty()) return mea;
    std::vector<int16_t> cells;
    for (int row = 0; row < meaHeight; ++row) {
      for (int column = 0; column < meaWidth; ++column) cells.push_back(static_cast<int16_t>(1000 + 100 * row + column));
    }
    return cells;
  }

  void Write(const TempFolder& folder) const {
    testsupport::WriteBytes(folder / "Theater.map", EncodeTheaterMap(Map()));
    testsupport::WriteBytes(folder / "Theater.MEA", EncodeTheaterMEA(MEACells(), meaWidth, meaHeight));
    for (int level = 0; level < levelCount; ++level) {
      const TerrainLevelFiles files = EncodeTerrainLevel(BlocksAt(level), BlocksAt(level), extended, [&](int px, int py) {
        TerrainFilePost post;
        post.height = static_cast<int16_t>(height(level, px, py));
        post.textureId = texture(level, px, py);
        post.elevation = 255;
        return post;
      });
      testsupport::WriteBytes(folder / ("Theater.o" + std::to_string(level)), files.offsets);
      testsupport::WriteBytes(folder / ("Theater.l" + std::to_string(level)), files.blocks);
    }
  }
};

class TheaterTest : public ::testing::Test {
 protected:
  void TearDown() override {
    TheMap.Cleanup();
    SetTheaterOriginHooks(TheaterOriginHooks{});
  }
  // Writes the theater and sets the map up on it.
  void Load() {
    theater_.Write(folder_);
    ASSERT_EQ(TheMap.Setup(folder_.Path().c_str()), theater_.levelCount);
  }
  TLevel& Level(int n) { return *TheMap.Level(n); }

  TempFolder folder_;
  SmallTheater theater_;
};
