/*
 * Answers questions about entity types from one global set of tables, gClassTables, which the
 * loader fills and Clear empties. Look-ups by class index go through EntryAt, so an index outside
 * the table gives null, not a bad read; GetClassEntry first turns a type id into an index. Key
 * searches go through Matches and take the first hit in table order. Nothing here loads or locks,
 * and while the tables are empty the entry look-ups report a miss.
 */
#include "vortlib/classtable/ClassTable.h"

ClassTables gClassTables;

void ClassTables::Clear() { *this = ClassTables{}; }

namespace {

// A zero key byte cannot ask for a zero in the entry: {1, 10, 0, ...} accepts each entry that
// starts with 1, 10, whatever follows, and a key that starts with 0 accepts every entry.
bool Matches(const ClassTableEntry& entry, const uint8_t (&key)[8]) {
  for (int byte = 0; byte < 8; ++byte) {
    if (key[byte] == 0) return true;
    if (key[byte] != 255 && key[byte] != entry.Key(byte)) return false;
  }
  return true;
}

const ClassTableEntry* EntryAt(int classIndex) {
  const std::vector<ClassTableEntry>& entries = gClassTables.entries;
  return classIndex >= 0 && classIndex < static_cast<int>(entries.size()) ? &entries[static_cast<size_t>(classIndex)]
                                                                         : nullptr;
}

}  // namespace

int FindClassEntry(const ClassTables& tables, const uint8_t (&key)[8]) {
  for (size_t i = 0; i < tables.entries.size(); ++i) {
    if (Matches(tables.entries[i], key)) return static_cast<int>(i);
  }
  return -1;
}

int FindClassIndex(uint8_t b0, uint8_t b1, uint8_t b2, uint8_t b3, uint8_t b4, uint8_t b5, uint8_t b6, uint8_t b7) {
  const uint8_t key[8] = {b0, b1, b2, b3, b4, b5, b6, b7};
  const int index = FindClassEntry(gClassTables, key);
  // A miss gives 0, which is also the index of the first entry; a caller that has to tell the two
  // apart uses FindClassEntry.
  return index >= 0 ? index : 0;
}

const ClassTableEntry* GetClassEntry(int typeId) { return EntryAt(typeId - VU_LAST_ENTITY_TYPE); }

const void* GetClassDataPtr(int classIndex) {
  const ClassTableEntry* entry = EntryAt(classIndex);
  return entry != nullptr ? entry->dataPtr : nullptr;
}

const char* GetClassName(int classIndex) {
  const ClassTableEntry* entry = EntryAt(classIndex);
  if (entry == nullptr || entry->dataPtr == nullptr) return nullptr;
  // The casts rely on Link having pointed dataPtr into the array that dataType names.
  switch (entry->dataType) {
    case ClassDataKind::feature: return static_cast<const FeatureClassData*>(entry->dataPtr)->Name();
    case ClassDataKind::objective: return static_cast<const ObjectiveClassData*>(entry->dataPtr)->Name();
    case ClassDataKind::unit: return static_cast<const UnitClassData*>(entry->dataPtr)->Name();
    case ClassDataKind::vehicle: return static_cast<const VehicleClassData*>(entry->dataPtr)->Name();
    case ClassDataKind::weapon: return static_cast<const WeaponClassData*>(entry->dataPtr)->Name;
    default: return nullptr;
  }
}

int MapVisId(int id) { return gClassTables.visIds.Map(id); }

int FindPointHeader(int point) {
  const std::vector<PointHeader>& headers = gClassTables.pointHeaders;
  for (size_t h = 0; h < headers.size(); ++h) {
    // Both ends count: first 10 with lastOffset 4 holds points 10 to 14. Where ranges overlap, the
    // lowest header wins.
    if (point >= headers[h].first && point <= headers[h].first + headers[h].lastOffset) return static_cast<int>(h);
  }
  return -1;
}

int FindCommonRack(int groupA, int groupB, int count) { return gClassTables.racks.FindCommonRack(groupA, groupB, count); }

uint32_t DirtyPriorityScore(int entry) {
  const std::vector<DirtyPriority>& table = gClassTables.dirtyPriorities;
  return entry >= 0 && entry < static_cast<int>(table.size()) ? table[static_cast<size_t>(entry)].score : 0;
}
