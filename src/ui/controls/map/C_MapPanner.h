#pragma once
// An invisible drag surface laid over a map window's client area. Each drag step is reported to
// the callback as the mouse's movement since the previous step (dx, dy); clicks, the wheel and
// the middle button reach the callback too, which scrolls and zooms the map. A release of the
// left button ends the drag and zeroes the movement.
#include <cstdint>

#include "ui/resources/ToolkitSymbols.h"
#include "ui/toolkit/C_Control.h"

class C_MapPanner : public C_Control {
 public:
  static constexpr uint16_t kClassCode = 0x4015;
  static constexpr uint32_t kDefaultFlags = 0x14001800;  // MOUSEOVER | REMOVE | DRAGABLE | ENABLED

  C_MapPanner();
  ~C_MapPanner() override;
  void Setup(int32_t id, int16_t type);
  // Called by Draw as (ID, C_TYPE_NOTHING, control).
  void SetDrawCallback(C_CallbackFunction draw) { draw_ = draw; }
  int32_t GetHorzMove() const { return dx_; }
  int32_t GetVertMove() const { return dy_; }
  int32_t IsDragging() const { return dragging_; }

  void Refresh() override;
  void Draw(UISurface* surface, const platform::Rect* clip) override;
  void Cleanup() override;
  int32_t FindHotSpot(int32_t x, int32_t y) override;
  int Process(int32_t id, int16_t event) override;
  int Dragable(int32_t) override { return 1; }
  void GetItemXY(int32_t, int32_t* x, int32_t* y) override;
  int Drag(C_DragInfo* drag, int32_t x, int32_t y, C_Window* window) override;

 private:
  bool Visible() const { return (GetFlags() & C_BIT_INVISIBLE) == 0; }

  int32_t dx_ = 0, dy_ = 0;
  int32_t dragging_ = 0;
  C_CallbackFunction draw_ = nullptr;
};
