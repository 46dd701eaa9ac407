#include "vortlib/entities/VortanEntity.h"

#include <cmath>
#include <vector>

#include "app/Version.h"
#include "app/log/LogFile.h"
#include "vortlib/entities/DirtyBuckets.h"
#include "vortlib/entities/GridCell.h"
#include "vu/core/VuDriver.h"
#include "vu/core/VuEvents.h"
#include "vu/core/VuGroupEntity.h"
#include "vu/core/VuSessionEntity.h"

namespace {

// Percent of each kind of damage an entity without class data of its own takes.
constexpr uint8_t kDefaultDamageModifiers[kDamageTypes] = {
    0,    // NoDamage
    100,  // PenetrationDam
    100,  // HighExplosiveDam
    0,    // HeaveDam
    0,    // IncendairyDam
    100,  // ProximityDam
    100,  // KineticDam
    0,    // HydrostaticDam
    0,    // ChemicalDam
    0,    // NuclearDam
    0,    // OtherDam
};

// The two bytes this class adds behind the library's 90-byte record:
// Offset  Size  Field
//     90     1  entity flags (EntityKind)
//     91     1  local flags (LocalFlag); absent in campaign data before version 32
struct FlagBytes {
  uint8_t entityFlags = 0;
  uint8_t localFlags = 0;
  bool withLocalFlags = true;

  template <class Io>
  constexpr void Fields(Io& io) {
    io.U8(entityFlags);
    if (withLocalFlags) io.U8(localFlags);
  }
};
static_assert(platform::FieldsSize(FlagBytes{}) == VortanEntity::kFlagBytes);

void IllegalUse() { LogError("Illegal use of VortanEntity", __LINE__, "VortanEntity", kBuildDate); }

}  // namespace

VortanEntity::VortanEntity(uint16_t typeId) : VuEntity(typeId) {}

VortanEntity::VortanEntity(platform::ByteReader& stream, int dataVersion) : VuEntity(stream) {
  if (stream.Failed()) return;
  FlagBytes flags;
  flags.withLocalFlags = dataVersion >= kLocalFlagsVersion;
  if (!platform::DecodeFields(flags, stream)) return;
  entityFlags_.store(flags.entityFlags, std::memory_order_relaxed);
  localFlags_.store(flags.localFlags, std::memory_order_relaxed);
}

VortanEntity::~VortanEntity() {
  // The driver may still ask this entity for what it is, so it goes while the entity is whole.
  SetVuState(VU_MEM_DELETED);
  delete SetDriver(nullptr);
}

int VortanEntity::RemovalCallback() {
  DirtyBuckets::Withdraw(this);
  return 0;
}

void VortanEntity::SetEntityFlag(uint8_t bits) {
  const uint8_t before = localFlags_.fetch_or(bits, std::memory_order_acq_rel);
  if ((before | bits) != before) MakeFlagsDirty();
}

void VortanEntity::UnSetEntityFlag(uint8_t bits) {
  const uint8_t before = localFlags_.fetch_and(static_cast<uint8_t>(~bits), std::memory_order_acq_rel);
  if ((before & bits) != 0) MakeFlagsDirty();
}

void VortanEntity::GetLocation(int16_t* gx, int16_t* gy) const {
  *gx = FeetToGrid(static_cast<float>(YPos()));
  *gy = FeetToGrid(static_cast<float>(XPos()));
}

void VortanEntity::SetOwner(const VuEntity* entity) {
  if (entity != nullptr) SetOwnerId(entity->OwnerId());
}

void VortanEntity::SendFullUpdate() {
  VuGameEntity* game = vuLocalSessionEntity != nullptr ? vuLocalSessionEntity->Game() : nullptr;
  auto* update = new VuFullUpdateEvent(this, game);
  update->RequestReliableTransmit();
  PostVuMessage(update);
}

float VortanEntity::XDelta() const {
  return IsCampaignEntity() ? GetSpeed() * std::cos(Yaw()) : VuEntity::XDelta();
}

float VortanEntity::YDelta() const {
  return IsCampaignEntity() ? GetSpeed() * std::sin(Yaw()) : VuEntity::YDelta();
}

float VortanEntity::ZDelta() const { return IsCampaignEntity() ? 0.0f : VuEntity::ZDelta(); }

int VortanEntity::Save(platform::ByteWriter& out) const {
  if (out.Left() < static_cast<size_t>(SaveSize()) || VuEntity::Save(out) == 0) {
    out.MarkFailed();
    return 0;
  }
  const FlagBytes flags{EntityFlags(), LocalFlags(), true};
  return platform::EncodeFields(flags, out) ? VuEntity::SaveSize() + kFlagBytes : 0;
}

int VortanEntity::Save(FILE* file) const {
  if (file == nullptr) return 0;
  // Through the writer form, so that a subclass's record is written whole.
  std::vector<VU_BYTE> record(static_cast<size_t>(SaveSize()));
  platform::ByteWriter out(record.data(), record.size());
  if (Save(out) == 0) return 0;
  return static_cast<int>(std::fwrite(record.data(), 1, record.size() - out.Left(), file));
}

uint16_t VortanEntity::GetCampID() const {
  IllegalUse();
  return 0;
}

uint8_t VortanEntity::GetTeam() const {
  IllegalUse();
  return 0;
}

uint8_t VortanEntity::GetCountry() const {
  IllegalUse();
  return 0;
}

uint8_t VortanEntity::GetDomain() const { return EntityType()->classInfo[VU_DOMAIN]; }

const uint8_t* VortanEntity::GetDamageModifiers() const { return kDefaultDamageModifiers; }
