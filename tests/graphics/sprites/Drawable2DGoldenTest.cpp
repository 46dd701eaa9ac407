// A fixed-time frame of one effect sprite of every drawing (a quad, a corner quad, a flash, dust,
// both kinds of puff cluster and a streak) on a black sky, with the generator seeded, compared
// with a reviewed golden image by ImageMagick; the same frame in green mode holds no red and no
// blue anywhere (ImageMagick's channel statistics). Drawn headless (EGL) and again through a real
// window on a private X server (Xvfb). CALIX_SPRITES_GOLDEN_OUT=1 writes a new golden.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "ExternalTool.h"
#include "SpriteScene.h"
#include "TempFolder.h"
#include "XServer.h"

namespace {

class Drawable2DGolden : public SpriteScene {
 protected:
  // One sprite of each drawing across the view, 800 ft ahead.
  void DrawEveryKind() {
    const float corners[4][3] = {{0, -1, -1}, {0, -1, 1}, {0, 1, 1}, {0, 1, -1}};
    const float cornerTextures[4][3] = {{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}};
    const float streakAxis[3][3] = {{0, 0.8f, -0.6f}, {0, 0.6f, 0.8f}, {1, 0, 0}};
    Drawable2D quad(3, 30.0f, Ahead(800.0f, -330.0f, -120.0f));
    Drawable2D cornerQuad(10, 30.0f, Ahead(800.0f, -220.0f, -120.0f), 4, corners, cornerTextures);
    Drawable2D flash(16, 40.0f, Ahead(800.0f, -60.0f, -120.0f));
    Drawable2D dust(31, 30.0f, Ahead(800.0f, 150.0f, -120.0f));
    Drawable2D puffs(41, 90.0f, Ahead(800.0f, -250.0f, 120.0f));
    Drawable2D atlasPuffs(4, 90.0f, Ahead(800.0f, 0.0f, 120.0f));
    Drawable2D streak(29, 15.0f, Ahead(800.0f, 200.0f, 160.0f), streakAxis);
    DrawSprites({&quad, &cornerQuad, &flash, &dust, &puffs, &atlasPuffs, &streak}, 50000, 40);
  }
  std::string Frame(const TempFolder& folder, const std::string& name) {
    const std::string ours = folder / (name + ".ppm");
    testsupport::WriteBytes(ours, Ppm(Pixels(*buffer_), kWidth, kHeight));
    return ours;
  }
};

TEST_F(Drawable2DGolden, OneSpriteOfEveryDrawingOnABlackSky) {
  Place();
  DrawEveryKind();
  const TempFolder folder;
  const std::string ours = Frame(folder, "sprites");
  const std::string golden = std::string(SPRITES_GOLDEN_FOLDER) + "/golden_sprites.png";
  if (const char* out = std::getenv("CALIX_SPRITES_GOLDEN_OUT"); out != nullptr && *out != '\0') {
    testsupport::RunTool("/usr/bin/convert '" + ours + "' '" + golden + "'");
    return;
  }
  const std::string result =
      testsupport::RunTool("/usr/bin/compare -metric AE -fuzz 3% '" + ours + "' '" + golden + "' null: 2>&1; true");
  char* end = nullptr;
  const double differing = std::strtod(result.c_str(), &end);
  ASSERT_NE(end, result.c_str()) << "compare said: " << result;
  EXPECT_LE(differing, 0.005 * kWidth * kHeight) << "pixels differing by more than 3%";
}

TEST_F(Drawable2DGolden, InGreenModeNoPixelHasRedOrBlue) {
  Place();
  SetEffectGreenMode(true);
  DrawEveryKind();
  const TempFolder folder;
  const std::string ours = Frame(folder, "green");
  std::istringstream maxima(
      testsupport::RunTool("/usr/bin/convert '" + ours + "' -separate -format '%[max] ' info:"));
  double red = -1, green = -1, blue = -1;
  maxima >> red >> green >> blue;
  EXPECT_EQ(red, 0.0) << "red shows in green mode";
  EXPECT_GT(green, 0.0) << "nothing was drawn";
  EXPECT_EQ(blue, 0.0) << "blue shows in green mode";
}

// The same frames through a window on a private X server: this program again, on that display.
TEST(Drawable2DGoldenOnX, TheSameFramesThroughARealWindow) {
  std::string why;
  const std::optional<std::string> output = testsupport::RunAgainOnXServer("Drawable2DGolden.*", &why);
  if (!output) GTEST_SKIP() << why;
  EXPECT_NE(output->find("[  PASSED  ] 2 tests."), std::string::npos) << *output;
}

}  // namespace
