// The simple controls: the box's frame and refresh, the fill's gradient, translucency and
// dither, the tile, the icon trail's ageing and blinking, the custom control's callbacks and the
// stretched image's tint tables.
#include <gtest/gtest.h>

#include <vector>

#include "TestImage.h"
#include "ToolkitFixture.h"
#include "ui/controls/C_Box.h"
#include "ui/controls/C_Custom.h"
#include "ui/controls/C_IconList.h"
#include "ui/controls/C_Line.h"
#include "ui/controls/C_StretchImage.h"
#include "ui/toolkit/C_Fill.h"

namespace {

// The clip for every Draw that should not be cut: it spans the whole 200 x 100 window and the
// surfaces of the same size.
const platform::Rect kAll{0, 0, 200, 100};

// Tests create their controls with new and hand them to the window with AddControl. None of them
// deletes a control; TearDown leaves that to the window's Cleanup.
class SimpleControls : public testing::Test {
 protected:
  void SetUp() override { Use565(); }
  void TearDown() override { listed.window->Cleanup(); }
  ListedWindow listed{200, 100};
};

// A box of 10 x 5 at (20, 30) draws its frame on columns 20 to 30 and rows 30 to 35, so it covers
// 11 x 6 pixels.
TEST_F(SimpleControls, ABoxFramesItsSizePlusOne) {
  auto* box = new C_Box();
  box->ApplyKeyword(box->FindKeyword("[SETUP]"), KeywordValues{5, C_TYPE_NORMAL}.values, "", nullptr);
  box->ApplyKeyword(box->FindKeyword("[COLOR]"), KeywordValues{255, 255, 255}.values, "", nullptr);
  box->SetXYWH(20, 30, 10, 5);
  listed.window->AddControl(box);
  EXPECT_EQ(box->GetFlags(), C_Box::kDefaultFlags);
  EXPECT_EQ(box->GetReady(), 1);
  MemorySurface surface(200, 100);
  box->Draw(surface.get(), &kAll);
  const uint16_t white = Pixel565(0xFFFFFF);
  // The scan begins and ends two pixels outside the frame, so a frame that is shifted or too large
  // fails as surely as one with a filled inside.
  for (int y = 28; y < 38; ++y) {
    for (int x = 18; x < 33; ++x) {
      const bool inside = x >= 20 && x <= 30 && y >= 30 && y <= 35;
      const bool edge = inside && (x == 20 || x == 30 || y == 30 || y == 35);
      EXPECT_EQ(surface.At(x, y), edge ? white : 0) << x << "," << y;
    }
  }
  // Earlier updates are dropped so that the comparison sees only what Refresh adds. Right and
  // bottom are exclusive: 20 + 10 + 1 = 31 and 30 + 5 + 1 = 36.
  listed.window->ClearUpdates();
  box->Refresh();
  EXPECT_EQ(listed.Pending(), (std::vector<platform::Rect>{{20, 30, 31, 36}}));
}

TEST_F(SimpleControls, GradientsDitherAndTranslucency) {
  auto* fill = new C_Fill();
  fill->SetupSimple(6, C_TYPE_HORIZONTAL);
  fill->SetXYWH(0, 0, 100, 10);
  // 50 percent over 100 pixels gives a slope of 0.5 percent per pixel, and so a step of 2 pixels
  // per percent. Column 99 is at 49.5, cut to 49.
  fill->SetGradient(0, 50);
  EXPECT_EQ(fill->GetStep(), 2);
  EXPECT_FLOAT_EQ(fill->GetSlope(), 0.5f);
  EXPECT_NE(fill->GetFlags() & C_Fill::kGradientFlag, 0u);
  struct Case {
    // The size reported after SetDither is 0 when the dither is not taken: here size 2, and size 3
    // with a range of 0. The accepted case stands last because the table checked next is the one
    // it leaves behind.
    int16_t size, range, kept;
  } const dithers[] = {{2, 20, 0}, {3, 0, 0}, {4, 20, 4}};
  for (const Case& c : dithers) {
    fill->SetDither(c.size, c.range);
    EXPECT_EQ(fill->GetDitherSize(), c.kept) << c.size << " " << c.range;
  }
  // A range of 20 is centred on zero, which gives the 20 offsets from -10 to 9.
  for (const int8_t offset : fill->GetDitherTable()) {
    EXPECT_GE(offset, -10);
    EXPECT_LE(offset, 9);
  }
  // Dithering is switched off so that the pixels below depend on the gradient alone.
  fill->SetDither(0, 0);
  // Translucent white over black: the first band (0 %) is left alone, the last (49 %) blends.
  fill->SetColor(0xFFFFFF);
  fill->SetFlagBitOn(C_BIT_TRANSLUCENT);
  listed.window->AddControl(fill);
  MemorySurface surface(200, 100);
  fill->Draw(surface.get(), &kAll);
  // Columns 0 and 1 form the band at 0 percent; column 100 is the first one past the fill.
  EXPECT_EQ(surface.At(0, 0), 0);
  EXPECT_EQ(surface.At(1, 5), 0);
  EXPECT_NE(surface.At(99, 5), 0);
  EXPECT_EQ(surface.At(100, 5), 0);
  // [PERCENT] 100 on a translucent fill is a plain fill; 50 a half blend.
  auto* plain = new C_Fill();
  plain->SetupSimple(7, C_TYPE_VERTICAL);
  plain->SetXYWH(0, 20, 10, 10);
  plain->SetFlagBitOn(C_BIT_TRANSLUCENT);
  plain->SetColor(0xFFFFFF);
  plain->ApplyKeyword(plain->FindKeyword("[PERCENT]"), KeywordValues{100}.values, "", nullptr);
  listed.window->AddControl(plain);
  plain->Draw(surface.get(), &kAll);
  EXPECT_EQ(surface.At(5, 25), Pixel565(0xFFFFFF));
  plain->ApplyKeyword(plain->FindKeyword("[PERCENT]"), KeywordValues{50}.values, "", nullptr);
  // A fresh black surface is needed: the first one is already white at this spot, and white
  // blended over white would prove nothing.
  MemorySurface half(200, 100);
  plain->Draw(half.get(), &kAll);
  EXPECT_NE(half.At(5, 25), Pixel565(0xFFFFFF));
  EXPECT_NE(half.At(5, 25), 0);
}

// States 0 to 3 are the blink states of the newest item; 4 to 7 are the ages of the items before
// it. Adding an item moves the previous last one from the first group to the second.
TEST_F(SimpleControls, IconsAgeThroughTheirStates) {
  C_IconList icons;
  icons.SetupSimple(8, 0);
  icons.AddItem(10, 10, 1, 100);
  EXPECT_EQ(icons.GetFirst()->state, 0);
  icons.AddItem(20, 10, 2, 100);
  EXPECT_EQ(icons.GetFirst()->state, 4) << "no longer the last";
  struct Case {
    int32_t now;
    // Both items were added at time 100, so the ages are 10, 16, 31, 46, 60 and 61. An age of 60
    // still shows state 7; at 61 both are gone, the last one included.
    int state;  // -1: gone
  } const cases[] = {{110, 4}, {116, 5}, {131, 6}, {146, 7}, {160, 7}, {161, -1}};
  for (const Case& c : cases) {
    icons.Age(c.now);
    if (c.state < 0) {
      EXPECT_EQ(icons.GetFirst(), nullptr) << c.now;
    } else {
      // With one item left, first and last would be the same and the two state checks would
      // contradict each other.
      ASSERT_NE(icons.GetFirst(), icons.GetLast());
      EXPECT_EQ(icons.GetFirst()->state, c.state) << c.now;
      EXPECT_EQ(icons.GetLast()->state, 0) << "the last item keeps its blink state";
    }
  }
  // The list is empty by now, so this item is the last one and starts at 0; Blink then wraps from
  // 3 back to 0.
  icons.AddItem(1, 1, 0, 200);
  for (const int expected : {1, 2, 3, 0}) {
    icons.Blink();
    EXPECT_EQ(icons.GetLast()->state, expected);
  }
  icons.Cleanup();
}

// These keep their values from one test to the next within a process, which is why the later test
// sets g_draw to 0 before it counts.
int g_timer = 0, g_draw = 0;
void Timer(int32_t, int16_t event, C_Base* control) {
  EXPECT_EQ(event, C_TYPE_TIMER);
  ++g_timer;
  control->SetReady(1);
}
void DrawIt(int32_t, int16_t, C_Base*) { ++g_draw; }

// A timed custom control at (10, 10), 20 x 20, in the window, counting its ticks and draws.
C_Custom* TimedCustom(C_Window* window) {
  auto* custom = new C_Custom();
  custom->Setup(9, 0);
  custom->SetXYWH(10, 10, 20, 20);
  custom->SetTimerCallback(Timer);
  custom->SetDrawCallback(DrawIt);
  window->AddControl(custom);
  return custom;
}

TEST_F(SimpleControls, ACustomTimerControlIsDrawnOncePerTick) {
  C_Custom* custom = TimedCustom(listed.window.get());
  EXPECT_EQ(custom->TimerUpdate(), 1);
  custom->Draw(nullptr, &kAll);
  custom->Draw(nullptr, &kAll);
  EXPECT_EQ(g_draw, 1) << "drawn, then not ready until the next tick";
  custom->TimerUpdate();
  // The control ends at (30, 30). The first rect shares just that corner, while the second starts
  // one column beyond it.
  const platform::Rect touching{30, 30, 40, 40}, apart{31, 10, 40, 20};
  custom->Draw(nullptr, &apart);
  EXPECT_EQ(g_draw, 1);
  custom->TimerUpdate();
  custom->Draw(nullptr, &touching);
  EXPECT_EQ(g_draw, 2) << "edges included";
  EXPECT_EQ(g_timer, 3);
}

// A window with two pending rects, the first elsewhere (a text changed under a 3D view): the
// control is drawn for the second, in the same pass.
TEST_F(SimpleControls, ACustomControlIsDrawnForTheRectOverItAfterOneElsewhere) {
  C_Custom* custom = TimedCustom(listed.window.get());
  g_draw = 0;
  custom->TimerUpdate();
  const platform::Rect elsewhere{100, 60, 150, 80}, over{0, 0, 40, 40};
  // One tick serves both draws: a rect that misses the control must leave it ready, or the second
  // Draw would be skipped.
  custom->Draw(nullptr, &elsewhere);
  custom->Draw(nullptr, &over);
  EXPECT_EQ(g_draw, 1);
}

TEST_F(SimpleControls, HighOverlayValuesShowTheStrongestTint) {
  TestImage image(4, 2, std::vector<uint8_t>{0, 1, 2, 3, 0, 1, 2, 3},
                  std::vector<uint16_t>{0x0000, 0xF800, 0x07E0, 0x001F}, false);
  auto* stretched = new C_StretchImage();
  stretched->SetImage(image.get());
  stretched->SetFlagBitOn(C_BIT_REMOVE);
  listed.window->AddControl(stretched);
  stretched->AllocOverlay();
  ASSERT_NE(stretched->GetOverlay(), nullptr);
  stretched->BuildShades(0xFFFFFF);
  // Table 0 is the image's own palette, compared by address, not a copy of it.
  EXPECT_EQ(stretched->GetShade(0), image->GetPalette());
  // Table 1 is 90 % palette and 10 % white; table 9 10 % and 90 %.
  EXPECT_EQ(stretched->GetShade(1)[0], UIColor::Pixel(3, 3, 3));
  EXPECT_EQ(stretched->GetShade(9)[0], UIColor::Pixel(27, 27, 27));
  // Red has 31 in its first part: 10 % is 3.1, cut to 3, and 90 % of white is 27.9, cut to 27, so
  // the sum is 30. Adding before cutting would give 31.
  EXPECT_EQ(stretched->GetShade(9)[1], UIColor::Pixel(3 + 27, 27, 27)) << "each part cut down first";
  // Tables from 10 up hold the same colours as table 9, so a high overlay value still finds a
  // usable table.
  for (int n = 10; n < C_StretchImage::kShadeTables; ++n) {
    ASSERT_NE(stretched->GetShade(n), nullptr);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(stretched->GetShade(n)[i], stretched->GetShade(9)[i]) << n;
  }
}

}  // namespace
