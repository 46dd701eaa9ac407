// Choosing the player's flight: a click makes it the current flight, marks its row and asks for
// a seat (unless the blocking flag or the setting says otherwise); the automatic mode picks the
// first suitable row and never an Alert flight unless every mission is allowed; a row deleted
// gives up the player's seat.
#include <gtest/gtest.h>

#include <memory>

#include "FlightWorld.h"
#include "InGame.h"
#include "ToolkitFixture.h"
#include "app/ConfigVars.h"
#include "campaign/evaluation/MissionEvaluation.h"
#include "ui/screens/campaign/FlightList.h"
#include "ui/screens/campaign/FlightSelection.h"
#include "ui/screens/map/MapIconContents.h"
#include "ui/toolkit/C_Handler.h"
#include "ui/toolkit/C_Window.h"

namespace {

class FlightSelection : public FlightWorldTest {
 protected:
  void SetUp() override {
    FlightWorldTest::SetUp();
    gMainHandler = &campaign.handler;
    tree.SetFlagBitOff(C_BIT_REMOVE);
    campaign.window->AddControl(&tree);
    gCurrentFlightID = gGameSelectedFlightID = vuNullId;
    gSlotRequested = 0;
    gAutoStartDeadline = -1;
  }
  void TearDown() override {
    g_nAutoSIM = 0;
    g_bAllowAllMissions = false;
    g_bAlertFligthVisible = false;
    g_bSelectFlightWhenPicked = true;
    gFlightSelectionBlocked = false;
    tree.Cleanup();
    campaign.window->RemoveControl(kFlightListControl);
    gMainHandler = nullptr;
    FlightWorldTest::TearDown();
  }
  FlightRow* Row(FlightClass* flight) { return RowOf(MakeFlightListItem(&tree, flight)); }

