// The air tasking order tree: mission groups, which packages and flights are listed where, the
// rows' texts, the package-flights list and the selection and route callbacks.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "CampaignTreesFixture.h"
#include "campaign/core/MissionData.h"
#include "campaign/map/WayPoint.h"
#include "campaign/teams/Team.h"
#include "ui/toolkit/C_Button.h"
#include "ui/controls/C_FlightItem.h"
#include "ui/controls/C_ListBox.h"
#include "ui/controls/C_PackageItem.h"
#include "ui/controls/C_Text.h"
#include "ui/controls/map/C_Waypoint.h"
#include "ui/screens/map/C_Map.h"
#include "TestImage.h"
#include "ui/resources/ToolkitSymbols.h"
#include "ui/screens/campaign/CampaignScreenServices.h"
#include "vortlib/classtable/ClassData.h"
#include "vortlib/classtable/ClassTable.h"

namespace {

// Checks how packages and flights become rows of the air tasking order tree and what clicks on
// those rows do. Tests make units with the shared fixture, add the package's row before its
// flights' rows because a flight hangs below its package, and find items by campaign ID or by
// computed group and heading IDs. The campaign's editor flag changes the outcome: with it, team
// headings stand above the mission groups, other teams are listed and a flight's mission list is
// enabled. The click tests call the callbacks directly and read the selection globals, the row
// states and the map.
constexpr uint8_t kBarcap = 1, kBarcap2 = 2, kAlert = 8, kSweep = 7, kStrike = 15, kAbort = 39, kTanker = 28;

std::string CampaignTreesTestText(const C_TreeList::Item* item) {
  if (item == nullptr || item->control == nullptr) return "<none>";
  if (auto* label = dynamic_cast<const C_Text*>(item->control)) return label->GetText() != nullptr ? label->GetText() : "";
  if (auto* package = dynamic_cast<const C_PackageItem*>(item->control)) return package->GetTitle();
  return "<row>";
}

using AirTaskingOrderTreeTest = CampaignTreesTest;

TEST(MissionGroups, EveryMissionTypeFallsInItsGroupWithItsText) {
  struct Case {
    std::vector<int> missions;
    int group;
    int32_t text;
  };
  // Missions 0 to 41 each appear once. The text numbers do not follow the group numbers (group 2
  // has 87, group 3 has 82), so the text cannot be worked out from the group by adding an offset.
  const Case cases[] = {
      {{4, 7, 10, 13}, 1, 81},          {{15, 16, 17, 18}, 2, 87}, {{14, 23, 24, 25}, 3, 82},
      {{11, 12}, 4, 88},                {{19, 20, 21, 22}, 5, 83}, {{1, 2, 3, 6, 8, 9}, 6, 84},
      {{26, 27, 29, 30, 31, 37, 38}, 7, 85}, {{35, 36}, 8, 86}, {{5, 28, 33, 34}, 9, 89},
      {{0, 32, 39, 40, 41}, 10, 90},
  };
  for (const Case& c : cases) {
    for (const int mission : c.missions) {
      EXPECT_EQ(MissionGroupOf(mission), c.group) << "mission " << mission;
    }
    EXPECT_EQ(MissionGroupText(c.group), c.text);
  }
}

TEST_F(AirTaskingOrderTreeTest, APackageIsListedUnderTheGroupOfItsFirstFlightsMissionWithBarcap2AsBarcap) {
  PackageClass* package = Package(0);
  // The two flights belong to different groups, mission 2 to group 6 and mission 7 to group 1, so
  // finding the package under group 6 shows that the first flight decides.
  Flight(package, kBarcap2);
  Flight(package, kSweep);
  C_Base* row = AddPackageItem(package);
  ASSERT_NE(row, nullptr);
  const C_TreeList::Item* group = ato->Find(AtoMissionGroupID(0, 6));
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->type, C_TYPE_MENU);
  // The heading carries mission 1 although the flight has mission 2: the second kind is folded
  // into the first before the label's ID is formed.
  EXPECT_EQ(group->control->GetID(), kBarcap | kAtoMissionLabelBit);
  ASSERT_NE(group->child, nullptr);
  EXPECT_EQ(group->child->control, row);
  EXPECT_EQ(group->child->id, package->GetCampID());
  EXPECT_EQ(group->child->type, C_TYPE_MENU);
  EXPECT_EQ(ato->GetRoot(), group) << "outside the editor the groups are the top level";
  auto* item = dynamic_cast<C_PackageItem*>(row);
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->GetVUID(), package->Id());
  EXPECT_EQ(item->GetUserNumber(0), 0);
  EXPECT_EQ(item->GetW(), 350);
  EXPECT_EQ(item->GetH(), 22);
  // A repeated add must hand back the same control; callers may therefore add a package without
  // first checking whether it is listed.
  EXPECT_EQ(AddPackageItem(package), row) << "an existing row is returned as it is";
}

