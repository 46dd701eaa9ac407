#include "ui/screens/Screens.h"

#include "app/log/NotBuiltYet.h"
#include "ui/screens/comms/CommsEventQueue.h"
#include "ui/screens/comms/CommsLobby.h"
#include "ui/screens/data/LogBookData.h"
#include "ui/screens/map/C_UnitViewManager.h"
#include "ui/screens/music/MenuMusic.h"
#include "ui/resources/ToolkitSymbols.h"
#include "ui/screens/setup/ControllerSetup.h"

void LoadCurrentPilotLogbook() {
  if (UILogBook.LoadLastPilot() == 1) LogBook.CopyFrom(&UILogBook);
}
void CampaignShowMissionChange() { NotBuiltYet("CampaignShowMissionChange"); }
void CampaignSetPendingAction(int) { NotBuiltYet("CampaignSetPendingAction"); }
void CampaignReportFlightGone() { NotBuiltYet("CampaignReportFlightGone"); }
// Message 1049: the campaign screens' views brought in line with the campaign.
void CampaignTreesRoutine() {
  if (gUnitViewManager != nullptr) gUnitViewManager->Refresh();
}
void CampaignFlightNoLongerExists() { NotBuiltYet("CampaignFlightNoLongerExists"); }
void CampaignSlotNotFlyable() { NotBuiltYet("CampaignSlotNotFlyable"); }
void CampaignCommitPendingStep() { NotBuiltYet("CampaignCommitPendingStep"); }
void CampaignWindowRefresh() { NotBuiltYet("CampaignWindowRefresh"); }
void CampaignCommitPendingStepFor(intptr_t) { NotBuiltYet("CampaignCommitPendingStepFor"); }
void CampaignControlRoutine(int) { NotBuiltYet("CampaignControlRoutine"); }
void SetCampaignSavedFlag() { NotBuiltYet("SetCampaignSavedFlag"); }
void RestoreMenuCursor() { NotBuiltYet("RestoreMenuCursor"); }
void PlannerRefreshList() { NotBuiltYet("PlannerRefreshList"); }
void PlannerRefreshMap() { NotBuiltYet("PlannerRefreshMap"); }
void PlannerRefresh() { NotBuiltYet("PlannerRefresh"); }
void MainScreenIdle() {
  MusicTick();
  UpdateMenuVuThread();
}
void CommsScreenRefresh() { RefreshCommsLists(); }
void CommsScreenEventRefresh() { ProcessCommsEvents(); }
void CommsSessionRoutine(intptr_t key) { ShowPlayerLogbook(key); }
void TacticalRefresh() { NotBuiltYet("TacticalRefresh"); }
void TacticalRestart() { NotBuiltYet("TacticalRestart"); }
void GraphicsSetupApply(intptr_t) { NotBuiltYet("GraphicsSetupApply"); }
// The campaign's result as a signed byte: above 0 won, 0 tied, below 0 lost.
void LogbookRecordValue(uint8_t value) { LogBook.FinishCampaign(static_cast<int8_t>(value)); }
void ResetTimeCompressionButtons() { NotBuiltYet("ResetTimeCompressionButtons"); }
void UpdateTimeCompressionDisplay() { NotBuiltYet("UpdateTimeCompressionDisplay"); }
void ControllerSetupAxisDetected(int, int) { EndAxisDetectCB(0, C_TYPE_LMOUSEUP, nullptr); }
