// The TCP channel's handles and threads: listening and accepting, connecting with retries, and
// closing without a thread left behind.
#include "comms/ComTCP.h"

#include <algorithm>

#include "app/log/LogFile.h"
#include "comms/ComHandleList.h"
#include "comms/ComLayer.h"
#include "platform/Time.h"

namespace {

using platform::net::Socket;
using platform::net::SocketAddress;
using platform::net::WaitFor;
using platform::net::WaitResult;
namespace SocketError = platform::net::SocketError;

constexpr int kBacklog = 5;
constexpr uint32_t kAcceptTick = 100;       // how often the accept thread looks at pending handles
constexpr uint32_t kFirstRetry = 250;
constexpr uint32_t kLongestRetry = 4000;

// Counts every accept thread ever started and never goes down. Atomic, as each thread adds to it
// without holding a lock.
std::atomic<int> gAcceptThreadsStarted{0};

// An unchecked cast: the searches below test the protocol before they use it on a handle from the
// global list.
ComTCP* AsTcp(ComHandle* handle) { return static_cast<ComTCP*>(handle); }

bool ValidSize(int maximumMessage) { return maximumMessage >= 1 && maximumMessage <= 0xffff; }

// The address to bind: this machine's loopback address when it has one of its own (instances
// side by side on one machine), else every interface.
uint32_t BindAddress() {
  const uint32_t local = ComLocalAddress();
  return platform::net::IsLoopbackAddress(local) ? local : platform::net::kAnyAddress;
}

// Needs bufferSize set first. sendData points into ownSendData, so it must be set again whenever
// that storage is reallocated.
void MakeBuffers(ComTCP& tcp) {
  tcp.ownSendData.assign(static_cast<size_t>(tcp.bufferSize), 0);
  tcp.sendData = tcp.ownSendData.data();
  tcp.receiveData.assign(static_cast<size_t>(tcp.bufferSize), 0);
  ComTCPResetFrame(tcp);
}

// The record enters the global list at once, half filled, so callers hold the layer's lock until
// it is complete, and a failed open has to take it out again through Discard.
ComTCP* NewRecord(const char* name, int bufferSize) {
  auto* tcp = new ComTCP();
  tcp->name = name != nullptr ? name : "";
  ComTCPInstallOperations(*tcp);
  tcp->bufferSize = bufferSize;
  GlobalListHead().Append(tcp);
  return tcp;
}

// A connection handle that waits to be connected: to the peer at (address, port), within the
// time-out. It holds a use of the socket library of its own.
ComTCP* NewConnection(const char* name, int bufferSize, uint32_t address, uint16_t port, int timeoutSeconds) {
  ComTCP* tcp = NewRecord(name, bufferSize);
  // The caller has already loaded the socket library; this flag hands that use to the record, and
  // the close gives it back.
  tcp->socketUser = true;
  tcp->kind = kTCPConnection;
  tcp->status = kTCPPending;
  tcp->peer = SocketAddress{address, port};
  // The field has 16 bits: 70000 seconds become 65535 here, where a bare cast would leave 4464.
  tcp->connectTimeout = static_cast<uint16_t>(std::min(timeoutSeconds, 0xffff));
  MakeBuffers(*tcp);
  return tcp;
}

ComTCP* FindListener(uint16_t port) {
  return static_cast<ComTCP*>(GlobalListHead().Find([port](ComHandle& handle) {
    return handle.protocol == CAPI_TCP && AsTcp(&handle)->kind == kTCPListener && AsTcp(&handle)->listenPort == port;
  }));
}

// Pending accept handles are of the connection kind too, so this finds them as well as handles
// made by ComTCPOpenConnect.
ComTCP* FindConnection(uint32_t address, uint16_t port) {
  return static_cast<ComTCP*>(GlobalListHead().Find([address, port](ComHandle& handle) {
    if (handle.protocol != CAPI_TCP) return false;
    const ComTCP& tcp = *AsTcp(&handle);
    return tcp.kind == kTCPConnection && tcp.peer.address == address && tcp.peer.port == port;
  }));
}

// A pending accept handle made for the listener's port that waits for the address.
ComTCP* FindPending(uint32_t address, uint16_t port) {
  return static_cast<ComTCP*>(GlobalListHead().Find([address, port](ComHandle& handle) {
    if (handle.protocol != CAPI_TCP) return false;
    const ComTCP& tcp = *AsTcp(&handle);
    // Compares the listener's port and not the peer's, because the port a peer will connect from
    // is not known beforehand.
    return tcp.pendingAccept && tcp.listenPort == port && tcp.peer.address == address;
  }));
}

// A thread that used the record outside the layer's lock is done with it.
void Release(ComTCP* tcp) {
  bool free = false;
  {
    std::lock_guard guard(tcp->mutex);
    // The decrement has to stand first: with the operands swapped, a record not yet closed would
    // skip it and keep its use for good. If a close finds busy at 1, it leaves the record alone,
    // and the thread's release brings the count to 0 and deletes it here.
    free = --tcp->busy == 0 && tcp->closed;
  }
  // Deleted after the guard has gone, since the mutex is part of the record.
  if (free) delete tcp;
}

// Uses up one use of the record, which the caller must have taken through busy. That use keeps the
// record alive even when the callback closes the handle; afterwards the caller must not touch it.
void Report(ComTCP* tcp, ComTCPCallback callback, int result) {
  if (callback != nullptr) callback(tcp, result);
  Release(tcp);
}

bool StopAsked(ComTCP& tcp) {
  std::lock_guard guard(tcp.mutex);
  return tcp.threadState != kTCPThreadRunning;
}

// Pending accept handles whose peer did not come in time are reported to their callback; they stay
// open until their owner closes them.
void ExpirePending(ComTCP& listener) {
  // Expired handles are gathered under the layer's lock and reported after it is dropped, so the
  // callbacks run without it. The use taken for each keeps it from being deleted in between.
  std::vector<ComTCP*> expired;
  {
    std::lock_guard layer(ComLayerLock());
    const uint32_t now = platform::GetTickCount();
    GlobalListHead().ForEach([&](ComHandle& handle) {
      if (handle.protocol != CAPI_TCP) return;
      ComTCP& tcp = *AsTcp(&handle);
      // A time-out of 0 means no limit, or already reported. Whole seconds count: with a time-out
      // of 5, 4999 ms gives 4 and waits on, 5000 ms gives 5 and expires.
      if (!tcp.pendingAccept || tcp.listenPort != listener.listenPort || tcp.connectTimeout == 0 ||
          (now - tcp.created) / 1000 < tcp.connectTimeout) {
        return;
      }
      // Makes the report happen once. pendingAccept stays set, so a peer that comes late can still
      // be given this handle.
      tcp.connectTimeout = 0;
      std::lock_guard guard(tcp.mutex);
      ++tcp.busy;
      expired.push_back(&tcp);
    });
  }
  for (ComTCP* tcp : expired) Report(tcp, tcp->acceptCallback, kComTCPTimedOut);
}

// Gives an accepted connection its handle: the pending one made for its address, else a new one.
ComTCP* Adopt(ComTCP& listener, Socket accepted, const SocketAddress& from) {
  std::lock_guard layer(ComLayerLock());
  // A close marks the listener while holding the layer's lock, so checking under the same lock
  // keeps a connection from being adopted for a listener that is already closing.
  if (StopAsked(listener)) return nullptr;
  if (!accepted.SetNonBlocking(true) || !accepted.SetNoDelay(true)) {
    LogPrint(LogCat::mp, LogLevel::warn, "TCP CH:\"%s\" cannot set up the connection from %s (error %d)",
             listener.name.c_str(), platform::net::AddressText(from.address).c_str(), platform::net::LastError());
    return nullptr;
  }
  ComTCP* tcp = FindPending(from.address, listener.listenPort);
  if (tcp == nullptr) {
    tcp = NewRecord(listener.name.c_str(), listener.bufferSize);
    tcp->listenPort = listener.listenPort;
    MakeBuffers(*tcp);
  }
  // A pending handle brought its use of the library along from ComTCPOpenAccept; a record made
  // just above has none yet.
  if (!tcp->socketUser) tcp->socketUser = ComAPILoadSocketLibrary();
  std::lock_guard guard(tcp->mutex);
  // Takes the handle out of the reach of FindPending and ExpirePending, so it is matched to one
  // connection and no longer times out.
  tcp->pendingAccept = false;
  tcp->acceptCallback = listener.acceptCallback;
  tcp->connectCallback = listener.connectCallback;
  tcp->kind = kTCPConnection;
  tcp->threadState = kTCPThreadStopped;
  // The peer's port is now the one it connected from; listenPort still holds the listener's.
  tcp->peer = from;
  tcp->socket = std::move(accepted);
  tcp->references = 1;
  tcp->mutexName = "accept socket";
  ComTCPResetFrame(*tcp);
  tcp->status = kTCPAccepted;
  // The use that Report gives back after the accept callback.
  ++tcp->busy;
  return tcp;
}

void AcceptLoop(ComTCP* listener) {
  while (!StopAsked(*listener)) {
    const WaitResult ready =
        platform::net::WaitOnSocket(listener->socket, WaitFor::kReading, listener->wake, kAcceptTick);
    // Being woken is not itself the order to stop; the loop condition reads the thread state for
    // that.
    if (ready == WaitResult::kWoken) continue;
    if (ready == WaitResult::kFailed) break;
    if (ready == WaitResult::kTimedOut) {
      // Pending handles are looked at only when a whole tick passes without a connection.
      ExpirePending(*listener);
      continue;
    }
    SocketAddress from;
    Socket accepted = listener->socket.Accept(&from);
    if (!accepted.Valid()) {
      const int error = platform::net::LastError();
      // The connection may be gone between the wait and the accept. Both errors concern that one
      // connection, so the loop goes on; other errors end it.
      if (error == SocketError::kWouldBlock || error == SocketError::kConnectionAborted) continue;
      LogPrint(LogCat::mp, LogLevel::warn, "TCP CH:\"%s\" stops accepting (error %d)", listener->name.c_str(), error);
      break;
    }
    if (ComTCP* tcp = Adopt(*listener, std::move(accepted), from)) Report(tcp, tcp->acceptCallback, 0);
  }
}

void AcceptThread(ComTCP* listener) {
  gAcceptThreadsStarted.fetch_add(1);
  AcceptLoop(listener);
  {
    std::lock_guard guard(listener->mutex);
    // A loop that ended by itself leaves kTCPThreadStopAsked, one that was told to stop leaves
    // kTCPThreadStopped. StopAsked is true for both.
    listener->threadState = listener->threadState == kTCPThreadRunning ? kTCPThreadStopAsked : kTCPThreadStopped;
  }
  // Gives back the use taken by StartThread and may delete the listener, so it has to come last.
  Release(listener);
}

// Waits for the time, unless the handle's close wakes it first: false then.
bool Pause(ComTCP& tcp, uint32_t milliseconds) {
  return platform::net::WaitOnSocket(Socket(), WaitFor::kReading, tcp.wake, milliseconds) == WaitResult::kTimedOut;
}

// One connection attempt: 0 connected, else the Windows error; `closing` when the close woke it.
int Attempt(ComTCP& tcp, uint32_t deadline, bool* closing) {
  // Every attempt has a socket of its own; the record receives it only once connected.
  Socket socket = Socket::OpenTcp();
  const uint32_t local = BindAddress();
  if (!socket.Valid() || !socket.SetNonBlocking(true) ||
      (local != platform::net::kAnyAddress && !socket.Bind(SocketAddress{local, 0}))) {
    return platform::net::LastError();
  }
  int error = SocketError::kNone;
  if (!socket.Connect(tcp.peer)) {
    error = platform::net::LastError();
    if (error == SocketError::kInProgress || error == SocketError::kWouldBlock) {
      const uint32_t now = platform::GetTickCount();
      // The signed difference copes with the tick count wrapping and with a deadline already past:
      // deadline 1000 and now 1200 give 0, where the plain unsigned difference would wait
      // 4294967096 ms.
      const uint32_t left = static_cast<int32_t>(deadline - now) > 0 ? deadline - now : 0;
      const WaitResult ready = platform::net::WaitOnSocket(socket, WaitFor::kWriting, tcp.wake, left);
      if (ready == WaitResult::kWoken) {
        *closing = true;
        return error;
      }
      // A writable socket only says that the attempt is over, so its result is asked for. A wait
      // that ran out is reported as kWouldBlock.
      error = ready == WaitResult::kReady ? socket.ConnectResult() : SocketError::kWouldBlock;
    }
  }
  if (error == SocketError::kNone || error == SocketError::kIsConnected) {
    socket.SetNoDelay(true);
    std::lock_guard guard(tcp.mutex);
    tcp.socket = std::move(socket);
    ComTCPResetFrame(tcp);
    return SocketError::kNone;
  }
  return error;
}

// Connects within the handle's time-out, trying again after growing pauses.
void ConnectThread(ComTCP* tcp) {
  const uint32_t start = platform::GetTickCount();
  // The largest time-out, 65535 seconds, is 65535000 ms and fits. A time-out of 0 still allows one
  // attempt.
  const uint32_t deadline = start + tcp->connectTimeout * 1000u;
  uint32_t pause = kFirstRetry;
  bool closing = false;
  int error = SocketError::kNone;
  for (;;) {
    error = Attempt(*tcp, deadline, &closing);
    if (error == SocketError::kNone || closing) break;
    const uint32_t now = platform::GetTickCount();
    // Gives up when the next attempt would start at or after the deadline. With 5 seconds and
    // attempts that fail at once, they start at 0, 250, 750, 1750 and 3750 ms; the next pause of
    // 4000 would reach 7750, so the loop ends there.
    if (static_cast<int32_t>(deadline - (now + pause)) <= 0) break;
    LogPrint(LogCat::mp, LogLevel::debug, "TCP CH:\"%s\" connect to %s failed (error %d), again in %u ms",
             tcp->name.c_str(), platform::net::AddressText(tcp->peer.address).c_str(), error, pause);
    if (!Pause(*tcp, pause)) {
      closing = true;
      break;
    }
    pause = std::min(pause * 2, kLongestRetry);
  }
  // The handle's owner is closing it, so the connect callback is not called.
  if (closing) {
    Release(tcp);
    return;
  }
  tcp->status = kTCPConnected;
  if (error != SocketError::kNone) {
    LogPrint(LogCat::mp, LogLevel::notice, "TCP CH:\"%s\" could not connect to %s (error %d)", tcp->name.c_str(),
             platform::net::AddressText(tcp->peer.address).c_str(), error);
  }
  // The callback gets 0 for success or the error code negated.
  Report(tcp, tcp->connectCallback, error == SocketError::kNone ? 0 : -error);
}

void StartThread(ComTCP& tcp, const char* name, void (*body)(ComTCP*)) {
  // Counted before the thread exists, so that even a thread that finishes at once has a use to
  // release.
  ++tcp.busy;
  ComTCP* record = &tcp;
  tcp.thread = platform::Thread(name, [record, body] { body(record); });
}

// Stops the handle's thread: wakes it and waits for it (without the layer's lock, which the
// thread may need to finish), unless the close comes from that thread itself.
void StopThread(ComTCP& tcp) {
  {
    std::lock_guard guard(tcp.mutex);
    if (tcp.threadState == kTCPThreadRunning) tcp.threadState = kTCPThreadStopAsked;
  }
  // Signalled after the state has changed, so that a woken accept thread finds the request when it
  // looks.
  tcp.wake.Signal();
  // Accept handles, pending or adopted, have no thread of their own and are done here.
  if (!tcp.thread.Joinable()) return;
  // A callback may close its own handle. Joining would then wait for itself forever, so the thread
  // is detached and its closing Release deletes the record.
  if (tcp.thread.Id() == platform::CurrentThreadId()) {
    tcp.thread.Detach();
    return;
  }
  // The accept thread may be waiting for the layer's lock in Adopt or ExpirePending; joining with
  // it held would block both.
  ComLayerUnlocked unlocked;
  tcp.thread.Join();
}

// For a record whose thread was never started: it deletes at once, without regard to busy.
void Discard(ComTCP* tcp) {
  ComForgetHandle(tcp);
  if (tcp->socketUser) ComAPIReleaseSocketLibrary();
  delete tcp;
}

}  // namespace

