// Campaign data files: the folder of each kind, and names that would leave it.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "ResTestSupport.h"
#include "app/GlobalSettings.h"
#include "resmgr/CampFile.h"

namespace {

// The folders are a program-wide setting, so they are pointed at the scratch folder before ResInit
// and put back to defaults afterwards, lest another test see paths that were meant for this one.
class CampFileTest : public testing::Test {
 protected:
  void SetUp() override {
    gFolders.data = folder_.Path().string();
    gFolders.object = folder_ / "objects";
    gFolders.campaignSave = folder_ / "save";
    ASSERT_EQ(ResInit(nullptr), 1);
  }
  void TearDown() override {
    ResExit();
    gFolders = ProgramFolders{};
  }

  // Gives "(none)" when the open is refused, which keeps that apart from an empty file. Reads at
  // most 63 bytes.
  std::string ReadThrough(const char* name, const char* kind) {
    FILE* file = OpenCampFile(name, kind, "rb");
    if (file == nullptr) return "(none)";
    char text[64] = {};
    const size_t read = std::fread(text, 1, sizeof text - 1, file);
    CloseCampFile(file);
    return std::string(text, read);
  }

  restest::ScratchFolder folder_;
};

TEST_F(CampFileTest, EachKindOpensInItsFolder) {
  const struct {
    const char* name;
    const char* kind;
    const char* folder;
  } cases[] = {
      {"Vortan4", "ct", "objects"}, {"Vortan4", "UCD", "objects"}, {"Vortan4", "rwd", "objects"},
      {"Vortan4", "UI", "objects"}, {"save1", "cmp", "save"},       {"save1", "wth", "save"},
      {"save1", "POL", "save"},     {"visid", "map", "save"},       {"Rack", "dat", "save"},
      {"lastflt", "acm", "save"},
  };
  for (const auto& c : cases) {
    const std::string file = std::string(c.name) + "." + c.kind;
    // Each file holds its own name and exists in the expected folder only, so reading it back
    // shows that the right folder was chosen.
    restest::WriteFile(folder_ / (std::string(c.folder) + "/" + file), file);
    EXPECT_EQ(ReadThrough(c.name, c.kind), file) << file;
  }
  // "cmp" is the one kind compared exactly: "CMP" is an ordinary campaign-folder kind.
  EXPECT_EQ(CampFileFolder("cmp"), gFolders.campaignSave);
  EXPECT_EQ(CampFileFolder("Ucd"), gFolders.object);
}

TEST_F(CampFileTest, MissingFilesAndNamesLeavingTheFolderGiveNothing) {
  EXPECT_EQ(ReadThrough("absent", "ct"), "(none)");
  // The file really exists, one level above the object folder, so the refusal below is not due to
  // a missing file.
  restest::WriteFile(folder_ / "secret.ct", "secret");
  EXPECT_EQ(ReadThrough("..\\secret", "ct"), "(none)");
  EXPECT_EQ(ReadThrough("/etc/passwd", "ct"), "(none)");
}

TEST_F(CampFileTest, WritingCreatesTheFileInItsFolder) {
  // Opening for writing makes the file but not its folder, and the fixture does not create one.
  std::filesystem::create_directories(folder_ / "save");
  FILE* file = OpenCampFile("lastflt", "acm", "wb");
  ASSERT_NE(file, nullptr);
  std::fputs("log", file);
  CloseCampFile(file);
  EXPECT_EQ(ReadThrough("lastflt", "acm"), "log");
}

}  // namespace
