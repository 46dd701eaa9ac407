/*
 * Keeps rows as a tree of linked items: root_ heads the top level, prev and next join siblings,
 * child and parent join levels. AddItem and AddChildItem place an item by the sort mode but lay
 * nothing out, so RecalcSize must follow. Hit tests, drawing and GetItemXY rely on the x and y
 * that Layout stored in the items. FindHotSpot leaves hit_ and hitPart_ for Process to act on, and
 * hit_ for ProcessKey and Activate. Code that changes the links must also update or drop indexes_.
 */
#include "ui/controls/C_TreeList.h"

#include <algorithm>
#include <array>
#include <vector>

#include "app/log/MonoPrint.h"
#include "ui/controls/C_Bitmap.h"
#include "ui/controls/C_Text.h"
#include "ui/controls/C_TreeItem.h"
#include "ui/resources/C_Hash.h"
#include "ui/resources/C_ImageList.h"
#include "ui/resources/C_ResEntry.h"
#include "ui/resources/Keywords.h"
#include "ui/resources/ToolkitSymbols.h"
#include "ui/resources/UIRect.h"
#include "ui/resources/UISurface.h"
#include "ui/toolkit/C_Handler.h"
#include "ui/toolkit/C_Window.h"

using platform::Rect;

C_TreeList* SharedCommsTree = nullptr;

namespace {

// The values are positions in kKeywords: FindKeyword looks a word up there and ApplyKeyword
// switches on the index, so both lists must keep the same order.
enum TreeKeyword : int16_t {
  kNothing, kSetup, kXOffset, kYOffset, kImages, kSortBy, kAddTextItem, kAddBitmapItem, kAddHelpItem,
  kHelpItemImage, kHelpItemText, kHelpItemFont, kHelpItemFlagOn, kHelpItemFlagOff, kAddWordWrapItem
};
constexpr std::array<const char*, 15> kKeywords = {
    "[NOTHING]",       "[SETUP]",          "[XOFFSET]",       "[YOFFSET]",       "[IMAGES]",
    "[SORTBY]",        "[ADDTEXTITEM]",    "[ADDBITMAPITEM]", "[ADDHELPITEM]",   "[HELPITEMIMAGE]",
    "[HELPITEMTEXT]",  "[HELPITEMFONT]",   "[HELPITEMFLAGON]", "[HELPITEMFLAGOFF]", "[ADDWORDWRAPITEM]"};

constexpr uint32_t kItemTableBuckets = 512;
// The comms screens' chat window hands hits on to the player list of their main window.
constexpr int32_t kChatWindow = 60226, kCommsWindow = 60014, kCommsTree = 60050;

// A null control counts as hidden, so layout, drawing and hit tests pass over an item without a
// control together with its children.
bool Visible(const C_Base* control) { return control != nullptr && (control->GetFlags() & C_BIT_INVISIBLE) == 0; }

}  // namespace

C_TreeList::C_TreeList() { SetClassCode(C_CLASS_TREELIST); }

C_TreeList::~C_TreeList() {
  // After an explicit Cleanup both pointers are null and nothing is left to free here.
  if (root_ != nullptr || table_ != nullptr) Cleanup();
}

// Must run before items are added: without the table Find returns null, so duplicate IDs would go
// unnoticed. The tree stays not ready, and so neither laid out nor drawn, until SetParent.
void C_TreeList::Setup(int32_t id, int16_t type) {
  SetReady(0);
  SetID(id);
  SetType(type);
  SetFlags(kDefaultFlags);
  table_ = std::make_unique<C_Hash>();
  table_->Setup(kItemTableBuckets);
}

void C_TreeList::SetImages(int32_t closedID, int32_t openID, int32_t thirdID) {
  if (gImageList == nullptr) return;
  closedImage_ = gImageList->GetImage(closedID);
  openImage_ = gImageList->GetImage(openID);
  thirdImage_ = gImageList->GetImage(thirdID);
}

// Layout, drawing and hit tests start here, while adding, finding and deleting work on this tree's
// own root_ and table. Until a shared tree exists, a tree with the flag shows its own rows.
C_TreeList::Item* C_TreeList::ShownRoot() const {
  if ((GetFlags() & kSharedTree) != 0 && SharedCommsTree != nullptr && SharedCommsTree != this) {
    return SharedCommsTree->root_;
  }
  return root_;
}

// ---- Items ----

C_TreeList::Item* C_TreeList::CreateItem(int32_t id, int32_t type, C_Base* control) {
  if (control == nullptr) return nullptr;
  auto* item = new Item();
  item->id = id;
  item->type = type;
  item->control = control;
  control->SetClient(GetClient());
  control->SetParentWindow(GetParent());
  control->SetParent(GetParent());
  return item;
}

