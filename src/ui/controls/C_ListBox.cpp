/*
 * Runs a drop-down selector whose items are radio buttons kept in a singly linked list of nodes.
 * Items are either created by AddItem or adopted through SetItemList, and C_BIT_REMOVE on the list
 * box records which: set means it owns buttons and nodes, clear means the caller does. A
 * left-button release reaches Process, which works out a screen point and calls OpenWindow; that
 * builds a temporary window and lends it the items and the scroll bar. CloseWindow reads the
 * chosen item back from the button states, takes the window apart and reports the selection.
 * value_ and the label output change together in ShowValueOf, and a non-null dropDown_ means the
 * drop-down is open.
 */
#include "ui/controls/C_ListBox.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <string>

#include "ui/controls/C_Box.h"
#include "ui/controls/C_Line.h"
#include "ui/resources/Keywords.h"
#include "ui/resources/ToolkitSymbols.h"
#include "ui/text/C_FontList.h"
#include "ui/text/C_StringTable.h"
#include "ui/toolkit/C_Button.h"
#include "ui/toolkit/C_Handler.h"
#include "ui/toolkit/C_ScrollBar.h"
#include "ui/toolkit/C_Window.h"
#include "ui/toolkit/O_Output.h"

namespace {

// The enumerators stand in the same order as the strings in kKeywords, and ApplyKeyword switches
// on them. A new keyword needs its entry at the same position in both, and the array size raised.
enum ListKeyword : int16_t {
  kNothing, kSetup, kAddItem, kAddScrollBar, kItemFlags, kBgImage, kBgFill, kBgColor, kNormColor, kSelColor,
  kBarColor, kValue, kItemGroup, kItemCluster, kItemUserData, kDropDown, kLabelColor, kSort, kFlyColor
};
constexpr std::array<const char*, 19> kKeywords = {
    "[NOTHING]",   "[SETUP]",       "[ADDITEM]",      "[ADDSCROLLBAR]", "[ITEMFLAGS]", "[BGIMAGE]",  "[BGFILL]",
    "[BGCOLOR]",   "[NORMCOLOR]",   "[SELCOLOR]",     "[BARCOLOR]",     "[VALUE]",     "[ITEMGROUP]", "[ITEMCLUSTER]",
    "[ITEMUSERDATA]", "[DROPDOWN]", "[LABELCOLOR]",   "[SORT]",         "[FLYCOLOR]"};

// Bits an item must not inherit from the list box. With the default flags, an item made by AddItem
// keeps MOUSEOVER and ENABLED but loses REMOVE.
constexpr uint32_t kItemFlagsRemoved = C_BIT_INVISIBLE | C_BIT_ABSOLUTE | C_BIT_REMOVE | C_BIT_USEBGFILL;

// Labels compared ignoring the case of ASCII letters; other bytes (multi-byte characters
// included) compare by value, so a character is never split.
int CompareLabels(const char* a, const char* b) {
  // Both sides are folded to lower case before they are compared, so "B" against "a" compares 98
  // with 97 and gives 1. A shorter label sorts before a longer one with the same start, because
  // its terminating zero is the smallest byte. Null counts as an empty label.
  const auto fold = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c + 32) : c; };
  if (a == nullptr) a = "";
  if (b == nullptr) b = "";
  for (;; ++a, ++b) {
    const unsigned char ca = fold(static_cast<unsigned char>(*a)), cb = fold(static_cast<unsigned char>(*b));
    if (ca != cb || ca == 0) return ca < cb ? -1 : (ca > cb ? 1 : 0);
  }
}

// True when the text reads as the decimal number.
bool ReadsAs(const char* text, int32_t number) {
  if (text == nullptr || *text == 0) return false;
  char* end = nullptr;
  const long value = std::strtol(text, &end, 10);
  // The whole text must be used up: "7" and "007" read as 7, but "7 items" does not, because
  // characters are left after the digits.
  return end != text && *end == 0 && value == number;
}

}  // namespace

C_ListBox::C_ListBox() { SetClassCode(C_CLASS_LISTBOX); }

// The outputs and the scroll bar free themselves through their smart pointers, but the drop-down
// window and the items are raw pointers and need Cleanup.
C_ListBox::~C_ListBox() {
  if (items_ != nullptr || dropDown_ != nullptr || scrollBar_ != nullptr) Cleanup();
}

