/*
 * Keeps the sim's display choice, checks it against the registered device list and passes size and
 * depth on to gDisplayConfig. Construction, defaults and a successful load all end in SetSimMode,
 * so the sim's mode follows the fields; code that changes the fields directly does not trigger it.
 */
#include "app/DisplayOptions.h"

#include <mutex>
#include <string>
#include <vector>

#include "app/DisplayConfig.h"
#include "app/GlobalSettings.h"
#include "app/log/LogFile.h"
#include "app/log/StaticInit.h"
#include "platform/DebugOutput.h"
#include "platform/files/FileSystem.h"

// The constructor writes into gDisplayConfig, so that object has to be constructed earlier. It
// also reads the device list and its lock defined below, which works because both are
// constant-initialised.
DisplayOptions gDisplayOptions CALIX_STATIC_INIT(kInitDisplayOptions);

namespace {

DisplayDeviceList gDeviceList;
std::mutex gDeviceListLock;

// Returns a copy, so the list's functions are called after the lock is released.
DisplayDeviceList DeviceList() {
  std::lock_guard lock(gDeviceListLock);
  return gDeviceList;
}

bool ListExists(const DisplayDeviceList& list) {
  return list.driverCount != nullptr && list.preferredDriver != nullptr && list.softwareDevice != nullptr &&
         list.deviceCount != nullptr;
}

}  // namespace

void SetDisplayDeviceList(const DisplayDeviceList& list) {
  std::lock_guard lock(gDeviceListLock);
  gDeviceList = list;
}

DisplayOptions::DisplayOptions() { SetDefaults(); }

// The field defaults come first, since they would overwrite the card and driver chosen below.
// Without a complete list, a preferred driver or a software device on it, both stay 0.
void DisplayOptions::SetDefaults() {
  platform::SetFieldDefaults(*this);
  const DisplayDeviceList list = DeviceList();
  if (ListExists(list)) {
    const int driver = list.preferredDriver();
    if (driver >= 0 && list.softwareDevice(driver) >= 0) {
      const int software = list.softwareDevice(driver);
      int device = 0;
      // Takes the highest-numbered device that is not the software one: with 3 devices and
      // software device 2, device 1 is chosen. If there is no other device, 0 remains.
      for (int i = list.deviceCount(driver) - 1; i >= 0; --i) {
        if (i != software) {
          device = i;
          break;
        }
      }
      DispVideoCard = static_cast<uint8_t>(device);
      DispVideoDriver = static_cast<uint8_t>(driver);
    }
  }
  SetSimMode();
}

void DisplayOptions::SetSimMode() const { gDisplayConfig.SetSimMode(DispWidth, DispHeight, DispDepth); }

int DisplayOptions::Load(const char* name) {
  const std::string path = gFolders.data + "\\config\\" + platform::fs::SafeFileNameComponent(name) + ".dsp";
  std::vector<uint8_t> bytes;
  uint64_t size = 0;
  const char* problem = nullptr;
  if (!platform::fs::FileExists(path)) {
    problem = "Couldn't open display options file '%s'\n";
  } else if (!platform::fs::ReadFileStart(path, kRecordSize, bytes, size)) {
    problem = "Failed to read display options '%s'\n";
  } else if (size != kRecordSize) {
    // The size is tested before the byte count, so a file of another length is logged as an old
    // format rather than as a failed read.
    problem = "Display options '%s' are in old file format\n";
  } else if (bytes.size() != kRecordSize) {
    problem = "Failed to read display options '%s'\n";
  }
  if (problem != nullptr) {
    LogPrint(LogCat::general, LogLevel::anytime, problem, path.c_str());
    // A file that is there but cannot serve changes the player's display: named to the player.
    if (platform::fs::FileExists(path)) {
      LogDataFileProblem(LogCat::general, true, "%s: %llu bytes where the display options take %zu (the file is cut "
                         "short or damaged); the defaults are used", platform::fs::NativePath(path).c_str(),
                         static_cast<unsigned long long>(size), kRecordSize);
    }
    SetDefaults();
    return 0;
  }
  Decode(bytes.data());
  const DisplayDeviceList list = DeviceList();
  if (ListExists(list)) {
    // The driver is checked first because the card's limit is looked up for that driver; after a
    // reset, the second test uses the default driver.
    if (DispVideoDriver >= list.driverCount()) SetDefaults();
    if (DispVideoCard >= list.deviceCount(DispVideoDriver)) SetDefaults();
  }
  // Decode changes only the fields, so the loaded size and depth still have to be handed over.
  SetSimMode();
  return 1;
}

int DisplayOptions::Save() const {
  uint8_t bytes[kRecordSize];
  Encode(bytes);
  if (!platform::fs::ReplaceFile(gFolders.data + "\\config\\display.dsp", bytes, sizeof bytes)) {
    platform::DebugOutput("Couldn't save display options");
    return 0;
  }
  return 1;
}

void DisplayOptions::Encode(uint8_t* bytes) const {
  platform::ByteWriter out(bytes, kRecordSize);
  platform::EncodeFields(*this, out);
}

void DisplayOptions::Decode(const uint8_t* bytes) { platform::DecodeFields(*this, bytes, kRecordSize); }