// The key within a type. Mode 2 falls back to the item ID when there is no control.
int32_t C_TreeList::KeyOf(const Item* item) const {
  return sortBy_ == 2 && item->control != nullptr ? item->control->GetID() : item->id;
}

// When at heads its chain, the parent's child pointer or root_ must move to the new item, or the
// item could not be reached from above.
void C_TreeList::InsertBefore(Item* at, Item* item) {
  item->parent = at->parent;
  item->prev = at->prev;
  item->next = at;
  if (at->prev != nullptr) at->prev->next = item;
  at->prev = item;
  if (at->parent != nullptr && at->parent->child == at) at->parent->child = item;
  if (root_ == at) root_ = item;
}

// Can be static because an item placed after another never becomes the head, so neither root_ nor
// the parent's child changes.
void C_TreeList::InsertAfter(Item* at, Item* item) {
  item->parent = at->parent;
  item->prev = at;
  item->next = at->next;
  if (at->next != nullptr) at->next->prev = item;
  at->next = item;
}

// A chain shorter than this is walked: its index would cost more than it saves.
constexpr size_t kIndexedChain = 8;

C_TreeList::ChainIndex* C_TreeList::IndexOf(Item* head) {
  // Chains are known by their parent, not their head, since an insertion may change the head. A
  // null parent stands for the top level.
  if (const auto found = indexes_.find(head->parent); found != indexes_.end()) return &found->second;
  ChainIndex index;
  index.sorted = true;
  size_t length = 0;
  for (Item* item = head; item != nullptr; item = item->next, ++length) {
    const std::pair<int32_t, int32_t> key{item->type, KeyOf(item)};
    // One descending step marks the whole chain unsorted: keys (1, 5), (1, 9), (1, 7) fail at the
    // third item.
    if (index.last != nullptr && key < std::pair{index.last->type, KeyOf(index.last)}) index.sorted = false;
    if (index.sorted) index.first.emplace(key, item);
    index.last = item;
  }
  // A chain of 7 items gets no entry and is counted again next time; one of 8 is stored.
  if (length < kIndexedChain) return nullptr;
  // The unsorted result is stored as well, without its map, so later insertions learn at once that
  // they must walk instead of scanning the chain again.
  if (!index.sorted) index.first.clear();
  return &(indexes_[head->parent] = std::move(index));
}

// Before a walk changes the chain behind its index. An unsorted chain stays unsorted.
void C_TreeList::DropIndex(const Item* parent) {
  if (const auto found = indexes_.find(parent); found != indexes_.end() && found->second.sorted) indexes_.erase(found);
}

// On a chain in ascending (type, key) order the walk below puts the item before the first item
// of a greater (type, key), or last: the index finds the same place.
bool C_TreeList::InsertIndexed(Item* head, Item* n) {
  // The index speaks for the whole chain, while a walk begins at the given item. The two agree
  // only when that item is the true head.
  if (head->prev != nullptr || (head->parent == nullptr ? root_ != head : head->parent->child != head)) return false;
  ChainIndex* index = IndexOf(head);
  if (index == nullptr || !index->sorted) return false;
  const std::pair<int32_t, int32_t> key{n->type, KeyOf(n)};
  // With keys (1, 10), (1, 20), (1, 20), (1, 30) in the chain, a new (1, 20) finds (1, 30) and
  // goes in before it, behind both equal items.
  const auto after = index->first.upper_bound(key);
  Item* at = after != index->first.end() ? after->second : nullptr;
  // Items changed in place since they were entered would break the order: walk instead.
  const Item* before = at != nullptr ? at->prev : index->last;
  if ((at != nullptr && std::pair{at->type, KeyOf(at)} != after->first) ||
      (before != nullptr && key < std::pair{before->type, KeyOf(before)})) {
    // A changed key may have spoiled other chains' indexes too, so all are dropped and made again
    // when next needed.
    indexes_.clear();
    return false;
  }
  if (at != nullptr) {
    InsertBefore(at, n);
  } else {
    InsertAfter(index->last, n);
    // Only an append moves the end of the chain; an insertion before at leaves last as it is.
    index->last = n;
  }
  index->first.emplace(key, n);  // a key already there keeps its first item
  return true;
}

