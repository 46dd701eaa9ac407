#include "app/NotBuiltYet.h"
#include "ui/screens/ScreenLoaders.h"

void LoadCommsScreens() { NotBuiltYet("LoadCommsScreens"); }
void FillRulesWindow() { NotBuiltYet("FillRulesWindow"); }
void LoadDogfightScreen() { NotBuiltYet("LoadDogfightScreen"); }
void OpenDogfightScreen() { NotBuiltYet("OpenDogfightScreen"); }
void LoadCampaignSelectionScreens() { NotBuiltYet("LoadCampaignSelectionScreens"); }
void LoadCampaignScreens() { NotBuiltYet("LoadCampaignScreens"); }
void OpenCampaignScreen() { NotBuiltYet("OpenCampaignScreen"); }
void SelectDefaultCampaignTab() { NotBuiltYet("SelectDefaultCampaignTab"); }
void ReturnToTacticalGame() { NotBuiltYet("ReturnToTacticalGame"); }
void LoadSetupScreen() { NotBuiltYet("LoadSetupScreen"); }
void CleanupSetupScreen() {}
void FreeKeyNames() {}

void OpenTrainingSelect() { NotBuiltYet("OpenTrainingSelect"); }
void OpenTacticalEngagementSelect() { NotBuiltYet("OpenTacticalEngagementSelect"); }
void HookupDogfightMenus() { NotBuiltYet("HookupDogfightMenus"); }
void CancelDogfightCB(int32_t, int16_t, C_Base*) { NotBuiltYet("CancelDogfightCB"); }
void LeaveDogfightGame() { NotBuiltYet("LeaveDogfightGame"); }
void HookupCampaignMapMenu() { NotBuiltYet("HookupCampaignMapMenu"); }
void ConvertCampaignMapColours() { NotBuiltYet("ConvertCampaignMapColours"); }
void CleanupCampaignMap() {}
void SetupCreditsResources() { NotBuiltYet("SetupCreditsResources"); }
void FreeTheaterMapImages() {}
void ForgetCampaignTreeLists() {}
void LoadTacRefScreen() { NotBuiltYet("LoadTacRefScreen"); }
bool OpenTacticalReference() {
  NotBuiltYet("OpenTacticalReference");
  return false;
}
void OpenTapeViewer(int32_t, int16_t, C_Base*) { NotBuiltYet("OpenTapeViewer"); }
void CloseTapeViewerIfOpen() {}
void FontToolCB(int32_t, int16_t, C_Base*) { NotBuiltYet("FontToolCB"); }
void FontToolControlCB(int32_t, int16_t, C_Base*) { NotBuiltYet("FontToolControlCB"); }
void CheckRulesCompliance() { NotBuiltYet("CheckRulesCompliance"); }
void ReadConnectionHistory() { NotBuiltYet("ConnectionHistory::Read"); }
void WriteConnectionHistory() {}
void RebuildHistoryList() { NotBuiltYet("RebuildHistoryList"); }
void CreateCommsEventQueue() { NotBuiltYet("CreateCommsEventQueue"); }
void DeleteCommsEventQueue() {}
void RefreshCommsLists() { NotBuiltYet("RefreshCommsLists"); }
void ForgetCommsLists() {}
void ClearServerList() { NotBuiltYet("ClearServerList"); }
void QueryLANServers() { NotBuiltYet("QueryLANServers"); }
void DisconnectCB(int32_t, int16_t, C_Base*) { NotBuiltYet("DisconnectCB"); }
int StoredConnectionType() {
  NotBuiltYet("StoredConnectionType");
  return 0;
}
bool HostAsksForPassword() { return false; }
bool AddressWasTyped() { return false; }
void ClearUnreadChat() {}
void FreeScreenControlSets() {}
void PauseMenuMusic() { NotBuiltYet("PauseMenuMusic"); }
int ResumeMenuMusic() { return 0; }
void ReloadKeyMapping(const char*) { NotBuiltYet("ReloadKeyMapping"); }
