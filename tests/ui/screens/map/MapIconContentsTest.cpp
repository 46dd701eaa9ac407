// What a view entry's map icon shows: the drawing from take-off time, the identity of other
// teams' flights ("Bogey" and image 10126 until identified, hidden while unidentified contacts
// are not shown), the heading octant, and a battalion's manual-order mark and image.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "LogCapture.h"
#include "ResourceFixture.h"
#include "TestImage.h"
#include "TestFont.h"
#include "ToolkitFixture.h"
#include "UnitWorld.h"
#include "app/ConfigVars.h"
#include "campaign/Campaign.h"
#include "campaign/map/WayPoint.h"
#include "campaign/entities/UnitFlags.h"
#include "campaign/units/air/Flight.h"
#include "campaign/units/base/Division.h"
#include "campaign/teams/Team.h"
#include "ui/controls/map/C_CircleList.h"
#include "ui/controls/map/C_MapIcon.h"
#include "ui/resources/C_ImageList.h"
#include "ui/screens/map/C_Map.h"
#include "ui/screens/map/C_UnitViewEntry.h"
#include "ui/screens/map/C_UnitViewManager.h"
#include "ui/screens/map/MapIconContents.h"
#include "ui/screens/map/MapOptions.h"
#include "ui/text/C_FontList.h"
#include "ui/text/C_StringTable.h"
#include "ui/toolkit/O_Output.h"
#include "vu/core/VuDatabase.h"

