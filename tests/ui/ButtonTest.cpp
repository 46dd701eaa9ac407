// The button: what a click does by sub-type, the entry drawn, hot spots, labels and their layout,
// sounds and their silence, dragging, hot keys, animated faces and the texts it gives back.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ResourceFixture.h"
#include "TestFont.h"
#include "sound/SoundTestSupport.h"
#include "sound/SoundWrappers.h"
#include "ui/resources/C_AnimList.h"
#include "ui/resources/C_ImageList.h"
#include "ui/resources/C_SoundList.h"
#include "ui/resources/TargaFile.h"
#include "ui/text/C_FontList.h"
#include "ui/text/C_StringTable.h"
#include "ui/toolkit/C_Button.h"
#include "ui/toolkit/O_Output.h"

namespace {

// Images 1 to 4: solid 20 x 10 faces in four colours (5-5-5), and 5: a 30 x 12 face.
constexpr uint16_t kColours[] = {0x7C00, 0x03E0, 0x001F, 0x4210, 0x7FE0};
// Each constant is an image ID and also a place in kColours, counted from 1: image kDown (2) is
// filled with kColours[1]. Tests that compare colours rely on this pairing, so the array and the
// IDs must change together.
constexpr int kUp = 1, kDown = 2, kSelected = 3, kDisabled = 4, kWide = 5;

// Moves a 5-5-5 colour to the layout of the screen. Green keeps its five bits and lands on bits 6
// to 10, so bit 5 stays 0: 0x03E0 becomes 0x07C0, not 0x07E0, and 0x4210 becomes 0x8410.
uint16_t Screen565(uint16_t c) { return static_cast<uint16_t>(((c >> 10) & 31) << 11 | ((c >> 5) & 31) << 6 | (c & 31)); }

// The window is declared last and is therefore destroyed first, while the image list and the
// string table that its buttons use still exist. Keep that order when adding members.
class Buttons : public testing::Test {
 protected:
  void SetUp() override {
    Use565();
    images.Setup();
    // The shifts 11 and 6 are the ones Screen565 uses, which is what lets a test compare a drawn
    // pixel with a converted entry of kColours.
    images.SetRedShift(11);
    images.SetGreenShift(6);
    gImageList = &images;
    // Writes each face as a Targa file and loads it under its ID. If a load fails, the ASSERT
    // leaves SetUp, and the test body is skipped, though TearDown still runs.
    for (int id = 1; id <= 5; ++id) {
      const int w = id == kWide ? 30 : 20, h = id == kWide ? 12 : 10;
      const std::string name = "face" + std::to_string(id) + ".tga";
      art.Write(name, EncodeTargaFile(w, h, std::vector<uint16_t>(static_cast<size_t>(w * h), kColours[id - 1]), false));
      ASSERT_NE(images.LoadFile(id, art.Path(name).c_str(), 0, 0, false), nullptr);
    }
    strings.Setup(100);
    gStringTable = &strings;
  }
  // Both globals point at members of this fixture, which is destroyed after each test, so they
  // must not keep their values into the next one.
  void TearDown() override {
    gImageList = nullptr;
    gStringTable = nullptr;
  }
  // A button at (100, 50) with image faces for the states given, added to the window.
  C_Button* Make(int16_t type, std::initializer_list<std::pair<int16_t, int>> faces, int32_t id = 7) {
    // The tests never delete the button themselves. They take it out with RemoveControl or leave
    // it in the window, and must not use the pointer after the removal.
    auto* button = new C_Button();
    button->Setup(id, type, 100, 50);
    for (const auto& [state, image] : faces) button->SetImageID(state, image);
    window.window->AddControl(button);
    return button;
  }
  // The colour the button's top-left pixel shows (window at 0, 0).
  uint16_t Drawn(C_Button* button) {
    // A new surface filled with 0 is made for each call, so a result of 0 means that nothing was
    // drawn at that pixel. No colour in kColours converts to 0.
    MemorySurface surface(400, 200, 0);
    const platform::Rect clip{0, 0, 400, 200};
    button->Draw(surface.get(), &clip);
    return surface.At(button->GetX(), button->GetY());
  }

