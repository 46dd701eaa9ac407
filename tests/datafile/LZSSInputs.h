#pragma once
// Inputs for the LZSS coder's tests, the same on every machine (only mt19937's raw output, no
// distributions): campaign-like records, text, noise, small alphabets with many equally long
// matches, runs, repetitions right at the window's reach, and literals up to window position 0.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "RandomBytes.h"

namespace lzsstest {

using Bytes = std::vector<uint8_t>;

// Records like a campaign's units: a repeated layout whose few changing fields drift.
inline Bytes CampaignLikeBytes(size_t size) {
  Bytes bytes;
  for (uint32_t unit = 0; bytes.size() < size; ++unit) {
    const uint8_t record[24] = {0x1a, 0x00, static_cast<uint8_t>(unit), static_cast<uint8_t>(unit >> 8), 0, 0, 0x40, 0x41,
                                static_cast<uint8_t>(unit * 7), 0x00, 0x00, 0x80, 0x3f, 0x02, 0x00, 0x00,
                                static_cast<uint8_t>(unit % 3), 0xff, 0xff, 0x00, 0x10, 0x27, 0x00, 0x00};
    bytes.insert(bytes.end(), record, record + sizeof record);
  }
  bytes.resize(size);
  return bytes;
}

// Bytes in which no pair of neighbours repeats, so that every item is a literal.
inline Bytes NoRepeatedPairs(size_t size) {
  std::vector<bool> used(65536, false);
  Bytes bytes{0};
  while (bytes.size() < size) {
    int next = 0;
    while (used[bytes.back() << 8 | next]) ++next;
    used[bytes.back() << 8 | next] = true;
    bytes.push_back(static_cast<uint8_t>(next));
  }
  return bytes;
}

// Unit records of a saved campaign: ids that count up, positions that drift, names that repeat.
inline Bytes UnitRecords(size_t size, uint32_t seed) {
  std::mt19937 random(seed);
  static const char* const kNames[] = {"1st Fighter Sqn", "Kunsan AB", "52nd Mech Bn", "Han River Bridge", "SAM Site 4"};
  Bytes bytes;
  const auto put = [&](uint32_t value, int width) {
    for (int i = 0; i < width; ++i) bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
  };
  uint32_t id = 65007, x = 120, y = 300;
  while (bytes.size() < size) {
    put(100 + random() % 40, 2);
    put(0x0a000002, 4);
    put(id++, 4);
    x += random() % 5 - 2;
    y += random() % 5 - 2;
    put(x, 2);
    put(y, 2);
    put(random() % 4 * 1000, 4);
    put(random() % 8, 1);
    for (int slot = 0; slot < 16; ++slot) put(slot < 4 ? 3 : 0, 1);
    const char* name = kNames[random() % 5];
    bytes.insert(bytes.end(), name, name + std::strlen(name) + 1);
    bytes.resize(bytes.size() + 8, 0);
  }
  bytes.resize(size);
  return bytes;
}

inline Bytes Words(size_t size, uint32_t seed) {
  std::mt19937 random(seed);
  static const char* const kWords[] = {"the", "flight", "of", "four", "takes", "off", "from", "Kunsan", "at", "dawn",
                                       "heading", "north", "to", "strike", "a", "bridge", "over", "river", "\n"};
  std::string text;
  while (text.size() < size) text += std::string(kWords[random() % 19]) + " ";
  text.resize(size);
  return Bytes(text.begin(), text.end());
}

// Random bytes of a few values: many places match equally far.
inline Bytes SmallAlphabet(size_t size, uint32_t letters, uint32_t seed) {
  std::mt19937 random(seed);
  Bytes bytes(size);
  for (uint8_t& byte : bytes) byte = static_cast<uint8_t>('a' + random() % letters);
  return bytes;
}

inline Bytes Runs(size_t size, uint32_t seed) {
  std::mt19937 random(seed);
  Bytes bytes;
  while (bytes.size() < size) {
    // Two draws in a fixed order: as arguments of one call, their order would be the compiler's.
    const auto value = static_cast<uint8_t>(random() % 6);
    const size_t length = 1 + random() % 40;
    bytes.insert(bytes.end(), length, value);
  }
  bytes.resize(size);
  return bytes;
}

// A block of noise repeated every `period` bytes.
inline Bytes Repeated(size_t size, size_t period, uint32_t seed) {
  const Bytes block = RandomBytes(period, seed);
  Bytes bytes(size);
  for (size_t i = 0; i < size; ++i) bytes[i] = block[i % period];
  return bytes;
}

struct Input {
  const char* name;
  Bytes data;
};

// The inputs whose streams from the earlier coder are kept as golden files.
inline std::vector<Input> GoldenInputs() {
  Bytes windowZero = NoRepeatedPairs(4095);
  windowZero.insert(windowZero.end(), 200, 'A');
  return {
      {"records", CampaignLikeBytes(20000)},
      {"units", UnitRecords(30000, 2210)},
      {"words", Words(12000, 5)},
      {"noise", RandomBytes(3000, 21)},
      {"three-letters", SmallAlphabet(10000, 3, 8)},
      {"two-letters", SmallAlphabet(5000, 2, 9)},
      {"runs", Runs(9000, 11)},
      {"period-4079", Repeated(9000, 4079, 12)},
      {"period-4080", Repeated(9000, 4080, 13)},
      {"period-4081", Repeated(9000, 4081, 14)},
      {"window-position-zero", windowZero},
      {"short-records", CampaignLikeBytes(61)},
  };
}

}  // namespace lzsstest
