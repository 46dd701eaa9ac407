/*
 * Handles window messages outside the game flow by adjusting state around one call to the menus'
 * handler or the default procedure. Mouse capture, the stored sim mouse position and the display's
 * front rectangle are updated before that call, because some steps rewrite or consume the message.
 * The windowed hit test comes after it, since it needs the default procedure's result. The cursor
 * display count and sim mouse position live in Program(), and the front rectangle is shared with
 * the display device's image.
 */
#include "shell/GameWindowDefault.h"

#include <algorithm>

#include "app/ConfigVars.h"
#include "app/DisplayConfig.h"
#include "app/log/LogFile.h"
#include "app/ProgramState.h"
#include "graphics/device/DisplayDevice.h"
#include "ui/toolkit/C_Handler.h"

using namespace platform;

namespace {

bool InDisplayedSim() { return gDisplayConfig.currentMode == DisplayConfig::kSimMode && gDisplayConfig.HasDisplayDevice(); }

// ShowCursor moves a system counter by one and returns the new value, so the loops approach -1
// from either side: 2 goes 1, 0, -1. At exactly -1 a single later ShowCursor(true) makes the
// cursor visible again.
void HideCursorOnce() {
  // Brings the cursor display count to exactly -1.
  Program().cursorDisplayCount = ShowCursor(false);
  while (Program().cursorDisplayCount < -1) Program().cursorDisplayCount = ShowCursor(true);
  while (Program().cursorDisplayCount >= 0) Program().cursorDisplayCount = ShowCursor(false);
}

void StoreSimMousePosition(intptr_t lParam) {
  // The int16_t casts keep the sign: while the mouse is captured, a position left of or above the
  // client area arrives negative.
  int x = static_cast<int16_t>(lParam & 0xffff);
  int y = static_cast<int16_t>((lParam >> 16) & 0xffff);
  if (gDisplayConfig.Windowed() && InDisplayedSim()) {
    const Rect front = gDisplayConfig.FrontRect();
    // An empty front rectangle would divide by zero below, so the raw position is kept then.
    if (front.Width() > 0 && front.Height() > 0) {
      x = gDisplayConfig.DeviceWidth() * x / front.Width() - front.left;
      y = gDisplayConfig.DeviceHeight() * y / front.Height() - front.top;
    }
  }
  Program().simMouseX = x;
  Program().simMouseY = y;
}

// Keeps a windowed sim display's client area at the display device's aspect.
void KeepAspect(WindowHandle window, uint32_t message, uintptr_t wParam) {
  if (!gDisplayConfig.Windowed() || !InDisplayedSim()) return;
  Rect client = window->ClientRectOnScreen();
  // The floor of 20 keeps the divisions below away from zero when the client area has collapsed.
  int width = std::max(client.Width(), 20);
  int height = std::max(client.Height(), 20);
  const int deviceWidth = gDisplayConfig.DeviceWidth();
  const int deviceHeight = gDisplayConfig.DeviceHeight();
  const bool maximized = message == WM_SIZE && wParam == SIZE_MAXIMIZED;
  bool corrected = width != client.Width() || height != client.Height();
  const float aspect = static_cast<float>(deviceWidth) / static_cast<float>(deviceHeight);
  if (static_cast<float>(width) / static_cast<float>(height) != aspect) {
    // A maximized window that is too wide keeps its height and centres the picture: with a
    // 1024x768 device, 1920x1000 becomes 1333 wide, shifted right by 293. In the other cases the
    // width stays and the height follows from it.
    if (maximized && static_cast<float>(width) / static_cast<float>(height) > aspect) {
      const int newWidth = static_cast<int>(static_cast<float>(height) * aspect);
      client.left += (width - newWidth) / 2;
      width = newWidth;
    } else {
      height = static_cast<int>(static_cast<float>(width) / aspect);
    }
    corrected = true;
  }
  const auto near = [](int size, int device) {
    const float ratio = static_cast<float>(size) / static_cast<float>(device) - 1.0f;
    return ratio < 0.05f && ratio > -0.05f;
  };
  // Sizes within 5% of the device's snap to it, so that the picture needs no scaling: 1000x750
  // becomes 1024x768.
  if (!maximized && near(width, deviceWidth) && near(height, deviceHeight) &&
      (width != deviceWidth || height != deviceHeight)) {
    width = deviceWidth;
    height = deviceHeight;
    corrected = true;
  }
  client.right = client.left + width;
  client.bottom = client.top + height;
  // Only a sizing message resizes the window itself; a move or a maximized window just gets the
  // new front rectangle.
  if (corrected && message == WM_SIZE && !maximized) window->SetClientSize(width, height);
  gDisplayConfig.SetFrontRect(client);
  if (DisplayDevice* device = gDisplayConfig.Device()) device->Image().SetFrontRect(&client);
  window->Invalidate();
}

}  // namespace

intptr_t GameWindowDefaultHandling(WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
  const bool windowed = gDisplayConfig.Windowed();
  if (windowed) {
    if (message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN) {
      window->CaptureMouse(true);
      LogPrint(LogCat::gui, LogLevel::debug, "Mouse input captured with SetCapture() due to mouse button down.");
    } else if (message == WM_NCACTIVATE || message == WM_LBUTTONUP || message == WM_RBUTTONUP) {
      window->CaptureMouse(false);
      LogPrint(LogCat::gui, LogLevel::debug, "Mouse input Released with ReleaseCapture() - mouse button up.");
    } else if (message == WM_MOUSEMOVE && !Program().simCursorMode) {
      // Read unsigned, a negative coordinate such as -1 is 65535; anything above 32000 becomes 0.
      // The repacked lParam is what the menus' handler receives below.
      uint32_t x = static_cast<uint32_t>(lParam) & 0xffff;
      uint32_t y = (static_cast<uint32_t>(lParam) >> 16) & 0xffff;
      if (x > 32000) x = 0;
      if (y > 32000) y = 0;
      lParam = static_cast<intptr_t>(x | (y << 16));
    }
  } else if (message == WM_NCACTIVATE && wParam == 0) {
    return 0;
  }
  if (g_bRemoveSimCursor && message == WM_NCACTIVATE && wParam != 0 && Program().simCursorMode && InDisplayedSim()) {
    HideCursorOnce();
  }
  if (!g_bMouseExclusive && message == WM_MOUSEMOVE && Program().simCursorMode && (windowed || g_bUseWindowsMouseSpeed)) {
    StoreSimMousePosition(lParam);
  }
  if (g_bWindowMoveFix && (message == WM_MOVE || message == WM_SIZE)) KeepAspect(window, message, wParam);

  intptr_t result = 0;
  // A nonzero return from the menus' handler means it left the message to the default procedure.
  if (gMainHandler == nullptr || gMainHandler->WindowProc(window, message, wParam, lParam) != 0) {
    result = DefWindowProc(window, message, wParam, lParam);
  }

  if (!g_bMouseExclusive && g_bRemoveSimCursor && Program().simCursorMode && windowed && InDisplayedSim() &&
      message == WM_NCHITTEST) {
    if (result == HTCLIENT) {
      // The count is tested first, so repeated hit tests over the client area don't push it
      // further down.
      if (Program().cursorDisplayCount >= 0) Program().cursorDisplayCount = ShowCursor(false);
    } else {
      Program().simMouseX = -1;
      Program().simMouseY = -1;
      Program().simCursorTime = Program().simCursorTime.load() - 1501;
      if (Program().cursorDisplayCount < 0) Program().cursorDisplayCount = ShowCursor(true);
    }
  }
  return result;
}

