// The campaign screen's windows made in code: the tabs, the start window's buttons, the mission
// offer's countdown and what it restores, the campaign's notices, and the map panner's zoom.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "campaign/FlightWorld.h"
#include "campaign/CommitRunUp.h"
#include "campaign/Countdown.h"
#include "ui/controls/C_Text.h"
#include "ui/resources/ToolkitSymbols.h"
#include "ui/screens/campaign/CampaignScreenRules.h"
#include "ui/screens/campaignscreen/CampaignCommit.h"
#include "ui/screens/campaignscreen/CampaignNotifications.h"
#include "ui/screens/campaignscreen/CampaignScreen.h"
#include "ui/screens/campaignscreen/MapPanner.h"
#include "ui/screens/campaignscreen/MissionOffer.h"
#include "ui/screens/shared/MessageWindows.h"
#include "ui/toolkit/C_Button.h"
#include "ui/toolkit/C_Handler.h"
#include "ui/toolkit/C_Window.h"
#include "vortlib/joindata/GameClock.h"

namespace {

// The window group each tab opens, in tab order: 6002 opens 6100 and 6003 opens 6202. SetUp gives
// each group one window whose ID equals the group number, so one number serves for both checks.
constexpr int32_t kTabGroups[] = {6100, 6202, 6253};

// Builds the screen's windows with a few controls the tests need, and drives the screen by calling
// its callbacks directly instead of sending mouse events.
class CampaignScreenTest : public FlightWorldTest {
 protected:
  void SetUp() override {
    FlightWorldTest::SetUp();
    gMainHandler = &handler_;
    C_Window* bar = AddWindow(kTabBarWindow, 0);
    for (int n = 0; n < 3; ++n) {
      C_Button* tab = AddButton(*bar, kFirstTab + n, C_TYPE_RADIO);
      tab->SetGroup(kTabGroups[n]);
      AddWindow(kTabGroups[n], kTabGroups[n]);
    }
    AddWindow(kTabAreaWindow, 0);
    C_Window* start = AddWindow(kStartModeWindow, 0);
    for (const int32_t id : {kRampButton, kTaxiButton, kRunwayButton, kScreenCommsButton, kScreenChatButton}) {
      AddButton(*start, id, C_TYPE_TOGGLE);
    }
    AddWindow(kOfferWindow, 0);
    C_Window* message = AddWindow(kMessageWindowID, 0);
    AddButton(*message, 19501, C_TYPE_NORMAL);
    AddButton(*message, 19502, C_TYPE_NORMAL);
    strings.Cleanup();
    strings.Setup(2000);
    strings.SetString(311, "Your aircraft is no longer yours.");
    // These states are globals that outlive a test, so each test starts from fresh ones and from
    // clock rate 1.
    gCampaignScreen = CampaignScreenState{};
    gMissionOffer = MissionOfferState{};
    SetTimeCompression(1);
  }
  void TearDown() override {
    // The timer callback goes first, so that it cannot run against windows being taken down. Each
    // window then leaves the handler before windows_ destroys it, because the handler was given a
    // raw pointer.
    handler_.RemoveUserCallback(MissionOfferTimer);
    for (auto& window : windows_) {
      handler_.RemoveWindow(window.get());
      window->Cleanup();
    }
    windows_.clear();
    ResetCountdown();
    gCommittedToFly = false;
    SetTimeCompression(1);
    gMainHandler = nullptr;
    FlightWorldTest::TearDown();
  }
  // The fixture owns the window through windows_. The returned pointer stays valid as more are
  // added, since growth of the vector moves the unique_ptr and not the window.
  C_Window* AddWindow(int32_t id, int32_t group) {
    auto window = std::make_unique<C_Window>();
    window->Setup(id, 0, 300, 200);
    window->SetGroup(group);
    EXPECT_EQ(handler_.AddWindow(window.get(), 0), 1);
    windows_.push_back(std::move(window));
    return windows_.back().get();
  }
  static C_Button* AddButton(C_Window& window, int32_t id, int16_t type) {
    auto* button = new C_Button();
    button->Setup(id, type, 10, 10);
    EXPECT_TRUE(window.AddControl(button));
    return button;
  }
  bool Shown(int32_t window) { return (handler_.GetWindowFlags(window) & C_BIT_ENABLED) != 0; }
  C_Base* Control(int32_t window, int32_t id) { return handler_.FindWindow(window)->FindControl(id); }
  void Press(int32_t tab) { CampaignTabCB(tab, C_TYPE_LMOUSEUP, Control(kTabBarWindow, tab)); }
  // Visibility is read differently by kind: a window shows when C_BIT_ENABLED is set, a button
  // when C_BIT_INVISIBLE is clear. For a button C_BIT_ENABLED is a separate state.
  bool ButtonShown(int32_t id) { return (Control(kStartModeWindow, id)->GetFlags() & C_BIT_INVISIBLE) == 0; }
  bool ButtonEnabled(int32_t id) { return (Control(kStartModeWindow, id)->GetFlags() & C_BIT_ENABLED) != 0; }
  int16_t ButtonState(int32_t id) { return Control(kStartModeWindow, id)->GetState(); }