void C_ListBox::Setup(int32_t id, int16_t, C_Handler* handler) {
  SetID(id);
  handler_ = handler;
  // The output is created before SetFlags is called below, because SetFlags forwards the flags
  // only to an output that exists.
  valueOutput_ = std::make_unique<O_Output>();
  valueOutput_->SetOwner(this);
  valueOutput_->UpdateSize();
  valueOutput_->SetXY(5, 0);
  SetFlags(kDefaultFlags);
}

// ---- Items ----

C_ListBox* C_ListBox::AddItem(int32_t id, int16_t, const char* label) {
  // Without C_BIT_REMOVE the nodes belong to a caller, so nothing may be appended to them. IDs
  // must be unique and non-zero because they serve as the values.
  if (id == 0 || label == nullptr || (GetFlags() & C_BIT_REMOVE) == 0 || GetItem(id) != nullptr) return nullptr;
  auto* item = new C_Button();
  item->Setup(id, C_TYPE_RADIO, 0, 0);
  item->SetText(0, label);
  item->SetText(1, label);
  // Colours, font and flags are copied as they are now, so they should be set before items are
  // added. Later, SetFont updates existing items and OpenWindow applies the current colours again.
  item->SetFgColor(0, normalColour_);
  item->SetFgColor(1, selectedColour_);
  item->SetGroup(kDropDownGroup);
  item->SetFont(font_);
  item->SetFlags(GetFlags() & ~kItemFlagsRemoved);
  item->SetOwnerList(this);
  item->SetParentWindow(GetParent());
  auto* node = new Node{item, nullptr};
  // The first item becomes the value at once, so a non-empty list has something to show before
  // SetValue is called.
  if (items_ == nullptr) {
    items_ = node;
    count_ = 1;
    item->SetState(1);
    ShowValueOf(item);
  } else {
    Node* last = items_;
    while (last->next != nullptr) last = last->next;
    last->next = node;
    ++count_;
  }
  // Rows are stacked by font height: with a height of 16 the third item lands at y = 32.
  // OpenWindow recomputes these positions for the visible items.
  item->SetXY(5, ItemHeight() * (count_ - 1));
  if (items_->item->GetReady() != 0) SetReady(1);
  return this;
}

C_ListBox* C_ListBox::AddItemID(int32_t id, int16_t ignored, int32_t textID) {
  // Without a string table the label is null, and AddItem then refuses the item.
  return AddItem(id, ignored, gStringTable != nullptr ? gStringTable->GetString(textID) : nullptr);
}

void C_ListBox::SetItemList(Node* list) {
  items_ = list;
  if (list == nullptr) {
    // A null list hands ownership back to the list box, so AddItem works again from an empty list.
    SetFlagBitOn(C_BIT_REMOVE);
    count_ = 0;
    return;
  }
  count_ = 0;
  bool found = false;
  for (Node* node = list; node != nullptr; node = node->next) {
    node->item->SetParentWindow(GetParent());
    node->item->SetParent(GetParent());
    // The current value survives the change of list if an item has that ID; otherwise the first
    // item's ID replaces it below.
    if (node->item->GetID() == value_) {
      ShowValueOf(node->item);
      found = true;
    }
    ++count_;
  }
  if (!found) {
    value_ = list->item->GetID();
    ShowValueOf(list->item);
  }
  // Clearing the bit marks the items as the caller's: RemoveAllItems then leaves them alone and
  // Cleanup only drops the pointer.
  SetFlagBitOff(C_BIT_REMOVE);
  SetReady(1);
}

// Frees only the nodes, never the buttons they point to, so RemoveAllItems deletes the buttons
// first.
void C_ListBox::FreeNodes() {
  while (items_ != nullptr) {
    Node* next = items_->next;
    delete items_;
    items_ = next;
  }
}

void C_ListBox::RemoveAllItems() {
  if ((GetFlags() & C_BIT_REMOVE) == 0) return;
  for (Node* node = items_; node != nullptr; node = node->next) {
    node->item->Cleanup();
    delete node->item;
  }
  FreeNodes();
}

C_Button* C_ListBox::GetItem(int32_t id) const {
  for (Node* node = items_; node != nullptr; node = node->next) {
    if (node->item->GetID() == id) return node->item;
  }
  return nullptr;
}

