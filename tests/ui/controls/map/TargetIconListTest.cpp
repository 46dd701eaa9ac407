// The target-icon layer: icons of the map's lists held by reference, hit tests taking the owner's
// menu, the label order, and icons that leave their list.
#include <gtest/gtest.h>

#include "MapFixture.h"
#include "ui/controls/map/C_MapIcon.h"
#include "ui/controls/map/C_TargetIconList.h"

namespace {

// The icon list owns the entries and the layer refers to them. Both sit in the same window, and
// the layer gets no menu, so a menu it reports must come from the owner of the icon it hit.
class TargetLayers : public MapFixture {
 protected:
  void SetUp() override {
    MapFixture::SetUp();
    icons = Own(new C_MapIcon);
    icons->Setup(900, 0);
    icons->SetAllImageSets(kIconFile, 0, 0, 0);
    icons->SetMenu(4711);
    listed.window->AddControl(icons);
    layer = Own(new C_TargetIconList);
    layer->Setup(901, 0);
    listed.window->AddControl(layer);
  }
  MapIconEntry* Add(int32_t id, float x, float y, int32_t number = 0) {
    return icons->AddIconToList(id, 1, icon, x, y, 0, "T", number, 0, 0, 0, 0, 0);
  }

  C_MapIcon* icons = nullptr;
  C_TargetIconList* layer = nullptr;
};

}  // namespace

TEST_F(TargetLayers, TargetLayerHoldsIconsByReference) {
  MapIconEntry* target = Add(1, 30, 30);
  layer->AddIcon(target);
  // Adding the same entry again must not give it a second place in the layer.
  layer->AddIcon(target);
  EXPECT_EQ(layer->FindIcon(1), target) << "one entry per ID";
  EXPECT_EQ(layer->FindHotSpot(30, 30), 901);
  EXPECT_EQ(layer->GetLastItem(), target);
  EXPECT_EQ(layer->GetMenu(), 4711) << "the owner's pop-up menu";
  // The icon at (30, 30) covers columns 25 to 34 and rows 27 to 32; x 35 is the first column past
  // it.
  EXPECT_EQ(layer->FindHotSpot(25, 27), 901) << "left and top edges inside";
  EXPECT_EQ(layer->FindHotSpot(35, 30), 0) << "right edge outside";

  layer->Cleanup();
  EXPECT_EQ(icons->FindIcon(1), target) << "cleaning the layer up frees nothing";
  layer->Setup(901, 0);
  EXPECT_EQ(layer->GetMenu(), 0);
}

TEST_F(TargetLayers, AnIconRemovedBetweenTwoDrawsLeavesTheLayer) {
  layer->AddIcon(Add(1, 30, 30));
  layer->AddIcon(Add(2, 80, 30));
  layer->Draw(surface.get(), nullptr);
  EXPECT_EQ(surface.At(30, 30), UI_RGBTo16(kRed));
  // Removal frees the entry, so it must reach the layer as well as the list. The second icon
  // stays, which shows that one pointer is dropped and the layer is not emptied.
  icons->RemoveIcon(1);
  EXPECT_EQ(layer->FindIcon(1), nullptr);
  surface = MemorySurface(200, 100);
  layer->Draw(surface.get(), nullptr);  // the sanitizer catches a read of the freed icon
  EXPECT_EQ(surface.At(30, 30), 0);
  EXPECT_EQ(surface.At(80, 30), UI_RGBTo16(kRed));

  // Cleaning up the whole list has to do the same for each entry the layer still points to.
  icons->Cleanup();
  EXPECT_EQ(layer->FindIcon(2), nullptr) << "a list cleaned up leaves the layer too";
  surface = MemorySurface(200, 100);
  layer->Draw(surface.get(), nullptr);
  EXPECT_EQ(surface.Count(UI_RGBTo16(kRed)), 0);
}

TEST_F(TargetLayers, TargetLayerLabelsFollowTheListsRules) {
  layer->AddIcon(Add(1, 30, 30));      // a name and no numbers: the name is drawn
  layer->AddIcon(Add(2, 100, 30, 5));  // a number: the name is not drawn
  const uint16_t label = UI_RGBTo16(0xF0F0F0);
  layer->Draw(surface.get(), nullptr);
  EXPECT_EQ(surface.At(26, 39), label);
  EXPECT_NE(surface.At(96, 39), label);
  // The number ends 9 left of the icon's centre, at 91, and is 11 wide, so column 82 falls inside
  // it.
  EXPECT_EQ(surface.At(82, 27), label) << "the left number";
  layer->SetFlagBitOn(C_BIT_NOLABEL);
  surface = MemorySurface(200, 100);
  layer->Draw(surface.get(), nullptr);
  EXPECT_EQ(surface.Count(label), 0);
  // 2 x 60 pixels: the images are complete and no label is left over them.
  EXPECT_EQ(surface.Count(UI_RGBTo16(kRed)), 120);
}
