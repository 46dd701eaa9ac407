// The engagement's mission screen buttons, its debriefing and the editor's objective operations.
#include "ui/screens/tactical/MissionButtons.h"

#include <string>

#include "app/CommandLine.h"
#include "app/ConfigVars.h"
#include "campaign/core/CampaignTime.h"
#include "campaign/entities/Find.h"
#include "campaign/evaluation/BriefingDocument.h"
#include "campaign/evaluation/MissionEvaluation.h"
#include "campaign/modes/TacticalMission.h"
#include "campaign/objectives/Objective.h"
#include "campaign/units/air/Flight.h"
#include "ui/controls/C_EditBox.h"
#include "ui/controls/CompositeRows.h"
#include "ui/screens/MainScreen.h"
#include "ui/screens/campaign/FlightPanel.h"
#include "ui/screens/campaign/FlightSelection.h"
#include "ui/screens/campaignscreen/CampaignCommit.h"
#include "ui/screens/campaignscreen/CampaignScreen.h"
#include "ui/screens/campaignscreen/CampaignScreenLater.h"
#include "ui/screens/core/ScreenControls.h"
#include "ui/screens/core/ScreenHooks.h"
#include "ui/screens/map/C_UnitViewManager.h"
#include "ui/screens/planner/WaypointCallbacks.h"
#include "ui/screens/planner/WaypointWindow.h"
#include "ui/screens/shared/BriefingPrint.h"
#include "ui/screens/shared/BriefingWindow.h"
#include "ui/screens/tactical/TacticalScreens.h"
#include "ui/screens/tactical/VictoryEditor.h"
#include "ui/toolkit/C_Handler.h"
#include "ui/toolkit/C_Window.h"
#include "vortlib/entities/VortanSessionEntity.h"
#include "vu/core/VuDatabase.h"

namespace {

using namespace tactical;

// Connects the controls of the mission window to their callbacks, opens the briefing and
// debriefing, and applies feature changes to objectives. The hookup functions find controls by
// number and attach callbacks, which later look up the current flight, window or evaluation afresh
// and do nothing if it is missing. The briefing path evaluates the current flight before filling
// its window, while the debriefing path relies on the flight record the evaluation already holds.
// In automatic mode the debriefing also stores its opening time in the campaign screen, and the
// timer callback compares that with game time.
constexpr int32_t kPrintButton = 15003, kAutoCloseControl = 17005, kCloseButton = 80001;
constexpr uint32_t kOverlay7001Bits = 0xC, kOverlay7009Bits = 0x20;
constexpr int kDestroyed = 3, kRepaired = 0;

// The routine is looked up at each event, not at hookup, so one installed later is still found.
// The event is passed on unfiltered.
void TacticalReferenceButtonCB(int32_t id, int16_t event, C_Base* control) {
  if (C_CallbackFunction open = GetMenuScreenHooks().tacticalReferenceButton) open(id, event, control);
}

struct Hook {
  int32_t control;
  C_CallbackFunction callback;
};
// The table's length is taken with std::size at hookup, so a new row needs no other change.
const Hook kMissionHooks[] = {
    {kCommitButton, CommitFlightCB}, {kCommitButton2, CommitFlightCB}, {30720, ShowScoresCB},
    {6122, ShowOverlay7001CB},       {30719, ShowOverlay7009CB},       {6123, ShowPlayerWaypointsCB},
    {6124, OpenPlannerCB},           {6121, tactical::ShowBriefingCB},           {10052, TacticalReferenceButtonCB},
};
constexpr int32_t kSeatButtons[] = {6108, 6109, 6110, 6111, 6112, 6113, 6114, 6115, 6116, 6117};

// A control the window lacks is skipped, so a window may hold just some of the table's buttons.
void SetHooks(C_Window& window, const Hook* hooks, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    if (C_Base* control = window.FindControl(hooks[i].control)) control->SetCallback(hooks[i].callback);
  }
}

// A null id, an absent database, an unknown id and an entity that is not a flight all give
// nullptr, so callers need a single test.
FlightClass* FlightOf(VU_ID id) {
  return id != vuNullId && vuDatabase != nullptr ? dynamic_cast<FlightClass*>(vuDatabase->Find(id)) : nullptr;
}

