/*
 * Keeps the map's lasting objects, such as craters and wrecks, in one fixed table whose entries
 * are either timed, with an expiry, or linked to a feature of an entity. The Send functions pass a
 * new object on as a message, which AddPersistentFromMessage turns back into a table entry;
 * without a local game they add it directly. UpdatePersistentDisplay creates and drops drawables
 * by distance through the installed hooks, and it also expires timed entries and completes
 * postponed removals. The encoders and decoders carry the table to and from campaign files and
 * messages. The table's recursive lock guards the entries, and a separate lock guards the hooks.
 */
#include "campaign/map/Persistents.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <mutex>
#include <string>

#include "app/ConfigVars.h"
#include "app/NamedCriticalSection.h"
#include "app/log/LogFile.h"
#include "platform/ByteFields.h"
#include "platform/Rand.h"
#include "platform/Thread.h"
#include "resmgr/CampFile.h"
#include "vortlib/classtable/ClassTable.h"
#include "vortlib/messages/base/MessageTargets.h"
#include "vortlib/messages/base/VortanSendMessage.h"
#include "vortlib/messages/game/EnvironmentMessages.h"
#include "vortlib/messages/game/MessageHooks.h"
#include "vu/base/VuTime.h"
#include "vu/core/VuEntity.h"
#include "vu/core/VuSessionEntity.h"

namespace {

constexpr int kCraterVisual = 127;        // MapVisId of a crater in a cell
constexpr int kRunwayCraterVisual = 129;  // MapVisId of a crater on a runway
constexpr int kWreckVisual = 853;         // MapVisId of a destroyed feature's wreck
// Files of this version and older are not read; 69 is the first that is.
constexpr int kOldestPersistentVersion = 68;
// Together with kCellSpread this centres the scatter on the entity: the offsets run from about
// -1640 to +1638.
constexpr float kCellHalf = 1639.98999f;
constexpr int kCellSpread = 3279;
constexpr float kHideFactor = 1.2f;

// One allocation of 5,000 slots, its guard and the slot last filled.
struct PersistentTable {
  // Recursive because UpdateLinkedPersistents calls AddTimedPersistent, which takes the lock
  // again, while already holding it.
  std::recursive_mutex lock;
  std::unique_ptr<PersistentObject[]> slots;
  // Index of the slot last filled, despite its name. It starts at 0, so the first entry of an
  // empty table goes into slot 1.
  int nextSlot = 0;
};
PersistentTable gTable;

std::mutex gHooksLock;
PersistentDisplayHooks gHooks;

// Returns a copy, so the hooks are called without gHooksLock held and one that installs new hooks
// does not deadlock.
PersistentDisplayHooks Hooks() {
  const std::lock_guard<std::mutex> hold(gHooksLock);
  return gHooks;
}

using Guard = std::lock_guard<std::recursive_mutex>;

// The caller must hold gTable.lock. The table is allocated on first use, so it comes back empty if
// touched after FreePersistents.
PersistentObject* Slots() {
  if (!gTable.slots) gTable.slots = std::make_unique<PersistentObject[]>(kMaxPersistents);
  return gTable.slots.get();
}

bool OnSimThread() {
  const platform::ThreadId sim = gSimThreadRecord.id.load();
  // An id of 0 means no sim thread is recorded; no thread then counts as it.
  return sim != 0 && sim == platform::CurrentThreadId();
}

void Show(PersistentObject& object) {
  if (object.Shown()) return;
  const PersistentDisplayHooks hooks = Hooks();
  if (hooks.show == nullptr) return;
  object.drawable = hooks.show(object.type, object.x, object.y);
  if (object.drawable != nullptr && object.type == g_nRocketMarker && hooks.rocketMarker != nullptr) {
    // The difference is read as signed: 2500 ahead of the game time gives 2.5 seconds, and a
    // marker already past its expiry gives a small negative number and not a huge positive one.
    const float seconds = static_cast<float>(static_cast<int32_t>(object.valueA - vuxGameTime.load())) / 1000.0f;
    hooks.rocketMarker(object.x, object.y, seconds);
  }
}

void Hide(PersistentObject& object) {
  if (!object.Shown()) return;
  if (const PersistentDisplayHooks hooks = Hooks(); hooks.hide != nullptr) hooks.hide(object.drawable);
  // The pointer is dropped even when no hide hook is installed.
  object.drawable = nullptr;
}

// The entry may outlive this call. If it is shown, the setting asks for the sim thread and this is
// another thread, it is only marked, and UpdatePersistentDisplay hides and empties it later.
// Callers must not assume the slot is free on return.
void Remove(PersistentObject& object) {
  if (object.Shown() && g_bNeedSimThreadToRemoveObject && !OnSimThread()) {
    object.flags |= PersistentFlag::removalPending;
    return;
  }
  Hide(object);
  object = PersistentObject{};
}

// The caller must hold gTable.lock. Entries whose removal is postponed stay in their slots until
// the next display pass.
void ClearLocked() {
  PersistentObject* slots = Slots();
  for (int i = 0; i < kMaxPersistents; ++i) {
    if (slots[i].InUse() || slots[i].Shown()) Remove(slots[i]);
  }
  gTable.nextSlot = 0;
}

// The slot after the last one filled that is free, else that slot itself (overwritten).
PersistentObject& TakeSlot() {
  PersistentObject* slots = Slots();
  // The search goes round the table from the slot after the last one filled; after slot 4999 it
  // starts at 0. If it finds no free slot, `chosen` stays at `start`, so a table filled in turn
  // gives up its oldest entry first.
  const int start = (gTable.nextSlot + 1) % kMaxPersistents;
  int chosen = start;
  for (int i = start; i != gTable.nextSlot; i = (i + 1) % kMaxPersistents) {
    if (!slots[i].InUse()) {
      chosen = i;
      break;
    }
  }
  gTable.nextSlot = chosen;
  PersistentObject& slot = slots[chosen];
  // The slot is wiped before it is handed out, so fields the caller does not set hold their
  // defaults and not the previous entry's values.
  if (slot.InUse() || slot.Shown()) {
    Hide(slot);
    slot = PersistentObject{};
  }
  return slot;
}

}  // namespace

