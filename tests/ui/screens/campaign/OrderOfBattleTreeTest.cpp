// The order-of-battle tree: its kind tables, strengths, order (against Python's sorted), the
// parents rows are placed under, the team and category filters and the selection rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "CampaignTreesFixture.h"
#include "ExternalTool.h"
#include "LogCapture.h"
#include "TempFolder.h"
#include "app/ConfigVars.h"
#include "campaign/teams/Team.h"
#include "campaign/units/base/Division.h"
#include "platform/Rand.h"
#include "ui/controls/C_Box.h"
#include "ui/controls/C_EntityItem.h"
#include "ui/controls/C_SquadronItem.h"
#include "ui/controls/C_Text.h"
#include "ui/resources/ToolkitSymbols.h"
#include "ui/screens/campaign/CampaignInfoWindows.h"
#include "ui/screens/campaign/OrderOfBattleTables.h"
#include "ui/screens/map/EntityKindTables.h"
#include "ui/toolkit/C_Button.h"
#include "ui/screens/map/C_Map.h"
#include "TestImage.h"

namespace {

// Adds to the listed window the controls the order-of-battle code looks up by id: team buttons
// with their boxes, category buttons, and the go-to and info buttons. Most tests call
// SetupOrderOfBattle to give the teams their buttons and headers, add units with
// AddOrderOfBattleItem, and call the controls' callbacks directly as a click would. Rows need
// their headers first, and they stay hidden until the button of their country is pressed.
class OrderOfBattleTreeTest : public CampaignTreesTest {
 protected:
  void SetUp() override {
    CampaignTreesTest::SetUp();
    hidden = g_bHideEnemyOrders;
    // Team buttons use every second id, and the id between two buttons belongs to the first one's
    // box: button n is at the first id + 2n and its box at + 2n + 1.
    for (int n = 0; n < 8; ++n) {
      Add(Button(kOobFirstTeamButton + 2 * n, 0));
      auto* box = new C_Box();
      box->SetID(kOobFirstTeamButton + 2 * n + 1);
      box->SetFlags(C_Box::kDefaultFlags);
      listed.window->AddControl(box);
    }
    // The category buttons start pressed and the team buttons released, so at first it is the team
    // filter that keeps rows hidden.
    for (int k = 0; k < 4; ++k) Add(Button(kOobFirstCategoryButton + k, 1));
    Add(Button(kOobGotoButton, 0));
    Add(Button(kOobInfoButton, 0));
    // Countries 1 and 2 are active; a test that needs another country changes its team data before
    // SetupOrderOfBattle reads it.
    TeamInfo[1]->SetFlags(TeamFlag::active);
    TeamInfo[2]->SetFlags(TeamFlag::active);
  }
  void TearDown() override {
    g_bHideEnemyOrders = hidden;
    CampaignTreesTest::TearDown();
  }
  static C_Button* Button(int32_t id, int16_t state) {
    auto* button = new C_Button();
    button->Setup(id, 0, 0, 0);
    button->SetState(state);
    return button;
  }
  // An Add declared here hides the base class's functions of that name. The using declaration
  // brings them back, so tests can still add objectives to the world.
  void Add(C_Base* control) { listed.window->AddControl(control); }
  using CampaignTreesTest::Add;
  C_Base* Control(int32_t id) const { return listed.window->FindControl(id); }
  // The team button that holds the country, or null.
  C_Base* ButtonOfCountry(int country) const {
    for (int n = 0; n < 8; ++n) {
      C_Base* button = Control(kOobFirstTeamButton + 2 * n);
      // User number 0 of a button is its country. Buttons that were given no country are invisible
      // and must not match, which matters most for country 0.
      if ((button->GetFlags() & C_BIT_INVISIBLE) == 0 && button->GetUserNumber(0) == country) return button;
    }
    return nullptr;
  }
  // A row that is not in the tree counts as not visible, so a false result does not prove that the
  // row exists.
  bool Visible(int32_t id) const {
    const C_TreeList::Item* item = oob->Find(id);
    return item != nullptr && (item->control->GetFlags() & C_BIT_INVISIBLE) == 0;
  }
  // A land battalion of the country with the vehicles in its two slots (full strength 3 + 2).
  BattalionClass* Battalion(uint8_t owner, int first, int second, UnitClass* brigade = nullptr) {
    BattalionClass* battalion = Insert(NewBattalion(kArmorBattalion, brigade), owner);
    battalion->SetSlotVehicles(0, first);
    battalion->SetSlotVehicles(1, second);
    return battalion;
  }
  static std::string NameOf(UnitClass* unit) {
    char name[41] = {};
    unit->GetName(name, sizeof name, 0);
    return name;
  }
  // The state is set before the callback runs, because the filter reads the button's state. The
  // ASSERT ends just this helper, so the calling test goes on after a failure here.
  void PressAll(int country) {
    C_Base* button = ButtonOfCountry(country);
    ASSERT_NE(button, nullptr);
    button->SetState(1);
    TeamFilterCB(button->GetID(), C_TYPE_LMOUSEUP, button);
  }

