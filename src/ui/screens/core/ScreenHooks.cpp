/*
 * Forwards calls from the screens to routines registered at run time; until then the table is all
 * null and the calls do nothing or return 0. Registering replaces the whole table, not single
 * entries.
 */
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

void OpenTapeViewer(int32_t id, int16_t event, C_Base* control) {
  if (gHooks.tapeViewerButton != nullptr) gHooks.tapeViewerButton(id, event, control);
}

void CloseTapeViewerIfOpen() {
  if (gHooks.closeTapeViewerIfOpen != nullptr) gHooks.closeTapeViewerIfOpen();
}
