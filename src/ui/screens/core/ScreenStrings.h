#pragma once
// Text helpers of the screens: a text from the string files or a name read from a file is put
// into a message as an argument, never used as a format.
#include <string>

namespace screens {

// The format with its first `count` "%s" replaced by the value and every other character as it
// is, so that the text cannot make the formatting read what it was not given.
std::string Substitute(const char* format, const std::string& value, int count);
std::string Upper(std::string text);

}  // namespace screens