// p is normally the head of the chain to insert into. In an empty tree n becomes the root whatever
// p is; otherwise a null p inserts nothing, which the callers rule out beforehand.
void C_TreeList::Insert(Item* p, Item* n) {
  if (root_ == nullptr) {
    root_ = n;
    n->prev = n->next = n->parent = nullptr;
    return;
  }
  if (p == nullptr) return;
  const bool keyed = sortBy_ == 1 || sortBy_ == 2;
  if (!keyed && !(sortBy_ == 3 && compare_ != nullptr)) {
    // An appended item ignores the key order and moves the end of the chain, so a sorted index
    // would no longer describe it.
    DropIndex(p->parent);
    while (p->next != nullptr) p = p->next;
    InsertAfter(p, n);
    return;
  }
  if (keyed && InsertIndexed(p, n)) return;
  // The first walk passes the smaller types; the next one stops at the first item with a greater
  // key or type, or at the last item. Among keys 10, 20, 30 of one type, a new 20 stops at 30 and
  // goes before it, while a new 40 also stops at 30 but goes after it.
  DropIndex(p->parent);
  while (p->type < n->type && p->next != nullptr) p = p->next;
  bool before = false;
  if (keyed) {
    const int32_t key = KeyOf(n);
    while (KeyOf(p) <= key && p->next != nullptr && p->type <= n->type) p = p->next;
    // The walk also stops at the last item when that one still belongs in front, so the comparison
    // is made once more to choose the side.
    before = n->type < p->type || (n->type == p->type && key < KeyOf(p));
  } else {
    while (compare_(p, n) == 0 && p->next != nullptr && p->type <= n->type) p = p->next;
    before = n->type < p->type || (n->type == p->type && compare_(p, n) != 0);
  }
  if (before) {
    InsertBefore(p, n);
  } else {
    InsertAfter(p, n);
  }
}

// A cursor ID of 0 means the control has none of its own, so it takes the tree's.
void C_TreeList::TakeCursors(Item* item) const {
  C_Base* control = item->control;
  if (control == nullptr) return;
  if (control->GetCursorID() == 0) control->SetCursorID(GetCursorID());
  if (control->GetDragCursorID() == 0) control->SetDragCursorID(GetDragCursorID());
}

// C_TYPE_INFO items stay out of the table, so their IDs may repeat and Find does not return them.
void C_TreeList::Enter(Item* item) {
  if (item->type != C_TYPE_INFO && table_ != nullptr) table_->Add(item->id, item);
}

// Returns 0 and leaves the item with the caller when the parent is missing or a C_TYPE_INFO row,
// the tree is empty, or the ID is taken. Unlike AddItem it accepts an item without a control.
int C_TreeList::AddChildItem(Item* parent, Item* item) {
  if (parent == nullptr || root_ == nullptr || item == nullptr || parent->type == C_TYPE_INFO) return 0;
  if (item->type != C_TYPE_INFO && Find(item->id) != nullptr) return 0;
  TakeCursors(item);
  OwnerLock lock(this);
  Enter(item);
  if (parent->child != nullptr) {
    Insert(parent->child, item);
  } else {
    parent->child = item;
    item->parent = parent;
    item->prev = item->next = nullptr;
  }
  return 1;
}

// chain is an item of the sibling chain to join and may be null only while the tree is empty. On 0
// the item was not linked and still belongs to the caller.
int C_TreeList::AddItem(Item* chain, Item* item) {
  if ((chain == nullptr && root_ != nullptr) || item == nullptr || item->control == nullptr) return 0;
  if (item->type != C_TYPE_INFO && Find(item->id) != nullptr) return 0;
  TakeCursors(item);
  OwnerLock lock(this);
  Insert(chain, item);
  Enter(item);
  return 1;
}

C_TreeList::Item* C_TreeList::Find(int32_t id) const {
  return table_ != nullptr ? static_cast<Item*>(table_->Find(id)) : nullptr;
}

// Finds an item only if all its ancestors are open. Its own open state does not matter, as that
// concerns its children.
C_TreeList::Item* C_TreeList::FindOpen(int32_t id) const {
  Item* item = Find(id);
  for (const Item* up = item != nullptr ? item->parent : nullptr; up != nullptr; up = up->parent) {
    if (up->open == 0) return nullptr;
  }
  return item;
}

// Depth first: an item is tried before its children, and its children before its next sibling.
C_TreeList::Item* C_TreeList::MatchChain(Item* chain) const {
  for (Item* item = chain; item != nullptr; item = item->next) {
    if (match_(item) != 0) return item;
    if (Item* found = MatchChain(item->child)) return found;
  }
  return nullptr;
}

// The search covers start, its later siblings and everything below them. A null start searches the
// whole tree.
C_TreeList::Item* C_TreeList::FindMatch(Item* start) const {
  if (match_ == nullptr) return nullptr;
  return MatchChain(start != nullptr ? start : root_);
}

// ---- Deleting ----

void C_TreeList::Forget(const Item* item) {
  if (hit_ == item) hit_ = nullptr;
  if (active_ == item) active_ = nullptr;
  if (over_ == item) over_ = nullptr;
}