TEST_F(AirTaskingOrderTreeTest, AlertAndAbortPackagesAndTheirFlightsAreNotListed) {
  // Both missions do have a group (8 is in group 6, 39 in group 10), so it is not a missing group
  // that keeps them out.
  for (const uint8_t mission : {kAlert, kAbort}) {
    PackageClass* package = Package(0);
    FlightClass* flight = Flight(package, mission);
    EXPECT_EQ(AddPackageItem(package), nullptr) << int{mission};
    EXPECT_EQ(AddFlightItem(flight), nullptr) << int{mission};
  }
  // Refused units must not leave an empty group heading behind either.
  EXPECT_EQ(ato->GetRoot(), nullptr);
}

TEST_F(AirTaskingOrderTreeTest, OtherTeamsAreListedOnlyInTheEditorEachUnderItsOwnHeading) {
  PackageClass* own = Package(0);
  FlightClass* ownFlight = Flight(own, kStrike);
  PackageClass* other = Package(1);
  FlightClass* otherFlight = Flight(other, kStrike);
  // Outside the editor team 1's units are turned away while team 0's are taken, and no team
  // heading is made for team 0.
  EXPECT_EQ(AddPackageItem(other), nullptr);
  EXPECT_EQ(AddFlightItem(otherFlight), nullptr);
  ASSERT_NE(AddPackageItem(own), nullptr);
  EXPECT_NE(AddFlightItem(ownFlight), nullptr);
  EXPECT_EQ(ato->Find(AtoTeamHeadingID(0)), nullptr);

  // The single group at the top holds all rows so far. It has to go before the editor flag is set,
  // because a package that already has a row gets that row back and would stay outside the team
  // headings.
  ato->DeleteBranch(ato->GetRoot());
  TheCampaign.SetFlags(CampFlag::teEdit);
  TeamInfo[1]->SetName("Red Force");
  ASSERT_NE(AddPackageItem(own), nullptr);
  ASSERT_NE(AddPackageItem(other), nullptr);
  ASSERT_NE(AddFlightItem(otherFlight), nullptr);
  std::vector<int32_t> top;
  for (const C_TreeList::Item* item = ato->GetRoot(); item != nullptr; item = item->next) top.push_back(item->id);
  EXPECT_EQ(top, (std::vector<int32_t>{AtoTeamHeadingID(0), AtoTeamHeadingID(1)}));
  const C_TreeList::Item* heading = ato->Find(AtoTeamHeadingID(1));
  EXPECT_EQ(heading->type, C_TYPE_ROOT);
  EXPECT_EQ(CampaignTreesTestText(heading), "Red Force");
  ASSERT_NE(heading->child, nullptr);
  EXPECT_EQ(heading->child->id, AtoMissionGroupID(1, 2));
  // Four levels in the editor: team heading, mission group, package, flight. Group 2 is the one
  // that mission 15 falls in.
  EXPECT_EQ(heading->child->child->child->id, otherFlight->GetCampID());

  TeamInfo[1]->SetName("Blue Force");
  // The name is read when the heading is made, so a later change needs this call. It rewrites the
  // label in place: the heading pointer taken before still serves.
  UpdateTeamGroupName(1);
  EXPECT_EQ(CampaignTreesTestText(heading), "Blue Force");
}

