// The time of day: its table file and the choice of it, interpolation between entries, the sun
// and the moon it places, the night light, glare and moon visibility, the moon's phase mask, the
// light it gives the texture palettes, and night vision.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <numbers>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "TempFolder.h"
#include "app/log/NotBuiltYet.h"
#include "campaign/TodWeatherLists.h"
#include "graphics/otw/OTWEnvironment.h"
#include "graphics/device/TimeOfDayLight.h"
#include "graphics/loader/TimeManager.h"
#include "sim/core/environment/SkyClock.h"
#include "sim/core/environment/StarCatalog.h"
#include "sim/core/environment/Tod.h"

namespace {

constexpr double kPi = std::numbers::pi;

TODEntry Entry(uint32_t hours, float shade) {
  TODEntry entry;
  entry.time = hours * 3600000;
  entry.sky = {shade, shade / 2, shade / 4};
  entry.hazeSky = {shade, shade, shade};
  entry.ground = {shade / 3, shade / 3, shade / 3};
  entry.hazeGround = {shade, 0.5f, 0.25f};
  entry.textureLighting = {shade, shade, shade};
  entry.horizon = {shade, shade, 1.0f};
  entry.visibility = entry.hazeSky;
  entry.ambient = shade * 0.4f;
  entry.diffuse = shade * 0.6f;
  return entry;
}

class TimeOfDay : public testing::Test {
 protected:
  void SetUp() override {
    TheTimeManager.Setup(2004, 135);
    FreeTodWeatherLists();
    SetTodChoice(1);
  }
  void TearDown() override {
    tod_.Cleanup();
    TheTimeManager.Cleanup();
    FreeTodWeatherLists();
  }
  TimeOfDayClass tod_;
};

TEST_F(TimeOfDay, TheTableFileReadsEveryKeywordAndFillsItsDefaults) {
  const LogCapture log("weather");
  const std::string text =
      "TIME 06:30:15\n"
      "SKYCOLOR 0.1 0.2 0.3 hazeskycolor 0.4 0.5 0.6 GROUNDCOLOR 0.7 0.8 0.9\n"
      "HAZEGROUNDCOLOR 0.2 0.3 0.4 TEXTURELIGHTING 0.9 0.8 0.7 AMBIENT 0.25 DIFFUSE 0.5\n"
      "HORIZONCOLOR 1 0.5 0 STAR SUNTILT 10 MOONTILT -5 SPARKLE 3\n"
      "TIME 18:00:00\n"
      "HAZESKYCOLOR 0.3 0.3 0.3 HAZEGROUNDCOLOR 0.6 0.6 0.6 RAINCOLOR -1 0 0 SNOWCOLOR 0.5 0.5 0.5\n"
      "VISCOLOR 0.1 0.1 0.1 LIGHTNINGCOLOR 0.9 0.9 1 MINVISIBILITY 0.3\n"
      "ZZZZ\n"
      "TIME 20:00:00\n";
  int sunTilt = 0, moonTilt = 0;
  const std::vector<TODEntry> entries = ReadTodFile(text, &sunTilt, &moonTilt);
  ASSERT_EQ(entries.size(), 2u);  // nothing after ZZZZ
  const TODEntry& dawn = entries[0];
  EXPECT_EQ(dawn.time, 6 * 3600000u + 30 * 60000u + 15000u);
  EXPECT_FLOAT_EQ(dawn.sky.b, 0.3f);
  EXPECT_FLOAT_EQ(dawn.hazeSky.g, 0.5f);
  EXPECT_FLOAT_EQ(dawn.ambient, 0.25f);
  EXPECT_FLOAT_EQ(dawn.starIntensity, 1.0f);
  // Without VISCOLOR the haze sky colour; without RAINCOLOR, SNOWCOLOR, LIGHTNINGCOLOR white.
  EXPECT_FLOAT_EQ(dawn.visibility.r, 0.4f);
  EXPECT_FLOAT_EQ(dawn.visibility.b, 0.6f);
  for (const Tcolor& white : {dawn.rain, dawn.snow, dawn.lightning}) {
    EXPECT_FLOAT_EQ(white.r + white.g + white.b, 3.0f);
  }
  EXPECT_FLOAT_EQ(dawn.minVisibility, 0.1f);
  EXPECT_EQ(sunTilt, DegreesToAngle(10.0f));
  EXPECT_EQ(moonTilt, DegreesToAngle(-5.0f));
  // A rain colour starting with -1 takes the haze ground colour.
  const TODEntry& dusk = entries[1];
  EXPECT_FLOAT_EQ(dusk.rain.g, 0.6f);
  EXPECT_FLOAT_EQ(dusk.snow.r, 0.5f);
  EXPECT_FLOAT_EQ(dusk.visibility.r, 0.1f);
  EXPECT_FLOAT_EQ(dusk.minVisibility, 0.3f);
  // The unknown word and its value are each logged and skipped.
  EXPECT_EQ(log.Count("Ignoring TOD item SPARKLE"), 1);
  EXPECT_EQ(log.Count("Ignoring TOD item 3"), 1);

  // The writer's text reads back the same.
  int unused = 0;
  const std::vector<TODEntry> again = ReadTodFile(EncodeTodFile(entries), &unused, &unused);
  ASSERT_EQ(again.size(), 2u);
  EXPECT_EQ(again[1].time, dusk.time);
  EXPECT_FLOAT_EQ(again[1].rain.g, dusk.rain.g);
  EXPECT_FLOAT_EQ(again[0].horizon.r, dawn.horizon.r);
  EXPECT_FLOAT_EQ(again[0].starIntensity, 1.0f);
}

TEST_F(TimeOfDay, AtThreeTheSixPmEntryMovesTowardTheSixAmOneByThreeQuarters) {
  tod_.SetupFromEntries({Entry(6, 0.8f), Entry(18, 0.2f)}, "");
  tod_.UpdateState(3 * 3600000, 3 * 3600000);
  EXPECT_NEAR(tod_.GetSkyColor().r, 0.2f + (0.8f - 0.2f) * 0.75f, 1e-6);
  EXPECT_NEAR(tod_.GetHorizonColor().g, 0.65f, 1e-6);
  // Exactly at an entry, that entry.
  tod_.UpdateState(6 * 3600000, 6 * 3600000);
  EXPECT_NEAR(tod_.GetSkyColor().r, 0.8f, 1e-6);
  tod_.UpdateState(12 * 3600000, 12 * 3600000);
  EXPECT_NEAR(tod_.GetSkyColor().r, 0.5f, 1e-6);
  // Two entries at one time: the first holds, nothing is divided by zero.
  tod_.SetupFromEntries({Entry(6, 0.8f), Entry(6, 0.2f)}, "");
  tod_.UpdateState(6 * 3600000, 6 * 3600000);
  EXPECT_FLOAT_EQ(tod_.GetSkyColor().r, 0.2f);
  tod_.UpdateState(9 * 3600000, 9 * 3600000);
  EXPECT_TRUE(std::isfinite(tod_.GetSkyColor().r));
}

// The out-the-window renderer reads the time of day that was set up last, until its clean-up.
TEST_F(TimeOfDay, TheRenderersSeeTheTimeOfDayWhileItIsSetUp) {
  const OTWColor noonSky = OTWEnvironment().Color(OTWColorName::kSky);
  tod_.SetupFromEntries({Entry(6, 0.8f), Entry(18, 0.2f)}, "");
  tod_.UpdateState(3 * 3600000, 3 * 3600000);
  OTWEnvironment& seen = CurrentOTWEnvironment();
  EXPECT_FLOAT_EQ(seen.Color(OTWColorName::kSky).r, tod_.GetSkyColor().r);
  EXPECT_FLOAT_EQ(seen.Color(OTWColorName::kHazeGround).b, tod_.GetHazeGroundColor().b);
  EXPECT_FLOAT_EQ(seen.Ambient(), tod_.GetAmbientValue());
  EXPECT_EQ(seen.SunPitch(), tod_.GetSunPitch());
  float ours[3], theirs[3];
  seen.LightDirection(ours);
  tod_.GetLightDirection(theirs);
  EXPECT_FLOAT_EQ(ours[2], theirs[2]);
  seen.SetSkyColor({0.1f, 0.2f, 0.3f});
  EXPECT_FLOAT_EQ(tod_.GetSkyColor().b, 0.3f) << "the sky drawing writes its colour back";
  tod_.Cleanup();
  EXPECT_FLOAT_EQ(CurrentOTWEnvironment().Color(OTWColorName::kSky).r, noonSky.r);
}

TEST_F(TimeOfDay, EntryFlagsMarkTheEntriesNextToStars) {
  TODEntry night = Entry(0, 0.1f), dawn = Entry(6, 0.5f), noon = Entry(12, 1.0f), dusk = Entry(18, 0.4f);
  night.starIntensity = 1.0f;
  tod_.SetupFromEntries({night, dawn, noon, dusk}, "");
  const std::vector<TODEntry>& entries = tod_.Entries();
  // Night has stars; dusk is followed by night, the first one after the last.
  EXPECT_EQ(entries[0].flags & TODEntry::kStarsFlag, TODEntry::kStarsFlag);
  EXPECT_EQ(entries[1].flags & TODEntry::kStarsFlag, 0u);
  EXPECT_EQ(entries[2].flags & TODEntry::kStarsFlag, 0u);
  EXPECT_EQ(entries[3].flags & TODEntry::kStarsFlag, TODEntry::kStarsFlag);
}

TEST_F(TimeOfDay, TheNightLightFollowsTheMoonsHeightAndPhase) {
  const double moonAt45 = 45.0 * kPi / 180.0;
  struct Case {
    int sunPitch;
    double moonAltitude;
    int phase;
    float expected;
  };
  for (const Case& c : {
           // The sun 3 degrees down, a full moon at 45 degrees: (sin 45 + 1) / 2.
           Case{-137, moonAt45, 0, 0.8535534f},
           Case{-137, moonAt45, 128, 0.8535534f},
           // New moon: half the light; a moon below the horizon no less than 0.45.
           Case{-137, moonAt45, 64, 0.5f},
           Case{-2000, -moonAt45, 0, 0.45f},
           // The sun half way to 256 units brightens it half way to 1.
           Case{128, moonAt45, 64, 0.75f},
       }) {
    EXPECT_NEAR(TimeOfDayClass::NightLightFactor(c.sunPitch, c.moonAltitude, c.phase), c.expected, 1e-6)
        << c.sunPitch << " " << c.moonAltitude << " " << c.phase;
  }
}

// The clock at a moment of the time manager: time 0 is day 135 of 2004 (day 0 of January plus
// 135: 14 May in the leap year), the sky clock counts from there.
void SetManagerTime(uint32_t ms) {
  TheTimeManager.currentTime = ms;
  TheTimeManager.timeOfDay = ms % 86400000;
  TheTimeManager.dayOfYear = 135 + static_cast<int>(ms / 86400000);
  TheTimeManager.year = 2004;
}

TEST_F(TimeOfDay, TheSunAndTheMoonStandWhereTheSkyClockPutsThem) {
  SetManagerTime(0);
  tod_.SetupFromEntries({Entry(0, 0.1f), Entry(12, 1.0f)}, "");
  // Three days and ten hours later: the sky clock stands at 17 May 2004, 10:00, each day counted
  // once.
  const uint32_t later = 3 * 86400000 + 10 * 3600000;
  SetManagerTime(later);
  tod_.UpdateState();
  EXPECT_NEAR(SkyClock().julianDay, JulianDay(2004, 5, 14 + 3 + 10.0 / 24), 1e-6);
  double ra = 0.0, dec = 0.0, az = 0.0, alt = 0.0;
  SunPosition(&ra, &dec);
  EquatorialToHorizontal(ra, dec, &az, &alt);
  EXPECT_NEAR(tod_.GetSunPitch(), std::rint(alt * 8192 / kPi), 1.0);
  EXPECT_NEAR(tod_.GetSunYaw(), std::rint(az * 8192 / kPi), 1.0);
  EXPECT_TRUE(tod_.IsSunUp());  // 10:00 at 0 east in May
  float sun[3], light[3];
  tod_.GetCelestialVector(0, sun);
  tod_.GetLightDirection(light);
  for (int k = 0; k < 3; ++k) EXPECT_NEAR(light[k], sun[k], 2e-3) << k;
  EXPECT_NEAR(std::hypot(sun[0], sun[1], sun[2]), 1.0, 1e-5);
  float flat[3];
  tod_.GetSunHorizontal(flat);
  EXPECT_EQ(flat[2], 0.0f);
  EXPECT_FLOAT_EQ(flat[0], sun[0]);

  // At 01:00 the sun is down; the light comes from the moon when it is up, else from above.
  SetManagerTime(4 * 86400000 + 1 * 3600000);
  tod_.UpdateState();
  EXPECT_FALSE(tod_.IsSunUp());
  tod_.GetLightDirection(light);
  if (tod_.GetMoonPitch() >= 1) {
    float moon[3];
    tod_.GetCelestialVector(1, moon);
    EXPECT_NEAR(light[2], moon[2], 2e-3);
  } else {
    EXPECT_EQ(light[2], -1.0f);
  }
}

TEST_F(TimeOfDay, GlareIsWholeTowardTheSunAndNoneOutsideItsCone) {
  SetManagerTime(10 * 3600000);
  tod_.SetupFromEntries({Entry(0, 0.1f), Entry(12, 1.0f)}, "");
  const int yaw = tod_.GetSunYaw(), pitch = tod_.GetSunPitch();
  EXPECT_NEAR(tod_.GetSunGlare(yaw, pitch), 1.0f, 1e-3);
  EXPECT_EQ(tod_.GetSunGlare(yaw + 4096, pitch), 0.0f);
  // Half way to the cone's edge (22.5 degrees) the glare is between.
  const float between = tod_.GetSunGlare(yaw + 512, pitch);
  EXPECT_GT(between, 0.0f);
  EXPECT_LT(between, 1.0f);
  // A narrower cone leaves less glare at the same place.
  tod_.SetGlareAngle(600);
  EXPECT_LT(tod_.GetSunGlare(yaw + 512, pitch), between);
  // The moon is hard to see in daylight; the extra term takes the rest.
  EXPECT_LE(tod_.GetMoonVisibility(0.0f), 1.0f);
  EXPECT_EQ(tod_.GetMoonVisibility(1.0f), tod_.GetMoonPitch() < 0 ? 1.0f : 0.0f);
}

TEST_F(TimeOfDay, AnEmptyTableIsLoggedAndANoonStandsIn) {
  TempFolder folder;
  WriteFile(folder / "weather/tod.lst", "# nothing here\nZZZZ\n");
  const LogCapture log("weather");
  tod_.Setup(folder / "weather");
  EXPECT_EQ(log.Count("No data obtained from TOD file:"), 1);
  ASSERT_TRUE(tod_.IsLoaded());
  ASSERT_EQ(tod_.Entries().size(), 1u);
  EXPECT_EQ(tod_.Entries()[0].time, 12u * 3600000);
  EXPECT_TRUE(TheTimeManager.IsRegistered(&TimeOfDayClass::TimeUpdateCallback, &tod_));
  // One entry: the state stays the set-up's.
  const Tcolor sky = tod_.GetSkyColor();
  tod_.UpdateState(3 * 3600000, 3 * 3600000);
  EXPECT_EQ(tod_.GetSkyColor().b, sky.b);
  tod_.Cleanup();
  EXPECT_FALSE(TheTimeManager.IsRegistered(&TimeOfDayClass::TimeUpdateCallback, &tod_));
}

// A tilt beyond a right angle or without a number is refused where it stands (file and line) and
// the tilt keeps its last good value; the table's times of day load all the same.
TEST_F(TimeOfDay, ATiltOutOfRangeIsRefusedWithItsFileAndLineAndTheTiltKept) {
  struct Case {
    const char* tilts;
    int sun, moon;
    const char* problem;  // null: nothing is refused
  };
  const Case cases[] = {
      {"SUNTILT 90\nMOONTILT -90\n", DegreesToAngle(90.0f), DegreesToAngle(-90.0f), nullptr},
      {"SUNTILT 2E22\n", 0, 0, "tod.lst line 3: SUNTILT 2e+22 lies beyond 90 degrees either way: the tilt stays 0"},
      {"SUNTILT 10\nSUNTILT -90.5\n", DegreesToAngle(10.0f), 0, "tod.lst line 4: SUNTILT -90.5 lies beyond"},
      {"MOONTILT 1e39\n", 0, 0, "tod.lst line 3: MOONTILT 1e+39 lies beyond"},
      {"MOONTILT nan\n", 0, 0, "tod.lst line 3: MOONTILT has no number of degrees: the tilt stays 0"},
      {"MOONTILT -inf\n", 0, 0, "tod.lst line 3: MOONTILT has no number of degrees"},
      {"MOONTILT\n", 0, 0, "tod.lst line 3: MOONTILT has no number of degrees"},
  };
  for (const Case& c : cases) {
    TempFolder folder;
    WriteFile(folder / "weather/tod.lst", std::string("TIME 06:00:00\nSKYCOLOR 0.1 0.2 0.3\n") + c.tilts +
                                              "TIME 18:00:00\nZZZZ\n");
    const LogCapture log("weather");
    tod_.Setup(folder / "weather");
    ASSERT_EQ(tod_.Entries().size(), 2u) << c.tilts;
    EXPECT_EQ(tod_.GetSunTilt(), c.sun) << c.tilts;
    EXPECT_EQ(tod_.GetMoonTilt(), c.moon) << c.tilts;
    if (c.problem != nullptr) {
      EXPECT_EQ(log.Count(c.problem), 1) << c.tilts << log.Text();
    } else {
      EXPECT_EQ(log.Count("degrees"), 0) << c.tilts << log.Text();
    }
    tod_.Cleanup();
  }
}

TEST_F(TimeOfDay, TheTableIsTheChosenListEntrysFileByItsBaseName) {
  TempFolder folder;
  const std::string theater = folder.Path();
  const std::string one = EncodeTodFile({Entry(1, 0.1f), Entry(13, 0.9f)});
  const std::string two = EncodeTodFile({Entry(2, 0.2f), Entry(14, 0.8f)});
  const std::string three = EncodeTodFile({Entry(3, 0.3f), Entry(15, 0.7f)});
  WriteFile(theater + "/weather/tod.lst", one);
  WriteFile(theater + "/weather/tod/tod.lst.default", two);
  WriteFile(theater + "/weather/tod/clear.lst", three);
  // A listed name with folders in it is taken by its base name, in the tod folder.
  WriteFile(theater + "/weather/todtable.dat",
            EncodeTodList({{"Clear", {"..\\..\\elsewhere\\clear.lst", "x", "x", "x", "x"}},
                           {"Missing", {"none.lst", "x", "x", "x", "x"}}}));
  LoadTodWeatherLists(theater);
  struct Case {
    int choice;
    uint32_t firstHour;
  };
  for (const Case& c : {Case{1, 3}, Case{2, 2}, Case{7, 2}}) {
    SetTodChoice(c.choice);
    tod_.Setup(theater + "/weather");
    ASSERT_TRUE(tod_.IsLoaded()) << c.choice;
    EXPECT_EQ(tod_.Entries()[0].time, c.firstHour * 3600000) << c.choice;
  }
  std::filesystem::remove(theater + "/weather/tod/tod.lst.default");
  tod_.Setup(theater + "/weather");
  EXPECT_EQ(tod_.Entries()[0].time, 1u * 3600000);
  std::filesystem::remove(theater + "/weather/tod.lst");
  tod_.Setup(theater + "/weather");
  EXPECT_FALSE(tod_.IsLoaded());
}

TEST_F(TimeOfDay, ThePalettesReadTheLightOfTheTable) {
  TODEntry dim = Entry(0, 0.2f), bright = Entry(12, 0.9f);
  SetManagerTime(12 * 3600000);
  tod_.SetupFromEntries({dim, bright}, "");
  tod_.UpdateState(12 * 3600000, 12 * 3600000);
  const TimeOfDayLight light = CurrentTimeOfDayLight();
  EXPECT_FLOAT_EQ(light.red, tod_.GetTextureLightingColor().r);
  EXPECT_FLOAT_EQ(light.ambient, tod_.GetAmbientValue());
  EXPECT_FLOAT_EQ(light.Level(), tod_.GetLightLevel());
  EXPECT_FALSE(light.nightVision);
  tod_.Cleanup();
  // Unloaded, the palettes fall back to the day's white.
  EXPECT_FLOAT_EQ(CurrentTimeOfDayLight().red, 1.0f);
}

TEST_F(TimeOfDay, NightVisionTurnsTheLightGreenAndRunsTheTimeCallbacksAtOnce) {
  tod_.SetupFromEntries({Entry(0, 0.2f), Entry(12, 0.9f)}, "");
  static int calls = 0;
  calls = 0;
  TheTimeManager.RegisterTimeUpdateCB([](void*) { ++calls; }, nullptr);
  SetNotBuiltYetTrace(true);
  tod_.SetNVGMode(true);
  const std::vector<std::string> trace = TakeNotBuiltYetTrace();
  SetNotBuiltYetTrace(false);
  EXPECT_TRUE(tod_.GetNVGmode());
  EXPECT_TRUE(CurrentTimeOfDayLight().nightVision);
  // The display clock runs every callback (while it is not built yet, its stand-in says so).
  const bool ranAll = calls > 0 || std::find(trace.begin(), trace.end(), "TimeManager::CallAll") != trace.end();
  EXPECT_TRUE(ranAll);
  tod_.SetNVGMode(false);
  EXPECT_FALSE(CurrentTimeOfDayLight().nightVision);
}

class MoonMask : public TimeOfDay {
 protected:
  // A 32 x 32 moon.
  void SetUp() override {
    TimeOfDay::SetUp();
    tod_.SetMoonImageSize(4, 32);
    mask_.assign(4 * 32, 0);
  }
  int LitTexels() const {
    int lit = 0;
    for (uint8_t byte : mask_) lit += __builtin_popcount(byte);
    return lit;
  }
  bool Lit(int x, int y) const { return (mask_[static_cast<size_t>(y * 4 + x / 8)] & (0x80 >> (x % 8))) != 0; }
  std::vector<uint8_t> mask_;
};

TEST_F(MoonMask, ThePhaseLightsItsShareOfTheDisc) {
  const double disc = kPi * 16 * 16;
  struct Case {
    int phase;
    double share;
  };
  for (const Case& c : {Case{0, 1.0}, Case{128, 1.0}, Case{32, 0.5}, Case{96, 0.5}, Case{64, 0.0}, Case{16, 0.75},
                        Case{112, 0.75}, Case{48, 0.25}}) {
    tod_.MakeMoonMask(mask_.data(), c.phase);
    EXPECT_NEAR(LitTexels() / disc, c.share, 0.05) << "phase " << c.phase;
  }
  // Waning (phase below 64) lights the left side, waxing the right.
  tod_.MakeMoonMask(mask_.data(), 48);
  EXPECT_TRUE(Lit(2, 16));
  EXPECT_FALSE(Lit(29, 16));
  tod_.MakeMoonMask(mask_.data(), 80);
  EXPECT_FALSE(Lit(2, 16));
  EXPECT_TRUE(Lit(29, 16));
}

TEST_F(MoonMask, NewMoonShadesEveryMoonTexelAndATurnOfHalfACircleMirrorsTheMask) {
  std::vector<uint8_t> source(32 * 32, 0), out(32 * 32, 0);
  for (int i = 100; i < 900; ++i) source[static_cast<size_t>(i)] = 7;
  // The time of day's own mask follows the phase it computes; at phase 64 nothing is lit.
  tod_.MakeMoonMask(mask_.data(), 64);
  EXPECT_EQ(LitTexels(), 0);
  tod_.RotateMoonMask(0);
  tod_.ApplyMoonMask(source.data(), out.data());  // the mask of the set-up: none lit
  for (size_t i = 0; i < out.size(); ++i) EXPECT_EQ(out[i], source[i] == 0 ? 0 : 55) << i;

  // Rotated by 8192 units a waxing mask lights the left side.
  SetManagerTime(0);
  tod_.SetupFromEntries({Entry(0, 0.1f), Entry(12, 1.0f)}, "");
  tod_.UpdateState(1, 1);  // a phase and its mask
  std::vector<uint8_t> lit = tod_.MoonMask();
  tod_.RotateMoonMask(8192);
  const std::vector<uint8_t>& turned = tod_.RotatedMoonMask();
  int same = 0, bits = 0;
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) {
      const bool a = (lit[static_cast<size_t>(y * 4 + x / 8)] & (0x80 >> (x % 8))) != 0;
      const int mx = 31 - x, my = 31 - y;
      const bool b = (turned[static_cast<size_t>(my * 4 + mx / 8)] & (0x80 >> (mx % 8))) != 0;
      same += a == b ? 1 : 0;
      bits += a ? 1 : 0;
    }
  }
  EXPECT_GT(same, 32 * 32 - 40);  // all but the rounding at the edges
  RecordProperty("lit_texels", bits);
}

}  // namespace
