// The tape viewer screen on the sample installation: opened from the main screen's button, a tape
// loaded from the file window, played, stepped, dragged along the slider, saved under a name
// (and refused under its own or a name that leaves the recording folder), and the options menu.
#include "ui/screens/tapeviewer/TapeViewerScreen.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "ExternalTool.h"
#include "SampleScreens.h"
#include "TapeBuilder.h"
#include "acmi/player/ACMITapePlayer.h"
#include "acmi/view/ACMIView.h"
#include "graphics/objects/ObjectParent.h"
#include "ui/controls/C_ListBox.h"
#include "ui/controls/C_Slider.h"
#include "ui/screens/MainScreen.h"
#include "ui/screens/core/MenuState.h"
#include "ui/screens/logbook/FileWindows.h"
#include "ui/toolkit/C_PopupMenu.h"
#include "vortlib/classtable/ClassTable.h"

namespace {

// Windows and controls are reached by number through the base class's Press, Type and Control.
// Load and save are two different controls of the same file window, so a helper that presses the
// wrong one would still find a button.
constexpr int32_t kMainWindow = 5000, kFileWindow = 500, kNameBox = 501, kLoadAction = 504, kSaveAction = 503;
constexpr int32_t kFighterClass = 17;

// The screen keeps its state in globals (gFolders, gClassTables, gScreenLoaded, gACMIView, the
// viewer's options), so the fixture sets them up before a test and closes or clears what it can
// afterwards. A test that changes another global has to restore it here as well.
class TapeViewerScreenTest : public SampleScreens {
 protected:
  // The folders come first because the tape is written to, and listed from, the temporary folder.
  // The main window is hooked up last, when its button can already open a working viewer.
  void SetUpScreen() override {
    gFolders.object = Data() + "\\terrdata\\objects";
    gFolders.acmibin = tapes_.Path();
    ClassTablesProblem problem;
    ASSERT_TRUE(ReadClassTables("Vortan4", gClassTables, &problem)) << problem.message << ": " << problem.detail;
    ObjectParent::SetupLibrary((Data() + "/terrdata/objects/RudazEre").c_str());
    // These flags outlive a test. If they stayed at 1, the screen would take its windows as loaded
    // already, although they belonged to the previous test.
    gScreenLoaded[kTapeViewerLoaded] = 0;
    gScreenLoaded[kMainScreenLoaded] = 0;
    // The options menu and camera tests change these options, and other tests expect the defaults,
    // such as cockpit camera and trails off.
    TheTapeViewer().options = TapeViewerOptions{};
    WriteTape("TAPE_2026-12-31_0001.vhs", 20.0f);
    HookupMainWindow(kMainWindow);
  }
  // The press needs a view, so it is skipped for a test that never opened one. It comes before the
  // object library and class tables are cleared, while the view's objects can still rely on them.
  void TearDownScreen() override {
    if (gACMIView != nullptr) Press(kTapeTitleWindow, 200122);
    ObjectParent::CleanupLibrary();
    gClassTables.Clear();
  }

