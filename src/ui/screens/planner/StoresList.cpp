/*
 * Keeps the aircraft stores as owned linked lists, one for each category, and hands out raw
 * pointers into them. An entry starts in unlinked_, moves into a category through AppendEntry, and
 * SortCategory then reorders the links without moving the entry in memory. Two borrowed pointers
 * sit beside the lists: current_, a shortcut for repeated lookups, and cursor_, the place of the
 * walk by First and Next. Whatever frees or reorders entries resets the pointers it would upset.
 */
#include "ui/screens/planner/StoresList.h"

#include <algorithm>
#include <cstring>
#include <strings.h>

// Searches the linked categories only; an entry still in unlinked_ is not found until AppendEntry
// has linked it.
StoresEntry* StoresList::Find(int32_t weaponIndex) {
  if (current_ != nullptr && current_->weaponIndex == weaponIndex) return current_;
  for (const auto& head : categories_) {
    for (StoresEntry* entry = head.get(); entry != nullptr; entry = entry->next.get()) {
      if (entry->weaponIndex == weaponIndex) return current_ = entry;
    }
  }
  return nullptr;
}

StoresEntry* StoresList::FindOrCreate(int32_t weaponIndex, const char* name, int32_t kind, int32_t weight,
                                      int32_t capacity, float drag, int16_t stock) {
  if (StoresEntry* found = Find(weaponIndex)) return found;
  auto entry = std::make_unique<StoresEntry>();
  entry->weaponIndex = weaponIndex;
  // The array is one byte longer than kNameSize and starts zeroed, so a name cut at 20 characters
  // still ends.
  if (name != nullptr) std::strncpy(entry->name, name, StoresEntry::kNameSize);
  entry->kind = kind;
  entry->weight = weight;
  entry->capacity = capacity;
  entry->drag = drag;
  entry->stock = stock;
  unlinked_.push_back(std::move(entry));
  return unlinked_.back().get();
}

void StoresList::AppendEntry(StoresEntry* entry, int category) {
  if (entry == nullptr || category < 0 || category >= kCategories) return;
  const auto held = std::find_if(unlinked_.begin(), unlinked_.end(), [&](const auto& e) { return e.get() == entry; });
  if (held == unlinked_.end()) return;
  // The walk is over links, not entries, so an empty category and a filled one end in the same
  // assignment.
  std::unique_ptr<StoresEntry>* tail = &categories_[category];
  while (*tail != nullptr) tail = &(*tail)->next;
  *tail = std::move(*held);
  unlinked_.erase(held);
}

void StoresList::SortCategory(int category) {
  if (category < 0 || category >= kCategories) return;
  // A stable sort, so entries of equal names keep their order among the others too.
  std::vector<std::unique_ptr<StoresEntry>> entries;
  // Each entry gives up its next link before it is stored, so the last one relinked below already
  // ends the list.
  for (std::unique_ptr<StoresEntry> e = std::move(categories_[category]); e != nullptr;) {
    std::unique_ptr<StoresEntry> rest = std::move(e->next);
    entries.push_back(std::move(e));
    e = std::move(rest);
  }
  std::stable_sort(entries.begin(), entries.end(),
                   [](const auto& a, const auto& b) { return strcasecmp(a->name, b->name) < 0; });
  std::unique_ptr<StoresEntry>* tail = &categories_[category];
  for (auto& e : entries) {
    *tail = std::move(e);
    tail = &(*tail)->next;
  }
  // The order has changed, so a walk must start again with First; current_ stays valid because the
  // entries keep their addresses.
  cursor_ = nullptr;
}

void StoresList::SortAll() {
  for (int category = 0; category < kCategories; ++category) SortCategory(category);
}

void StoresList::FreeEntries(std::unique_ptr<StoresEntry>& head) {
  // One by one, so a long list never recurses through its links.
  while (head != nullptr) head = std::move(head->next);
}

void StoresList::FreeCategory(int category) {
  if (category < 0 || category >= kCategories) return;
  // The category of current_ must be looked up before the entries are freed.
  if (Category(current_) == category) current_ = nullptr;
  cursor_ = nullptr;
  FreeEntries(categories_[category]);
}

void StoresList::Clear() {
  for (auto& head : categories_) FreeEntries(head);
  unlinked_.clear();
  current_ = nullptr;
  cursor_ = nullptr;
  cursorCategory_ = kAll;
  selectedCategory_ = kAll;
}

StoresEntry* StoresList::Head(int category) const {
  return category >= 0 && category < kCategories ? categories_[category].get() : nullptr;
}

int StoresList::Category(const StoresEntry* entry) const {
  if (entry == nullptr) return -1;
  for (int category = 0; category < kCategories; ++category) {
    for (const StoresEntry* e = categories_[category].get(); e != nullptr; e = e->next.get()) {
      if (e == entry) return category;
    }
  }
  return -1;
}

StoresEntry* StoresList::First(int category) {
  // A category outside 0..2 means all three: with category 0 empty, First(3) moves on and returns
  // the head of category 1.
  cursorCategory_ = category >= 0 && category < kCategories ? category : kAll;
  walkCategory_ = cursorCategory_ == kAll ? 0 : cursorCategory_;
  cursor_ = categories_[walkCategory_].get();
  while (cursor_ == nullptr && cursorCategory_ == kAll && walkCategory_ + 1 < kCategories) {
    cursor_ = categories_[++walkCategory_].get();
  }
  return cursor_;
}

StoresEntry* StoresList::Next() {
  if (cursor_ == nullptr) return nullptr;
  cursor_ = cursor_->next.get();
  while (cursor_ == nullptr && cursorCategory_ == kAll && walkCategory_ + 1 < kCategories) {
    cursor_ = categories_[++walkCategory_].get();
  }
  return cursor_;
}
