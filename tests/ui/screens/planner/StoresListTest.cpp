/*
 * Checks the list of stores that can be picked by weapon index and walked by category. An entry is
 * made in one step and linked into category 0, 1 or 2 in another, while category 3 stands for all
 * of them together. Walking uses a cursor kept inside the list, First setting it and Next moving
 * it on, so two walks over one list must not be nested.
 */
#include "ui/screens/planner/StoresList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

StoresEntry* Add(StoresList& list, int weapon, const char* name, int category) {
  StoresEntry* entry = list.FindOrCreate(weapon, name, StoreKind::bomb, 500, 0, 0.5f, 100);
  list.AppendEntry(entry, category);
  return entry;
}

std::vector<std::string> Names(StoresList& list, int category) {
  std::vector<std::string> names;
  for (StoresEntry* e = list.First(category); e != nullptr; e = list.Next()) names.emplace_back(e->name);
  return names;
}

TEST(StoresList, FindOrCreateReturnsTheExistingEntryAndMakesNewOnesUnlinked) {
  StoresList list;
  StoresEntry* first = Add(list, 7, "MK-82", 1);
  EXPECT_EQ(list.FindOrCreate(7, "other", StoreKind::other, 1, 2, 3.0f, 4), first);
  StoresEntry* fresh = list.FindOrCreate(9, "AIM-9", StoreKind::airToAir, 190, 0, 1.0f, 10);
  EXPECT_EQ(list.Category(fresh), -1);
  EXPECT_EQ(fresh->maxCount[3], 0);
  EXPECT_EQ(fresh->next, nullptr);
  list.AppendEntry(fresh, 0);
  EXPECT_EQ(list.Category(fresh), 0);
  // Linking twice or into a category that does not exist changes nothing.
  list.AppendEntry(fresh, 2);
  list.AppendEntry(list.FindOrCreate(11, "x", 0, 0, 0, 0.0f, 0), 3);
  EXPECT_EQ(list.Category(fresh), 0);
  // AIM-9 was linked last but comes first, because the walk over everything takes category 0
  // before category 1. The entry "x" was never linked and does not appear.
  EXPECT_EQ(Names(list, 3), (std::vector<std::string>{"AIM-9", "MK-82"}));
}

TEST(StoresList, SortsByNameWithoutCaseAndKeepsEqualNamesInOrder) {
  StoresList list;
  // The weights mark the three entries whose names differ only in case, so their order after
  // sorting can be told apart.
  Add(list, 1, "mk-84", 1)->weight = 1;
  Add(list, 2, "GBU-12", 1);
  Add(list, 3, "MK-84", 1)->weight = 3;
  Add(list, 4, "cbu-87", 1);
  Add(list, 5, "Mk-84", 1)->weight = 5;
  list.SortAll();
  EXPECT_EQ(Names(list, 1), (std::vector<std::string>{"cbu-87", "GBU-12", "mk-84", "MK-84", "Mk-84"}));
  std::vector<int> weights;
  for (StoresEntry* e = list.First(1); e != nullptr; e = list.Next()) {
    if (e->weaponIndex == 1 || e->weaponIndex == 3 || e->weaponIndex == 5) weights.push_back(e->weight);
  }
  EXPECT_EQ(weights, (std::vector<int>{1, 3, 5}));
  // The contents moved with their names.
  EXPECT_STREQ(list.Find(4)->name, "cbu-87");
}

TEST(StoresList, ClearAndFreeCategoryEmptyTheLists) {
  StoresList list;
  Add(list, 1, "A", 0);
  Add(list, 2, "B", 1);
  Add(list, 3, "C", 2);
  list.SetSelectedCategory(1);
  list.FreeCategory(1);
  // Freeing a category removes its entries altogether, so even a search by weapon index no longer
  // finds them.
  EXPECT_EQ(list.Find(2), nullptr);
  EXPECT_NE(list.Find(3), nullptr);
  list.FreeCategory(5);
  list.Clear();
  EXPECT_EQ(list.Find(1), nullptr);
  EXPECT_EQ(list.First(3), nullptr);
  // The selection was 1 before; after clearing it is back on 3, the category for everything.
  EXPECT_EQ(list.selectedCategory(), 3);
  EXPECT_EQ(list.cursorCategory(), 3);
}

}  // namespace
