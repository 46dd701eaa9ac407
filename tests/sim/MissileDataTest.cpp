// The missile data: both file forms against a Python writer of the binary form, the list with the
// binary form first, and the sets the table refuses.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "LogCapture.h"
#include "TempFolder.h"
#include "datafile/SimlibFile.h"
#include "resmgr/ResMgr.h"
#include "sim/weapons/MissileData.h"

namespace {

// A data folder with sim\misdata, served by the resource manager once mounted.
class MissileDataTest : public ::testing::Test {
 protected:
  // The nested folder must exist before a test writes, because an output stream creates a file but
  // not the folders above it.
  void SetUp() override { std::filesystem::create_directories(folder_ / "sim/misdata"); }
  // The loaded table is global, so it is freed after each test, loaded or not, and no set carries
  // over to the next one. ResExit is called just for tests that went through Mount; those that
  // read by path never started the resource manager.
  void TearDown() override {
    FreeMissileData();
    if (mounted_) ResExit();
  }
  std::string PathOf(const std::string& file) const { return folder_ / ("sim/misdata/" + file); }
  // Binary mode keeps the line ends and the encoder's bytes exactly as given. An existing file of
  // that name is replaced, which tests use to write one name several times.
  void Write(const std::string& file, const std::string& text) const {
    std::ofstream out(PathOf(file), std::ios::binary);
    out << text;
  }
  // Runs the Python writer to make the file in the given variant. The assertion sits in a helper,
  // so a failing script marks the test as failed and leaves this method, but the calling test
  // still runs on.
  void Peer(const std::string& file, const char* variant) const {
    const std::string command = std::string(SYSTEM_PYTHON) + " " + MISSILE_DATA_PEER + " " + PathOf(file) + " " + variant;
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
  }
  // ResInit comes before the paths are added. The tests write their files first and mount
  // afterwards; mounted_ then tells TearDown to shut the manager down.
  void Mount() {
    ResInit(nullptr);
    ResCreatePath(folder_.Path().c_str(), false);
    ResAddPath((folder_ / "sim").c_str(), true);
    ResSetDirectory(folder_.Path().c_str());
    mounted_ = true;
  }
  // The set read from one file of the folder in the given form; null when the file cannot open.
  std::unique_ptr<MissileDataSet> Read(const std::string& file, bool binary) const {
    const std::unique_ptr<SimlibFile> in(
        SimlibFile::Open(PathOf(file).c_str(), SimlibFlag::read | (binary ? SimlibFlag::binary : 0)));
    // A null result means the file did not open. A file that opens but is refused still gives a
    // set, with usable false, so callers can tell the two apart.
    if (in == nullptr) return nullptr;
    auto set = std::make_unique<MissileDataSet>();
    set->name = file;
    if (binary) {
      set->ReadBinary(*in);
    } else {
      set->ReadText(*in);
    }
    return set;
  }

