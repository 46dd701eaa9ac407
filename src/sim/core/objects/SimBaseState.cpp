// SimBaseClass: the shared block, its setters and dirty data, and the record.
#include <cstdlib>

#include "sim/core/base/SimMath.h"
#include "sim/core/objects/SimBase.h"
#include "vortlib/classtable/ClassTable.h"
#include "vu/core/VuDatabase.h"

// Keeps the state block a sim object shares with other machines, in two forms: the full record
// that Save writes and ReadRecord restores, and dirty blocks that carry only what changed. A
// setter stores the new value in special_ and marks a bit in simDirty_; EncodeDirtyBlock later
// writes the fields whose bits are set, and ClearDirtyBlock drops those bits. On the receiving
// side ApplyDirtyBlock writes special_ directly instead of going through the setters, so a
// received change is not marked for sending again. Tail and DirtyBlock each list their fields
// once, and that one list serves both writing and reading.
static_assert(platform::FieldsSize(SimBaseSpecialData{}) == SimBaseSpecialData::kSize);

namespace {

constexpr float kPowerLevelRange = 1.5f;
constexpr int kPowerByteStep = 16;  // a smaller change of the level's byte is not sent

uint8_t PowerByte(float level) {
  const double byte = RoundNearest(static_cast<double>(level / kPowerLevelRange * 255.0f));
  return static_cast<uint8_t>(byte < 0.0 ? 0.0 : byte > 255.0 ? 255.0 : byte);
}

}  // namespace

// What follows the VortanEntity record (the byte table is in SimBase.h).
struct SimBaseClass::Tail {
  SimBaseSpecialData block;
  uint8_t linkKind = 0;  // 0 a number, 1 an entity id
  uint32_t number = 0;
  VU_ID linkId;
  int32_t saveValue = 0;

  // The order of the calls is the byte layout of the record, so moving one changes the format for
  // writer and reader alike.
  template <class Io>
  void Fields(Io& io) {
    block.Fields(io);
    io.U8(linkKind);
    // The kind is checked before it picks a branch; the else below would otherwise take any
    // nonzero value for an entity id.
    io.Check(linkKind <= 1);
    if (linkKind == 0) {
      io.U32(number);
    } else {
      RecordIdField(io, linkId);
    }
    io.S32(saveValue);
  }
};

// The sim-base block of a dirty record (the byte table is in SimBase.h).
struct SimBaseClass::DirtyBlock {
  // Says which of the fields below are in the stream. A field whose bit is clear keeps its default
  // after decoding and must not be applied.
  uint16_t changes = 0;
  int32_t simFlags = 0;
  int32_t country = 0;
  VU_ID chaff;
  VU_ID flare;
  int32_t status = 0;
  uint8_t powerByte = 0;
  float azHalf = 0.0f, elHalf = 0.0f;
  float range = 0.0f, cycleTime = 0.0f;
  int8_t afterburner = 0;

  template <class Io>
  void Fields(Io& io) {
    io.U16(changes);
    // A bit outside kAllDirty has no field here, so a reader could not tell how many bytes belong
    // to it.
    io.Check((changes & ~kAllDirty) == 0);
    // Fields have no tags, so both sides depend on this order. With only the flags and power bits
    // set the block is 2 + 4 + 1 = 7 bytes.
    if ((changes & kFlagsDirty) != 0) io.S32(simFlags);
    if ((changes & kCountryDirty) != 0) io.S32(country);
    if ((changes & kChaffDirty) != 0) RawIdField(io, chaff);
    if ((changes & kFlareDirty) != 0) RawIdField(io, flare);
    if ((changes & kStatusDirty) != 0) io.S32(status);
    if ((changes & kPowerDirty) != 0) io.U8(powerByte);
    // Both angles share one bit, so a change to either sends the pair.
    if ((changes & kRadarScanDirty) != 0) {
      io.F32(azHalf);
      io.F32(elHalf);
    }
    if ((changes & kRadarRangeDirty) != 0) {
      io.F32(range);
      io.F32(cycleTime);
    }
    if ((changes & kAfterburnerDirty) != 0) io.S8(afterburner);
  }
};

// The link is stored either as a number or as an entity id, which differ in size; the choice here
// has to agree with the branch Save takes.
int SimBaseClass::SaveSize() const {
  return VortanEntity::SaveSize() + (campaignObject_.HasEntity() ? kRecordWithId : kRecordWithNumber);
}

// Returns the bytes written by the base record and the tail together, or 0 on failure. When the
// tail fails, the base record has already gone to the writer.
int SimBaseClass::Save(platform::ByteWriter& out) const {
  const int head = VortanEntity::Save(out);
  if (head == 0) return 0;
  Tail tail;
  tail.block = special_;
  if (const VortanEntity* link = campaignObject_.Entity(); link != nullptr) {
    tail.linkKind = 1;
    tail.linkId = link->Id();
  } else {
    tail.number = campaignObject_.Number();
  }
  tail.saveValue = saveValue_;
  if (!platform::EncodeFields(tail, out)) return 0;
  return head + static_cast<int>(platform::FieldsSize(tail));
}

