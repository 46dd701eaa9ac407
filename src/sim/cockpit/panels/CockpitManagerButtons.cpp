// The cockpit manager's buttons: look-up by id, keyboard-made presses and the reset.
#include "sim/cockpit/panels/CPButtonObject.h"
#include "sim/cockpit/panels/CockpitButtonCallbacks.h"
#include "sim/cockpit/panels/CockpitManager.h"

// If two buttons share an id, the first in buttons_ wins. An unknown id gives nullptr, so callers
// have to test for it.
CPButtonObject* CockpitManager::GetButtonPointer(int id) const {
  for (const auto& button : buttons_) {
    if (button->GetId() == id) return button.get();
  }
  return nullptr;
}

// The event carries E::second whatever the flags are; E::press and E::release are added on top, so
// a call with neither still reaches the button.
void CockpitManager::PressButton(int id, int flags) {
  CPButtonObject* button = GetButtonPointer(id);
  if (button == nullptr) return;
  namespace E = CockpitButtonEvent;
  int event = (flags & E::press) != 0 ? E::second | E::press : E::second;
  if ((flags & E::release) != 0) event |= E::release;
  button->HandleEvent(event);
}

void CockpitManager::ResetButtons() {
  for (const auto& button : buttons_) button->RunStateFunction(0);
}
