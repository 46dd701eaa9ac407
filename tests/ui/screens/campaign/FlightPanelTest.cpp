// The flight panel of window 6100: the selected flight's pilots by seat layout, the package's
// mission, target and time texts, the empty panel without a flight; and the small texts the
// campaign screens share (ordinals, the localized decimal point, the target text).
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "CampaignTestFolders.h"
#include "FlightWorld.h"
#include "ToolkitFixture.h"
#include "campaign/files/CampaignText.h"
#include "ui/controls/C_Text.h"
#include "ui/screens/campaign/FlightList.h"
#include "ui/screens/campaign/FlightPanel.h"
#include "ui/screens/campaign/FlightSelection.h"
#include "ui/screens/shared/OrdinalText.h"
#include "ui/toolkit/C_Button.h"
#include "ui/toolkit/C_Handler.h"
#include "ui/toolkit/C_Window.h"

namespace {

// The ten pilot buttons run in layout order: 6108 for one aircraft, 6109 and 6110 for two, 6111 to
// 6113 for three, 6114 to 6117 for four. The order matters, because the seat test pairs this array
// index by index with its own table of seats.
constexpr int32_t kAllButtons[] = {6108, 6109, 6110, 6111, 6112, 6113, 6114, 6115, 6116, 6117};
constexpr int32_t kTexts[] = {6126, 6103, 6105, 6107, 1600013};

// Builds a window with the panel's ten buttons and five texts, so that a test can create a flight,
// put its id in gCurrentFlightID, call RefreshFlightList and read the controls back. The id and
// the seat statuses have to be set before that call, since it is what fills the panel from them.
class FlightPanel : public FlightWorldTest {
 protected:
  void SetUp() override {
    FlightWorldTest::SetUp();
    gMainHandler = &panel.handler;
    // The base fixture sized the table for 200 texts, too few for the ids used here, so it is
    // emptied and set up again.
    strings.Cleanup();
    strings.Setup(2000);
    strings.SetString(26, "t26");
    // Each text spells its own id, so a failed comparison shows which id the panel took. The loop
    // stops at 397 because the decimal point test starts from a missing text 398.
    for (int32_t id = 160; id <= 397; ++id) strings.SetString(id, ("t" + std::to_string(id)).c_str());
    for (int aircraft = 1; aircraft <= 4; ++aircraft) {
      // The cluster is the aircraft count of the layout, so the buttons of one layout share it.
      for (int seat = 0; seat < aircraft; ++seat) AddButton(PilotButtons(aircraft)[seat], aircraft);
    }
    for (const int32_t id : kTexts) {
      auto* text = new C_Text();
      text->Setup(id, 0);
      text->SetCluster(5);
      panel.window->AddControl(text);
    }
    gCurrentFlightID = vuNullId;
  }
  void TearDown() override {
    gCurrentFlightID = vuNullId;
    // The ordinal test ends in language 4, which would otherwise carry over into later tests.
    SetLanguageNumber(0);
    panel.window->Cleanup();
    gMainHandler = nullptr;
    FlightWorldTest::TearDown();
  }
  void AddButton(int32_t id, int cluster) {
    auto* button = new C_Button();
    button->Setup(id, C_TYPE_NORMAL, 0, 0);
    button->SetText(0, "pilot");
    button->SetCluster(cluster);
    panel.window->AddControl(button);
  }
  C_Button* Button(int32_t id) { return dynamic_cast<C_Button*>(panel.window->FindControl(id)); }
  // A missing control or a null text reads as an empty string, so a comparison fails instead of
  // crashing.
  std::string Text(int32_t id) {
    auto* text = dynamic_cast<C_Text*>(panel.window->FindControl(id));
    return text != nullptr && text->GetText() != nullptr ? text->GetText() : "";
  }
  bool Shown(int32_t id) { return (panel.window->FindControl(id)->GetFlags() & C_BIT_INVISIBLE) == 0; }

