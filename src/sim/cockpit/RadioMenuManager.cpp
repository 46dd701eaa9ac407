/*
 * Keeps the registered menu factory and passes radio menu requests on to the driver's popupMenu.
 * Each request tests that pointer first, so it is harmless while the driver has no menu.
 */
#include "sim/cockpit/RadioMenuManager.h"

#include "app/log/NotBuiltYet.h"
#include "sim/cockpit/OTWDriver.h"

namespace {
PopupMenuFactory gFactory = nullptr;
}  // namespace

void SetPopupMenuFactory(PopupMenuFactory factory) { gFactory = factory; }

bool PopupMenuFactorySet() { return gFactory != nullptr; }

std::unique_ptr<PopupMenu> CreatePopupMenu(int width, int height, float scale, int xOffset, int yOffset) {
  if (gFactory == nullptr) {
    NotBuiltYet("RadioMenuManager");
    return nullptr;
  }
  return gFactory(width, height, scale, xOffset, yOffset);
}

bool RadioMenuIsOpen() { return OTWDriver.popupMenu != nullptr && OTWDriver.popupMenu->IsShown(); }

void RadioMenuOpeningKey(int& key, int& modifiers) {
  // Cleared first, so without a menu the caller reads zeros.
  key = modifiers = 0;
  if (OTWDriver.popupMenu != nullptr) OTWDriver.popupMenu->GetSavedKey(key, modifiers);
}

void RadioMenuClose() {
  if (OTWDriver.popupMenu != nullptr) OTWDriver.popupMenu->Close();
}
