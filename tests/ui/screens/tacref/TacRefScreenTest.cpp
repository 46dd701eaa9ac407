// The tactical reference screen on the sample installation: opened from the main screen's button,
// browsed by tab, sub-tab and entry, its sounds, and the model view's camera and texture sets.
#include "ui/screens/tacref/TacRefScreen.h"

#include <gtest/gtest.h>

#include <cmath>

#include "SampleScreens.h"
#include "graphics/drawables/DrawableBSP.h"
#include "graphics/objects/ObjectParent.h"
#include "ui/controls/C_Custom.h"
#include "ui/controls/C_ListBox.h"
#include "ui/screens/MainScreen.h"
#include "ui/screens/core/MenuState.h"
#include "ui/screens/core/ScreenLoaders.h"
#include "ui/screens/tacref/TacRefModelView.h"
#include "ui/screens/view3d/UI3DView.h"
#include "vortlib/classtable/ClassTable.h"

namespace {

// Runs the tactical reference screen through its controls' callbacks and checks what the screen,
// its controls and the model view hold afterwards. The fixture reads the class tables and sets up
// the object library before it loads the screen, and takes them down in the opposite order once
// the screen is closed. Most tests open the screen with OpenTacticalReference, send events with
// Press and Choose, then read the two shared objects that Screen and Model return. The camera
// defaults test needs none of this: it fills a TacRefOrbit of its own.
constexpr int32_t kWindow = 8000;
// Visual numbers by which the tests look models up in the 3D view. The missile attached to the
// fighter is looked up as kFighterVisual + 1, so 102.
constexpr int kFighterVisual = 101, kTankVisual = 111;

class TacRefScreenTest : public SampleScreens {
 protected:
  // The folders are set first because ReadClassTables gets a bare name, not a path. A failed
  // ASSERT leaves this method at once, so neither the library nor the screen is loaded after a
  // table error.
  void SetUpScreen() override {
    gFolders.object = Data() + "\\terrdata\\objects";
    gFolders.campaignSave = Data() + "\\Campaign\\Save";
    ClassTablesProblem problem;
    ASSERT_TRUE(ReadClassTables("Vortan4", gClassTables, &problem)) << problem.message << ": " << problem.detail;
    ObjectParent::SetupLibrary((Data() + "/terrdata/objects/RudazEre").c_str());
    // The loaded flags are globals that outlast a test, so both are zeroed before any screen is
    // loaded here.
    gScreenLoaded[kTacticalReferenceLoaded] = 0;
    gScreenLoaded[kMainScreenLoaded] = 0;
    LoadTacRefScreen();
  }
  // The screen closes first, while the object library and the class tables behind its models still
  // exist.
  void TearDownScreen() override {
    TheTacRefScreen().Close();
    ObjectParent::CleanupLibrary();
    gClassTables.Clear();
  }

 public:

