/*
 * Holds one table of function pointers and forwards each icphook call to its entry. An entry left
 * null makes the call report itself through NotBuiltYet and return a neutral value, so callers
 * need no null checks of their own.
 */
#include "sim/avionics/icp/IcpHooks.h"

#include "app/log/NotBuiltYet.h"

namespace {
IcpHooks gHooks;
}  // namespace

// Replaces the whole table, so entries left null in the argument lose their earlier registration.
// To change one entry, start from CurrentIcpHooks, which returns a copy.
void SetIcpHooks(const IcpHooks& hooks) { gHooks = hooks; }
IcpHooks CurrentIcpHooks() { return gHooks; }

namespace icphook {

int TfAdvisory() {
  if (gHooks.tfAdvisory != nullptr) return gHooks.tfAdvisory();
  NotBuiltYet("HudClass::TFAdvisory");
  return 0;
}

void SetTfAdvisory(int feet) {
  if (gHooks.setTfAdvisory != nullptr) return gHooks.setTfAdvisory(feet);
  NotBuiltYet("HudClass::SetTFAdvisory");
}

float HsiCourse() {
  if (gHooks.hsiCourse != nullptr) return gHooks.hsiCourse();
  NotBuiltYet("HsiData::GetValue");
  return 0.0f;
}

float HudRequiredSpeed(bool ground) {
  if (gHooks.hudRequiredSpeed != nullptr) return gHooks.hudRequiredSpeed(ground);
  NotBuiltYet("HudClass required speed");
  return 0.0f;
}

bool FrontMfdGroundRadar() {
  if (gHooks.frontMfdGroundRadar != nullptr) return gHooks.frontMfdGroundRadar();
  NotBuiltYet("MFDClass FCR ground mode");
  return false;
}

bool GroundAimPoint(const AircraftClass* aircraft, float* x, float* y) {
  // Without a hook, x and y are left untouched, so the caller must test the result before using
  // them.
  if (gHooks.groundAimPoint != nullptr) return gHooks.groundAimPoint(aircraft, x, y);
  NotBuiltYet("FireControlComputer ground aim point");
  return false;
}

int SteerpointSource(const AircraftClass* aircraft) {
  if (gHooks.steerpointSource != nullptr) return gHooks.steerpointSource(aircraft);
  NotBuiltYet("FireControlComputer steerpoint source");
  return 0;
}

void SetButtonState(void* button, int state) {
  // A null button is dropped before the hook is looked up, so it is neither forwarded nor
  // reported.
  if (button == nullptr) return;
  if (gHooks.setButtonState != nullptr) return gHooks.setButtonState(button, state);
  NotBuiltYet("CPButtonObject::SetCurrentState");
}

int DedSwitch() {
  if (gHooks.dedSwitch != nullptr) return gHooks.dedSwitch();
  NotBuiltYet("HudClass::GetDEDSwitch");
  return 0;
}

}  // namespace icphook
