/*
 * Checks the arithmetic of the map's view: which rectangle of the picture is shown after zooming,
 * scrolling and centring, and how that rectangle sets the picture's output, the overlay scale and
 * the window's client origin. A test opens a map on a picture of known size, applies steps and
 * compares the result with values worked out by hand. The view keeps the client area's
 * proportions, is held inside the picture and ignores requests it cannot meet.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MapFixture.h"
#include "ui/controls/C_StretchImage.h"
#include "ui/controls/map/C_Waypoint.h"
#include "ui/toolkit/C_Window.h"
#include "ui/toolkit/O_Output.h"

namespace {

// What the view steps do to a 1024 x 512 picture in a 200 x 100 client area (aspect 0.5).
struct ViewCase {
  std::string what;
  // A plain function pointer is enough, since the lambdas in the table capture nothing.
  void (*step)(C_Map& map);
  platform::Rect shown;
  float centreX, centreY;
};

TEST_F(MapTest, ViewStepsKeepTheShownRectangleInsideThePicture) {
  const std::vector<ViewCase> cases = {
      {"level 1 shows the whole width, centred", [](C_Map& m) { m.SetZoomLevel(1); }, {0, 0, 1024, 512}, 512, 256},
      {"level 4 about the centre", [](C_Map& m) { m.SetZoomLevel(4); }, {384, 192, 640, 320}, 512, 256},
      {"a centre near the right edge is pulled in",
       [](C_Map& m) {
         // Level 4 shows 1024 / 4 = 256 pixels by 128. Centred on 1020 the right edge would be
         // 1148, so the view moves back to 768..1024 and the centre becomes 896.
         m.SetZoomLevel(4);
         m.CenterAt(1020, 256);
       },
       {768, 192, 1024, 320}, 896, 256},
      {"a centre beyond the picture is held at its last pixel",
       [](C_Map& m) {
         m.SetZoomLevel(4);
         m.CenterAt(5000, -7);
       },
       {768, 0, 1024, 128}, 896, 64},
      {"scroll by client pixels: 256 shown over 200",
       [](C_Map& m) {
         // One client pixel is 256 / 200 = 1.28 picture pixels, so the centre moves by 25.6 and
         // 12.8. The centre keeps its fraction; the rectangle's edges are rounded, 409.6 to 410.
         m.SetZoomLevel(4);
         m.Scroll(20, 10);
       },
       {410, 205, 666, 333}, 537.6f, 268.8f},
      {"zoom to an area (feet: north 300000..500000, east 164000..492000)",
       [](C_Map& m) { m.ZoomToArea(300000, 164000, 500000, 492000); }, {36, 186, 364, 350}, 200, 268},
      {"an area with a negative bound changes nothing",
       [](C_Map& m) {
         m.SetZoomLevel(4);
         m.ZoomToArea(-1, 164000, 500000, 492000);
       },
       {384, 192, 640, 320}, 512, 256},
      {"levels outside 1..32 are ignored",
       [](C_Map& m) {
         m.SetZoomLevel(4);
         m.SetZoomLevel(33);
         m.SetZoomLevel(0);
       },
       {384, 192, 640, 320}, 512, 256},
  };
  for (const ViewCase& c : cases) {
    // Every case gets a new map, so no zoom or centre carries over from the one before.
    Open(1024, 512);
    c.step(*map);
    EXPECT_EQ(map->Shown(), c.shown) << c.what;
    EXPECT_FLOAT_EQ(map->CenterX(), c.centreX) << c.what;
    EXPECT_FLOAT_EQ(map->CenterY(), c.centreY) << c.what;
    map.reset();
  }
}

TEST_F(MapTest, ThePictureAndTheClientOriginFollowTheView) {
  Open(1024, 512);
  map->SetZoomLevel(4);
  const O_Output* output = map->Picture()->GetOutput();
  EXPECT_EQ(output->GetViewRect(), (platform::Rect{384, 192, 640, 320}));
  EXPECT_EQ(output->GetDestRect(), (platform::Rect{10, 20, 210, 120}));
  // Picture pixels per client pixel in thousandths: 256 over 200 is 1280.
  EXPECT_EQ(output->GetScale(), 256 * 1000 / 200);
  EXPECT_FLOAT_EQ(map->ScreenScale(), 200.0f / (256.0f * C_Map::kFeetPerPixel));
  // The icons' client origin puts picture pixel (384, 192) at the client area's corner.
  EXPECT_EQ(listed.window->ClientOriginX(0), 10 - static_cast<int16_t>(384.0f * map->ScreenScale() * C_Map::kFeetPerPixel));
  EXPECT_EQ(listed.window->ClientOriginY(0), 20 - static_cast<int16_t>(192.0f * map->ScreenScale() * C_Map::kFeetPerPixel));
  EXPECT_FLOAT_EQ(map->GetTeam(3).flights->lists[2]->GetScale(), map->ScreenScale()) << "every list takes the scale";
  EXPECT_FLOAT_EQ(map->CurrentWaypoints()->GetScaleFactor(), map->ScreenScale());
}

TEST_F(MapTest, RepeatedZoomingStopsAtAThirtySecondAndAtTheWholeWidth) {
  Open(1024, 512);
  EXPECT_EQ(map->MinimumWidth(), 32);
  EXPECT_EQ(map->ZoomStep(), (1024 - 32) / 64);
  int32_t last = map->ZoomWidth();
  for (int i = 0; i < 200; ++i) {
    map->ZoomIn();
    // Not strictly less, because the width stays at 32 once the limit is reached.
    EXPECT_LE(map->ZoomWidth(), last);
    last = map->ZoomWidth();
  }
  EXPECT_EQ(map->ZoomWidth(), 32);
  for (int i = 0; i < 200; ++i) map->ZoomOut();
  EXPECT_EQ(map->ZoomWidth(), 1024);
  map->ZoomIn();
  // From the whole width the first step takes 1024 / 64 = 16 and the fixed step of 992 / 64, cut
  // to 15, leaving 993.
  EXPECT_EQ(map->ZoomWidth(), 1024 - 16 - 15) << "a 64th and a step";
}

TEST_F(MapTest, ANarrowPictureOrAClientWithoutWidthDividesByNothing) {
  Open(16, 8);
  EXPECT_EQ(map->MinimumWidth(), 1) << "a picture narrower than 32 pixels";
  // 16 / 32 is 0 in whole numbers; the width is held at 1 because the scale divides by it.
  map->SetZoomLevel(32);
  EXPECT_EQ(map->ZoomWidth(), 1);
  EXPECT_GT(map->ScreenScale(), 0.0f);
  map->Scroll(3, 3);
  EXPECT_EQ(map->Shown().right - map->Shown().left, 1);
  map.reset();

  Open(1024, 512, 0, 100);
  const platform::Rect before = map->Shown();
  map->SetZoomLevel(4);
  map->Scroll(10, 10);
  map->CenterAt(100, 100);
  EXPECT_EQ(map->Shown(), before) << "a window without a client area keeps the view";
}

TEST_F(MapTest, WindowToMapTakesOffTheWindowAndTheClientOrigin) {
  Open(1024, 512);
  map->SetZoomLevel(4);
  int32_t x = 300, y = 200;
  map->WindowToMap(&x, &y);
  EXPECT_EQ(x, 300 - listed.window->GetX() - listed.window->ClientOriginX(0));
  EXPECT_EQ(y, 200 - listed.window->GetY() - listed.window->ClientOriginY(0));
}

TEST_F(MapTest, CentringOnAPositionTakesFeet) {
  Open(1024, 512);
  map->SetZoomLevel(4);
  // The centre falls in pixel 600, 250, so the 256 x 128 view starts at 600 - 128 = 472 and 250 -
  // 64 = 186.
  map->CenterOnPosition(600.5f * C_Map::kFeetPerPixel, 250.5f * C_Map::kFeetPerPixel);
  EXPECT_EQ(map->Shown(), (platform::Rect{472, 186, 728, 314}));
}

}  // namespace
