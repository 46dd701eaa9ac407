/*
 * Offers a flight to the player for a limited time and puts the campaign clock back afterwards.
 * ShowMissionOfferWindow saves either the running countdown or the time compression in
 * gMissionOffer, then starts a timer callback. Accepting rewrites that saved state before it
 * closes, so CloseMissionOfferCB is the one place that restores the clock and removes the timer.
 */
#include "ui/screens/campaignscreen/MissionOffer.h"

#include "app/ConfigVars.h"
#include "app/NamedCriticalSection.h"
#include "campaign/CommitRunUp.h"
#include "campaign/Countdown.h"
#include "campaign/units/air/Flight.h"
#include "ui/resources/ToolkitSymbols.h"
#include "ui/screens/campaignscreen/CampaignCommit.h"
#include "ui/screens/campaignscreen/CampaignScreen.h"
#include "ui/screens/campaign/FlightPanel.h"
#include "ui/screens/campaign/FlightSelection.h"
#include "ui/screens/campaign/TimeCompressionDisplay.h"
#include "ui/screens/core/ScreenControls.h"
#include "ui/toolkit/C_Handler.h"
#include "ui/toolkit/C_Window.h"
#include "vortlib/connection/UIComms.h"
#include "vortlib/entities/GameThreads.h"
#include "vortlib/entities/LocalSession.h"
#include "vortlib/entities/VortanSessionEntity.h"
#include "vortlib/joindata/GameClock.h"
#include "vortlib/messages/game/SlotMessages.h"
#include "vu/core/VuDatabase.h"

MissionOfferState gMissionOffer;

namespace {

constexpr int32_t kOfferSound = 500017, kOfferShownSound = 400134;
constexpr int32_t kTimerStep = 1000;
constexpr uint8_t kOpenSeat = 4;

FlightClass* OfferedFlight() {
  return vuDatabase != nullptr ? dynamic_cast<FlightClass*>(vuDatabase->Find(gMissionOffer.flight)) : nullptr;
}

bool OfferShown() {
  return gMainHandler != nullptr && (gMainHandler->GetWindowFlags(kOfferWindow) & C_BIT_ENABLED) != 0;
}

FlightClass* PlayerFlight() {
  VortanSessionEntity* session = LocalSession();
  return session != nullptr ? dynamic_cast<FlightClass*>(session->PlayerFlight()) : nullptr;
}

}  // namespace

void ShowMissionOfferWindow(VU_ID flight) {
  C_Window* window = screens::Find(kOfferWindow);
  // While an offer is on screen a new one is dropped, so the saved rate and countdown are not
  // overwritten by those of the offer itself.
  if (g_nAutoSIM != 0 || window == nullptr || OfferShown()) return;
  if (gCommsMgr != nullptr && gCommsMgr->Online() && gCommsMgr->InOnlineGame()) return;
  gMissionOffer.flight = flight;
  PlayUISound(kOfferSound);
  EnterNamedCriticalSection(campCritical);
  // Just one of the two is kept: a stopped countdown sets the rate to -1, otherwise the rate is
  // saved. At rate 8 the 8 is kept, the clock runs at 1, and closing brings 8 back.
  if (CountdownArmed() && CountdownTakeoffTime() != 0) {
    gMissionOffer.savedTarget = CountdownTakeoffTime();
    ArmCountdown(false);
    gMissionOffer.restoreRate = -1;
  } else {
    gMissionOffer.restoreRate = gTimeCompression.load();
  }
  LeaveNamedCriticalSection(campCritical);
  SetAndShowTimeCompression(1);
  gMainHandler->ShowWindow(window);
  gMainHandler->WindowToFront(window);
  PlayUISound(kOfferShownSound);
  gMissionOffer.countdown = kOfferCountdown;
  gMainHandler->AddUserCallback(MissionOfferTimer);
}

void MissionOfferTimer() {
  gMissionOffer.countdown -= kTimerStep;
  // From 60000 in steps of 1000, the 60th call reaches 0 and the 61st closes the window. A flight
  // gone from the database closes it at once.
  if (gMissionOffer.countdown < 0 || OfferedFlight() == nullptr) CloseMissionOfferCB(kCloseOfferButton, C_TYPE_LMOUSEUP, nullptr);
}

void AcceptMissionOfferCB(int32_t, int16_t event, C_Base*) {
  if (event != C_TYPE_LMOUSEUP) return;
  FlightClass* flight = OfferedFlight();
  if (flight != nullptr) {
    for (int seat = 0; seat < 4; ++seat) {
      // Only the first open seat is asked for; with none open, the flight is still selected.
      if (flight->GetAircraftStatus(seat) != kOpenSeat) continue;
      RequestAircraftSlot(flight, 0, seat, 0, 0, true);
      break;
    }
    gCurrentFlightID = flight->Id();
    RefreshFlightList(kFlightsWindow);
    if (C_Window* start = screens::Find(kStartModeWindow)) gMainHandler->HideWindow(start);
    // Set before the close below, which then leaves the clock at 1 instead of returning to the
    // earlier rate.
    gMissionOffer.restoreRate = 1;
    // A stopped countdown belonged to the flight given up: it is not started again.
    if (gMissionOffer.savedTarget != 0) gCommittedToFly = false;
    gMissionOffer.savedTarget = 0;
    if (VortanSessionEntity* session = LocalSession()) session->SetInCountdown(0);
  }
  CloseMissionOfferCB(kCloseOfferButton, C_TYPE_LMOUSEUP, nullptr);
}

void CloseMissionOfferCB(int32_t, int16_t event, C_Base*) {
  if (event != C_TYPE_LMOUSEUP || gMainHandler == nullptr) return;
  if (C_Window* window = screens::Find(kOfferWindow)) gMainHandler->HideWindow(window);
  gMainHandler->RemoveUserCallback(MissionOfferTimer);
  // A stopped countdown goes before the rate, and its restart is set from the player's current
  // flight.
  if (gMissionOffer.savedTarget != 0) {
    EnterNamedCriticalSection(campCritical);
    ArmCountdown(true);
    SetPlayerFlightStart(PlayerFlight());
    LeaveNamedCriticalSection(campCritical);
    gMissionOffer.savedTarget = 0;
  } else if (gMissionOffer.restoreRate >= 0) {
    SetAndShowTimeCompression(gMissionOffer.restoreRate);
  }
  // With both saved values cleared, closing again leaves the clock alone.
  gMissionOffer.restoreRate = -1;
}