  ListedWindow panel{400, 300, kCampaignWindow};
};

TEST_F(FlightPanel, ATwoShipShowsItsTwoButtonsWithTheirSeatsAndThePackageTexts) {
  // The mission names are the campaign's texts 300 + mission, as the flight list's.
  const CampaignFolders folders;
  std::vector<std::string> campaignTexts(400);
  campaignTexts[302] = "Barcap2";
  campaignTexts[304] = "Tarcap";
  WriteCampaignTextTable(folders, "Strings", campaignTexts, TextTable::Count::offsets);
  LoadStringTable("Strings");
  package->mission = 2;
  // The steps are an hour apart from take-off at hour 3, so the second one, with flag 1, falls at
  // hour 4, the time expected in 6107. The flight's mission 4 and the package's mission 2 differ,
  // which shows that 6126 names the flight's mission (text 304) and 6103 the package's (text 302).
  FlightClass* flight = Flight({{1, 0}, {2, 1}, {7, 0}}, 4, 1, 3 * kCampaignHour);
  flight->SetAircraftStatus(0, 4);
  flight->SetAircraftStatus(1, 1);
  // The helper puts each step at cell (10, 10); the target step, second on the route, is moved to
  // get the text for a target at (0, 0).
  flight->GetFirstUnitWP()->GetNextWP()->SetWPLocation(0, 0);
  gCurrentFlightID = flight->Id();
  RefreshFlightList(kCampaignWindow);

  for (const int32_t id : kAllButtons) {
    EXPECT_EQ(Shown(id), id == 6109 || id == 6110) << id;
  }
  EXPECT_STREQ(Button(6109)->GetLabel(0), "[t314]") << "an open seat without a player or pilot name";
  EXPECT_NE(Button(6109)->GetFlags() & C_BIT_ENABLED, 0u);
  EXPECT_STREQ(Button(6110)->GetLabel(0), "t312");
  EXPECT_EQ(Button(6110)->GetFlags() & C_BIT_ENABLED, 0u);
  EXPECT_NE(Text(6126).find(": Tarcap"), std::string::npos) << Text(6126);
  EXPECT_EQ(Text(6103), "Barcap2");
  EXPECT_EQ(Text(6105), "t188") << "the target waypoint stands at cell (0, 0)";
  EXPECT_EQ(Text(6107), GetTimeString(4 * kCampaignHour, false));
  EXPECT_TRUE(Shown(6126));
  FreeStringTable();
}

// The layout counts seats up to the first status 0: {4, 0, 4, 0} gives one aircraft although seat
// 2 is taken, and {2, 1, 4, 0} gives three. Statuses 1, 2 and 3 give texts 312, 313 and 26 on
// disabled buttons; status 4 gives a bracketed 314 on an enabled one.
TEST_F(FlightPanel, SeatStatusesGiveTheirLabelsAndTheLayoutFollowsTheLeadingSeats) {
  struct Case {
    uint8_t status[4];
    int shown;  // aircraft of the layout
    const char* labels[4];
    bool enabled[4];
  } cases[] = {
      {{4, 0, 4, 0}, 1, {"[t314]"}, {true}},
      {{2, 1, 4, 0}, 3, {"t313", "t312", "[t314]"}, {false, false, true}},
      {{3, 4, 4, 4}, 4, {"t26", "[t314]", "[t314]", "[t314]"}, {false, true, true, true}},
  };
  for (const Case& c : cases) {
    FlightClass* flight = Flight({{1, 0}}, 2);
    for (int seat = 0; seat < 4; ++seat) flight->SetAircraftStatus(seat, c.status[seat]);
    gCurrentFlightID = flight->Id();
    RefreshFlightList(kCampaignWindow);
    EXPECT_EQ(ShownAircraft(*flight), c.shown);
    for (int seat = 0; seat < c.shown; ++seat) {
      // A seat has a different button in each layout: seat 0 is 6108 in the first case, 6111 in
      // the second and 6114 in the third.
      C_Button* button = Button(PilotButtons(c.shown)[seat]);
      EXPECT_TRUE(Shown(button->GetID())) << button->GetID();
      EXPECT_STREQ(button->GetLabel(0), c.labels[seat]) << button->GetID();
      EXPECT_EQ((button->GetFlags() & C_BIT_ENABLED) != 0, c.enabled[seat]) << button->GetID();
    }
  }
}

TEST_F(FlightPanel, AnAbortMissionShowsItsOwnThreeTexts) {
  FlightClass* flight = Flight({{1, 0}, {2, 1}}, kAbortMission);
  // One taken seat is needed, since a flight without aircraft gets the empty panel's text 189.
  flight->SetAircraftStatus(0, 1);
  gCurrentFlightID = flight->Id();
  RefreshFlightList(kCampaignWindow);
  EXPECT_EQ(Text(6103), "t184");
  EXPECT_EQ(Text(6105), "t185");
  EXPECT_EQ(Text(6107), "t186");
  EXPECT_EQ(GetFlightTargetText(package, flight), "t186");
}

TEST_F(FlightPanel, WithoutAFlightThePanelIsEmpty) {
  // The second id is not null but matches no flight in the database, so a failed lookup has to end
  // in the same empty panel as no selection.
  for (const VU_ID selected : {vuNullId, VU_ID{7, 7}}) {
    gCurrentFlightID = selected;
    RefreshFlightList(kCampaignWindow);
    for (int32_t id = 6108; id <= 6117; ++id) EXPECT_FALSE(Shown(id)) << id;
    EXPECT_EQ(Text(6126), "t189");
    for (const int32_t id : {6103, 6105, 6107}) EXPECT_EQ(Text(id), "t190") << id;
  }
  FlightClass* flight = Flight({{1, 0}}, 2);  // no aircraft
  gCurrentFlightID = flight->Id();
  RefreshFlightList(kCampaignWindow);
  EXPECT_EQ(Text(6126), "t189");
}

TEST_F(FlightPanel, TheFlightTreeMarksThePlayersAndTheSelectedRows) {
  FlightClass* mine = Flight({{1, 0}}, 2);
  FlightClass* other = Flight({{1, 0}}, 2);
  panel.window->AddControl(&tree);
  tree.SetFlagBitOff(C_BIT_REMOVE);
  FlightRow* selectedRow = RowOf(MakeFlightListItem(&tree, other));
  FlightRow* otherRow = RowOf(MakeFlightListItem(&tree, mine));
  ASSERT_NE(selectedRow, nullptr);
  ASSERT_NE(otherRow, nullptr);
  // The row that is not selected starts in another state, so the 0 expected below proves that the
  // refresh resets it.
  otherRow->SetState(3);
  gCurrentFlightID = other->Id();
  RefreshFlightList(kCampaignWindow);
  EXPECT_EQ(selectedRow->GetState(), 1);
  EXPECT_EQ(otherRow->GetState(), 0);
  tree.Cleanup();
  // The tree is a member of the fixture, unlike the heap-made controls, so it leaves the window
  // before TearDown cleans that up.
  panel.window->RemoveControl(kFlightListControl);
}

// In language 0 the last two digits 11 to 13 take text 162 before the last digit is looked at, so
// 111 gives "111t162" while 21 gives "21t163". In language 4 the number 1 takes text 163, and 2
// and 11 both take 164.
TEST_F(FlightPanel, OrdinalsTakeTheSuffixOfTheirLastDigitsAndLanguageFourHasTwoForms) {
  struct Case {
    int language;
    long number;
    const char* text;
  } cases[] = {
      {0, 11, "11t162"}, {0, 12, "12t162"}, {0, 13, "13t162"}, {0, 111, "111t162"}, {0, 21, "21t163"},
      {0, 102, "102t164"}, {0, 3, "3t165"},   {4, 1, "1t163"},   {4, 2, "2t164"},     {4, 11, "11t164"},
  };
  for (const Case& c : cases) {
    SetLanguageNumber(c.language);
    EXPECT_EQ(OrdinalText(c.number), c.text) << c.language << " " << c.number;
  }
}

TEST_F(FlightPanel, TheDecimalPointFollowsText398InTheFirstTwentyCharacters) {
  char text[40];
  std::strcpy(text, "12.5");
  LocalizeDecimalPoint(text);
  EXPECT_STREQ(text, "12.5") << "no text 398";
  strings.SetString(398, ",");
  LocalizeDecimalPoint(text);
  EXPECT_STREQ(text, "12,5");
  // The nine dots after the single digits stand at indexes 1 to 17 and are replaced. The last dot
  // follows "10" at index 20, the twenty-first character, and stays.
  std::strcpy(text, "1.2.3.4.5.6.7.8.9.10.11");
  LocalizeDecimalPoint(text);
  EXPECT_STREQ(text, "1,2,3,4,5,6,7,8,9,10.11");
}

TEST_F(FlightPanel, MissionsWithoutANamedTargetAreThePatrolsAndAreaMissions) {
  for (int mission = 0; mission <= 40; ++mission) {
    const bool unnamed = (mission >= 1 && mission <= 7) || mission == 19 || mission == 20 ||
                         (mission >= 23 && mission <= 25) || mission == 37 || mission == 38;
    EXPECT_EQ(MissionHasNamedTarget(mission), !unnamed) << mission;
  }
}

TEST_F(FlightPanel, PilotButtonsKnowTheirSeats) {
  const int seats[] = {0, 0, 1, 0, 1, 2, 0, 1, 2, 3};
  for (int i = 0; i < 10; ++i) EXPECT_EQ(SeatOfPilotButton(kAllButtons[i]), seats[i]) << kAllButtons[i];
  EXPECT_EQ(SeatOfPilotButton(6118), -1);
}

}  // namespace
