/*
 * Gives the header's section readers one checked way to take a record count and one fatal exit,
 * whose message carries the header name set beforehand.
 */
#include "graphics/objects/BankSection.h"

#include <cstdio>

#include "app/log/LogFile.h"
#include "app/Version.h"

namespace {
std::string& HeaderName() {
  static std::string name;
  return name;
}
}  // namespace

void SetBankHeaderName(const std::string& name) { HeaderName() = name; }
const std::string& BankHeaderName() { return HeaderName(); }

void FailBankRead(const char* format, const char* why, const char* source, int line) {
  std::string reason = why;
  if (!HeaderName().empty()) reason += " (" + HeaderName() + ")";
  char text[1024];
  std::snprintf(text, sizeof text, format, reason.c_str());
  ErrorExit(text, line, source, kBuildDate);
}

int32_t ReadBankCount(platform::ByteReader& file, size_t recordSize, const char* format, const char* source) {
  const int32_t count = file.S32();
  if (file.Failed()) FailBankRead(format, "the header ends early", source, __LINE__);
  // The product is taken in 64 bits so that a huge count cannot wrap. With 40 bytes left and
  // 16-byte records, 2 passes (32) and 3 ends the program (48).
  if (count < 0 || static_cast<uint64_t>(count) * recordSize > file.Left()) {
    char why[96];
    std::snprintf(why, sizeof why, "a count of %d is more than the header holds", count);
    FailBankRead(format, why, source, __LINE__);
  }
  return count;
}