// Sets the value and the closed box's label together. The value changes even when there is no
// output to show it.
void C_ListBox::ShowValueOf(const C_Button* item) {
  value_ = item->GetID();
  if (valueOutput_ == nullptr) return;
  valueOutput_->SetText(item->GetText(0));
  valueOutput_->UpdateSize();
}

// Needs a non-empty list, since items_ is used without a test; SetValue returns early for an empty
// one.
void C_ListBox::SelectFirst() {
  items_->item->SetState(1);
  ShowValueOf(items_->item);
}

void C_ListBox::SetValue(int32_t id) {
  if (items_ == nullptr) return;
  bool found = false;
  for (Node* node = items_; node != nullptr; node = node->next) {
    // Each item's state is written, so exactly one stays selected: the first with this ID, or the
    // first item of the list when none matches.
    if (node->item->GetID() == id && !found) {
      node->item->SetState(1);
      ShowValueOf(node->item);
      found = true;
    } else {
      node->item->SetState(0);
    }
  }
  if (!found) SelectFirst();
}

void C_ListBox::SetValueNumber(int32_t number) {
  if (items_ == nullptr) return;
  for (Node* node = items_; node != nullptr; node = node->next) {
    if (ReadsAs(node->item->GetText(0), number)) {
      node->item->SetState(1);
      ShowValueOf(node->item);
      return;
    }
    node->item->SetState(0);
  }
  // With no matching label, the loop has cleared each state, and the first item's ID goes to
  // SetValue, which selects that item.
  SetValue(items_->item->GetID() == value_ ? value_ : items_->item->GetID());
}

void C_ListBox::SetItemFlags(int32_t id, uint32_t flags) {
  if (C_Button* item = GetItem(id)) item->SetFlags(flags & ~C_BIT_USEBGFILL);
}

void C_ListBox::SetItemGroup(int32_t id, int32_t group) {
  if (C_Button* item = GetItem(id)) item->SetGroup(group);
}

void C_ListBox::SetItemCluster(int32_t id, int32_t cluster) {
  if (C_Button* item = GetItem(id)) item->SetCluster(cluster);
}

void C_ListBox::SetItemUserData(int32_t id, int32_t index, int32_t value) {
  if (C_Button* item = GetItem(id)) item->SetUserNumber(index, value);
}

// Exchange sort that swaps the button pointers between nodes and leaves the chain itself alone, so
// items_ and a caller's pointer to the first node stay valid.
void C_ListBox::SortItems() {
  if (sort_ == 0) return;
  for (Node* i = items_; i != nullptr; i = i->next) {
    for (Node* j = i->next; j != nullptr; j = j->next) {
      if (CompareLabels(i->item->GetText(0), j->item->GetText(0)) <= 0) continue;
      // The y positions are swapped back along with the buttons, so each row keeps its place: "B"
      // at 0 and "A" at 16 become "A" at 0 and "B" at 16.
      const int32_t yi = i->item->GetY(), yj = j->item->GetY();
      i->item->SetY(yj);
      j->item->SetY(yi);
      std::swap(i->item, j->item);
    }
  }
}

// ---- Appearance ----

void C_ListBox::SetBgImage(int32_t imageID) {
  if (imageID == 0) return;
  if (background_ == nullptr) {
    background_ = std::make_unique<O_Output>();
    background_->SetOwner(this);
  }
  background_->SetFlags(GetFlags());
  background_->SetImage(imageID);
  background_->UpdateSize();
  // The flag follows whether the image is ready, and Draw tests it, so an image that is not ready
  // is not drawn.
  if (background_->Ready()) {
    SetFlagBitOn(C_BIT_USEBGIMAGE);
  } else {
    SetFlagBitOff(C_BIT_USEBGIMAGE);
  }
}

void C_ListBox::SetDropDown(int32_t imageID) {
  if (imageID == 0) return;
  arrow_ = std::make_unique<O_Output>();
  arrow_->SetOwner(this);
  arrow_->SetFlags(GetFlags());
  arrow_->SetImage(imageID);
  PlaceArrow();
}

void C_ListBox::PlaceArrow() {
  if (arrow_ == nullptr) return;
  arrow_->SetFlags(GetFlags());
  // Puts the arrow 2 pixels from the right edge and centres it vertically: in a 100 by 20 box, a
  // 12 by 10 arrow goes to (86, 5). SetParent calls this again, which picks up a size set after
  // the arrow was made.
  arrow_->SetXY(GetW() - arrow_->GetW() - 2, GetH() / 2 - arrow_->GetH() / 2);
  arrow_->UpdateSize();
}

