/*
 * Checks that one table of rows can drive the filling of a plain record from a keyword text file
 * or its binary form, and the writing of that binary form. Each row ties a keyword and a number to
 * a field's offset, so reader, writer and FreeKeywordStrings reach the record through the same
 * table. The fixture puts the given text or items into a temporary file, reads it back and
 * captures the log, where rejected text lines show up. The text form sets defaults first; the
 * binary form sets none and fails on damage, keeping the values stored before it.
 */
#include "datafile/KeywordFile.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <memory>
#include <string>

#include "BinaryItems.h"
#include "ExternalTool.h"
#include "LogCapture.h"
#include "TempFolder.h"
#include "datafile/SimlibFile.h"

namespace {

struct AuxRecord {
  float lefRate;
  int hasTef;
  float normSpoolRate;
  int flags;
  char* engine;
  char grade;
  float gear[3];
  int intCount;
  int* ints;
  int floatCount;
  float* floats;
  // Its row has -1 for the count, so nothing in the record tells how long this array is.
  float* uncounted;
};

// Columns: keyword, number in the binary form, value type, field offset, offset of the count field
// or -1, and default as text. The row with the null keyword ends the table.
const KeywordRow kRows[] = {
    {"lefRate", 10, KeywordType::real, offsetof(AuxRecord, lefRate), -1, "1.25"},
    {"hasTef", 11, KeywordType::integer, offsetof(AuxRecord, hasTef), -1, "0"},
    {"normSpoolRate", 12, KeywordType::real, offsetof(AuxRecord, normSpoolRate), -1, "0.7"},
    {"flags", 13, KeywordType::integer, offsetof(AuxRecord, flags), -1, "5"},
    {"engine", 14, KeywordType::text, offsetof(AuxRecord, engine), -1, "none"},
    {"grade", 15, KeywordType::character, offsetof(AuxRecord, grade), -1, "B"},
    {"gear", 16, KeywordType::vector, offsetof(AuxRecord, gear), -1, "0 0 0"},
    {"ints", 17, KeywordType::intArray, offsetof(AuxRecord, ints), offsetof(AuxRecord, intCount), ""},
    {"floats", 18, KeywordType::realArray, offsetof(AuxRecord, floats), offsetof(AuxRecord, floatCount), ""},
    {"uncounted", 19, KeywordType::realArray, offsetof(AuxRecord, uncounted), -1, ""},
    {nullptr, 0, 0, 0, 0, nullptr}};

// A record as its owner keeps it: zeroed, its text and arrays freed at the end.
struct OwnedRecord : AuxRecord {
  // The zeros matter: the destructor frees whatever the pointers hold, and a binary file leaves
  // the fields it does not name untouched.
  OwnedRecord() : AuxRecord{} {}
  // FreeKeywordStrings handles the text fields only, so the arrays are deleted here. The table's
  // offsets hold for this type because it adds no data and no virtual function to its base.
  ~OwnedRecord() {
    FreeKeywordStrings(this, kRows);
    delete[] ints;
    delete[] floats;
    delete[] uncounted;
  }
};

class KeywordFileTest : public testing::Test {
 protected:
  // Parses the text; the file's path is returned for the log messages.
  std::string ParseText(const std::string& text, AuxRecord& record) {
    const std::string path = folder_ / "aux.dat";
    testsupport::WriteText(path, text);
    std::unique_ptr<SimlibFile> file(SimlibFile::Open(path.c_str(), SimlibFlag::read));
    // True is expected for files with bad lines too: those are logged, not reported through the
    // result.
    EXPECT_TRUE(ParseKeywordFile(&record, kRows, file.get()));
    return path;
  }
  bool ReadBinary(const BinaryItems& items, AuxRecord& record) {
    const std::string path = folder_ / "aux.brd";
    testsupport::WriteBytes(path, items.Bytes());
    std::unique_ptr<SimlibFile> file(SimlibFile::Open(path.c_str(), SimlibFlag::read | SimlibFlag::binary));
    return ReadBinaryKeywordFile(&record, kRows, file.get());
  }
  TempFolder folder_;
  LogCapture log_;
};

TEST_F(KeywordFileTest, DefaultsComeFirst) {
  OwnedRecord record;
  ParseText("", record);
  EXPECT_EQ(record.lefRate, 1.25f);
  EXPECT_EQ(record.normSpoolRate, 0.7f);
  EXPECT_EQ(record.flags, 5);
  EXPECT_STREQ(record.engine, "none");
  EXPECT_EQ(record.grade, 'B');
}

TEST_F(KeywordFileTest, EveryTextValueType) {
  OwnedRecord record;
  // Keywords match in any case, blanks before keyword and value are skipped, and CR LF ends a line
  // like LF. Text keeps its inner and trailing blanks, and a character field takes the first
  // letter. If the two comment lines counted, lefRate would end as 98.
  ParseText("  lefRate   7.5\r\n"
            "HASTEF 1\n"
            "flags 0x1F\n"
            "engine twin-spool turbofan with  blanks \n"
            "grade Alpha\n"
            "gear 0.5 0 -2.25\n"
            "# lefRate 99\n"
            "; lefRate 98\n"
            "\n",
            record);
  EXPECT_EQ(record.lefRate, 7.5f);
  EXPECT_EQ(record.hasTef, 1);
  EXPECT_EQ(record.flags, 31);
  EXPECT_STREQ(record.engine, "twin-spool turbofan with  blanks ");
  EXPECT_EQ(record.grade, 'A');
  EXPECT_EQ(record.gear[0], 0.5f);
  EXPECT_EQ(record.gear[2], -2.25f);
  EXPECT_EQ(record.normSpoolRate, 0.7f);
}

struct NumberCase {
  const char* line;
  int flags;  // expected; 5 is the default
};

class IntegerValues : public KeywordFileTest, public testing::WithParamInterface<NumberCase> {};

TEST_P(IntegerValues, HexDecimalOrDefault) {
  OwnedRecord record;
  ParseText(GetParam().line, record);
  EXPECT_EQ(record.flags, GetParam().flags) << GetParam().line;
}

// No accepted value here equals the default 5, so a 5 means the value was refused. Hex may fill
// all 32 bits (0xFFFFFFFF is -1), but 33 bits or a decimal beyond int are refused, not clipped.
// 12abc counts up to its last digit.
INSTANTIATE_TEST_SUITE_P(Lines, IntegerValues,
                         testing::Values(NumberCase{"flags 0x1F", 31}, NumberCase{"flags -3", -3},
                                         NumberCase{"flags 0XfFfFfFfF", -1}, NumberCase{"flags 12abc", 12},
                                         NumberCase{"flags +3", 5}, NumberCase{"flags 0x", 5},
                                         NumberCase{"flags 0x1FFFFFFFF", 5}, NumberCase{"flags 99999999999", 5},
                                         NumberCase{"flags -", 5}, NumberCase{"flags x1", 5}));

TEST_F(KeywordFileTest, BadLinesAreLoggedAndLeaveTheDefault) {
  // Among them are a vector with two numbers instead of three and a keyword of 200 characters. The
  // text form does not take arrays, so even the plain ints line is bad.
  const std::string lines[] = {"unknownKeyword 5", "hasTef", "lefRate abc", "gear 1 2", "ints 1 2 3", "grade ",
                               std::string(200, 'k') + " 1"};
  for (const std::string& line : lines) {
    OwnedRecord record;
    const std::string path = ParseText(line + "\n", record);
    EXPECT_EQ(log_.Count("Bad parsing of auxaerodata in file " + path + ": " + line), 1) << line;
    EXPECT_EQ(record.lefRate, 1.25f);
    EXPECT_EQ(record.hasTef, 0);
    EXPECT_EQ(record.grade, 'B');
    EXPECT_EQ(record.gear[0], 0.f);
  }
}

TEST_F(KeywordFileTest, NoFileNoParse) {
  OwnedRecord record;
  EXPECT_FALSE(ParseKeywordFile(&record, kRows, nullptr));
  EXPECT_FALSE(ReadBinaryKeywordFile(&record, kRows, nullptr));
}

TEST_F(KeywordFileTest, TextReplacesTheOldTextAndFreeClearsIt) {
  OwnedRecord record;
  ParseText("engine first\nengine second\n", record);
  EXPECT_STREQ(record.engine, "second");
  // The destructor calls this again, which is why the pointer must be null afterwards and not
  // dangle.
  FreeKeywordStrings(&record, kRows);
  EXPECT_EQ(record.engine, nullptr);
}

TEST_F(KeywordFileTest, BinaryEveryValueType) {
  OwnedRecord record;
  // Head gives a row's number and a value type. Int(3) before the text is its length, and Ints and
  // Floats put their count before the values.
  const bool ok = ReadBinary(BinaryItems()
                                 .Head(10, 2).Float(7.5f)
                                 .Head(11, 1).Int(1)
                                 .Head(14, 3).Int(3).Text("abc")
                                 .Head(15, 4).Byte('Z')
                                 .Head(16, 5).Float(1).Float(2).Float(3)
                                 .Head(17, 0x800001).Ints({4, 5, 6})
                                 .Head(18, 0x800002).Floats({0.5f})
                                 .Head(19, 0x800002).Floats({1, 2}),
                             record);
  EXPECT_TRUE(ok);
  EXPECT_EQ(record.lefRate, 7.5f);
  EXPECT_EQ(record.hasTef, 1);
  ASSERT_NE(record.engine, nullptr);
  EXPECT_EQ(std::strlen(record.engine), 3u);  // the text gets its terminator
  EXPECT_STREQ(record.engine, "abc");
  EXPECT_EQ(record.grade, 'Z');
  EXPECT_EQ(record.gear[1], 2.f);
  ASSERT_EQ(record.intCount, 3);
  EXPECT_EQ(record.ints[2], 6);
  ASSERT_EQ(record.floatCount, 1);
  EXPECT_EQ(record.floats[0], 0.5f);
  ASSERT_NE(record.uncounted, nullptr);
  EXPECT_EQ(record.uncounted[1], 2.f);
  EXPECT_EQ(record.normSpoolRate, 0.f);  // no defaults in the binary form
}

struct BinaryCase {
  const char* what;
  BinaryItems items;
  bool result;
  float lefRate;  // the field afterwards; 0 when never set
};

class BinaryFiles : public KeywordFileTest, public testing::WithParamInterface<BinaryCase> {};

TEST_P(BinaryFiles, ResultAndField) {
  OwnedRecord record;
  EXPECT_EQ(ReadBinary(GetParam().items, record), GetParam().result) << GetParam().what;
  EXPECT_EQ(record.lefRate, GetParam().lefRate) << GetParam().what;
}

// A value cut short is not stored in part, while values before the damage stay: lefRate is 0 in
// the first cut case and 3 in the second. A file may end after a complete value but not inside a
// pair. 0x7fffffff floats would take 8589934588 bytes, more than 32 bits can express. 0x40400000
// is the bit pattern of 3.0f, so a reader that ignored the mislabelled type would leave 3 there,
// not 0.
INSTANTIATE_TEST_SUITE_P(
    Fixtures, BinaryFiles,
    testing::Values(
        BinaryCase{"empty file", BinaryItems(), true, 0},
        BinaryCase{"ends right after a value", BinaryItems().Head(10, 2).Float(3), true, 3},
        BinaryCase{"cut in the middle of a value", BinaryItems().Head(11, 1).Int(1).Head(10, 2).Float(3).Cut(2),
                   false, 0},
        BinaryCase{"cut in the middle of a pair", BinaryItems().Head(10, 2).Float(3).Int(11), false, 3},
        BinaryCase{"text longer than the file", BinaryItems().Head(10, 2).Float(3).Head(14, 3).Int(1 << 30).Text("x"),
                   false, 3},
        BinaryCase{"array count beyond the file", BinaryItems().Head(18, 0x800002).Int(0x7fffffff).Float(1), false, 0},
        BinaryCase{"negative array count", BinaryItems().Head(18, 0x800002).Int(-2), false, 0},
        BinaryCase{"pair of no row is skipped by its type",
                   BinaryItems().Head(99, 3).Int(2).Text("zz").Head(98, 0x800001).Ints({1, 2}).Head(10, 2).Float(4),
                   true, 4},
        BinaryCase{"mislabelled type is not stored", BinaryItems().Head(10, 1).Int(0x40400000).Head(11, 1).Int(1),
                   true, 0},
        BinaryCase{"unknown value type", BinaryItems().Head(10, 2).Float(3).Head(10, 77).Int(0), false, 3}));

TEST_F(KeywordFileTest, ARepeatedArrayReplacesTheFirst) {
  OwnedRecord record;
  // The count must shrink with the array; left at 2, it would lead users past the end of the new
  // one.
  EXPECT_TRUE(ReadBinary(BinaryItems().Head(17, 0x800001).Ints({1, 2}).Head(17, 0x800001).Ints({3}), record));
  ASSERT_EQ(record.intCount, 1);
  EXPECT_EQ(record.ints[0], 3);
}

TEST_F(KeywordFileTest, BinaryWriterAndReaderAgree) {
  OwnedRecord original;
  ParseText("lefRate 7.5\nhasTef 2\nengine twin spool\ngrade Q\ngear 1 2 3\n", original);
  original.intCount = 2;
  // The text form cannot set arrays, so this one is made by hand, with new[] to fit the
  // destructor's delete[].
  original.ints = new int[2]{-1, 9};
  const std::string path = folder_ / "round.brd";
  {
    // The block destroys the writing object before the same path is opened for reading.
    std::unique_ptr<SimlibFile> file(SimlibFile::Open(path.c_str(), SimlibFlag::write | SimlibFlag::binary));
    EXPECT_TRUE(WriteBinaryKeywordFile(&original, kRows, file.get()));
  }
  OwnedRecord copy;
  std::unique_ptr<SimlibFile> file(SimlibFile::Open(path.c_str(), SimlibFlag::read | SimlibFlag::binary));
  EXPECT_TRUE(ReadBinaryKeywordFile(&copy, kRows, file.get()));
  EXPECT_EQ(copy.lefRate, 7.5f);
  EXPECT_EQ(copy.hasTef, 2);
  // This is the text form's default, held by `original` and written out like the other values; the
  // binary reader sets none itself.
  EXPECT_EQ(copy.normSpoolRate, 0.7f);
  EXPECT_STREQ(copy.engine, "twin spool");
  EXPECT_EQ(copy.grade, 'Q');
  EXPECT_EQ(copy.gear[2], 3.f);
  ASSERT_EQ(copy.intCount, 2);
  EXPECT_EQ(copy.ints[1], 9);
  EXPECT_EQ(copy.floatCount, 0);
  EXPECT_EQ(copy.uncounted, nullptr);  // a row without a count is not written
}

}  // namespace
