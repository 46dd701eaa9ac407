/*
 * Holds at most one resource manager handle, a negative one meaning none, and builds the reading
 * of a whole file on it.
 */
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

bool ReadRawFile(const char* name, std::vector<uint8_t>& bytes) {
  bytes.clear();
  RawFile file;
  if (!file.Open(name)) return false;
  const long size = file.Size();
  // The size only reserves room. The loop below runs until a read returns 0, so an unknown size
  // costs reallocations but loses no bytes.
  if (size > 0) bytes.reserve(static_cast<size_t>(size));
  uint8_t chunk[65536];
  for (;;) {
    const int got = file.Read(chunk, sizeof chunk);
    if (got < 0) return false;
    if (got == 0) return true;
    bytes.insert(bytes.end(), chunk, chunk + got);
  }
}
