#include "ui/screens/Screens.h"

#include "ui/screens/campaignscreen/CampaignCommit.h"
#include "ui/screens/campaignscreen/CampaignNotifications.h"
#include "ui/screens/campaignscreen/CampaignScreen.h"
#include "ui/screens/campaignscreen/CampaignScreenLater.h"
#include "ui/screens/campaign/FlightSelection.h"
#include "ui/screens/campaignscreen/MissionOffer.h"
#include "ui/screens/comms/CommsEventQueue.h"
#include "ui/screens/comms/CommsLobby.h"
#include "ui/screens/core/MenuState.h"
#include "ui/screens/data/LogBookData.h"
#include "ui/screens/map/C_UnitViewManager.h"
#include "ui/screens/music/MenuMusic.h"
#include "ui/screens/planner/MunitionsWindow.h"
#include "ui/screens/planner/WaypointCallbacks.h"
#include "ui/resources/ToolkitSymbols.h"
#include "ui/screens/setup/ControllerSetup.h"
#include "ui/screens/setup/SetupPreview.h"
#include "ui/screens/tactical/TacticalScreens.h"

bool gCampaignSaved = false;

namespace {

// Message 1045 names the offered flight by its id's two halves (wParam creator, lParam number);
// without one the selected flight is offered.
VU_ID FlightIdOf(uintptr_t creator, intptr_t number) {
  if (creator == 0 && number == 0) return gCurrentFlightID;
  return VU_ID{static_cast<uint32_t>(number), static_cast<uint32_t>(creator)};
}

}  // namespace

void LoadCurrentPilotLogbook() {
  if (UILogBook.LoadLastPilot() == 1) LogBook.CopyFrom(&UILogBook);
}
// The campaign screen's messages.
void CampaignShowMissionChange(uintptr_t creator, intptr_t number) { ShowMissionOfferWindow(FlightIdOf(creator, number)); }
void CampaignSetPendingAction(int sound) { gCampaignScreen.pendingSound = sound; }
void CampaignReportFlightGone() { NotifyRunwayDestroyed(); }
// Message 1049: the campaign screens' views brought in line with the campaign.
void CampaignTreesRoutine() {
  if (gUnitViewManager != nullptr) gUnitViewManager->Refresh();
  ShowSquadronRelocated();
}
void CampaignFlightNoLongerExists(uintptr_t reason) {
  if (reason == kFlightNotReady) {
    NotifyFlightNotReady();
  } else {
    NotifyPlayerFlightGone();
  }
}
void CampaignSlotNotFlyable() { NotifyPlayerSlotGone(); }
void CampaignCommitPendingStep() { ProcessQueuedEvents(); }
void CampaignWindowRefresh() { RebuildMunitionsModels(); }
void CampaignCommitPendingStepFor(intptr_t event) { ReplayEvent(event); }
void CampaignControlRoutine(int event) { CommitFlightCB(kCommitButton, static_cast<int16_t>(event), nullptr); }
void SetCampaignSavedFlag() { gCampaignSaved = true; }
void RestoreMenuCursor() { ShowCursorID(kArrowCursor); }
// 1067: the map rebuilds the route after a leg label was dropped; 1080: the route summary again.
void PlannerRefreshMap() { ShowActiveFlightRoute(); }
void PlannerRefresh() { RefreshActiveRoute(GetActiveUnit()); }
void MainScreenIdle() {
  MusicTick();
  UpdateMenuVuThread();
}
void CommsScreenRefresh() { RefreshCommsLists(); }
void CommsScreenEventRefresh() { ProcessCommsEvents(); }
void CommsSessionRoutine(intptr_t key) { ShowPlayerLogbook(key); }
void TacticalRefresh() { ShowTacticalResultsMsg(); }
void TacticalRestart() { RestartMissionAfterJoin(); }
// 1056: the graphics page's preview, for the toggle the message names.
void GraphicsSetupApply(intptr_t toggle) { BuildSetupPreview(static_cast<int32_t>(toggle)); }
// The campaign's result as a signed byte: above 0 won, 0 tied, below 0 lost.
void LogbookRecordValue(uint8_t value) { LogBook.FinishCampaign(static_cast<int8_t>(value)); }
void ControllerSetupAxisDetected(int, int) { EndAxisDetectCB(0, C_TYPE_LMOUSEUP, nullptr); }
