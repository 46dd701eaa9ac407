#pragma once
// The tactical engagement: a campaign saved as a ".tac" or ".trn" archive with one more entry,
// the "te" file, which says what kind of engagement it is, which teams take part and what each
// must achieve. TheTacticalMission (null when none is loaded) holds that file's content and the
// victory conditions (VictoryCondition.h) evaluated while the engagement runs.
//
// The te file is text; a line beginning with ":" chooses a section (case-insensitive), the lines
// after it are the section's data; unknown sections are passed over:
//
//   :Type
//   Engagement                        Training, Engagement, Single or Load
//   :Victory
//   1 1 12 0 5 1 -1 0 10              team type campId flags id.num id.creator feature argument points
//   :Flags
//   4
//   :Required
//   20
//   :Teams
//   2
//   :Team
//   1 12 4                            team aircraft playable-aircraft; the team of the lines below
//   :TeamName
//   Blue
//   :TeamFlag
//   3
//
// Lines longer than 999 characters are skipped whole; a ":Team" outside 0..7 makes the
// ":TeamName" and ":TeamFlag" lines after it ignored (both logged). With g_bLoadPreVCFixTE set,
// victory lines have the older seven numbers: team type id.num id.creator feature argument points.
//
// Threads: the menus, the campaign thread and the message handlers share the mission; its
// condition list is guarded by "vc_critical", the rest is set up before the engagement runs.
#include <array>
#include <cstdint>
#include <string>

#include "campaign/modes/VictoryCondition.h"

namespace TEType {
enum : int { none = 0, engagement = 1, single = 2, training = 3 };
}

class TacticalMissionClass {
 public:
  static constexpr int kTeams = 8;
  static constexpr size_t kMaxLine = 999;

  // From the file: type and flags 0, then Load(path).
  explicit TacticalMissionClass(const char* path);
  // A new engagement, or one being joined: type 1, new game, no file.
  TacticalMissionClass();
  ~TacticalMissionClass();
  TacticalMissionClass(const TacticalMissionClass&) = delete;
  TacticalMissionClass& operator=(const TacticalMissionClass&) = delete;

  // Reads and parses the te data of the path (which becomes the file name).
  void Load(const char* path);
  // The file name without folder and extension (the default mission name without a file).
  const char* GetMissionName() const;
  const std::string& GetFileName() const { return fileName_; }
  bool IsNewGame() const { return newGame_ != 0; }

  int GetType() const;
  void SetType(int type);
  void SetFlags(uint32_t bits);
  void ClearFlags(uint32_t bits);

  // Team values, team 0..7 (others read as empty or 0 and are not stored).
  const char* GetTeamName(int team) const;
  void SetTeamName(int team, const char* name);
  uint8_t GetTeamFlag(int team) const;
  void SetTeamFlag(int team, uint8_t flag);
  int GetTeamAircraft(int team) const;
  void SetTeamAircraft(int team, int count);
  int GetTeamPlayableAircraft(int team) const;
  void SetTeamPlayableAircraft(int team, int count);
  int GetTeamPlayers(int team) const;
  void SetTeamPlayers(int team, int count);
  int GetTeamPoints(int team) const;
  int GetNumberOfTeams() const { return numberOfTeams_; }
  void SetNumberOfTeams(int count) { numberOfTeams_ = count; }
  int GetPlayerTeam() const { return playerTeam_; }
  void SetPlayerTeam(int team) { playerTeam_ = team; }
  int GetScreenFlag() const { return screenFlag_; }
  void SetScreenFlag(int flag) { screenFlag_ = flag; }
  int GetPointsRequired() const { return pointsRequired_; }
  void SetPointsRequired(int points) { pointsRequired_ = points; }
  int IsGameOver() const { return gameOver_; }

  // A cursor over the conditions, each step under the lock; Next needs a cursor.
  VictoryConditionClass* GetFirstVictoryCondition();
  VictoryConditionClass* GetNextVictoryCondition();
  // Every condition deleted.
  void DeleteAllVictoryConditions();
  // The editor changed the condition list since the mission was made or loaded.
  void MarkVictoryListEdited() { victoryListEdited_ = true; }
  bool IsVictoryListEdited() const { return victoryListEdited_; }

  // The te file's text parsed into the mission (TacticalEngagementFile.cpp).
  void ParseTEFile(const std::string& text);
  // The te file's text of the mission for the teams of the mask (bit t: team t exists); teams 1..7
  // get their own sections. The no-argument form takes the team objects that exist, naming an
  // unnamed team after its object and counting its aircraft and playable aircraft
  // (TeamAircraftCount.h).
  std::string EncodeTEFile(uint8_t teamMask) const;
  std::string EncodeTEFile();

  // Evaluation (TacticalMissionVictory.cpp). A kill of the campaign id for the type 4 conditions;
  // each open condition checked; the points of the achieved ones summed per team; whether the
  // game is over (and from then on it is); the result 0..7 for the player's team.
  void RegisterUnitKill(uint16_t campId);
  void CheckVictoryConditions();
  void TallyTeamPoints();
  int CheckGameOver();
  int GetTEResult();

 private:
  friend class VictoryConditionClass;
  void AddParsedCondition(const std::string& line);
  bool CheckCondition(VictoryConditionClass& condition);
  void EndGame();

  std::string fileName_;
  int spare_ = 0;
  int newGame_ = 0;
  int numberOfTeams_ = 0;
  std::array<std::string, kTeams> teamNames_{};
  std::array<uint8_t, kTeams> teamFlags_{};
  std::array<int, kTeams> teamAircraft_{};
  std::array<int, kTeams> teamPlayers_{};
  std::array<int, kTeams> teamPlayableAircraft_{};
  VictoryConditionClass* conditions_ = nullptr;
  VictoryConditionClass* cursor_ = nullptr;
  int playerTeam_ = 1;
  std::array<int, kTeams> teamPoints_{};
  int screenFlag_ = 1;
  int pointsRequired_ = 0;
  int gameOver_ = 0;
  bool victoryListEdited_ = false;
};

// The loaded engagement; null when none is.
extern TacticalMissionClass* TheTacticalMission;

// The te data of a path: from a ".tac" or ".trn" archive the first entry with the "te" extension,
// raw; any other path read whole. False (logged) when nothing can be read or the archive's
// directory does not fit the file.
bool ReadTEData(const char* path, std::string* text);

// The te entry of the loaded mission written as "<name>.te" through the campaign files (the
// archive being written, when one is), and the mission's file name put in the game-name buffer
// (ProgramState's gameName); false when it cannot be opened.
bool SaveTEFile(const char* name);
// The second name buffer the screens hand to the game loader: the mission's name.
std::string& TEMissionName();

// True when an engagement is loaded and it is a training mission.
bool IsTrainingMission();
// The wrappers the game calls: a kill of a unit; the evaluation (game over, else checked,
// tallied and tested); the result's text entry offset (0 without a mission; entry 1150 + result).
void TERegisterKill(uint16_t campId);
int TEEvaluate();
int GetTEResultText();
// The campaign cycle's check of the loaded engagement.
void CheckTacticalVictoryConditions();

// The join data's victory-condition block: the mission's points required and its conditions, and
// a joining machine's replacement of its own list by the host's.
struct VictoryConditions;
bool GetVictoryConditions(VictoryConditions* out);
void ReplaceVictoryConditions(const VictoryConditions& conditions);
// The victory-condition message's status of condition n on a machine that did not send it.
void SetVictoryConditionStatus(int number, int achieved);
