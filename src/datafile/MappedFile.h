#pragma once
// A large read-only data file (voice fragments, 3D object databases, terrain) taken either as one
// memory view of the whole file, from which records are taken by offset without copying, or, when
// mapping is switched off, as a plain file read by offset. It works on the disk directly, not
// through the resource manager: these files lie loose in the data folders.
//
// Open costs one open and one mmap; Data is a bounds test and an addition; ReadAt is one pread.
// Failures are returned, never logged.
#include <cstddef>
#include <cstdint>
#include <memory>

namespace platform {
class RandomAccessFile;
class FileView;
}  // namespace platform

class MappedFile {
 public:
  MappedFile();
  ~MappedFile();
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;

  // Opens an existing file for reading (write 1: read-write) and, unless noMapping is 1, maps a
  // view of all of it. 1 on success, 0 on failure (also for files of 4 GB or more, whose size the
  // record cannot hold, and for an empty file that is to be mapped).
  int Open(const char* path, int write, int noMapping);
  // The view at the offset when there is a view and offset .. offset + length lies in the file;
  // else null. Offset = size with length 0 gives the end of the view.
  const uint8_t* Data(int64_t offset, int64_t length) const;
  // The same for a file opened for writing; null for a read-only one.
  uint8_t* WritableData(int64_t offset, int64_t length);
  // True when exactly length bytes were read at the offset from the start of the file.
  bool ReadAt(int64_t offset, void* buffer, size_t length) const;
  // Unmaps, closes and resets the record. 1 when the file was closed, 0 when closing it failed,
  // -1 when no file was open.
  int Close();

  bool IsOpen() const;
  bool IsMapped() const;
  uint32_t Size() const { return size_; }

 private:
  std::unique_ptr<platform::RandomAccessFile> file_;
  std::unique_ptr<platform::FileView> view_;
  uint32_t size_ = 0;
};
