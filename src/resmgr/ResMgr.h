#pragma once
// The resource manager: the one door to the data files. It keeps a directory of every file in
// the registered folders and in the zip archives mounted over them, and opens files by name.
#include "platform/GameWindow.h"

int ResInit(platform::WindowHandle owner);
void ResExit();
int ResCreatePath(const char* path, bool recursive);
int ResAddPath(const char* path, bool recursive);
int ResSetDirectory(const char* path);
// Mounts a zip archive at a folder (none: the current folder); the archive's descriptor or -1.
int ResAttach(const char* mountDirectory, const char* archivePath, bool replace);
void ResDetach(int archive);
