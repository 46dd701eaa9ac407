#pragma once
// Reads the records of a cockpit data file (layout in CockpitRecords.h) out of the file's bytes:
// NextRecord frames one record (kind, 16-bit body length, body) and the typed readers walk its
// body. Nothing is read outside the body: a field that would pass its end, a string longer than
// what is left or a list count the body cannot hold marks the record failed, and the reader gives
// zeros and empty values from then on, so one bad record never reaches into the next.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "sim/cockpit/panels/CockpitRecords.h"

class CockpitRecordReader {
 public:
  // The bytes after the 8-byte header; `fileOffset` is where they start in the file.
  CockpitRecordReader(std::vector<uint8_t> bytes, size_t fileOffset = 8);

  // The next record's kind, or -1 at the end of the file. A frame cut short ends the file too,
  // with Truncated() set.
  int NextRecord();
  // The current record's kind (after a cut frame: its kind byte).
  int Kind() const { return kind_; }
  // The file offset of the current record's kind byte.
  size_t RecordOffset() const { return fileOffset_ + recordStart_; }
  size_t BodyLength() const { return bodyEnd_ - bodyStart_; }
  size_t Remaining() const { return bodyEnd_ - position_; }
  bool Failed() const { return failed_; }
  bool Truncated() const { return truncated_; }
  // The rest of the current record's body is left unread.
  void SkipBody() { position_ = bodyEnd_; }

  int32_t ReadByte();
  int32_t ReadInt();
  float ReadFloat();
  CockpitRect ReadRect();
  void SkipString();
  // A new text of at most `limit` characters; the rest of the string is skipped.
  std::string ReadString(size_t limit = kNoLimit);
  // Copies at most size - 1 characters into a caller's buffer and terminates it.
  void ReadString(char* buffer, size_t size);
  std::vector<int32_t> ReadIntArray();
  std::vector<float> ReadFloatArray();
  std::vector<CockpitRect> ReadRectArray();

  // The field-list interface (CockpitRecords.h).
  void Int(int32_t& v) { v = ReadInt(); }
  void Float(float& v) { v = ReadFloat(); }
  void Byte(int32_t& v) { v = ReadByte(); }
  void Rect(CockpitRect& v) { v = ReadRect(); }
  void String(std::string& v, size_t limit) { v = ReadString(limit); }
  void IntList(std::vector<int32_t>& v) { v = ReadIntArray(); }
  void FloatList(std::vector<float>& v) { v = ReadFloatArray(); }
  void RectList(std::vector<CockpitRect>& v) { v = ReadRectArray(); }
  template <class T>
  bool Count(std::vector<T>& v, int32_t count, size_t entrySize) {
    if (count < 0 || static_cast<size_t>(count) * entrySize > Remaining()) {
      Fail();
      return false;
    }
    v.assign(static_cast<size_t>(count), T{});
    return true;
  }

  // Reads the current body into a record through its field list; false when the body was short.
  template <class R, class... Extra>
  bool Read(R& record, Extra... extra) {
    Fields(*this, record, extra...);
    return !failed_;
  }

 private:
  // True when n more bytes lie in the body; otherwise the record fails.
  bool Take(size_t n);
  void Fail();
  uint32_t Word(size_t at) const;
  template <class T>
  std::vector<T> ReadArray(size_t size, T (CockpitRecordReader::*one)());

  std::vector<uint8_t> bytes_;
  size_t fileOffset_ = 8;
  size_t next_ = 0;
  size_t recordStart_ = 0, bodyStart_ = 0, bodyEnd_ = 0, position_ = 0;
  int kind_ = -1;
  bool failed_ = false, truncated_ = false;
};