  C_Handler handler_;
  std::vector<std::unique_ptr<C_Window>> windows_;
};

TEST_F(CampaignScreenTest, TheCurrentTabPressedAgainStaysAndAnotherHidesTheFirst) {
  Press(6002);
  EXPECT_EQ(gCampaignScreen.currentTab, 6100);
  EXPECT_TRUE(Shown(6100));
  Press(6002);
  EXPECT_EQ(gCampaignScreen.currentTab, 6100);
  EXPECT_TRUE(Shown(6100)) << "the current tab pressed again stays";
  Press(6003);
  EXPECT_EQ(gCampaignScreen.currentTab, 6202);
  EXPECT_FALSE(Shown(6100));
  EXPECT_TRUE(Shown(6202));
  // Closing leaves no tab current, which is stored as 0. Selecting the default from there brings
  // back the first tab's group.
  CloseCampaignTabCB(81002, C_TYPE_LMOUSEUP, nullptr);
  EXPECT_EQ(gCampaignScreen.currentTab, 0);
  EXPECT_FALSE(Shown(6202));
  SelectDefaultCampaignTab();
  EXPECT_EQ(gCampaignScreen.currentTab, 6100);
}

// One case: the start mode and situation going in, then the buttons and mode expected. The
// remaining time is in milliseconds, so 24 * 60000 is 24 minutes. The enabled flags are compared
// just for buttons expected to show.
struct StartWindowCase {
  const char* name;
  int mode;
  int64_t remaining;
  bool online, lead;
  int leadSessionMode;
  bool rampShown, rampEnabled, taxiShown, taxiEnabled, runwayShown;
  int16_t rampState, taxiState, runwayState;
  int chosen;
};

// A mode gives way to a later one when time is short: 24 minutes turns ramp into taxi, and 90
// seconds turns taxi into runway. Online, a player who is not the lead sees one start button, here
// taxi for a leadSessionMode of 0, even with 30 minutes left.
TEST_F(CampaignScreenTest, TheStartWindowShowsTheButtonsTheTimeAndTheLeadAllow) {
  const StartWindowCase cases[] = {
      {"ramp, 24 minutes: taxi", kRampStart, 24 * 60000, false, true, 0, true, false, true, true, true, 0, 1, 0, kTaxiStart},
      {"taxi, 90 s: runway", kTaxiStart, 90000, false, true, 0, true, false, true, false, true, 0, 0, 1, kRunwayStart},
      {"runway: ramp stays enabled", kRunwayStart, 60000, false, true, 0, true, true, true, false, true, 0, 0, 1,
       kRunwayStart},
      {"online, not the lead: the lead's taxi alone", kRampStart, 30 * 60000, true, false, 0, false, false, true, true,
       false, 0, 1, 0, kTaxiStart},
  };
  for (const StartWindowCase& c : cases) {
    // The cases share one window, so whatever the previous case hid or disabled is undone here and
    // cannot pass for a result of the next.
    for (const int32_t id : {kRampButton, kTaxiButton, kRunwayButton}) {
      Control(kStartModeWindow, id)->SetFlagBitOff(C_BIT_INVISIBLE);
      Control(kStartModeWindow, id)->SetFlagBitOn(C_BIT_ENABLED);
    }
    gStartMode = c.mode;
    SetupStartWindow(c.remaining, c.online, c.lead, c.leadSessionMode);
    EXPECT_TRUE(Shown(kStartModeWindow)) << c.name;
    EXPECT_EQ(ButtonShown(kRampButton), c.rampShown) << c.name;
    EXPECT_EQ(ButtonShown(kTaxiButton), c.taxiShown) << c.name;
    EXPECT_EQ(ButtonShown(kRunwayButton), c.runwayShown) << c.name;
    if (c.rampShown) {
      EXPECT_EQ(ButtonEnabled(kRampButton), c.rampEnabled) << c.name;
    }
    if (c.taxiShown) {
      EXPECT_EQ(ButtonEnabled(kTaxiButton), c.taxiEnabled) << c.name;
    }
    EXPECT_EQ(ButtonState(kRampButton), c.rampState) << c.name;
    EXPECT_EQ(ButtonState(kTaxiButton), c.taxiState) << c.name;
    EXPECT_EQ(ButtonState(kRunwayButton), c.runwayState) << c.name;
    EXPECT_EQ(gStartMode, c.chosen) << c.name;
    EXPECT_EQ(ChosenStartMode(), c.chosen) << c.name << ": the countdown takes the mode";
    EXPECT_EQ(ButtonShown(kScreenCommsButton), c.online) << c.name;
    EXPECT_EQ(ButtonShown(kScreenChatButton), c.online) << c.name;
  }
  // The press alone hands the new mode to the countdown, without another SetupStartWindow,
  // although the last case had hidden this button.
  StartModeCB(kRampButton, C_TYPE_LMOUSEUP, Control(kStartModeWindow, kRampButton));
  EXPECT_EQ(ChosenStartMode(), StartMode::twentyFiveMinutes);
  EXPECT_EQ(ButtonState(kRampButton), 1);
  EXPECT_EQ(ButtonState(kRunwayButton), 0);
}

TEST_F(CampaignScreenTest, AMissionOfferThatRunsOutRestoresTheRateThatRanBeforeIt) {
  FlightClass* flight = Flight({{1, 0}, {2, 0}}, 2, 1, kCampaignHour);
  SetTimeCompression(8);
  ShowMissionOfferWindow(flight->Id());
  EXPECT_TRUE(Shown(kOfferWindow));
  EXPECT_EQ(gTimeCompression.load(), 1) << "the offer slows the clock to 1";
  EXPECT_EQ(gMissionOffer.restoreRate, 8);
  EXPECT_EQ(gMissionOffer.countdown, 60000);
  // A second offer while one shows is refused.
  ShowMissionOfferWindow(vuNullId);
  EXPECT_EQ(gMissionOffer.flight, flight->Id());
  // Each run takes 1000 off the 60000, so run 60 reaches exactly 0 and run 61 closes the offer.
  // The rate of 8 then returns and restoreRate goes back to -1, meaning nothing is waiting.
  for (int run = 0; run < 60; ++run) MissionOfferTimer();
  EXPECT_TRUE(Shown(kOfferWindow)) << "60 runs take the countdown to 0, not below";
  MissionOfferTimer();
  EXPECT_FALSE(Shown(kOfferWindow));
  EXPECT_EQ(gTimeCompression.load(), 8);
  EXPECT_EQ(gMissionOffer.restoreRate, -1);
}

TEST_F(CampaignScreenTest, AnOfferStopsARunningCountdownAndClosingItStartsItAgain) {
  FlightClass* flight = Flight({{1, 0}, {2, 0}}, 2, 1, kCampaignHour);
  ArmCountdown(true);
  ASSERT_EQ(SetPlayerFlightStart(flight), -1);
  // The countdown needs a takeoff time here, or the offer would have no target to save and the
  // checks below would prove nothing.
  ASSERT_NE(CountdownTakeoffTime(), 0u);
  ShowMissionOfferWindow(flight->Id());
  EXPECT_FALSE(CountdownArmed());
  // What is kept this time is the countdown's target, not a clock rate, so restoreRate stays at
  // -1. Closing the offer arms the countdown again and clears savedTarget.
  EXPECT_EQ(gMissionOffer.restoreRate, -1);
  EXPECT_NE(gMissionOffer.savedTarget, 0u);
  CloseMissionOfferCB(kCloseOfferButton, C_TYPE_LMOUSEUP, nullptr);
  EXPECT_TRUE(CountdownArmed());
  EXPECT_EQ(gMissionOffer.savedTarget, 0u);
  EXPECT_FALSE(Shown(kOfferWindow));
}

TEST_F(CampaignScreenTest, TheOfferOfAFlightThatVanishesClosesAtTheNextRun) {
  SetTimeCompression(4);
  // This ID belongs to no flight the test created, yet the window opens. The first timer run
  // closes it, well before the 61 runs of a full countdown, and still restores the rate of 4.
  ShowMissionOfferWindow(VU_ID{77, 77});
  ASSERT_TRUE(Shown(kOfferWindow));
  MissionOfferTimer();
  EXPECT_FALSE(Shown(kOfferWindow));
  EXPECT_EQ(gTimeCompression.load(), 4);
}

TEST_F(CampaignScreenTest, ANoticeSlowsTheClockHidesTheStartWindowAndTellsThePlayer) {
  SetTimeCompression(16);
  // Shown first, so that the later check proves the notice hid it.
  handler_.ShowWindow(handler_.FindWindow(kStartModeWindow));
  NotifyPlayerSlotGone();
  EXPECT_EQ(gTimeCompression.load(), 1);
  EXPECT_FALSE(Shown(kStartModeWindow));
  EXPECT_TRUE(Shown(kMessageWindowID));
}

TEST(MapPanner, AZoomKeepsThePointUnderTheMouse) {
  // Zooming in from 1000 to 500 feet wide moves the map by the mouse's offset.
  const MapMove in = ZoomKeepingPoint(1000.0f, 500.0f, 40, -20);
  // The move is the mouse offset x (old width / new width - 1): 40 x (1000 / 500 - 1) = 40.
  EXPECT_FLOAT_EQ(in.dx, 40.0f);
  EXPECT_FLOAT_EQ(in.dy, -20.0f);
  const MapMove out = ZoomKeepingPoint(500.0f, 1000.0f, 40, -21);
  EXPECT_FLOAT_EQ(out.dx, -20.0f);
  // -21 x (500 / 1000 - 1) = 10.5, which rounding to whole pixels would lose.
  EXPECT_FLOAT_EQ(out.dy, 10.5f) << "the half pixel is kept";
  const MapMove none = ZoomKeepingPoint(500.0f, 0.0f, 40, 40);
  // A new width of 0 cannot serve as a divisor, so it gives no move.
  EXPECT_FLOAT_EQ(none.dx, 0.0f);
}

}  // namespace