void C_ListBox::SetBGFill(int32_t x, int32_t y, int32_t w, int32_t h) {
  fill_.left = GetX() + x;
  fill_.top = GetY() + y;
  fill_.right = fill_.left + GetW() + w;
  fill_.bottom = fill_.top + GetH() + h;
  // w and h are added to the control's own size, so they may be negative. A box 100 wide with w =
  // -100 leaves a width of 0 and turns the fill off.
  if (GetW() + w > 0 && GetH() + h > 0) {
    SetFlagBitOn(C_BIT_USEBGFILL);
  } else {
    SetFlagBitOff(C_BIT_USEBGFILL);
  }
}

// Copies the ID, flags and bar colour as they stand, so those should be set first. A second call
// cleans up and sets up the existing scroll bar again.
void C_ListBox::AddScrollBar(int32_t firstUp, int32_t firstPressed, int32_t secondUp, int32_t secondPressed,
                             int32_t slider, int16_t rows) {
  if (scrollBar_ != nullptr) {
    scrollBar_->Cleanup();
  } else {
    scrollBar_ = std::make_unique<C_ScrollBar>();
  }
  scrollBar_->Setup(GetID(), C_TYPE_VERTICAL);
  scrollBar_->SetSliderImage(slider);
  scrollBar_->SetButtonImages(firstUp, firstPressed, secondUp, secondPressed);
  scrollBar_->SetFlags(GetFlags());
  scrollBar_->SetLineColor(barColour_ != 0 ? barColour_ : kDefaultBarColour);
  scrollBar_->SetFlagBitOn(C_BIT_USELINE);
  // The flags copied above can carry C_BIT_REMOVE. It is cleared because scrollBar_ owns the
  // object and keeps it from one opening to the next, while the window only borrows it.
  scrollBar_->SetFlagBitOff(C_BIT_REMOVE);
  rows_ = rows != 0 ? rows : kDefaultRows;
}

int32_t C_ListBox::ItemHeight() const { return gFontList != nullptr ? gFontList->FontHeight(font_) : 0; }

// ---- Drop-down ----

void C_ListBox::DropDownLayout(int32_t d, int32_t screenHeight, int32_t& height, int32_t& virtualHeight) const {
  // The 8 extra pixels are added to both heights. With 16-pixel rows, 10 items and 7 rows, the
  // virtual height is 168 and the window height 120; a screen 100 high would cut that to 100.
  // Without a scroll bar only the screen limits the height.
  virtualHeight = d * count_ + 8;
  height = virtualHeight;
  if (scrollBar_ != nullptr && height > d * rows_ + 8) height = d * rows_ + 8;
  // Never taller than the screen.
  if (screenHeight > 0 && height > screenHeight) height = screenHeight;
}

