#include "shell/TrailHooks.h"

#include "app/log/NotBuiltYet.h"
#include "campaign/TheaterCatalog.h"
#include "graphics/sprites/DrawableTrail.h"
#include "graphics/sprites/TrailKinds.h"
#include "sim/core/base/SimHooks.h"

namespace {

// A theater's effect data: its trail kinds, and the 2D effects' data.
void ReloadEffectData() {
  NotBuiltYet("Load2DEffectData");
  LoadTrailKinds();
}

}  // namespace

void RegisterTrailHooks() {
  TheaterReloadHooks hooks = CurrentTheaterReloadHooks();
  hooks.reloadEffects = &ReloadEffectData;
  SetTheaterReloadHooks(hooks);
}

void AddTrailSimHooks(SimHooks& hooks) {
  hooks.addTrailPoint = [](DrawableTrail* trail, float x, float y, float z) {
    if (trail != nullptr) trail->AddPoint(Tpoint{x, y, z});
  };
}
