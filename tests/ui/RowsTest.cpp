// The multi-output control and the composite rows the screens build: outputs and their hit
// index, states and their colours, the toggle, boxes, sizes, and telling rows apart.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <memory>
#include <vector>

#include "ResourceFixture.h"
#include "TestFont.h"
#include "ToolkitFixture.h"
#include "ui/controls/C_EditBox.h"
#include "ui/controls/C_ListBox.h"
#include "ui/controls/C_MultiOutput.h"
#include "ui/controls/C_Text.h"
#include "ui/controls/CompositeRows.h"
#include "ui/resources/C_ImageList.h"
#include "ui/resources/TargaFile.h"
#include "ui/text/C_FontList.h"
#include "ui/text/C_StringTable.h"
#include "ui/toolkit/O_Output.h"

namespace {

// Gives each test a window, one font under ID 1 and a string table, and points the toolkit's
// globals at them. Controls find fonts and texts through these globals, so they must be set before
// a row is made.
class Rows : public ::testing::Test {
 protected:
  void SetUp() override {
    // The pixel checks compare with Pixel565 values, so the toolkit has to draw in that layout.
    Use565();
    fonts.Setup(nullptr);
    fonts.GetTable()->Add(1, TestFont());
    gFontList = &fonts;
    strings.Setup(100);
    gStringTable = &strings;
  }
  // The members are destroyed after TearDown, so the globals are cleared first and never point at
  // a destroyed table. The image list is cleared here too, though only a single test sets it.
  void TearDown() override {
    gFontList = nullptr;
    gStringTable = nullptr;
    gImageList = nullptr;
  }
  // The control in the listed window, owned by the window.
  template <class T>
  T* Add(T* control) {
    // The bit hands the control to the window, so a test makes its row with new and must not
    // delete it or put it on the stack.
    control->SetFlagBitOn(C_BIT_REMOVE);
    listed.window->AddControl(control);
    return control;
  }

