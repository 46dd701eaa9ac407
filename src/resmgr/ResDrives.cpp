// The drive table and the media check. This platform has one file tree and no drive letters: it
// is entered as the fixed drive "C:" (kResFileTreeDrive), whose volume serial is the root file
// system's; its label cannot be read and stays "unknown". There is no CD-ROM drive.
#include "platform/files/LowLevelFile.h"
#include "resmgr/ResMgrLocal.h"
#include "resmgr/ResPath.h"

namespace {

constexpr uint32_t kFixedDrive = 3;
constexpr uint32_t kCdRomDrive = 5;
constexpr uint32_t kRamDrive = 6;

std::optional<uint32_t> SerialOfDrive(int drive) {
  if (drive != kResFileTreeDrive) return std::nullopt;
  return platform::fs::VolumeSerial("/");
}

}  // namespace

void ResClearDriveTable() {
  ResState& res = Res();
  res.drives.fill(ResDriveSlot{});
  res.firstCdRom = -1;
}

void ResFillDriveTable() {
  ResClearDriveTable();
  ResState& res = Res();
  ResDriveSlot& tree = res.drives[kResFileTreeDrive];
  tree.letter = static_cast<char>('A' + kResFileTreeDrive);
  tree.type = kFixedDrive;
  for (size_t i = 0; i < res.drives.size(); ++i) {
    ResDriveSlot& drive = res.drives[i];
    if (drive.type == kFixedDrive || drive.type == kCdRomDrive || drive.type == kRamDrive) {
      drive.serial = SerialOfDrive(static_cast<int>(i)).value_or(0);
    }
    if (drive.type == kCdRomDrive && res.firstCdRom < 0) res.firstCdRom = static_cast<int>(i);
  }
}

int ResCheckMedia(int drive) {
  ResLock lock;
  ResState& res = Res();
  if (drive < 0 || drive > 25) {
    ResReportError(ResErr::badParameter, "ResCheckMedia (use ordinals)", __LINE__);
    return -1;
  }
  ResDriveSlot& slot = res.drives[static_cast<size_t>(drive)];
  if (slot.letter == '.') return -1;
  const std::optional<uint32_t> serial = SerialOfDrive(drive);
  if (!serial) return -1;
  const char* label = "unknown";
  if (slot.label == label && slot.serial == *serial) return 1;
  slot.label = label;
  slot.serial = *serial;
  if (res.hooks.afterMediaChange != nullptr) res.hooks.afterMediaChange(res.hooks.mediaChangeData);
  return 0;
}

void ResCheckMediaAfterFailure(int drive) {
  if (drive >= 0 && drive <= 25) ResCheckMedia(drive);
}

void ResMoveCdTablesLast() {
  ResState& res = Res();
  if (res.firstCdRom < 0) return;
  std::vector<ResHashTable*> others, onCd;
  for (ResHashTable* table : res.searchList) {
    const bool cd = platform::respath::DriveIndexOf(table->DirectoryName()) == res.firstCdRom;
    (cd ? onCd : others).push_back(table);
  }
  others.insert(others.end(), onCd.begin(), onCd.end());
  res.searchList = std::move(others);
}