// The receiving end of the Send functions. Every kind other than kBoundToEntity is taken as a
// timed object.
void AddPersistentFromMessage(const PersistentObjectRequest& request) {
  if (request.kind == AddSFXMsg::kBoundToEntity) {
    // A linked object's message carries its feature in the time value.
    AddLinkedPersistent(request.type, request.entity.num, request.entity.creator, static_cast<int>(request.time),
                        request.x, request.y);
  } else {
    AddTimedPersistent(request.type, request.time, request.x, request.y);
  }
}

namespace {

void Send(AddSFXMsg* message) { VortanSendMessage(message, false); }

// The caller must hold gTable.lock for as long as it uses the indices. They come in ascending
// order, so when `most` cuts the list short the highest slots are left out.
std::vector<int> SlotsInUse(size_t most) {
  std::vector<int> used;
  PersistentObject* slots = Slots();
  for (int i = 0; i < kMaxPersistents && used.size() < most; ++i) {
    if (slots[i].InUse()) used.push_back(i);
  }
  return used;
}

// Reads `count` records into slots 0.. (the table cleared first).
bool ReadRecords(platform::ByteReader& in, size_t count) {
  ClearLocked();
  PersistentObject* slots = Slots();
  for (size_t i = 0; i < count; ++i) {
    PersistentObject object;
    if (!platform::DecodeFields(object, in)) return false;
    // A decoded record has no drawable in this process; one is made when the display pass finds
    // the object in range.
    object.drawable = nullptr;
    slots[i] = object;
  }
  // After 10 records, in slots 0 to 9, the index is 10 and the next search starts at 11. A full
  // table would give an index past the end, and the remainder brings it back to 0.
  gTable.nextSlot = static_cast<int>(count % kMaxPersistents);
  return true;
}

void AddInCell(VuEntity* entity, int type, platform::RandSequence& draws) {
  // The draws are taken in separate statements to fix their order: the first one moves y and the
  // second x. Swapping them would move every object placed from the same seed.
  const int r1 = draws.Next();
  const int r2 = draws.Next();
  // A draw of 4000 leaves 721 after the remainder, which puts the object about 919 below the
  // entity's x.
  const float x = static_cast<float>(entity->XPos()) - kCellHalf + static_cast<float>(r2 % kCellSpread);
  const float y = static_cast<float>(entity->YPos()) - kCellHalf + static_cast<float>(r1 % kCellSpread);
  AddTimedPersistent(type, GetCampaignTime() + kPersistentLifetime, x, y);
}

}  // namespace

