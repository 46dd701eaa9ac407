// The screenshot: the displayed frame written as a bitmap named by the local time, in the
// Simulation folder under the program's Pictures folder (made when missing). A failed write is
// logged and told on screen.
#include <cerrno>
#include <cstring>
#include <ctime>
#include <string>

#include "app/GlobalSettings.h"
#include "app/log/LogFile.h"
#include "graphics/device/ImageBuffer.h"
#include "platform/files/FileSystem.h"
#include "sim/cockpit/OTWDriver.h"

namespace {

constexpr float kFailureMessageSeconds = 5.0f;

std::string PicturesFolder() { return gFolders.pictures.empty() ? gFolders.data + "\\Pictures" : gFolders.pictures; }

}  // namespace

std::string OTWDriverClass::ScreenShotName(std::time_t when) {
  std::tm local{};
  if (localtime_r(&when, &local) == nullptr) return {};
  char stamp[64];
  if (std::strftime(stamp, sizeof stamp, "%Y-%m-%d_%H_%M_%S", &local) == 0) return {};
  return PicturesFolder() + "\\Simulation\\" + stamp;
}

bool OTWDriverClass::TakeScreenShot() {
  screenshotRequest = 0;
  const std::time_t now = screenshotClock != nullptr ? screenshotClock() : std::time(nullptr);
  const std::string name = ScreenShotName(now);
  const std::string folder = PicturesFolder() + "\\Simulation";
  bool written = false;
  if (name.empty()) {
    LogPrint(LogCat::general, LogLevel::warn, "Screenshot: the local time could not be read\n");
  } else if (!platform::fs::DirectoryExists(folder) && !platform::fs::CreateDirectory(folder)) {
    LogPrint(LogCat::general, LogLevel::warn, "Screenshot: cannot make the folder %s: %s\n", folder.c_str(),
             std::strerror(errno));
  } else if (displayImage == nullptr) {
    LogPrint(LogCat::general, LogLevel::warn, "Screenshot: no display to take %s from\n", name.c_str());
  } else {
    written = displayImage->ScreenDump(name.c_str());
  }
  if (written) {
    lastScreenShot = name + ".bmp";
  } else {
    ShowMessage("Screenshot failed: the picture could not be written", kFailureMessageSeconds);
  }
  return written;
}
