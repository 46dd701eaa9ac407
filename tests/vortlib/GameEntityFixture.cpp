/*
 * Supplies the class table, dirty-data priorities and test entity that the entity tests run on.
 * Class look-ups are answered from a table built once out of a short list of rows. A test entity
 * carries one dirty part, fuel and ammunition with a mask of what changed, and leaves the other
 * parts to VortanEntity. CreateTestGameEntity rebuilds such an entity from a received record and
 * picks its part from the class table.
 */
#include "GameEntityFixture.h"

#include "vortlib/classtable/ClassTable.h"

namespace {

struct Classification {
  uint16_t type;
  uint8_t domain, kind, subkind, subtype;
};

constexpr Classification kTable[] = {
    {kTypeIndexZero, 2, 7, 0, 0},   {kAirVehicle, 2, 7, 0, 0},    {kLandFeature, 3, 2, 0, 0},
    {kAirWeapon, 2, 8, 0, 0},       {kLowWeapon, 1, 8, 0, 0},     {kAirbase, 3, 4, 1, 0},
    {kTankerFlight, 2, 6, 1, 13},   {kPlainFlight, 2, 6, 1, 2},   {kNoDomainVehicle, 0, 7, 0, 0},
};

std::vector<VuEntityType> BuildTable() {
  // One slot for each type in the test range, so a type finds its slot by subtraction.
  std::vector<VuEntityType> table(kGameTestTypeEnd - kTypeIndexZero);
  for (const Classification& row : kTable) {
    VuEntityType& type = table[row.type - kTypeIndexZero];
    type.id = row.type;
    type.classInfo[VU_DOMAIN] = row.domain;
    type.classInfo[VU_CLASS] = row.kind;
    type.classInfo[VU_TYPE] = row.subkind;
    type.classInfo[VU_STYPE] = row.subtype;
    type.fullUpdateInterval = 5000;
    type.transferable = 1;
  }
  return table;
}

}  // namespace

const VuEntityType* GameTestClassEntry(uint16_t type) {
  // Built on the first call and never changed afterwards, so the pointers handed out stay valid
  // for the rest of the run.
  static const std::vector<VuEntityType> table = BuildTable();
  // The range is tested before the subtraction is used as an index. The id test then turns away
  // slots that no row filled.
  if (type >= kTypeIndexZero && type < kGameTestTypeEnd && table[type - kTypeIndexZero].id == type) {
    return &table[type - kTypeIndexZero];
  }
  return nullptr;
}

void SetTestDirtyPriorities() {
  // Every entry gets the score 1, then the entry for the flags gets its own, so tests can tell a
  // flags change by its score.
  gClassTables.dirtyPriorities.assign(160, DirtyPriority{1});
  gClassTables.dirtyPriorities[VortanEntity::kFlagsPriorityEntry].score = kTestFlagsScore;
}

void ClearTestDirtyPriorities() { gClassTables.dirtyPriorities.clear(); }

bool TestGameEntity::EncodeDirtyBlock(uint32_t part, platform::ByteWriter& out) {
  if (part != part_) return VortanEntity::EncodeDirtyBlock(part, out);
  // Both values are always written together with the mask of changes; the mask tells the receiver
  // which of them to take.
  const Block block{static_cast<uint16_t>(changes_.ForEncoding()), fuel_, ammo_};
  return platform::EncodeFields(block, out);
}

bool TestGameEntity::DecodeDirtyBlock(uint32_t part, platform::ByteReader& in, bool apply) {
  if (part != part_) return VortanEntity::DecodeDirtyBlock(part, in, apply);
  return ReadDirtyBlock<Block>(in, apply, [this](const Block& block) {
    // With only the fuel bit set, the ammunition in the block is read but not stored, so a copy
    // keeps its old value for anything not marked.
    if ((block.changes & kFuelChange) != 0) fuel_ = block.fuel;
    if ((block.changes & kAmmoChange) != 0) ammo_ = block.ammo;
  });
}

void TestGameEntity::ClearDirtyBlock(uint32_t part) {
  if (part != part_) return VortanEntity::ClearDirtyBlock(part);
  changes_.ClearEncoded();
  // Counts the clears of this entity's own part, so a test can see how often it happened.
  ++clears;
}

VuEntity* CreateTestGameEntity(uint16_t type, uint16_t size, const VU_BYTE* data) {
  // The size must be exactly one base record plus the flag bytes; shorter and longer data are
  // refused before anything is read.
  if (type < kTypeIndexZero || type >= kGameTestTypeEnd || size != VuEntity::kRecordSize + VortanEntity::kFlagBytes) {
    return nullptr;
  }
  platform::ByteReader record(data, size);
  // Units carry the campaign base part, everything else the sim base part.
  const VuEntityType* kind = GameTestClassEntry(type);
  // Class 6 is the kind given to the two flight rows. A type in the range but without a row has no
  // entry and is treated as not a unit.
  const bool unit = kind != nullptr && kind->classInfo[VU_CLASS] == 6;
  auto* entity = new TestGameEntity(record, VortanEntity::kLocalFlagsVersion, unit ? DirtyPart::campBase : DirtyPart::simBase);
  entity->unit = unit;
  // A record that ran short or has bytes left over gives no entity. Taking a reference and
  // dropping it again disposes of the half-made one through its reference count.
  if (record.Failed() || record.Left() != 0) {
    VuReferenceEntity(entity);
    VuDeReferenceEntity(entity);
    return nullptr;
  }
  return entity;
}
