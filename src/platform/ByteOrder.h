/*
 * Turns 16- and 32-bit integers and floats into bytes and back with shifts, so neither the host's
 * byte order nor the pointer's alignment matters. The signed and float forms go through the
 * unsigned 32-bit ones. No length is checked: the caller provides 2 or 4 accessible bytes, while
 * the Append forms grow the vector themselves.
 */
#pragma once
// Numbers in files and on the wire, read and written byte by byte whatever the machine's order.
#include <cstdint>
#include <cstring>
#include <vector>

namespace platform {

inline uint16_t LoadU16LE(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
inline uint32_t LoadU32LE(const uint8_t* p) {
  // Each byte is widened before its shift, because p[3] << 24 as an int could reach the sign bit.
  // The bytes 78 56 34 12 give 0x12345678.
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
         static_cast<uint32_t>(p[3]) << 24;
}
inline int32_t LoadI32LE(const uint8_t* p) { return static_cast<int32_t>(LoadU32LE(p)); }
inline float LoadF32LE(const uint8_t* p) {
  const uint32_t bits = LoadU32LE(p);
  float value;
  // Copying the bits reinterprets them without a numeric conversion or an aliasing violation.
  std::memcpy(&value, &bits, sizeof value);
  return value;
}
inline uint16_t LoadU16BE(const uint8_t* p) { return static_cast<uint16_t>(p[0] << 8 | p[1]); }
inline uint32_t LoadU32BE(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 | static_cast<uint32_t>(p[2]) << 8 |
         static_cast<uint32_t>(p[3]);
}

inline void StoreU16LE(uint8_t* p, uint16_t value) {
  p[0] = static_cast<uint8_t>(value);
  p[1] = static_cast<uint8_t>(value >> 8);
}
inline void StoreU32LE(uint8_t* p, uint32_t value) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(value >> (8 * i));
}
inline void StoreI32LE(uint8_t* p, int32_t value) { StoreU32LE(p, static_cast<uint32_t>(value)); }
inline void AppendU16LE(std::vector<uint8_t>& out, uint16_t value) {
  out.push_back(static_cast<uint8_t>(value));
  out.push_back(static_cast<uint8_t>(value >> 8));
}
inline void AppendU32LE(std::vector<uint8_t>& out, uint32_t value) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}
inline void StoreF32LE(uint8_t* p, float value) {
  uint32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  StoreU32LE(p, bits);
}

}  // namespace platform
