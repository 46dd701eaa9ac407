// Data files and images read from a zip archive (made by Info-ZIP's zip, stored and deflated)
// give exactly what the same files give loose on disk.
#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "BinaryItems.h"
#include "ExternalTool.h"
#include "TempFolder.h"
#include "datafile/ImageFile.h"
#include "datafile/KeywordFile.h"
#include "datafile/SimlibFile.h"
#include "resmgr/ResMgr.h"

namespace {

// The keyword table reaches these fields by byte offset. Reading an array item fills both values
// and count: three floats in the file leave count at 3.
struct Record {
  int count;
  float* values;
  float rate;
  char* name;
};

// The numbers 1, 2 and 3 are the tags by which the binary file names the same fields, so they must
// match the fixture: Head(2, 2) introduces rate and Head(1, 0x800002) introduces values. An array
// row also gives the offset of its count, the other rows give -1, and the null row ends the table.
const KeywordRow kRows[] = {
    {"values", 1, KeywordType::realArray, offsetof(Record, values), offsetof(Record, count), ""},
    {"rate", 2, KeywordType::real, offsetof(Record, rate), -1, "0.7"},
    {"name", 3, KeywordType::text, offsetof(Record, name), -1, "none"},
    {nullptr, 0, 0, 0, 0, nullptr}};

// Zeroing the base first keeps the destructor valid for fields the file never mentions, such as
// values in the text file and name in the binary one. The class adds no data members and no
// virtual functions, so the offsets into Record hold for it too.
struct OwnedRecord : Record {
  OwnedRecord() : Record{} {}
  ~OwnedRecord() {
    FreeKeywordStrings(this, kRows);
    delete[] values;
  }
};

// The text mixes both comment marks, CRLF line ends, a blank line and a double space after a
// keyword; none of these may show up in the parsed values.
const char* const kText = "; sample data\r\nrate 7.5\r\n# comment\r\nname  long range set\r\n\r\n";

// The files sit loose in src/ and, zipped with the given zip options, in an archive mounted at
// mnt/ (a registered folder that is otherwise empty).
class ArchiveRead : public testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    const std::string src = folder_ / "src";
    std::filesystem::create_directories(src);
    std::filesystem::create_directories(folder_ / "mnt");
    testsupport::WriteText(src + "/aux.dat", kText);
    // Rate comes first and takes 12 bytes (tag, type, value), so a search for tag 1 has something
    // to pass over.
    testsupport::WriteBytes(src + "/aux.brd",
                            BinaryItems().Head(2, 2).Float(2.5f).Head(1, 0x800002).Floats({1, 2, 3}).Bytes());
    std::vector<uint32_t> palette(256, 0x00102030);
    testsupport::WriteBytes(src + "/pic.apl", EncodeAplImage(4, 3, palette, std::vector<uint8_t>(12, 9)));
    testsupport::RunTool("convert -size 7x5 gradient:red-blue -type Palette '" + src + "/pic.gif'");
    // Changing into src first stores bare names in the archive, which is why its entries appear
    // directly under mnt/ once attached.
    testsupport::RunTool("cd '" + src + "' && zip -q " + GetParam() + " '" + folder_ / "data.zip" +
                         "' aux.dat aux.brd pic.apl pic.gif");
    ResInit(nullptr);
    ASSERT_EQ(ResCreatePath((folder_ / "src").c_str(), false), 1);
    ASSERT_EQ(ResAddPath((folder_ / "mnt").c_str(), false), 1);
    ASSERT_GE(ResAttach((folder_ / "mnt").c_str(), (folder_ / "data.zip").c_str(), false), 0);
  }
  // This runs even if an assertion in SetUp failed, and before folder_ is destroyed.
  void TearDown() override { ResExit(); }

  std::string Loose(const char* name) const { return folder_ / ("src/" + std::string(name)); }
  std::string Archived(const char* name) const { return folder_ / ("mnt/" + std::string(name)); }

  TempFolder folder_;
};

