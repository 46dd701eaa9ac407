#include "ui/screens/shared/OrdinalText.h"

#include <cstdio>
#include <cstdlib>

#include "ui/text/C_StringTable.h"

namespace {
constexpr int kFirstSuffixText = 162;
}

std::string OrdinalText(long number) {
  const long lastTwo = std::labs(number % 100);
  const long last = std::labs(number % 10);
  const int suffixText = lastTwo > 10 && lastTwo < 20 ? kFirstSuffixText : kFirstSuffixText + static_cast<int>(last);
  const char* suffix = gStringTable != nullptr ? gStringTable->GetString(suffixText) : nullptr;
  char text[48];
  std::snprintf(text, sizeof text, "%ld%s", number, suffix != nullptr ? suffix : "");
  return text;
}
