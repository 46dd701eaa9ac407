// The sample installation's map menus as the main screen's loading hooks them up: each menu's
// open handler and item callbacks, and the waypoint menu's tactic and action items named from the
// sample's texts.
#include <gtest/gtest.h>

#include <string>

#include "SampleScreens.h"
#include "ui/screens/MainScreen.h"
#include "ui/screens/core/MenuState.h"
#include "ui/screens/map/menus/MapMenus.h"
#include "ui/resources/ToolkitSymbols.h"
#include "ui/toolkit/C_PopupMenu.h"
#include "ui/toolkit/O_Output.h"

namespace {

// Fixture over the sample installation's main screen. Both helpers look things up in popups_, so
// they work only after SetUpScreen has loaded the window that brings the menus in.
class MapMenusSample : public SampleScreens {
 protected:
  void SetUpScreen() override {
    // The loaded flags are global and outlive a test, so this one is cleared before the load and
    // no value from an earlier test is carried into it.
    gScreenLoaded[kMainScreenLoaded] = 0;
    LoadMainWindow();
  }
  // Returns a reference, so gtest's ASSERT macros, which need a void function, cannot be used
  // here. The id must therefore name a menu that the loading has added.
  C_PopupMenu& Menu(int32_t id) {
    C_PopupMenu* menu = popups_.FindMenu(id);
    EXPECT_NE(menu, nullptr) << id;
    return *menu;
  }
  // A missing item is recorded as a failure and gives a null callback, so the caller's comparison
  // fails as well but the remaining rows of its table still run.
  C_PopupMenu::ItemCallback Callback(int32_t menu, int32_t item) {
    const C_PopupMenu::Item* found = Menu(menu).FindItem(item);
    EXPECT_NE(found, nullptr) << menu << " item " << item;
    return found != nullptr ? found->callback : nullptr;
  }
};

TEST_F(MapMenusSample, TheMainScreensLoadingHooksEveryMapMenu) {
  // Pairs each menu with its open handler. The ground unit and flight menus share OnUnitMenuOpen;
  // the other menus have a handler of their own.
  const struct {
    int32_t menu;
    C_PopupMenu::OpenCallback open;
  } opens[] = {{kMapBackgroundMenu, OnMapMenuOpen}, {kObjectiveMenu, OnObjectiveMenuOpen}, {kAirbaseMenu, OnAirbaseMenuOpen},
               {kGroundUnitMenu, OnUnitMenuOpen},   {kFlightMenu, OnUnitMenuOpen},          {kPlayerMenu, OnPlayerMenuOpen},
               {kTaskForceMenu, OnTaskForceMenuOpen}, {kPackageMenu, OnPackageMenuOpen},   {kWaypointMenu, OnWaypointMenuOpen}};
  for (const auto& row : opens) EXPECT_EQ(Menu(row.menu).GetOpenCallback(), row.open) << row.menu;
  // Item ids are looked up within a menu, so one id may occur in several: 18204 is in both the
  // airbase and the package menu. Several ids may also share one callback, as 500001 and 500008 do
  // with SelectAirbaseSquadron.
  const struct {
    int32_t menu, item;
    C_PopupMenu::ItemCallback callback;
  } items[] = {
      {kAirbaseMenu, 500001, SelectAirbaseSquadron}, {kAirbaseMenu, 500008, SelectAirbaseSquadron},
      {kAirbaseMenu, 18204, DeleteEntityFromMenu},   {kFlightMenu, 18358, DeleteEntityFromMenu},
      {kFlightMenu, 18357, DeleteEntityFromMenu},    {kFlightMenu, 500009, SelectPlayerFlight},
      {kPlayerMenu, 500010, LeaveSquadron},          {kPlayerMenu, 500011, RejoinSquadron},
      {kGroundUnitMenu, 18355, BattalionOrderHold},  {kGroundUnitMenu, 18356, BattalionOrderToggle},
      {kGroundUnitMenu, 18218, OpenUnitTypeWindow},  {kObjectiveMenu, 18202, ReconOnEntity},
      {kObjectiveMenu, 18125, SetEntityTeam},        {kPackageMenu, 18349, OnPackageEditItem},
      {kPackageMenu, 18204, DeleteEntityFromMenu},   {kWaypointMenu, 18106, SetWaypointFlag},
      {kWaypointMenu, 13060, SetWaypointAltitudeFlag}, {kWaypointMenu, 3, SetWaypointOption},
      {kWaypointMenu, 18112, DeleteWaypoint},        {kMapBackgroundMenu, 86111, ReconAtEntity},
  };
  for (const auto& row : items) EXPECT_EQ(Callback(row.menu, row.item), row.callback) << row.menu << " item " << row.item;
}

// The fixed visibility each screen mode sets on the sample's menus: a campaign hides the editor's
// items and offers the flight commands; an engagement shows the editor's, enabled only while
// editing.
TEST_F(MapMenusSample, EachScreenModeSetsTheFixedItemsOfTheMenus) {
  enum Mode { kCampaign, kEngagementEditing, kEngagementPlaying };
  // One expected item state after a mode is set. The enabled value is compared only when shown is
  // true, so in the rows of hidden items it has no effect.
  struct Row {
    Mode mode;
    int32_t menu, item;
    bool shown, enabled;
  };
  // The campaign rows come first, so the engagement rows also prove that the campaign's settings
  // are undone. Item 18204 of the ground unit menu goes through all three states: hidden in a
  // campaign, shown and enabled while editing, shown but disabled while playing.
  const Row rows[] = {
      {kCampaign, kObjectiveMenu, 86112, true, true},          {kCampaign, kTaskForceMenu, 86112, true, true},
      {kCampaign, kMapBackgroundMenu, 40083, false, true},     {kCampaign, kFlightMenu, 40083, false, true},
      {kCampaign, kGroundUnitMenu, 86113, false, true},        {kCampaign, kMapBackgroundMenu, 40085, false, true},
      {kCampaign, kObjectiveMenu, 86118, false, true},         {kCampaign, kGroundUnitMenu, 18204, false, true},
      {kCampaign, kFlightMenu, 18204, false, true},            {kCampaign, kGroundUnitMenu, 18355, false, true},
      {kCampaign, kFlightMenu, 18358, true, true},             {kCampaign, kPlayerMenu, 500009, true, false},
      {kCampaign, kPlayerMenu, 500010, false, true},           {kCampaign, kPlayerMenu, 500011, true, true},
      {kCampaign, kPackageMenu, 18204, true, true},            {kCampaign, kPackageMenu, 18130, false, true},
      {kCampaign, kAirbaseMenu, 500000, true, true},           {kCampaign, kAirbaseMenu, 500001, false, true},
      {kEngagementEditing, kMapBackgroundMenu, 40083, true, true}, {kEngagementEditing, kMapBackgroundMenu, 40085, true, true},
      {kEngagementEditing, kObjectiveMenu, 86113, true, true}, {kEngagementEditing, kObjectiveMenu, 86118, false, true},
      {kEngagementEditing, kGroundUnitMenu, 18204, true, true}, {kEngagementEditing, kGroundUnitMenu, 18218, false, true},
      {kEngagementEditing, kFlightMenu, 18358, true, false},   {kEngagementEditing, kPackageMenu, 18204, true, true},
      {kEngagementEditing, kPlayerMenu, 500011, false, true},  {kEngagementPlaying, kObjectiveMenu, 86113, false, true},
      {kEngagementPlaying, kGroundUnitMenu, 18204, true, false}, {kEngagementPlaying, kFlightMenu, 18358, true, true},
      {kEngagementPlaying, kFlightMenu, 86113, false, true},   {kEngagementPlaying, kPackageMenu, 18204, true, false},
  };
  for (const Row& row : rows) {
    // The mode is set again for every row, so setting the same mode repeatedly must give the same
    // menus each time.
    row.mode == kCampaign ? SetCampaignMenus() : SetEngagementMenus(row.mode == kEngagementEditing);
    const C_PopupMenu::Item* item = Menu(row.menu).FindItem(row.item);
    // An ASSERT, because the item is dereferenced below. It comes before the trace is in scope and
    // so names the menu and item itself.
    ASSERT_NE(item, nullptr) << row.menu << " item " << row.item;
    SCOPED_TRACE(::testing::Message() << "mode " << row.mode << ": menu " << row.menu << " item " << row.item);
    EXPECT_EQ((item->flags & C_BIT_INVISIBLE) == 0, row.shown);
    if (row.shown) {
      EXPECT_EQ((item->flags & C_BIT_ENABLED) != 0, row.enabled);
    }
  }
}

TEST_F(MapMenusSample, TheWaypointMenuGetsItsTacticAndActionRadioItemsWithTheirNames) {
  C_PopupMenu& menu = Menu(kWaypointMenu);
  // Tactic items form radio group 3 and action items group 4, which keeps the two choices in
  // separate groups of the same menu.
  for (int32_t id : kWaypointTacticItems) {
    const C_PopupMenu::Item* item = menu.FindItem(id);
    ASSERT_NE(item, nullptr) << id;
    EXPECT_EQ(item->kind, C_TYPE_RADIO);
    EXPECT_EQ(item->group, 3);
    EXPECT_EQ(item->callback, SetWaypointTactic);
  }
  // An action's item id is 512 plus its number, so action 7 is item 519, the one whose label is
  // read at the end.
  for (int action = 0; action < kWaypointActions; ++action) {
    const C_PopupMenu::Item* item = menu.FindItem(512 + action);
    ASSERT_NE(item, nullptr) << action;
    EXPECT_EQ(item->group, 4);
    EXPECT_EQ(item->callback, SetWaypointAction);
  }
  // A missing label has to stop the test here, since the next line reads its text.
  ASSERT_NE(menu.FindItem(267)->label, nullptr);
  EXPECT_STREQ(menu.FindItem(267)->label->GetText(), "Trail");
  EXPECT_STREQ(menu.FindItem(512 + 7)->label->GetText(), "Land");
}

}  // namespace
