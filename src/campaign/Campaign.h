#pragma once
// The campaign object, TheCampaign: on top of what every part reads of it (its core: the clock,
// the flags word, the names, the theater's size and the map grids, CampaignCore.h) the day
// numbering, the bullseye, the event lists, the aircraft classes that may be flown, the squadron
// records, the tactical engagement's values and the save identifiers.
//
// Threads: as for the core; everything else is changed under "campCritical" or while the
// campaign thread is paused (CampaignThread.h).
#include <array>
#include <atomic>
#include <cstdio>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "campaign/core/CampaignCore.h"
#include "vu/base/VU_ID.h"

class CampEventMsg;
class MissionEvaluationClass;
class VuEntity;
class VuGameEntity;
class VuThread;

// One campaign event: a news line at a place and time.
struct CampaignEvent {
  int16_t x = 0, y = 0;
  CampaignTime time = 0;
  uint8_t flags = 0;  // bit 0: priority
  uint8_t team = 0;
  std::string text;
};

// A squadron as the squadron lists show it (68 bytes in the campaign state).
struct SquadronRecord {
  float x = 0.0f, y = 0.0f;
  VU_ID id;
  int16_t classIndex = 0;
  int16_t value18 = -1;
  int16_t airbaseClassValue = 0;
  int16_t value22 = 0;
  uint8_t queryByte = 0;
  uint8_t vehicles = 0;
  uint8_t country = 0;
  std::string airbaseName;  // up to 39 characters
};

// One team of a tactical engagement as its screens set it up.
struct TETeamRecord {
  std::array<uint8_t, 2> flags{};
  std::string name;  // up to 19 characters
  std::array<uint8_t, 200> block{};
};

class CampaignClass : public CampaignCore {
 public:
  static constexpr uint16_t kAllAircraftValid = 47386;  // a valid-aircraft count that admits every class
  static constexpr size_t kNameLength = 40;             // the campaign's name fields, terminator included

  CampaignClass();
  ~CampaignClass() override;

  // Bullseye, in grid cells; GetBullseyeFeet gives the cell centre as sim coordinates (north from
  // the y cell, east from the x cell).
  void GetBullseye(int16_t* x, int16_t* y) const;
  void GetBullseyeFeet(float* north, float* east) const;
  void SetBullseye(uint8_t nameIndex, int16_t x, int16_t y);
  int BearingToBullseye(float north, float east) const;  // whole degrees
  int RangeToBullseye(float north, float east) const;    // whole feet
  void ChooseBullseye();

  // Whether aircraft of the class may be flown in this campaign.
  bool IsValidAircraftClass(int16_t classIndex) const;
  // The squadron lists' record may be flown: false beyond the records and for an ownerless
  // record (owner 255) unless every class is allowed.
  bool IsFlyableSquadronRecord(size_t index) const;

  void Reset();
  void FreeEventLists();
  // The event at the head of its list (the priority list for flag bit 0), unless its text is that
  // of the list's newest event; the list is then cut to the AI inputs' StandardEventqueueLength or
  // PriorityEventqueueLength. 1 when added, 0 when dropped (CampaignEvents.cpp).
  int AddCampaignEvent(CampaignEvent event);
  void FreeAll();

  // Asks the campaign thread to pause and returns once it has (true), at once when it already is
  // or the caller is the campaign thread itself; false, with a log line, when the caller holds
  // "campCritical", which the campaign thread may be waiting for. ResumeCampaign lets it run again.
  bool SuspendCampaign();
  void ResumeCampaign();
  // Starts the campaign thread; 0.
  int StartCampaignThread();

