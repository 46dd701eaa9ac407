#include "ui/screens/PendingCommsScreens.h"

#include "app/NotBuiltYet.h"

// Without the rules window a network game cannot be checked: the cancel continuation runs, as
// when the window is missing.
void OpenRulesWindow(C_CallbackFunction, C_CallbackFunction cancelCB) {
  NotBuiltYet("OpenRulesWindow");
  if (cancelCB != nullptr) cancelCB(0, 0, nullptr);
}
void SendChatCB(int32_t, int16_t, C_Base*) { NotBuiltYet("SendChatCB"); }
void BlinkChatButton(C_Base*) { NotBuiltYet("BlinkChatButton"); }
