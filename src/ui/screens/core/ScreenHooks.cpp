#include "ui/screens/core/ScreenHooks.h"

namespace {

MenuScreenHooks gHooks;

}  // namespace

void SetMenuScreenHooks(const MenuScreenHooks& hooks) { gHooks = hooks; }
const MenuScreenHooks& GetMenuScreenHooks() { return gHooks; }
