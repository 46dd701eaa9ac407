#pragma once
// Little-endian field readers and writers over a byte buffer of known size, for records in files
// and message bodies on the wire. A reader never reads past its end: a field that does not fit
// marks the reader failed, yields zero and consumes nothing, so a decoder checks Failed() once at
// the end. A writer that runs out of room is marked failed the same way and writes nothing more.
//
// Records are not read and written with these calls one by one: each describes its fields once
// and is walked by the encoder, the decoder and the sizer of ByteFields.h.
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace platform {

class ByteReader {
 public:
  ByteReader(const uint8_t* data, size_t size) : pos_(data), left_(data != nullptr ? size : 0) {}

  uint8_t U8() { return static_cast<uint8_t>(Unsigned(1)); }
  uint16_t U16() { return static_cast<uint16_t>(Unsigned(2)); }
  uint32_t U32() { return static_cast<uint32_t>(Unsigned(4)); }
  int16_t S16() { return static_cast<int16_t>(U16()); }
  int32_t S32() { return static_cast<int32_t>(U32()); }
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

  bool Failed() const { return failed_; }
  // For a decoder that finds its input too short or malformed.
  void MarkFailed() { failed_ = true; }
  size_t Left() const { return left_; }
  const uint8_t* Position() const { return pos_; }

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

  const uint8_t* pos_;
  size_t left_;
  bool failed_ = false;
};

class ByteWriter {
 public:
  ByteWriter(uint8_t* data, size_t size) : pos_(data), left_(data != nullptr ? size : 0), failed_(data == nullptr) {}

  void U8(uint8_t value) { Unsigned(value, 1); }
  void U16(uint16_t value) { Unsigned(value, 2); }
  void U32(uint32_t value) { Unsigned(value, 4); }
  void S16(int16_t value) { U16(static_cast<uint16_t>(value)); }
  void S32(int32_t value) { U32(static_cast<uint32_t>(value)); }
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

  bool Failed() const { return failed_; }
  // For an encoder that finds the room too small.
  void MarkFailed() { failed_ = true; }
  size_t Left() const { return left_; }
  uint8_t* Position() const { return pos_; }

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
    for (size_t i = 0; i < size; ++i) pos_[i] = static_cast<uint8_t>(value >> (8 * i));
    Advance(size);
  }

  uint8_t* pos_;
  size_t left_;
  bool failed_;
};

}  // namespace platform
