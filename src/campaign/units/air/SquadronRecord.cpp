// SquadronClass's saved record with its version branches, its full update, its part of the dirty
// data, and the factories' builder of squadrons.
#include <algorithm>

#include "app/NamedCriticalSection.h"
#include "app/log/LogFile.h"
#include "campaign/core/CampEntityNumbers.h"
#include "campaign/core/CampaignScreens.h"
#include "campaign/files/CampDump.h"
#include "campaign/units/air/Squadron.h"
#include "vortlib/classtable/ClassTable.h"
#include "vortlib/entities/GameThreads.h"
#include "vu/core/VuEvents.h"

namespace {

// The versions that changed the squadron part.
constexpr int kStores220Version = 69;
constexpr int kStores600Version = 72;
constexpr int kOldPilots384Version = 29;
constexpr int kPilotsVersion = 47;
constexpr int kKeptPilotsVersion = 55;
constexpr int kFirstGapVersion = 6, kLastGapVersion = 15;
constexpr int kPilotsKilledVersion = 9;
constexpr int kFullRosterVersion = 41;
constexpr int kPatchByteVersion = 45;
constexpr int kKeptPatchVersion = 50;
constexpr int kPatchPadFirstVersion = 77;
constexpr int kPatchWordVersion = 82;  // also the texture set

constexpr size_t StoresBytes(int version) {
  if (version < kStores220Version) return 200;
  if (version < kStores600Version) return 220;
  return SquadronSaved::kStores;
}

constexpr size_t OldPilotBytes(int version) { return version >= kOldPilots384Version ? 384 : 288; }

constexpr uint16_t ByteToU16(uint8_t value) { return value; }
constexpr uint8_t U16ToByte(uint16_t value) { return static_cast<uint8_t>(value); }

}  // namespace

// The squadron part of the record, behind the air unit's (UnitSave.cpp):
// Offset  Size  Field
//      0     4  fuel stock (signed, units of 100 pounds)
//      4     1  specialty
//      5   600  stores, one byte per weapon class index (220 bytes in versions 69..71, 200 before)
//    605   480  pilots, 48 x the pilot record (Squadron.h); before version 47 384 bytes (29..46)
//               or 288 bytes of an older pilot form, skipped
//   1085    64  aircraft schedules, 16 x 4
//   1149     8  airbase id
//   1157     8  second id; versions 6..15 have 8 more bytes here, skipped
//   1165    16  skill ratings
//   1181     2  air kills
//   1183     2  ground kills
//   1185     2  static kills
//   1187     2  naval kills
//   1189     2  missions flown
//   1191     2  reserved counter
//   1193     1  pilots lost
//   1194     1  pilots killed; absent before version 9
//   1195     2  patch; absent before version 45, one byte in 45..81 (followed by a skipped byte in
//               77..81)
//   1197     2  texture set; absent before version 82
// Total 1199 bytes in the current version.
template <class Io>
constexpr void SquadronSaved::Fields(Io& io) {
  io.S32(fuel);
  io.U8(specialty);
  io.Bytes(stores.data(), StoresBytes(version));
  if (version >= kPilotsVersion) {
    for (SquadronPilot& pilot : pilots) pilot.Fields(io);
  } else {
    io.Reserved(OldPilotBytes(version));
  }
  for (uint32_t& word : schedules) io.U32(word);
  RawIdField(io, airbase);
  RawIdField(io, secondId);
  if (version >= kFirstGapVersion && version <= kLastGapVersion) io.Reserved(8);
  io.Bytes(ratings.data(), ratings.size());
  io.U16(airKills);
  io.U16(groundKills);
  io.U16(staticKills);
  io.U16(navalKills);
  io.U16(missionsFlown);
  io.U16(reservedCounter);
  io.U8(pilotsLost);
  if (version >= kPilotsKilledVersion) io.U8(pilotsKilled);
  if (version >= kPatchWordVersion) {
    io.U16(patch);
    io.S16(textureSet);
  } else if (version >= kPatchByteVersion) {
    io.Via(patch, U16ToByte, ByteToU16);
    if (version >= kPatchPadFirstVersion) io.Reserved(1);
  }
}

SquadronClass::SquadronClass(platform::ByteReader& stream, int campaignVersion) : AirUnitClass(stream, campaignVersion) {
  if (stream.Failed()) return;
  if (CampDumpFilesOpen()) LoadDump("%08x SquadronClass ", LoadDumpOffset(stream.Position()));
  record_.version = campaignVersion;
  const size_t left = stream.Left();
  if (!platform::DecodeFields(record_, stream)) {
    LogPrint(LogCat::campaign, LogLevel::warn,
             "Squadron %d (%08x:%08x): its squadron part of version %d needs %zu bytes, the record has %zu\n",
             GetCampID(), Id().num, Id().creator, campaignVersion, platform::FieldsSize(record_), left);
    stream.MarkFailed();
    return;
  }
  record_.version = kCampDataVersion;
  MendOldRecord(campaignVersion);
}

