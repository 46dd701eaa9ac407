#pragma once
// The resource manager: the one door to the data files. It keeps a directory of every file in
// the registered folders and in the zip archives mounted over them, and opens files by name.
#include <cstddef>
#include <cstdio>

#include "platform/GameWindow.h"

// Open flags of ResOpenFile (the platform's low-level open flags); 0 is read-only text.
namespace ResOpenFlag {
enum : int { writeOnly = 0x1, readWrite = 0x2, append = 0x8, create = 0x100, binary = 0x8000 };
}  // namespace ResOpenFlag

// Where a name comes from: the program's own paths, or names read from data files.
enum class ResNameSource { program, data };

int ResInit(platform::WindowHandle owner);
void ResExit();
int ResCreatePath(const char* path, bool recursive);
int ResAddPath(const char* path, bool recursive);
int ResSetDirectory(const char* path);
// Mounts a zip archive at a folder (none: the current folder); the archive's descriptor or -1.
int ResAttach(const char* mountDirectory, const char* archivePath, bool replace);
void ResDetach(int archive);

// Opens a file by name: a handle 0-255, or -1.
int ResOpenFile(const char* name, int flags, ResNameSource source = ResNameSource::program);
// Reads from the handle's position and advances it: bytes read, 0 at the end, -1 on error.
int ResReadFile(int handle, void* buffer, size_t length);
// Size of the open file, or -1.
long ResSizeFile(int handle);
// 1, or 0 for a bad or free handle.
int ResCloseFile(int handle);
// True when the name is known.
bool ResExistFile(const char* name, ResNameSource source = ResNameSource::program);

// A standard stream over the named file; mode as fopen's. Null on failure.
FILE* ResFOpen(const char* name, const char* mode, ResNameSource source = ResNameSource::program);
// 0, or -1 (for disk files: fclose's result).
int ResFClose(FILE* stream);
