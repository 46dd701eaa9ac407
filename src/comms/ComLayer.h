#pragma once
// Inside the communications layer: its lock, the open-handle test, the time source and the
// local address. The channel kinds include this; callers outside the layer use ComAPI.h.
#include <atomic>
#include <cstdint>
#include <mutex>
#include <thread>

struct ComHandle;

// The layer's lock: recursive, and able to let go of every level the calling thread holds for a
// while, which a close does while it waits for a channel's own thread to end (that thread may
// need the lock to finish what it is doing).
class ComLayerMutex {
 public:
  void lock();
  void unlock();
  bool try_lock();
  // Releases every level the calling thread holds; the depth to give back to Relock (0 when the
  // thread held none).
  int UnlockAll();
  void Relock(int depth);

 private:
  std::recursive_mutex mutex_;
  std::atomic<std::thread::id> owner_{};
  int depth_ = 0;  // changed only by the owner
};

// The layer's one lock: created on first use, never destroyed.
ComLayerMutex& ComLayerLock();

// Lets go of the layer's lock for a scope, then takes it again as deep as before.
class ComLayerUnlocked {
 public:
  ComLayerUnlocked() : depth_(ComLayerLock().UnlockAll()) {}
  ~ComLayerUnlocked() { ComLayerLock().Relock(depth_); }
  ComLayerUnlocked(const ComLayerUnlocked&) = delete;
  ComLayerUnlocked& operator=(const ComLayerUnlocked&) = delete;

 private:
  int depth_;
};

// The layer's millisecond clock: the platform's tick count, unless a test drives the clock itself
// (SetComTickSource; null gives the tick count back). The reliable channel's timers run on it.
uint32_t ComTickCount();
void SetComTickSource(uint32_t (*source)());

// True when the handle is open in the layer (on GlobalListHead or the group list). Compares
// addresses only, so a closed handle is recognised without being read.
bool ComHandleIsOpen(const ComHandle* handle);

// Takes a closing handle off GlobalListHead and out of every group it is a member of.
void ComForgetHandle(const ComHandle* handle);
// Takes a handle out of every group it is a member of.
void ComLeaveGroups(const ComHandle* handle);

// The layer's last error (ComAPILastError), set by an open that failed.
void ComSetLastError(int error);

// The time source's value; false (and 0) without one.
bool ComTimeSourceValue(uint32_t* value);

// The local address in host order, found once and cached: the "-ip" address when forced, else
// the machine's address at the "-hostidx" position (the first when out of range), else the
// loopback address when the machine has no other.
uint32_t ComLocalAddress();
// Forgets the cached address, so that changed switches take effect at the next look-up.
void ComForgetLocalAddress();

// The address operation of the UDP kinds: the local address as 4 bytes in network order;
// kComNoAddress for a null handle.
int GetLocalAddress(ComHandle* handle, uint8_t* address);

// Writes a 32-bit host-order address as 4 bytes in network order, and back.
void ComWriteNetworkAddress(uint32_t address, uint8_t* out);
uint32_t ComReadNetworkAddress(const uint8_t* in);
