#pragma once
// The menus' window handler.
#include <cstdint>

#include "platform/GameWindow.h"

class C_Handler {
 public:
  // The menus' handling of a window message; non-zero means it was not handled.
  intptr_t WindowProc(platform::WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam);
  // Redraws the windows that changed (the menus' idle refresh).
  void RefreshAll();
  // Removes the campaign connection timer from the timer callbacks.
  void RemoveCampaignConnectionTimer();
  // Forgets the window waiting for a refresh.
  void ClearPendingWindow();
};

// The menus' handler while the menus run; null otherwise.
extern C_Handler* gMainHandler;
