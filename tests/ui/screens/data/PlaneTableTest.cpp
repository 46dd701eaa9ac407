// The plane table: the built-in table written out and read back, malformed and empty files, the
// look-ups and the list and menu marking.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "TempFolder.h"
#include "app/GlobalSettings.h"
#include "resmgr/CampFile.h"
#include "resmgr/ResMgr.h"
#include "ui/controls/C_ListBox.h"
#include "ui/screens/data/PlaneTable.h"
#include "ui/toolkit/C_Button.h"
#include "ui/toolkit/C_PopupMenu.h"

namespace {

// The plane table is kept globally and loaded by the first look-up that needs it. Unloading before
// and after each test makes that look-up read this test's folder and keeps its table from the next
// test.
class PlaneTableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gFolders.data = folder_.Path();
    gFolders.campaignSave = folder_ / "save";
    std::filesystem::create_directories(folder_ / "save");
    ASSERT_EQ(ResInit(nullptr), 1);
    UnloadTEPlanes();
  }
  void TearDown() override {
    UnloadTEPlanes();
    ResExit();
    gFolders = ProgramFolders{};
  }
  std::string ListFile() const { return CampFileFolder("lst") + "/teplanes.lst"; }
  // The stream is a temporary, so it is closed and its text is on file when the statement ends,
  // before a look-up can read it.
  void WriteList(const std::string& text) const { std::ofstream(ListFile()) << text; }
  TempFolder folder_;
};

TEST_F(PlaneTableTest, WithoutAFileTheBuiltInTableIsUsedAndWrittenOut) {
  // This look-up triggers the load. It finds no file, falls back on the built-in table and writes
  // that out.
  EXPECT_EQ(FindPlaneIndex(21148), 20);
  EXPECT_TRUE(PlaneTableIsBuiltIn());
  EXPECT_TRUE(kBuiltInPlanes[20].Allowed());
  std::ifstream written(ListFile());
  ASSERT_TRUE(written.good());
  std::string header, first;
  std::getline(written, header);
  std::getline(written, first);
  EXPECT_EQ(header, "// Type SubType Specific UnitSubType    ID text UnitIcon PlayerAllowed");
  EXPECT_EQ(first, "      0       0        0           0 21101    0        0 0");

  // Without the unload the built-in table would stay in use and the written file would never be
  // read.
  UnloadTEPlanes();
  LoadTEPlanes();
  EXPECT_FALSE(PlaneTableIsBuiltIn()) << "read from the file now";
  int rows = 0;
  // An ID of 0 ends the table. Type cannot serve for that, as the very first row has Type 0 and
  // the ID 21101.
  for (const PlaneEntry* row = PlaneTable(); row->ID != 0; ++row, ++rows) {
    SCOPED_TRACE(rows);
    EXPECT_EQ(row->ID, kBuiltInPlanes[rows].ID);
    EXPECT_EQ(row->Specific, kBuiltInPlanes[rows].Specific);
    EXPECT_EQ(row->UnitIcon, kBuiltInPlanes[rows].UnitIcon);
    EXPECT_EQ(row->PlayerAllowed, kBuiltInPlanes[rows].PlayerAllowed);
  }
  // Guards the loop above, which would also pass on a table that ended too early.
  EXPECT_EQ(rows, 47);
}

TEST_F(PlaneTableTest, AMalformedOrEmptyFileGivesTheBuiltInTable) {
  // The second row of the first file breaks off after five of eight numbers. One bad row rejects
  // the whole file: had the good row been kept, 21148 would be found at 0 instead of 20.
  const char* const files[] = {
      "# planes\n1 7 3 9 21148 57 10065 1\n1 7 3 9 21149\n",
      "# nothing but comments\n// and a header\n\n",
  };
  for (const char* text : files) {
    SCOPED_TRACE(text);
    // The previous pass left a table loaded, which would hide the new file.
    UnloadTEPlanes();
    WriteList(text);
    EXPECT_EQ(FindPlaneIndex(21148), 20);
    EXPECT_TRUE(PlaneTableIsBuiltIn());
  }
}

TEST_F(PlaneTableTest, LookUpsStartAtRowZeroAndGoPastAType0Row) {
  WriteList("// planes\n"
            "1 7 3 9 21148 57 10065 1\n"
            "1 6 14 8 21142 53 10090 0\n"
            "0 0 0 0 21300 0 0 0\n"
            "5 3 5 14 21193 69 10095 1\n");
  EXPECT_EQ(FindPlaneIndex(21148), 0) << "a real plane in row 0 is found";
  EXPECT_EQ(FindPlaneIndex(21193), 3) << "past the Type 0 row";
  // An unknown ID gives 0 as well, so the result alone does not tell a miss from a hit in row 0.
  EXPECT_EQ(FindPlaneIndex(99), 0);

  C_PopupMenu menu;
  for (int32_t id : {21148, 21142, 21193}) ASSERT_EQ(menu.AddItem(id, 0, "plane", 0), 1);
  static int calls = 0;
  HookupPlaneMenuItems(&menu, [](int32_t, int16_t, C_PopupMenu*) { ++calls; });
  EXPECT_NE(menu.FindItem(21148)->callback, nullptr) << "row 0 gets its callback";
  EXPECT_NE(menu.FindItem(21193)->callback, nullptr);
  // Bit 2 of an item's flags follows the last column of the plane's row: 1 for 21148 and 21193, 0
  // for 21142. The list box below is marked by the same rule.
  MarkPlaneMenuItems(&menu);
  EXPECT_NE(menu.FindItem(21148)->flags & 2u, 0u);
  EXPECT_EQ(menu.FindItem(21142)->flags & 2u, 0u);
  EXPECT_NE(menu.FindItem(21193)->flags & 2u, 0u);

  C_ListBox list;
  list.SetFlags(C_ListBox::kDefaultFlags);
  list.AddItem(21148, 80, "Viper");
  list.AddItem(21142, 80, "Fulcrum");
  MarkPlayerAllowedPlanes(&list);
  EXPECT_NE(list.GetItem(21148)->GetFlags() & 2u, 0u);
  EXPECT_EQ(list.GetItem(21142)->GetFlags() & 2u, 0u);
}

}  // namespace
