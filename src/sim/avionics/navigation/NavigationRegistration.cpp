/*
 * Owns the lifetime of gTacanList and gNavigationSys and gives the campaign and the sim driver
 * function pointers that reach them. The callbacks test the globals for null, because both are
 * null between campaigns. The station list is made first, since the NavigationSystem constructor
 * already tunes both receivers through it, and it is deleted last. Data-link messages take their
 * own path: they are converted to plain points and then handed to the navigation system.
 */
#include "sim/avionics/navigation/NavigationRegistration.h"

#include <cstdint>

#include "app/log/LogFile.h"
#include "campaign/core/CampaignSimHooks.h"
#include "campaign/entities/CampBase.h"
#include "graphics/terrain/TheaterOrigin.h"
#include "sim/avionics/navigation/LatLong.h"
#include "sim/avionics/navigation/NavigationSystem.h"
#include "sim/avionics/navigation/TacanList.h"
#include "sim/core/base/SimHooks.h"
#include "vortlib/entities/GameThreads.h"
#include "vortlib/messages/game/EnvironmentMessages.h"

namespace {

void AddTacan(VuEntity* entity) {
  // The cast gives null for a null entity or one of another class, so those are ignored.
  auto* game = dynamic_cast<VortanEntity*>(entity);
  if (gTacanList != nullptr && game != nullptr && game->IsCampaignEntity()) {
    gTacanList->AddTacan(static_cast<CampBaseClass*>(game));
  }
}

void RemoveTacan(VU_ID id, int kind) {
  if (gTacanList != nullptr) gTacanList->RemoveTacan(id, kind);
}

// Under the campaign lock, under which the end of a campaign deletes the navigation system.
bool ExecNavigation() {
  // Taken before the null test, so the system cannot be deleted between the test and ExecILS.
  const NamedLockGuard campaign(campCritical);
  if (gNavigationSys == nullptr) return false;
  gNavigationSys->ExecILS();
  return true;
}

}  // namespace

// Deleting null does nothing, so this may run twice or before the first campaign.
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

void RegisterTheaterOriginHooks() {
  TheaterOriginHooks hooks;
  hooks.setOrigin = &SetLatLongOrigin;
  hooks.setDefaultOrigin = &SetDefaultLatLongOrigin;
  SetTheaterOriginHooks(hooks);
}

DLinkPoints DLinkPointsOf(const DLinkMsg& message) {
  DLinkPoints points;
  points.count = static_cast<int8_t>(message.kind);
  // The message's field names differ from their use here: value holds the priority class and count
  // the threat class, not a number of points.
  points.priorityClass = message.value;
  points.threatClass = message.count;
  for (int i = 0; i < DLinkPoints::kPoints; ++i) {
    points.kinds[i] = message.pointKinds[i];
    points.xCells[i] = message.xCells[i];
    points.yCells[i] = message.yCells[i];
    points.altitudes[i] = message.altitudes[i];
    points.times[i] = message.times[i];
  }
  return points;
}

bool TakeDataLinkPoints(const DLinkMsg& message) {
  if (gNavigationSys == nullptr) return false;
  const DLinkPoints points = DLinkPointsOf(message);
  if (!gNavigationSys->SetDLinkPoints(points)) {
    const VU_ID sender = message.Sender();
    LogPrint(LogCat::mp, LogLevel::warn,
             "Data link from %u:%u names class %d or %d or a point kind outside the tables; taken as none",
             sender.creator, sender.num, points.priorityClass, points.threatClass);
  }
  // True even after the warning, because false stands only for a missing navigation system.
  return true;
}