// The group to open is the one the pressed control belongs to; a null control opens nothing.
void ShowGroupOf(const C_Base* control) {
  if (control != nullptr && gMainHandler != nullptr) gMainHandler->ShowGroup(control->GetGroup());
}

// A debriefing exists for the flight record of the evaluation, unless the flight was training.
bool HasDebriefing() {
  const MissionEvaluationClass* evaluation = TheMissionEvaluation();
  const FlightEvalRecord* record = evaluation != nullptr ? evaluation->PlayerFlight() : nullptr;
  return record != nullptr && record->mission != kTrainingMission;
}

// The division drops the remainder: a campaign time of 12999 gives 12.
uint32_t GameSeconds() { return static_cast<uint32_t>(GetCampaignTime() / 1000); }

// The cast turns an entity of another kind into nullptr, which makes both feature operations leave
// it alone.
ObjectiveClass* ObjectiveOf(VU_ID id) { return dynamic_cast<ObjectiveClass*>(FindCampEntityById(id)); }

}  // namespace

namespace tactical {

void HookupMissionButtons(C_Window* window) {
  if (window != nullptr) SetHooks(*window, kMissionHooks, std::size(kMissionHooks));
}

void HookupPackageListButtons(C_Window* window) {
  if (window == nullptr) return;
  for (const int32_t id : kSeatButtons) {
    if (C_Base* button = window->FindControl(id)) button->SetCallback(PilotSlotCB);
  }
}

void ShowScoresCB(int32_t, int16_t event, C_Base*) {
  if (event != kRelease) return;
  RefreshScores();
  ShowGroup(kScoresGroup);
}

void ShowOverlay7001CB(int32_t, int16_t event, C_Base*) {
  if (event != kRelease) return;
  if (gUnitViewManager != nullptr) {
    // The flags are set before the refresh so that it already works with them. While the manager
    // is in a pass no refresh is started from here.
    gUnitViewManager->SetRefreshFlags(kOverlay7001Bits);
    if (!gUnitViewManager->InPass()) gUnitViewManager->Refresh();
  }
  ShowGroup(kOverlay7001Group);
}

void ShowOverlay7009CB(int32_t, int16_t event, C_Base*) {
  if (event != kRelease) return;
  if (gUnitViewManager != nullptr) gUnitViewManager->SetRefreshFlags(kOverlay7009Bits);
  ShowGroup(kOverlay7009Group);
}

void ShowPlayerWaypointsCB(int32_t, int16_t event, C_Base* control) {
  FlightClass* flight = FlightOf(gGameSelectedFlightID);
  C_Window* waypoints = Window(kWaypointWindow);
  if (event != kRelease || flight == nullptr || waypoints == nullptr || gMainHandler == nullptr) return;
  // A window that is already open only comes to the front; the current flight and the active
  // waypoint stay as they are.
  if ((gMainHandler->GetWindowFlags(kWaypointWindow) & C_BIT_ENABLED) != 0) {
    gMainHandler->WindowToFront(waypoints);
    return;
  }
  // The route shown is the player's flight's, which the air tasking order's current flight follows.
  gActiveFlightID = flight->Id();
  gCurrentFlightID = gActiveFlightID;
  // Both flight ids are set by now, so a flight without waypoints still becomes the current one
  // although no window opens.
  if (flight->GetFirstUnitWP() == nullptr) return;
  gActiveWaypointNum = 1;
  ShowWaypointWindow(waypoints, flight->GetFirstUnitWP(), 1, true);
  ShowGroupOf(control);
}

void ShowBriefingCB(int32_t, int16_t event, C_Base* control) {
  FlightClass* flight = FlightOf(gCurrentFlightID);
  MissionEvaluationClass* evaluation = TheMissionEvaluation();
  if (event != kRelease || flight == nullptr || evaluation == nullptr) return;
  const VortanSessionEntity* session = LocalSession();
  // The evaluation must run before the window is filled, since the briefing is written for this
  // flight and pilot slot. Without a local session slot 0 is used.
  evaluation->PreMissionEval(flight, session != nullptr ? session->PilotSlot() : 0);
  ShowBriefingWindow(control);
}

// The text is filled in before the group is shown. With a null button the window is filled but no
// group opens.
void ShowBriefingWindow(C_Base* button) {
  C_Window* window = Window(kBriefingWindowID);
  if (window == nullptr) return;
  ShowBriefing(window);
  ShowGroupOf(button);
  if (C_Base* print = window->FindControl(kPrintButton)) print->SetCallback(PrintBriefingCB);
}

void PrintBriefingCB(int32_t, int16_t event, C_Base*) {
  if (event != kRelease) return;
  std::string text;
  BriefingToText(text);
  // The printed text is capped at kDocumentText: 9000 characters are cut to 8192, shorter texts
  // pass whole.
  if (text.size() > kDocumentText) text.resize(kDocumentText);
  PrintBriefing(text, "Briefing");
}

bool ShowDebriefingWindow() {
  const TacticalMissionClass* mission = TheTacticalMission;
  C_Window* window = Window(kDebriefingWindowID);
  // A missing tactical mission does not prevent the debriefing; a training mission, a missing
  // window or a missing flight record does.
  if ((mission != nullptr && mission->GetType() == TEType::training) || window == nullptr || !HasDebriefing()) return false;
  ShowDebriefing(window);
  // No button led here, so the group comes from the window itself.
  if (gMainHandler != nullptr) gMainHandler->ShowGroup(window->GetGroup());
  if (C_Base* print = window->FindControl(kPrintButton)) print->SetCallback(PrintDebriefingCB);
  if (g_nAutoSIM != 0) {
    if (C_Base* timer = window->FindControl(kAutoCloseControl)) {
      timer->SetCallback(DebriefingAutoCloseTimer);
      timer->SetFlagBitOn(C_BIT_TIMER);
    }
    // The automatic close counts from this moment. Without the write it would count from an
    // earlier debriefing and could close this one at once.
    gCampaignScreen.debriefingOpened = GameSeconds();
  }
  return true;
}

void PrintDebriefingCB(int32_t, int16_t event, C_Base*) {
  if (event != kRelease || !HasDebriefing()) return;
  std::string text;
  DebriefingToText(text);
  if (text.size() > kDocumentText) text.resize(kDocumentText);
  PrintBriefing(text, "DeBriefing");
}

bool DebriefingAutoCloseTick() {
  // The comparison is strict: opened at second 100, the window stays through 130 and closes from
  // 131 on.
  if (GameSeconds() <= gCampaignScreen.debriefingOpened + kDebriefingCloseSeconds) return false;
  C_Base* close = Control(kDebriefingWindowID, kCloseButton);
  if (close == nullptr) return false;
  // The close goes through the window's own button instead of hiding the window here, so a window
  // without that button stays open.
  screens::Press(close);
  return true;
}

void DebriefingAutoCloseTimer(int32_t, int16_t, C_Base*) { DebriefingAutoCloseTick(); }

void DestroyAllFeatures(VU_ID id) {
  ObjectiveClass* objective = ObjectiveOf(id);
  if (objective == nullptr) return;
  for (int i = 0; i < objective->GetFeatureCount(); ++i) objective->SetFeatureStatus(i, kDestroyed);
  // The status is recomputed once, after the loop, so that it reflects the whole set of features.
  objective->RecalcStatus();
}

void RepairAllFeatures(VU_ID id) {
  ObjectiveClass* objective = ObjectiveOf(id);
  if (objective == nullptr) return;
  for (int i = 0; i < objective->GetFeatureCount(); ++i) {
    // With class indices 12, 0 and 7 the stored statuses become 0, 3 and 0.
    objective->StoreFeatureStatus(i, objective->GetFeatureClassIndex(i) != 0 ? kRepaired : kDestroyed);
  }
  objective->RecalcStatus();
}

void SetBoxPlusOne(C_Base* control, int32_t value) {
  auto* box = dynamic_cast<C_EditBox*>(control);
  // A row takes precedence over the plain cast and hands in its inner box, which may be null; then
  // nothing is written.
  if (auto* row = dynamic_cast<C_ControlRow*>(control)) box = row->GetEditBox();
  if (box == nullptr) return;
  // A zero-based value is shown counting from one: 0 appears as 1.
  box->SetInteger(value + 1);
  box->Refresh();
}

}  // namespace tactical
