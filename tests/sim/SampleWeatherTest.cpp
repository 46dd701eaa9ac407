// The sample installation's sky and weather: the theater's lists, time-of-day table and stars
// load without a warning, and the sample scenario's and the raw weather files fit the theater.
#include <gtest/gtest.h>

#include <string>

#include "LogCapture.h"
#include "app/GlobalSettings.h"
#include "campaign/Campaign.h"
#include "campaign/TodWeatherLists.h"
#include "graphics/loader/TimeManager.h"
#include "sim/core/environment/StarCatalog.h"
#include "sim/core/environment/Tod.h"
#include "sim/core/environment/Weather.h"

namespace {

constexpr float kSampleTheaterFeet = 128 * 3279.98f;
const std::string kTheater = std::string(CALIX_SAMPLE_DATA) + "/terrdata/korea";

int Warnings(const LogCapture& log) { return log.Count("/warn>") + log.Count("/fatal>"); }

TEST(SampleWeather, TheSkyLoadsWithoutAWarning) {
  const LogCapture log("general");
  TheLogFile.Configure("weather debug");
  LoadTodWeatherLists(kTheater);
  ASSERT_EQ(TodList().size(), 1u);
  ASSERT_EQ(WeatherList().size(), 1u);
  TheTimeManager.Setup(2004, 135);
  TimeOfDayClass tod;
  SetTodChoice(1);
  tod.Setup(kTheater + "/weather");
  ASSERT_TRUE(tod.IsLoaded());
  EXPECT_EQ(tod.Entries().size(), 5u);  // night, dawn, noon, dusk, night
  EXPECT_GT(tod.Entries()[0].starIntensity, 0.0f);
  EXPECT_EQ(tod.Entries()[2].time, 12u * 3600000);
  EXPECT_GE(Stars().starCount, 100);
  EXPECT_EQ(Stars().stars[0].intensity, 255 - 1);  // Sirius, magnitude -1.44 against MINMAG -1.5
  // At midnight some stars are up.
  tod.UpdateState(86400000 + 1000, 1000);
  EXPECT_GT(Stars().visibleCount, 20);
  tod.Cleanup();
  TheTimeManager.Cleanup();
  FreeTodWeatherLists();
  EXPECT_EQ(Warnings(log), 0) << log.Text();
  TheLogFile.Configure("weather none");
  TheLogFile.Configure("weather warn");
}

TEST(SampleWeather, TheScenariosAndTheRawWeatherFitTheTheater) {
  const LogCapture log("general");
  TheLogFile.Configure("weather debug");
  SetTerrainExtentSource({[] { return kSampleTheaterFeet; }, [] { return kSampleTheaterFeet; }});
  TheCampaign.TheaterSizeX = TheCampaign.TheaterSizeY = 128;
  const std::string savedSave = gFolders.campaignSave, savedTheater = gFolders.theater;
  gFolders.campaignSave = std::string(CALIX_SAMPLE_DATA) + "/Campaign/Save";
  gFolders.theater = kTheater;
  LoadTodWeatherLists(kTheater);
  WeatherClass scenario;
  SetRawWeatherChoice(0);
  ASSERT_EQ(scenario.Load("Save0", 0), 1);
  // An overcast patch in the north-east, scattered cloud elsewhere.
  EXPECT_EQ(scenario.GetCloudCover(12, 12), 12);
  int scattered = 0;
  for (int x = 0; x < 16; ++x) {
    for (int y = 0; y < 16; ++y) scattered += scenario.GetCloudCover(x, y) >= 1 && scenario.GetCloudCover(x, y) <= 3;
  }
  EXPECT_GT(scattered, 20);
  // Instant action's scenario flies in the same weather, found without a warning.
  WeatherClass instant;
  ASSERT_EQ(instant.Load("Instant", 1), 1);
  EXPECT_EQ(instant.GetCloudCover(12, 12), 12);
  EXPECT_EQ(instant.SaveBytes(), scenario.SaveBytes());
  WeatherClass storm;
  SetRawWeatherChoice(1);
  ASSERT_EQ(storm.Load("Save0", 0), 1);
  EXPECT_TRUE(storm.HasLightning(8, 8) || storm.GetPrecipitation(8, 8) > 0.0f);
  EXPECT_FLOAT_EQ(storm.GetWindSpeed(), 30.0f);
  SetRawWeatherChoice(0);
  FreeTodWeatherLists();
  gFolders.campaignSave = savedSave;
  gFolders.theater = savedTheater;
  TheCampaign.TheaterSizeX = TheCampaign.TheaterSizeY = 0;
  SetTerrainExtentSource({});
  EXPECT_EQ(Warnings(log), 0) << log.Text();
  TheLogFile.Configure("weather none");
  TheLogFile.Configure("weather warn");
}

}  // namespace
