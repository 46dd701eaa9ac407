/*
 * Steps through a byte buffer of framed records, each a kind byte, a two-byte length and a body,
 * and decodes the fields of the current body. NextRecord picks the body, then the Read functions
 * move position_ forward through it. They all go through Take, where a field that does not fit
 * sets failed_; from then on reads give zeros or empty values until NextRecord starts afresh.
 */
#include "sim/cockpit/panels/CockpitRecordReader.h"

#include <algorithm>
#include <cstring>

CockpitRecordReader::CockpitRecordReader(std::vector<uint8_t> bytes, size_t fileOffset)
    : bytes_(std::move(bytes)), fileOffset_(fileOffset) {}

int CockpitRecordReader::NextRecord() {
  failed_ = false;
  kind_ = -1;
  recordStart_ = next_;
  if (next_ >= bytes_.size()) return -1;
  // A frame cut short ends the file; Kind() still names the kind byte for the report.
  const int kind = bytes_[next_];
  if (bytes_.size() - next_ < 3) {
    truncated_ = true;
    kind_ = kind;
    next_ = bytes_.size();
    return -1;
  }
  // The low byte comes first: 0x2C then 0x01 gives 44 + 256 = 300.
  const size_t length = bytes_[next_ + 1] | static_cast<size_t>(bytes_[next_ + 2]) << 8;
  bodyStart_ = next_ + 3;
  if (bytes_.size() - bodyStart_ < length) {
    truncated_ = true;
    kind_ = kind;
    next_ = bytes_.size();
    return -1;
  }
  kind_ = kind;
  bodyEnd_ = bodyStart_ + length;
  position_ = bodyStart_;
  // This is fixed before any field is read, so a body read only in part cannot shift the next
  // record.
  next_ = bodyEnd_;
  return kind_;
}

void CockpitRecordReader::Fail() {
  failed_ = true;
  position_ = bodyEnd_;
}

bool CockpitRecordReader::Take(size_t n) {
  if (failed_ || Remaining() < n) {
    Fail();
    return false;
  }
  return true;
}

// Nothing is checked here, so Take(4) must have succeeded first.
uint32_t CockpitRecordReader::Word(size_t at) const {
  return bytes_[at] | static_cast<uint32_t>(bytes_[at + 1]) << 8 | static_cast<uint32_t>(bytes_[at + 2]) << 16 |
         static_cast<uint32_t>(bytes_[at + 3]) << 24;
}

int32_t CockpitRecordReader::ReadByte() {
  if (!Take(1)) return 0;
  return bytes_[position_++];
}

int32_t CockpitRecordReader::ReadInt() {
  if (!Take(4)) return 0;
  const uint32_t word = Word(position_);
  position_ += 4;
  return static_cast<int32_t>(word);
}

float CockpitRecordReader::ReadFloat() {
  const uint32_t word = static_cast<uint32_t>(ReadInt());
  float value = 0.0f;
  std::memcpy(&value, &word, sizeof value);
  return value;
}

CockpitRect CockpitRecordReader::ReadRect() {
  CockpitRect rect;
  rect.top = ReadInt();
  rect.bottom = ReadInt();
  rect.left = ReadInt();
  rect.right = ReadInt();
  return rect;
}

void CockpitRecordReader::SkipString() { (void)ReadString(0); }

std::string CockpitRecordReader::ReadString(size_t limit) {
  if (!Take(2)) return {};
  const size_t length = bytes_[position_] | static_cast<size_t>(bytes_[position_ + 1]) << 8;
  position_ += 2;
  if (!Take(length)) return {};
  // The limit cuts only the returned text; position_ still passes the full stored length, so the
  // next field lines up.
  std::string text(reinterpret_cast<const char*>(bytes_.data() + position_), std::min(length, limit));
  position_ += length;
  return text;
}

void CockpitRecordReader::ReadString(char* buffer, size_t size) {
  if (size == 0) return SkipString();
  const std::string text = ReadString(size - 1);
  // The + 1 copies the closing zero, which fits because the text was cut to size - 1.
  std::memcpy(buffer, text.c_str(), text.size() + 1);
}

template <class T>
std::vector<T> CockpitRecordReader::ReadArray(size_t size, T (CockpitRecordReader::*one)()) {
  const int32_t count = ReadByte();
  std::vector<T> values;
  // size is the stored bytes per element: ten rectangles need 10 * 16 = 160 bytes left, or the
  // whole array is refused before memory is reserved.
  if (failed_ || static_cast<size_t>(count) * size > Remaining()) {
    Fail();
    return values;
  }
  values.reserve(static_cast<size_t>(count));
  for (int32_t i = 0; i < count; ++i) values.push_back((this->*one)());
  return values;
}

std::vector<int32_t> CockpitRecordReader::ReadIntArray() { return ReadArray<int32_t>(4, &CockpitRecordReader::ReadInt); }
std::vector<float> CockpitRecordReader::ReadFloatArray() { return ReadArray<float>(4, &CockpitRecordReader::ReadFloat); }
std::vector<CockpitRect> CockpitRecordReader::ReadRectArray() {
  return ReadArray<CockpitRect>(16, &CockpitRecordReader::ReadRect);
}
