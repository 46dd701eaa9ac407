// The team's dirty record: what changed in a team since it was last sent, as the owning machine
// sends it and every other machine takes it.
//
// The team's block (little-endian), after the entity's dirty bits:
// Offset  Size  Field
//      0     2  team change bits; one block per bit follows, in this order (not bit order):
//          41     0x80  mission priorities
//          20     0x40  unit type priorities
//          36     0x20  objective type priorities
//           6     0x04  supply, fuel and replacement reserves (3 x u16)
//           2     0x01  initiative (s16)
//           2     0x02  reinforcement level (s16)
//          16     0x08  statistics
//          19     0x10  ground action record
//          28    0x100  offensive record
//          28    0x200  defence record
//          25    0x400  team (1 byte, 0..7), members (8), relations (8 x s16)
// A record is read and checked whole before anything is taken: a bit outside the table, a team
// byte beyond the eight teams or a record shorter than its bits name refuses it.
#include <cstdio>

#include "app/DisplayConfig.h"
#include "app/GameFlowMessages.h"
#include "app/log/LogFile.h"
#include "campaign/core/CampaignCore.h"
#include "campaign/teams/Team.h"
#include "platform/ByteCursor.h"
#include "platform/ByteFields.h"
#include "platform/desktop/GameWindow.h"

struct TeamClass::DirtyBlock {
  static constexpr uint16_t kInitiative = 0x01, kReinforcement = 0x02, kReserves = 0x04, kStatistics = 0x08,
                            kGroundAction = 0x10, kObjectiveTypes = 0x20, kUnitTypes = 0x40, kMissions = 0x80,
                            kOffensive = 0x100, kDefence = 0x200, kMembership = 0x400;
  static constexpr uint16_t kKnown = 0x7FF;
  uint16_t changes = 0;
  std::array<uint8_t, TeamData::kMissions> missionPriority{};
  std::array<uint8_t, TeamData::kUnitTypes> unitTypePriority{};
  std::array<uint8_t, TeamData::kObjectiveTypes> objectiveTypePriority{};
  uint16_t supplyReserve = 0, fuelReserve = 0, replacementReserve = 0;
  int16_t initiative = 0, reinforcement = 0;
  TeamStatistics statistics;
  TeamGroundAction groundAction;
  TeamOffensive offensive;
  TeamDefence defence;
  uint8_t team = 0;
  std::array<uint8_t, kNumTeams> members{};
  std::array<int16_t, kNumTeams> relations{};

  bool Has(uint16_t bit) const { return (changes & bit) != 0; }

  template <class Io>
  void Fields(Io& io) {
    io.U16(changes);
    io.Check((changes & ~kKnown) == 0);
    if (Has(kMissions)) io.Bytes(missionPriority.data(), missionPriority.size());
    if (Has(kUnitTypes)) io.Bytes(unitTypePriority.data(), unitTypePriority.size());
    if (Has(kObjectiveTypes)) io.Bytes(objectiveTypePriority.data(), objectiveTypePriority.size());
    if (Has(kReserves)) {
      io.U16(supplyReserve);
      io.U16(fuelReserve);
      io.U16(replacementReserve);
    }
    if (Has(kInitiative)) io.S16(initiative);
    if (Has(kReinforcement)) io.S16(reinforcement);
    if (Has(kStatistics)) statistics.Fields(io);
    if (Has(kGroundAction)) groundAction.Fields(io);
    if (Has(kOffensive)) offensive.Fields(io);
    if (Has(kDefence)) defence.Fields(io);
    if (Has(kMembership)) {
      io.U8(team);
      io.Check(team < kNumTeams);
      io.Bytes(members.data(), members.size());
      for (int16_t& relation : relations) io.S16(relation);
    }
  }
};

bool TeamClass::EncodeDirtyBlock(uint32_t part, platform::ByteWriter& out) {
  if (part != DirtyPart::team) return VortanEntity::EncodeDirtyBlock(part, out);
  DirtyBlock block;
  block.changes = static_cast<uint16_t>(changes_.ForEncoding() & DirtyBlock::kKnown);
  block.missionPriority = data_.missionPriority;
  block.unitTypePriority = data_.unitTypePriority;
  block.objectiveTypePriority = data_.objectiveTypePriority;
  block.supplyReserve = data_.supplyReserve;
  block.fuelReserve = data_.fuelReserve;
  block.replacementReserve = data_.replacementReserve;
  block.initiative = data_.initiative;
  block.reinforcement = data_.reinforcement;
  block.statistics = data_.statistics;
  block.groundAction = data_.groundAction;
  block.offensive = data_.offensive;
  block.defence = data_.defence;
  block.team = data_.team;
  block.members = data_.members;
  block.relations = data_.relations;
  return platform::EncodeFields(block, out);
}

bool TeamClass::DecodeDirtyBlock(uint32_t part, platform::ByteReader& in, bool apply) {
  if (part != DirtyPart::team) return VortanEntity::DecodeDirtyBlock(part, in, apply);
  platform::ByteReader peek = in;
  const uint16_t changes = peek.U16();
  if (!peek.Failed() && (changes & ~DirtyBlock::kKnown) != 0 && !apply) {
    LogPrint(LogCat::mp, LogLevel::warn, "Team %d: dirty record from 0x%08x names unknown changes 0x%04x; refused",
             data_.number, OwnerId().creator, changes & ~DirtyBlock::kKnown);
  }
  return ReadDirtyBlock<DirtyBlock>(in, apply, [this](const DirtyBlock& block) { TakeDirtyBlock(block); });
}

void TeamClass::ClearDirtyBlock(uint32_t part) {
  if (part != DirtyPart::team) return VortanEntity::ClearDirtyBlock(part);
  changes_.ClearEncoded();
}

void TeamClass::TakeDirtyBlock(const DirtyBlock& block) {
  if (block.Has(DirtyBlock::kMissions)) data_.missionPriority = block.missionPriority;
  if (block.Has(DirtyBlock::kUnitTypes)) data_.unitTypePriority = block.unitTypePriority;
  if (block.Has(DirtyBlock::kObjectiveTypes)) data_.objectiveTypePriority = block.objectiveTypePriority;
  if (block.Has(DirtyBlock::kReserves)) {
    data_.supplyReserve = block.supplyReserve;
    data_.fuelReserve = block.fuelReserve;
    data_.replacementReserve = block.replacementReserve;
  }
  if (block.Has(DirtyBlock::kInitiative)) data_.initiative = block.initiative;
  if (block.Has(DirtyBlock::kReinforcement)) data_.reinforcement = block.reinforcement;
  if (block.Has(DirtyBlock::kStatistics)) data_.statistics = block.statistics;
  if (block.Has(DirtyBlock::kGroundAction)) data_.groundAction = block.groundAction;
  if (block.Has(DirtyBlock::kOffensive)) data_.offensive = block.offensive;
  if (block.Has(DirtyBlock::kDefence)) data_.defence = block.defence;
  if (block.Has(DirtyBlock::kMembership)) {
    data_.team = block.team;
    data_.members = block.members;
    data_.relations = block.relations;
    // Who owns what follows the sides: the ownership map is drawn again.
    CurrentCampaign().RebuildGridMap(1);
    platform::PostMessage(GameWindowHandle(), GameFlow::kRebuildGridMap, 0, 0);
  }
}
