// The scroll bar: its track from the buttons and the slider, paging and stepping clamped to the
// area, the slider dragged (and a track of no length), hit parts, keywords and drawing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ResourceFixture.h"
#include "ToolkitFixture.h"
#include "ui/resources/C_ImageList.h"
#include "ui/resources/TargaFile.h"
#include "ui/toolkit/C_Button.h"
#include "ui/toolkit/C_DragInfo.h"
#include "ui/toolkit/C_ScrollBar.h"

namespace {

// Images 1 and 2: 16 x 16 buttons; 3: a 16 x 20 slider; 4: a 16 x 168 slider that fills the track.
class ScrollBars : public testing::Test {
 protected:
  void SetUp() override {
    Use565();
    images.Setup();
    images.SetRedShift(11);
    images.SetGreenShift(6);
    gImageList = &images;
    const int sizes[][2] = {{16, 16}, {16, 16}, {16, 20}, {16, 168}};
    for (int id = 1; id <= 4; ++id) {
      const int w = sizes[id - 1][0], h = sizes[id - 1][1];
      const std::string name = "bar" + std::to_string(id) + ".tga";
      art.Write(name, EncodeTargaFile(w, h, std::vector<uint16_t>(static_cast<size_t>(w * h), 0x7C00), false));
      ASSERT_NE(images.LoadFile(id, art.Path(name).c_str(), 0, 0, false), nullptr);
    }
    // Client area 0: (0, 0) to (100, 100), content 200 high (twice the area).
    listed.window->SetClientArea(0, 0, 100, 100, 0);
    listed.window->AddControl(&content);
  }
  void TearDown() override {
    listed.window->RemoveControl(content.GetID());
    listed.window->Cleanup();
    gImageList = nullptr;
  }
  // A vertical bar 16 x 200 at (100, 0) over area 0, with 16-pixel buttons and no slider image.
  C_ScrollBar* MakeBar(bool buttons = true, int32_t slider = 0) {
    auto* bar = new C_ScrollBar();
    bar->Setup(9, C_TYPE_VERTICAL);
    bar->SetXYWH(100, 0, 16, 200);
    bar->SetFlagBitOn(C_BIT_ABSOLUTE);
    if (buttons) bar->SetButtonImages(1, 2, 1, 2);
    if (slider != 0) {
      bar->SetSliderImage(slider);
    } else {
      bar->SetSliderRect(0, 0, 16, 16);
    }
    listed.window->AddScrollBar(bar);
    listed.window->ScanClientArea(0);
    return bar;
  }
  int32_t OriginY() const { return listed.window->ClientOriginY(0); }
  // Hits the bar at a point, then sends the event.
  void Click(C_ScrollBar* bar, int32_t x, int32_t y, int16_t event = C_TYPE_LMOUSEUP) {
    ASSERT_EQ(bar->FindHotSpot(x, y), 9);
    bar->Process(9, event);
  }

