/*
 * Keeps a singly linked trail of icons, oldest first, and draws them through one shared output
 * that is moved from item to item. AddItem appends at the tail, Age drops expired items from the
 * head and sets the states of those between, and Blink changes the tail alone. Nothing is drawn
 * until InitOutput has made the output.
 */
#include "ui/controls/C_IconList.h"

#include <array>

#include "ui/resources/C_ImageList.h"
#include "ui/resources/Keywords.h"
#include "ui/resources/ToolkitSymbols.h"
#include "ui/toolkit/C_Window.h"
#include "ui/toolkit/O_Output.h"

namespace {
constexpr std::array<const char*, 3> kKeywords = {"[NOTHING]", "[SETUP]", "[COLOR]"};
}  // namespace

C_IconList::C_IconList() {
  SetClassCode(C_CLASS_ICONLIST);
  SetDefaultFlags(kDefaultFlags);
}

C_IconList::~C_IconList() { Cleanup(); }

void C_IconList::InitOutput() {
  output_ = std::make_unique<O_Output>();
  output_->SetOwner(this);
  output_->SetFlags(GetFlags());
  if (images_[0] != nullptr) output_->SetImage(images_[0]);
}

void C_IconList::SetTeamImage(int32_t imageId, int team, int index) {
  // The second modulo wraps negative numbers upwards: team -1 gives 7 and index 10 gives 2, so the
  // slot is 7 * 8 + 2 = 58.
  const int slot = (((team % kKinds) + kKinds) % kKinds) * kStates + ((index % kStates) + kStates) % kStates;
  images_[slot] = gImageList != nullptr ? gImageList->GetImage(imageId) : nullptr;
}

void C_IconList::AddItem(int16_t x, int16_t y, uint8_t kind, int32_t time) {
  auto* item = new Icon{x, y, kind, 0, time, nullptr};
  if (last_ != nullptr) {
    last_->state = 4;
    last_->next = item;
  } else {
    first_ = item;
  }
  last_ = item;
}

void C_IconList::Age(int32_t now) {
  // Must come before the deletions, while the places of the expired icons are still known.
  Refresh();
  // Stops at the first item young enough, so it relies on items being added in order of time. At
  // now = 100 an item of time 39 goes and one of 40 stays.
  while (first_ != nullptr && first_->time < now - 60) {
    Icon* old = first_;
    first_ = old->next;
    if (last_ == old) last_ = nullptr;
    delete old;
  }
  // The newest item is left out to keep its blink state. At now = 100, times 40, 60, 80 and 90
  // give states 7, 6, 5 and 4.
  for (Icon* item = first_; item != nullptr && item != last_; item = item->next) {
    item->state = item->time < now - 45 ? 7 : item->time < now - 30 ? 6 : item->time < now - 15 ? 5 : 4;
  }
}

void C_IconList::Clear() {
  while (first_ != nullptr) {
    Icon* next = first_->next;
    delete first_;
    first_ = next;
  }
  last_ = nullptr;
}

void C_IconList::Blink() {
  if (last_ == nullptr) return;
  last_->state = static_cast<uint8_t>((last_->state + 1) % 4);
  RefreshItem(last_);
}

void C_IconList::RefreshAt(const Icon& item) {
  if (output_ == nullptr) return;
  output_->SetXY(item.x, item.y);
  output_->UpdateSize();
  output_->Refresh();
}

void C_IconList::RefreshItem(const Icon* item) {
  if (item == nullptr) return;
  OwnerLock lock(this);
  RefreshAt(*item);
}

void C_IconList::Refresh() {
  for (const Icon* item = first_; item != nullptr; item = item->next) RefreshAt(*item);
}

void C_IconList::Draw(UISurface* surface, const platform::Rect* clip) {
  if ((GetFlags() & C_BIT_INVISIBLE) != 0 || output_ == nullptr) return;
  for (const Icon* item = first_; item != nullptr; item = item->next) {
    C_ResEntry* image = images_[(item->kind % kKinds) * kStates + item->state % kStates];
    if (image == nullptr) continue;
    output_->SetImage(image, true);
    output_->SetXY(item->x, item->y);
    output_->UpdateSize();
    output_->Draw(surface, clip);
  }
}

void C_IconList::Cleanup() {
  Clear();
  output_.reset();
}

int16_t C_IconList::FindKeyword(const char* text) { return FindKeywordIn(kKeywords, text); }
