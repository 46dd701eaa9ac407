// The weather map and the weather: cell queries, the map's size from the terrain, drift and
// shifts with the cells grown at the edge, the day's changes, winds and temperature aloft, the
// wth and raw weather files by version with their faults, and the lock around the map.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <limits>
#include <numbers>
#include <string>
#include <thread>
#include <vector>

#include "LogCapture.h"
#include "TempFolder.h"
#include "app/ConfigVars.h"
#include "app/GlobalSettings.h"
#include "campaign/Campaign.h"
#include "campaign/TodWeatherLists.h"
#include "campaign/core/CampaignSimHooks.h"
#include "campaign/files/CampAIInputs.h"
#include "platform/ByteCursor.h"
#include "platform/Rand.h"
#include "sim/core/environment/Weather.h"
#include "vortlib/messages/game/WeatherMessages.h"

namespace {

// The sample theater: 128 campaign grid cells a side, 16 weather cells.
constexpr float kSampleTheaterFeet = 128 * 3279.98f;
// Campaign time in milliseconds, 36000000. Ten is also the hour by which the haze must have
// reached its morning values.
constexpr uint32_t kTenInTheMorning = 10 * 3600000;

// Fixture for the weather over a theater of 16 x 16 cells. The weather reads much from globals
// (terrain extent, campaign size and clock, growth and decay percentages, folders, file lists), so
// SetUp gives these known values and TearDown puts back those that later tests could trip over.
class WeatherTest : public testing::Test {
 protected:
  void SetUp() override {
    SetTerrainExtentSource({[] { return kSampleTheaterFeet; }, [] { return kSampleTheaterFeet; }});
    TheCampaign.TheaterSizeX = TheCampaign.TheaterSizeY = 128;
    TheCampaign.SetCurrentTime(kTenInTheMorning);
    gCampAIInputs.NewCloudPercentage = 10;
    gCampAIInputs.DeleteCloudPercentage = 10;
    FreeTodWeatherLists();
    SetRawWeatherChoice(0);
    savedTheater_ = gFolders.theater;
    savedSave_ = gFolders.campaignSave;
    // Last on purpose: the reset builds the map from the terrain extent set above.
    weather_.Reset();
  }
  void TearDown() override {
    SetTerrainExtentSource({});
    TheCampaign.TheaterSizeX = TheCampaign.TheaterSizeY = 0;
    TheCampaign.SetCurrentTime(0);
    FreeTodWeatherLists();
    SetRawWeatherChoice(0);
    gFolders.theater = savedTheater_;
    gFolders.campaignSave = savedSave_;
    // Only the test of the winds aloft switches this on; clearing it here keeps it from the others
    // even if that test fails.
    g_bEnableWindsAloft = false;
  }
  // Every cell's bytes.
  std::vector<uint8_t> Bytes(const WeatherClass& weather) const {
    std::vector<uint8_t> bytes;
    for (const WeatherMapClass::Cell& cell : weather.Cells()) {
      bytes.push_back(cell.baseCode);
      bytes.push_back(cell.cover);
    }
    return bytes;
  }
  void Fill(WeatherClass& weather) const {
    // The first index runs over the height and the second over the width, so cells lie row after
    // row at x * 16 + y. The largest base code is 10 x 15 + 15 = 165, which fits a byte, and next
    // cells differ by 1 along a row and by 10 between rows, so a shift shows its direction.
    for (int x = 0; x < weather.Height(); ++x) {
      for (int y = 0; y < weather.Width(); ++y) {
        weather.SetCell(x, y, {static_cast<uint8_t>(10 * x + y), static_cast<uint8_t>((x + y) % 9)});
      }
    }
  }