  // Calls the control's callback directly, with no mouse position and no check that the control is
  // visible. The click itself leaves the button's state alone, so a test that needs a pressed
  // button calls SetState before it. A failed ASSERT ends only this helper, and the calling test
  // goes on.
  void Press(int32_t id, int16_t event = C_TYPE_LMOUSEUP) {
    C_Base* control = Control(kWindow, id);
    ASSERT_NE(control, nullptr) << id;
    ASSERT_NE(control->GetCallback(), nullptr) << id;
    control->GetCallback()(id, event, control);
  }
  // The new value is put in the box before the callback runs, in the order a real selection would
  // have it. The item is the entry's id or the variant's value, not a row index.
  void Choose(int32_t list, int32_t item) {
    auto* box = Get<C_ListBox>(kWindow, list);
    ASSERT_NE(box, nullptr);
    box->SetValue(item);
    box->GetCallback()(list, C_TYPE_SELECT, box);
  }
  // The control must exist in window 8000, since the pointer is used without a check.
  bool ControlShown(int32_t id) { return (Control(kWindow, id)->GetFlags() & C_BIT_INVISIBLE) == 0; }
  static TacRefScreen& Screen() { return TheTacRefScreen(); }
  static TacRefModelView& Model() { return TheTacRefModelView(); }
};

// The program's own hook-up: the main screen's button loads and opens the screen.
TEST_F(TacRefScreenTest, MainScreenButtonOpensTheAircraftTabOnTheFighter) {
  HookupMainWindow(5000);
  C_Base* button = Control(5000, 10052);
  ASSERT_NE(button, nullptr);
  ASSERT_NE(button->GetCallback(), nullptr);
  button->GetCallback()(10052, C_TYPE_LMOUSEUP, button);
  EXPECT_NE(handler_.GetWindowFlags(kWindow) & C_BIT_ENABLED, 0u) << "window 8000 is shown";
  EXPECT_EQ(Screen().CurrentTab(), 8200);
  EXPECT_EQ(Screen().CurrentEntry(), 17);
  EXPECT_EQ(Get<C_Button>(kWindow, 8200)->GetState(), 1);
  EXPECT_EQ(Get<C_Button>(kWindow, 8300)->GetState(), 0);
  EXPECT_EQ(Get<C_Button>(kWindow, 10001)->GetState(), 1);
  EXPECT_EQ(Get<C_ListBox>(kWindow, 8015)->GetValue(), 17);

  auto* stats = Get<C_TreeList>(kWindow, 8140);
  ASSERT_NE(stats->GetRoot(), nullptr);
  // The statistics tree has a group title as its root menu item, and the group's lines hang below
  // it as children linked by next.
  EXPECT_EQ(stats->GetRoot()->type, C_TYPE_MENU);
  ASSERT_NE(stats->GetRoot()->child, nullptr);
  EXPECT_STREQ(dynamic_cast<C_Text*>(stats->GetRoot()->child->control)->GetText(), "Maximum speed: Mach 2.0");
  int lines = 0;
  for (C_TreeList::Item* i = stats->GetRoot()->child; i != nullptr; i = i->next) ++lines;
  EXPECT_EQ(lines, 3);
  auto* description = Get<C_TreeList>(kWindow, 8150);
  ASSERT_NE(description->GetRoot(), nullptr);
  ASSERT_NE(description->GetRoot()->next, nullptr) << "two paragraphs";
  EXPECT_EQ(description->GetRoot()->next->next, nullptr);

  EXPECT_EQ(Get<C_ListBox>(kWindow, 8407)->GetItemCount(), 2);
  EXPECT_EQ(Control(kWindow, 8012)->GetUserNumber(0), 2) << "the first variant's sound";
  EXPECT_EQ(Control(kWindow, 8010)->GetState(), 1) << "the first variant's picture state";
  ASSERT_NE(gImageList->GetImage(TacRefScreen::kPictureImage), nullptr);

  UI3DView* view = Model().View();
  ASSERT_NE(view, nullptr);
  DrawableBSP* model = view->FindModel(kFighterVisual);
  ASSERT_NE(model, nullptr);
  EXPECT_NE(view->FindModel(kFighterVisual + 1), nullptr) << "the attached missile";
  EXPECT_FLOAT_EQ(Model().Orbit().distance, 150.0f);
  // The default heading is stored as the negative number -200. It is brought into the range of one
  // turn when the view is first turned, as the arrow test shows.
  EXPECT_FLOAT_EQ(Model().Orbit().heading, -200.0f);
  EXPECT_FALSE(Model().Orbit().pitchLimits);
}

TEST_F(TacRefScreenTest, ReopeningAfterCloseStartsAgainOnTheAircraftTab) {
  ASSERT_TRUE(OpenTacticalReference());
  // Moving to another tab and entry first makes the later checks meaningful: 8200 and 17 can then
  // come only from a fresh start.
  Press(8300);
  EXPECT_EQ(Screen().CurrentEntry(), 20);
  // Control 80001 closes the screen, which drops both the database and the 3D view.
  Press(80001);
  EXPECT_FALSE(Screen().HasDatabase());
  EXPECT_EQ(Model().View(), nullptr);
  ASSERT_TRUE(OpenTacticalReference());
  EXPECT_EQ(Screen().CurrentTab(), 8200);
  EXPECT_EQ(Screen().CurrentEntry(), 17);
}

TEST_F(TacRefScreenTest, OpeningTwiceKeepsTheTabAndEntry) {
  ASSERT_TRUE(OpenTacticalReference());
  Press(8300);
  // There is no close between the two opens, so the second must leave the tab, the entry and the
  // tank's model as they are.
  ASSERT_TRUE(OpenTacticalReference());
  EXPECT_EQ(Screen().CurrentTab(), 8300);
  EXPECT_EQ(Screen().CurrentEntry(), 20);
  EXPECT_NE(Model().View()->FindModel(kTankVisual), nullptr);
}

TEST_F(TacRefScreenTest, EmptySubCategoryShowsThePlaceholderAndNoModel) {
  ASSERT_TRUE(OpenTacticalReference());
  // Sub-tab 10010 has no entries in the sample data. The list then holds one placeholder row,
  // which is why its count is 1 while the current entry is 0.
  Press(10010);
  auto* list = Get<C_ListBox>(kWindow, 8015);
  EXPECT_EQ(list->GetItemCount(), 1);
  EXPECT_EQ(list->GetValue(), TacRefScreen::kPlaceholderItem);
  EXPECT_TRUE(Screen().ShowsPlaceholder());
  EXPECT_EQ(Screen().CurrentEntry(), 0);
  EXPECT_EQ(Model().Orbit().modelId, 0u);
  EXPECT_EQ(Model().View()->FirstItem(), nullptr);
  EXPECT_EQ(Get<C_TreeList>(kWindow, 8140)->GetRoot(), nullptr);
  // Back on a sub-tab with entries, the model comes back.
  Press(10001);
  EXPECT_NE(Model().View()->FindModel(kFighterVisual), nullptr);
}

TEST_F(TacRefScreenTest, AnEntryWithoutVariantsGetsThePlaceholderVariant) {
  ASSERT_TRUE(OpenTacticalReference());
  Press(8400);
  EXPECT_EQ(Screen().CurrentEntry(), 15);
  auto* variants = Get<C_ListBox>(kWindow, 8407);
  EXPECT_EQ(variants->GetItemCount(), 1);
  // With no variant to take a sound from, user number 0 of the sound button is -1, and the picture
  // button falls back to state 0.
  EXPECT_EQ(Control(kWindow, 8012)->GetUserNumber(0), -1);
  EXPECT_EQ(Control(kWindow, 8010)->GetState(), 0);
}

TEST_F(TacRefScreenTest, OneSoundLoopsAtATimeAndEveryNavigationSilencesIt) {
  ASSERT_TRUE(OpenTacticalReference());
  const struct {
    const char* what;
    // A lambda without captures converts to this plain function pointer, so the fixture comes in
    // as an argument. Calling Press and Choose through a reference to the base fixture needs them
    // to be public; protected access from the test's derived class would not compile.
    void (*navigate)(TacRefScreenTest& test);
  } navigations[] = {
      {"tab", [](TacRefScreenTest& t) { t.Press(8300); }},
      {"sub-tab", [](TacRefScreenTest& t) { t.Press(10001); }},
      {"entry", [](TacRefScreenTest& t) { t.Choose(8015, 17); }},
      {"variant", [](TacRefScreenTest& t) { t.Choose(8407, 2); }},
  };
  for (const auto& n : navigations) {
    // Going back to tab 8200 gives each round the same start: entry 17, with sound 2 on button
    // 8012 and sound 1 on 8011. The sub-tab and entry rounds choose what is already selected, so
    // even a choice that changes nothing must stop the sound.
    Press(8200);
    // The callback reads the button's state to tell play from stop, so the state is set by hand: 1
    // starts the sound, 0 ends it.
    Control(kWindow, 8012)->SetState(1);
    Press(8012);
    EXPECT_EQ(Screen().LoopingSound(), 2) << n.what;
    Control(kWindow, 8011)->SetState(1);
    Press(8011);
    EXPECT_EQ(Screen().LoopingSound(), 1) << n.what << ": 8011's sound replaces 8012's";
    EXPECT_EQ(Control(kWindow, 8012)->GetState(), 0) << n.what;
    n.navigate(*this);
    EXPECT_EQ(Screen().LoopingSound(), -1) << n.what;
    EXPECT_EQ(Control(kWindow, 8011)->GetState(), 0) << n.what;
    EXPECT_EQ(Control(kWindow, 8012)->GetState(), 0) << n.what;
  }
  // Releasing the button stops its sound.
  Control(kWindow, 8011)->SetState(1);
  Press(8011);
  Control(kWindow, 8011)->SetState(0);
  Press(8011);
  EXPECT_EQ(Screen().LoopingSound(), -1);
}

TEST_F(TacRefScreenTest, ZoomStopsAtTheModelRadiusPlus30ForAnAircraft) {
  ASSERT_TRUE(OpenTacticalReference());
  // The radius comes from the loaded model, so the expected limit follows the sample data instead
  // of a fixed number.
  const float r = Model().View()->FindModel(kFighterVisual)->Radius();
  // Forty repeats are more than the range needs, so the distance must come to rest exactly on the
  // limit rather than pass it.
  for (int i = 0; i < 40; ++i) Press(8014, C_TYPE_LMOUSEHELD);  // the first zoom button: nearer
  EXPECT_FLOAT_EQ(Model().Orbit().distance, r + 30.0f);
  for (int i = 0; i < 40; ++i) Press(8024, C_TYPE_LMOUSEHELD);  // the second zoom button: farther
  // The far limit is the default distance plus 200, here 150 + 200 = 350.
  EXPECT_FLOAT_EQ(Model().Orbit().distance, 150.0f + 200.0f);
}

TEST_F(TacRefScreenTest, PitchIsHeldBetween5And90ForVehiclesAndWrapsForAircraft) {
  ASSERT_TRUE(OpenTacticalReference());
  EXPECT_FLOAT_EQ(Model().Orbit().pitch, 10.0f);
  Press(8022);  // the up arrow
  EXPECT_FLOAT_EQ(Model().Orbit().pitch, 15.0f);
  Press(8021);  // the right arrow
  // -200 + 10 is -190, which is below 0 and so becomes 170.
  EXPECT_FLOAT_EQ(Model().Orbit().heading, 360.0f - 200.0f + 10.0f);
  // Puts back the pitch the up arrow raised to 15, so that the sums start from 10: 10 + 85 = 95,
  // then 95 - 105 = -10, which wraps to 350.
  Model().Orbit().pitch = 10.0f;
  Model().Turn(0.0f, 85.0f, nullptr);
  EXPECT_FLOAT_EQ(Model().Orbit().pitch, 95.0f) << "aircraft turn on past 90";
  Model().Turn(0.0f, -105.0f, nullptr);
  EXPECT_FLOAT_EQ(Model().Orbit().pitch, 350.0f) << "below 0 comes back as the value + 360";
  Press(8300);
  ASSERT_TRUE(Model().Orbit().pitchLimits);
  // Forty steps of 5 add up to 200 degrees, far past the limit from any allowed start, so the
  // pitch is clamped at 90 and, on the way down, at 5.
  for (int i = 0; i < 40; ++i) Model().Turn(0.0f, 5.0f, nullptr);
  EXPECT_FLOAT_EQ(Model().Orbit().pitch, 90.0f);
  Model().Turn(0.0f, 5.0f, nullptr);
  EXPECT_FLOAT_EQ(Model().Orbit().pitch, 90.0f) << "the up arrow repeating at 90";
  for (int i = 0; i < 40; ++i) Model().Turn(0.0f, -5.0f, nullptr);
  EXPECT_FLOAT_EQ(Model().Orbit().pitch, 5.0f);
}

TEST_F(TacRefScreenTest, HeadingComesBackIntoOneTurn) {
  ASSERT_TRUE(OpenTacticalReference());
  Model().Orbit().heading = 355.0f;
  // 355 + 10 = 365 comes back as 5, and the turn back gives 5 - 10 = -5, which comes back as 355.
  Model().Turn(10.0f, 0.0f, nullptr);
  EXPECT_FLOAT_EQ(Model().Orbit().heading, 5.0f);
  Model().Turn(-10.0f, 0.0f, nullptr);
  EXPECT_FLOAT_EQ(Model().Orbit().heading, 355.0f);
}

TEST_F(TacRefScreenTest, TextureSetArrowsStepThroughTheModelsSets) {
  ASSERT_TRUE(OpenTacticalReference());
  ASSERT_EQ(Model().TextureSetCount(), 2) << "the sample fighter has two texture sets";
  EXPECT_TRUE(ControlShown(8017));
  EXPECT_FALSE(ControlShown(8018));
  Press(8017);
  EXPECT_EQ(Model().Orbit().textureSet, 1);
  // The chosen set is kept in two places, the orbit and the drawn model's instance, and a step has
  // to change both.
  EXPECT_EQ(Model().View()->FindModel(kFighterVisual)->instance.TextureSet(), 1);
  EXPECT_FALSE(ControlShown(8017)) << "at the last set";
  EXPECT_TRUE(ControlShown(8018));
  Press(8018);
  EXPECT_EQ(Model().Orbit().textureSet, 0);
  EXPECT_FALSE(ControlShown(8018));
  EXPECT_TRUE(ControlShown(8017));
}

TEST_F(TacRefScreenTest, AModelWithOneTextureSetKeepsSetZeroAndHidesTheArrows) {
  ASSERT_TRUE(OpenTacticalReference());
  Press(8400);
  ASSERT_LE(Model().TextureSetCount(), 1) << "the sample missile has one texture set";
  EXPECT_FALSE(ControlShown(8017));
  EXPECT_FALSE(ControlShown(8018));
  // Press reaches the callback even though the arrow is hidden, so the callback itself has to keep
  // the set number in range.
  Press(8017);
  EXPECT_EQ(Model().Orbit().textureSet, 0);
  EXPECT_FALSE(ControlShown(8017));
  Press(8018);
  EXPECT_EQ(Model().Orbit().textureSet, 0);
}

TEST_F(TacRefScreenTest, SpinningPartsTurn36DegreesATick) {
  ASSERT_TRUE(OpenTacticalReference());
  Model().Orbit().spin = true;
  C_Custom timer;
  timer.Setup(C_DONT_CARE, 55);
  // User number 4 is the period in ticks, so 1 turns the parts on each tick. A step is 36 degrees,
  // or 0.6283185 radians.
  timer.SetUserNumber(4, 1);
  TacRefSpinTimerCB(C_DONT_CARE, C_TYPE_TIMER, &timer);
  EXPECT_NEAR(Model().Orbit().spinAngle, 0.6283185f, 1e-6);
  TacRefSpinTimerCB(C_DONT_CARE, C_TYPE_TIMER, &timer);
  EXPECT_NEAR(Model().Orbit().spinAngle, 2 * 0.6283185f, 1e-6);
  // Two ticks have already run, so these eight complete ten steps of 36 degrees. The angle must
  // then be near 0, not near 2 pi.
  for (int i = 0; i < 8; ++i) TacRefSpinTimerCB(C_DONT_CARE, C_TYPE_TIMER, &timer);
  EXPECT_NEAR(Model().Orbit().spinAngle, 0.0f, 1e-5) << "ten ticks make a turn";
  // A period of two ticks steps every other tick.
  timer.SetUserNumber(4, 2);
  // User number 5 counts the ticks still to wait. Starting it at 2 holds back two ticks with the
  // angle still at 0, and the third turns the parts one step.
  timer.SetUserNumber(5, 2);
  TacRefSpinTimerCB(C_DONT_CARE, C_TYPE_TIMER, &timer);
  TacRefSpinTimerCB(C_DONT_CARE, C_TYPE_TIMER, &timer);
  EXPECT_NEAR(Model().Orbit().spinAngle, 0.0f, 1e-5);
  TacRefSpinTimerCB(C_DONT_CARE, C_TYPE_TIMER, &timer);
  EXPECT_NEAR(Model().Orbit().spinAngle, 0.6283185f, 1e-5);
}

TEST_F(TacRefScreenTest, ViewControlTakesThePlaceOf8410) {
  ASSERT_TRUE(OpenTacticalReference());
  EXPECT_EQ(Control(kWindow, 8410), nullptr);
  int customs = 0;
  // The view's control is not found under 8410, so the window's controls are walked and counted by
  // type instead.
  for (C_Window::ControlEntry* e = Window(kWindow)->GetControlList(); e != nullptr; e = e->next) {
    if (dynamic_cast<C_Custom*>(e->control) != nullptr) ++customs;
  }
  EXPECT_EQ(customs, 2);
}

TEST(TacRefModelView, CameraDefaultsByCategorySubCategoryAndVisual) {
  const struct {
    int32_t category, subCategory;
    int visual;
    float r;
    float distance, minimum, maximum, height;
    bool limits;
  } cases[] = {
      {8200, 10001, 101, 20, 150, 50, 350, 0, false},   {8200, 10006, 101, 20, 350, 50, 550, 0, false},
      {8200, 10009, 101, 20, 440, 50, 640, 0, false},   {8200, 10002, 101, 20, 80, 50, 280, 0, false},
      {8400, 10004, 202, 5, 30, 20, 50, 0, false},      {8300, 10005, 111, 40, 150, 80, 800, 7, true},
      {8300, 10005, 111, 100, 270, 140, 2000, 10, true}, {8300, 10003, 133, 40, 85, 60, 250, 6, true},
      {8300, 10003, 227, 20, 135, 50, 250, 14, true},   {8300, 10003, 231, 20, 110, 100, 250, 5, true},
      {8300, 10003, 1220, 30, 90, 30, 250, 5, true},    {8300, 10003, 111, 60, 80, 65, 250, 5, true},
  };
  // In the 8200 rows the minimum is the radius plus 30 and the maximum the distance plus 200: 20 +
  // 30 = 50 and 150 + 200 = 350. The two 8300/10005 rows differ only in radius, and 40 against 100
  // moves the distance from 150 to 270.
  for (const auto& c : cases) {
    TacRefOrbit orbit;
    // A value other than 0 beforehand shows that ApplyDefaults clears the offset for these
    // categories, and does not merely leave it alone.
    orbit.xOffset = 7;
    TacRefModelView::ApplyDefaults(orbit, c.category, c.subCategory, c.visual, c.r);
    const std::string what = std::to_string(c.category) + "/" + std::to_string(c.subCategory) + "/" + std::to_string(c.visual);
    EXPECT_FLOAT_EQ(orbit.distance, c.distance) << what;
    EXPECT_FLOAT_EQ(orbit.minDistance, c.minimum) << what;
    EXPECT_FLOAT_EQ(orbit.maxDistance, c.maximum) << what;
    EXPECT_FLOAT_EQ(orbit.height, c.height) << what;
    EXPECT_EQ(orbit.pitchLimits, c.limits) << what;
    EXPECT_FLOAT_EQ(orbit.xOffset, 0.0f) << what;
    EXPECT_FLOAT_EQ(orbit.heading, -200.0f);
    EXPECT_FLOAT_EQ(orbit.pitch, 10.0f);
  }
  TacRefOrbit other;
  other.distance = 99;
  other.xOffset = 7;
  TacRefModelView::ApplyDefaults(other, 9000, 1, 1, 10);
  EXPECT_FLOAT_EQ(other.distance, 99.0f) << "another category keeps what it had";
  EXPECT_FLOAT_EQ(other.xOffset, 7.0f);
}

}  // namespace
