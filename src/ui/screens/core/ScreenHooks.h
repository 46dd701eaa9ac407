#pragma once
// What the screens reach in the main screen above them: its buttons that the other screens' menu
// bars carry (comms, set-up, tactical reference, tape viewer), its chat window button, and the set-up screen's
// reload of a pilot's key file (which the logbook runs when the pilot changes). The main screen
// registers its routines once at the menus' start (RegisterMainScreenHooks); the screens never
// include it. A routine not registered leaves its control without a callback.
#include "ui/toolkit/C_Base.h"

struct MenuScreenHooks {
  C_CallbackFunction commsButton = nullptr;              // CommsCB: the comms screen, or the disconnect question
  C_CallbackFunction setupButton = nullptr;              // SetupCB: the set-up screen
  C_CallbackFunction tacticalReferenceButton = nullptr;  // TacticalReferenceCB: the tactical reference
  C_CallbackFunction chatWindowButton = nullptr;         // ChatWindowCB: the chat window in front
  int (*reloadKeyMapping)(const char* name, int nameFlag) = nullptr;  // the set-up screen's key file reload
  C_CallbackFunction tapeViewerButton = nullptr;         // OpenTapeViewer: the tape viewer screen
  void (*closeTapeViewerIfOpen)() = nullptr;             // the tape viewer closed before another 3D window
};
void SetMenuScreenHooks(const MenuScreenHooks& hooks);
const MenuScreenHooks& GetMenuScreenHooks();