  // Two fighters flying north, a record every half second over `seconds`.
  void WriteTape(const std::string& name, float seconds) {
    acmitest::TapeBuilder tape;
    for (int uid = 0; uid < 2; ++uid) {
      acmitest::TapeEntity e;
      e.uid = uid, e.type = kFighterClass + 100, e.flags = kTapeAircraft;
      // Positions are time, x, y, z with z negative upwards: 400 ft north per second at 5000 ft,
      // the second aircraft 2000 ft to the side. Steps of 0.5 are exact in a float, so 20 s gives
      // 41 records for each aircraft, the one at 20 s included.
      for (float t = 0; t <= seconds + 1e-4f; t += 0.5f) e.positions.push_back({t, 400.0f * t, 2000.0f * uid, -5000.0f});
      tape.entities.push_back(e);
    }
    // The callsigns stand in the order of the uids: entry 0 for uid 0, entry 1 for uid 1.
    tape.callsigns = {FlightCallsignEntry{}, FlightCallsignEntry{}};
    std::snprintf(tape.callsigns[0].callsign, sizeof tape.callsigns[0].callsign, "Viper1");
    std::snprintf(tape.callsigns[1].callsign, sizeof tape.callsigns[1].callsign, "Cobra2");
    tape.withCallsigns = true;
    // The times are in milliseconds, and the event list test finds its line by the value 10000.
    // Each tape gets the same three events, whatever its length.
    for (const int32_t ms : {1000, 5000, 10000}) {
      TapeTextEvent line;
      line.time = ms;
      std::snprintf(line.timeText, sizeof line.timeText, "00:00:%02d", ms / 1000);
      std::snprintf(line.text, sizeof line.text, "Event at %d ms", ms);
      tape.texts.push_back(line);
    }
    ASSERT_TRUE(tape.Write(tapes_ / name));
  }
  void OpenFromMainScreen() { Press(kMainWindow, 10047); }
  // The name is typed without its extension; the viewer adds ".vhs" itself, as the load test
  // checks on the title text.
  void LoadNamed(const char* name) {
    Type(kFileWindow, kNameBox, name);
    Press(kFileWindow, kLoadAction);
  }
  // A failed ASSERT returns from this helper only. The calling test is marked as failed but goes
  // on to its next line.
  void OpenAndLoad() {
    OpenFromMainScreen();
    LoadNamed("TAPE_2026-12-31_0001");
    ASSERT_NE(gACMIView, nullptr);
    ASSERT_TRUE(gACMIView->TapeLoaded());
  }
  // Valid only once a tape is loaded, since both pointers are followed without a check.
  ACMITapePlayer& Tape() { return *gACMIView->Tape(); }
  // Calls the frame callback directly with the timer event, so a test decides exactly when a frame
  // happens and need not wait for a clock.
  void Frame() { TapeViewerFrameCB(0, C_TYPE_TIMER, nullptr); }
  // Goes the player's way: the title window's button brings up the file window, then the name is
  // typed and the save action pressed. The save may end in a question or a refusal, so the caller
  // must check the outcome.
  void SaveAs(const char* name) {
    Press(kTapeTitleWindow, 200147);
    Type(kFileWindow, kNameBox, name);
    Press(kFileWindow, kSaveAction);
  }
  C_PopupMenu* OpenOptions() {
    Press(kTapeTitleWindow, 200150);
    return popups_.FindMenu(kTapeOptionsMenu);
  }

