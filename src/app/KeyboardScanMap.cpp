/*
 * Builds a table from scan code and shift state to character by asking, for each character, which
 * key types it. Build has to run before the lookups, which return 0 for unfilled entries.
 */
#include "app/KeyboardScanMap.h"

#include <cctype>
#include <cstring>

KeyboardScanMap gKeyboardScanMap;

namespace {

struct KeyOfCharacter {
  uint8_t scanCode;
  uint8_t shiftState;
};

// The US layout: scan code and shift state that type a character; scan code 0 when none does.
KeyOfCharacter KeyFor(int character) {
  // The position in the string is the scan code, with "\0" where no character is typed: "1" is at
  // 2 and "a" at 30. The literals are split so that "\0" does not absorb a following digit as
  // octal.
  static const char kUnshifted[] = "\0\0" "1234567890-=\0\0" "qwertyuiop[]\0\0" "asdfghjkl;'`\0\\" "zxcvbnm,./";
  static const char kShifted[] = "\0\0" "!@#$%^&*()_+\0\0" "QWERTYUIOP{}\0\0" "ASDFGHJKL:\"~\0|" "ZXCVBNM<>?";
  if (character == ' ') return {57, 0};
  for (int scan = 2; scan < static_cast<int>(sizeof kUnshifted) - 1; ++scan) {
    if (kUnshifted[scan] != '\0' && kUnshifted[scan] == character) return {static_cast<uint8_t>(scan), 0};
    if (kShifted[scan] != '\0' && kShifted[scan] == character) return {static_cast<uint8_t>(scan), 1};
  }
  return {0, 0};
}

}  // namespace

void KeyboardScanMap::Build() {
  std::memset(map_, 0, sizeof map_);
  for (int character = 31; character <= 255; ++character) {
    const KeyOfCharacter key = KeyFor(character);
    if (key.scanCode == 0) continue;
    // For "A", scan code 30 with shift, the character goes to byte 481 and its flags to byte 489.
    uint8_t* entry = map_ + key.scanCode * 16;
    entry[key.shiftState] = static_cast<uint8_t>(character);
    uint8_t flags = kTypable;
    if (std::isdigit(character)) flags |= kDigit;
    if (std::isalpha(character)) flags |= kLetter;
    entry[8 + key.shiftState] |= flags;
  }
}

uint8_t KeyboardScanMap::Character(int scanCode, int shiftState) const {
  // Out-of-range arguments give 0, the same as a key that types nothing.
  if (scanCode < 0 || scanCode >= kScanCodes || shiftState < 0 || shiftState >= kShiftStates) return 0;
  return map_[scanCode * 16 + shiftState];
}

uint8_t KeyboardScanMap::Flags(int scanCode, int shiftState) const {
  if (scanCode < 0 || scanCode >= kScanCodes || shiftState < 0 || shiftState >= kShiftStates) return 0;
  return map_[scanCode * 16 + 8 + shiftState];
}
