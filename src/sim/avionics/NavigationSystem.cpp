/*
 * Holds the program-wide pointer and guards changes of the instrument mode.
 */
#include "sim/avionics/NavigationSystem.h"

#include "app/log/LogFile.h"
#include "app/log/NotBuiltYet.h"
#include "app/Version.h"

NavigationSystem* gNavigationSys = nullptr;

void NavigationSystem::SetNavMode(int mode) {
  // Relies on NAV being the lowest and TACAN the highest value of the enum.
  if (mode < NAV || mode > TACAN) {
    LogError("Bad NAV Mode", __LINE__, "navsystem", kBuildDate);
    return;
  }
  mode_ = mode;
}

void NavigationSystem::ExecILS() { NotBuiltYet("NavigationSystem::ExecILS"); }
