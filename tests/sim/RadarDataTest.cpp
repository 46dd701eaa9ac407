// The radar data sets: the list, both file forms with their defaults, the sets that stay at the
// defaults, a refused count, and the sample installation's sets.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "LogCapture.h"
#include "TempFolder.h"
#include "datafile/KeywordFile.h"
#include "datafile/SimlibFile.h"
#include "resmgr/ResMgr.h"
#include "sim/sensors/RadarData.h"

namespace {

// Each test writes its files into a temporary folder, mounts a root and loads the global
// RadarDataTable from it. The table and the resource manager outlive a test, so TearDown clears
// both.
class RadarDataTest : public ::testing::Test {
 protected:
  void SetUp() override { std::filesystem::create_directories(folder_ / "sim/radar"); }
  void TearDown() override {
    FreeRadarData();
    if (mounted_) ResExit();
  }
  std::string PathOf(const std::string& file) const { return folder_ / ("sim/radar/" + file); }
  void Write(const std::string& file, const std::string& text) const {
    std::ofstream out(PathOf(file), std::ios::binary);
    out << text;
  }
  // Writes the set through the same rows that supply the defaults, and checks the close too, so a
  // failed write shows here and not as a wrong value after loading. A failed ASSERT leaves only
  // this helper; the calling test runs on.
  void WriteBinary(const std::string& file, const RadarDataType& set) const {
    const std::unique_ptr<SimlibFile> out(SimlibFile::Open(PathOf(file).c_str(), SimlibFlag::write | SimlibFlag::binary));
    ASSERT_NE(out, nullptr);
    ASSERT_TRUE(WriteBinaryKeywordFile(&set, RadarDataRows(), out.get()));
    ASSERT_EQ(out->Close(), 0);
  }
  void Mount(const std::string& root) {
    ResInit(nullptr);
    ResCreatePath(root.c_str(), false);
    ResAddPath((std::filesystem::path(root) / "sim").c_str(), true);
    ResSetDirectory(root.c_str());
    mounted_ = true;
  }

  TempFolder folder_;
  bool mounted_ = false;
};

TEST_F(RadarDataTest, SetsReadTheBinaryFormFirstAndStartFromTheDefaults) {
  Write("radtypes.lst", "3\ntext\nboth\nmissing\n");
  Write("text.dat", "# a text set\nTimeToLock 2500\nMaxAngleDiffTws 7.5\nbogus line here\n");
  // This value differs from the 4000 in both.brd, so the checks on set 1 show which of the two
  // files was read.
  Write("both.dat", "TimeToLock 1\n");
  RadarDataType binary;
  // The defaults go in first because the whole set is written: only the two fields changed below
  // differ from them.
  ApplyKeywordDefaults(&binary, RadarDataRows());
  binary.TimeToLock = 4000;
  binary.PulseTime = 22.5f;
  WriteBinary("both.brd", binary);
  Mount(folder_.Path());
  InitRadarData();
  ASSERT_EQ(RadarDataTable.count, 3);
  const RadarDataType* text = RadarDataSet(0);
  EXPECT_EQ(text->TimeToLock, 2500);
  EXPECT_FLOAT_EQ(text->MaxAngleDiffTws, 7.5f);
  // Fields the file does not give keep their defaults.
  EXPECT_FLOAT_EQ(text->MaxNctrRange, 364572.66f);
  EXPECT_FLOAT_EQ(text->NctrDelta, 0.1f);
  EXPECT_FLOAT_EQ(text->MinEngagementAlt, 300.0f);
  EXPECT_FLOAT_EQ(text->PulseTime, 15.0f);
  EXPECT_EQ(RadarDataSet(1)->TimeToLock, 4000);
  EXPECT_FLOAT_EQ(RadarDataSet(1)->PulseTime, 22.5f);
  // A set without files keeps every default.
  EXPECT_EQ(RadarDataSet(2)->TimeToLock, 0);
  EXPECT_FLOAT_EQ(RadarDataSet(2)->PulseTime, 15.0f);
  // Valid indices run from 0 to count - 1, here 0 to 2; an index on either side gives null.
  EXPECT_EQ(RadarDataSet(3), nullptr);
  EXPECT_EQ(RadarDataSet(-1), nullptr);
  FreeRadarData();
  EXPECT_EQ(RadarDataTable.count, 0);
  EXPECT_EQ(RadarDataSet(0), nullptr);
}

TEST_F(RadarDataTest, ABadCountLoadsNothing) {
  for (const char* count : {"-3", "many", "40000"}) {
    SCOPED_TRACE(count);
    Write("radtypes.lst", std::string(count) + "\nfirst\n");
    Mount(folder_.Path());
    const LogCapture log("radar");
    InitRadarData();
    EXPECT_EQ(RadarDataTable.count, 0);
    EXPECT_EQ(log.Count("is not a radar data count"), 1) << log.Text();
    // The next round mounts again, so this one is closed here, and the cleared flag keeps TearDown
    // from closing it twice.
    ResExit();
    mounted_ = false;
  }
}

TEST_F(RadarDataTest, TheSampleInstallationHasItsFourSets) {
  Mount(CALIX_SAMPLE_DATA);
  InitRadarData();
  // A shorter table must stop the test here, since the lookups below would return null and are
  // dereferenced.
  ASSERT_EQ(RadarDataTable.count, 4);
  EXPECT_EQ(RadarDataSet(1)->TimeToLock, 2000);
  EXPECT_FLOAT_EQ(RadarDataSet(1)->PulseTime, 12.5f);
  EXPECT_FLOAT_EQ(RadarDataSet(3)->PulseTime, 30.0f);
}

}  // namespace
