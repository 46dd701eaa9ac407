// The route control: placing items by scale type, the profile scales' round trip, drags and the
// leg labels they update, hidden items and their lines, and a route drawn next to ImageMagick's.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "MapFixture.h"
#include "TempFolder.h"
#include "ui/controls/map/C_Waypoint.h"
#include "ui/toolkit/C_Button.h"
#include "ui/toolkit/C_DragInfo.h"
#include "ui/toolkit/O_Output.h"

namespace {

// Added to a point's ID, this gives the ID of the label for the leg that ends at that point.
constexpr int32_t kLabel = WaypointItem::kLabelBit;

std::vector<int32_t> g_moved;
// Other events are dropped, so the list holds one ID for each reported move.
void Moved(int32_t id, int16_t event, C_Base*) {
  if (event == C_TYPE_MOUSEMOVE) g_moved.push_back(id);
}

// The tests use a 400 x 300 window of their own and a route that can be dragged in both
// directions. Tests of altitude profiles make a second control with C_TYPE_DRAGY, which moves up
// and down only.
class MapWaypoints : public MapFixture {
 protected:
  void SetUp() override {
    MapFixture::SetUp();
    g_moved.clear();
    route = Make(C_TYPE_DRAGXY);
  }
  // The base fixture does not know this window, so its controls are detached here before the base
  // clean-up runs.
  void TearDown() override {
    big.window->Cleanup();
    MapFixture::TearDown();
  }
  C_Waypoint* Make(int16_t type) {
    C_Waypoint* control = Own(new C_Waypoint);
    // The ID is built from the number of owned controls, so a second control in the same test gets
    // another one.
    control->Setup(5555000 + static_cast<int32_t>(owned.size()), type);
    control->SetFlagBitOn(C_BIT_DRAGABLE);
    control->SetCallback(Moved);
    big.window->AddControl(control);
    return control;
  }
  WaypointItem* Point(C_Waypoint* control, int32_t id, float x, float y, int32_t dragable = 1) {
    // The three images stand for the states 0, 1 and 2. C_BIT_USELINE is what lets Draw join the
    // item to its neighbour with a line.
    WaypointItem* item = control->AddWaypoint(id, 0, icon, icon, small, x, y, dragable);
    item->Flags |= C_BIT_USELINE;
    return item;
  }
  // A drag from the item's place by (dx, dy) on the screen.
  int DragBy(C_Waypoint* control, int32_t id, int32_t dx, int32_t dy) {
    const WaypointItem* item = control->FindID(id);
    // The hit test also selects the item that Drag will move. It gives -1 when another item lies
    // on top or the item is hidden, which keeps that case apart from the 0 of a refused drag.
    if (control->FindHotSpot(item->x, item->y) != id) return -1;
    C_DragInfo drag;
    control->GetItemXY(id, &drag.itemX, &drag.itemY);
    // The pointer is put 7 off the item to show that the distance moved counts and not the
    // pointer's own place.
    drag.mouseX = drag.itemX + 7;
    drag.mouseY = drag.itemY + 7;
    return control->Drag(&drag, drag.mouseX + dx, drag.mouseY + dy, big.window.get());
  }
  static std::string LabelOf(const C_Waypoint* control, int32_t id) {
    const char* text = control->FindID(id)->Icon->GetLabel(0);
    // A std::string must not be built from a null pointer, so a missing label becomes an empty
    // text.
    return text != nullptr ? text : "";
  }

  ListedWindow big{400, 300};
  C_Waypoint* route = nullptr;
};

}  // namespace

