#pragma once
// The scenario's numbered campaign events and the settings of its campaign script.
//
// Every scenario has a campaign script, "<scenario>.tri" (CampaignScript.h). Its first section,
// up to "#ENDINIT", says how many events there are ("#TOTAL_EVENTS E"), which are played at the
// start ("#SET_EVENT n", "#RESET_EVENT n") and sets a few of the scenario's rules:
//
//   #TOTAL_EVENTS 3
//   #SET_EVENT 0
//   #BULLSEYE_X 32
//   #MISSION_DATFILE mission
//   #ENDINIT
//
// The event table holds E records, event n at index n; which have been played is saved in the
// "evt" entry of a saved game (little-endian):
//   Offset  Size  Field
//        0     2  n, records (0 for an empty table)
//        2    4n  per record: event number (16-bit), flags (16-bit, 0x8 played)
//
// Threads: the table is read and changed by the campaign thread and by the message that tells a
// joined machine of an event; each call holds the table's own lock.
#include <cstdint>
#include <string>
#include <vector>

struct CampEventRecord {
  static constexpr uint16_t kPlayed = 0x8;
  uint16_t number = 0;
  uint16_t flags = 0;

  template <class Io>
  constexpr void Fields(Io& io) {
    io.U16(number);
    io.U16(flags);
  }
};

// The highest event count a script may give: the numbers are 16-bit.
inline constexpr int kMaxScriptEvents = 32767;

// Finds the script's "#TOTAL_EVENTS" and prepares an empty table for that many events (the old
// table goes). 0 when the script is missing (no table then); a count outside 0..32767 is refused
// as 0, logged with the script's name.
int CountScriptEvents(const char* scenario);
// A fresh table of unplayed events, then the script's first section applied. 1.
int ResetEvents(const char* scenario);
// The first section's "#SET_EVENT" and "#RESET_EVE..." lines, up to "#ENDINIT".
void ApplyScriptInitEvents(const char* scenario);
// The save's "evt" entry over a table sized by the scenario's script: the stored records up to
// the script's count, then unplayed events up to it. 0 when the entry is missing.
int ReadEventFile(const char* save, const char* scenario);
// The "evt" entry of the save; 0 when it cannot be written.
int WriteEventFile(const char* save);
void FreeEvents();
// Sets or clears event n's played flag and tells the game (the event message of kind 0).
void SetEventPlayed(int event, int played);
// Event n is played (and logged).
void HadCampEvent(int event);
// The received side of the event message: the flag alone, nothing sent.
void StoreEventPlayed(int event, bool played);

// Queries of the table (the script and the tests).
int TotalScriptEvents();  // E
bool EventPlayed(int event);
std::vector<CampEventRecord> EventRecords();
// The "evt" bytes of the records, and the records of such bytes (false when they do not fit).
std::vector<uint8_t> EncodeEventRecords(const std::vector<CampEventRecord>& records);
bool DecodeEventRecords(const uint8_t* data, size_t size, std::vector<CampEventRecord>* records);

// The settings the script's first section may give, with their defaults.
struct ScriptSettings {
  int bullseyeX = -1, bullseyeY = -1;
  float flotSortDistance = 20.0f;
  float flotDrawDistance = 50.0f;
  std::string missionDataFile;  // empty: unchanged
  std::string aiInputsFile;     // empty: the default
  int parentRecalcDepth = 2;
  float minSquadRelocateDistance = 999.0f;
  float minEvaluateAirbaseDistance = 80.0f;
};
// Reads the settings of the scenario's script (defaults first) and puts them in place: the
// bullseye's centre, the front line's distances, the mission data and AI input names, the parent
// search depth and the squadrons' relocation distances.
ScriptSettings ReadScriptSettings(const char* scenario);
// The defaults: the bullseye in the theater's middle, the front's sort distance and the mission
// data name as they are now.
ScriptSettings DefaultScriptSettings(int theaterWidth, int theaterHeight);
// The settings a script's text gives over the defaults.
ScriptSettings ParseScriptSettings(const std::string& text, ScriptSettings defaults);
