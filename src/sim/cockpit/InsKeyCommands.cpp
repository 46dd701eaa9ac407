/*
 * Turns key presses into INS mode changes. A callback gets the aircraft from Pressed, then calls
 * Off, Norm, Nav or InFlight, which run the INS setter and pass what it needs or returns to the
 * up-front controls. The direct keys and the stepping keys share these four functions, so a mode
 * is entered the same way from either. The stepping keys also need KnobKeys and read the present
 * mode from insFlags.
 */
#include "sim/cockpit/InsKeyCommands.h"

#include "app/ConfigVars.h"
#include "app/PlayerOptions.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/avionics/AvionicsHooks.h"
#include "sim/avionics/icp/ICPClass.h"
#include "sim/avionics/navigation/Ins.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/input/KeyCommands.h"
#include "sim/input/KeyCommandTable.h"

namespace {

constexpr int32_t kPlayerControl = 0x10000;

// The player's aircraft while he flies it, on a key's press; null otherwise.
AircraftClass* Pressed(int state) {
  // A release gives null as well, so a keystroke acts once, on its way down.
  if ((state & KeyState::down) == 0) return nullptr;
  auto* aircraft = dynamic_cast<AircraftClass*>(SimDriver.PlayerEntity());
  return aircraft != nullptr && aircraft->IsSetFlag(kPlayerControl) ? aircraft : nullptr;
}

InsEntryValues* Entry() {
  ICPClass* icp = avionicshook::UpFrontControls();
  return icp != nullptr ? &icp->insEntry : nullptr;
}

void ShowInsPage(int row) {
  if (ICPClass* icp = avionicshook::UpFrontControls(); icp != nullptr) icp->ShowInsPage(row);
}

void Off(AircraftClass& a) {
  SetINSOff(a);
  if (ICPClass* icp = avionicshook::UpFrontControls(); icp != nullptr) icp->ClearStrings();
}
// The setter runs first because the row it returns selects the page to show.
void Norm(AircraftClass& a) { ShowInsPage(SetINSNorm(a)); }
void Nav(AircraftClass& a) { SetINSNav(a, Entry()); }
void InFlight(AircraftClass& a) { ShowInsPage(SetINSInFlt(a)); }

bool KnobKeys() { return IsRealisticAvionics() && g_bINS; }

void InsOffKey(int, int state, CPButtonObject*) {
  if (AircraftClass* a = Pressed(state); a != nullptr) Off(*a);
}
void InsNormKey(int, int state, CPButtonObject*) {
  if (AircraftClass* a = Pressed(state); a != nullptr) Norm(*a);
}
void InsNavKey(int, int state, CPButtonObject*) {
  if (AircraftClass* a = Pressed(state); a != nullptr) Nav(*a);
}
void InsInFltKey(int, int state, CPButtonObject*) {
  if (AircraftClass* a = Pressed(state); a != nullptr) InFlight(*a);
}

// The knob's order: off, normal, navigation, in-flight.
void InsIncKey(int, int state, CPButtonObject*) {
  AircraftClass* a = Pressed(state);
  if (a == nullptr || !KnobKeys()) return;
  // The else-if chain takes one step per press, even if a setter changes insFlags on the way.
  // In-flight matches no branch, so the knob stops there instead of wrapping round.
  if ((a->insFlags & ins::kOff) != 0) {
    Norm(*a);
  } else if ((a->insFlags & ins::kNorm) != 0) {
    Nav(*a);
  } else if ((a->insFlags & ins::kNav) != 0) {
    InFlight(*a);
  }
}

void InsDecKey(int, int state, CPButtonObject*) {
  AircraftClass* a = Pressed(state);
  if (a == nullptr || !KnobKeys()) return;
  // The same steps backwards; at off no branch matches and the press does nothing.
  if ((a->insFlags & ins::kInFlight) != 0) {
    Nav(*a);
  } else if ((a->insFlags & ins::kNav) != 0) {
    Norm(*a);
  } else if ((a->insFlags & ins::kNorm) != 0) {
    Off(*a);
  }
}

}  // namespace

void RegisterInsKeyCommands() {
  RegisterKeyCommand(KeyCommandId::SimINSOff, InsOffKey);
  RegisterKeyCommand(KeyCommandId::SimINSNorm, InsNormKey);
  RegisterKeyCommand(KeyCommandId::SimINSNav, InsNavKey);
  RegisterKeyCommand(KeyCommandId::SimINSInFlt, InsInFltKey);
  RegisterKeyCommand(KeyCommandId::SimINSInc, InsIncKey);
  RegisterKeyCommand(KeyCommandId::SimINSDec, InsDecKey);
}