  TempFolder folder_;
  bool mounted_ = false;
};

// What the peer's sets hold.
void ExpectPeerValues(const MissileDataSet& set) {
  // Stops here for a refused set, so the blocks below are not followed through their pointers. It
  // ends this helper only, not the test that called it.
  ASSERT_TRUE(set.usable);
  const MissileInputData& in = *set.inputData;
  EXPECT_FLOAT_EQ(in.maxTime, 0.25f);
  // Each float checked here holds 1.5 times its position plus 0.25, and each integer 100 plus its
  // position: position 12 gives 18.25, position 22 gives 122. A reader that skips or swaps one
  // field therefore lands on a visibly wrong number.
  EXPECT_FLOAT_EQ(in.minMach, 1.5f * 12 + 0.25f);
  EXPECT_FLOAT_EQ(in.gimbalLimit, 1.5f * 13 + 0.25f);
  EXPECT_FLOAT_EQ(in.loftTime, 1.5f * 20 + 0.25f);
  EXPECT_FLOAT_EQ(in.activeTime, 1.5f * 21 + 0.25f);
  EXPECT_EQ(in.seekerType, 122);
  EXPECT_EQ(in.seekerData, 123);
  EXPECT_EQ(in.displayType, 124);
  EXPECT_FLOAT_EQ(in.boostTime, 1.5f * 25 + 0.25f);
  EXPECT_FLOAT_EQ(in.updateInterval[2], 1.5f * 38 + 0.25f);
  const MissileAeroData& aero = *set.aeroData;
  EXPECT_EQ(aero.numMach, 3);
  EXPECT_EQ(aero.numAlpha, 2);
  // Three Mach by two alpha breakpoints make six cells, so index 5 is the last one and shows that
  // the whole table was read.
  EXPECT_FLOAT_EQ(aero.normal[5], 0.5f);
  EXPECT_FLOAT_EQ(aero.axial[5], 0.05f);
  EXPECT_EQ(set.engineData->numBreaks, 2);
  EXPECT_FLOAT_EQ(set.engineData->thrust[0], 9000.0f);
  const MissileRangeData& range = *set.rangeData;
  EXPECT_EQ(range.numAltBreakpoints * range.numVelBreakpoints * range.numAzBreakpoints, 8);
  // Index 7 is the last of the 2 x 2 x 2 = 8 cells, so a table cut short or read out of step fails
  // here.
  EXPECT_FLOAT_EQ(range.table[7], 8000.0f);
  EXPECT_FLOAT_EQ(set.auxData->maxGNormal, 35.5f);
  EXPECT_FLOAT_EQ(set.auxData->maxGTerminal, 100.0f);
}

// Compares without tolerance, which suits a binary round trip where no number is converted. Both
// sets must have all their blocks, since the pointers are followed unchecked.
void ExpectSameSet(const MissileDataSet& a, const MissileDataSet& b) {
  uint8_t wordsA[sizeof(MissileInputData)], wordsB[sizeof(MissileInputData)];
  std::memcpy(wordsA, a.inputData.get(), sizeof wordsA);
  std::memcpy(wordsB, b.inputData.get(), sizeof wordsB);
  EXPECT_EQ(std::memcmp(wordsA, wordsB, sizeof wordsA), 0);
  EXPECT_EQ(a.aeroData->mach, b.aeroData->mach);
  EXPECT_EQ(a.aeroData->alpha, b.aeroData->alpha);
  EXPECT_EQ(a.aeroData->normal, b.aeroData->normal);
  EXPECT_EQ(a.aeroData->axial, b.aeroData->axial);
  EXPECT_EQ(a.engineData->times, b.engineData->times);
  EXPECT_EQ(a.engineData->thrust, b.engineData->thrust);
  EXPECT_EQ(a.rangeData->altBreakpoints, b.rangeData->altBreakpoints);
  EXPECT_EQ(a.rangeData->table, b.rangeData->table);
  EXPECT_EQ(std::memcmp(a.auxData.get(), b.auxData.get(), sizeof(MissileAuxData)), 0);
}

TEST_F(MissileDataTest, ThePeersBinaryFileReadsFieldByFieldAndBothEncodersAgree) {
  Peer("peer.bmd", "full");
  const std::unique_ptr<MissileDataSet> set = Read("peer.bmd", true);
  ASSERT_NE(set, nullptr);
  ExpectPeerValues(*set);
  EXPECT_EQ(set->auxData->proximityfuserange, 800);
  // Our encoder's bytes read back to the same set, in both forms.
  const std::vector<uint8_t> bytes = EncodeMissileDataBinary(*set);
  Write("ours.bmd", std::string(bytes.begin(), bytes.end()));
  // The binary form must give back the same bits. The text form below is held to a looser rule for
  // the gimbal limit.
  ExpectSameSet(*set, *Read("ours.bmd", true));
  Write("ours.dat", FormatMissileDataText(*set));
  const std::unique_ptr<MissileDataSet> text = Read("ours.dat", false);
  ASSERT_TRUE(text->usable);
  EXPECT_EQ(text->aeroData->normal, set->aeroData->normal);
  // The text form carries this angle in degrees: 19.75 rad goes out as about 1131.59 degrees and
  // is turned back on reading, so rounding on the way needs a small tolerance.
  EXPECT_NEAR(text->inputData->gimbalLimit, set->inputData->gimbalLimit, 1e-4);
  EXPECT_EQ(text->auxData->proximityfuserange, 800);
}

TEST_F(MissileDataTest, ABinarySetWithoutAFuseRangeTakesTheDefault) {
  Peer("nofuse.bmd", "nofuse");
  const std::unique_ptr<MissileDataSet> set = Read("nofuse.bmd", true);
  // The other values are the same as in the full variant, so leaving the fuse range out must not
  // shift or spoil any field around it.
  ExpectPeerValues(*set);
  EXPECT_EQ(set->auxData->proximityfuserange, 1000);
  EXPECT_FLOAT_EQ(set->auxData->MinEngagementAlt, -1.0f);
  EXPECT_EQ(set->auxData->RocketFirePeriod_ms, 60);
}

TEST_F(MissileDataTest, AShortNormalForceTableIsRefusedWithItsTextAndNeverSelected) {
  Peer("short.bmd", "shortnormal");
  // The capture has to exist before the read, since the message is logged while the file is being
  // parsed.
  const LogCapture log("airframe");
  const std::unique_ptr<MissileDataSet> set = Read("short.bmd", true);
  // The set itself is still returned; the refusal shows in usable and in exactly one log line.
  EXPECT_FALSE(set->usable);
  EXPECT_EQ(log.Count("Failed to read MissileAeroData: "), 1);
}

// A text set: the input with the gimbal limit in degrees, then the tables.
std::string TextSet(const std::string& machAxis = "3 0.5 1 2", const std::string& rangeCounts = "2 0 20000 2 0 1000 2 0 0.5") {
  return "30 0.9 150 40 9000 0.1 0 8 30 -30 30 -30 0.8 ; thirteen\n"
         "30 40 2.5\n1.5 0 0 0\n0\n1 0 1\n0\n2.5 3000 1 1 1 0.5 0.5\n0.5 3 3 4 0.1 0.1 0.1\n" +
         machAxis + "\n2 0 10\n1 0 0 0 0 0 0\n1 0 0 0 0 0 0\n2 0 2.5 9000 0\n1 " + rangeCounts +
         " 1 2 3 4 5 6 7 8\nproximityfuserange 0x10\nmaxGNormal abc\n";
}

TEST_F(MissileDataTest, TheTextFormStoresDegreesAsRadiansAndParsesItsKeys) {
  const LogCapture log("general");
  Write("text.dat", TextSet());
  const std::unique_ptr<MissileDataSet> set = Read("text.dat", false);
  ASSERT_TRUE(set->usable);
  // 30 degrees times 0.01745329 is 0.5235987 rad.
  EXPECT_NEAR(set->inputData->gimbalLimit, 0.5235987f, 1e-7);
  EXPECT_EQ(set->inputData->seekerType, 1);
  // The key's value is written as 0x10, so hexadecimal is accepted and gives 16.
  EXPECT_EQ(set->auxData->proximityfuserange, 16);
  // The text "abc" is no number: the field stands at 40, one message is logged, and the set as a
  // whole remains usable.
  EXPECT_FLOAT_EQ(set->auxData->maxGNormal, 40.0f);
  EXPECT_EQ(log.Count("Bad parsing of auxaerodata in file "), 1);
}

struct RefusedText {
  const char* what;
  std::string text;
};

TEST_F(MissileDataTest, TextSetsWithBadCountsOrUnorderedBreakpointsAreRefused) {
  // The third case is about arithmetic: 40000 x 40000 is 1.6e9 and still fits a signed 32-bit
  // integer, but the third factor makes 6.4e13. The second case asks for 2 x 2 x 60000 = 240000
  // cells while the text supplies eight numbers.
  const RefusedText cases[] = {
      {"a negative count", TextSet("-3 0.5 1 2")},
      {"more values than the file holds", TextSet("3 0.5 1 2", "2 0 20000 2 0 1000 60000 0 0.5")},
      {"a count whose product overflows", TextSet("3 0.5 1 2", "40000 0 20000 40000 0 1000 40000 0 0.5")},
      {"breakpoints that do not ascend", TextSet("3 2 1 0.5")},
  };
  for (const RefusedText& c : cases) {
    Write("bad.dat", c.text);
    EXPECT_FALSE(Read("bad.dat", false)->usable) << c.what;
  }
}

TEST_F(MissileDataTest, TheListReadsBinaryFirstAndSelectsByClampedIndex) {
  // The list gives a count, then one name per line without extension; the line starting with a
  // semicolon is a comment and is not counted as a name.
  Write("mistypes.lst", "3\n; the sample's missiles\nfirst\nsecond\nthird\n");
  Write("first.dat", TextSet());
  Write("second.dat", TextSet());
  Peer("second.bmd", "full");
  Write("third.dat", TextSet());
  Mount();
  LoadMissileData();
  ASSERT_EQ(gMissileDataTable.sets.size(), 3u);
  // second has both forms: the binary one is read.
  EXPECT_FLOAT_EQ(gMissileDataTable.sets[1].auxData->maxGNormal, 35.5f);
  // An index past the end is clamped, so 7 gives the last set, index 2. A negative index is not
  // clamped to 0 but gives null, as does any index once the table is empty.
  EXPECT_EQ(SelectData(7), &gMissileDataTable.sets[2]);
  EXPECT_EQ(SelectData(0)->name, "first");
  EXPECT_EQ(SelectData(-1), nullptr);
  FreeMissileData();
  EXPECT_EQ(SelectData(0), nullptr);
}

TEST_F(MissileDataTest, AListedSetWithoutFilesIsNeverSelected) {
  Write("mistypes.lst", "2\npresent\nmissing\n");
  Write("present.dat", TextSet());
  Mount();
  LoadMissileData();
  // The name without files keeps its slot, so the positions in the table still match the list.
  ASSERT_EQ(gMissileDataTable.sets.size(), 2u);
  EXPECT_NE(SelectData(0), nullptr);
  EXPECT_EQ(SelectData(1), nullptr);
  // 5 is clamped to index 1, the missing set, and gives null; there is no falling back to the
  // usable set at 0.
  EXPECT_EQ(SelectData(5), nullptr);
}

}  // namespace

