/*
 * Routes each channel call through the handle's own operation table while holding one recursive,
 * process-wide lock, so a channel's operation can call back into these wrappers on the same
 * thread. A handle is looked up in the global and group lists before its table is read, and a
 * failed lookup or an absent operation yields 0 or null. The same lock guards the socket library
 * count, the last error, the time source and the client count. The allocator and the counters are
 * handed out by reference without it, so their callers must hold it themselves.
 */
#include "comms/ComAPI.h"

#include <string>

#include "app/crash/CrashSituation.h"
#include "app/log/LogFile.h"
#include "comms/BandwidthControl.h"
#include "comms/ComHandle.h"
#include "comms/ComHandleList.h"
#include "comms/ComLayer.h"
#include "comms/ComStats.h"
#include "platform/Time.h"
#include "platform/net/Socket.h"

namespace {

// The layer's state, guarded by its lock.
int gSocketLibraryUsers = 0;
// Set on failure and not cleared by a later successful load, so it is meaningful only after a call
// has reported failure.
int gLastError = 0;
ComTimeFunction gTimeSource = nullptr;
int gClientCount = 0;

// A handle that may be called through: open in the layer, with the operation present.
template <class Operation>
bool Callable(const ComHandle* handle, Operation ComHandle::*operation) {
  // The order matters: the list lookup comes before the table is read, so a pointer found in
  // neither list is not dereferenced here. Callers take the lock first and keep it through the
  // call that follows.
  return handle != nullptr && ComHandleIsOpen(handle) && handle->*operation != nullptr;
}

}  // namespace

// The owner and depth are written only after the mutex is held, so depth_ needs no atomic of its
// own. Nested locks by one thread store the same owner again and only raise the depth.
void ComLayerMutex::lock() {
  mutex_.lock();
  owner_.store(std::this_thread::get_id());
  ++depth_;
}

void ComLayerMutex::unlock() {
  // Must precede the mutex release: afterwards another thread may already have stored itself as
  // owner, and this store would erase it.
  if (--depth_ == 0) owner_.store(std::thread::id());
  mutex_.unlock();
}

bool ComLayerMutex::try_lock() {
  if (!mutex_.try_lock()) return false;
  owner_.store(std::this_thread::get_id());
  ++depth_;
  return true;
}

// Gives up every level the calling thread holds and returns how many, for a later Relock. With
// three nested guards it unlocks three times and returns 3; a thread that is not the owner gets 0
// and changes nothing.
int ComLayerMutex::UnlockAll() {
  if (owner_.load() != std::this_thread::get_id()) return 0;
  // Copied first because each unlock() lowers depth_, which would cut a loop bounded by it short.
  const int depth = depth_;
  for (int i = 0; i < depth; ++i) unlock();
  return depth;
}

void ComLayerMutex::Relock(int depth) {
  for (int i = 0; i < depth; ++i) lock();
}

ComLayerMutex& ComLayerLock() {
  // Allocated once and never deleted, so the lock stays usable while static objects are destroyed
  // at exit.
  static auto* lock = new ComLayerMutex();
  return *lock;
}

namespace {
// Atomic because ComTickCount reads it without the layer's lock. Null selects the platform's tick
// count.
std::atomic<uint32_t (*)()> gTickSource{nullptr};
}  // namespace

uint32_t ComTickCount() {
  // Loaded once into a local, so the pointer tested is the pointer called even if another thread
  // replaces it in between.
  uint32_t (*source)() = gTickSource.load();
  return source != nullptr ? source() : platform::GetTickCount();
}

void SetComTickSource(uint32_t (*source)()) { gTickSource.store(source); }

ComAPILockGuard::ComAPILockGuard() { ComLayerLock().lock(); }
ComAPILockGuard::~ComAPILockGuard() { ComLayerLock().unlock(); }

bool ComHandleIsOpen(const ComHandle* handle) {
  std::lock_guard guard(ComLayerLock());
  return GlobalListHead().Contains(handle) || GroupListHead().Contains(handle);
}

// Writes 0 and returns false when no source is installed, which lets a caller tell that apart from
// a clock that reads 0.
bool ComTimeSourceValue(uint32_t* value) {
  std::lock_guard guard(ComLayerLock());
  *value = gTimeSource != nullptr ? gTimeSource() : 0;
  return gTimeSource != nullptr;
}

bool ComAPILoadSocketLibrary() {
  ComAPILockGuard lock;
  if (gSocketLibraryUsers > 0) {
    ++gSocketLibraryUsers;
    return true;
  }
  // The platform start-up runs only for the first user. On failure the count stays 0, so the next
  // call tries again and no release is owed.
  if (!platform::net::Startup()) {
    gLastError = kComNoSocketLibrary;
    LogPrint(LogCat::mp, LogLevel::warn, "Cannot load the socket library (error %d)", platform::net::LastError());
    return false;
  }
  gSocketLibraryUsers = 1;
  return true;
}

void ComAPIReleaseSocketLibrary() {
  ComAPILockGuard lock;
  // A surplus release is ignored, so the count cannot go negative and Cleanup runs only on the
  // step from 1 to 0.
  if (gSocketLibraryUsers <= 0) return;
  if (--gSocketLibraryUsers == 0) platform::net::Cleanup();
}

