/*
 * Decides from the environment whether windows can be shown, and starts SDL's video to match. The
 * headless drivers must be chosen before SDL starts, so StartSdlVideo does that first.
 */
#include "platform/desktop/Display.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <string_view>

#include "platform/desktop/DisplayLoss.h"

namespace platform {
namespace {
// A variable set to an empty string counts as unset.
bool EnvSet(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0';
}
}  // namespace

bool HasDisplay() {
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  if (driver != nullptr && (std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0)) return false;
  return EnvSet("DISPLAY") || EnvSet("WAYLAND_DISPLAY");
}

void ChooseHeadlessDriversWhenNoDisplay() {
  if (HasDisplay()) return;
  ::setenv("SDL_VIDEODRIVER", "dummy", 0);
  ::setenv("SDL_AUDIODRIVER", "dummy", 0);
}

bool StartSdlVideo() {
  ChooseHeadlessDriversWhenNoDisplay();
  // Skipped when video already runs, because SDL counts each start of a subsystem.
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0 && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver != nullptr && std::string_view(driver) == "x11") EndProgramWhenDisplayIsLost();
  return true;
}

}  // namespace platform