void SetPersistentDisplayHooks(const PersistentDisplayHooks& hooks) {
  const std::lock_guard<std::mutex> hold(gHooksLock);
  gHooks = hooks;
}
PersistentDisplayHooks CurrentPersistentDisplayHooks() {
  const std::lock_guard<std::mutex> hold(gHooksLock);
  return gHooks;
}

void InitPersistents() {
  const Guard hold(gTable.lock);
  gTable.slots = std::make_unique<PersistentObject[]>(kMaxPersistents);
  gTable.nextSlot = 0;
}

// No hide hook is called here; ClearPersistents is the call that hides what is shown.
void FreePersistents() {
  const Guard hold(gTable.lock);
  gTable.slots.reset();
  gTable.nextSlot = 0;
}

void ClearPersistents() {
  const Guard hold(gTable.lock);
  ClearLocked();
}

void AddTimedPersistent(int type, CampaignTime expiry, float x, float y) {
  const Guard hold(gTable.lock);
  PersistentObject& slot = TakeSlot();
  slot.type = static_cast<uint16_t>(type);
  slot.x = x;
  slot.y = y;
  // For a timed entry valueA is the expiry. In a linked one the same field holds the creator's id,
  // so the flags must be tested before it is read.
  slot.valueA = expiry;
  slot.flags = PersistentFlag::timed | PersistentFlag::inUse;
}

void AddLinkedPersistent(int type, uint32_t entityNumber, uint32_t creator, int feature, float x, float y) {
  const Guard hold(gTable.lock);
  PersistentObject& slot = TakeSlot();
  slot.type = static_cast<uint16_t>(type);
  slot.x = x;
  slot.y = y;
  slot.valueA = creator;
  slot.valueB = entityNumber;
  slot.feature = static_cast<uint32_t>(feature);
  slot.flags = PersistentFlag::linked | PersistentFlag::inUse;
}

// With a local game this only sends the message; the table changes when the message is handled.
void SendTimedPersistent(int type, CampaignTime expiry, float x, float y) {
  VuTargetEntity* game = LocalGameTarget();
  if (game == nullptr) return AddTimedPersistent(type, expiry, x, y);
  auto* message = new AddSFXMsg(vuNullId, game, true);
  message->kind = AddSFXMsg::kAtPosition;
  message->objectType = static_cast<int16_t>(type);
  message->time = expiry;
  message->x = x;
  message->y = y;
  Send(message);
}

void SendLinkedPersistent(int type, VU_ID entity, int feature, float x, float y) {
  VuTargetEntity* game = LocalGameTarget();
  if (game == nullptr) return AddLinkedPersistent(type, entity.num, entity.creator, feature, x, y);
  auto* message = new AddSFXMsg(entity, game, true);
  message->kind = AddSFXMsg::kBoundToEntity;
  message->objectType = static_cast<int16_t>(type);
  // The time field carries the feature's number. The cast back in AddPersistentFromMessage
  // restores it, a negative number included.
  message->time = static_cast<uint32_t>(feature);
  message->x = x;
  message->y = y;
  Send(message);
}

// Type 0 removes every match, whatever n is. Otherwise a positive n changes the first match and
// every nth after it, so n = 3 with seven matches changes numbers 1, 4 and 7; n of 0 or below
// changes them all.
void UpdateLinkedPersistents(VU_ID entity, int feature, int newType, int n) {
  const Guard hold(gTable.lock);
  PersistentObject* slots = Slots();
  const int wreck = MapVisId(kWreckVisual);
  int matches = 0;
  for (int i = 0; i < kMaxPersistents; ++i) {
    PersistentObject& object = slots[i];
    if (!object.InUse() || (object.flags & PersistentFlag::linked) == 0 || object.valueA != entity.creator ||
        object.valueB != entity.num || object.feature != static_cast<uint32_t>(feature)) {
      continue;
    }
    if (newType == 0) {
      Remove(object);
      continue;
    }
    if (n > 0 && matches++ % n != 0) continue;
    if (newType == wreck) {
      // The position is copied first because Remove may wipe the entry. The wreck returns as a
      // timed object with a lifetime of its own, no longer bound to the feature; if it lands in a
      // later slot of this loop, the linked test passes over it.
      const float x = object.x, y = object.y;
      Remove(object);
      AddTimedPersistent(newType, GetCampaignTime() + kPersistentLifetime, x, y);
    } else {
      object.type = static_cast<uint16_t>(newType);
    }
  }
}

