#pragma once
// Script keyword look-up, the same for every keyword table of the toolkit: each table is a list
// of bracketed keywords whose entry 0 is "[NOTHING]"; a text matches a keyword when its first
// strlen(keyword) characters equal the keyword, ignoring case. Because every keyword ends in a
// closing bracket, "[X]" never matches a text that begins with "[XY".
#include <cstdint>
#include <span>

// The index of the first keyword of the table that the text begins with; 0 when none does (and
// for a null text). Entry 0 never matches.
int16_t FindKeywordIn(std::span<const char* const> table, const char* text);

// A colour keyword's three values r, g, b (0 to 255 each) as 0x00BBGGRR.
inline uint32_t KeywordColour(const int32_t* values) {
  return (static_cast<uint32_t>(values[2] & 0xff) << 16) | (static_cast<uint32_t>(values[1] & 0xff) << 8) |
         static_cast<uint32_t>(values[0] & 0xff);
}
