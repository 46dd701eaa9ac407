#pragma once
// The frame every class-data file shares: a record count, then that many fixed-size records, and
// nothing else. The file's length must be exactly head + count x record size; anything else is
// refused before a record is read, so a short or padded file never yields half a record.
//
// Short head (most files):         Long head ("VCD" and "PD"):
//   Offset Size Field                Offset Size Field
//        0    2 record count              0    4 a word kept as read
//        2    . records                   4    4 record count
//                                         8    . records
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/ByteFields.h"

enum class ClassDataHead { shortCount, longCount };

inline constexpr int ClassDataHeadSize(ClassDataHead head) { return head == ClassDataHead::shortCount ? 2 : 8; }

// The records of one file as bytes, with the head's values; ok false and problem saying why
// ("not found", "N bytes where 2 + C x S = M were expected", ...).
struct ClassDataBytes {
  bool ok = false;
  std::string problem;
  uint32_t count = 0;
  uint32_t keptWord = 0;
  std::vector<uint8_t> records;
};

// Reads the whole frame from an open stream (null: not found).
ClassDataBytes ReadClassDataBytes(FILE* file, int recordSize, ClassDataHead head);

// Decodes the records of a frame read for Record.
template <class Record>
std::vector<Record> DecodeClassRecords(const ClassDataBytes& frame) {
  static_assert(platform::FieldsSize(Record{}) == Record::kRecordSize);
  std::vector<Record> records(frame.count);
  platform::ByteReader in(frame.records.data(), frame.records.size());
  for (Record& record : records) platform::DecodeFields(record, in);
  return records;
}

// The bytes of a whole file holding the records.
template <class Record>
std::vector<uint8_t> EncodeClassDataFile(const std::vector<Record>& records, ClassDataHead head = ClassDataHead::shortCount,
                                         uint32_t keptWord = 0) {
  std::vector<uint8_t> bytes(static_cast<size_t>(ClassDataHeadSize(head)) + records.size() * Record::kRecordSize);
  platform::ByteWriter out(bytes.data(), bytes.size());
  if (head == ClassDataHead::shortCount) {
    out.U16(static_cast<uint16_t>(records.size()));
  } else {
    out.U32(keptWord);
    out.U32(static_cast<uint32_t>(records.size()));
  }
  for (const Record& record : records) platform::EncodeFields(record, out);
  return bytes;
}
