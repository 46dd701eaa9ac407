#pragma once
// Byte fixtures written in pieces (a record's parts, some only in some versions): the pieces one
// after another.
#include <cstdint>
#include <initializer_list>
#include <vector>

inline std::vector<uint8_t> JoinBytes(std::initializer_list<std::vector<uint8_t>> parts) {
  std::vector<uint8_t> all;
  for (const std::vector<uint8_t>& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}
