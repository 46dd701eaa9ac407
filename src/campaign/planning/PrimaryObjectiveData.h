#pragma once
// The primary objectives' planning records: per team, the ground planner's rating of each primary
// objective, the vehicles ordered against it in the current tasking pass, the rating that scores
// air requests there, and the priority the player or a script set (-1 none). One record per
// primary objective of "POList", kept in campaign-id order with the campaign; rebuilt when the
// primary objectives change. Read and changed on the campaign thread, and under "campCritical"
// by the screens and the network code.
//
// The player's priorities travel as one blob, in the "pol" file of the campaign save folder and
// in the Camp Data message of kind 1:
// Offset  Size      Field
//      0     1      team mask: bit t for each team t whose values follow
//      1     2      n, records
//      3     n (8 + 2k)  per record: the objective's id, then playerPriority (signed 16-bit) of
//                   each team of the mask, lowest first (k = teams in the mask)
// A blob whose records do not fit its bytes is refused whole; records of unknown objectives are
// skipped.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "campaign/teams/Team.h"
#include "vu/base/VU_ID.h"

class CampBaseClass;
class VuSessionEntity;

struct PrimaryObjectiveData {
  static constexpr uint8_t kFixedRatings = 0x2;
  VU_ID objective;
  uint16_t campId = 0;
  std::array<int16_t, kNumTeams> groundPriority{};
  std::array<int16_t, kNumTeams> assignedStrength{};
  std::array<int16_t, kNumTeams> airPriority{};
  std::array<int16_t, kNumTeams> playerPriority{-1, -1, -1, -1, -1, -1, -1, -1};
  uint8_t poFlags = 0;
};

// The record of the primary objective; null when it has none.
PrimaryObjectiveData* FindPrimaryObjectiveData(VU_ID objective);
PrimaryObjectiveData* FindPrimaryObjectiveData(const CampBaseClass* objective);
// Every record, in campaign-id order.
std::vector<PrimaryObjectiveData>& PrimaryObjectiveRecords();
void ClearAssignedStrengths();
// Drops the records of objectives that vanished or are no longer primary and adds fresh ones
// (ratings 0, no player priority) for the new primary objectives of "POList".
void RebuildPrimaryObjectiveRecords();
void FreePrimaryObjectiveData();

// The blob of the records for the teams of the mask.
std::vector<uint8_t> EncodePrimaryObjectivePriorities(const std::vector<PrimaryObjectiveData>& records, uint8_t mask);
// The blob of the teams of the mask that exist.
std::vector<uint8_t> BuildPrimaryObjectivePriorities(uint8_t teamMask);
// Applies a blob: false (nothing applied, logged naming `source`) when its records do not fit.
bool ApplyPrimaryObjectivePriorities(const std::vector<uint8_t>& blob, const char* source);
// The "pol" file of the name in the campaign save folder: written for every team; read back (0
// when missing or damaged, 1 when read).
bool SavePrimaryObjectivePriorities(const char* name);
int LoadPrimaryObjectivePriorities(const char* name);
// The Camp Data message of kind 1 for the teams of the mask: to the session, or to the whole game.
void SendPrimaryObjectivePriorities(uint8_t teamMask, VuSessionEntity* target);
// A received blob: taken only from the game's owner.
void ReceivePrimaryObjectivePriorities(VuSessionEntity* sender, const std::vector<uint8_t>& blob);

// The rating of the team's primary objective that scores air requests: the player's priority when
// set, else the planner's air rating; -1 without a record.
int PrimaryObjectivePriority(const PrimaryObjectiveData& record, int team);

// The records' rebuild, for the planning hooks' registrar.
struct CampaignPlanningHooks;
void AddPrimaryObjectiveDataHooks(CampaignPlanningHooks& hooks);