TEST_F(MapWaypoints, ScreenPositionsByScaleType) {
  C_Waypoint* profile = Make(C_TYPE_DRAGY);
  profile->SetYBase(200.0f);
  profile->SetScaleType(C_Waypoint::kLogAltitude);
  struct Case {
    int16_t type;
    float worldY;
    int16_t y;
  };
  // Altitudes are negative upwards and the base is at y 200. The linear scale takes 100 units per
  // pixel, so -5000 gives 200 - 50 = 150, and -1.0e7 would give -99800 without the limit.
  const Case cases[] = {
      {C_Waypoint::kLogAltitude, -10000.0f, 140},  // 200 - 86.559 x ln 2, truncated
      {C_Waypoint::kLogAltitude, 0.0f, 200},
      {C_Waypoint::kLogAltitude, 10000.0f, 200},  // a positive altitude is taken as 0: no log of 0
      {C_Waypoint::kLogAltitude, 25000.0f, 200},
      {C_Waypoint::kLinearAltitude, -5000.0f, 150},
      {C_Waypoint::kLinearAltitude, -1.0e7f, -32768},  // held within 16 bits
      {C_Waypoint::kLinearAltitude, 1.0e7f, 32767},
  };
  int32_t id = 0;
  for (const Case& c : cases) {
    profile->SetScaleType(c.type);
    WaypointItem* item = profile->AddWaypoint(++id, 0, icon, icon, icon, 30.0f, c.worldY, 1);
    EXPECT_EQ(item->y, c.y) << c.type << " " << c.worldY;
    EXPECT_EQ(item->x, 30);
    EXPECT_EQ(item->Icon->GetX(), 25) << "the icon centred";
    // The item's y is held in 16 bits, but its icon lies 3 higher: for -32768 that is -32771, so
    // the icon needs the wider type.
    EXPECT_EQ(item->Icon->GetY(), c.y - 3);
  }
  // SetScaleType re-places y only; SetScaleFactor changes nothing on a profile.
  profile->SetScaleType(C_Waypoint::kLogAltitude);
  // Item 5 stood at 150 on the linear scale. From the same world altitude, -5000, the log scale
  // gives 200 - 86.559 x ln 1.5, about 164.9, cut off to 164.
  EXPECT_EQ(profile->FindID(5)->y, static_cast<int>(200 - 86.559 * std::log(1.5)));
  profile->SetScaleFactor(2.0f);
  EXPECT_EQ(profile->GetScaleFactor(), 1.0f);
  EXPECT_EQ(profile->FindID(1)->x, 30);

  WaypointItem* onMap = Point(route, 256, 1000.0f, -2000.0f);
  // On a map the factor applies to both axes: 1000 x 0.01 = 10 and -2000 x 0.01 = -20. A factor of
  // 0 or below is ignored.
  route->SetScaleFactor(0.01f);
  EXPECT_EQ(onMap->x, 10);
  EXPECT_EQ(onMap->y, -20);
  for (const float ignored : {0.0f, -1.0f}) {
    route->SetScaleFactor(ignored);
    EXPECT_EQ(route->GetScaleFactor(), 0.01f);
  }
}

TEST_F(MapWaypoints, LogProfileRoundTripWithinOnePixel) {
  C_Waypoint* profile = Make(C_TYPE_DRAGY);
  profile->SetYBase(200.0f);
  profile->SetScaleType(C_Waypoint::kLogAltitude);
  WaypointItem* item = profile->AddWaypoint(1, 0, icon, icon, icon, 50.0f, -1000.0f, 1);
  // The distance is taken from the item's present y, so a pixel lost in one round trip is made
  // good by the next drag and does not add up.
  for (int target = 20; target <= 200; target += 7) {
    ASSERT_EQ(DragBy(profile, 1, 0, target - item->y), 1) << target;
    ASSERT_EQ(item->y, target);
    EXPECT_LE(item->worldy, 0.0f);
    // Setting the same type again makes the control work out y from worldy. Both directions pass
    // through whole pixels, which is why a difference of 1 is allowed.
    profile->SetScaleType(C_Waypoint::kLogAltitude);  // back from the world position
    EXPECT_LE(std::abs(item->y - target), 1) << target << " " << item->worldy;
  }
}

