/*
 * Checks the pure string functions that turn file names into the manager's backslash form, without
 * touching the disk. Tables of names cover drive paths, rooted paths and this platform's slashes,
 * including names that must be refused.
 */
#include "resmgr/ResPath.h"

#include "resmgr/ResMgr.h"

#include <gtest/gtest.h>

namespace respath = platform::respath;

TEST(ResPath, NormalisesAgainstTheFirstFolderOfTheSearchOrder) {
  struct Case {
    const char* name;
    const char* base;
    const char* expected;  // null: normalisation fails
  } const cases[] = {
      {"..\\x", "C:\\a\\b\\", "C:\\a\\x"},
      {"..", "C:\\a\\b\\", "C:\\a\\"},
      {"..\\..\\..\\x", "C:\\a\\b\\", "C:\\x"},
      {"\\rooted\\f.txt", "C:\\a\\b\\", "C:\\rooted\\f.txt"},
      {"sub\\f.txt", "C:\\a\\b\\", "C:\\a\\b\\sub\\f.txt"},
      {".\\f.txt", "C:\\a\\b\\", "C:\\a\\b\\f.txt"},
      {"d:\\other\\f.txt", "C:\\a\\", "d:\\other\\f.txt"},
      {"d:\\x\\..\\f.txt", "C:\\a\\", "d:\\x\\..\\f.txt"},  // ".." past the first component stays
      {"ab:c", "C:\\a\\", nullptr},
      {"sub\\f.txt", "", "\\sub\\f.txt"},
      // This platform's file tree.
      {"/home/me/data/f.txt", "\\work\\", "\\home\\me\\data\\f.txt"},
      {"../Art/x.gif", "\\home\\me\\data\\Zips\\", "\\home\\me\\data\\Art\\x.gif"},
      {"..\\..\\..\\..\\x", "\\home\\me\\", "\\x"},
      {"sub/f.txt", "\\home\\me\\", "\\home\\me\\sub\\f.txt"},
  };
  for (const Case& c : cases) {
    const std::optional<std::string> result = respath::Normalise(c.name, c.base);
    // A refused name has no value to compare, so this case is split off before the result is
    // dereferenced.
    if (c.expected == nullptr) {
      EXPECT_FALSE(result) << c.name;
    } else {
      ASSERT_TRUE(result) << c.name;
      EXPECT_EQ(*result, c.expected) << c.name << " against " << c.base;
    }
  }
}

TEST(ResPath, NamesThatClimbOutOfTheDataFolder) {
  // Whole components are judged, not the place the name resolves to: "a/../b" would end up inside
  // the folder and still counts as climbing out.
  for (const char* name : {"..", "..\\x", "a\\..\\..\\x", "a/../b", "\\etc\\passwd", "/etc/passwd", "c:\\x", "x:y"}) {
    EXPECT_TRUE(respath::ClimbsOut(name)) << name;
  }
  // Two dots matter only as a complete component, so "..x", "x.." and "..b" are ordinary names.
  for (const char* name : {"x", "a\\b.txt", "a/b/c", ".\\x", "..x", "x..", "a\\..b\\c", "*objects\\f.dat"}) {
    EXPECT_FALSE(respath::ClimbsOut(name)) << name;
  }
}

TEST(ResPath, SplitsAtTheLastBackslashAndKnowsDrives) {
  const respath::Split split = respath::SplitName("\\data\\maps\\a.dat");
  // The folder keeps its closing backslash, so folder and file joined give the name back.
  EXPECT_EQ(split.folder, "\\data\\maps\\");
  EXPECT_EQ(split.file, "a.dat");
  EXPECT_EQ(respath::SplitName("bare").folder, "");
  // The index counts from A = 0 in either case: c is 2, Z is 25.
  EXPECT_EQ(respath::DriveIndexOf("c:\\x"), 2);
  EXPECT_EQ(respath::DriveIndexOf("Z:\\x"), 25);
  EXPECT_EQ(respath::DriveIndexOf("\\home\\x"), kResFileTreeDrive);
  EXPECT_EQ(respath::Native("\\home\\me\\x"), "/home/me/x");
}
