#pragma once
// The entity library's own classes for the sim benchmarks: session, game and group (global; the
// session persistent), the view entity class 0, the class hook, the library started. `extra`
// entries follow the four.
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "vortlib/VortanLibrary.h"
#include "vortlib/classtable/ClassTable.h"
#include "vu/base/VuxHooks.h"

inline ClassTableEntry BenchClassEntry(int index, std::initializer_list<uint8_t> key) {
  ClassTableEntry entry;
  entry.vuClassData.id = static_cast<uint16_t>(index + 100);
  int byte = 0;
  for (const uint8_t k : key) entry.vuClassData.classInfo[byte++] = k;
  return entry;
}

inline void StartBenchEntityClasses(std::initializer_list<std::initializer_list<uint8_t>> extra = {}) {
  gClassTables.Clear();
  gClassTables.entries = {BenchClassEntry(0, {1, 0, 1}), BenchClassEntry(1, {1, 10}), BenchClassEntry(2, {1, 11}),
                          BenchClassEntry(3, {1, 12})};
  for (const auto& key : extra) {
    gClassTables.entries.push_back(BenchClassEntry(static_cast<int>(gClassTables.entries.size()), key));
  }
  for (int index : {1, 2, 3}) gClassTables.entries[static_cast<size_t>(index)].vuClassData.global = 1;
  gClassTables.entries[1].vuClassData.persistent = 1;
  gClassTables.cache.sessionClass = 1;
  gClassTables.cache.gameClass = 2;
  gClassTables.cache.groupClass = 3;
  gClassTables.cache.viewEntityClass = 0;
  VuxSetClassEntryHook([](uint16_t type) -> const VuEntityType* {
    const ClassTableEntry* entry = GetClassEntry(type);
    return entry != nullptr ? &entry->vuClassData : nullptr;
  });
  InitVU();
}
