#pragma once
// Controls for the input tests that record what the handler asks of them.
#include <utility>
#include <vector>

#include "ToolkitFixture.h"
#include "ui/toolkit/C_DragInfo.h"
#include "ui/toolkit/C_ScrollBar.h"

// A control that can be dragged, recording the drag's points and the drop.
class DragBox : public BoxControl {
 public:
  using BoxControl::BoxControl;
  int Dragable(int32_t) override { return 1; }
  // The knob follows the mouse, as a slider's does.
  int Drag(C_DragInfo* drag, int32_t x, int32_t y, C_Window* window) override {
    drags.push_back({x - drag->mouseX, y - drag->mouseY});
    SetXY(x - window->GetX() - 5, y - window->GetY() - 5);
    return 1;
  }
  int Drop(C_DragInfo*, int32_t x, int32_t y, C_Window*) override {
    drops.push_back({x, y});
    return 1;
  }
  std::vector<std::pair<int, int>> drags, drops;
};

// A scroll bar that records what the wheel asks of it.
class WheelBar : public C_ScrollBar {
 public:
  int Process(int32_t, int16_t event) override {
    scrolls.push_back({GetHitPart(), GetStep(), event});
    return 1;
  }
  struct Scroll {
    int16_t part;
    int32_t step;
    int16_t event;
    bool operator==(const Scroll&) const = default;
  };
  std::vector<Scroll> scrolls;
};

