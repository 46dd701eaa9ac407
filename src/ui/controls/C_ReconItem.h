#pragma once
// A feature or vehicle row of the reconnaissance window's tree: a name, a status and a damage
// text (the last two from the string table), the entity it belongs to, the feature index or
// vehicle slot and the value the tree sorts by. Colours 0xC0C0C0 and 0x00FF00 by state.
#include <cstdint>

#include "ui/controls/CompositeRows.h"

class C_ReconItem : public C_Row {
 public:
  static constexpr uint32_t kDefaultFlags = 0x14000800;  // MOUSEOVER | REMOVE | ENABLED
  static constexpr uint32_t kStateColours[2] = {0xC0C0C0, 0x00FF00};
  static constexpr int16_t kTextSize = 40;

  C_ReconItem();
  Kind RowKind() const override { return Kind::recon; }
  void Setup(int32_t id, int16_t type);
  void SetNameText(int32_t x, int32_t y, const char* text);
  void SetStatusText(int32_t x, int32_t y, int32_t textId);
  void SetDamageText(int32_t x, int32_t y, int32_t textId);
  const char* GetText(int n) const;

  void SetIndex(int32_t index) { index_ = index; }
  int32_t GetIndex() const { return index_; }
  void SetSortValue(int32_t value) { sortValue_ = value; }
  int32_t GetSortValue() const { return sortValue_; }

  void SetState(int16_t state) override;
  void SetFont(int32_t font) override { font_ = font; }
  int32_t GetFont() const override { return font_; }
  void SetParent(C_Window* window) override;
  int Process(int32_t id, int16_t event) override { return ShareProcess(id, event); }
  void Draw(UISurface* surface, const platform::Rect* clip) override;

 private:
  void Place(int n, int32_t x, int32_t y, const char* text);

  int32_t font_ = 1;
  int32_t index_ = 0;
  int32_t sortValue_ = 0;
};