TEST_F(MapWaypoints, DragCases) {
  C_Waypoint* profile = Make(C_TYPE_DRAGY);
  profile->SetYBase(200.0f);
  profile->SetScaleType(C_Waypoint::kLinearAltitude);
  WaypointItem* altitude = profile->AddWaypoint(1, 0, icon, icon, icon, 50.0f, -5000.0f, 1);
  ASSERT_EQ(altitude->y, 150);
  EXPECT_EQ(DragBy(profile, 1, 30, -20), 1);
  EXPECT_EQ(altitude->x, 50) << "a profile drag moves only y";
  EXPECT_EQ(altitude->y, 130);
  // (130 - 200) x 100 = -7000, the linear scale read backwards.
  EXPECT_FLOAT_EQ(altitude->worldy, -7000.0f);
  // The item follows the pointer to 220, but the altitude stops at 0. Choosing the log scale
  // afterwards places it from that altitude, back on the base line.
  EXPECT_EQ(DragBy(profile, 1, 0, 90), 1) << "pulled below the base";
  EXPECT_EQ(altitude->y, 220);
  EXPECT_EQ(altitude->worldy, 0.0f) << "never a positive altitude";
  profile->SetScaleType(C_Waypoint::kLogAltitude);
  EXPECT_EQ(DragBy(profile, 1, 0, 40), 1);
  EXPECT_EQ(altitude->worldy, 0.0f);
  EXPECT_EQ(profile->IsDragging(), 1);
  // Drag leaves the dragging state on; it is Drop that ends it.
  profile->Drop(nullptr, 0, 0, nullptr);
  EXPECT_EQ(profile->IsDragging(), 0);

  WaypointItem* point = Point(route, 300, 100.0f, 100.0f);
  ASSERT_EQ(route->FindHotSpot(100, 100), 300);
  C_DragInfo far;  // pressed far from the item: the move would leave the client area
  far.itemX = far.itemY = 100;
  far.mouseX = 10;
  far.mouseY = 290;
  // The pointer moves by (380, -280), which would take the item from (100, 100) to (480, -180).
  // The result is held at (400, 0), and the world position is taken from the held place.
  EXPECT_EQ(route->Drag(&far, 390, 10, big.window.get()), 1);
  EXPECT_EQ(point->x, 400) << "clamped to the client area (edges inside)";
  EXPECT_EQ(point->y, 0);
  EXPECT_FLOAT_EQ(point->worldx, 400.0f);
  EXPECT_EQ(g_moved, (std::vector<int32_t>{1, 1, 1, 300}));

  C_DragInfo drag;
  drag.mouseX = 10;
  EXPECT_EQ(route->Drag(&drag, 401, 50, big.window.get()), 0) << "a pointer outside the client area";
  WaypointItem* fixed = Point(route, 301, 50.0f, 50.0f, 0);
  EXPECT_EQ(DragBy(route, 301, 5, 5), 0) << "an item made without dragging";
  EXPECT_EQ(fixed->x, 50);
  // The control's own flag is needed as well as the item's; point 300 still has its flag and is
  // refused.
  route->SetFlagBitOff(C_BIT_DRAGABLE);
  EXPECT_EQ(DragBy(route, 300, -5, 0), 0);
}

TEST_F(MapWaypoints, LegLabelsOfADraggedPoint) {
  route->SetScaleFactor(0.001f);
  Point(route, 256, 20000.0f, 20000.0f);
  Point(route, 257, 60000.0f, 20000.0f);
  Point(route, 258, 60000.0f, 80000.0f);
  // Both labels start at (0, 0) and stay there until a change to one of their leg's points places
  // them. The label for the first leg carries the ID of its end, point 257.
  route->AddWaypoint(257 + kLabel, 0, small, small, small, 0, 0, 1);
  route->AddWaypoint(258 + kLabel, 0, small, small, small, 0, 0, 1);
  route->SetLabel(257 + kLabel, "a");
  route->SetLabel(258 + kLabel, "b");

  // At this scale 10 pixels are 10000 ft, so point 256 goes to y 30000. The length, about 41231
  // ft, is shown in nautical miles of 6076 ft: 6.8, padded to six characters.
  ASSERT_EQ(DragBy(route, 256, 0, 10), 1);  // the first point: only the next leg's label
  EXPECT_EQ(LabelOf(route, 257 + kLabel), "   6.8");  // sqrt(40000^2 + 10000^2) ft
  EXPECT_EQ(LabelOf(route, 258 + kLabel), "b");
  const WaypointItem* label = route->FindID(257 + kLabel);
  // Halfway between (20000, 30000) and (60000, 20000).
  EXPECT_FLOAT_EQ(label->worldx, 40000.0f) << "the midpoint of the leg";
  EXPECT_FLOAT_EQ(label->worldy, 25000.0f);
  EXPECT_EQ(label->x, 40);

  ASSERT_EQ(DragBy(route, 258 + kLabel, 5, 5), 1);  // a label: moved, nothing updated
  EXPECT_EQ(LabelOf(route, 258 + kLabel), "b");
  EXPECT_EQ(LabelOf(route, 257 + kLabel), "   6.8");

  // SetWPPos takes world coordinates and updates labels as a drag does: 44721 ft to the first
  // point is 7.4, and 30000 ft to the last is 4.9. It returns 1 for a real move and 0 for an
  // unchanged, unknown or hidden point.
  EXPECT_EQ(route->SetWPPos(257, 60000.0f, 50000.0f), 1);  // the middle point: both legs
  EXPECT_EQ(LabelOf(route, 257 + kLabel), "   7.4");
  EXPECT_EQ(LabelOf(route, 258 + kLabel), "   4.9");
  EXPECT_EQ(route->SetWPPos(257, 60000.0f, 50000.0f), 0) << "already there";
  EXPECT_EQ(route->SetWPPos(999, 1.0f, 1.0f), 0);
  route->FindID(257)->Flags |= C_BIT_INVISIBLE;
  EXPECT_EQ(route->SetWPPos(257, 61000.0f, 50000.0f), 0) << "hidden";
}