namespace {

// The fixture loads its art under this resource id, and the last but one level-number test loads a
// second set under 701, so one test can hold both at once.
constexpr int32_t kUnitArt = 700;
// The squadron's and the package's icons in the objective lists.
constexpr int32_t kSquadronArt = 10117, kPackageArt = 10118;

// A squadron whose base the test chooses.
class BasedSquadron : public TestAirUnit {
 public:
  using TestAirUnit::TestAirUnit;
  // The base is whatever the test puts in the field, so a squadron can be "based" at a battalion,
  // which is a unit and no airfield; left null, it has no base at all.
  CampBaseClass* GetUnitAirbase() const override { return base; }
  CampBaseClass* base = nullptr;
};
// The product with this factor and a division by 57.29578 can round to different floats. That
// matters for angles lying right on an octant's edge, such as 22.5 degrees.
constexpr float kRadiansPerDegree = 0.017453292f;

// A ground unit with the vehicles and the parent the test gives it.
class CountedUnit : public TestGroundUnit {
 public:
  using TestGroundUnit::TestGroundUnit;
  // A fixed number instead of a count over real vehicles, so a test can work out the strength
  // percentage: 3 vehicles give 300 / full strength.
  int CountVehicles() const override { return vehicles; }
  // The parent supplies the left number of a battalion's icon, so the test can hand it a brigade
  // without building the campaign's unit hierarchy.
  UnitClass* GetUnitParent() const override { return parent; }
  int vehicles = 0;
  UnitClass* parent = nullptr;
};

class MapIconContents : public UnitWorldTest {
 protected:
  // The world comes up first and goes down last. The image, string and font lists are then
  // published through the globals, because the icons and labels made later are handed ids and no
  // lists. Picture ids are tied to the names the encoder writes, so an icon asked for by id finds
  // its picture in the loaded resource.
  void SetUp() override {
    UnitWorldTest::SetUp();
    Use565();
    images.Setup();
    images.SetColorKey(UI_RGBTo16(0xFF00FF));
    images.SetIDTable(&art.ids);
    gImageList = &images;
    strings.Setup(100);
    gStringTable = &strings;
    fonts.Setup(nullptr);
    fonts.GetTable()->Add(1, TestFont());
    gFontList = &fonts;
    art.ids.AddTextWithID(kFlightIconImage, "FLIGHT");
    art.ids.AddTextWithID(kBattalionIconImage, "BATTALION");
    art.ids.AddTextWithID(kBogeyImage, "BOGEY");
    art.ids.AddTextWithID(kSquadronArt, "SQUADRON");
    art.ids.AddTextWithID(kPackageArt, "PACKAGE");
    ResFileEncoder encoder;
    for (const char* name : {"FLIGHT", "BATTALION", "BOGEY", "SQUADRON", "PACKAGE"}) {
      // 60 is 10 x 6 pixels. All pictures are alike, so the tests tell them apart by ImageID and
      // never by pixels.
      encoder.AddImage16(name, 10, 6, std::vector<uint16_t>(60, 0x7C00), false, 5, 3);
    }
    art.WritePair("art\\units", encoder);
    // A failed assertion here leaves SetUp at once and GoogleTest skips the test body, but
    // TearDown still runs.
    ASSERT_NE(images.LoadRes(kUnitArt, "art\\units"), nullptr);
    list.Setup(900, 0);
    list.SetFont(1);
    // The list's image sets all lead to the same art, so a change of set shows in the icon's
    // ImageSet index alone.
    list.SetAllImageSets(kUnitArt, 0, kUnitArt, 0);
    // Team 1 is the viewer throughout: owner 1 makes an own unit, while owners 2 and 5 make units
    // whose identity or sighting matters.
    manager.SetViewingTeam(1);
  }
  // The entries point to icons inside the list, so they go first. The two switches return to false
  // because they are globals that would carry over into the next test, and the three list pointers
  // are cleared because they lead to members that die with the fixture.
  void TearDown() override {
    entries.clear();
    list.Cleanup();
    gMapIdentifySwitch = false;
    gFlightSelectionBlocked = false;
    gImageList = nullptr;
    gStringTable = nullptr;
    gFontList = nullptr;
    UnitWorldTest::TearDown();
  }
  // An entry whose icon the map made with the image (marker and count labels when asked).
  C_UnitViewEntry& Entry(CampBaseClass& entity, int32_t image, bool labels = false) {
    // Each entry has its own allocation, so a reference returned earlier stays valid when the
    // vector grows; the bogey test holds two at a time.
    entries.push_back(std::make_unique<C_UnitViewEntry>(&manager));
    C_UnitViewEntry& entry = *entries.back();
    entry.icon = list.AddIconToList(entity.GetCampID(), 0, image, 0, 0, 0, "Name", 0, 0, labels ? 100 : 0, 0, 0, 0);
    // An EXPECT, since GoogleTest's fatal ASSERT macros work only in functions returning void. The
    // same holds for the insertion in Flight below.
    EXPECT_NE(entry.icon, nullptr);
    entry.iconList = &list;
    // The entry keeps the image id the icon was made with, as the icon's own ImageID changes to
    // the bogey's while a flight is unidentified.
    entry.iconImage = image;
    return entry;
  }
  // A flight entered in the database, with one waypoint whose time is the take-off time. Passing 0
  // gives a flight that is long under way, passing a time ahead one that is still on the ground.
  // Nothing in the fixture deletes it after the insertion.
  FlightClass* Flight(uint8_t owner, CampaignTime takeoff) {
    auto* flight = new FlightClass(kFlightUnit, nullptr, nullptr);
    flight->SetOwner(owner);
    flight->SetFlag100000Quiet(true);
    EXPECT_EQ(vuDatabase->SilentInsert(flight), 1);
    flight->AddUnitWP(10, 10, 20000, 400.0f, takeoff, 0, 1);
    return flight;
  }

