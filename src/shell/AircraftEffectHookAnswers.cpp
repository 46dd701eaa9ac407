#include "shell/AircraftEffectHookAnswers.h"

#include "graphics/otw/DrawableObject.h"
#include "sim/aircraft/AircraftEffectHooks.h"
#include "sim/cockpit/OTWDriver.h"
#include "sim/sfx/SfxClass.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/weapons/EjectedPilot.h"
#include "sim/weapons/SimWeapon.h"

namespace {

// A trail handed over is the effect's from then on, queued or not.
void FadeTrail(DrawableTrail* trail, float life) {
  if (trail != nullptr) QueueSfx(new SfxClass(life, trail));
}

// Out of the lists (later, when this is not the sim's thread) and deleted.
void RemoveDrawable(DrawableObject* drawable) { OTWDriver.RemoveObject(drawable, 1); }

bool OwnObject(SimBaseClass* object, SimBaseClass* aircraft) {
  if (auto* weapon = dynamic_cast<SimWeapon*>(object)) return weapon->Parent() == aircraft;
  if (auto* pilot = dynamic_cast<EjectedPilotClass*>(object)) {
    return static_cast<SimBaseClass*>(pilot->GetParentAircraft()) == aircraft;
  }
  return false;
}

}  // namespace

void RegisterAircraftEffectHooks() {
  AircraftEffectHooks hooks;
  hooks.fadeTrail = &FadeTrail;
  hooks.insertDrawable = [](DrawableObject* drawable) { OTWDriver.InsertObject(drawable); };
  hooks.removeDrawable = &RemoveDrawable;
  hooks.ownObject = &OwnObject;
  SetAircraftEffectHooks(hooks);
}