// The delete function, the control (when the tree owns it) and the table entry; then the item.
void C_TreeList::FreeItem(Item* item, bool branch) {
  Forget(item);
  // The delete function runs while the control still exists, so it can still reach it through the
  // item.
  if (delete_ != nullptr) delete_(item);
  if (C_Base* control = item->control) {
    // The window must drop its references to the control before the control is deleted.
    if (GetParent() != nullptr) GetParent()->ForgetControl(control);
    // C_BIT_REMOVE marks a control the tree owns. Without it the control outlives the item, and
    // branch only decides whether that is logged.
    if ((control->GetFlags() & C_BIT_REMOVE) != 0) {
      control->Cleanup();
      delete control;
    } else if (branch) {
      MonoPrint("Hidi Ho\n");
    }
  }
  // The entry goes only if it points to this very item, so freeing an item that was never entered
  // cannot remove another one with the same ID.
  if (table_ != nullptr && item->type != C_TYPE_INFO && table_->Find(item->id) == item) table_->Remove(item->id);
  delete item;
}

// Frees children before their parent, and reads next first because the item is gone after
// FreeItem.
void C_TreeList::DeleteChain(Item* chain) {
  while (chain != nullptr) {
    Item* next = chain->next;
    DeleteChain(chain->child);
    chain->child = nullptr;
    FreeItem(chain, true);
    chain = next;
  }
}

// Takes the item out of its chain and closes the gap. Its child pointer stays, so the subtree
// leaves with it.
void C_TreeList::Unlink(Item* item) {
  indexes_.clear();
  if (root_ == item) root_ = item->next;
  if (item->parent != nullptr && item->parent->child == item) item->parent->child = item->next;
  if (item->prev != nullptr) item->prev->next = item->next;
  if (item->next != nullptr) item->next->prev = item->prev;
  item->prev = item->next = item->parent = nullptr;
}

void C_TreeList::DeleteItem(Item* item) {
  if (item == nullptr) return;
  OwnerLock lock(this);
  Unlink(item);
  // The subtree goes with the item: children left behind would stay in the table, unreachable.
  DeleteChain(item->child);
  item->child = nullptr;
  FreeItem(item, false);
}

void C_TreeList::DeleteItemID(int32_t id) { DeleteItem(Find(id)); }

// In a chain A, B, C, D, deleting from C ends the chain at B and frees C and D with their
// children. The links are cut first, so the tree no longer leads to items being freed.
void C_TreeList::DeleteBranch(Item* item) {
  if (item == nullptr) return;
  OwnerLock lock(this);
  indexes_.clear();
  if (root_ == item) root_ = nullptr;
  if (item->parent != nullptr && item->parent->child == item) item->parent->child = nullptr;
  if (item->prev != nullptr) item->prev->next = nullptr;
  DeleteChain(item);
}

void C_TreeList::PruneChain(Item* chain, int32_t index, int32_t value) {
  while (chain != nullptr) {
    Item* next = chain->next;
    const int32_t stamp = chain->control != nullptr ? chain->control->GetUserNumber(index) : 0;
    // A stamp of 0 is never stale. With value 5, a C_TYPE_INFO row goes at stamp 4 but stays at 7,
    // while other items go at both and stay only at 5.
    const bool stale = chain->type == C_TYPE_INFO ? stamp != 0 && stamp < value : stamp != 0 && stamp != value;
    if (chain->control != nullptr && stale) {
      // The children go with the item, so only a kept item has its children looked at. next was
      // read before this call and stays valid, as siblings are not touched.
      DeleteItem(chain);
    } else {
      PruneChain(chain->child, index, value);
    }
    chain = next;
  }
}

void C_TreeList::PruneByUserNumber(int32_t index, int32_t value) {
  // Held over the whole walk, so another thread taking the lock does not see a half-pruned tree,
  // although DeleteItem takes it again for each item.
  OwnerLock lock(this);
  PruneChain(root_, index, value);
}

// Covers the chain and everything below it, closed branches included; C_TYPE_INFO rows keep their
// state.
void C_TreeList::SetAllControlStates(int16_t state, Item* chain) {
  for (Item* item = chain; item != nullptr; item = item->next) {
    if (item->type != C_TYPE_INFO && item->control != nullptr) item->control->SetState(state);
    SetAllControlStates(state, item->child);
  }
}

// Sorts each level again by the present mode, deepest first, by taking the chain apart and
// inserting its items one by one. chain must be the head, because earlier siblings would be cut
// off. Items with equal keys keep their order in modes 1 and 2, since each goes after those
// already there.
void C_TreeList::ReorderBranch(Item* chain) {
  if (chain == nullptr) return;
  indexes_.clear();
  std::vector<Item*> items;
  for (Item* item = chain; item != nullptr; item = item->next) {
    ReorderBranch(item->child);
    // The order is saved first, because the insertions below overwrite the next pointers this walk
    // follows.
    items.push_back(item);
  }
  Item* parent = chain->parent;
  const bool top = parent == nullptr;
  Item* first = items.front();
  first->prev = first->next = nullptr;
  first->parent = parent;
  if (top) {
    root_ = first;
  } else {
    parent->child = first;
  }
  // Insertion before the head moves the root or the parent's first child along.
  for (size_t k = 1; k < items.size(); ++k) {
    items[k]->prev = items[k]->next = nullptr;
    Insert(top ? root_ : parent->child, items[k]);
  }
}