  // Members are destroyed in reverse order. The image list holds a pointer to this folder's id
  // table, so the folder has to be declared before it and outlive it.
  ArtFolder art;
  C_ImageList images;
  C_StringTable strings;
  C_FontList fonts;
  C_MapIcon list;
  C_UnitViewManager manager;
  std::vector<std::unique_ptr<C_UnitViewEntry>> entries;
};

TEST_F(MapIconContents, HeadingOctants) {
  struct Case {
    float degrees;
    int octant;
  } const cases[] = {{22.5f, 1}, {22.4f, 0}, {0.0f, 0}, {67.5f, 2}, {180.0f, 4}, {337.5f, 0}, {337.4f, 7},
                     {-22.5f, 0}, {-22.6f, 7}, {-400.0f, 7}, {-1000.0f, 2}, {720.0f + 90.0f, 2}};
  for (const Case& c : cases) {
    EXPECT_EQ(HeadingOctant(c.degrees / 57.29578f), c.octant) << c.degrees;
  }
  // A unit's heading picks the icon's image set.
  FlightClass* flight = Flight(1, 0);
  C_UnitViewEntry& entry = Entry(*flight, kFlightIconImage);
  // Only the range is checked here, because the other conversion to radians may put an edge value
  // on either side of its edge. What must hold for negative angles and several turns is that the
  // index stays within the eight sets.
  for (const Case& c : cases) {
    flight->SetYPR(c.degrees * kRadiansPerDegree, 0, 0);
    UpdateMapIcon(entry, *flight);
    EXPECT_GE(entry.icon->ImageSet, 0) << c.degrees;
    EXPECT_LE(entry.icon->ImageSet, 7) << c.degrees;
  }
  // The exact check uses the same division as the octant table above, so 22.5 degrees falls in
  // octant 1 here too.
  flight->SetYPR(22.5f / 57.29578f, 0, 0);
  UpdateMapIcon(entry, *flight);
  EXPECT_EQ(entry.icon->ImageSet, 1);
}

TEST_F(MapIconContents, AFlightIsDrawnOnceItsTakeoffTimeComes) {
  const CampaignTime now = GetCampaignTime();
  FlightClass* flight = Flight(1, now + kCampaignHour);
  C_UnitViewEntry& entry = Entry(*flight, kFlightIconImage);
  // The flag is cleared by hand so that its later presence can come only from an update, whatever
  // the list set when it made the icon.
  entry.icon->Flags &= ~kIconDrawn;
  UpdateMapIcon(entry, *flight);
  EXPECT_EQ(entry.icon->Flags & kIconDrawn, 0u) << "take-off ahead";
  // The clock is put exactly on the take-off time, not past it: the moment itself already counts
  // as taken off.
  TheCampaign.SetCurrentTime(now + kCampaignHour);
  UpdateMapIcon(entry, *flight);
  EXPECT_NE(entry.icon->Flags & kIconDrawn, 0u);
  EXPECT_EQ(entry.icon->Flags & kIconHidden, 0u);
}

TEST_F(MapIconContents, AnUnidentifiedEnemyFlightIsABogey) {
  // A precondition from the configuration: with this variable at 0 the bogey expectations below
  // would have no basis, so the test stops.
  ASSERT_NE(g_nUnidentifiedInUI, 0);
  FlightClass* enemy = Flight(2, 0);
  C_UnitViewEntry& entry = Entry(*enemy, kFlightIconImage);
  // The last argument tells whether the sighting identifies the flight. With false, team 1 knows
  // that something is there but not what it is.
  enemy->SetSpotted(1, GetCampaignTime(), false);
  UpdateMapIcon(entry, *enemy);
  EXPECT_NE(entry.icon->Flags & kIconUnidentified, 0u);
  EXPECT_EQ(entry.icon->ImageID, kBogeyImage);
  EXPECT_STREQ(entry.icon->Label->GetText(), "Bogey");
  // Identity and visibility are separate: the icon already carries the bogey's image and label
  // although it is hidden.
  EXPECT_NE(entry.icon->Flags & kIconHidden, 0u) << "unidentified contacts are not shown";

  // The switch changes visibility only. The flight is no better known than before, so the image
  // stays the bogey's.
  gMapIdentifySwitch = true;
  UpdateMapIcon(entry, *enemy);
  EXPECT_EQ(entry.icon->Flags & kIconHidden, 0u) << "shown as a bogey";
  EXPECT_EQ(entry.icon->ImageID, kBogeyImage);

  // An identifying sighting reverses the disguise on the same icon, so image, label and flag all
  // have to be written again and not just set once.
  enemy->SetSpotted(1, GetCampaignTime(), true);
  UpdateMapIcon(entry, *enemy);
  EXPECT_EQ(entry.icon->Flags & kIconUnidentified, 0u);
  EXPECT_EQ(entry.icon->ImageID, kFlightIconImage);
  EXPECT_STREQ(entry.icon->Label->GetText(), "<unk>") << "no class data for its aircraft";

  // Not spotted at all: hidden by the hidden-enemy rule.
  FlightClass* unseen = Flight(2, 0);
  // The identify switch is still on at this point, so the icon cannot be hidden for being an
  // unidentified contact; the missing sighting alone hides it.
  C_UnitViewEntry& other = Entry(*unseen, kFlightIconImage);
  UpdateMapIcon(other, *unseen);
  EXPECT_NE(other.icon->Flags & kIconHidden, 0u);
}

TEST_F(MapIconContents, ABattalionUnderAManualOrderShowsManAndItsOddImage) {
  // The "Man" mark and the odd image depend on this configuration variable, hence the stop when it
  // is off.
  ASSERT_TRUE(g_bManualOrderIcons);
  auto* battalion = AddUnit<TestGroundUnit>(kArmorBattalion, 10, 10, 1);
  C_UnitViewEntry& entry = Entry(*battalion, kBattalionIconImage, true);
  ASSERT_NE(entry.icon->Marker, nullptr);
  // An even starting index, so that the manual order's step to 3 and the way back to 2 can both be
  // seen.
  entry.icon->ImageSet = 2;
  battalion->SetFlag10(true);
  UpdateMapIcon(entry, *battalion);
  EXPECT_STREQ(entry.icon->Marker->GetText(), "Man");
  EXPECT_EQ(entry.icon->ImageSet, 3);
  // 240 is 0xF0, the low byte of the usual 0xF0F0F0 with the other two left at zero; in BGR order
  // that is red instead of light grey.
  EXPECT_EQ(entry.icon->Count->GetFgColor(), 240u);
  // Updates come again and again while the order stands. Adding one each time would move the index
  // from 3 to 4, so the change must work only on an even index.
  UpdateMapIcon(entry, *battalion);
  EXPECT_EQ(entry.icon->ImageSet, 3) << "an odd index stays";

  battalion->SetFlag10(false);
  UpdateMapIcon(entry, *battalion);
  EXPECT_STREQ(entry.icon->Marker->GetText(), "");
  EXPECT_EQ(entry.icon->ImageSet, 2);
  EXPECT_EQ(entry.icon->Count->GetFgColor(), 0xF0F0F0u);
  EXPECT_STREQ(entry.icon->Count->GetText(), "0");

  // Being carried as cargo is what makes this battalion inactive.
  battalion->SetCargo(true);
  UpdateMapIcon(entry, *battalion);
  EXPECT_NE(entry.icon->Flags & kIconHidden, 0u) << "an inactive unit is hidden";
}

TEST_F(MapIconContents, StrengthIsAPercentOfFullStrength) {
  EXPECT_EQ(UnitStrengthPercent(3, 4), 75);
  // More vehicles than full strength, 5 of 4, would be 125 and is capped at 100. A full strength
  // of 0 also gives 100, which keeps the division by zero out.
  EXPECT_EQ(UnitStrengthPercent(5, 4), 100);
  EXPECT_EQ(UnitStrengthPercent(2, 0), 100);
  EXPECT_EQ(UnitStrengthPercent(0, 4), 0);
}

TEST_F(MapIconContents, RemovingTheIconLeavesTheList) {
  auto* battalion = AddUnit<TestGroundUnit>(kArmorBattalion, 10, 10, 1);
  C_UnitViewEntry& entry = Entry(*battalion, kBattalionIconImage);
  // The id is read beforehand because the removal sets the entry's icon to null.
  const int32_t id = entry.icon->ID;
  RemoveMapIcon(entry);
  EXPECT_EQ(entry.icon, nullptr);
  EXPECT_EQ(list.FindIcon(id), nullptr);
}

// The map makes an entity's icon in its team's list of its kind: a flight whose take-off is ahead
// is not drawn, an inactive battalion is hidden; removal takes it out of the list.
TEST_F(MapIconContents, TheMapMakesTheIconInItsTeamsListOfItsKind) {
  // A map of the test's own, apart from the fixture's single list, as the point is which of the
  // map's many lists gets the icon. MakeMapIcon is passed no map, yet the entries must end up in
  // this one's lists.
  ListedWindow window{400, 300, 5};
  window.window->SetClientArea(0, 0, 200, 100, 0);
  TestImage picture(64, 64, std::vector<uint8_t>(64 * 64, 1), std::vector<uint16_t>{0x0000, 0x07E0}, false);
  C_Map map;
  const C_Map::ImageSet art{kUnitArt, 0, kUnitArt, 0};
  for (int team = 0; team < C_Map::kTeams; ++team) {
    // Flights need eight image sets, one per heading octant, while ground units and objectives
    // have one call per team.
    for (int set = 0; set < 8; ++set) map.SetTeamFlightImages(team, set, art);
    map.SetTeamGroundImages(team, art);
    map.SetTeamObjectiveImages(team, art);
  }
  // The team art is given before the picture and the window, because attaching the window already
  // makes the lists that use it.
  map.SetMapImage(picture.get());
  map.SetWindow(window.window.get());
  map.CreateControls();

  FlightClass* flight = Flight(1, GetCampaignTime() + kCampaignHour);
  C_UnitViewEntry flightEntry(&manager);
  MakeMapIcon(flightEntry, *flight);
  ASSERT_NE(flightEntry.icon, nullptr);
  EXPECT_EQ(flightEntry.iconList, map.GetTeam(1).flights->lists[0].get());
  EXPECT_EQ(flightEntry.icon->Flags & kIconDrawn, 0u) << "take-off ahead";
  EXPECT_EQ(MapIconListFor(*flight), flightEntry.iconList);

  auto* battalion = AddUnit<CountedUnit>(kArmorBattalion, 10, 10, 2);
  battalion->vehicles = 1;
  C_UnitViewEntry groundEntry(&manager);
  MakeMapIcon(groundEntry, *battalion);
  ASSERT_NE(groundEntry.icon, nullptr);
  // The low part of the icon group is a kind bit: 2 leads to row 1. The second index is the level,
  // with battalions in the last of the three columns.
  EXPECT_EQ(groundEntry.iconList, map.GetTeam(2).ground->lists[1][2].get()) << "icon group 0x1000002, battalion level";
  EXPECT_TRUE(groundEntry.hasCircles);
  EXPECT_NE(groundEntry.icon->Marker, nullptr) << "a battalion's mark and strength";

  // List and id are copied first, since the removal resets the entry. The local name hides the
  // fixture's list of the same name.
  C_MapIcon* list = groundEntry.iconList;
  const int32_t id = groundEntry.icon->ID;
  RemoveMapIcon(groundEntry);
  EXPECT_EQ(list->FindIcon(id), nullptr);
  EXPECT_FALSE(groundEntry.hasCircles);
  RemoveMapIcon(flightEntry);
  // The map takes its controls out of the window while the window and the picture still exist.
  map.Cleanup();
}

}  // namespace