TEST_P(ArchiveRead, TextKeywordFileAndLines) {
  for (const std::string& path : {Loose("aux.dat"), Archived("aux.dat")}) {
    std::unique_ptr<SimlibFile> file(SimlibFile::OpenFromArchive(path.c_str(), SimlibFlag::read));
    ASSERT_NE(file, nullptr) << path;
    OwnedRecord record;
    EXPECT_TRUE(ParseKeywordFile(&record, kRows, file.get()));
    EXPECT_EQ(record.rate, 7.5f) << path;
    EXPECT_STREQ(record.name, "long range set") << path;
  }
  std::unique_ptr<SimlibFile> file(SimlibFile::Open(Archived("aux.dat").c_str(), SimlibFlag::read));
  ASSERT_NE(file, nullptr);
  std::vector<std::string> tokens;
  // The comments yield no tokens, so the text holds six; the seventh call is past the end and
  // gives the last token again.
  for (int i = 0; i < 7; ++i) tokens.emplace_back(file->GetNext());
  EXPECT_EQ(tokens, (std::vector<std::string>{"rate", "7.5", "name", "long", "range", "set", "set"}));
  EXPECT_TRUE(file->AtEOF());
}

TEST_P(ArchiveRead, BinaryKeywordFileAndTags) {
  for (const std::string& path : {Loose("aux.brd"), Archived("aux.brd")}) {
    std::unique_ptr<SimlibFile> file(SimlibFile::OpenFromArchive(path.c_str(), SimlibFlag::read | SimlibFlag::binary));
    ASSERT_NE(file, nullptr) << path;
    OwnedRecord record;
    EXPECT_TRUE(ReadBinaryKeywordFile(&record, kRows, file.get())) << path;
    EXPECT_EQ(record.rate, 2.5f);
    ASSERT_EQ(record.count, 3);
    EXPECT_EQ(record.values[2], 3.f);
  }
  std::unique_ptr<SimlibFile> file(
      SimlibFile::OpenFromArchive(Archived("aux.brd").c_str(), SimlibFlag::read | SimlibFlag::binary));
  file->SkipToTag(1, 0x800002);
  float values[3];
  // The array's own count is consumed here as well: taking the bytes after the tag directly as
  // floats would put 1 in values[1], not 2.
  file->ReadCheckedArray(3, values);
  EXPECT_EQ(values[1], 2.f);
}

TEST_P(ArchiveRead, ImagesDecodeAlike) {
  for (const char* name : {"pic.apl", "pic.gif"}) {
    std::vector<uint8_t> pixels[2];
    std::vector<uint32_t> palettes[2];
    const std::string paths[2] = {Loose(name), Archived(name)};
    for (int i = 0; i < 2; ++i) {
      ImageFile image;
      image.SetType(ImageFileTypeFromName(name));
      ASSERT_EQ(image.Open(paths[i].c_str()), 1) << paths[i];
      ASSERT_EQ(image.ReadAll(), 1);
      ASSERT_EQ(image.Decode(), ImageResult::ok) << paths[i];
      pixels[i] = image.TakePixels();
      palettes[i] = image.TakePalette();
    }
    // Two empty results would also compare equal, so one side must be shown to hold pixels.
    EXPECT_FALSE(pixels[0].empty());
    EXPECT_EQ(pixels[0], pixels[1]) << name;
    EXPECT_EQ(palettes[0], palettes[1]) << name;
  }
}

// Without the direct fall-back only the resource manager opens: a name of a registered folder
// that is neither loose nor archived fails, while a folder it does not know still reaches the
// disk through the resource manager's own fall-back.
TEST_P(ArchiveRead, OpenFromArchiveUsesTheResourceManagerOnly) {
  EXPECT_EQ(SimlibFile::OpenFromArchive(Archived("absent.dat").c_str(), SimlibFlag::read), nullptr);
  EXPECT_EQ(SimlibFile::LastError(), SimlibError::notFound);
  testsupport::WriteText(folder_ / "unregistered.dat", "rate 1\n");
  // The temporary unique_ptr owns the opened file and releases it at the end of the statement.
  EXPECT_NE(std::unique_ptr<SimlibFile>(
                SimlibFile::OpenFromArchive((folder_ / "unregistered.dat").c_str(), SimlibFlag::read)),
            nullptr);
}

INSTANTIATE_TEST_SUITE_P(Zip, ArchiveRead, testing::Values("-0", "-9"),
                         [](const testing::TestParamInfo<const char*>& info) {
                           // Test names may hold only letters, digits and underscores, so the raw
                           // option "-0" cannot serve as one.
                           return std::string(info.param) == "-0" ? "Stored" : "Deflated";
                         });

}  // namespace
