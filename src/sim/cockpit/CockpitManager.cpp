#include "sim/cockpit/CockpitManager.h"

#include "app/NotBuiltYet.h"

CPButtonObject* CockpitGetButtonPointer(int) {
  NotBuiltYet("CockpitManager::GetButtonPointer");
  return nullptr;
}

void CockpitShowButtonPress(int, int) { NotBuiltYet("CockpitManager::ShowButtonPress"); }
