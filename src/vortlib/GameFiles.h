#pragma once
// The thin file-opening wrappers the game code calls by these names: a stdio stream, a low-level
// descriptor and an archive mount, with the platform's and the resource manager's rules (folders
// separated by "\" or "/", names matched without regard to case).
#include <cstdio>

FILE* FileOpen(const char* name, const char* mode);
// Flags are the platform's low-level open flags (platform::fs::LowOpen); -1 on failure.
int FileOpenLow(const char* name, int flags, int permission);
// ResAttach: the archive's descriptor, or -1.
int AttachArchive(const char* mountDirectory, const char* archivePath, bool replace);
