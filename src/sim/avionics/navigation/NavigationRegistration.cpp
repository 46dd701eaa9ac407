#include "sim/avionics/navigation/NavigationRegistration.h"

#include "campaign/core/CampaignSimHooks.h"
#include "campaign/entities/CampBase.h"
#include "sim/avionics/navigation/NavigationSystem.h"
#include "sim/avionics/navigation/TacanList.h"
#include "sim/core/base/SimHooks.h"

namespace {

void AddTacan(VuEntity* entity) {
  auto* game = dynamic_cast<VortanEntity*>(entity);
  if (gTacanList != nullptr && game != nullptr && game->IsCampaignEntity()) {
    gTacanList->AddTacan(static_cast<CampBaseClass*>(game));
  }
}

void RemoveTacan(VU_ID id, int kind) {
  if (gTacanList != nullptr) gTacanList->RemoveTacan(id, kind);
}

bool ExecNavigation() {
  if (gNavigationSys == nullptr) return false;
  gNavigationSys->ExecILS();
  return true;
}

}  // namespace

void DeleteNavigation() {
  delete gNavigationSys;
  gNavigationSys = nullptr;
  delete gTacanList;
  gTacanList = nullptr;
}

void RecreateNavigation() {
  DeleteNavigation();
  gTacanList = new TacanList;
  gNavigationSys = new NavigationSystem;
}

void AddNavigationCampaignHooks(CampaignSimHooks& hooks) {
  hooks.addTacan = &AddTacan;
  hooks.removeTacan = &RemoveTacan;
  hooks.recreateNavigation = &RecreateNavigation;
  hooks.deleteNavigation = &DeleteNavigation;
}

void AddNavigationSimHooks(SimHooks& hooks) { hooks.navigationStep = &ExecNavigation; }
