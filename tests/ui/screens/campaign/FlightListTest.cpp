// The flight list: the status of a flight from its route, the rows' columns and visibility, the
// seat lost when the player's flight is past its target, and the five sort orders checked
// against Python's sorted with the same keys.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "ExternalTool.h"
#include "FlightWorld.h"
#include "app/ConfigVars.h"
#include "ui/screens/campaign/FlightList.h"
#include "ui/screens/campaign/FlightSelection.h"
#include "ui/screens/map/C_UnitViewEntry.h"
#include "ui/screens/map/C_UnitViewManager.h"
#include "ui/toolkit/C_Window.h"
#include "ui/toolkit/O_Output.h"

namespace {

using FlightList = FlightWorldTest;

// The status follows from the first telling waypoint at or after the current one, counted from 1.
// In "action 2 first" the current waypoint 2 has action 0 and is passed over, so the action 2
// behind it gives status 1, and the target after that no longer counts. A target gives 3 for
// mission 2 but 2 for mission 9.
TEST_F(FlightList, StatusFromTheRoute) {
  struct Case {
    const char* what;
    std::vector<FlightWorldTest::Step> route;
    int mission, current;
    bool engagement;
    int16_t status;
  } const cases[] = {
      {"take-off current", {{1, 0}, {2, 0}, {7, 0}}, 2, 1, false, 0},
      {"a target first, mission 1-6", {{1, 0}, {0, 0}, {0, 1}, {3, 0}}, 2, 2, false, 3},
      {"a target first, another mission", {{1, 0}, {0, 0}, {0, 1}, {3, 0}}, 9, 2, false, 2},
      {"action 2 first", {{1, 0}, {0, 0}, {2, 0}, {0, 1}}, 2, 2, false, 1},
      {"action 3 first", {{1, 0}, {3, 0}, {0, 1}}, 2, 2, false, 4},
      {"landing first", {{1, 0}, {0, 0}, {7, 0}, {0, 1}}, 2, 2, false, 6},
      {"nothing ahead", {{1, 0}, {0, 0}, {0, 0}}, 2, 2, false, 5},
      {"nothing ahead in an engagement", {{1, 0}, {0, 0}, {0, 0}}, 2, 2, true, 1},
      {"a target ahead in an engagement", {{1, 0}, {0, 1}}, 9, 2, true, 2},
      {"no waypoints", {}, 2, 1, false, 5},
  };
  for (const Case& c : cases) {
    // The engagement flag is part of the global campaign, so it is set or cleared for each case;
    // otherwise one case would leak into the next. It turns "nothing ahead" from 5 into 1 but
    // leaves a target ahead at 2.
    if (c.engagement) {
      TheCampaign.SetFlags(CampFlag::tacticalEngagement);
    } else {
      TheCampaign.ClearFlags(CampFlag::tacticalEngagement);
    }
    FlightClass* flight = Flight(c.route, c.mission, c.current);
    EXPECT_EQ(GetFlightStatus(flight), c.status) << c.what;
  }
  EXPECT_EQ(GetFlightStatus(nullptr), 0);
  // String IDs by status, 0 to 6. They are in no numeric order, so the mapping has to be a table.
  const int32_t texts[] = {25, 33, 28, 32, 27, 26, 34};
  for (int16_t s = 0; s <= 6; ++s) EXPECT_EQ(FlightStatusText(s), texts[s]);
}

TEST_F(FlightList, ARowShowsTheFlightAndAnAlertRowIsHiddenUnlessAsked) {
  strings.SetString(302, "");
  FlightClass* strike = Flight({{1, 0}, {0, 1}}, 2, 1, 3 * kCampaignHour);
  C_TreeList::Item* item = MakeFlightListItem(&tree, strike);
  ASSERT_NE(item, nullptr);
  FlightRow* row = RowOf(item);
  ASSERT_NE(row, nullptr);
  // The item's ID is the flight's campaign ID, by which later passes find the row again.
  EXPECT_EQ(item->id, strike->GetCampID());
  EXPECT_EQ(row->GetVUID(), strike->Id());
  EXPECT_EQ(row->takeoff, 3 * kCampaignHour);
  EXPECT_EQ(row->package, package->GetCampID());
  EXPECT_EQ(row->priority, 51);
  EXPECT_STREQ(row->GetOutput(4)->GetText(), "B");
  EXPECT_EQ(row->GetOutput(2)->GetText(), std::to_string(package->GetCampID()));
  // The priority is stored turned round, 949 here, so a higher priority has the lower number.
  EXPECT_EQ(row->GetUserNumber(2), 1000 - 51);
  EXPECT_EQ(row->GetUserNumber(3), 2);
  EXPECT_EQ(row->GetFlags() & C_BIT_INVISIBLE, 0u);

  // Mission 8 is the Alert flight. It gets a row like any other, but a hidden one.
  FlightClass* alert = Flight({{1, 0}}, 8);
  FlightRow* hidden = RowOf(MakeFlightListItem(&tree, alert));
  ASSERT_NE(hidden, nullptr) << "an Alert flight has its row";
  EXPECT_NE(hidden->GetFlags() & C_BIT_INVISIBLE, 0u);
  // The setting is read while a row is made, so a new flight is needed to see its effect. It is
  // global and goes back at once.
  g_bAlertFligthVisible = true;
  FlightRow* shown = RowOf(MakeFlightListItem(&tree, Flight({{1, 0}}, 8)));
  g_bAlertFligthVisible = false;
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->GetFlags() & C_BIT_INVISIBLE, 0u);

