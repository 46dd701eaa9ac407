#pragma once
// The munitions window's stores: three categories (0 air-to-air, 1 air-to-ground, 2 other
// stores), each a singly linked list of entries in name order, with a cursor that walks one
// category or all three (category 3). Entries are made unlinked by FindOrCreate and owned by
// the list until AppendEntry links them into a category; Clear frees everything.
//
// Cost: Find, AppendEntry and the walks are linear in the entries; SortCategory is quadratic,
// which the few stores an aircraft carries make cheap.
#include <cstdint>
#include <memory>
#include <vector>

struct StoresEntry {
  static constexpr int kNameSize = 20;
  static constexpr int kHardpoints = 16;
  int32_t weaponIndex = 0;
  char name[kNameSize + 1] = {};  // always ends
  int32_t kind = 0;               // 100 air-to-air .. 105 pods (StoreKind)
  int32_t weight = 0;             // pounds, one store
  int32_t capacity = 0;           // fuel pounds of a tank
  int16_t stock = 0;
  float drag = 0.0f;
  int16_t maxCount[kHardpoints] = {};
  std::unique_ptr<StoresEntry> next;
};

// The kind codes of the stores.
namespace StoreKind {
enum : int32_t { airToAir = 100, guided = 101, bomb = 102, fuelTank = 103, other = 104, pod = 105 };
}

class StoresList {
 public:
  static constexpr int kCategories = 3;
  static constexpr int kAll = 3;

  StoresList() = default;
  StoresList(const StoresList&) = delete;
  StoresList& operator=(const StoresList&) = delete;

  // The entry of the weapon (the current entry first), or null; it becomes the current entry.
  StoresEntry* Find(int32_t weaponIndex);
  // The weapon's entry when there is one (it becomes current); else a new unlinked entry with the
  // values, no hardpoint counts.
  StoresEntry* FindOrCreate(int32_t weaponIndex, const char* name, int32_t kind, int32_t weight, int32_t capacity,
                            float drag, int16_t stock);
  // Links an unlinked entry after the last entry of category n (< 3); nothing for null, for an
  // entry already linked or for a category outside 0..2.
  void AppendEntry(StoresEntry* entry, int category);
  // Orders category n (< 3) by name, case-insensitively; entries of equal names keep their order.
  void SortCategory(int category);
  void SortAll();
  // Frees every entry of a category list and empties it.
  static void FreeEntries(std::unique_ptr<StoresEntry>& head);
  void FreeCategory(int category);
  void Clear();

  // The cursor: the first entry of category n (0..2, or 3 for all three in order), then the next.
  StoresEntry* First(int category);
  StoresEntry* Next();
  StoresEntry* Head(int category) const;
  int Category(const StoresEntry* entry) const;  // -1 when unlinked or unknown
  int cursorCategory() const { return cursorCategory_; }
  int selectedCategory() const { return selectedCategory_; }
  void SetSelectedCategory(int category) { selectedCategory_ = category; }

 private:
  std::unique_ptr<StoresEntry> categories_[kCategories];
  std::vector<std::unique_ptr<StoresEntry>> unlinked_;
  StoresEntry* current_ = nullptr;
  StoresEntry* cursor_ = nullptr;
  int cursorCategory_ = kAll;
  int walkCategory_ = 0;
  int selectedCategory_ = kAll;
};