void AddCratersAround(VuEntity* entity, int count) {
  if (entity == nullptr) return;
  // Seeded by the entity's number, so the same entity at the same position gets the same places on
  // every call. The generator is made once, outside the loop, as a new one for each crater would
  // put them all on one spot.
  platform::RandSequence draws(entity->Id().num);
  const int type = MapVisId(kCraterVisual);
  for (int i = 0; i < count; ++i) AddInCell(entity, type, draws);
}

void AddRandomPersistent(VuEntity* entity, int type) {
  if (entity == nullptr) return;
  // The same seed as in AddCratersAround, so the object lands where that function's first crater
  // for this entity would.
  platform::RandSequence draws(entity->Id().num);
  AddInCell(entity, type, draws);
}

void PlaceRunwayCraters(VU_ID objective, int feature, int count, float p0x, float p0y, float p1x, float p1y) {
  platform::RandSequence draws(objective.num);
  const int type = MapVisId(kRunwayCraterVisual);
  for (int i = 0; i < count; ++i) {
    const int r1 = draws.Next();
    const int r2 = draws.Next();
    const int r3 = draws.Next();
    // The fraction runs from 0 at p1 to 0.999 near p0. A draw of 1250 gives 0.25, a quarter of the
    // way from p1, and the jitter then adds 0 to 0.98 on each axis.
    const float t = static_cast<float>(r1 % 1000) / 1000.0f;
    const float x = static_cast<float>(r2 % 50) / 50.0f + t * (p0x - p1x) + p1x;
    const float y = static_cast<float>(r3 % 50) / 50.0f + t * (p0y - p1y) + p1y;
    AddLinkedPersistent(type, objective.num, objective.creator, feature, x, y);
  }
}

void UpdatePersistentDisplay(float x, float y, float range, CampaignTime now) {
  const Guard hold(gTable.lock);
  PersistentObject* slots = Slots();
  const float shown = range * range;
  // Distances are compared squared, which saves the roots. With range 100 an object appears below
  // 10000 and goes above 14400; in between it keeps its state, so one near the edge does not
  // flicker as the viewer moves.
  const float hidden = kHideFactor * range * kHideFactor * range;
  for (int i = 0; i < kMaxPersistents; ++i) {
    PersistentObject& object = slots[i];
    if (!object.InUse()) continue;
    // The timed flag is tested before valueA, which is no time in a linked entry. An entry
    // expiring exactly at `now` stays for this pass. The entry is emptied here directly, since
    // Remove could merely postpone it again.
    if ((object.flags & PersistentFlag::removalPending) != 0 ||
        ((object.flags & PersistentFlag::timed) != 0 && object.valueA < now)) {
      Hide(object);
      object = PersistentObject{};
      continue;
    }
    const float dx = object.x - x, dy = object.y - y;
    const float distance = dx * dx + dy * dy;
    if (distance < shown) {
      Show(object);
    } else if (object.Shown() && distance > hidden) {
      Hide(object);
    }
  }
}

std::vector<uint8_t> EncodePersistentFile() {
  // One hold covers both the listing and the writing, so the count at the front matches the
  // records after it.
  const Guard hold(gTable.lock);
  const std::vector<int> used = SlotsInUse(kMaxPersistents);
  std::vector<uint8_t> bytes(4 + used.size() * kPersistentRecordSize);
  platform::ByteWriter out(bytes.data(), bytes.size());
  out.U32(static_cast<uint32_t>(used.size()));
  for (const int i : used) platform::EncodeFields(Slots()[i], out);
  return bytes;
}

