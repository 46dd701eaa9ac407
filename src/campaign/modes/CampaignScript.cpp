/*
 * Runs the main part of a scenario's campaign script against the live campaign.
 * EvaluateCampaignScript decides whether this machine runs it, RunCampaignScript loads the text,
 * and RunCampaignScriptText walks the lines, keeping a stack of truth values for nested "#IF"
 * blocks. Condition lines look up a test in kConditions and the other lines an action in kActions,
 * both by the first keyword that matches the start of the line. Conditions read teams, objectives,
 * the clock and the event table; actions change them or send messages. The event table must be
 * filled beforehand, or events read as unplayed and "#DO_EVENT" does nothing.
 */
#include "campaign/modes/CampaignScript.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "app/DisplayConfig.h"
#include "app/GameFlowMessages.h"
#include "app/PlayerOptions.h"
#include "app/log/LogFile.h"
#include "campaign/core/CampaignCore.h"
#include "campaign/entities/CampBase.h"
#include "campaign/entities/CampListWalk.h"
#include "campaign/entities/CampaignLists.h"
#include "campaign/entities/Find.h"
#include "campaign/modes/CampaignEvents.h"
#include "campaign/modes/ScriptLineReader.h"
#include "campaign/planning/GroundTaskingManager.h"
#include "campaign/planning/PrimaryObjectiveData.h"
#include "campaign/teams/Team.h"
#include "campaign/teams/TeamBonus.h"
#include "campaign/teams/TeamRelations.h"
#include "platform/Rand.h"
#include "platform/desktop/GameWindow.h"
#include "resmgr/CampFile.h"
#include "vortlib/entities/LocalSession.h"
#include "vortlib/entities/VortanLists.h"
#include "vortlib/entities/VortanSessionEntity.h"
#include "vortlib/messages/base/MessageTargets.h"
#include "vortlib/messages/base/VortanSendMessage.h"
#include "vortlib/messages/game/MenuMessages.h"