  ArtFolder art;
  C_ImageList images;
  C_StringTable strings;
  ListedWindow window{400, 200};
};

// A flat list with two numbers for each call: the ID, then the event. SetUp does not clear it, so
// a test must do so before the action it wants to judge.
std::vector<int32_t> g_events;
void Record(int32_t id, int16_t event, C_Base*) {
  g_events.push_back(id);
  g_events.push_back(event);
}

}  // namespace

// Runs each case on a new button and checks three things after each event: the answer of Process,
// the state, and what the callback was told.
TEST_F(Buttons, ProcessBySubTypeAndEvent) {
  struct Step {
    int16_t event;
    int16_t state;  // after the event
  };
  struct Case {
    const char* what;
    int16_t type;
    std::vector<int16_t> entries;
    int16_t start;
    std::vector<Step> steps;
  };
  // The entries present decide how far a select button goes. With 0, 1 and 2 the clicks give 1, 2
  // and then 0, since there is no entry 3. With 0 and 2 the first click looks for entry 1, does
  // not find it and ends at 0, so entry 2 is not reached.
  const Case cases[] = {
      {"a normal button is down while pressed", C_TYPE_NORMAL, {0, 1}, 0,
       {{C_TYPE_LMOUSEDOWN, 1}, {C_TYPE_LMOUSEHELD, 1}, {C_TYPE_LMOUSEUP, 0}, {C_TYPE_RMOUSEDOWN, 0}}},
      {"a move takes a pressed normal button up", C_TYPE_NORMAL, {0, 1}, 0, {{C_TYPE_LMOUSEDOWN, 1}, {C_TYPE_MOUSEMOVE, 0}}},
      {"a toggle flips on release", C_TYPE_TOGGLE, {0, 1}, 0,
       {{C_TYPE_LMOUSEDOWN, 0}, {C_TYPE_LMOUSEUP, 1}, {C_TYPE_LMOUSEUP, 0}}},
      {"a toggle in state 3 goes to 0", C_TYPE_TOGGLE, {0, 1}, 3, {{C_TYPE_LMOUSEUP, 0}}},
      {"select cycles through its entries", C_TYPE_SELECT, {0, 1, 2}, 0,
       {{C_TYPE_LMOUSEUP, 1}, {C_TYPE_LMOUSEUP, 2}, {C_TYPE_LMOUSEUP, 0}, {C_TYPE_LMOUSEDOWN, 0}}},
      {"select without entry 1 stays", C_TYPE_SELECT, {0, 2}, 0, {{C_TYPE_LMOUSEUP, 0}, {C_TYPE_LMOUSEUP, 0}}},
      {"a radio button selects itself", C_TYPE_RADIO, {0, 1}, 0, {{C_TYPE_LMOUSEUP, 1}, {C_TYPE_LMOUSEUP, 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto* button = new C_Button();
    button->Setup(7, c.type, 100, 50);
    // All entries show the same image, because here only their presence matters and nothing is
    // drawn.
    for (const int16_t entry : c.entries) button->SetImageID(entry, kUp);
    button->SetState(c.start);
    button->SetCallback(Record);
    window.window->AddControl(button);
    for (const Step& step : c.steps) {
      // Cleared for each step, so that a callback left over from an earlier event cannot satisfy
      // the comparison below.
      g_events.clear();
      EXPECT_EQ(button->Process(7, step.event), 1);
      EXPECT_EQ(button->GetState(), step.state) << "after event " << step.event;
      // A mouse move is answered with 1 and can change the state, but it does not reach the
      // callback. The other events arrive there once, with the ID 7, even when they leave the
      // state alone, as the right button does.
      const std::vector<int32_t> called =
          step.event == C_TYPE_MOUSEMOVE ? std::vector<int32_t>{} : std::vector<int32_t>{7, step.event};
      EXPECT_EQ(g_events, called) << "event " << step.event;
    }
    // The next case uses ID 7 again, so this button has to leave the window first.
    window.window->RemoveControl(7);
  }
}

TEST_F(Buttons, ARadioButtonReleasesItsGroupUnlessItIsDownAlready) {
  C_Button* first = Make(C_TYPE_RADIO, {{0, kUp}, {1, kDown}}, 1);
  C_Button* second = Make(C_TYPE_RADIO, {{0, kUp}, {1, kDown}}, 2);
  C_Button* other = Make(C_TYPE_RADIO, {{0, kUp}, {1, kDown}}, 3);
  for (C_Button* b : {first, second}) b->SetGroup(40);
  other->SetGroup(41);
  // The second button and the one of group 41 both start down. The click on the first must take up
  // only the button that shares group 40.
  second->SetState(1);
  other->SetState(1);
  first->Process(1, C_TYPE_LMOUSEUP);
  EXPECT_EQ(first->GetState(), 1);
  EXPECT_EQ(second->GetState(), 0);
  EXPECT_EQ(other->GetState(), 1) << "another group";
  // Sets up two pressed buttons in one group, which clicks alone would not produce. Only so can
  // the test tell whether a click on a pressed button still touches the others.
  second->SetState(1);
  first->SetCallback(Record);
  g_events.clear();
  first->Process(1, C_TYPE_LMOUSEUP);
  EXPECT_EQ(second->GetState(), 1) << "a button already down leaves its group alone";
  EXPECT_EQ(g_events, (std::vector<int32_t>{1, C_TYPE_LMOUSEUP})) << "and still calls back";
}

// Goes through the choice of the entry one condition at a time on the same button, so each step
// depends on the flags, state and entries left by the steps before it.
TEST_F(Buttons, TheEntryDrawn) {
  C_Button* button = Make(C_TYPE_NORMAL, {{0, kUp}, {1, kDown}, {C_STATE_SELECTED, kSelected}});
  EXPECT_EQ(Drawn(button), Screen565(kColours[0]));
  button->SetState(1);
  EXPECT_EQ(Drawn(button), Screen565(kColours[1]));
  button->SetState(9);
  EXPECT_EQ(Drawn(button), Screen565(kColours[0])) << "a state without an entry draws entry 0";
  button->SetState(0);
  button->SetFlagBitOff(C_BIT_ENABLED);
  EXPECT_EQ(Drawn(button), Screen565(kColours[0])) << "disabled without entry 51";
  button->SetImageID(C_STATE_DISABLED, kDisabled);
  EXPECT_EQ(Drawn(button), Screen565(kColours[3]));
  // Enabled again before the highlight is tried, because a disabled button would show its own
  // entry. The state is still 0 from above, which the highlight check needs.
  button->SetFlagBitOn(C_BIT_ENABLED);
  button->SetImageID(C_STATE_MOUSE, kSelected);
  window.handler.SetMouseOverControl(button);
  EXPECT_EQ(Drawn(button), Screen565(kColours[2])) << "state 0 under the mouse draws 53";
  // Takes the highlight away, so that the last check depends on the invisible flag alone. It then
  // expects 0, the fill of the untouched surface.
  window.handler.SetMouseOverControl(nullptr);
  button->SetFlagBitOn(C_BIT_INVISIBLE);
  EXPECT_EQ(Drawn(button), 0);
}

// Nothing here calls SetState. Once the marked button has been drawn it holds state 2 itself, and
// the forced highlight is gone from its flags, so both are read after Drawn.
TEST_F(Buttons, AMarkedButtonDrawsState2WithoutItsForcedHighlight) {
  C_Button* button = Make(C_TYPE_NORMAL, {{0, kUp}, {2, kDown}});
  button->SetFlagBitOn(C_Button::kMarked | C_BIT_FORCEMOUSEOVER);
  EXPECT_EQ(Drawn(button), Screen565(kColours[1]));
  EXPECT_EQ(button->GetState(), 2);
  EXPECT_EQ(button->GetFlags() & C_BIT_FORCEMOUSEOVER, 0u);
}

TEST_F(Buttons, HotSpots) {
  C_Button* button = Make(C_TYPE_NORMAL, {{0, kUp}});
  struct Probe {
    int x, y;
    bool hit;
  };
  const auto check = [&](const char* what, std::vector<Probe> probes) {
    SCOPED_TRACE(what);
    // FindHotSpot answers with the ID of the button on a hit, so any other value counts as a miss.
    for (const Probe& p : probes) EXPECT_EQ(button->FindHotSpot(p.x, p.y) == 7, p.hit) << p.x << "," << p.y;
  };
  check("the face: right and bottom outside", {{100, 50, true}, {119, 59, true}, {120, 55, false}, {110, 60, false}});
  // A hit also stores where the point lies within the button: 105 - 100 = 5 and 53 - 50 = 3.
  EXPECT_EQ(button->FindHotSpot(105, 53), 7);
  EXPECT_EQ(button->GetRelX(), 5);
  EXPECT_EQ(button->GetRelY(), 3);
  // With true the last two offsets are measured from the button's corner and their edge is
  // included: 100 + 20 = 120 still hits, 121 does not.
  button->SetHotSpot(0, 0, 20, 10, true);
  check("fixed: every edge inside, w and h the far offsets",
        {{100, 50, true}, {120, 60, true}, {121, 60, false}, {120, 61, false}, {99, 55, false}});
  // With false the offsets widen the face. It starts at 100 - 2 = 98 and 50 - 3 = 47 and ends
  // before 100 + 20 + 4 = 124 and 50 + 10 + 5 = 65, so 123 and 64 are the last points inside.
  button->SetHotSpot(-2, -3, 4, 5, false);
  check("relative to the face", {{98, 47, true}, {97, 47, false}, {123, 64, true}, {124, 64, false}, {123, 65, false}});
  button->SetHotSpot(-1, 0, -1, 0, false);
  EXPECT_FALSE(button->UsesHotSpot()) << "[HOTSPOT] -1 0 -1 0 turns it off";
  check("off again", {{100, 50, true}, {120, 55, false}});
  button->SetFlagBitOff(C_BIT_ENABLED);
  check("disabled", {{100, 50, false}});
}

TEST_F(Buttons, LabelsAreLaidOutAroundTheFace) {
  C_FontList fonts;
  fonts.Setup(nullptr);
  fonts.GetTable()->Add(1, TestFont());
  // The list is a local of this test, so the global is set before the labels are made and cleared
  // again at the end.
  gFontList = &fonts;
  C_Button* button = Make(C_TYPE_NORMAL, {{0, kWide}, {1, kWide}});
  button->SetAllLabel("ABCD");
  const O_Output* label = button->GetLabelOutput(0);
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->GetW(), 41);
  EXPECT_EQ(label->GetH(), 6);
  struct Case {
    const char* what;
    uint32_t on;
    int x, y;  // the label's top-left relative to the button
  };
  // The flags add up from case to case, so the order counts. "top" and "bottom" keep the x of -11
  // that "right" set. The label is wider than the face (41 against 30), which makes the centred x
  // negative: 15 - 41 / 2 = -5 in whole numbers.
  const Case cases[] = {
      {"centred", 0, 15 - 20, 6 - 3},
      {"left: C_BIT_LEFT takes the centring away", C_BIT_LEFT, 0, 6 - 3},
      {"right: its right edge on the face's", C_BIT_RIGHT, 30 - 41, 6 - 3},
      {"top", C_BIT_TOP, 30 - 41, 0},
      {"bottom: below the face", C_BIT_BOTTOM, 30 - 41, 12},
      {"centred again", C_BIT_HCENTER | C_BIT_VCENTER, -5, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    button->LabelFlagBitOn(c.on);
    EXPECT_EQ(label->GetRealX(), c.x);
    EXPECT_EQ(label->GetRealY(), c.y);
  }
  // A flag replaces the others on its own axis and leaves the other axis alone, so after the last
  // case only the two centring bits are left.
  EXPECT_EQ(button->GetLabelFlags(), C_BIT_HCENTER | C_BIT_VCENTER);
  // The offset is added to the place the flags give: -5 + 4 = -1 and 3 - 2 = 1. The positions are
  // read after RefreshLabels.
  button->SetTextOffset(0, 4, -2);
  button->RefreshLabels();
  EXPECT_EQ(label->GetRealX(), -1);
  EXPECT_EQ(label->GetRealY(), 1);
  EXPECT_EQ(button->GetLabelOutput(1)->GetRealX(), -5) << "each state has its own offset";
  gFontList = nullptr;
}

TEST_F(Buttons, RunTimeTextsAreReleasedWhenReplaced) {
  C_Button* button = Make(C_TYPE_NORMAL, {{0, kUp}});
  button->SetLabel(0, "first label");
  button->SetText(1, "first face");
  EXPECT_STREQ(button->GetLabel(0), "first label");
  EXPECT_STREQ(button->GetText(1), "first face");
  button->SetLabel(0, "second label");
  button->SetText(1, "second face");
  // FindString answers kIdMask for a text it does not hold, so these two lines show that the
  // replaced texts have left the table.
  EXPECT_EQ(strings.FindString("first label"), C_StringTable::kIdMask);
  EXPECT_EQ(strings.FindString("first face"), C_StringTable::kIdMask);
  EXPECT_STREQ(button->GetLabel(0), "second label");
  // A text shared with others stays theirs.
  const int32_t shared = strings.AddString("second face");
  // Removing the button releases its own "second face", while the equal text added above has an ID
  // of its own and stays readable.
  window.window->RemoveControl(7);
  EXPECT_EQ(strings.FindString("second label"), C_StringTable::kIdMask) << "released with the button";
  EXPECT_STREQ(strings.GetString(shared), "second face");
}

TEST_F(Buttons, ClickSoundsAndTheSilenceOfAMarkedComms) {
  const soundtest::SinkSound sound(false);
  C_SoundList list;
  list.Setup();
  gSoundList = &list;
  const std::vector<int16_t> tick(400, 3000);
  const TempFolder folder;
  ASSERT_EQ(list.LoadSound(500, soundtest::WriteWave(folder, "tick.wav", tick).c_str(), 0), 1);
  // Both buttons are marked and have the same sound on the same event. Only the ID differs, so it
  // alone decides that 60003 stays silent.
  for (const int32_t id : {60003, 60004}) {
    SCOPED_TRACE(id);
    C_Button* button = Make(C_TYPE_NORMAL, {{0, kUp}, {1, kDown}}, id);
    button->SetFlagBitOn(C_Button::kMarked);
    ASSERT_EQ(button->SetSound(500, C_TYPE_LMOUSEDOWN), 1);
    button->Process(id, C_TYPE_LMOUSEDOWN);
    EXPECT_EQ(SoundIsSamplePlaying(list.GetSound(500)->handle) != 0, id != 60003);
    // Stops the shared sample, so that a sound from one round cannot be taken for one started in
    // another.
    SoundStopSample(list.GetSound(500)->handle);
    window.window->RemoveControl(id);
  }
  gSoundList = nullptr;
}

TEST_F(Buttons, DraggingReportsThePointUnderTheMouse) {
  C_Button* button = Make(C_TYPE_NORMAL, {{0, kUp}});
  button->SetCallback(Record);
  // A window away from the corner shows that its position is subtracted as well: the mouse at
  // (150, 100) is 150 - 30 - 100 = 20 and 100 - 40 - 50 = 10 from the button's corner.
  window.window->SetXY(30, 40);
  C_DragInfo drag;
  EXPECT_EQ(button->Drag(&drag, 150, 100, window.window.get()), 0) << "not dragable";
  button->SetFlagBitOn(C_BIT_DRAGABLE);
  EXPECT_NE(button->Dragable(0), 0);
  g_events.clear();
  EXPECT_EQ(button->Drag(&drag, 150, 100, window.window.get()), 1);
  EXPECT_EQ(button->GetRelX(), 150 - 30 - 100);
  EXPECT_EQ(button->GetRelY(), 100 - 40 - 50);
  EXPECT_EQ(g_events, (std::vector<int32_t>{7, C_TYPE_DRAGXY}));
  int32_t x = 0, y = 0;
  // After the drag the button still reports the x that Make gave it. The drag only tells the
  // callback where the mouse is.
  button->GetItemXY(7, &x, &y);
  EXPECT_EQ(x, 100);
  button->SetXY(5, 6);
  EXPECT_EQ(button->GetHomeX(), 5);
}

TEST_F(Buttons, AHotKeyIsTheKeyWithItsModifiers) {
  C_Button* button = Make(C_TYPE_NORMAL, {{0, kUp}});
  EXPECT_EQ(button->ProcessKey(0, 0, 0, 0), 0) << "no hot key";
  // The low byte is the key (0x12) and the byte above it the modifiers (1). ProcessKey compares
  // only the low byte of each argument, so 0x112 with 0x101 counts as 0x12 with 1.
  button->SetHotKey(0x0112);
  EXPECT_EQ(button->ProcessKey(0x12, 'e', 1, 0), 1);
  EXPECT_EQ(button->ProcessKey(0x12, 'e', 0, 0), 0);
  EXPECT_EQ(button->ProcessKey(0x112, 'e', 0x101, 0), 1) << "the low bytes count";
}

TEST_F(Buttons, AnimatedFacesStepOnTheTimer) {
  // An animation of 8 frames; the face is given it directly (the animation list comes later).
  ANIM_RES anim;
  // A header of zeros with the frame count in byte 16 is enough here: frames run from 0 to 7, and
  // no pixels are needed.
  anim.data.assign(AnimFileHeader::kSize, 0);
  anim.data[16] = 8;
  C_Button* button = Make(C_TYPE_NORMAL, {{0, kUp}});
  struct Case {
    int16_t mode, step, start;
    std::vector<int16_t> frames;  // after each tick
    std::vector<int> answers;
  };
  // A step past either end is handled by mode. STOPATEND holds the end frame and answers 0, even
  // when the frame still moved: 2 - 3 = -1 becomes 0. LOOP restarts at the far end and drops the
  // excess, so 6 + 3 = 9 gives 0, not 1. PINGPONG shows the same frame once more and turns round:
  // 7 + 2 = 9 stays at 7, then comes 5.
  const Case cases[] = {
      {C_TYPE_STOPATEND, 1, 5, {6, 7, 7, 7}, {1, 1, 0, 0}},
      {C_TYPE_STOPATEND, -3, 2, {0, 0}, {0, 0}},
      {C_TYPE_LOOP, 3, 5, {0, 3, 6, 0}, {1, 1, 1, 1}},
      {C_TYPE_LOOP, -1, 0, {7, 6}, {1, 1}},
      {C_TYPE_PINGPONG, 2, 5, {7, 7, 5, 3, 1, 1, 3}, {1, 1, 1, 1, 1, 1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    button->SetAnim(0, 99, c.mode, c.step);
    O_Output* face = button->GetFace(0);
    // The face gets its animation and start frame after the button's SetAnim, which sets only the
    // mode and step that matter here: no list holds an animation 99.
    face->SetAnim(&anim);
    face->SetFrame(c.start);
    EXPECT_NE(button->GetFlags() & C_BIT_TIMER, 0u);
    for (size_t i = 0; i < c.frames.size(); ++i) {
      EXPECT_EQ(button->TimerUpdate(), c.answers[i]) << "tick " << i;
      EXPECT_EQ(face->GetFrame(), c.frames[i]) << "tick " << i;
    }
  }
  button->SetImageID(0, kUp);
  EXPECT_EQ(button->TimerUpdate(), 1) << "once more, to draw the face that replaced the animation";
  EXPECT_EQ(button->TimerUpdate(), 0);
}