  WeatherClass weather_;
  std::string savedTheater_, savedSave_;
};

TEST_F(WeatherTest, TheMapTakesTheTerrainsSizeInWholeCells) {
  // 128 grid cells at 8 to a weather cell give 16, and 8 x 3279.98 ft is the cell size of 26239.84
  // ft.
  EXPECT_EQ(weather_.Width(), 16);
  EXPECT_EQ(weather_.Height(), 16);
  EXPECT_FLOAT_EQ(weather_.CellSize(), 26239.84f);
  for (const WeatherMapClass::Cell& cell : weather_.Cells()) {
    // A clear cell is base code 255 with cover 0; the new-cell test uses the same pair for its
    // clear neighbours.
    EXPECT_EQ(cell.baseCode, 255);
    EXPECT_EQ(cell.cover, 0);
  }
  // Without a terrain there is no map, and every cell reads as clear.
  SetTerrainExtentSource({});
  // The map follows the terrain source only when it is built, so each change of the source needs
  // this call.
  weather_.BuildMap();
  EXPECT_FALSE(weather_.HasMap());
  EXPECT_EQ(weather_.GetCloudCover(0, 0), 0);
  SetTerrainExtentSource({[] { return 100000.0f; }, [] { return 60000.0f; }});
  weather_.BuildMap();
  EXPECT_EQ(weather_.Width(), 4);   // 3.81 rounded
  EXPECT_EQ(weather_.Height(), 2);  // 2.29 rounded
  // A shadow size of 3 fits the width of 4 and is kept, but is held to the map's height of 2.
  weather_.AllocShadowMap(3);
  EXPECT_EQ(weather_.ShadowWidth(), 3);
  EXPECT_EQ(weather_.ShadowHeight(), 2);
}

TEST_F(WeatherTest, CellsAnswerTheirCloudsAndTheOutsideIsClearAboveEveryFlight) {
  struct Case {
    int cover;
    float thickness, precipitation;
    bool lightning;
  };
  // The thickness falls by 250 ft for each step of cover and is zero at 4: cover 3 gives 250, 10
  // gives -1500 and 30 gives -6500. Negative is upward, so only from 5 on does a cloud rise above
  // its base.
  for (const Case& c : {Case{0, 1000, 0, false}, Case{3, 250, 0, false}, Case{4, 0, 0, false},
                        Case{10, -1500, 0, false}, Case{12, -2000, 0.125f, false}, Case{30, -6500, 1, true}}) {
    weather_.SetCell(2, 3, {40, static_cast<uint8_t>(c.cover)});
    EXPECT_FLOAT_EQ(weather_.GetCloudThickness(2, 3), c.thickness) << c.cover;
    EXPECT_FLOAT_EQ(weather_.GetPrecipitation(2, 3), c.precipitation) << c.cover;
    EXPECT_EQ(weather_.HasLightning(2, 3), c.lightning) << c.cover;
    // Top is base plus thickness: with base code 40 the base is -2000 - 2000 = -4000, and cover 10
    // puts the top at -5500.
    EXPECT_FLOAT_EQ(weather_.GetCloudTop(2, 3), -2000.0f - 50 * 40 + c.thickness) << c.cover;
  }
  EXPECT_FLOAT_EQ(weather_.GetCloudBase(2, 3), -4000.0f);
  // The loop leaves the cell at cover 30, where the visibility has reached its lower bound of 0.1.
  EXPECT_FLOAT_EQ(weather_.GetCellVisibility(2, 3), std::max(0.0f, 0.1f));
  // This setting takes the place of the usual 2000 ft: 3000 + 50 x 40 = 5000 ft. It is set back to
  // -1 before the outside cells are asked.
  g_fCloudMinHeight = 3000.0f;
  EXPECT_FLOAT_EQ(weather_.GetCloudBase(2, 3), -5000.0f);
  g_fCloudMinHeight = -1.0f;
  // One position just past each of the four edges. Their thickness is 1, not the 1000 of a clear
  // cell inside.
  for (const auto& [x, y] : {std::pair{-1, 0}, std::pair{0, -1}, std::pair{16, 0}, std::pair{0, 16}}) {
    EXPECT_FLOAT_EQ(weather_.GetCloudBase(x, y), -44999.0f);
    EXPECT_EQ(weather_.GetCloudCover(x, y), 0);
    EXPECT_FLOAT_EQ(weather_.GetCloudThickness(x, y), 1.0f);
    EXPECT_FLOAT_EQ(weather_.GetPrecipitation(x, y), 0.0f);
  }
}

TEST_F(WeatherTest, CampaignGridPositionsPickTheirCellBySixteenBitDivision) {
  weather_.SetCoverAt(17, 40, 7);    // column 2, row 5
  weather_.SetBaseCodeAt(17, 40, 99);
  // The cell query takes the row first and the column second, the reverse of the campaign's x and
  // y: 17 / 8 = 2 is the column and 40 / 8 = 5 the row. The positions 23, 47 and 16, 40 fall in
  // the same cell.
  EXPECT_EQ(weather_.GetCloudCover(5, 2), 7);
  EXPECT_EQ(weather_.GetCoverAt(23, 47), 7);
  EXPECT_EQ(weather_.GetBaseCodeAt(16, 40), 99);
  // The base code is in the low byte and the cover in the high byte: 99 + 7 x 256 = 1891.
  EXPECT_EQ(weather_.GetWeatherMapValue(17, 40), 99u | 7u << 8);
  // Outside the map nothing is read or written.
  weather_.SetCoverAt(0, 128, 5);
  EXPECT_EQ(weather_.GetCoverAt(0, 128), 0);
  EXPECT_EQ(weather_.GetWeatherMapValue(0, 200), 0u);
  EXPECT_EQ(weather_.GetCoverAt(0, -100), 0);
}

TEST_F(WeatherTest, TheBriefingsReportOfACampaignCellIsItsWeatherCells) {
  weather_.SetCoverAt(17, 40, 3);  // column 2, row 5
  weather_.SetBaseCodeAt(17, 40, 20);
  WeatherClass* saved = TheWeather;
  // The hook works on the global weather, so this test's object takes its place for the one call
  // and the old pointer goes back directly afterwards.
  TheWeather = &weather_;
  CampaignSimHooks hooks;
  AddWeatherCampaignSimHooks(hooks);
  ASSERT_NE(hooks.weatherReport, nullptr);
  CampaignWeatherReport report;
  hooks.weatherReport(17, 40, &report);
  TheWeather = saved;
  EXPECT_EQ(report.cloudCover, 3);
  // The report turns the sign round: the cell's base is -3000, the briefing gets 3000.
  EXPECT_FLOAT_EQ(report.cloudBase, 2000.0f + 50 * 20) << "feet above sea level";
  EXPECT_FLOAT_EQ(report.windHeading, weather_.GetWindHeading());
  EXPECT_FLOAT_EQ(report.windSpeed, weather_.GetWindSpeed());
  // The contrail band is kept in thousands of feet, so a low edge of 30 is reported as 30000.
  EXPECT_FLOAT_EQ(report.contrailLayer, weather_.GetBandLow() * 1000.0f);
  EXPECT_FLOAT_EQ(report.visibility[0], weather_.HazeStart());
  EXPECT_FLOAT_EQ(report.visibility[1], weather_.HazeEnd());
  ASSERT_NE(hooks.calibratedAirspeed, nullptr);
  EXPECT_LT(hooks.calibratedAirspeed(400.0f, 30000), 400.0f) << "calibrated airspeed is below true airspeed aloft";
}

TEST_F(WeatherTest, AtTwentyKnotsTheDriftGrowsSixtyGridCellsAnHour) {
  weather_.SetWind(0.0f, 20.0f);
  // The hour is walked in steps of a minute because a single step counts for at most two minutes;
  // one jump of an hour would add 2 grid cells and not 60.
  for (int minute = 1; minute <= 60; ++minute) {
    TheCampaign.SetCurrentTime(kTenInTheMorning + minute * 60000);
    weather_.UpdateWeather();
  }
  // This machine does not own a game: it drifts but leaves the shifts to the owner.
  EXPECT_NEAR(weather_.DriftX(), 60.0f, 1e-3);
  EXPECT_NEAR(weather_.DriftY(), 0.0f, 1e-3);
  EXPECT_EQ(weather_.ShiftCountX(), 0);
  // A step longer than two minutes counts two minutes; so does a clock that went back.
  weather_.SetDrift(0.0f, 0.0f);
  // Heading 0 drifted along x; a quarter turn drifts along y.
  weather_.SetWind(static_cast<float>(std::numbers::pi / 2), 20.0f);
  TheCampaign.SetCurrentTime(kTenInTheMorning + 3600000 + 600000);
  weather_.UpdateWeather();
  // Ten minutes have passed, two are counted, and at one grid cell a minute that is 2.
  EXPECT_NEAR(weather_.DriftY(), 2.0f, 1e-4);
  TheCampaign.SetCurrentTime(kTenInTheMorning);
  // The clock went back an hour. This adds another two minutes' worth, 2 + 2 = 4, and the time of
  // the last movement follows the clock back.
  weather_.UpdateWeather();
  EXPECT_NEAR(weather_.DriftY(), 4.0f, 1e-4);
  EXPECT_EQ(weather_.LastMovementTime(), kTenInTheMorning);
}

TEST_F(WeatherTest, EachCellOfDriftMovesTheMapAndGrowsTheVacatedEdge) {
  Fill(weather_);
  const std::vector<WeatherMapClass::Cell> before = weather_.Cells();
  // A weather cell is 8 grid cells, so a drift of 9 is one shift with 1 left over.
  weather_.SetDrift(9.0f, 0.0f);
  weather_.ShiftMap();
  EXPECT_EQ(weather_.ShiftCountX(), 1);
  EXPECT_NEAR(weather_.DriftX(), 1.0f, 1e-6);
  const std::vector<WeatherMapClass::Cell> after = weather_.Cells();
  for (int x = 1; x < 16; ++x) {
    for (int y = 0; y < 16; ++y) {
      // Each row takes what the row before it held; row 0 has no source and is the one that must
      // be grown.
      EXPECT_EQ(after[static_cast<size_t>(x * 16 + y)].baseCode, before[static_cast<size_t>((x - 1) * 16 + y)].baseCode);
    }
  }
  // Row 0 grew from its neighbours: near their mean.
  for (int y = 1; y < 15; ++y) EXPECT_NEAR(after[static_cast<size_t>(y)].baseCode, before[static_cast<size_t>(y)].baseCode, 2);

  // Westward (toward -y) the last column is the new one; a drift of -9 in y is one shift back.
  weather_.SetDrift(0.0f, -9.0f);
  weather_.ShiftMap();
  EXPECT_EQ(weather_.ShiftCountY(), -1);
  // Index 17 is row 1, column 1, and now holds what index 18, column 2, held: the columns moved
  // toward zero.
  EXPECT_EQ(weather_.Cells()[17].baseCode, after[18].baseCode);
}

TEST_F(WeatherTest, ADiagonalShiftIsItsRowShiftThenItsColumnShiftAsTheOtherMachinesApplyIt) {
  Fill(weather_);
  WeatherClass other;
  other.Reset();
  Fill(other);
  platform::Srand(4242);
  // The first draw after seeding is the seed that the shift will use. It is read here, and then
  // the generator is seeded again so that the shift draws the same number.
  const uint16_t seed = static_cast<uint16_t>(platform::Rand());
  platform::Srand(4242);
  weather_.SetDrift(9.5f, 8.5f);
  weather_.ShiftMap();
  // Direction 0 is the row shift and 2 the column shift. Both get the one seed and must come in
  // this order: the corner cells are grown from what the first shift left, so another order or
  // seed would make the machines' maps differ.
  other.ShiftCells(0, seed);
  other.ShiftCells(2, seed);
  EXPECT_EQ(Bytes(weather_), Bytes(other));
  EXPECT_EQ(weather_.ShiftCountX(), 1);
  EXPECT_EQ(weather_.ShiftCountY(), 1);
}

TEST_F(WeatherTest, AHugeDriftIsHeldToTheMapsSize) {
  for (const float drift : {1e9f, -1e9f, std::numeric_limits<float>::infinity(), std::nanf("")}) {
    weather_.Reset();
    weather_.SetDrift(drift, -drift);
    // The bound is one cell more than the map's 16, in grid cells: 8 x 17 = 136. A NaN fails any
    // such comparison, so it must have been replaced by a number for the test to pass.
    EXPECT_LE(std::fabs(weather_.DriftX()), 8.0f * 17);
    EXPECT_LE(std::fabs(weather_.DriftY()), 8.0f * 17);
    weather_.ShiftMap();
    EXPECT_LE(std::abs(weather_.ShiftCountX()), 17) << drift;
    // What is left after the shift is at most one weather cell.
    EXPECT_LE(std::fabs(weather_.DriftX()), 8.0f);
    EXPECT_LE(std::fabs(weather_.DriftY()), 8.0f);
  }
}

TEST_F(WeatherTest, NewCellsFollowTheirNeighboursWithGrowthAndDecay) {
  struct Neighbour {
    uint8_t base, cover;
  };
  // With growth and decay both at 10 percent, the random number 5 falls in the decay, 50 in
  // neither and 95 in the growth. Neighbours with covers 4, 5 and 6 average 5, and give 5, 6 and 7
  // in that order.
  struct Case {
    const char* name;
    Neighbour left, middle, right;
    int random;
    int cover, base;
  };
  // Were this base code of 255 averaged in, the row with one cloudy neighbour of 110 would come to
  // about 206.
  constexpr Neighbour kClear{255, 0};
  const Case cases[] = {
      {"no cloud near, no growth", kClear, kClear, kClear, 50, 0, 100},
      {"no cloud near, growth", kClear, kClear, kClear, 95, 1, 100},
      {"means", {100, 4}, {110, 5}, {120, 6}, 50, 6, 110},
      {"growth lowers a base far above the day's", {100, 4}, {110, 5}, {120, 6}, 95, 7, 109},
      {"decay raises it", {100, 4}, {110, 5}, {120, 6}, 5, 5, 111},
      {"heavy decay", {100, 9}, {110, 10}, {120, 11}, 5, 9, 111},
      {"clear neighbours do not count", kClear, {110, 5}, kClear, 50, 6, 110},
      {"cover held to 80", {100, 80}, {100, 80}, {100, 80}, 95, 80, 99},
  };
  for (const Case& c : cases) {
    weather_.Reset();
    // The day's base code: a fresh day drawn by the day's change; then set from a file record.
    std::vector<uint8_t> file = weather_.SaveBytes();
    // Byte 18 follows four values of four bytes and two single bytes. Going through a saved file
    // is how the test fixes a day value that is otherwise drawn at random.
    file[18] = 100;  // day cloud base code
    ASSERT_EQ(weather_.LoadBytes(file, 85, "day"), 1);
    // The three neighbours are in row 1, columns 4 to 6; the new cell is grown in row 0, column 5,
    // the middle one's place.
    weather_.SetCell(1, 4, {c.left.base, c.left.cover});
    weather_.SetCell(1, 5, {c.middle.base, c.middle.cover});
    weather_.SetCell(1, 6, {c.right.base, c.right.cover});
    weather_.GenerateCell(5, 0, 0, c.random, 0);
    EXPECT_EQ(weather_.GetCloudCover(0, 5), c.cover) << c.name;
    EXPECT_EQ(weather_.GetBaseCode(0, 5), c.base) << c.name;
  }
}

TEST_F(WeatherTest, TheSeededRandomAndTheCloudModelsAreTheSameEverywhere) {
  uint8_t seed = 0;
  EXPECT_EQ(WeatherRandom(&seed, 100), 58);  // (57 x 0 + 1) x 57 + 1 = 58
  EXPECT_EQ(seed, 58);
  // The state is a single byte and wraps between the two steps: 57 x 58 + 1 = 3307 wraps to 235,
  // and 235 x 57 + 1 = 13396 wraps to 84.
  EXPECT_EQ(WeatherRandom(&seed, 256), ((57 * 58 + 1) % 256 * 57 + 1) % 256);
  // The models are global, so they are cleared before the test and again after it. With none
  // added, a pick gives 0.
  ClearCloudModels();
  EXPECT_EQ(PickCloudModel(0, 7), 0);
  for (int id : {11, 12, 13}) EXPECT_TRUE(AddCloudModel(1, id));
  for (int i = 0; i < 7; ++i) EXPECT_TRUE(AddCloudModel(2, 100 + i));
  for (int i = 7; i < 10; ++i) EXPECT_TRUE(AddCloudModel(2, 100 + i));
  // Ten models of a kind fit; the eleventh is refused, as is a kind of 3.
  EXPECT_FALSE(AddCloudModel(2, 999));
  EXPECT_FALSE(AddCloudModel(3, 1));
  int picked[3] = {};
  // The seed is one byte, so this loop covers every value it can have. Each of the three models
  // should get about 85 of the 256.
  for (int s = 0; s < 256; ++s) {
    const int model = PickCloudModel(1, static_cast<uint8_t>(s));
    ASSERT_TRUE(model >= 11 && model <= 13) << model;
    ++picked[model - 11];
  }
  for (int count : picked) EXPECT_NEAR(count, 256 / 3, 30);
  ClearCloudModels();
}

// A wth file of an older version, by hand: no contrail bytes below 27, no haze block below 81.
std::vector<uint8_t> OldFile(int version, float driftX, float driftY, int width, int height) {
  // Room for the largest map used here, 16 x 16 cells at two bytes each plus the header; the
  // unused rest is cut off at the end.
  std::vector<uint8_t> bytes(1000);
  platform::ByteWriter out(bytes.data(), bytes.size());
  out.F32(1.0f);
  out.F32(15.0f);
  out.U32(1234);
  out.F32(12.0f);
  out.U8(17);
  out.U8(9);
  out.U8(44);
  if (version > 26) {
    out.U8(31);
    out.U8(38);
  }
  out.F32(driftX);
  out.F32(driftY);
  out.S32(width);
  out.S32(height);
  for (int i = 0; i < width * height; ++i) {
    // The base code counts the cells in file order and the cover repeats every five, so a test can
    // tell from a value which cell it was read from.
    out.U8(static_cast<uint8_t>(i));
    out.U8(static_cast<uint8_t>(i % 5));
  }
  bytes.resize(bytes.size() - out.Left());
  return bytes;
}

TEST_F(WeatherTest, OlderFilesLeaveOutTheContrailsAndTheHaze) {
  const LogCapture log("weather");
  ASSERT_EQ(weather_.LoadBytes(OldFile(26, 3.5f, -2.5f, 16, 16), 26, "old.wth"), 1);
  EXPECT_FLOAT_EQ(weather_.DriftX(), 3.5f);
  EXPECT_FLOAT_EQ(weather_.DriftY(), -2.5f);
  EXPECT_EQ(weather_.GetBandLow(), 30);  // as reset
  EXPECT_EQ(weather_.GetBandHigh(), 36);
  EXPECT_EQ(weather_.DayCloudBaseCode(), 44);
  EXPECT_EQ(weather_.GetCloudCover(0, 3), 3);
  // Cell 17 of the file is row 1, column 1, which shows that the cells are stored row after row.
  EXPECT_EQ(weather_.GetBaseCode(1, 1), 17);
  EXPECT_FLOAT_EQ(weather_.HazeEnd(), WeatherClass::kDefaultHazeEnd);
  ASSERT_EQ(weather_.LoadBytes(OldFile(80, 1.0f, 1.0f, 16, 16), 80, "older.wth"), 1);
  EXPECT_EQ(weather_.GetBandLow(), 31);
  EXPECT_EQ(weather_.GetBandHigh(), 38);
  // The shift counts start again, the day of the last change is today's.
  EXPECT_EQ(weather_.ShiftCountX(), 0);
  EXPECT_EQ(weather_.LastChangeDay(), TheCampaign.GetCampaignDay());
  // Read as a version-26 file, a version-80 one does not fit: the load fails by name.
  EXPECT_EQ(weather_.LoadBytes(OldFile(80, 1.0f, 1.0f, 16, 16), 26, "wrong.wth"), 0);
  EXPECT_EQ(log.Count("Weather file wrong.wth: "), 1);
}

TEST_F(WeatherTest, ShortLongOrMismatchedFilesFailTheLoadByName) {
  const LogCapture log("weather");
  Fill(weather_);
  const std::vector<uint8_t> whole = weather_.SaveBytes();
  // The header takes 77 bytes and each cell two: 77 + 512 = 589. The byte counts in the expected
  // messages follow from this.
  EXPECT_EQ(whole.size(), 77u + 16 * 16 * 2);
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    const char* told;
  };
  std::vector<uint8_t> shorter(whole.begin(), whole.end() - 1), longer = whole;
  longer.push_back(0);
  std::vector<uint8_t> huge = whole;
  // Bytes 69 to 72 are the width, lowest byte first. The result is 0x7FFFFFFF, and that times the
  // height and two bytes a cell does not fit in 32 bits, so the size check has to refuse it before
  // any cell is read.
  huge[69] = 0xFF;  // width 0x7F..., far past the bytes
  huge[70] = 0xFF;
  huge[71] = 0xFF;
  huge[72] = 0x7F;
  const Case cases[] = {
      {"cut", shorter, "Weather file cut: 588 bytes do not hold its layout (version 85)"},
      {"empty", {}, "Weather file empty: 0 bytes do not hold its layout"},
      {"odd", longer, "Weather file odd: 1 bytes after its cells"},
      {"huge", huge, "Weather file huge: 589 bytes do not hold its layout"},
      {"small", OldFile(26, 0, 0, 8, 8), "Weather file small: a map of 8 x 8 cells, but the theater's is 16 x 16"},
  };
  for (const Case& c : cases) {
    WeatherClass other;
    other.Reset();
    // The small file is written in the version 26 layout and must be read as such, or it would
    // fail for its length and not for its map size.
    EXPECT_EQ(other.LoadBytes(c.bytes, c.name == std::string("small") ? 26 : 85, c.name), 0) << c.name;
    EXPECT_EQ(log.Count(c.told), 1) << c.name << "\n" << log.Text();
    // Nothing of a failed file is taken.
    EXPECT_EQ(other.GetCloudCover(1, 1), 0) << c.name;
  }
}

