#pragma once
// The voice filter's three files, all little-endian arrays of fixed-size index records followed by
// the data the records point at by file offset. A file's record count is the first record's data
// offset divided by the record size (the data follows the records).
//
// "commFile.bin": record m (14 bytes) for radio message m:
//   offset size field
//   0      2    not read
//   2      2    recipient kind (16-bit): 1, 2 or 3, read by the radio chatter message
//   4      1    priority (8-bit signed), copied into the conversation
//   5      1    location parameter index (8-bit signed): an x, y grid pair among the parameters, -1 none
//   6      2    bullseye variant (16-bit signed): the message spoken from the bullseye, -1 none
//   8      1    template length: the number of words
//   9      1    not read
//   10     4    template offset (32-bit): file offset of the words, 16-bit signed each
// A word w >= 0 is a fragment group spoken as is; a word w < 0 takes the next parameter and speaks
// it through eval table -w.
//
// "evalFile.bin" (record t for eval table t) and "fragFile.bin" (record g for fragment group g):
//   0      2    not read
//   2      2    entry count (16-bit signed)
//   4      4    offset (32-bit) of the entries
// Entries of 4 bytes: eval tables hold key and fragment group, sorted by key; fragment groups
// hold voice and fragment number (in the talk file), sorted by voice. Group 0 holds the clicks.
// The voice count is the first fragment group's entry count.
//
// Records and entries are taken only where they lie inside their file: a count larger than the
// file allows is cut to it and an entry run that leaves the file is empty. Either is named to the
// player with the file, when the file opens (every record's data are checked then) or at first use.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "datafile/MappedFile.h"
#include "platform/ByteFields.h"

struct CommRecord {
  static constexpr size_t kSize = 14;
  uint16_t unused = 0;
  uint16_t recipientKind = 0;
  int8_t priority = 0;
  int8_t locationIndex = -1;
  int16_t bullseyeVariant = -1;
  uint8_t templateLength = 0;
  uint8_t spare = 0;
  int32_t templateOffset = 0;

  template <class Io>
  constexpr void Fields(Io& io) {
    io.U16(unused);
    io.U16(recipientKind);
    io.S8(priority);
    io.S8(locationIndex);
    io.S16(bullseyeVariant);
    io.U8(templateLength);
    io.U8(spare);
    io.S32(templateOffset);
  }
};
static_assert(platform::FieldsSize(CommRecord{}) == CommRecord::kSize);

struct IndexRecord {
  static constexpr size_t kSize = 8;
  int16_t unused = 0;
  int16_t count = 0;
  int32_t offset = 0;

  template <class Io>
  constexpr void Fields(Io& io) {
    io.S16(unused);
    io.S16(count);
    io.S32(offset);
  }
};
static_assert(platform::FieldsSize(IndexRecord{}) == IndexRecord::kSize);

// A (key, value) pair of an eval table or a fragment group.
using IndexEntry = std::pair<int16_t, int16_t>;

// One of the three files, mapped, with its records.
class VoiceIndexFile {
 public:
  // 1 when mapped; the record count is read from the first record.
  int Open(const std::string& path, size_t recordSize);
  void Close();
  bool IsOpen() const { return file_.IsOpen(); }
  int Count() const { return count_; }
  const std::string& Path() const { return path_; }
  bool Comm(int index, CommRecord& record) const;
  bool Index(int index, IndexRecord& record) const;
  // The 16-bit words at a file offset; false when they leave the file.
  bool Words(int32_t offset, int count, std::vector<int16_t>& words) const;
  bool Entries(const IndexRecord& record, std::vector<IndexEntry>& entries) const;
  bool Entry(const IndexRecord& record, int index, IndexEntry& entry) const;

 private:
  void Complain(const char* what) const;
  void CheckRecords() const;

  MappedFile file_;
  std::string path_;
  size_t recordSize_ = 0;
  int count_ = -1;
  mutable bool complained_ = false;
};

// The message of a comm file as the sample data and the tests describe it.
struct CommMessage {
  uint16_t recipientKind = 2;
  int8_t priority = 1;
  int8_t locationIndex = -1;
  int16_t bullseyeVariant = -1;
  std::vector<int16_t> words;
};
std::vector<uint8_t> EncodeCommFile(const std::vector<CommMessage>& messages);
// An eval or fragment file: one table of entries per record.
std::vector<uint8_t> EncodeIndexFile(const std::vector<std::vector<IndexEntry>>& tables);
