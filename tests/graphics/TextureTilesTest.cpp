// The grid of textures a picture larger than the device's largest texture is cut into.
#include "graphics/device/TextureTiles.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A plan holds width, height and the offset of its first texel in the picture, row times picture
// width plus column. In the 300 by 300 case the last tile starts at row 256, column 256: 256 * 300
// + 256 = 77056.
TEST(TextureTiles, APictureLargerThanTheDevicesTexturesIsCutRowByRow) {
  EXPECT_EQ(PlanTextureTiles(256, 256, 256, 256), (std::vector<TextureTilePlan>{{256, 256, 0}}));
  EXPECT_EQ(PlanTextureTiles(257, 100, 256, 256), (std::vector<TextureTilePlan>{{256, 100, 0}, {1, 100, 256}}));
  EXPECT_EQ(PlanTextureTiles(300, 300, 256, 256),
            (std::vector<TextureTilePlan>{{256, 256, 0}, {44, 256, 256}, {256, 44, 256 * 300}, {44, 44, 256 * 300 + 256}}));
  EXPECT_TRUE(PlanTextureTiles(0, 10, 256, 256).empty());
}

TEST(TextureTiles, NamesItsErrorCodes) {
  EXPECT_EQ(kTileOutOfMemory, 0x8007000Eu);
  EXPECT_EQ(kTileFailure, 0x80004005u);
  EXPECT_STRNE(TileErrorText(kTileOutOfMemory), TileErrorText(kTileFailure));
}

}  // namespace
