// The exit menu: the choices each game offers, the click areas, the keys while it shows, the
// end-of-flight timer and AutoSIM's own choice.
#include "sim/cockpit/OTWExitMenu.h"

#include <gtest/gtest.h>

#include <vector>

#include "../InGame.h"
#include "app/ConfigVars.h"
#include "graphics/drawables/DrawableBSP.h"
#include "graphics/objects/ObjectParent.h"
#include "sim/core/base/SimLoopState.h"
#include "sim/cockpit/MiscKeyCommands.h"
#include "sim/cockpit/OTWDriver.h"
#include "sim/core/SimLoop.h"
#include "sim/input/InputHooks.h"
#include "sim/input/KeyDispatch.h"
#include "sim/input/KeyMap.h"
#include "sim/input/KeyCommandTable.h"
#include "sim/input/ScanCodes.h"
#include "vortlib/entities/GameTypes.h"
#include "vortlib/joindata/GameClock.h"

namespace {

// OTWDriver, the key flags, the clock and the time compression are globals shared by the whole
// test program, so every test here begins and ends with Reset. A test that changes other global
// state, such as the key map, has to put that back itself.
class OTWExitMenuTest : public testing::Test {
 protected:
  void SetUp() override {
    // The shell's wiring of the keyboard to the menu.
    InputHooks hooks;
    hooks.exitMenuShowing = &OTWExitMenuShowing;
    hooks.exitMenu = &OTWExitMenu;
    SetInputHooks(hooks);
    Reset();
  }
  void TearDown() override {
    Reset();
    // Reset leaves this alone, so it is cleared here. Left on, it would make EndFlight choose the
    // end by itself in the tests that follow.
    g_nAutoSIM = 0;
    SetInputHooks(InputHooks{});
  }
  // Also called in the middle of a test to begin a second scenario. The clock is fixed at 100000
  // ms, so timers can be checked as exact numbers: five seconds on is 105000, fifteen is 115000.
  // Anything a scenario needs different, such as a paused sim or a pressed end key, must be set
  // after this call, which would overwrite it.
  static void Reset() {
    OTWDriver.ToggleExitMenu(0);
    OTWDriver.DrawExitMenu();
    OTWDriver.endFlightTimer = 0;
    OTWDriver.endCameraPlaced = 0;
    OTWDriver.otwExitFlag = 0;
    OTWDriver.exitMenuTimer = 0;
    gMiscKeys.endFlight = false;
    gRealTimeMs = 100000;
    gTimeCompression = 1;
  }
  // The menu asked for and brought up by a frame.
  static void ShowMenu() {
    // EndFlight only asks for the menu and the draw makes it show, so both are needed, in this
    // order. When an end is already running or AutoSIM makes the choice, the menu stays hidden
    // even after this.
    OTWDriver.EndFlight();
    OTWDriver.DrawExitMenu();
  }
};

TEST_F(OTWExitMenuTest, EachGameOffersItsChoices) {
  struct Case {
    int game;
    bool vehicle, training, online;
    bool end, resume, discard;
  };
  // The last three values are the expected end, resume and discard. Instant action loses resume
  // when there is no vehicle, and a campaign loses discard in training. With no game at all the
  // end is still offered, so a flight can always be left.
  for (const Case& c : {Case{GameType::dogfight, true, false, false, true, false, false},
                        Case{GameType::instantAction, true, false, false, true, true, false},
                        Case{GameType::instantAction, false, false, false, true, false, false},
                        Case{GameType::campaign, true, false, false, true, true, true},
                        Case{GameType::campaign, true, true, false, true, true, false},
                        Case{GameType::tacticalEngagement, true, false, true, true, true, false},
                        Case{GameType::none, true, false, false, true, false, false}}) {
    const ExitChoices choices = ExitChoicesFor(c.game, c.vehicle, c.training, c.online);
    EXPECT_EQ(choices.end, c.end) << c.game;
    EXPECT_EQ(choices.resume, c.resume) << c.game << " " << c.vehicle;
    EXPECT_EQ(choices.discard, c.discard) << c.game << " " << c.training << " " << c.online;
  }
}

// Each point is tried against a game that offers all three choices and one that offers the end
// alone. The result is 0 both for a point outside the areas and for a row whose choice is not
// offered, so callers need only one check.
TEST_F(OTWExitMenuTest, OnlyTheNarrowColumnChoosesAndOnlyOfferedChoices) {
  const ExitChoices campaign = ExitChoicesFor(GameType::campaign, true, false, false);
  const ExitChoices dogfight = ExitChoicesFor(GameType::dogfight, true, false, false);
  struct Case {
    float u, v;
    int campaign, dogfight;
  };
  for (const Case& c : {Case{0.37f, 0.43f, kExitChoiceEnd, kExitChoiceEnd},
                        Case{0.37f, 0.50f, kExitChoiceResume, 0},  // a dogfight's resume area is dead
                        Case{0.37f, 0.58f, kExitChoiceDiscard, 0},
                        Case{0.35f, 0.43f, 0, 0},                  // just left of the column
                        Case{0.40f, 0.43f, 0, 0},                  // just right of it
                        Case{0.37f, 0.47f, 0, 0}}) {               // between two rows
    EXPECT_EQ(ExitChoiceAt(c.u, c.v, campaign), c.campaign) << c.u << " " << c.v;
    EXPECT_EQ(ExitChoiceAt(c.u, c.v, dogfight), c.dogfight) << c.u << " " << c.v;
  }
}

TEST_F(OTWExitMenuTest, EndFlightShowsTheMenuAndEscapeClosesIt) {
  // The return value tells whether the click is still free: 1 leaves it to others, 0 means the
  // menu has taken it.
  EXPECT_EQ(OTWDriver.HandleExitMenuClick(10, 10), 1) << "not shown: the click is not used";
  ShowMenu();
  EXPECT_TRUE(OTWDriver.ExitMenuShowing());
  EXPECT_EQ(OTWDriver.HandleExitMenuClick(1, 1), 0) << "shown: used up even when it chooses nothing";
  EXPECT_TRUE(OTWDriver.ExitMenuShowing());
  // The key reaches the menu through the hooks set in SetUp. The draw after it carries out the
  // closing, and the end timer stays at 0 because closing the menu does not end the flight.
  DispatchKeyEvent(Scan::escape, KeyState::down);
  OTWDriver.DrawExitMenu();
  EXPECT_FALSE(OTWDriver.ExitMenuShowing());
  EXPECT_EQ(OTWDriver.endFlightTimer, 0u);
}

TEST_F(OTWExitMenuTest, TheEndKeyStartsTheFiveSecondEndAndAPausedSimLeavesAtOnce) {
  ShowMenu();
  DispatchKeyEvent(kExitChoiceEnd, KeyState::down);  // E
  EXPECT_FALSE(OTWDriver.ExitMenuShowing());
  // 100000 plus 5000 ms: the timer holds the time at which the flight ends, not the time left.
  EXPECT_EQ(OTWDriver.endFlightTimer, 105000u);
  EXPECT_EQ(OTWDriver.GetOTWDisplayMode(), OTWDriverClass::ModeChase);
  EXPECT_EQ(OTWDriver.endCameraPlaced, 1);
  EXPECT_EQ(gTactileStateBlock.endFlight, 1);
  EXPECT_EQ(OTWDriver.otwExitFlag, 0);

  // Asked again while the end runs: the menu stays off and the end comes now.
  gRealTimeMs = 101000;
  ShowMenu();
  EXPECT_FALSE(OTWDriver.ExitMenuShowing());
  EXPECT_EQ(OTWDriver.endFlightTimer, 101000u);

  Reset();
  // A time compression of 0 is a paused sim. It is set after Reset, which puts it back to 1.
  gTimeCompression = 0;
  ShowMenu();
  OTWDriver.ExitMenu(kExitChoiceEnd);
  EXPECT_EQ(OTWDriver.endFlightTimer, 100000u) << "paused: no fade";
}

// The release of a key that answered the menu is the menu's; but a key pressed again in flight,
// its menu release lost, reaches its command on release too.
TEST_F(OTWExitMenuTest, AKeyThatAnsweredTheMenuIsFlightsAgainOnItsNextPress) {
  // Static so that the lambda below can use it without a capture. It outlives the test, hence the
  // clear.
  static std::vector<int> states;
  states.clear();
  TheKeyMap.Clear();
  // The menu's choice value is also the key's scan code, so this binding gives one key two
  // meanings: the menu's answer and a flight command.
  TheKeyMap.AddBinding(kExitChoiceEnd, 0, -1, 0, [](int, int state, CPButtonObject*) { states.push_back(state); });
  ShowMenu();
  DispatchKeyEvent(kExitChoiceEnd, KeyState::down);
  // The first press went to the menu and its release is never sent. The next press must drop the
  // menu's claim on the key, or the release after it would be swallowed and the command would see
  // only the press.
  Reset();  // the menu went away before the key came up
  DispatchKeyEvent(kExitChoiceEnd, KeyState::down);
  DispatchKeyEvent(kExitChoiceEnd, 0);
  EXPECT_EQ(states, (std::vector<int>{KeyState::down, 0}));

  ShowMenu();
  DispatchKeyEvent(kExitChoiceEnd, KeyState::down);
  // The press has already hidden the menu, so whether it is showing cannot decide whose release
  // this is. The key has to be remembered from its press.
  DispatchKeyEvent(kExitChoiceEnd, 0);
  EXPECT_EQ(states.size(), 2u) << "the menu's key: press and release are the menu's";
  TheKeyMap.Clear();
}

TEST_F(OTWExitMenuTest, AChoiceNotOfferedDoesNothing) {
  ShowMenu();  // no game: the end alone
  OTWDriver.ExitMenu(kExitChoiceDiscard);
  OTWDriver.ExitMenu(kExitChoiceResume);
  OTWDriver.ExitMenu(99);
  EXPECT_TRUE(OTWDriver.ExitMenuShowing());
  EXPECT_EQ(OTWDriver.endFlightTimer, 0u);
  EXPECT_EQ(OTWDriver.otwExitFlag, 0);
}

TEST_F(OTWExitMenuTest, AutoSimLeavesByItselfUnlessTheEndKeyWasPressed) {
  g_nAutoSIM = 1;
  OTWDriver.EndFlight();
  EXPECT_NE(OTWDriver.endFlightTimer, 0u) << "AutoSIM chose the end";
  OTWDriver.DrawExitMenu();
  EXPECT_FALSE(OTWDriver.ExitMenuShowing());

  // The end started above would keep the menu off in the second half, so it is cleared first.
  // Reset also clears the end key's flag, which is why that is set afterwards.
  Reset();
  g_nAutoSIM = 1;
  gMiscKeys.endFlight = true;  // what the end key sets before it asks
  ShowMenu();
  EXPECT_TRUE(OTWDriver.ExitMenuShowing()) << "the player pressed the key: he chooses";
  EXPECT_EQ(OTWDriver.endFlightTimer, 0u);
  EXPECT_FALSE(gMiscKeys.endFlight) << "once";
}

TEST_F(OTWExitMenuTest, ThePlayersDeathBringsTheMenuFifteenSecondsLaterUnlessHeLeavesFirst) {
  OTWDriver.StartExitMenuTimer();
  EXPECT_EQ(OTWDriver.exitMenuTimer, 115000u);
  ShowMenu();
  EXPECT_EQ(OTWDriver.exitMenuTimer, 0u) << "asked before: the timer is done with";
}

// The menu's model from the sample object library: built when shown, with the language's texture
// set; its switches follow the game's choices; gone when the menu is hidden.
class OTWExitMenuModelTest : public OTWExitMenuTest {
 protected:
  void SetUp() override {
    OTWExitMenuTest::SetUp();
    ObjectParent::SetupLibrary((std::string(CALIX_SAMPLE_DATA) + "/terrdata/objects/RudazEre").c_str());
  }
  // The base goes first: its Reset hides the menu and so deletes the model while the object
  // library it came from is still loaded.
  void TearDown() override {
    OTWExitMenuTest::TearDown();
    ObjectParent::CleanupLibrary();
  }
  // One mask for each switch of the model, or an empty list when there is no model, which fails a
  // comparison instead of crashing.
  static std::vector<uint32_t> Switches() {
    const DrawableBSP* model = ExitMenuModel();
    if (model == nullptr) return {};
    std::vector<uint32_t> masks;
    for (int n = 0; n < model->instance.SwitchCount(); ++n) masks.push_back(model->instance.switches[static_cast<size_t>(n)]);
    return masks;
  }
};

TEST_F(OTWExitMenuModelTest, ADogfightShowsOnlyTheEndAndItsResumeRowIsDead) {
  // The offered choices come from the current game, so this has to stand before the menu is shown.
  const InGame dogfight(GameType::dogfight);
  ShowMenu();
  ASSERT_NE(ExitMenuModel(), nullptr) << "the sample library has the menu's model";
  EXPECT_EQ(ExitMenuModel()->GetID(), 4);
  EXPECT_EQ(ExitMenuModel()->instance.TextureSet(), 0) << "this build's language number";
  EXPECT_EQ(Switches(), (std::vector<uint32_t>{1, 0, 0}));
  // The resume row of the shown menu chooses nothing, and the choice itself does nothing.
  EXPECT_EQ(ExitChoiceAt(0.375f, 0.51f, OfferedExitChoices()), 0);
  EXPECT_EQ(ExitChoiceAt(0.375f, 0.43f, OfferedExitChoices()), kExitChoiceEnd);
  OTWDriver.ExitMenu(kExitChoiceResume);
  EXPECT_TRUE(OTWDriver.ExitMenuShowing());
  EXPECT_EQ(OTWDriver.endFlightTimer, 0u);
  OTWDriver.ToggleExitMenu(0);
  OTWDriver.DrawExitMenu();
  EXPECT_EQ(ExitMenuModel(), nullptr) << "deleted with the menu";
}

TEST_F(OTWExitMenuModelTest, ASinglePlayerCampaignDiscardsWithoutTheSave) {
  const InGame campaign(GameType::campaign);
  ShowMenu();
  EXPECT_EQ(Switches(), (std::vector<uint32_t>{1, 1, 1}));
  OTWDriver.ExitMenu(kExitChoiceDiscard);
  // The plain end leaves this flag at 0. Discarding sets it and starts the end timer as well.
  EXPECT_EQ(OTWDriver.otwExitFlag, 1) << "the game is ended and reloaded, not saved";
  EXPECT_NE(OTWDriver.endFlightTimer, 0u);
  EXPECT_FALSE(OTWDriver.ExitMenuShowing());
  // No draw has run since the choice: ExitMenu itself hides the menu and deletes the model.
  EXPECT_EQ(ExitMenuModel(), nullptr);
}

TEST_F(OTWExitMenuModelTest, AChoiceUnderAutoSimResetsItsState) {
  g_nAutoSIM = 1;
  // Without this AutoSIM would choose the end at once and there would be no menu to answer.
  gMiscKeys.endFlight = true;
  ShowMenu();
  // Each value is the opposite of what is expected below, and is set after the menu is up, so the
  // reset can only come from the choice. Closing the menu is enough to cause it.
  gAutoSimFlightId = VU_ID(1, 2);
  gAutoSimFlightPending = gAutoSimCountdownReady = gAutoSimEntering = gAutoSimUserPaused = true;
  gAutoSimAutopilot = false;
  OTWDriver.ExitMenu(kExitChoiceClose);
  EXPECT_EQ(gAutoSimFlightId.load(), vuNullId);
  EXPECT_FALSE(gAutoSimFlightPending || gAutoSimCountdownReady || gAutoSimEntering || gAutoSimUserPaused);
  EXPECT_TRUE(gAutoSimAutopilot);
}

TEST(OTWExitMenuTextureSet, LanguagesThreeToSevenHaveTheirOwnSet) {
  // From 3 to 7 the set is the language less 2, so 5 gives 3. Numbers outside that range, negative
  // ones included, fall back to set 0.
  for (const auto& [language, set] : std::vector<std::pair<int, int>>{{0, 0}, {1, 0}, {2, 0}, {3, 1}, {5, 3}, {7, 5}, {8, 0}, {-1, 0}}) {
    EXPECT_EQ(ExitMenuTextureSet(language), set) << language;
  }
}

}  // namespace
