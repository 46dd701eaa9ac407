#pragma once
// The rows of the order-of-battle tree and of the air tasking order's flights: an icon in an icon
// area on the left and texts in a text area beside it, made by code. Each row keeps the campaign
// identity of what it shows, a percentage (0 to 100) and a pointer back to the tree item that
// holds it; user number 0 is the owner country (or team).
//
// Height rule: a row is laid out at its nominal size; an icon at least `tallIcon` pixels high makes
// the row the icon's height + 2. Both areas are as high as the icon, but at least `minArea`, and
// are filled with the highlight colour while the row is selected (state 1).
//
// Texts are the row's own (kept as the string table's copies and released with the row), so
// updates never pile up texts.
#include <array>
#include <cstdint>

#include "ui/controls/C_TreeList.h"
#include "ui/controls/CompositeRows.h"
#include "ui/text/StoredText.h"

class C_ResEntry;

class C_EntityItem : public C_Row {
 public:
  static constexpr uint32_t kDefaultFlags = 0x14000800;  // MOUSEOVER | REMOVE | ENABLED
  static constexpr int kMaxTexts = 4;
  static constexpr uint32_t kTextColours[2] = {0xC0C0C0, 0x00FF00};
  static constexpr uint32_t kHighlightColour = 0x303848;
  enum Part { kIcon = 0, kText0 = 1 };

  // The nominal size, the icon area's width (0: none), the icon height that grows the row and the
  // areas' least height.
  struct Layout {
    int32_t w = 286, h = 37, iconArea = 32, tallIcon = 36, minArea = 35;
  };
  static constexpr Layout kUnitLayout{286, 37, 32, 36, 35};
  static constexpr Layout kTaskForceLayout{270, 32, 80, 33, 32};
  static constexpr Layout kSquadronLayout{290, 52, 46, 51, 50};
  static constexpr Layout kFlightLayout{290, 52, 46, 51, 50};
  static constexpr Layout kHeaderLayout{320, 22, 0, 21, 0};

  C_EntityItem();
  ~C_EntityItem() override;
  Kind RowKind() const override { return Kind::entity; }
  void Setup(int32_t id, int16_t type, const Layout& layout, int texts);

  // The icon centred on (x, row height / 2) after the height rule; null keeps the nominal height.
  void SetIcon(int32_t x, C_ResEntry* image);
  C_ResEntry* GetIcon() const;
  // Text n (0 .. texts - 1) at (x, y) within the row.
  void SetText(int n, int32_t x, int32_t y, const char* text);
  // The text alone, where it was placed.
  void SetText(int n, const char* text);
  const char* GetText(int n) const;

  void SetPercent(uint8_t percent) { percent_ = percent; }
  uint8_t GetPercent() const { return percent_; }
  void SetTreeItem(C_TreeList::Item* item) { treeItem_ = item; }
  C_TreeList::Item* GetTreeItem() const { return treeItem_; }
  void SetHighlightColour(uint32_t colour) { highlight_ = colour; }
  const Layout& GetLayout() const { return layout_; }
  // The areas' height (both areas share it).
  int32_t AreaHeight() const { return areaH_; }

  void SetState(int16_t state) override;
  void SetFont(int32_t font) override;
  int32_t GetFont() const override { return font_; }
  void SetParent(C_Window* window) override;
  int Process(int32_t id, int16_t event) override { return ShareProcess(id, event); }
  void Draw(UISurface* surface, const platform::Rect* clip) override;

 protected:
  void DrawAreas(UISurface* surface, const platform::Rect* clip) const;
  void DrawParts(UISurface* surface, const platform::Rect* clip) const;
  int TextCount() const { return texts_; }

 private:
  Layout layout_{};
  int texts_ = 0;
  std::array<StoredText, kMaxTexts> stored_;
  int32_t font_ = 1;
  int32_t areaH_ = 0;
  int32_t iconX_ = 0;
  uint8_t percent_ = 0;
  uint32_t highlight_ = kHighlightColour;
  C_TreeList::Item* treeItem_ = nullptr;
};
