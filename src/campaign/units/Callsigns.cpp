#include "campaign/units/Callsigns.h"

#include "app/NotBuiltYet.h"
#include "campaign/files/CampaignText.h"

bool GetCallsign(uint8_t*, uint8_t*, int) {
  NotBuiltYet("GetCallsign");
  return false;
}

void MarkCallsignUsed(uint8_t, uint8_t) { NotBuiltYet("MarkCallsignUsed"); }

std::string GetFlightCallsignText(uint8_t id, uint8_t number) {
  if (number == 0) return {};
  constexpr size_t kPart = 29;
  return IndexedString(2000 + id, kPart) + IndexedString(number, kPart);
}
