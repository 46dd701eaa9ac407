/*
 * Opens or makes a named POSIX shared memory area, maps it and remembers whether this object must
 * unlink the name. Create closes any earlier area first and fills the fields only after the
 * mapping succeeds.
 */
#include "platform/SharedMemory.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace platform {

bool SharedMemory::Create(const char* name, size_t size) {
  Close();
  if (name == nullptr || *name == '\0' || size == 0) return false;
  std::string path = std::string("/") + name;
  bool made = true;
  // O_EXCL tells a new area from an existing one, which decides ownership.
  int fd = shm_open(path.c_str(), O_RDWR | O_CREAT | O_EXCL, S_IRUSR | S_IWUSR);
  if (fd < 0 && errno == EEXIST) {
    made = false;
    fd = shm_open(path.c_str(), O_RDWR, S_IRUSR | S_IWUSR);
  }
  if (fd < 0) return false;
  struct stat info {};
  // An area is only ever grown: one of 8192 bytes opened for 4096 keeps its length.
  const bool sized = fstat(fd, &info) == 0 &&
                     (static_cast<size_t>(info.st_size) >= size || ftruncate(fd, static_cast<off_t>(size)) == 0);
  void* view = sized ? mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0) : MAP_FAILED;
  // The mapping stays valid without the descriptor.
  close(fd);
  if (view == MAP_FAILED) {
    if (made) shm_unlink(path.c_str());
    return false;
  }
  data_ = static_cast<uint8_t*>(view);
  size_ = size;
  name_ = std::move(path);
  owner_ = made;
  return true;
}

void SharedMemory::Close() {
  if (data_ != nullptr) munmap(data_, size_);
  if (owner_ && !name_.empty()) shm_unlink(name_.c_str());
  data_ = nullptr;
  size_ = 0;
  name_.clear();
  owner_ = false;
}

}  // namespace platform
