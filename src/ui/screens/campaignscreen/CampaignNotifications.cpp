/*
 * Deals with events that end a flight's run-up, and with the clean-up of the screens. The Post
 * functions only queue a message for the game window; the Notify functions do the work on the
 * screen, all through the one template, so each of them resets the clock, hides the start window
 * and ends the countdown in the same way.
 */
#include "ui/screens/campaignscreen/CampaignNotifications.h"

#include "app/ConfigVars.h"
#include "app/DisplayConfig.h"
#include "app/GameFlowMessages.h"
#include "campaign/CommitRunUp.h"
#include "platform/desktop/GameWindow.h"
#include "ui/screens/campaignscreen/CampaignCommit.h"
#include "ui/screens/campaignscreen/CampaignScreen.h"
#include "ui/screens/campaign/FlightList.h"
#include "ui/screens/campaign/FlightSelection.h"
#include "ui/screens/campaign/TimeCompressionDisplay.h"
#include "ui/screens/core/ScreenControls.h"
#include "ui/screens/shared/MessageWindows.h"
#include "ui/toolkit/C_Handler.h"
#include "ui/toolkit/C_Window.h"
#include "vortlib/entities/LocalSession.h"
#include "vortlib/entities/VortanSessionEntity.h"

namespace {

constexpr int32_t kRunwayTitle = 242, kRunwayText = 607, kFlightTitle = 308, kFlightGoneText = 309,
                  kNotReadyText = 1999, kSlotTitle = 310, kSlotText = 311;

// The clock drops to rate 1 before anything else, so time does not race on while the notice is
// handled. The countdown flag is cleared last, after the notice has run.
template <class Notice>
void Notify(Notice notice) {
  SetAndShowTimeCompression(1);
  if (C_Window* start = screens::Find(kStartModeWindow); start != nullptr && gMainHandler != nullptr) {
    gMainHandler->HideWindow(start);
  }
  notice();
  if (VortanSessionEntity* session = LocalSession()) session->SetInCountdown(0);
}

// The automatic campaign picks another flight; a player is told.
void FlightLost(int32_t text) {
  Notify([text] {
    if (g_nAutoSIM == 0) {
      UIMessageWindowById(kFlightTitle, text, CloseParentWindowCB, nullptr);
      return;
    }
    // The old flight and the commitment are cleared before the new selection, so that neither is
    // carried over into it.
    gCurrentFlightID = vuNullId;
    gCommittedToFly = false;
    AutoSelectFlight(kFlightsWindow);
  });
}

void Post(uint32_t message, uintptr_t wParam = 0) { platform::PostMessage(GameWindowHandle(), message, wParam, 0); }

}  // namespace

void NotifyRunwayDestroyed() {
  Notify([] { UIMessageWindowById(kRunwayTitle, kRunwayText, CloseParentWindowCB, nullptr); });
}
void NotifyPlayerFlightGone() { FlightLost(kFlightGoneText); }
void NotifyFlightNotReady() { FlightLost(kNotReadyText); }
void NotifyPlayerSlotGone() {
  Notify([] { UIMessageWindowById(kSlotTitle, kSlotText, CloseParentWindowCB, nullptr); });
}

void PostPlayerFlightGone() { Post(GameFlow::kFlightNoLongerExists); }
// Shares its message with PostPlayerFlightGone, which sends 0; wParam carries the reason.
void PostFlightNotReady() { Post(GameFlow::kFlightNoLongerExists, kFlightNotReady); }
void PostPlayerSlotGone() { Post(GameFlow::kSlotNotFlyable); }
void PostCampaignScreenCleanup() { Post(GameFlow::kCleanupCampaignScreens, 0); }
void PostTacticalScreenCleanup() { Post(GameFlow::kCleanupCampaignScreens, 1); }

// The value is the one posted above: 0 for the campaign screen, 1 for the tactical one.
void CleanupCampaignScreens(uintptr_t tactical) {
  if (tactical != 0) {
    CleanupCampaignUI();
  } else {
    CleanupCampaignScreen();
  }
}