// ---- Layout ----

void C_TreeList::Layout(Item* chain, int32_t x, int32_t& y) {
  for (Item* item = chain; item != nullptr; item = item->next) {
    C_Base* control = item->control;
    if (!Visible(control)) continue;
    item->x = x;
    item->y = y;
    // The item's own x is kept for the box; the control starts one x offset further right, level
    // with the boxes of its children.
    control->SetXY(x + xOffset_, y);
    widest_ = std::max(widest_, control->GetX() + control->GetW());
    y += std::max(control->GetH(), yOffset_);
    if (item->open != 0 && item->child != nullptr) Layout(item->child, x + xOffset_, y);
  }
}

// Must follow any change to items, open states or control sizes. It does nothing before SetParent
// has made the tree ready.
void C_TreeList::RecalcSize() {
  if (GetReady() == 0 || GetParent() == nullptr) return;
  OwnerLock lock(this);
  widest_ = 0;
  int32_t y = GetY();
  Layout(ShownRoot(), GetX(), y);
  height_ = y + yOffset_;
  SetWH(widest_, height_);
  // Lets the window take the new size into account for this client area.
  GetParent()->ScanClientArea(GetClient());
}

// Visits closed and hidden items too, so opening a branch later needs only a new layout.
void C_TreeList::AdoptChain(Item* chain, C_Window* window) {
  for (Item* item = chain; item != nullptr; item = item->next) {
    if (item->control != nullptr) {
      item->control->SetParentWindow(window);
      item->control->SetClient(GetClient());
      item->control->SetParent(window);
    }
    AdoptChain(item->child, window);
  }
}

// The tree is not ready while its controls are handed over, which holds back layout and drawing.
// RecalcSize reads GetParent, so the window pointer must already be set for the rows to be placed.
void C_TreeList::SetParent(C_Window* window) {
  SetReady(0);
  if (window != nullptr) AdoptChain(root_, window);
  SetReady(1);
  RecalcSize();
}

// ---- Hits ----

bool C_TreeList::HasVisibleChild(const Item* item) {
  for (const Item* child = item->child; child != nullptr; child = child->next) {
    if (Visible(child->control)) return true;
  }
  return false;
}

// Returns the hit item and leaves the part in hitPart_, which callers set to 0 beforehand. The box
// is tested before the row. For an item at (10, 40) and a 9 by 9 image it spans x 12 to 19 and y
// 42 to 49.
C_TreeList::Item* C_TreeList::HitChain(Item* chain, int32_t x, int32_t y) {
  for (Item* item = chain; item != nullptr; item = item->next) {
    if (!Visible(item->control)) continue;
    if (closedImage_ != nullptr && HasVisibleChild(item) && x >= item->x + 2 && x <= item->x + closedImage_->GetW() &&
        y >= item->y + 2 && y <= item->y + closedImage_->GetH()) {
      hitPart_ = kHitBox;
      return item;
    }
    if (item->control->FindHotSpot(x, y) != 0) {
      hitPart_ = kHitRow;
      return item;
    }
    if (item->open != 0) {
      if (Item* found = HitChain(item->child, x, y)) return found;
    }
  }
  return nullptr;
}

int32_t C_TreeList::FindHotSpot(int32_t x, int32_t y) {
  const uint32_t flags = GetFlags();
  if ((flags & C_BIT_INVISIBLE) != 0 || (flags & C_BIT_ENABLED) == 0) return 0;
  hitPart_ = 0;
  Item* found = HitChain(ShownRoot(), x, y);
  if (found == nullptr) {
    hit_ = nullptr;
    return 0;
  }
  C_Window* window = GetParent();
  // Moving to another item ends the activity of the window's current control, while a second hit
  // on the same item leaves it active.
  if (found != hit_ && window != nullptr) window->DeactivateCurrentControl();
  hit_ = found;
  if (window != nullptr && window->GetID() == kChatWindow && window->GetHandler() != nullptr) {
    if (C_Window* comms = window->GetHandler()->FindWindow(kCommsWindow)) {
      // The other tree records the same hit for itself. Excluding this tree keeps the call from
      // recursing.
      if (C_Base* tree = comms->FindControl(kCommsTree); tree != nullptr && tree != this) tree->FindHotSpot(x, y);
    }
  }
  SetRelXY(x - GetX(), y - GetY());
  return GetID();
}

// Records the item in over_ and leaves hit_ alone, but hitPart_ is shared with FindHotSpot:
// Process goes by the part that the later of the two calls found.
int C_TreeList::MouseOver(int32_t x, int32_t y, C_Base* previous) {
  const uint32_t flags = GetFlags();
  if ((flags & C_BIT_INVISIBLE) != 0 || (flags & C_BIT_ENABLED) == 0) return 0;
  hitPart_ = 0;
  over_ = HitChain(ShownRoot(), x, y);
  if (over_ == nullptr) return 0;
  if (hitPart_ == kHitBox) return 1;
  return over_->control->MouseOver(x, y, previous);
}