  bool hidden = true;
};

TEST(OrderOfBattleKinds, UnitsAndObjectivesFallInTheirCategoriesAndGroups) {
  struct UnitCase {
    int domain, unitClass, type, subType;
    uint32_t category;
  };
  const UnitCase units[] = {
      {3, 6, 1, 1, kOobLand},   {3, 6, 1, 14, kOobLand},  {3, 6, 1, 15, 0},        {3, 6, 2, 7, kOobLand},
      {4, 6, 1, 1, kOobNaval},  {4, 6, 1, 2, 0},          {4, 6, 1, 9, kOobNaval}, {2, 6, 3, 200, kOobAir},
      {2, 6, 1, 1, 0},          {3, 6, 3, 1, 0},
  };
  // A category of 0 means that the unit gets no place in the tree, as for the land subtype 15, one
  // past the last accepted case.
  for (const UnitCase& c : units) {
    EXPECT_EQ(UnitCategoryOf(static_cast<uint8_t>(c.domain), static_cast<uint8_t>(c.unitClass), static_cast<uint8_t>(c.type),
                             static_cast<uint8_t>(c.subType)),
              c.category)
        << c.domain << "," << c.unitClass << "," << c.type << "," << c.subType;
  }
  struct ObjectiveCase {
    int type;
    uint32_t category, group;
    int32_t text;
  };
  // Each group is a single bit, and it is independent of the category: types 10 and 19 share group
  // 32 and text 108, but one is an objective and the other naval.
  const ObjectiveCase objectives[] = {
      {21, kOobLand, 1, 103},        {1, kOobAir, 2, 104},          {30, kOobLand, 4, 97},
      {22, kOobObjectives, 8, 105},  {24, kOobObjectives, 16, 107}, {20, kOobObjectives, 512, 109},
      {10, kOobObjectives, 32, 108}, {19, kOobNaval, 32, 108},      {5, kOobObjectives, 64, 90},
      {27, kOobNaval, 64, 90},       {16, kOobObjectives, 128, 110}, {29, kOobObjectives, 256, 106},
      {25, kOobObjectives, 512, 109}, {15, 0, 0, 0},
  };
  for (const ObjectiveCase& c : objectives) {
    // A type without a row in the table gives a negative index. The empty row used in its place
    // has category and group 0, which is what the last case expects.
    const int row = ObjectiveKindIndexOf(4, static_cast<uint8_t>(c.type));
    const EntityKindRow kind = row < 0 ? EntityKindRow{} : ObjectiveKindTable()[static_cast<size_t>(row)];
    EXPECT_EQ(kind.category, c.category) << c.type;
    EXPECT_EQ(kind.value, c.group) << c.type;
    EXPECT_EQ(ObjectiveGroupText(kind.value), c.text) << c.type;
  }
  EXPECT_EQ(ObjectiveGroupSubType(0x2000), 0);
  EXPECT_EQ(ObjectiveGroupSubType(2048), 13);
  // A value that is not one of the group bits, here two bits at once, gives -1 and not a subtype.
  EXPECT_EQ(ObjectiveGroupSubType(3), -1);
  EXPECT_EQ(TeamIconResource(2, 0), 565120000);
  EXPECT_EQ(TeamIconResource(8, 3), 565123001);
  EXPECT_EQ(TeamFlagImagesOf(7).on, 52032);
  EXPECT_EQ(TeamColourOf(3), 0x18528Cu);
}

TEST(OrderOfBattleStrength, BelowAHundredIsShownCoarsely) {
  // From 10 to 99 the percentage drops to the nearest lower step of 10, 25, 50 or 75: 99 shows 75
  // and 24 shows 10. Full strength and values below 10 are shown as they are.
  const std::pair<int, int> cases[] = {{100, 100}, {99, 75}, {80, 75}, {75, 75}, {74, 50}, {50, 50},
                                       {49, 25},   {25, 25}, {24, 10}, {10, 10}, {9, 9},   {5, 5}, {0, 0}};
  for (const auto& [percent, shown] : cases) EXPECT_EQ(CoarseStrength(percent), shown) << percent;
}

TEST_F(OrderOfBattleTreeTest, AnUnspottedEnemyBattalionAtEightyShowsSeventyFiveOnlyWhileOrdersAreHidden) {
  // Four of five vehicles make 80 percent, a value that the coarse display changes.
  BattalionClass* enemy = Battalion(2, 3, 1);
  struct Case {
    bool hide;
    int viewing;
    bool spotted;
    int shown;
  };
  // The value turns coarse when orders are hidden, a viewing team is set, that team is not the
  // owner and it has not spotted the unit. Each case after the first breaks one of these. Nothing
  // in the loop takes the spotting back, so the spotted case comes after the ones that need an
  // unspotted unit.
  const Case cases[] = {{true, 1, false, 75}, {false, 1, false, 80}, {true, -1, false, 80}, {true, 1, true, 80}, {true, 2, false, 80}};
  for (const Case& c : cases) {
    g_bHideEnemyOrders = c.hide;
    SetOrderOfBattleViewingTeam(c.viewing);
    if (c.spotted) enemy->SetSpotted(1, TheCampaign.CurrentTime.load(), true);
    EXPECT_EQ(OrderOfBattlePercent(*enemy, true), c.shown) << c.hide << " " << c.viewing << " " << c.spotted;
  }
  // A second battalion is used because the first is spotted by now. Its 100 percent is exact even
  // while orders are hidden.
  BattalionClass* full = Battalion(2, 3, 2);
  g_bHideEnemyOrders = true;
  SetOrderOfBattleViewingTeam(1);
  EXPECT_EQ(OrderOfBattlePercent(*full, true), 100);
}

TEST_F(OrderOfBattleTreeTest, TheComparatorOrdersLikePythonsSortedWithTheSameKey) {
  // The fixed seed gives the same texts on every run, so a failure can be repeated.
  platform::Srand(1234);
  // The small alphabet makes leading digits, leading zeros and texts that differ just in case
  // frequent. The terminating null is left out of the choice by the - 1 below.
  const char alphabet[] = "0123456789aAbBzZ -";
  std::vector<std::string> texts;
  for (int n = 0; n < 200; ++n) {
    std::string text;
    const int length = 1 + platform::Rand() % 6;
    for (int i = 0; i < length; ++i) text += alphabet[platform::Rand() % (sizeof alphabet - 1)];
    texts.push_back(text);
  }
  // "2 Wing" and "2 wing" have the same key, so they must keep the order in which they were added,
  // as Python's stable sort does. "02 Wing" has the same number 2, but its text sorts before both.
  texts.insert(texts.end(), {"2 Wing", "10 Wing", "Alpha", "2 wing", "02 Wing"});
  int32_t id = 1;
  for (const std::string& text : texts) {
    auto* label = new C_Text();
    label->Setup(id, C_TYPE_NORMAL);
    label->SetText(text.c_str());
    C_TreeList::Item* item = oob->CreateItem(id++, C_TYPE_ITEM, label);
    ASSERT_NE(oob->AddItem(oob->GetRoot(), item), 0);
  }
  std::string ours;
  for (const C_TreeList::Item* item = oob->GetRoot(); item != nullptr; item = item->next) {
    ours += dynamic_cast<C_Text*>(item->control)->GetText();
    ours += "\n";
  }
  TempFolder folder;
  std::string input;
  for (const std::string& text : texts) input += text + "\n";
  WriteFile(folder / "texts.txt", input);
  // Digit-led texts come first, ordered by their number and then by the lower-case text; the
  // others follow by lower-case text alone. The input ends with a newline, so the script drops the
  // empty piece that the split leaves at the end.
  const std::string script =
      "import re,sys\n"
      "def key(t):\n"
      "    m = re.match(r'[0-9]+', t)\n"
      "    return (0, int(m.group(0)), t.lower()) if m else (1, 0, t.lower())\n"
      "texts = open(sys.argv[1]).read().split('\\n')[:-1]\n"
      "sys.stdout.write(''.join(t + '\\n' for t in sorted(texts, key=key)))\n";
  WriteFile(folder / "sort.py", script);
  EXPECT_EQ(ours, testsupport::RunTool("python3 " + (folder / "sort.py") + " " + (folder / "texts.txt")));
}

TEST_F(OrderOfBattleTreeTest, MenusComeBeforeItemsAndDigitLedTextsByNumber) {
  const std::vector<std::pair<int32_t, std::string>> rows = {
      {C_TYPE_ITEM, "Alpha"}, {C_TYPE_ITEM, "10th"}, {C_TYPE_MENU, "Zulu"}, {C_TYPE_ITEM, "2nd"}, {C_TYPE_ITEM, "2nd b"}};
  int32_t id = 1;
  for (const auto& [type, text] : rows) {
    auto* label = new C_Text();
    label->Setup(id, C_TYPE_NORMAL);
    label->SetText(text.c_str());
    ASSERT_NE(oob->AddItem(oob->GetRoot(), oob->CreateItem(id++, type, label)), 0);
  }
  std::vector<std::string> order;
  for (const C_TreeList::Item* item = oob->GetRoot(); item != nullptr; item = item->next) {
    order.emplace_back(dynamic_cast<C_Text*>(item->control)->GetText());
  }
  // The menu leads although "Zulu" is last by text. Among the items 2 comes before 10, where a
  // plain text comparison would put "10th" first, and equal numbers fall back to the text.
  EXPECT_EQ(order, (std::vector<std::string>{"Zulu", "2nd", "2nd b", "10th", "Alpha"}));
}

TEST_F(OrderOfBattleTreeTest, AnInactiveCountryOfAnotherTeamGetsAButtonAndItsTeamsHeaders) {
  TeamInfo[3]->Data().team = 1;  // inactive, and a member of team 1
  SetupOrderOfBattle();
  EXPECT_NE(ButtonOfCountry(1), nullptr);
  EXPECT_NE(ButtonOfCountry(2), nullptr);
  C_Base* third = ButtonOfCountry(3);
  ASSERT_NE(third, nullptr);
  // Countries 1, 2 and 3 take the buttons n = 0, 1 and 2, so the third is at the first id + 4. The
  // button at + 6 is the first one left over and stays invisible.
  EXPECT_EQ(third->GetID(), kOobFirstTeamButton + 4);
  EXPECT_EQ(ButtonOfCountry(0), nullptr) << "an inactive country of its own team gets none";
  EXPECT_NE(Control(kOobFirstTeamButton + 6)->GetFlags() & C_BIT_INVISIBLE, 0u);
  EXPECT_NE(oob->Find(OobHeaderID(3, kOobLand)), nullptr);
  EXPECT_EQ(oob->Find(OobHeaderID(0, kOobLand)), nullptr);
  EXPECT_FALSE(Visible(OobHeaderID(1, kOobLand))) << "no team button pressed yet";
  auto* header = dynamic_cast<C_EntityItem*>(oob->Find(OobHeaderID(1, kOobAir))->control);
  ASSERT_NE(header, nullptr);
  EXPECT_EQ(header->GetW(), 320);
  EXPECT_EQ(header->GetH(), 22);
}

// Countries 1 and 3 both belong to team 1 here. The team's header stays visible while at least one
// of their buttons is pressed, although the filter of country 3 itself is already off.
TEST_F(OrderOfBattleTreeTest, ReleasingOneOfTwoButtonsOfATeamKeepsItsHeaders) {
  TeamInfo[3]->Data().team = 1;
  SetupOrderOfBattle();
  PressAll(1);
  PressAll(3);
  EXPECT_TRUE(Visible(OobHeaderID(1, kOobLand)));
  C_Base* third = ButtonOfCountry(3);
  third->SetState(0);
  TeamFilterCB(third->GetID(), C_TYPE_LMOUSEUP, third);
  EXPECT_FALSE(OrderOfBattleFilter(3));
  EXPECT_TRUE(OrderOfBattleFilter(1));
  EXPECT_TRUE(Visible(OobHeaderID(1, kOobLand)));
  C_Base* first = ButtonOfCountry(1);
  first->SetState(0);
  TeamFilterCB(first->GetID(), C_TYPE_LMOUSEUP, first);
  EXPECT_FALSE(Visible(OobHeaderID(1, kOobLand)));
}

TEST_F(OrderOfBattleTreeTest, TheLandFilterHidesTheLandHeadersAndBringsThemBack) {
  SetupOrderOfBattle();
  PressAll(1);
  PressAll(2);
  // The land button is the second of the four category buttons. Both teams were pressed above, so
  // a hidden header below can only come from the category filter.
  C_Base* land = Control(kOobFirstCategoryButton + 1);
  land->SetState(0);
  CategoryFilterCB(land->GetID(), C_TYPE_LMOUSEUP, land);
  EXPECT_FALSE(Visible(OobHeaderID(1, kOobLand)));
  EXPECT_FALSE(Visible(OobHeaderID(2, kOobLand)));
  EXPECT_TRUE(Visible(OobHeaderID(1, kOobAir)));
  land->SetState(1);
  CategoryFilterCB(land->GetID(), C_TYPE_LMOUSEUP, land);
  EXPECT_TRUE(Visible(OobHeaderID(1, kOobLand)));
  EXPECT_TRUE(Visible(OobHeaderID(2, kOobLand)));
}

TEST_F(OrderOfBattleTreeTest, AnEntityWaitsForItsHeader) {
  // SetupOrderOfBattle has not run, so there is no header to place the battalion under, and the
  // caller gets null and no row.
  EXPECT_EQ(AddOrderOfBattleItem(Battalion(1, 3, 2)), nullptr);
}

TEST_F(OrderOfBattleTreeTest, ASquadronPullsInItsAirbaseUnderTheAirHeader) {
  SetupOrderOfBattle();
  PressAll(1);
  TestCampEntity* airbase = Add(kAirbaseObjective, 10, 10, 1);
  SquadronClass* squadron = Insert(NewSquadron(kSquadronUnit), 1);
  squadron->SetUnitAirbase(airbase->Id());
  // Only the squadron is added. Its airbase has no row yet, so the call makes one under the air
  // header first and then hangs the squadron below it.
  auto* row = dynamic_cast<C_SquadronItem*>(AddOrderOfBattleItem(squadron));
  ASSERT_NE(row, nullptr);
  const C_TreeList::Item* base = oob->Find(airbase->GetCampID());
  ASSERT_NE(base, nullptr);
  EXPECT_EQ(base->parent, oob->Find(OobHeaderID(1, kOobAir)));
  EXPECT_EQ(row->GetTreeItem()->parent, base);
  EXPECT_EQ(row->GetW(), 290);
  EXPECT_EQ(row->GetH(), 52);
  EXPECT_EQ(row->GetUserNumber(0), 1);
  EXPECT_EQ(row->GetFlags() & C_BIT_INVISIBLE, 0u) << "country 1's button is pressed";
  auto* baseRow = dynamic_cast<C_EntityItem*>(base->control);
  ASSERT_NE(baseRow, nullptr);
  EXPECT_EQ(baseRow->GetPercent(), 100);
}

// An airbase that is itself a squadron is not taken as a parent. Without that rule, adding one
// would add the other and so on without end; instead the first goes straight under the header and
// the second gets no row.
TEST_F(OrderOfBattleTreeTest, TwoSquadronsNamingEachOtherAsAirbaseGoUnderTheAirHeader) {
  SetupOrderOfBattle();
  SquadronClass* a = Insert(NewSquadron(kSquadronUnit), 1);
  SquadronClass* b = Insert(NewSquadron(kSquadronUnit), 1);
  a->SetUnitAirbase(b->Id());
  b->SetUnitAirbase(a->Id());
  ASSERT_NE(AddOrderOfBattleItem(a), nullptr);
  EXPECT_EQ(oob->Find(a->GetCampID())->parent, oob->Find(OobHeaderID(1, kOobAir)));
  EXPECT_EQ(oob->Find(b->GetCampID()), nullptr);
}

TEST_F(OrderOfBattleTreeTest, BattalionsGoUnderTheirBrigadeButABattalionNamedAsParentIsNoBrigade) {
  SetupOrderOfBattle();
  BrigadeClass* brigade = Insert(NewBrigade(kBrigade), 1);
  BattalionClass* member = Battalion(1, 3, 2, brigade);
  member->SetUnitParent(brigade);
  // Adding the battalion also makes the brigade's row, which was not in the tree before. Both are
  // created even though the country is filtered out; the filter affects visibility, not whether a
  // row exists.
  ASSERT_NE(AddOrderOfBattleItem(member), nullptr);
  const C_TreeList::Item* brigadeItem = oob->Find(brigade->GetCampID());
  ASSERT_NE(brigadeItem, nullptr);
  EXPECT_EQ(brigadeItem->parent, oob->Find(OobHeaderID(1, kOobLand)));
  EXPECT_EQ(oob->Find(member->GetCampID())->parent, brigadeItem);
  EXPECT_NE(brigadeItem->control->GetFlags() & C_BIT_INVISIBLE, 0u) << "country 1's button is not pressed";

  BattalionClass* first = Battalion(1, 3, 2);
  BattalionClass* second = Battalion(1, 3, 2);
  // The two battalions name each other as parent. Since neither is a brigade, the first falls back
  // to the land header, the second is not added and the log says so.
  first->SetUnitParent(second);
  second->SetUnitParent(first);
  LogCapture log("gui");
  ASSERT_NE(AddOrderOfBattleItem(first), nullptr);
  EXPECT_EQ(oob->Find(first->GetCampID())->parent, oob->Find(OobHeaderID(1, kOobLand)));
  EXPECT_EQ(oob->Find(second->GetCampID()), nullptr);
  EXPECT_NE(log.Text().find("no brigade"), std::string::npos);
}

TEST_F(OrderOfBattleTreeTest, AnUpdateShowsTheNewStrengthAndOwner) {
  strings.SetString(92, "strength");
  SetupOrderOfBattle();
  BattalionClass* unit = Battalion(1, 3, 2);
  auto* row = dynamic_cast<C_EntityItem*>(AddOrderOfBattleItem(unit));
  ASSERT_NE(row, nullptr);
  EXPECT_STREQ(row->GetText(0), NameOf(unit).c_str());
  EXPECT_STREQ(row->GetText(1), "100% strength");
  // Three of five vehicles remain, which makes 60 percent.
  unit->SetSlotVehicles(1, 0);
  unit->SetOwner(3);
  UpdateOrderOfBattleItem(unit);
  EXPECT_EQ(row->GetPercent(), 60);
  EXPECT_STREQ(row->GetText(1), "60% strength");
  // User number 0 is the row's country, so a unit that changes its owner has to get the new number
  // here.
  EXPECT_EQ(row->GetUserNumber(0), 3);
}

TEST_F(OrderOfBattleTreeTest, HiddenEnemyBattalionsDisableBothButtonsUntilSpotted) {
  g_bHideEnemyOrders = true;
  SetOrderOfBattleViewingTeam(1);
  SetupOrderOfBattle();
  BattalionClass* enemy = Battalion(2, 3, 2);
  C_Base* row = AddOrderOfBattleItem(enemy);
  ASSERT_NE(row, nullptr);
  OrderOfBattleItemCB(row->GetID(), C_TYPE_LMOUSEUP, row);
  EXPECT_EQ(Control(kOobGotoButton)->GetFlags() & C_BIT_ENABLED, 0u);
  EXPECT_EQ(Control(kOobInfoButton)->GetFlags() & C_BIT_ENABLED, 0u);
  // A click on a hidden enemy must not select it, or the buttons' callbacks could still reach it
  // through the selection.
  EXPECT_EQ(gSelectedOobEntity, VU_ID{});
  // The row itself does not change; the second click asks again whether the unit is spotted and
  // now enables both buttons.
  enemy->SetSpotted(1, TheCampaign.CurrentTime.load(), true);
  OrderOfBattleItemCB(row->GetID(), C_TYPE_LMOUSEUP, row);
  EXPECT_NE(Control(kOobGotoButton)->GetFlags() & C_BIT_ENABLED, 0u);
  EXPECT_NE(Control(kOobInfoButton)->GetFlags() & C_BIT_ENABLED, 0u);
  EXPECT_EQ(gSelectedOobEntity, enemy->Id());
  EXPECT_EQ(row->GetState(), 1);
}

TEST_F(OrderOfBattleTreeTest, ABrigadeIsExactWhenAddedAndCoarseFromItsFirstUpdate) {
  g_bHideEnemyOrders = true;
  SetOrderOfBattleViewingTeam(1);
  SetupOrderOfBattle();
  BrigadeClass* brigade = Insert(NewBrigade(kBrigade), 2);
  // The brigade's one battalion has 4 of 5 vehicles, so its exact strength is 80 percent and its
  // coarse strength 75. Adding the row shows the first, the update the second.
  BattalionClass* member = Battalion(2, 3, 1, brigade);
  member->SetUnitParent(brigade);
  brigade->AddElement(member);
  auto* row = dynamic_cast<C_EntityItem*>(AddOrderOfBattleItem(brigade));
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->GetPercent(), 80);
  UpdateOrderOfBattleItem(brigade);
  EXPECT_EQ(row->GetPercent(), 75);
}

