/*
 * Runs SimlibFile over small files, from text lines and tokens to tagged binary items and counted
 * arrays. Helpers in the fixture write the input into a temporary folder and open it for reading;
 * the write tests make their own file and read it back. Failure shows in two ways: the plain calls
 * return -1 or null and leave a code in LastError, while the tag and array calls throw
 * BinReadExcept or BinWriteExcept. LastError is static, not kept per file, so it must be read
 * before another SimlibFile call can change it.
 */
#include "datafile/SimlibFile.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "BinaryItems.h"
#include "ExternalTool.h"
#include "LogCapture.h"
#include "TempFolder.h"
#include "datafile/BinExcept.h"

namespace {

class SimlibFileTest : public testing::Test {
 protected:
  // The caller owns the file that Open returns. Each call rewrites the same data.txt, so a file
  // from an earlier call in the same test should not be read any further.
  std::unique_ptr<SimlibFile> OpenText(const std::string& text) {
    testsupport::WriteText(folder_ / "data.txt", text);
    return std::unique_ptr<SimlibFile>(SimlibFile::Open((folder_ / "data.txt").c_str(), SimlibFlag::read));
  }
  std::unique_ptr<SimlibFile> OpenBinary(const BinaryItems& items) {
    testsupport::WriteBytes(folder_ / "data.bin", items.Bytes());
    return std::unique_ptr<SimlibFile>(
        SimlibFile::Open((folder_ / "data.bin").c_str(), SimlibFlag::read | SimlibFlag::binary));
  }
  // Stops at the first result other than 0, which may be the end of the file or an error. The size
  // counts the terminating zero.
  std::vector<std::string> AllLines(SimlibFile& file, int size = 260) {
    std::vector<std::string> lines;
    std::vector<char> buffer(static_cast<size_t>(size));
    while (file.ReadLine(buffer.data(), size) == 0) lines.emplace_back(buffer.data());
    return lines;
  }
  TempFolder folder_;
};

// Line ends are stripped but leading blanks stay. A line starting with # is data to ReadLine,
// whereas GetNext skips it as a comment.
TEST_F(SimlibFileTest, ReadLineSkipsEmptyAndSemicolonLines) {
  auto file = OpenText("first\r\n\n;comment\n\r\n#kept\n  indented\nlast without line feed");
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(AllLines(*file), (std::vector<std::string>{"first", "#kept", "  indented", "last without line feed"}));
  EXPECT_EQ(SimlibFile::LastError(), SimlibError::read);
}

// A long line keeps its start and the rest is read past: a long comment is skipped whole and
// never gives lines of its own.
TEST_F(SimlibFileTest, ReadLineCutsLongLinesOnceAndRefusesTinyBuffers) {
  auto file = OpenText("abcdefgh\n;a long comment\nxy\n");
  ASSERT_NE(file, nullptr);
  char buffer[5];
  ASSERT_EQ(file->ReadLine(buffer, sizeof buffer), 0);
  // Five bytes hold four characters and the terminating zero; "efgh" is dropped and does not come
  // back as the next line.
  EXPECT_STREQ(buffer, "abcd");
  EXPECT_TRUE(file->LineCut());
  ASSERT_EQ(file->ReadLine(buffer, sizeof buffer), 0);
  EXPECT_STREQ(buffer, "xy");
  EXPECT_FALSE(file->LineCut());
  EXPECT_EQ(file->LineNumber(), 3);
  char one[1];
  auto again = OpenText("line\n");
  // One byte has room for the terminating zero alone, so no line could ever be returned.
  EXPECT_EQ(again->ReadLine(one, 1), -1);
}

TEST_F(SimlibFileTest, LineNumberCountsEveryLineOfTheFile) {
  auto file = OpenText("first\n\n;c\r\nabcdefgh\nlast");
  ASSERT_NE(file, nullptr);
  char buffer[6];
  std::vector<int> numbers;
  while (file->ReadLine(buffer, sizeof buffer) == 0) numbers.push_back(file->LineNumber());
  EXPECT_EQ(numbers, (std::vector<int>{1, 4, 5}));
}

TEST_F(SimlibFileTest, GetNextSkipsCommentTokensWithTheirLine) {
  // The run of 400 is longer than the 159 characters one token can hold, so the skip has to go on
  // to the line feed; stopping sooner would return more x's or "tail" as tokens.
  auto file = OpenText("3 ;count of sets\r\n# a comment line\nalpha\tbeta\n;" + std::string(400, 'x') +
                       " tail\ngamma ;trailing\n");
  ASSERT_NE(file, nullptr);
  std::vector<std::string> tokens;
  for (int i = 0; i < 6; ++i) tokens.emplace_back(file->GetNext());
  // At the end of the file the buffer keeps the last token.
  EXPECT_EQ(tokens, (std::vector<std::string>{"3", "alpha", "beta", "gamma", "gamma", "gamma"}));
}

TEST_F(SimlibFileTest, GetNextReadsAtMost159Characters) {
  auto file = OpenText(std::string(200, 'a') + "\n");
  EXPECT_EQ(std::string(file->GetNext()), std::string(159, 'a'));
  // 200 - 159 = 41: unlike a cut line, the rest of a long token is returned by the next call.
  EXPECT_EQ(std::string(file->GetNext()), std::string(41, 'a'));
}

TEST_F(SimlibFileTest, AtEOFPutsThePeekedByteBack) {
  // With a single byte in the file, a peek that lost it would make the Read below fail.
  auto file = OpenBinary(BinaryItems().Byte('Q'));
  EXPECT_FALSE(file->AtEOF());
  char c = 0;
  EXPECT_EQ(file->Read(&c, 1), 0);
  EXPECT_EQ(c, 'Q');
  EXPECT_TRUE(file->AtEOF());
  EXPECT_EQ(file->Read(&c, 1), -1);
  EXPECT_EQ(SimlibFile::LastError(), SimlibError::read);
}

TEST_F(SimlibFileTest, OpenFailureLogsAndSetsTheLastError) {
  // Must exist before the opens, or their messages would not reach the file it counts in. Both
  // ways of opening log the same text, hence 2.
  LogCapture log;
  const std::string missing = folder_ / "nothing.dat";
  EXPECT_EQ(SimlibFile::Open(missing.c_str(), SimlibFlag::read), nullptr);
  EXPECT_EQ(SimlibFile::LastError(), SimlibError::notFound);
  EXPECT_EQ(SimlibFile::OpenFromArchive(missing.c_str(), SimlibFlag::read), nullptr);
  EXPECT_EQ(log.Count("Could not open SimLib file " + missing), 2);
}

TEST_F(SimlibFileTest, OpenFindsNamesWithoutRegardToCase) {
  testsupport::WriteText(folder_ / "radar.dat", "x\n");
  const std::string name = folder_.Path() + "\\RADAR.DAT";
  std::unique_ptr<SimlibFile> file(SimlibFile::Open(name.c_str(), SimlibFlag::read));
  ASSERT_NE(file, nullptr);
  // Path gives the name as the caller passed it, not the spelling found on disk.
  EXPECT_STREQ(file->Path(), name.c_str());
  EXPECT_EQ(file->Flags(), SimlibFlag::read);
  EXPECT_EQ(file->Close(), 0);
  EXPECT_EQ(file->Close(), -1);
  EXPECT_EQ(SimlibFile::LastError(), SimlibError::openClose);
}

TEST_F(SimlibFileTest, WriteAppendAndPrintf) {
  const std::string path = folder_ / "out.txt";
  {
    std::unique_ptr<SimlibFile> file(SimlibFile::Open(path.c_str(), SimlibFlag::write));
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->Write("ab", 2), 0);
    // Printf returns the number of characters written, 3 for "42;", whereas Write returns 0 for
    // success.
    EXPECT_EQ(file->Printf("%d;", 42), 3);
  }
  {
    // The first file is destroyed by now, so its five bytes are in place and the append must keep
    // them.
    std::unique_ptr<SimlibFile> file(SimlibFile::Open(path.c_str(), SimlibFlag::write | SimlibFlag::append));
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->Printf("%s", "cd"), 2);
  }
  EXPECT_EQ(testsupport::ReadBytes(path), (std::vector<uint8_t>{'a', 'b', '4', '2', ';', 'c', 'd'}));
}

