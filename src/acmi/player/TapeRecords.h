#pragma once
// Read access to the records of one loaded tape (TapeFormat.h), straight from its bytes. The
// sections were checked against the file by CheckTape; what this class checks is every link and
// number read from inside a record: an offset that does not fall on a record of its own table, or
// an index outside its table, reads as "none", so a damaged tape ends its chains early and never
// reads outside the file. Each read decodes one fixed-size record: cheap, nothing is kept.
#include <cstddef>
#include <cstdint>

#include "acmi/recorder/FlightRecords.h"
#include "acmi/tape/TapeFormat.h"

class TapeRecords {
 public:
  TapeRecords() = default;
  TapeRecords(const uint8_t* data, size_t size, const TapeHeader& header) : data_(data), size_(size), h_(header) {}

  const TapeHeader& Header() const { return h_; }
  bool Empty() const { return data_ == nullptr; }

  bool Entity(int32_t index, TapeEntityRecord* out) const;
  bool Feature(int32_t index, TapeFeatureRecord* out) const;
  // A position or entity-event record at a file offset; false (and out untouched) when the offset
  // is not one of the table's records.
  bool Position(int32_t offset, TapeChainRecord* out) const;
  bool EntityEvent(int32_t offset, TapeChainRecord* out) const;
  bool GeneralEvent(int32_t number, TapeGeneralEvent* out) const;
  bool EndEntry(int32_t index, TapeEndIndexEntry* out) const;
  bool FeatureEvent(int32_t index, TapeFeatureEvent* out) const;

  // The next and previous links of a chain record: a link is followed only when it lands on a
  // record of the same table further along the chain's direction (records of one chain are
  // written in time order, so a later one lies at a higher offset); anything else ends the chain.
  static int32_t NextLink(const TapeChainRecord& r, int32_t at) { return r.next > at ? r.next : 0; }
  static int32_t PreviousLink(const TapeChainRecord& r, int32_t at) {
    return r.previous > 0 && r.previous < at ? r.previous : 0;
  }

 private:
  bool OnTable(int32_t offset, int32_t tableOffset, int32_t count, size_t recordSize) const;
  template <class Record>
  bool Read(size_t offset, Record* out) const;

  const uint8_t* data_ = nullptr;
  size_t size_ = 0;
  TapeHeader h_;
};
