#pragma once
// Existing files opened for random access, and views of a whole file mapped into memory
// (mmap). Opening resolves the name like fs::OpenFile ("\" separates folders, case is matched
// on disk). A view stays valid while it exists, also after its file is closed.
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace platform {

enum class FileAccess { kRead, kReadWrite };

class RandomAccessFile {
 public:
  RandomAccessFile() = default;
  ~RandomAccessFile() { Close(); }
  RandomAccessFile(const RandomAccessFile&) = delete;
  RandomAccessFile& operator=(const RandomAccessFile&) = delete;

  // Opens an existing file, never creating one; false when it cannot be opened.
  bool Open(std::string_view path, FileAccess access);
  bool IsOpen() const { return descriptor_ >= 0; }
  FileAccess Access() const { return access_; }
  // The size in bytes, read from the open file.
  uint64_t Size() const;
  // True when exactly length bytes were read at the offset.
  bool ReadAt(uint64_t offset, void* buffer, size_t length) const;
  // 0 when the open file was closed, -1 when the close failed or nothing was open.
  int Close();

  int Descriptor() const { return descriptor_; }

 private:
  int descriptor_ = -1;
  FileAccess access_ = FileAccess::kRead;
};

class FileView {
 public:
  FileView() = default;
  ~FileView() { Unmap(); }
  FileView(const FileView&) = delete;
  FileView& operator=(const FileView&) = delete;

  // Maps all size bytes of the file (read-only, or shared read-write); false when it cannot
  // (an empty file cannot be mapped).
  bool Map(const RandomAccessFile& file, uint64_t size);
  void Unmap();
  uint8_t* Data() const { return data_; }
  uint64_t Size() const { return size_; }

 private:
  uint8_t* data_ = nullptr;
  uint64_t size_ = 0;
};

}  // namespace platform