TEST_F(WeatherTest, LoadedValuesAreHeldToTheirRanges) {
  std::vector<uint8_t> bytes = weather_.SaveBytes();
  // The haze block starts at byte 29 and is seven floats long. Each value written is outside its
  // range, or tests one that depends on another.
  platform::ByteWriter out(bytes.data() + 29, 28);
  out.F32(100.0f);    // haze start
  out.F32(5000.0f);   // haze end: at least 8000
  out.F32(700.0f);    // haze top
  out.F32(-3.0f);     // visibility: 100
  out.F32(90000.0f);  // morning haze start: at most the end
  out.F32(60000.0f);  // morning haze end
  out.F32(400.0f);
  ASSERT_EQ(weather_.LoadBytes(bytes, 85, "ranges"), 1);
  EXPECT_FLOAT_EQ(weather_.HazeEnd(), 8000.0f);
  EXPECT_FLOAT_EQ(weather_.Visibility(), 100.0f);
  EXPECT_FLOAT_EQ(weather_.MorningHazeEnd(), 60000.0f);
  // The start of 90000 lies beyond the end of 60000 and is brought down to it.
  EXPECT_FLOAT_EQ(weather_.MorningHazeStart(), 60000.0f);
  // The sixth float of the block: 29 + 5 x 4 = 49.
  platform::ByteWriter off(bytes.data() + 49, 4);
  off.F32(0.0f);  // morning haze end not above 0: off
  ASSERT_EQ(weather_.LoadBytes(bytes, 85, "ranges"), 1);
  EXPECT_FLOAT_EQ(weather_.MorningHazeEnd(), -1.0f);
}

