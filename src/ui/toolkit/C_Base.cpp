/*
 * Holds what controls have in common: place and size, flags, and a small table of user values by
 * index. Flag changes are made under the owner's lock, while the position setters are plain
 * stores. User values are tagged entries created on demand; the setters go through UserDataFor,
 * which frees an owned pointer before its entry is reused.
 */
#include "ui/toolkit/C_Base.h"

#include "ui/resources/C_Hash.h"
#include "ui/resources/ToolkitSymbols.h"
#include "ui/toolkit/C_Window.h"

namespace {
enum UserDataKind : int16_t { kNumber = 1, kPointer = 2, kOwnedPointer = 3 };
}

// The kind tells which member counts. A new entry has kind 0, which the getters read as neither
// number nor pointer.
struct C_Base::UserData {
  int16_t kind = 0;
  int32_t number = 0;
  void* pointer = nullptr;
  void (*deleter)(void*) = nullptr;

  // Clears the pointer after freeing it, so a second call, such as the destructor's, frees nothing
  // twice. A pointer that is not owned is merely forgotten.
  void FreeOwned() {
    if (kind == kOwnedPointer && pointer != nullptr && deleter != nullptr) deleter(pointer);
    pointer = nullptr;
    deleter = nullptr;
  }
  ~UserData() { FreeOwned(); }
};

C_Base::C_Base() = default;

C_Base::~C_Base() = default;

void C_Base::SetupSimple(int32_t id, int16_t type) {
  SetFlags(defaultFlags_);
  id_ = id;
  type_ = type;
  ready_ = 1;
}

void C_Base::MarkRectDirty(int32_t grow) const {
  // A control without a parent has no window to tell. The growth widens the area to the right and
  // downwards only: x = 10, w = 50 and grow = 2 give a right edge of 62.
  if (parent_ == nullptr) return;
  parent_->SetUpdateRect(x_, y_, x_ + w_ + grow, y_ + h_ + grow, GetFlags(), client_);
}

// The flags say whether and how a control is drawn: a shown window's output thread reads them
// under the window's lock.
void C_Base::SetFlags(uint32_t flags) {
  const OwnerLock lock(this);
  flags_.store(flags, std::memory_order_relaxed);
}
void C_Base::SetFlagBitOn(uint32_t bits) {
  const OwnerLock lock(this);
  flags_.fetch_or(bits, std::memory_order_relaxed);
}
void C_Base::SetFlagBitOff(uint32_t bits) {
  const OwnerLock lock(this);
  flags_.fetch_and(~bits, std::memory_order_relaxed);
}
// The setters of place and size take no lock and mark nothing dirty; a caller that wants a redraw
// asks for it with MarkRectDirty.
void C_Base::SetX(int32_t x) { x_ = x; }
void C_Base::SetY(int32_t y) { y_ = y; }
void C_Base::SetW(int32_t w) { w_ = w; }
void C_Base::SetH(int32_t h) { h_ = h; }
void C_Base::SetXY(int32_t x, int32_t y) {
  x_ = x;
  y_ = y;
}
void C_Base::SetWH(int32_t w, int32_t h) {
  w_ = w;
  h_ = h;
}
void C_Base::SetXYWH(int32_t x, int32_t y, int32_t w, int32_t h) {
  SetXY(x, y);
  SetWH(w, h);
}

C_Base::UserData* C_Base::FindUserData(int32_t index) const {
  return userData_ != nullptr ? static_cast<UserData*>(userData_->Find(index)) : nullptr;
}

// The entry of the index, made when absent (with the table on first use); null for an index the
// table refuses. An owned pointer it held is freed: the caller writes the new value.
C_Base::UserData* C_Base::UserDataFor(int32_t index) {
  // Controls that store no user values go without a table.
  if (userData_ == nullptr) {
    userData_ = std::make_unique<C_Hash>();
    userData_->Setup(1);
    // The table deletes its entries, and each entry's destructor then runs the deleter of an owned
    // pointer.
    userData_->OwnData<UserData>();
  }
  if (UserData* entry = FindUserData(index)) {
    entry->FreeOwned();
    return entry;
  }
  auto entry = std::make_unique<UserData>();
  // When the table refuses the entry, the unique_ptr deletes it.
  if (userData_->Add(index, entry.get()) == 0) return nullptr;
  return entry.release();
}

int32_t C_Base::SetUserNumber(int32_t index, int32_t number) {
  if (UserData* entry = UserDataFor(index)) {
    entry->kind = kNumber;
    entry->number = number;
  }
  // The number comes back even when it could not be stored.
  return number;
}

void C_Base::SetUserPtr(int32_t index, void* pointer) {
  if (UserData* entry = UserDataFor(index)) {
    entry->kind = kPointer;
    entry->pointer = pointer;
  }
}

// Takes over the pointer whatever happens: if no entry can be made, the deleter runs at once, so
// the caller must not use the pointer afterwards without checking. Setting the same pointer again
// keeps the first deleter and ignores the new one.
void C_Base::SetUserCleanupPtr(int32_t index, void* pointer, void (*deleter)(void*)) {
  // Setting the same owned pointer again must not free it.
  if (UserData* same = FindUserData(index); same != nullptr && same->kind == kOwnedPointer && same->pointer == pointer) {
    return;
  }
  UserData* entry = UserDataFor(index);
  if (entry == nullptr) {
    if (pointer != nullptr && deleter != nullptr) deleter(pointer);
    return;
  }
  entry->kind = kOwnedPointer;
  entry->pointer = pointer;
  entry->deleter = deleter;
}

int32_t C_Base::GetUserNumber(int32_t index) const {
  const UserData* entry = FindUserData(index);
  // An index that holds a pointer reads as 0, just like an absent one, so 0 does not prove that a
  // number was stored.
  return entry != nullptr && entry->kind == kNumber ? entry->number : 0;
}

void* C_Base::GetUserPtr(int32_t index) const {
  const UserData* entry = FindUserData(index);
  return entry != nullptr && (entry->kind == kPointer || entry->kind == kOwnedPointer) ? entry->pointer : nullptr;
}
