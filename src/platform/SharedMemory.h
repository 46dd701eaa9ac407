#pragma once
// A named area of shared memory that other programs on the machine may map by its name: POSIX
// shared memory (shm_open), readable and writable by this user only (mode 0600), mapped shared
// read-write. The area is made by the first opener; the object that made it unlinks the name when
// it is closed, so nothing is left in /dev/shm after the program ends.
#include <cstddef>
#include <cstdint>
#include <string>

namespace platform {

class SharedMemory {
 public:
  SharedMemory() = default;
  ~SharedMemory() { Close(); }
  SharedMemory(const SharedMemory&) = delete;
  SharedMemory& operator=(const SharedMemory&) = delete;

  // Makes (or opens) the area of `name` ("/" is put in front) with `size` bytes and maps it; the
  // bytes of a new area are zero. False when it cannot be made or mapped (the object stays closed).
  bool Create(const char* name, size_t size);
  // Unmaps it; the name is unlinked when this object made it.
  void Close();
  uint8_t* Data() const { return data_; }
  size_t Size() const { return size_; }
  bool IsOpen() const { return data_ != nullptr; }
  // The name under /dev/shm ("/name").
  const std::string& Name() const { return name_; }

 private:
  uint8_t* data_ = nullptr;
  size_t size_ = 0;
  std::string name_;
  bool owner_ = false;
};

}  // namespace platform