TEST_F(WeatherTest, SavedAndLoadedThroughTheCampaignFolder) {
  TempFolder folder;
  // Saves go to a temporary folder; TearDown puts the real path back.
  gFolders.campaignSave = folder.Path();
  Fill(weather_);
  weather_.SetWind(1.25f, 17.0f);
  weather_.SetDrift(2.5f, -1.5f);
  ASSERT_TRUE(weather_.Save("Round"));
  WeatherClass other;
  other.Reset();
  ASSERT_EQ(other.Load("Round", 6), 1);
  EXPECT_EQ(Bytes(other), Bytes(weather_));
  EXPECT_FLOAT_EQ(other.GetWindHeading(), 1.25f);
  EXPECT_FLOAT_EQ(other.GetWindSpeed(), 17.0f);
  EXPECT_FLOAT_EQ(other.DriftY(), -1.5f);
  // The second argument of the load is kept and can be asked for afterwards.
  EXPECT_EQ(other.LoadValue(), 6);
  EXPECT_EQ(other.SaveBytes(), weather_.SaveBytes());
  // Without a map nothing is written.
  WeatherClass empty;
  EXPECT_FALSE(empty.Save("Nothing"));
  EXPECT_EQ(other.Load("Missing", 0), 0);
}

TEST_F(WeatherTest, ARawWeatherChoiceReadsItsListedFileByBaseName) {
  TempFolder folder;
  gFolders.theater = folder.Path();
  Fill(weather_);
  const std::vector<uint8_t> storm = weather_.SaveBytes();
  // The file exists only in the raw weather folder. The list names it with a path leading
  // elsewhere, so the load works only if that path is dropped and the base name is used.
  WriteFile(folder / "weather/raw/storm.wth", std::string(storm.begin(), storm.end()));
  WriteFile(folder / "weather/todtable.dat", EncodeTodList({{"Day", {"day.lst", "day.lst", "", "", ""}}}));
  WriteFile(folder / "weather/weathertable.dat",
            EncodeWeatherList({{"Storm", {"..\\..\\elsewhere\\storm.wth", "storm.wth"}},
                               {"Gone", {"gone.wth", "gone.wth"}}}));
  LoadTodWeatherLists(folder.Path());
  ASSERT_EQ(WeatherList().size(), 2u);
  WeatherClass other;
  // Choices count from 1: 1 is Storm, 2 is Gone, and 0, set by the fixture, is no choice. With a
  // choice made, the name given to the load does not matter.
  SetRawWeatherChoice(1);
  ASSERT_EQ(other.Load("Anything", 0), 1);
  EXPECT_EQ(Bytes(other), Bytes(weather_));
  {
    const LogCapture log("general");
    SetRawWeatherChoice(2);
    EXPECT_EQ(other.Load("Anything", 0), 0);
    EXPECT_NE(log.Text().find("Raw weather file "), std::string::npos);
    EXPECT_NE(log.Text().find("gone.wth missing !!"), std::string::npos);
  }
  // A random choice picks an entry and keeps it for later loads.
  SetRawWeatherChoice(-1);
  // The result is not checked, since the random pick may be the entry whose file is absent. What
  // matters is that the pick replaces the -1 and stays.
  other.Load("Anything", 0);
  const int kept = RawWeatherChoice();
  EXPECT_TRUE(kept == 1 || kept == 2);
  other.Load("Anything", 0);
  EXPECT_EQ(RawWeatherChoice(), kept);
  // No list: nothing to read.
  FreeTodWeatherLists();
  SetRawWeatherChoice(1);
  EXPECT_EQ(other.Load("Anything", 0), 0);
}

