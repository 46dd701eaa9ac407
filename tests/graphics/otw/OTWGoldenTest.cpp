// A whole out-the-window frame of the sample theater, textured, under the clear-noon sky: over the
// airbase looking east-north-east across the river valley towards the hills, compared with the
// reviewed golden image by ImageMagick. remake_otw_golden.sh writes a new golden through this test.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <numbers>
#include <string>
#include <vector>

#include "ExternalTool.h"
#include "TempFolder.h"
#include "app/ConfigVars.h"
#include "graphics/loader/Loader.h"
#include "graphics/otw/RenderOTW.h"
#include "graphics/terrain/TMap.h"
#include "graphics/terrain/TexturedTheater.h"
#include "platform/video/VideoFormat.h"
#include "resmgr/ResMgr.h"

namespace {

// Renders one textured frame into a system-memory buffer, saves it as a PPM and has ImageMagick
// count the pixels that differ from the golden image. The steps build on each other: textures and
// map first, then the viewpoint, then the renderer, which is given both the buffer and the
// viewpoint. With CALIX_OTW_GOLDEN_OUT set, the same frame is converted and written to that path
// instead, and the test ends as skipped.
constexpr float kDegree = std::numbers::pi_v<float> / 180.0f;
constexpr int kWidth = 400, kHeight = 300;

class OTWGolden : public TexturedTheater {
 protected:
  // The renderer was set up with pointers to the viewpoint and the buffer, so it is cleaned up
  // before either of them goes.
  void TearDown() override {
    renderer_.Cleanup();
    view_.Cleanup();
    buffer_.reset();
    TexturedTheater::TearDown();
  }
  RViewPoint view_;
  RenderOTW renderer_;
  std::unique_ptr<ImageBuffer> buffer_;
};

TEST_F(OTWGolden, AirbaseTowardsTheRiverAndHills) {
  UseSampleTextures();
  const std::string objects = std::string(CALIX_SAMPLE_DATA) + "/terrdata/objects";
  ASSERT_EQ(ResAddPath(objects.c_str(), false), 1);
  SetupTextures(kAllFormats, 2, objects.c_str());
  ASSERT_EQ(TheMap.Setup((std::string(CALIX_SAMPLE_DATA) + "/terrdata/korea/terrain").c_str()), 5);
  buffer_ = Buffer(kWidth, kHeight, platform::video::kFormatX888, true, ImageBuffer::kSystemRender);
  // World z points down, so -1800 is 1,800 ft above zero. The half step of 1640 puts the camera
  // mid-square: x = 58 * 3280 + 1640 = 191880.
  const double x = 58 * 3280.0 + 1640.0, y = 20 * 3280.0 + 1640.0, z = -1800.0;
  view_.Setup(60.0f * 3279.98f, 0, 4, 0.0f, true);
  view_.Update(x, y, z);
  TheLoader.WaitForIdle();
  // Updated again once the loader is idle, so the frame does not depend on how fast the terrain
  // was read.
  view_.Update(x, y, z);
  TheLoader.WaitForIdle();
  renderer_.Setup(buffer_.get(), &view_);
  renderer_.SetFOV(60.0f * kDegree);
  const float yaw = 70.0f * kDegree, pitch = -6.0f * kDegree;
  const float cy = std::cos(yaw), sy = std::sin(yaw), cp = std::cos(pitch), sp = std::sin(pitch);
  // The columns are the camera's forward, right and down axes in world space. At a pitch of -6
  // degrees the forward z, -sp, is about +0.10, which looks downwards.
  const float m[3][3] = {{cp * cy, -sy, sp * cy}, {cp * sy, cy, sp * sy}, {-sp, 0.0f, cp}};
  renderer_.StartFrame();
  renderer_.ClearFrame(1 | 2);
  renderer_.DrawScene(nullptr, m);
  renderer_.FinishFrame();
  ASSERT_GT(renderer_.TerrainSquaresDrawn(), 0u);

  const TempFolder folder;
  const std::string ours = folder / "ours.ppm";
  testsupport::WriteBytes(ours, Ppm(Pixels(*buffer_), kWidth, kHeight));
  if (const char* out = std::getenv("CALIX_OTW_GOLDEN_OUT")) {
    testsupport::RunTool("/usr/bin/convert '" + ours + "' '" + std::string(out) + "'");
    GTEST_SKIP() << "golden written to " << out;
  }
  // compare prints its count on stderr, hence 2>&1, and exits with 1 when images differ; the
  // closing true keeps that from becoming the command's status.
  const std::string result = testsupport::RunTool("/usr/bin/compare -metric AE -fuzz 3% '" + ours + "' '" +
                                                  std::string(OTW_GOLDEN_IMAGE) + "' null: 2>&1; true");
  char* end = nullptr;
  const double differing = std::strtod(result.c_str(), &end);
  // strtod leaves end at the start when the text holds no number, so an error message from compare
  // fails here instead of passing as 0 pixels.
  ASSERT_NE(end, result.c_str()) << "compare said: " << result;
  // 0.005 * 400 * 300 allows 600 differing pixels.
  EXPECT_LE(differing, 0.005 * kWidth * kHeight) << "pixels differing by more than 3%";
}

}  // namespace