namespace {

// Level 0 is the script outside any "#IF", which leaves room for nine nested blocks.
constexpr int kMaxStack = 10;
constexpr CampaignTime kHour = 3600000;

using Words = std::vector<std::string>;

// A keyword and the characters of a line it is compared with.
struct Keyword {
  const char* word;
  // May be shorter than the word, which then matches on its first characters alone, but must not
  // be longer, because the comparison reads this many characters from the word.
  size_t length;
};
bool Matches(const std::string& line, const Keyword& keyword) {
  // There is no check that the keyword ends here, so a longer word with the same beginning matches
  // too. A line shorter than the length does not match.
  return line.compare(0, keyword.length, keyword.word, keyword.length) == 0;
}

int LocalTeam() {
  VortanSessionEntity* session = LocalSession();
  return session != nullptr ? session->GetTeam() : 0;
}
// "F" the local team, any other letter its enemy.
int ChosenTeam(char letter) { return letter == 'F' ? LocalTeam() : GetEnemyTeam(LocalTeam()); }

// The team object a script number names; null (logged) outside 0..7 or without an object.
TeamClass* ScriptTeam(int team, const std::string& line) {
  TeamClass* object = team >= 0 && team < kNumTeams ? GetTeamObject(team) : nullptr;
  if (object == nullptr) {
    LogPrint(LogCat::campaign, LogLevel::warn, "CampEvent: no team %d: %s\n", team, line.c_str());
  }
  return object;
}

// Both directions include the limit: a value of 60 passes "G" with 60 and also "L" with 60. Any
// letter other than "G" means at most.
bool Compare(char letter, int value, int n) { return letter == 'G' ? value >= n : value <= n; }

// The objective or unit of a campaign id; null for 0 or an id that names nothing.
CampBaseClass* ByCampId(int id) {
  // The range is checked before the cast, which would otherwise turn 65537 into id 1.
  if (id <= 0 || id > 0xFFFF) return nullptr;
  return FindCampEntityByCampId(static_cast<uint16_t>(id));
}

PrimaryObjectiveData* RecordOf(int campId) {
  CampBaseClass* objective = ByCampId(campId);
  // A unit's id gives null, as does an objective without a primary objective record, so callers
  // need just one test.
  return objective != nullptr && objective->IsObjective() ? FindPrimaryObjectiveData(objective) : nullptr;
}

// "#IF_CONTROLLED" and "#IF_CONTR_ALLIES": words[0] the team, words[1] "A" for all, then the ids.
bool Controlled(const Words& words, const std::string& line, bool allies) {
  const int team = ScriptNumber(words, 0);
  if (ScriptTeam(team, line) == nullptr) return false;
  const bool all = ScriptLetter(words, 1) == 'A';
  // An allied owner counts only when allies is set, going by the relation of the named team
  // towards the owner.
  auto counts = [&](int owner) { return owner == team || (allies && GetRelations(team, owner) == Relation::allied); };
  for (size_t i = 2; i < words.size(); ++i) {
    const int id = ScriptNumber(words, i);
    // A 0 ends the list: ids written after it are not looked at.
    if (id == 0) break;
    CampBaseClass* objective = ByCampId(id);
    // An id that names nothing is passed over and counts neither for nor against.
    if (objective == nullptr) continue;
    const bool ours = counts(objective->GetTeam());
    if (all && !ours) return false;
    if (!all && ours) return true;
  }
  // Reached when no objective settled the matter: for "A" none was in other hands, otherwise none
  // was ours. A list with no known objective is thus true for "A" and false without it.
  return all;
}

int Strength(const TeamClass& team, char kind) {
  const TeamStatistics& s = team.Data().statistics;
  switch (kind) {
    case 'A': return s.aircraft;
    case 'G': return s.groundVehicles;
    case 'N': return s.navalVehicles;
    // Any other letter adds aircraft and ground vehicles together; naval vehicles are left out.
    default: return s.aircraft + s.groundVehicles;
  }
}

bool ForceRatio(const Words& w, const std::string& line) {
  const TeamClass* first = ScriptTeam(ScriptNumber(w, 1), line);
  const TeamClass* second = ScriptTeam(ScriptNumber(w, 2), line);
  if (first == nullptr || second == nullptr) return false;
  const int against = Strength(*second, ScriptLetter(w, 0));
  // Guards the division below; a team with nothing to compare makes the condition false whichever
  // way it is asked.
  if (against == 0) {
    LogPrint(LogCat::campaign, LogLevel::notice, "CampEvent: team %d has no strength to compare with: %s\n",
             ScriptNumber(w, 2), line.c_str());
    return false;
  }
  // The ratio is in whole tenths, rounded down: 300 against 200 gives 15, and 199 against 100
  // gives 19. The script's limit must be written in tenths too.
  const int ratio = 10 * Strength(*first, ScriptLetter(w, 0)) / against;
  const char letter = ScriptLetter(w, 3);
  if (letter == 'G') return ratio >= ScriptNumber(w, 4);
  if (letter == 'L') return ratio <= ScriptNumber(w, 4);
  // Unlike Compare, a letter other than "G" or "L" is false here.
  return false;
}

int CountPrimariesOf(int team) {
  int count = 0;
  ForEachCampEntityIn(POList, [&](CampBaseClass* objective) {
    // Only the team's own primaries count, not those of its allies.
    if (objective->GetTeam() == team) ++count;
  });
  return count;
}

using Condition = bool (*)(const Words& w, const std::string& line);

struct ConditionRow {
  Keyword keyword;
  Condition test;
};

// The first matching row is used, so a keyword that begins another one would have to stand after
// it. The tests capture nothing, which is what lets the lambdas be stored as plain function
// pointers.
const ConditionRow kConditions[] = {
    {{"#IF_EVENT_PLAYED", 16}, [](const Words& w, const std::string&) { return EventPlayed(ScriptNumber(w, 0)); }},
    {{"#IF_MAIN_TARGET", 15},
     [](const Words& w, const std::string&) {
       const TeamClass* team = GetTeamObject(ChosenTeam(ScriptLetter(w, 0)));
       const auto* manager = team != nullptr ? static_cast<const GroundTaskingManagerClass*>(team->GroundManager) : nullptr;
       // A team that does not exist or has no ground manager makes the condition false.
       return manager != nullptr && manager->bestObjective == ScriptNumber(w, 1);
     }},
    {{"#IF_TROOPS_COMMITTED", 20},
     [](const Words& w, const std::string&) {
       const int team = ChosenTeam(ScriptLetter(w, 0));
       const PrimaryObjectiveData* record = RecordOf(ScriptNumber(w, 1));
       // The team is checked before it is used as an index, because ChosenTeam's result has not
       // been through ScriptTeam.
       return record != nullptr && team >= 0 && team < kNumTeams && record->assignedStrength[static_cast<size_t>(team)] > 0;
     }},
    {{"#IF_CONTROLLED", 14}, [](const Words& w, const std::string& line) { return Controlled(w, line, false); }},
    {{"#IF_CONTR_ALLIES", 16}, [](const Words& w, const std::string& line) { return Controlled(w, line, true); }},
    {{"#IF_INITIATIVE", 14},
     [](const Words& w, const std::string& line) {
       // Only the first character is read, as a digit: "3" is team 3, while "12" would be team 1.
       // A missing word becomes -1, which ScriptTeam refuses and logs.
       const int team = w.empty() || w[0].empty() ? -1 : w[0][0] - '0';
       const TeamClass* object = ScriptTeam(team, line);
       return object != nullptr && Compare(ScriptLetter(w, 1), object->Data().initiative, ScriptNumber(w, 2));
     }},
    {{"#IF_SUPPLY", 10},
     [](const Words& w, const std::string& line) {
       const int team = w.empty() || w[0].empty() ? -1 : w[0][0] - '0';
       const TeamClass* object = ScriptTeam(team, line);
       return object != nullptr &&
              Compare(ScriptLetter(w, 1), object->Data().statistics.supplyPercent, ScriptNumber(w, 2));
     }},
    {{"#IF_PLAYER_DIFFICULTY", 21},
     [](const Words& w, const std::string&) {
       return Compare(ScriptLetter(w, 0), gPlayerOptions.CampaignLevels[5], ScriptNumber(w, 1));
     }},
    {{"#IF_PRI_CONTROLLED_LT", 21},
     [](const Words& w, const std::string&) {
       // Strictly fewer: with a limit of 5, holding exactly 5 primaries is false.
       return CountPrimariesOf(ChosenTeam(ScriptLetter(w, 0))) < ScriptNumber(w, 1);
     }},
    {{"#IF_ON_OFFENSIVE", 16},
     [](const Words& w, const std::string& line) {
       const TeamClass* team = ScriptTeam(ScriptNumber(w, 0), line);
       const uint8_t type = team != nullptr ? team->Data().groundAction.type : 0;
       return type == GroundAction::offensive || type == GroundAction::fullOffensive;
     }},
    {{"#IF_FORCE_RATIO", 15}, &ForceRatio},
    {{"#IF_BORDOM_HOURS", 16},
     [](const Words& w, const std::string&) {
       const CampaignCore& campaign = CurrentCampaign();
       const CampaignTime idle = campaign.CurrentTime.load() - campaign.BoredomTimer;
       // Idle time is cut to whole hours and must exceed the number: with 6, an idle time of 6 h
       // 59 min is false and 7 h is true. The wider type keeps a negative script number negative
       // in the comparison.
       return static_cast<long long>(ScriptNumber(w, 0)) < static_cast<long long>(idle / kHour);
     }},
    {{"#IF_CAMPAIGN_DAY", 16},
     [](const Words& w, const std::string&) {
       return Compare(ScriptLetter(w, 0), CurrentCampaign().GetCampaignDay(), ScriptNumber(w, 1));
     }},
    {{"#IF_REINFORCEMENT", 16},
     [](const Words& w, const std::string& line) {
       const TeamClass* team = ScriptTeam(ScriptNumber(w, 0), line);
       return team != nullptr && Compare(ScriptLetter(w, 1), team->Data().reinforcement, ScriptNumber(w, 2));
     }},
    {{"#IF_RANDOM_CHANCE", 16},
     [](const Words& w, const std::string&) { return platform::Rand() % 100 < ScriptNumber(w, 0); }},
};

bool EvaluateCondition(const std::string& line) {
  const Words words = ScriptArguments(line);
  for (const ConditionRow& row : kConditions) {
    if (Matches(line, row.keyword)) return row.test(words, line);
  }
  // An unknown condition is false without a log entry, so its "#ELSE" part runs if the enclosing
  // block does.
  return false;
}

// ----- Actions -----

void SendCampEventData(uint32_t kind, int value) {
  VuTargetEntity* game = LocalGameTarget();
  // Without a game to address, the message is dropped quietly.
  if (game == nullptr) return;
  auto* message = new CampEventDataMsg(vuLocalSession, game, true);
  message->kind = kind;
  message->value16 = static_cast<uint16_t>(value);
  VortanSendMessage(message, true);
}

// With 3 events, 1 and 2 pass. Event 0 is left out, so the main part cannot set or reset it; the
// first section's lines do not go through this test.
bool ValidScriptEvent(int event) { return event > 0 && event < TotalScriptEvents(); }

void ChangeRelations(const Words& w, const std::string& line) {
  const int a = ScriptNumber(w, 0), b = ScriptNumber(w, 1), relation = ScriptNumber(w, 2);
  TeamClass* first = ScriptTeam(a, line);
  // Both teams are checked before anything changes, so a bad number in either place leaves the
  // relations as they were.
  if (first == nullptr || ScriptTeam(b, line) == nullptr) return;
  SetRelations(a, b, static_cast<int16_t>(relation));
  // Only an alliance goes further: the transfer is made and the first team loses its active flag,
  // its other flags staying as they are.
  if (relation != Relation::allied) return;
  TransferCountryToTeam(a, b);
  first->SetFlags(static_cast<uint16_t>(first->GetFlags() & ~TeamFlag::active));
}

void EndGame(int state) {
  // The event message goes out only when the state differs from the campaign's current one, while
  // the window message below is posted each time the action runs.
  if (state != CurrentCampaign().EndGameState) SendCampEventData(CampEventDataKind::campaignEnd, state);
  platform::PostMessage(GameWindowHandle(), GameFlow::kStoreMenuByte, static_cast<uintptr_t>(state), 1);
}

void SetMinimumSupplies(const Words& w, const std::string& line) {
  TeamClass* team = ScriptTeam(ScriptNumber(w, 0), line);
  if (team == nullptr) return;
  const TeamData& data = team->Data();
  // Reserves are only ever raised: a reserve of 40 with a minimum of 60 becomes 60, and one of 80
  // stays 80.
  team->SetSupplyReserve(std::max<int>(data.supplyReserve, ScriptNumber(w, 1)));
  team->SetFuelReserve(std::max<int>(data.fuelReserve, ScriptNumber(w, 2)));
  team->SetReplacementReserve(std::max<int>(data.replacementReserve, ScriptNumber(w, 3)));
}

void SetPakPriority(const Words& w, const std::string& line) {
  const int team = ScriptNumber(w, 0);
  if (ScriptTeam(team, line) == nullptr) return;
  PrimaryObjectiveData* record = RecordOf(ScriptNumber(w, 1));
  if (record == nullptr) return;
  const auto priority = static_cast<int16_t>(ScriptNumber(w, 2));
  // ScriptTeam has already limited the team to 0..7, so it can be used as an index here.
  record->groundPriority[static_cast<size_t>(team)] = priority;
  record->airPriority[static_cast<size_t>(team)] = priority;
  // The flag belongs to the whole record, not to one team's priorities.
  record->poFlags |= PrimaryObjectiveData::kFixedRatings;
}

using Action = void (*)(const Words& w, const std::string& line);

struct ActionRow {
  Keyword keyword;
  Action act;
};

// Gives known keywords that need no work here a row of their own, so DoAction does not log them as
// unrecognized.
void Nothing(const Words&, const std::string&) {}

// Order matters: "#SET" begins several other keywords and must stay last, or it would swallow
// "#SET_PAK_PRIORITY" and the like. It also catches "#SET_EVENT" in the main part, which therefore
// does nothing there.
const ActionRow kActions[] = {
    {{"#PLAY_MOVIE", 11},
     [](const Words& w, const std::string&) { SendCampEventData(CampEventDataKind::eventText, ScriptNumber(w, 0)); }},
    {{"#CHANGE_RELATIONS", 17}, &ChangeRelations},
    {{"#DO_EVENT", 9},
     [](const Words& w, const std::string&) {
       if (ValidScriptEvent(ScriptNumber(w, 0))) HadCampEvent(ScriptNumber(w, 0));
     }},
    {{"#SHIFT_INITIATIVE", 16},
     [](const Words& w, const std::string& line) {
       const int from = ScriptNumber(w, 0), to = ScriptNumber(w, 1);
       // Checking both numbers first means the transfer is made between two existing teams or not
       // at all.
       if (ScriptTeam(from, line) != nullptr && ScriptTeam(to, line) != nullptr) {
         TransferInitiative(from, to, ScriptNumber(w, 2));
       }
     }},
    {{"#RESET_EVENT", 12},
     [](const Words& w, const std::string&) {
       if (ValidScriptEvent(ScriptNumber(w, 0))) SetEventPlayed(ScriptNumber(w, 0), 0);
     }},
    {{"#END_GAME", 9}, [](const Words& w, const std::string&) { EndGame(ScriptNumber(w, 0)); }},
    {{"#CHANGE_PRIORITIES", 18}, &Nothing},
    {{"#SET_MINIMUM_SUPPLIES", 18}, &SetMinimumSupplies},
    {{"#SET_PAK_PRIORITY", 17}, &SetPakPriority},
    {{"#SET_TEMPO", 10}, &Nothing},
    {{"#TOTAL_EVENTS", 13}, &Nothing},
    {{"#SET", 4}, &Nothing},
};

void DoAction(const std::string& line) {
  // Compared as a whole line, unlike the table's keywords. It restarts the idle time that
  // "#IF_BORDOM_HOURS" measures.
  if (line == "#RESET_BORDOM_TIMEOUT") {
    CampaignCore& campaign = CurrentCampaign();
    campaign.BoredomTimer = campaign.CurrentTime.load();
    return;
  }
  // A further "#ENDINIT" in the main part is passed over without a warning.
  if (line == "#ENDINIT") return;
  const Words words = ScriptArguments(line);
  for (const ActionRow& row : kActions) {
    // The first match ends the search, so a line sets off one action at most.
    if (Matches(line, row.keyword)) return row.act(words, line);
  }
  LogPrint(LogCat::campaign, LogLevel::warn, "CampEvent: Unrecognized token: %s\n", line.c_str());
}

}  // namespace

