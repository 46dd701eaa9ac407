// The star catalogue: star.dat read with its magnitude limit, intensities and order, the fade
// band, stars next to the sun or the moon, and the stars a time of day keeps current.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "TempFolder.h"
#include "sim/core/environment/SkyClock.h"
#include "sim/core/environment/StarCatalog.h"

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kRadians = kPi / 180.0;

// The observer, clock, fade band, sun, moon and catalogue are global, so SetUp puts them all to
// known values before each test and TearDown frees the catalogue.
class StarCatalogTest : public testing::Test {
 protected:
  void SetUp() override {
    SetObserverLocation(38.0, 0.0);
    SetSkyDate(1, 6, 2010);
    SetSkyTime(0.0);
    // The second angle is the width of the band and not its upper edge: stars fade in from 5
    // degrees and are at full intensity from 20.
    SetStarFade(5.0 * kRadians, 15.0 * kRadians);
    // An altitude of -1 radian puts sun and moon 57 degrees below the horizon, where they hide no
    // star.
    SetSunAndMoonHorizontal(0.0, -1.0, 0.0, -1.0);
  }
  void TearDown() override { FreeStarData(); }

  // A star on the meridian at this altitude (38 north: declination = altitude - 52).
  StarFileStar OnMeridian(double altitude, double magnitude, const char* name) const {
    // A star is on the meridian when its right ascension equals the sidereal time, here turned
    // from radians into hours. The clock is read at the call, so the date, time and place must be
    // set before.
    return {magnitude, SkyClock().siderealTime * 12.0 / kPi, altitude - 52.0, name};
  }

  // Returns what LoadStarData does: 0 when the file was read, 1 when it could not be opened.
  int Load(const StarFile& file, float limit = 11.0f) {
    WriteFile(folder_ / "star.dat", EncodeStarFile(file));
    return LoadStarData(folder_ / "star.dat", limit);
  }
  TempFolder folder_;
};

// The limit is exclusive: 11.0 is dropped and 10.99 kept. Intensity falls evenly from 255 at
// magnitude 0 to 0 at 10, so magnitude 5 gives 127.5, rounded to 128, and 10.99 is held at 0
// instead of going negative.
TEST_F(StarCatalogTest, StarsBelowTheLimitAreKeptBrightestFirst) {
  StarFile file;
  file.minMagnitude = 0.0;
  file.maxMagnitude = 10.0;
  file.minIntensity = 0.0;
  file.maxIntensity = 1.0;
  file.constellations = {{"First", {OnMeridian(60, 5.0, "Middle"), OnMeridian(60, 11.0, "Too faint"),
                                    OnMeridian(60, 0.0, "Brightest")}},
                         {"Second", {OnMeridian(60, 10.0, "Faintest"), OnMeridian(60, 10.99, "Just kept")}}};
  ASSERT_EQ(Load(file), 0);
  const StarCatalog& catalog = Stars();
  ASSERT_EQ(catalog.starCount, 4);
  EXPECT_EQ(catalog.stars[0].intensity, 255);
  EXPECT_EQ(catalog.stars[1].intensity, std::lround((1 - 0.5) * 255));
  EXPECT_EQ(catalog.stars[2].intensity, 0);
  EXPECT_EQ(catalog.stars[3].intensity, 0);
  EXPECT_NEAR(catalog.stars[0].declination, 8.0 * kRadians, 1e-6);
  // Loading sizes visible for the whole catalogue at once; how many entries are in use is told by
  // visibleCount after UpdateStars.
  EXPECT_EQ(catalog.visible.size(), 4u);
  // A lower limit leaves out more, and holds MAXMAG to it.
  ASSERT_EQ(Load(file, 6.0f), 0);
  // Under a limit of 6 only magnitudes 0 and 5 remain, and the scale now ends at 6, so magnitude 5
  // keeps a sixth of 255 where it had half before.
  EXPECT_EQ(Stars().starCount, 2);
  EXPECT_EQ(Stars().stars[1].intensity, std::lround((1 - 5.0 / 6.0) * 255));
}