int C_ListBox::OpenWindow(int32_t x, int32_t y, int32_t w, int32_t) {
  if (handler_ == nullptr || GetReady() == 0 || dropDown_ != nullptr) return 0;
  // The open function runs before the items are counted, so items it adds, hides or shows are
  // taken into account.
  if (open_ != nullptr) open_(this);
  const int32_t d = ItemHeight();
  // From here count_ holds the visible items only, which is what DropDownLayout needs.
  count_ = 0;
  for (Node* node = items_; node != nullptr; node = node->next) {
    if ((node->item->GetFlags() & C_BIT_INVISIBLE) == 0) ++count_;
  }
  const platform::Rect& screen = handler_->ScreenRect();
  const int32_t screenW = screen.Width(), screenH = screen.Height();
  int32_t height = 0, virtualHeight = 0;
  DropDownLayout(d, screenH, height, virtualHeight);
  const bool scrolling = scrollBar_ != nullptr && virtualHeight > height;

  auto* window = new C_Window();
  window->Setup(1, C_TYPE_EXCLUSIVE, w, height);
  window->SetFlagBitOn(C_BIT_NOCLEANUP);
  window->SetClientArea(2, 2, w - 4, height - 4, 0);
  // On an 800-pixel screen, a 200-pixel window asked for at x = 700 moves to 599. The clamp to 0
  // comes afterwards, so a window as wide as the screen starts at the left edge and not at -1.
  if (x + w > screenW) x = screenW - w - 1;
  if (y + height > screenH) y = screenH - height - 1;
  x = std::max(x, 0);
  y = std::max(y, 0);
  window->SetRanges(0, 0, screenW, screenH, w, height);
  window->SetXY(x, y);

  auto* background = new C_Line();
  background->SetupSimple(kBackgroundID, C_TYPE_VERTICAL);
  background->SetXYWH(0, 0, window->GetW(), window->GetH());
  background->SetFlagBitOn(C_BIT_ABSOLUTE);
  background->SetColor(bgColour_);
  window->AddControl(background);
  auto* frame = new C_Box();
  frame->SetupSimple(kFrameID, C_TYPE_VERTICAL);
  frame->SetXYWH(0, 0, window->GetW() - 1, window->GetH() - 1);
  frame->SetFlagBitOn(C_BIT_ABSOLUTE);
  frame->SetColor(barColour_);
  window->AddControl(frame);

  if (scrolling) {
    const platform::Rect area = *window->ClientRect(0);
    const int32_t barW = scrollBar_->GetW();
    // The client area gives up the bar's width, and the bar is placed in the strip freed at its
    // right.
    window->SetClientArea(area.left, area.top, area.Width() - barW, area.Height(), 0);
    const platform::Rect& shrunk = *window->ClientRect(0);
    scrollBar_->SetClient(0);
    scrollBar_->SetFlagBitOn(C_BIT_ABSOLUTE);
    scrollBar_->SetXYWH(shrunk.right, shrunk.top, barW, shrunk.bottom);
    for (C_Button* button : {scrollBar_->GetFirstButton(), scrollBar_->GetSecondButton()}) {
      if (button == nullptr) continue;
      button->SetClient(0);
      button->SetFlagBitOn(C_BIT_ABSOLUTE);
    }
    // The scroll bar is reused by later openings, so the height left from the last one is cleared
    // before the new one is set.
    scrollBar_->ResetVirtualHeight();
    scrollBar_->SetVirtualHeight(virtualHeight);
    scrollBar_->SetStep(d);
    window->AddScrollBar(scrollBar_.get());
  }

  int32_t index = 0;
  for (Node* node = items_; node != nullptr; node = node->next) {
    C_Button* item = node->item;
    // A hidden item takes no row, and its state is cleared so that CloseWindow cannot pick it as
    // the selection.
    if ((item->GetFlags() & C_BIT_INVISIBLE) != 0) {
      item->SetState(0);
      continue;
    }
    // The window refuses (and deletes) a second control with an ID it holds: such an item, which
    // the list box may not own, is left out.
    if (window->FindControl(item->GetID()) != nullptr) continue;
    item->SetState(item->GetID() == value_ ? 1 : 0);
    // Scrolls the selected row to the top of the client area, which starts at 2: with 16-pixel
    // rows, row 3 gives an origin of 2 - 48 = -46.
    if (scrolling && item->GetState() != 0) window->SetClientOriginY(0, 2 - d * index);
    item->SetColor(0, normalColour_);
    item->SetColor(1, selectedColour_);
    if ((item->GetFlags() & C_Button::kMarked) != 0) item->SetColor(0, markColour_);
    item->SetXY(0, d * index);
    item->SetClient(0);
    item->SetFont(font_);
    item->SetOwnerList(this);
    item->SetFlagBitOn(C_Button::kDropDownItem);
    // An absolute control ignores the client origin, so the bit must be off for the row to scroll.
    item->SetFlagBitOff(C_BIT_ABSOLUTE);
    item->SetCursorID(GetCursorID());
    item->SetDragCursorID(GetDragCursorID());
    window->AddControl(item);
    item->SetW(w);
    ++index;
  }

  // Set before the handler receives the window, so a further OpenWindow call is refused from this
  // point on.
  dropDown_ = window;
  window->SetOwner(this);
  handler_->AddWindow(window, C_BIT_ENABLED);
  window->ScanClientArea(0);
  window->RefreshScrollBars(0);
  window->RefreshWindow();
  handler_->WindowToFront(window);
  return 1;
}

