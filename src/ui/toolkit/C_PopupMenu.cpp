/*
 * Builds a pop-up menu from script keywords or calls, shows it in a window of its own and follows
 * the mouse over its rows. OpenAt sizes the window from the visible items and adds the menu to it
 * as a control; FindHotSpot, MouseOver and Draw then relate positions to rows through the font's
 * line height and the hovered row. Process changes toggle and radio states and runs the item's
 * callback. An item may own a sub-menu of this same class, so look-ups, closing, flags and fonts
 * recurse. The menu outlasts its window and can be opened again.
 */
#include "ui/toolkit/C_PopupMenu.h"

#include <algorithm>
#include <array>

#include "app/NamedCriticalSection.h"
#include "ui/resources/C_SoundList.h"
#include "ui/resources/Keywords.h"
#include "ui/resources/ToolkitSymbols.h"
#include "ui/text/C_FontList.h"
#include "ui/text/C_StringTable.h"
#include "ui/toolkit/C_Fill.h"
#include "ui/toolkit/C_Handler.h"
#include "ui/toolkit/C_Window.h"
#include "ui/toolkit/O_Output.h"

using platform::Rect;

namespace {

// The enum below numbers these names by position, with [NOTHING] as 0, so both must be changed
// together.
constexpr std::array<const char*, 15> kKeywords = {
    "[NOTHING]",  "[SETUP]",    "[ADDITEM]",  "[ITEMFLAGON]", "[ITEMFLAGOFF]", "[RADIOGROUP]", "[STATE]",
    "[NORMCOLOR]", "[SELCOLOR]", "[DISCOLOR]", "[BARCOLOR]",   "[BGCOLOR]",     "[FLYCOLOR]",   "[OPAQUE]",
    "[BORDERCOLOR]",
};
enum Keyword : int16_t {
  kSetup = 1, kAddItem, kItemFlagOn, kItemFlagOff, kRadioGroup, kState, kNormColor, kSelColor, kDisColor,
  kBarColor, kBgColor, kFlyColor, kOpaque, kBorderColor,
};

bool Visible(const C_PopupMenu::Item& item) { return (item.flags & C_BIT_INVISIBLE) == 0; }
bool Enabled(const C_PopupMenu::Item& item) { return (item.flags & C_BIT_ENABLED) != 0; }

}  // namespace

C_PopupMenu::C_PopupMenu() { SetClassCode(C_CLASS_POPUPMENU); }

C_PopupMenu::~C_PopupMenu() { Cleanup(); }

void C_PopupMenu::Setup(int32_t id, int16_t, C_Handler* handler, int32_t arrowImage, int32_t checkImage,
                        int32_t fixedX, int32_t fixedY) {
  SetID(id);
  SetFlags(kDefaultFlags);
  handler_ = handler;
  arrowImage_ = arrowImage;
  checkImage_ = checkImage;
  fixedX_ = fixedX;
  fixedY_ = fixedY;
  windowType_ = C_TYPE_NORMAL;
  SetReady(1);
}

// Gives 0 without a font list, so code that divides by it has to test it first.
int32_t C_PopupMenu::LineHeight() const { return gFontList != nullptr ? gFontList->FontHeight(font_) : 0; }

// The menu's own items are searched before those of its sub-menus, so an ID found at this level
// wins over the same one deeper down.
C_PopupMenu::Item* C_PopupMenu::FindItem(int32_t id) {
  for (const auto& item : items_) {
    if (item->id == id) return item.get();
  }
  for (const auto& item : items_) {
    if (item->subMenu == nullptr) continue;
    if (Item* found = item->subMenu->FindItem(id)) return found;
  }
  return nullptr;
}

