/*
 * Takes the player from a chosen flight to the start window. CommitFlightCB first turns away
 * flights that cannot be flown, then marks the commitment, and for a seated player runs
 * StartRunUp, which prepares the evaluation, commits the flight and opens the start window if
 * take-off is still ahead. SetupStartWindow and StartModeCB share gStartMode and pass each change
 * on through SetChosenStartMode, so the buttons and the chosen mode agree.
 */
#include "ui/screens/campaignscreen/CampaignCommit.h"

#include "app/ConfigVars.h"
#include "app/DisplayConfig.h"
#include "app/GameFlowMessages.h"
#include "app/log/LogFile.h"
#include "campaign/Campaign.h"
#include "campaign/CommitRunUp.h"
#include "campaign/Countdown.h"
#include "campaign/core/CampaignTime.h"
#include "campaign/evaluation/MissionEvaluation.h"
#include "campaign/map/WayPoint.h"
#include "campaign/objectives/Objective.h"
#include "campaign/units/air/Flight.h"
#include "campaign/units/air/Squadron.h"
#include "platform/desktop/GameWindow.h"
#include "ui/controls/C_EditBox.h"
#include "ui/resources/ToolkitSymbols.h"
#include "ui/screens/campaignscreen/CampaignScreen.h"
#include "ui/screens/campaign/CampaignScreenRules.h"
#include "ui/screens/campaign/FlightList.h"
#include "ui/screens/campaign/FlightSelection.h"
#include "ui/screens/campaignselect/CampaignSelect.h"
#include "ui/screens/comms/CommsChat.h"
#include "ui/screens/core/ScreenControls.h"
#include "ui/screens/core/ScreenLoaders.h"
#include "ui/screens/music/MenuMusic.h"
#include "ui/screens/shared/MessageWindows.h"
#include "ui/toolkit/C_Handler.h"
#include "ui/toolkit/C_Window.h"
#include "vortlib/entities/LocalSession.h"
#include "vortlib/entities/VortanSessionEntity.h"
#include "vu/core/VuDatabase.h"

// Outlives the window: a lead's next start window begins from the mode last chosen, unless
// ChooseStartButtons replaces it.
int gStartMode = kRunwayStart;

namespace {

constexpr int32_t kRefusedTitle = 242, kNotFlyableText = 608, kRunwayGoneText = 609;
constexpr int kSpecialRole = 12;
constexpr uint8_t kNoPilotSlot = 255;
constexpr const char* kCommittingLine = "( is commiting now )";
constexpr int32_t kCommitChatBox = 565419999;

FlightClass* Flight(VU_ID id) {
  return vuDatabase != nullptr ? dynamic_cast<FlightClass*>(vuDatabase->Find(id)) : nullptr;
}

void Refuse(int32_t text) { UIMessageWindowById(kRefusedTitle, text, nullptr, CloseParentWindowCB); }

// Judged by the squadron: its aircraft must be flyable and its normal role must not be 12. A
// flight without a squadron is not refused here.
bool NotFlyable(FlightClass& flight) {
  auto* squadron = dynamic_cast<SquadronClass*>(flight.GetUnitSquadron());
  return squadron != nullptr && (!IsFlyableAircraft(squadron) || squadron->GetUnitNormalRole() == kSpecialRole);
}

// A flight still at its take-off whose airbase has no usable runway.
bool RunwayGone(FlightClass& flight) {
  // Once the flight is past take-off the state of its base no longer matters. A first waypoint
  // without an objective as target also counts as having its runway.
  if (GetFlightStatus(&flight) != kStatusTakeoff) return false;
  const WayPointClass* first = flight.GetFirstUnitWP();
  auto* base = first != nullptr ? dynamic_cast<ObjectiveClass*>(first->GetWPTarget()) : nullptr;
  return base != nullptr && base->GetObjectiveStatus() == 0;
}

void SetButton(C_Window& window, int32_t id, const StartButton& button) {
  C_Base* control = window.FindControl(id);
  if (control == nullptr) return;
  // Every button set here becomes visible again, even a disabled one. A caller that wants it
  // hidden has to hide it afterwards.
  control->SetFlagBitOff(C_BIT_INVISIBLE);
  if (button.enabled) {
    control->SetFlagBitOn(C_BIT_ENABLED);
  } else {
    control->SetFlagBitOff(C_BIT_ENABLED);
  }
  control->SetState(button.state);
  control->Refresh();
}

// The line goes out as if typed into a chat box of the screen.
void SendCommittingLine() {
  C_EditBox line;
  line.Setup(kCommitChatBox, C_TYPE_TEXT);
  line.SetText(kCommittingLine);
  SendChatCB(kCommitChatBox, C_EditBox::kTyped, &line);
}

}  // namespace

