#include "graphics/objects/BankSection.h"

#include <cstdio>

#include "app/LogFile.h"
#include "app/Version.h"

void FailBankRead(const char* format, const char* why, const char* source, int line) {
  char text[512];
  std::snprintf(text, sizeof text, format, why);
  ErrorExit(text, line, source, kBuildDate);
}

int32_t ReadBankCount(platform::ByteReader& file, size_t recordSize, const char* format, const char* source) {
  const int32_t count = file.S32();
  if (file.Failed()) FailBankRead(format, "the header ends early", source, __LINE__);
  if (count < 0 || static_cast<uint64_t>(count) * recordSize > file.Left()) {
    char why[96];
    std::snprintf(why, sizeof why, "a count of %d is more than the header holds", count);
    FailBankRead(format, why, source, __LINE__);
  }
  return count;
}