TEST_F(OrderOfBattleTreeTest, TheInfoButtonOpensTheWindowOfTheSelectedKind) {
  SetupOrderOfBattle();
  TestCampEntity* airbase = Add(kAirbaseObjective, 10, 10, 1);
  SquadronClass* squadron = Insert(NewSquadron(kSquadronUnit), 1);
  BattalionClass* battalion = Battalion(1, 3, 2);
  // The squadron window, the reconnaissance tree's window and the ground unit window, hidden.
  std::vector<std::unique_ptr<C_Window>> windows;
  for (const int32_t id : {13600, 18351, 13500}) {
    windows.push_back(std::make_unique<C_Window>());
    windows.back()->Setup(id, 0, 500, 400);
    windows.back()->SetFlagBitOff(C_BIT_REMOVE);
    listed.handler.AddWindow(windows.back().get(), 0);
  }
  // The reconnaissance window needs its tree, which it finds by id 18346; index 1 is window 18351.
  auto* recon = new C_TreeList();
  recon->Setup(18346, 0);
  windows[1]->AddControl(recon);
  const std::pair<VuEntity*, int32_t> cases[] = {{squadron, 13600}, {airbase, 18351}, {battalion, 13500}};
  for (const auto& [entity, window] : cases) {
    gSelectedOobEntity = entity->Id();
    UnitInfoCB(kOobInfoButton, C_TYPE_LMOUSEUP, Control(kOobInfoButton));
    for (const int32_t id : {13600, 18351, 13500}) {
      EXPECT_EQ((listed.handler.GetWindowFlags(id) & C_BIT_ENABLED) != 0, id == window) << id;
      // Each window is hidden again before the next case, so one left open by an earlier entity
      // does not count for a later one.
      listed.handler.HideWindow(listed.handler.FindWindow(id));
    }
  }
  // The division is tried with no entity selected. Team 1 has no division 1001, so the ground unit
  // window must stay closed.
  gSelectedOobEntity = VU_ID{};
  gSelectedOobDivision = OobDivisionID(1, 1001);
  UnitInfoCB(kOobInfoButton, C_TYPE_LMOUSEUP, Control(kOobInfoButton));
  EXPECT_EQ(listed.handler.GetWindowFlags(13500) & C_BIT_ENABLED, 0u) << "no such division";
  gSelectedOobDivision = 0;
  recon->DeleteBranch(recon->GetRoot());
  // The tree belongs to one of the windows cleaned up below, so the global pointer is cleared
  // before it can outlast the tree.
  gReconTree = nullptr;
  for (auto& window : windows) {
    listed.handler.RemoveWindow(window.get());
    window->Cleanup();
  }
}

