// The dirty data of VortanEntity: marking, the buckets by score, and the record of the marked
// parts (its layout is drawn in VortanEntity.h).
#include <algorithm>

#include "app/Version.h"
#include "app/log/LogFile.h"
#include "vortlib/classtable/ClassTable.h"
#include "vortlib/entities/DirtyBuckets.h"
#include "vortlib/entities/VortanEntity.h"
#include "vu/base/VuLock.h"

namespace {

// Two scores whose sum would land between the two top classes send at once instead.
constexpr uint32_t kScore6Top = 0x100000;
constexpr uint32_t kScore7Top = 0x1000000;

// The local flags byte, block 0 of the record.
struct LocalFlagsBlock {
  uint8_t flags = 0;

  template <class Io>
  constexpr void Fields(Io& io) {
    io.U8(flags);
  }
};

uint32_t PartBit(int index) { return 1u << index; }

// The score after adding: capped at the top, and the pair of the two top class limits jumps to
// the top.
uint32_t AddScore(uint32_t score, uint32_t added) {
  // Only this exact pair, in either order, jumps: 0x100000 plus 0x1000000 gives 0x10000000, not
  // 0x1100000.
  if ((added == kScore7Top && score == kScore6Top) || (added == kScore6Top && score == kScore7Top)) {
    added = VortanEntity::kMaxDirtyScore;
  }
  // Summed in 64 bits, so a large added score reaches the cap instead of wrapping round to a small
  // one.
  const uint64_t sum = static_cast<uint64_t>(score) + added;
  return static_cast<uint32_t>(std::min<uint64_t>(sum, VortanEntity::kMaxDirtyScore));
}

void Refuse(const VortanEntity& entity, size_t size, const char* why) {
  LogPrint(LogCat::mp, LogLevel::warn, "Dirty record of %u bytes for %08x:%08x refused: %s",
           static_cast<unsigned>(size), entity.Id().creator, entity.Id().num, why);
}

}  // namespace

int VortanEntity::GetDirtyBucket(uint32_t score) {
  // The upper limit of each class, from bucket 1 up; above the last is bucket 8.
  static constexpr uint32_t kLimits[] = {0, 1, 16, 256, 4096, 65536, kScore6Top, kScore7Top};
  // Counts the limits the score exceeds: 0 exceeds none and gives bucket 0, 16 exceeds 0 and 1 and
  // gives 2, 300 exceeds 0, 1, 16 and 256 and gives 4.
  int bucket = 0;
  while (bucket < static_cast<int>(std::size(kLimits)) && score > kLimits[bucket]) ++bucket;
  return bucket;
}

bool VortanEntity::MarksDirty() const { return IsLocal() && VuState() == VU_MEM_ACTIVE; }

void VortanEntity::MakeDirty(uint32_t bits, uint32_t score) {
  if (!MarksDirty()) return;
  // The score is loaded, added to and stored in separate steps; without the lock two threads
  // marking at once could lose one of the scores.
  const VuScopedLock lock;
  DirtyBuckets::CountMarking();
  const uint32_t before = dirtyScore_.load(std::memory_order_relaxed);
  // This check and the next only log; the marking still goes through.
  if ((bits & DirtyPart::simBase) != 0 && (IsUnit() || IsObjective())) {
    LogError("Cannot make a unit or objective sim base dirty", __LINE__, "VortanEntity", kBuildDate);
  }
  if ((bits & (DirtyPart::simBase | DirtyPart::localFlags)) == 0 && !IsUnit() && !IsObjective() && !IsTeam()) {
    LogError("Cannot make a sim object campaign base dirty", __LINE__, "VortanEntity", kBuildDate);
  }
  dirtyBits_.fetch_or(bits, std::memory_order_acq_rel);
  const uint32_t after = AddScore(before, score);
  dirtyScore_.store(after, std::memory_order_relaxed);
  const int bucket = GetDirtyBucket(after);
  // Filed again only when the bucket changes: going from 20 to 50 stays in bucket 3, while going
  // from 250 to 260 moves the entity to bucket 4.
  if (bucket != GetDirtyBucket(before)) DirtyBuckets::File(this, bucket);
}

void VortanEntity::MakeVortanEntityDirty(uint32_t baseBits, uint32_t score) {
  MarkDirtyPart(baseDirty_, baseBits, DirtyPart::localFlags, score);
}

void VortanEntity::MakeFlagsDirty() { MakeVortanEntityDirty(1, DirtyPriorityScore(kFlagsPriorityEntry)); }

bool VortanEntity::MarkDirtyPart(DirtyChangeWord& changeWord, uint32_t changes, uint32_t part, uint32_t score) {
  if (!MarksDirty()) return false;
  // The change bits go in before the part's dirty bit, so a sender that sees the part marked also
  // finds what changed in it.
  changeWord.Mark(changes);
  MakeDirty(part, score);
  return true;
}

