#include "datafile/RawFile.h"

#include "resmgr/ResMgr.h"

RawFile::~RawFile() { Close(); }

bool RawFile::Open(const char* name) {
  Close();
  if (name == nullptr) return false;
  handle_ = ResOpenFile(name, ResOpenFlag::binary);
  return handle_ >= 0;
}

void RawFile::Close() {
  if (handle_ >= 0) ResCloseFile(handle_);
  handle_ = -1;
}

long RawFile::Size() const { return handle_ >= 0 ? ResSizeFile(handle_) : -1; }

int RawFile::Read(void* buffer, size_t length) { return handle_ >= 0 ? ResReadFile(handle_, buffer, length) : -1; }
