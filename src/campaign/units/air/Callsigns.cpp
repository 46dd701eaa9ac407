/*
 * Keeps the callsign numbers in use as one bitmask byte per id and turns an id and a number into
 * text. GetCallsign only searches: its pair stays free until MarkCallsignUsed sets the bit, and
 * ReleaseCallsign clears it again. AssignDefaultCallsign searches and marks in one go. Nothing
 * here takes a lock, so a search and its marking belong under one hold of the caller's lock.
 */
#include "campaign/units/air/Callsigns.h"

#include <cstring>

#include "app/log/LogFile.h"
#include "campaign/files/CampaignText.h"
#include "campaign/units/air/Flight.h"
#include "vortlib/classtable/ClassData.h"
#include "platform/Rand.h"

namespace {

std::vector<uint8_t> gCallsigns;

constexpr int kCallsignNames = 2000;
constexpr int kNumbers = 8;
constexpr uint8_t kAllUsed = 9;
constexpr int kNameLength = 30;  // 29 characters and the terminator
constexpr int kDefaultIds = 5;
// The default callsign ids of countries 0..4 (5..7 have none).
constexpr uint8_t kDefaultCallsigns[][kDefaultIds] = {
    {0, 0, 0, 0, 0}, {121, 91, 120, 141, 149}, {7, 88, 82, 123, 135}, {1, 21, 128, 32, 16}, {22, 58, 105, 133, 69},
};

bool InTable(int id) { return id >= 0 && id < static_cast<int>(gCallsigns.size()); }
// The number must be 1..8, since the shift is by number - 1: number 3 tests mask 0x04. An id
// outside the table counts as not free.
bool Free(int id, int number) { return InTable(id) && (gCallsigns[static_cast<size_t>(id)] & 1u << (number - 1)) == 0; }

}  // namespace

std::vector<uint8_t>& CallsignTable() { return gCallsigns; }

bool GetCallsign(uint8_t* id, uint8_t* number, int span) {
  // With id 10 and span 3, number 1 is tried for ids 10, 11 and 12 before number 2 is tried for
  // any of them.
  for (int n = 1; n <= kNumbers; ++n) {
    for (int i = *id; i < *id + span; ++i) {
      if (!Free(i, n)) continue;
      *id = static_cast<uint8_t>(i);
      *number = static_cast<uint8_t>(n);
      return true;
    }
  }
  *number = kAllUsed;
  for (int i = *id; span > 0 && i < *id + span; ++i) {
    if (InTable(i) && platform::Rand() % span == 0) {
      *id = static_cast<uint8_t>(i);
      // The loop's bound reads *id, so the walk has to end once *id is overwritten.
      break;
    }
  }
  return false;
}

void MarkCallsignUsed(uint8_t id, uint8_t number) {
  if (InTable(id) && number >= 1 && number <= kNumbers) gCallsigns[id] = static_cast<uint8_t>(gCallsigns[id] | 1u << (number - 1));
}

void ReleaseCallsign(uint8_t id, uint8_t number) {
  if (InTable(id) && number >= 1 && number <= kNumbers) gCallsigns[id] = static_cast<uint8_t>(gCallsigns[id] & ~(1u << (number - 1)));
}

void AssignDefaultCallsign(FlightClass* flight) {
  if (flight == nullptr) return;
  const int team = flight->GetTeam();
  if (team < 0 || team >= static_cast<int>(std::size(kDefaultCallsigns))) return;
  for (int n = 1; n <= kNumbers; ++n) {
    for (const uint8_t id : kDefaultCallsigns[team]) {
      if (!Free(id, n)) continue;
      flight->SetCallsign(id, static_cast<uint8_t>(n));
      // Marked at once, so that the next search passes this pair over.
      MarkCallsignUsed(id, static_cast<uint8_t>(n));
      LogPrint(LogCat::campaign, LogLevel::trace, "Flight %08x Callsign %d:%d\n", flight->Id().num, id, n);
      return;
    }
  }
}

void GetFlightCallsignText(int id, int number, char* buffer) {
  if (number == 0) return;
  char name[kNameLength] = {}, digit[kNameLength] = {};
  ReadIndexedString(kCallsignNames + id, name, kNameLength);
  ReadIndexedString(number, digit, kNameLength);
  // Two parts of at most 29 characters and one terminator need 59 bytes.
  std::strcpy(buffer, name);
  std::strcat(buffer, digit);
}

void GetUnitCallsignText(const UnitClass* unit, char* buffer) {
  if (unit == nullptr) return;
  const auto* flight = dynamic_cast<const FlightClass*>(unit);
  if (flight != nullptr && flight->GetCallsignNumber() != 0) {
    GetFlightCallsignText(flight->GetCallsignId(), flight->GetCallsignNumber(), buffer);
    return;
  }
  const UnitClassData* data = unit->GetUnitClassData();
  std::strcpy(buffer, data != nullptr ? data->NameText : "");
}

std::string GetFlightCallsignText(uint8_t id, uint8_t number) {
  // Zeroed first, because number 0 writes nothing and must come out as an empty string.
  char text[kNameLength * 2] = {};
  GetFlightCallsignText(static_cast<int>(id), static_cast<int>(number), text);
  return text;
}
