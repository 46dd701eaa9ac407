#pragma once
// ACMIEntityTable: the flight recorder's table of recorded entities, made at each start of a
// recording and dropped at its stop. It gives every entity id a small serial (from 1; 0 is never
// given), the uid the records carry, and keeps the callsign and team colour that the recording's
// closing callsign list holds. A chained hash table of 100 buckets: an id's bucket is (entity
// number OR creator) mod 100, and a new entry goes to the end of its chain. The sim loop adds to
// it while it exists; it takes no lock of its own (the recorder's lock guards its lifetime).
#include <cstdint>
#include <vector>

#include "acmi/recorder/FlightRecords.h"

class ACMIEntityTable {
 public:
  static constexpr int kBuckets = 100;

  struct Entry {
    uint32_t number = 0;   // the entity id's low word (entity number)
    uint32_t creator = 0;  // its high word (creating session)
    int32_t serial = 0;
    char callsign[FlightCallsignEntry::kCallsignSize] = {};  // at most 15 characters, always terminated
    int32_t colour = 0;
  };

  // Where an iteration stands: the bucket and the place in its chain.
  struct Cursor {
    int bucket = 0;
    size_t index = 0;
  };

  explicit ACMIEntityTable(int buckets = kBuckets);

  // The entity's serial (0 when the table has no buckets). A new id gets the next serial, its
  // callsign (zeroed without one) and colour. A known id keeps its serial; a callsign given
  // replaces its callsign and colour, none leaves the entry as it is.
  int32_t Add(uint32_t number, uint32_t creator, const char* callsign, int32_t colour);

  // The serial the next new id gets: the highest serial given plus one.
  int32_t NextSerial() const { return nextSerial_; }

  // The entries in bucket order: the first (or next) entry and its serial, null and -1 at the end.
  const Entry* GetFirstEntry(Cursor& cursor, int32_t* serial) const;
  const Entry* GetNextEntry(Cursor& cursor, int32_t* serial) const;

 private:
  const Entry* EntryAt(Cursor& cursor, int32_t* serial) const;

  std::vector<std::vector<Entry>> buckets_;
  int32_t nextSerial_ = 1;
};