TEST_F(WeatherTest, ANewDayDrawsItsConditionsWithinTheirRanges) {
  for (int day = 1; day <= 40; ++day) {
    // Each turn lands on another campaign day, which is what sets off the draw. The 40th day still
    // fits the 32-bit clock: 40 x 86400000 + 36000000 is under 4294967296.
    TheCampaign.SetCurrentTime(static_cast<uint32_t>(day) * 86400000u + kTenInTheMorning);
    weather_.ChangeConditions(600000);
    EXPECT_EQ(weather_.LastChangeDay(), TheCampaign.GetCampaignDay());
    EXPECT_GE(weather_.DayTemperature(), 10);
    EXPECT_LE(weather_.DayTemperature(), 25);
    EXPECT_GE(weather_.DayCloudBaseCode(), 1);
    EXPECT_LE(weather_.DayCloudBaseCode(), 200);
    EXPECT_GE(weather_.DayWindSpeed(), 5);
    EXPECT_LE(weather_.DayWindSpeed(), 24);
    EXPECT_GE(weather_.GetBandLow(), 30);
    EXPECT_LE(weather_.GetBandLow(), 39);
    // The upper edge is drawn relative to the lower, so their distance is checked and not a fixed
    // range.
    EXPECT_GE(weather_.GetBandHigh() - weather_.GetBandLow(), 2);
    EXPECT_LE(weather_.GetBandHigh() - weather_.GetBandLow(), 9);
    EXPECT_GE(weather_.Visibility(), 70.0f);
    EXPECT_LE(weather_.Visibility(), 100.0f);
    EXPECT_GE(weather_.GetWindHeading(), 0.0f);
    EXPECT_LT(weather_.GetWindHeading(), 2 * std::numbers::pi);
  }
}

