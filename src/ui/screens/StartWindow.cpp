#include "ui/screens/StartWindow.h"

#include "campaign/Countdown.h"
#include "ui/resources/ToolkitSymbols.h"
#include "ui/screens/Screens.h"
#include "ui/screens/campaignscreen/CampaignNotifications.h"
#include "ui/toolkit/C_Base.h"
#include "ui/toolkit/C_Handler.h"
#include "ui/toolkit/C_Window.h"

namespace {

// The button with the handler's lock held, or nothing when the window or button is missing.
template <class Change>
void ChangeStartButton(int control, Change change) {
  if (gMainHandler == nullptr) return;
  gMainHandler->EnterCritical();
  C_Window* window = gMainHandler->FindWindow(kStartWindowID);
  if (C_Base* button = window != nullptr ? window->FindControl(control) : nullptr; button != nullptr) {
    change(button);
    button->Refresh();
  }
  gMainHandler->LeaveCritical();
}

}  // namespace

bool StartWindowShown() {
  return gMainHandler != nullptr && (gMainHandler->GetWindowFlags(kStartWindowID) & C_BIT_ENABLED) != 0;
}

void SetStartButtonOn(int control, bool on) {
  ChangeStartButton(control, [on](C_Base* button) { button->SetState(on ? 1 : 0); });
}

void EnableStartButton(int control, bool enabled) {
  ChangeStartButton(control, [enabled](C_Base* button) {
    if (enabled) {
      button->SetFlagBitOn(C_BIT_ENABLED);
    } else {
      button->SetFlagBitOff(C_BIT_ENABLED);
    }
  });
}

void RegisterCountdownScreenHooks() {
  CountdownScreenHooks hooks;
  hooks.startWindowShown = &StartWindowShown;
  hooks.refreshCommsControls = &UpdateCommsControls;
  hooks.setStartButtonOn = &SetStartButtonOn;
  hooks.enableStartButton = &EnableStartButton;
  // The countdown runs on the campaign thread: its notices and the screens' clean-up before the
  // sim go to the game window, never straight into the toolkit.
  hooks.playerFlightGone = &PostPlayerFlightGone;
  hooks.playerSlotGone = &PostPlayerSlotGone;
  hooks.flightCannotStart = &PostFlightNotReady;
  hooks.cleanupCampaignUI = &PostTacticalScreenCleanup;
  hooks.prepareForFlight = &PostCampaignScreenCleanup;
  SetCountdownScreenHooks(hooks);
}
