/*
 * Runs the hidden debug window, whose procedure also carries the game flow's display mode messages
 * to gDisplayConfig. Menu state is kept by item text apart from the window, so it can be set and
 * read before the window exists or after it is destroyed.
 */
#include "shell/DebugWindow.h"

#include "app/DisplayConfig.h"
#include "app/GameFlowMessages.h"
#include "app/lcd/LcdPanel.h"
#include "app/Version.h"

DebugWindow gDebugWindow;

namespace {

intptr_t DebugWindowProc(platform::WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
  switch (message) {
    case platform::WM_CREATE:
      window->SetFocus();
      return 0;
    case platform::WM_ACTIVATE:
    case 1024:
      return 0;
    case platform::WM_DESTROY:
      platform::PostMessage(window, platform::WM_COMMAND, 102);
      return 0;
    case GameFlow::kEnterDisplayMode:
      // lParam packs the device in its low 16 bits and the driver in the next 16: 0x00010002 means
      // device 2, driver 1.
      gDisplayConfig.OnEnterMode(static_cast<int>(wParam), static_cast<int>(lParam & 0xffff),
                                 static_cast<int>((lParam >> 16) & 0xffff));
      return 0;
    case GameFlow::kLeaveDisplayMode:
      gDisplayConfig.OnLeaveMode();
      return 0;
    case GameFlow::kDisplayNothing:
      return 0;
    default:
      return platform::DefWindowProc(window, message, wParam, lParam);
  }
}

}  // namespace

DebugWindow::MenuItem DebugWindow::Item(const std::string& text) const {
  // Looked up with find, so asking about an unknown text adds no item; the answer is then enabled
  // and unchecked.
  const auto found = menu_.find(text);
  return found == menu_.end() ? MenuItem{} : found->second;
}

bool DebugWindow::Create() {
  platform::WindowOptions options;
  options.title = "Calix Vortan CV Debug Window";
  options.x = 720;
  options.y = 100;
  options.clientWidth = 240;
  options.clientHeight = 100;
  options.visible = false;
  window_ = platform::Window::Create(options, DebugWindowProc);
  return window_ != nullptr;
}

bool CreateDebugWindow() {
  if (!gDebugWindow.Create()) return false;
  gLcdPanel = new LcdPanel(&gDebugWindow, kProductName, 160, 43);
  gLcdPanel->ShowLogo();
  return true;
}