// TOTALSTAR 2 holds the catalogue to two stars although Lyra lists three. Words the reader does
// not know are passed over, and an entry broken off in its coordinates does not make the load
// fail.
TEST_F(StarCatalogTest, AFileStopsAtItsStarCountAndAtItsEnd) {
  WriteFile(folder_ / "star.dat",
            "STARS\nTOTALCONSTELLATION 2\nTOTALSTAR 2\nUNKNOWN MAXMAG 6\nZZZZ\n"
            "CONSTELLATION Lyra\nSTARS 3\n"
            "MAG 1 RADEC 1 10 NAME a\nMAG 2 RADEC 2 20 NAME b\nMAG 3 RADEC 3 30 NAME c\n"
            "CONSTELLATION Cut\nSTARS 5\nMAG 1 RADEC 4\n");
  ASSERT_EQ(LoadStarData(folder_ / "star.dat", 11.0f), 0);
  EXPECT_EQ(Stars().starCount, 2);
  // A failed load also empties the catalogue, so the stars of the previous file do not live on.
  EXPECT_EQ(LoadStarData(folder_ / "missing.dat", 11.0f), 1);
  EXPECT_EQ(Stars().starCount, 0);
  EXPECT_TRUE(Stars().visible.empty());
}

TEST_F(StarCatalogTest, StarsRiseThroughTheFadeBandAndHideNextToTheSunAndMoon) {
  StarFile file;
  file.minMagnitude = 0.0;
  file.maxMagnitude = 10.0;
  file.minIntensity = 0.0;
  file.maxIntensity = 1.0;
  // Intensity 200 is magnitude 10 x 55 / 255.
  const double magnitude200 = 10.0 * 55.0 / 255.0 - 1e-4;
  file.constellations = {{"Sky", {OnMeridian(12.0, magnitude200, "Low"), OnMeridian(30.0, magnitude200, "High"),
                                  OnMeridian(3.0, magnitude200, "Below the band")}}};
  ASSERT_EQ(Load(file), 0);
  // The small amount taken off magnitude200 lifts the result to about 200.003, so a rounding error
  // cannot turn 200 into 199. The fade below is worked out from this number.
  ASSERT_EQ(Stars().stars[0].intensity, 200);
  UpdateStars();
  const StarCatalog& catalog = Stars();
  ASSERT_EQ(catalog.visibleCount, 2);
  // The two stars are told apart by altitude, so the test does not rely on their order in visible.
  const VisibleStar* low = nullptr;
  const VisibleStar* high = nullptr;
  for (int i = 0; i < catalog.visibleCount; ++i) {
    const VisibleStar& star = catalog.visible[static_cast<size_t>(i)];
    (star.altitude < 20.0 * kRadians ? low : high) = &star;
  }
  ASSERT_NE(low, nullptr);
  ASSERT_NE(high, nullptr);
  EXPECT_NEAR(low->altitude, 12.0 * kRadians, 1e-4);
  EXPECT_EQ(low->intensity, 93);  // rint(200 x 7 / 15)
  EXPECT_EQ(high->intensity, 200);
  // Due south on the meridian; the direction points there.
  EXPECT_NEAR(high->azimuth, kPi, 1e-4);
  // x points north and z down, so a star due south at 30 degrees has both negative.
  EXPECT_NEAR(high->x, -std::cos(30.0 * kRadians), 1e-4);
  EXPECT_NEAR(high->z, -std::sin(30.0 * kRadians), 1e-4);
  EXPECT_EQ(high->flags, 0);

  // The sun two degrees from the high star hides it; the moon likewise hides the low one.
  SetSunAndMoonHorizontal(high->azimuth + 2.0 * kRadians, high->altitude, low->azimuth, low->altitude - 2.0 * kRadians);
  UpdateStars();
  for (int i = 0; i < catalog.visibleCount; ++i) {
    EXPECT_EQ(catalog.visible[static_cast<size_t>(i)].flags, VisibleStar::kHidden) << i;
  }
  // Two degrees from the star the sun hid it, three degrees no longer do. The moon is back below
  // the horizon, and UpdateStars must clear the flags its previous call set.
  SetSunAndMoonHorizontal(high->azimuth + 3.0 * kRadians, high->altitude, 0.0, -1.0);
  UpdateStars();
  for (int i = 0; i < catalog.visibleCount; ++i) EXPECT_EQ(catalog.visible[static_cast<size_t>(i)].flags, 0) << i;
}

}  // namespace
