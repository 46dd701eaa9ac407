/*
 * Turns cockpit records into the bytes of a cockpit data file. EncodeCockpitFile writes the magic
 * and version, then frames each body that EncodeCockpitRecordBody builds. A body comes from
 * walking the record's field list with a RecordWriter, which appends to one byte vector, so the
 * call order in Fields is the byte order in the file.
 */
#include "sim/cockpit/panels/CockpitRecords.h"

#include <cstring>
#include <stdexcept>
#include <string>

namespace {

// The field-list interface writing a body. Counts that do not fit their byte are an error of the
// caller's records, not clipped.
class RecordWriter {
 public:
  explicit RecordWriter(std::vector<uint8_t>& out) : out_(out) {}
  void Int(const int32_t& v) { Word(static_cast<uint32_t>(v)); }
  void Float(const float& v) {
    uint32_t word = 0;
    // Copies the bits unchanged: 1.0f is 0x3F800000 and goes out as 00 00 80 3F.
    std::memcpy(&word, &v, sizeof word);
    Word(word);
  }
  void Byte(const int32_t& v) { out_.push_back(static_cast<uint8_t>(v)); }
  void Rect(const CockpitRect& v) { Int(v.top), Int(v.bottom), Int(v.left), Int(v.right); }
  // The limit is not applied here: a 40-character surface name is written whole, and the reader
  // keeps 31.
  void String(const std::string& v, size_t) {
    if (v.size() > 0xFFFF) throw std::length_error("cockpit string longer than 65,535 characters");
    out_.push_back(static_cast<uint8_t>(v.size()));
    out_.push_back(static_cast<uint8_t>(v.size() >> 8));
    out_.insert(out_.end(), v.begin(), v.end());
  }
  void IntList(const std::vector<int32_t>& v) { List(v, &RecordWriter::Int); }
  void FloatList(const std::vector<float>& v) { List(v, &RecordWriter::Float); }
  void RectList(const std::vector<CockpitRect>& v) { List(v, &RecordWriter::Rect); }
  // Fields has just written the number through Int and the vector already holds its entries, so
  // the walk simply goes on.
  template <class T>
  bool Count(std::vector<T>&, int32_t, size_t) {
    return true;
  }

 private:
  void Word(uint32_t w) {
    for (int i = 0; i < 4; ++i) out_.push_back(static_cast<uint8_t>(w >> (8 * i)));
  }
  template <class T>
  void List(const std::vector<T>& values, void (RecordWriter::*one)(const T&)) {
    if (values.size() > 255) throw std::length_error("cockpit list longer than 255 entries");
    out_.push_back(static_cast<uint8_t>(values.size()));
    for (const T& value : values) (this->*one)(value);
  }
  std::vector<uint8_t>& out_;
};

}  // namespace

// The record is a copy because Fields takes non-const references, which the reader needs.
std::vector<uint8_t> EncodeCockpitRecordBody(CockpitRecord record, int version) {
  std::vector<uint8_t> body;
  RecordWriter writer(body);
  std::visit(
      [&](auto& value) {
        if constexpr (std::is_same_v<std::decay_t<decltype(value)>, CPPanelRecord>) {
          Fields(writer, value, version);
        } else {
          Fields(writer, value);
        }
      },
      record.value);
  return body;
}

std::vector<uint8_t> EncodeCockpitFile(const std::vector<CockpitRecord>& records, int version) {
  std::vector<uint8_t> out;
  for (const uint32_t word : {kCockpitFileMagic, static_cast<uint32_t>(version)}) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(word >> (8 * i)));
  }
  for (const CockpitRecord& record : records) {
    const std::vector<uint8_t> body = EncodeCockpitRecordBody(record, version);
    // The frame has 16 bits for the length; a cut length would make the reader look for the next
    // record inside this body.
    if (body.size() > 0xFFFF) throw std::length_error("cockpit record body over 65,535 bytes");
    // The kind is not derived from the variant, so the caller must match them; CPViewMarkRecord
    // serves both 16 and 18.
    out.push_back(static_cast<uint8_t>(record.kind));
    out.push_back(static_cast<uint8_t>(body.size()));
    out.push_back(static_cast<uint8_t>(body.size() >> 8));
    out.insert(out.end(), body.begin(), body.end());
  }
  return out;
}