namespace {

// The adders' labels, images and log lines by kind: a squadron logged with its base ("Unit" for a
// unit, "Unknown" without one) under image 10117; a package labelled with text 91 and its id under
// 10118; a flight with its callsign for the viewing team and its aircraft type ("<unk>" without
// class data) for another.
TEST_F(MapIconContents, TheAddersLabelAndLogEachKind) {
  // No ground art is set for this map, as the battalion below serves only as a base and gets no
  // icon.
  ListedWindow window{400, 300, 5};
  window.window->SetClientArea(0, 0, 200, 100, 0);
  TestImage picture(64, 64, std::vector<uint8_t>(64 * 64, 1), std::vector<uint16_t>{0x0000, 0x07E0}, false);
  C_Map map;
  const C_Map::ImageSet art{kUnitArt, 0, kUnitArt, 0};
  for (int team = 0; team < C_Map::kTeams; ++team) {
    for (int set = 0; set < 8; ++set) map.SetTeamFlightImages(team, set, art);
    map.SetTeamObjectiveImages(team, art);
  }
  map.SetMapImage(picture.get());
  map.SetWindow(window.window.get());
  strings.SetString(91, "Package");
  // A missing icon, label or text becomes an empty string, so a failure shows up as a mismatch
  // instead of a crash.
  const auto labelOf = [](const MapIconEntry* icon) {
    return icon != nullptr && icon->Label != nullptr && icon->Label->GetText() != nullptr ? std::string(icon->Label->GetText())
                                                                                          : std::string();
  };

  LogCapture log("gui");
  TheLogFile.Configure("gui trace");
  auto* battalion = AddUnit<TestGroundUnit>(kArmorBattalion, 12, 12, 1);
  auto* atAUnit = AddUnit<BasedSquadron>(kSquadronUnit, 10, 10, 1);
  // The base is a unit and not an objective, which is the case logged as "Unit".
  atAUnit->base = battalion;
  auto* nowhere = AddUnit<BasedSquadron>(kSquadronUnit, 11, 11, 1);
  for (BasedSquadron* squadron : {atAUnit, nowhere}) {
    MapIconEntry* icon = map.AddSquadron(squadron);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->ImageID, kSquadronArt);
    // Squadrons are units but are filed among the objective lists, in the one for flag 2048, under
    // their campaign id.
    EXPECT_NE(map.GetTeam(1).objectives->lists[static_cast<size_t>(C_Map::ObjectiveIndex(2048))]->FindIcon(
                  squadron->GetCampID()),
              nullptr);
  }
  // A count of exactly one for each wording shows that the two squadrons were logged separately,
  // each with its own case.
  EXPECT_EQ(log.Count(" to Unit on map"), 1) << log.Text();
  EXPECT_EQ(log.Count(" to Unknown on map"), 1) << log.Text();

