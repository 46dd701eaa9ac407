// The campaign base's part of the dirty data (DirtyPart::campBase): the cell, z, the spotting and
// the base flags, each sent when it changed.
#include <algorithm>
#include <cmath>

#include "campaign/core/CampaignPlanningHooks.h"
#include "campaign/entities/CampBase.h"
#include "vortlib/classtable/ClassTable.h"
#include "vortlib/entities/GridCell.h"

// The block:
// Offset  Size  Field
//      0     1  changes (CampBaseChange); other bits make the block malformed
//      .     4  changes 0x1: grid x, grid y (signed 16-bit each), a cell of the theater
//      .     4  changes 0x2: z, feet (float, finite)
//      .     6  changes 0x4: spotted bits (16-bit), spot time (32-bit)
//      .     2  changes 0x8: base flags (16-bit)
struct CampBaseClass::DirtyBlock {
  uint8_t changes = 0;
  int16_t x = 0, y = 0;
  float z = 0.0f;
  uint16_t spotted = 0;
  uint32_t spotTime = 0;
  uint16_t baseFlags = 0;

  template <class Io>
  void Fields(Io& io) {
    io.U8(changes);
    io.Check((changes & ~CampBaseChange::all) == 0);
    if ((changes & CampBaseChange::position) != 0) {
      io.S16(x);
      io.S16(y);
      io.Check(IsCellInTheater(x, y));
    }
    if ((changes & CampBaseChange::altitude) != 0) {
      io.F32(z);
      io.Check(std::isfinite(z));
    }
    if ((changes & CampBaseChange::spotting) != 0) {
      io.U16(spotted);
      io.U32(spotTime);
    }
    if ((changes & CampBaseChange::baseFlags) != 0) io.U16(baseFlags);
  }
};

void CampBaseClass::MakeCampBaseDirty(uint8_t changes, int priorityEntry) {
  uint64_t score = DirtyPriorityScore(priorityEntry);
  // A deaggregated entity is near a player: its changes go sooner.
  if (!IsAggregate()) score *= 10;
  MarkDirtyPart(changes_, changes, DirtyPart::campBase, static_cast<uint32_t>(std::min<uint64_t>(score, kMaxDirtyScore)));
}

bool CampBaseClass::EncodeDirtyBlock(uint32_t part, platform::ByteWriter& out) {
  if (part != DirtyPart::campBase) return VortanEntity::EncodeDirtyBlock(part, out);
  DirtyBlock block;
  block.changes = static_cast<uint8_t>(changes_.ForEncoding() & CampBaseChange::all);
  GetLocation(&block.x, &block.y);
  block.z = static_cast<float>(ZPos());
  block.spotted = spotted_;
  block.spotTime = spotTime_;
  block.baseFlags = baseFlags_;
  return platform::EncodeFields(block, out);
}

bool CampBaseClass::DecodeDirtyBlock(uint32_t part, platform::ByteReader& in, bool apply) {
  if (part != DirtyPart::campBase) return VortanEntity::DecodeDirtyBlock(part, in, apply);
  return ReadDirtyBlock<DirtyBlock>(in, apply, [this](const DirtyBlock& block) { TakeDirtyBlock(block); });
}

void CampBaseClass::TakeDirtyBlock(const DirtyBlock& block) {
  if ((block.changes & CampBaseChange::position) != 0) {
    SetPosition(GridToFeet(block.y), GridToFeet(block.x), ZPos());
    if (IsFlight()) MissionEvaluationFlightMoved(this);
  }
  if ((block.changes & CampBaseChange::altitude) != 0) SetPosition(XPos(), YPos(), block.z);
  if ((block.changes & CampBaseChange::spotting) != 0) {
    spotted_ = block.spotted;
    spotTime_ = block.spotTime;
  }
  if ((block.changes & CampBaseChange::baseFlags) != 0) baseFlags_ = block.baseFlags;
}

void CampBaseClass::ClearDirtyBlock(uint32_t part) {
  if (part != DirtyPart::campBase) return VortanEntity::ClearDirtyBlock(part);
  changes_.ClearEncoded();
}