TEST_F(MapWaypoints, HiddenItemsAndTheirLines) {
  const uint32_t line = kGreen;
  Point(route, 1, 20, 20);
  Point(route, 2, 60, 20);
  Point(route, 3, 100, 20);
  Point(route, 4, 140, 20);
  for (int32_t id = 1; id <= 4; ++id) route->SetLineColor(id, line, line, line);
  // The line into an item belongs to that item and goes when it is hidden. The line from it
  // belongs to the next item, 3, so it is still drawn and starts at the hidden place.
  route->FindID(2)->Flags |= C_BIT_INVISIBLE;
  route->SetGroup(4, 9);  // another group: no line to it
  route->Draw(surface.get(), nullptr);
  const uint16_t green = UI_RGBTo16(line), red = UI_RGBTo16(kRed);
  EXPECT_NE(surface.At(40, 20), green) << "no line into the hidden item";
  EXPECT_EQ(surface.At(60, 20), green) << "its own icon is not drawn, the line from it is";
  EXPECT_EQ(surface.At(80, 20), green);
  EXPECT_NE(surface.At(120, 20), green) << "no line between groups";
  EXPECT_EQ(surface.At(20, 20), red);
  EXPECT_EQ(surface.At(140, 20), red);
  EXPECT_EQ(route->FindHotSpot(60, 20), 0) << "hidden items are not hit";
  EXPECT_EQ(route->FindHotSpot(100, 20), 3);
  // Item 5 overlaps item 3 at (100, 20) and was added after it.
  Point(route, 5, 102, 21);
  EXPECT_EQ(route->FindHotSpot(100, 20), 5) << "later items win";
  EXPECT_EQ(route->MouseOver(60, 20, nullptr), 0);
  EXPECT_EQ(route->MouseOver(140, 20, nullptr), 1);

  // Only item 4 is in this group. Erasing the whole list afterwards must also clear the pointer
  // GetLastItem returns, as its item is gone.
  route->EraseWaypointGroup(9);
  EXPECT_EQ(route->FindID(4), nullptr);
  EXPECT_NE(route->FindID(3), nullptr);
  route->EraseWaypointList();
  EXPECT_TRUE(route->Items().empty());
  EXPECT_EQ(route->GetLastItem(), nullptr);
}