// A box belongs to the tree and not to a row's control, so the tree itself is returned for it.
C_Base* C_TreeList::GetHitControl() {
  if (hit_ == nullptr) return nullptr;
  if (hitPart_ == kHitRow) return hit_->control;
  return hitPart_ == kHitBox ? this : nullptr;
}

int C_TreeList::Process(int32_t id, int16_t event) {
  const uint32_t flags = GetFlags();
  if ((flags & C_BIT_INVISIBLE) != 0 || (flags & C_BIT_ENABLED) == 0 || hitPart_ == 0 || hit_ == nullptr) return 0;
  PlayEventSound(event);
  if (hitPart_ == kHitBox && event == C_TYPE_LMOUSEDOWN) {
    // Marks the area dirty at its old size; the Refresh after RecalcSize does so at the new one,
    // so rows that vanish are painted over as well.
    Refresh();
    // Relies on open being 0 or 1: 1 - 0 opens and 1 - 1 closes.
    hit_->open = 1 - hit_->open;
    // Called between toggle and layout, so the callback sees the new state, and rows it adds are
    // placed by the RecalcSize below. hit_ is not read afterwards, as the callback may delete the
    // item.
    if (GetCallback() != nullptr) GetCallback()(GetID(), C_TYPE_LMOUSEDOWN, this);
    RecalcSize();
    Refresh();
  } else if (hitPart_ == kHitRow && (event == C_TYPE_LMOUSEDOWN || event == C_TYPE_LMOUSEUP ||
                                     event == C_TYPE_LMOUSEDBLCLK || event == C_TYPE_RMOUSEDBLCLK)) {
    hit_->control->Process(id, event);
    if (GetCallback() != nullptr) GetCallback()(id, event, this);
  }
  return 1;
}

// Keys go to the item hit last, whether or not it has been activated.
int C_TreeList::ProcessKey(uint32_t key, uint32_t character, uint32_t modifiers, uint32_t repeat) {
  if (hit_ == nullptr || hit_->control == nullptr) return 0;
  return hit_->control->ProcessKey(key, character, modifiers, repeat);
}

// Moves activity to the item hit last, so FindHotSpot has to come first. The old control is
// deactivated before the new one is activated, and after a miss none is active.
void C_TreeList::Activate() {
  if (hit_ == active_) return;
  if (active_ != nullptr && active_->control != nullptr) active_->control->Deactivate();
  active_ = nullptr;
  if (hit_ != nullptr && hit_->control != nullptr) {
    active_ = hit_;
    active_->control->Activate();
  }
}

void C_TreeList::Deactivate() {
  if (active_ != nullptr && active_->control != nullptr) active_->control->Deactivate();
  active_ = nullptr;
}

// The active control's menu comes first; an ID of 0 means it has none and the tree's own is used.
int32_t C_TreeList::GetMenu() const {
  if (active_ != nullptr && active_->control != nullptr && active_->control->GetMenu() != 0) {
    return active_->control->GetMenu();
  }
  return C_Control::GetMenu();
}

// Leaves *x and *y untouched when the item is missing or under a closed ancestor, since Layout
// does not update such rows.
void C_TreeList::GetItemXY(int32_t id, int32_t* x, int32_t* y) {
  const Item* item = FindOpen(id);
  if (item == nullptr) return;
  if (x != nullptr) *x = item->x;
  if (y != nullptr) *y = item->y;
}

// ---- Drawing ----

void C_TreeList::Refresh() {
  if (GetReady() != 0 && (GetFlags() & C_BIT_INVISIBLE) == 0) MarkRectDirty(1);
}

// Draws the part of the image that lies within the client area, the clip and the surface. The
// rectangles are in window coordinates, hence the surface's shift by the window's position. With
// the image at x 10, 9 wide, a clip from 13 and the window at 100, the blit skips 3 columns and
// draws 6 at x 113.
void C_TreeList::DrawBox(UISurface* surface, const Rect* clip, C_ResEntry* image, int32_t x, int32_t y) {
  C_Window* window = GetParent();
  if (image == nullptr || window == nullptr || surface == nullptr) return;
  const bool absolute = (GetFlags() & C_BIT_ABSOLUTE) != 0;
  if (!absolute) {
    x += window->ClientOriginX(GetClient());
    y += window->ClientOriginY(GetClient());
  }
  const Rect whole{x, y, x + image->GetW(), y + image->GetH()};
  Rect cut = whole;
  const Rect* area = absolute ? &window->WindowRect() : window->ClientRect(GetClient());
  if (area == nullptr) return;
  cut = UIRect::Intersect(cut, *area);
  if (clip != nullptr) cut = UIRect::Intersect(cut, *clip);
  cut = UIRect::Intersect(cut, {-window->GetX(), -window->GetY(), surface->width - window->GetX(),
                                surface->height - window->GetY()});
  if (cut.Empty()) return;
  image->Blit(surface, cut.left - whole.left, cut.top - whole.top, cut.Width(), cut.Height(), cut.left + window->GetX(),
              cut.top + window->GetY());
}