  // Loading and saving (CampaignSave.cpp). Each runs with the campaign thread paused and under
  // "campCritical".
  // Reads only the state of the saved game (its "cmp" and "ValidAC" entries); 1 on success, 0 when
  // a game is loaded, the archive or its state is missing or the state is damaged (logged).
  int LoadCampaign(int gameType, const std::string& name);
  // Loads a whole game of the type from its archive; 1 on success.
  int LoadScenarioData(int gameType, const std::string& name);
  // The game's own entries after the theater is set up: teams, objectives, pilots, units, events,
  // persistent objects. False (the player told which) when one that is there does not read.
  bool ReadGameEntries(const std::string& name, int version);
  // Prepares an empty game of the type (a new game entity unless `game` is of that type); 0 when
  // the theater cannot be opened.
  int SetupNewGame(int gameType, VuGameEntity* game);
  // The state as the "cmp" entry holds it after N: S, then the compressed block. Empty when the
  // block cannot be written.
  std::vector<uint8_t> EncodeState();
  // Takes the state from bytes that start at S (`size` bytes available; `source` names them in
  // the log). The bytes used, or -1 (logged, the state unchanged) when S, a count or a text
  // length does not fit the block.
  long DecodeState(const uint8_t* data, size_t size, const char* source);
  // The expanded block's size as EncodeState would write it now.
  size_t GetStateSize() const;
  // Writes N and the encoded state to the file; N, 0 when nothing was written.
  int WriteState(FILE* file);
  // One record per live squadron of "AllAirList".
  void BuildSquadronRecords();
  // The "ValidAC" entry of the name; a missing entry leaves the list as it is. 1 when read.
  int ReadValidAircraft(const char* name);
  // Frees what LoadCampaign read, when it did.
  void FreeStateData();
  // Joining (CampaignJoin.h). JoinRemoteGame asks the game's owner for its campaign state (1 when
  // the request went out; the game already loaded only posts the state's progress again);
  // RequestJoinData does so for the comms manager's target game.
  int JoinRemoteGame(VuGameEntity* game);
  int RequestJoinData();
  // Once the state is in: reads the scenario's files named by the state and asks the owner for
  // the live data of the kind (a game owned here is loaded instead); true when asked. A scenario
  // name that is not a plain file name fails the join (logged).
  bool RequestRemoteGameData(int kind, VuGameEntity* game);
  int RequestCampaignData(int kind);
  // A part of the join data arrived: with no part left the game is marked loaded and, while the
  // menus run, 1040 is posted (wParam 1 for a remote game).
  void GotJoinData();
  void RebuildGridMap(int kind) override;
  int32_t GetTEStartTime() const override { return TEStartTime; }
  int CountStatisticsUpdate() override;
  // Saves the running game under the name; save type 0 normal, 1 full (the scenario's own files
  // too), 2 instant action (the state alone). 1 when saved.
  int SaveCampaign(int gameType, const std::string& name, int saveType);
  // The "cmp" entry, and every entry of a save of the type in its order; false (the player told
  // which entry) as soon as one cannot be written.
  bool WriteStateEntry(const char* name);
  bool WriteSaveEntries(const char* name, int saveType);
  // 1040: finishes starting a joined or loaded game (CampaignJoinComplete).
  void StartJoinedCampaign();

  int32_t TEStartTime = 0;
  std::array<int32_t, 6> WorkingValues{};   // cleared at load, not saved
  std::array<uint32_t, 3> SavedValues{};
  int32_t WorkingValue = 0;                 // cleared at load, not saved
  uint32_t Spare = 0;
  std::atomic<uint8_t> Ended{0};            // 1 while no scenario runs or loads
  // [0] counts the team statistics updates; [2]..[5] are the skill levels (0..4) of ground units,
  // air units, air defences and naval units.
  std::array<int16_t, 7> SavedSettings{};
  int16_t Mode = 1;
  uint8_t DaySetting = 8;
  uint8_t PlayerInitiative = 0;
  std::array<uint8_t, 2> EnemySkill{};
  uint8_t BullseyeName = 0;
  int16_t BullseyeX = 0, BullseyeY = 0;
  std::string SpareText;
  std::unique_ptr<VuThread> ThreadObject;   // the campaign thread's message queue
  VU_ID PlayerEntityId;
  std::deque<CampaignEvent> StandardEvents, PriorityEvents;
  int16_t SquadronRecordIndex = -1;
  std::vector<SquadronRecord> SquadronRecords;
  uint16_t ValidAircraftCount = kAllAircraftValid;
  std::vector<int16_t> ValidAircraftClasses;
  MissionEvaluationClass* MissionEvaluation = nullptr;
  VuGameEntity* CurrentGame = nullptr;
  VU_ID SpareId;
  uint8_t SpareByte = 100;
  std::array<uint32_t, 3> LaterSavedValues{};
  // Tactical engagement values.
  int32_t TEPointsRequired = 0, TETeamCount = 0;
  std::array<int32_t, 8> TEAircraft{}, TEPlayableAircraft{};
  int32_t TEExtraValue = 0;
  std::array<uint8_t, 32> TEExtraBlock{};
  std::array<TETeamRecord, 8> TETeams{};
  // The campaign's save identifiers, which key the per-pilot records.
  int32_t CreatorId = 0, CreationStamp = 0, SaveSequence = 0;

