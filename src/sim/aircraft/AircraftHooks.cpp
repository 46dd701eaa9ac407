/*
 * Keeps one table of function pointers and lets the aircraft code call through it, so that code
 * needs no knowledge of the cockpit, display or input layers. Each function in aircrafthook hands
 * the matching pointer, a label and its arguments to CallHook or CallHookOr. A call made before
 * SetAircraftHooks finds the pointers null.
 */
#include "sim/aircraft/AircraftHooks.h"

#include "app/log/NotBuiltYet.h"

namespace {
AircraftHooks gHooks;
}  // namespace

// Replaces the whole table; to change one entry, start from a copy of CurrentAircraftHooks().
void SetAircraftHooks(const AircraftHooks& hooks) { gHooks = hooks; }
const AircraftHooks& CurrentAircraftHooks() { return gHooks; }

namespace aircrafthook {
void SetViewObject(SimBaseClass* aircraft) { CallHook(gHooks.setViewObject, "OTWDriverClass::SetViewObject", aircraft); }
void DropViewObject(SimBaseClass* aircraft) { CallHook(gHooks.dropViewObject, "OTWDriverClass view object release", aircraft); }
void PressIcpButton(int id) { CallHook(gHooks.pressIcpButton, "ICPClass button", id); }
void ResetCockpitButtons() { CallHook(gHooks.resetCockpitButtons, "CockpitManager button reset"); }
void TakePlayerAircraft(SimBaseClass* aircraft) {
  CallHook(gHooks.takePlayerAircraft, "HUD, cockpit and MFD ownship", aircraft);
}
void RecordPlayerEntity(SimBaseClass* aircraft) { CallHook(gHooks.recordPlayerEntity, "ACMI player entity", aircraft); }
void GunEffect(bool on) { CallHook(gHooks.gunEffect, "force-feedback gun effect", on); }
bool InputOnJoystick(int input) { return CallHook(gHooks.inputOnJoystick, "joystick axis bindings", input); }
void SetInputValue(int input, int value) { CallHook(gHooks.setInputValue, "input state values", input, value); }
// The fallback is an empty string rather than null, since HandleMatches may pass the result to
// strncasecmp, which must not get a null pointer.
const char* PilotName() { return CallHookOr("", gHooks.pilotName, "LogBookData pilot name"); }
void ReplaceDrawable(SimBaseClass* aircraft, int visualId) {
  CallHook(gHooks.replaceDrawable, "OTWDriverClass drawable replacement", aircraft, visualId);
}
int InstantActionKind() { return CallHook(gHooks.instantActionKind, "instant action kind"); }
int DifficultyLevel() { return CallHook(gHooks.difficultyLevel, "global difficulty level"); }
void LandingScore(float score) { CallHook(gHooks.landingScore, "MissionEvaluationClass landing score", score); }
}  // namespace aircrafthook
