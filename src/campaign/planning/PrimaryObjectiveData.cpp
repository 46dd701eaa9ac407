/*
 * Holds one planning record per primary objective in a single vector ordered by campaign id, and
 * turns the players' priorities in it into a byte blob and back. The rebuild brings the vector in
 * line with "POList"; lookups use its order for a binary search. One encoder and one decoder serve
 * both the save file and the network message, so the two must change together. Rebuilding, freeing
 * and applying take "campCritical" themselves, while the other functions leave the locking to
 * their caller.
 */
#include "campaign/planning/PrimaryObjectiveData.h"

#include <algorithm>
#include <bit>
#include <cstdio>

#include "app/NamedCriticalSection.h"
#include "app/log/LogFile.h"
#include "campaign/core/CampaignCore.h"
#include "campaign/core/CampaignPlanningHooks.h"
#include "campaign/entities/CampBase.h"
#include "campaign/entities/CampListWalk.h"
#include "campaign/entities/CampaignLists.h"
#include "campaign/entities/Find.h"
#include "platform/ByteCursor.h"
#include "resmgr/CampFile.h"
#include "vortlib/entities/GameThreads.h"
#include "vortlib/entities/VortanLists.h"
#include "vortlib/joindata/JoinDataMessages.h"
#include "vortlib/messages/base/MessageTargets.h"
#include "vortlib/messages/base/VortanSendMessage.h"
#include "vu/core/VuGroupEntity.h"
#include "vu/core/VuSessionEntity.h"

namespace {

// Must stay sorted by campId, since the binary searches depend on it. Inserting and erasing move
// records, so a pointer handed out by a lookup holds only until the next rebuild or free.
std::vector<PrimaryObjectiveData> gRecords;

bool ByCampId(const PrimaryObjectiveData& record, uint16_t campId) { return record.campId < campId; }

// Clears the bits of teams without a team object, so the mask in a blob matches the values that
// follow it: 0xFF with only teams 1 and 2 present becomes 0x06.
uint8_t ExistingTeams(uint8_t mask) {
  uint8_t kept = 0;
  for (int team = 0; team < kNumTeams; ++team) {
    if ((mask & (1u << team)) != 0 && GetTeamObject(team) != nullptr) kept = static_cast<uint8_t>(kept | (1u << team));
  }
  return kept;
}

}  // namespace

std::vector<PrimaryObjectiveData>& PrimaryObjectiveRecords() { return gRecords; }

PrimaryObjectiveData* FindPrimaryObjectiveData(VU_ID objective) {
  for (PrimaryObjectiveData& record : gRecords) {
    if (record.objective == objective) return &record;
  }
  return nullptr;
}

PrimaryObjectiveData* FindPrimaryObjectiveData(const CampBaseClass* objective) {
  if (objective == nullptr) return nullptr;
  const uint16_t campId = objective->GetCampID();
  const auto at = std::lower_bound(gRecords.begin(), gRecords.end(), campId, ByCampId);
  // The campaign id finds the place and the VU id confirms the record. When either differs, the
  // slower scan by VU id below decides.
  if (at != gRecords.end() && at->campId == campId && at->objective == objective->Id()) return &*at;
  return FindPrimaryObjectiveData(objective->Id());
}

// Only the strengths are reset; the ratings and the player's priorities stay.
void ClearAssignedStrengths() {
  for (PrimaryObjectiveData& record : gRecords) record.assignedStrength.fill(0);
}

void RebuildPrimaryObjectiveRecords() {
  const NamedLockGuard hold(campCritical);
  // Dropping comes before adding, so the search below meets only records of objectives that are
  // still primary. Records that survive keep their ratings and player priorities.
  std::erase_if(gRecords, [](const PrimaryObjectiveData& record) {
    const CampBaseClass* objective = FindObjectiveById(record.objective);
    return objective == nullptr || !objective->IsPrimary();
  });
  ForEachCampEntityIn(POList, [](CampBaseClass* objective) {
    if (!objective->IsPrimary()) return;
    const uint16_t campId = objective->GetCampID();
    const auto at = std::lower_bound(gRecords.begin(), gRecords.end(), campId, ByCampId);
    if (at != gRecords.end() && at->objective == objective->Id()) return;
    PrimaryObjectiveData record;
    record.objective = objective->Id();
    record.campId = campId;
    // Inserting where the search ended keeps the order without a sort: id 7 among 3, 5 and 9 goes
    // in before 9.
    gRecords.insert(at, record);
  });
}

void FreePrimaryObjectiveData() {
  const NamedLockGuard hold(campCritical);
  gRecords.clear();
}

std::vector<uint8_t> EncodePrimaryObjectivePriorities(const std::vector<PrimaryObjectiveData>& records, uint8_t mask) {
  // The count travels as 16 bits, so records past 65535 are left out rather than wrapping the
  // count.
  const size_t count = std::min<size_t>(records.size(), 65535);
  // Two 32-bit id halves plus 2 bytes per team in the mask. Mask 0x06 gives 8 + 2 x 2 = 12 bytes,
  // so ten records make a blob of 3 + 120 = 123 bytes.
  const size_t perRecord = 8 + 2 * static_cast<size_t>(std::popcount(mask));
  std::vector<uint8_t> blob(3 + count * perRecord);
  platform::ByteWriter out(blob.data(), blob.size());
  out.U8(mask);
  out.U16(static_cast<uint16_t>(count));
  for (size_t i = 0; i < count; ++i) {
    out.U32(records[i].objective.num);
    out.U32(records[i].objective.creator);
    for (int team = 0; team < kNumTeams; ++team) {
      if ((mask & (1u << team)) != 0) out.S16(records[i].playerPriority[static_cast<size_t>(team)]);
    }
  }
  return blob;
}