TEST_F(WeatherTest, TheHazeReachesItsMorningValuesByTenWithoutOvershooting) {
  std::vector<uint8_t> bytes = weather_.SaveBytes();
  // Byte 45 is the fifth float of the haze block that starts at 29; the three morning values are
  // its last twelve bytes.
  platform::ByteWriter out(bytes.data() + 45, 12);
  out.F32(12000.0f);  // morning haze start
  out.F32(60000.0f);  // morning haze end: morning haze on
  out.F32(3000.0f);   // morning haze top
  ASSERT_EQ(weather_.LoadBytes(bytes, 85, "morning"), 1);
  // Today's morning values are drawn first; then a half-hour step a second before ten.
  TheCampaign.SetCurrentTime(kTenInTheMorning - 3600000);
  // The first step of a new day draws new morning values, so the comparisons below use what the
  // weather holds now and not the numbers from the file.
  weather_.ChangeConditions(60000);
  TheCampaign.SetCurrentTime(kTenInTheMorning - 1000);
  // Only one second is left before ten, but the step is 1800 seconds long. The haze must stop on
  // the morning values instead of running past them.
  weather_.ChangeConditions(1800000);
  EXPECT_FLOAT_EQ(weather_.HazeEnd(), weather_.MorningHazeEnd());
  EXPECT_FLOAT_EQ(weather_.HazeStart(), weather_.MorningHazeStart());
  EXPECT_FLOAT_EQ(weather_.HazeTop(), weather_.MorningHazeTop());
  // After ten the haze lifts: its top comes down, its start and end go out.
  const float top = weather_.HazeTop(), end = weather_.HazeEnd();
  TheCampaign.SetCurrentTime(kTenInTheMorning + 3600000);
  // The clock stands at eleven while ten hours of steps are applied, enough to show that the top
  // does not sink below zero.
  for (int i = 0; i < 20; ++i) weather_.ChangeConditions(1800000);
  EXPECT_LE(weather_.HazeTop(), top);
  EXPECT_GE(weather_.HazeTop(), 0.0f);
  EXPECT_GE(weather_.HazeEnd(), end);
}