  uint8_t MenuByte = 0;      // the byte that message 1043 stores
  uint32_t JoinFlags = 0;    // data still needed while joining, and the join state
};

extern CampaignClass TheCampaign;

// The creator and creation stamp of the campaign being started, which Reset copies.
struct CampaignSaveStamp {
  int32_t creatorId = 0;
  int32_t creationStamp = 0;
};
extern CampaignSaveStamp gCampaignSaveStamp;

// When the campaign has passed into a new day: notes it, chooses a new bullseye when bit 2 of
// ChooseBullseyeFix is set, and updates the current day.
void CheckNewDay();
// The tactical engagement screens' bits: hold (0x40000) and edit mode (0x80000).
void SetTEHold();
void ClearTEMode();
void SetTEMode();
// Leaves nothing of a campaign model: instant-action state is about to be saved.
void ClearInstantCampaign();

// The air tasking's question: the entity's class is on a limited list of the campaign's valid
// aircraft (false when every class may be flown, the list is empty or the type is 100).
bool IsPlannableAircraft(const VuEntity* entity);
// The screens' question: every class may be flown, or the entity's class is listed.
bool IsFlyableAircraft(const VuEntity* entity);

// What a received campaign event message does: with a game loaded, the event with its text built
// from the message's record goes to the news lists (AddCampaignEvent); 0, or -1 (nothing done)
// without a loaded game. The campaign event message's hook (CampaignMessageHooks::campaignEvent).
int ReceiveCampaignEvent(const CampEventMsg& message);

// Ends the loaded game and frees its data (CampaignSave.cpp).
void EndCampaign();
// The number in the name's "ver" entry, 1 when it has none; WriteCampVersion writes the current one
// (false when it could not).
int ReadCampVersion(const char* name);
bool WriteCampVersion(const char* name);
// Deletes the save folder's "tmp.his" and "tmp.frc", which the statistics append to during play.
void DeleteHistoryTemps();
// Copies the save folder's "<from>.<kind>" over "<to>.<kind>" through a temporary file, so a
// reader sees the old copy or the new one whole; false (nothing changed) when there is no source
// or a name is not a plain file name.
bool CopyHistoryFile(const std::string& from, const std::string& to, const char* kind);
void BeginCampaignStart(int restart, int gameType);
void FailedJoinCleanup();
// Makes the program's path search engine (PathSearch.h); FreePathSearch deletes it.
void CreatePathSearch();
void FreePathSearch();
// Deletes the path search and the weather object at shut-down.
void FreePathSearchAndWeather();
// Closes every campaign file still open: the kept string files and the archives.
void CloseCampaignFiles();
// Nothing is left to free: the encodings of dirty data and damage own their bytes.
void FreeCampaignBuffer();
// Asks for the rest of a remote campaign's data once the scenario statistics are in.
void RequestRemainingCampaignData(bool isRemote);
// The join watchdog: a timer callback of the menus' window handler while a join waits for data.
void CampaignConnectionTimer();