TEST_F(SimlibFileTest, SkipToTagMatchesTheTagAndSkipsEveryValueType) {
  // An item is a tag, a type and a value whose length depends on the type. The items ahead of tag
  // 35 have seven different types, so a wrong length for any one would put the reader out of step.
  // SkipToTag stops at the start of the value, ready for ReadFloat.
  auto file = OpenBinary(BinaryItems()
                             .Head(1, 1).Int(7)
                             .Head(2, 2).Float(1.5f)
                             .Head(3, 3).Int(5).Text("hello")
                             .Head(4, 4).Byte('c')
                             .Head(5, 5).Float(1).Float(2).Float(3)
                             .Head(6, 0x800001).Ints({1, 2, 3})
                             .Head(7, 0x800002).Floats({4, 5})
                             .Head(35, 2).Float(9.25f));
  file->SkipToTag(35, 2);
  EXPECT_EQ(file->ReadFloat(), 9.25f);
  EXPECT_TRUE(file->AtEOF());
}

// A value of the wanted type under another tag is not the wanted value.
TEST_F(SimlibFileTest, SkipToTagDoesNotStopAtTheTypeUnderAnotherTag) {
  auto file = OpenBinary(BinaryItems().Head(34, 2).Float(1.0f).Head(35, 2).Float(2.0f));
  file->SkipToTag(35, 2);
  EXPECT_EQ(file->ReadFloat(), 2.0f);
}

