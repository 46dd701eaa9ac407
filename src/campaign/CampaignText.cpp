/*
 * Reports each call through NotBuiltYet and falls back to fixed results: an empty string for a
 * lookup, plain digits for an ordinal and language 0.
 */
#include "campaign/CampaignText.h"

#include <cstdio>

#include "app/NotBuiltYet.h"

void FreeStringTable() { NotBuiltYet("FreeStringTable"); }

char* ReadIndexedString(int, char* buffer, int size) {
  NotBuiltYet("ReadIndexedString");
  if (buffer != nullptr && size > 0) buffer[0] = '\0';
  return buffer;
}

char* FormatOrdinal(int number, char* buffer) {
  NotBuiltYet("FormatOrdinal");
  std::snprintf(buffer, 16, "%d", number);
  return buffer;
}

int GetLanguageNumber() {
  NotBuiltYet("GetLanguageNumber");
  return 0;
}
