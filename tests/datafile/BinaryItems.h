/*
 * Collects bytes in one vector through chained calls, in the order they are to stand in the file.
 * Multi-byte values all go through Int, which shifts them out lowest byte first, so the result
 * does not depend on the host's byte order.
 */
#pragma once
// Builds binary tagged items byte by byte for fixtures: tag, type, value, all little-endian.
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

class BinaryItems {
 public:
  BinaryItems& Int(int32_t value) {
    for (int i = 0; i < 4; ++i) bytes_.push_back(static_cast<uint8_t>(static_cast<uint32_t>(value) >> (8 * i)));
    return *this;
  }
  BinaryItems& Float(float value) {
    int32_t bits;
    // Copies the bit pattern, not the number: 1.0f becomes 0x3F800000.
    std::memcpy(&bits, &value, 4);
    return Int(bits);
  }
  BinaryItems& Byte(uint8_t value) {
    bytes_.push_back(value);
    return *this;
  }
  BinaryItems& Text(const std::string& text) {
    bytes_.insert(bytes_.end(), text.begin(), text.end());
    return *this;
  }
  BinaryItems& Head(int32_t tag, int32_t type) { return Int(tag).Int(type); }
  BinaryItems& Floats(std::initializer_list<float> values) {
    // The element count goes first, so three floats add 4 + 3 x 4 = 16 bytes.
    Int(static_cast<int32_t>(values.size()));
    for (float v : values) Float(v);
    return *this;
  }
  BinaryItems& Ints(std::initializer_list<int32_t> values) {
    Int(static_cast<int32_t>(values.size()));
    for (int32_t v : values) Int(v);
    return *this;
  }
  // Drops the last n bytes: a file cut short.
  BinaryItems& Cut(size_t n) {
    bytes_.resize(bytes_.size() - n);
    return *this;
  }
  const std::vector<uint8_t>& Bytes() const { return bytes_; }

 private:
  std::vector<uint8_t> bytes_;
};