namespace {

// The sample installation's missile data, through the program's own list and readers.
class SampleMissileDataTest : public MissileDataTest {};

TEST_F(SampleMissileDataTest, EverySetOfTheSampleIsUsableAndTheRadarMissileIsReadInBinary) {
  const std::filesystem::path sample = CALIX_SAMPLE_DATA;
  for (const char* file : {"mistypes.lst", "aim9m.dat", "aim120.dat", "aim120.bmd"}) {
    // copy_file throws when the source is absent or the target exists, so a sample without one of
    // these files fails the test at once.
    std::filesystem::copy_file(sample / "sim/misdata" / file, PathOf(file));
  }
  // The text form of the radar missile is spoiled: the binary one must be the one read.
  Write("aim120.dat", "not a missile\n");
  Mount();
  LoadMissileData();
  ASSERT_EQ(gMissileDataTable.sets.size(), 2u);
  ASSERT_NE(SelectData(0), nullptr);
  ASSERT_NE(SelectData(1), nullptr);
  EXPECT_EQ(SelectData(0)->name, "aim9m");
  // The sample's 30 degrees come back as radians, about 0.5236.
  EXPECT_NEAR(SelectData(0)->inputData->gimbalLimit, 30.0f * 0.01745329f, 1e-6);
  EXPECT_EQ(SelectData(1)->inputData->seekerType, 1);
}

}  // namespace
