/*
 * Finds the keyword a script text begins with by scanning the table in order.
 */
#include "ui/resources/Keywords.h"

#include <cstring>
#include <string_view>

#include "platform/files/FileSystem.h"

int16_t FindKeywordIn(std::span<const char* const> table, const char* text) {
  if (text == nullptr) return 0;
  // Index 0 is skipped because 0 is also the answer for no match.
  for (size_t index = 1; index < table.size(); ++index) {
    const std::string_view keyword = table[index];
    // strnlen first: the text may be shorter than the keyword.
    if (strnlen(text, keyword.size()) == keyword.size() &&
        platform::fs::EqualsIgnoreCase(std::string_view(text, keyword.size()), keyword)) {
      return static_cast<int16_t>(index);
    }
  }
  return 0;
}
