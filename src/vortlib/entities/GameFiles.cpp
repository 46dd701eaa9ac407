/*
 * Forwards the game's file calls to the platform's file layer and its archive mounts to the
 * resource manager, keeping no state.
 */
#include "vortlib/entities/GameFiles.h"

#include "platform/files/FileSystem.h"
#include "platform/files/LowLevelFile.h"
#include "resmgr/ResMgr.h"

FILE* FileOpen(const char* name, const char* mode) { return platform::fs::OpenFile(name, mode); }

int FileOpenLow(const char* name, int flags, int permission) {
  return platform::fs::OpenDescriptor(name, flags, permission, nullptr);
}

// The share mode, security and template parameters stay unnamed because nothing here reads them.
int FileCreate(const char* name, uint32_t access, uint32_t, void*, uint32_t disposition, uint32_t flagsAndAttributes,
               void*) {
  return platform::fs::CreateDescriptor(name, access, disposition, flagsAndAttributes, nullptr);
}

int AttachArchive(const char* mountDirectory, const char* archivePath, bool replace) {
  return ResAttach(mountDirectory, archivePath, replace);
}
