/*
 * Each method calls NotBuiltYet with its name; Create also allocates a panel.
 */
#include "app/LcdPanel.h"

#include "app/NotBuiltYet.h"

LcdPanel* gLcdPanel = nullptr;

LcdPanel* LcdPanel::Create() {
  NotBuiltYet("LcdPanel::Create");
  return new LcdPanel();
}

void LcdPanel::ShowLogo() { NotBuiltYet("LcdPanel::ShowLogo"); }
