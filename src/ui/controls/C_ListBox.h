#pragma once
// [LISTBOX]: a drop-down selector. Closed, it shows the label of the selected item (the value)
// over an optional background image or fill, with a drop-down arrow. A left-button release
// (event 82, reported to the callback first) opens a drop-down window of its own below the box
// listing the items as radio buttons (group 5551212), scrolled so the selected item is first and
// with a scroll bar when more items than the drop-down rows fit; releasing an item selects it,
// closes the drop-down and reports event 58 (C_TYPE_SELECT). Item IDs are the values.
//
// Items are made by the list box (AddItem; it owns them while it has C_BIT_REMOVE) or handed over
// as a ready list (SetItemList; the caller keeps them). The drop-down is an exclusive window
// holding a background (control 999999), a frame (999998) and the items, kept on the screen and
// never taller than it.
//
// Keywords: [SETUP] ID, sub-type; [ADDITEM] ID, ignored, text ID; [ADDSCROLLBAR] four button
// images, slider image, rows; [ITEMFLAGS] ID, flags; [BGIMAGE] image; [BGFILL] x, y, w, h;
// [BGCOLOR] / [NORMCOLOR] / [SELCOLOR] / [BARCOLOR] / [LABELCOLOR] r, g, b; [VALUE] ID;
// [ITEMGROUP] ID, group; [ITEMCLUSTER] ID, cluster; [ITEMUSERDATA] ID, index, value;
// [DROPDOWN] image; [SORT] 0 or not; [FLYCOLOR] (accepted, no effect).
//
// Locking: CloseWindow holds the drop-down window's lock while it reads the items and takes the
// window down (the output thread may be drawing it).
#include <cstdint>
#include <memory>

#include "ui/toolkit/C_Control.h"

class C_Button;
class C_ScrollBar;
class O_Output;

class C_ListBox : public C_Control {
 public:
  static constexpr uint32_t kDefaultFlags = 0x14000800;  // MOUSEOVER | REMOVE | ENABLED
  static constexpr int32_t kDropDownGroup = 5551212;
  static constexpr int32_t kBackgroundID = 999999;
  static constexpr int32_t kFrameID = 999998;
  static constexpr uint32_t kMarkColour = 0x00FFFF;
  static constexpr uint32_t kDefaultBarColour = 0x857A72;
  static constexpr int16_t kDefaultRows = 7;

  // One item of the list, in display order.
  struct Node {
    C_Button* item = nullptr;
    Node* next = nullptr;
  };
  using OpenFunction = void (*)(C_ListBox* list);

  C_ListBox();
  ~C_ListBox() override;

  void Setup(int32_t id, int16_t type, C_Handler* handler);
  // The list box, or null for a zero ID, a null label, a duplicate ID or a list box that does not
  // own its items.
  C_ListBox* AddItem(int32_t id, int16_t ignored, const char* label);
  C_ListBox* AddItemID(int32_t id, int16_t ignored, int32_t textID);
  // Adopts a list the caller keeps (null: an empty list the list box owns).
  void SetItemList(Node* list);
  Node* GetItemList() const { return items_; }
  void RemoveAllItems();
  void SetValue(int32_t id);
  void SetValueNumber(int32_t number);
  int32_t GetValue() const { return value_; }
  C_Button* GetItem(int32_t id) const;
  void SetItemFlags(int32_t id, uint32_t flags);
  void SetItemGroup(int32_t id, int32_t group);
  void SetItemCluster(int32_t id, int32_t cluster);
  void SetItemUserData(int32_t id, int32_t index, int32_t value);
  void SortItems();
  void SetSort(bool sort) { sort_ = sort ? 1 : 0; }
  void SetBgImage(int32_t imageID);
  void SetDropDown(int32_t imageID);
  void SetBGFill(int32_t x, int32_t y, int32_t w, int32_t h);
  void AddScrollBar(int32_t firstUp, int32_t firstPressed, int32_t secondUp, int32_t secondPressed, int32_t slider,
                    int16_t rows);
  // Opens the drop-down at the screen point with the width (h is ignored): 1 when opened, 0
  // without a handler, before the list is ready or while it is open.
  int OpenWindow(int32_t x, int32_t y, int32_t w, int32_t h);
  void SetOpenFunction(OpenFunction function) { open_ = function; }

  void SetNormalColor(uint32_t colour) { normalColour_ = colour; }
  void SetSelectedColor(uint32_t colour) { selectedColour_ = colour; }
  void SetBarColor(uint32_t colour) { barColour_ = colour; }
  void SetBgColor(uint32_t colour) { bgColour_ = colour; }
  void SetLabelColor(uint32_t colour) { labelColour_ = colour; }
  uint32_t GetLabelColor() const { return labelColour_; }
  int16_t GetItemCount() const { return count_; }
  int16_t GetDropDownRows() const { return rows_; }
  const platform::Rect& GetFillRect() const { return fill_; }
  C_Window* GetDropDownWindow() const { return dropDown_; }
  C_ScrollBar* GetScrollBar() const { return scrollBar_.get(); }
  O_Output* GetValueOutput() const { return valueOutput_.get(); }
  C_Handler* GetHandler() const { return handler_; }

  // ---- C_Base ----
  void SetFlags(uint32_t flags) override;
  void SetFont(int32_t font) override;
  int32_t GetFont() const override { return font_; }
  void Refresh() override;
  void Draw(UISurface* surface, const platform::Rect* clip) override;
  void SetParent(C_Window* window) override;
  void Cleanup() override;
  int32_t FindHotSpot(int32_t x, int32_t y) override;
  int Process(int32_t id, int16_t event) override;
  int CloseWindow() override;
  int16_t FindKeyword(const char* text) override;
  void ApplyKeyword(int16_t index, const int32_t* values, const char* text, C_Handler* handler) override;

 private:
  void ShowValueOf(const C_Button* item);
  void SelectFirst();
  void PlaceArrow();
  int32_t ItemHeight() const;
  // The drop-down's height for the visible items, limited by the rows and the screen.
  void DropDownLayout(int32_t itemHeight, int32_t screenHeight, int32_t& height, int32_t& virtualHeight) const;
  void FreeNodes();

  int32_t value_ = 0;
  int32_t font_ = 0;
  int16_t count_ = 0;
  int16_t rows_ = kDefaultRows;
  platform::Rect fill_{};
  uint32_t normalColour_ = 0, selectedColour_ = 0, barColour_ = 0, bgColour_ = 0, labelColour_ = 0;
  uint32_t markColour_ = kMarkColour;
  Node* items_ = nullptr;
  std::unique_ptr<O_Output> background_;
  std::unique_ptr<O_Output> valueOutput_;
  std::unique_ptr<O_Output> arrow_;
  std::unique_ptr<C_ScrollBar> scrollBar_;
  C_Window* dropDown_ = nullptr;
  C_Handler* handler_ = nullptr;
  OpenFunction open_ = nullptr;
  uint8_t sort_ = 0;
  uint8_t sorted_ = 0;
};