std::vector<uint8_t> BuildPrimaryObjectivePriorities(uint8_t teamMask) {
  return EncodePrimaryObjectivePriorities(gRecords, ExistingTeams(teamMask));
}

bool ApplyPrimaryObjectivePriorities(const std::vector<uint8_t>& blob, const char* source) {
  platform::ByteReader in(blob.data(), blob.size());
  const uint8_t mask = in.U8();
  const uint16_t count = in.U16();
  const size_t perRecord = 8 + 2 * static_cast<size_t>(std::popcount(mask));
  // The size is checked before the first record is touched, which is what makes a refusal leave
  // all priorities as they were. A blob too short for its 3-byte header is caught by Failed().
  if (in.Failed() || in.Left() < count * perRecord) {
    LogPrint(LogCat::campaign, LogLevel::warn,
             "Primary objective priorities from %s: %u records of teams 0x%02x do not fit its %zu bytes\n", source,
             count, mask, blob.size());
    return false;
  }
  const NamedLockGuard hold(campCritical);
  for (int i = 0; i < count; ++i) {
    VU_ID id;
    id.num = in.U32();
    id.creator = in.U32();
    PrimaryObjectiveData* record = FindPrimaryObjectiveData(id);
    for (int team = 0; team < kNumTeams; ++team) {
      if ((mask & (1u << team)) == 0) continue;
      // Read even when the objective has no record here: skipping the read would shift every later
      // id and value.
      const int16_t value = in.S16();
      if (record != nullptr) record->playerPriority[static_cast<size_t>(team)] = value;
    }
  }
  return true;
}

bool SavePrimaryObjectivePriorities(const char* name) {
  FILE* file = OpenCampFile(name, "pol", "wb");
  if (file == nullptr) {
    LogPrint(LogCat::campaign, LogLevel::warn, "%s.pol cannot be written\n", name);
    return false;
  }
  // Asks for all eight teams; the mask written to the file holds just those that exist.
  const std::vector<uint8_t> blob = BuildPrimaryObjectivePriorities(0xFF);
  const bool written = std::fwrite(blob.data(), 1, blob.size(), file) == blob.size();
  CloseCampFile(file);
  return written;
}

int LoadPrimaryObjectivePriorities(const char* name) {
  const CampFileBytes bytes = ReadCampFile(name, "pol");
  if (!bytes) return 0;
  const std::vector<uint8_t> blob(bytes.data.get(), bytes.data.get() + bytes.size);
  const std::string source = std::string(name) + ".pol";
  return ApplyPrimaryObjectivePriorities(blob, source.c_str()) ? 1 : 0;
}

void SendPrimaryObjectivePriorities(uint8_t teamMask, VuSessionEntity* target) {
  // Without a session the message goes to the local game; when there is no such target either,
  // nothing is built or sent.
  VuTargetEntity* to = target != nullptr ? static_cast<VuTargetEntity*>(target) : LocalGameTarget();
  if (to == nullptr) return;
  auto* message = new CampDataMsg(vuLocalSession, to, false);
  message->kind = CampDataMsg::priorities;
  message->data = BuildPrimaryObjectivePriorities(teamMask);
  VortanSendMessage(message, true);
}

void ReceivePrimaryObjectivePriorities(VuSessionEntity* sender, const std::vector<uint8_t>& blob) {
  const VuGameEntity* game = vuLocalSessionEntity != nullptr ? vuLocalSessionEntity->Game() : nullptr;
  // Checked before the blob is decoded. A missing sender or a local session without a game is
  // refused the same way, and the log then shows the null id for a missing sender.
  if (sender == nullptr || game == nullptr || sender->Id() != game->OwnerId()) {
    const VU_ID from = sender != nullptr ? sender->Id() : vuNullId;
    LogPrint(LogCat::campaign, LogLevel::warn,
             "Primary objective priorities from %08x:%08x refused: not the game's owner\n", from.num, from.creator);
    return;
  }
  ApplyPrimaryObjectivePriorities(blob, "the game's owner");
}

int PrimaryObjectivePriority(const PrimaryObjectiveData& record, int team) {
  if (team < 0 || team >= kNumTeams) return -1;
  // Zero is a priority the player can set, so only negative values fall through: player 0 with air
  // rating 60 gives 0, player -1 gives 60.
  const int player = record.playerPriority[static_cast<size_t>(team)];
  return player >= 0 ? player : record.airPriority[static_cast<size_t>(team)];
}

void AddPrimaryObjectiveDataHooks(CampaignPlanningHooks& hooks) {
  hooks.rebuildPrimaryObjectiveData = &RebuildPrimaryObjectiveRecords;
}