  FlightClass* unfinished = Flight({{1, 0}});
  // Without this flag the flight is not ready to be listed, and no row is made.
  unfinished->SetFlag100000Quiet(false);
  EXPECT_EQ(MakeFlightListItem(&tree, unfinished), nullptr) << "its package is not complete";
  // This flight is complete, so the lack of a package is the one reason left for refusing a row.
  auto* orphan = new FlightClass(kFlightUnit, nullptr, nullptr);
  orphan->SetFlag100000Quiet(true);
  ASSERT_EQ(vuDatabase->SilentInsert(orphan), 1);
  EXPECT_EQ(MakeFlightListItem(&tree, orphan), nullptr) << "no package";
  EXPECT_EQ(MakeFlightListItem(nullptr, strike), nullptr);
}

TEST_F(FlightList, EveryRowSpansTheListSoAClickOnAnyColumnPicksIt) {
  // The tree as the panel's script places it: (8, 40) in a 694-wide window.
  C_Window window;
  window.Setup(6100, 0, 694, 420);
  auto* list = new C_TreeList;
  list->Setup(6130, 0);
  list->SetXY(8, 40);
  // The five columns start at 0, 120, 240, 360 and 480.
  for (int c = 0; c < 5; ++c) list->SetUserNumber(c, 120 * c);
  window.AddControl(list);
  FlightRow* first = RowOf(MakeFlightListItem(list, Flight({{1, 0}, {0, 1}})));
  FlightRow* second = RowOf(MakeFlightListItem(list, Flight({{1, 0}, {0, 1}})));
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  for (FlightRow* row : {first, second}) row->SetH(15);  // the font's height; the test has no fonts
  // The heights were changed after the rows were added, so the list has to place them anew before
  // a click can be tested.
  list->RecalcSize();
  // The list starts at 8 in a window of 694, which leaves 686 for a row.
  EXPECT_EQ(first->GetW(), 686);
  EXPECT_EQ(second->GetW(), 686);
  // The last point, 680, lies close to the row's right edge, where a row no wider than its texts
  // might be missed.
  for (const int32_t x : {10, 250, 490, 680}) {
    EXPECT_EQ(list->FindHotSpot(x, first->GetY() + 1), list->GetID()) << x;
    // The list answers with its own ID; which row was hit is read from the list afterwards.
    EXPECT_EQ(list->GetHitControl(), first) << x;
  }
  window.Cleanup();
}

