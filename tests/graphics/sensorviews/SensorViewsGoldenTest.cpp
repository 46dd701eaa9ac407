// The sample airbase through each of the sensor, seeker, night-vision and recording-view
// renderers from one camera, compared with the reviewed golden frames by ImageMagick; the
// green pictures must hold no red or blue at all. remake_sensor_goldens.sh writes new goldens
// through this test.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>

#include "ExternalTool.h"
#include "SensorScene.h"
#include "TempFolder.h"
#include "graphics/otw/NightVisionTables.h"
#include "graphics/sensorviews/RenderNVG.h"
#include "graphics/sensorviews/RenderRecordingView.h"
#include "graphics/sensorviews/RenderSeekerView.h"
#include "graphics/sensorviews/RenderSensorView.h"

namespace {

// Renders one scene per parameter row and judges the picture by an outside image tool. The row's
// name picks the renderer and the golden file, and NightSky answers whether night vision is on.
// The sky and light are set before the scene loads, the renderer is chosen next, and Frame then
// fills the buffer that is written out and compared.
class NightSky : public OTWEnvironment {
 public:
  bool NightVision() const override { return nightVision; }
  bool nightVision = false;
};

// The green flag tells whether red and blue must be zero throughout the picture.
struct GoldenRow {
  const char* name;
  bool green;
};

class SensorGolden : public SensorScene, public ::testing::WithParamInterface<GoldenRow> {
 protected:
  void TearDown() override {
    // The night-vision tables are chosen globally, so the normal ones are put back for later
    // tests.
    SelectNightVisionTables(false);
    SensorScene::TearDown();
  }
  NightSky sky_;
};

TEST_P(SensorGolden, TheAirbaseMatchesTheReviewedFrame) {
  const std::string name = GetParam().name;
  sky_.nightVision = name == "nvg";
  Light().nightVision = sky_.nightVision;
  SetOTWEnvironment(&sky_);
  Load(true);
  // Exactly one of these must match, since Frame uses the renderer that Use creates.
  if (name == "sensor") Use<RenderSensorView>();
  if (name == "seeker") Use<RenderSeekerView>();
  if (name == "nvg") Use<RenderNVG>();
  if (name == "recording") Use<RenderRecordingView>();
  Frame();
  // A picture without terrain would make the comparison below pointless.
  ASSERT_GT(renderer_->TerrainSquaresDrawn(), 0u);

  const TempFolder folder;
  const std::string ours = folder / "ours.ppm";
  const std::string golden = std::string(SENSOR_GOLDEN_FOLDER) + "/" + name + "_view.png";
  testsupport::WriteBytes(ours, Ppm(Pixels(*buffer_), kWidth, kHeight));
  // With this variable set, the frame is stored as the new golden and the test is skipped instead
  // of compared.
  if (const char* out = std::getenv("CALIX_SENSOR_GOLDEN_OUT")) {
    testsupport::RunTool("/usr/bin/convert '" + ours + "' '" + std::string(out) + "/" + name + "_view.png'");
    GTEST_SKIP() << "golden written to " << out;
  }
  // The tool prints its pixel count on the error stream and returns failure when pictures differ,
  // hence the redirection and the final true.
  const std::string result =
      testsupport::RunTool("/usr/bin/compare -metric AE -fuzz 3% '" + ours + "' '" + golden + "' null: 2>&1; true");
  char* end = nullptr;
  const double differing = std::strtod(result.c_str(), &end);
  // An error message in place of a number leaves end at the start of the text.
  ASSERT_NE(end, result.c_str()) << "compare said: " << result;
  // Half a percent of 256 * 256 pixels is 327.68, so 327 may differ.
  EXPECT_LE(differing, 0.005 * kWidth * kHeight) << "pixels differing by more than 3%";

  // Each channel's maximum, red, green and blue.
  std::istringstream maxima(testsupport::RunTool("/usr/bin/convert '" + ours + "' -separate -format '%[max] ' info:"));
  // If the tool prints nothing these stay at -1, and the check on green fails.
  double red = -1, green = -1, blue = -1;
  maxima >> red >> green >> blue;
  EXPECT_GT(green, 0.0);
  if (GetParam().green) {
    EXPECT_EQ(red, 0.0);
    EXPECT_EQ(blue, 0.0);
  } else {
    EXPECT_GT(blue, 0.0) << "the recording view's sky is dark blue";
  }
}

INSTANTIATE_TEST_SUITE_P(FourRenderers, SensorGolden,
                         ::testing::Values(GoldenRow{"sensor", true}, GoldenRow{"seeker", true}, GoldenRow{"nvg", true},
                                           GoldenRow{"recording", false}),
                         [](const ::testing::TestParamInfo<GoldenRow>& info) { return std::string(info.param.name); });

}  // namespace