// Decodes into a local Tail first, so a record that fails to decode leaves the block, the link and
// the save value as they were.
void SimBaseClass::ReadRecord(platform::ByteReader& stream) {
  Tail tail;
  if (!platform::DecodeFields(tail, stream)) return;
  special_ = tail.block;
  if (tail.linkKind == 0) {
    campaignObject_.SetNumber(tail.number);
  } else {
    // A campaign entity this machine does not know (yet) leaves the link empty.
    VuEntity* found = vuDatabase != nullptr ? vuDatabase->Find(tail.linkId) : nullptr;
    // The id may find something that is not a campaign entity; the link is then emptied too. The
    // cast also passes a null result through.
    auto* campaign = dynamic_cast<VortanEntity*>(found);
    campaignObject_.SetEntity(campaign != nullptr && campaign->IsCampaignEntity() ? campaign : nullptr);
  }
  saveValue_ = tail.saveValue;
}

uint32_t SimBaseClass::PriorityScore(Priority priority) { return DirtyPriorityScore(kPriorityFirst + priority); }

// The setters meet here: the bits say which fields to send, and the score says how urgent the
// change is.
void SimBaseClass::MakeSimBaseDirty(uint32_t bits, uint32_t score) {
  MarkDirtyPart(simDirty_, bits, DirtyPart::simBase, score);
}

void SimBaseClass::SetRdrAzHalf(float radians) {
  if (special_.rdrAzHalf == radians) return;
  special_.rdrAzHalf = radians;
  // The scan bit is shared with SetRdrElHalf, but each setter brings its own priority.
  MakeSimBaseDirty(kRadarScanDirty, PriorityScore(kAzimuthPriority));
}

void SimBaseClass::SetRdrElHalf(float radians) {
  if (special_.rdrElHalf == radians) return;
  special_.rdrElHalf = radians;
  MakeSimBaseDirty(kRadarScanDirty, PriorityScore(kElevationPriority));
}

void SimBaseClass::SetRdrRange(float feet) {
  if (special_.rdrRange == feet) return;
  special_.rdrRange = feet;
  MakeSimBaseDirty(kRadarRangeDirty, PriorityScore(kRangePriority));
}

void SimBaseClass::SetRadarCycleTime(float seconds) {
  if (special_.rdrCycleTime == seconds) return;
  special_.rdrCycleTime = seconds;
  MakeSimBaseDirty(kRadarRangeDirty, PriorityScore(kCycleTimePriority));
}

void SimBaseClass::SetFlag(int32_t bits) {
  // Returns only when all the bits are already set. With flags 1 and bits 3, bit 2 is new, so the
  // change goes on.
  if ((special_.simFlags & bits) == bits) return;
  special_.simFlags |= bits;
  // Ejection has a fixed score of its own instead of one from the priority table.
  MakeSimBaseDirty(kFlagsDirty, (bits & SimFlag::ejected) != 0 ? kEjectedScore : PriorityScore(kFlagSetPriority));
}

void SimBaseClass::UnSetFlag(int32_t bits) {
  // The reverse of SetFlag's test: one set bit among those given is enough to count as a change.
  if ((special_.simFlags & bits) == 0) return;
  special_.simFlags &= ~bits;
  MakeSimBaseDirty(kFlagsDirty, PriorityScore(kFlagClearedPriority));
}

// Only an aircraft's status travels (its lights and model states).
void SimBaseClass::SetStatus(int32_t status) {
  if (special_.status == status) return;
  special_.status = status;
  // Other objects still store the status, but no dirty bit is marked for it.
  if (IsAirplane()) MakeSimBaseDirty(kStatusDirty, PriorityScore(kStatusSetPriority));
}

void SimBaseClass::SetStatusBit(int32_t bits) {
  if ((special_.status & bits) == bits) return;
  special_.status |= bits;
  if (IsAirplane()) MakeSimBaseDirty(kStatusDirty, PriorityScore(kStatusBitSetPriority));
}

void SimBaseClass::ClearStatusBit(int32_t bits) {
  if ((special_.status & bits) == 0) return;
  special_.status &= ~bits;
  if (IsAirplane()) MakeSimBaseDirty(kStatusDirty, PriorityScore(kStatusBitClearedPriority));
}

void SimBaseClass::SetCountry(int32_t country) {
  if (special_.country == country) return;
  special_.country = country;
  MakeSimBaseDirty(kCountryDirty, PriorityScore(kCountryPriority));
}

void SimBaseClass::SetAfterburnerState(int state) {
  if (special_.afterburnerState == state) return;
  special_.afterburnerState = state;
  MakeSimBaseDirty(kAfterburnerDirty, PriorityScore(kAfterburnerPriority));
}

