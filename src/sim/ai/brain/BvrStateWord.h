#pragma once
// The BVR state word every member of a flight keeps in its flight record's profile argument and
// broadcasts with its profile command.
//
// Bits  Content
//  0-3  step within the profile (low four bits)
//  4-7  side of the maneuver (0 none, 1 at the target, 2 right, 4 left)
//  8-12 tactic (0..18)
// 13-16 spike time / 4, at most 15
//   17  hot nose: the member has a target whose aspect from it is below the hot-nose angle
//   18  the member's warning receiver reports a lock on it
// 19-31 0
#include <algorithm>
#include <cstdint>

struct BvrStateFields {
  int step = 0;
  int side = 0;
  int tactic = 0;
  int spikeSeconds = 0;  // packed as seconds / 4, at most 15; unpacked as the packed value × 4
  bool hotNose = false;
  bool spiked = false;
};

inline uint32_t PackBvrState(const BvrStateFields& f) {
  const auto spike = static_cast<uint32_t>(std::clamp(f.spikeSeconds / 4, 0, 15));
  return (static_cast<uint32_t>(f.step) & 0xFu) | (static_cast<uint32_t>(f.side) & 0xFu) << 4 |
         (static_cast<uint32_t>(f.tactic) & 0x1Fu) << 8 | spike << 13 | (f.hotNose ? 1u : 0u) << 17 |
         (f.spiked ? 1u : 0u) << 18;
}

inline BvrStateFields UnpackBvrState(uint32_t word) {
  BvrStateFields f;
  f.step = static_cast<int>(word & 0xFu);
  f.side = static_cast<int>(word >> 4 & 0xFu);
  f.tactic = static_cast<int>(word >> 8 & 0x1Fu);
  f.spikeSeconds = static_cast<int>(word >> 13 & 0xFu) * 4;
  f.hotNose = (word >> 17 & 1u) != 0;
  f.spiked = (word >> 18 & 1u) != 0;
  return f;
}
