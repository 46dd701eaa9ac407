#pragma once
// Fixed-size little-endian records described once. A record class lists its fields in file order
// in one template member, Walk(walker), each field with its default:
//
//   template <class W> void Walk(W& w) {
//     w.I32(PlayerLimit, 16);
//     w.Text(Password, sizeof Password, "");
//     w.Unused(2);
//   }
//
// The walkers below run that one list to decode, encode, size and default the record, so the
// layout, its size and its defaults cannot drift apart. Offsets are implied by the order; each
// record states its size, and WalkSize checks it in the tests. A walker never touches memory
// outside the record's bytes.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "platform/ByteOrder.h"

namespace record {

// Counts the bytes of the layout.
class SizeWalker {
 public:
  void I32(int32_t&, int32_t) { size_ += 4; }
  void U32(uint32_t&, uint32_t) { size_ += 4; }
  void F32(float&, float) { size_ += 4; }
  void U16(uint16_t&, uint16_t) { size_ += 2; }
  void U8(uint8_t&, uint8_t) { size_ += 1; }
  void Text(char*, size_t size, const char*) { size_ += size; }
  void Bytes(uint8_t*, size_t size) { size_ += size; }
  void Unused(size_t size) { size_ += size; }
  size_t Size() const { return size_; }

 private:
  size_t size_ = 0;
};

// Reads the fields from the record's bytes (exactly the layout's size). Texts are always ended:
// the last byte of a text field becomes 0 whatever the file held.
class DecodeWalker {
 public:
  explicit DecodeWalker(const uint8_t* bytes) : p_(bytes) {}
  void I32(int32_t& field, int32_t) { field = platform::LoadI32LE(Take(4)); }
  void U32(uint32_t& field, uint32_t) { field = platform::LoadU32LE(Take(4)); }
  void F32(float& field, float) { field = platform::LoadF32LE(Take(4)); }
  void U16(uint16_t& field, uint16_t) { field = platform::LoadU16LE(Take(2)); }
  void U8(uint8_t& field, uint8_t) { field = *Take(1); }
  void Text(char* field, size_t size, const char*) {
    std::memcpy(field, Take(size), size);
    field[size - 1] = '\0';
  }
  void Bytes(uint8_t* field, size_t size) { std::memcpy(field, Take(size), size); }
  void Unused(size_t size) { Take(size); }

 private:
  const uint8_t* Take(size_t size) {
    const uint8_t* at = p_;
    p_ += size;
    return at;
  }
  const uint8_t* p_;
};

// Writes the fields into the record's bytes; unused bytes become 0, a text its bytes up to its
// end and zeros after them.
class EncodeWalker {
 public:
  explicit EncodeWalker(uint8_t* bytes) : p_(bytes) {}
  void I32(const int32_t& field, int32_t) { platform::StoreI32LE(Take(4), field); }
  void U32(const uint32_t& field, uint32_t) { platform::StoreU32LE(Take(4), field); }
  void F32(const float& field, float) { platform::StoreF32LE(Take(4), field); }
  void U16(const uint16_t& field, uint16_t) { platform::StoreU16LE(Take(2), field); }
  void U8(const uint8_t& field, uint8_t) { *Take(1) = field; }
  void Text(const char* field, size_t size, const char*) {
    uint8_t* out = Take(size);
    std::memset(out, 0, size);
    for (size_t i = 0; i < size && field[i] != '\0'; ++i) out[i] = static_cast<uint8_t>(field[i]);
  }
  void Bytes(const uint8_t* field, size_t size) { std::memcpy(Take(size), field, size); }
  void Unused(size_t size) { std::memset(Take(size), 0, size); }

 private:
  uint8_t* Take(size_t size) {
    uint8_t* at = p_;
    p_ += size;
    return at;
  }
  uint8_t* p_;
};

// Gives the fields that start at an offset in [from, to) their defaults (bytes fields zero).
class DefaultWalker {
 public:
  DefaultWalker(size_t from, size_t to) : from_(from), to_(to) {}
  void I32(int32_t& field, int32_t value) { Set(field, value, 4); }
  void U32(uint32_t& field, uint32_t value) { Set(field, value, 4); }
  void F32(float& field, float value) { Set(field, value, 4); }
  void U16(uint16_t& field, uint16_t value) { Set(field, value, 2); }
  void U8(uint8_t& field, uint8_t value) { Set(field, value, 1); }
  void Text(char* field, size_t size, const char* value) {
    if (Within(size)) {
      std::memset(field, 0, size);
      for (size_t i = 0; i + 1 < size && value[i] != '\0'; ++i) field[i] = value[i];
    }
  }
  void Bytes(uint8_t* field, size_t size) {
    if (Within(size)) std::memset(field, 0, size);
  }
  void Unused(size_t size) { offset_ += size; }

 private:
  bool Within(size_t size) {
    const bool within = offset_ >= from_ && offset_ < to_;
    offset_ += size;
    return within;
  }
  template <class T>
  void Set(T& field, T value, size_t size) {
    if (Within(size)) field = value;
  }
  size_t from_, to_;
  size_t offset_ = 0;
};

template <class Record>
size_t WalkSize(const Record& record) {
  SizeWalker walker;
  const_cast<Record&>(record).Walk(walker);
  return walker.Size();
}

template <class Record>
void Decode(Record& record, const uint8_t* bytes) {
  DecodeWalker walker(bytes);
  record.Walk(walker);
}

// Encoding only reads the fields; Walk is one list for both directions, hence the cast.
template <class Record>
void Encode(const Record& record, uint8_t* bytes) {
  EncodeWalker walker(bytes);
  const_cast<Record&>(record).Walk(walker);
}

template <class Record>
void SetDefaults(Record& record, size_t from = 0, size_t to = SIZE_MAX) {
  DefaultWalker walker(from, to);
  record.Walk(walker);
}

}  // namespace record