TEST_F(MapWaypoints, ARouteMatchesImageMagicksLines) {
  Point(route, 1, 20, 20);
  Point(route, 2, 60, 20);
  Point(route, 3, 100, 60);
  for (int32_t id = 1; id <= 3; ++id) route->SetLineColor(id, kGreen, kBlue, kGreen);
  // The line into a point takes the colour of that point's state. Setting the group to 1 and then
  // point 2 back to 0 gives one green and one blue line, so each can be compared alone.
  route->SetGroupState(0, 1);  // every item in state 1: the blue lines
  EXPECT_EQ(route->FindID(2)->Icon->GetState(), 1);
  route->SetState(2, 0);  // the line into point 2 in state 0's green
  route->Draw(surface.get(), nullptr);
  TempFolder work;
  const std::filesystem::path folder(work.Path());
  // Each line is drawn before the icon it leads to and over the icons before it: the references
  // black out the icon at the line's end.
  const std::string start = "convert -size 200x100 xc:black +antialias -stroke white -strokewidth 1 ";
  const std::string end = " -fill black -stroke none -draw ";
  testsupport::RunTool(start + "-draw 'line 20,20 60,20'" + end + "'rectangle 55,17 64,22' '" +
                       (folder / "green.png").string() + "'");
  testsupport::RunTool(start + "-draw 'line 60,20 100,60'" + end + "'rectangle 95,57 104,62' '" +
                       (folder / "blue.png").string() + "'");
  WriteMask(folder / "ours_green.pgm", kGreen);
  WriteMask(folder / "ours_blue.pgm", kBlue);
  EXPECT_EQ(CompareAE(folder / "ours_green.pgm", folder / "green.png"), 0);
  EXPECT_EQ(CompareAE(folder / "ours_blue.pgm", folder / "blue.png"), 0);
  // The first line runs over icon 1 in columns 20 to 24, 5 pixels. The diagonal leaves icon 2
  // through rows 20 to 22, 3 pixels.
  EXPECT_EQ(surface.Count(UI_RGBTo16(kRed)), 3 * 60 - 5 - 3) << "the three icons, less the lines over them";
}

TEST_F(MapWaypoints, EventsLabelsAndCleanUp) {
  g_moved.clear();
  route->SetCallback([](int32_t id, int16_t event, C_Base*) {
    g_moved.push_back(id);
    g_moved.push_back(event);
  });
  // The callback hears the event even with no item selected, so the recorded list later holds two
  // pairs although only the second call returns 1.
  EXPECT_EQ(route->Process(7, C_TYPE_LMOUSEUP), 0) << "no item hit: the callback only";
  Point(route, 7, 40, 40);
  ASSERT_EQ(route->FindHotSpot(40, 40), 7);
  EXPECT_EQ(route->GetRelX(), 40 - route->GetX());
  EXPECT_EQ(route->Process(7, C_TYPE_LMOUSEUP), 1) << "passed on to the item's icon";
  EXPECT_EQ(g_moved, (std::vector<int32_t>{7, C_TYPE_LMOUSEUP, 7, C_TYPE_LMOUSEUP}));

  route->SetLabel(7, "Steerpoint");
  route->SetLabelColor(7, kRed, kGreen, kBlue);
  route->SetTextOffset(7, 0, 12);
  const C_Button& button = *route->FindID(7)->Icon;
  for (int16_t state = 0; state < 3; ++state) EXPECT_STREQ(button.GetLabel(state), "Steerpoint") << state;
  EXPECT_EQ(button.GetLabelOutput(1)->GetFgColor(), kGreen);
  EXPECT_EQ(button.GetLabelOutput(2)->GetFgColor(), kBlue);
  const int32_t labelY = button.GetLabelOutput(0)->GetY();
  // Moving the offset from 12 to 20 must shift the existing label by 8, without a new SetLabel.
  route->SetTextOffset(7, 0, 20);
  EXPECT_EQ(button.GetLabelOutput(0)->GetY(), labelY + 8) << "the labels placed again";

  big.window->ClearUpdates();
  route->Refresh();
  bool covered = false;
  big.window->ForEachPendingRect([&](const platform::Rect& r) {
    // The icon at (40, 40) takes columns 35 to 44 and rows 37 to 42. One pending rectangle has to
    // hold all of it; a larger one is accepted.
    covered = covered || (r.left <= 35 && r.top <= 37 && r.right >= 45 && r.bottom >= 43);
  });
  EXPECT_TRUE(covered) << "the icons' box marked dirty";

  // Cleanup drops the items together with the remembered one, so Process finds no icon to pass the
  // event to.
  route->Cleanup();
  EXPECT_TRUE(route->Items().empty());
  EXPECT_EQ(route->GetLastItem(), nullptr);
  EXPECT_EQ(route->Process(7, C_TYPE_LMOUSEUP), 0);
}
