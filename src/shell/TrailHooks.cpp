#include "shell/TrailHooks.h"

#include "app/log/NotBuiltYet.h"
#include "campaign/TheaterCatalog.h"
#include "graphics/sprites/DrawableTrail.h"
#include "graphics/sprites/TrailKinds.h"
#include "sim/cockpit/OTWDriver.h"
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
  // A new trail stands at its start and goes into the main viewpoint's lists (outside a flight or
  // online it is in none). Its owner adds the points and hands it over to fade when it is done.
  hooks.startTrail = [](int kind, float x, float y, float z) {
    auto* trail = new DrawableTrail(kind);
    trail->SetPosition(x, y, z);
    OTWDriver.InsertObject(trail);
    return trail;
  };
  hooks.addTrailPoint = [](DrawableTrail* trail, float x, float y, float z) {
    if (trail != nullptr) trail->AddPoint(Tpoint{x, y, z});
  };
}
