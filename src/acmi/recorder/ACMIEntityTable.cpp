/*
 * Finds or appends an id in one bucket's chain, and walks all chains through a cursor the caller
 * holds. Both iteration methods only place the cursor and leave the search to EntryAt.
 */
#include "acmi/recorder/ACMIEntityTable.h"

#include <cstring>

namespace {

void CopyCallsign(char (&to)[FlightCallsignEntry::kCallsignSize], const char* from) {
  // Zeroing everything and copying one byte less keeps the text terminated, however long the
  // source is.
  std::memset(to, 0, sizeof to);
  if (from != nullptr) std::strncpy(to, from, sizeof to - 1);
}

}  // namespace

ACMIEntityTable::ACMIEntityTable(int buckets) : buckets_(static_cast<size_t>(buckets > 0 ? buckets : 0)) {}

int32_t ACMIEntityTable::Add(uint32_t number, uint32_t creator, const char* callsign, int32_t colour) {
  if (buckets_.empty()) return 0;
  // Ids 0x12/0x01 and 0x13/0x00 both give 19 and share a bucket, so the loop compares both words.
  std::vector<Entry>& chain = buckets_[(number | creator) % buckets_.size()];
  for (Entry& entry : chain) {
    if (entry.number != number || entry.creator != creator) continue;
    if (callsign != nullptr) {
      CopyCallsign(entry.callsign, callsign);
      entry.colour = colour;
    }
    return entry.serial;
  }
  // Growing the chain can move its entries, so entry pointers from an earlier iteration may no
  // longer hold after an Add.
  Entry& entry = chain.emplace_back();
  entry.number = number;
  entry.creator = creator;
  entry.serial = nextSerial_++;
  CopyCallsign(entry.callsign, callsign);
  entry.colour = colour;
  return entry.serial;
}

const ACMIEntityTable::Entry* ACMIEntityTable::GetFirstEntry(Cursor& cursor, int32_t* serial) const {
  cursor = Cursor{};
  return EntryAt(cursor, serial);
}

const ACMIEntityTable::Entry* ACMIEntityTable::GetNextEntry(Cursor& cursor, int32_t* serial) const {
  ++cursor.index;
  return EntryAt(cursor, serial);
}

const ACMIEntityTable::Entry* ACMIEntityTable::EntryAt(Cursor& cursor, int32_t* serial) const {
  while (static_cast<size_t>(cursor.bucket) < buckets_.size()) {
    const std::vector<Entry>& chain = buckets_[static_cast<size_t>(cursor.bucket)];
    if (cursor.index < chain.size()) {
      if (serial != nullptr) *serial = chain[cursor.index].serial;
      return &chain[cursor.index];
    }
    // Steps over empty buckets too; the index restarts with each chain.
    ++cursor.bucket;
    cursor.index = 0;
  }
  if (serial != nullptr) *serial = -1;
  return nullptr;
}
