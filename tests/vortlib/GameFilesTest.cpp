// The file wrappers of the game code: making and opening files by disposition.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "TempFolder.h"
#include "platform/files/LowLevelFile.h"
#include "vortlib/entities/GameFiles.h"

namespace {

namespace fs = platform::fs;

// Every row runs the same call with read and write access and checks three things: whether a
// descriptor came back, whether the file exists afterwards, and what it holds. The old text
// separates the dispositions that keep a file from those that empty it: openAlways leaves "old",
// createAlways leaves "".
TEST(FileCreate, EachDispositionMakesOpensOrRefusesAsItSays) {
  struct Case {
    uint32_t disposition;
    bool exists;          // the file is there before the call, holding "old"
    bool opens;
    const char* content;  // what the file holds afterwards; null when it does not exist
  };
  // The rows with 0 and 6 name no disposition: the call must refuse them, leaving a present file
  // untouched and creating none where there was none.
  const Case cases[] = {
      {fs::CreateDisposition::createNew, false, true, ""},
      {fs::CreateDisposition::createNew, true, false, "old"},
      {fs::CreateDisposition::createAlways, false, true, ""},
      {fs::CreateDisposition::createAlways, true, true, ""},
      {fs::CreateDisposition::openExisting, false, false, nullptr},
      {fs::CreateDisposition::openExisting, true, true, "old"},
      {fs::CreateDisposition::openAlways, false, true, ""},
      {fs::CreateDisposition::openAlways, true, true, "old"},
      {fs::CreateDisposition::truncateExisting, false, false, nullptr},
      {fs::CreateDisposition::truncateExisting, true, true, ""},
      {0, true, false, "old"},
      {6, false, false, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("disposition " + std::to_string(c.disposition) + (c.exists ? ", file there" : ", no file"));
    // Declared inside the loop so that a save.dat made by one row can't be there for the next,
    // which may need it absent.
    const TempFolder folder;
    const std::string path = folder / "save.dat";
    if (c.exists) WriteFile(path, "old");
    const int descriptor = FileCreate(path.c_str(), fs::CreateAccess::read | fs::CreateAccess::write, 0, nullptr,
                                      c.disposition, 0, nullptr);
    EXPECT_EQ(descriptor >= 0, c.opens);
    if (descriptor >= 0) {
      EXPECT_TRUE(fs::CloseDescriptor(descriptor));
    }
    EXPECT_EQ(std::filesystem::exists(path), c.content != nullptr);
    if (c.content != nullptr) {
      EXPECT_EQ(ReadFile(path), c.content);
    }
  }
}

TEST(FileCreate, TheAccessAndTheReadOnlyAttributeHold) {
  const TempFolder folder;
  std::filesystem::create_directories(folder / "Campaign");
  // Folders separated by "\" and found without regard to case, as every game file name.
  const std::string name = folder.Path() + "\\CAMPAIGN\\Locked.dat";
  const int made = FileCreate(name.c_str(), fs::CreateAccess::write, 0, nullptr, fs::CreateDisposition::createNew,
                              fs::CreateAttribute::readOnly, nullptr);
  ASSERT_GE(made, 0);
  EXPECT_TRUE(fs::CloseDescriptor(made));
  // Spelled as the folder is on disk, so finding the file here shows that CAMPAIGN resolved to the
  // existing Campaign folder and the backslashes were taken as separators.
  const std::string path = folder / "Campaign/Locked.dat";
  ASSERT_TRUE(std::filesystem::exists(path));
  const auto permissions = std::filesystem::status(path).permissions();
  EXPECT_EQ(permissions & std::filesystem::perms::owner_write, std::filesystem::perms::none);

  WriteFile(folder / "plain.dat", "12345");
  const int reading = FileCreate((folder / "plain.dat").c_str(), fs::CreateAccess::read, 0, nullptr,
                                 fs::CreateDisposition::openExisting, 0, nullptr);
  ASSERT_GE(reading, 0);
  char bytes[8] = {};
  // Five bytes read from offset 1 leave four, fewer than the eight asked for. The zeroed buffer
  // then ends the string after "2345".
  EXPECT_EQ(fs::ReadAt(reading, 1, bytes, sizeof bytes), 4);
  EXPECT_EQ(std::string(bytes), "2345");
  EXPECT_TRUE(fs::CloseDescriptor(reading));
}

}  // namespace