  ArtFolder art;
  C_ImageList images;
  ListedWindow listed{200, 200};
  BoxControl content{1, 0, 0, 80, 200, 0};
};

TEST_F(ScrollBars, TheTrackRunsBetweenTheButtonsLessTheSlider) {
  struct Case {
    bool buttons;
    int32_t slider;
    int32_t start, end;
  } const cases[] = {
      {true, 0, 16, 168},    // a square slider as wide as the bar
      {false, 0, 0, 184},
      {true, 3, 16, 164},    // a 20-pixel slider image
      {false, 3, 0, 180},
  };
  for (const Case& c : cases) {
    C_ScrollBar* bar = MakeBar(c.buttons, c.slider);
    EXPECT_EQ(bar->GetTrackStart(), c.start) << c.buttons << " " << c.slider;
    EXPECT_EQ(bar->GetTrackEnd(), c.end) << c.buttons << " " << c.slider;
    EXPECT_EQ(bar->GetSliderY(), c.start) << "scrolled to the start";
    listed.window->RemoveControl(9);
  }
}

TEST_F(ScrollBars, PagingAndSteppingStopAtTheEndsOfTheArea) {
  C_ScrollBar* bar = MakeBar();
  ASSERT_EQ(OriginY(), 0);
  struct Step {
    int32_t y;  // where the bar is hit; -1: sent again without a new hit
    int16_t event;
    int32_t origin, slider;
  } const steps[] = {
      {150, C_TYPE_LMOUSEUP, -100, 168},  // a page down reaches B - VH
      {-1, C_TYPE_LMOUSEUP, -100, 168},   // a second page leaves it there
      {20, C_TYPE_LMOUSEUP, 0, 16},       // a page up, above the slider, back at the top
      {195, C_TYPE_LMOUSEUP, -1, 17},     // the second button steps one pixel
      {195, 99, -2, 19},                  // the mouse repeat steps again
      {195, C_TYPE_LMOUSEDOWN, -2, 19},   // a press alone moves nothing
      {5, C_TYPE_LMOUSEUP, -1, 17},       // the first button steps back
      {5, C_TYPE_LMOUSEUP, 0, 16},
      {5, C_TYPE_LMOUSEUP, 0, 16},        // and stops at T
  };
  for (const Step& s : steps) {
    if (s.y >= 0) {
      Click(bar, 108, s.y, s.event);
    } else {
      bar->Process(9, s.event);
    }
    EXPECT_EQ(OriginY(), s.origin) << "hit at " << s.y << " event " << s.event;
    EXPECT_EQ(bar->GetSliderY(), s.slider) << "hit at " << s.y << " event " << s.event;
  }
}

TEST_F(ScrollBars, HitPartsAndEdges) {
  C_ScrollBar* bar = MakeBar(true, 3);  // slider 20 high at 16
  struct Probe {
    int32_t x, y, id;
    int16_t part;
  } const probes[] = {
      {108, 0, 9, C_ScrollBar::kFirstButton}, {108, 16, 9, C_ScrollBar::kSlider}, {108, 36, 9, C_ScrollBar::kSlider},
      {108, 37, 9, C_ScrollBar::kAfter},      {115, 199, 9, C_ScrollBar::kSecondButton}, {116, 200, 9, C_ScrollBar::kAfter}, {117, 50, 0, -1},
      {99, 50, 0, -1},
  };
  for (const Probe& p : probes) {
    EXPECT_EQ(bar->FindHotSpot(p.x, p.y), p.id) << p.x << "," << p.y;
    if (p.part >= 0) {
      EXPECT_EQ(bar->GetHitPart(), p.part) << p.x << "," << p.y;
    }
  }
  // Scrolled to the end, the space above the slider pages back.
  listed.window->SetClientOriginY(0, -100);
  bar->UpdatePosition();
  EXPECT_EQ(bar->GetSliderY(), 164);
  bar->FindHotSpot(108, 100);
  EXPECT_EQ(bar->GetHitPart(), C_ScrollBar::kBefore);
}

TEST_F(ScrollBars, DraggingTheSliderMovesTheOriginInProportion) {
  C_ScrollBar* bar = MakeBar();  // track 16 to 168, range of the origin 0 to -100
  bar->FindHotSpot(108, 20);
  ASSERT_EQ(bar->Dragable(9), 1);
  C_DragInfo drag;
  drag.mouseX = 108;
  drag.mouseY = 20;
  bar->GetItemXY(9, &drag.itemX, &drag.itemY);
  struct Move {
    int32_t mouseY, slider, origin;
  } const moves[] = {{96, 92, -50}, {500, 168, -100}, {-40, 16, 0}, {58, 54, -25}};
  for (const Move& m : moves) {
    EXPECT_EQ(bar->Drag(&drag, 108, m.mouseY, listed.window.get()), 1);
    EXPECT_EQ(bar->GetSliderY(), m.slider) << m.mouseY;
    EXPECT_EQ(OriginY(), m.origin) << m.mouseY;
  }
}

TEST_F(ScrollBars, ASliderThatFillsTheTrackMovesNothing) {
  C_ScrollBar* bar = MakeBar(true, 4);  // 16 + 168 + 16 = 200: track start = track end
  EXPECT_EQ(bar->GetTrackStart(), bar->GetTrackEnd());
  bar->FindHotSpot(108, 50);
  C_DragInfo drag;
  drag.mouseY = 50;
  bar->GetItemXY(9, &drag.itemX, &drag.itemY);
  EXPECT_EQ(bar->Drag(&drag, 108, 120, listed.window.get()), 1);
  EXPECT_EQ(OriginY(), 0);
  EXPECT_EQ(bar->GetSliderY(), 16);
}

TEST_F(ScrollBars, AnAreaSmallerThanItsBarIgnoresClicks) {
  content.SetH(100);  // equal to the area: scrollable by 0 pixels
  C_ScrollBar* bar = MakeBar();
  EXPECT_TRUE(bar->Scrollable());
  EXPECT_NE(bar->GetFlags() & C_BIT_INVISIBLE, 0u) << "the window shows it only for more content";
  bar->SetFlagBitOff(C_BIT_INVISIBLE);
  EXPECT_EQ(bar->FindHotSpot(108, 150), 9);
  EXPECT_EQ(bar->Process(9, C_TYPE_LMOUSEUP), 1);
  EXPECT_EQ(OriginY(), 0);
  content.SetH(60);
  listed.window->ScanClientArea(0);
  EXPECT_FALSE(bar->Scrollable());
  EXPECT_NE(bar->GetFlags() & C_BIT_INVISIBLE, 0u) << "the window hides it";
  bar->SetFlagBitOff(C_BIT_INVISIBLE);
  bar->FindHotSpot(108, 150);
  EXPECT_EQ(bar->Process(9, C_TYPE_LMOUSEUP), 0);
}

TEST_F(ScrollBars, KeywordsSetTheStepAndTheLine) {
  C_ScrollBar bar;
  bar.ApplyKeyword(bar.FindKeyword("[SETUP]"), KeywordValues{3, C_TYPE_HORIZONTAL}.values, "", nullptr);
  struct Case {
    int32_t increment, step;
  } const cases[] = {{0, 1}, {50, 1}, {49, 49}, {1, 1}, {-3, 1}, {12, 12}};
  for (const Case& c : cases) {
    bar.ApplyKeyword(bar.FindKeyword("[INCREMENT]"), KeywordValues{c.increment}.values, "", nullptr);
    EXPECT_EQ(bar.GetStep(), c.step) << c.increment;
    bar.SetStep(1);
  }
  bar.ApplyKeyword(bar.FindKeyword("[BGLINE]"), KeywordValues{255, 0, 0}.values, "", nullptr);
  EXPECT_EQ(bar.GetLineColor(), 0x0000FFu);
  EXPECT_NE(bar.GetFlags() & C_BIT_USELINE, 0u);
  EXPECT_EQ(bar.FindKeyword("[COLORS]"), 5);
  bar.Cleanup();
}

TEST_F(ScrollBars, AHorizontalLineRunsAcrossTheMiddleBetweenTheButtons) {
  auto* bar = new C_ScrollBar();
  bar->Setup(9, C_TYPE_HORIZONTAL);
  bar->SetXYWH(0, 150, 120, 16);
  bar->SetFlagBitOn(C_BIT_ABSOLUTE);
  bar->SetButtonImages(1, 2, 1, 2);
  bar->SetSliderRect(0, 0, 16, 16);
  bar->SetLineColor(0x00FFFFFF);
  bar->SetFlagBitOn(C_BIT_USELINE);
  content.SetW(300);
  listed.window->AddScrollBar(bar);
  listed.window->ScanClientArea(0);
  EXPECT_EQ(bar->GetLineX(), 16);
  EXPECT_EQ(bar->GetLineY(), 8);
  EXPECT_EQ(bar->GetLineLengthX(), 88);
  MemorySurface surface(200, 200, 0);
  const platform::Rect clip{0, 0, 200, 200};
  bar->Draw(surface.get(), &clip);
  const uint16_t white = Pixel565(0x00FFFFFF);
  // The slider (no image) is not drawn; the line shows from x 16 to 103 on row 158.
  for (int x = 0; x < 120; ++x) {
    const bool line = x >= 16 && x < 104;
    const bool button = x < 16 || x >= 104;
    if (line) {
      EXPECT_EQ(surface.At(x, 158), white) << x;
    } else if (button) {
      EXPECT_EQ(surface.At(x, 158), Pixel565(0x0000F8)) << x;
    }
  }
}

}  // namespace