TEST_F(AirTaskingOrderTreeTest, APackageTitleNamesItsFirstFlightsMissionAndArrivalOrUnknown) {
  PackageClass* timed = Package(0);
  FlightClass* flight = Flight(timed, kStrike);
  // The waypoint's arrival, 14 hours and 5 minutes in campaign time, is what the title shows as
  // (14:05). The second package's flight gets no waypoint and so shows (Unkn.).
  flight->AddUnitWP(10, 10, 1000, 300.0f, 14 * kCampaignHour + 5 * kCampaignMinute, 0, 1);
  PackageClass* untimed = Package(0);
  Flight(untimed, kTanker);
  auto* first = dynamic_cast<C_PackageItem*>(AddPackageItem(timed));
  auto* second = dynamic_cast<C_PackageItem*>(AddPackageItem(untimed));
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  const std::string id1 = std::to_string(timed->GetCampID()), id2 = std::to_string(untimed->GetCampID());
  // The 7 counts the fixed characters around the ID: four in "Pkg " and three in " - ".
  EXPECT_EQ(std::string(first->GetTitle()).substr(0, 7 + id1.size()), "Pkg " + id1 + " - ");
  EXPECT_NE(std::string(first->GetTitle()).find("(14:05)"), std::string::npos) << first->GetTitle();
  EXPECT_NE(std::string(second->GetTitle()).find("(Unkn.)"), std::string::npos) << second->GetTitle();
}

TEST_F(AirTaskingOrderTreeTest, AFlightWithoutSquadronOrAirbaseShowsSpecialOpsAndKeepsItsTimeOnTarget) {
  PackageClass* package = Package(0);
  // No squadron is passed, so both names on the row come from the fallback texts. The time is
  // independent of them: 9 hours and 42 minutes still print as 09:42.
  FlightClass* flight = Flight(package, kStrike);
  flight->SetTimeOnTarget(9 * kCampaignHour + 42 * kCampaignMinute);
  ASSERT_NE(AddPackageItem(package), nullptr);
  auto* row = dynamic_cast<C_FlightItem*>(AddFlightItem(flight));
  ASSERT_NE(row, nullptr);
  EXPECT_NE(std::string(row->GetText(C_FlightItem::kAircraft)).find("\"Special Ops Squadron\""), std::string::npos)
      << row->GetText(C_FlightItem::kAircraft);
  EXPECT_EQ(std::string(row->GetText(C_FlightItem::kTimeOnTarget)), "TOT 09:42   Special Ops Airbase");
  EXPECT_EQ(row->GetW(), 290);
  EXPECT_EQ(row->GetH(), 52);
  const C_TreeList::Item* item = ato->Find(flight->GetCampID());
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->type, C_TYPE_ITEM);
  // The tree links the flight below its package by campaign ID, and the row keeps a pointer back
  // to its own tree item.
  EXPECT_EQ(item->parent, ato->Find(package->GetCampID()));
  EXPECT_EQ(row->GetTreeItem(), item);
  EXPECT_EQ(row->GetMenu(), kFlightMenuID);
  C_ListBox* list = row->GetMissionList();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->GetID(), flight->GetCampID());
  EXPECT_EQ(list->GetValue(), kStrike);
  EXPECT_EQ(list->GetFlags() & C_BIT_ENABLED, 0u) << "outside the editor the mission cannot be changed";
}

TEST_F(AirTaskingOrderTreeTest, AFlightWaitsForItsPackagesRow) {
  PackageClass* package = Package(0);
  FlightClass* flight = Flight(package, kStrike);
  // The package exists but has no row yet. Adding the flight does not create one; it returns null,
  // so callers must add packages first.
  EXPECT_EQ(AddFlightItem(flight), nullptr);
  EXPECT_EQ(AddFlightItem(Flight(nullptr, kStrike)), nullptr);
}

