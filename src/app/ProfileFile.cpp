#include "app/ProfileFile.h"

#include <cstdlib>
#include <string>

#include "platform/FileSystem.h"

namespace {

std::string_view Trim(std::string_view text) {
  const size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  const size_t last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

int ParseNumber(std::string_view value) {
  const std::string text(value);
  const size_t digits = text.find_first_not_of("+-");
  const bool hex = digits != std::string::npos && text.compare(digits, 2, "0x") == 0;
  return static_cast<int>(std::strtol(text.c_str(), nullptr, hex ? 16 : 10));
}

}  // namespace

int ReadProfileInt(std::string_view path, std::string_view section, std::string_view key, int fallback) {
  platform::fs::UniqueFile file = platform::fs::OpenUniqueFile(path, "rt");
  if (!file) return fallback;
  bool inSection = false;
  char buffer[1024];
  while (std::fgets(buffer, sizeof buffer, file.get()) != nullptr) {
    const std::string_view line = Trim(buffer);
    if (line.empty() || line[0] == ';') continue;
    if (line.front() == '[') {
      const size_t close = line.find(']');
      inSection = close != std::string_view::npos && platform::fs::EqualsIgnoreCase(Trim(line.substr(1, close - 1)), section);
      continue;
    }
    const size_t equals = line.find('=');
    if (!inSection || equals == std::string_view::npos) continue;
    if (platform::fs::EqualsIgnoreCase(Trim(line.substr(0, equals)), key)) return ParseNumber(Trim(line.substr(equals + 1)));
  }
  return fallback;
}