TEST_F(FlightList, ThePlayerLosesTheSeatWhenHisFlightIsPastItsTarget) {
  // Waypoint 2 is current and is the target, so the status starts at 3.
  FlightClass* flight = Flight({{1, 0}, {0, 1}, {3, 0}, {7, 0}}, 2, 2);
  FlightRow* row = RowOf(MakeFlightListItem(&tree, flight));
  ASSERT_NE(row, nullptr);
  ASSERT_EQ(row->status, 3);
  // The seat is the global selected flight ID, and the row's state 3 goes with it. Both have to
  // change together.
  gGameSelectedFlightID = flight->Id();
  row->SetState(3);
  UpdateFlightListItem(flight, row);
  EXPECT_EQ(gGameSelectedFlightID, flight->Id()) << "status 3 keeps the seat";
  // Waypoint 3 has action 3 and the target now lies behind, so the status becomes 4 and the seat
  // is given up.
  flight->SetCurrentWaypointNum(3);
  UpdateFlightListItem(flight, row);
  EXPECT_EQ(row->status, 4);
  EXPECT_EQ(row->GetState(), 1) << "deselected";
  EXPECT_EQ(gGameSelectedFlightID, vuNullId);
}

TEST_F(FlightList, NoTakeoffTimeReadsUnknown) {
  // A flight without waypoints has no take-off to read a time from.
  FlightClass* flight = Flight({});
  auto row = std::make_unique<FlightRow>();
  row->Setup(1, 0);
  UpdateFlightListTime(flight, row.get());
  EXPECT_STREQ(row->GetOutput(0)->GetText(), "Unknown");
  row->Cleanup();
}

// Five sort orders, with ties by time and then by the order of adding, against Python.
TEST_F(FlightList, SortOrdersMatchPythonsSorted) {
  struct Key {
    int priority, package, status;
    const char* mission;
    int time;
  } const keys[] = {
      {51, 7, 2, "Strike", 30}, {0, 3, 0, "cap", 10},    {51, 3, 4, "BARCAP", 10}, {102, 9, 2, "strike", 20},
      {0, 7, 0, "Escort", 40},  {51, 1, 2, "cap", 10},   {102, 3, 1, "Sead", 5},   {0, 9, 4, "escort", 40},
  };
  std::ostringstream data;
  data << "[";
  // Missions are put in single quotes because the whole script is passed to the shell in double
  // quotes.
  for (const Key& k : keys) data << "(" << k.priority << "," << k.package << "," << k.status << ",'" << k.mission << "'," << k.time << "),";
  data << "]";
  struct Order {
    int32_t button;
    const char* key;
  } const orders[] = {{kSortByPriority, "r[0]"}, {kSortByTime, "0"}, {kSortByMission, "r[3].lower()"},
                      {kSortByPackage, "r[1]"}, {kSortByStatus, "r[2]"}};
  for (const Order& order : orders) {
    C_TreeList list;
    list.Setup(6130, 0);
    list.SetSortType(3);
    // The comparator is set before the rows are added, as no separate sort follows: the order must
    // be right after the last AddItem.
    list.SetSortCallback(FlightComparator(order.button));
    for (size_t i = 0; i < std::size(keys); ++i) {
      auto* row = new FlightRow;
      // Row IDs start at 1 to match the i+1 that the script prints.
      row->Setup(static_cast<int32_t>(i + 1), 0);
      row->priority = keys[i].priority;
      row->package = keys[i].package;
      row->status = static_cast<int16_t>(keys[i].status);
      row->takeoff = keys[i].time;
      // The mission is compared through the text of column 1, so it is set there and not in a
      // field.
      row->SetText(1, 0, 0, keys[i].mission);
      ASSERT_EQ(list.AddItem(list.GetRoot(), list.CreateItem(static_cast<int32_t>(i + 1), C_TYPE_ITEM, row)), 1);
    }
    std::string ours;
    for (C_TreeList::Item* item = list.GetRoot(); item != nullptr; item = item->next) ours += std::to_string(item->id) + " ";
    // Python's sort is stable, so equal pairs of key and time stay in their original order, which
    // is the rule expected of the list.
    const std::string script = "rows=" + data.str() + "\nprint(' '.join(str(i+1) for i, r in sorted(enumerate(rows), key=lambda e: ((lambda r: (" +
                               order.key + ", r[4]))(e[1]))) ) + ' ')";
    const std::string theirs = testsupport::RunTool("python3 -c \"" + script + "\"");
    // Both sides end in a space; print adds the line break, so it is appended here.
    EXPECT_EQ(ours + "\n", theirs) << order.button;
    list.Cleanup();
  }
}

