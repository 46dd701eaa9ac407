// The sample's fog tiles as the device's texture set-up loads them: their cover follows the
// corner masks, and an overcast tile drawn over the camera shows its lit underside.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "graphics/otw/WeatherScene.h"
#include "graphics/weather/DrawableOvercast.h"
#include "graphics/weather/FogTiles.h"

namespace {

using namespace weather_scene;

// The fog tiles are set up once the weather scene stands and released before it is torn down, so
// they never outlive what the scene set up.
class FogTilesTest : public WeatherScene {
 protected:
  void SetUp() override {
    WeatherScene::SetUp();
    SetupFogTiles();
  }
  void TearDown() override {
    CleanupFogTiles();
    WeatherScene::TearDown();
  }
};

// Checks that the tiles have images in both variants, then that the cover at each corner follows
// one bit of the tile's code.
TEST_F(FogTilesTest, TileCoverFollowsTheCornerMask) {
  for (int code = 1; code <= kFogTileCount; ++code) {
    ASSERT_NE(FogTile(code, true), nullptr);
    EXPECT_TRUE(FogTile(code, true)->HasImage()) << code;
    EXPECT_TRUE(FogTile(code, false)->HasImage()) << code;
  }
  // Green mode is shared state, so it is switched off again before the cover checks and the tests
  // that follow.
  SetFogTileGreenMode(true);
  EXPECT_TRUE(FogTile(7, true)->HasImage());
  EXPECT_NE(FogTile(7, true), FogTile(7, false));
  SetFogTileGreenMode(false);
  const int a = 2, b = 2;
  for (int code : {1, 2, 4, 8, 6, 9, 14}) {
    DrawableOvercast tile(code, a, b);
    tile.SetCell(a, b);
    // The samples lie 3% inside the edges, because a point on the edge itself could fall outside
    // the tile.
    const float lo = 0.03f, hi = 0.97f;
    const auto at = [&](float u, float v) {
      return tile.GetCoverage(tile.XMin() + u * (tile.XMax() - tile.XMin()), tile.YMin() + v * (tile.YMax() - tile.YMin()));
    };
    // Bit 1 is the corner at low x and low y, 2 low x and high y, 4 high x and low y, 8 high x and
    // high y. Code 6 thus covers two opposite corners and leaves the other two clear.
    EXPECT_NEAR(at(lo, lo), (code & 1) != 0 ? 1.0f : 0.0f, 0.02f) << code;
    EXPECT_NEAR(at(lo, hi), (code & 2) != 0 ? 1.0f : 0.0f, 0.02f) << code;
    EXPECT_NEAR(at(hi, lo), (code & 4) != 0 ? 1.0f : 0.0f, 0.02f) << code;
    EXPECT_NEAR(at(hi, hi), (code & 8) != 0 ? 1.0f : 0.0f, 0.02f) << code;
  }
  DrawableOvercast fringe(17, a, b);
  fringe.SetCell(a, b);
  // This fringe fades along y: some cover 10 feet inside the low edge, none 10 feet inside the
  // high one.
  EXPECT_GT(fringe.GetCoverage(fringe.X(), fringe.YMin() + 10.0f), 0.2f);
  EXPECT_EQ(fringe.GetCoverage(fringe.X(), fringe.YMax() - 10.0f), 0.0f);
}

TEST_F(FogTilesTest, AnOvercastOverheadShowsItsDarkUnderside) {
  const int a = static_cast<int>(kX / weather_.cellSize), b = static_cast<int>(kY / weather_.cellSize);
  DrawableOvercast tile(DrawableOvercast::kFullOvercast, a, b);
  tile.SetCell(a, b);
  // The matrix columns are forward, right and down. The first column is (0, 0, -1), and z grows
  // downwards, so the view is straight up.
  const float up[3][3] = {{0, 0, 1}, {0, 1, 0}, {-1, 0, 0}};  // forward straight up
  const double at[3] = {tile.X(), tile.Y(), -2000.0};
  // Flat: the dark colour, 0.4 of the white light; textured: the bottom tile's own full-cover grey.
  struct Case {
    int textured, grey;
  };
  for (const Case c : {Case{0, 102}, Case{2, 170}}) {
    const int textured = c.textured;
    renderer_.StartFrame();
    // The background is pure red, so a centre pixel with equal red and blue can only come from the
    // tile covering it.
    renderer_.SetBackground(0xFFFF0000u);
    renderer_.ClearFrame(1 | 2);
    renderer_.SetCamera(at, up);
    renderer_.texturedLevels = textured;
    tile.Draw(&renderer_, -1);
    renderer_.FinishFrame();
    const std::vector<uint32_t> frame = Pixels(*buffer_);
    const uint32_t centre = frame[static_cast<size_t>((kHeight / 2) * kWidth + kWidth / 2)];
    const int red = static_cast<int>((centre >> 16) & 0xFF), blue = static_cast<int>(centre & 0xFF);
    EXPECT_NEAR(red, c.grey, 4) << "textured " << textured;
    EXPECT_NEAR(blue, red, 2) << textured;
  }
}

}  // namespace