int C_ListBox::CloseWindow() {
  if (dropDown_ == nullptr) return 0;
  C_Window* window = dropDown_;
  C_WindowLock lock(window);
  // The button states carry the user's choice. The first selected item becomes the value, and with
  // none selected the old value stays.
  for (Node* node = items_; node != nullptr; node = node->next) {
    if (node->item->GetState() != 0) {
      ShowValueOf(node->item);
      break;
    }
  }
  window->RemoveControl(kBackgroundID);
  window->RemoveControl(kFrameID);
  // Cleared before the teardown, so a nested CloseWindow call returns 0 instead of taking the
  // window apart twice.
  dropDown_ = nullptr;
  // Detaches the items from the window about to be deleted. This override passes the pointer to
  // the items only; it does not set the list box's own parent.
  SetParent(nullptr);
  if (C_Handler* handler = window->GetHandler()) handler->RemoveWindow(window);
  window->Cleanup();
  delete window;
  // The scroll bar outlives the window, so its pointers to it are dropped.
  if (scrollBar_ != nullptr) {
    scrollBar_->SetParentWindow(nullptr);
    scrollBar_->SetParent(nullptr);
  }
  Refresh();
  // Reported last, when the value is final and the drop-down is gone. The report comes even if the
  // same item was chosen again.
  if (GetCallback() != nullptr) GetCallback()(GetID(), C_TYPE_SELECT, this);
  return 1;
}

// ---- C_Base ----

void C_ListBox::SetFlags(uint32_t flags) {
  C_Control::SetFlags(flags);
  // The label output never gets the fill bit, because Draw paints the fill itself.
  if (valueOutput_ != nullptr) valueOutput_->SetFlags(flags & ~C_BIT_USEBGFILL);
}

void C_ListBox::SetFont(int32_t font) {
  font_ = font;
  if (valueOutput_ != nullptr) {
    valueOutput_->SetFont(font);
    valueOutput_->UpdateSize();
  }
  for (Node* node = items_; node != nullptr; node = node->next) node->item->SetFont(font);
}

void C_ListBox::Refresh() {
  if (GetReady() != 0 && (GetFlags() & C_BIT_INVISIBLE) == 0) MarkRectDirty(1);
}

void C_ListBox::SetParent(C_Window* window) {
  // A label colour of 0 counts as not set and takes the normal colour.
  if (labelColour_ == 0) labelColour_ = normalColour_;
  if (background_ != nullptr) background_->UpdateSize();
  PlaceArrow();
  if (valueOutput_ != nullptr) valueOutput_->UpdateSize();
  for (Node* node = items_; node != nullptr; node = node->next) {
    node->item->SetParentWindow(window);
    node->item->SetParent(window);
    node->item->SetOwnerList(this);
  }
}

void C_ListBox::Cleanup() {
  // Takes an open drop-down down without reading a selection or calling the callback. It comes
  // before RemoveAllItems because the window still refers to the items.
  if (dropDown_ != nullptr) {
    C_Window* window = dropDown_;
    dropDown_ = nullptr;
    if (C_Handler* handler = window->GetHandler()) handler->RemoveWindow(window);
    window->RemoveControl(kBackgroundID);
    window->RemoveControl(kFrameID);
    window->Cleanup();
    delete window;
  }
  if ((GetFlags() & C_BIT_NOCLEANUP) == 0) RemoveAllItems();
  // Items the list box does not own stay with their owner; the nodes are theirs too.
  if ((GetFlags() & C_BIT_REMOVE) == 0) items_ = nullptr;
  background_.reset();
  valueOutput_.reset();
  arrow_.reset();
  if (scrollBar_ != nullptr) scrollBar_->Cleanup();
  scrollBar_.reset();
}

