// The sample installation's campaign screen scripts as the trees use them: the order of battle's
// team buttons and headers set up on window 17003 and its land filter, and the air tasking
// order's toggle between its two lists.
#include <gtest/gtest.h>

#include <array>
#include <memory>

#include "SampleScreens.h"
#include "campaign/teams/Team.h"
#include "ui/controls/C_EntityItem.h"
#include "ui/screens/campaign/AirTaskingOrderTree.h"
#include "ui/screens/campaign/OrderOfBattleTables.h"
#include "ui/screens/campaign/OrderOfBattleTree.h"

namespace {

// Runs both campaign screens on the windows the sample scripts build, rather than on hand-made
// controls. SetUpScreen loads the images, then the windows, and enters two active teams in the
// global TeamInfo. A test finds its window and controls by ID, runs the screen's setup and then
// calls a control's own callback with a mouse-up event, as a click would, reading the result from
// the invisible flags. Teams, filters and the air tasking order's window are state outside the
// fixture, so TearDownScreen resets them for the next test.
class CampaignTreesScriptsTest : public SampleScreens {
 protected:
  void SetUpScreen() override {
    parser_.LoadImageList("cp_art.lst");
    parser_.LoadWindowList("cp_scf.lst");
    for (uint8_t n = 1; n <= 2; ++n) {
      teams_[n] = std::make_unique<TeamClass>(1, n);
      teams_[n]->SetFlags(TeamFlag::active);
      teams_[n]->SetName(n == 1 ? "Blue" : "Red");
      TeamInfo[n] = teams_[n].get();
    }
  }
  void TearDownScreen() override {
    SetupAirTaskingOrder(nullptr);
    // TeamInfo holds plain pointers into teams_, which dies with the fixture, so they must be
    // nulled here.
    TeamInfo.fill(nullptr);
    for (int country = 0; country < kOobCountries; ++country) SetOrderOfBattleFilter(country, false);
  }
  C_Window* Window(int32_t id) { return handler_.FindWindow(id); }
  // A header that is missing from the tree counts as not visible, just like one with the invisible
  // flag.
  bool Visible(int32_t id) {
    const C_TreeList::Item* item = OrderOfBattleTree()->Find(id);
    return item != nullptr && (item->control->GetFlags() & C_BIT_INVISIBLE) == 0;
  }

  // Owns the teams. Slots 1 and 2 are filled, so the index equals the country number.
  std::array<std::unique_ptr<TeamClass>, 8> teams_;
};

TEST_F(CampaignTreesScriptsTest, TheOrderOfBattleWindowGetsATeamButtonPerActiveCountryAndItsLandFilterHidesTheLandHeaders) {
  C_Window* window = Window(kOobWindowID);
  ASSERT_NE(window, nullptr);
  ASSERT_NE(OrderOfBattleTree(), nullptr);
  SetupOrderOfBattle();
  for (int n = 0; n < 2; ++n) {
    // Button IDs run in steps of two: country 1 has the first ID and the one after it, country 2
    // the next pair.
    C_Base* button = window->FindControl(kOobFirstTeamButton + 2 * n);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->GetFlags() & C_BIT_INVISIBLE, 0u);
    EXPECT_EQ(button->GetUserNumber(0), n + 1);
    EXPECT_NE(button->GetHelpText(), 0);
    EXPECT_EQ(window->FindControl(kOobFirstTeamButton + 2 * n + 1)->GetFlags() & C_BIT_INVISIBLE, 0u);
  }
  // The third pair has no active country behind it, so its button stays hidden.
  EXPECT_NE(window->FindControl(kOobFirstTeamButton + 4)->GetFlags() & C_BIT_INVISIBLE, 0u);
  EXPECT_TRUE(OrderOfBattleFilter(1));
  ASSERT_TRUE(Visible(OobHeaderID(1, kOobLand)));
  auto* header = dynamic_cast<C_EntityItem*>(OrderOfBattleTree()->Find(OobHeaderID(1, kOobLand))->control);
  ASSERT_NE(header, nullptr);
  EXPECT_STREQ(header->GetText(0), "Land : Blue");
  EXPECT_NE(header->GetIcon(), nullptr);

  C_Base* land = window->FindControl(kOobFirstCategoryButton + 1);
  // The callback is called directly, so the state that a click would leave is set by hand first.
  land->SetState(0);
  ASSERT_EQ(land->GetCallback(), &CategoryFilterCB);
  land->GetCallback()(land->GetID(), C_TYPE_LMOUSEUP, land);
  EXPECT_FALSE(Visible(OobHeaderID(1, kOobLand)));
  EXPECT_FALSE(Visible(OobHeaderID(2, kOobLand)));
  // The filter works on one category for both teams: the air header must survive.
  EXPECT_TRUE(Visible(OobHeaderID(2, kOobAir)));
}

TEST_F(CampaignTreesScriptsTest, TheAirTaskingOrderToggleShowsOneListAtATime) {
  C_Window* window = Window(15100);
  ASSERT_NE(window, nullptr);
  SetupAirTaskingOrder(window);
  ASSERT_NE(AirTaskingOrderTree(), nullptr);
  ASSERT_NE(PackageFlightList(), nullptr);
  C_Base* toggle = window->FindControl(kAtoToggleID);
  ASSERT_NE(toggle, nullptr);
  // State 0 shows the package flights and hides the tree; state 1, below, swaps them back.
  toggle->SetState(0);
  ASSERT_EQ(toggle->GetCallback(), &AtoViewToggleCB);
  toggle->GetCallback()(toggle->GetID(), C_TYPE_LMOUSEUP, toggle);
  EXPECT_NE(AirTaskingOrderTree()->GetFlags() & C_BIT_INVISIBLE, 0u);
  EXPECT_EQ(PackageFlightList()->GetFlags() & C_BIT_INVISIBLE, 0u);
  toggle->SetState(1);
  AtoViewToggleCB(toggle->GetID(), C_TYPE_LMOUSEUP, toggle);
  EXPECT_EQ(AirTaskingOrderTree()->GetFlags() & C_BIT_INVISIBLE, 0u);
  EXPECT_NE(PackageFlightList()->GetFlags() & C_BIT_INVISIBLE, 0u);
}

}  // namespace
