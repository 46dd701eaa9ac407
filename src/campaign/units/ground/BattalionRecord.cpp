// BattalionClass's making and reading, its saved record with its version branch, its full update,
// its part of the dirty data, and the factories' builder of battalions.
#include <algorithm>

#include "app/NamedCriticalSection.h"
#include "app/log/LogFile.h"
#include "campaign/core/CampEntityNumbers.h"
#include "campaign/core/CampVersion.h"
#include "campaign/core/CampaignTime.h"
#include "campaign/files/CampDump.h"
#include "campaign/units/ground/Battalion.h"
#include "vortlib/classtable/ClassTable.h"
#include "vortlib/entities/GameThreads.h"
#include "vu/base/VuByteCursor.h"
#include "vu/core/VuDatabase.h"
#include "vu/core/VuEvents.h"

namespace {

// Records before this version carry one more byte behind the final heading.
constexpr int kNoPadVersion = 15;

// The battalion part of the record, behind the ground unit's (GroundUnit.cpp):
// Offset  Size  Field
//      0     4  last move time (campaign ms)
//      4     4  last combat time
//      8     8  parent brigade id (null when alone)
//     16     8  last objective id
//     24     1  supply (0..100)
//     25     1  fatigue (0..100)
//     26     1  morale (0..100)
//     27     1  heading (octant 0..7)
//     28     1  final heading (0..7; 8 any; 255 none); before version 15 one skipped byte follows
//     29     1  spare byte
struct BattalionRecord {
  // Must be set before the fields are run through, as it decides whether the skipped byte is
  // there. Left at 0, it selects the older layout.
  int version = 0;
  uint32_t lastMove = 0, lastCombat = 0;
  VU_ID parent, lastObjective;
  uint8_t supply = 0, fatigue = 0, morale = 0, heading = 0, finalHeading = 0, spare = 0;

  // One field list serves reading, writing and measuring, so the order of these calls is the order
  // in the record. The part takes 30 bytes, or 31 before version 15.
  template <class Io>
  constexpr void Fields(Io& io) {
    io.U32(lastMove);
    io.U32(lastCombat);
    RawIdField(io, parent);
    RawIdField(io, lastObjective);
    io.U8(supply);
    io.U8(fatigue);
    io.U8(morale);
    io.U8(heading);
    io.U8(finalHeading);
    // In older records this byte moves the spare byte from offset 29 to 30. Without the skip, the
    // spare byte would be misread and all that follows would be off by one.
    if (version < kNoPadVersion) io.Reserved(1);
    io.U8(spare);
  }
};

// Limits a saved time to the present: a saved 500 with the clock at 400 becomes 400, so the time
// elapsed since then cannot come out negative.
uint32_t NotLater(uint32_t time, CampaignTime now) {
  return static_cast<CampaignTime>(time) > now ? static_cast<uint32_t>(now) : time;
}

}  // namespace

// A battalion made under a brigade takes over its name id and, of its flags, only the inactive
// one. The link is made on both sides: the parent id is stored here and the brigade is given this
// battalion as an element. Without a brigade it is a top-level unit.
BattalionClass::BattalionClass(uint16_t typeId, UnitClass* brigade) : GroundUnitClass(typeId) {
  if (brigade != nullptr) {
    SetNameId(brigade->GetNameId());
    SetUnitFlags(brigade->GetUnitFlags() & UnitFlag::inactive);
    parent_ = brigade->Id();
    brigade->AddElement(this);
  } else {
    SetNameId(0);
    SetUnitFlags(0);
  }
  SetTopLevel(brigade == nullptr);
}

