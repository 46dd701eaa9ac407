/*
 * Hides and shows window groups through gMainHandler and keeps the current one in a single static
 * that MenuCurrentGroup hands out by reference. MenuShowControlGroup stores the group there, and
 * MenuCloseWindowGroup resets it to 0. The message routine only writes its two strings to the log.
 */
#include "ui/screens/ScreenWindowHooks.h"

#include "app/LogFile.h"
#include "app/NotBuiltYet.h"
#include "ui/toolkit/C_Handler.h"
#include "ui/text/C_StringTable.h"
#include "ui/toolkit/C_Window.h"
#include "ui/resources/ToolkitSymbols.h"

void MenuCloseWindowGroup(int32_t, int16_t event, C_Base* control) {
  if (event != C_TYPE_LMOUSEUP || control == nullptr || control->GetParent() == nullptr || gMainHandler == nullptr) return;
  const int32_t group = control->GetParent()->GetGroup();
  gMainHandler->HideGroup(group);
  // Closing another group must not lose the record: with 5 current, closing 7 keeps 5.
  if (MenuCurrentGroup() == group) MenuCurrentGroup() = 0;
}

void MenuShowControlGroup(int32_t, int16_t event, C_Base* control) {
  if (event != C_TYPE_LMOUSEUP || control == nullptr || gMainHandler == nullptr) return;
  const int32_t group = control->GetGroup();
  if (group == 0) return;
  gMainHandler->ShowGroup(group);
  MenuCurrentGroup() = group;
}

void MenuMessageWindow(int32_t titleId, int32_t textId, C_CallbackFunction) {
  const char* title = gStringTable != nullptr ? gStringTable->GetString(titleId) : nullptr;
  const char* text = gStringTable != nullptr ? gStringTable->GetString(textId) : nullptr;
  // A missing string table or text becomes an empty string, because %s must not be given null.
  LogPrint(LogCat::gui, LogLevel::notice, "message window %ld/%ld: %s: %s", static_cast<long>(titleId),
           static_cast<long>(textId), title != nullptr ? title : "", text != nullptr ? text : "");
}

// The main screen's LeaveCurrentGame takes this place when it comes.
void MenuLeaveCurrentGame() { NotBuiltYet("LeaveCurrentGame"); }

int32_t& MenuCurrentGroup() {
  static int32_t group = 0;
  return group;
}

void MenuNoActionCB(int32_t, int16_t, C_Base*) {}