int VortanEntity::EncodeDirty(platform::ByteWriter& out) {
  const uint32_t bits = DirtyBits() & DirtyPart::all;
  VU_BYTE* const head = out.Position();
  const size_t room = out.Left();
  // Holds the place of the bits field, which is filled in through a second writer at head after
  // the blocks have shown which parts were really written.
  out.U16(0);  // the bits that were written, once known
  uint32_t written = 0;
  if ((bits & DirtyPart::localFlags) != 0) {
    // Called for its side effect: it remembers the bits ClearEncoded will drop later. It comes
    // before the flags are read, so a change marked after this point stays pending and is sent
    // again.
    baseDirty_.ForEncoding();
    if (platform::EncodeFields(LocalFlagsBlock{LocalFlags()}, out)) written |= DirtyPart::localFlags;
  }
  for (int index = 1; index < DirtyPart::kCount && !out.Failed(); ++index) {
    const uint32_t part = PartBit(index);
    if ((bits & part) == 0) continue;
    // An override that returns false without failing the writer must have written nothing, because
    // bytes already out are not taken back and the reader would take them for the next block.
    if (EncodeDirtyBlock(part, out)) {
      written |= part;
    } else if (!out.Failed()) {
      LogPrint(LogCat::mp, LogLevel::warn, "Entity %08x:%08x (type %u) has no dirty part %#x: left out",
               Id().creator, Id().num, Type(), part);
    }
  }
  if (out.Failed()) return 0;
  platform::ByteWriter bitsField(head, 2);
  bitsField.U16(static_cast<uint16_t>(written));
  return static_cast<int>(room - out.Left());
}

// Blocks carry neither tag nor length, so they must be read in the same increasing bit order in
// which EncodeDirty writes them.
bool VortanEntity::DecodeDirtyParts(uint32_t bits, platform::ByteReader& in, bool apply) {
  if ((bits & DirtyPart::localFlags) != 0) {
    const bool read = ReadDirtyBlock<LocalFlagsBlock>(
        in, apply, [this](const LocalFlagsBlock& block) { localFlags_.store(block.flags, std::memory_order_release); });
    if (!read) return false;
  }
  for (int index = 1; index < DirtyPart::kCount; ++index) {
    const uint32_t part = PartBit(index);
    if ((bits & part) != 0 && !DecodeDirtyBlock(part, in, apply)) return false;
  }
  return !in.Failed();
}

int VortanEntity::DecodeDirty(const VU_BYTE* record, size_t size) {
  platform::ByteReader in(record, size);
  const uint16_t bits = in.U16();
  if (in.Failed()) {
    Refuse(*this, size, "no dirty bits");
    return 0;
  }
  // The block loop stops at bit 10, so a higher bit, as in 0x801, would otherwise pass through it
  // unnoticed.
  if ((bits & ~DirtyPart::all) != 0) {
    Refuse(*this, size, "it names parts that do not exist");
    return 0;
  }
  // Read and checked whole first: a record refused on its last block changes nothing either.
  platform::ByteReader check = in;
  // The trial pass runs on a copy of the reader, which leaves the original just behind the bits
  // for the applying pass.
  if (!DecodeDirtyParts(bits, check, false)) {
    Refuse(*this, size, "a block is short, malformed or of a part this entity has not");
    return 0;
  }
  if (check.Left() != 0) {
    Refuse(*this, size, "bytes follow its blocks");
    return 0;
  }
  DecodeDirtyParts(bits, in, true);
  return static_cast<int>(size);
}

// Works from the dirty word, so it has to run before ForgetDirty zeroes that word; afterwards it
// would find no part to clear.
void VortanEntity::ClearDirty() {
  const uint32_t bits = DirtyBits();
  if ((bits & DirtyPart::localFlags) != 0) baseDirty_.ClearEncoded();
  for (int index = 1; index < DirtyPart::kCount; ++index) {
    if ((bits & PartBit(index)) != 0) ClearDirtyBlock(PartBit(index));
  }
}

void VortanEntity::ForgetDirty() {
  dirtyBits_.store(0, std::memory_order_release);
  // Back at 0, the score is in bucket 0 again, so the next marking with a non-zero score changes
  // the bucket and files the entity anew.
  dirtyScore_.store(0, std::memory_order_relaxed);
}

bool VortanEntity::EncodeDirtyBlock(uint32_t, platform::ByteWriter&) { return false; }

// An unclaimed block has an unknown length, so nothing behind it could be located; false makes
// DecodeDirty refuse the whole record.
bool VortanEntity::DecodeDirtyBlock(uint32_t, platform::ByteReader&, bool) { return false; }

void VortanEntity::ClearDirtyBlock(uint32_t) {}