BattalionClass::BattalionClass(platform::ByteReader& stream, int campaignVersion)
    : GroundUnitClass(stream, campaignVersion) {
  // If the ground unit's part could not be read, the stream no longer stands at the battalion
  // part, so nothing more is taken from it.
  if (stream.Failed()) return;
  if (CampDumpFilesOpen()) LoadDump("%08x BattalionClass ", LoadDumpOffset(stream.Position()));
  BattalionRecord saved;
  saved.version = campaignVersion;
  // Measured before decoding, because decoding moves the stream and the warning has to report what
  // was there at the start.
  const size_t left = stream.Left();
  if (!platform::DecodeFields(saved, stream)) {
    LogPrint(LogCat::campaign, LogLevel::warn,
             "Battalion %d: its battalion part of version %d needs %zu bytes, the record has %zu\n", GetCampID(),
             campaignVersion, platform::FieldsSize(saved), left);
    // A constructor cannot return an error, so the failure is left in the stream. Whoever builds a
    // battalion from a stream has to check it afterwards.
    stream.MarkFailed();
    return;
  }
  const CampaignTime now = GetCampaignTime();
  lastMove_ = NotLater(saved.lastMove, now);
  lastCombat_ = NotLater(saved.lastCombat, now);
  // The last check time belongs to the ground unit's part, which is already read by now, and gets
  // the same limit.
  if (GetLastCheck() > now) SetLastCheck(now);
  parent_ = saved.parent;
  lastObjective_ = saved.lastObjective;
  supply_ = saved.supply;
  fatigue_ = saved.fatigue;
  morale_ = saved.morale;
  heading_ = saved.heading;
  finalHeading_ = saved.finalHeading;
  spare_ = saved.spare;
}

BattalionClass::~BattalionClass() {
  // Done here and not left to a base class: once this destructor has finished, virtual calls no
  // longer reach the battalion's own overrides.
  if (IsAwake()) Sleep();
}

int BattalionClass::SaveSize() const { return GroundUnitClass::SaveSize() + kBattalionPartSize; }

int BattalionClass::Save(platform::ByteWriter& out) const {
  BattalionRecord saved;
  saved.version = kCampDataVersion;
  // The qualified call measures exactly what this method writes, even if a derived class overrides
  // SaveSize.
  const int size = BattalionClass::SaveSize();
  // The room for the whole record is checked before the ground unit's part is written, so a buffer
  // that is too small is refused before the first byte. Failure returns 0, success the full size.
  if (out.Left() < static_cast<size_t>(size) || GroundUnitClass::Save(out) == 0) return 0;
  if (CampDumpFilesOpen()) SaveDump("%08x BattalionClass ", SaveDumpOffset(out.Position()));
  saved.lastMove = lastMove_;
  saved.lastCombat = lastCombat_;
  saved.parent = parent_;
  saved.lastObjective = lastObjective_;
  saved.supply = supply_;
  saved.fatigue = fatigue_;
  saved.morale = morale_;
  saved.heading = heading_;
  saved.finalHeading = finalHeading_;
  saved.spare = spare_;
  // The measured field list has to agree with the constant that SaveSize adds. A field added to
  // the record without changing that constant makes Save return 0.
  return platform::FieldsSize(saved) == kBattalionPartSize && platform::EncodeFields(saved, out) ? size : 0;
}

int BattalionClass::Handle(VuFullUpdateEvent* event) {
  if (event == nullptr) return 0;
  // The values are taken only from another battalion object. If the event carries none, or this
  // very object, just the ground unit's handling runs.
  if (auto* copy = dynamic_cast<BattalionClass*>(event->ExpandedData()); copy != nullptr && copy != this) {
    // The lock covers the copying alone and is released at the end of this block, before the base
    // class handles the event. The parent and the last objective are not copied.
    const NamedLockGuard hold(campCritical);
    lastMove_ = copy->lastMove_;
    lastCombat_ = copy->lastCombat_;
    supply_ = copy->supply_;
    fatigue_ = copy->fatigue_;
    morale_ = copy->morale_;
    heading_ = copy->heading_;
    finalHeading_ = copy->finalHeading_;
    spare_ = copy->spare_;
  }
  return GroundUnitClass::Handle(event);
}

void BattalionClass::MakeBattalionDirty(uint8_t bits, int priorityEntry) {
  // Kept in 64 bits so that the factor of ten cannot wrap before the limit is applied: 500,000,000
  // times ten no longer fits in 32 bits. A deaggregated battalion thus gets ten times the priority
  // of an aggregated one.
  uint64_t score = DirtyPriorityScore(priorityEntry);
  if (!IsAggregate()) score *= 10;
  MarkDirtyPart(changes_, bits, DirtyPart::battalion, static_cast<uint32_t>(std::min<uint64_t>(score, kMaxDirtyScore)));
}

