#include "app/DisplayConfig.h"

#include <string>

#include "app/GameFlowMessages.h"
#include "app/LogFile.h"
#include "app/NotBuiltYet.h"
#include "app/StaticInit.h"
#include "app/Version.h"

DisplayConfig gDisplayConfig CALIX_STATIC_INIT(kInitDisplayConfig);

void DisplayConfig::Setup(platform::WindowProcedure procedure) {
  platform::WindowOptions options;
  options.title = kProductName;
  options.x = 40;
  options.y = 40;
  options.clientWidth = widths[0];
  options.clientHeight = heights[0];
  options.fullScreen = fullScreen != 0;
  window_ = platform::Window::Create(options, procedure);
  if (!window_) ErrorExit("Failed to construct main window", __LINE__, "dispcfg", kBuildDate);
  window_->Show();
  window_->SetFocus();
  NotBuiltYet("DeviceManager::Setup");
}

void DisplayConfig::EnterMode(int mode, int device, int driver) {
  platform::SendMessage(Window(), GameFlow::kEnterDisplayMode, static_cast<uintptr_t>(mode),
                        static_cast<intptr_t>((static_cast<uint32_t>(device) & 0xffff) | (static_cast<uint32_t>(driver) << 16)));
}

void DisplayConfig::LeaveMode() { platform::SendMessage(Window(), GameFlow::kLeaveDisplayMode); }

void DisplayConfig::OnEnterMode(int mode, int, int) {
  if (mode < 0 || mode >= kModeCount) return;
  currentMode = mode;
  if (window_) window_->SetClientSize(widths[mode], heights[mode], windowX, windowY);
  NotBuiltYet("DisplayDevice::Setup");
  if (window_) window_->SetForeground();
}

void DisplayConfig::OnLeaveMode() { NotBuiltYet("DisplayDevice::Cleanup"); }

void DisplayConfig::SetSimMode(int width, int height, int depth) {
  widths[kSimMode] = width;
  heights[kSimMode] = height;
  depths[kSimMode] = depth;
}

void DisplayConfig::Cleanup() {
  NotBuiltYet("DisplayConfig::Cleanup");
  window_.reset();
}
