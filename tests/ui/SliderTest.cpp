// The slider: its range from the knob, positions snapped to steps, dragging (snapped, stopped at
// the ends, reported as event 90), hits and drawing, and a slider without a knob.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ResourceFixture.h"
#include "ToolkitFixture.h"
#include "ui/controls/C_Slider.h"
#include "ui/resources/C_ImageList.h"
#include "ui/resources/TargaFile.h"
#include "ui/toolkit/C_DragInfo.h"

namespace {

// The events heard, in order. The vector outlives each test, so SetUp empties it.
std::vector<int16_t> g_events;
void Hear(int32_t, int16_t event, C_Base*) { g_events.push_back(event); }

// Image 1: a 10 x 8 knob in pure red (5-5-5).
class Sliders : public testing::Test {
 protected:
  void SetUp() override {
    Use565();
    images.Setup();
    images.SetRedShift(11);
    images.SetGreenShift(6);
    // The global points at a member of the fixture, so TearDown resets it, after the window's
    // Cleanup, before the list is destroyed.
    gImageList = &images;
    art.Write("knob.tga", EncodeTargaFile(10, 8, std::vector<uint16_t>(80, 0x7C00), false));
    ASSERT_NE(images.LoadFile(1, art.Path("knob.tga").c_str(), 0, 0, false), nullptr);
    g_events.clear();
  }
  void TearDown() override {
    listed.window->Cleanup();
    gImageList = nullptr;
  }
  // A horizontal slider 100 x 8 at (20, 30) with the knob, in the window.
  C_Slider* Make(int32_t steps, int16_t type = C_TYPE_HORIZONTAL) {
    auto* slider = new C_Slider();
    slider->ApplyKeyword(slider->FindKeyword("[SETUP]"), KeywordValues{6, type}.values, "", nullptr);
    slider->ApplyKeyword(slider->FindKeyword("[SLIDERIMAGE]"), KeywordValues{1}.values, "", nullptr);
    slider->ApplyKeyword(slider->FindKeyword("[STEPS]"), KeywordValues{steps}.values, "", nullptr);
    slider->SetCallback(Hear);
    if (type == C_TYPE_VERTICAL) {
      slider->SetXYWH(20, 30, 10, 100);
    } else {
      slider->SetXYWH(20, 30, 100, 8);
    }
    listed.window->AddControl(slider);
    return slider;
  }