// The dirty part (DirtyPart::battalion):
// Offset  Size  Field
//      0     1  changes (BattalionChange); then, for each bit set, in this order:
//      .     1  0x02: supply
//      .     1  0x04: morale
//      .     1  0x08: fatigue
struct BattalionClass::DirtyBlock {
  uint8_t changes = 0, supply = 0, morale = 0, fatigue = 0;

  bool Has(uint8_t bit) const { return (changes & bit) != 0; }

  template <class Io>
  void Fields(Io& io) {
    // The change bits go first because, when reading, they decide which of the values follow.
    // Changes 0x06 means three bytes: the bits, supply and morale.
    io.U8(changes);
    if (Has(BattalionChange::supply)) io.U8(supply);
    if (Has(BattalionChange::morale)) io.U8(morale);
    if (Has(BattalionChange::fatigue)) io.U8(fatigue);
  }
};

bool BattalionClass::EncodeDirtyBlock(uint32_t part, platform::ByteWriter& out) {
  if (part != DirtyPart::battalion) return GroundUnitClass::EncodeDirtyBlock(part, out);
  // The initialisers follow the order in which the block's members are declared: changes, supply,
  // morale, fatigue. The three values are of the same type, so swapping two of them would still
  // compile.
  const DirtyBlock block{static_cast<uint8_t>(changes_.ForEncoding()), supply_, morale_, fatigue_};
  return platform::EncodeFields(block, out);
}

bool BattalionClass::DecodeDirtyBlock(uint32_t part, platform::ByteReader& in, bool apply) {
  if (part != DirtyPart::battalion) return GroundUnitClass::DecodeDirtyBlock(part, in, apply);
  // Only values whose bit is set are taken over; the others keep what they have. Each is limited
  // to 100, so a received 130 is stored as 100.
  return ReadDirtyBlock<DirtyBlock>(in, apply, [this](const DirtyBlock& block) {
    const NamedLockGuard hold(campCritical);
    if (block.Has(BattalionChange::supply)) supply_ = std::min<uint8_t>(block.supply, 100);
    if (block.Has(BattalionChange::morale)) morale_ = std::min<uint8_t>(block.morale, 100);
    if (block.Has(BattalionChange::fatigue)) fatigue_ = std::min<uint8_t>(block.fatigue, 100);
  });
}

void BattalionClass::ClearDirtyBlock(uint32_t part) {
  if (part != DirtyPart::battalion) return GroundUnitClass::ClearDirtyBlock(part);
  changes_.ClearEncoded();
}

// Making battalions.

namespace {

// The class key is tested first, as domain and type name a kind of unit only for entries of the
// unit class. An unknown type id counts as no battalion.
bool IsBattalionType(uint16_t typeId) {
  const ClassTableEntry* entry = GetClassEntry(typeId);
  return entry != nullptr && entry->Key(VU_CLASS) == CampBaseClass::kUnitClass &&
         UnitKindOf(entry->Key(VU_DOMAIN), entry->Key(VU_TYPE)) == UnitKind::battalion;
}

UnitClass* MakeBattalion(uint16_t typeId, UnitClass* brigade) { return new BattalionClass(typeId, brigade); }

// The type id is not used, since the constructor takes what it needs from the stream. The result
// is not null even when reading failed; the stream tells.
UnitClass* ReadBattalion(uint16_t, platform::ByteReader& stream, int campaignVersion) {
  return new BattalionClass(stream, campaignVersion);
}

}  // namespace

// Returns null for a type that is not a battalion, before anything is allocated. The number range
// is a named local so that it lasts until the constructor has run.
BattalionClass* NewBattalion(uint16_t typeId, UnitClass* brigade) {
  if (!IsBattalionType(typeId)) return nullptr;
  const CampEntityNumbers::Range numbers(CampEntityNumbers::Kind::unit);
  return new BattalionClass(typeId, brigade);
}

// The functions entered here do not test the type as NewBattalion does; the caller has to pass one
// that fits.
UnitBuilder BattalionBuilder() {
  UnitBuilder builder;
  builder.make = MakeBattalion;
  builder.read = ReadBattalion;
  return builder;
}