  ListedWindow campaign{300, 200, kCampaignWindow};
};

TEST_F(FlightSelection, AClickMakesTheFlightCurrentAndAsksForASeat) {
  FlightClass* flight = Flight({{1, 0}, {0, 1}});
  FlightRow* row = Row(flight);
  ASSERT_NE(row, nullptr);
  FlightRowCB(row->GetID(), kRowClick, row);
  EXPECT_EQ(gCurrentFlightID, flight->Id());
  EXPECT_NE(row->GetState() & 2, 0) << "selected";
  EXPECT_EQ(gSlotRequested, 1);

  FlightRowCB(row->GetID(), 84, row);  // other events do nothing
  EXPECT_EQ(gCurrentFlightID, flight->Id());
}

// A squadron giving a flight its pilots sets the player's evaluation up again, so the briefing
// and debriefing name them, when that flight is the current one or in the player's package.
TEST_F(FlightSelection, PilotsGivenToTheCurrentOrAPackageFlightSetThePlayersEvaluationUpAgain) {
  InGame game(GameType::campaign);
  MissionEvaluationClass::Init();
  MissionEvaluationClass* evaluation = TheMissionEvaluation();
  ASSERT_NE(evaluation, nullptr);
  FlightClass* player = Flight({{1, 0}, {0, 1}});
  ASSERT_NE(player->GetTeam(), 99);
  FlightClass* current = Flight({{1, 0}, {0, 1}});
  FlightClass* other = Flight({{1, 0}, {0, 1}});
  game.Session()->SetPlayerFlight(player);
  game.Session()->SetPilotSlot(4);
  gCurrentFlightID = current->Id();
  // The evaluation set up for the player's flight takes its team (its time on target too).
  constexpr uint8_t kUntouched = 99;
  evaluation->playerTeam = kUntouched;
  FlightPilotsAssigned(other);
  EXPECT_EQ(evaluation->playerTeam, kUntouched) << "neither current nor in the player's package";
  other->SetInPackage(true);
  FlightPilotsAssigned(other);
  EXPECT_EQ(evaluation->playerTeam, player->GetTeam()) << "in the player's package";
  evaluation->playerTeam = kUntouched;
  other->SetInPackage(false);
  FlightPilotsAssigned(current);
  EXPECT_EQ(evaluation->playerTeam, player->GetTeam()) << "the screens' current flight";
  evaluation->playerTeam = kUntouched;
  game.Session()->SetPlayerFlight(nullptr);
  FlightPilotsAssigned(current);
  EXPECT_EQ(evaluation->playerTeam, kUntouched) << "no player flight: left alone";
}

TEST_F(FlightSelection, NothingIsSelectedWhileBlockedAndNoSeatWithoutTheSetting) {
  FlightClass* flight = Flight({{1, 0}, {0, 1}});
  FlightRow* row = Row(flight);
  ASSERT_NE(row, nullptr);
  gFlightSelectionBlocked = true;
  FlightRowCB(row->GetID(), kRowDoubleClick, row);
  EXPECT_EQ(gCurrentFlightID, vuNullId);
  EXPECT_EQ(row->GetState(), 0);
  gFlightSelectionBlocked = false;
  g_bSelectFlightWhenPicked = false;
  FlightRowCB(row->GetID(), kRowDoubleClick, row);
  EXPECT_EQ(gCurrentFlightID, flight->Id());
  EXPECT_EQ(gSlotRequested, 0);

  gCurrentFlightID = vuNullId;
  SelectFlightRow(row);  // the selection alone
  EXPECT_EQ(gCurrentFlightID, flight->Id());
}

TEST_F(FlightSelection, TheAutomaticModeNeverPicksAnAlertFlight) {
  g_nAutoSIM = 1;
  g_bAlertFligthVisible = true;
  const CampaignTime later = GetCampaignTime() + 4 * kCampaignHour;
  FlightClass* alert = Flight({{1, 0}, {0, 1}}, 8, 1, later);
  FlightClass* sweep = Flight({{1, 0}, {0, 1}}, 10, 1, later);
  for (FlightClass* flight : {alert, sweep}) flight->SetRoster(0xFF);
  if (alert->CountVehicles() == 0) GTEST_SKIP() << "the world's teams give flights no vehicles";
  FlightRow* alertRow = Row(alert);
  FlightRow* sweepRow = Row(sweep);
  ASSERT_NE(alertRow, nullptr);
  ASSERT_NE(sweepRow, nullptr);
  tree.SetSortType(3);
  tree.SetSortCallback(&CompareFlightTime);
  AutoSelectFlight(kCampaignWindow);
  EXPECT_EQ(gCurrentFlightID, sweep->Id());
  EXPECT_EQ(alertRow->GetState(), 0);
  EXPECT_GE(gAutoStartDeadline, 0);
}

TEST_F(FlightSelection, DeletingThePlayersRowGivesUpTheSeat) {
  FlightClass* flight = Flight({{1, 0}, {0, 1}});
  C_TreeList::Item* item = MakeFlightListItem(&tree, flight);
  ASSERT_NE(item, nullptr);
  gGameSelectedFlightID = flight->Id();
  tree.DeleteItem(item);
  EXPECT_EQ(gGameSelectedFlightID, vuNullId);
}

TEST_F(FlightSelection, TheCommitButtonsNeedASeat) {
  C_Window commit;
  commit.Setup(kCampaignCommitWindow, 0, 100, 100);
  commit.SetFlagBitOff(C_BIT_REMOVE);
  campaign.handler.AddWindow(&commit, C_BIT_ENABLED);
  C_TreeList button;  // any control stands for the button
  button.Setup(kCommitButton, 0);
  button.SetFlagBitOff(C_BIT_REMOVE);
  button.SetFlagBitOn(C_BIT_ENABLED);
  commit.AddControl(&button);
  UpdateFlightCommitButtons();
  EXPECT_EQ(button.GetFlags() & C_BIT_ENABLED, 0u) << "no flight, no seat";
  commit.RemoveControl(kCommitButton);
  campaign.handler.RemoveWindow(&commit);
}

}  // namespace
