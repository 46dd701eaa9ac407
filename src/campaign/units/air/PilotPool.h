#pragma once
// The campaign's global pilot pool: one identity record per pilot id (how often it was handed
// out, its voice), shared by every team's squadrons, which draw the least used id of their
// team's range. It is saved with the callsign table (Callsigns.h) in the pilots entry (kind
// "plt"); a campaign saved before version 60 starts with the default pool.
//
// Threads: read and changed under "campCritical" by the campaign thread and the menus.
#include <cstdint>
#include <string>
#include <vector>

struct SquadronPilot;

// A pilot identity, 4 bytes:
// Offset  Size  Field
//      0     2  usage: how often the id has been handed out
//      2     1  voice id (255 none yet)
//      3     1  voice variant, derived from the voice
struct PilotInfoClass {
  static constexpr uint8_t kNoVoice = 255;
  uint16_t usage = 0;
  uint8_t voiceId = kNoVoice;
  uint8_t photoId = 0;

  template <class Io>
  constexpr void Fields(Io& io) {
    io.U16(usage);
    io.U8(voiceId);
    io.U8(photoId);
  }
};

// The pilots entry ("plt"):
// Offset    Size  Field
//      0       2  pilot count P
//      2      4P  P pilot identities (PilotInfoClass)
//   2+4P       2  callsign count C
//   4+4P       C  callsign bytes: bit n - 1 set while number n (1..8) of the callsign id is used
struct PilotFileData {
  std::vector<PilotInfoClass> pilots;
  std::vector<uint8_t> callsigns;

  template <class Io>
  constexpr void Fields(Io& io) {
    io.List16(pilots, [](auto& walk, PilotInfoClass& pilot) { pilot.Fields(walk); });
    io.Bytes16(callsigns);
  }
};

inline constexpr int kDefaultPilotCount = 686;
inline constexpr int kDefaultCallsignCount = 160;
// The first campaign data version with a pilots entry.
inline constexpr int kPilotFileVersion = 60;

// The pool in use (empty until made or read).
std::vector<PilotInfoClass>& PilotPool();

// The default pool of 686 unused pilots (ids 1 to 3 with their voices, id 255 never chosen) and a
// cleared callsign table of 160 ids.
void MakeDefaultPilots();
// Both tables as the pilots entry holds them, and back: false (nothing changed) when the bytes
// are short or their counts do not fit the entry; `source` names the entry in the log.
std::vector<uint8_t> EncodePilotFile();
bool DecodePilotFile(const uint8_t* bytes, size_t size, const char* source);
// The entry of the saved game: a version of 59 or below gives the defaults (1); a missing entry,
// or one without pilots or that cannot be read, 0 (the caller makes the defaults); else 1.
int ReadPilotFile(const char* name, int version);
// Writes the entry; false when it cannot be written.
bool WritePilotFile(const char* name);
// Both tables freed, their counts 0.
void FreePilots();

// Among the pool ids first..min(end, pool size) - 1 the least used one (the first on ties), its
// usage raised and a voice of the kind given when it has none; -1 when the range is empty
// (nothing changes).
int GetPilotFromPool(int first, int end, int voiceKind);
// Gives the pilot a voice of the kind from the voice manager, and its variant.
void AssignPilotVoice(int pilotId, int voiceKind);
// The voice of the pool's pilot, given on first use (a voice of the kind); 1 for an id outside the
// pool.
int GetPilotVoice(int pilotId, int voiceKind);
// The pilot's name: string-table entry 2300 + id, cut to size - 1 characters.
char* GetPilotName(int pilotId, char* buffer, int size);

// A new pilot's skill from the team's air skill (percent) and the pilot's experience (its index in
// the squadron: 0 the commander, 1..15 flight leads, 16..47 wingmen): n = (skill - 60) / 10, one
// more for the commander, 0 or +1 at random for a lead, -1..+1 for a young wingman (16..31), -1 or
// 0 for an older one; at least 0, at most 4. The skill byte becomes '0' + n (rating 3, skill n);
// the record's other fields are cleared (its id stays).
void InitSquadronPilotSkill(SquadronPilot* pilot, int teamSkill, int experience);