  TempFolder tapes_;
};

TEST_F(TapeViewerScreenTest, TheMainScreenButtonOpensTheTapeListOnceWithOneView) {
  OpenFromMainScreen();
  ASSERT_TRUE(Shown(kFileWindow));
  ASSERT_NE(gACMIView, nullptr);
  // The pointer is kept for comparison after the second opening: a window built anew would have
  // another address.
  const C_Window* window = Window(kTapeViewWindow);
  auto* list = Get<C_TreeList>(kFileWindow, 506);
  EXPECT_EQ(Labels(list), std::vector<std::string>{"TAPE_2026-12-31_0001"});
  LoadNamed("TAPE_2026-12-31_0001");
  const ACMIView* view = gACMIView;
  OpenFromMainScreen();
  EXPECT_EQ(gACMIView, view) << "opening again keeps the one view";
  EXPECT_TRUE(gACMIView->TapeLoaded());
  EXPECT_EQ(Window(kTapeViewWindow), window) << "the lists are loaded once";
  EXPECT_EQ(gScreenLoaded[kTapeViewerLoaded], 1);
}

TEST_F(TapeViewerScreenTest, LoadingATapeFillsTheListsAndShowsTheView) {
  OpenAndLoad();
  EXPECT_FALSE(Shown(kFileWindow));
  EXPECT_TRUE(Shown(kTapeViewWindow));
  EXPECT_TRUE(Shown(kTapeControlWindow));
  EXPECT_EQ(Text(kTapeTitleWindow, 200148), "TAPE_2026-12-31_0001.vhs");
  EXPECT_EQ(TheTapeViewer().currentTape, "TAPE_2026-12-31_0001.vhs");
  // One entry for each aircraft of the tape in both lists.
  EXPECT_EQ(Get<C_ListBox>(kTapeControlWindow, 200007)->GetItemCount(), 2);
  EXPECT_EQ(Get<C_ListBox>(kTapeControlWindow, 200011)->GetItemCount(), 2);
  EXPECT_EQ(gACMIView->CameraModeId(), ACMIView::kCockpit);
  EXPECT_TRUE(Visible(Control(kTapeViewWindow, 200022))) << "cluster 200 shows with a tape";
}

TEST_F(TapeViewerScreenTest, PlayControlsActOnlyWithATape) {
  OpenFromMainScreen();
  Press(kTapeViewWindow, 200004);  // no tape: nothing
  LoadNamed("TAPE_2026-12-31_0001");
  Press(kTapeViewWindow, 200006);
  EXPECT_EQ(Tape().MaxRate(), 8.0f);
  EXPECT_EQ(Get<C_Button>(kTapeViewWindow, 200006)->GetState(), 1);
  Press(kTapeViewWindow, 200004);
  EXPECT_EQ(Tape().MaxRate(), 1.0f);
  EXPECT_EQ(Get<C_Button>(kTapeViewWindow, 200004)->GetState(), 1);
  EXPECT_EQ(Get<C_Button>(kTapeViewWindow, 200006)->GetState(), 0) << "the play group resets";
  // The steps are measured from wherever the tape stands after the play buttons, so the test
  // doesn't depend on that time being zero.
  const float before = Tape().Now();
  Press(kTapeViewWindow, 200138);
  EXPECT_NEAR(Tape().Now(), before + 0.1f, 1e-5f);
  EXPECT_TRUE(Tape().Paused());
  // The held event steps too, so keeping the button down repeats the step. One step back of 0.1 s
  // must cancel the step forward.
  Press(kTapeViewWindow, 200139, C_TYPE_LMOUSEHELD);
  EXPECT_NEAR(Tape().Now(), before, 1e-5f);
}

TEST_F(TapeViewerScreenTest, DraggingTheSliderShowsItsTimeAndReleasingSeeks) {
  OpenAndLoad();
  auto* slider = Get<C_Slider>(kTapeViewWindow, 200022);
  Frame();
  const std::string shown = Text(kTapeViewWindow, 200002);
  EXPECT_EQ(shown, "00:00:00:00");
  Press(kTapeViewWindow, 200022, C_TYPE_LMOUSEDOWN);
  // The slider is moved by hand between the press and the move event, because the move callback
  // reads its position. Half of the 20 s tape is about 10 s.
  slider->SetSliderPos(slider->GetSliderMin() + (slider->GetSliderMax() - slider->GetSliderMin()) / 2);
  Press(kTapeViewWindow, 200022, C_TYPE_MOUSEMOVE);
  EXPECT_NE(Text(kTapeViewWindow, 200002), shown) << "the time under the slider";
  EXPECT_EQ(Tape().Now(), Tape().StartTime()) << "the tape has not moved";
  // A frame normally writes the play time into the same text. During a drag it must not, or the
  // text would jump back to 00:00:00:00.
  Frame();
  EXPECT_NE(Text(kTapeViewWindow, 200002), shown) << "the frame leaves the dragged time";
  Press(kTapeViewWindow, 200022, C_TYPE_LMOUSEUP);
  EXPECT_NEAR(Tape().Now(), Tape().TimeAtFraction(0.5f), 0.02f);
  EXPECT_FALSE(TheTapeViewer().dragging.load());
}

TEST_F(TapeViewerScreenTest, SavingUnderAnExistingNameAsksFirst) {
  OpenAndLoad();
  // One second gives 3 records per aircraft against 41 in the loaded tape, so an overwrite would
  // show in the file size.
  WriteTape("other.vhs", 1.0f);
  const auto otherSize = std::filesystem::file_size(tapes_ / "other.vhs");
  SaveAs("other");
  EXPECT_EQ(std::filesystem::file_size(tapes_ / "other.vhs"), otherSize) << "nothing written before the answer";
  // No file has this name yet, so the copy is written at once, without a question.
  SaveAs("copy");
  ASSERT_TRUE(std::filesystem::exists(tapes_ / "copy.vhs"));
  EXPECT_EQ(testsupport::ReadBytes(tapes_ / "copy.vhs"), testsupport::ReadBytes(tapes_ / "TAPE_2026-12-31_0001.vhs"));
  EXPECT_STREQ(gACMIView->TapeName(), "copy.vhs");
  EXPECT_EQ(TheTapeViewer().currentTape, "TAPE_2026-12-31_0001.vhs") << "the current tape name stays";
}

// Under its own name (in any case) the copy would overwrite the mapped file with itself; names
// with folders are refused with text 514 and nothing is read or written outside the folder.
TEST_F(TapeViewerScreenTest, OwnNameCopiesNothingAndFolderNamesAreRefused) {
  OpenAndLoad();
  // Read before any save, so that the comparison below also catches a file that was truncated or
  // rewritten in part.
  const auto original = testsupport::ReadBytes(tapes_ / "TAPE_2026-12-31_0001.vhs");
  Type(kFileWindow, kNameBox, "tape_2026-12-31_0001");
  Press(kTapeTitleWindow, 200147);
  Type(kFileWindow, kNameBox, "tape_2026-12-31_0001");
  // The save callback is called directly here, so the own-name rule is tested in the function
  // itself, whatever the file window does with the press.
  SaveTapeAs(kSaveAction, C_TYPE_LMOUSEUP, Control(kFileWindow, kSaveAction));
  EXPECT_EQ(testsupport::ReadBytes(tapes_ / "TAPE_2026-12-31_0001.vhs"), original);
  EXPECT_TRUE(gACMIView->TapeLoaded());
  for (const char* name : {"..\\outside", "sub/inside", "../../x"}) {
    SaveAs(name);
    // The one entry is the original tape. A new file or a new subfolder would make it 2.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(tapes_.Path()), std::filesystem::directory_iterator()), 1)
        << name;
    EXPECT_TRUE(gACMIView->TapeLoaded()) << name;
  }
  // A name with a folder part becomes empty, and an ordinary one is cut at its first dot, so
  // "mission.one.vhs" loses ".one" as well.
  EXPECT_EQ(TypedTapeName("..\\outside"), "");
  EXPECT_EQ(TypedTapeName("mission.one.vhs"), "mission");
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(tapes_.Path()).parent_path() / "outside.vhs"));
}

