/*
 * Runs the clock and buttons of the take-off countdown for the flight the local session flies. The
 * clock is driven by a timer: each tick looks the flight up again, works out the whole seconds to
 * departure, and redraws only when that number has changed. The same tick watches the take-off
 * base and posts a message to the game window when the base can no longer be used. The start
 * buttons and the back button write to one small static state, which other screens read through
 * the accessors, and pass the choice on to the session.
 */
#include "ui/screens/planner/CountdownWindow.h"

#include <cstdio>

#include "app/ConfigVars.h"
#include "app/DisplayConfig.h"
#include "app/GameFlowMessages.h"
#include "app/log/LogFile.h"
#include "campaign/core/CampaignTime.h"
#include "campaign/map/WayPoint.h"
#include "campaign/units/air/Flight.h"
#include "platform/desktop/GameWindow.h"
#include "ui/controls/C_Text.h"
#include "ui/resources/ToolkitSymbols.h"
#include "ui/screens/campaign/FlightSelection.h"
#include "ui/screens/campaign/TimeCompressionDisplay.h"
#include "ui/screens/core/ScreenControls.h"
#include "ui/screens/planner/WaypointCallbacks.h"
#include "ui/toolkit/C_Handler.h"
#include "ui/toolkit/C_Window.h"
#include "vortlib/entities/VortanSessionEntity.h"
#include "vortlib/joindata/GameClock.h"
#include "vu/core/VuDatabase.h"

namespace {

constexpr int32_t kTaxi = 6016, kRamp = 6017, kRunway = 6019, kFlightsWindow = 6100;
// 17 hours are 61,200 seconds, so 16:59:59 is the longest time the clock shows.
constexpr int64_t kLongestShown = 17 * 3600, kDay = 86400;
constexpr uint8_t kTakeoffAction = 1, kRampStart = 64;

struct CountdownState {
  int startChoice = 0;
  bool left = false;
};
CountdownState& State() {
  static CountdownState state;
  return state;
}

// Looks the flight up by id on each call and keeps no pointer, so a flight that has left the
// database gives null. Callers must test for null, which also stands for no session, no database,
// or an id that belongs to something other than a flight.
FlightClass* PlayerFlight() {
  const VortanSessionEntity* session = LocalSession();
  return session != nullptr && vuDatabase != nullptr ? dynamic_cast<FlightClass*>(vuDatabase->Find(session->PlayerFlightId()))
                                                     : nullptr;
}

// The first take-off waypoint of the route decides, even when its target is null. The unit's own
// airbase is used only for a route without such a waypoint.
CampBaseClass* TakeoffBase(FlightClass& flight) {
  for (const WayPointClass* w = flight.GetFirstUnitWP(); w != nullptr; w = w->GetNextWP()) {
    if (w->GetWPAction() == kTakeoffAction) return w->GetWPTarget();
  }
  return flight.GetUnitAirbase();
}

// Called only when AutoSIM is on: by the clock when the runway is lost, and by the back button.
void ForgetPlannerFlight() {
  gActiveFlightID = VU_ID{};
  gActiveWaypointNum = 0;
  gCurrentFlightID = VU_ID{};
}

}  // namespace

std::string CountdownText(int64_t seconds) {
  if (seconds >= kLongestShown || seconds < 0) return "00:00:00";
  // Example: 3,725 seconds give 3725 / 3600 = 1, 3725 / 60 % 60 = 2 and 3725 % 60 = 5, shown as
  // "01:02:05".
  const int64_t s = seconds % kDay;
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", static_cast<int>(s / 3600), static_cast<int>(s / 60 % 60),
                static_cast<int>(s % 60));
  return text;
}

void HookupCountdownClock(C_Window* window) {
  constexpr int32_t kClock = 6018;
  C_Base* control = window != nullptr ? window->FindControl(kClock) : nullptr;
  if (control == nullptr) return;
  control->SetCallback(CountdownTimerCB);
  // The control's callback and the text's timer function both end in CountdownClockTick; a control
  // that is not a C_Text gets the callback alone, and its ticks then do nothing.
  if (auto* text = dynamic_cast<C_Text*>(control)) text->SetTimerFunction(CountdownClockTick);
  control->SetFlagBitOn(C_BIT_TIMER);
  control->Refresh();
}

