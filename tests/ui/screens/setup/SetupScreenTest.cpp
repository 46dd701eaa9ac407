// The set-up screen loaded from the sample installation through the main screen's set-up button:
// the pages, the realism rating and presets, the rules check of an online game, the volumes and
// their sliders, and the three ways out with what they keep in the pilot's options file (read
// back by an independent Python reader).
#include "ui/screens/setup/SetupScreen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>

#include "GameClassTable.h"
#include "SampleScreens.h"
#include "app/PlayerOptions.h"
#include "app/Rules.h"
#include "app/ConfigVars.h"
#include "ui/controls/C_ListBox.h"
#include "ui/controls/C_Slider.h"
#include "ui/controls/C_Text.h"
#include "ui/toolkit/O_Output.h"
#include "ui/screens/MainScreen.h"
#include "ui/screens/core/MenuState.h"
#include "ui/screens/core/ScreenLoaders.h"
#include "ui/screens/data/LogBookData.h"
#include "ui/screens/setup/RealismRating.h"
#include "ui/screens/setup/SetupSlider.h"
#include "ui/screens/setup/SimulationOptions.h"
#include "ui/screens/setup/SoundSetup.h"
#include "vortlib/EntityLibraryGlue.h"
#include "vortlib/VortanLibrary.h"
#include "vortlib/connection/UIComms.h"
#include "vortlib/entities/VortanGameEntity.h"
#include "vu/core/VuDatabase.h"

namespace {

constexpr int32_t kSetup = kSetupWindowID;
constexpr int32_t kMainWindow = 5000, kSetupButton = 70003;
// The page ids as the page buttons carry them in user number 0; SetupState().currentPage takes the
// same values.
constexpr int32_t kSimulationPage = 7001, kSoundPage = 7003;

// Walks the window's linked control list. A null window counts 0. Comparing the count before and
// after a second opening shows whether a control was added.
int ControlCount(C_Window* window) {
  int count = 0;
  for (auto* entry = window != nullptr ? window->GetControlList() : nullptr; entry != nullptr; entry = entry->next) ++count;
  return count;
}

// Shared fixture for all set-up tests. The short helpers below look controls up by id on each
// call, so no pointer outlives a reload. State, SetState, Choose and Slide dereference the result
// unchecked, so they need the window loaded and the id present.
class SetupScreenTest : public SampleScreens {
 protected:
  // Order matters here: the loaded flag and screen state are cleared so that opening starts
  // afresh, the logbook gets its names before it is copied, and the options are written to "Viper"
  // before they are read back from it.
  void SetUpScreen() override {
    gScreenLoaded[kSetupLoaded] = 0;
    SetupState() = SetupScreenState{};
    LogBook.Initialize();
    LogBook.SetCallsign("Viper");
    LogBook.SetOptionsFile("Viper");
    // Copied only after the callsign and options file are set, otherwise the copy would miss them.
    UILogBook.CopyFrom(&LogBook);
    // Every test starts from the pilot's default options in his file.
    gPlayerOptions.SetDefaults();
    // A failed save leaves this function at once, so the load and the main window's hookup are
    // skipped.
    ASSERT_EQ(gPlayerOptions.SaveOptions("Viper"), 1);
    gPlayerOptions.LoadOptions("Viper");
    HookupMainWindow(kMainWindow);
  }
  // The comms manager and the options are globals, so both are put back before the next test can
  // see them.
  void TearDownScreen() override {
    gCommsMgr = nullptr;
    gPlayerOptions.SetDefaults();
  }