TEST_F(WeatherTest, WeatherFromAnyoneButTheGamesOwnerIsRefused) {
  const LogCapture log("mp");
  WeatherMsg chunk(VU_ID{5, 0x0A000009}, VU_ID{});
  chunk.code = WeatherMsg::kFirstMapPart;
  // Were the part accepted, its bytes of 7 would show in the first cells.
  chunk.SetData(std::vector<uint8_t>(16, 7));
  EXPECT_EQ(weather_.ReceiveData(chunk), -1);
  WindChangeMsg wind(VU_ID{5, 0x0A000009}, VU_ID{});
  wind.values[WindChangeMsg::windSpeed] = 99.0f;
  EXPECT_EQ(weather_.ReceiveWindChange(wind), -1);
  EXPECT_EQ(weather_.GetCloudCover(0, 0), 0);
  // 10 is the speed after the reset; the refused message carried 99.
  EXPECT_FLOAT_EQ(weather_.GetWindSpeed(), 10.0f);
  EXPECT_EQ(log.Count("Weather Message from 00000005:0a000009 refused: it is not the game's owner"), 1);
  EXPECT_EQ(log.Count("Wind Change Message from 00000005:0a000009 refused"), 1);
}

TEST_F(WeatherTest, WindsAndTemperatureAloft) {
  weather_.SetWind(1.0f, 20.0f);
  weather_.SetTemperature(20);
  // The air cools by 3 degrees per 1000 ft: 20 - 5 x 3 = 5 at 5000 ft.
  EXPECT_FLOAT_EQ(weather_.GetTemperature(0, 0, -5000.0f), 5.0f);
  // Without winds aloft, speed and heading at 30000 ft are those of the ground, apart from the
  // constant factor.
  EXPECT_FLOAT_EQ(weather_.WindSpeed(0, 0, -30000.0f), 20.0f * 0.9113f);
  EXPECT_FLOAT_EQ(weather_.WindHeading(0, 0, -30000.0f), 1.0f);
  g_bEnableWindsAloft = true;
  // The speed gained per 1000 ft in the lowest layer: 20 / 2 x 0.592474 + 2 = 7.925, turned into
  // the speed's unit by 1.687836 in the table.
  const float h1 = 20.0f / 2 * 0.592474f + 2;
  struct Case {
    float altitude, speed, turn;
  };
  constexpr float kDegree = static_cast<float>(std::numbers::pi / 180);
  // The table follows the layers: at 2000 ft the speed is 20 + 7.925 x 1.687836 = 33.38 and the
  // wind has turned 20 degrees; up to 4000 ft it gains faster; at 6000 ft it has slackened and
  // turned back from 30 to 22 degrees. Altitudes are positive here and negated for the call.
  for (const Case& c : {Case{0.0f, 20.0f, 0.0f}, Case{500.0f, 20.0f, 5 * kDegree},
                        Case{2000.0f, 20.0f + h1 * 1.687836f, 20 * kDegree},
                        Case{4000.0f, 20.0f + h1 * 3 * 1.687836f, 30 * kDegree},
                        Case{6000.0f, 20.0f + h1 * 5 * 1.687836f - h1 * 2 * 1.687836f, 30 * kDegree - 8 * kDegree}}) {
    EXPECT_NEAR(weather_.WindSpeed(0, 0, -c.altitude), c.speed * 0.9113f, 1e-4) << c.altitude;
    EXPECT_NEAR(weather_.WindHeading(0, 0, -c.altitude), 1.0f + c.turn, 1e-5) << c.altitude;
  }
}

