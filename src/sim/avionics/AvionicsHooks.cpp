/*
 * Routes the avionics' questions to the cockpit through a single table of function pointers. An
 * accessor calls its pointer when it is set and otherwise gives a fallback, so callers need no
 * test for a cockpit. Some make that choice in place, the rest leave it to CallHook and
 * CallHookOr.
 */
#include "sim/avionics/AvionicsHooks.h"

#include "app/log/NotBuiltYet.h"
#include "sim/core/environment/Tod.h"

namespace {

AvionicsHooks gAvionicsHooks;

}  // namespace

// The whole table is replaced. To change one hook, take CurrentAvionicsHooks(), edit the copy and
// set it back; a fresh table would clear the others.
void SetAvionicsHooks(const AvionicsHooks& hooks) { gAvionicsHooks = hooks; }
AvionicsHooks CurrentAvionicsHooks() { return gAvionicsHooks; }

namespace avionicshook {

ICPClass* UpFrontControls() {
  if (gAvionicsHooks.upFrontControls != nullptr) return gAvionicsHooks.upFrontControls();
  NotBuiltYet("CockpitManager up-front controls");
  return nullptr;
}

bool IlsInvalid() {
  if (gAvionicsHooks.ilsInvalid != nullptr) return gAvionicsHooks.ilsInvalid();
  NotBuiltYet("CockpitManager ILS-invalid flag");
  return false;
}

int HudFont() {
  if (gAvionicsHooks.hudFont != nullptr) return gAvionicsHooks.hudFont();
  NotBuiltYet("CockpitManager::HudFont");
  return -1;
}

int MfdFont() {
  if (gAvionicsHooks.mfdFont != nullptr) return gAvionicsHooks.mfdFont();
  NotBuiltYet("CockpitManager::MFDFont");
  return -1;
}

float AmbientLight() {
  if (gAvionicsHooks.ambientLight != nullptr) return gAvionicsHooks.ambientLight();
  // The time of day is a real answer, so nothing is reported here.
  return TheTimeOfDay.GetAmbientValue();
}

int MfdOffFont() { return CallHookOr(-1, gAvionicsHooks.mfdOffFont, "CockpitManager::MFDOffFont"); }

void LoadCockpitDefaults() { CallHook(gAvionicsHooks.loadCockpitDefaults, "CockpitManager::LoadCockpitDefaults"); }

ImageBuffer* ImageTarget() { return CallHook(gAvionicsHooks.imageTarget, "OTWDriverClass image target"); }

RViewPoint* MainViewpoint() { return CallHook(gAvionicsHooks.mainViewpoint, "OTWDriverClass::GetViewpoint"); }

void SetMfdOnScreen(int index, int on) {
  CallHook(gAvionicsHooks.setMfdOnScreen, "OTWDriverClass::SetMFDOnScreen", index, on);
}

float ObjectScale() { return CallHookOr(1.0f, gAvionicsHooks.objectScale, "OTWDriverClass::GetObjectScale"); }

}  // namespace avionicshook
