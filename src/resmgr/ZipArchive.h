#pragma once
// One mounted zip archive. Its file stays open, read-only, for the whole mount; the descriptor
// is shared by every open entry and is the archive's identity for ResDetach.
#include <cstdint>
#include <mutex>
#include <string>

struct ZipArchive {
  ZipArchive() = default;
  ~ZipArchive();
  ZipArchive(const ZipArchive&) = delete;
  ZipArchive& operator=(const ZipArchive&) = delete;

  std::string path;  // as given to ResAttach
  int descriptor = -1;
  uint64_t fileSize = 0;
  uint8_t drive = 0;
  int mountPathIndex = -1;
  // "Archive": one lock that every archive shares, held while an entry is opened and while the
  // archive's entries are purged.
  std::recursive_mutex* lock = nullptr;
};

// The shared "Archive" lock.
std::recursive_mutex* ZipArchiveLock();
// The attached archive with the descriptor, or null.
ZipArchive* ResFindArchive(int descriptor);
