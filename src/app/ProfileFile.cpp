/*
 * Reads integers from a profile file for the app. Both ReadProfileInt overloads load the whole
 * text afresh through ReadProfile and let ProfileText parse it, so nothing is cached and an edited
 * file counts from the next call.
 */
#include "app/ProfileFile.h"

#include <cstdio>
#include <string>

#include "app/log/LogFile.h"
#include "platform/files/FileSystem.h"
#include "platform/files/ProfileText.h"

namespace {

// The file's text; false when it cannot be opened.
bool ReadProfile(std::string_view path, std::string& text) {
  platform::fs::UniqueFile file = platform::fs::OpenUniqueFile(path, "rb");
  if (!file) return false;
  char buffer[4096];
  size_t read;
  while ((read = std::fread(buffer, 1, sizeof buffer, file.get())) > 0) text.append(buffer, read);
  return true;
}

}  // namespace

int ReadProfileInt(std::string_view path, std::string_view section, std::string_view key, int fallback) {
  std::string text;
  if (!ReadProfile(path, text)) return fallback;
  return platform::ProfileText(text).GetInt(section, key, fallback);
}

int ReadProfileInt(std::string_view path, std::string_view section, std::string_view key, int fallback, int minimum,
                   int maximum) {
  std::string text;
  if (!ReadProfile(path, text)) return fallback;
  // The 64-bit number is tested before it is narrowed: 4294967306 would wrap to 10 in 32 bits and
  // pass a 0 to 100 range.
  const std::optional<int64_t> value = platform::ProfileText(text).GetWholeInt(section, key);
  if (!value) return fallback;
  if (*value < minimum || *value > maximum) {
    // A string_view need not end in a zero byte, so each is printed with its length.
    LogPrint(LogCat::general, LogLevel::warn, "%.*s: [%.*s] %.*s = %lld lies outside %d to %d: %d taken",
             static_cast<int>(path.size()), path.data(), static_cast<int>(section.size()), section.data(),
             static_cast<int>(key.size()), key.data(), static_cast<long long>(*value), minimum, maximum, fallback);
    return fallback;
  }
  return static_cast<int>(*value);
}
