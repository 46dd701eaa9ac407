/*
 * Turns an index or a file offset into a checked place in the tape and decodes the record there.
 * Reads by index compare it with the section's count in the header; reads by offset go through
 * OnTable. Both end in Read, which checks nothing itself, so a new accessor must do its check
 * first.
 */
#include "acmi/player/TapeRecords.h"

#include "platform/ByteFields.h"

bool TapeRecords::OnTable(int32_t offset, int32_t tableOffset, int32_t count, size_t recordSize) const {
  // Offset 0 is the "no link" value and never a record. The comparison with the table's start must
  // come before the subtraction, whose negative result would turn into a huge unsigned number.
  if (data_ == nullptr || offset <= 0 || offset < tableOffset) return false;
  const uint64_t from = static_cast<uint64_t>(offset - tableOffset);
  // With a table at 100 holding 3 records of 40 bytes, 140 is record 1, 150 falls inside a record
  // and 220 lies past the last.
  return from % recordSize == 0 && from / recordSize < static_cast<uint64_t>(count) && offset + recordSize <= size_;
}

template <class Record>
bool TapeRecords::Read(size_t offset, Record* out) const {
  // The reader is given the rest of the file, not just one record; the record's own fields decide
  // how much is used.
  platform::ByteReader in(data_ + offset, size_ - offset);
  platform::DecodeFields(*out, in);
  return true;
}

bool TapeRecords::Entity(int32_t index, TapeEntityRecord* out) const {
  if (data_ == nullptr || index < 0 || index >= h_.entityCount) return false;
  // Both factors are widened before multiplying, so a large index cannot overflow 32 bits.
  return Read(static_cast<size_t>(h_.entityOffset) + static_cast<size_t>(index) * kTapeEntitySize, out);
}

bool TapeRecords::Feature(int32_t index, TapeFeatureRecord* out) const {
  if (data_ == nullptr || index < 0 || index >= h_.featureCount) return false;
  return Read(static_cast<size_t>(h_.featureOffset) + static_cast<size_t>(index) * kTapeFeatureSize, out);
}

bool TapeRecords::Position(int32_t offset, TapeChainRecord* out) const {
  if (!OnTable(offset, h_.positionOffset, h_.positionCount, kTapeChainSize)) return false;
  return Read(static_cast<size_t>(offset), out);
}

bool TapeRecords::EntityEvent(int32_t offset, TapeChainRecord* out) const {
  if (!OnTable(offset, h_.entityEventOffset, h_.entityEventCount, kTapeChainSize)) return false;
  return Read(static_cast<size_t>(offset), out);
}

bool TapeRecords::GeneralEvent(int32_t number, TapeGeneralEvent* out) const {
  if (data_ == nullptr || number < 0 || number >= h_.generalEventCount) return false;
  return Read(static_cast<size_t>(h_.generalEventOffset) + static_cast<size_t>(number) * kTapeGeneralEventSize, out);
}

bool TapeRecords::EndEntry(int32_t index, TapeEndIndexEntry* out) const {
  // The end index has one entry for each general event, so it shares that count.
  if (data_ == nullptr || index < 0 || index >= h_.generalEventCount) return false;
  return Read(static_cast<size_t>(h_.endIndexOffset) + static_cast<size_t>(index) * kTapeEndIndexSize, out);
}

bool TapeRecords::FeatureEvent(int32_t index, TapeFeatureEvent* out) const {
  if (data_ == nullptr || index < 0 || index >= h_.featureEventCount) return false;
  return Read(static_cast<size_t>(h_.featureEventOffset) + static_cast<size_t>(index) * kTapeFeatureEventSize, out);
}