int C_PopupMenu::AddItem(int32_t id, int16_t kind, const char* text, int32_t parent) {
  // A C_TYPE_NOTHING item is a separator line: it needs no text and may repeat an ID. Any other
  // item needs a text and an ID that is new to this menu and the menus below it.
  if (kind != C_TYPE_NOTHING && (FindItem(id) != nullptr || text == nullptr)) return 0;
  if (parent != 0) {
    // The owner may sit in a nested sub-menu, as FindItem searches those too. A parent that is not
    // found, or is not of kind C_TYPE_MENU, is ignored and the item joins this menu.
    Item* owner = FindItem(parent);
    if (owner != nullptr && owner->kind == C_TYPE_MENU) {
      // The sub-menu is made with its first item and takes the colours and opacity of that moment.
      // Later colour changes here do not reach it, so they belong before the first child item;
      // flags and font are passed on later too.
      if (owner->subMenu == nullptr) {
        auto sub = std::make_unique<C_PopupMenu>();
        sub->Setup(owner->id, 0, handler_, arrowImage_, checkImage_, 0, 0);
        sub->SetFlags(GetFlags());
        sub->SetFont(font_);
        const uint32_t fly = sub->colours_.fly;  // the sub-menu keeps its own fly colour
        sub->colours_ = colours_;
        sub->colours_.fly = fly;
        sub->opaque_ = opaque_;
        owner->subMenu = std::move(sub);
      }
      // The right menu is already found, so the parent is given as 0 and the item is appended
      // there directly.
      return owner->subMenu->AddItem(id, kind, text, 0);
    }
  }
  auto item = std::make_unique<Item>();
  item->id = id;
  item->kind = kind;
  item->flags = C_BIT_ENABLED;
  if (kind != C_TYPE_NOTHING) {
    item->label = std::make_unique<O_Output>();
    item->label->SetOwner(this);
    item->label->SetFlags(GetFlags());
    item->label->SetFont(font_);
    item->label->SetX(kLabelX);
    item->label->SetText(item->text.Store(text));
    item->label->UpdateSize();
  }
  if ((kind == C_TYPE_TOGGLE || kind == C_TYPE_RADIO) && checkImage_ != 0) {
    item->mark = std::make_unique<O_Output>();
    item->mark->SetOwner(this);
    item->mark->SetFlags(GetFlags());
    item->mark->SetX(kMarkX);
    item->mark->SetImage(checkImage_);
  }
  // No X is set here: it depends on the window's width, so PlaceOutputs sets it at each opening.
  if (kind == C_TYPE_MENU && arrowImage_ != 0) {
    item->arrow = std::make_unique<O_Output>();
    item->arrow->SetOwner(this);
    item->arrow->SetFlags(GetFlags());
    item->arrow->SetImage(arrowImage_);
  }
  items_.push_back(std::move(item));
  return 1;
}

int C_PopupMenu::AddItemByStringID(int32_t id, int16_t kind, int32_t stringID, int32_t parent) {
  const char* text = gStringTable != nullptr ? gStringTable->GetString(stringID) : nullptr;
  return AddItem(id, kind, text, parent);
}

void C_PopupMenu::SetItemFlagBitOn(int32_t id, uint32_t bits) {
  if (Item* item = FindItem(id)) item->flags |= bits;
}

void C_PopupMenu::SetItemFlagBitOff(int32_t id, uint32_t bits) {
  if (Item* item = FindItem(id)) item->flags &= ~bits;
}

void C_PopupMenu::SetItemGroup(int32_t id, int32_t group) {
  if (Item* item = FindItem(id)) item->group = group;
}

void C_PopupMenu::SetItemCallback(int32_t id, ItemCallback callback) {
  if (Item* item = FindItem(id)) item->callback = callback;
}

void C_PopupMenu::SetItemLabel(int32_t id, const char* text) {
  Item* item = FindItem(id);
  // Separators have no label and are left alone. A longer text does not widen an open window, as
  // the width is measured in OpenAt.
  if (item == nullptr || item->label == nullptr) return;
  OwnerLock lock(this);
  item->label->SetText(item->text.Store(text));
  item->label->UpdateSize();
}

