#pragma once
// The game window and the choice of display mode. Modes 0 to 4 are the menus', mode 5 the sim's.
// Every mode switch is a message sent to the game window (1077 enter, 1078 leave), so the display
// device is always created and released on the main thread while any thread may ask and wait.
//
// The window and the messages live here; the display device half (Setup, the two handlers and
// Cleanup) belongs to the shell, which links the graphics device (src/shell/DisplayConfigModes.cpp).
#include <cstdint>
#include <memory>

#include "platform/desktop/GameWindow.h"

class DisplayDevice;

class DisplayConfig {
 public:
  static constexpr int kModeCount = 6;
  static constexpr int kSimMode = 5;

  // Creates the game window with the given procedure (its creation posts 1025) and lists the
  // display devices.
  void Setup(platform::WindowProcedure procedure);
  void EnterMode(int mode, int device, int driver);
  void LeaveMode();
  void OnEnterMode(int mode, int device, int driver);
  void OnLeaveMode();
  void SetSimMode(int width, int height, int depth);
  // Releases the display and the 3D data at shut-down.
  void Cleanup();

  platform::WindowHandle Window() const { return window_.get(); }
  // Takes a game window made elsewhere (a headless test's message target); null releases it.
  void TakeWindow(std::unique_ptr<platform::Window> window) { window_ = std::move(window); }
  bool Windowed() const { return fullScreen == 0; }
  // The display device of the current mode, once one runs: whether it exists and its size.
  bool HasDisplayDevice() const { return device_ != nullptr && deviceOpen_; }
  DisplayDevice* Device() const { return HasDisplayDevice() ? device_.get() : nullptr; }
  int DeviceWidth() const { return widths[currentMode]; }
  int DeviceHeight() const { return heights[currentMode]; }
  // The screen rectangle the windowed display is shown in.
  void SetFrontRect(const platform::Rect& rect) { frontRect_ = rect; }
  platform::Rect FrontRect() const { return frontRect_; }

  int currentMode = 0;
  int windowX = 0, windowY = 0;
  int widths[kModeCount] = {1024, 800, 1024, 800, 1024, 640};
  int heights[kModeCount] = {768, 600, 768, 600, 768, 480};
  int depths[kModeCount] = {16, 16, 16, 16, 16, 16};
  int flags[kModeCount] = {0, 0, 0, 0, 0, 1};
  int fullScreen = 1;

 private:
  std::unique_ptr<platform::Window> window_;
  platform::Rect frontRect_;
  std::shared_ptr<DisplayDevice> device_;  // made by Setup (in the shell), released by Cleanup
  bool deviceOpen_ = false;
};

extern DisplayConfig gDisplayConfig;

// The game window (null before it exists); every thread posts its game-flow messages here.
inline platform::WindowHandle GameWindowHandle() { return gDisplayConfig.Window(); }