int RunCampaignScriptText(const std::string& text) {
  ScriptLineReader reader(text);
  std::string line;
  reader.SkipRawLine();  // the file's first line is the script's own
  // Each entry already includes the levels around it, so the entry at the current depth alone
  // tells whether a line runs.
  std::array<bool, kMaxStack> truth{};
  truth[0] = true;
  int depth = 0;
  bool body = false;
  while (reader.Next(&line)) {
    // Ends the run wherever it stands, even before "#ENDINIT".
    if (line == "#ENDSCRIPT") break;
    if (!body) {
      // Lines up to and including "#ENDINIT" are skipped; ApplyScriptInitEvents and
      // ParseScriptSettings handle that section.
      body = line == "#ENDINIT";
      continue;
    }
    if (line.rfind("#IF", 0) == 0) {
      // The tenth nested "#IF" would be written past the end of the array. The run stops there,
      // but actions already carried out stay in effect.
      if (++depth > kMaxStack - 1) {
        LogPrint(LogCat::campaign, LogLevel::anytime, "Brief Reading Error - stack overflow. Max stacks = %d", kMaxStack);
        return 0;
      }
      const size_t level = static_cast<size_t>(depth);
      // Inside a skipped block the condition is not evaluated at all, so it logs no warnings and
      // draws no random number.
      truth[level] = truth[level - 1] && EvaluateCondition(line);
    } else if (line == "#ELSE") {
      // Turned over only when the enclosing block runs; otherwise the "#ELSE" of an inner block
      // would start running inside a skipped one. The depth test also keeps a stray "#ELSE" from
      // reading index -1.
      if (depth >= 1 && truth[static_cast<size_t>(depth - 1)]) truth[static_cast<size_t>(depth)] = !truth[static_cast<size_t>(depth)];
    } else if (line == "#ENDIF") {
      if (depth > 0) {
        // The entry left behind needs no reset, as the next "#IF" at that level writes it before
        // it is read.
        --depth;
      } else {
        LogPrint(LogCat::campaign, LogLevel::anytime, "Script Reading Error - unmatched #ENDIF");
      }
    } else if (truth[static_cast<size_t>(depth)]) {
      DoAction(line);
    }
  }
  // An "#IF" still open at the end is not an error; only a stack overflow gives 0.
  return 1;
}

int RunCampaignScript(const char* scenario) {
  const CampFileBytes bytes = ReadCampFile(scenario, "tri");
  if (!bytes) return 0;
  return RunCampaignScriptText(std::string(bytes.data.get(), bytes.size));
}

void EvaluateCampaignScript(const char* scenario) {
  VortanSessionEntity* session = LocalSession();
  // The script runs only where the game is local, so a joined machine does not repeat its actions
  // and learns of event changes by message. The null test must come first, because the session's
  // team is read in the same condition.
  if (session == nullptr || !LocalGameIsLocal() || session->GetTeam() == 255) return;
  RunCampaignScript(scenario);
}