TEST_F(WeatherTest, TheStepAndTheQuestionsShareTheMapSafely) {
  Fill(weather_);
  weather_.SetWind(0.7f, 60.0f);
  std::atomic<bool> stop{false};
  std::atomic<int> steps{0};
  std::thread stepper([&] {
    uint32_t time = kTenInTheMorning;
    while (!stop.load()) {
      // Reading the drift and writing it back are separate calls. That is enough here because this
      // thread is the only one that changes it.
      weather_.SetDrift(weather_.DriftX() + 3.0f, weather_.DriftY() - 2.0f);
      weather_.ShiftMap();
      weather_.SetLastMovementTime(time);
      weather_.UpdateWeather();
      time += 1000;
      ++steps;
    }
  });
  long sum = 0;
  // At least 2000 rounds, and on until the other thread has made 50 steps, so that the reads
  // really overlap with moving maps even if that thread starts late.
  for (int round = 0; round < 2000 || steps.load() < 50; ++round) {
    for (int x = 0; x < 16; x += 3) sum += weather_.GetCloudCover(x, x) + weather_.GetBaseCodeAt(x * 8, x * 8);
    sum += static_cast<long>(weather_.Cells().size());
  }
  // The flag must be set before the join, or the join would wait without end.
  stop = true;
  stepper.join();
  // The sum uses the values read; the map's size adds 256 a round, so it is above zero.
  EXPECT_GT(sum, 0);
  EXPECT_EQ(weather_.Cells().size(), 256u);
}

}  // namespace