TEST_F(SimlibFileTest, SkipToTagFailures) {
  struct Case {
    const char* what;
    BinaryItems items;
  };
  // A type of unknown length cannot be skipped, even with the wanted item right behind it. A
  // length of -4 would move the reader back onto the length itself. The huge count times four
  // bytes is 2^33 - 4, which also wraps to -4 in 32 bits, so it must be refused before it is used.
  const Case cases[] = {
      {"tag absent", BinaryItems().Head(1, 1).Int(0)},
      {"mislabelled tag", BinaryItems().Head(35, 1).Int(0)},
      {"unknown type", BinaryItems().Head(1, 9).Int(0).Head(35, 2).Float(0)},
      {"text cut short", BinaryItems().Head(1, 3).Int(100).Text("abc")},
      {"negative length", BinaryItems().Head(1, 3).Int(-4).Head(35, 2).Float(0)},
      {"huge count", BinaryItems().Head(1, 0x800002).Int(0x7fffffff).Float(1)},
      {"pair cut short", BinaryItems().Head(1, 1).Int(0).Int(35)},
  };
  for (const Case& c : cases) {
    auto file = OpenBinary(c.items);
    EXPECT_THROW(file->SkipToTag(35, 2), BinReadExcept) << c.what;
  }
}

TEST_F(SimlibFileTest, ArraysRoundTrip) {
  const std::string path = folder_ / "arrays.bin";
  {
    std::unique_ptr<SimlibFile> file(SimlibFile::Open(path.c_str(), SimlibFlag::write | SimlibFlag::binary));
    const float floats[] = {1.5f, -2.0f, 3.25f};
    const int ints[] = {7, -8};
    file->WriteArray(3, floats);
    file->WriteArray(2, ints);
    file->WriteArray(3, floats);
    // A count of 0 writes the four bytes of the count and no elements; that is the last 4 in the
    // size below.
    file->WriteArray(0, ints);
  }
  EXPECT_EQ(testsupport::ReadBytes(path).size(), 4u + 12 + 4 + 8 + 4 + 12 + 4);
  std::unique_ptr<SimlibFile> file(SimlibFile::Open(path.c_str(), SimlibFlag::read | SimlibFlag::binary));
  int count = 0;
  float* floats = nullptr;
  // Arrays come back in the order they were written. ReadArray allocates to the stored count and
  // the caller frees the result with delete[].
  file->ReadArray(&count, &floats);
  ASSERT_EQ(count, 3);
  EXPECT_EQ(floats[2], 3.25f);
  delete[] floats;
  int ints[2] = {};
  file->ReadCheckedArray(2, ints);
  EXPECT_EQ(ints[1], -8);
  float three[3];
  // The stored count is 3, and a count other than the one asked for throws instead of filling part
  // of the array.
  EXPECT_THROW(file->ReadCheckedArray(4, three), BinReadExcept);
}

TEST_F(SimlibFileTest, ArrayCountsBeyondTheFileFailWithoutHugeAllocations) {
  // The count claims about 8 GB of floats while 8 bytes follow. The call must throw before it sets
  // either output, so the caller has nothing to free.
  auto file = OpenBinary(BinaryItems().Int(0x7fffffff).Float(1).Float(2));
  int count = -1;
  float* array = nullptr;
  EXPECT_THROW(file->ReadArray(&count, &array), BinReadExcept);
  EXPECT_EQ(array, nullptr);
  EXPECT_EQ(count, -1);
  auto negative = OpenBinary(BinaryItems().Int(-1));
  EXPECT_THROW(negative->ReadArray(&count, &array), BinReadExcept);
}

TEST_F(SimlibFileTest, WritesFailOnAReadOnlyFile) {
  auto file = OpenBinary(BinaryItems().Int(1));
  EXPECT_EQ(file->Write("x", 1), -1);
  EXPECT_EQ(SimlibFile::LastError(), SimlibError::write);
  const int one = 1;
  // WriteArray has no result to return, so the failure that Write reports as -1 arrives as an
  // exception.
  EXPECT_THROW(file->WriteArray(1, &one), BinWriteExcept);
}

}  // namespace