TEST_F(TapeViewerScreenTest, TheOptionsMenuMarksTheCurrentChoicesEachTimeItOpens) {
  OpenAndLoad();
  C_PopupMenu* menu = OpenOptions();
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->GetItemState(200156), 1) << "trails off";
  EXPECT_EQ(menu->GetItemState(200170), 1) << "scale 1";
  EXPECT_EQ(menu->GetItemState(200153), 1) << "drop lines on";
  TapeOptionItemCB(200160, C_TYPE_LMOUSEUP, menu);
  TapeOptionItemCB(200173, C_TYPE_LMOUSEUP, menu);
  // The mark is cleared by hand so that its return at the next opening can only come from the
  // stored options, not from a state left in the menu.
  menu->SetItemState(200160, 0);
  menu = OpenOptions();
  for (const int32_t item : {200156, 200157, 200158, 200159}) EXPECT_EQ(menu->GetItemState(item), 0) << item;
  EXPECT_EQ(menu->GetItemState(200160), 1);
  EXPECT_EQ(menu->GetItemState(200173), 1);
  EXPECT_EQ(menu->GetItemState(200170), 0);
  EXPECT_TRUE(Tape().WingTrailsOn());
  EXPECT_EQ(Tape().WingTrailLength(), 2000);
  EXPECT_EQ(Tape().ObjectScale(), 8.0f);
}

TEST_F(TapeViewerScreenTest, TheCameraModeListChoosesTheModeAndItsClusters) {
  OpenAndLoad();
  auto* list = Get<C_ListBox>(kTapeControlWindow, 200024);
  list->SetValue(200177);
  // SetValue alone changes the selection, so the list's callback is called here with the select
  // event to make the screen act on it.
  list->GetCallback()(200024, C_TYPE_SELECT, list);
  EXPECT_EQ(gACMIView->CameraModeId(), ACMIView::kTargetView);
  EXPECT_EQ(TheTapeViewer().options.cameraMode, 200177);
  EXPECT_TRUE(Visible(Control(kTapeControlWindow, 200016))) << "turn area shown";
  EXPECT_FALSE(Visible(Control(kTapeControlWindow, 200015))) << "height area hidden";
  list->SetValue(200133);
  list->GetCallback()(200024, C_TYPE_SELECT, list);
  EXPECT_TRUE(Visible(Control(kTapeControlWindow, 200015)));
}

