/*
 * Opens small files through MappedFile and checks what it returns for good, bad and impossible
 * requests. The fixture writes ten digits to a file in a temporary folder before each test, and
 * each digit equals its own offset, so a result shows which bytes were reached. Open's second
 * argument asks for write access and its third turns mapping off; Data then gives null and ReadAt
 * serves instead.
 */
#include "datafile/MappedFile.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "ExternalTool.h"
#include "TempFolder.h"

namespace {

class MappedFileTest : public testing::Test {
 protected:
  void SetUp() override { testsupport::WriteText(path_, "0123456789"); }
  TempFolder folder_;
  // Built from folder_, so it must stay declared after it.
  const std::string path_ = folder_ / "Data.bin";
};

TEST_F(MappedFileTest, ANewRecordIsClosed) {
  MappedFile file;
  EXPECT_FALSE(file.IsOpen());
  EXPECT_FALSE(file.IsMapped());
  EXPECT_EQ(file.Size(), 0u);
  EXPECT_EQ(file.Data(0, 0), nullptr);
  EXPECT_EQ(file.Close(), -1);
}

TEST_F(MappedFileTest, MapsTheWholeFile) {
  MappedFile file;
  ASSERT_EQ(file.Open(path_.c_str(), 0, 0), 1);
  EXPECT_TRUE(file.IsMapped());
  EXPECT_EQ(file.Size(), 10u);
  const uint8_t* start = file.Data(0, 10);
  ASSERT_NE(start, nullptr);
  EXPECT_EQ(std::memcmp(start, "0123456789", 10), 0);
  EXPECT_EQ(file.Data(3, 2), start + 3);
  EXPECT_EQ(file.WritableData(0, 1), nullptr);  // read-only
}

TEST_F(MappedFileTest, DataChecksOffsetAndLength) {
  MappedFile file;
  ASSERT_EQ(file.Open(path_.c_str(), 0, 0), 1);
  const uint8_t* start = file.Data(0, 0);
  EXPECT_EQ(file.Data(10, 0), start + 10);  // the end of the view
  EXPECT_EQ(file.Data(10, 1), nullptr);
  EXPECT_EQ(file.Data(9, 2), nullptr);
  EXPECT_EQ(file.Data(-1, 1), nullptr);
  EXPECT_EQ(file.Data(0, -1), nullptr);
  // The sum of these two overflows: wrapped to 64 bits it is -2, which a plain test of offset +
  // length against the size would accept.
  EXPECT_EQ(file.Data(INT64_MAX, INT64_MAX), nullptr);
}

TEST_F(MappedFileTest, WithoutMappingReadsByOffset) {
  MappedFile file;
  ASSERT_EQ(file.Open(path_.c_str(), 0, 1), 1);
  EXPECT_FALSE(file.IsMapped());
  EXPECT_EQ(file.Data(0, 1), nullptr);
  char buffer[4] = {};
  // 6 + 4 ends exactly at byte 10 and succeeds; 8 + 4 would end at 12, so that read fails although
  // two bytes are there.
  EXPECT_TRUE(file.ReadAt(6, buffer, 4));
  EXPECT_EQ(std::string(buffer, 4), "6789");
  EXPECT_FALSE(file.ReadAt(8, buffer, 4));  // past the end
  EXPECT_FALSE(file.ReadAt(-1, buffer, 1));
  EXPECT_TRUE(file.ReadAt(10, buffer, 0));
}

TEST_F(MappedFileTest, OpenFailuresAndClose) {
  MappedFile file;
  EXPECT_EQ(file.Open((folder_ / "missing.bin").c_str(), 0, 0), 0);
  EXPECT_EQ(file.Open(folder_.Path().c_str(), 0, 1), 0);  // a folder is no data file
  EXPECT_EQ(file.Close(), -1);
  testsupport::WriteText(folder_ / "empty.bin", "");
  EXPECT_EQ(file.Open((folder_ / "empty.bin").c_str(), 0, 0), 0);  // nothing to map
  EXPECT_EQ(file.Close(), 1);  // the file had been opened
  ASSERT_EQ(file.Open(path_.c_str(), 0, 0), 1);
  EXPECT_EQ(file.Close(), 1);
  EXPECT_FALSE(file.IsOpen());
  EXPECT_EQ(file.Size(), 0u);
  EXPECT_EQ(file.Data(0, 0), nullptr);
}

TEST_F(MappedFileTest, FindsTheFileWithoutRegardToCaseAndBackslashes) {
  MappedFile file;
  // The file on disk is Data.bin, so both the separator and the letter case differ.
  const std::string name = folder_.Path() + "\\DATA.BIN";
  EXPECT_EQ(file.Open(name.c_str(), 0, 0), 1);
}

TEST_F(MappedFileTest, WriteModeMapsReadWrite) {
  {
    // The scope destroys the MappedFile before the bytes are read back, so the check sees what is
    // left once the object is gone.
    MappedFile file;
    ASSERT_EQ(file.Open(path_.c_str(), 1, 0), 1);
    uint8_t* data = file.WritableData(0, 1);
    ASSERT_NE(data, nullptr);
    data[0] = 'X';
  }
  EXPECT_EQ(testsupport::ReadBytes(path_)[0], 'X');
}

}  // namespace