bool DecodePersistentFile(const uint8_t* bytes, size_t size, const char* fileName) {
  platform::ByteReader in(bytes, size);
  const uint32_t count = in.U32();
  const Guard hold(gTable.lock);
  // The slot limit is tested before the multiplication, which keeps the product small. The byte
  // count is checked before ReadRecords clears the table and starts filling it.
  if (in.Failed() || count > kMaxPersistents || count * kPersistentRecordSize > in.Left()) {
    LogPrint(LogCat::campaign, LogLevel::warn,
             "Persistent objects file \"%s\": %u records do not fit its %zu bytes or the %d slots; none read\n",
             fileName, count, size, kMaxPersistents);
    ClearLocked();
    return false;
  }
  return ReadRecords(in, count);
}

bool ReadPersistentFile(const char* name, int version) {
  // An old file counts as an empty table and as success.
  if (version <= kOldestPersistentVersion) {
    ClearPersistents();
    return true;
  }
  const CampFileBytes bytes = ReadCampFile(name, "pst");
  // When no bytes can be had the call still succeeds, and the table stays as it was.
  if (!bytes) return true;
  const std::string fileName = std::string(name) + ".pst";
  return DecodePersistentFile(reinterpret_cast<const uint8_t*>(bytes.data.get()), bytes.size, fileName.c_str());
}

bool WritePersistentFile(const char* name) {
  FILE* file = OpenCampFile(name, "pst", "wb");
  if (file == nullptr) {
    LogPrint(LogCat::campaign, LogLevel::warn, "%s.pst cannot be written\n", name);
    return false;
  }
  // The table is locked only while it is copied into `bytes`, not during the disk write.
  const std::vector<uint8_t> bytes = EncodePersistentFile();
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  CloseCampFile(file);
  return written;
}

// Gives the size EncodePersistents would produce for the same limit, as long as the table does not
// change between the two calls. The 2-byte count is included even when the limit is below 2.
size_t GetPersistentsSize(size_t limit) {
  const Guard hold(gTable.lock);
  const size_t room = limit >= 2 ? (limit - 2) / kPersistentRecordSize : 0;
  return 2 + kPersistentRecordSize * SlotsInUse(room).size();
}

std::vector<uint8_t> EncodePersistents(size_t limit) {
  const Guard hold(gTable.lock);
  const size_t room = limit >= 2 ? (limit - 2) / kPersistentRecordSize : 0;
  // The count is written in 16 bits, so the number of records is capped to what they can hold.
  // Entries beyond the limit are left out without notice.
  const std::vector<int> used = SlotsInUse(std::min<size_t>(room, UINT16_MAX));
  std::vector<uint8_t> bytes(2 + used.size() * kPersistentRecordSize);
  platform::ByteWriter out(bytes.data(), bytes.size());
  out.U16(static_cast<uint16_t>(used.size()));
  for (const int i : used) platform::EncodeFields(Slots()[i], out);
  return bytes;
}

// Received records replace the whole table and are not merged into it; a count that does not fit
// its bytes or the slots leaves the table empty.
bool DecodePersistents(const uint8_t* bytes, size_t size) {
  platform::ByteReader in(bytes, size);
  const uint16_t count = in.U16();
  const Guard hold(gTable.lock);
  if (in.Failed() || count > kMaxPersistents || count * kPersistentRecordSize > in.Left()) {
    LogPrint(LogCat::campaign, LogLevel::warn,
             "The persistent objects received: %u records do not fit the %zu bytes or the %d slots; none taken\n",
             static_cast<unsigned>(count), size, kMaxPersistents);
    ClearLocked();
    return false;
  }
  return ReadRecords(in, count);
}

// The objects are copies, so changing them does not touch the table. Any drawable pointer in them
// still belongs to the table's entry and may be gone once the lock is released.
std::vector<PersistentObject> PersistentsInUse() {
  const Guard hold(gTable.lock);
  std::vector<PersistentObject> objects;
  for (const int i : SlotsInUse(kMaxPersistents)) objects.push_back(Slots()[i]);
  return objects;
}

int PersistentNextSlot() {
  const Guard hold(gTable.lock);
  return gTable.nextSlot;
}
