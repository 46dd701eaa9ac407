// The instant-action screen loaded from the sample installation's lists: its windows hooked up,
// Fly posting 1029 with the chosen settings in the instant-action state, the settings shown and
// read back, the sliders driving their boxes, the start point on the map, and the results of a
// flight entering the high-score table.
#include "ui/screens/instantaction/InstantActionScreen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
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
#include "app/GameFlowMessages.h"
#include "app/GlobalSettings.h"
#include "app/log/LogFile.h"
#include "campaign/modes/InstantAction.h"
#include "platform/desktop/GameWindow.h"
#include "resmgr/ResMgr.h"
#include "ui/controls/C_Clock.h"
#include "ui/controls/C_EditBox.h"
#include "ui/controls/C_Locator.h"
#include "ui/controls/C_Slider.h"
#include "ui/controls/C_Text.h"
#include "ui/parser/C_Parser.h"
#include "ui/resources/C_AnimList.h"
#include "ui/resources/C_ImageList.h"
#include "ui/resources/C_RandomGroupList.h"
#include "ui/resources/C_SoundList.h"
#include "ui/resources/ToolkitSymbols.h"
#include "ui/screens/MainScreen.h"
#include "ui/screens/MenuStartup.h"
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

namespace {

constexpr int32_t kSettings = 10001, kScores = 10002, kResults = 10023, kNewScore = 10036, kMap = 10043, kClockWindow = 10050;

// TestScoring takes no arguments, so a test sets the realism through this variable. SetUpScreen
// puts it back to 1, which leaves scores unscaled.
float gRealism = 1.0f;
LogbookScoring TestScoring() {
  LogbookScoring scoring;
  scoring.realism = gRealism;
  return scoring;
}

// Keeps just the warning and fatal lines of a captured log, so lines of other levels do not fail
// the test.
std::vector<std::string> WarningLines(const std::string& log) {
  std::vector<std::string> lines;
  std::istringstream in(log);
  for (std::string line; std::getline(in, line);) {
    if (line.find("/warn>") != std::string::npos || line.find("/fatal>") != std::string::npos) lines.push_back(line);
  }
  return lines;
}

// Each test starts from an empty high-score table, full realism, default settings, no window
// group, empty score lists and no posted messages. These live outside the fixture, so what one
// test leaves behind would otherwise change the next one's score or message count.
class InstantActionScreenTest : public SampleScreens {
 protected:
  void SetUpScreen() override {
    SaveHighScores(HighScoreTable{});
    SetLogbookScoringSource(TestScoring);
    gRealism = 1.0f;
    IASettings() = InstantActionSettings{};
    gCurrentWindowGroup = 0;
    // Taking a list empties it, so the returned contents are dropped on purpose.
    for (const int list : {0, 1, 2, 3}) TakeScoreList(list);
    Drain();
  }
  void TearDownScreen() override {
    FreeInstantActionScreen();
    // The source is the test's own function, so it is withdrawn when the test ends.
    SetLogbookScoringSource(nullptr);
    Drain();
  }