int ComTCPAcceptThreadsStarted() { return gAcceptThreadsStarted.load(); }

ComHandle* ComTCPOpenListen(const char* name, int maximumMessage, const char*, uint16_t port,
                            ComTCPCallback acceptCallback) {
  ComAPILockGuard lock;
  // The library is loaded last, so a refused size takes no use of it. From here on each path hands
  // that use to a record or gives it back.
  if (!ValidSize(maximumMessage) || !ComAPILoadSocketLibrary()) return nullptr;
  // A port has one listener, shared by counting references. It keeps the callback and buffer size
  // of its first opening; those passed now are ignored.
  if (ComTCP* listener = FindListener(port)) {
    std::lock_guard guard(listener->mutex);
    ++listener->references;
    ComAPIReleaseSocketLibrary();
    return listener;
  }
  ComTCP* listener = NewRecord(name, maximumMessage + kComTCPHeader);
  listener->socketUser = true;
  listener->acceptCallback = acceptCallback;
  listener->kind = kTCPListener;
  listener->listenPort = port;
  listener->status = kTCPConnected;
  listener->peer = SocketAddress{BindAddress(), port};
  listener->socket = Socket::OpenTcp();
  // Address reuse has to be set before Bind, as it has no effect on a bind already made.
  if (!listener->socket.Valid() || !listener->socket.SetReuseAddress(true) ||
      !listener->socket.Bind(listener->peer) || !listener->socket.Listen(kBacklog) ||
      !listener->socket.SetNonBlocking(true)) {
    ComSetLastError(platform::net::LastError());
    LogPrint(LogCat::mp, LogLevel::warn, "ComTCPOpenListen: cannot listen on port %u (error %d)", port,
             platform::net::LastError());
    Discard(listener);
    return nullptr;
  }
  listener->mutexName = "Listen socket";
  // Must be set before the thread starts, or AcceptLoop would end at its first check.
  listener->threadState = kTCPThreadRunning;
  LogPrint(LogCat::mp, LogLevel::debug, "ComTCPOpenListen CH:\"%s\" port %u", listener->name.c_str(), port);
  StartThread(*listener, "TCP accept", AcceptThread);
  platform::SetThreadPriority(listener->thread.Id(), platform::kThreadPriorityIdle);
  return listener;
}

