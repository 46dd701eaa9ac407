// The multi-output control and the composite rows the screens build: outputs and their hit
// index, states and their colours, the toggle, boxes, sizes, and telling rows apart.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "ResourceFixture.h"
#include "TestFont.h"
#include "ToolkitFixture.h"
#include "ui/toolkit/C_FontList.h"
#include "ui/toolkit/C_ImageList.h"
#include "ui/toolkit/C_MultiOutput.h"
#include "ui/toolkit/C_StringTable.h"
#include "ui/toolkit/CompositeRows.h"
#include "ui/toolkit/O_Output.h"
#include "ui/toolkit/TargaFile.h"

namespace {

class Rows : public ::testing::Test {
 protected:
  void SetUp() override {
    Use565();
    fonts.Setup(nullptr);
    fonts.GetTable()->Add(1, TestFont());
    gFontList = &fonts;
    strings.Setup(100);
    gStringTable = &strings;
  }
  void TearDown() override {
    gFontList = nullptr;
    gStringTable = nullptr;
    gImageList = nullptr;
  }
  // The control in the listed window, owned by the window.
  template <class T>
  T* Add(T* control) {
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
    EXPECT_EQ(control.GetCount(), c.ready ? c.count : 0);
    EXPECT_EQ(control.GetOutput(0) != nullptr, c.ready);
    EXPECT_EQ(control.GetFlags(), C_MultiOutput::kDefaultFlags);
  }
  C_MultiOutput control;
  control.Setup(7, C_TYPE_NORMAL, 3);
  O_Output* first = control.GetOutput(0);
  control.Setup(8, C_TYPE_NORMAL, 5);
  EXPECT_EQ(control.GetCount(), 3) << "a second set-up keeps the first outputs";
  EXPECT_EQ(control.GetOutput(0), first);
  EXPECT_EQ(control.GetID(), 8);
  EXPECT_EQ(control.GetOutput(3), nullptr);
  control.SetValue(2, 42);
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
    output->UpdateSize();
  }
  Add(control);
  struct Case {
    int x, y;
    int32_t answer;
    int16_t index;
  };
  const Case cases[] = {
      {15, 12, 7, 0},   {45, 12, 7, 1},  {55, 12, 7, 2} /* overlapped: the later */,
      {75, 12, 7, 1},   {100, 25, 7, 0} /* on no output */, {110, 12, 0, 0} /* the right edge is outside */,
      {50, 30, 0, 0} /* the bottom edge */, {9, 12, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
    EXPECT_EQ(control->FindHotSpot(c.x, c.y), c.answer);
    if (c.answer != 0) {
      EXPECT_EQ(control->GetHitIndex(), c.index);
    }
  }
}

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
  SpecialSquadronMode = false;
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
  std::strcpy(caller, "changed");
  EXPECT_STREQ(row->GetOutput(0)->GetText(), "VIPER 1-1") << "a buffer of 10 with its end";
  EXPECT_STREQ(row->GetOutput(1)->GetText(), "VIPER 1-1 and more") << "the string table's copy";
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
  EXPECT_EQ(surface.At(5 + 1, 1), Pixel565(0xFFFF00));
  EXPECT_EQ(surface.At(60 + 1, 1), Pixel565(0xFFFF00));
}

