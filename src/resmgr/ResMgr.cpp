#include "resmgr/ResMgr.h"

#include <array>

#include "app/NotBuiltYet.h"
#include "platform/FileSystem.h"

int ResInit(platform::WindowHandle) {
  NotBuiltYet("ResInit");
  return 1;
}

void ResExit() { NotBuiltYet("ResExit"); }

int ResCreatePath(const char*, bool) {
  NotBuiltYet("ResCreatePath");
  return 1;
}

int ResAddPath(const char*, bool) {
  NotBuiltYet("ResAddPath");
  return 1;
}

int ResSetDirectory(const char*) {
  NotBuiltYet("ResSetDirectory");
  return 1;
}

int ResAttach(const char*, const char*, bool) {
  NotBuiltYet("ResAttach");
  return -1;
}

void ResDetach(int) { NotBuiltYet("ResDetach"); }

// Until the directory of registered folders and archives exists, names are opened from the disk.
namespace {
std::array<FILE*, 256> gFallbackHandles{};
}  // namespace

int ResOpenFile(const char* name, int flags, ResNameSource) {
  NotBuiltYet("ResOpenFile");
  if (name == nullptr) return -1;
  for (size_t handle = 0; handle < gFallbackHandles.size(); ++handle) {
    if (gFallbackHandles[handle] != nullptr) continue;
    const bool writing = (flags & (ResOpenFlag::writeOnly | ResOpenFlag::readWrite | ResOpenFlag::append |
                                   ResOpenFlag::create)) != 0;
    gFallbackHandles[handle] = platform::fs::OpenFile(name, writing ? "r+b" : "rb");
    return gFallbackHandles[handle] != nullptr ? static_cast<int>(handle) : -1;
  }
  return -1;
}

int ResReadFile(int handle, void* buffer, size_t length) {
  NotBuiltYet("ResReadFile");
  if (handle < 0 || handle >= 256 || gFallbackHandles[handle] == nullptr || buffer == nullptr) return -1;
  const size_t got = std::fread(buffer, 1, length, gFallbackHandles[handle]);
  return std::ferror(gFallbackHandles[handle]) != 0 ? -1 : static_cast<int>(got);
}

long ResSizeFile(int handle) {
  NotBuiltYet("ResSizeFile");
  if (handle < 0 || handle >= 256 || gFallbackHandles[handle] == nullptr) return -1;
  FILE* file = gFallbackHandles[handle];
  const long position = std::ftell(file);
  if (position < 0 || std::fseek(file, 0, SEEK_END) != 0) return -1;
  const long size = std::ftell(file);
  std::fseek(file, position, SEEK_SET);
  return size;
}

int ResCloseFile(int handle) {
  NotBuiltYet("ResCloseFile");
  if (handle < 0 || handle >= 256 || gFallbackHandles[handle] == nullptr) return 0;
  std::fclose(gFallbackHandles[handle]);
  gFallbackHandles[handle] = nullptr;
  return 1;
}

bool ResExistFile(const char* name, ResNameSource) {
  NotBuiltYet("ResExistFile");
  return name != nullptr && platform::fs::FileExists(name);
}

FILE* ResFOpen(const char* name, const char* mode, ResNameSource) {
  NotBuiltYet("ResFOpen");
  return name != nullptr && mode != nullptr ? platform::fs::OpenFile(name, mode) : nullptr;
}

int ResFClose(FILE* stream) {
  NotBuiltYet("ResFClose");
  return stream != nullptr ? std::fclose(stream) : -1;
}
