// The teams between machines: a joining machine is posted every team and its managers whole;
// a received copy updates the team held here.
#include <cstdio>

#include "app/DisplayConfig.h"
#include "app/GameFlowMessages.h"
#include "app/log/LogFile.h"
#include "campaign/core/CampaignCore.h"
#include "campaign/teams/Team.h"
#include "platform/ByteCursor.h"
#include "platform/ByteFields.h"
#include "platform/desktop/GameWindow.h"
#include "vortlib/messages/base/JoinDataBits.h"
#include "vortlib/messages/base/VortanSendMessage.h"
#include "vu/core/VuEvents.h"
#include "vu/core/VuGroupEntity.h"
#include "vu/core/VuSessionEntity.h"

namespace {

void PostFullUpdate(VuEntity* entity, VuTargetEntity* target) {
  auto* update = new VuFullUpdateEvent(entity, target);
  update->RequestReliableTransmit();
  PostVuMessage(update);
}

// Every team held has its data: the join need not wait for teams any more.
void NoteTeamDataArrived() {
  for (const TeamClass* team : TeamInfo) {
    if (team != nullptr && (team->GetFlags() & TeamFlag::dataArrived) == 0) return;
  }
  LogPrint(LogCat::mp, LogLevel::mpjoin, "Received all teams, resetting CAMP_NEED_TEAM_DATA flag");
  CampaignCore& campaign = CurrentCampaign();
  if (!campaign.HasFlags(CampFlag::remoteRequest) || !campaign.HasFlags(JoinData::teams)) return;
  campaign.ClearFlags(JoinData::teams);
  platform::PostMessage(GameWindowHandle(), GameFlow::kJoinProgress, JoinData::teams, 0);
}

}  // namespace

void TeamClass::PostTeamData(VuTargetEntity* target) {
  if (target == nullptr && vuLocalSessionEntity != nullptr) target = vuLocalSessionEntity->Game();
  if (target == nullptr) return;
  const unsigned to = target->Id().creator;
  LogPrint(LogCat::mp, LogLevel::mpjoin, "Posting team %d to 0x%08x", data_.number, to);
  PostFullUpdate(this, target);
  const struct {
    VortanEntity* manager;
    const char* line;
  } managers[] = {{AirManager, "Posting team-atm to 0x%08x"},
                  {GroundManager, "Posting team-gtm to 0x%08x"},
                  {NavalManager, "Posting team-ntm to 0x%08x"}};
  for (const auto& each : managers) {
    if (each.manager == nullptr) continue;
    LogPrint(LogCat::mp, LogLevel::mpjoin, each.line, to);
    PostFullUpdate(each.manager, target);
  }
}

int TeamClass::Handle(VuFullUpdateEvent* event) {
  if (event == nullptr) return 0;
  if (const auto* copy = dynamic_cast<const TeamClass*>(event->ExpandedData()); copy != nullptr && copy != this) {
    const TeamData& from = copy->data_;
    TeamData& to = data_;
    to.number = from.number;
    to.team = from.team;
    to.flags = from.flags;
    to.members = from.members;
    to.relations = from.relations;
    to.skill = from.skill;
    to.initiative = from.initiative;
    to.supplyReserve = from.supplyReserve;
    to.fuelReserve = from.fuelReserve;
    to.statistics = from.statistics;
    to.peakStatistics = from.peakStatistics;
    to.reinforcement = from.reinforcement;
    to.bonusTargets = from.bonusTargets;
    to.bonusTimes = from.bonusTimes;
    to.objectiveTypePriority = from.objectiveTypePriority;
    to.unitTypePriority = from.unitTypePriority;
    to.missionPriority = from.missionPriority;
    to.skillSettings = from.skillSettings;
    to.groundAction = from.groundAction;
    to.defence = from.defence;
    to.offensive = from.offensive;
    to.automaticPlanning = from.automaticPlanning;
  }
  const int result = VortanEntity::Handle(event);
  LogPrint(LogCat::mp, LogLevel::mpjoin, "Received who: %d, retval: %d", data_.number, result);
  data_.flags |= TeamFlag::dataArrived;
  NoteTeamDataArrived();
  return result;
}

// The team's dirty block: its change bits, then one block per bit in this order.
struct TeamClass::DirtyBlock {
  static constexpr uint16_t kInitiative = 0x01, kReinforcement = 0x02, kReserves = 0x04, kStatistics = 0x08,
                            kGroundAction = 0x10, kObjectiveTypes = 0x20, kUnitTypes = 0x40, kMissions = 0x80,
                            kOffensive = 0x100, kDefence = 0x200, kMembership = 0x400;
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
      io.Bytes(members.data(), members.size());
      for (int16_t& relation : relations) io.S16(relation);
    }
  }
};

bool TeamClass::EncodeDirtyBlock(uint32_t part, platform::ByteWriter& out) {
  if (part != DirtyPart::team) return VortanEntity::EncodeDirtyBlock(part, out);
  DirtyBlock block;
  block.changes = static_cast<uint16_t>(changes_.ForEncoding());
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