  auto* package = AddUnit<TestAirUnit>(kPackageUnit, 13, 13, 1);
  MapIconEntry* packageIcon = map.AddPackage(package);
  ASSERT_NE(packageIcon, nullptr);
  EXPECT_EQ(packageIcon->ImageID, kPackageArt);
  EXPECT_EQ(labelOf(packageIcon), "Package " + std::to_string(package->GetCampID()));

  FlightClass* own = Flight(1, GetCampaignTime());
  FlightClass* other = Flight(2, GetCampaignTime());
  char callsign[80] = {};
  own->GetName(callsign, sizeof callsign, 0);
  // An empty callsign would equal the empty string labelOf gives for a missing icon, and the
  // comparison below would then prove nothing.
  ASSERT_NE(callsign[0], '\0');
  EXPECT_EQ(labelOf(map.AddFlight(own, 1)), callsign);
  // The viewer is team 1 again, so the same call that shows a callsign for an own flight must not
  // reveal one for team 2's.
  EXPECT_EQ(labelOf(map.AddFlight(other, 1)), "<unk>");

  map.Cleanup();
}

// Ground icons carry the numbers of their level: a brigade its own, a battalion its parent's and
// its own with its strength and its order and engagement in the image set; a division its number
// (the team's thousands dropped) once; a flight's image set is its heading.
TEST_F(MapIconContents, GroundIconsCarryTheirLevelsNumbersAndFlightsTheirHeading) {
  art.ids.AddTextWithID(kBrigadeIconImage, "BRIGADE");
  art.ids.AddTextWithID(kDivisionIconImage, "DIVISION");
  ResFileEncoder encoder;
  for (const char* name : {"FLIGHT", "BATTALION", "BRIGADE", "DIVISION"}) {
    encoder.AddImage16(name, 10, 6, std::vector<uint16_t>(60, 0x7C00), false, 5, 3);
  }
  art.WritePair("art\\ground", encoder);
  ASSERT_NE(images.LoadRes(kUnitArt + 1, "art\\ground"), nullptr);
  ListedWindow window{400, 300, 5};
  window.window->SetClientArea(0, 0, 200, 100, 0);
  TestImage picture(64, 64, std::vector<uint8_t>(64 * 64, 1), std::vector<uint16_t>{0x0000, 0x07E0}, false);
  C_Map map;
  const C_Map::ImageSet ground{kUnitArt + 1, 0, kUnitArt + 1, 0};
  for (int team = 0; team < C_Map::kTeams; ++team) {
    for (int set = 0; set < 8; ++set) map.SetTeamFlightImages(team, set, ground);
    map.SetTeamGroundImages(team, ground);
  }
  map.SetMapImage(picture.get());
  map.SetWindow(window.window.get());
  const auto text = [](const std::unique_ptr<O_Output>& label) {
    return label != nullptr && label->GetText() != nullptr ? std::string(label->GetText()) : std::string("<none>");
  };

  auto* brigade = AddUnit<CountedUnit>(kBrigade, 20, 20, 1);
  brigade->SetNameId(17);
  MapIconEntry* brigadeIcon = map.AddGroundUnit(brigade);
  ASSERT_NE(brigadeIcon, nullptr);
  // The brigade's icon group ends in kind bit 1, which is row 0, and a brigade is level 1, between
  // division and battalion.
  EXPECT_NE(map.GetTeam(1).ground->lists[0][1]->FindIcon(brigade->GetCampID()), nullptr) << "kind 1, level 1";
  EXPECT_EQ(text(brigadeIcon->LeftNum), "17");
  EXPECT_EQ(brigadeIcon->RightNum, nullptr);
  EXPECT_EQ(brigadeIcon->Marker, nullptr) << "no strength labels above a battalion";

  // The two states add up to the set index: commanded counts 1, engaged counts 2, both together 3.
  const struct {
    uint32_t flags;
    int32_t imageSet;
  } orders[] = {{0, 0}, {UnitFlag::commanded, 1}, {UnitFlag::engaged, 2}, {UnitFlag::commanded | UnitFlag::engaged, 3}};
  for (const auto& order : orders) {
    // A fresh battalion for each row, so an icon added for one order cannot influence the next.
    auto* battalion = AddUnit<CountedUnit>(kArmorBattalion, 21, 21, 1);
    battalion->SetNameId(52);
    battalion->parent = brigade;
    battalion->vehicles = 3;
    battalion->SetUnitFlags(order.flags);
    MapIconEntry* icon = map.AddGroundUnit(battalion);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(text(icon->LeftNum), "17") << "the brigade's number";
    EXPECT_EQ(text(icon->RightNum), "52") << "its own";
    const int full = battalion->CountFullStrength();
    // Full strength comes from the unit's class data, so it is checked to exceed the 3 vehicles:
    // the percentage then stays below the cap of 100 and the divisor is not zero.
    ASSERT_GT(full, 3);
    EXPECT_EQ(text(icon->Count), std::to_string(300 / full)) << "its strength in percent";
    // The number behind the label is kept on the icon as well, so it can be compared without
    // reading the text.
    EXPECT_EQ(icon->UserValue, 300 / full);
    EXPECT_EQ(icon->ImageSet, order.imageSet) << order.flags;
  }

  DivisionClass division;
  // The id is team x 1000 + number: 1003 leaves 3 for the label once the thousands are gone.
  division.divisionId = 1003;  // team 1's third
  division.dominantType = 1;
  division.centreX = 8;
  division.centreY = 30;
  division.units = {brigade->Id()};
  division.unitCount = 1;
  MapIconEntry* divisionIcon = map.AddDivision(&division);
  ASSERT_NE(divisionIcon, nullptr);
  // A division is filed under its id with bit 0x10000 set, 65536 + 1003 = 66539, which keeps it
  // apart from an entity with the plain id 1003.
  EXPECT_EQ(map.GetTeam(1).ground->lists[0][0]->FindIcon(0x10000 | 1003), divisionIcon) << "kind 1, level 0";
  EXPECT_EQ(text(divisionIcon->LeftNum), "3");
  // The half puts the icon at the middle of the grid cell: 8.5 x 3279.98 is about 27880 feet east.
  // The y below is subtracted from the map's height, and the tolerance of a foot allows for float
  // rounding at that size.
  EXPECT_FLOAT_EQ(divisionIcon->worldx, 8.5f * 3279.98f) << "grid x is east";
  EXPECT_NEAR(divisionIcon->worldy, map.MapHeightFeet() - 30.5f * 3279.98f, 1.0f) << "north up";
  EXPECT_EQ(map.AddDivision(&division), nullptr) << "once";

  // AddFlight takes the stored heading, where UpdateMapIcon goes by the yaw. The no-heading value
  // is masked to its low three bits, so it too gives an index within the eight sets.
  for (const uint8_t heading : {uint8_t{5}, FlightClass::kNoHeading}) {
    FlightClass* flight = Flight(1, GetCampaignTime());
    flight->SetHeading(heading);
    MapIconEntry* icon = map.AddFlight(flight, 1);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->ImageSet, heading & 7);
  }
  map.Cleanup();
}

