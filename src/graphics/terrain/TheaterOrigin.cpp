/*
 * Passes the theater's origin on through replaceable function pointers held in one global, guarded
 * by a mutex. A send whose hook is unset goes to NotBuiltYet instead.
 */
#include "graphics/terrain/TheaterOrigin.h"

#include <mutex>

#include "app/log/NotBuiltYet.h"

namespace {

std::mutex gHooksLock;
TheaterOriginHooks gHooks;

// Returns a copy, so the lock is released before a hook runs and a hook may itself replace the
// hooks without deadlock.
TheaterOriginHooks Hooks() {
  const std::lock_guard hold(gHooksLock);
  return gHooks;
}

}  // namespace

void SetTheaterOriginHooks(const TheaterOriginHooks& hooks) {
  const std::lock_guard hold(gHooksLock);
  gHooks = hooks;
}
TheaterOriginHooks CurrentTheaterOriginHooks() {
  const std::lock_guard hold(gHooksLock);
  return gHooks;
}

void SendTheaterOrigin(float latitude, float longitude) {
  if (const TheaterOriginHooks hooks = Hooks(); hooks.setOrigin != nullptr) return hooks.setOrigin(latitude, longitude);
  NotBuiltYet("SetLatLongOrigin");
}

void SendDefaultTheaterOrigin() {
  if (const TheaterOriginHooks hooks = Hooks(); hooks.setDefaultOrigin != nullptr) return hooks.setDefaultOrigin();
  NotBuiltYet("SetDefaultLatLongOrigin");
}