int ComAPISocketLibraryUsers() {
  ComAPILockGuard lock;
  return gSocketLibraryUsers;
}

void ComSetLastError(int error) {
  ComAPILockGuard lock;
  gLastError = error;
}

int ComAPILastError() {
  ComAPILockGuard lock;
  return gLastError;
}

void ComAPIClose(ComHandle* handle) {
  ComAPILockGuard lock;
  if (Callable(handle, &ComHandle::close)) handle->close(handle);
}

int ComAPISendLimited(ComHandle* handle, int length, int messageClass) {
  ComAPILockGuard lock;
  return Callable(handle, &ComHandle::send) ? handle->send(handle, length, 0, messageClass) : 0;
}

int ComAPISend(ComHandle* handle, int length, int messageClass) {
  ComAPILockGuard lock;
  return Callable(handle, &ComHandle::send) ? handle->send(handle, length, 1, messageClass) : 0;
}

int ComAPIRecv(ComHandle* handle) {
  ComAPILockGuard lock;
  return Callable(handle, &ComHandle::receive) ? handle->receive(handle) : 0;
}

int ComAPIHeaderSize(ComHandle* handle) { return handle != nullptr ? static_cast<int>(kComPacketHeader) : 0; }

int ComAPIGetAddress(ComHandle* handle, uint8_t* address) {
  ComAPILockGuard lock;
  return Callable(handle, &ComHandle::address) ? handle->address(handle, address) : 0;
}

uint8_t* ComAPISendBuffer(ComHandle* handle) {
  ComAPILockGuard lock;
  return Callable(handle, &ComHandle::sendBuffer) ? handle->sendBuffer(handle) : nullptr;
}

uint8_t* ComAPIRecvBuffer(ComHandle* handle) {
  ComAPILockGuard lock;
  return Callable(handle, &ComHandle::receiveBuffer) ? handle->receiveBuffer(handle) : nullptr;
}

uint32_t ComAPIQuery(ComHandle* handle, int code) {
  // These sizes are constants of the layer, so they are answered without a handle and before the
  // lock is taken.
  if (handle == nullptr) {
    switch (code) {
      case CAPI_QUERY_WIRE_OVERHEAD: return kComWireOverhead;
      case CAPI_QUERY_HEADER_SIZE: return kComPacketHeader;
      case CAPI_QUERY_RUDP_HEADER: return kComReliableHeader;
      default: return 0;
    }
  }
  ComAPILockGuard lock;
  return Callable(handle, &ComHandle::query) ? handle->query(handle, code) : 0;
}

uint32_t ComAPIGetTimeStamp(ComHandle* handle) {
  ComAPILockGuard lock;
  return Callable(handle, &ComHandle::timeStamp) ? handle->timeStamp(handle) : 0;
}

void ComAPISetName(ComHandle* handle, const char* name) {
  ComAPILockGuard lock;
  if (handle != nullptr && name != nullptr && ComHandleIsOpen(handle)) handle->name = name;
}

void ComAPISetTimeStampFunction(ComTimeFunction function) {
  ComAPILockGuard lock;
  gTimeSource = function;
  // The source runs under the layer's lock, here and in ComTimeSourceValue.
  if (gTimeSource != nullptr) gTimeSource();
}

const char* ComAPIAddressText(uint32_t address) {
  // One buffer per thread: another thread's call cannot overwrite the text, but this thread's next
  // call does.
  thread_local std::string text;
  {
    ComAPILockGuard lock;
    if (gSocketLibraryUsers <= 0) return nullptr;
  }
  text = platform::net::AddressText(address);
  return text.c_str();
}

BandwidthControl& ComAPIBandwidth() {
  static auto* control = new BandwidthControl();
  return *control;
}

ComStats& ComAPIStats() {
  static auto* stats = new ComStats();
  return *stats;
}

void ComAPISetBandwidth(int bytesPerSecond) {
  ComAPILockGuard lock;
  ComAPIBandwidth().SetCapacity(bytesPerSecond);
}

void ComAPISetReceiveBandwidth(int bytesPerSecond) {
  ComAPILockGuard lock;
  ComAPIBandwidth().SetReceiveFigure(bytesPerSecond);
}

int ComAPIGetBandwidth() {
  ComAPILockGuard lock;
  return ComAPIBandwidth().Capacity();
}

void ComAPIAddClient() {
  ComAPILockGuard lock;
  ++gClientCount;
  gCrashSituation.clients.store(gClientCount);
  LogPrint(LogCat::mp, LogLevel::trace, "ComAPIAddClient:  Adding 1 to number of clients which is now %d",
           gClientCount);
}

void ComAPIDeleteClient() {
  ComAPILockGuard lock;
  // A delete without a matching add leaves 0, so the next add counts 1 rather than paying off a
  // deficit.
  if (--gClientCount < 0) gClientCount = 0;
  gCrashSituation.clients.store(gClientCount);
  LogPrint(LogCat::mp, LogLevel::trace, "ComAPIDeleteClient:  Subtracting 1 to number of clients which is now %d",
           gClientCount);
}

int ComAPIClientCount() {
  ComAPILockGuard lock;
  return gClientCount;
}