// The list offers the missions the flight's aircraft (its squadron's type) is rated for, less the
// ones never given by hand.
TEST_F(AirTaskingOrderTreeTest, InTheEditorAFlightsMissionListChangesItsMission) {
  TheCampaign.SetFlags(CampFlag::teEdit);
  // The class table is shared by the whole program, and its unit entries are reached by unit type
  // less 100. The ratings are changed in place, hence the saved copy.
  UnitClassData& aircraft = gClassTables.units[kSquadronUnit - 100];
  uint8_t saved[sizeof aircraft.Skills];
  std::copy(std::begin(aircraft.Skills), std::end(aircraft.Skills), saved);
  std::fill(std::begin(aircraft.Skills), std::end(aircraft.Skills), uint8_t{0});
  // Ratings belong to skills, not missions, so other missions that use the same skill become rated
  // too. That is why the expected list is worked out by the loop below instead of being just these
  // missions.
  for (const int mission : {kStrike, kSweep, kAlert}) aircraft.Skills[GetMissionData(mission)->skill] = 70;
  // Rated, less alert, the two the planners alone give, abort, and the stealth strike of an
  // aircraft without the stealth bit.
  const std::vector<int> never = {kAlert, 14, 17, 23, 25, kAbort};
  std::vector<int> rated;
  for (int mission = 1; mission <= 40; ++mission) {
    if (std::count(never.begin(), never.end(), mission) == 0 && aircraft.Skills[GetMissionData(mission)->skill] != 0) {
      rated.push_back(mission);
    }
  }
  SquadronClass* squadron = Insert(NewSquadron(kSquadronUnit), 1);
  PackageClass* package = Package(0);
  FlightClass* flight = Flight(package, kStrike, squadron);
  // Made directly and not through AddFlightItem, so no tree item holds the row and the test has to
  // clean it up and delete it itself.
  C_FlightItem* row = MakeFlightItem(ato, flight);
  C_ListBox* list = row->GetMissionList();
  EXPECT_NE(list->GetFlags() & C_BIT_ENABLED, 0u);
  EXPECT_EQ(list->GetValue(), kStrike);
  std::vector<int> listed;
  for (const C_ListBox::Node* n = list->GetItemList(); n != nullptr; n = n->next) listed.push_back(n->item->GetID());
  // The expected missions were gathered in ascending order; sorting leaves the list's own order
  // out of the test.
  std::sort(listed.begin(), listed.end());
  EXPECT_EQ(listed, rated);
  EXPECT_EQ(std::count(listed.begin(), listed.end(), kSweep), 1);
  std::copy(std::begin(saved), std::end(saved), aircraft.Skills);
  // Setting the value changes the list alone. The flight gets its new mission from the callback,
  // called here with the select event.
  list->SetValue(kSweep);
  MissionListCB(list->GetID(), C_TYPE_SELECT, list);
  EXPECT_EQ(flight->GetUnitMission(), kSweep);
  row->Cleanup();
  delete row;
}

TEST_F(AirTaskingOrderTreeTest, TheFlightListHoldsTheFlightsOfThePickedFlightsPackage) {
  PackageClass* package = Package(0);
  FlightClass* a = Flight(package, kStrike);
  FlightClass* b = Flight(package, kSweep);
  PackageClass* other = Package(0);
  FlightClass* c = Flight(other, kTanker);
  FillPackageFlights(c->Id());
  // Filled a second time on purpose: the tanker flight from the first call must be gone. The
  // picked flight is the package's second, and its companion has to be listed as well.
  FillPackageFlights(b->Id());
  std::vector<int32_t> ids;
  for (const C_TreeList::Item* item = flights->GetRoot(); item != nullptr; item = item->next) {
    ids.push_back(item->id);
    EXPECT_EQ(item->type, C_TYPE_ITEM);
  }
  std::vector<int32_t> expected{a->GetCampID(), b->GetCampID()};
  // Only the expected IDs are sorted, so the comparison also requires the list itself to run in
  // ascending ID order.
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(ids, expected);
}

TEST_F(AirTaskingOrderTreeTest, AClickOnAFlightSelectsItAndItsPackageAlone) {
  PackageClass* package = Package(0);
  FlightClass* a = Flight(package, kStrike);
  FlightClass* b = Flight(package, kSweep);
  C_Base* packageRow = AddPackageItem(package);
  C_Base* rowA = AddFlightItem(a);
  C_Base* rowB = AddFlightItem(b);
  // A is clicked first so that the click on B has something to undo: A's row must fall back to
  // state 0 while the package's row is on.
  FlightItemCB(rowA->GetID(), C_TYPE_LMOUSEUP, rowA);
  FlightItemCB(rowB->GetID(), C_TYPE_LMOUSEUP, rowB);
  EXPECT_EQ(rowA->GetState(), 0);
  EXPECT_EQ(rowB->GetState(), 1);
  EXPECT_EQ(packageRow->GetState(), 1);
  EXPECT_EQ(gSelectedAtoFlight, b->Id());
  EXPECT_EQ(gCurrentFlightID, b->Id());

  // Picking the package clears the flight selection to the null ID, so a flight and a package are
  // not selected together.
  PackageItemCB(packageRow->GetID(), C_TYPE_LMOUSEUP, packageRow);
  EXPECT_EQ(gSelectedAtoFlight, VU_ID{});
  EXPECT_EQ(gSelectedPackage, package->Id());
}

