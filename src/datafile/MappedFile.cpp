/*
 * Opens a file once and serves it as one view of all its bytes or through reads at given offsets.
 * The size is recorded before mapping, and the checks on the view rest on it. Closing drops view,
 * size and file together, so the object can be opened again.
 */
#include "datafile/MappedFile.h"

#include <limits>

#include "platform/files/FileMapping.h"

MappedFile::MappedFile()
    : file_(std::make_unique<platform::RandomAccessFile>()), view_(std::make_unique<platform::FileView>()) {}

MappedFile::~MappedFile() { Close(); }

int MappedFile::Open(const char* path, int write, int noMapping) {
  Close();
  if (path == nullptr) return 0;
  const auto access = write == 1 ? platform::FileAccess::kReadWrite : platform::FileAccess::kRead;
  if (!file_->Open(path, access)) return 0;
  const uint64_t size = file_->Size();
  if (size > std::numeric_limits<uint32_t>::max()) return 0;
  size_ = static_cast<uint32_t>(size);
  if (noMapping == 1) return 1;
  return view_->Map(*file_, size_) ? 1 : 0;
}

const uint8_t* MappedFile::Data(int64_t offset, int64_t length) const {
  const int64_t size = size_;
  // The length is tested against size - offset, not by adding offset and length, as that sum could
  // overflow. With size 100 and offset 90, length 10 passes and 11 gives null.
  if (view_->Data() == nullptr || offset < 0 || length < 0 || offset > size || length > size - offset) {
    return nullptr;
  }
  return view_->Data() + offset;
}

uint8_t* MappedFile::WritableData(int64_t offset, int64_t length) {
  if (file_->Access() != platform::FileAccess::kReadWrite) return nullptr;
  return const_cast<uint8_t*>(Data(offset, length));
}

bool MappedFile::ReadAt(int64_t offset, void* buffer, size_t length) const {
  return offset >= 0 && file_->ReadAt(static_cast<uint64_t>(offset), buffer, length);
}

int MappedFile::Close() {
  view_->Unmap();
  size_ = 0;
  if (!file_->IsOpen()) return -1;
  return file_->Close() == 0 ? 1 : 0;
}

bool MappedFile::IsOpen() const { return file_->IsOpen(); }

bool MappedFile::IsMapped() const { return view_->Data() != nullptr; }