int16_t C_PopupMenu::GetItemState(int32_t id) {
  const Item* item = FindItem(id);
  return item != nullptr ? item->state : 0;
}

// A toggle keeps just the lowest bit, so 3 sets 1 and 2 sets 0. A radio item needs a nonzero
// group, which is cleared first so that at most one of its items is on. In the other cases nothing
// changes and the result is 0.
int16_t C_PopupMenu::SetItemState(int32_t id, int16_t state) {
  Item* item = FindItem(id);
  if (item == nullptr) return 0;
  if (item->kind == C_TYPE_TOGGLE) {
    item->state = static_cast<int16_t>(state & 1);
    return item->state;
  }
  if (item->kind == C_TYPE_RADIO && item->group != 0) {
    ClearRadioGroup(item->group);
    item->state = state;
    return item->state;
  }
  return 0;
}

// Clears this menu and the ones below it; a menu above that uses the same group is not reached.
void C_PopupMenu::ClearRadioGroup(int32_t group) {
  for (const auto& item : items_) {
    if (item->kind == C_TYPE_RADIO && item->group == group) item->state = 0;
    if (item->subMenu != nullptr) item->subMenu->ClearRadioGroup(group);
  }
}

// Measures the bare rows; OpenAt adds the margins. A separator has no label to widen the menu but
// takes a full row. Hidden items count for neither.
void C_PopupMenu::GetSize(int32_t* width, int32_t* height) {
  int32_t widest = 0, count = 0;
  for (const auto& item : items_) {
    if (!Visible(*item)) continue;
    ++count;
    if (item->label != nullptr) widest = std::max(widest, item->label->GetW());
  }
  if (width != nullptr) *width = widest;
  if (height != nullptr) *height = count * LineHeight();
}

// Rows number the visible items alone: with the second of three items hidden, row 1 is the third
// item. A row below 0, such as hover_ when nothing is hovered, or past the last gives null.
C_PopupMenu::Item* C_PopupMenu::VisibleItem(int32_t row) const {
  if (row < 0) return nullptr;
  for (const auto& item : items_) {
    if (!Visible(*item)) continue;
    if (row-- == 0) return item.get();
  }
  return nullptr;
}

// Rows are counted here as in VisibleItem and Draw; if one of them counted differently, labels,
// bar and clicks would no longer match.
void C_PopupMenu::PlaceOutputs(int32_t width) {
  const int32_t line = LineHeight();
  int32_t row = 0;
  for (const auto& item : items_) {
    if (!Visible(*item)) continue;
    if (item->label != nullptr) item->label->SetY(line * row + kMargin);
    for (O_Output* output : {item->arrow.get(), item->mark.get()}) {
      // Centres the image in its row: for a line height of 16, an image 10 high and row 2 this is
      // 32 + 8 - 5 = 35, plus kMargin.
      if (output != nullptr) output->SetY(line * row + line / 2 - output->GetH() / 2 + kMargin);
    }
    if (item->arrow != nullptr) item->arrow->SetX(width - item->arrow->GetW() - 2);
    for (O_Output* output : {item->label.get(), item->arrow.get(), item->mark.get()}) {
      if (output != nullptr) output->UpdateSize();
    }
    ++row;
  }
  itemCount_ = static_cast<int16_t>(row);
}

