/*
 * Stores the values the cockpit is made with and gives fixed answers for buttons, panels and
 * viewports, several of them after a NotBuiltYet call. The default fonts are the one resource it
 * takes and gives back.
 */
#include "sim/cockpit/CockpitManager.h"

#include "app/log/NotBuiltYet.h"
#include "graphics/render/Render2D.h"

CPButtonObject* CockpitGetButtonPointer(int) {
  NotBuiltYet("CockpitManager::GetButtonPointer");
  return nullptr;
}

void CockpitShowButtonPress(int, int) { NotBuiltYet("CockpitManager::ShowButtonPress"); }

void CockpitManager::SetActivePanel(int id) {
  activePanel_ = id;
  if (id >= 0) NotBuiltYet("CockpitManager::SetActivePanel panels");
}

bool CockpitManager::ShowHud() const { return true; }

bool CockpitManager::GetViewportBounds(int, CockpitViewport*) const {
  NotBuiltYet("CockpitManager::GetViewportBounds");
  return false;
}

CockpitManager::CockpitManager(int entry, Kind kind, float scale, int xOffset, int yOffset)
    : entry_(entry), kind_(kind), scale_(scale), xOffset_(xOffset), yOffset_(yOffset) {
  NotBuiltYet("CockpitManager::CockpitManager panels");
  // A padlock manager loads no fonts and leaves fontsLoaded_ false, so its destructor does not
  // release them.
  if (kind_ == k2D) {
    LoadDefaultFonts();
    fontsLoaded_ = true;
  }
}

CockpitManager::~CockpitManager() {
  if (fontsLoaded_) ReleaseFonts();
}
