#pragma once
// The air tasking order's row of a flight: the C_EntityItem of 290 x 52 (icon area 46 wide, areas
// 50 high) with three texts (callsign, aircraft and squadron, time on target and airbase) and a
// drop-down list of missions whose control ID is the flight's campaign id. A click on the list
// reaches the list; every click goes on to the row's callback.
#include <cstdint>
#include <memory>

#include "ui/controls/C_EntityItem.h"

class C_Handler;
class C_ListBox;

class C_FlightItem : public C_EntityItem {
 public:
  enum Text { kCallsign = 0, kAircraft = 1, kTimeOnTarget = 2 };
  static constexpr int32_t kListX = 49, kListY = 5;

  C_FlightItem();
  ~C_FlightItem() override;
  Kind RowKind() const override { return Kind::flight; }
  // The row and its mission list (control ID listID).
  void Setup(int32_t id, int16_t type, int32_t listID, C_Handler* handler);
  C_ListBox* GetMissionList() const { return list_.get(); }

  void SetXY(int32_t x, int32_t y) override;
  void SetFont(int32_t font) override;
  void SetParent(C_Window* window) override;
  int32_t FindHotSpot(int32_t x, int32_t y) override;
  int Process(int32_t id, int16_t event) override;
  void Draw(UISurface* surface, const platform::Rect* clip) override;
  void Cleanup() override;

 private:
  void PlaceList();
  std::unique_ptr<C_ListBox> list_;
  bool onList_ = false;
};