void C_PopupMenu::OpenAt(int32_t x, int32_t y, int16_t direction) {
  if (handler_ == nullptr) return;
  // The menu has one window at a time. Opening it again without this would lose the pointer to the
  // old one, which still lists the menu as a control.
  if (menuWindow_ != nullptr) CloseWindow();
  const Rect& screen = handler_->ScreenRect();
  int32_t labels = 0, rows = 0;
  GetSize(&labels, &rows);
  int32_t width = std::min(labels + kExtraWidth, screen.Width());
  int32_t height = std::min(rows + 2 * kMargin, screen.Height());
  direction_ = direction;

  auto window = std::make_unique<C_Window>();
  window->Setup(GetID(), windowType_, width, height);
  window->SetFlagBitOn(C_BIT_NOCLEANUP);
  if ((GetFlags() & C_BIT_TRANSLUCENT) != 0) window->SetFlagBitOn(C_BIT_TRANSLUCENT);
  window->SetOwner(this);
  window->SetPopup(true);
  // A menu that would cross the right or bottom edge moves back to end one pixel before it: on a
  // screen 800 wide, a width of 200 at x 700 moves to 599. For a menu as wide as the screen this
  // gives -1, which the limit to 0 below corrects.
  if (x + width > screen.Width()) x = screen.Width() - width - 1;
  if (y + height > screen.Height()) y = screen.Height() - height - 1;
  x = std::max(0, x);
  y = std::max(0, y);
  window->SetRanges(0, 0, screen.Width(), screen.Height(), width, height);
  window->SetXY(x, y);

  // The base class version is called on purpose, as the menu's own SetFlags would hand
  // C_BIT_ABSOLUTE on to the labels and sub-menus too.
  C_Base::SetFlags(GetFlags() | C_BIT_ABSOLUTE);
  SetXYWH(0, 0, width, height);
  PlaceOutputs(width);
  background_ = std::make_unique<C_Fill>();
  background_->SetupSimple(kBackgroundID, C_TYPE_VERTICAL);
  background_->SetFlags((background_->GetFlags() & ~C_BIT_REMOVE) | C_BIT_ABSOLUTE | (GetFlags() & C_BIT_TRANSLUCENT));
  background_->SetXYWH(0, 0, width, height);
  background_->SetColor(colours_.background);
  background_->SetGradient(static_cast<int16_t>(opaque_), static_cast<int16_t>(opaque_));
  window->AddControl(background_.get());
  window->AddControl(this);
  // No row is hovered yet, so the first MouseOver on a row counts as a change and opens that row's
  // sub-menu.
  hover_ = -1;
  // The depth is set through the window's script keyword, which takes an array of values as the
  // parser would pass it; those after the first are 0.
  int32_t depth[12] = {kDepth};
  window->ApplyKeyword(C_Window::FindKeyword("[DEPTH]"), depth, nullptr, nullptr);
  // From here menuWindow_ is the pointer by which CloseWindow finds the window and deletes it.
  menuWindow_ = window.release();
  const C_HandlerLock lock(handler_);
  handler_->AddWindow(menuWindow_, C_BIT_ENABLED | C_BIT_CANTMOVE);
  menuWindow_->SetUpdateFlagBits(C_Window::kNewlyShown);
  menuWindow_->RefreshWindow();
}

// Closes from the deepest level up. The handler lock is taken again while it is held, both in this
// recursion and through CloseWindow, so it has to allow nesting on one thread.
void C_PopupMenu::CloseSubMenus() {
  const C_HandlerLock lock(handler_);
  for (const auto& item : items_) {
    if (item->subMenu == nullptr) continue;
    item->subMenu->CloseSubMenus();
    if (item->subMenu->menuWindow_ != nullptr) item->subMenu->CloseWindow();
  }
}

int C_PopupMenu::CloseWindow() {
  if (menuWindow_ == nullptr) return 0;
  const C_HandlerLock lock(handler_);
  CloseSubMenus();
  C_Window* window = menuWindow_;
  // Cleared before the window is removed, so a call that comes back here meanwhile returns at once
  // and does not delete the window twice.
  menuWindow_ = nullptr;
  if (handler_ != nullptr) handler_->RemoveWindow(window);
  // The menu outlives its window: unlink it before the window goes.
  if (C_Window::ControlEntry* entry = window->FindControlEntry(this)) window->RemoveControlEntry(entry);
  if (C_Window::ControlEntry* entry = window->FindControlEntry(background_.get())) window->RemoveControlEntry(entry);
  window->Cleanup();
  delete window;
  // The background can go only now, after its entry was unlinked and the window deleted. The
  // parent is reset next, because it still points to the deleted window.
  background_.reset();
  SetParentWindow(nullptr);
  hover_ = -1;
  return 1;
}

