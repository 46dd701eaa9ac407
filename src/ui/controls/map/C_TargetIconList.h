#pragma once
// A map layer that redraws, on top of everything else, the icons of the objectives and units the
// shown route's waypoints target. It holds no icons of its own: its entries are icons of the map's
// C_MapIcon lists, held by reference in a 5-bucket table keyed by icon ID that does not own them.
// An icon removed from its list leaves every layer that holds it (the list tells the layer), so a
// layer never draws an icon that is gone. The map empties a layer by Cleanup then Setup.
//
// Labels are numbered as the icon holds them: 1 left number, 2 right number, 3 lower number,
// 4 name, 5 count, 6 marker. Menu thread only; the map changes a layer under its window's lock.
#include <cstdint>
#include <memory>
#include <vector>

#include "ui/resources/ToolkitSymbols.h"
#include "ui/toolkit/C_Control.h"

class C_Hash;
class C_MapIcon;
struct MapIconEntry;

class C_TargetIconList : public C_Control {
 public:
  static constexpr uint16_t kClassCode = 0x4020;
  static constexpr uint32_t kBuckets = 5;

  C_TargetIconList();
  ~C_TargetIconList() override;

  void Setup(int32_t id, int16_t type);
  // Stored under its ID unless the layer holds an entry of that ID already.
  void AddIcon(MapIconEntry* entry);
  // The entry leaves the layer (when the layer holds this very entry).
  void RemoveIcon(MapIconEntry* entry);
  // Every entry of the list leaves the layer.
  void ForgetList(C_MapIcon* list);
  MapIconEntry* FindIcon(int32_t id) const;
  MapIconEntry* GetLastItem() const { return last_; }

  // ---- C_Base ----
  void Refresh() override;
  void Draw(UISurface* surface, const platform::Rect* clip) override;
  void Cleanup() override;
  int32_t FindHotSpot(int32_t x, int32_t y) override;
  int Process(int32_t id, int16_t event) override;

 private:
  bool Hidden() const { return (GetFlags() & C_BIT_INVISIBLE) != 0 || GetParent() == nullptr; }
  std::vector<MapIconEntry*> Entries() const;

  std::unique_ptr<C_Hash> entries_;
  std::vector<C_MapIcon*> lists_;  // the lists whose icons the layer holds
  MapIconEntry* last_ = nullptr;
};