// Older records lack pilots, the roster, the patch or the texture set; a roster without a pilot 1
// (a negative id) is drawn again in any version.
void SquadronClass::MendOldRecord(int campaignVersion) {
  if (campaignVersion < kKeptPilotsVersion || record_.pilots[1].pilotId < 0) InitPilots();
  if (campaignVersion < kFullRosterVersion) InitRoster();
  if (campaignVersion < kKeptPatchVersion) record_.patch = GetSquadronPatch(GetNameId());
  if (campaignVersion < kPatchWordVersion) record_.textureSet = -1;
}

int SquadronClass::SaveSize() const { return AirUnitClass::SaveSize() + kSquadronPartSize; }

int SquadronClass::Save(platform::ByteWriter& out) const {
  static_assert(platform::FieldsSize(SquadronSaved{}) == kSquadronPartSize);
  const int size = SaveSize();
  if (out.Left() < static_cast<size_t>(size) || AirUnitClass::Save(out) == 0) return 0;
  if (CampDumpFilesOpen()) SaveDump("%08x SquadronClass ", SaveDumpOffset(out.Position()));
  return platform::EncodeFields(record_, out) ? size : 0;
}

// The copy's saved fields, but this machine's specialty and skill ratings.
int SquadronClass::Handle(VuFullUpdateEvent* event) {
  if (event == nullptr) return 0;
  if (auto* copy = dynamic_cast<SquadronClass*>(event->ExpandedData()); copy != nullptr && copy != this) {
    const NamedLockGuard hold(campCritical);
    const uint8_t specialty = record_.specialty;
    const auto ratings = record_.ratings;
    record_ = copy->record_;
    record_.specialty = specialty;
    record_.ratings = ratings;
  }
  return AirUnitClass::Handle(event);
}

// The dirty part (DirtyPart::squadron):
// Offset  Size  Field
//      0     2  changes (SquadronChange); then, for each bit set, in this order:
//      .    64  0x0001: aircraft schedules, 16 x 4
//      .    16  0x0002: skill ratings
//      .     1  0x0004: aircraft given
//      .     1  0x0008: pilots killed
//      .     1  0x0010: pilots lost
//      .     2  0x0020: reserved counter
//      .     2  0x0040: missions flown
//      .     2  0x0080: air kills
//      .     2  0x0100: ground kills
//      .     2  0x0200: naval kills
//      .     8  0x0800: second id
//      .     8  0x1000: airbase id
//      .     4  0x2000: fuel stock
//      .   600  0x4000: stores
//      .     1  0x8000: last replacements
// Bit 0x0400 carries nothing; the static kills travel only in the record.
struct SquadronClass::DirtyBlock {
  uint16_t changes = 0;
  std::array<uint32_t, kSlots> schedules{};
  std::array<uint8_t, kRatings> ratings{};
  uint8_t aircraftGiven = 0, pilotsKilled = 0, pilotsLost = 0;
  uint16_t reservedCounter = 0, missionsFlown = 0, airKills = 0, groundKills = 0, navalKills = 0;
  VU_ID secondId, airbase;
  int32_t fuel = 0;
  std::array<uint8_t, kStores> stores{};
  uint8_t lastReplacements = 0;

  bool Has(uint16_t bit) const { return (changes & bit) != 0; }

  template <class Io>
  void Fields(Io& io) {
    io.U16(changes);
    if (Has(SquadronChange::schedules)) {
      for (uint32_t& word : schedules) io.U32(word);
    }
    if (Has(SquadronChange::ratings)) io.Bytes(ratings.data(), ratings.size());
    if (Has(SquadronChange::aircraftGiven)) io.U8(aircraftGiven);
    if (Has(SquadronChange::pilotsKilled)) io.U8(pilotsKilled);
    if (Has(SquadronChange::pilotsLost)) io.U8(pilotsLost);
    if (Has(SquadronChange::reserved)) io.U16(reservedCounter);
    if (Has(SquadronChange::missionsFlown)) io.U16(missionsFlown);
    if (Has(SquadronChange::airKills)) io.U16(airKills);
    if (Has(SquadronChange::groundKills)) io.U16(groundKills);
    if (Has(SquadronChange::navalKills)) io.U16(navalKills);
    if (Has(SquadronChange::secondId)) RawIdField(io, secondId);
    if (Has(SquadronChange::airbase)) RawIdField(io, airbase);
    if (Has(SquadronChange::fuel)) io.S32(fuel);
    if (Has(SquadronChange::stores)) io.Bytes(stores.data(), stores.size());
    if (Has(SquadronChange::lastReplacements)) io.U8(lastReplacements);
  }
};