// The unit view manager's passes make, update and remove the rows (with the rows' answers the
// program's start-up gives it).
TEST_F(FlightList, ThePassesKeepTheRowsInLineWithTheFlights) {
  // The hooks are global; the former ones are kept and put back at the end.
  const UnitViewHooks saved = GetUnitViewHooks();
  UnitViewHooks hooks;
  AddFlightListViewHooks(hooks);
  SetUnitViewHooks(hooks);
  auto manager = std::make_unique<C_UnitViewManager>();
  gUnitViewManager = manager.get();
  // The manager needs its tree and the wanted view before the first pass, which makes the rows.
  manager->SetFlightTree(&tree);
  manager->SetWantedViews(C_UnitViewEntry::kFlightListView);
  FlightClass* first = Flight({{1, 0}, {0, 1}}, 2, 1, 2 * kCampaignHour);
  FlightClass* second = Flight({{1, 0}, {0, 1}}, 2, 1, 1 * kCampaignHour);
  FlightClass* unfinished = Flight({{1, 0}});
  unfinished->SetFlag100000Quiet(false);
  tree.SetSortType(3);
  tree.SetSortCallback(&CompareFlightTime);
  manager->Refresh();
  ASSERT_NE(tree.Find(first->GetCampID()), nullptr);
  ASSERT_NE(tree.Find(second->GetCampID()), nullptr);
  EXPECT_EQ(tree.Find(unfinished->GetCampID()), nullptr);
  // The second flight leaves at 1 hour and the first at 2, so the order of making them is
  // reversed.
  EXPECT_EQ(tree.GetRoot()->id, second->GetCampID()) << "earlier take-off first";

  // The first flight's take-off moves before the second's: its time and the order follow.
  first->GetFirstUnitWP()->SetWPArrive(0);
  // Arrival and departure are both set to 0, so the take-off time is 0 whichever is read, and the
  // first flight moves ahead of the one at 1 hour.
  first->GetFirstUnitWP()->SetWPDepartTime(0);
  manager->Refresh();
  EXPECT_EQ(RowOf(tree.Find(first->GetCampID()))->takeoff, 0);
  EXPECT_EQ(tree.GetRoot()->id, first->GetCampID());

  // A flight that was refused is looked at again in later passes, so completing it is enough.
  unfinished->SetFlag100000Quiet(true);
  manager->Refresh();
  EXPECT_NE(tree.Find(unfinished->GetCampID()), nullptr) << "made once its package is complete";

  // A dead flight loses its row in the next pass.
  second->SetDead(true);
  manager->Refresh();
  EXPECT_EQ(tree.Find(second->GetCampID()), nullptr);

  // Leaving the screens with a current flight: its row's deletion asks for no pass of a table
  // being emptied.
  gCurrentFlightID = first->Id();
  manager->Cleanup();
  EXPECT_EQ(tree.Find(first->GetCampID()), nullptr);
  // Cleanup must remove the manager's entries as well as the rows in the tree.
  EXPECT_EQ(manager->EntryCount(), 0u);
  manager.reset();
  // The current flight is global too and must not name a flight of this test later on.
  gCurrentFlightID = vuNullId;
  SetUnitViewHooks(saved);
}

}  // namespace