  // The player presses the main screen's set-up button.
  void OpenSetup() { Press(kMainWindow, kSetupButton); }
  C_Window* SetupWindow() { return Window(kSetup); }
  C_ListBox* List(int32_t id) { return Get<C_ListBox>(kSetup, id); }
  C_Slider* Slider(int32_t id) { return Get<C_Slider>(kSetup, id); }
  int16_t State(int32_t id) { return Control(kSetup, id)->GetState(); }
  // Writes the state directly, without sending the control an event. Tests that need the
  // callback's reaction follow with Release.
  void SetState(int32_t id, int16_t state) { Control(kSetup, id)->SetState(state); }
  // Only moves the selection. The preset tests have to add a press with C_TYPE_SELECT before the
  // other controls follow the choice.
  void Choose(int32_t list, int32_t item) { List(list)->SetValue(item); }
  void Release(int32_t id) { Press(kSetup, id, C_TYPE_LMOUSEUP); }
  // Moves a slider's knob as a drag would, the callback hearing the move.
  void Slide(int32_t id, int32_t position) {
    C_Slider* slider = Slider(id);
    // The knob has to move before the event is sent, because the callback takes the volume from
    // the knob's position.
    slider->SetSliderPos(position);
    Press(kSetup, id, C_TYPE_MOUSEMOVE);
  }
  // Every item, list and toggle of the rating without penalty or cap.
  void ClearPenalties() {
    // These six lists feed the rating: an item's user number 0 is its penalty and user number 1
    // its cap, where 0 means no cap. Every item is cleared, not just the selected one, so the
    // result doesn't depend on the current selection.
    for (const int32_t list : {70006, 70009, 70017, 70013, 70130, 70126}) {
      for (auto* node = List(list)->GetItemList(); node != nullptr; node = node->next) {
        node->item->SetUserNumber(0, 0);
        node->item->SetUserNumber(1, 0);
      }
    }
    // The eight toggles carry their penalty and cap in the same two user numbers.
    for (const int32_t id : {70026, 70024, 70021, 70023, 70022, 70025, 70099, 70100}) {
      Control(kSetup, id)->SetUserNumber(0, 0);
      Control(kSetup, id)->SetUserNumber(1, 0);
    }
  }
  std::string ButtonLabel(int32_t id) {
    const auto* button = Get<C_Button>(kSetup, id);
    // A missing button or label gives an empty string, so a comparison fails with a readable
    // message instead of a crash.
    return button != nullptr && button->GetLabel(0) != nullptr ? button->GetLabel(0) : "";
  }
  // Runs the Python reader on the pilot's file and turns its "name=value" lines into a map. A
  // field the reader doesn't print comes back as an empty string when looked up with [].
  std::map<std::string, std::string> ReadOptionsFile() {
    const std::string file = Data() + "/config/Viper.pop2";
    const ProgramRun run = RunProgram(SYSTEM_PYTHON, std::string(CALIX_TEST_SOURCE) + "/setup/read_options.py '" + file + "'", Data());
    // EXPECT rather than ASSERT, since a fatal assertion can't be used in a function that returns
    // a value. The reader's output is added to the failure message.
    EXPECT_EQ(run.exitCode, 0) << run.output << run.errors;
    std::map<std::string, std::string> fields;
    std::istringstream lines(run.output);
    for (std::string line; std::getline(lines, line);) {
      // Splits at the first '=', so a value may itself contain one. Lines without '=' are skipped.
      const size_t equals = line.find('=');
      if (equals != std::string::npos) fields[line.substr(0, equals)] = line.substr(equals + 1);
    }
    return fields;
  }
};

TEST_F(SetupScreenTest, TheSetupButtonOpensTheScreenOnTheSimulationPage) {
  OpenSetup();
  ASSERT_NE(SetupWindow(), nullptr);
  EXPECT_TRUE(Shown(kSetup));
  EXPECT_EQ(SetupState().currentPage, kSimulationPage);
  // One control stands for each page: list 70006 for the simulation page, slider 70059 for the
  // sound page.
  EXPECT_TRUE(Visible(Control(kSetup, 70006)));
  EXPECT_FALSE(Visible(Control(kSetup, 70059)));
  EXPECT_EQ(Text(kSetup, 70220), SetupVersionText());
  EXPECT_FALSE(Text(kSetup, 70221).empty());
  EXPECT_EQ(ButtonLabel(70036), "Viper");
  EXPECT_EQ(ButtonLabel(16027), "OK");
  EXPECT_NE(SetupCrit(), nullptr);
  // The defaults are the most realistic choices: no penalty, the first preset.
  EXPECT_EQ(EditText(kSetup, kRealismBox), "100");
  EXPECT_EQ(List(kRealismPresetList)->GetValue(), 40328);
}

TEST_F(SetupScreenTest, EachPageButtonShowsItsClusterAndStopsTheTestSounds) {
  OpenSetup();
  Release(70029);
  EXPECT_EQ(SetupState().currentPage, kSoundPage);
  EXPECT_TRUE(Visible(Control(kSetup, 70059)));
  EXPECT_FALSE(Visible(Control(kSetup, 70006)));
  for (const int32_t test : kSoundTestToggles) {
    SetState(test, 1);  // the toolkit flips a toggle before its callback hears the release
    Release(test);
    ASSERT_EQ(State(test), 1) << test;
  }
  // The test sounds are switched on once, before this loop. The first page button therefore has to
  // stop them, and the later ones must leave them off.
  for (const int32_t page : kSetupPageButtons) {
    Release(page);
    EXPECT_EQ(SetupState().currentPage, Control(kSetup, page)->GetUserNumber(0)) << page;
    for (const int32_t test : kSoundTestToggles) EXPECT_EQ(State(test), 0) << page << "/" << test;
  }
}

TEST_F(SetupScreenTest, ASecondOpeningLoadsNoListAndMakesNoControlTwice) {
  OpenSetup();
  // Counted before closing, as the number the reopened window must still have.
  const int controls = ControlCount(SetupWindow());
  C_Window* window = SetupWindow();
  Release(80001);
  EXPECT_FALSE(Shown(kSetup));
  OpenSetup();
  // The same pointer shows that closing only hides the window and that reopening reuses it.
  EXPECT_EQ(SetupWindow(), window);
  EXPECT_EQ(ControlCount(SetupWindow()), controls);
  EXPECT_TRUE(Shown(kSetup));
}

TEST_F(SetupScreenTest, TheRatingAddsPenaltiesAndTakesTheSmallestCap) {
  OpenSetup();
  C_Window& window = *SetupWindow();
  auto item = [&](int32_t list, int32_t id) { return List(list)->GetItem(id); };
  // Each case changes the items selected by default (70007, 70193, 70018, 70014) or a toggle,
  // because an unselected item adds nothing. Penalties 30 and 15 give 100 - 45 = 55. A penalty of
  // -10 lifts the rating to 110, which makes caps above 99 observable: 105 is ignored on the
  // flight model list but applied on the avionics list.
  const struct {
    const char* name;
    std::function<void()> arrange;
    int32_t rating;
  } cases[] = {
      {"no penalties", [] {}, 100},
      {"penalties sum", [&] { item(70009, 70193)->SetUserNumber(0, 30); Control(kSetup, 70024)->SetUserNumber(0, 15); SetState(70024, 1); }, 55},
      {"a toggle that is off counts nothing", [&] { Control(kSetup, 70024)->SetUserNumber(0, 15); }, 100},
      {"a toggle in state 2 counts", [&] { Control(kSetup, 70024)->SetUserNumber(0, 15); SetState(70024, 2); }, 85},
      {"the sum at 100 gives 1", [&] { item(70009, 70193)->SetUserNumber(0, 60); item(70017, 70018)->SetUserNumber(0, 40); }, 1},
      {"over 100 gives 1", [&] { item(70013, 70014)->SetUserNumber(0, 250); }, 1},
      {"the smallest cap wins", [&] { item(70009, 70193)->SetUserNumber(1, 80); item(70013, 70014)->SetUserNumber(1, 60); }, 60},
      {"a cap above the rating changes nothing", [&] { item(70009, 70193)->SetUserNumber(0, 30); item(70009, 70193)->SetUserNumber(1, 90); }, 70},
      {"the flight model's cap counts at 99", [&] { item(70006, 70007)->SetUserNumber(1, 99); }, 99},
      {"the flight model's cap above 99 does not", [&] { item(70006, 70007)->SetUserNumber(0, -10); item(70006, 70007)->SetUserNumber(1, 105); }, 110},
      {"another list's cap above 99 does", [&] { item(70006, 70007)->SetUserNumber(0, -10); item(70009, 70193)->SetUserNumber(1, 105); }, 105},
  };
  for (const auto& c : cases) {
    ClearPenalties();
    // ClearPenalties leaves the states alone, so toggles switched on by the previous case are
    // turned off here.
    for (const int32_t id : {70026, 70024, 70021, 70023, 70022, 70025, 70099, 70100}) SetState(id, 0);
    c.arrange();
    EXPECT_EQ(ComputeRealism(window), c.rating) << c.name;
  }
  // The box shows the rating within 0..100.
  EXPECT_EQ(ShowRealism(window), 105);
  EXPECT_EQ(EditText(kSetup, kRealismBox), "100");
}

TEST_F(SetupScreenTest, ShowRealismSelectsTheFirstPresetWhoseThresholdIsBelowTheRating) {
  OpenSetup();
  C_Window& window = *SetupWindow();
  ClearPenalties();
  // Thresholds 90, 70, 40 and 0 in the sample.
  const struct {
    int32_t penalty, preset;
  } cases[] = {{0, 40328}, {9, 40328}, {10, 40329}, {29, 40329}, {30, 40330}, {59, 40330}, {60, 40331}, {99, 40331}};
  for (const auto& c : cases) {
    // With everything else cleared, this one penalty sets the rating. Penalty 9 gives 91, above
    // the threshold of 90, so the first preset fits; penalty 10 gives exactly 90, which isn't
    // above it, so the second is chosen.
    List(70009)->GetItem(70193)->SetUserNumber(0, c.penalty);
    ShowRealism(window);
    EXPECT_EQ(List(kRealismPresetList)->GetValue(), c.preset) << c.penalty;
  }
  // With every threshold at or above the rating the fallback preset is chosen.
  for (const int32_t preset : kRealismPresetItems) List(kRealismPresetList)->GetItem(preset)->SetUserNumber(0, 100);
  // Starts from a different preset, so the expected one can only come from ShowRealism's fallback.
  List(kRealismPresetList)->SetValue(40328);
  ShowRealism(window);
  EXPECT_EQ(List(kRealismPresetList)->GetValue(), 40330);
}

TEST_F(SetupScreenTest, APresetSetsTheListsAndTogglesAndSwitchesNoPadlockLimitsOff) {
  OpenSetup();
  // The item each list must show after the preset, and in "on" the toggles that must end in state
  // 1; the other toggles of the loop must end in 0.
  const struct {
    int32_t preset;
    int32_t flightModel, avionics, weapons, simulation, landing, padlock;
    std::initializer_list<int32_t> on;
  } cases[] = {
      {40328, 70007, 70193, 70018, 70014, 70127, 70131, {}},
      {40329, 70007, 70193, 70018, 70014, 70128, 70131, {70024}},
      {40330, 70007, 70193, 70019, 70015, 70128, 70132, {70022, 70024, 70021, 70025}},
      {40331, 70008, 70012, 70020, 70016, 70129, 70132, {70022, 70026, 70024, 70021, 70025}},
  };
  for (const auto& c : cases) {
    // Starts the toggles on when "on" has an even size and off when it is odd. The sizes 0, 1, 4
    // and 5 give 1, 0, 1, 0, so the presets are seen both clearing and setting toggles.
    for (const int32_t id : {70023, 70026, 70024, 70021, 70022, 70025}) SetState(id, 1 - (c.on.size() % 2));
    // Switched on beforehand, so that the 0 expected below is the preset's doing.
    SetState(70100, 1);
    Choose(kRealismPresetList, c.preset);
    Press(kSetup, kRealismPresetList, C_TYPE_SELECT);
    EXPECT_EQ(List(70006)->GetValue(), c.flightModel) << c.preset;
    EXPECT_EQ(List(70009)->GetValue(), c.avionics) << c.preset;
    EXPECT_EQ(List(70017)->GetValue(), c.weapons) << c.preset;
    EXPECT_EQ(List(70013)->GetValue(), c.simulation) << c.preset;
    EXPECT_EQ(List(70126)->GetValue(), c.landing) << c.preset;
    EXPECT_EQ(List(70130)->GetValue(), c.padlock) << c.preset;
    for (const int32_t id : {70023, 70026, 70024, 70021, 70022, 70025}) {
      const bool on = std::find(c.on.begin(), c.on.end(), id) != c.on.end();
      EXPECT_EQ(State(id), on ? 1 : 0) << c.preset << "/" << id;
    }
    EXPECT_EQ(State(70100), 0) << c.preset;
  }
  // Preset 3's choices: 10 + 15 + 10 + 10 + 0 + 5 and 10 + 5 + 10 + 10 + 5 in the sample, capped at
  // 60 by the simplest avionics.
  EXPECT_EQ(EditText(kSetup, kRealismBox), "10");
}

TEST_F(SetupScreenTest, VolumesFollowTheSliderAndTheSliderFollowsTheVolume) {
  // The curve isn't linear: these three points fit -10000 * (1 - f)^2, so half the travel gives
  // -2500 and not -5000.
  EXPECT_EQ(VolumeOfFraction(0.0), -10000);
  EXPECT_EQ(VolumeOfFraction(1.0), 0);
  EXPECT_EQ(VolumeOfFraction(0.5), -2500);
  OpenSetup();
  Release(70029);
  C_Slider* slider = Slider(70063);
  ASSERT_NE(slider, nullptr);
  const int32_t range = SliderRange(*slider);
  ASSERT_GT(range, 0);
  // User number 2 of a volume slider is its index into GroupVolume.
  const int entry = Control(kSetup, 70063)->GetUserNumber(2);
  // Filling the slider from the volume puts the knob where it gives the same volume again (the
  // volume's truncation may move it up by at most a step), so reopening never drifts.
  for (int32_t position = 0; position <= range; ++position) {
    Slide(70063, position);
    const int32_t volume = gPlayerOptions.GroupVolume[entry];
    // Moves the knob away first, so that its place afterwards comes from the volume alone.
    slider->SetSliderPos(0);
    SetVolumeSlider(slider, SetupWindow());
    const int32_t placed = slider->GetSliderX();
    EXPECT_GE(placed, position) << volume;
    EXPECT_LE(placed, position + 1) << volume;
    // Sliding to the refilled place stores the volume anew; it must match the first one even where
    // the knob landed a step higher.
    Slide(70063, placed);
    ASSERT_EQ(gPlayerOptions.GroupVolume[entry], volume) << "position " << position;
  }
  Slide(70063, 0);
  EXPECT_EQ(gPlayerOptions.GroupVolume[entry], -10000);
  Slide(70063, range);
  EXPECT_EQ(gPlayerOptions.GroupVolume[entry], 0);
  // Integer division reaches the exact middle only for an even range, which the expected -2500
  // relies on.
  Slide(70063, range / 2);
  EXPECT_EQ(gPlayerOptions.GroupVolume[entry], -2500);
}

TEST_F(SetupScreenTest, ASliderWithoutTravelCountsAsItsMinimum) {
  OpenSetup();
  Release(70029);
  C_Slider* slider = Slider(70061);
  slider->SetWH(10, 16);  // as wide as its knob: no travel
  slider->SetParent(SetupWindow());
  // The rest of the test depends on a range of 0, where position divided by range has no value.
  ASSERT_EQ(SliderRange(*slider), 0);
  const int entry = slider->GetUserNumber(2);
  Slide(70061, 0);
  EXPECT_EQ(gPlayerOptions.GroupVolume[entry], -10000);
  // A volume this slider can't show. Filling leaves the knob at 0, and saving then reads the knob
  // back, so -2500 becomes -10000.
  gPlayerOptions.GroupVolume[entry] = -2500;
  SetVolumeSlider(slider, SetupWindow());
  EXPECT_EQ(slider->GetSliderX(), 0);
  SaveSetupOptions();
  EXPECT_EQ(gPlayerOptions.GroupVolume[entry], -10000);
}

TEST_F(SetupScreenTest, OkKeepsTheChoicesInThePilotsFileForAnIndependentReader) {
  OpenSetup();
  Choose(kRealismPresetList, 40331);
  Press(kSetup, kRealismPresetList, C_TYPE_SELECT);
  Type(kSetup, kRecordingSizeBox, "42");
  Release(70029);
  const C_Slider* probe = Slider(70059);
  const int32_t range = SliderRange(*probe);
  // The nine sliders have ids 70059, 70061 up to 70075. Each gets its own position from 0 to the
  // full range, so volumes stored under a wrong index would show up. The range of the first slider
  // is used for all.
  for (int k = 0; k < 9; ++k) Slide(70059 + 2 * k, range * k / 8);
  Release(16027);
  EXPECT_FALSE(Shown(kSetup));
  auto fields = ReadOptionsFile();
  EXPECT_EQ(fields["flightmodel"], "0");
  EXPECT_EQ(fields["avionics"], "0");
  EXPECT_EQ(fields["weapons"], "0");
  EXPECT_EQ(fields["simulation"], "0");
  // The landing scale runs the other way: the easiest choice is the highest number, while the
  // other lists use 0 for it.
  EXPECT_EQ(fields["landing"], "3");
  EXPECT_EQ(fields["padlock"], "0");
  // One bit for each of the five toggles the last preset switches on: 70022, 70026, 70024, 70021
  // and 70025.
  EXPECT_EQ(fields["simflags"], std::to_string(0x2 | 0x4 | 0x10 | 0x20 | 0x40));
  // The file holds the rating as a fraction, so 10 of 100 is 0.1000.
  EXPECT_EQ(fields["realism"], "0.1000");
  EXPECT_EQ(fields["recording"], "42");
  for (int k = 0; k < 9; ++k) {
    // Uses the same truncated position as the slide above; k / 8.0 would differ when the range
    // isn't a multiple of 8.
    EXPECT_EQ(fields["volume" + std::to_string(k)], std::to_string(VolumeOfFraction(static_cast<double>(range * k / 8) / range)))
        << k;
  }
}

TEST_F(SetupScreenTest, CancelThrowsTheChangesAwayAndApplyKeepsThem) {
  OpenSetup();
  Choose(70009, 70012);
  Release(70029);
  // A slide changes GroupVolume at once, so cancelling has to restore the old volume, not merely
  // skip the save.
  Slide(70059, 0);
  Release(80001);
  EXPECT_EQ(gPlayerOptions.AvionicsLevel, 3);
  EXPECT_EQ(gPlayerOptions.GroupVolume[0], 0);
  OpenSetup();
  // The reopened screen must be filled from the restored options, not keep the abandoned selection
  // or knob position.
  EXPECT_EQ(List(70009)->GetValue(), 70193);
  EXPECT_EQ(Slider(70059)->GetSliderX(), SliderRange(*Slider(70059)));
  Choose(70009, 70011);
  Release(70033);
  EXPECT_TRUE(Shown(kSetup));
  // Cancelling after an apply goes back only as far as the applied values, so level 1 stays in
  // memory and in the file.
  Release(80001);
  EXPECT_EQ(gPlayerOptions.AvionicsLevel, 1);
  EXPECT_EQ(ReadOptionsFile()["avionics"], "1");
}

TEST_F(SetupScreenTest, TheSkipIntroSettingIsSavedOnlyWhenItChanges) {
  // Set before opening, so the screen starts from a known value and the first apply has nothing to
  // change.
  gGlobalSettings.SkipIntro = 0;
  OpenSetup();
  Release(70033);
  EXPECT_FALSE(gGlobalSettings.Changed());
  SetState(70226, 1);
  Release(70033);
  EXPECT_EQ(gGlobalSettings.SkipIntro, 1);
}

// ---- Online: the rules of the target game ----

class SetupOnlineTest : public SetupScreenTest {
 protected:
  // Builds the online side on top of the offline set-up. The class table and the library hooks
  // come before InitVU, and the game is inserted only once the database exists. The global manager
  // is set last, when the target game is in place.
  void SetUpScreen() override {
    SetupScreenTest::SetUpScreen();
    gamelayer::BuildClassTable();
    RegisterEntityLibraryHooks();
    InitVU();
    comms_ = std::make_unique<UIComms>();
    comms_->CommsUp(1);
    // The game goes into the database; the fixture keeps a plain pointer and never deletes it.
    game_ = new VortanGameEntity(1, "Dawn");
    ASSERT_EQ(vuDatabase->SilentInsert(game_), 1);
    comms_->SetTargetGame(game_);
    gCommsMgr = comms_.get();
  }
  void TearDownScreen() override {
    // The global only borrows the manager held by comms_, so it is cleared before that object is
    // destroyed. Comms goes down before the database is closed.
    gCommsMgr = nullptr;
    comms_->CommsUp(0);
    comms_.reset();
    ExitVU();
    gClassTables.Clear();
    SetupScreenTest::TearDownScreen();
  }
  void Rules(const RulesClass& rules) { game_->SetRules(&rules); }
  uint32_t Colour(int32_t id) { return Get<C_Text>(kSetup, id)->GetTextOutput()->GetFgColor(); }

