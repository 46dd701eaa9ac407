// The map's layers and small controls: the target-icon layer, the bullseye, the panner, the icon
// plot, and the roster rows of the dogfight screen.
#include <gtest/gtest.h>

#include <vector>

#include "MapFixture.h"
#include "ui/controls/RosterItems.h"
#include "ui/controls/map/C_BullsEye.h"
#include "ui/controls/map/C_IconPlot.h"
#include "ui/controls/map/C_MapIcon.h"
#include "ui/controls/map/C_MapPanner.h"
#include "ui/controls/map/C_TargetIconList.h"
#include "ui/toolkit/C_DragInfo.h"
#include "ui/toolkit/O_Output.h"

namespace {

std::vector<int32_t> g_heard;
// Besides the ID and event, a panner's movement is recorded, and it has to be read inside the
// callback: the values describe the current step and are 0 again after the release.
void Heard(int32_t id, int16_t event, C_Base* control) {
  g_heard.push_back(id);
  g_heard.push_back(event);
  if (auto* panner = dynamic_cast<C_MapPanner*>(control); panner != nullptr && event == C_TYPE_MOUSEMOVE) {
    g_heard.push_back(panner->GetHorzMove());
    g_heard.push_back(panner->GetVertMove());
  }
}

// Two controls share one window: an icon list, ID 900, that owns the entries, and a target layer,
// ID 901, that points to them. The list's menu 4711 is there for the layer to pick up, since the
// layer is given none of its own.
class Layers : public MapFixture {
 protected:
  void SetUp() override {
    MapFixture::SetUp();
    g_heard.clear();
    icons = Own(new C_MapIcon);
    icons->Setup(900, 0);
    icons->SetAllImageSets(kIconFile, 0, 0, 0);
    icons->SetMenu(4711);
    listed.window->AddControl(icons);
    layer = Own(new C_TargetIconList);
    layer->Setup(901, 0);
    listed.window->AddControl(layer);
  }
  void TearDown() override {
    MapFixture::TearDown();
  }
  MapIconEntry* Add(int32_t id, float x, float y, int32_t number = 0) {
    return icons->AddIconToList(id, 1, icon, x, y, 0, "T", number, 0, 0, 0, 0, 0);
  }

  C_MapIcon* icons = nullptr;
  C_TargetIconList* layer = nullptr;
};

}  // namespace

TEST_F(Layers, TargetLayerHoldsIconsByReference) {
  MapIconEntry* target = Add(1, 30, 30);
  layer->AddIcon(target);
  layer->AddIcon(target);
  EXPECT_EQ(layer->FindIcon(1), target) << "one entry per ID";
  // A hit returns the layer's ID, 901, and not the icon's. Which icon was hit has to be asked
  // through GetLastItem, and the same hit brings in the menu of the list that owns the icon.
  EXPECT_EQ(layer->FindHotSpot(30, 30), 901);
  EXPECT_EQ(layer->GetLastItem(), target);
  EXPECT_EQ(layer->GetMenu(), 4711) << "the owner's pop-up menu";
  EXPECT_EQ(layer->FindHotSpot(25, 27), 901) << "left and top edges inside";
  EXPECT_EQ(layer->FindHotSpot(35, 30), 0) << "right edge outside";

  layer->Cleanup();
  EXPECT_EQ(icons->FindIcon(1), target) << "cleaning the layer up frees nothing";
  // Setup also forgets the menu taken from the earlier hit, so a menu does not outlast the icons
  // it came from.
  layer->Setup(901, 0);
  EXPECT_EQ(layer->GetMenu(), 0);
}

TEST_F(Layers, AnIconRemovedBetweenTwoDrawsLeavesTheLayer) {
  layer->AddIcon(Add(1, 30, 30));
  layer->AddIcon(Add(2, 80, 30));
  layer->Draw(surface.get(), nullptr);
  EXPECT_EQ(surface.At(30, 30), UI_RGBTo16(kRed));
  // The entry belongs to the icon list and is freed here. The layer must lose its pointer in the
  // same step, before its next Draw or hit test.
  icons->RemoveIcon(1);
  EXPECT_EQ(layer->FindIcon(1), nullptr);
  // A fresh surface, as the red pixels of the first draw would otherwise still be there.
  surface = MemorySurface(200, 100);
  layer->Draw(surface.get(), nullptr);  // the sanitizer catches a read of the freed icon
  EXPECT_EQ(surface.At(30, 30), 0);
  EXPECT_EQ(surface.At(80, 30), UI_RGBTo16(kRed));

  icons->Cleanup();
  EXPECT_EQ(layer->FindIcon(2), nullptr) << "a list cleaned up leaves the layer too";
  surface = MemorySurface(200, 100);
  layer->Draw(surface.get(), nullptr);
  EXPECT_EQ(surface.Count(UI_RGBTo16(kRed)), 0);
}