void C_ListBox::Draw(UISurface* surface, const platform::Rect* clip) {
  C_Window* window = GetParent();
  const uint32_t flags = GetFlags();
  if (GetReady() == 0 || (flags & C_BIT_INVISIBLE) != 0 || window == nullptr) return;
  // Sorting waits for the first draw that gets this far and is tried once, so [SORT] and the items
  // should be in place by then.
  if (sorted_ == 0) {
    SortItems();
    sorted_ = 1;
  }
  // Painted back to front: image, fill, label, arrow, then the mouse-over effect. The arrow is
  // left out while the control is disabled.
  if ((flags & C_BIT_USEBGIMAGE) != 0 && background_ != nullptr) background_->Draw(surface, clip);
  if ((flags & C_BIT_USEBGFILL) != 0) {
    window->FillRect(surface, bgColour_, fill_.left + GetX(), fill_.top + GetY(), fill_.right + 1, fill_.bottom + 1,
                     flags, GetClient(), clip);
  }
  if (valueOutput_ != nullptr) {
    valueOutput_->SetFgColor(labelColour_);
    valueOutput_->Draw(surface, clip);
  }
  if ((flags & C_BIT_ENABLED) != 0 && arrow_ != nullptr) arrow_->Draw(surface, clip);
  if (GetMouseOver() != 0 || (flags & C_BIT_FORCEMOUSEOVER) != 0) DrawMouseOver(surface, clip);
}

int32_t C_ListBox::FindHotSpot(int32_t x, int32_t y) {
  const uint32_t flags = GetFlags();
  if ((flags & C_BIT_INVISIBLE) != 0 || (flags & C_BIT_ENABLED) == 0) return 0;
  const int32_t x0 = GetX(), y0 = GetY();
  // Both edges count as hits: a box at x = 10 with width 100 accepts 10 to 110.
  if (x < x0 || x > x0 + GetW() || y < y0 || y > y0 + GetH()) return 0;
  SetRelXY(x - x0, y - y0);
  return GetID();
}

int C_ListBox::Process(int32_t id, int16_t event) {
  PlayEventSound(event);
  if (event != C_TYPE_LMOUSEUP) return 0;
  // The callback runs before the drop-down opens, so it can still change the list.
  if (GetCallback() != nullptr) GetCallback()(id, C_TYPE_LMOUSEUP, this);
  C_Window* window = GetParent();
  int32_t x = GetX(), y = GetY() + GetH() + 1;
  if (window != nullptr) {
    // Turns the control's position into a screen point just below it. With a box at y = 20 and
    // height 18, a window at 100 and a client origin of 2, the drop-down is asked for at 39 + 100
    // + 2 = 141.
    x += window->GetX();
    y += window->GetY();
    if ((GetFlags() & C_BIT_ABSOLUTE) == 0) {
      x += window->ClientOriginX(GetClient());
      y += window->ClientOriginY(GetClient());
    }
  }
  OpenWindow(x, y, GetW(), 0);
  // The release counts as handled even when OpenWindow declines to open.
  return 1;
}

int16_t C_ListBox::FindKeyword(const char* text) { return FindKeywordIn(kKeywords, text); }

void C_ListBox::ApplyKeyword(int16_t index, const int32_t* v, const char*, C_Handler* handler) {
  if (v == nullptr) return;
  switch (index) {
    case kSetup: Setup(v[0], static_cast<int16_t>(v[1]), handler); break;
    case kAddItem: AddItemID(v[0], static_cast<int16_t>(v[1]), v[2]); break;
    case kAddScrollBar: AddScrollBar(v[0], v[1], v[2], v[3], v[4], static_cast<int16_t>(v[5])); break;
    case kItemFlags: SetItemFlags(v[0], static_cast<uint32_t>(v[1])); break;
    case kBgImage: SetBgImage(v[0]); break;
    case kBgFill:
      // The values are narrowed to 16 bits, so 65532 arrives as the offset -4.
      SetBGFill(static_cast<int16_t>(v[0]), static_cast<int16_t>(v[1]), static_cast<int16_t>(v[2]),
                static_cast<int16_t>(v[3]));
      break;
    case kBgColor: bgColour_ = KeywordColour(v); break;
    case kNormColor: normalColour_ = KeywordColour(v); break;
    case kSelColor: selectedColour_ = KeywordColour(v); break;
    case kBarColor: barColour_ = KeywordColour(v); break;
    case kValue: SetValue(v[0]); break;
    case kItemGroup: SetItemGroup(v[0], v[1]); break;
    case kItemCluster: SetItemCluster(v[0], v[1]); break;
    case kItemUserData: SetItemUserData(v[0], static_cast<int16_t>(v[1]), v[2]); break;
    case kDropDown: SetDropDown(v[0]); break;
    case kLabelColor: labelColour_ = KeywordColour(v); break;
    case kSort: sort_ = v[0] != 0 ? 1 : 0; break;
    // [NOTHING], [FLYCOLOR] and an index outside the table change nothing.
    default: break;
  }
}