int CountdownStartChoice() { return State().startChoice; }
bool CountdownLeft() { return State().left; }
void ResetCountdownWindow() { State() = CountdownState{}; }

// A control of another type becomes null in the cast, which the tick answers with 0.
void CountdownTimerCB(int32_t, int16_t, C_Base* control) { CountdownClockTick(dynamic_cast<C_Text*>(control)); }

int CountdownClockTick(C_Text* clock) {
  FlightClass* flight = PlayerFlight();
  if (clock == nullptr || flight == nullptr) return 0;
  const WayPointClass* current = flight->GetCurrentWaypoint();
  // The clock runs only while take-off is the flight's current waypoint; past it the text stays as
  // it was.
  if (current == nullptr || current->GetWPAction() != kTakeoffAction) return 0;
  // Both times are widened to 64 bits before the subtraction, so a take-off already past gives a
  // negative number instead of a wrapped one. The division drops the milliseconds: 90,500 ms left
  // are 90 seconds, "00:01:30".
  const int64_t seconds =
      (static_cast<int64_t>(current->GetWPDepartureTime()) - static_cast<int64_t>(GetCampaignTime())) / 1000;
  CampBaseClass* base = TakeoffBase(*flight);
  // Tested before the comparison of seconds below, so the loss of the base is noticed on any tick,
  // not just when the second changes. Only a base that is an objective is asked.
  if (base != nullptr && base->IsObjective() && flight->IsAirbaseUsable(base) == 0) {
    if (g_nAutoSIM != 0) {
      LogPrint(LogCat::campaign, LogLevel::notice,
               "AutoSIM: Runway destroyed while at countdown - picked new mission > %d minutes from now", g_nAutoSIMDelay);
      ForgetPlannerFlight();
    }
    platform::PostMessage(GameWindowHandle(), GameFlow::kFlightGone, 0, 0);
    return 0;
  }
  // User number 0 of the control holds the seconds last shown. A tick within the same second stops
  // here, without setting the text or redrawing.
  if (clock->GetUserNumber(0) == static_cast<int32_t>(seconds)) return 0;
  clock->SetUserNumber(0, static_cast<int32_t>(seconds));
  clock->SetText(CountdownText(seconds).c_str());
  clock->Refresh();
  return 1;
}

void planner::StartModeCB(int32_t id, int16_t event, C_Base*) {
  if (event != C_TYPE_LMOUSEUP) return;
  FlightClass* flight = PlayerFlight();
  VortanSessionEntity* session = LocalSession();
  int choice = 0;
  uint8_t mode = 0;
  // The stored choice and the session's mode number the starts differently: taxi is 1 and 0, ramp
  // 0 and 1, runway 2 and 2. Keep both columns in step with their readers. An unknown id returns
  // before anything is changed.
  switch (id) {
    case kTaxi: choice = 1; mode = 0; break;
    case kRamp: choice = 0; mode = 1; break;
    case kRunway: choice = 2; mode = 2; break;
    default: LogError("Unexpected taxi ID", __LINE__, "planner", __DATE__); return;
  }
  State().startChoice = choice;
  if (flight != nullptr) {
    // Taxi and runway clear the bit, so changing one's mind after choosing the ramp undoes it.
    id == kRamp ? flight->SetStatusBits(kRampStart, false) : flight->ClearStatusBits(kRampStart);
  }
  if (session != nullptr) session->SetStartMode(mode);
}

void CountdownBackCB(int32_t, int16_t event, C_Base* control) {
  if (event != C_TYPE_LMOUSEUP) return;
  if (g_nAutoSIM != 0) {
    ForgetPlannerFlight();
    if (C_Window* flights = screens::Find(kFlightsWindow); flights != nullptr && gMainHandler != nullptr) {
      gMainHandler->ShowWindow(flights);
    }
    LogPrint(LogCat::campaign, LogLevel::notice, "AutoSIM: Abort mission - back button in countdown screen pressed");
  }
  // Shows the requested compression again, whether or not AutoSIM is on.
  ShowOnlineTimeCompression(gRequestedTimeCompression.load());
  if (control != nullptr && control->GetParent() != nullptr && gMainHandler != nullptr) {
    gMainHandler->HideWindow(control->GetParent());
  }
  // Set even when no window could be hidden, so CountdownLeft reports the press in any case.
  State().left = true;
  if (VortanSessionEntity* session = LocalSession()) session->SetInCountdown(0);
}
