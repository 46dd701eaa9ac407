#pragma once
// Ordinal numbers as the screens show them ("1st", "22nd", "13th"): the number followed by the
// suffix text of its last digit (texts 162 to 171 for 0 to 9), the numbers ending in 11 to 19
// taking text 162; in language 4 the number 1 takes 163 and every other number 164. The suffixes
// come from the menus' string table; none is shown without it.
#include <string>

std::string OrdinalText(long number);
