// The dogfight set-up screen loaded from the sample installation's lists: its windows hooked
// up, the settings read from the controls and shown in them with their conversions, the sliders
// and their steps, the roster's clusters by game type, a network client's locked controls, and
// creating or joining a game offline.
#include "ui/screens/comms/DogfightScreen.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "RunProgram.h"
#include "SampleScreens.h"
#include "TempFolder.h"
#include "app/DisplayConfig.h"
#include "app/GameFlowMessages.h"
#include "app/GlobalSettings.h"
#include "app/log/LogFile.h"
#include "campaign/modes/Dogfight.h"
#include "platform/desktop/GameWindow.h"
#include "resmgr/ResMgr.h"
#include "ui/controls/C_Clock.h"
#include "ui/controls/C_EditBox.h"
#include "ui/controls/C_ListBox.h"
#include "ui/controls/C_Locator.h"
#include "ui/controls/C_Slider.h"
#include "ui/controls/C_Text.h"
#include "ui/parser/C_Parser.h"
#include "ui/resources/C_AnimList.h"
#include "ui/resources/C_ImageList.h"
#include "ui/resources/C_SoundList.h"
#include "ui/resources/ToolkitSymbols.h"
#include "ui/screens/MainScreen.h"
#include "ui/screens/MenuStartup.h"
#include "ui/screens/Screens.h"
#include "ui/screens/comms/DogfightFileWindow.h"
#include "ui/screens/comms/DogfightRoster.h"
#include "ui/screens/core/ScreenLoaders.h"
#include "ui/screens/data/InstantActionScores.h"
#include "ui/screens/data/LogBookData.h"
#include "ui/screens/shared/ClockArrows.h"
#include "ui/text/C_FontList.h"
#include "ui/text/C_StringTable.h"
#include "ui/toolkit/C_Button.h"
#include "ui/toolkit/C_Handler.h"
#include "ui/toolkit/C_PopupManager.h"
#include "ui/toolkit/C_Window.h"
#include "vortlib/connection/UIComms.h"

