#include "ui/screens/Screens.h"

#include "app/DisplayConfig.h"
#include "app/NotBuiltYet.h"
#include "graphics/device/DisplayDevice.h"
#include "ui/screens/LogBookData.h"

namespace {
// The menus' display mode: 1024 x 768.
constexpr int kMenuDisplayMode = 2;
}  // namespace

int UI_Setup() {
  // The display part of the menus' start-up: their mode (on driver 0, device 0 until the display
  // options exist) and the test that a window runs on a 15- or 16-bit screen format.
  gDisplayConfig.EnterMode(kMenuDisplayMode, 0, 0);
  uint32_t red = 0, green = 0, blue = 0;
  if (const DisplayDevice* device = gDisplayConfig.Device()) device->GetColorMasks(&red, &green, &blue);
  if (((red & 0xffff) == 0 || (green & 0xffff) == 0 || (blue & 0xffff) == 0) && gDisplayConfig.Windowed()) return 1;
  NotBuiltYet("UI_Setup");
  return 2;
}

void UI_Cleanup() {
  NotBuiltYet("UI_Cleanup");
  gDisplayConfig.LeaveMode();
}
void SelectGameButton(bool) { NotBuiltYet("SelectGameButton"); }
void PressHostButton() { NotBuiltYet("PressHostButton"); }
void JoinAddress(const char*) { NotBuiltYet("JoinAddress"); }
void ResetGameWindows() { NotBuiltYet("ResetGameWindows"); }
void UpdateCommsControls() { NotBuiltYet("UpdateCommsControls"); }
void UpdateJoinProgressDialog(uint32_t, intptr_t) { NotBuiltYet("UpdateJoinProgressDialog"); }
void ShowConnectionStatus(int, intptr_t) { NotBuiltYet("ShowConnectionStatus"); }
void RefreshFlightList(int) { NotBuiltYet("RefreshFlightList"); }
void FreeDogfightScreenData() { NotBuiltYet("FreeDogfightScreenData"); }
void LoadCurrentPilotLogbook() {
  if (UILogBook.LoadLastPilot() == 1) LogBook.CopyFrom(&UILogBook);
}
void CampaignShowMissionChange() { NotBuiltYet("CampaignShowMissionChange"); }
void CampaignSetPendingAction(int) { NotBuiltYet("CampaignSetPendingAction"); }
void CampaignReportFlightGone() { NotBuiltYet("CampaignReportFlightGone"); }
void CampaignTreesRoutine() { NotBuiltYet("CampaignTreesRoutine"); }
void CampaignFlightNoLongerExists() { NotBuiltYet("CampaignFlightNoLongerExists"); }
void CampaignSlotNotFlyable() { NotBuiltYet("CampaignSlotNotFlyable"); }
void CampaignCommitPendingStep() { NotBuiltYet("CampaignCommitPendingStep"); }
void CampaignWindowRefresh() { NotBuiltYet("CampaignWindowRefresh"); }
void CampaignCommitPendingStepFor(intptr_t) { NotBuiltYet("CampaignCommitPendingStepFor"); }
void CampaignControlRoutine(int) { NotBuiltYet("CampaignControlRoutine"); }
void CampaignSelectionRefresh() { NotBuiltYet("CampaignSelectionRefresh"); }
void SetCampaignSavedFlag() { NotBuiltYet("SetCampaignSavedFlag"); }
void RestoreMenuCursor() { NotBuiltYet("RestoreMenuCursor"); }
void PlannerRefreshList() { NotBuiltYet("PlannerRefreshList"); }
void PlannerRefreshMap() { NotBuiltYet("PlannerRefreshMap"); }
void PlannerRefresh() { NotBuiltYet("PlannerRefresh"); }
void MainScreenIdle() { NotBuiltYet("MainScreenIdle"); }
void CommsScreenRefresh() { NotBuiltYet("CommsScreenRefresh"); }
void CommsScreenEventRefresh() { NotBuiltYet("CommsScreenEventRefresh"); }
void CommsSessionRoutine(intptr_t) { NotBuiltYet("CommsSessionRoutine"); }
void CommsChatRoutine(intptr_t) { NotBuiltYet("CommsChatRoutine"); }
void DogfightEndGame() { NotBuiltYet("DogfightEndGame"); }
void DogfightRefresh() { NotBuiltYet("DogfightRefresh"); }
void DogfightMatchPlayMessage() { NotBuiltYet("DogfightMatchPlayMessage"); }
void TacticalRefresh() { NotBuiltYet("TacticalRefresh"); }
void TacticalRestart() { NotBuiltYet("TacticalRestart"); }
void LogbookDialog(int, int) { NotBuiltYet("LogbookDialog"); }
void GraphicsSetupApply(intptr_t) { NotBuiltYet("GraphicsSetupApply"); }
// The campaign's result as a signed byte: above 0 won, 0 tied, below 0 lost.
void LogbookRecordValue(uint8_t value) { LogBook.FinishCampaign(static_cast<int8_t>(value)); }
void ResetTimeCompressionButtons() { NotBuiltYet("ResetTimeCompressionButtons"); }
void UpdateTimeCompressionDisplay() { NotBuiltYet("UpdateTimeCompressionDisplay"); }
void AddChatLine(VU_ID, const char*) { NotBuiltYet("AddChatLine"); }
void StartRadioChatEntry(int, int) { NotBuiltYet("StartRadioChatEntry"); }
void ControllerSetupAxisDetected(int, int) { NotBuiltYet("EndAxisDetectCB"); }