// The event list's line of each record; its top line follows the play time only while playing.
TEST_F(TapeViewerScreenTest, TheEventListFollowsPlayOnlyWhilePlaying) {
  OpenAndLoad();
  C_Window* window = Window(kTapeControlWindow);
  // Stays -1 if no line carries 10000, and the assertion after the loop then stops the test.
  int32_t lineAt10s = -1;
  for (C_Window::ControlEntry* e = window->GetControlList(); e != nullptr; e = e->next) {
    if (e->control->GetClient() == 0 && e->control->GetUserNumber(0) == 10000) lineAt10s = e->control->GetY();
  }
  ASSERT_GT(lineAt10s, 0) << "the 10 s event has its line";
  const int32_t origin = window->ClientOriginY(0);
  // 0.3 of 20 s is 6 s, past the 5 s event and before the 10 s one, so the 10 s line is the one
  // that must come to the top.
  Tape().SeekFraction(0.3f);  // 6 s, paused
  Frame();
  EXPECT_EQ(window->ClientOriginY(0), origin) << "paused: the list stays";
  Press(kTapeViewWindow, 200004);
  // The tape is updated before the check that it runs; without a running tape the frame would
  // leave the list where it is.
  Tape().Update();
  ASSERT_FALSE(Tape().Paused());
  Frame();
  EXPECT_EQ(window->ClientOriginY(0), -lineAt10s) << "playing: the first line at or after now at the top";
}

TEST(TapeViewerTimes, TheTimeTextAndTheSliderPosition) {
  EXPECT_EQ(TapeTimeText(0.0f), "00:00:00:00");
  // 3723.25 s is 1 × 3600 + 2 × 60 + 3 s and 25 hundredths.
  EXPECT_EQ(TapeTimeText(3723.25f), "01:02:03:25");
  EXPECT_EQ(TapeTimeText(59.99f), "00:00:59:99");
  // The position is the elapsed share of the total, scaled to the slider's range: (7 - 2) / 10 of
  // 0 to 100 gives 50. A total of zero or less gives the lower end.
  const struct {
    float now, start, total;
    int32_t expected;
  } cases[] = {{0, 0, 10, 0}, {5, 0, 10, 50}, {10, 0, 10, 100}, {7, 2, 10, 50}, {3, 3, 0, 0}, {3, 3, -1, 0}};
  for (const auto& c : cases) EXPECT_EQ(TapeSliderPosition(c.now, c.start, c.total, 0, 100), c.expected) << c.now;
}

}  // namespace

// A left click at a screen point, as the game window's messages bring it.
void Click(int32_t x, int32_t y) {
  // A mouse message carries y in the high 16 bits and x in the low 16: x 90, y 10 becomes
  // 0x000A005A.
  const intptr_t at = static_cast<intptr_t>((static_cast<uint32_t>(y) << 16) | static_cast<uint32_t>(x));
  gMainHandler->WindowProc(nullptr, platform::WM_LBUTTONDOWN, 0, at);
  gMainHandler->WindowProc(nullptr, platform::WM_LBUTTONUP, 0, at);
}

// The camera mode list chosen with the mouse as the player does: a click on the closed list opens
// its drop-down below it, a click on a row chooses that mode.
TEST_F(TapeViewerScreenTest, AClickOnTheModeListsRowChoosesTheMode) {
  OpenAndLoad();
  auto* list = Get<C_ListBox>(kTapeControlWindow, 200024);
  const C_Window* controls = Window(kTapeControlWindow);
  // A control's position is relative to its window, so the window's own is added to get a screen
  // point; 90 and 10 then move it inside the closed list.
  const int32_t x = controls->GetX() + list->GetX() + 90, y = controls->GetY() + list->GetY() + 10;
  Click(x, y);
  C_Window* drop = list->GetDropDownWindow();
  ASSERT_NE(drop, nullptr);
  const C_Base* orbit = drop->FindControl(200124);
  ASSERT_NE(orbit, nullptr);
  // The row lies in a client area whose origin moves when the list scrolls, so that origin is part
  // of the sum.
  const int32_t itemX = drop->GetX() + drop->ClientOriginX(orbit->GetClient()) + orbit->GetX() + 10;
  const int32_t itemY = drop->GetY() + drop->ClientOriginY(orbit->GetClient()) + orbit->GetY() + 5;
  Click(itemX, itemY);
  // Choosing a row closes the drop-down, so neither drop nor orbit may be used after this click.
  EXPECT_EQ(list->GetDropDownWindow(), nullptr);
  EXPECT_EQ(gACMIView->CameraModeId(), ACMIView::kOrbit);
}
