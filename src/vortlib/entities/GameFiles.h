#pragma once
// The thin file-opening wrappers the game code calls by these names: a stdio stream, a low-level
// descriptor, a file made or opened by disposition, and an archive mount, with the platform's and
// the resource manager's rules (folders separated by "\" or "/", names matched without regard to
// case).
#include <cstdint>
#include <cstdio>

FILE* FileOpen(const char* name, const char* mode);
// Flags are the platform's low-level open flags (platform::fs::LowOpen); -1 on failure.
int FileOpenLow(const char* name, int flags, int permission);
// Opens or makes the file as platform::fs::CreateDescriptor says, with its access, disposition
// and attributes (platform::fs::CreateAccess, CreateDisposition, CreateAttribute): a descriptor to
// close with platform::fs::CloseDescriptor, or -1. Sharing, security and a template file have no
// meaning on this platform; callers pass 0 and null.
int FileCreate(const char* name, uint32_t access, uint32_t shareMode, void* security, uint32_t disposition,
               uint32_t flagsAndAttributes, void* templateFile);
// ResAttach: the archive's descriptor, or -1.
int AttachArchive(const char* mountDirectory, const char* archivePath, bool replace);