TEST_F(Layers, TargetLayerLabelsFollowTheListsRules) {
  layer->AddIcon(Add(1, 30, 30));      // a name and no numbers: the name is drawn
  layer->AddIcon(Add(2, 100, 30, 5));  // a number: the name is not drawn
  const uint16_t label = UI_RGBTo16(0xF0F0F0);
  layer->Draw(surface.get(), nullptr);
  // The one-letter name is 11 wide and centred on x 30, so it covers columns 25 to 35 from row 38
  // on. At the second icon it would cover 95 to 105, where column 96 must stay free.
  EXPECT_EQ(surface.At(26, 39), label);
  EXPECT_NE(surface.At(96, 39), label);
  // The number's right end is at 100 - 9 = 91 and it is 11 wide, so column 82 is inside it. Its
  // top row is 30 - 3 = 27.
  EXPECT_EQ(surface.At(82, 27), label) << "the left number";
  layer->SetFlagBitOn(C_BIT_NOLABEL);
  surface = MemorySurface(200, 100);
  layer->Draw(surface.get(), nullptr);
  EXPECT_EQ(surface.Count(label), 0);
  // Two images of 60 pixels each, with nothing drawn over them.
  EXPECT_EQ(surface.Count(UI_RGBTo16(kRed)), 120);
}

TEST_F(Layers, BullsEyeSizeAndRings) {
  auto* bulls = Own(new C_BullsEye);
  bulls->Setup(902, 0);
  bulls->SetColor(kGreen);
  listed.window->AddControl(bulls);
  struct Case {
    float scale;
    int32_t size;
  };
  // Above a scale of about 0.0284 the spoke no longer fits 16 bits: it is held at 32767.
  for (const Case& c : {Case{0.001f, 2308}, Case{0.02f, 46178}, Case{0.05f, 65534}, Case{3.0f, 65534}}) {
    bulls->SetScale(c.scale);
    EXPECT_EQ(bulls->GetW(), c.size) << c.scale;
    EXPECT_EQ(bulls->GetH(), c.size) << c.scale;
  }
  // A small scale brings the centre onto the 200 x 100 surface: 1000000 x 0.0001 = 100 and 500000
  // x 0.0001 = 50.
  bulls->SetScale(0.0001f);
  bulls->SetWorldPos(1000000.0f, 500000.0f);
  EXPECT_EQ(bulls->GetX(), 100);
  EXPECT_EQ(bulls->GetY(), 50);
  bulls->Draw(surface.get(), nullptr);
  const uint16_t green = UI_RGBTo16(kGreen);
  // The outer ring (radius 109) lies off the window; the first (18.2) crosses the horizontal spoke.
  EXPECT_EQ(surface.At(100 + 18, 50), green);
  EXPECT_EQ(surface.At(100 - 36, 50), green) << "the 60-mile ring";
  EXPECT_EQ(surface.At(100, 50 - 45), green) << "the vertical spoke";
  bulls->SetScale(0.05f);
  bulls->Draw(surface.get(), nullptr);  // spokes past 16 bits are held there, never undefined
}

TEST_F(Layers, PannerReportsEachStepsMovement) {
  auto* panner = new C_MapPanner;  // C_BIT_REMOVE: the window frees it
  panner->Setup(903, 0);
  panner->SetXYWH(0, 0, 200, 100);
  panner->SetCallback(Heard);
  listed.window->AddControl(panner);
  EXPECT_EQ(panner->GetFlags(), C_MapPanner::kDefaultFlags);
  // Unlike an icon's, the panner's right and bottom edges count as inside: x 200 hits with a width
  // of 200, and 201 does not.
  EXPECT_EQ(panner->FindHotSpot(200, 100), 903) << "all four edges inside";
  EXPECT_EQ(panner->FindHotSpot(201, 50), 0);

  C_DragInfo drag;
  drag.mouseX = 50;
  drag.mouseY = 50;
  panner->GetItemXY(903, &drag.itemX, &drag.itemY);
  // Each step is measured from the previous pointer position and not from the press: 53 - 50 = 3,
  // then 56 - 53 = 3 and 48 - 50 = -2. Measured from the press, the second step would read 6.
  EXPECT_EQ(panner->Drag(&drag, 53, 50, listed.window.get()), 1);
  EXPECT_EQ(panner->Drag(&drag, 56, 48, listed.window.get()), 1);
  EXPECT_EQ(panner->IsDragging(), 1);
  // The release comes last because it ends the drag and sets both movements back to 0. Wheel and
  // middle-button events reach the callback with no movement attached.
  for (const int16_t event : {C_TYPE_WHEELUP, C_TYPE_WHEELDOWN, C_TYPE_MMOUSEDOWN, C_TYPE_LMOUSEUP}) {
    EXPECT_EQ(panner->Process(903, event), 1);
  }
  EXPECT_EQ(g_heard, (std::vector<int32_t>{903, C_TYPE_MOUSEMOVE, 3, 0, 903, C_TYPE_MOUSEMOVE, 3, -2, 903,
                                           C_TYPE_WHEELUP, 903, C_TYPE_WHEELDOWN, 903, C_TYPE_MMOUSEDOWN, 903,
                                           C_TYPE_LMOUSEUP}));
  EXPECT_EQ(panner->IsDragging(), 0);
  EXPECT_EQ(panner->GetHorzMove(), 0);
  EXPECT_EQ(panner->GetVertMove(), 0);
  panner->Cleanup();
  EXPECT_EQ(panner->Process(903, C_TYPE_LMOUSEUP), 0) << "not ready after clean-up";
}