  // Sets a settings button directly, without a press. The state matters when Fly reads the
  // controls.
  void Set(int32_t id, bool on) { Get<C_Button>(kSettings, id)->SetState(on ? 1 : 0); }
};

TEST_F(InstantActionScreenTest, TheSampleListsLoadWithoutAWarningAndTheControlsAreHookedUp) {
  const LogCapture log("gui");
  // Debug logging is on just while the screen loads; the level goes back to warnings before the
  // checks.
  TheLogFile.Configure("general debug");
  // The name has to be in the logbook before the load, because the load copies it into the
  // high-score name box checked below.
  std::snprintf(UILogBook.Name, sizeof UILogBook.Name, "%s", "Viper");
  LoadInstantActionScreen();
  TheLogFile.Configure("general warn");
  // Comparing with an empty vector, rather than testing for emptiness, makes a failure print the
  // offending lines.
  EXPECT_EQ(WarningLines(log.Text()), std::vector<std::string>{}) << log.Text();
  for (const int32_t id : {kSettings, kScores, kMap, kClockWindow}) {
    ASSERT_NE(handler_.FindWindow(id), nullptr) << id;
    EXPECT_EQ(handler_.FindWindow(id)->GetGroup(), 1000) << id;
  }
  ASSERT_NE(handler_.FindWindow(kResults), nullptr);
  ASSERT_NE(handler_.FindWindow(kNewScore), nullptr);
  const struct {
    int32_t window, control;
    C_CallbackFunction callback;
  } hooks[] = {
      {kSettings, 2000000, FlyInstantActionCB}, {kSettings, 6124, InstantLoadoutCB},
      {kSettings, 10059, InstantSliderCB},      {kSettings, 10063, InstantSliderCB},
      {kSettings, 10065, InstantSliderCB},      {kClockWindow, 10054, ClockArrowCB},
      {kClockWindow, 10055, ClockArrowCB},      {kNewScore, 10042, HighScoreNameCB},
      {kNewScore, 80001, EnterHighScoreCB},     {kNewScore, 80004, EnterHighScoreCB},
      {kResults, 80001, CloseWindowGroupCB},  {kResults, 80004, CloseWindowGroupCB},
  };
  for (const auto& hook : hooks) {
    C_Base* control = Control(hook.window, hook.control);
    ASSERT_NE(control, nullptr) << hook.control;
    EXPECT_EQ(control->GetCallback(), hook.callback) << hook.window << "/" << hook.control;
  }
  // The clock starts at noon: 12 * 3600 = 43200 seconds.
  EXPECT_EQ(Get<C_Clock>(kClockWindow, 5001)->GetTime(), 12 * 3600);
  EXPECT_STREQ(Get<C_EditBox>(kNewScore, 10042)->GetText(), "Viper");
  // A second load changes nothing.
  Get<C_Clock>(kClockWindow, 5001)->SetTime(3600);
  // The clock was moved to 01:00 before this call. Were the screen set up again, it would be back
  // at noon.
  LoadInstantActionScreen();
  EXPECT_EQ(Get<C_Clock>(kClockWindow, 5001)->GetTime(), 3600);
}

// What the player sees: every button has its face's size, every heading and label its text.
TEST_F(InstantActionScreenTest, TheSampleButtonsHaveTheirSizesAndTheTextsTheirWords) {
  LoadInstantActionScreen();
  const struct {
    int32_t window, control, w, h;
  } buttons[] = {{kSettings, 10004, 140, 24}, {kSettings, 10006, 80, 24}, {kSettings, 10011, 100, 24},
                 {kSettings, 2000000, 110, 24}, {kSettings, 6124, 110, 24}, {kClockWindow, 10054, 30, 24},
                 {kNewScore, 80001, 100, 24}, {kResults, 80001, 100, 24}};
  for (const auto& button : buttons) {
    const C_Base* control = Control(button.window, button.control);
    ASSERT_NE(control, nullptr) << button.control;
    EXPECT_EQ(control->GetW(), button.w) << button.window << "/" << button.control;
    EXPECT_EQ(control->GetH(), button.h) << button.window << "/" << button.control;
  }
  const struct {
    int32_t window, control;
    const char* text;
  } texts[] = {{kSettings, 10901, "Instant Action"}, {kSettings, 10902, "Enemy"}, {kScores, 10903, "High Scores"},
               {kMap, 10904, "Start Point"},        {kClockWindow, 10905, "Start Time"}};
  for (const auto& text : texts) EXPECT_EQ(Text(text.window, text.control), text.text) << text.control;
}

// A scenario archive cut in half: Fly leaves the player on the screen and says why, naming it.
TEST_F(InstantActionScreenTest, FlyWithADamagedScenarioArchiveStaysOnTheScreenAndSaysWhy) {
  LoadInstantActionScreen();
  const std::string archive = Data() + "/Campaign/Save/Instant.cam";
  // The whole archive is kept in memory so that it can be put back after the press.
  const std::string whole = ReadFile(archive);
  ASSERT_FALSE(whole.empty());
  WriteFile(archive, whole.substr(0, whole.size() / 2));
  const LogCapture log("gui");
  // Messages from the load are dropped, so the empty list expected below speaks for the press
  // alone.
  Drain();
  Press(kSettings, 2000000);
  // The archive is restored before any expectation is checked, so a failing check cannot leave the
  // sample damaged for later tests.
  WriteFile(archive, whole);
  EXPECT_EQ(Posted(), std::vector<uint32_t>{});
  EXPECT_EQ(log.Count("Fly: The instant-action scenario cannot be loaded from "), 1);
  EXPECT_EQ(log.Count("Instant.cam: the file is damaged (its directory offset "), 1);
}

TEST_F(InstantActionScreenTest, FlyPosts1029WithTheChosenTimePointLevelAndMode) {
  LoadInstantActionScreen();
  C_Locator* locator = Get<C_Locator>(kMap, 10049);
  ASSERT_NE(locator, nullptr);
  const int32_t left = locator->GetRangeLeft(), top = locator->GetRangeTop();
  const int32_t right = locator->GetRangeRight(), bottom = locator->GetRangeBottom();
  // SetXY places the locator's top left corner, while the start point is its centre, so half of
  // the width and height is subtracted below.
  const int32_t w = locator->GetW(), h = locator->GetH();
  // The sample map is 1024 cells of 3279.98 ft; its span on the locator is 3439308.25 ft.
  constexpr double kSpan = 3439308.25;
  const struct {
    bool kindM;
    int levelToggle;  // 0: none on
    bool optionA, optionB;
    double fx, fy;    // the locator's centre as fractions of its range, y from the bottom
    int32_t time;
    char mode;
    int level;
  } cases[] = {
      {false, 0, true, true, 0.5, 0.5, 12 * 3600, 'f', 0},
      {true, 3, false, true, 0.25, 0.75, 6 * 3600 + 30 * 60, 'm', 3},
      {false, 4, true, false, 1.0, 0.0, 23 * 3600 + 59 * 60 + 59, 'f', 4},
      {true, 1, false, false, 0.0, 1.0, 0, 'm', 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.time);
    // The two kind buttons are set as an opposite pair, with 10005 standing for mode 'm'.
    Set(10004, !c.kindM);
    Set(10005, c.kindM);
    // Exactly one of the five level buttons is on: a levelToggle of 3 turns on 10009 and turns the
    // other four off.
    for (int t = 0; t < 5; ++t) Set(10006 + t, t == c.levelToggle);
    Set(10011, c.optionA);
    Set(10012, c.optionB);
    // Screen y grows downwards and map y upwards, so fy is measured from the bottom. With a range
    // from 0 to 200, an fy of 0.75 puts the centre at 200 - 150 = 50, near the top.
    const double cx = left + c.fx * (right - left), cy = bottom - c.fy * (bottom - top);
    locator->SetXY(static_cast<int32_t>(cx - w / 2.0), static_cast<int32_t>(cy - h / 2.0));
    Get<C_Clock>(kClockWindow, 5001)->SetTime(c.time);
    // Each pass expects exactly one message, so anything left from the pass before is cleared
    // first.
    Drain();
    Press(kSettings, 2000000);
    EXPECT_EQ(Posted(), std::vector<uint32_t>{GameFlow::kEnterInstantAction});
    const InstantActionState& state = IAState();
    EXPECT_EQ(state.mode, c.mode);
    EXPECT_EQ(state.skillLevel, c.level);
    // The chosen level goes into both the skill level and the wave number.
    EXPECT_EQ(state.waveNumber, c.level);
    EXPECT_EQ(state.startTime, c.time);
    // The locator sits on whole pixels, so the position may be off by the feet one pixel covers.
    // An fx of 0.25 should give about 859,827 ft.
    EXPECT_NEAR(state.positionX, c.fx * kSpan, kSpan / (right - left));
    EXPECT_NEAR(state.positionY, c.fy * kSpan, kSpan / (bottom - top));
    EXPECT_EQ(state.missileOption, c.optionA ? 1u : 0u);
    EXPECT_EQ(state.gunOption, c.optionB ? 1u : 0u);
    // Fly also stores the choices in the settings, not just in the instant-action state.
    EXPECT_EQ(IASettings().kind, c.kindM ? 1 : 0);
    EXPECT_EQ(IASettings().level, c.level);
  }
}

TEST_F(InstantActionScreenTest, TheSettingsShownAreTheSettingsReadBack) {
  LoadInstantActionScreen();
  const struct {
    InstantActionSettings settings;
    float x, y;
  } cases[] = {
      {{0, 0, 1, 1}, 1719654.0f, 1719654.0f},
      {{1, 4, 0, 1}, 400000.0f, 3000000.0f},
      {{1, 2, 1, 0}, 3000000.0f, 100000.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.settings.level);
    IASettings() = c.settings;
    SetIAPosition(c.x, c.y);
    ShowInstantActionSettings();
    ShowInstantStartPoint();
    // Kind 0 turns on 10004 and kind 1 turns on 10005, never both.
    EXPECT_EQ(Get<C_Button>(kSettings, 10004)->GetState(), c.settings.kind == 0 ? 1 : 0);
    EXPECT_EQ(Get<C_Button>(kSettings, 10005)->GetState(), c.settings.kind == 1 ? 1 : 0);
    for (int l = 0; l < 5; ++l) EXPECT_EQ(Get<C_Button>(kSettings, 10006 + l)->GetState(), l == c.settings.level ? 1 : 0);
    EXPECT_EQ(Get<C_Button>(kSettings, 10011)->GetState(), c.settings.optionA);
    EXPECT_EQ(Get<C_Button>(kSettings, 10012)->GetState(), c.settings.optionB);
    // Settings and position are wiped between showing and reading, so the values found afterwards
    // can only have come from the controls.
    IASettings() = InstantActionSettings{};
    SetIAPosition(0.0f, 0.0f);
    ReadInstantActionSettings();
    EXPECT_EQ(IASettings().kind, c.settings.kind);
    EXPECT_EQ(IASettings().level, c.settings.level);
    EXPECT_EQ(IASettings().optionA, c.settings.optionA);
    EXPECT_EQ(IASettings().optionB, c.settings.optionB);
    float x = 0.0f, y = 0.0f;
    GetIAPosition(&x, &y);
    // One pixel of the map is about 11,900 ft.
    EXPECT_NEAR(x, c.x, 12000.0f);
    EXPECT_NEAR(y, c.y, 12000.0f);
  }
}

TEST_F(InstantActionScreenTest, TheWeatherBoxesShowAndReadTheHooksWeather) {
  // Static variables can be used by the lambdas below without a capture.
  static InstantActionWeather weather;
  static InstantActionWeather applied;
  // The haze distance runs from 8000 to 8000 + 215038.65625 = 223038.65625. This value is the
  // middle of that span, which the box shows as 50.
  weather = {8000.0f + 215038.65625f / 2, 2500.0f, 40.0f};
  InstantActionHooks hooks;
  hooks.readWeather = [](InstantActionWeather* w) {
    *w = weather;
    return true;
  };
  hooks.applyWeather = [](const InstantActionWeather& w) { applied = w; };
  // The hooks must be in place before the load, since loading the screen reads the weather into
  // the boxes.
  SetInstantActionHooks(hooks);
  LoadInstantActionScreen();
  EXPECT_EQ(Get<C_EditBox>(kSettings, 10060)->GetInteger(), 2500);
  EXPECT_EQ(Get<C_EditBox>(kSettings, 10064)->GetInteger(), 50) << "half way: the box's maximum is 100";
  EXPECT_EQ(Get<C_EditBox>(kSettings, 10066)->GetInteger(), 40);
  // Each slider follows its box, and moving a slider sets its box.
  const C_Slider* percent = Get<C_Slider>(kSettings, 10065);
  ASSERT_NE(percent, nullptr);
  const int32_t range = percent->GetSliderMax() - percent->GetSliderMin();
  ASSERT_GT(range, 0);
  // A box value of 40 puts the knob at 40% of its travel, give or take a pixel for rounding.
  EXPECT_NEAR(percent->GetSliderX() - percent->GetSliderMin(), 0.4 * range, 1.0);
  Get<C_EditBox>(kSettings, 10064)->SetInteger(0);
  // Fly hands the weather in the boxes to applyWeather, which stores it in `applied`.
  Press(kSettings, 2000000);
  EXPECT_FLOAT_EQ(applied.distance, 223038.65625f) << "the box's minimum is the farthest haze";
  EXPECT_FLOAT_EQ(applied.top, 2500.0f);
  EXPECT_FLOAT_EQ(applied.percent, 40.0f);

  auto* slider = Get<C_Slider>(kSettings, 10063);
  const int32_t span = slider->GetSliderMax() - slider->GetSliderMin();
  // The box shows 100 * position / span + 1 in whole numbers, held to 100. With a travel of 200,
  // position 0 gives 1, position 100 gives 51, and position 200 would give 101 but shows 100.
  const struct {
    int32_t position, box;
  } moves[] = {{0, 1}, {span / 2, 100 * (span / 2) / span + 1}, {span, 100}};
  for (const auto& m : moves) {
    slider->SetSliderPos(slider->GetSliderMin() + m.position);
    // SetSliderPos only moves the knob; the press runs the callback that updates the box.
    Press(kSettings, 10063);
    EXPECT_EQ(Get<C_EditBox>(kSettings, 10064)->GetInteger(), m.box) << m.position;
  }
  // The hooks are global, so the empty set keeps this test's lambdas out of the next one.
  SetInstantActionHooks(InstantActionHooks{});
}

TEST_F(InstantActionScreenTest, ResultsAfterAFlightCountTheListsAndEnterTheTable) {
  LoadInstantActionScreen();
  RecordWeaponFired(-1);  // a class the table lacks: 500 points, a shot costs 125
  RecordWeaponFired(-1);
  RecordAircraftKill(-1);
  RecordEmptyScoreEvent();
  // Realism is changed after the load, and the score still uses it, so it is read when the results
  // are worked out.
  gRealism = 0.5f;
  // Group 1000 marks the flight as an instant-action one, which the refresh needs in order to show
  // its results.
  gCurrentWindowGroup = 1000;
  RefreshInstantActionScreen();
  // Starts at 10000, loses 2 * 125 for the shots and gains 500 for the kill: 10250, halved by the
  // realism to 5125. The empty event changes nothing.
  const int32_t expected = static_cast<int32_t>((10000 - 250 + 500) * 0.5);
  EXPECT_EQ(InstantActionScore(), expected);
  EXPECT_EQ(Text(kResults, 10028), "5,125");
  EXPECT_EQ(Text(kResults, 10033), "10,000");
  EXPECT_EQ(Text(kResults, 10053), "50%");
  // The refresh uses up the recorded events, so a later refresh cannot count the same shots again.
  EXPECT_TRUE(TakeScoreList(ScoreList::weaponsFired).empty());
  EXPECT_TRUE(TakeScoreList(ScoreList::empty).empty());
  // An empty table: the score enters at the top.
  EXPECT_TRUE(Shown(kNewScore));
  EXPECT_EQ(Text(kNewScore, 10040), "5,125");
  Get<C_EditBox>(kNewScore, 10042)->SetText("Maverick");
  Press(kNewScore, 80001);
  EXPECT_FALSE(Shown(kNewScore));
  EXPECT_TRUE(Shown(kResults));
  EXPECT_EQ(gCurrentWindowGroup, 1000) << "the next return from a flight comes back to instant action";
  const HighScoreTable table = LoadHighScores();
  EXPECT_STREQ(table.entries[0].name, "Maverick");
  EXPECT_EQ(table.entries[0].score, expected);
  // Each table row uses two ids, name then score: row 0 has 99800 and 99801, row 11 has 99822 and
  // 99823.
  EXPECT_EQ(Text(kScores, 99800), "Maverick");
  EXPECT_EQ(Text(kScores, 99801), "5,125");
}

TEST_F(InstantActionScreenTest, AScoreBelowAFullTableOnlyShowsTheResults) {
  HighScoreTable full;
  // The scores fall by one per row, 100000, 99999 and so on, which keeps every row far above the
  // 10000 of a flight without events.
  for (int j = 0; j < HighScoreTable::kEntries; ++j) full.Enter(100000 - j, "Ace " + std::to_string(j));
  SaveHighScores(full);
  LoadInstantActionScreen();
  EXPECT_EQ(Text(kScores, 99800 + 22), "Ace 11");
  EXPECT_EQ(Text(kScores, 99801 + 22), "99,989");
  gCurrentWindowGroup = 1000;
  RefreshInstantActionScreen();
  EXPECT_EQ(InstantActionScore(), 10000);
  EXPECT_FALSE(Shown(kNewScore));
  EXPECT_TRUE(Shown(kResults));
  EXPECT_EQ(gCurrentWindowGroup, 1000) << "the next return from a flight comes back to instant action";
  const HighScoreTable after = LoadHighScores();
  // The whole table is compared, since a wrongly entered score would push the rows below it down.
  for (int j = 0; j < HighScoreTable::kEntries; ++j) EXPECT_EQ(after.entries[j].score, full.entries[j].score);
}

TEST_F(InstantActionScreenTest, TheClockArrowsStepTheStartTimeWithTheirCarries) {
  LoadInstantActionScreen();
  C_Clock* clock = Get<C_Clock>(kClockWindow, 5001);
  ASSERT_NE(clock, nullptr);
  // The first two cases cross an hour: 12:00:00 back to 11:59:59, and 12:59:59 on to 13:00:00. The
  // last is a plain step from 600 to 601 seconds.
  const struct {
    int32_t start, arrow, after;
  } cases[] = {{12 * 3600, 10055, 11 * 3600 + 59 * 60 + 59}, {12 * 3600 + 59 * 60 + 59, 10054, 13 * 3600}, {600, 10054, 601}};
  for (const auto& c : cases) {
    clock->SetTime(c.start);
    Press(kClockWindow, c.arrow);
    EXPECT_EQ(clock->GetTime(), c.after) << c.start << " " << c.arrow;
  }
}

TEST_F(InstantActionScreenTest, EnterInTheNameBoxEntersTheScoreAndAnEmptyNameBecomesABlank) {
  LoadInstantActionScreen();
  gCurrentWindowGroup = 1000;
  RefreshInstantActionScreen();
  ASSERT_TRUE(Shown(kNewScore));
  auto* box = Get<C_EditBox>(kNewScore, 10042);
  box->SetText("");
  // Enter is imitated by calling the box's callback with kTyped, so the OK button takes no part.
  box->GetCallback()(10042, C_EditBox::kTyped, box);
  EXPECT_FALSE(Shown(kNewScore));
  // The table stores a single blank for an empty name.
  EXPECT_STREQ(LoadHighScores().entries[0].name, " ");
  EXPECT_EQ(LoadHighScores().entries[0].score, 10000);
}

TEST_F(InstantActionScreenTest, EveryVoiceLineOfTheScoresHasSoundsInTheSample) {
  LoadInstantActionScreen();
  std::unique_ptr<C_RandomGroupList> lines = parser_.ParseGroupList("art\\instant\\uidia.scf");
  std::ifstream in(Data() + "/sounds/instant.snd");
  // The extra parentheses keep this from being read as a function declaration.
  const std::string script((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_FALSE(script.empty());
  for (const int32_t line : {450000, 450003, 450005, 450007, 450008, 450009, 450012, 450013}) {
    const std::vector<int32_t> sounds = lines->Values(line);
    ASSERT_FALSE(sounds.empty()) << line;
    // Without a sound device nothing loads: each sound is named in the screen's sound script
    // with a WAV file that exists.
    for (const int32_t sound : sounds) {
      // The space after the number stops sound 45 from matching the entry of sound 450, and the
      // closing quote mark puts the end of the match right before the file name.
      const std::string entry = "[LOADSOUND] " + std::to_string(sound) + " 0 \"";
      const size_t at = script.find(entry);
      ASSERT_NE(at, std::string::npos) << line << " " << sound;
      const size_t start = at + entry.size(), end = script.find('"', start);
      std::string file = script.substr(start, end - start);
      // The script writes paths with backslashes; they become slashes so that the file can be
      // found on this system.
      std::replace(file.begin(), file.end(), '\\', '/');
      EXPECT_TRUE(std::filesystem::exists(Data() + "/" + file)) << file;
    }
  }
}

TEST_F(InstantActionScreenTest, ASliderWithoutTravelLeavesItsBoxAlone) {
  LoadInstantActionScreen();
  C_Window* settings = handler_.FindWindow(kSettings);
  ASSERT_NE(settings, nullptr);
  // The sample's slider goes first, so that the id 10065 leads to the new one.
  settings->RemoveControl(10065);
  auto* bare = new C_Slider();  // as wide as its knob: no travel
  bare->Setup(10065, C_TYPE_HORIZONTAL);
  bare->SetSliderImage(10098);
  bare->SetXYWH(10, 10, 10, 16);
  bare->SetCallback(InstantSliderCB);
  ASSERT_TRUE(settings->AddControl(bare));
  // Confirms the setup: with equal ends the travel is 0, and there is no fraction from which to
  // work out a box value.
  ASSERT_EQ(bare->GetSliderMax(), bare->GetSliderMin());
  const int32_t before = Get<C_EditBox>(kSettings, 10066)->GetInteger();
  Press(kSettings, 10065);
  EXPECT_EQ(Get<C_EditBox>(kSettings, 10066)->GetInteger(), before);
}

}  // namespace
