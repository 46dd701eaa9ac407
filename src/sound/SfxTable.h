#pragma once
// The table of sound effects: every sound of the simulation is one record, addressed by its index
// (the index, not the file name, is what other modules keep). The table comes from
// "zksndtbl.sfx" in the theater's objects folder when that file is present and current, else from
// the built-in table of 219 records, which WriteDefaultSfxTable writes out.
//
// "zksndtbl.sfx", read through the resource manager, little-endian:
//   offset size        field
//   0      4           version (32-bit), must be 2
//   4      4           record count (32-bit), at least 219
//   8      128 x count SfxRecord records, index 0 first
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/ByteFields.h"

// SfxRecord, 128 bytes in the file and in memory:
//   offset size field
//   0      72   file name: zero-terminated, relative to a sound folder, may hold a subfolder
//   72     4    sample id (32-bit): 0 in the file, the loaded sample's id at run time
//   76     4    maximum distance squared (float, feet²): requests at or beyond it are ignored
//   80     4    requested volume (float, hundredths of a dB): group volume + the caller's offset
//   84     4    volume at maximum distance (float)
//   88     4    nearest request of the frame (float, squared distance); the file holds the maximum
//   92     4    retrigger (32-bit, 0 or 1) of the accepted request
//   96     4    request stamp (32-bit): the SfxFrame of the accepted request
//   100    4    flags (32-bit, SfxFlag)
//   104    4    pitch of the accepted request (float, frequency factor); 1.0 in the file
//   108    4    pitch applied (float); 1.0 in the file
//   112    4    sound group (32-bit, 0..9): index into SoundGroupVolume
//   116    4    spare (32-bit), carried and written
//   120    4    spare (32-bit), carried and written
//   124    4    minimum 3D distance (float, feet); 0: maximum distance / 20
struct SfxRecord {
  static constexpr size_t kSize = 128;
  static constexpr size_t kNameSize = 72;
  char fileName[kNameSize] = {};
  int32_t sampleId = 0;
  float maxDistSq = 0;
  float volume = 0;
  float minVolume = -10000;
  float nearest = 0;
  int32_t retrigger = 0;
  int32_t stamp = 0;
  int32_t flags = 0;
  float pitch = 1.0f;
  float pitchApplied = 1.0f;
  int32_t group = 0;
  int32_t spare1 = 0;
  int32_t spare2 = 0;
  float minDistance = 0;

  template <class Io>
  constexpr void Fields(Io& io) {
    io.Bytes(fileName, kNameSize);
    io.S32(sampleId);
    io.F32(maxDistSq);
    io.F32(volume);
    io.F32(minVolume);
    io.F32(nearest);
    io.S32(retrigger);
    io.S32(stamp);
    io.S32(flags);
    io.F32(pitch);
    io.F32(pitchApplied);
    io.S32(group);
    io.S32(spare1);
    io.S32(spare2);
    io.F32(minDistance);
  }
};
static_assert(platform::FieldsSize(SfxRecord{}) == SfxRecord::kSize);

namespace SfxFlag {
enum : int32_t {
  managed = 0x01,       // started, stopped and shaded by UpdateSfx
  looping = 0x02,       // keeps sounding while requested (with managed)
  cockpitScaled = 0x04, // seen from a cockpit view, request distances are multiplied by 20.5
  voiceWarning = 0x08,  // a voice warning of the player's aircraft, gated on its state
  use3D = 0x10,         // a 3D buffer (with g_bUse3dSound)
  frequency = 0x20,     // pitch changes
  pan = 0x40,           // pan control
  hardware = 0x80,      // may take a hardware buffer; loaded before the others
};
}  // namespace SfxFlag

constexpr int kSfxTableVersion = 2;
constexpr int kBuiltInSfxCount = 219;

// The table in use and its record count: a copy of the built-in one until a file replaces it.
// Its records change at run time (sample ids, the frame's requests).
extern SfxRecord* SfxTable;
extern int SfxTableCount;

// The built-in records, which never change.
const SfxRecord* BuiltInSfxTable();

// 1, or 0 when a current file holds fewer records than its count (sound then fails to start).
// A missing, out-of-date or other-version file is replaced by the built-in table (the last two
// with an error in the log).
int LoadSfxTable(const char* path);
// Loads every record's sample from the theater's sound folder, else from the base sound folder;
// the records that may use a hardware buffer first.
void LoadSfxSamples();
// Writes version 2, count 219 and the built-in records; 1 when all of it was written.
int WriteSfxTable(const char* path);
// Writes "zksndtbl.sfx" in the objects folder ("-writesndtbl").
void WriteDefaultSfxTable();
// Frees every record's sample and the table; a fresh copy of the built-in table takes its place.
void FreeSfxTable();

// The table file's bytes (the sample data is written through this).
std::vector<uint8_t> EncodeSfxTable(const SfxRecord* records, int count);
