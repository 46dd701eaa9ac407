/*
 * Checks how C_Map turns campaign data into overlays on a small map picture: unit routes, threat
 * rings and the front line. The tests put units with waypoints or ranges into the campaign world,
 * hand them to the map and look up the resulting items by id. Item ids follow from the unit's
 * campaign number, so a test can work them out without asking the map. Much of the state is global
 * (player team, relations, campaign flags, the campaign lock, the front line list), so each test
 * that changes such state puts it back before it ends.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "TestImage.h"
#include "ToolkitFixture.h"
#include "UnitWorld.h"
#include "app/NamedCriticalSection.h"
#include "campaign/Campaign.h"
#include "campaign/core/CampaignSimHooks.h"
#include "campaign/entities/CampOrderedList.h"
#include "campaign/entities/CampaignLists.h"
#include "campaign/entities/FrontLine.h"
#include "campaign/map/WayPoint.h"
#include "campaign/teams/Team.h"
#include "campaign/teams/TeamRelations.h"
#include "ui/controls/CompositeRows.h"
#include "ui/controls/map/C_MapIcon.h"
#include "campaign/units/air/Flight.h"
#include "ui/controls/map/C_CircleList.h"
#include "ui/controls/map/C_Waypoint.h"
#include "ui/text/C_StringTable.h"
#include "ui/toolkit/C_Button.h"
#include "ui/screens/map/C_Map.h"
#include "ui/toolkit/C_Window.h"
#include "vortlib/entities/GameThreads.h"

namespace {

// Waypoint action codes as AddUnitWP takes them. The label tests depend on the landing and the
// strike point being told apart from plain points.
constexpr uint8_t kLanding = 7, kStrike = 4, kNav = 2;

class MapRoutesTest : public UnitWorldTest {
 protected:
  void SetUp() override {
    UnitWorldTest::SetUp();
    Use565();
    strings.Setup(100);
    gStringTable = &strings;
    // 64 x 64 pixels cover 32 x 32 cells, so a cell is two pixels wide. The positions expected
    // further down rest on this size.
    picture = std::make_unique<TestImage>(64, 64, std::vector<uint8_t>(64 * 64, 1),
                                          std::vector<uint16_t>{0x0000, 0x07E0}, false);
    listed.window->SetClientArea(0, 0, 200, 200, 0);
    map = std::make_unique<C_Map>();
    // The map gets plain pointers to the picture and the window, which the fixture owns; both must
    // outlive it.
    map->SetMapImage(picture->get());
    map->SetWindow(listed.window.get());
  }
  void TearDown() override {
    // The map goes first, while the window and the string table it was working with still exist.
    map.reset();
    listed.window->Cleanup();
    gStringTable = nullptr;
    UnitWorldTest::TearDown();
  }
  // A ground unit with waypoints of the actions at cells (10 + 5 n, 20).
  UnitClass* Route(const std::vector<uint8_t>& actions) {
    // The battalion stands on the cell of its first waypoint and belongs to owner 1.
    auto* unit = AddUnit<TestGroundUnit>(kArmorBattalion, 10, 20, 1);
    for (size_t n = 0; n < actions.size(); ++n) {
      // Times run 1000, 2000, 3000 and so on, so the points are in order of arrival; only the east
      // coordinate changes, which keeps the route on one row.
      unit->AddUnitWP(static_cast<GridIndex>(10 + 5 * n), 20, 1000, 300.0f, 1000 * (n + 1), 0, actions[n]);
    }
    return unit;
  }
  static std::string Label(const C_Waypoint* route, int32_t id) {
    const WaypointItem* item = route->FindID(id);
    if (item == nullptr) return "<none>";
    const char* text = item->Icon->GetLabel(0);
    return text != nullptr ? text : "";
  }

  C_StringTable strings;
  ListedWindow listed{300, 300};
  std::unique_ptr<TestImage> picture;
  std::unique_ptr<C_Map> map;
};

TEST_F(MapRoutesTest, AFiveWaypointRouteWithTheLandingFourthNumbersOneToFour) {
  // Each round builds a new unit with its own campaign number, so the second call also shows one
  // entity's route replacing another's.
  for (uint8_t fifth : {kStrike, kNav}) {
    UnitClass* unit = Route({kNav, kNav, kNav, kLanding, fifth});
    ASSERT_EQ(map->SetCurrentEntity(unit->Id()), 1);
    const C_Waypoint* route = map->CurrentWaypoints();
    // Item ids are the campaign number times 256 plus the waypoint's place counted from 1. Unit 3
    // would have its second point at 3 * 256 + 2 = 770. Markers and leg labels use the same id
    // with a further bit added.
    const int32_t base = unit->GetCampID() * 256;
    for (int n = 1; n <= 4; ++n) EXPECT_EQ(Label(route, base + n), std::to_string(n)) << n;
    // After the landing only a strike point is labelled (text 202, empty without a string table).
    EXPECT_EQ(Label(route, base + 5), "") << int(fifth);
    EXPECT_NE(route->FindID(base + 4 + WaypointItem::kMarkerBit), nullptr) << "the landing's marker";
    // The base itself, which no waypoint uses as its id, serves as the group shared by the route's
    // points.
    EXPECT_EQ(route->FindID(base + 2)->Group, base);
    EXPECT_NE(route->FindID(base + 2)->Flags & C_BIT_USELINE, 0u);
    EXPECT_EQ(route->FindID(base + 2 + WaypointItem::kLabelBit), nullptr) << "leg labels only for flights";
    // Bounds in world feet, x north and y east: the route runs east along one row of cells.
    const std::array<int32_t, 4> bounds = map->RouteBounds();
    EXPECT_EQ(bounds[0], bounds[2]) << "one row of cells";
    EXPECT_LT(bounds[1], bounds[3]);
  }
}

TEST_F(MapRoutesTest, AFlightsLegsAreLabelledInNauticalMilesAndItsProfileSpreadAcross) {
  // Units of the flight kind are made by this builder for the length of the test; the one before
  // it is kept and put back at the end.
  const UnitBuilder previous = SetUnitBuilder(UnitKind::flight, FlightBuilder());
  FlightClass* flight = NewFlight(kFlightUnit, nullptr, nullptr);
  flight->SetGridLocation(10, 20);
  ASSERT_EQ(vuDatabase->SilentInsert(flight), 1);
  const std::vector<uint8_t> actions = {1, kNav, kNav, kLanding};
  for (size_t n = 0; n < actions.size(); ++n) {
    // Heights climb 0, 5000, 10000, 15000, so each point of the profile can be known by its
    // height.
    flight->AddUnitWP(static_cast<GridIndex>(10 + 5 * n), 20, 5000 * static_cast<int>(n), 300.0f, 1000 * (n + 1), 0,
                      actions[n]);
  }
  // A planned flight carries no display bit: the route shows all the same.
  ASSERT_EQ(flight->GetUnitFlags() & 0x10, 0u);
  ASSERT_EQ(map->SetCurrentEntity(flight->Id()), 1) << "a live unit";
  const C_Waypoint* route = map->CurrentWaypoints();
  const int32_t base = flight->GetCampID() * 256;
  // Five cells are 16399.9 feet, 2.7 nautical miles.
  for (int n = 2; n <= 4; ++n) EXPECT_EQ(Label(route, base + n + WaypointItem::kLabelBit), "2.7") << n;
  EXPECT_EQ(route->FindID(base + 1 + WaypointItem::kLabelBit), nullptr) << "no leg ends at the first";
  const C_Waypoint* profile = map->ProfileWaypoints();
  ASSERT_NE(profile->FindID(base + 3), nullptr);
  // The profile spreads the points evenly and not by distance: four points over 650 are 162.5
  // apart, and the third lies two steps in, 325 + 60 = 385.
  EXPECT_FLOAT_EQ(profile->FindID(base + 3)->worldx, 650.0f / 4 * 2 + 60);
  // The third point's height of 5000 * 2 is stored negated, so that greater heights lie further up
  // the screen.
  EXPECT_FLOAT_EQ(profile->FindID(base + 3)->worldy, -10000.0f);
  EXPECT_EQ(profile->FindID(base + 1)->Dragable, 0) << "take-off and landing stay";
  EXPECT_EQ(profile->FindID(base + 2)->Dragable, 1);
  ASSERT_EQ(map->RefreshTeamWaypoints(flight->Id()), 1);
  EXPECT_NE(map->GetTeam(flight->GetTeam()).waypoints->FindID(base + 2), nullptr) << "and on its team's route layer";
  // Lets the map drop the flight's route before the flight builder is changed back.
  map->SetCurrentEntity(VU_ID{});
  SetUnitBuilder(UnitKind::flight, previous);
}

// The route's bounds are what the zoom to the route reads: the view closes in on the route, every
// waypoint inside it.
TEST_F(MapRoutesTest, ZoomingToTheRoutesBoundsShowsEveryWaypoint) {
  UnitClass* unit = Route({kNav, kNav, kNav});
  ASSERT_EQ(map->SetCurrentEntity(unit->Id()), 1);
  const std::array<int32_t, 4> bounds = map->RouteBounds();
  // RouteBounds and ZoomToArea share one order: north, east, north, east. The four values can be
  // passed straight on.
  map->ZoomToArea(bounds[0], bounds[1], bounds[2], bounds[3]);
  const platform::Rect shown = map->Shown();
  // 64 is the whole picture's width, so anything less means that the view has closed in.
  EXPECT_LT(shown.right - shown.left, 64) << "zoomed in";
  for (const auto& item : map->CurrentWaypoints()->Items()) {
    // World feet over 1640 give picture pixels. Neighbouring waypoints are five cells or 16399.9
    // feet apart, which comes to ten pixels.
    const float x = item->worldx / 1640.0f, y = item->worldy / 1640.0f;
    EXPECT_GE(x, shown.left) << item->ID;
    EXPECT_LE(x, shown.right) << item->ID;
    EXPECT_GE(y, shown.top) << item->ID;
    EXPECT_LE(y, shown.bottom) << item->ID;
  }
}

TEST_F(MapRoutesTest, TheNullIdEmptiesTheRouteAndReturnsZero) {
  UnitClass* unit = Route({kNav, kNav});
  ASSERT_EQ(map->SetCurrentEntity(unit->Id()), 1);
  // Shows that there was a route to empty; without this the later check would pass on a map that
  // had never built one.
  EXPECT_FALSE(map->CurrentWaypoints()->Items().empty());
  EXPECT_EQ(map->SetCurrentEntity(VU_ID{}), 0);
  EXPECT_TRUE(map->CurrentWaypoints()->Items().empty());
  EXPECT_EQ(map->CurrentEntity(), VU_ID{});
  EXPECT_EQ(gCurrentMapEntity, VU_ID{});
  // -1 marks the absence of a route. ZoomToArea ignores an area with a negative bound, so zooming
  // to an empty route leaves the view alone.
  EXPECT_EQ(map->RouteBounds()[0], -1);
}

TEST_F(MapRoutesTest, TeamRoutesAreRebuiltForOneUnitOnly) {
  UnitClass* unit = Route({kNav, kNav, kNav});
  const int team = unit->GetTeam();
  // The return value says that the unit was found and handled, not that a route was drawn: it is 1
  // here although the layer stays empty.
  ASSERT_EQ(map->RefreshTeamWaypoints(unit->Id()), 1);
  EXPECT_TRUE(map->GetTeam(team).waypoints->Items().empty()) << "a battalion no player commands shows no route";
  // This is the bit that lets a battalion's route onto its team's layer. The other flags are kept
  // by or-ing it in.
  unit->SetUnitFlags(unit->GetUnitFlags() | 0x10);
  ASSERT_EQ(map->RefreshTeamWaypoints(unit->Id()), 1);
  // The pointer is taken once and read again after the next refresh: a refresh changes the items
  // within the layer and keeps the layer object.
  const C_Waypoint* route = map->GetTeam(team).waypoints.get();
  EXPECT_EQ(route->Items().size(), 3u);
  EXPECT_EQ(route->FindID(unit->GetCampID() * 256 + 1)->LineColor[0], 0xC0C0C0u);
  // A second refresh of the same unit must replace its three items. Without the removal there
  // would be six, with every id twice.
  ASSERT_EQ(map->RefreshTeamWaypoints(unit->Id()), 1);
  EXPECT_EQ(route->Items().size(), 3u) << "the old items went first";
  EXPECT_EQ(map->RefreshTeamWaypoints(VU_ID{}), 0);
}

TEST_F(MapRoutesTest, SelectingMarksTheCurrentWaypoint) {
  UnitClass* unit = Route({kNav, kNav, kNav});
  unit->SetUnitFlags(unit->GetUnitFlags() | 0x10);
  // The second waypoint becomes the current one, so base + 2 is the item that should be marked.
  unit->SetCurrentWaypoint(unit->GetFirstUnitWP()->GetNextWP());
  const int32_t base = unit->GetCampID() * 256;
  ASSERT_EQ(map->RefreshTeamWaypoints(unit->Id()), 1);
  const C_Waypoint* teamRoute = map->GetTeam(unit->GetTeam()).waypoints.get();
  // Only the team layer holds this unit so far; the current route is filled further down and needs
  // a call of its own.
  map->SelectWaypoint(unit);
  // State 1 marks the current waypoint and 0 the others, so the neighbours are checked as well as
  // the marked point.
  EXPECT_EQ(teamRoute->FindID(base + 1)->State, 0);
  EXPECT_EQ(teamRoute->FindID(base + 2)->State, 1);
  ASSERT_EQ(map->SetCurrentEntity(unit->Id()), 1);
  EXPECT_NE(map->CurrentWaypoints()->GetFlags() & C_BIT_DRAGABLE, 0u) << "a ground unit's route is dragged";
  // The same call that marks the point also decides whether the route may be dragged, so the flag
  // set by SetCurrentEntity is gone afterwards.
  map->SelectWaypoint(unit);
  EXPECT_EQ(map->CurrentWaypoints()->FindID(base + 2)->State, 1);
  EXPECT_EQ(map->CurrentWaypoints()->FindID(base + 3)->State, 0);
  EXPECT_EQ(map->CurrentWaypoints()->GetFlags() & C_BIT_DRAGABLE, 0u) << "outside editing, a route of three";
}

// One thread sets the current entity while another rebuilds a team route: both take the
// window's lock before the campaign's, so neither waits on the other for ever.
TEST_F(MapRoutesTest, CurrentEntityAndTeamRefreshTakeTheLocksInOneOrder) {
  // The test works on a campaign lock of its own, so there is a real one to contend for whatever
  // the global held before.
  NamedCriticalSection* saved = campCritical;
  campCritical = CreateNamedCriticalSection("campCritical");
  UnitClass* unit = Route({kNav, kNav, kNav});
  unit->SetUnitFlags(unit->GetUnitFlags() | 0x10);
  std::atomic<int> done{0};
  // Each thread repeats its call 300 times to make the two overlap often; a single call could
  // easily finish before the other thread starts.
  std::thread a([&] {
    for (int i = 0; i < 300; ++i) map->SetCurrentEntity(unit->Id());
    ++done;
  });
  std::thread b([&] {
    for (int i = 0; i < 300; ++i) map->RefreshTeamWaypoints(unit->Id());
    ++done;
  });
  // If the locks were taken in opposite orders the threads could block each other, and the test
  // would hang here instead of failing an expectation.
  a.join();
  b.join();
  EXPECT_EQ(done.load(), 2);
  // Destroyed only after both joins, when no thread can still be using it.
  DestroyNamedCriticalSection(campCritical);
  campCritical = saved;
}

TEST_F(MapRoutesTest, RelationColouringPutsAnEnemyInTeamIndexOne) {
  // Every new team starts at war with the others. The two calls below then make team 3 an ally of
  // team 2 and leave team 4 neither friend nor enemy, while team 6 stays at war.
  AddNewTeams(Relation::war);
  SetRelations(2, 3, 1);
  SetRelations(2, 4, 3);
  gMapPlayerTeam = 2;
  struct Case {
    bool special;
    uint32_t campaignFlags;
    // The index expected for the team: 0 allied, 1 at war, 2 neither. Where relation colouring is
    // off, it is the team's own number, as with 6 giving 6.
    int team, index;
    bool colours;
  };
  const std::vector<Case> cases = {
      {true, 0, 6, 1, true},                                   // a campaign: at war
      {true, 0, 3, 0, true},                                   // allied
      {true, 0, 4, 2, true},                                   // neither
      {false, 0, 6, 6, false},                                 // no special squadron mode
      {true, CampFlag::tacticalEngagement, 6, 1, true},        // an engagement being played
      {true, CampFlag::tacticalEngagement | CampFlag::teEdit, 6, 6, false},  // being edited
      {true, CampFlag::noCampaignModel, 6, 6, false},          // no campaign
  };
  const bool savedMode = SpecialSquadronMode;
  for (const Case& c : cases) {
    SpecialSquadronMode = c.special;
    // SetFlags adds to what is there, so the three flags are cleared first; otherwise one case's
    // flags would carry over into the next.
    TheCampaign.ClearFlags(CampFlag::tacticalEngagement | CampFlag::teEdit | CampFlag::noCampaignModel);
    TheCampaign.SetFlags(c.campaignFlags);
    EXPECT_EQ(C_Map::IconTeamIndex(c.team), c.index) << c.team << " " << c.campaignFlags;
    // Set by IconTeamIndex as a side effect, so it must be read after the call above.
    EXPECT_EQ(gMapRelationColours, c.colours);
  }
  TheCampaign.ClearFlags(CampFlag::tacticalEngagement | CampFlag::teEdit | CampFlag::noCampaignModel);
  SpecialSquadronMode = savedMode;
  gMapRelationColours = false;
  gMapPlayerTeam = 0;
  RemoveTeams();
}

// An air defence battalion whose ranges and radar sectors the test sets.
class TestSamBattalion : public TestGroundUnit {
 public:
  TestSamBattalion() : TestGroundUnit(kAirDefenseBattalion) {}
  bool IsBattalion() const override { return true; }
  // Movement type 4 asks for the range against ground and 5 for the range against air; other types
  // get 0, which means no ring.
  int GetClassWeaponRange(int mt) override { return mt == 4 ? weaponGround : mt == 5 ? weaponAir : 0; }
  int GetDetectionRange(int mt) override { return mt == 4 ? detectGround : mt == 5 ? detectAir : 0; }
  bool HasRadarArcs() const override { return true; }
  int GetNumberOfArcs() override { return 8; }
  // In feet. Sector 3 sees 20 km, and the other seven see 500000 feet or about 152 km, further
  // than any range used here, so only sector 3 cuts a ring short.
  float GetArcRange(int arc) override { return arc == 3 ? 20000.0f / 0.3048f : 500000.0f; }
  // In kilometres. The overrides read these at every call, so the test can change a value and have
  // the next update see it.
  int weaponGround = 30, weaponAir = 12, detectGround = 0, detectAir = 40;
};

TEST_F(MapRoutesTest, AnAirDefenceBattalionsSectorIsHeldToItsRadar) {
  AddNewTeams(Relation::war);
  auto* sam = new TestSamBattalion();
  sam->SetOwner(5);
  sam->SetGridLocation(10, 12);
  ASSERT_EQ(vuDatabase->SilentInsert(sam), 1);
  gMapPlayerTeam = 1;
  // The slots of the record are: 0 detection against ground, 1 detection against air, 2 weapons
  // against ground, 3 weapons against air. An empty slot is null.
  C_Map::MapThreatRecord record = map->AddThreatCircles(sam, -1);
  const int team = sam->GetTeam();
  ASSERT_NE(record.circles[2], nullptr) << "weapons against ground: a sectored ring";
  EXPECT_EQ(record.circles[2]->kind, C_CircleList::kSectored);
  // Each sector takes the smaller of weapon range and radar range: 30 against 152 stays 30, while
  // 30 against 20 in sector 3 becomes 20.
  for (int s = 0; s < 8; ++s) EXPECT_EQ(record.circles[2]->radius[s], s == 3 ? 20 : 30) << s;
  ASSERT_NE(record.circles[3], nullptr);
  EXPECT_EQ(record.circles[3]->radius[0], 12);
  EXPECT_EQ(record.circles[0], nullptr) << "no ground detection";
  EXPECT_EQ(record.circles[1]->radius[0], 40);
  EXPECT_EQ(record.circles[3]->x, 10);
  EXPECT_EQ(record.circles[3]->y, 32 - 12) << "north up: 64 pixels are 32 cells";
  // The record points at the very circle in the team's list, so an update has to change the two
  // together or the record would be left pointing at a removed circle.
  EXPECT_EQ(map->GetTeam(team).threats->lists[3]->FindCircle(sam->GetCampID()), record.circles[3]);
  // The weapons against air are gone, ground detection has come.
  sam->weaponAir = 0;
  sam->detectGround = 25;
  map->UpdateThreatCircles(sam, -1, &record);
  EXPECT_EQ(map->GetTeam(team).threats->lists[3]->FindCircle(sam->GetCampID()), nullptr);
  EXPECT_EQ(record.circles[3], nullptr);
  ASSERT_NE(record.circles[0], nullptr);
  // The new ground detection ring of 25 is held to the radar too: min(25, 20) = 20 in sector 3.
  EXPECT_EQ(record.circles[0]->radius[3], 20);
  // A friendly battalion draws nothing against the enemy side, and one that became friendly loses
  // its rings.
  SetRelations(1, 5, 1);
  EXPECT_EQ(map->AddThreatCircles(sam, -1).circles[2], nullptr);
  // The record still holds the rings from before the change, which gives this update something to
  // take away.
  map->UpdateThreatCircles(sam, -1, &record);
  EXPECT_EQ(record.circles[0], nullptr);
  EXPECT_EQ(map->GetTeam(team).threats->lists[0]->FindCircle(sam->GetCampID()), nullptr);
  EXPECT_EQ(map->GetTeam(team).threats->lists[2]->FindCircle(sam->GetCampID()), nullptr);
  gMapPlayerTeam = 0;
  RemoveTeams();
}

TEST_F(MapRoutesTest, TheFrontLineJoinsNearPointsOnceTheCampaignAsks) {
  CampOrderedList* saved = FLOTList;
  // A local list stands in for the global one, so the global must be set back before this function
  // returns.
  CampOrderedList points(0);
  FLOTList = &points;
  const float savedDistance = gFlot.drawDistance;
  // In cells. The gaps between the four points are about 2, 88 and 10, so only the middle one is
  // too wide to be joined.
  gFlot.drawDistance = 50.0f;
  int32_t key = 0;
  for (auto [x, y] : std::vector<std::pair<uint32_t, uint32_t>>{{10, 20}, {12, 21}, {100, 21}, {110, 21}}) {
    // A point packs east into the low 16 bits and north into the high 16; the rising key keeps the
    // points in the order given.
    points.AddPoint(key++, x | (y << 16));
  }
  CampaignSimHooks hooks;
  AddCampaignMapHooks(hooks);
  ASSERT_NE(hooks.refreshCampaignMap, nullptr);
  hooks.refreshCampaignMap();
  EXPECT_TRUE(map->FrontLine()->Items().empty()) << "built on the menu thread's next refresh";
  map->Refresh();
  const C_Waypoint* line = map->FrontLine();
  ASSERT_EQ(line->Items().size(), 4u);
  // The flag on a point means a line from the point before it. The first has none before it, and
  // the third lies 88 cells from the second.
  const std::vector<bool> joined = {false, true, false, true};
  for (size_t i = 0; i < 4; ++i) {
    const WaypointItem& item = *line->Items()[i];
    EXPECT_EQ(item.ID, 100001 + static_cast<int32_t>(i));
    EXPECT_EQ(item.Group, 100000);
    EXPECT_EQ(item.LineColor[0], 0xFFFFFFu);
    EXPECT_EQ((item.Flags & C_BIT_USELINE) != 0, joined[i]) << i;
  }
  // North is up: the map's y is the map height less the point's north.
  EXPECT_FLOAT_EQ(line->Items()[1]->worldy, map->MapHeightFeet() - GridToFeet(21));
  // East is taken as it stands, 12 cells, while north 21 lies 32 - 21 = 11 cells below the
  // picture's top edge.
  EXPECT_FLOAT_EQ(line->Items()[1]->worldx, GridToFeet(12));
  points.Purge();
  FLOTList = saved;
  gFlot.drawDistance = savedDistance;
}

}  // namespace