TEST_F(AirTaskingOrderTreeTest, InTheEditorAClickedFlightOwnsTheMapsRouteAndTheGamesSelection) {
  TheCampaign.SetFlags(CampFlag::teEdit);
  // A plain picture for the map: each pixel is index 1 of a two-colour palette.
  TestImage picture(64, 64, std::vector<uint8_t>(64 * 64, 1), std::vector<uint16_t>{0x0000, 0x07E0}, false);
  C_Map map;
  map.SetMapImage(picture.get());
  map.SetWindow(listed.window.get());
  gMapMgr = &map;
  PackageClass* package = Package(0);
  FlightClass* flight = Flight(package, kStrike);
  flight->SetUnitFlags(flight->GetUnitFlags() | 0x10);
  flight->AddUnitWP(10, 10, 1000, 300.0f, 13 * kCampaignHour, 0, 1);
  flight->AddUnitWP(20, 30, 1000, 300.0f, 14 * kCampaignHour, 0, 2);
  AddPackageItem(package);
  C_Base* row = AddFlightItem(flight);
  ASSERT_NE(row, nullptr);
  // Reads off the calls recorded while the rows were made, so that the check below sees those of
  // the click.
  Calls();
  FlightItemCB(row->GetID(), C_TYPE_LMOUSEUP, row);
  EXPECT_EQ(map.CurrentEntity(), flight->Id());
  EXPECT_EQ(gGameSelectedFlightID, flight->Id());
  EXPECT_EQ(Calls(), std::vector<std::string>{"FillActionLists"});
  EXPECT_GE(map.RouteBounds()[2], 0) << "the route was walked for the zoom";
  // The global points at a map on this test's stack and must be cleared before that map goes out
  // of scope.
  gMapMgr = nullptr;
  map.Cleanup();
}

TEST_F(AirTaskingOrderTreeTest, APackagesToggleShowsItsFlightsRoutesOnTheMapAndTakesThemOffAgain) {
  TestImage picture(64, 64, std::vector<uint8_t>(64 * 64, 1), std::vector<uint16_t>{0x0000, 0x07E0}, false);
  C_Map map;
  map.SetMapImage(picture.get());
  map.SetWindow(listed.window.get());
  gMapMgr = &map;
  PackageClass* package = Package(0);
  package->SetUnitFlags(package->GetUnitFlags() | 0x100000);
  std::vector<FlightClass*> members{Flight(package, kStrike), Flight(package, kSweep)};
  for (FlightClass* flight : members) {
    flight->AddUnitWP(10, 10, 1000, 300.0f, 13 * kCampaignHour, 0, 1);
    flight->AddUnitWP(20, 30, 1000, 300.0f, 14 * kCampaignHour, 0, 2);
  }
  auto* row = dynamic_cast<C_PackageItem*>(AddPackageItem(package));
  ASSERT_NE(row, nullptr);
  const C_Waypoint* routes = map.GetTeam(0).waypoints.get();
  ASSERT_NE(routes, nullptr);
  // The callback does not flip the toggle; it acts on the value it finds, so the test sets it
  // before each call.
  row->SetToggle(1);
  PackageItemCB(row->GetID(), C_TYPE_LMOUSEUP, row);
  for (FlightClass* flight : members) {
    // A waypoint's ID on the map is the flight's campaign ID times 256 plus its number, counted
    // from 1. Flight 5 would have 1281 and 1282, so routes of different flights do not collide.
    EXPECT_NE(routes->FindID(flight->GetCampID() * 256 + 1), nullptr) << flight->GetCampID();
    EXPECT_NE(routes->FindID(flight->GetCampID() * 256 + 2), nullptr) << flight->GetCampID();
  }
  EXPECT_EQ(row->GetState(), 1);
  row->SetToggle(0);
  PackageItemCB(row->GetID(), C_TYPE_LMOUSEUP, row);
  for (FlightClass* flight : members) EXPECT_EQ(routes->FindID(flight->GetCampID() * 256 + 1), nullptr);
  gMapMgr = nullptr;
  map.Cleanup();
}

}  // namespace