bool SquadronClass::EncodeDirtyBlock(uint32_t part, platform::ByteWriter& out) {
  if (part != DirtyPart::squadron) return AirUnitClass::EncodeDirtyBlock(part, out);
  DirtyBlock block;
  block.changes = static_cast<uint16_t>(changes_.ForEncoding());
  block.schedules = record_.schedules;
  block.ratings = record_.ratings;
  block.aircraftGiven = aircraftGiven_;
  block.pilotsKilled = record_.pilotsKilled;
  block.pilotsLost = record_.pilotsLost;
  block.reservedCounter = record_.reservedCounter;
  block.missionsFlown = record_.missionsFlown;
  block.airKills = record_.airKills;
  block.groundKills = record_.groundKills;
  block.navalKills = record_.navalKills;
  block.secondId = record_.secondId;
  block.airbase = record_.airbase;
  block.fuel = record_.fuel;
  block.stores = record_.stores;
  block.lastReplacements = lastReplacements_;
  return platform::EncodeFields(block, out);
}

bool SquadronClass::DecodeDirtyBlock(uint32_t part, platform::ByteReader& in, bool apply) {
  if (part != DirtyPart::squadron) return AirUnitClass::DecodeDirtyBlock(part, in, apply);
  return ReadDirtyBlock<DirtyBlock>(in, apply, [this](const DirtyBlock& block) { TakeDirtyBlock(block); });
}

void SquadronClass::TakeDirtyBlock(const DirtyBlock& block) {
  const NamedLockGuard hold(campCritical);
  if (block.Has(SquadronChange::schedules)) record_.schedules = block.schedules;
  if (block.Has(SquadronChange::ratings)) record_.ratings = block.ratings;
  if (block.Has(SquadronChange::aircraftGiven)) aircraftGiven_ = block.aircraftGiven;
  if (block.Has(SquadronChange::pilotsKilled)) record_.pilotsKilled = block.pilotsKilled;
  if (block.Has(SquadronChange::pilotsLost)) record_.pilotsLost = block.pilotsLost;
  if (block.Has(SquadronChange::reserved)) record_.reservedCounter = block.reservedCounter;
  if (block.Has(SquadronChange::missionsFlown)) record_.missionsFlown = block.missionsFlown;
  if (block.Has(SquadronChange::airKills)) record_.airKills = block.airKills;
  if (block.Has(SquadronChange::groundKills)) record_.groundKills = block.groundKills;
  if (block.Has(SquadronChange::navalKills)) record_.navalKills = block.navalKills;
  if (block.Has(SquadronChange::secondId)) record_.secondId = block.secondId;
  if (block.Has(SquadronChange::airbase)) record_.airbase = block.airbase;
  if (block.Has(SquadronChange::fuel)) record_.fuel = block.fuel;
  if (block.Has(SquadronChange::stores)) record_.stores = block.stores;
  if (block.Has(SquadronChange::lastReplacements)) lastReplacements_ = block.lastReplacements;
}

void SquadronClass::ClearDirtyBlock(uint32_t part) {
  if (part != DirtyPart::squadron) return AirUnitClass::ClearDirtyBlock(part);
  changes_.ClearEncoded();
}

// Making squadrons.

namespace {

bool IsSquadronType(uint16_t typeId) {
  const ClassTableEntry* entry = GetClassEntry(typeId);
  return entry != nullptr && entry->Key(VU_CLASS) == CampBaseClass::kUnitClass &&
         UnitKindOf(entry->Key(VU_DOMAIN), entry->Key(VU_TYPE)) == UnitKind::squadron;
}

UnitClass* MakeSquadron(uint16_t typeId, UnitClass*) { return new SquadronClass(typeId); }

UnitClass* ReadSquadron(uint16_t, platform::ByteReader& stream, int campaignVersion) {
  return new SquadronClass(stream, campaignVersion);
}

}  // namespace

SquadronClass* NewSquadron(uint16_t typeId) {
  if (!IsSquadronType(typeId)) return nullptr;
  const CampEntityNumbers::Range numbers(CampEntityNumbers::Kind::unit);
  return new SquadronClass(typeId);
}

UnitBuilder SquadronBuilder() {
  UnitBuilder builder;
  builder.make = MakeSquadron;
  builder.read = ReadSquadron;
  return builder;
}
