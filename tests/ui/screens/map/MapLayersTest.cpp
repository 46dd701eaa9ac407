/*
 * Checks how the campaign map builds its layers of lists and switches them on and off. Attaching a
 * window makes the controls for all eight teams once; later calls move or show those same objects.
 * A layer is chosen by a flag that a table turns into a list index, and the switch then applies to
 * that list in every team. Ground units add a current level to this, and threats paint an overlay
 * on the picture instead of showing a control. The tests open the map through the shared fixture,
 * except where something must be set before the window is attached.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MapFixture.h"
#include "ui/controls/C_StretchImage.h"
#include "ui/controls/map/C_BullsEye.h"
#include "ui/controls/map/C_CircleList.h"
#include "ui/controls/map/C_Waypoint.h"
#include "ui/toolkit/C_Window.h"

namespace {

// Looks at the control's own flag only, so it can be asked without drawing the window.
bool Visible(const C_Base* control) { return (control->GetFlags() & C_BIT_INVISIBLE) == 0; }

// How many of the window's controls are the map's.
int ControlsIn(C_Window& window) {
  // Counts the whole list without telling the controls apart, which works because the test windows
  // hold nothing but the map's controls.
  int n = 0;
  for (C_Window::ControlEntry* e = window.GetControlList(); e != nullptr; e = e->next) ++n;
  return n;
}

TEST_F(MapTest, TheControlsAreMadeOnceWithTheirIdsAndTeamWords) {
  Open(1024, 512);
  // Picture, bullseye, per team 14 + 2 + 12 + 1 + 5, the draw list, current route, front line.
  EXPECT_EQ(ControlsIn(*listed.window), 1 + 1 + 8 * 34 + 1 + 1 + 1);
  for (int t = 0; t < C_Map::kTeams; ++t) {
    EXPECT_EQ(map->GetTeamValue(t), 0x3F000000u) << t;
    const C_Map::Team& team = map->GetTeam(t);
    // Ids go up by 10 per list and by 1 per team: list 13 of team 2 is 5551000 + 2 + 130 =
    // 5551132. With eight teams the last digit never runs into the next list.
    EXPECT_EQ(team.objectives->lists[13]->GetID(), 5551000 + t + 130);
    EXPECT_EQ(team.objectives->lists[12]->GetMenu(), 18348) << "packages";
    EXPECT_EQ(team.objectives->lists[13]->GetMenu(), 18216) << "squadrons";
    EXPECT_EQ(team.objectives->lists[0]->GetMenu(), 18199);
    EXPECT_EQ(team.taskForces->lists[1]->GetID(), 5551800 + t + 10);
    EXPECT_EQ(team.flights->lists[4]->GetID(), 5551201 + t + 40);
    EXPECT_EQ(team.waypoints->GetID(), 5551272 + t);
    EXPECT_EQ(team.objectives->lists[5]->GetTeam(), t);
  }
  // Ground lists: -19260 + team + 10 kind + 100 level, in 16 bits.
  EXPECT_EQ(map->GetTeam(7).ground->lists[3][2]->GetID(), -19260 + 7 + 30 + 200);
  EXPECT_EQ(map->GetTeam(2).ground->lists[1][1]->GetType(), 1 + 256);
  // Ground ids step by 10 per kind and 100 per level, so the largest offset within a level, 30 +
  // 7, stays clear of the next level.
  EXPECT_EQ(C_Map::GroundListID(0, 0, 0), -19260);
  EXPECT_EQ(map->Bullseye()->GetColor(), 0xFF00u);
  EXPECT_FALSE(Visible(map->Bullseye()));
  EXPECT_FALSE(Visible(map->FrontLine()));
  // Open has already made the controls by attaching the window, so this second call must find them
  // and add none.
  map->CreateControls();
  EXPECT_EQ(ControlsIn(*listed.window), 1 + 1 + 8 * 34 + 1 + 1 + 1) << "made once, added once";
  // A second window takes the same controls; the first keeps none.
  ListedWindow other{400, 300, 2};
  other.window->SetClientArea(0, 0, 200, 100, 0);
  // The pointer is taken before the move, so finding it in the other window proves that the
  // control itself moved and was not made anew.
  C_MapIcon* list = map->GetTeam(0).flights->lists[0].get();
  map->SetWindow(other.window.get());
  EXPECT_EQ(ControlsIn(*listed.window), 0);
  EXPECT_EQ(other.window->FindControlEntry(list) != nullptr, true);
  // Every list follows: the objectives', task forces' and ground units' too.
  EXPECT_EQ(ControlsIn(*other.window), 1 + 1 + 8 * 34 + 1 + 1 + 1);
  EXPECT_EQ(map->GetTeam(3).objectives->lists[2]->GetParent(), other.window.get());
  EXPECT_EQ(map->GetTeam(5).ground->lists[1][2]->GetParent(), other.window.get());
  EXPECT_EQ(map->GetTeam(6).taskForces->lists[1]->GetParent(), other.window.get());
  map->Cleanup();
  EXPECT_EQ(ControlsIn(*other.window), 0);
  EXPECT_EQ(map->GetTeamValue(0), 0u);
}

TEST_F(MapTest, ALayerBitShowsItsListsOfEveryTeamAndABitOutsideItsTableNone) {
  Open(1024, 512);
  // The flag is not the mask's bit: 2048 is looked up in the table, gives index 13, and the mask
  // then holds 1 << 13, which is 8192.
  map->ShowObjectives(2048);  // squadrons, list 13
  for (int t = 0; t < C_Map::kTeams; ++t) {
    EXPECT_TRUE(Visible(map->GetTeam(t).objectives->lists[13].get())) << t;
    EXPECT_TRUE(map->GetTeam(t).objectives->shown[13]);
    EXPECT_FALSE(Visible(map->GetTeam(t).objectives->lists[12].get()));
  }
  EXPECT_EQ(map->ObjectiveMask(), 1u << 13);
  map->ShowFlights(64);
  EXPECT_TRUE(Visible(map->GetTeam(5).flights->lists[3].get()));
  EXPECT_EQ(map->FlightMask(), 1u << 3);
  // Bits no table has.
  map->ShowObjectives(1u << 20);
  // 8 lies among the small flags but belongs to no flight kind. Such a flag must leave both the
  // masks and the lists as they were.
  map->ShowFlights(8);
  map->ShowTaskForces(1);
  map->ShowGroundUnits(16);
  EXPECT_EQ(map->ObjectiveMask(), 1u << 13);
  EXPECT_EQ(map->FlightMask(), 1u << 3);
  EXPECT_EQ(map->TaskForceMask(), 0u);
  EXPECT_EQ(map->GroundMask(), 0u);
  int shown = 0;
  // Adds up the visible lists over all teams, as an unknown flag might leave the mask alone and
  // still show a list.
  for (int t = 0; t < C_Map::kTeams; ++t) {
    for (const auto& l : map->GetTeam(t).taskForces->lists) shown += Visible(l.get());
    for (const auto& kind : map->GetTeam(t).ground->lists) {
      for (const auto& l : kind) shown += Visible(l.get());
    }
  }
  EXPECT_EQ(shown, 0);
  map->HideObjectives(2048);
  EXPECT_FALSE(Visible(map->GetTeam(0).objectives->lists[13].get()));
  EXPECT_EQ(map->ObjectiveMask(), 0u);
}

TEST_F(MapTest, GroundKindsShowOnlyTheCurrentLevel) {
  Open(1024, 512);
  // Showing a kind touches one list per team, the one at the current level, which is 0 on a new
  // map.
  map->ShowGroundUnits(2);  // kind index 1
  const C_Map::GroundContainer& ground = *map->GetTeam(4).ground;
  EXPECT_TRUE(Visible(ground.lists[1][0].get()));
  EXPECT_FALSE(Visible(ground.lists[1][1].get()));
  // The change of level swaps the lists of the kinds being shown: level 0 is hidden and level 2
  // appears without another call to show the kind.
  map->SetGroundLevel(2);
  EXPECT_FALSE(Visible(ground.lists[1][0].get()));
  EXPECT_TRUE(Visible(ground.lists[1][2].get()));
  EXPECT_TRUE(ground.level[1][2]);
  EXPECT_FALSE(Visible(ground.lists[0][2].get())) << "a kind not shown stays hidden";
  // Levels run from 0 to 2; a value outside is ignored and the level stays.
  map->SetGroundLevel(3);
  EXPECT_EQ(map->GroundLevel(), 2) << "no level 3";
  map->HideGroundUnits(2);
  for (const auto& l : ground.lists[1]) EXPECT_FALSE(Visible(l.get()));
}

TEST_F(MapTest, LabelsBullseyeAndFrontLineSwitch) {
  Open(1024, 512);
  map->ShowLabels();
  // The flag is negative: labels are on when the bit is clear.
  EXPECT_EQ(map->GetTeam(1).ground->lists[2][1]->GetFlags() & C_BIT_NOLABEL, 0u);
  map->HideLabels();
  EXPECT_NE(map->GetTeam(1).flights->lists[0]->GetFlags() & C_BIT_NOLABEL, 0u);
  map->ShowBullseye();
  map->ShowFrontLine();
  EXPECT_TRUE(Visible(map->Bullseye()));
  EXPECT_TRUE(Visible(map->FrontLine()));
  map->SetBullseye(1000.0f, 2000.0f);
  EXPECT_FLOAT_EQ(map->Bullseye()->GetWorldX(), 1000.0f);
}

// The altitude profile takes scale 1 (logarithmic) or 2 (linear), each with its rectangle, whose
// bottom row is altitude 0; any other value leaves it.
TEST_F(MapTest, TheAltitudeScaleIsOneOrTwo) {
  listed.window->SetClientArea(10, 20, 200, 100, 0);
  map = std::make_unique<C_Map>();
  // The rectangles have to be known before the window is attached, because the profile control is
  // made then and takes the first one. That is why this test does not use Open.
  map->SetProfileRect(1, 0.0f, 0.0f, 740.0f, 250.0f);
  map->SetProfileRect(2, 0.0f, 0.0f, 740.0f, 1000.0f);
  map->SetProfileRect(3, 0.0f, 0.0f, 1.0f, 1.0f);
  picture = std::make_unique<TestImage>(1024, 512, std::vector<uint8_t>(1024 * 512, 1),
                                        std::vector<uint16_t>{0x0000, 0x07E0}, false);
  map->SetMapImage(picture->get());
  map->SetWindow(listed.window.get());
  C_Waypoint* profile = map->ProfileWaypoints();
  EXPECT_FLOAT_EQ(profile->GetYBase(), 250.0f) << "made with the first rectangle";
  // Height is given as a negative z, so -10000 is 10000 feet up.
  profile->AddWaypoint(1, 0, 0, 0, 0, 60.0f, -10000.0f, 0);
  const struct {
    int asked;
    int16_t after;
    float bottom;
    int16_t y;  // altitude 10000 feet
  } cases[] = {{2, C_Waypoint::kLinearAltitude, 1000.0f, 900},
               {3, C_Waypoint::kLinearAltitude, 1000.0f, 900},
               {1, C_Waypoint::kLogAltitude, 250.0f, 190},
               {0, C_Waypoint::kLogAltitude, 250.0f, 190}};
  // The rows depend on their order: 3 follows 2 and 0 follows 1, so a refused value shows by the
  // earlier scale staying in force. On the linear scale 10000 feet lie 100 rows above the bottom,
  // 1000 - 100 = 900; on the logarithmic one 60 rows, 250 - 60 = 190.
  for (const auto& c : cases) {
    map->SetAltitudeScale(c.asked);
    EXPECT_EQ(profile->GetScaleType(), c.after) << c.asked;
    EXPECT_FLOAT_EQ(profile->GetWaypointProfileRect()[3], c.bottom) << c.asked;
    EXPECT_EQ(profile->FindID(1)->y, c.y) << c.asked;
  }
}

TEST_F(MapTest, AnotherThreatKindReplacesTheFirstAndPaintsInItsColour) {
  Open(64, 32);
  map->ResetThreatOverlay();
  ASSERT_NE(map->Picture()->GetOverlay(), nullptr);
  // A disc of 4 cells (8 pixels) at cell (10, 5) in team 2's kind-4 list.
  map->GetTeam(2).threats->lists[2]->AddCircle(77, C_CircleList::kDisc, 10, 5, 4);
  map->ShowThreats(2);
  // Threat kinds exclude each other: after 2 and then 4 the mask is 4, not 6.
  map->ShowThreats(4);
  EXPECT_EQ(map->ThreatMask(), 4u);
  EXPECT_TRUE(map->GetTeam(2).threats->shown[2]);
  EXPECT_TRUE(map->Picture()->OverlayOn());
  const uint8_t* overlay = map->Picture()->GetOverlay();
  // The overlay has one byte per pixel, row by row: row 10 of width 64 plus column 20 is byte 660.
  // Column 40 in the same row is 20 pixels from the centre and so outside the disc.
  EXPECT_NE(overlay[10 * 64 + 20], 0) << "the disc's centre, pixel (20, 10)";
  EXPECT_EQ(overlay[0], 0);
  EXPECT_EQ(overlay[10 * 64 + 40], 0);
  // Tint 9 is 90 % of the colour: cyan-ish blue 0xFFFF00 (BGR) is blue + green.
  const uint16_t tint = map->Picture()->GetShade(9)[1];
  EXPECT_GT(tint & 0x001F, 0x18) << "blue";
  // 15 covers the four flags 1, 2, 4 and 8 at once, including those not shown.
  map->HideThreats(15);
  EXPECT_EQ(map->ThreatMask(), 0u);
  EXPECT_FALSE(map->Picture()->OverlayOn());
  EXPECT_FALSE(map->GetTeam(2).threats->shown[2]);
}

TEST_F(MapTest, TablesAndTheFlightKindOfASubType) {
  EXPECT_EQ(C_Map::ObjectiveIndex(8192), 0);
  EXPECT_EQ(C_Map::ObjectiveIndex(2048), 13);
  // 3 is two flags together and matches no row, so it gives -1 and not the first fit.
  EXPECT_EQ(C_Map::ObjectiveIndex(3), -1);
  EXPECT_EQ(C_Map::FlightKindIndex(128), 4);
  EXPECT_EQ(C_Map::TaskForceIndex(1), -1);
  // Several sub-types share a kind, such as 8 and 9 under 128, and values without a row of their
  // own, here 0 and 15, fall back to kind 4.
  const std::vector<std::pair<int, uint32_t>> kinds = {{1, 4},   {3, 16},  {4, 32}, {6, 64}, {8, 128},
                                                       {9, 128}, {12, 32}, {14, 32}, {0, 4}, {15, 4}};
  for (const auto& [subType, kind] : kinds) EXPECT_EQ(C_Map::FlightKindOfSubType(subType), kind) << subType;
}

}  // namespace
