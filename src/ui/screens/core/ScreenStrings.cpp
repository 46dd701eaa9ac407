/*
 * Builds message texts by plain copying: Substitute("%s met %s", "Al", 1) gives "Al met %s", and a
 * "%s" inside the value is not replaced again.
 */
#include "ui/screens/core/ScreenStrings.h"

#include <cctype>

namespace screens {

std::string Substitute(const char* format, const std::string& value, int count) {
  std::string text;
  for (const char* c = format; *c != '\0'; ++c) {
    if (count > 0 && c[0] == '%' && c[1] == 's') {
      text += value;
      ++c;
      --count;
    } else {
      text += *c;
    }
  }
  return text;
}

std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

}  // namespace screens