TEST_F(Rows, TheToggleFlipsOnlyWhenItsPictureIsClicked) {
  ArtFolder art;
  art.Write("off.tga", EncodeTargaFile(8, 8, std::vector<uint16_t>(64, 0x001F), false));
  art.Write("on.tga", EncodeTargaFile(8, 8, std::vector<uint16_t>(64, 0x03E0), false));
  C_ImageList images;
  images.Setup();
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
  const Case cases[] = {
      {"on the label", 30, 25, 0},
      {"on the picture", 163, 25, 1},
      {"on its far corner", 168, 30, 0},
      {"just past it", 169, 25, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(row->FindHotSpot(c.x, c.y), 4);
    row->Process(4, C_TYPE_LMOUSEUP);
    EXPECT_EQ(row->GetToggle(), c.toggle);
  }
  row->SetToggle(1);
  EXPECT_EQ(toggle->GetImage(), images.GetImage(902));
  row->SetState(1);
  EXPECT_EQ(row->GetLabel()->GetFgColor(), 0xFFFF00u);
  gImageList = nullptr;
}

TEST_F(Rows, BoxesAreDrawnBehindTheOutputsBox2OnlyWhenSelected) {
  struct Case {
    const char* what;
    bool five;
    bool fill;
    int16_t state;
    uint16_t box1, box2;
  };
  const uint16_t none = 0;
  const Case cases[] = {
      {"boxed row, state 0", false, true, 0, Pixel565(0x0000AA), none},
      {"boxed row, state 1", false, true, 1, Pixel565(0x0000BB), Pixel565(0x00CC00)},
      {"boxed row without C_BIT_USEBGFILL", false, false, 1, none, none},
      {"five outputs: always boxed", true, false, 1, Pixel565(0x0000BB), Pixel565(0x00CC00)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ListedWindow window{200, 50};
    C_Row* row = nullptr;
    C_RowBoxes* boxes = nullptr;
    if (c.five) {
      auto* r = new C_BoxedRow5();
      r->Setup(1, C_TYPE_NORMAL);
      row = r;
      boxes = r;
    } else {
      auto* r = new C_BoxedRow();
      r->Setup(1, C_TYPE_NORMAL);
      row = r;
      boxes = r;
    }
    if (!c.fill) row->SetFlagBitOff(C_BIT_USEBGFILL);
    row->SetXYWH(10, 10, 150, 20);
    boxes->SetBox(0, 0, 0, 20, 20);
    boxes->SetBox(1, 30, 0, 20, 20);
    boxes->SetBoxColor(0, 0, 0x0000AA);
    boxes->SetBoxColor(0, 1, 0x0000BB);
    boxes->SetBoxColor(1, 0, 0x00DD00);
    boxes->SetBoxColor(1, 1, 0x00CC00);
    row->SetFlagBitOn(C_BIT_REMOVE);
    window.window->AddControl(row);
    row->SetState(c.state);
    MemorySurface surface(200, 50);
    const platform::Rect all{0, 0, 200, 50};
    row->Draw(surface.get(), &all);
    EXPECT_EQ(surface.At(15, 15), c.box1);
    EXPECT_EQ(surface.At(45, 15), c.box2);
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
  EXPECT_EQ(colour->GetW(), 100 + 21);
  EXPECT_EQ(colour->GetH(), 20 + kTestFontHeight);
  colour->SetColor(1, 0x123456);
  colour->SetState(3);
  EXPECT_EQ(colour->GetState(), 1);
  for (int n = 0; n < 3; ++n) EXPECT_EQ(colour->GetOutput(n)->GetFgColor(), 0x123456u);

  auto* highlight = new C_HighlightRow();
  highlight->Setup(2, C_TYPE_NORMAL);
  highlight->SetColor(0, 0x111111);
  highlight->SetColor(1, 0x222222);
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
  highlight->SetHighlight(false);
  EXPECT_EQ(highlight->GetOutput(1)->GetFgColor(), 0x111111u);

  MemorySurface surface(400, 300);
  const platform::Rect all{0, 0, 400, 300};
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
  EXPECT_EQ(row->FindHotSpot(50, 10), 9) << "edges included";
  EXPECT_EQ(row->FindHotSpot(51, 10), 0);
  EXPECT_EQ(row->Process(9, C_TYPE_LMOUSEUP), 0);
  EXPECT_EQ(gRowCalls, 1);
  EXPECT_EQ(row->GetState(), 0);
  row->SetFlagBitOff(C_BIT_ENABLED);
  EXPECT_EQ(row->FindHotSpot(5, 5), 0);
}

}  // namespace
