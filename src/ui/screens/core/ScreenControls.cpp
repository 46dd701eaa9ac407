/*
 * Wraps the toolkit's lookups, flags and callbacks so that screens can chain them without testing
 * each step. Find gives null for a missing window or control, and the routines that show, enable
 * or press accept that null and do nothing.
 */
#include "ui/screens/core/ScreenControls.h"

#include "ui/controls/C_Custom.h"
#include "ui/resources/ToolkitSymbols.h"
#include "ui/toolkit/C_Base.h"
#include "ui/toolkit/C_Handler.h"
#include "ui/toolkit/C_Window.h"
#include "vortlib/connection/UIComms.h"

namespace screens {

bool Released(int16_t event) { return event == C_TYPE_LMOUSEUP; }
bool Online() { return gCommsMgr != nullptr && gCommsMgr->Online(); }
bool Hosting() { return gCommsMgr != nullptr && gCommsMgr->IsHost(); }
// An offline machine is neither host nor client by this test, so code for "not a client" also runs
// offline.
bool Client() { return Online() && !Hosting(); }

C_Window* Find(int32_t window) { return gMainHandler != nullptr ? gMainHandler->FindWindow(window) : nullptr; }
C_Base* Find(int32_t window, int32_t control) {
  C_Window* w = Find(window);
  return w != nullptr ? w->FindControl(control) : nullptr;
}

void SetShown(C_Base* control, bool shown) {
  if (control == nullptr) return;
  if (shown) {
    control->SetFlagBitOff(C_BIT_INVISIBLE);
  } else {
    control->SetFlagBitOn(C_BIT_INVISIBLE);
  }
}
void Show(C_Base* control, bool shown) {
  if (control == nullptr) return;
  // The flag has to change before the refresh, so that the redraw sees the new state.
  SetShown(control, shown);
  control->Refresh();
}
void Enable(C_Base* control, bool enabled) {
  if (control == nullptr) return;
  if (enabled) {
    control->SetFlagBitOn(C_BIT_ENABLED);
  } else {
    control->SetFlagBitOff(C_BIT_ENABLED);
  }
}
void ShowAndEnable(C_Base* control, bool on) {
  Enable(control, on);
  Show(control, on);
}

void Press(C_Base* control) {
  if (control != nullptr && control->GetCallback() != nullptr) {
    control->GetCallback()(control->GetID(), C_TYPE_LMOUSEUP, control);
  }
}

C_Custom* AddTimer(C_Window& window, C_CallbackFunction callback, int32_t period, int16_t client) {
  auto* timer = new C_Custom();
  timer->Setup(0x7fffffff, C_TYPE_TIMER);  // no ID of its own
  timer->SetClient(client);
  // User number 4 keeps the period and 5 is the running count; CountdownTimerCallback lowers 5 and
  // reloads it from 4.
  timer->SetUserNumber(4, period);
  timer->SetUserNumber(5, period);
  timer->SetFlagBitOn(C_BIT_TIMER);
  timer->SetTimerCallback(callback);
  window.AddControl(timer);
  return timer;
}

}  // namespace screens
