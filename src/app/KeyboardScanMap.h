#pragma once
// The characters the keyboard types, by scan code (the DirectInput numbering) and shift state.
// Each scan code has 16 bytes: the character for each of the eight shift states (bit 0 shift,
// bit 1 control, bit 2 alt), then a flag byte for each.
#include <cstdint>

class KeyboardScanMap {
 public:
  static constexpr int kScanCodes = 256;
  static constexpr int kShiftStates = 8;
  // Flag bits.
  static constexpr uint8_t kTypable = 1;
  static constexpr uint8_t kLetter = 2;
  static constexpr uint8_t kDigit = 4;

  // Fills the map for every character from 31 to 255 that the layout (US) can type.
  void Build();
  uint8_t Character(int scanCode, int shiftState) const;
  uint8_t Flags(int scanCode, int shiftState) const;

 private:
  uint8_t map_[kScanCodes * 16] = {};
};

extern KeyboardScanMap gKeyboardScanMap;
