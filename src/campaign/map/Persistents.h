#pragma once
// Persistent objects: craters, wreckage and similar marks that outlive the sim objects that made
// them. Each is a record in a fixed table of 5,000 slots: a visual type, a ground position, and
// either an expiry time (timed) or a link to the campaign entity and feature it belongs to. They
// are made on every machine through the Add SFX game message, saved with the campaign (entry
// "pst"), sent to joining machines and drawn only near the player (UpdatePersistentDisplay).
//
// Threads: the adders run where the message is handled (any thread), the display update on the
// sim thread; the table is guarded by its own lock. A drawn object removed from another thread is
// only marked (flag 0x8) and the sim thread's next display update removes it.
//
// "pst" entry and join block record (24 bytes, little-endian):
//   offset  size  field
//   0       4     x (float, feet)
//   4       4     y (float, feet)
//   8       4     value A: expiry campaign time (timed), creator half of the entity's id (linked)
//   12      4     value B: entity-number half of the entity's id (linked), else 0
//   16      4     feature index (linked), else 0
//   20      2     visual type (class-table index)
//   22      2     flags (PersistentFlag)
// "pst": 32-bit count of slots in use, then their records in slot order (at most 5,000).
// Join block: 16-bit count C, then C records, C cut to what fits the block.
// Cost: the adders search the table from the last slot filled; the display update, the file and
// the join block walk all 5,000 slots.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "campaign/core/CampaignTime.h"
#include "vu/base/VU_ID.h"

class VuEntity;
struct PersistentObjectRequest;

namespace PersistentFlag {
enum : uint16_t { linked = 0x1, timed = 0x2, inUse = 0x4, removalPending = 0x8 };
}

inline constexpr int kMaxPersistents = 5000;
inline constexpr size_t kPersistentRecordSize = 24;
inline constexpr CampaignTime kPersistentLifetime = 3600000;  // one hour

struct PersistentObject {
  float x = 0.0f, y = 0.0f;
  void* drawable = nullptr;  // the 3D object while shown (not saved)
  uint32_t valueA = 0, valueB = 0, feature = 0;
  uint16_t type = 0, flags = 0;

  bool InUse() const { return (flags & PersistentFlag::inUse) != 0; }
  bool Shown() const { return drawable != nullptr; }
  template <class Io>
  constexpr void Fields(Io& io) {
    io.F32(x);
    io.F32(y);
    io.U32(valueA);
    io.U32(valueB);
    io.U32(feature);
    io.U16(type);
    io.U16(flags);
  }
};

// What drawing asks of the out-the-window display; the display registers it. Unset: nothing is
// drawn (objects stay hidden).
struct PersistentDisplayHooks {
  // A feature drawable of the visual type at (x, y, 0) inserted into the scene; null when none.
  void* (*show)(int type, float x, float y) = nullptr;
  void (*hide)(void* drawable) = nullptr;
  // The rocket marker's smoke at (x, y) for the seconds.
  void (*rocketMarker)(float x, float y, float seconds) = nullptr;
};
void SetPersistentDisplayHooks(const PersistentDisplayHooks& hooks);
PersistentDisplayHooks CurrentPersistentDisplayHooks();

// The table's life: made with the campaign object, emptied at load and at a campaign's end.
void InitPersistents();
void FreePersistents();
void ClearPersistents();

// The adders take a slot (the first free one after the last filled, else the one after it).
void AddTimedPersistent(int type, CampaignTime expiry, float x, float y);
void AddLinkedPersistent(int type, uint32_t entityNumber, uint32_t creator, int feature, float x, float y);
// The senders post Add SFX (kinds 98 and 97) to every machine of the game, this one too.
void SendTimedPersistent(int type, CampaignTime expiry, float x, float y);
void SendLinkedPersistent(int type, VU_ID entity, int feature, float x, float y);
// What an Add SFX message carries, added here (every machine, the sender too).
void AddPersistentFromMessage(const PersistentObjectRequest& request);
// An objective's feature changed state (repaired, newType 0, or destroyed): its linked objects.
void UpdateLinkedPersistents(VU_ID entity, int feature, int newType, int n);

// The placers: each placement draws from its own generator seeded with the entity-number half of
// the entity's id, so every machine places the same marks whichever thread runs it.
// `count` craters in the entity's cell, each for an hour.
void AddCratersAround(VuEntity* entity, int count);
// One object of the visual type in the entity's cell, for an hour.
void AddRandomPersistent(VuEntity* entity, int type);
// `count` craters linked to the feature, between the runway points p0 and p1.
void PlaceRunwayCraters(VU_ID objective, int feature, int count, float p0x, float p0y, float p1x, float p1y);

// Shows what is within range of (x, y), hides what is beyond 1.2 x range and removes what expired
// or waits for removal. Range 0 hides everything. Runs on the sim thread.
void UpdatePersistentDisplay(float x, float y, float range, CampaignTime now);

// The "pst" entry of the campaign being read or written. A read of version 68 or older only
// clears; a missing entry leaves the table as it is; a damaged one is refused (logged, table
// cleared). False when refused.
bool ReadPersistentFile(const char* name, int version);
bool WritePersistentFile(const char* name);
// The entry's bytes, and reading them (the file's name for the log line).
std::vector<uint8_t> EncodePersistentFile();
bool DecodePersistentFile(const uint8_t* bytes, size_t size, const char* fileName);

// The join block within a block of `limit` bytes.
size_t GetPersistentsSize(size_t limit);
std::vector<uint8_t> EncodePersistents(size_t limit);
bool DecodePersistents(const uint8_t* bytes, size_t size);

// A copy of the table's slots in use, in slot order, and the next-slot index (tests, display).
std::vector<PersistentObject> PersistentsInUse();
int PersistentNextSlot();
