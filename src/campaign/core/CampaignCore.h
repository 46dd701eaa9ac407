#pragma once
// What every part of the campaign reads of the campaign object: its clock (time, time of day,
// day number), the flags word through which the campaign thread, the loaders, the join code and
// the screens coordinate, the names of the theater and the scenario, the theater's size and the
// map grids laid over it. TheCampaign (Campaign.h) is the one campaign object; it derives from
// CampaignCore and registers itself on construction, and CurrentCampaign() is how the parts below
// it reach it. A program without the campaign object sees an idle core: no time, no flags, an
// empty theater.
//
// Threads: the clock is written by the campaign thread (and when a game starts or loads) and read
// by anyone without a lock (GetCampaignTime). The flags word is changed by several threads, always
// with one atomic operation per change (SetFlags, ClearFlags, ReplaceFlags). Everything else is
// changed under "campCritical" or while the campaign thread is paused (CampaignThread.h).
#include <array>
#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "campaign/core/CampaignTime.h"

// Bits of the campaign flags word.
namespace CampFlag {
enum : uint32_t {
  threadRunning = 0x1,       // the campaign thread is inside its loop
  loaded = 0x2,              // a campaign or game is loaded and running
  pauseRequested = 0x8,      // set by SuspendCampaign
  paused = 0x10,             // set by the campaign thread, cleared by ResumeCampaign
  theaterOpen = 0x20,        // the theater has been opened for the current game
  remoteRequest = 0x40,      // a remote game's data is requested (with 0x200)
  noCampaignModel = 0x80,    // instant action or dogfight: no campaign cycle runs
  stateRead = 0x100,         // the ".cmp" entry has been read
  online = 0x200,            // set while communications are up (SetFlag200)
  tacticalEngagement = 0x400,
  teHold = 0x40000,          // held by the tactical engagement screens: the loop only paces
  teEdit = 0x80000,          // set and cleared by the tactical engagement screens
  joined = 0x1000000,        // this machine joined a game hosted elsewhere
  joinDataNeeded = 0x3FF00000,  // the ten data-still-needed bits of a join
};
}  // namespace CampFlag

class CampaignCore {
 public:
  CampaignCore();
  virtual ~CampaignCore();
  CampaignCore(const CampaignCore&) = delete;
  CampaignCore& operator=(const CampaignCore&) = delete;

  // Flags: each change is one atomic operation.
  uint32_t GetFlags() const { return Flags.load(); }
  bool HasFlags(uint32_t bits) const { return (Flags.load() & bits) != 0; }
  void SetFlags(uint32_t bits) { Flags.fetch_or(bits); }
  void ClearFlags(uint32_t bits) { Flags.fetch_and(~bits); }
  // When every bit of `expected` is set: clears `cleared` and sets `set` in one step; false when
  // the expected bits were not all set.
  bool ReplaceFlags(uint32_t expected, uint32_t cleared, uint32_t set);
  void SetFlag200(bool on);

  // Clock.
  CampaignTime GetTimeOfDay() const { return TimeOfDay.load(); }
  CampaignTime GetMinuteOfDay() const { return GetTimeOfDay() / kCampaignMinute; }
  int GetCurrentDayBand() const { return GetDayBand(GetTimeOfDay()); }
  // Sets the current time and the time of day that follows from it.
  void SetCurrentTime(CampaignTime time);
  void UpdateCurrentDay();
  // The day number within the campaign: the current day minus the start day.
  int GetCampaignDay();

  // Builds the map grid of the kind (MapGrids.h) for the current theater; the campaign object
  // builds it, the idle core has none to build.
  virtual void RebuildGridMap(int kind);
  // The sim clock's value when a tactical engagement started (the campaign object keeps it).
  virtual int32_t GetTEStartTime() const { return 0; }
  // Counts one team statistics update (the first saved setting, 1..24 then 0 again); the count
  // after. The idle core keeps none and answers 0.
  virtual int CountStatisticsUpdate() { return 0; }
  void FreeMapGrids();

  // The clock.
  std::atomic<CampaignTime> CurrentTime{0};
  std::atomic<CampaignTime> TimeOfDay{0};
  std::atomic<uint8_t> CurrentDay{0};
  std::atomic<uint32_t> Flags{0};
  // When a primary objective last changed hands (not saved).
  std::atomic<CampaignTime> LastPrimaryCapture{0};
  // The campaign thread's last pass, its running average and, within it, the requested-data and
  // dirty-data sends, in ms: the sim display's debug lines read them from another thread.
  std::atomic<int32_t> LastPassMs{0}, AveragePassMs{0}, LastSendRequestedMs{0}, LastDirtyDataMs{0};
  std::string TheaterName, SaveTheater, ScenarioName, SaveName;
  int16_t TheaterSizeX = 0, TheaterSizeY = 0;  // in grid cells
  uint8_t StartDay = 0;
  // The scenario's rules, which the campaign script reads and changes: the end-game state (0 while
  // the campaign runs), the script's last boredom reset, the bullseye's centre point as the
  // theater's data or the script gives it (negative: the theater's middle) and the AI inputs a
  // campaign starts with (the script's "#VORTAN4_AIIFILE", else "Vortan4").
  uint8_t EndGameState = 0;
  CampaignTime BoredomTimer = 0;
  int16_t BullseyeCentreX = -1, BullseyeCentreY = -1;
  std::string AIInputsName = "Vortan4";
  // A tactical engagement's mission type (0 none, 1 engagement, 2 single, 3 training), the flag
  // word its screens set and its end time (campaign time).
  int32_t TEMissionType = 0;
  int32_t TEFlags = 0;
  int32_t TETimeLimit = 0;
  // The map grids (MapGrids.h): nibble grids of ownership and of the two threat kinds.
  int32_t MapGridBytes = 0;
  std::array<uint32_t, 2> GridCounters{};
  std::vector<uint8_t> OwnershipGrid, ThreatGrid2, ThreatGrid3;
};

// The campaign object (TheCampaign once it exists, else the idle core).
CampaignCore& CurrentCampaign();

// Whether this machine owns the game (the local session's game is local).
bool IsCampaignMaster();