// An air defence battalion with rings against air and ground.
class RingedBattalion : public TestGroundUnit {
 public:
  RingedBattalion() : TestGroundUnit(kAirDefenseBattalion) {}
  bool IsBattalion() const override { return true; }
  // Two values of mt have a weapon range and a detection range each, which makes the four rings
  // counted below; the other values give 0 and no ring.
  int GetClassWeaponRange(int mt) override { return mt == 4 || mt == 5 ? 6 : 0; }
  int GetDetectionRange(int mt) override { return mt == 4 || mt == 5 ? 9 : 0; }
};

// The threat side chosen re-places the rings of the entities already on the map: against the
// enemy the spotted enemy battalion's, for the friendly side the viewing team's own battalion's,
// which it knows without a sighting.
TEST_F(MapIconContents, ChoosingTheThreatSidePlacesEveryEntitysRingsAgain) {
  AddNewTeams(Relation::war);
  ListedWindow window{400, 300, 5};
  window.window->SetClientArea(0, 0, 200, 100, 0);
  TestImage picture(64, 64, std::vector<uint8_t>(64 * 64, 1), std::vector<uint16_t>{0x0000, 0x07E0}, false);
  C_Map map;
  for (int team = 0; team < C_Map::kTeams; ++team) map.SetTeamGroundImages(team, {kUnitArt, 0, kUnitArt, 0});
  map.SetMapImage(picture.get());
  map.SetWindow(window.window.get());
  auto* own = new RingedBattalion();
  // Team 1 is the viewing team, so this battalion is the friendly one, and it is deliberately
  // never marked as spotted.
  own->SetOwner(1);
  own->SetGridLocation(10, 10);
  ASSERT_EQ(vuDatabase->SilentInsert(own), 1);
  auto* enemy = new RingedBattalion();
  enemy->SetOwner(5);
  enemy->SetGridLocation(20, 20);
  ASSERT_EQ(vuDatabase->SilentInsert(enemy), 1);
  // Without this sighting the enemy's rings would not be placed, and the first count of 4 would
  // fail.
  enemy->SetSpotted(1, GetCampaignTime(), true);
  manager.SetMap(&map);
  manager.SetWantedViews(C_UnitViewEntry::kMapIconView);
  // SetMapThreatSide is passed neither map nor manager, so the manager has to be reachable through
  // the global before the side is switched.
  gUnitViewManager = &manager;
  // Counts the threat lists of the unit's own team that hold a circle under its id, so 4 means
  // four different lists and not four circles in one.
  const auto rings = [&](CampBaseClass* unit) {
    int n = 0;
    for (const auto& list : map.GetTeam(unit->GetTeam()).threats->lists) n += list->FindCircle(unit->GetCampID()) != nullptr;
    return n;
  };

  manager.Refresh();
  EXPECT_EQ(rings(enemy), 4);
  EXPECT_EQ(rings(own), 0);
  // Side 1 is the friendly one and 0 the enemy's. Both counts are checked after each switch, as
  // old rings have to go when the new ones come.
  SetMapThreatSide(1);
  EXPECT_EQ(rings(enemy), 0) << "at once, with no pass between";
  EXPECT_EQ(rings(own), 4) << "its own battalion needs no sighting";
  manager.Refresh();
  EXPECT_EQ(rings(own), 4) << "and keeps them";
  SetMapThreatSide(0);
  EXPECT_EQ(rings(enemy), 4);
  EXPECT_EQ(rings(own), 0);

  // The global is cleared before the manager is cleaned up, and the manager before the map, since
  // its entries refer to icons and rings in the map's lists.
  gUnitViewManager = nullptr;
  manager.Cleanup();
  map.Cleanup();
  RemoveTeams();
}

}  // namespace
