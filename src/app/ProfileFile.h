#pragma once
// Integers of an INI-style profile file on disk, read as platform/ProfileText.h reads them:
//   [ATC]
//   PlayerBumpTime=10
// A value is a decimal number, or "0x" and hexadecimal digits, up to its first other character,
// so "12min" gives 12, "0x1F" 31 and "x" 0.
#include <string_view>

// The key's number, or `fallback` when the file, the section or the key is missing.
int ReadProfileInt(std::string_view path, std::string_view section, std::string_view key, int fallback);
// The same for a key whose number must lie in minimum..maximum: the number is read whole (no
// 32-bit wrap), and one outside the range is refused with a log line naming the file and the key
// (general, warn), giving `fallback`.
int ReadProfileInt(std::string_view path, std::string_view section, std::string_view key, int fallback, int minimum,
                   int maximum);
