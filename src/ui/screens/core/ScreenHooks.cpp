#include "ui/screens/core/ScreenHooks.h"

#include "ui/screens/core/ScreenLoaders.h"

namespace {

MenuScreenHooks gHooks;

}  // namespace

void SetMenuScreenHooks(const MenuScreenHooks& hooks) { gHooks = hooks; }
const MenuScreenHooks& GetMenuScreenHooks() { return gHooks; }

int ReloadKeyMapping(const char* name, int nameFlag) {
  return gHooks.reloadKeyMapping != nullptr ? gHooks.reloadKeyMapping(name, nameFlag) : 0;
}
