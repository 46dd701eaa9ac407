#pragma once
// A route on the map or in the planner's altitude profile: a chain of draggable icons (buttons)
// joined by lines within a group, with distance labels between them. Every item keeps a world
// position and gets its screen position from the control's scale, so the map can zoom without
// rebuilding the route:
//   x = worldX x Scale;  y by the scale type:  0 (map) worldY x Scale,
//   1 (logarithmic altitude) yBase - ln(1 - worldY x 0.0001) x 86.559,
//   2 (linear altitude) worldY x 0.01 + yBase,
// truncated toward zero and held within 16 bits. In the profiles worldY is an altitude (0 or
// below, in feet); a positive one is taken as 0. A dragged item gets its world position back from
// the screen, and a dragged route point the distance labels ("%6.1f" nautical miles) of its two
// legs: the map gives route points their IDs, the label of the leg ending at point N the ID
// N + 0x40000000 and marker icons N + 0x20000000.
//
// Called on the menu thread; Drag takes the window's lock itself, and the map changes items under
// the same lock.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "ui/resources/ToolkitSymbols.h"
#include "ui/toolkit/C_Control.h"

class C_Button;

struct WaypointItem {
  static constexpr int32_t kLabelBit = 0x40000000;
  static constexpr int32_t kMarkerBit = 0x20000000;
  static constexpr int32_t kNotRoutePoint = kLabelBit | kMarkerBit;

  WaypointItem();
  ~WaypointItem();
  WaypointItem(const WaypointItem&) = delete;
  WaypointItem& operator=(const WaypointItem&) = delete;
  bool Visible() const { return (Flags & C_BIT_INVISIBLE) == 0; }

  int32_t ID = 0;
  int16_t Type = 0;
  uint32_t Flags = 0;
  int32_t Group = 0;
  int16_t State = 0;
  int16_t x = 0, y = 0;
  float worldx = 0.0f, worldy = 0.0f;
  std::unique_ptr<C_Button> Icon;
  int32_t Dragable = 0;
  std::array<uint32_t, 3> LineColor{};
};

class C_Waypoint : public C_Control {
 public:
  static constexpr uint16_t kClassCode = 0x4016;
  static constexpr uint32_t kDefaultFlags = C_BIT_ENABLED | C_BIT_SELECTABLE | C_BIT_MOUSEOVER;
  enum ScaleType : int16_t { kMapScale = 0, kLogAltitude = 1, kLinearAltitude = 2 };

  C_Waypoint();
  ~C_Waypoint() override;

  void Setup(int32_t id, int16_t type);
  WaypointItem* AddWaypoint(int32_t id, int16_t type, int32_t image0, int32_t image1, int32_t image2, float worldX,
                            float worldY, int32_t dragable);
  void EraseWaypointList();
  void EraseWaypointGroup(int32_t group);
  void SetGroupState(int32_t group, int16_t state);
  void SetScaleFactor(float scale);
  float GetScaleFactor() const { return scale_; }
  void SetScaleType(int16_t type);
  int16_t GetScaleType() const { return scaleType_; }
  void SetYBase(float y) { yBase_ = y; }
  float GetYBase() const { return yBase_; }
  // A profile's rectangle (left, top, right, bottom): the area its altitudes are drawn in, altitude
  // 0 on its bottom row (the y base). The items of a profile scale are placed again.
  void SetWaypointProfileRect(float left, float top, float right, float bottom);
  const std::array<float, 4>& GetWaypointProfileRect() const { return profileRect_; }
  WaypointItem* FindID(int32_t id) const;
  // 1 when the item's screen position changed and it is visible.
  int SetWPPos(int32_t id, float worldX, float worldY);
  void SetLabel(int32_t id, const char* text);
  void SetLabelColor(int32_t id, uint32_t c0, uint32_t c1, uint32_t c2);
  void SetLineColor(int32_t id, uint32_t c0, uint32_t c1, uint32_t c2);
  void SetTextOffset(int32_t id, int32_t dx, int32_t dy);
  // An item's group and state (the control's own stay reachable by their one-argument forms).
  using C_Control::SetGroup;
  using C_Control::SetState;
  void SetGroup(int32_t id, int32_t group);
  void SetState(int32_t id, int16_t state);
  WaypointItem* GetLastItem() const { return last_; }
  int16_t IsDragging() const { return dragging_; }
  const std::vector<std::unique_ptr<WaypointItem>>& Items() const { return items_; }

  // ---- C_Base ----
  void SetFont(int32_t font) override { font_ = font; }
  int32_t GetFont() const override { return font_; }
  void Refresh() override;
  void Draw(UISurface* surface, const platform::Rect* clip) override;
  void SetParent(C_Window* window) override;
  void Cleanup() override;
  int32_t FindHotSpot(int32_t x, int32_t y) override;
  int Process(int32_t id, int16_t event) override;
  int MouseOver(int32_t x, int32_t y, C_Base* previous) override;
  int Dragable(int32_t) override { return (GetFlags() & C_BIT_DRAGABLE) != 0 ? 1 : 0; }
  void GetItemXY(int32_t id, int32_t* x, int32_t* y) override;
  int Drag(C_DragInfo* drag, int32_t x, int32_t y, C_Window* window) override;
  int Drop(C_DragInfo*, int32_t, int32_t, C_Window*) override;

 private:
  bool Shown() const { return GetReady() != 0 && (GetFlags() & C_BIT_INVISIBLE) == 0 && GetParent() != nullptr; }
  int16_t ScreenY(float worldY) const;
  void PlaceIcon(WaypointItem& item) const;
  // Screen position from the world position: the scale type's formula, or the map's.
  void Place(WaypointItem& item) const;
  void PlaceOnMap(WaypointItem& item) const;
  void WorldFromScreen(WaypointItem& item) const;
  void UpdateLegLabels(const WaypointItem& point);
  void UpdateLegLabel(const WaypointItem* from, const WaypointItem* to, int32_t labelID);
  void Forget(const WaypointItem* item);

  std::vector<std::unique_ptr<WaypointItem>> items_;
  WaypointItem* last_ = nullptr;
  float yBase_ = 0.0f;
  std::array<float, 4> profileRect_{};
  int16_t scaleType_ = kMapScale;
  int16_t dragging_ = 0;
  platform::Rect lastRect_{};
  float scale_ = 1.0f;
  int32_t font_ = 0;
};