void SimBaseClass::SetPowerLevel(float level) {
  // The exact level is kept even when the change is too small to send.
  special_.powerLevel = level;
  const uint8_t byte = PowerByte(level);
  // The comparison is with the byte last marked for sending, not with the previous call, so slow
  // drift adds up. From 100, a level at 116 is held back and one at 117 is sent.
  if (std::abs(byte - special_.powerLevelByte) <= kPowerByteStep) return;
  special_.powerLevelByte = byte;
  MakeSimBaseDirty(kPowerDirty, PriorityScore(kPowerPriority));
}

void SimBaseClass::SetNewestChaff(VU_ID id) {
  if (special_.newestChaffId == id) return;
  special_.newestChaffId = id;
  MakeSimBaseDirty(kChaffDirty, PriorityScore(kChaffPriority));
}

void SimBaseClass::SetNewestFlare(VU_ID id) {
  if (special_.newestFlareId == id) return;
  special_.newestFlareId = id;
  MakeSimBaseDirty(kFlareDirty, PriorityScore(kFlarePriority));
}

// Handles only the simBase part and passes the others to the base class, as do the decoding and
// clearing methods below.
bool SimBaseClass::EncodeDirtyBlock(uint32_t part, platform::ByteWriter& out) {
  if (part != DirtyPart::simBase) return VortanEntity::EncodeDirtyBlock(part, out);
  DirtyBlock block;
  block.changes = static_cast<uint16_t>(simDirty_.ForEncoding() & kAllDirty);
  // Copying every field is harmless, since DirtyBlock::Fields writes only those whose bit is in
  // changes.
  block.simFlags = special_.simFlags;
  block.country = special_.country;
  block.chaff = special_.newestChaffId;
  block.flare = special_.newestFlareId;
  block.status = special_.status;
  block.powerByte = special_.powerLevelByte;
  block.azHalf = special_.rdrAzHalf;
  block.elHalf = special_.rdrElHalf;
  block.range = special_.rdrRange;
  block.cycleTime = special_.rdrCycleTime;
  // Travels as one signed byte, so only states from -128 to 127 arrive unchanged.
  block.afterburner = static_cast<int8_t>(special_.afterburnerState);
  return platform::EncodeFields(block, out);
}

bool SimBaseClass::DecodeDirtyBlock(uint32_t part, platform::ByteReader& in, bool apply) {
  if (part != DirtyPart::simBase) return VortanEntity::DecodeDirtyBlock(part, in, apply);
  return ReadDirtyBlock<DirtyBlock>(in, apply, [this](const DirtyBlock& block) { ApplyDirtyBlock(block); });
}

void SimBaseClass::ClearDirtyBlock(uint32_t part) {
  if (part != DirtyPart::simBase) return VortanEntity::ClearDirtyBlock(part);
  simDirty_.ClearEncoded();
}

void SimBaseClass::ApplyDirtyBlock(const DirtyBlock& block) {
  const uint16_t changes = block.changes;
  if ((changes & kFlagsDirty) != 0) special_.simFlags = block.simFlags;
  if ((changes & kCountryDirty) != 0) special_.country = block.country;
  if ((changes & kChaffDirty) != 0) special_.newestChaffId = block.chaff;
  if ((changes & kFlareDirty) != 0) special_.newestFlareId = block.flare;
  if ((changes & kStatusDirty) != 0) special_.status = block.status;
  if ((changes & kPowerDirty) != 0) {
    special_.powerLevelByte = block.powerByte;
    // The inverse of PowerByte, in steps of about 0.006: byte 102 comes back as 0.6.
    special_.powerLevel = static_cast<float>(block.powerByte) * kPowerLevelRange / 255.0f;
  }
  if ((changes & kRadarScanDirty) != 0) {
    special_.rdrAzHalf = block.azHalf;
    special_.rdrElHalf = block.elHalf;
  }
  if ((changes & kRadarRangeDirty) != 0) {
    special_.rdrRange = block.range;
    special_.rdrCycleTime = block.cycleTime;
  }
  if ((changes & kAfterburnerDirty) != 0) special_.afterburnerState = block.afterburner;
  // Has to follow the status assignment above, because FollowLightSwitches reads the new value
  // from special_.
  if ((changes & kStatusDirty) != 0 && HasModelLights()) FollowLightSwitches();
}

// The lights' model switches follow status bits 13 to 17.
void SimBaseClass::FollowLightSwitches() {
  const int32_t lights = (special_.status >> 13) & 0x1F;
  // Takes the bit's position in the full status word, 13 to 17, and undoes the shift itself.
  auto bit = [lights](int position) { return ((lights >> (position - 13)) & 1) != 0 ? 1u : 0u; };
  if (lights == 0) {
    SetSwitch(8, 0);
    SetSwitch(7, 0);
  } else if (lights == 1) {
    SetSwitch(8, 1);
    SetSwitch(7, 1);
  } else {
    // Status 0x14000 has bits 14 and 16 set, so lights is 10: switch 8 becomes 1, switch 7 becomes
    // 0 and switch 9 becomes 1.
    SetSwitch(8, bit(14) | bit(17));
    SetSwitch(7, bit(15));
    SetSwitch(9, bit(16));
  }
}