  ArtFolder art;
  C_ImageList images;
  ListedWindow listed{200, 200};
};

TEST_F(Sliders, TheRangeComesFromTheKnob) {
  // The knob's left edge can travel the slider's width less the knob's: 100 - 10 = 90. The
  // vertical slider below uses the heights instead: 100 - 8 = 92.
  EXPECT_EQ(Make(0)->GetSliderMax(), 90);
  C_Slider* vertical = new C_Slider();
  vertical->Setup(7, C_TYPE_VERTICAL);
  vertical->SetSliderImage(1);
  vertical->SetXYWH(0, 0, 10, 100);
  listed.window->AddControl(vertical);
  EXPECT_EQ(vertical->GetSliderMin(), 0);
  EXPECT_EQ(vertical->GetSliderMax(), 92);
}

TEST_F(Sliders, PositionsSnapToTheNearestStep) {
  struct Case {
    // Three steps over 90 pixels put the stops at 0, 30, 60 and 90, so 44 falls to 30 and 47 rises
    // to 60. Two steps stop at 45, which takes 23. With 0 or 1 step SetSliderPos does not snap, it
    // only keeps the knob within 0 to 90.
    int32_t steps, given, x;
  } const cases[] = {
      {3, 44, 30}, {3, 47, 60}, {3, 100, 90}, {3, -5, 0}, {1, 44, 44}, {0, 47, 47}, {0, 95, 90}, {2, 23, 45},
  };
  C_Slider* slider = Make(0);
  for (const Case& c : cases) {
    slider->SetSteps(c.steps);
    slider->SetSliderPos(c.given);
    EXPECT_EQ(slider->GetSliderX(), c.x) << c.steps << " steps, " << c.given;
    EXPECT_EQ(slider->GetSliderY(), 0);
  }
}

TEST_F(Sliders, DraggingSnapsStopsAtTheEndsAndReportsEveryMove) {
  struct Move {
    // The knob goes to 10 + mouseX - 35 before it is limited and snapped: mouse 60 gives 35, and
    // mouse 72 gives 47, which snaps to 60. Mouse 40 gives 15, exactly halfway, and goes up to 30.
    // Unlike SetSliderPos, a drag with 1 step does snap, to either end: 35 goes to 0 and 55 to 90.
    int32_t steps, mouseX, x;
  } const moves[] = {
      {0, 60, 35}, {0, 500, 90}, {0, -100, 0}, {1, 60, 0}, {1, 80, 90}, {3, 40, 30}, {3, 72, 60},
  };
  C_Slider* slider = Make(0);
  slider->SetSliderPos(10);
  C_DragInfo drag;
  drag.mouseX = 35;  // pressed at x 35 with the knob at 10
  drag.mouseY = 34;
  // The start is recorded once, after the knob is placed, and serves every move. Positions are
  // therefore measured from the press and not from the previous move, so overshooting an end does
  // not shift the later ones.
  slider->GetItemXY(6, &drag.itemX, &drag.itemY);
  for (const Move& m : moves) {
    slider->SetSteps(m.steps);
    EXPECT_EQ(slider->Drag(&drag, m.mouseX, 34, listed.window.get()), 1);
    EXPECT_EQ(slider->GetSliderX(), m.x) << m.steps << " steps, mouse at " << m.mouseX;
  }
  // One event per move, even for the fourth, which leaves the knob at 0 where the third had put
  // it.
  EXPECT_EQ(g_events, std::vector<int16_t>(std::size(moves), C_TYPE_MOUSEMOVE));
  g_events.clear();
  slider->Process(6, C_TYPE_LMOUSEUP);
  EXPECT_EQ(g_events, std::vector<int16_t>{C_TYPE_LMOUSEUP});
  // A hidden slider refuses the drag and returns 0.
  slider->SetFlagBitOn(C_BIT_INVISIBLE);
  EXPECT_EQ(slider->Drag(&drag, 60, 34, listed.window.get()), 0);
}

TEST_F(Sliders, TheKnobIsHitAndDrawnWhereItStands) {
  C_Slider* slider = Make(0);
  slider->SetSliderPos(40);
  // The knob stands at x 20 + 40 = 60. Hits include its far edges, 70 and 38, one pixel more than
  // is drawn. The bare track, as at x 25, is no hit.
  struct Probe {
    int32_t x, y, id;
  } const probes[] = {{60, 30, 6}, {70, 38, 6}, {59, 34, 0}, {71, 34, 0}, {65, 39, 0}, {25, 34, 0}};
  for (const Probe& p : probes) EXPECT_EQ(slider->FindHotSpot(p.x, p.y), p.id) << p.x << "," << p.y;
  MemorySurface surface(200, 200, 0);
  const platform::Rect clip{0, 0, 200, 200};
  slider->Draw(surface.get(), &clip);
  const uint16_t red = Pixel565(0x0000F8);
  EXPECT_EQ(surface.At(60, 30), red);
  EXPECT_EQ(surface.At(69, 37), red);
  EXPECT_EQ(surface.At(59, 30), 0);
  EXPECT_EQ(surface.At(70, 30), 0);
  // 10 x 8 pixels and no more: the track itself adds no red.
  EXPECT_EQ(surface.Count(red), 80);
}

TEST_F(Sliders, WithoutAKnobNothingIsDrawnOrHit) {
  auto* slider = new C_Slider();
  slider->Setup(6, C_TYPE_HORIZONTAL);
  slider->SetXYWH(20, 30, 100, 8);
  slider->SetSliderImage(42);  // no such image
  listed.window->AddControl(slider);
  EXPECT_EQ(slider->GetReady(), 0);
  EXPECT_EQ(slider->FindHotSpot(21, 31), 0);
  MemorySurface surface(200, 200, 0);
  const platform::Rect clip{0, 0, 200, 200};
  slider->Draw(surface.get(), &clip);
  // Every pixel is still 0. The total takes in three more pixels for each of the 200 rows.
  EXPECT_EQ(surface.Count(0), 200 * 200 + 3 * 200);
}

}  // namespace
