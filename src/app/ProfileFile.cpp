#include "app/ProfileFile.h"

#include <cstdio>
#include <string>

#include "platform/FileSystem.h"
#include "platform/ProfileText.h"

int ReadProfileInt(std::string_view path, std::string_view section, std::string_view key, int fallback) {
  platform::fs::UniqueFile file = platform::fs::OpenUniqueFile(path, "rb");
  if (!file) return fallback;
  std::string text;
  char buffer[4096];
  size_t read;
  while ((read = std::fread(buffer, 1, sizeof buffer, file.get())) > 0) text.append(buffer, read);
  return platform::ProfileText(text).GetInt(section, key, fallback);
}