void C_TreeList::DrawChain(Item* chain, UISurface* surface, const Rect* clip) {
  C_Window* window = GetParent();
  for (Item* item = chain; item != nullptr; item = item->next) {
    C_Base* control = item->control;
    if (!Visible(control)) continue;
    const int32_t h = control->GetH();
    if (window->IsVisibleY(item->y - h, item->y + h, GetClient()) == 0) {
      // A row out of view may still have children in view, so its open branch is walked all the
      // same.
      if (item->open != 0) DrawChain(item->child, surface, clip);
      continue;
    }
    if (item->type != C_TYPE_INFO && HasVisibleChild(item)) {
      C_ResEntry* image = item->open != 0 ? openImage_ : closedImage_;
      if (image != nullptr) {
        // Centred, a 9 high image on a 20 high row at y 40 is drawn at 40 + 10 - 4 = 46; otherwise
        // it sits 2 pixels below the row's top.
        const int32_t y = (GetFlags() & C_BIT_VCENTER) != 0 ? item->y + h / 2 - image->GetH() / 2 : item->y + 2;
        DrawBox(surface, clip, image, item->x + 2, y);
      }
    }
    control->Draw(surface, clip);
    if (item->open != 0) DrawChain(item->child, surface, clip);
  }
}

void C_TreeList::Draw(UISurface* surface, const Rect* clip) {
  C_Window* window = GetParent();
  if (GetReady() == 0 || (GetFlags() & C_BIT_INVISIBLE) != 0 || window == nullptr) return;
  Item* shown = ShownRoot();
  if (shown != root_) {
    // The shared tree's rows draw in this tree's window.
    for (Item* item = shown; item != nullptr; item = item->next) {
      if (item->control != nullptr) item->control->SetParentWindow(window);
    }
  }
  DrawChain(shown, surface, clip);
  // Comes after the rows so that the tint lies over the box.
  if (GetMouseOver() != 0 || (GetFlags() & C_BIT_FORCEMOUSEOVER) != 0) DrawMouseOver(surface, clip);
}

// Tints only a box; for a row, MouseOver has passed the call on to the row's control.
void C_TreeList::DrawMouseOver(UISurface* surface, const Rect* clip) {
  C_Window* window = GetParent();
  if (over_ == nullptr || hitPart_ != kHitBox || closedImage_ == nullptr || window == nullptr || clip == nullptr) return;
  int32_t x = over_->x + 2, y = over_->y + 2;
  const bool absolute = (GetFlags() & C_BIT_ABSOLUTE) != 0;
  if (!absolute) {
    x += window->ClientOriginX(GetClient());
    y += window->ClientOriginY(GetClient());
  }
  Rect rect = UIRect::Intersect({x, y, x + closedImage_->GetW(), y + closedImage_->GetH()}, *clip);
  const Rect* area = absolute ? &window->WindowRect() : window->ClientRect(GetClient());
  if (area != nullptr) rect = UIRect::Intersect(rect, *area);
  if (rect.Empty()) return;
  window->BlitTranslucent(surface, GetOverColor(), GetOverPerc(), rect, C_BIT_ABSOLUTE, 0);
}

// Afterwards the tree has no table, so Setup is needed before it is filled again.
void C_TreeList::Cleanup() {
  if (root_ != nullptr) DeleteBranch(root_);
  root_ = nullptr;
  hit_ = active_ = over_ = nullptr;
  table_.reset();
  indexes_.clear();
}

// ---- Row makers ----

C_TreeList* C_TreeList::AddMadeItem(C_Base* control, int32_t id, int32_t type, int32_t parentID) {
  Item* item = CreateItem(id, type, control);
  const int added = item == nullptr ? 0 : (parentID != 0 ? AddChildItem(Find(parentID), item) : AddItem(root_, item));
  if (added != 0) return this;
  control->Cleanup();
  delete control;
  delete item;
  return nullptr;
}

// The row copies the tree's font now, so a later SetFont on the tree affects only rows made after
// it.
C_TreeList* C_TreeList::AddTextItem(int32_t id, int32_t type, int32_t parentID, int32_t textID, uint32_t colour) {
  auto* text = new C_Text();
  text->Setup(id, C_TYPE_NORMAL);
  text->SetFont(font_);
  text->SetTextID(textID);
  text->SetFGColor(colour);
  return AddMadeItem(text, id, type, parentID);
}

