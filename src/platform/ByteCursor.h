#pragma once
// Little-endian field readers and writers over a byte buffer of known size, for records in files
// and message bodies on the wire. A reader never reads past its end: a field that does not fit
// marks the reader failed, yields zero and consumes nothing, so a decoder checks Failed() once at
// the end. A writer that runs out of room is marked failed the same way and writes nothing more.
//
// Records are not read and written with these calls one by one: each describes its fields once
// and is walked by the encoder, the decoder and the sizer of ByteFields.h.
#include <bit>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace platform {

// The numbers records are made of: 8, 16 and 32-bit unsigned and signed, 32 and 64-bit floats.
template <class T>
concept WireNumber = std::same_as<T, uint8_t> || std::same_as<T, uint16_t> || std::same_as<T, uint32_t> ||
                     std::same_as<T, int8_t> || std::same_as<T, int16_t> || std::same_as<T, int32_t> ||
                     std::same_as<T, float> || std::same_as<T, double>;

// The unsigned type of a wire number's bits.
template <class T>
using WireBits = std::conditional_t<sizeof(T) == 1, uint8_t,
                                    std::conditional_t<sizeof(T) == 2, uint16_t,
                                                       std::conditional_t<sizeof(T) == 4, uint32_t, uint64_t>>>;

// What a reader and a writer share: the position, the bytes left and the failed mark.
template <class Byte>
class ByteCursor {
 public:
  bool Failed() const { return failed_; }
  // For a coder that finds the bytes too short or malformed, or the room too small.
  void MarkFailed() { failed_ = true; }
  size_t Left() const { return left_; }
  Byte* Position() const { return pos_; }

 protected:
  ByteCursor(Byte* data, size_t size, bool failed) : pos_(data), left_(data != nullptr ? size : 0), failed_(failed) {}
  // Whether size more bytes are there; fails the cursor for good when not.
  bool Fits(size_t size) {
    if (failed_ || size > left_) failed_ = true;
    return !failed_;
  }
  void Advance(size_t size) {
    pos_ += size;
    left_ -= size;
  }

  Byte* pos_;
  size_t left_;
  bool failed_;
};

class ByteReader : public ByteCursor<const uint8_t> {
 public:
  ByteReader(const uint8_t* data, size_t size) : ByteCursor(data, size, false) {}

  // A number of its type's width.
  template <WireNumber T>
  T Value() {
    return std::bit_cast<T>(static_cast<WireBits<T>>(Unsigned(sizeof(T))));
  }
  uint8_t U8() { return Value<uint8_t>(); }
  uint16_t U16() { return Value<uint16_t>(); }
  uint32_t U32() { return Value<uint32_t>(); }
  int8_t S8() { return Value<int8_t>(); }
  int16_t S16() { return Value<int16_t>(); }
  int32_t S32() { return Value<int32_t>(); }
  float F32() { return Value<float>(); }
  double F64() { return Value<double>(); }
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

 private:
  uint64_t Unsigned(size_t size) {
    if (!Fits(size)) return 0;
    uint64_t value = 0;
    for (size_t i = 0; i < size; ++i) value |= static_cast<uint64_t>(pos_[i]) << (8 * i);
    Advance(size);
    return value;
  }
};

// A writer over no buffer is failed from the start.
class ByteWriter : public ByteCursor<uint8_t> {
 public:
  ByteWriter(uint8_t* data, size_t size) : ByteCursor(data, size, data == nullptr) {}

  // A number in its type's width.
  template <WireNumber T>
  void Value(T value) {
    Unsigned(std::bit_cast<WireBits<T>>(value), sizeof(T));
  }
  void U8(uint8_t value) { Value(value); }
  void U16(uint16_t value) { Value(value); }
  void U32(uint32_t value) { Value(value); }
  void S8(int8_t value) { Value(value); }
  void S16(int16_t value) { Value(value); }
  void S32(int32_t value) { Value(value); }
  void F32(float value) { Value(value); }
  void F64(double value) { Value(value); }
  void Bytes(const void* data, size_t size) {
    if (!Fits(size) || size == 0) return;
    std::memcpy(pos_, data, size);
    Advance(size);
  }

 private:
  void Unsigned(uint64_t value, size_t size) {
    if (!Fits(size)) return;
    for (size_t i = 0; i < size; ++i) pos_[i] = static_cast<uint8_t>(value >> (8 * i));
    Advance(size);
  }
};

}  // namespace platform