namespace {

constexpr int32_t kRules = 20100, kMap = 21060, kClockWindow = 21880, kRoster = 20400, kCommit = 21883;

LogbookScoring TestScoring() { return LogbookScoring{}; }

// What reached the game window's procedure: message and lParam.
struct Received {
  uint32_t message;
  intptr_t lParam;
};
std::vector<Received> gReceived;
intptr_t Record(platform::WindowHandle, uint32_t message, uintptr_t, intptr_t lParam) {
  if (message == GameFlow::kStartLocalGame || message == GameFlow::kJoinRemoteGame) gReceived.push_back({message, lParam});
  return 0;
}

std::vector<std::string> WarningLines(const std::string& log) {
  std::vector<std::string> lines;
  std::istringstream in(log);
  for (std::string line; std::getline(in, line);) {
    if (line.find("/warn>") != std::string::npos || line.find("/fatal>") != std::string::npos) lines.push_back(line);
  }
  return lines;
}

class DogfightScreenTest : public SampleScreens {
 protected:
  void SetUpScreen() override {
    SaveHighScores(HighScoreTable{});
    SetLogbookScoringSource(TestScoring);
    gCurrentWindowGroup = 0;
    for (const int list : {0, 1, 2, 3}) TakeScoreList(list);
    Drain();
  }
  void TearDownScreen() override {
    FreeDogfightScreenData();
    TheDogfight.settings = DogfightSettings{};
    TheDogfight.gameState = DogfightState::waiting;
    gCommsMgr = nullptr;
    gDisplayConfig.TakeWindow(nullptr);
    SetLogbookScoringSource(nullptr);
    Drain();
  }
};

// The sample lists load without a warning; every control the screen names has its callback.
TEST_F(DogfightScreenTest, TheSampleListsLoadWithoutAWarningAndTheControlsAreHookedUp) {
  const LogCapture log("gui");
  TheLogFile.Configure("general debug");
  LoadDogfightScreen();
  TheLogFile.Configure("general warn");
  EXPECT_EQ(WarningLines(log.Text()), std::vector<std::string>{}) << log.Text();
  for (const int32_t id : {20002, kRules, kMap, kClockWindow, kCommit, 20050, 21050, kRoster, 21924}) {
    ASSERT_NE(handler_.FindWindow(id), nullptr) << id;
    EXPECT_EQ(handler_.FindWindow(id)->GetGroup(), 2000) << id;
  }
  ASSERT_NE(handler_.FindWindow(21920), nullptr);
  ASSERT_NE(handler_.FindWindow(21070), nullptr);
  const struct {
    int32_t window, control;
    C_CallbackFunction callback;
  } hooks[] = {
      {kClockWindow, 10054, DogfightClockCB}, {kClockWindow, 10055, DogfightClockCB}, {kRules, 21226, GameTypeListCB},
      {kRules, 20138, SettingsSliderCB},      {kRules, 20141, SettingsSliderCB},      {kRules, 20143, SettingsSliderCB},
      {kRules, 20145, WeatherSliderCB},       {kRules, 20149, WeatherSliderCB},       {kRules, 20151, WeatherSliderCB},
      {kRules, 20114, SettingsToggleCB},      {kRules, 21932, SettingsToggleCB},      {kMap, 21062, MapLocatorCB},
      {kCommit, 21930, CreateOrJoinDogfightCB}, {21050, 20323, CreateOrJoinDogfightCB}, {kCommit, 2000000, CommitDogfightCB},
      {kCommit, 2000001, CommitDogfightCB},   {kCommit, 21891, CancelDogfightCB},     {21050, 21805, GamesTreeCB},
      {20050, 21889, OpenSaveDogfightWindowCB}, {20050, 21931, DeleteDogfightFileCB}, {kRoster, 21231, DogfightTeamButtonCB},
      {kRoster, 21875, TeamTabCB},            {kRoster, 21881, TeamTabCB},            {kRoster, 21884, RemovePilotButtonCB},
      {kRoster, 21800, RosterTreeCB},         {kRoster, 21804, RosterTreeCB},         {21920, 21922, AddAircraftCB},
      {21920, 21921, CloseWindowGroupCB},     {21070, 80001, CloseWindowGroupCB},     {20002, 60225, ChatWindowCB},
      {20002, 60003, CommsCB},
  };
  for (const auto& hook : hooks) {
    C_Base* control = Control(hook.window, hook.control);
    ASSERT_NE(control, nullptr) << hook.control;
    EXPECT_EQ(control->GetCallback(), hook.callback) << hook.control;
  }
  // The tabs are pressed by code only; the clock shows noon until settings arrive.
  for (const int32_t tab : {20320, 20310}) EXPECT_EQ(Control(20050, tab)->GetFlags() & C_BIT_ENABLED, 0u) << tab;
  EXPECT_EQ(Get<C_Clock>(kClockWindow, 5001)->GetTime(), 43200);
}

// Each slider's box, step and lowest value; the box's number becomes the setting.
TEST_F(DogfightScreenTest, SlidersSetTheirBoxesInStepsAndTheSettingsFollow) {
  LoadDogfightScreen();
  const struct {
    int32_t slider, box;
    double fraction;  // of the slider's range
    int32_t box_value;
  } cases[] = {
      {20141, 20118, 0.0, 5},       // start distance: never below 5
      {20141, 20118, 1.0, 40},      // at the top the box's maximum
      {20138, 20102, 0.5, 4},       // radar missiles: a multiple of 2
      {20142, 20122, 0.5, 20000},   // altitude: a multiple of 1000
      {20143, 20135, 0.0, 1},       // score: at least 1
  };
  for (const auto& c : cases) {
    auto* slider = Get<C_Slider>(kRules, c.slider);
    ASSERT_NE(slider, nullptr);
    auto* box = Get<C_EditBox>(kRules, c.box);
    box->SetInteger(box->GetMinInteger() + 1);  // differs from every expected value
    if (c.box == 20135) box->SetInteger(7);
    const int32_t range = slider->GetSliderMax() - slider->GetSliderMin();
    slider->SetSliderPos(slider->GetSliderMin() + static_cast<int32_t>(c.fraction * range));
    SettingsSliderCB(c.slider, C_TYPE_MOUSEMOVE, slider);
    EXPECT_EQ(box->GetInteger(), c.box_value) << c.slider << " at " << c.fraction;
  }
  // The distance box read back: 5 nm is 30381.0546875 ft.
  auto* range = Get<C_Slider>(kRules, 20141);
  Get<C_EditBox>(kRules, 20118)->SetInteger(12);
  range->SetSliderPos(range->GetSliderMin());
  SettingsSliderCB(20141, C_TYPE_MOUSEMOVE, range);
  EXPECT_FLOAT_EQ(TheDogfight.settings.startRange, 30381.0546875f);
  EXPECT_FLOAT_EQ(TheDogfight.settings.startAltitude, -20000.0f);
  EXPECT_EQ(TheDogfight.settings.radarMissiles, 4);
  // Other events than a mouse move leave the box alone.
  Get<C_EditBox>(kRules, 20118)->SetInteger(12);
  SettingsSliderCB(20141, C_TYPE_LMOUSEUP, range);
  EXPECT_EQ(Get<C_EditBox>(kRules, 20118)->GetInteger(), 12);
}

// A score slider above 100 shows text 251 while the box keeps the number.
TEST_F(DogfightScreenTest, AScoreAboveAHundredShowsTheNoLimitText) {
  LoadDogfightScreen();
  auto* slider = Get<C_Slider>(kRules, 20143);
  auto* box = Get<C_EditBox>(kRules, 20135);
  slider->SetSliderPos(slider->GetSliderMax());
  SettingsSliderCB(20143, C_TYPE_MOUSEMOVE, slider);
  EXPECT_EQ(box->GetInteger(), 101);
  ASSERT_NE(box->GetText(), nullptr);
  EXPECT_STREQ(box->GetText(), "No limit");
}

// The settings shown: the conversions of every box, "Unlimited" for a score of 0, the list item
// of the type, the toggles, the clock and the locator.
TEST_F(DogfightScreenTest, ShowingTheSettingsConvertsEveryField) {
  LoadDogfightScreen();
  DogfightSettings& s = TheDogfight.settings;
  s.gameType = DogfightGameType::matchPlay;
  s.startRange = 30381.0546875f;
  s.startAltitude = -15000.4f;
  s.pointsToWin = 0;
  s.radarMissiles = 6;
  s.heatMissiles = 2;
  s.thirdMissiles = 4;
  s.rulesFlags = DogfightRules::extraStore;
  s.startTime = (13 * 3600 + 25 * 60 + 7) * 1000;
  s.weather1 = 8000.0f;
  s.weather2 = 2500.4f;
  s.weather3 = 60.6f;
  s.mapXFraction = 0.25f;
  s.mapYFraction = 0.75f;
  ShowDogfightSettings();
  const struct {
    int32_t box, value;
  } boxes[] = {{20102, 6}, {20106, 2}, {20110, 4}, {20118, 5}, {20122, 15000}, {20146, 2500}, {20152, 61}, {20150, 100}};
  for (const auto& b : boxes) EXPECT_EQ(Get<C_EditBox>(kRules, b.box)->GetInteger(), b.value) << b.box;
  EXPECT_STREQ(Get<C_EditBox>(kRules, 20135)->GetText(), "Unlimited");
  EXPECT_EQ(Get<C_ListBox>(kRules, 21226)->GetValue(), 21228);
  EXPECT_EQ(Control(kRules, 20114)->GetState(), 0);
  EXPECT_EQ(Control(kRules, 21932)->GetState(), 1);
  EXPECT_EQ(Get<C_Clock>(kClockWindow, 5001)->GetTime(), 13 * 3600 + 25 * 60 + 7);
  const auto* locator = Get<C_Locator>(kMap, 21062);
  // Range 20..310 by 30..320, a 20 by 20 knob: x = 20 + 0.25 x 290 - 10, y = 30 + 0.25 x 290 - 10.
  EXPECT_EQ(RatioToLocatorX(*locator, 0.25f), 83);
  EXPECT_EQ(RatioToLocatorY(*locator, 0.75f), 93);
  EXPECT_EQ(locator->GetX(), 83);
  EXPECT_EQ(locator->GetY(), 93);

  // Read back, the same values (the score's text is not a number: the box's integer stays).
  s = DogfightSettings{};
  ReadDogfightSettings();
  EXPECT_EQ(s.gameType, DogfightGameType::matchPlay);
  EXPECT_EQ(s.radarMissiles, 6);
  EXPECT_EQ(s.heatMissiles, 2);
  EXPECT_EQ(s.thirdMissiles, 4);
  EXPECT_EQ(s.rulesFlags, DogfightRules::extraStore);
  EXPECT_EQ(s.startTime, static_cast<uint32_t>((13 * 3600 + 25 * 60 + 7) * 1000));
  EXPECT_FLOAT_EQ(s.weather1, 8000.0f);
  EXPECT_NEAR(s.mapXFraction, 0.25f, 0.01f);
  EXPECT_NEAR(s.mapYFraction, 0.75f, 0.01f);
  EXPECT_EQ(s.weatherValue, 0);
}

// A free-for-all shows the one tree of all flights; a team type swaps the clusters at once.
TEST_F(DogfightScreenTest, TheGameTypeChoosesTheRosterTrees) {
  LoadDogfightScreen();
  C_Window* roster = handler_.FindWindow(kRoster);
  ASSERT_NE(roster, nullptr);
  const auto visible = [&](int32_t id) { return (Control(kRoster, id)->GetFlags() & C_BIT_INVISIBLE) == 0; };
  const struct {
    int32_t item;
    bool teams;
  } cases[] = {{21230, false}, {21229, true}, {21228, true}, {21230, false}};
  for (const auto& c : cases) {
    Get<C_ListBox>(kRules, 21226)->SetValue(c.item);
    GameTypeListCB(21226, C_TYPE_SELECT, Control(kRules, 21226));
    EXPECT_EQ(visible(21804), !c.teams) << c.item;
    EXPECT_EQ(visible(21800), c.teams) << c.item;
    EXPECT_EQ(roster->GetClientFlags(4) & C_BIT_ENABLED, c.teams ? 0u : static_cast<uint32_t>(C_BIT_ENABLED)) << c.item;
    EXPECT_EQ(roster->GetClientFlags(0) & C_BIT_ENABLED, c.teams ? static_cast<uint32_t>(C_BIT_ENABLED) : 0u) << c.item;
    EXPECT_EQ(Control(21924, 21923)->GetState(), c.item == 21229 ? 1 : c.item == 21228 ? 2 : 0) << c.item;
  }
}

// A client of a network game cannot move the sliders or the locator, and a toggle click is
// undone; while the game is under way a change is refused and the controls snap back.
TEST_F(DogfightScreenTest, ANetworkClientCannotChangeTheSettings) {
  LoadDogfightScreen();
  UIComms comms;
  comms.SetRole(false, true);
  comms.CommsUp(1);
  gCommsMgr = &comms;
  ShowDogfightSettings();
  for (const int32_t id : {20138, 20141, 20143, 20145, 20149, 21226}) {
    EXPECT_EQ(Control(kRules, id)->GetFlags() & C_BIT_ENABLED, 0u) << id;
  }
  EXPECT_EQ(Control(kMap, 21062)->GetFlags() & C_BIT_ENABLED, 0u);
  C_Base* toggle = Control(kRules, 20114);
  ASSERT_EQ(toggle->GetCallback(), RevertToggleCB);
  toggle->SetState(1);  // the button's own click
  toggle->GetCallback()(20114, C_TYPE_LMOUSEUP, toggle);
  EXPECT_EQ(toggle->GetState(), 0);

  // Under way: the slider's move is refused and the box shows the game's value again.
  TheDogfight.settings.radarMissiles = 2;
  TheDogfight.gameState = DogfightState::flying;
  Get<C_EditBox>(kRules, 20102)->SetInteger(8);
  auto* slider = Get<C_Slider>(kRules, 20138);
  slider->SetSliderPos(slider->GetSliderMax());
  SettingsSliderCB(20138, C_TYPE_MOUSEMOVE, slider);
  EXPECT_EQ(Get<C_EditBox>(kRules, 20102)->GetInteger(), 2);
  EXPECT_EQ(TheDogfight.settings.radarMissiles, 2);

  // The host may change them again once the game waits.
  TheDogfight.gameState = DogfightState::waiting;
  comms.SetRole(true, true);
  ShowDogfightSettings();
  EXPECT_NE(Control(kRules, 20138)->GetFlags() & C_BIT_ENABLED, 0u);
  EXPECT_EQ(toggle->GetCallback(), SettingsToggleCB);
  gCommsMgr = nullptr;
}

// Offline, create starts a local dogfight without the rules window; join only opens the connect
// window.
TEST_F(DogfightScreenTest, OfflineCreateStartsALocalDogfightAndJoinOpensTheConnectWindow) {
  LoadDogfightScreen();
  platform::WindowOptions options;
  options.visible = false;
  gDisplayConfig.TakeWindow(platform::Window::Create(options, Record));
  gReceived.clear();
  UIComms comms;
  gCommsMgr = &comms;
  Press(kCommit, 21930);
  ASSERT_EQ(gReceived.size(), 1u);
  EXPECT_EQ(gReceived[0].message, static_cast<uint32_t>(GameFlow::kStartLocalGame));
  EXPECT_EQ(gReceived[0].lParam, 2);
  EXPECT_EQ(Get<C_ListBox>(21920, 21918)->GetValue(), 3);
  EXPECT_EQ(Get<C_ListBox>(21920, 21919)->GetValue(), 21148);

  gReceived.clear();
  auto connect = std::make_unique<C_Window>();
  connect->Setup(60004, 0, 300, 200);
  connect->SetGroup(6000);
  handler_.AddWindow(connect.get(), 0);
  JoinTargetDogfightGame();
  EXPECT_TRUE(gReceived.empty());
  EXPECT_TRUE(Shown(60004));
  handler_.RemoveWindow(connect.get());
  gCommsMgr = nullptr;
}

// The screen as first shown: each thumb sits where its box's value lies, and an offline Create
// starts with the values the player sees (the shown start time, altitude, missiles and weather).
TEST_F(DogfightScreenTest, CreateKeepsTheShownSettingsAndTheThumbsSitAtTheirValues) {
  LoadDogfightScreen();
  const int32_t sliders[][2] = {{20138, 20102}, {20139, 20106}, {20140, 20110}, {20141, 20118}, {20142, 20122},
                                {20145, 20146}, {20149, 20150}, {20151, 20152}};
  for (const auto& pair : sliders) {
    const auto* slider = Get<C_Slider>(kRules, pair[0]);
    const auto* box = Get<C_EditBox>(kRules, pair[1]);
    const int32_t span = box->GetMaxInteger() - box->GetMinInteger();
    ASSERT_GT(span, 0) << pair[1];
    const double fraction = static_cast<double>(box->GetInteger() - box->GetMinInteger()) / span;
    const int32_t range = slider->GetSliderMax() - slider->GetSliderMin();
    const int32_t position = slider->GetType() == C_TYPE_VERTICAL ? slider->GetSliderY() : slider->GetSliderX();
    EXPECT_NEAR(position - slider->GetSliderMin(), fraction * range, range / 10.0 + 1) << pair[0];
  }
  struct Shown {
    int32_t radar, heat, altitude, cloudBase, time;
  };
  const auto shown = [&] {
    return Shown{Get<C_EditBox>(kRules, 20102)->GetInteger(), Get<C_EditBox>(kRules, 20106)->GetInteger(),
                 Get<C_EditBox>(kRules, 20122)->GetInteger(), Get<C_EditBox>(kRules, 20146)->GetInteger(),
                 Get<C_Clock>(kClockWindow, 5001)->GetTime()};
  };
  const Shown before = shown();
  EXPECT_EQ(before.time, 12 * 3600);

  platform::WindowOptions options;
  options.visible = false;
  gDisplayConfig.TakeWindow(platform::Window::Create(options, Record));
  UIComms comms;
  gCommsMgr = &comms;
  Press(kCommit, 21930);
  const DogfightSettings& s = TheDogfight.settings;
  EXPECT_EQ(s.radarMissiles, before.radar);
  EXPECT_EQ(s.heatMissiles, before.heat);
  EXPECT_FLOAT_EQ(s.startAltitude, static_cast<float>(-before.altitude));
  EXPECT_FLOAT_EQ(s.weather2, static_cast<float>(before.cloudBase));
  EXPECT_EQ(s.startTime, static_cast<uint32_t>(before.time) * 1000u);
  ShowDogfightSettings();
  const Shown after = shown();
  EXPECT_EQ(after.radar, before.radar);
  EXPECT_EQ(after.heat, before.heat);
  EXPECT_EQ(after.altitude, before.altitude);
  EXPECT_EQ(after.cloudBase, before.cloudBase);
  EXPECT_EQ(after.time, before.time);
  gCommsMgr = nullptr;
}

// The main screen's Dogfight button (group 2000) loads the screen and shows it.
TEST_F(DogfightScreenTest, TheMainScreensDogfightButtonOpensTheScreen) {
  C_Button button;
  button.Setup(20003, C_TYPE_NORMAL, 0, 0);
  button.SetGroup(2000);
  DogfightCB(20003, C_TYPE_LMOUSEUP, &button);
  EXPECT_EQ(gCurrentWindowGroup, 2000);
  for (const int32_t id : {kRules, kMap, kClockWindow, kCommit, kRoster}) EXPECT_TRUE(Shown(id)) << id;
  EXPECT_EQ(gMenuGameMode, kModeDogfight);
}

// The locator's fractions: centre of the knob over the map area, y upwards; a point shown and
// read back stays where it was (both ways measured from the map area's edges).
TEST_F(DogfightScreenTest, TheLocatorAndItsFractionsAgree) {
  LoadDogfightScreen();
  auto* locator = Get<C_Locator>(kMap, 21062);
  const struct {
    float x, y;
  } cases[] = {{0.5f, 0.5f}, {0.1f, 0.9f}, {1.0f, 0.0f}};
  for (const auto& c : cases) {
    locator->SetXY(RatioToLocatorX(*locator, c.x), RatioToLocatorY(*locator, c.y));
    EXPECT_NEAR(LocatorToRatioX(*locator), c.x, 0.005f);
    EXPECT_NEAR(LocatorToRatioY(*locator), c.y, 0.005f);
  }
}

}  // namespace
