// Start and end of the resource manager, its state, lock, hooks and last error.
#include "resmgr/ResMgr.h"

#include "platform/files/FileSystem.h"
#include "platform/files/LowLevelFile.h"
#include "resmgr/ResMgrLocal.h"
#include "resmgr/ResPath.h"
#include "resmgr/ZipArchive.h"

ResState& Res() {
  // Built at the first call, so it does not depend on the order in which other static objects
  // start.
  static ResState state;
  return state;
}

// Locks nest: ResReadFile, for instance, holds one while ResCheckMedia takes another on the same
// thread, so the lock must stay recursive.
ResLock::ResLock() { Res().lock.lock(); }
ResLock::~ResLock() { Res().lock.unlock(); }

void ResReleaseSlot(ResHandleSlot& slot) {
  if (slot.ownsDescriptor) platform::fs::CloseDescriptor(slot.descriptor);
  // The generation outlives the reset and grows by one with each release, which tells a reused
  // slot from its earlier use.
  const uint32_t generation = slot.generation + 1;
  slot = ResHandleSlot{};
  slot.generation = generation;
}

// Gives the lowest free index but does not reserve it; the caller must hold the lock until the
// slot is filled.
int ResFreeHandleSlot() {
  ResState& res = Res();
  for (int i = 0; i < kResMaxHandles; ++i) {
    if (res.handles[static_cast<size_t>(i)].Free()) return i;
  }
  return -1;
}

void ResReleaseAll() {
  ResState& res = Res();
  // Slots go before the archives whose files they may be reading.
  for (ResHandleSlot& slot : res.handles) {
    if (!slot.Free()) ResReleaseSlot(slot);
  }
  res.archives.clear();
  res.listings.clear();
  res.searchList.clear();
  res.global.reset();
  res.paths.clear();
  res.currentDirectory.clear();
}

void ResFillDriveTable();
void ResClearDriveTable();

int ResInit(platform::WindowHandle owner) {
  ResLock lock;
  ResState& res = Res();
  ResReleaseAll();
  res.owner = owner;
  res.startDirectory = platform::fs::GetCurrentDirectory();
  ResFillDriveTable();
  res.lastError = 0;
  return 1;
}

void ResExit() {
  ResLock lock;
  ResState& res = Res();
  ResReleaseAll();
  ResClearDriveTable();
  res.owner = nullptr;
  // The folder is empty before ResInit and after an earlier ResExit; the current folder is then
  // left alone.
  if (!res.startDirectory.empty()) platform::fs::SetCurrentDirectory(res.startDirectory);
  res.startDirectory.clear();
}

bool ResDataNameIsSafe(const char* name) { return name != nullptr && !platform::respath::ClimbsOut(name); }

int ResGetLastError() {
  ResLock lock;
  return Res().lastError;
}

void SetResHooks(const ResHooks& hooks) {
  ResLock lock;
  Res().hooks = hooks;
}
ResHooks CurrentResHooks() {
  ResLock lock;
  return Res().hooks;
}
