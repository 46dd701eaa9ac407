#include "ui/toolkit/C_Handler.h"

#include "app/NotBuiltYet.h"

C_Handler* gMainHandler = nullptr;

intptr_t C_Handler::WindowProc(platform::WindowHandle, uint32_t, uintptr_t, intptr_t) {
  NotBuiltYet("C_Handler::WindowProc");
  return 1;
}

void C_Handler::RefreshAll() { NotBuiltYet("C_Handler::RefreshAll"); }
void C_Handler::RemoveCampaignConnectionTimer() { NotBuiltYet("C_Handler::RemoveUserCallback"); }
void C_Handler::ClearPendingWindow() { NotBuiltYet("C_Handler::ClearPendingWindow"); }
