#include "sim/cockpit/CockpitManager.h"

#include "app/NotBuiltYet.h"

CPButtonObject* CockpitGetButtonPointer(int) {
  NotBuiltYet("CockpitManager::GetButtonPointer");
  return nullptr;
}

void CockpitShowButtonPress(int, int) { NotBuiltYet("CockpitManager::ShowButtonPress"); }

bool CockpitManager::ShowHud() const { return true; }

bool CockpitManager::GetViewportBounds(int, CockpitViewport*) const {
  NotBuiltYet("CockpitManager::GetViewportBounds");
  return false;
}
