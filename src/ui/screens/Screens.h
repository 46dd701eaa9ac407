#pragma once
// The menus' screens as the game flow reaches them: start and shut-down of the menus and the
// routines that the game window's messages call.
#include <cstdint>

#include "ui/screens/MenuStartup.h"
#include "ui/screens/campaign/TimeCompressionDisplay.h"
#include "ui/screens/campaignselect/CampaignSelect.h"
#include "ui/screens/comms/CommsChat.h"
#include "ui/screens/comms/CommsScreens.h"
#include "ui/screens/comms/DogfightScreen.h"
#include "ui/screens/comms/JoinProgressDialog.h"
#include "ui/screens/core/ScreenLoaders.h"
#include "ui/screens/core/WindowGroups.h"
#include "vu/base/VU_ID.h"

// The menus' start and shut-down (UI_Startup, UI_Cleanup) are in MenuStartup.h.
// Loads the current pilot's logbook (pilot name and callsign of the settings, "-u" replacing the callsign).
void LoadCurrentPilotLogbook();

// Campaign screen.
void CampaignShowMissionChange(uintptr_t creator, intptr_t number);  // 1045: the offered flight's id
void CampaignSetPendingAction(int action);    // 1046
void CampaignReportFlightGone();              // 1047
void CampaignTreesRoutine();                  // 1049
void CampaignFlightNoLongerExists(uintptr_t reason);  // 1050 (wParam 1: not ready at take-off)
void CampaignSlotNotFlyable();                // 1051
void CampaignCommitPendingStep();             // 1053
void CampaignWindowRefresh();                 // 1063
void CampaignCommitPendingStepFor(intptr_t value);  // 1069
void CampaignControlRoutine(int code);        // 1081
void SetCampaignSavedFlag();                  // 1082
void RestoreMenuCursor();
// Set when a save of the campaign was asked for (1082).
extern bool gCampaignSaved;
// Planner.
void PlannerRefreshMap();                     // 1067
void PlannerRefresh();                        // 1080
// Main screen, comms, dogfight, tactical engagement, logbook, graphics set-up.
// 1054: the music's tick and the menus' entity-library thread.
void MainScreenIdle();
void CommsScreenRefresh();                    // 1054
void CommsScreenEventRefresh();               // 1055
void CommsSessionRoutine(intptr_t session);   // 1070
void TacticalRefresh();                       // 1071
void TacticalRestart();                       // 1037
void GraphicsSetupApply(intptr_t record);     // 1056
// Logbook: records the value that message 1043 passes on.
void LogbookRecordValue(uint8_t value);
// The controller set-up screen told that axis detection found the axis of a role.
void ControllerSetupAxisDetected(int role, int axis);
