/*
 * Holds the state of the loaded engagement and the access to it. Building a mission from a path
 * first resets the type and flags in CurrentCampaign(), then Load fetches the te text through
 * ReadTEData and hands it to ParseTEFile. Type and flags therefore belong to the campaign, while
 * team values, points and conditions belong to the mission. The team accessors check the number
 * before they index. The condition list and its one cursor are shared between threads and touched
 * under VictoryLock.
 */
#include "campaign/modes/TacticalMission.h"

#include <string>

#include "app/log/LogFile.h"
#include "campaign/core/CampaignCore.h"

// Neither constructor sets this; the creator has to store the mission here. The destructor clears
// it.
TacticalMissionClass* TheTacticalMission = nullptr;

namespace {

constexpr const char* kDefaultMissionName = "te_new";

bool ValidTeam(int team) { return team >= 0 && team < TacticalMissionClass::kTeams; }
size_t Slot(int team) { return static_cast<size_t>(team); }

}  // namespace

// The reset must come before Load, because a te file without ":Type" or ":Flags" leaves these
// values as they are.
TacticalMissionClass::TacticalMissionClass(const char* path) {
  CurrentCampaign().TEMissionType = TEType::none;
  CurrentCampaign().TEFlags = 0;
  fileName_ = path != nullptr ? path : "";
  Load(fileName_.c_str());
}

TacticalMissionClass::TacticalMissionClass() : newGame_(1) {
  CurrentCampaign().TEMissionType = TEType::engagement;
  CurrentCampaign().TEFlags = 0;
}

TacticalMissionClass::~TacticalMissionClass() {
  DeleteAllVictoryConditions();
  // Deleting a mission that is not the loaded one leaves the pointer alone.
  if (TheTacticalMission == this) TheTacticalMission = nullptr;
}

void TacticalMissionClass::Load(const char* path) {
  if (path == nullptr) return;
  // The constructor passes fileName_'s own buffer; the comparison avoids assigning the string to
  // itself. The new name stays even when reading fails.
  if (fileName_ != path) fileName_ = path;
  std::string text;
  if (!ReadTEData(path, &text)) {
    LogPrint(LogCat::campaign, LogLevel::warn, "Cannot open a file we just decided existed\n");
    return;
  }
  ParseTEFile(text);
}

// The pointer refers to a buffer of the calling thread and holds until that thread's next call.
// "camp/a.b.tac" gives "a.b": the folder goes first, so a dot in it cannot cut the name.
const char* TacticalMissionClass::GetMissionName() const {
  static thread_local std::string name;
  if (fileName_.empty()) return kDefaultMissionName;
  const size_t slash = fileName_.find_last_of("\\/");
  name = slash == std::string::npos ? fileName_ : fileName_.substr(slash + 1);
  const size_t dot = name.find_last_of('.');
  if (dot != std::string::npos) name.resize(dot);
  return name.c_str();
}

int TacticalMissionClass::GetType() const { return CurrentCampaign().TEMissionType; }
void TacticalMissionClass::SetType(int type) { CurrentCampaign().TEMissionType = type; }
void TacticalMissionClass::SetFlags(uint32_t bits) { CurrentCampaign().TEFlags |= static_cast<int32_t>(bits); }
void TacticalMissionClass::ClearFlags(uint32_t bits) { CurrentCampaign().TEFlags &= ~static_cast<int32_t>(bits); }

const char* TacticalMissionClass::GetTeamName(int team) const {
  return ValidTeam(team) ? teamNames_[Slot(team)].c_str() : "";
}
void TacticalMissionClass::SetTeamName(int team, const char* name) {
  if (ValidTeam(team)) teamNames_[Slot(team)] = name != nullptr ? name : "";
}
uint8_t TacticalMissionClass::GetTeamFlag(int team) const { return ValidTeam(team) ? teamFlags_[Slot(team)] : 0; }
void TacticalMissionClass::SetTeamFlag(int team, uint8_t flag) {
  if (ValidTeam(team)) teamFlags_[Slot(team)] = flag;
}
int TacticalMissionClass::GetTeamAircraft(int team) const { return ValidTeam(team) ? teamAircraft_[Slot(team)] : 0; }
void TacticalMissionClass::SetTeamAircraft(int team, int count) {
  if (ValidTeam(team)) teamAircraft_[Slot(team)] = count;
}
int TacticalMissionClass::GetTeamPlayableAircraft(int team) const {
  return ValidTeam(team) ? teamPlayableAircraft_[Slot(team)] : 0;
}
void TacticalMissionClass::SetTeamPlayableAircraft(int team, int count) {
  if (ValidTeam(team)) teamPlayableAircraft_[Slot(team)] = count;
}
int TacticalMissionClass::GetTeamPlayers(int team) const { return ValidTeam(team) ? teamPlayers_[Slot(team)] : 0; }
void TacticalMissionClass::SetTeamPlayers(int team, int count) {
  if (ValidTeam(team)) teamPlayers_[Slot(team)] = count;
}
int TacticalMissionClass::GetTeamPoints(int team) const { return ValidTeam(team) ? teamPoints_[Slot(team)] : 0; }

// The mission has a single cursor, so a second walk disturbs the first. A caller that needs an
// undisturbed walk holds VictoryLock from here to the last step.
VictoryConditionClass* TacticalMissionClass::GetFirstVictoryCondition() {
  const VictoryLock hold;
  cursor_ = conditions_;
  return cursor_;
}

VictoryConditionClass* TacticalMissionClass::GetNextVictoryCondition() {
  const VictoryLock hold;
  if (cursor_ == nullptr) return nullptr;
  cursor_ = cursor_->Next();
  return cursor_;
}

// The loop ends only because deleting a condition moves conditions_ on; nothing here advances it.
// The cursor is cleared so that it does not point to a deleted condition.
void TacticalMissionClass::DeleteAllVictoryConditions() {
  const VictoryLock hold;
  while (conditions_ != nullptr) delete conditions_;
  cursor_ = nullptr;
}

bool IsTrainingMission() { return TheTacticalMission != nullptr && TheTacticalMission->GetType() == TEType::training; }

std::string& TEMissionName() {
  static std::string name;
  return name;
}
