// The out-the-window renderer's weather over the sample theater: the rain and snow split, storms
// and lightning, the bright flash, the blackout ring in real frames, shadow points, and the cloud
// shadow casters and the light factor they leave on the ground.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "ExternalTool.h"
#include "TempFolder.h"
#include "app/ConfigVars.h"
#include "graphics/otw/WeatherScene.h"
#include "vu/base/VuTime.h"

namespace {

using namespace weather_scene;

// The fixture adds a helper to the shared scene. The tests change the fields of weather_, which
// the renderer reads through the environment, then call renderer_ and check its public state or
// the pixels in buffer_.
class RenderOTWWeatherTest : public WeatherScene {
 protected:
  // Renders an empty blue frame under the ring and returns its pixels. The blue tells bare
  // background from ring grey, whose three channels are equal. The ring is drawn after
  // FinishFrame, over the finished picture. The background colour has blue in the high byte, while
  // the returned pixels have it in the low byte, so clear background reads as 0x0000FF.
  std::vector<uint32_t> BlackoutFrame(float level) {
    renderer_.SetBlackout(level, 0);
    renderer_.StartFrame();
    renderer_.SetBackground(0xFFFF0000u);  // blue
    renderer_.ClearFrame(1 | 2);
    renderer_.FinishFrame();
    renderer_.DrawBlackout();
    return Pixels(*buffer_);
  }
};

TEST_F(RenderOTWWeatherTest, RainTurnsToSnowBetweenFiveDegreesEitherSide) {
  // Height is negative upwards: the camera at -2000 is below a cloud base at -3000, so
  // precipitation reaches it.
  weather_.cell = {-3000.0f, 1.0f, 0.4f, false};
  struct Case {
    float temperature, rain, snow;
  };
  // The expected values fit a step of 5% towards the cell's weather, with the snow share running
  // linearly from 1 at -5 degrees to 0 at 5. At 4 degrees rain gets 0.9 x 0.05 = 0.045 and snow
  // 0.005. The outer cases check that the share is clamped.
  const Case cases[] = {{-10.0f, 0.0f, 0.05f}, {-5.0f, 0.0f, 0.05f}, {0.0f, 0.025f, 0.025f},
                        {4.0f, 0.045f, 0.005f}, {5.0f, 0.05f, 0.0f},  {20.0f, 0.05f, 0.0f}};
  for (const Case& c : cases) {
    // WeatherStep moves on from the current values, so every case must start from clear air or the
    // steps would add up. Visibility then goes from 1 towards 0.4 by 5% of the gap: 1 - 0.03 =
    // 0.97.
    renderer_.rain = renderer_.snow = 0.0f;
    renderer_.visibility = 1.0f;
    weather_.temperature = c.temperature;
    float e = 0.0f;
    renderer_.WeatherStep(&e);
    EXPECT_NEAR(renderer_.rain, c.rain, 1e-6f) << c.temperature;
    EXPECT_NEAR(renderer_.snow, c.snow, 1e-6f) << c.temperature;
    EXPECT_NEAR(renderer_.visibility, 0.97f, 1e-6f);
    EXPECT_EQ(e, 0.0f);
  }
  // Above the cloud base: clear.
  weather_.cell.base = -1000.0f;
  // The last case left rain at 0.05 and visibility at 0.97. Exact zeros and an exact 1 after a
  // single step show that leaving the weather resets them at once instead of easing them out.
  float e = 0.0f;
  renderer_.WeatherStep(&e);
  EXPECT_EQ(renderer_.rain, 0.0f);
  EXPECT_EQ(renderer_.snow, 0.0f);
  EXPECT_EQ(renderer_.visibility, 1.0f);
}

TEST_F(RenderOTWWeatherTest, AStormFogsTheViewAndStrikesWithinTenSeconds) {
  weather_.cell = {-3000.0f, 1.0f, 0.4f, true};
  // The argument is read and written: a storm must raise a fog amount that came in lower.
  float e = 0.2f;
  renderer_.WeatherStep(&e);
  EXPECT_TRUE(renderer_.inStorm);
  EXPECT_FLOAT_EQ(e, 0.97f);
  // The strike time is not fixed, so the test reads it back and moves the clock to it. Times are
  // in milliseconds.
  const float strike = renderer_.nextLightning;
  EXPECT_GE(strike, weather_.now);
  EXPECT_LE(strike, weather_.now + 10000.0f);
  EXPECT_FALSE(renderer_.lightningNow);
  weather_.now = strike;
  renderer_.WeatherStep(&e);
  EXPECT_TRUE(renderer_.lightningNow);
  // With the clock unchanged, a second step must end the strike and have the next one scheduled
  // later, so a strike lasts a single step.
  renderer_.WeatherStep(&e);
  EXPECT_FALSE(renderer_.lightningNow);
  EXPECT_GT(renderer_.nextLightning, weather_.now);
  weather_.cell.lightning = false;
  renderer_.WeatherStep(&e);
  EXPECT_FALSE(renderer_.inStorm);
}

// The flash's fog stays a fog amount: between 5 and 6 s its ramp would pass 1.
TEST_F(RenderOTWWeatherTest, TheFlashFadesOverTwentySecondsWithinOne) {
  struct Case {
    float time, fog;
  };
  // From 6 s on the fog is 0.97 - 0.068 x (time - 6). At 19.5 s that gives 0.97 - 0.918 = 0.052.
  // The 5.5 s case checks the clamp at 1.
  const Case cases[] = {{1.0f, 0.97f}, {5.5f, 1.0f}, {6.0f, 0.97f}, {10.0f, 0.97f - 4.0f * 0.068f}, {19.5f, 0.052f}};
  for (const Case& c : cases) {
    renderer_.flash = true;
    // The step adds the frame's 0.25 s before working out the fog, so starting that much earlier
    // lands it on the time listed.
    renderer_.flashTime = c.time - 0.25f;
    weather_.frameSeconds = 0.25f;
    float e = 0.0f;
    renderer_.WeatherStep(&e);
    EXPECT_NEAR(e, c.fog, 1e-5f) << c.time;
    EXPECT_GE(e, 0.0f);
    EXPECT_LE(e, 1.0f);
  }
  // The flash is still on and the frame still lasts 0.25 s, so this step reaches 20.15 s. Passing
  // 20 s must switch the flash off, clear its clock for the next one and leave no fog.
  renderer_.flashTime = 19.9f;
  float e = 0.0f;
  renderer_.WeatherStep(&e);
  EXPECT_FALSE(renderer_.flash);
  EXPECT_EQ(renderer_.flashTime, 0.0f);
  EXPECT_EQ(e, 0.0f);
}

TEST_F(RenderOTWWeatherTest, TheBlackoutRingClosesWithTheLevel) {
  renderer_.SetBlackout(0.5f, 0);
  EXPECT_EQ(renderer_.blackoutColour, 0xFF3C3C3Cu);  // grey 60
  EXPECT_FLOAT_EQ(renderer_.blackoutAlpha, 0.5f);
  EXPECT_FLOAT_EQ(renderer_.blackoutOuter, 0.55f);
  EXPECT_FLOAT_EQ(renderer_.blackoutInner, 0.45f);
  const int cx = kWidth / 2, cy = kHeight / 2;
  const auto at = [](const std::vector<uint32_t>& p, int x, int y) { return p[static_cast<size_t>(y * kWidth + x)]; };
  // At level 0.5 the frame's middle lies inside the ring's hole and the corner beyond its fading
  // edge.
  const std::vector<uint32_t> half = BlackoutFrame(0.5f);
  EXPECT_EQ(at(half, cx, cy) & 0xFFFFFFu, 0xFFu) << "the middle stays clear";
  EXPECT_EQ(at(half, 1, 1) & 0xFFFFFFu, 0x3C3C3Cu) << "the corner is solid grey";
  // Halfway through the fading edge (0.54 to 0.66 of the half width) the grey is a quarter opaque.
  const uint32_t edge = at(half, cx + 48, cy);
  // Column cx + 48 is 48/80 = 0.6 of the half width, midway through the edge. The background has
  // no red, so red comes from the ring alone: a quarter of 60 is 15.
  EXPECT_NEAR(Red(edge), 15, 6);
  EXPECT_NEAR(Blue(edge), 191, 12);
  const std::vector<uint32_t> full = BlackoutFrame(1.0f);
  EXPECT_EQ(at(full, cx, cy) & 0xFFFFFFu, 0u) << "level 1 covers the middle in black";
  EXPECT_EQ(at(full, 1, 1) & 0xFFFFFFu, 0u);
  renderer_.SetBlackout(0.0f, 0);
  // The index is pixel (1, 1), the corner that the ring covered at the other two levels.
  EXPECT_EQ(BlackoutFrame(0.0f)[static_cast<size_t>(kWidth + 1)] & 0xFFu, 255u) << "no ring at level 0";
}

TEST_F(RenderOTWWeatherTest, ShadowPointsFollowTheSunDownToFifteenDegrees) {
  const float ground = view_.GetGroundLevelApprox(static_cast<float>(kX), static_cast<float>(kY));
  // A point 1000 ft above the ground, since smaller z is higher.
  const float above[3] = {static_cast<float>(kX), static_cast<float>(kY), ground - 1000.0f};
  float out[3];
  Sun(14.0f);
  EXPECT_FALSE(renderer_.GetShadowPoint(above, out));
  Sun(30.0f);
  ASSERT_TRUE(renderer_.GetShadowPoint(above, out));
  // The sun stands towards positive x, so the shadow falls towards negative x, by 1000 / tan 30 =
  // 1732 ft. Its height is the ground's at the shadow, not under the object.
  EXPECT_NEAR(out[0], above[0] - 1000.0f / std::tan(30.0f * kDegree), 0.5f);
  EXPECT_NEAR(out[1], above[1], 1e-3f);
  EXPECT_EQ(out[2], view_.GetGroundLevelApprox(out[0], out[1]));
  // A point 201 ft below the ground gets no shadow, yet the output still receives the ground
  // height, so the return value has to be checked.
  const double underground[3] = {kX, kY, ground + 201.0};
  double dout[3];
  EXPECT_FALSE(renderer_.GetShadowPoint(underground, dout));
  EXPECT_EQ(dout[2], ground);
  struct Case {
    float degrees, ramp;
  };
  // The ramp takes the sine of the sun's elevation. The 16 degree value fits a line in that sine
  // from 15 to 18 degrees: (0.2756 - 0.2588) / (0.3090 - 0.2588) = 0.335.
  for (const Case c : {Case{10.0f, 0.0f}, Case{15.0f, 0.0f}, Case{16.0f, 0.3350f}, Case{18.0f, 1.0f}, Case{60.0f, 1.0f}}) {
    EXPECT_NEAR(RenderOTW::CloudShadowRamp(std::sin(c.degrees * kDegree)), c.ramp, 2e-3f) << c.degrees;
  }
}

TEST_F(RenderOTWWeatherTest, ACloudsShadowDarkensTheGroundUnderIt) {
  Sun(90.0f);
  const float ground = view_.GetGroundLevelApprox(static_cast<float>(kX), static_cast<float>(kY));
  TestCloud cloud(static_cast<float>(kX), static_cast<float>(kY), ground - 4000.0f, 2000.0f, DrawableObject::kCloud);
  view_.WeatherList()->InsertObject(&cloud);
  RebuildShadows();
  // Copied because later rebuilds may move the cloud's own shadow point, while the checks below
  // must keep asking about this same patch of ground.
  const float x = cloud.shadowPoint.x, y = cloud.shadowPoint.y;
  EXPECT_FLOAT_EQ(cloud.shadowRamp, 1.0f);
  struct Case {
    float dx, dy, factor;
  };
  // With a radius of 2000, the offsets of 1600 are 0.8 of the way out and must match on both axes,
  // as the shadow is round. An offset of 2100 is past the rim and gets full light.
  const Case cases[] = {{0.0f, 0.0f, 0.0f}, {1600.0f, 0.0f, 0.28f}, {0.0f, -1600.0f, 0.28f}, {2100.0f, 0.0f, 1.0f}};
  for (const Case& c : cases) {
    EXPECT_NEAR(renderer_.CloudShadowFactor(x + c.dx, y + c.dy, ground), c.factor, 1e-4f) << c.dx << " " << c.dy;
  }
  EXPECT_EQ(renderer_.CloudShadowFactor(x, y, ground - 4300.0f), 1.0f) << "above the cloud's top";
  // A second update within the second rebuilds nothing; the next one does.
  cloud.SetPosition(kX + 80000.0, kY, ground - 4000.0f);
  // Half a second after the rebuild, the old shadow must remain although the cloud has moved away.
  weather_.now += 500.0f;
  renderer_.UpdateCloudShadows();
  EXPECT_EQ(renderer_.CloudShadowFactor(x, y, ground), 0.0f);
  RebuildShadows();
  EXPECT_EQ(renderer_.CloudShadowFactor(x, y, ground), 1.0f);
  // At 15 degrees there is no caster at all.
  cloud.SetPosition(kX, kY, ground - 4000.0f);
  Sun(15.0f);
  RebuildShadows();
  EXPECT_EQ(renderer_.CloudShadowFactor(x, y, ground), 1.0f);
  // A caster of zero strength would also leave a factor of 1, so the cells themselves are checked
  // for being empty.
  for (int i = 0; i < weather_.side; ++i) {
    for (int j = 0; j < weather_.side; ++j) EXPECT_EQ(weather_.Cell(i, j).count, 0);
  }
  // The list was given a pointer to a local object and outlives this function, so the cloud must
  // be taken out before it is destroyed.
  view_.WeatherList()->RemoveObject(&cloud);
}

TEST_F(RenderOTWWeatherTest, OvercastCastsSquareShadowsOverTheCellsItCovers) {
  Sun(90.0f);
  const float ground = view_.GetGroundLevelApprox(static_cast<float>(kX), static_cast<float>(kY));
  // The radius is half the 26239.84 cell size, so the tile is as wide as one cell.
  TestCloud tile(static_cast<float>(kX), static_cast<float>(kY), -3000.0f, 13119.92f, DrawableObject::kOvercast);
  tile.cover = 0.5f;
  view_.WeatherList()->InsertObject(&tile);
  RebuildShadows();
  // Rows follow x and columns follow y. At x = 100000 the row is floor(3.81) = 3.
  const int row = static_cast<int>(std::floor(tile.shadowPoint.x / weather_.cellSize));
  const int column = static_cast<int>(std::floor(tile.shadowPoint.y / weather_.cellSize));
  const CloudShadowCell& cell = weather_.Cell(row, column);
  // An assertion, because the caster read next means nothing in an empty cell.
  ASSERT_EQ(cell.count, 1);
  const CloudShadowCaster& caster = cell.casters[0];
  EXPECT_EQ(caster.type, CloudShadowCaster::kSquare);
  EXPECT_FLOAT_EQ(caster.strength, 0.6f);  // 0.2 (1 + 4 x 0.5)
  // Base and top come from the environment's heights for the cell, not from the tile's own
  // position.
  EXPECT_EQ(caster.baseZ, -3000.0f);
  EXPECT_EQ(caster.topZ, -5000.0f);
  // On the ground the full strength counts: 1 - 0.6 = 0.4. At -4000, halfway up the layer, half of
  // it is left: 1 - 0.3 = 0.7.
  EXPECT_NEAR(renderer_.CloudShadowFactor(tile.shadowPoint.x, tile.shadowPoint.y, ground), 0.4f, 1e-5f);
  // Inside the layer the shade thins towards its top.
  EXPECT_NEAR(renderer_.CloudShadowFactor(tile.shadowPoint.x, tile.shadowPoint.y, -4000.0f), 0.7f, 1e-5f);
  view_.WeatherList()->RemoveObject(&tile);
}

// A weather map without a cell size (no weather data) and a cloud without depth.
TEST_F(RenderOTWWeatherTest, DegenerateWeatherCastsNoShadowAndNoNumberFaults) {
  Sun(90.0f);
  const float ground = view_.GetGroundLevelApprox(static_cast<float>(kX), static_cast<float>(kY));
  TestCloud flat(static_cast<float>(kX), static_cast<float>(kY), ground - 3000.0f, 2000.0f, DrawableObject::kCloud);
  // The model's top and base offsets are both 0, which gives the cloud no thickness.
  flat.hasModel = true;
  view_.WeatherList()->InsertObject(&flat);
  // Finding a cell divides by this size, so zero must lead to no casters and full light.
  weather_.cellSize = 0.0f;
  RebuildShadows();
  for (int i = 0; i < weather_.side; ++i) {
    for (int j = 0; j < weather_.side; ++j) EXPECT_EQ(weather_.Cell(i, j).count, 0);
  }
  EXPECT_EQ(renderer_.CloudShadowFactor(static_cast<float>(kX), static_cast<float>(kY), ground), 1.0f);
  weather_.cellSize = 26239.84f;
  RebuildShadows();
  const float x = flat.shadowPoint.x, y = flat.shadowPoint.y;
  EXPECT_EQ(renderer_.CloudShadowFactor(x, y, ground), 0.0f);
  // Base and top coincide here, so a fade between them would divide zero by zero. A NaN would fail
  // this equality.
  EXPECT_EQ(renderer_.CloudShadowFactor(x, y, ground - 3000.0f), 1.0f) << "at its own height";
  view_.WeatherList()->RemoveObject(&flat);
}

// A whole frame of the sample valley from 9,000 ft looking down: a cloud overhead darkens the
// terrain's sunlit part in its shadow, through the frame's own shadow update.
TEST_F(RenderOTWWeatherTest, ACloudShadowDarkensTheValleyInAFrame) {
  Sun(90.0f);
  const float ground = view_.GetGroundLevelApprox(static_cast<float>(kX), static_cast<float>(kY));
  const float down[3][3] = {{0, 0, -1}, {0, 1, 0}, {1, 0, 0}};  // forward straight down, right east
  const auto frame = [&] {
    // Moves the clock a full second so that the shadow update inside DrawScene rebuilds for this
    // frame.
    weather_.now += 1000.0f;
    view_.Update(kX, kY, ground - 9000.0);
    renderer_.StartFrame();
    renderer_.ClearFrame(1 | 2);
    renderer_.DrawScene(nullptr, down);
    renderer_.FinishFrame();
    return Pixels(*buffer_);
  };
  const std::vector<uint32_t> sunny = frame();
  // The cloud hangs between the camera and the ground, but TestCloud draws nothing, so the darker
  // centre comes from its shadow and not from the cloud hiding the terrain.
  TestCloud cloud(static_cast<float>(kX), static_cast<float>(kY), ground - 6000.0f, 3000.0f, DrawableObject::kCloud);
  view_.WeatherList()->InsertObject(&cloud);
  const std::vector<uint32_t> shaded = frame();
  view_.WeatherList()->RemoveObject(&cloud);
  // The sum is made signed so that subtracting 30 from a dark pixel cannot wrap around.
  const auto brightness = [](uint32_t p) { return static_cast<int>((p & 0xFF) + ((p >> 8) & 0xFF) + ((p >> 16) & 0xFF)); };
  const size_t centre = static_cast<size_t>((kHeight / 2) * kWidth + kWidth / 2);
  EXPECT_LT(brightness(shaded[centre]), brightness(sunny[centre]) - 30) << "under the cloud";
  EXPECT_NEAR(brightness(shaded[0]), brightness(sunny[0]), 3) << "the corner lies beyond its shadow";
}

// Frames compared with reviewed golden images by ImageMagick (remake_weather_golden.sh writes
// new ones through this test): rain at 300 knots with the seeded generator and the blackout at
// levels 0.5 and 1.
TEST_F(RenderOTWWeatherTest, FramesMatchTheirGoldenImages) {
  // 506.3 ft in a second: 300 knots.
  vuxGameTime = 1000;
  // Speed comes from the distance between two updates and the game time between them, so the clock
  // is set before each update.
  view_.Update(kX, kY, -2000.0);
  vuxGameTime = 2000;
  view_.Update(kX + 506.3, kY, -2000.0);
  ASSERT_NEAR(view_.Speed(), 300.0f, 1.0f);
  const float roll = 30.0f * kDegree;
  const float rolled[3][3] = {{1, 0, 0}, {0, std::cos(roll), -std::sin(roll)}, {0, std::sin(roll), std::cos(roll)}};
  struct Case {
    const char* name;
    std::function<void()> draw;
  };
  const Case cases[] = {
      {"weather_rain.png",
       [&] {
         renderer_.rain = 0.8f;
         renderer_.snow = 0.0f;
         renderer_.SeedPrecipitation(7);
         renderer_.DrawPrecipitation(rolled);
       }},
      {"weather_blackout_half.png", [&] { renderer_.SetBlackout(0.5f, 0); }},
      {"weather_blackout_full.png", [&] { renderer_.SetBlackout(1.0f, 0); }},
  };
  for (const Case& c : cases) {
    // Clears the level a previous case set, since DrawBlackout runs after each case, the rain
    // included. The blackout cases only set the level, and the ring appears in that later call.
    renderer_.SetBlackout(0.0f, 0);
    renderer_.StartFrame();
    renderer_.SetBackground(0xFF804020u);
    renderer_.ClearFrame(1 | 2);
    c.draw();
    renderer_.FinishFrame();
    renderer_.DrawBlackout();
    const TempFolder folder;
    const std::string ours = folder / "ours.ppm";
    testsupport::WriteBytes(ours, Ppm(Pixels(*buffer_), kWidth, kHeight));
    const std::string golden = std::string(WEATHER_GOLDEN_FOLDER) + "/" + c.name;
    // With this variable set, the images are written as the new golden ones and nothing is
    // compared.
    if (std::getenv("CALIX_WEATHER_GOLDEN_OUT") != nullptr) {
      testsupport::RunTool("/usr/bin/convert '" + ours + "' '" + golden + "'");
      continue;
    }
    // The tool prints its count on the error stream, hence the redirection. It also exits with
    // failure when images differ, which the trailing true hides so that the count decides.
    const std::string result = testsupport::RunTool("/usr/bin/compare -metric AE -fuzz 3% '" + ours + "' '" + golden +
                                                    "' null: 2>&1; true");
    char* end = nullptr;
    const double differing = std::strtod(result.c_str(), &end);
    // If no number was parsed, strtod returns 0, which would pass as a perfect match.
    ASSERT_NE(end, result.c_str()) << "compare said: " << result;
    // The limit is 0.005 x 160 x 120 = 96 pixels.
    EXPECT_LE(differing, 0.005 * kWidth * kHeight) << c.name << ": pixels differing by more than 3%";
  }
}

}  // namespace