C_TreeList* C_TreeList::AddWordWrapItem(int32_t id, int32_t type, int32_t parentID, int32_t textID, int32_t width,
                                        uint32_t colour) {
  auto* text = new C_Text();
  text->Setup(id, C_TYPE_NORMAL);
  text->SetFont(font_);
  text->SetW(width);
  text->SetFlagBitOn(C_BIT_WORDWRAP);
  text->SetTextID(textID);
  text->SetFGColor(colour);
  return AddMadeItem(text, id, type, parentID);
}

C_TreeList* C_TreeList::AddBitmapItem(int32_t id, int32_t type, int32_t parentID, int32_t imageID) {
  auto* bitmap = new C_Bitmap();
  bitmap->Setup(id, C_TYPE_NORMAL, imageID);
  return AddMadeItem(bitmap, id, type, parentID);
}

// Adds an empty row; the SetHelpItem calls then fill it by its ID.
C_TreeList* C_TreeList::AddHelpItem(int32_t id, int32_t type, int32_t parentID) {
  auto* row = new C_TreeItem();
  row->Setup(id, C_TYPE_NORMAL);
  return AddMadeItem(row, id, type, parentID);
}

// The class code check is what makes the cast valid. For any other row the result is null and the
// help item setters do nothing.
C_TreeItem* C_TreeList::HelpItem(int32_t id) const {
  const Item* item = Find(id);
  if (item == nullptr || item->control == nullptr || item->control->GetClassCode() != C_CLASS_TREEITEM) return nullptr;
  return static_cast<C_TreeItem*>(item->control);
}

void C_TreeList::SetHelpItemImage(int32_t id, int32_t imageID, int32_t x, int32_t y) {
  if (C_TreeItem* row = HelpItem(id)) row->SetIcon(x, y, imageID);
}

void C_TreeList::SetHelpItemText(int32_t id, int32_t textID, int32_t x, int32_t y, int32_t wrapWidth, uint32_t colour) {
  if (C_TreeItem* row = HelpItem(id)) {
    // The colour goes first because SetLabel copies it to the label.
    row->SetTextColor(colour);
    row->SetLabel(x, y, wrapWidth, textID);
  }
}

void C_TreeList::SetHelpItemFont(int32_t id, int32_t font) {
  // The row only stores the font; its label takes it at the next SetLabel or SetParent.
  if (C_TreeItem* row = HelpItem(id)) row->SetFont(font);
}

void C_TreeList::HelpItemFlagBitOn(int32_t id, uint32_t bits) {
  // The bits change on the row itself and reach its icon and label at the next SetParent.
  if (C_TreeItem* row = HelpItem(id)) row->SetFlagBitOn(bits);
}

void C_TreeList::HelpItemFlagBitOff(int32_t id, uint32_t bits) {
  if (C_TreeItem* row = HelpItem(id)) row->SetFlagBitOff(bits);
}

int16_t C_TreeList::FindKeyword(const char* text) { return FindKeywordIn(kKeywords, text); }

// v holds the keyword's numbers in order, with a colour starting at its red part: after the five
// numbers of [HELPITEMTEXT] that is v + 5. [SETUP] has to come before the items, as it makes the
// table and resets the flags.
void C_TreeList::ApplyKeyword(int16_t index, const int32_t* v, const char*, C_Handler*) {
  if (v == nullptr) return;
  switch (index) {
    case kSetup: Setup(v[0], static_cast<int16_t>(v[1])); break;
    case kXOffset: xOffset_ = v[0]; break;
    case kYOffset: yOffset_ = v[0]; break;
    case kImages: SetImages(v[0], v[1], v[2]); break;
    case kSortBy: SetSortType(static_cast<int16_t>(v[0])); break;
    case kAddTextItem: AddTextItem(v[0], v[1], v[2], v[3], KeywordColour(v + 4)); break;
    case kAddBitmapItem: AddBitmapItem(v[0], v[1], v[2], v[3]); break;
    case kAddHelpItem: AddHelpItem(v[0], v[1], v[2]); break;
    case kHelpItemImage: SetHelpItemImage(v[0], v[1], v[2], v[3]); break;
    case kHelpItemText: SetHelpItemText(v[0], v[1], v[2], v[3], v[4], KeywordColour(v + 5)); break;
    case kHelpItemFont: SetHelpItemFont(v[0], v[1]); break;
    case kHelpItemFlagOn: HelpItemFlagBitOn(v[0], static_cast<uint32_t>(v[1])); break;
    case kHelpItemFlagOff: HelpItemFlagBitOff(v[0], static_cast<uint32_t>(v[1])); break;
    case kAddWordWrapItem: AddWordWrapItem(v[0], v[1], v[2], v[3], v[4], KeywordColour(v + 5)); break;
    default: break;
  }
}
