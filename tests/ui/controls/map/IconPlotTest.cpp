// The icon plot: images centred on their points, items outside the count or the images ignored.
#include <gtest/gtest.h>

#include "MapFixture.h"
#include "ui/controls/map/C_IconPlot.h"
#include "ui/toolkit/O_Output.h"

namespace {

class IconPlots : public MapFixture {};

}  // namespace

TEST_F(IconPlots, ImagesCentredOnTheirPoints) {
  auto* plot = Own(new C_IconPlot);
  plot->Setup(904, 0, 2);
  plot->imageIDs[3] = small;
  plot->SetItem(0, 3, 50, 40);
  plot->SetItem(2, 3, 10, 10);  // outside the count
  plot->SetItem(1, 8, 10, 10);  // outside the images
  EXPECT_EQ(plot->GetItem(1)->Ready(), false);
  plot->SetReady(1);
  listed.window->AddControl(plot);
  plot->Draw(surface.get(), nullptr);
  const uint16_t green = UI_RGBTo16(kGreen);
  EXPECT_EQ(surface.At(48, 38), green);
  EXPECT_EQ(surface.At(51, 41), green);
  EXPECT_EQ(surface.Count(green), 16);
}
