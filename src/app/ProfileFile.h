#pragma once
// Integers of an INI-style profile file:
//   [ATC]
//   PlayerBumpTime=10
// Sections and keys match ignoring case; blanks around names and values are ignored; ";" starts
// a comment line. A value is read as a decimal number (a leading sign allowed, "0x" for hex)
// up to its first other character, so "12min" gives 12 and "x" gives 0.
#include <string_view>

// The key's number, or `fallback` when the file, the section or the key is missing.
int ReadProfileInt(std::string_view path, std::string_view section, std::string_view key, int fallback);