TEST_F(OrderOfBattleTreeTest, GoToCentresTheMapOnTheSelectedEntity) {
  TestImage picture(64, 64, std::vector<uint8_t>(64 * 64, 1), std::vector<uint16_t>{0x0000, 0x07E0}, false);
  C_Map map;
  map.SetMapImage(picture.get());
  listed.window->SetClientArea(0, 0, 200, 200, 0);
  map.SetWindow(listed.window.get());
  map.SetZoomLevel(8);
  ASSERT_LT(map.ZoomWidth(), 12) << "zoomed in, so the centre can follow the entity";
  gMapMgr = &map;
  for (TestCampEntity* entity : {Add(kTownObjective, 2, 3, 1), Add(kTownObjective, 5, 9, 1)}) {
    gSelectedOobEntity = entity->Id();
    GotoUnitCB(kOobGotoButton, C_TYPE_LMOUSEUP, Control(kOobGotoButton));
    // In the world X runs north and Y runs east, while the map counts its rows from the top. The
    // expected row is therefore the map's height minus the north position.
    const auto east = static_cast<float>(entity->YPos()), north = static_cast<float>(entity->XPos());
    // Within the half view the map keeps inside the picture.
    const float slack = static_cast<float>(map.ZoomWidth()) / 2.0f + 1.0f;
    EXPECT_NEAR(map.CenterX(), east / C_Map::kFeetPerPixel, slack) << map.ZoomWidth();
    EXPECT_NEAR(map.CenterY(), (map.MapHeightFeet() - north) / C_Map::kFeetPerPixel, slack) << map.ZoomWidth();
  }
  gSelectedOobEntity = VU_ID{};
  // The global points to the local map, so it is cleared before the map goes out of scope.
  gMapMgr = nullptr;
  map.Cleanup();
}

