/*
 * Gives the menus' callers bodies to link against that do no work of their own. Most of them pass
 * a name to NotBuiltYet and end there, while those with an empty body or a bare return stay
 * silent. Routines with a result hand back a neutral value: false, 0 or a null pointer. No body
 * here reads its arguments or keeps state of its own, so none depends on another having run first.
 */
#include "app/NotBuiltYet.h"
#include "ui/screens/LobbyLists.h"
#include "ui/screens/ScreenLoaders.h"

void LoadCommsScreens() { NotBuiltYet("LoadCommsScreens"); }
void FillRulesWindow() { NotBuiltYet("FillRulesWindow"); }
void LoadLogbookWindow() { NotBuiltYet("LoadLogbookWindow"); }
void LoadCampaignSelectionScreens() { NotBuiltYet("LoadCampaignSelectionScreens"); }
void LoadCampaignScreens() { NotBuiltYet("LoadCampaignScreens"); }
void OpenCampaignScreen() { NotBuiltYet("OpenCampaignScreen"); }
void SelectDefaultCampaignTab() { NotBuiltYet("SelectDefaultCampaignTab"); }
void ReturnToTacticalGame() { NotBuiltYet("ReturnToTacticalGame"); }
void LoadSetupScreen() { NotBuiltYet("LoadSetupScreen"); }
// Stays silent, unlike LoadSetupScreen: nothing was loaded here, so there is nothing to free or to
// report.
void CleanupSetupScreen() {}
void FreeKeyNames() {}

void LogbookCB(int32_t, int16_t, C_Base*) { NotBuiltYet("LogbookCB"); }
void OpenLoginWindow() { NotBuiltYet("OpenLoginWindow"); }
void OpenTrainingSelect() { NotBuiltYet("OpenTrainingSelect"); }
void OpenTacticalEngagementSelect() { NotBuiltYet("OpenTacticalEngagementSelect"); }
void HookupDogfightMenus() { NotBuiltYet("HookupDogfightMenus"); }
void HookupCampaignMapMenu() { NotBuiltYet("HookupCampaignMapMenu"); }
void ConvertCampaignMapColours() { NotBuiltYet("ConvertCampaignMapColours"); }
void CleanupCampaignMap() {}
void SetupCreditsResources() { NotBuiltYet("SetupCreditsResources"); }
void FreeTheaterMapImages() {}
void ForgetCampaignTreeLists() {}
void LoadTacRefScreen() { NotBuiltYet("LoadTacRefScreen"); }
// The result is false on each call, so a caller that tests it must cope with no reference being
// opened.
bool OpenTacticalReference() {
  NotBuiltYet("OpenTacticalReference");
  return false;
}
void OpenTapeViewer(int32_t, int16_t, C_Base*) { NotBuiltYet("OpenTapeViewer"); }
void CloseTapeViewerIfOpen() {}
void FontToolCB(int32_t, int16_t, C_Base*) { NotBuiltYet("FontToolCB"); }
void FontToolControlCB(int32_t, int16_t, C_Base*) { NotBuiltYet("FontToolControlCB"); }
void CheckRulesCompliance() { NotBuiltYet("CheckRulesCompliance"); }
// Reported as ConnectionHistory::Read, so search the log for that text and not for this function's
// name.
void ReadConnectionHistory() { NotBuiltYet("ConnectionHistory::Read"); }
void WriteConnectionHistory() {}
void RebuildHistoryList() { NotBuiltYet("RebuildHistoryList"); }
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

// The lobby's lists and items, and what the game screens do for the comms event queue.
C_TreeList* LobbyPlayerList() { return nullptr; }
// Null for each type number, as with LobbyPlayerList, so callers must test the pointer before they
// walk the list.
C_TreeList* GameListOfType(int) { return nullptr; }
// Null is also the answer for an id without an item, so callers need no extra case.
C_TreeList::Item* FindTreeItemById(VU_ID, C_TreeList::Item*, C_TreeList*) {
  NotBuiltYet("FindTreeItemById");
  return nullptr;
}
void RemoveTreeItemById(C_TreeList*, VU_ID) { NotBuiltYet("RemoveTreeItemById"); }
void PruneGameTree(C_TreeList*, C_TreeList::Item*) { NotBuiltYet("PruneGameTree"); }
// Nothing is allocated, so the caller has no item to add or free.
C_TreeList::Item* MakePlayerItem(VuSessionEntity*, C_TreeList*) {
  NotBuiltYet("MakePlayerItem");
  return nullptr;
}
void UpdateGameEntry(int, VuGameEntity*, C_TreeList*, C_TreeList::Item*, bool) { NotBuiltYet("UpdateGameEntry"); }
void UpdatePlayerItem(VuSessionEntity*) { NotBuiltYet("UpdatePlayerItem"); }
void RefreshLobbyPlayers() { NotBuiltYet("RefreshLobbyPlayers"); }
void RequestPlayerLogbook(VU_ID) { NotBuiltYet("RequestPlayerLogbook"); }
void CountSquadronPlayers() { NotBuiltYet("CountSquadronPlayers"); }
