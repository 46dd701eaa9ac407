/*
 * Keeps one table of hooks for the whole program and forwards the aircraft's effect calls through
 * it, falling back on a minimal action where a hook is unset. Registering copies the whole table,
 * so a second call replaces earlier hooks instead of merging with them.
 */
#include "sim/aircraft/AircraftEffectHooks.h"

#include "app/log/NotBuiltYet.h"
#include "graphics/otw/DrawableObject.h"
#include "sim/core/base/SimHooks.h"

namespace {
AircraftEffectHooks gHooks;
}  // namespace

void SetAircraftEffectHooks(const AircraftEffectHooks& hooks) { gHooks = hooks; }
const AircraftEffectHooks& CurrentAircraftEffectHooks() { return gHooks; }

namespace aircrafteffect {
void FadeTrail(DrawableTrail* trail, float life) {
  if (trail == nullptr) return;
  if (gHooks.fadeTrail == nullptr) {
    // The plain fade still takes the trail over, so none is lost.
    simhook::FadeTrail(trail);
    return;
  }
  gHooks.fadeTrail(trail, life);
}
void InsertDrawable(DrawableObject* drawable) { CallHook(gHooks.insertDrawable, "OTWDriverClass::InsertObject", drawable); }
void RemoveDrawable(DrawableObject* drawable) {
  if (drawable == nullptr) return;
  if (gHooks.removeDrawable == nullptr) {
    NotBuiltYet("OTWDriverClass::RemoveObject");
    // With no display list to take it, the drawable is freed here, so callers must drop their
    // pointer.
    delete drawable;
    return;
  }
  gHooks.removeDrawable(drawable);
}
bool OwnObject(SimBaseClass* object, SimBaseClass* aircraft) {
  return CallHookOr(false, gHooks.ownObject, "SimWeapon parent", object, aircraft);
}
}  // namespace aircrafteffect