  std::unique_ptr<UIComms> comms_;
  VortanGameEntity* game_ = nullptr;
};

TEST_F(SetupOnlineTest, EachListAndToggleThatBreaksARuleIsMarked) {
  RulesClass rules;
  Rules(rules);
  OpenSetup();
  ASSERT_TRUE(SetupOnline());
  // Each case changes one rule of a default set and picks one item. Avionics items 70012, 70011,
  // 70010 and 70193 stand for levels 0 to 3, so a minimum of 2 marks 70011 but not 70010. The most
  // realistic item passes even a minimum of 9. Landing is limited by a maximum instead.
  const struct {
    const char* name;
    std::function<void(RulesClass&)> rule;
    int32_t list, item, indicator;
    bool conflict;
  } cases[] = {
      {"simplified flight model, accurate required", [](RulesClass& r) { r.MinFlightModel = 1; }, 70006, 70008, 5063, true},
      {"simplified flight model allowed", [](RulesClass& r) { r.MinFlightModel = 0; }, 70006, 70008, 5063, false},
      {"avionics below the minimum", [](RulesClass& r) { r.MinAvionics = 2; }, 70009, 70011, 5064, true},
      {"avionics at the minimum", [](RulesClass& r) { r.MinAvionics = 2; }, 70009, 70010, 5064, false},
      {"realistic avionics never conflict", [](RulesClass& r) { r.MinAvionics = 9; }, 70009, 70193, 5064, false},
      {"weapon effects below", [](RulesClass& r) { r.MinWeaponEffects = 1; }, 70017, 70020, 5065, true},
      {"best weapon effects never conflict", [](RulesClass& r) { r.MinWeaponEffects = 9; }, 70017, 70018, 5065, false},
      {"simulation below", [](RulesClass& r) { r.MinSimulation = 2; }, 70013, 70015, 5066, true},
      {"padlock below", [](RulesClass& r) { r.MinPadlock = 2; }, 70130, 70131, 5068, true},
      {"padlock at", [](RulesClass& r) { r.MinPadlock = 2; }, 70130, 70134, 5068, false},
      {"landing over the maximum", [](RulesClass& r) { r.MaxLandingTaxi = 2; }, 70126, 70129, 5067, true},
      {"landing at the maximum", [](RulesClass& r) { r.MaxLandingTaxi = 2; }, 70126, 70128, 5067, false},
      {"the easiest landing never conflicts", [](RulesClass& r) { r.MaxLandingTaxi = 0; }, 70126, 70127, 5067, false},
  };
  for (const auto& c : cases) {
    RulesClass r;
    c.rule(r);
    Choose(c.list, c.item);
    EXPECT_EQ(CheckSetupCompliance(*SetupWindow(), r), !c.conflict) << c.name;
    EXPECT_EQ(Colour(c.indicator), static_cast<uint32_t>(c.conflict ? g_nMPNoComplianceColor : g_nMPInComplianceColor)) << c.name;
    EXPECT_EQ(ButtonLabel(16027), c.conflict ? "Not in compliance" : "OK") << c.name;
    // Returns the list to its first item, so this case's conflict doesn't carry over into the
    // next.
    Choose(c.list, List(c.list)->GetItemList()->item->GetID());
  }
}

TEST_F(SetupOnlineTest, AForbiddenToggleGoesToStateTwoAndBackWhenTheRuleAllowsIt) {
  RulesClass rules;
  Rules(rules);
  OpenSetup();
  // The flag that permits each toggle, and whether it sits in GeneralFlags or in SimFlags.
  const struct {
    int32_t toggle;
    uint32_t bit;
    bool general;
  } toggles[] = {{70026, 0x4, false}, {70024, 0x10, false}, {70021, 0x20, false}, {70022, 0x2, false},
                 {70023, 0x8, false}, {70025, 0x40, false}, {70035, 0x1, true},  {70100, 0x200, false}};
  for (const auto& t : toggles) {
    EXPECT_EQ(Control(kSetup, t.toggle)->GetType(), C_TYPE_CUSTOM) << t.toggle;
    RulesClass forbidding;
    if (t.general) {
      // The mask widens the 16-bit flags to 32 bits, so the result is cast back.
      forbidding.GeneralFlags = static_cast<uint16_t>(forbidding.GeneralFlags & ~t.bit);
    } else {
      forbidding.SimFlags &= ~t.bit;
    }
    // The game must have the forbidding rules before the release, because the callback checks
    // against the target game's rules.
    Rules(forbidding);
    SetState(t.toggle, 0);
    Release(t.toggle);  // the callback switches it on, then the rule forbids it
    EXPECT_EQ(State(t.toggle), 2) << t.toggle;
    EXPECT_EQ(ButtonLabel(16027), "Not in compliance") << t.toggle;
    EXPECT_FALSE(CheckSetupCompliance(*SetupWindow(), forbidding));
    // Default rules permit the toggle again. State 2 means wanted but forbidden, so it returns to
    // 1 and the player's choice isn't lost.
    EXPECT_TRUE(CheckSetupCompliance(*SetupWindow(), RulesClass()) ) << t.toggle;
    EXPECT_EQ(State(t.toggle), 1) << t.toggle;
    // Off again, so the next toggle is checked on its own.
    SetState(t.toggle, 0);
  }
}

TEST_F(SetupOnlineTest, OkOnlineSavesTwiceTheSecondTimeWithinTheRules) {
  RulesClass rules;
  rules.MinAvionics = 2;
  Rules(rules);
  OpenSetup();
  // Level 0 is below the required 2. OK doesn't refuse it: the saved level is raised to exactly
  // the minimum, in memory and in the file.
  Choose(70009, 70012);
  Release(16027);
  EXPECT_EQ(gPlayerOptions.AvionicsLevel, 2);
  EXPECT_EQ(ReadOptionsFile()["avionics"], "2");
}

}  // namespace
