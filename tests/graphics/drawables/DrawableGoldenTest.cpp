// Whole out-the-window frames of the sample theater with model drawables in the scene, compared
// with reviewed golden images by ImageMagick: the sample fighter with its name label, a bridge
// span on its pylon with a tank on the deck, and an infantry squad seen from the north and from
// the south (each facing has its own tunic colour). The frames are drawn headless (EGL) and again
// through a real window on a private X server (Xvfb): the same goldens hold for both.
// remake_drawables_golden.sh writes new goldens through this test.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "DrawableScene.h"
#include "ExternalTool.h"
#include "TempFolder.h"
#include "XServer.h"
#include "graphics/drawables/DrawableBridge.h"
#include "graphics/drawables/DrawableBridgeSegment.h"
#include "graphics/drawables/DrawableGroundVehicle.h"
#include "graphics/drawables/DrawableInfantry.h"

namespace {

class DrawableGolden : public DrawableScene {
 protected:
  // The frame against golden_<name>.png beside this file: at most 0.5% of the pixels may differ
  // by more than 2%. With CALIX_DRAWABLES_GOLDEN_OUT set, the frame becomes the new golden.
  void Compare(const std::string& name) {
    const TempFolder folder;
    const std::string ours = folder / (name + ".ppm");
    testsupport::WriteBytes(ours, Ppm(Pixels(*buffer_), kWidth, kHeight));
    const std::string golden = std::string(DRAWABLES_GOLDEN_FOLDER) + "/golden_" + name + ".png";
    if (const char* out = std::getenv("CALIX_DRAWABLES_GOLDEN_OUT"); out != nullptr && *out != '\0') {
      testsupport::RunTool("/usr/bin/convert '" + ours + "' '" + golden + "'");
      return;
    }
    const std::string result = testsupport::RunTool("/usr/bin/compare -metric AE -fuzz 2% '" + ours + "' '" + golden +
                                                    "' null: 2>&1; true");
    char* end = nullptr;
    const double differing = std::strtod(result.c_str(), &end);
    ASSERT_NE(end, result.c_str()) << "compare said: " << result;
    EXPECT_LE(differing, 0.005 * kWidth * kHeight) << name << ": pixels differing by more than 2%";
  }
  // A point on the ground near the airbase.
  Tpoint Ground(double dx, double dy) {
    const double x = kX + dx, y = kY + dy;
    return Tpoint{static_cast<float>(x), static_cast<float>(y), GroundAt(x, y)};
  }
};

TEST_F(DrawableGolden, TheSampleFighterWithItsNameLabel) {
  Place();
  const Tpoint g = Ground(0, 0);
  const double eye[3] = {kX, kY, g.z - 400.0};
  const float c = std::cos(0.8f), s = std::sin(0.8f);
  const float rows[9] = {c, -s, 0, s, c, 0, 0, 0, 1};
  DrawableBSP fighter(sample::kFighter, Tpoint{static_cast<float>(kX + 60), static_cast<float>(kY + 180), g.z - 420.0f},
                      Pmatrix::FromRows(rows), 1.0f);
  fighter.SetSwitchMask(2, 1);  // gear down
  fighter.SetLabel("Viper 1-1", 0xFF40FF40u);
  view_.InsertObject(&fighter);
  DrawableBSP::drawLabels = true;
  const double at[3] = {kX + 60, kY + 180, g.z - 420.0};
  Frame(eye, at);
  ASSERT_EQ(renderer_.texts.size(), 2u);  // the label and its shadow
  EXPECT_EQ(renderer_.texts[1], "Viper 1-1");
  view_.RemoveObject(&fighter);
  Compare("fighter");
}

TEST_F(DrawableGolden, ABridgeSpanWithATankOnItsDeck) {
  Place();
  const Tpoint foot = Ground(2000, 600);
  DrawableBridge bridge(1.0f);
  DrawableBridgeSegment span(sample::kDeck, sample::kDeck + 1, foot, 0.0f, DrawableBridgeSegment::kDeckHeight,
                             std::atan(1.0f / 14.0f), 1.0f);
  bridge.AddSegment(&span);
  DrawableGroundVehicle tank(sample::kVehicle, Tpoint{foot.x + 20, foot.y, 0}, 0.0f, 1.0f);
  view_.InsertObject(&bridge);
  view_.InsertObject(&tank);
  // From the east, a little above the deck and ahead of the span.
  const double eye[3] = {foot.x + 60.0, foot.y + 170.0, foot.z - 45.0}, at[3] = {foot.x, foot.y, foot.z - 10.0};
  Frame(eye, at);
  Frame(eye, at);  // the tank is taken onto the deck by the first frame's range update
  EXPECT_EQ(tank.Bridge(), &bridge);
  EXPECT_NEAR(tank.Z(), foot.z - (10.0f + 20.0f / 14.0f), 1e-3f);
  view_.RemoveObject(&tank);
  view_.RemoveObject(&bridge);
  Compare("bridge");
}

TEST_F(DrawableGolden, AnInfantrySquadFromTheNorthAndFromTheSouth) {
  Place();
  const Tpoint g = Ground(-1500, 900);
  DrawableInfantry squad(sample::kInfantry, g, 0.0f, 5, 1.0f);
  view_.InsertObject(&squad);
  const double at[3] = {g.x, g.y, g.z - 3.0};
  const double fromNorth[3] = {g.x + 60.0, g.y + 4.0, g.z - 14.0};
  Frame(fromNorth, at);
  Compare("infantry_north");
  const double fromSouth[3] = {g.x - 60.0, g.y - 4.0, g.z - 14.0};
  Frame(fromSouth, at);
  view_.RemoveObject(&squad);
  Compare("infantry_south");
}

// The same frames through a window on a private X server: this program again, on that display.
TEST(DrawableGoldenOnX, TheSameFramesThroughARealWindow) {
  std::string why;
  const std::optional<std::string> output = testsupport::RunAgainOnXServer("DrawableGolden.*", &why);
  if (!output) GTEST_SKIP() << why;
  EXPECT_NE(output->find("[  PASSED  ] 3 tests."), std::string::npos) << *output;
}

}  // namespace
