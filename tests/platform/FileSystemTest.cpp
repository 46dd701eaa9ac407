/*
 * Checks that paths written with backslashes and in any case reach the right files on a disk whose
 * names are case-sensitive. ResolvePath is tested directly, and then opening, replacing, listing
 * and existence checks are given misspelled paths to show that they find the same entries. The
 * tests that write work in a temporary folder of their own. One of them also changes the current
 * directory, which belongs to the whole process, and has to put it back.
 */
#include "platform/files/FileSystem.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "TempFolder.h"

namespace {
// The stream is a temporary, so the file is written and closed by the time this returns.
void Touch(const std::string& path, const std::string& text = "x") { std::ofstream(path) << text; }
}  // namespace

TEST(FileSystem, BackslashesSeparateFolders) {
  EXPECT_EQ(platform::fs::NativePath("a\\b/c\\d.txt"), "a/b/c/d.txt");
}

TEST(FileSystem, NamesAreFoundWithoutRegardToCase) {
  TempFolder root;
  platform::fs::CreateDirectory(root / "Terrain");
  Touch(root / "Terrain/theater.map", "map");
  struct Case {
    std::string asked;
    std::string found;
  };
  // Parts that exist take their spelling from the disk, and parts that do not keep the spelling
  // asked for. So terrain\missing.txt becomes Terrain/missing.txt, while nothing of nofolder\x.txt
  // changes but the separator.
  const Case cases[] = {
      {root.Path() + "\\terrain\\Theater.MAP", root / "Terrain/theater.map"},
      {root.Path() + "/TERRAIN/theater.map", root / "Terrain/theater.map"},
      {root.Path() + "/Terrain/THEATER.map", root / "Terrain/theater.map"},  // only the file spelled otherwise
      {root.Path() + "\\terrain\\missing.txt", root / "Terrain/missing.txt"},  // a file about to be created
      {root.Path() + "\\nofolder\\x.txt", root / "nofolder/x.txt"},
  };
  for (const auto& c : cases) EXPECT_EQ(platform::fs::ResolvePath(c.asked), c.found) << c.asked;
  FILE* file = platform::fs::OpenFile(root.Path() + "\\TERRAIN\\THEATER.MAP", "rt");
  ASSERT_NE(file, nullptr);
  // Zero-filled, so the three bytes read below form a terminated string.
  char text[8] = {};
  EXPECT_EQ(std::fread(text, 1, 3, file), 3u);
  EXPECT_STREQ(text, "map");
  std::fclose(file);
}

TEST(FileSystem, AFileReplacedOnDiskIsTheNewOneOrTheOldOne) {
  TempFolder root;
  Touch(root / "Save.cam", "old");
  const std::string bytes = "new archive";
  // Spelled otherwise, the existing file is the one replaced.
  ASSERT_TRUE(platform::fs::ReplaceFileOnDisk(root.Path() + "\\SAVE.CAM", ".tmp", bytes.data(), bytes.size()));
  std::ifstream in(root / "Save.cam");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), bytes);
  EXPECT_FALSE(platform::fs::FileExists(root / "Save.cam.tmp"));
  // One entry means that neither a second file named SAVE.CAM nor the temporary one was left
  // beside Save.cam.
  EXPECT_EQ(platform::fs::ListDirectory(root.Path()).size(), 1u);
  // A folder that does not exist takes nothing and leaves nothing behind.
  EXPECT_FALSE(platform::fs::ReplaceFileOnDisk(root / "none/Save.cam", ".tmp", bytes.data(), bytes.size()));
  EXPECT_EQ(platform::fs::ListDirectory(root.Path()).size(), 1u);
}

TEST(FileSystem, FoldersAreMadeListedAndMadeCurrent) {
  TempFolder root;
  EXPECT_TRUE(platform::fs::CreateDirectory(root / "Debrief"));
  // A folder that exists in another case counts as success.
  EXPECT_TRUE(platform::fs::CreateDirectory(root.Path() + "\\debrief"));  // already there, in another case
  Touch(root / "Debrief/a.txt");
  const auto entries = platform::fs::ListDirectory(root / "debrief");
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].name, "a.txt");
  EXPECT_FALSE(entries[0].isDirectory);

  const std::string before = platform::fs::GetCurrentDirectory();
  ASSERT_TRUE(platform::fs::SetCurrentDirectory(root.Path()));
  // Relative paths are matched without regard to case as well, starting from the current
  // directory.
  EXPECT_TRUE(platform::fs::FileExists("DEBRIEF\\A.TXT"));
  EXPECT_TRUE(platform::fs::DirectoryExists("debrief"));
  // Restored before the temporary folder goes, or later tests would run in a directory that no
  // longer exists.
  platform::fs::SetCurrentDirectory(before);
}

TEST(FileSystem, ModuleFolderIsTheFolderOfTheRunningProgram) {
  const std::string file = platform::fs::ModuleFileName();
  ASSERT_FALSE(file.empty());
  EXPECT_EQ(file.substr(0, platform::fs::ModuleFolder().size()), platform::fs::ModuleFolder());
  EXPECT_TRUE(platform::fs::FileExists(file));
}