TEST_F(Layers, IconPlotCentresItsImages) {
  auto* plot = Own(new C_IconPlot);
  // Two items, so indexes 0 and 1 are valid. The image slot is chosen separately: item 0 uses slot
  // 3, filled just before.
  plot->Setup(904, 0, 2);
  plot->imageIDs[3] = small;
  plot->SetItem(0, 3, 50, 40);
  // Both calls must be dropped without a write. If either were accepted, item 1 would be ready or
  // more than 16 pixels would be green.
  plot->SetItem(2, 3, 10, 10);  // outside the count
  plot->SetItem(1, 8, 10, 10);  // outside the images
  EXPECT_EQ(plot->GetItem(1)->Ready(), false);
  plot->SetReady(1);
  listed.window->AddControl(plot);
  plot->Draw(surface.get(), nullptr);
  const uint16_t green = UI_RGBTo16(kGreen);
  // The 4 x 4 image centred on (50, 40) begins at 50 - 2 = 48 and 40 - 2 = 38 and ends at (51,
  // 41).
  EXPECT_EQ(surface.At(48, 38), green);
  EXPECT_EQ(surface.At(51, 41), green);
  EXPECT_EQ(surface.Count(green), 16);
}

TEST_F(Layers, RosterRows) {
  auto* pilot = new C_PilotItem;
  pilot->Setup(905, 0);
  pilot->SetText(4, 2, "Viper");
  auto* flight = new C_RosterFlightItem;
  flight->Setup(906, 0);
  flight->SetIcon(0, 0, images.GetImage(small), images.GetImage(icon));
  flight->SetText1(20, 0, "Ab");
  flight->SetText2(20, 8, "Abc");
  EXPECT_EQ(pilot->GetClassCode(), 0x4019);
  EXPECT_EQ(flight->GetClassCode(), 0x4024);
  listed.window->AddControl(pilot);
  listed.window->AddControl(flight);
  // A text of n letters is 10n + 1 wide here: 51 for "Viper", 31 for "Abc". The flight row takes
  // its width from the longer of its two texts and its height from the lower one.
  EXPECT_EQ(pilot->GetW(), 4 + 51) << "text x + its width";
  EXPECT_EQ(pilot->GetH(), 2 + kTestFontHeight + 2);
  EXPECT_EQ(flight->GetW(), 20 + 31);
  EXPECT_EQ(flight->GetH(), 8 + kTestFontHeight + 2);
  struct Case {
    int16_t given, state;
    uint32_t colour;
  };
  // Only the lowest bit of the given state counts, so 3 acts as 1 and 2 as 0. The text colour and
  // the icon must follow the stored state, not the given one.
  for (const Case& c : {Case{0, 0, 0xFFFFFF}, Case{1, 1, 0x00FF00}, Case{3, 1, 0x00FF00}, Case{2, 0, 0xFFFFFF}}) {
    pilot->SetState(c.given);
    flight->SetState(c.given);
    EXPECT_EQ(pilot->GetState(), c.state) << c.given;
    EXPECT_EQ(pilot->GetOutput(0)->GetFgColor(), c.colour) << c.given;
    EXPECT_EQ(flight->GetOutput(C_RosterFlightItem::kText2)->GetFgColor(), c.colour) << c.given;
    EXPECT_EQ(flight->GetOutput(C_RosterFlightItem::kIcon)->GetImage(), flight->GetIcon(c.state)) << c.given;
  }
  pilot->SetXY(10, 20);
  EXPECT_EQ(pilot->FindHotSpot(10, 20), 905);
  EXPECT_EQ(pilot->FindHotSpot(10 + pilot->GetW(), 20 + pilot->GetH()), 905) << "edges included";
  EXPECT_EQ(pilot->FindHotSpot(11 + pilot->GetW(), 20), 0);
}
