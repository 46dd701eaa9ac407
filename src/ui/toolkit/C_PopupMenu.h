#pragma once
// [POPUPMENU]: a list of items (commands, toggles, radio choices, separators, entries that open a
// sub-menu) that opens in a window of its own at the mouse and closes again. While open the menu
// is the only control of that window above its background, a fill (ID -2) of the background
// colour at the opaque percent; the window is listed with the handler at depth 10000, fixed, so
// nothing moves above it.
//
// Rows: visible item n lies at y = line height x n + 5 (the line height is the font's height);
// the window is the widest visible label + 48 wide and (visible items) x line height + 10 high.
// Sub-menus open beside their entry, overlapping it by 15 pixels, on the side the menu's
// direction names and on the other when that side has no room.
//
// Keywords: [SETUP] ID, type (ignored), arrow image, check image, fixed x, fixed y; [ADDITEM]
// ID, kind, text ID, parent item ID; [ITEMFLAGON] / [ITEMFLAGOFF] item, bits; [RADIOGROUP] item,
// group; [STATE] item, state; [NORMCOLOR] [SELCOLOR] [DISCOLOR] [BARCOLOR] [BGCOLOR] [FLYCOLOR]
// [BORDERCOLOR] r, g, b; [OPAQUE] percent.
//
// Locking: opening lists the window and closing unlists it under the handler's lock; the mouse's
// hover runs under the menu window's lock.
#include <cstdint>
#include <memory>
#include <vector>

#include "ui/text/StoredText.h"
#include "ui/toolkit/C_Control.h"

class C_Fill;

class O_Output;

class C_PopupMenu : public C_Control {
 public:
  static constexpr uint32_t kDefaultFlags = 0x800;  // C_BIT_ENABLED
  static constexpr uint32_t kFlyFlag = 0x2;         // item flag: the label takes the fly colour
  static constexpr int32_t kLabelX = 20, kMarkX = 4, kMargin = 5, kExtraWidth = 48, kOverlap = 15;
  static constexpr int16_t kDepth = 10000;
  static constexpr int32_t kBackgroundID = -2;

  using OpenCallback = void (*)(C_PopupMenu* menu, C_Base* control);
  using ItemCallback = void (*)(int32_t itemID, int16_t event, C_PopupMenu* menu);

  struct Item {
    int32_t id = 0;
    uint32_t flags = 0x800;
    int32_t group = 0;
    std::unique_ptr<O_Output> label, arrow, mark;
    StoredText text;
    std::unique_ptr<C_PopupMenu> subMenu;
    ItemCallback callback = nullptr;
    int16_t kind = 0;
    int16_t state = 0;
  };

  C_PopupMenu();
  ~C_PopupMenu() override;

  void Setup(int32_t id, int16_t type, C_Handler* handler, int32_t arrowImage, int32_t checkImage, int32_t fixedX,
             int32_t fixedY);
  // 1 when added: a separator (kind 54) with any ID and no text; any other item needs a text
  // and an ID the menu tree does not hold. A parent that is a sub-menu entry takes it.
  int AddItem(int32_t id, int16_t kind, const char* text, int32_t parent);
  int AddItemByStringID(int32_t id, int16_t kind, int32_t stringID, int32_t parent);
  // The item of this menu or, depth first, of its sub-menus.
  Item* FindItem(int32_t id);
  void SetItemFlagBitOn(int32_t id, uint32_t bits);
  void SetItemFlagBitOff(int32_t id, uint32_t bits);
  void SetItemGroup(int32_t id, int32_t group);
  void SetItemCallback(int32_t id, ItemCallback callback);
  void SetItemLabel(int32_t id, const char* text);
  int16_t GetItemState(int32_t id);
  // Toggle: bit 0 of the state; radio (group not 0): the group cleared, then the state; others
  // nothing. The new state (0 when nothing was set).
  int16_t SetItemState(int32_t id, int16_t state);
  void ClearRadioGroup(int32_t group);
  // The widest visible label and visible items x line height.
  void GetSize(int32_t* width, int32_t* height);
  void OpenAt(int32_t x, int32_t y, int16_t direction);
  void CloseSubMenus();

  void SetOpenCallback(OpenCallback callback) { openCallback_ = callback; }
  OpenCallback GetOpenCallback() const { return openCallback_; }
  C_Window* GetMenuWindow() const { return menuWindow_; }
  // The open window's background; null while closed.
  C_Fill* GetBackground() const { return background_.get(); }
  int32_t GetFixedX() const { return fixedX_; }
  int32_t GetFixedY() const { return fixedY_; }
  int16_t GetHover() const { return hover_; }
  int16_t GetItemCount() const { return itemCount_; }
  int16_t GetDirection() const { return direction_; }
  int32_t LineHeight() const;
  const std::vector<std::unique_ptr<Item>>& Items() const { return items_; }

  struct Colours {
    uint32_t normal = 0, selected = 0xffffff, fly = 0xffff, disabled = 0x888888, bar = 0, background = 0, border = 0;
  };
  const Colours& GetColours() const { return colours_; }
  int32_t GetOpaque() const { return opaque_; }

  void SetFlags(uint32_t flags) override;
  void SetFont(int32_t font) override;
  int32_t GetFont() const override { return font_; }
  void Refresh() override;
  void Draw(UISurface* surface, const platform::Rect* clip) override;
  void Cleanup() override;
  int32_t FindHotSpot(int32_t x, int32_t y) override;
  int Process(int32_t id, int16_t event) override;
  int CloseWindow() override;
  int MouseOver(int32_t x, int32_t y, C_Base* previous) override;
  int16_t FindKeyword(const char* text) override;
  void ApplyKeyword(int16_t index, const int32_t* values, const char* text, C_Handler* handler) override;

 private:
  // The row-th visible item, null past the end.
  Item* VisibleItem(int32_t row) const;
  bool HoldsInClient(int32_t x, int32_t y) const;
  void PlaceOutputs(int32_t width);

  int32_t font_ = 1;
  int32_t opaque_ = 0;
  int32_t arrowImage_ = 0, checkImage_ = 0;
  Colours colours_;
  int16_t windowType_ = 55;
  int16_t direction_ = 76;
  int32_t fixedX_ = 0, fixedY_ = 0;
  int16_t hover_ = -1;
  int16_t itemCount_ = 0;
  std::vector<std::unique_ptr<Item>> items_;
  C_Window* menuWindow_ = nullptr;
  std::unique_ptr<C_Fill> background_;
  C_Handler* handler_ = nullptr;
  OpenCallback openCallback_ = nullptr;
};