bool C_PopupMenu::HoldsInClient(int32_t x, int32_t y) const {
  const C_Window* window = GetParent();
  const Rect* client = window != nullptr ? window->ClientRect(GetClient()) : nullptr;
  return client != nullptr && x >= client->left && x < client->right && y >= client->top && y < client->bottom;
}

// Gives the ID of the item under the point, or 0 when there is nothing to click. An item whose ID
// is 0 therefore cannot be told from a miss.
int32_t C_PopupMenu::FindHotSpot(int32_t x, int32_t y) {
  if ((GetFlags() & C_BIT_INVISIBLE) != 0 || (GetFlags() & C_BIT_ENABLED) == 0 || !HoldsInClient(x, y)) return 0;
  // Without a font there are no rows to hit.
  const int32_t line = LineHeight();
  if (line <= 0) return 0;
  // With a line height of 16, the 16 pixels from kMargin down are row 0 and the next 16 are row 1.
  // Division rounds toward zero, so a point less than one line above kMargin counts as row 0 as
  // well.
  hover_ = static_cast<int16_t>((y - kMargin) / line);
  const Item* item = VisibleItem(hover_);
  if (item == nullptr || !Enabled(*item) || item->kind == C_TYPE_NOTHING) return 0;
  SetRelXY(x, y);
  return item->id;
}

// Returns 1 while the point is in the menu, but acts only when the row changes. It then closes the
// sub-menus of the old row before opening the one of the new row, so that one branch shows at a
// time.
int C_PopupMenu::MouseOver(int32_t x, int32_t y, C_Base*) {
  if (!HoldsInClient(x, y)) return 0;
  const int32_t line = LineHeight();
  if (line <= 0) return 1;
  C_WindowLock lock(GetParent());
  const auto row = static_cast<int16_t>((y - kMargin) / line);
  if (row == hover_) return 1;
  Refresh();
  for (const auto& item : items_) {
    if (item->kind == C_TYPE_MENU && Enabled(*item) && item->subMenu != nullptr) {
      item->subMenu->CloseSubMenus();
      item->subMenu->CloseWindow();
    }
  }
  hover_ = row;
  const Item* item = VisibleItem(row);
  if (item == nullptr || item->kind != C_TYPE_MENU || !Enabled(*item) || item->subMenu == nullptr) return 1;
  // GetParent is not null here, as HoldsInClient fails without a parent window.
  const C_Window* window = menuWindow_ != nullptr ? menuWindow_ : GetParent();
  const int32_t screenWidth = handler_ != nullptr ? handler_->ScreenRect().Width() : 0;
  int32_t subWidth = 0;
  item->subMenu->GetSize(&subWidth, nullptr);
  // Either way the two windows overlap by kOverlap. The sub-menu's window is subWidth +
  // kExtraWidth wide, so starting at left its right edge lies kOverlap inside this window.
  const int32_t right = window->GetX() + window->GetW() - kOverlap;
  const int32_t left = window->GetX() - subWidth - (kExtraWidth - kOverlap);
  int32_t subX;
  int16_t subDirection;
  // A sub-menu keeps to the side its parent opened to while there is room and changes sides
  // otherwise. The direction is passed on, so deeper menus continue the same way.
  if (direction_ == C_TYPE_RIGHT) {
    const bool fits = window->GetX() + window->GetW() + subWidth + (kExtraWidth - kOverlap) < screenWidth;
    subX = fits ? right : left;
    subDirection = fits ? C_TYPE_RIGHT : C_TYPE_LEFT;
  } else {
    const bool fits = left > 0;
    subX = fits ? left : right;
    subDirection = fits ? C_TYPE_LEFT : C_TYPE_RIGHT;
  }
  // The top leaves out kMargin because the sub-menu adds its own, which puts its first row level
  // with the hovered one unless OpenAt has to move it up.
  item->subMenu->OpenAt(subX, window->GetY() + line * hover_, subDirection);
  return 1;
}

