#pragma once
// The campaign object and the campaign system's start and end.
#include <cstdint>
#include <string>

class CampaignClass {
 public:
  // Asks the campaign thread to pause and waits until it has; ResumeCampaign lets it run again.
  void SuspendCampaign();
  void ResumeCampaign();
  // Loads the scenario of the game type under the name; non-zero on success.
  int LoadScenarioData(int gameType, const std::string& name);
  // Asks the host of the comms manager's target game for its join data; non-zero when sent.
  int RequestJoinData();
  // Asks the host for the campaign data of the kind; non-zero when sent.
  int RequestCampaignData(int kind);
  // A block of join data arrived.
  void GotJoinData();
  void RebuildGridMap(int kind);
  void SaveCampaign(int gameType, const std::string& name, int flags);
  // Finishes starting a joined or loaded campaign.
  void StartJoinedCampaign();

  uint32_t CurrentTime = 0;  // campaign time in milliseconds
  std::string ScenarioName;
  uint8_t MenuByte = 0;      // the byte that message 1043 stores
  uint32_t JoinFlags = 0;    // data still needed while joining, and the join state
};

extern CampaignClass TheCampaign;

// Creates the campaign's locks, message queue and thread, left paused when asked.
void InitCampaignSystem(int startPaused);
void ExitCampaignSystem();
void EndCampaign();
void BeginCampaignStart(int restart, int gameType);
void FailedJoinCleanup();
void CreatePathSearch();
void FreePathSearchAndWeather();
void CloseCampaignFiles();
void FreeCampaignBuffer();
// Asks for the rest of a remote campaign's data once the scenario statistics are in.
void RequestRemainingCampaignData(bool isRemote);
// The join watchdog: a timer callback of the menus' window handler while a join waits for data.
void CampaignConnectionTimer();
