// The map panner: drag steps reported as movements, every event to the callback, the release.
#include <gtest/gtest.h>

#include <vector>

#include "MapFixture.h"
#include "ui/controls/map/C_MapPanner.h"
#include "ui/toolkit/C_DragInfo.h"

namespace {

std::vector<int32_t> g_heard;
// The movement follows the event for mouse moves, so such a call adds four entries and any other
// call two.
void Heard(int32_t id, int16_t event, C_Base* control) {
  g_heard.push_back(id);
  g_heard.push_back(event);
  if (auto* panner = dynamic_cast<C_MapPanner*>(control); panner != nullptr && event == C_TYPE_MOUSEMOVE) {
    g_heard.push_back(panner->GetHorzMove());
    g_heard.push_back(panner->GetVertMove());
  }
}

// Nothing is added to the base fixture; the name keeps the panner tests in a group of their own.
class MapPanners : public MapFixture {};

}  // namespace

TEST_F(MapPanners, ReportsEachStepsMovement) {
  g_heard.clear();
  auto* panner = new C_MapPanner;  // C_BIT_REMOVE: the window frees it
  panner->Setup(903, 0);
  panner->SetXYWH(0, 0, 200, 100);
  panner->SetCallback(Heard);
  listed.window->AddControl(panner);
  EXPECT_EQ(panner->GetFlags(), C_MapPanner::kDefaultFlags);
  EXPECT_EQ(panner->FindHotSpot(200, 100), 903) << "all four edges inside";
  EXPECT_EQ(panner->FindHotSpot(201, 50), 0);

  C_DragInfo drag;
  drag.mouseX = 50;
  drag.mouseY = 50;
  // The drag starts from the control's own position, as it would after a real press.
  panner->GetItemXY(903, &drag.itemX, &drag.itemY);
  EXPECT_EQ(panner->Drag(&drag, 53, 50, listed.window.get()), 1);
  EXPECT_EQ(panner->Drag(&drag, 56, 48, listed.window.get()), 1);
  EXPECT_EQ(panner->IsDragging(), 1);
  for (const int16_t event : {C_TYPE_WHEELUP, C_TYPE_WHEELDOWN, C_TYPE_MMOUSEDOWN, C_TYPE_LMOUSEUP}) {
    EXPECT_EQ(panner->Process(903, event), 1);
  }
  // The moves read (3, 0) and (3, -2): each is the difference from the step before. The four later
  // events carry no movement, and the release among them clears the drag and both values.
  EXPECT_EQ(g_heard, (std::vector<int32_t>{903, C_TYPE_MOUSEMOVE, 3, 0, 903, C_TYPE_MOUSEMOVE, 3, -2, 903,
                                           C_TYPE_WHEELUP, 903, C_TYPE_WHEELDOWN, 903, C_TYPE_MMOUSEDOWN, 903,
                                           C_TYPE_LMOUSEUP}));
  EXPECT_EQ(panner->IsDragging(), 0);
  EXPECT_EQ(panner->GetHorzMove(), 0);
  EXPECT_EQ(panner->GetVertMove(), 0);
  // Cleanup ends event handling but does not free the panner; it is still called afterwards.
  panner->Cleanup();
  EXPECT_EQ(panner->Process(903, C_TYPE_LMOUSEUP), 0) << "not ready after clean-up";
}
