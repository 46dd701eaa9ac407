#include "resmgr/ResMgr.h"

#include "app/NotBuiltYet.h"

int ResInit(platform::WindowHandle) {
  NotBuiltYet("ResInit");
  return 1;
}
void ResExit() { NotBuiltYet("ResExit"); }
int ResCreatePath(const char*, bool) { return 1; }
int ResAddPath(const char*, bool) { return 1; }
int ResSetDirectory(const char*) { return 1; }
int ResAttach(const char*, const char*, bool) { return -1; }
void ResDetach(int) {}
void ResPurge(std::optional<int>, std::optional<int>, std::optional<int>, const char*) {}
int ResOpenFile(const char*, int, ResNameSource) { return -1; }
int ResReadFile(int, void*, size_t) { return -1; }
long ResSizeFile(int) { return -1; }
int ResCloseFile(int) { return 0; }
bool ResExistFile(const char*, ResNameSource) { return false; }
FILE* ResFOpen(const char* name, const char* mode, ResNameSource) { return std::fopen(name, mode); }
int ResFClose(FILE* stream) { return stream != nullptr ? std::fclose(stream) : -1; }
int ResCountDirectory(const char*, ResDirectoryRecord** records) {
  *records = nullptr;
  return -1;
}
void ResCloseDirectory(ResDirectoryRecord*) {}
int ResCheckMedia(int) { return -1; }
bool ResDataNameIsSafe(const char*) { return true; }
int ResGetLastError() { return 0; }
void ResSetHooks(const ResHooks&) {}