int C_PopupMenu::Process(int32_t id, int16_t event) {
  // The sound is looked up for each event, while items react only to the release of the left or
  // right button.
  if (gSoundList != nullptr) gSoundList->PlaySound(GetSound(event));
  if (event != C_TYPE_LMOUSEUP && event != C_TYPE_RMOUSEUP) return 0;
  Item* item = FindItem(id);
  if (item == nullptr) return 0;
  if (item->kind == C_TYPE_TOGGLE) {
    item->state = static_cast<int16_t>(item->state ^ 1);
    Refresh();
  } else if (item->kind == C_TYPE_RADIO) {
    // Unlike SetItemState this also accepts group 0, so radio items without a group act as one
    // group when clicked.
    ClearRadioGroup(item->group);
    item->state = 1;
    Refresh();
  }
  // Called last, so it sees the new state through GetItemState. The item is not touched
  // afterwards, and the menu is not closed here; that is left to others.
  if (item->callback != nullptr) item->callback(id, event, this);
  return 1;
}

void C_PopupMenu::Refresh() {
  C_Window* window = GetParent();
  // A closed menu has no parent window, so state changes made then simply show at the next
  // opening.
  if (window == nullptr) return;
  window->SetUpdateFlagBits(C_Window::kDirty);
  window->RefreshWindow();
}

void C_PopupMenu::Draw(UISurface* surface, const Rect* clip) {
  C_Window* window = GetParent();
  if (GetReady() == 0 || (GetFlags() & C_BIT_INVISIBLE) != 0 || window == nullptr) return;
  const int32_t w = window->GetW(), h = window->GetH();
  // A border of the same colour as the background means no border.
  if (colours_.border != colours_.background) {
    window->DrawHLine(surface, colours_.border, 0, 0, w, C_BIT_ABSOLUTE, 0, clip);
    window->DrawHLine(surface, colours_.border, 0, h - 1, w, C_BIT_ABSOLUTE, 0, clip);
    window->DrawVLine(surface, colours_.border, 0, 0, h, C_BIT_ABSOLUTE, 0, clip);
    window->DrawVLine(surface, colours_.border, w - 1, 0, h, C_BIT_ABSOLUTE, 0, clip);
  }
  const int32_t line = LineHeight();
  // The bar is drawn before the labels so that they lie on top of it. Disabled items and
  // separators get none, matching what FindHotSpot lets be clicked.
  if (const Item* hovered = VisibleItem(hover_); hovered != nullptr && Enabled(*hovered) &&
                                                 hovered->kind != C_TYPE_NOTHING) {
    const int32_t top = line * hover_ + kMargin;
    window->FillRect(surface, colours_.bar, 2, top, w - 2, line, C_BIT_ABSOLUTE, 0, clip);
  }
  int32_t row = 0;
  for (const auto& item : items_) {
    if (!Visible(*item)) continue;
    if (item->kind == C_TYPE_NOTHING) {
      // A separator is a pair of lines just below the middle of its row: with a line height of 16,
      // row 2 has them at 32 + 8 + 4 = 44 and at 45.
      const int32_t lineY = line * row + line / 2 + 4;
      window->DrawHLine(surface, colours_.disabled, kMargin, lineY, w - 10, C_BIT_ABSOLUTE, 0, clip);
      window->DrawHLine(surface, colours_.selected, kMargin, lineY + 1, w - 10, C_BIT_ABSOLUTE, 0, clip);
    } else if (item->label != nullptr) {
      uint32_t colour = colours_.disabled;
      if (Enabled(*item)) {
        // Hovering wins over kFlyFlag, and a disabled item keeps the disabled colour whatever else
        // applies.
        colour = row == hover_ ? colours_.selected : (item->flags & kFlyFlag) != 0 ? colours_.fly : colours_.normal;
      }
      item->label->SetFgColor(colour);
      item->label->Draw(surface, clip);
      // A C_TYPE_MENU item without a sub-menu, one that never got a child item, shows no arrow.
      if (Enabled(*item) && item->kind == C_TYPE_MENU && item->subMenu != nullptr) {
        if (item->arrow != nullptr) item->arrow->Draw(surface, clip);
      } else if (Enabled(*item) && (item->kind == C_TYPE_TOGGLE || item->kind == C_TYPE_RADIO) && item->state != 0) {
        if (item->mark != nullptr) item->mark->Draw(surface, clip);
      }
    }
    ++row;
  }
}