ComHandle* ComTCPOpenConnect(const char* name, int maximumMessage, const char*, uint16_t port, uint32_t address,
                             ComTCPCallback connectCallback, int timeoutSeconds) {
  ComAPILockGuard lock;
  if (!ValidSize(maximumMessage) || address == 0 || timeoutSeconds < 0 || !ComAPILoadSocketLibrary()) return nullptr;
  // A second connection to the same address and port is refused, not shared.
  if (FindConnection(address, port) != nullptr) {
    ComAPIReleaseSocketLibrary();
    return nullptr;
  }
  ComTCP* tcp = NewConnection(name, maximumMessage + kComTCPHeader, address, port, timeoutSeconds);
  tcp->connectCallback = connectCallback;
  tcp->mutexName = "connect socket";
  LogPrint(LogCat::mp, LogLevel::debug, "ComTCPOpenConnect CH:\"%s\" to %s port %u", tcp->name.c_str(),
           platform::net::AddressText(address).c_str(), port);
  // The thread does not need the layer's lock to connect, so the callback can come before this
  // function has returned the handle.
  StartThread(*tcp, "TCP connect", ConnectThread);
  return tcp;
}

ComHandle* ComTCPOpenAccept(const char* name, uint32_t address, uint16_t port, int timeoutSeconds) {
  ComAPILockGuard lock;
  if (address == 0 || timeoutSeconds < 0) return nullptr;
  ComTCP* listener = FindListener(port);
  if (listener == nullptr) return nullptr;
  if (ComTCP* existing = FindConnection(address, port)) return existing;
  if (!ComAPILoadSocketLibrary()) return nullptr;
  // The listener's buffer size already includes the header, so nothing is added as in
  // ComTCPOpenConnect.
  ComTCP* tcp = NewConnection(name, listener->bufferSize, address, port, timeoutSeconds);
  tcp->acceptCallback = listener->acceptCallback;
  tcp->listenPort = port;
  // No thread is started: the listener's accept thread finds the handle by this flag, and created
  // starts its time-out.
  tcp->pendingAccept = true;
  tcp->created = platform::GetTickCount();
  return tcp;
}

void ComTCPClose(ComHandle* handle) {
  ComAPILockGuard lock;
  if (handle == nullptr || !ComHandleIsOpen(handle)) return;
  ComTCP* tcp = AsTcp(handle);
  {
    std::lock_guard guard(tcp->mutex);
    // Only the close that drops the last reference goes on to take the handle down.
    if (--tcp->references > 0) return;
  }
  // Comes before StopThread, which lets go of the layer's lock while it joins; by then other calls
  // can no longer find the handle.
  ComForgetHandle(tcp);
  LogPrint(LogCat::mp, LogLevel::debug, "ComTCPClose CH:\"%s\"", tcp->name.c_str());
  StopThread(*tcp);
  if (tcp->socketUser) ComAPIReleaseSocketLibrary();
  bool free = false;
  {
    std::lock_guard guard(tcp->mutex);
    tcp->socket.Close();
    tcp->closed = true;
    // Setting closed and reading busy under one lock leaves exactly one side to delete the record:
    // this close when no use is left, else the last Release.
    free = tcp->busy == 0;
  }
  if (free) delete tcp;
}