  ListedWindow listed{400, 300};
  C_FontList fonts;
  C_StringTable strings;
};

TEST_F(Rows, AMultiOutputControlMakesItsOutputsOnceAndOnlyUpTo19) {
  struct Case {
    int16_t count;
    bool ready;
  };
  for (const Case c : {Case{0, false}, Case{1, true}, Case{19, true}, Case{20, false}, Case{-1, false}}) {
    SCOPED_TRACE(c.count);
    C_MultiOutput control;
    control.Setup(7, C_TYPE_NORMAL, c.count);
    EXPECT_EQ(control.GetReady() != 0, c.ready);
    // A refused count leaves no outputs behind: the count reads 0 and GetOutput gives null, yet
    // the flags are still the defaults.
    EXPECT_EQ(control.GetCount(), c.ready ? c.count : 0);
    EXPECT_EQ(control.GetOutput(0) != nullptr, c.ready);
    EXPECT_EQ(control.GetFlags(), C_MultiOutput::kDefaultFlags);
  }
  C_MultiOutput control;
  control.Setup(7, C_TYPE_NORMAL, 3);
  O_Output* first = control.GetOutput(0);
  // The second call still takes over the new ID, but the count stays 3, so output 3 does not exist
  // although 5 were asked for.
  control.Setup(8, C_TYPE_NORMAL, 5);
  EXPECT_EQ(control.GetCount(), 3) << "a second set-up keeps the first outputs";
  EXPECT_EQ(control.GetOutput(0), first);
  EXPECT_EQ(control.GetID(), 8);
  EXPECT_EQ(control.GetOutput(3), nullptr);
  control.SetValue(2, 42);
  // An index outside 0 to 2 is ignored when written and reads as 0, so callers get no error from a
  // wrong index.
  control.SetValue(3, 99);
  control.SetValue(-1, 99);
  EXPECT_EQ(control.GetValue(2), 42);
  EXPECT_EQ(control.GetValue(3), 0);
  EXPECT_EQ(control.GetValue(-1), 0);
}

TEST_F(Rows, TheHitIndexIsTheLastOutputUnderThePoint) {
  auto* control = new C_MultiOutput();
  control->Setup(7, C_TYPE_NORMAL, 3);
  control->SetXYWH(10, 10, 100, 20);
  // Output 0 "A" at 0, output 1 "ABCD" at 30, output 2 "AB" at 40: 1 and 2 overlap.
  const char* texts[] = {"A", "ABCD", "AB"};
  const int xs[] = {0, 30, 40};
  for (int16_t i = 0; i < 3; ++i) {
    O_Output* output = control->GetOutput(i);
    output->SetFont(1);
    output->SetXY(xs[i], 0);
    output->SetText(texts[i]);
    // The hit test goes by the output's size, which has to be measured again after the font and
    // the text are set.
    output->UpdateSize();
  }
  Add(control);
  struct Case {
    int x, y;
    int32_t answer;
    int16_t index;
  };
  // The points are window coordinates and the control starts at 10, 10. For x 55 the local x is
  // 45, which lies in both output 1 (from 30) and output 2 (from 40), so the later one wins. For x
  // 75 it is 65, past the end of output 2 at 40 + 21 = 61, so output 1 is hit again. The point on
  // no output follows a hit on 1, which shows that the index goes back to 0.
  const Case cases[] = {
      {15, 12, 7, 0},   {45, 12, 7, 1},  {55, 12, 7, 2} /* overlapped: the later */,
      {75, 12, 7, 1},   {100, 25, 7, 0} /* on no output */, {110, 12, 0, 0} /* the right edge is outside */,
      {50, 30, 0, 0} /* the bottom edge */, {9, 12, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
    EXPECT_EQ(control->FindHotSpot(c.x, c.y), c.answer);
    // On a miss the call answers 0 and the test makes no demand on the index, so read it only
    // after a hit.
    if (c.answer != 0) {
      EXPECT_EQ(control->GetHitIndex(), c.index);
    }
  }
}

// The callback is a plain function and cannot reach the fixture, so it counts in a global. A test
// has to set it to 0 before the calls it wants to count.
int gRowCalls = 0;
void CountRowCall(int32_t, int16_t, C_Base*) { ++gRowCalls; }

TEST_F(Rows, AStatusRowSelectsItselfOnAClickUnlessTheSquadronModeRuns) {
  auto* row = Add(new C_StatusRow());
  row->Setup(3, C_TYPE_NORMAL);
  row->SetXYWH(0, 0, 200, 10);
  row->SetCallback(CountRowCall);
  struct Case {
    int16_t from;
    bool squadronMode;
    int16_t to;
  };
  // A click sets the lowest bit of the state: 0 becomes 1 and 2 becomes 3, while 1 and 3 stay as
  // they are. In squadron mode neither the state nor the callback is touched.
  const Case cases[] = {{0, false, 1}, {1, false, 1}, {2, false, 3}, {3, false, 3}, {2, true, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.from << (c.squadronMode ? " in squadron mode" : ""));
    row->SetState(c.from);
    SpecialSquadronMode = c.squadronMode;
    gRowCalls = 0;
    EXPECT_EQ(row->Process(3, C_TYPE_LMOUSEUP), 0);
    EXPECT_EQ(row->GetState(), c.to);
    EXPECT_EQ(gRowCalls, c.squadronMode ? 0 : 1);
  }
  // The mode is a global, so it is put back for the tests that run after this one.
  SpecialSquadronMode = false;
  // 6 is taken modulo 4, which leaves 2.
  row->SetState(6);
  EXPECT_EQ(row->GetState(), 2) << "states wrap at 4";
  row->Process(3, C_TYPE_LMOUSEDOWN);
  EXPECT_EQ(row->GetState(), 2) << "a press changes nothing";
}

TEST_F(Rows, AStatusRowsTextsAreItsOwnCopiesCutToTheirBuffers) {
  auto* row = Add(new C_StatusRow());
  row->Setup(3, C_TYPE_NORMAL);
  char caller[] = "VIPER 1-1 and more";
  row->SetText(0, 5, 0, caller);
  row->SetText(1, 60, 0, caller);
  row->SetText(2, 90, 0, "12:30:45");
  row->SetText(4, 150, 0, "1234567");
  // Overwriting the caller's buffer after the calls shows that the row keeps no pointer into it.
  std::strcpy(caller, "changed");
  EXPECT_STREQ(row->GetOutput(0)->GetText(), "VIPER 1-1") << "a buffer of 10 with its end";
  EXPECT_STREQ(row->GetOutput(1)->GetText(), "VIPER 1-1 and more") << "the string table's copy";
  // The buffers differ by output: output 2 keeps 5 characters and output 4 only 3, each with its
  // end, so longer texts are cut without notice.
  EXPECT_STREQ(row->GetOutput(2)->GetText(), "12:30");
  EXPECT_STREQ(row->GetOutput(4)->GetText(), "123");
  EXPECT_EQ(row->GetOutput(1)->GetX(), 60);
  row->SetText(3, "Short");
  EXPECT_STREQ(row->GetOutput(3)->GetText(), "Short");
  row->SetText(2, "ignored");
  EXPECT_STREQ(row->GetOutput(2)->GetText(), "12:30") << "only outputs 0 and 3 have the short form";

  // Every output draws in the colour of the state.
  row->SetXYWH(0, 0, 200, 10);
  row->SetState(2);
  MemorySurface surface(400, 300);
  const platform::Rect all{0, 0, 400, 300};
  row->Draw(surface.get(), &all);
  // The row is at 0, 0, so the output's own x is also its place on the surface. One pixel further
  // in lies inside the first letter.
  EXPECT_EQ(surface.At(5 + 1, 1), Pixel565(0xFFFF00));
  EXPECT_EQ(surface.At(60 + 1, 1), Pixel565(0xFFFF00));
}

TEST_F(Rows, TheToggleFlipsOnlyWhenItsPictureIsClicked) {
  ArtFolder art;
  art.Write("off.tga", EncodeTargaFile(8, 8, std::vector<uint16_t>(64, 0x001F), false));
  art.Write("on.tga", EncodeTargaFile(8, 8, std::vector<uint16_t>(64, 0x03E0), false));
  C_ImageList images;
  images.Setup();
  // The row looks its pictures up by ID through this global, so the list must be set and loaded
  // before SetToggleImages.
  gImageList = &images;
  ASSERT_NE(images.LoadFile(901, art.Path("off.tga").c_str(), 0, 0), nullptr);
  ASSERT_NE(images.LoadFile(902, art.Path("on.tga").c_str(), 0, 0), nullptr);

  auto* row = Add(new C_ToggleRow());
  row->Setup(4, C_TYPE_NORMAL);
  row->SetXYWH(10, 20, 200, 12);
  row->SetToggleImages(150, 2, 901, 902);
  const O_Output* toggle = row->GetOutput(1);
  EXPECT_EQ(toggle->GetImage(), images.GetImage(901));
  struct Case {
    const char* what;
    int x, y;
    int16_t toggle;
  };
  // The picture is 8 by 8 at 10 + 150 = 160 and 20 + 2 = 22, and its far edges count as hit, so
  // 168, 30 still flips it and 169 does not. The cases build on each other: the second click turns
  // the toggle to 1, the third back to 0, and the last leaves it there.
  const Case cases[] = {
      {"on the label", 30, 25, 0},
      {"on the picture", 163, 25, 1},
      {"on its far corner", 168, 30, 0},
      {"just past it", 169, 25, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // FindHotSpot must come before Process. It notes where the point was, and Process gets no
    // coordinates of its own.
    ASSERT_EQ(row->FindHotSpot(c.x, c.y), 4);
    row->Process(4, C_TYPE_LMOUSEUP);
    EXPECT_EQ(row->GetToggle(), c.toggle);
  }
  row->SetToggle(1);
  EXPECT_EQ(toggle->GetImage(), images.GetImage(902));
  row->SetState(1);
  EXPECT_EQ(row->GetLabel()->GetFgColor(), 0xFFFF00u);
  // The image list is a local of this test and is gone before TearDown runs, so the global is
  // cleared here already.
  gImageList = nullptr;
}

TEST_F(Rows, BoxesAreDrawnBehindTheOutputsBox2OnlyWhenSelected) {
  enum class Made { boxed, five, listBox };
  struct Case {
    const char* what;
    Made made;
    bool fill;
    int16_t state;
    uint16_t box1, box2;
  };
  const uint16_t none = 0;
  const Case cases[] = {
      {"boxed row, state 0", Made::boxed, true, 0, Pixel565(0x0000AA), none},
      {"boxed row, state 1", Made::boxed, true, 1, Pixel565(0x0000BB), Pixel565(0x00CC00)},
      {"boxed row without C_BIT_USEBGFILL", Made::boxed, false, 1, none, none},
      {"five outputs: always boxed", Made::five, false, 1, Pixel565(0x0000BB), Pixel565(0x00CC00)},
      {"list-box row: always boxed", Made::listBox, false, 1, Pixel565(0x0000BB), Pixel565(0x00CC00)},
      {"list-box row, state 0", Made::listBox, false, 0, Pixel565(0x0000AA), none},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ListedWindow window{200, 50};
    // The three row classes are used through two separate bases, one for the control and one for
    // the boxes, so the same object is kept under a pointer to each.
    C_Row* row = nullptr;
    C_RowBoxes* boxes = nullptr;
    if (c.made == Made::five) {
      auto* r = new C_BoxedRow5();
      r->Setup(1, C_TYPE_NORMAL);
      row = r;
      boxes = r;
    } else if (c.made == Made::listBox) {
      auto* r = new C_ListBoxRow();
      r->Setup(1, C_TYPE_NORMAL, &window.handler);
      r->SetListBoxOffset(100, 0);  // clear of both boxes
      row = r;
      boxes = r;
    } else {
      auto* r = new C_BoxedRow();
      r->Setup(1, C_TYPE_NORMAL);
      row = r;
      boxes = r;
    }
    // With the bit off the plain boxed row draws no boxes, while the other two kinds must draw
    // them all the same.
    if (!c.fill) row->SetFlagBitOff(C_BIT_USEBGFILL);
    row->SetXYWH(10, 10, 150, 20);
    boxes->SetBox(0, 0, 0, 20, 20);
    boxes->SetBox(1, 30, 0, 20, 20);
    boxes->SetBoxColor(0, 0, 0x0000AA);
    boxes->SetBoxColor(0, 1, 0x0000BB);
    // Box 2 gets a visible colour for state 0 too. If it were drawn in that state, the surface
    // would show it instead of staying untouched.
    boxes->SetBoxColor(1, 0, 0x00DD00);
    boxes->SetBoxColor(1, 1, 0x00CC00);
    row->SetFlagBitOn(C_BIT_REMOVE);
    // The row goes to the window of this case and not to the fixture's, so Add cannot be used. The
    // window takes the row with it at the end of each turn.
    window.window->AddControl(row);
    row->SetState(c.state);
    MemorySurface surface(200, 50);
    const platform::Rect all{0, 0, 200, 50};
    row->Draw(surface.get(), &all);
    // With the row at 10, 10 the first box covers x 10 to 30 and the second x 40 to 60, so 15 and
    // 45 each lie inside one box only.
    EXPECT_EQ(surface.At(15, 15), c.box1);
    EXPECT_EQ(surface.At(45, 15), c.box2);
  }
}

TEST_F(Rows, AListBoxRowsListMovesWithItAndTakesTheClicksOnIt) {
  listed.handler.SetScreenSize(400, 300);
  auto* row = new C_ListBoxRow();
  row->Setup(12, C_TYPE_NORMAL, &listed.handler);
  row->SetListBoxOffset(40, 2);
  row->SetXYWH(10, 10, 200, 20);
  row->SetClient(0);
  row->SetCallback(CountRowCall);
  C_ListBox* list = row->GetListBox();
  ASSERT_NE(list, nullptr);
  list->SetFont(1);
  list->AddItem(1, 0, "One");
  list->AddItem(2, 0, "Two");
  Add(row);
  EXPECT_EQ(list->GetClassCode(), C_CLASS_LISTBOX);
  EXPECT_EQ(list->GetID(), 12) << "the row's ID";
  EXPECT_EQ((std::vector<int32_t>{list->GetX(), list->GetY(), list->GetW(), list->GetH()}),
            (std::vector<int32_t>{50, 12, 110, 15}));
  EXPECT_EQ(list->GetParent(), listed.window.get());
  // The list keeps its offset of 40, 2 from the row, so it moves to 20 + 40 = 60 and 30 + 2 = 32.
  row->SetXY(20, 30);
  EXPECT_EQ(list->GetX(), 60);
  EXPECT_EQ(list->GetY(), 32);

  gRowCalls = 0;
  // The list starts at x 60, so 25 is on the row alone. The answer is the row's ID in both places,
  // and the row itself remembers whether the list was hit.
  ASSERT_EQ(row->FindHotSpot(25, 35), 12) << "beside the list";
  EXPECT_EQ(row->Process(12, C_TYPE_LMOUSEUP), 0);
  EXPECT_EQ(list->GetDropDownWindow(), nullptr);
  ASSERT_EQ(row->FindHotSpot(65, 36), 12) << "on the list";
  EXPECT_EQ(row->Process(12, C_TYPE_LMOUSEUP), 0);
  EXPECT_NE(list->GetDropDownWindow(), nullptr) << "the list opened";
  // The row calls back for both clicks, also for the one it passes on to its list.
  EXPECT_EQ(gRowCalls, 2);
  EXPECT_EQ(row->GetState(), 0) << "the screen selects the row";
  EXPECT_EQ(row->RowKind(), C_Row::Kind::listBox);
  EXPECT_EQ(row->GetClassCode(), 0x4014);
}

TEST_F(Rows, AControlRowPassesTheClickToTheChildUnderIt) {
  listed.handler.SetScreenSize(400, 300);
  auto* row = new C_ControlRow();
  row->Setup(30, C_TYPE_NORMAL, &listed.handler);
  const int32_t offsets[C_ControlRow::kChildren] = {0, 40, 100, 160, 220, 280};
  for (int n = 0; n < C_ControlRow::kChildren; ++n) {
    row->SetChildOffset(n, offsets[n]);
    row->GetChild(n)->SetWH(50, 12);
  }
  // The bit is set before the row is added. The children are expected to carry it as well, so that
  // they and the row read their positions alike.
  row->SetFlagBitOn(C_BIT_ABSOLUTE);
  row->SetXYWH(10, 20, 340, 12);
  row->SetCallback(CountRowCall);
  row->SetFont(1);
  row->GetListBox(1)->AddItem(1, 0, "One");
  row->GetEditBox()->SetMaxLen(8);
  Add(row);
  for (int n = 0; n < C_ControlRow::kChildren; ++n) {
    SCOPED_TRACE(n);
    const C_Base* child = row->GetChild(n);
    EXPECT_EQ(child->GetX(), 10 + offsets[n]);
    EXPECT_EQ(child->GetY(), 20);
    EXPECT_EQ(child->GetParent(), listed.window.get());
    EXPECT_NE(child->GetFlags() & C_BIT_ABSOLUTE, 0u) << "the row's bit";
    // The children are numbered by their place in the row. A hit on one still answers the row's ID
    // 30, and GetHitChild tells which one it was.
    EXPECT_EQ(child->GetID(), n);
  }
  EXPECT_EQ(row->GetChild(1)->GetClassCode(), C_CLASS_LISTBOX);
  EXPECT_EQ(row->GetChild(3)->GetClassCode(), C_CLASS_BUTTON);
  EXPECT_EQ(row->GetChild(5)->GetClassCode(), C_CLASS_EDITBOX);
  row->SetXY(0, 40);
  EXPECT_EQ(row->GetChild(4)->GetX(), 220);
  EXPECT_EQ(row->GetChild(4)->GetY(), 40);

  // On the label no child is hit: the row calls back and takes state 1, colouring its children.
  gRowCalls = 0;
  ASSERT_EQ(row->FindHotSpot(5, 45), 30);
  EXPECT_EQ(row->GetHitChild(), 0);
  EXPECT_EQ(row->Process(30, C_TYPE_LMOUSEUP), 0);
  EXPECT_EQ(gRowCalls, 1);
  EXPECT_EQ(row->GetState(), 1);
  EXPECT_EQ(row->GetEditBox()->GetOutput()->GetFgColor(), 0xFF00u);

  // The first list box opens.
  ASSERT_EQ(row->FindHotSpot(45, 45), 30);
  EXPECT_EQ(row->GetHitChild(), 1);
  row->Process(30, C_TYPE_LMOUSEUP);
  EXPECT_NE(row->GetListBox(1)->GetDropDownWindow(), nullptr);

  // The edit box takes the keys while it is the hit child.
  ASSERT_EQ(row->FindHotSpot(285, 45), 30);
  EXPECT_EQ(row->GetHitChild(), 5);
  row->Activate();
  for (const char c : std::string("ab")) row->ProcessKey(0, static_cast<uint8_t>(c), 0, 0);
  EXPECT_STREQ(row->GetEditBox()->GetText(), "ab");
  // Moving the hit to the label is enough to cut the edit box off: the key is answered with 0 and
  // the text stays.
  row->FindHotSpot(5, 45);
  EXPECT_EQ(row->ProcessKey(0, 'c', 0, 0), 0) << "not while the label is hit";
  EXPECT_STREQ(row->GetEditBox()->GetText(), "ab");
  EXPECT_EQ(row->FindHotSpot(341, 45), 0) << "outside";
}

TEST_F(Rows, AControlRowInState2KeepsIt) {
  struct Case {
    int16_t from, to, kept;
    uint32_t colour;
  } const cases[] = {
      {0, 1, 1, 0xFF00}, {1, 2, 2, 0xFF0000}, {2, 0, 2, 0xFF0000}, {2, 1, 2, 0xFF0000}, {1, 0, 0, 0xEEEEEE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.from << " to " << c.to);
    // A new row is needed for each case, because a row that has reached state 2 cannot be brought
    // back by SetState.
    C_ControlRow row;
    row.Setup(30, C_TYPE_NORMAL, &listed.handler);
    row.SetState(1);
    row.SetState(c.from);
    row.SetState(c.to);
    EXPECT_EQ(row.GetState(), c.kept);
    // The colour must follow the state that was kept and not the one asked for: 2 to 0 stays red
    // 0xFF0000.
    EXPECT_EQ(row.GetEditBox()->GetOutput()->GetFgColor(), c.colour);
    EXPECT_EQ(row.GetLabel()->GetClassCode(), C_CLASS_TEXT);
  }
}

TEST_F(Rows, ColourAndHighlightRowsTakeTheSizeOfTheirOutputs) {
  auto* colour = new C_ColorRow();
  colour->Setup(1, C_TYPE_NORMAL);
  colour->GetOutput(0)->SetFont(1);
  colour->GetOutput(0)->SetText("ABCD");
  colour->GetOutput(0)->UpdateSize();
  colour->GetOutput(2)->SetFont(1);
  colour->GetOutput(2)->SetXY(100, 20);
  colour->GetOutput(2)->SetText("AB");
  colour->GetOutput(2)->UpdateSize();
  Add(colour);
  // The size is the furthest edge over the outputs. Output 2 starts at 100 and "AB" is 21 wide,
  // which gives 121, and output 0 ends well before that.
  EXPECT_EQ(colour->GetW(), 100 + 21);
  EXPECT_EQ(colour->GetH(), 20 + kTestFontHeight);
  colour->SetColor(1, 0x123456);
  // State 3 lands on 1, the state whose colour was just set, and all three outputs take that
  // colour, also the one without a text.
  colour->SetState(3);
  EXPECT_EQ(colour->GetState(), 1);
  for (int n = 0; n < 3; ++n) EXPECT_EQ(colour->GetOutput(n)->GetFgColor(), 0x123456u);

  auto* highlight = new C_HighlightRow();
  highlight->Setup(2, C_TYPE_NORMAL);
  highlight->SetColor(0, 0x111111);
  highlight->SetColor(1, 0x222222);
  // Colours 0 and 1 belong to the states, while colour 2 is the one used for the highlight.
  highlight->SetColor(2, 0x333333);
  for (int n = 0; n < 3; ++n) {
    highlight->GetOutput(n)->SetFont(1);
    highlight->GetOutput(n)->SetXY(n * 60 + 20, 3);
    highlight->GetOutput(n)->SetText("AB");
    highlight->GetOutput(n)->UpdateSize();
  }
  Add(highlight);
  highlight->SetState(1);
  EXPECT_EQ(highlight->GetOutput(1)->GetFgColor(), 0x222222u);
  highlight->SetHighlight(true);
  EXPECT_EQ(highlight->GetOutput(1)->GetFgColor(), 0x333333u);
  highlight->SetState(0);
  EXPECT_EQ(highlight->GetOutput(1)->GetFgColor(), 0x333333u) << "the highlight wins over the state";
  // The state set under the highlight was remembered: taking the highlight off shows the colour of
  // state 0, not that of state 1 from before.
  highlight->SetHighlight(false);
  EXPECT_EQ(highlight->GetOutput(1)->GetFgColor(), 0x111111u);

  MemorySurface surface(400, 300);
  const platform::Rect all{0, 0, 400, 300};
  // The place is read from the row and its third output, so the check does not depend on how the
  // row works out its own position.
  const int thirdX = highlight->GetX() + highlight->GetOutput(2)->GetRealX() + 1;
  const int thirdY = highlight->GetY() + highlight->GetOutput(2)->GetRealY() + 1;
  highlight->Draw(surface.get(), &all);
  EXPECT_EQ(surface.At(thirdX, thirdY), 0) << "the third output shows only when asked";
  highlight->ShowThird(true);
  highlight->Draw(surface.get(), &all);
  EXPECT_NE(surface.At(thirdX, thirdY), 0);
}

TEST_F(Rows, RowsSharingAClassCodeAreToldApartByTheirKind) {
  C_BoxedRow boxed;
  C_ColorRow colour;
  C_HighlightRow highlight;
  // Three different classes answer the same code, so the code alone is not enough to cast a
  // control to its class. RowKind has to decide.
  EXPECT_EQ(boxed.GetClassCode(), 0x401d);
  EXPECT_EQ(colour.GetClassCode(), 0x401d);
  EXPECT_EQ(highlight.GetClassCode(), 0x401d);
  EXPECT_EQ(boxed.RowKind(), C_Row::Kind::boxed);
  EXPECT_EQ(colour.RowKind(), C_Row::Kind::colour);
  EXPECT_EQ(highlight.RowKind(), C_Row::Kind::highlight);
  const C_StatusRow status;
  const C_BoxedRow5 five;
  const C_ToggleRow toggle;
  EXPECT_EQ(status.GetClassCode(), 0x401a);
  EXPECT_EQ(five.GetClassCode(), 0x401c);
  EXPECT_EQ(toggle.GetClassCode(), 0x4021);
  EXPECT_EQ(C_MultiOutput().GetClassCode(), 0x4022);
  EXPECT_EQ(boxed.GetVUID(), VU_ID()) << "the null identity until the screen fills it";
}

TEST_F(Rows, TheSharedProcessCallsBackAndLeavesTheRowAlone) {
  auto* row = Add(new C_BoxedRow());
  row->Setup(9, C_TYPE_NORMAL);
  row->SetXYWH(0, 0, 50, 10);
  row->SetCallback(CountRowCall);
  gRowCalls = 0;
  // The last column and row count as hit here: a row 50 wide at 0 still answers at 50, whereas the
  // plain multi-output control leaves its right edge out.
  EXPECT_EQ(row->FindHotSpot(50, 10), 9) << "edges included";
  EXPECT_EQ(row->FindHotSpot(51, 10), 0);
  EXPECT_EQ(row->Process(9, C_TYPE_LMOUSEUP), 0);
  EXPECT_EQ(gRowCalls, 1);
  // Unlike the status row, this one only reports the click, so selecting it is left to the
  // callback.
  EXPECT_EQ(row->GetState(), 0);
  // A disabled row answers 0 even for a point well inside it.
  row->SetFlagBitOff(C_BIT_ENABLED);
  EXPECT_EQ(row->FindHotSpot(5, 5), 0);
}

}  // namespace