void C_PopupMenu::SetFlags(uint32_t flags) {
  C_Base::SetFlags(flags);
  for (const auto& item : items_) {
    if (item->label != nullptr) item->label->SetFlags(flags);
    if (item->subMenu != nullptr) item->subMenu->SetFlags(flags);
  }
}

void C_PopupMenu::SetFont(int32_t font) {
  font_ = font;
  for (const auto& item : items_) {
    if (item->label != nullptr) {
      item->label->SetFont(font);
      // GetSize takes the widths from the labels, so they must be measured anew or the next window
      // would have the old font's width.
      item->label->UpdateSize();
    }
    if (item->subMenu != nullptr) item->subMenu->SetFont(font);
  }
}

// The window is closed first, while the items it shows still exist. Running this twice, by a call
// and then by the destructor, does no harm, as the second run finds no window and no items.
void C_PopupMenu::Cleanup() {
  CloseWindow();
  for (const auto& item : items_) {
    for (O_Output* output : {item->label.get(), item->arrow.get(), item->mark.get()}) {
      if (output != nullptr) output->Cleanup();
    }
    if (item->subMenu != nullptr) item->subMenu->Cleanup();
  }
  items_.clear();
}

int16_t C_PopupMenu::FindKeyword(const char* text) { return FindKeywordIn(kKeywords, text); }

// Omitted parameters arrive from the parser as 0, so an [ADDITEM] without a fourth value goes into
// this menu itself. [SETUP] has to come before the items, since each one copies the menu's flags
// and takes its check or arrow image from it.
void C_PopupMenu::ApplyKeyword(int16_t index, const int32_t* v, const char*, C_Handler* handler) {
  switch (index) {
    case kSetup: Setup(v[0], static_cast<int16_t>(v[1]), handler, v[2], v[3], v[4], v[5]); break;
    case kAddItem: AddItemByStringID(v[0], static_cast<int16_t>(v[1]), v[2], v[3]); break;
    case kItemFlagOn: SetItemFlagBitOn(v[0], static_cast<uint32_t>(v[1])); break;
    case kItemFlagOff: SetItemFlagBitOff(v[0], static_cast<uint32_t>(v[1])); break;
    case kRadioGroup: SetItemGroup(v[0], v[1]); break;
    case kState: SetItemState(v[0], static_cast<int16_t>(v[1])); break;
    case kNormColor: colours_.normal = KeywordColour(v); break;
    case kSelColor: colours_.selected = KeywordColour(v); break;
    case kDisColor: colours_.disabled = KeywordColour(v); break;
    case kBarColor: colours_.bar = KeywordColour(v); break;
    case kBgColor: colours_.background = KeywordColour(v); break;
    case kFlyColor: colours_.fly = KeywordColour(v); break;
    case kOpaque: opaque_ = v[0]; break;
    case kBorderColor: colours_.border = KeywordColour(v); break;
    default: break;
  }
}
