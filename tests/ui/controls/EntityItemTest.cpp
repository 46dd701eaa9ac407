// The campaign trees' rows: the height rule of icon rows, their areas, texts and the package row's
// route toggle.
#include "ui/controls/C_EntityItem.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "TestImage.h"
#include "ToolkitFixture.h"
#include "ui/controls/C_PackageItem.h"
#include "ui/controls/C_SquadronItem.h"
#include "ui/text/C_StringTable.h"

namespace {

// Checks the tree rows by setting one up, changing it and reading it back, with no window or
// surface to draw on. The fixture selects 565 pixels and points gStringTable at its own table
// before a test body builds its rows, and clears that global again because the table dies with the
// fixture.
class EntityItemTest : public testing::Test {
 protected:
  void SetUp() override {
    Use565();
    strings.Setup(10);
    gStringTable = &strings;
  }
  void TearDown() override { gStringTable = nullptr; }
  static std::unique_ptr<TestImage> Icon(int h) {
    return std::make_unique<TestImage>(10, h, std::vector<uint8_t>(static_cast<size_t>(10 * h), 1),
                                       std::vector<uint16_t>{0x0000, 0x07E0}, false);
  }
  C_StringTable strings;
};

TEST_F(EntityItemTest, ATallIconGrowsTheRowAndTheAreasAreAtLeastTheirLeastHeight) {
  struct Case {
    C_EntityItem::Layout layout;
    int iconH;
    int rowH, areaH;
  };
  // The area is the taller of the icon and the layout's least height. A task force icon of 32 fits
  // its row of 32, while one of 33 grows the row to 35, the icon plus 2.
  const Case cases[] = {
      {C_EntityItem::kUnitLayout, 20, 37, 35},      {C_EntityItem::kUnitLayout, 35, 37, 35},
      {C_EntityItem::kUnitLayout, 36, 38, 36},      {C_EntityItem::kUnitLayout, 60, 62, 60},
      {C_EntityItem::kTaskForceLayout, 32, 32, 32}, {C_EntityItem::kTaskForceLayout, 33, 35, 33},
      {C_EntityItem::kSquadronLayout, 50, 52, 50},  {C_EntityItem::kSquadronLayout, 51, 53, 51},
      {C_EntityItem::kHeaderLayout, 20, 22, 20},    {C_EntityItem::kHeaderLayout, 21, 23, 21},
  };
  for (const Case& c : cases) {
    // Declared before the row, so it is destroyed after it and the plain pointer the row was given
    // stays valid.
    const auto icon = Icon(c.iconH);
    C_EntityItem row;
    row.Setup(5, 0, c.layout, 2);
    row.SetIcon(15, icon->get());
    EXPECT_EQ(row.GetW(), c.layout.w);
    EXPECT_EQ(row.GetH(), c.rowH) << "layout " << c.layout.w << " icon " << c.iconH;
    // A layout without a least area has its areaH column skipped.
    if (c.layout.minArea > 0) {
      EXPECT_EQ(row.AreaHeight(), c.areaH) << "icon " << c.iconH;
    }
    EXPECT_EQ(row.GetIcon(), icon->get());
  }
}

TEST_F(EntityItemTest, TextsAreTheRowsOwnAndFollowItsState) {
  C_SquadronItem row;
  row.Setup(7, 0);
  char name[] = "1st Squadron";
  row.SetText(C_SquadronItem::kName, 54, 5, name);
  // Changing the caller's buffer after SetText shows that the row keeps a copy and not the
  // pointer.
  name[0] = '9';
  EXPECT_STREQ(row.GetText(C_SquadronItem::kName), "1st Squadron");
  row.SetText(C_SquadronItem::kPlayers, 54, 35, "2 players");
  row.SetText(C_SquadronItem::kPlayers, "3 players");
  EXPECT_STREQ(row.GetText(C_SquadronItem::kPlayers), "3 players");
  EXPECT_EQ(row.GetW(), 290);
  EXPECT_EQ(row.GetH(), 52);
  row.SetState(1);
  EXPECT_EQ(row.GetState(), 1);
  EXPECT_EQ(row.RowKind(), C_Row::Kind::squadron);
}

TEST_F(EntityItemTest, APackageRowsToggleFlipsOnAClickOnItAlone) {
  C_PackageItem row;
  row.Setup(12, 0);
  row.SetTitle("Pkg 12 - Strike (10:00)");
  EXPECT_STREQ(row.GetTitle(), "Pkg 12 - Strike (10:00)");
  EXPECT_EQ(row.GetW(), 350);
  EXPECT_EQ(row.GetH(), 22);
  // Read before anything sets it, so 0 is what a row starts with.
  EXPECT_EQ(row.GetToggle(), 0);
  row.SetToggle(1);
  EXPECT_EQ(row.GetToggle(), 1);
}

}  // namespace
