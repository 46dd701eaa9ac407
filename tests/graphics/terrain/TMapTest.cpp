// The terrain map: set-up from a terrain folder, the module values, the MEA grid, the colour
// tables and the fatal messages of files that cannot be read.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>

#include "LogCapture.h"
#include "TheaterFixture.h"
#include "app/log/NotBuiltYet.h"
#include "graphics/device/TimeOfDayLight.h"
#include "graphics/loader/Loader.h"
#include "graphics/loader/TimeManager.h"

namespace {

// Loads small made-up theaters into the global TheMap and compares its module values, MEA cells,
// colour tables and levels with numbers worked out by hand. A test changes theater_ first and then
// calls Load, because the map takes the values over at that moment. Tests of the origin install
// recording hooks before Load and read the calls back from gOrigin. Tests that need a damaged or
// missing file write the theater themselves, alter the folder and only then call Setup. The fatal
// cases run in a child process, so the map of the test process is not affected by them.
struct Origin {
  float latitude = 0.0f, longitude = 0.0f;
  int calls = 0, defaults = 0;
};
Origin gOrigin;

// The record is cleared first, so calls counted by an earlier test do not add to this one's. The
// hooks write to a global because they outlive this function's locals.
void CatchOrigin() {
  gOrigin = Origin{};
  TheaterOriginHooks hooks;
  hooks.setOrigin = [](float latitude, float longitude) {
    gOrigin.latitude = latitude;
    gOrigin.longitude = longitude;
    ++gOrigin.calls;
  };
  hooks.setDefaultOrigin = [] { ++gOrigin.defaults; };
  SetTheaterOriginHooks(hooks);
}

using TMapTest = TheaterTest;

TEST_F(TMapTest, SetupTakesTheModuleValuesAndTheTail) {
  CatchOrigin();
  // The order is flags, longitude, latitude, ceiling: longitude comes first here, while the
  // setOrigin hook takes latitude first.
  theater_.tail = TheaterMapTail{3, 126.5f, 37.25f, 4500.0f};
  theater_.extended = true;
  theater_.nearLevel = 1;
  theater_.farLevel = 1;
  Load();
  EXPECT_TRUE(TheMap.IsLoaded());
  EXPECT_EQ(gFeetPerPost, 100.0f);
  EXPECT_TRUE(gExtendedPosts);
  EXPECT_TRUE(gLargeTheater);
  // The ceiling is given in feet up and kept as a z value, which points down, hence the change of
  // sign.
  EXPECT_EQ(gTerrainCeiling, -4500.0f);
  EXPECT_EQ(gOrigin.calls, 1);
  EXPECT_EQ(gOrigin.latitude, 37.25f);
  EXPECT_EQ(gOrigin.longitude, 126.5f);
  EXPECT_EQ(TheMap.NearTextureLOD(), 1);
  EXPECT_EQ(TheMap.FarTextureLOD(), 1);
  ASSERT_EQ(TheMap.LevelCount(), 2);
  // A level up halves the blocks and doubles the spacing: 4 blocks of 100-foot posts become 2 of
  // 200-foot posts. A block is then 16 x 200 = 3200 feet, and 2 of them still span the map's 6400.
  EXPECT_EQ(Level(1).BlocksAlongX(), 2);
  EXPECT_EQ(Level(1).PostSpacing(), 200.0f);
  EXPECT_EQ(Level(1).BlockSize(), 3200.0f);
  EXPECT_EQ(TheMap.FeetAlongX(), 6400.0f) << "4 blocks of 16 posts of 100 feet";
  EXPECT_EQ(TheMap.FeetAlongY(), 6400.0f);
  EXPECT_EQ(TheMap.Level(2), nullptr);
}

TEST_F(TMapTest, AMapEndingAfterTheLevelsTakesTheDefaults) {
  CatchOrigin();
  // With no tail fields the flags read as 0, the ceiling falls back to 20,000 feet, and the
  // default origin hook is called in place of setOrigin.
  theater_.tailFields = 0;
  Load();
  EXPECT_EQ(TheMap.Flags(), 0);
  EXPECT_FALSE(gExtendedPosts);
  EXPECT_FALSE(gLargeTheater);
  EXPECT_EQ(gTerrainCeiling, -20000.0f);
  EXPECT_EQ(gOrigin.calls, 0);
  EXPECT_EQ(gOrigin.defaults, 1);
}

TEST_F(TMapTest, AnOriginNeedsBothValues) {
  CatchOrigin();
  theater_.tailFields = 2;  // flags and longitude only
  theater_.tail.flags = 0;
  Load();
  EXPECT_EQ(gOrigin.calls, 0);
  EXPECT_EQ(gOrigin.defaults, 1);
  EXPECT_EQ(gTerrainCeiling, -20000.0f);
}

// This test installs no origin hooks. The trace is switched on before Load, since the origin is
// set during it, and is taken before being switched off.
TEST_F(TMapTest, WithoutTheNavigationPointsTheOriginIsReportedAsNotBuilt) {
  SetNotBuiltYetTrace(true);
  Load();
  const std::vector<std::string> trace = TakeNotBuiltYetTrace();
  SetNotBuiltYetTrace(false);
  EXPECT_NE(std::find(trace.begin(), trace.end(), "SetLatLongOrigin"), trace.end());
}

TEST_F(TMapTest, MissingMapGivesNoLevelsAndNoMessage) {
  // The capture has to exist before Setup runs, or a warning from it would go uncounted.
  const LogCapture log("graphics");
  EXPECT_EQ(TheMap.Setup(folder_.Path().c_str()), 0);
  EXPECT_FALSE(TheMap.IsLoaded());
  EXPECT_EQ(TheMap.GetMEA(100.0f, 100.0f), 0.0f);
  EXPECT_EQ(log.Count("warn"), 0);
}

TEST_F(TMapTest, MEACellsClampAndDropTheFraction) {
  // Rows along x, 3 of them, columns along y, 4; cell (row, column) = 1000 + 100 row + column.
  Load();
  struct Case {
    float x, y, mea;
  };
  // A cell is 6000 feet a side. -9000 / 6000 = -1.5 drops to -1 and clamps to row or column 0;
  // 12001 and 6001 give row 2, column 1, so 1000 + 200 + 1 = 1201. Far points clamp to row 2,
  // column 3. NaN must be caught before the conversion to an integer, which C++ leaves undefined
  // for it; it answers from cell (0, 0).
  const Case cases[] = {
      {0.0f, 0.0f, 1000.0f},     {5999.0f, 0.0f, 1000.0f},   {6001.0f, 0.0f, 1100.0f},
      {-500.0f, -9000.0f, 1000.0f}, {12001.0f, 6001.0f, 1201.0f}, {1e9f, 1e9f, 1203.0f},
      {-1e9f, 18001.0f, 1003.0f}, {NAN, NAN, 1000.0f},
  };
  for (const Case& c : cases) EXPECT_EQ(TheMap.GetMEA(c.x, c.y), c.mea) << c.x << ", " << c.y;
}

TEST_F(TMapTest, TheMEAFileIsReadLastRowFirst) {
  theater_.Write(folder_);
  // Rows as they lie in the file: the last (row 2) first.
  std::vector<uint8_t> bytes;
  // Cells are 16-bit with the low byte first. A zero high byte is enough because the values here
  // stay below 256.
  for (const int16_t cell : {20, 21, 22, 23, 10, 11, 12, 13, 0, 1, 2, 3}) {
    bytes.push_back(static_cast<uint8_t>(cell));
    bytes.push_back(0);
  }
  testsupport::WriteBytes(folder_ / "Theater.MEA", bytes);
  ASSERT_EQ(TheMap.Setup(folder_.Path().c_str()), 2);
  // Row 0 is the file's third group, so (0, 0) reads 0. 13000 / 6000 gives row 2, the file's first
  // group, and (7000, 19000) gives row 1, column 3, which is 13.
  EXPECT_EQ(TheMap.GetMEA(0.0f, 0.0f), 0.0f);
  EXPECT_EQ(TheMap.GetMEA(13000.0f, 0.0f), 20.0f);
  EXPECT_EQ(TheMap.GetMEA(7000.0f, 19000.0f), 13.0f);
}

TEST_F(TMapTest, ColourTablesAndTheirLitForms) {
  const uint8_t colours[][3] = {{255, 0, 255}, {0, 255, 0}, {51, 102, 204}};
  // Colours lie four bytes apart, so colour i starts at byte 4i and only its first three bytes are
  // filled.
  for (size_t i = 0; i < 3; ++i) std::memcpy(&theater_.colours[i * 4], colours[i], 3);
  theater_.colours[3] = 99;  // the fourth byte is ignored
  // The time manager and the light reader come before Load, which registers the map's callback and
  // works out the first lit tables.
  TheTimeManager.Setup(2004, 135);
  SetTimeOfDayReader([] { return TimeOfDayLight{0.5f, 1.0f, 0.25f, 0.3f, 0.7f, false}; });
  Load();
  const TerrainColourTable& table = TheMap.ColorTable();
  EXPECT_FLOAT_EQ(table[0].red, 1.0f);
  EXPECT_FLOAT_EQ(table[0].blue, 1.0f);
  EXPECT_FLOAT_EQ(table[2].green, 0.4f);
  // Full red and blue together give the same green as full green alone, 0.5, so the green table is
  // not a copy of the green channel.
  EXPECT_FLOAT_EQ(TheMap.GreenTable()[0].green, 0.5f) << "(255, 0, 255)";
  EXPECT_FLOAT_EQ(TheMap.GreenTable()[1].green, 0.5f) << "(0, 255, 0)";
  EXPECT_EQ(TheMap.GreenTable()[0].red, 0.0f);
  EXPECT_EQ(TheMap.GreenTable()[0].blue, 0.0f);
  // Each channel is multiplied by its light: 51/255 x 0.5 = 0.1, 102/255 x 1.0 = 0.4 and 204/255 x
  // 0.25 = 0.2.
  EXPECT_FLOAT_EQ(TheMap.LitColorTable()[2].red, 0.1f);
  EXPECT_FLOAT_EQ(TheMap.LitColorTable()[2].green, 0.4f);
  EXPECT_FLOAT_EQ(TheMap.LitColorTable()[2].blue, 0.2f);
  EXPECT_FLOAT_EQ(TheMap.LitGreenTable()[1].green, 0.5f);
  EXPECT_TRUE(TheTimeManager.IsRegistered(&TMap::TimeUpdateCallback, &TheMap)) << "relit with the time of day";
  SetTimeOfDayReader([] { return TimeOfDayLight{0.0f, 0.5f, 0.0f, 0.3f, 0.7f, false}; });
  // The callback is called directly with the map as its argument, in place of a time change. It
  // reads the new light, so the green entry becomes 0.5 x 0.5 = 0.25.
  TMap::TimeUpdateCallback(&TheMap);
  EXPECT_FLOAT_EQ(TheMap.LitColorTable()[2].red, 0.0f);
  EXPECT_FLOAT_EQ(TheMap.LitGreenTable()[1].green, 0.25f);
  TheMap.Cleanup();
  EXPECT_FALSE(TheTimeManager.IsRegistered(&TMap::TimeUpdateCallback, &TheMap));
  EXPECT_EQ(TheTimeManager.RegisteredCount(), 0) << "the levels' callbacks go too";
  // The reader is global and would otherwise carry this test's light into the next.
  SetTimeOfDayReader(nullptr);
  TheTimeManager.Cleanup();
}

// There is no Cleanup between the two loads, so the second must replace the 4 blocks of 100-foot
// posts by itself.
TEST_F(TMapTest, SetupAgainReplacesTheMap) {
  Load();
  theater_.blocks = 8;
  theater_.feetPerPost = 50.0f;
  Load();
  EXPECT_EQ(Level(0).BlocksAlongX(), 8);
  EXPECT_EQ(Level(0).PostSpacing(), 50.0f);
}

// Every file of the map that cannot be read, or whose sizes are refused, ends the program with a
// message that names the file and the field.
class TMapDeathTest : public TheaterTest {};

TEST_F(TMapDeathTest, BadFilesEndTheProgramNamingTheFileAndField) {
  struct Case {
    const char* name;
    std::function<void(const TempFolder&)> spoil;
    const char* message;  // a regular expression
  };
  // Name and size are captured by value because the returned function runs later, from the case
  // table. A size above the file's own lengthens it with zero bytes, which the 65-byte case uses.
  const auto cut = [](const std::string& name, size_t size) {
    return [name, size](const TempFolder& folder) {
      std::vector<uint8_t> bytes = testsupport::ReadBytes(folder / name);
      bytes.resize(size);
      testsupport::WriteBytes(folder / name, bytes);
    };
  };
  // Overwrites four bytes and leaves the file's length alone, so a case fails on the value and not
  // on a short read. The four bytes must lie within the file.
  const auto poke = [](size_t at, int32_t value) {
    return [at, value](const TempFolder& folder) {
      std::vector<uint8_t> bytes = testsupport::ReadBytes(folder / "Theater.map");
      std::memcpy(bytes.data() + at, &value, 4);
      testsupport::WriteBytes(folder / "Theater.map", bytes);
    };
  };
  // Sizes follow from the theater: 3 x 4 MEA cells of 2 bytes make 24, so 22 is one short; level 0
  // has 4 x 4 offsets of 4 bytes, 64, so 65 is one byte long. Offset 5377 + 1792 = 7169 passes the
  // 7168-byte block file by one. 0x7FFFFFFF + 1792 does not fit 32 bits, so the bounds check must
  // not be done in a 32-bit sum.
  const Case cases[] = {
      {"empty map", cut("Theater.map", 0), "Theater.map:  Bad terrain header read \\(feet\\) - CD Error\\?"},
      {"map cut in the scale", cut("Theater.map", 14), "Theater.map:  Bad terrain header read \\(MEAsize\\)"},
      {"map cut in the colours", cut("Theater.map", 500), "Bad terrain header read \\(color table\\)"},
      {"map cut in the far level", cut("Theater.map", 26), "Bad terrain header read \\(far textured LOD\\)"},
      {"map cut in a level pair", cut("Theater.map", 1058), "Bad terrain header read - CD Error\\? \\(the file ends in the block counts of level 0\\)"},
      {"forty levels", poke(16, 40), "Bad terrain header read \\(levels\\) \\(40 levels: a map has 1 to 16\\)"},
      {"an MEA grid of a million cells a side", poke(4, 1000000), "Bad terrain header read \\(MEAsize\\)"},
      {"no MEA file", [](const TempFolder& f) { std::filesystem::remove(f / "Theater.MEA"); },
       "Theater.MEA:  Bad MEA table read - CD Error\\?"},
      {"an MEA file one cell short", cut("Theater.MEA", 22), "Theater.MEA:  Bad MEA table read - CD Error\\? \\(the file holds 22 bytes"},
      {"an offset file one block short", cut("Theater.o1", 12),
       "Theater.o1:  Couldn't read block offset data \\(the file holds 12 bytes; the level's 2 x 2 blocks, as .*Theater.map counts them, need 16\\)"},
      {"an offset file one byte long", cut("Theater.o0", 65), "Theater.o0:  Couldn't read block offset data"},
      {"a negative offset",
       [](const TempFolder& f) { testsupport::WriteBytes(f / "Theater.o1", EncodeBlockOffsets({0, 1792, -8, 0})); },
       "Theater.o1:  Couldn't read block offset data \\(block \\(1, 0\\) has the offset -8\\)"},
      {"an offset beyond the blocks",
       [](const TempFolder& f) { testsupport::WriteBytes(f / "Theater.o1", EncodeBlockOffsets({0, 1792, 3 * 1792 + 1, 0})); },
       "Theater.o1:  Couldn't read block offset data \\(block \\(1, 0\\) at offset 5377 and its 1792 bytes lie outside "
       "the 7168 bytes of .*Theater.l1\\)"},
      {"an offset whose double overflows",
       [](const TempFolder& f) { testsupport::WriteBytes(f / "Theater.o1", EncodeBlockOffsets({0, 0, 0x7FFFFFFF, 0})); },
       "at offset 2147483647 and its 1792 bytes lie outside"},
  };
  for (const Case& c : cases) {
    // A fresh folder per case keeps one case's damage out of the next.
    TempFolder folder;
    theater_.Write(folder);
    c.spoil(folder);
    EXPECT_EXIT(TheMap.Setup(folder.Path().c_str()), testing::ExitedWithCode(255), c.message) << c.name;
  }
}

// Setup accepts the missing block file and still returns both levels; the program ends only when a
// block is requested.
TEST_F(TMapDeathTest, ABlockFileMissingFailsWhenABlockIsRead) {
  theater_.Write(folder_);
  std::filesystem::remove(folder_ / "Theater.l0");
  ASSERT_EQ(TheMap.Setup(folder_.Path().c_str()), 2);
  EXPECT_FALSE(Level(0).HasBlockFile());
  EXPECT_EXIT(Level(0).RequestBlock(0, 0, false), testing::ExitedWithCode(255), "Theater.l0:  Bad loader read \\(0\\)");
}

// Clean-up takes the levels' queued reads back from the loader first, so a loader that the sim
// left paused is not waited for and none of its reads meets a freed level. (With a loader thread
// the reads stay queued while it is paused; a loader that serves at once leaves none queued.)
TEST_F(TMapTest, CleanupWithThePausedLoaderEnds) {
  Load();
  TheLoader.SetPaused(true);
  for (int bx = 0; bx < 4; ++bx) Level(0).RequestBlock(bx, 0, false);
  TheMap.Cleanup();
  // Resumed only after Cleanup has returned, since the test is about cleaning up while paused. The
  // loader is global, so it must not stay paused for later tests.
  TheLoader.SetPaused(false);
  EXPECT_FALSE(TheMap.IsLoaded());
  EXPECT_EQ(TheMap.LevelCount(), 0);
}

}  // namespace
