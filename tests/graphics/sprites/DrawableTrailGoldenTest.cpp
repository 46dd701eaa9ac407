// Fixed frames of trails and tracers on a black sky with the generator seeded, compared with
// reviewed golden images by ImageMagick: a missile's smoke trail from the side, the same trail
// from behind (its discs and the fly-through billboard), and a stream of tracers. Drawn headless
// (EGL) and again through a real window on a private X server (Xvfb).
// CALIX_TRAILS_GOLDEN_OUT=1 writes new goldens.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ExternalTool.h"
#include "TempFolder.h"
#include "TrailScene.h"
#include "XServer.h"
#include "graphics/drawables/DrawableTracer.h"

namespace {

constexpr int kMissileSmoke = 2;

class DrawableTrailGolden : public TrailScene {
 protected:
  void SetUp() override {
    TrailScene::SetUp();
    Place();
  }
  // The missile's smoke trail heading north from `from`: points 12 ft and 300 ms apart, the tail
  // cut where it has faded (after 30 segments).
  std::unique_ptr<DrawableTrail> Smoke(const Tpoint& from) {
    return Trail(kMissileSmoke, from, Tpoint{-12.0f, 0.0f, 0.0f}, 60, 0, 300);
  }
  void Compare(const std::string& name) {
    const TempFolder folder;
    const std::string ours = folder / (name + ".ppm");
    testsupport::WriteBytes(ours, Ppm(Pixels(*buffer_), kWidth, kHeight));
    const std::string golden = std::string(SPRITES_GOLDEN_FOLDER) + "/golden_" + name + ".png";
    if (const char* out = std::getenv("CALIX_TRAILS_GOLDEN_OUT"); out != nullptr && *out != '\0') {
      testsupport::RunTool("/usr/bin/convert '" + ours + "' '" + golden + "'");
      return;
    }
    const std::string result =
        testsupport::RunTool("/usr/bin/compare -metric AE -fuzz 3% '" + ours + "' '" + golden + "' null: 2>&1; true");
    char* end = nullptr;
    const double differing = std::strtod(result.c_str(), &end);
    ASSERT_NE(end, result.c_str()) << "compare said: " << result;
    EXPECT_LE(differing, 0.005 * kWidth * kHeight) << name << ": pixels differing by more than 3%";
  }
};

TEST_F(DrawableTrailGolden, AMissileSmokeTrailFromTheSide) {
  // Seen from 450 ft east of its middle, the head on the right.
  auto trail = Smoke(Ahead(200.0f, 0.0f));
  const double eye[3] = {kX, kY + 450.0, GroundAt(kX, kY) - 1000.0};
  // Columns forward (west), right (north), down.
  const float lookWest[3][3] = {{0, 1, 0}, {-1, 0, 0}, {0, 0, 1}};
  DrawFrom(eye, lookWest, {trail.get()});
  EXPECT_EQ(trail->LastDraw().segments, 30);
  EXPECT_EQ(trail->PointCount(), 31) << "the faded tail is let go";
  Compare("trail_side");
}

TEST_F(DrawableTrailGolden, TheSameTrailFromBehindWithItsDiscsAndTheFlyThroughBillboard) {
  auto trail = Smoke(Ahead(-8.0f, 0.0f, 0.5f));
  const double eye[3] = {kX, kY, GroundAt(kX, kY) - 1000.0};
  const float south[3][3] = {{-1, 0, 0}, {0, -1, 0}, {0, 0, 1}};
  DrawFrom(eye, south, {trail.get()});
  EXPECT_GT(trail->LastDraw().discs, 0);
  EXPECT_GT(trail->LastDraw().billboards, 0);
  Compare("trail_behind");
}

TEST_F(DrawableTrailGolden, AStreamOfTracers) {
  std::vector<std::unique_ptr<DrawableTracer>> tracers;
  std::vector<DrawableObject*> drawn;
  for (int i = 0; i < 8; ++i) {
    const auto n = static_cast<float>(i);
    const float ahead = 60.0f + 50.0f * n;
    auto tracer = std::make_unique<DrawableTracer>(2.5f);
    tracer->Update(Ahead(ahead, -30.0f + 9.0f * n, 20.0f - 5.0f * n), Ahead(ahead + 40.0f, -25.0f + 9.0f * n, 17.0f - 5.0f * n));
    tracer->SetAlpha(0.9f);
    drawn.push_back(tracer.get());
    tracers.push_back(std::move(tracer));
  }
  DrawNorth(drawn);
  for (const auto& t : tracers) EXPECT_EQ(t->LastDrawing(), 3);
  Compare("tracers");
}

// The same frames through a window on a private X server: this program again, on that display.
TEST(DrawableTrailGoldenOnX, TheSameFramesThroughARealWindow) {
  std::string why;
  const std::optional<std::string> output = testsupport::RunAgainOnXServer("DrawableTrailGolden.*", &why);
  if (!output) GTEST_SKIP() << why;
  EXPECT_NE(output->find("[  PASSED  ] 3 tests."), std::string::npos) << *output;
}

}  // namespace
