/*
 * Joins a number to a suffix looked up in the string table by its last digits, or by language
 * alone in language 4.
 */
#include "ui/screens/shared/OrdinalText.h"

#include <cstdio>
#include <cstdlib>

#include "campaign/files/CampaignText.h"
#include "ui/text/C_StringTable.h"

namespace {
constexpr int kFirstSuffixText = 162;
// The language whose ordinals have one form for 1 and one for every other number.
constexpr int kTwoFormLanguage = 4;

int SuffixText(long number) {
  if (GetLanguageNumber() == kTwoFormLanguage) return number == 1 ? kFirstSuffixText + 1 : kFirstSuffixText + 2;
  // The remainder is taken before labs, so even the lowest long cannot overflow. 112 leaves 12 and
  // takes text 162; 22 and -22 leave 2 and take 164.
  const long lastTwo = std::labs(number % 100);
  const long last = std::labs(number % 10);
  return lastTwo > 10 && lastTwo < 20 ? kFirstSuffixText : kFirstSuffixText + static_cast<int>(last);
}
}

std::string OrdinalText(long number) {
  const int suffixText = SuffixText(number);
  const char* suffix = gStringTable != nullptr ? gStringTable->GetString(suffixText) : nullptr;
  char text[48];
  std::snprintf(text, sizeof text, "%ld%s", number, suffix != nullptr ? suffix : "");
  return text;
}
