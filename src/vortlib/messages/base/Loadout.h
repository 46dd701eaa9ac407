#pragma once
// LoadoutStruct: the weapons of one aircraft of a flight, one weapon class id and count per
// hardpoint. Flights keep one for all their aircraft or one per aircraft slot; the loadout choice
// fills them.
#include <cstdint>

struct LoadoutStruct {
  static constexpr int kHardpoints = 16;
  static constexpr int kRecordSize = 48;
  uint16_t WeaponID[kHardpoints] = {};
  uint8_t WeaponCount[kHardpoints] = {};

  // The record:
  // Offset  Size  Field
  //      0    32  weapon class id per hardpoint (16-bit each)
  //     32    16  weapon count per hardpoint (one byte each)
  template <class Io>
  constexpr void Fields(Io& io) {
    for (uint16_t& id : WeaponID) io.U16(id);
    for (uint8_t& count : WeaponCount) io.U8(count);
  }
  void Clear() { *this = LoadoutStruct{}; }
  bool operator==(const LoadoutStruct&) const = default;
};
