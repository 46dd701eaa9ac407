/*
 * Holds one program-wide set of callbacks behind a mutex and forwards runway and display requests
 * to them. A request whose callback is unset is reported and answered with 0 or nothing.
 */
#include "sim/avionics/navigation/NavigationHooks.h"

#include <mutex>

#include "app/log/NotBuiltYet.h"

namespace {

std::mutex gLock;
NavigationHooks gHooks;

// Returns a copy so that the lock is released before a hook runs; a hook may then call
// SetNavigationHooks without deadlock.
NavigationHooks Hooks() {
  const std::lock_guard guard(gLock);
  return gHooks;
}

}  // namespace

void SetNavigationHooks(const NavigationHooks& hooks) {
  const std::lock_guard guard(gLock);
  // Replaces the whole set, so a hook left null is unset.
  gHooks = hooks;
}

NavigationHooks CurrentNavigationHooks() { return Hooks(); }

namespace navigationhook {

int FindBestRunway(VuEntity* airbase, VuEntity* aircraft, int kind) {
  if (const NavigationHooks hooks = Hooks(); hooks.findBestRunway != nullptr) {
    return hooks.findBestRunway(airbase, aircraft, kind);
  }
  NotBuiltYet("ATCBrain::FindBestRunway");
  return 0;
}

int GetOppositeRunway(VuEntity* airbase, int runway) {
  if (const NavigationHooks hooks = Hooks(); hooks.getOppositeRunway != nullptr) {
    return hooks.getOppositeRunway(airbase, runway);
  }
  NotBuiltYet("ATCBrain::GetOppositeRunway");
  return 0;
}

void ClearCniRows() {
  if (const NavigationHooks hooks = Hooks(); hooks.clearCniRows != nullptr) return hooks.clearCniRows();
  NotBuiltYet("ICPClass::ClearStrings");
}

}  // namespace navigationhook
