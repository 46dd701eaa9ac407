#pragma once
// Little-endian field readers and writers over a byte buffer of known size, for the library's
// records and message bodies. A reader never reads past its end: a field that does not fit marks
// the reader failed, yields zero and consumes nothing, so a decoder checks Failed() once at the
// end. A writer that runs out of room is marked failed the same way and writes nothing more.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "vu/VU_ID.h"

using VU_BYTE = uint8_t;

namespace platform {

class ByteReader {
 public:
  ByteReader(const VU_BYTE* data, size_t size) : pos_(data), left_(data != nullptr ? size : 0) {}

  uint8_t U8() { return static_cast<uint8_t>(Unsigned(1)); }
  uint16_t U16() { return static_cast<uint16_t>(Unsigned(2)); }
  uint32_t U32() { return static_cast<uint32_t>(Unsigned(4)); }
  int16_t S16() { return static_cast<int16_t>(U16()); }
  float F32() {
    const uint32_t bits = U32();
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
  }
  double F64() {
    const uint64_t bits = Unsigned(8);
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
  }
  // Copies size bytes; on a short buffer fills them with zero.
  void Bytes(void* out, size_t size) {
    if (size == 0) return;
    if (!Fits(size)) {
      std::memset(out, 0, size);
      return;
    }
    std::memcpy(out, pos_, size);
    Advance(size);
  }
  void Skip(size_t size) {
    if (Fits(size)) Advance(size);
  }
  // An id of an entity record: creator first.
  VU_ID RecordId() {
    const uint32_t creator = U32();
    const uint32_t num = U32();
    return VU_ID{num, creator};
  }
  // A raw id: number first.
  VU_ID RawId() {
    const uint32_t num = U32();
    const uint32_t creator = U32();
    return VU_ID{num, creator};
  }

  bool Failed() const { return failed_; }
  // For a decoder that finds its input too short or malformed.
  void MarkFailed() { failed_ = true; }
  size_t Left() const { return left_; }
  const VU_BYTE* Position() const { return pos_; }

 private:
  bool Fits(size_t size) {
    if (failed_ || size > left_) failed_ = true;
    return !failed_;
  }
  void Advance(size_t size) {
    pos_ += size;
    left_ -= size;
  }
  uint64_t Unsigned(size_t size) {
    if (!Fits(size)) return 0;
    uint64_t value = 0;
    for (size_t i = 0; i < size; ++i) value |= static_cast<uint64_t>(pos_[i]) << (8 * i);
    Advance(size);
    return value;
  }

  const VU_BYTE* pos_;
  size_t left_;
  bool failed_ = false;
};

class ByteWriter {
 public:
  ByteWriter(VU_BYTE* data, size_t size) : pos_(data), left_(data != nullptr ? size : 0), failed_(data == nullptr) {}

  void U8(uint8_t value) { Unsigned(value, 1); }
  void U16(uint16_t value) { Unsigned(value, 2); }
  void U32(uint32_t value) { Unsigned(value, 4); }
  void S16(int16_t value) { U16(static_cast<uint16_t>(value)); }
  void F32(float value) {
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    U32(bits);
  }
  void F64(double value) {
    uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    Unsigned(bits, 8);
  }
  void Bytes(const void* data, size_t size) {
    if (!Fits(size) || size == 0) return;
    std::memcpy(pos_, data, size);
    Advance(size);
  }
  void RecordId(const VU_ID& id) {
    U32(id.creator);
    U32(id.num);
  }
  void RawId(const VU_ID& id) {
    U32(id.num);
    U32(id.creator);
  }

  bool Failed() const { return failed_; }
  // For an encoder that finds the room too small.
  void MarkFailed() { failed_ = true; }
  size_t Left() const { return left_; }
  VU_BYTE* Position() const { return pos_; }

 private:
  bool Fits(size_t size) {
    if (failed_ || size > left_) failed_ = true;
    return !failed_;
  }
  void Advance(size_t size) {
    pos_ += size;
    left_ -= size;
  }
  void Unsigned(uint64_t value, size_t size) {
    if (!Fits(size)) return;
    for (size_t i = 0; i < size; ++i) pos_[i] = static_cast<VU_BYTE>(value >> (8 * i));
    Advance(size);
  }

  VU_BYTE* pos_;
  size_t left_;
  bool failed_;
};

}  // namespace platform
