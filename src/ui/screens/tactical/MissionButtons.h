#pragma once
// The buttons of the engagement's mission screen: fly, scores, the map overlays, the player's
// waypoints, loadout, briefing (shown and printed), the tactical reference and the seat buttons;
// the debriefing shown after a flight (closing itself in automatic mode); and the map pop-up's
// objective operations of the editor. They live in the screens' namespace because the campaign
// screen has buttons of the same names that differ in detail. Main (menu) thread.
#include <cstdint>

#include "ui/toolkit/C_Base.h"
#include "vu/base/VU_ID.h"

class C_Window;

namespace tactical {

inline constexpr int32_t kScoresGroup = 3400, kOverlay7001Group = 7001, kOverlay7009Group = 7009;
// The evaluation's mission type of a training flight, which has no debriefing.
inline constexpr int kTrainingMission = 40;
inline constexpr uint32_t kDebriefingCloseSeconds = 30;
inline constexpr size_t kDocumentText = 8192;

void HookupMissionButtons(C_Window* window);
void HookupPackageListButtons(C_Window* window);

void ShowScoresCB(int32_t id, int16_t event, C_Base* control);
void ShowOverlay7001CB(int32_t id, int16_t event, C_Base* control);
void ShowOverlay7009CB(int32_t id, int16_t event, C_Base* control);
void ShowPlayerWaypointsCB(int32_t id, int16_t event, C_Base* control);
void ShowBriefingCB(int32_t id, int16_t event, C_Base* control);
void ShowBriefingWindow(C_Base* button);
void PrintBriefingCB(int32_t id, int16_t event, C_Base* control);
// The debriefing of the flight just flown, when there is one to show (the mission screen's set-up
// after a flight); true when it opened.
bool ShowDebriefingWindow();
void PrintDebriefingCB(int32_t id, int16_t event, C_Base* control);
// The timer routine of control 17005: true when it closed the debriefing.
bool DebriefingAutoCloseTick();
void DebriefingAutoCloseTimer(int32_t id, int16_t event, C_Base* control);

// Every feature of an objective destroyed, or repaired (a feature without class data destroyed);
// the objective's status recomputed. Nothing for other entities.
void DestroyAllFeatures(VU_ID id);
void RepairAllFeatures(VU_ID id);
// The edit box of a control (the box itself, or a control row's) takes value + 1.
void SetBoxPlusOne(C_Base* control, int32_t value);

}  // namespace tactical