TEST_F(OrderOfBattleTreeTest, ADivisionsStrengthIsMeasuredAgainstItsStoredBase) {
  BattalionClass* a = Battalion(1, 3, 2);
  BattalionClass* b = Battalion(1, 3, 2);
  DivisionClass division;
  division.divisionId = 1001;
  division.units = {a->Id(), b->Id()};
  // The base is the division's vehicle count at this moment, 5 + 5 = 10, and each battalion
  // carries the whole sum. It has to be stored before losses, or they would not show.
  StoreDivisionBase(division);
  EXPECT_EQ(DivisionBaseOf(*a), 10);
  EXPECT_EQ(DivisionBaseOf(*b), 10);
  SetupOrderOfBattle();
  auto* row = dynamic_cast<C_EntityItem*>(AddDivisionItem(&division));
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->GetPercent(), 100);
  EXPECT_EQ(row->GetTreeItem()->id, OobDivisionID(1, 1001));
  a->SetSlotVehicles(0, 0);
  a->SetSlotVehicles(1, 0);
  // One battalion has lost its 5 vehicles, so 5 of the base of 10 remain, which makes 50 percent.
  UpdateDivisionItem(&division, DivisionRepresentative(division));
  EXPECT_EQ(row->GetPercent(), 50);
  BattalionClass* fresh = Battalion(1, 3, 2);
  division.units.push_back(fresh->Id());
  // The new battalion's 5 vehicles raise both sides: 10 present against a base of 15 is 66
  // percent, rounded down.
  UpdateDivisionItem(&division, DivisionRepresentative(division));
  EXPECT_EQ(DivisionBaseOf(*fresh), 15) << "the new element's vehicles join the base";
  EXPECT_EQ(row->GetPercent(), 66);
}

}  // namespace