// The online part runs before the lead part on purpose: it leaves just the button of the lead's
// mode visible, and for a lead the three SetButton calls further down bring all of them back. A
// follower keeps the single button.
void SetupStartWindow(int64_t remaining, bool online, bool lead, int leadSessionMode) {
  C_Window* window = screens::Find(kStartModeWindow);
  if (window == nullptr || gMainHandler == nullptr) return;
  if (online) {
    screens::SetShown(window->FindControl(kScreenCommsButton), false);
    // The session carries 2 for the ramp, 0 for taxi and 1 for the runway.
    const int mode = leadSessionMode == 2 ? kRampStart : leadSessionMode == 0 ? kTaxiStart : kRunwayStart;
    // The index is the start mode (0 runway, 1 taxi, 2 ramp), so the order of this array must
    // follow those values.
    const int32_t buttons[] = {kRunwayButton, kTaxiButton, kRampButton};
    for (int m = 0; m < 3; ++m) {
      const bool chosen = m == mode;
      SetButton(*window, buttons[m], {chosen, static_cast<int16_t>(chosen ? 1 : 0)});
      if (!chosen) screens::SetShown(window->FindControl(buttons[m]), false);
    }
    gStartMode = mode;
  }
  screens::SetShown(window->FindControl(kScreenCommsButton), online);
  screens::SetShown(window->FindControl(kScreenChatButton), online);
  if (lead) {
    // The time left can rule out the current mode; the mode that comes back replaces it and is
    // what gets passed on.
    const StartChoice choice = ChooseStartButtons(gStartMode, remaining);
    SetButton(*window, kRampButton, choice.ramp);
    SetButton(*window, kTaxiButton, choice.taxi);
    SetButton(*window, kRunwayButton, choice.runway);
    gStartMode = choice.mode;
  }
  SetChosenStartMode(gStartMode);
  gMainHandler->ShowWindow(window);
  gMainHandler->WindowToFront(window);
}

void StartModeCB(int32_t id, int16_t event, C_Base*) {
  if (event != C_TYPE_LMOUSEUP) return;
  gStartMode = id == kRampButton ? kRampStart : id == kTaxiButton ? kTaxiStart : kRunwayStart;
  SetChosenStartMode(gStartMode);
  C_Window* window = screens::Find(kStartModeWindow);
  if (window == nullptr) return;
  // The three work as a radio group: the clicked button gets state 1, the others 0.
  for (const int32_t button : {kRampButton, kTaxiButton, kRunwayButton}) {
    if (C_Base* control = window->FindControl(button)) {
      control->SetState(button == id ? 1 : 0);
      control->Refresh();
    }
  }
}

namespace {

// Step 5 and 6: the mission prepared, the countdown started and, while the flight has still to
// take off, the start window shown.
void StartRunUp(VortanSessionEntity& session, FlightClass& flight) {
  gCampaignScreen.active = false;
  if (MissionEvaluationClass* evaluation = TheMissionEvaluation()) evaluation->PreMissionEval(&flight, session.PilotSlot());
  const int answer = CommitPlayerFlight(&flight);
  if (screens::Online()) SendCommittingLine();
  const WayPointClass* first = flight.GetFirstUnitWP();
  const CampaignTime now = GetCampaignTime();
  // The start window needs a departure still ahead and the answer -1 from CommitPlayerFlight;
  // otherwise the commitment stands without a window. Returning here, before EnterCritical, leaves
  // no path on which the critical section stays held.
  if (first == nullptr || now >= first->GetWPDepartureTime() || answer != -1 || gMainHandler == nullptr) return;
  gMainHandler->EnterCritical();
  session.SetInCountdown(1);
  // Starts as this session's own mode; BestWaitingSlot receives its address and can put another
  // one in its place.
  int leadMode = session.StartMode();
  const int leadSlot = BestWaitingSlot(&flight, &leadMode);
  // The player leads unless a lower slot is waiting: in slot 1 with slot 0 waiting he follows, in
  // slot 0 he leads.
  const bool lead = leadSlot >= session.PilotSlot();
  SetupStartWindow(static_cast<int64_t>(first->GetWPDepartureTime()) - static_cast<int64_t>(now), screens::Online(),
                   lead, leadMode);
  gMainHandler->LeaveCritical();
}

}  // namespace

void CommitFlightCB(int32_t, int16_t event, C_Base*) {
  if (event != C_TYPE_LMOUSEUP) return;
  CampaignSelectMode = 0;
  VortanSessionEntity* session = LocalSession();
  FlightClass* selected = Flight(gCurrentFlightID);
  // This check looks at the flight selected on the screen, while the ones below use the flight the
  // session is seated in; the two need not be the same.
  if (selected != nullptr && selected->GetUnitSquadron() != nullptr && NotFlyable(*selected)) return Refuse(kNotFlyableText);
  FlightClass* flight = session != nullptr ? dynamic_cast<FlightClass*>(session->PlayerFlight()) : nullptr;
  if (flight != nullptr && RunwayGone(*flight)) {
    if (g_nAutoSIM != 0) {
      // The automatic campaign shows no message, as nobody would close it: the selection is
      // emptied and another flight is picked. In both cases the commitment is withdrawn.
      gCurrentFlightID = vuNullId;
      LogPrint(LogCat::campaign, LogLevel::notice, "AutoSIM: Runway destroyed - picked new mission > %d minutes from now",
               static_cast<int>(g_nAutoSIMDelay));
      AutoSelectFlight(kFlightsWindow);
    } else {
      Refuse(kRunwayGoneText);
    }
    gCommittedToFly = false;
    return;
  }
  gCommittedToFly = true;
  const bool seated = session != nullptr && session->PilotSlot() != kNoPilotSlot;
  // Without a flight or a seat there is nothing to run up, so the session gives up its squadron
  // and slot. The commitment set above remains.
  if (flight == nullptr || !seated) {
    if (session != nullptr) {
      session->SetPlayerSquadron(nullptr);
      session->SetPilotSlot(kNoPilotSlot);
    }
    return;
  }
  // After the end of the campaign the run-up is left out, but the autosave message and the stop of
  // the music still follow.
  if (TheCampaign.EndGameState == 0) StartRunUp(*session, *flight);
  platform::PostMessage(GameWindowHandle(), GameFlow::kAutoSave, 0, LocalGameType());
  StopMenuMusic();
  if (screens::Online()) CheckRulesCompliance();
}
