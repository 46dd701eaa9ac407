#pragma once
// A small class table in memory for the game layer's tests and fuzz targets: the library's own
// classes and one class of every kind the entity factory tells apart, as the load leaves them,
// with the class-entry look-up handed to the entity library.
#include <cstdint>
#include <initializer_list>

#include "vortlib/classtable/ClassTable.h"
#include "vu/base/VuxHooks.h"

namespace gamelayer {

// Class-table indices (type = index + 100).
enum Class : int {
  view = 0, session, game, group, feature, manager, objective, flight, aircraft, ejectedPilot, count
};

inline ClassTableEntry MakeEntry(int index, std::initializer_list<uint8_t> key) {
  ClassTableEntry entry;
  entry.vuClassData.id = static_cast<uint16_t>(index + 100);
  int byte = 0;
  for (const uint8_t k : key) entry.vuClassData.classInfo[byte++] = k;
  return entry;
}

inline void BuildClassTable() {
  gClassTables.Clear();
  gClassTables.entries = {
      MakeEntry(view, {1, 0, 1}),        MakeEntry(session, {1, 10}),    MakeEntry(game, {1, 11}),
      MakeEntry(group, {1, 12}),         MakeEntry(feature, {3, 2, 1}),  MakeEntry(manager, {2, 3, 1}),
      MakeEntry(objective, {3, 4, 1}),   MakeEntry(flight, {2, 6, 1}),   MakeEntry(aircraft, {2, 7, 1, 1, 1}),
      MakeEntry(ejectedPilot, {2, 8, 9}),
  };
  // As the load leaves the library's classes.
  for (int index : {session, game, group}) gClassTables.entries[static_cast<size_t>(index)].vuClassData.global = 1;
  gClassTables.entries[session].vuClassData.persistent = 1;
  gClassTables.entries[session].vuClassData.fullUpdateInterval = 5000;
  gClassTables.entries[session].vuClassData.dropTime = 15000;
  gClassTables.cache.sessionClass = session;
  gClassTables.cache.gameClass = game;
  gClassTables.cache.groupClass = group;
  gClassTables.cache.viewEntityClass = view;
  VuxSetClassEntryHook([](uint16_t type) -> const VuEntityType* {
    const ClassTableEntry* entry = GetClassEntry(type);
    return entry != nullptr ? &entry->vuClassData : nullptr;
  });
}

}  // namespace gamelayer
