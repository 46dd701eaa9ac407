// The information windows' rules: squadron patches and pilot pictures, the pilot order, the
// levels the squadron window shows, the ground unit window's ratings, separator, strength bar and
// vehicle table, and the reconnaissance entries' texts.
#include <gtest/gtest.h>

#include <vector>

#include "campaign/core/CampaignScreens.h"
#include "ui/controls/C_ReconItem.h"
#include "ui/controls/C_TreeList.h"
#include "ui/resources/ToolkitSymbols.h"
#include "ui/screens/campaign/CampaignInfoWindows.h"
#include "ui/text/C_StringTable.h"
#include "ui/toolkit/C_Button.h"

namespace {

// The result is an index from 0, and 50 stands for a number that is not in the table, 0 included.
// Adding it to 70001 gives the picture's id: 161 is found at 49 and gives 70050, while 999 is not
// found and gives 70051.
TEST(SquadronPatch, TheNumberFindsItsFirstPlaceAndAnUnknownOneTheSparePatch) {
  struct Case {
    uint16_t number, patch;
  };
  for (const Case& c : {Case{4, 0}, Case{8, 2}, Case{35, 10}, Case{161, 49}, Case{80, 48}, Case{5, 50}, Case{0, 50}}) {
    EXPECT_EQ(GetSquadronPatch(c.number), c.patch) << c.number;
  }
  EXPECT_EQ(70001 + GetSquadronPatch(161), 70050);
  EXPECT_EQ(70001 + GetSquadronPatch(999), 70051);
}

// The counters run from the program's start: this test is the only one that takes pictures.
TEST(PilotPicture, EachGroupOfVoicesTakesItsPicturesInTurn) {
  std::vector<int> other;
  // The voices 0, 1 and 2 share one counter. It starts at picture 32 and has 79 pictures, so call
  // 79 gives 32 + 78 = 110 and call 80 is back at 32.
  for (int call = 1; call <= 80; ++call) other.push_back(PickPilotPicture(call % 3));
  EXPECT_EQ(other.front(), 32);
  EXPECT_EQ(other[78], 110) << "the 79th call";
  EXPECT_EQ(other[79], 32) << "the 80th starts again";
  std::vector<int> fours;
  // Voices 4 and 6 share a second counter over pictures 1 to 31, which the 80 calls above have not
  // moved.
  for (int call = 1; call <= 32; ++call) fours.push_back(PickPilotPicture(call % 2 == 0 ? 4 : 6));
  EXPECT_EQ(fours.front(), 1);
  EXPECT_EQ(fours[30], 31);
  EXPECT_EQ(fours[31], 1) << "the 32nd call";
}

// Texts 300 to 306 hold the ranks from lowest to highest, so a rank's index is its text id minus
// 300. The string table pointer is global and is cleared before the table goes away with the
// fixture.
class PilotRankTest : public ::testing::Test {
 protected:
  void SetUp() override {
    strings.Setup(400);
    const char* ranks[] = {"2nd Lt", "1st Lt", "Capt", "Maj", "Lt Col", "Col", "Brig Gen"};
    for (int r = 0; r < 7; ++r) strings.SetString(300 + r, ranks[r]);
    gStringTable = &strings;
  }
  void TearDown() override { gStringTable = nullptr; }
  C_StringTable strings;
};

TEST_F(PilotRankTest, TheRankComesFromTheNameAndOrdersTheList) {
  EXPECT_EQ(PilotRankIndex("Maj Kim"), 3);
  EXPECT_EQ(PilotRankIndex("Col Park"), 5);
  // Index 0 is also that of "2nd Lt", so a name without a rank sorts together with the lowest
  // rank.
  EXPECT_EQ(PilotRankIndex("Sergeant Lee"), 0) << "no rank text: lowest";
  C_TreeList tree;
  tree.Setup(13118, C_TYPE_NORMAL);
  tree.SetSortType(3);
  tree.SetSortCallback(ComparePilotRank);
  int32_t id = 1;
  for (const char* name : {"Capt baker", "Sergeant Lee", "Col Park", "Capt Adams", "Maj Kim"}) {
    auto* button = new C_Button();
    button->Setup(id, C_TYPE_CUSTOM, 0, 0);
    button->SetText(0, name);
    // The rank is stored with the button, at the user number that goes with ComparePilotRank.
    button->SetUserNumber(20, PilotRankIndex(name));
    tree.AddItem(tree.GetRoot(), tree.CreateItem(id++, C_TYPE_ITEM, button));
  }
  std::vector<std::string> order;
  for (C_TreeList::Item* item = tree.GetRoot(); item != nullptr; item = item->next) {
    order.push_back(static_cast<C_Button*>(item->control)->GetText(0));
  }
  // Higher ranks come first. The two captains were added with baker before Adams, so their order
  // here comes from the names and not from the order of adding.
  EXPECT_EQ(order, (std::vector<std::string>{"Col Park", "Maj Kim", "Capt Adams", "Capt baker", "Sergeant Lee"}));
  tree.Cleanup();
}

TEST(SquadronWindowRules, LevelsAndTexts) {
  // Stores at or above the class's standard stock show the highest level.
  struct Stores {
    int32_t s, t, item;
  };
  // A stock of 0 of 0 counts as full, so an empty standard stock needs no division. Below the
  // standard, 70, 35, 20 and 10 percent fall in four different levels, the first of them the same
  // as full.
  for (const Stores& c : {Stores{10, 10, 13504}, Stores{30, 10, 13504}, Stores{0, 0, 13504}, Stores{35, 100, 13505},
                          Stores{20, 100, 13506}, Stores{10, 100, 13507}, Stores{70, 100, 13504}}) {
    EXPECT_EQ(StoresLevelItem(c.s, c.t), c.item) << c.s << " of " << c.t;
  }
  EXPECT_EQ(PilotLevelItem(24), 13524);
  EXPECT_EQ(PilotLevelItem(25), 13523);
  EXPECT_EQ(PilotLevelItem(36), 13523);
  EXPECT_EQ(PilotLevelItem(37), 13522);
  EXPECT_EQ(PilotRatingText(0, true), 299);
  EXPECT_EQ(PilotRatingText(50, false), 296);
  EXPECT_EQ(PilotRatingText(100, false), 298);
  EXPECT_EQ(SquadronShortName("36th Tactical Fighter"), "TACTICAL FIGHTER");
}

TEST(UnitWindowRules, RatingsSeparatorAndBar) {
  struct Rating {
    int levels, value, maximum, rating;
  };
  // The bottom of the range rates 1 and the maximum rates the number of levels. A negative value
  // rates 0, and with no levels at all the result is still 1.
  for (const Rating& c : {Rating{4, 50, 100, 3}, Rating{4, 100, 100, 4}, Rating{4, 0, 100, 1}, Rating{5, 40, 40, 5},
                          Rating{5, 0, 40, 1}, Rating{5, -10, 40, 0}, Rating{0, 5, 100, 1}, Rating{5, 3, 4, 5}}) {
    EXPECT_EQ(UnitRating(c.levels, c.value, c.maximum), c.rating) << c.value << "/" << c.maximum;
  }
  // Experience bytes 100, 60 and 50 as the window rates them.
  EXPECT_EQ(UnitRating(5, 100 - 60, 40), 5);
  // The window rates experience above 60 on a range of 40: 100 gives 40 of 40 and the top rating,
  // 60 gives 0 and rating 1, and 50 gives -10 and rating 0.
  EXPECT_EQ(UnitRating(5, 60 - 60, 40), 1);
  EXPECT_EQ(UnitRating(5, 50 - 60, 40), 0);
  EXPECT_STREQ(OrdersSeparator(3), ": ");
  EXPECT_STREQ(OrdersSeparator(1), " ");
  EXPECT_STREQ(OrdersSeparator(5), " - ");
  // The left edge moves by what the bar lacks: 20 + 100 - 73 = 47.
  const StrengthBar bar = StrengthBarOf(20, 100, 73);
  EXPECT_EQ(bar.w, 73);
  EXPECT_EQ(bar.x, 47) << "right-aligned";
}

TEST(UnitWindowRules, TheVehicleTableSumsATypeAndKeeps256) {
  VehicleTable table;
  table.Add(40, 3);
  table.Add(41, 2);
  table.Add(40, 2);
  ASSERT_EQ(table.Entries().size(), 2u);
  EXPECT_EQ(table.Entries()[0].count, 5);
  // Two types are already in the table, so 254 of these 300 new ones still fit and the other 46
  // are dropped.
  for (int type = 100; type < 400; ++type) table.Add(type, 1);
  EXPECT_EQ(table.Entries().size(), 256u);
}

TEST(ReconRules, FeatureTextsAndListing) {
  // Text 75 covers values below 10; the next ones start at 10 and 25, and the last step lies
  // between 49 and 50.
  EXPECT_EQ(FeatureDamageText(50), 79);
  EXPECT_EQ(FeatureDamageText(49), 78);
  EXPECT_EQ(FeatureDamageText(9), 75);
  EXPECT_EQ(FeatureDamageText(10), 76);
  EXPECT_EQ(FeatureDamageText(25), 77);
  EXPECT_EQ(FeatureStatusText(1), 73);
  EXPECT_EQ(FeatureStatusText(2), 72);
  EXPECT_EQ(FeatureStatusText(3), 74);
  EXPECT_EQ(FeatureStatusText(0), 71);
  // With a first argument of 0 just certain feature types are listed, while type 7 needs a value
  // above that, such as 3.
  for (const int type : {8, 28, 29}) EXPECT_TRUE(ListsFeature(0, type)) << type;
  EXPECT_FALSE(ListsFeature(0, 7));
  EXPECT_TRUE(ListsFeature(3, 7));
  EXPECT_EQ(ReconStrength(3, 4), 75);
  // A full strength of 0 gives 0 and not a division by zero.
  EXPECT_EQ(ReconStrength(3, 0), 0);
}

TEST(ReconRules, ItemsSortByFallingValue) {
  C_ReconItem high, low;
  high.Setup(1, C_TYPE_ITEM);
  low.Setup(2, C_TYPE_ITEM);
  high.SetSortValue(100);
  low.SetSortValue(5);
  C_TreeList::Item a, b;
  a.type = b.type = C_TYPE_ITEM;
  a.control = &low;
  b.control = &high;
  // A result of 1 means that the first item belongs after the second. Items compare by the sort
  // value of their controls, highest first, while the root entries below compare by id, lowest
  // first.
  EXPECT_EQ(ReconTreeCompare(&a, &b), 1);
  EXPECT_EQ(ReconTreeCompare(&b, &a), 0);
  C_TreeList::Item r1, r2;
  r1.type = r2.type = C_TYPE_ROOT;
  r1.id = 5;
  r2.id = 3;
  EXPECT_EQ(ReconTreeCompare(&r1, &r2), 1);
  high.Cleanup();
  low.Cleanup();
}

}  // namespace
