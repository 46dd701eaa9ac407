/*
 * Wraps Linux IPv4 sockets, a wake-up signal and address lookups. Addresses and ports are in host
 * byte order for callers and turned to network order only around system calls. When a socket call
 * fails, its errno is translated to a SocketError code kept per thread, and the caller gets false,
 * -1 or an invalid Socket and asks LastError for the reason. Startup has to succeed before a
 * socket can be opened. WaitOnSocket joins a Socket and a WakeSignal, so another thread can end a
 * wait early.
 */
#include "platform/net/Socket.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cstdio>

namespace platform::net {
namespace {

// One per thread, so threads do not overwrite each other's errors. Successful calls do not reset
// it: it means something only right after a failure.
thread_local int tLastError = 0;
std::atomic<int> gStartupCount{0};
// While set, Startup fails without counting.
std::atomic<bool> gStartupFails{false};

// Has to come straight after the failed call, before anything else can change errno.
void RecordErrno() { tLastError = SocketErrorFromErrno(errno); }

sockaddr_in ToSockaddr(const SocketAddress& address) {
  sockaddr_in native{};
  native.sin_family = AF_INET;
  native.sin_port = htons(address.port);
  native.sin_addr.s_addr = htonl(address.address);
  return native;
}

SocketAddress FromSockaddr(const sockaddr_in& native) {
  return SocketAddress{ntohl(native.sin_addr.s_addr), ntohs(native.sin_port)};
}

}  // namespace

// Some errno values share one code, and those without a counterpart become kUnknown.
int SocketErrorFromErrno(int errnoValue) {
  switch (errnoValue) {
    case 0: return SocketError::kNone;
    case EINTR: return SocketError::kInterrupted;
    case EBADF: return SocketError::kBadHandle;
    case EACCES:
    case EPERM: return SocketError::kAccess;
    case EFAULT: return SocketError::kFault;
    case EINVAL: return SocketError::kInvalid;
    case EMFILE:
    case ENFILE: return SocketError::kTooManyOpen;
    case EAGAIN: return SocketError::kWouldBlock;  // EWOULDBLOCK is the same value on Linux
    case EINPROGRESS: return SocketError::kInProgress;
    case EALREADY: return SocketError::kAlready;
    case ENOTSOCK: return SocketError::kNotSocket;
    case EDESTADDRREQ: return SocketError::kDestinationRequired;
    case EMSGSIZE: return SocketError::kMessageSize;
    case EPROTOTYPE: return SocketError::kProtocolType;
    case ENOPROTOOPT: return SocketError::kNoProtocolOption;
    case EPROTONOSUPPORT: return SocketError::kProtocolNotSupported;
    case ESOCKTNOSUPPORT: return SocketError::kSocketTypeNotSupported;
    case EOPNOTSUPP: return SocketError::kOperationNotSupported;
    case EPFNOSUPPORT: return SocketError::kFamilyNotSupported;
    case EAFNOSUPPORT: return SocketError::kAddressFamilyNotSupported;
    case EADDRINUSE: return SocketError::kAddressInUse;
    case EADDRNOTAVAIL: return SocketError::kAddressNotAvailable;
    case ENETDOWN: return SocketError::kNetworkDown;
    case ENETUNREACH: return SocketError::kNetworkUnreachable;
    case ENETRESET: return SocketError::kNetworkReset;
    case ECONNABORTED: return SocketError::kConnectionAborted;
    // Sending on a connection that is already broken gives EPIPE, which callers see as a reset.
    case ECONNRESET:
    case EPIPE: return SocketError::kConnectionReset;
    case ENOBUFS:
    case ENOMEM: return SocketError::kNoBuffers;
    case EISCONN: return SocketError::kIsConnected;
    case ENOTCONN: return SocketError::kNotConnected;
    case ESHUTDOWN: return SocketError::kShutDown;
    case ETOOMANYREFS: return SocketError::kTooManyReferences;
    case ETIMEDOUT: return SocketError::kTimedOut;
    case ECONNREFUSED: return SocketError::kConnectionRefused;
    case ELOOP: return SocketError::kLoop;
    case ENAMETOOLONG: return SocketError::kNameTooLong;
    case EHOSTDOWN: return SocketError::kHostDown;
    case EHOSTUNREACH: return SocketError::kHostUnreachable;
    default: return SocketError::kUnknown;
  }
}

int LastError() { return tLastError; }
void SetLastError(int code) { tLastError = code; }

// Calls are counted, so each successful one needs its own Cleanup; a failed one must not be paired
// with any.
bool Startup() {
  if (gStartupFails.load()) {
    tLastError = SocketError::kNotInitialised;
    return false;
  }
  gStartupCount.fetch_add(1);
  return true;
}

void Cleanup() {
  int count = gStartupCount.load();
  // The count never drops below zero, even when two threads release the last use together: one
  // exchange turns 1 into 0, the other fails, reloads 0 into `count` and stops. Surplus calls do
  // nothing.
  while (count > 0 && !gStartupCount.compare_exchange_weak(count, count - 1)) {
  }
}

int StartupCount() { return gStartupCount.load(); }
void SetStartupFailure(bool fail) { gStartupFails.store(fail); }

Socket::~Socket() { Close(); }

// The source gives up its descriptor; otherwise its destructor would close the one now held here.
Socket::Socket(Socket&& other) noexcept : descriptor_(other.descriptor_) { other.descriptor_ = -1; }

Socket& Socket::operator=(Socket&& other) noexcept {
  // Without this test, moving a socket to itself would close it.
  if (this != &other) {
    Close();
    descriptor_ = other.descriptor_;
    other.descriptor_ = -1;
  }
  return *this;
}

Socket Socket::Open(int type, int protocol) {
  // Only opening looks at the count; sockets already open are not closed by Cleanup.
  if (gStartupCount.load() <= 0) {
    tLastError = SocketError::kNotInitialised;
    return Socket();
  }
  // Close-on-exec is set in the same call, leaving no moment in which a program started by another
  // thread could inherit the descriptor.
  const int descriptor = ::socket(AF_INET, type | SOCK_CLOEXEC, protocol);
  if (descriptor < 0) {
    RecordErrno();
    return Socket();
  }
  return Socket(descriptor);
}

Socket Socket::OpenUdp() { return Open(SOCK_DGRAM, IPPROTO_UDP); }

Socket Socket::OpenTcp() { return Open(SOCK_STREAM, IPPROTO_TCP); }

// Raw sockets need a privilege on Linux; without it the result is invalid and LastError gives
// kAccess.
Socket Socket::OpenRawUdp() {
  Socket socket = Open(SOCK_RAW, IPPROTO_UDP);
  // The socket only sends; what the kernel copies to it of every UDP datagram arriving is never
  // read, so keep that copy as small as the kernel allows.
  if (socket.Valid()) socket.SetIntOption(SOL_SOCKET, SO_RCVBUF, 1);
  return socket;
}

void Socket::Close() {
  if (descriptor_ >= 0) ::close(descriptor_);
  // Makes a second Close harmless. The kernel reuses descriptor numbers, so closing the old one
  // again could hit an unrelated file.
  descriptor_ = -1;
}

bool Socket::SetNonBlocking(bool on) {
  // The current flags are read first so that only O_NONBLOCK changes.
  const int flags = ::fcntl(descriptor_, F_GETFL, 0);
  if (flags < 0 || ::fcntl(descriptor_, F_SETFL, on ? flags | O_NONBLOCK : flags & ~O_NONBLOCK) < 0) {
    RecordErrno();
    return false;
  }
  return true;
}

bool Socket::SetIntOption(int level, int option, int value) {
  if (::setsockopt(descriptor_, level, option, &value, sizeof value) < 0) {
    RecordErrno();
    return false;
  }
  return true;
}

bool Socket::SetBroadcast(bool on) { return SetIntOption(SOL_SOCKET, SO_BROADCAST, on ? 1 : 0); }

// False means either that broadcasting is off or that the query failed.
bool Socket::Broadcast() const {
  int value = 0;
  socklen_t length = sizeof value;
  if (::getsockopt(descriptor_, SOL_SOCKET, SO_BROADCAST, &value, &length) < 0) {
    RecordErrno();
    return false;
  }
  return value != 0;
}

bool Socket::SetSendBufferSize(int bytes) { return SetIntOption(SOL_SOCKET, SO_SNDBUF, bytes); }

bool Socket::SetReceiveBufferSize(int bytes) { return SetIntOption(SOL_SOCKET, SO_RCVBUF, bytes); }

bool Socket::SetNoDelay(bool on) { return SetIntOption(IPPROTO_TCP, TCP_NODELAY, on ? 1 : 0); }

bool Socket::SetReuseAddress(bool on) { return SetIntOption(SOL_SOCKET, SO_REUSEADDR, on ? 1 : 0); }

// When on, the caller's data must begin with the IP header.
bool Socket::SetHeaderIncluded(bool on) { return SetIntOption(IPPROTO_IP, IP_HDRINCL, on ? 1 : 0); }

bool Socket::Bind(const SocketAddress& local) {
  const sockaddr_in native = ToSockaddr(local);
  if (::bind(descriptor_, reinterpret_cast<const sockaddr*>(&native), sizeof native) < 0) {
    RecordErrno();
    return false;
  }
  return true;
}

// After binding to port 0 this tells which port the kernel chose. `local` is untouched on failure.
bool Socket::LocalName(SocketAddress* local) const {
  sockaddr_in native{};
  socklen_t length = sizeof native;
  if (::getsockname(descriptor_, reinterpret_cast<sockaddr*>(&native), &length) < 0) {
    RecordErrno();
    return false;
  }
  *local = FromSockaddr(native);
  return true;
}

int Socket::SendTo(const void* data, size_t length, const SocketAddress& to) {
  const sockaddr_in native = ToSockaddr(to);
  const ssize_t sent =
      ::sendto(descriptor_, data, length, MSG_NOSIGNAL, reinterpret_cast<const sockaddr*>(&native), sizeof native);
  if (sent < 0) {
    RecordErrno();
    return -1;
  }
  return static_cast<int>(sent);
}

// Returns the bytes stored, at most `capacity`; 0 is an empty datagram, not an end. `from` and
// `truncated` may be null and are written only on success.
int Socket::ReceiveFrom(void* data, size_t capacity, SocketAddress* from, bool* truncated) {
  sockaddr_in native{};
  socklen_t length = sizeof native;
  // MSG_TRUNC makes the kernel report the datagram's whole length even when it was cut.
  const ssize_t received =
      ::recvfrom(descriptor_, data, capacity, MSG_TRUNC, reinterpret_cast<sockaddr*>(&native), &length);
  if (received < 0) {
    RecordErrno();
    return -1;
  }
  if (from != nullptr) *from = FromSockaddr(native);
  // A 60-byte datagram with room for 49 reports 60 here, so the call returns 49 and sets the flag.
  const bool cut = static_cast<size_t>(received) > capacity;
  if (truncated != nullptr) *truncated = cut;
  return static_cast<int>(cut ? capacity : static_cast<size_t>(received));
}

// Takes up to 32 datagrams in one system call; a larger count is cut to that, and the caller asks
// again for the rest. MSG_DONTWAIT keeps it from waiting even on a blocking socket: with nothing
// there it returns -1 and kWouldBlock.
int Socket::ReceiveMany(Datagram* datagrams, size_t count) {
  constexpr size_t kBatch = 32;
  count = std::min(count, kBatch);
  // Only the places asked for are filled in: a call that finds nothing stays cheap.
  std::array<mmsghdr, kBatch> headers;
  std::array<iovec, kBatch> pieces;
  std::array<sockaddr_in, kBatch> sources;
  for (size_t i = 0; i < count; ++i) {
    // The headers point into these arrays and the caller's buffers, so all of them have to stay in
    // place until the kernel has filled them.
    pieces[i] = iovec{datagrams[i].data, datagrams[i].capacity};
    sources[i] = sockaddr_in{};
    headers[i] = mmsghdr{};
    msghdr& header = headers[i].msg_hdr;
    header.msg_name = &sources[i];
    header.msg_namelen = sizeof sources[i];
    header.msg_iov = &pieces[i];
    header.msg_iovlen = 1;
  }
  // MSG_TRUNC makes each length the datagram's whole length even when it was cut.
  const int received = ::recvmmsg(descriptor_, headers.data(), static_cast<unsigned>(count), MSG_DONTWAIT | MSG_TRUNC,
                                  nullptr);
  if (received < 0) {
    RecordErrno();
    return -1;
  }
  for (int i = 0; i < received; ++i) {
    Datagram& datagram = datagrams[i];
    const size_t whole = headers[static_cast<size_t>(i)].msg_len;
    datagram.truncated = whole > datagram.capacity || (headers[static_cast<size_t>(i)].msg_hdr.msg_flags & MSG_TRUNC) != 0;
    // The kernel's length may exceed what was stored, so it is capped to the bytes really in the
    // buffer.
    datagram.length = std::min(whole, datagram.capacity);
    datagram.from = FromSockaddr(sources[static_cast<size_t>(i)]);
  }
  return received;
}

bool Socket::Listen(int backlog) {
  if (::listen(descriptor_, backlog) < 0) {
    RecordErrno();
    return false;
  }
  return true;
}

// The new socket does not inherit non-blocking mode on Linux; set it again where needed.
Socket Socket::Accept(SocketAddress* peer) {
  sockaddr_in native{};
  socklen_t length = sizeof native;
  const int descriptor = ::accept4(descriptor_, reinterpret_cast<sockaddr*>(&native), &length, SOCK_CLOEXEC);
  if (descriptor < 0) {
    RecordErrno();
    return Socket();
  }
  if (peer != nullptr) *peer = FromSockaddr(native);
  return Socket(descriptor);
}

// On a non-blocking socket false with kInProgress is the normal start: wait until it is ready for
// writing, then ask ConnectResult.
bool Socket::Connect(const SocketAddress& to) {
  const sockaddr_in native = ToSockaddr(to);
  if (::connect(descriptor_, reinterpret_cast<const sockaddr*>(&native), sizeof native) < 0) {
    RecordErrno();
    return false;
  }
  return true;
}

// Reading SO_ERROR also clears it, so the outcome should be fetched once. kNone means connected
// only after the socket has become writable.
int Socket::ConnectResult() const {
  int error = 0;
  socklen_t length = sizeof error;
  if (::getsockopt(descriptor_, SOL_SOCKET, SO_ERROR, &error, &length) < 0) {
    RecordErrno();
    return tLastError;
  }
  return SocketErrorFromErrno(error);
}

int Socket::Send(const void* data, size_t length) {
  // MSG_NOSIGNAL turns a broken connection into an error return instead of a SIGPIPE that would
  // end the process. Fewer bytes than asked may be accepted, and sending the rest is up to the
  // caller.
  const ssize_t sent = ::send(descriptor_, data, length, MSG_NOSIGNAL);
  if (sent < 0) {
    RecordErrno();
    return -1;
  }
  return static_cast<int>(sent);
}

// On a stream, 0 for a non-zero capacity means the peer has finished sending.
int Socket::Receive(void* data, size_t capacity) {
  const ssize_t received = ::recv(descriptor_, data, capacity, 0);
  if (received < 0) {
    RecordErrno();
    return -1;
  }
  return static_cast<int>(received);
}

// An eventfd counter, where non-zero means set. It is non-blocking so that neither Signal nor
// Clear can wait. If it cannot be created, the descriptor stays negative and the methods do
// nothing.
WakeSignal::WakeSignal() : descriptor_(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}

WakeSignal::~WakeSignal() {
  if (descriptor_ >= 0) ::close(descriptor_);
}

void WakeSignal::Signal() {
  const uint64_t one = 1;
  if (descriptor_ >= 0 && ::write(descriptor_, &one, sizeof one) < 0) {
    // The counter is full, which means it is set already.
  }
}

void WakeSignal::Clear() {
  // One read takes the counter to zero however often it was raised: three signals need a single
  // Clear.
  uint64_t count = 0;
  if (descriptor_ >= 0 && ::read(descriptor_, &count, sizeof count) < 0) {
    // Nothing was set.
  }
}

bool WakeSignal::Signalled() const {
  pollfd ready{descriptor_, POLLIN, 0};
  // A zero timeout makes this a mere look, and polling leaves the counter as it is.
  return descriptor_ >= 0 && ::poll(&ready, 1, 0) > 0;
}

WaitResult WaitOnSocket(const Socket& socket, WaitFor what, const WakeSignal& wake, uint32_t milliseconds) {
  pollfd ready[2] = {{wake.Descriptor(), POLLIN, 0},
                     {socket.Descriptor(), static_cast<short>(what == WaitFor::kReading ? POLLIN : POLLOUT), 0}};
  // With an invalid socket only the wake signal is watched, so the call still serves as an
  // interruptible sleep.
  const nfds_t count = socket.Valid() ? 2 : 1;
  // poll takes a signed int and waits forever on a negative one; unclamped, 0xffffffff would
  // become -1. The longest wait is thus about 24.8 days.
  const int timeout = milliseconds > 0x7fffffffu ? 0x7fffffff : static_cast<int>(milliseconds);
  int result;
  // An interruption by a signal handler is no failure; the wait starts over with the same timeout.
  do {
    result = ::poll(ready, count, timeout);
  } while (result < 0 && errno == EINTR);
  if (result < 0) {
    RecordErrno();
    return WaitResult::kFailed;
  }
  // The wake signal wins when both are ready. It is not reset here, so later waits return at once
  // until Clear is called.
  if ((ready[0].revents & POLLIN) != 0) return WaitResult::kWoken;
  if (result == 0) return WaitResult::kTimedOut;
  return WaitResult::kReady;  // readiness, an error or a hang-up: the next call on the socket tells
}

// An empty list means that no interface qualified or that the query failed.
std::vector<uint32_t> LocalAddresses() {
  std::vector<uint32_t> addresses;
  ifaddrs* list = nullptr;
  if (::getifaddrs(&list) != 0) {
    RecordErrno();
    return addresses;
  }
  for (const ifaddrs* entry = list; entry != nullptr; entry = entry->ifa_next) {
    // Interfaces without an address have a null pointer here, which must be tested before the
    // family is read.
    if (entry->ifa_addr == nullptr || entry->ifa_addr->sa_family != AF_INET) continue;
    if ((entry->ifa_flags & IFF_UP) == 0 || (entry->ifa_flags & IFF_LOOPBACK) != 0) continue;
    const auto* native = reinterpret_cast<const sockaddr_in*>(entry->ifa_addr);
    const uint32_t address = ntohl(native->sin_addr.s_addr);
    // Also leaves out loopback addresses assigned to an ordinary interface.
    if (!IsLoopbackAddress(address)) addresses.push_back(address);
  }
  ::freeifaddrs(list);
  return addresses;
}

std::string AddressText(uint32_t address) {
  // Room for four three-digit numbers, three dots and the terminating NUL.
  char text[16];
  std::snprintf(text, sizeof text, "%u.%u.%u.%u", address >> 24, (address >> 16) & 0xff, (address >> 8) & 0xff,
                address & 0xff);
  return text;
}

bool ParseAddress(const std::string& text, uint32_t* address) {
  // The system parser stops at a NUL: text with one inside is not an address, whatever precedes it.
  if (text.find('\0') != std::string::npos) return false;
  in_addr native{};
  // Accepts only the full four-part decimal form, not host names or shortened addresses. On
  // failure `address` is unchanged and LastError is not set.
  if (::inet_pton(AF_INET, text.c_str(), &native) != 1) return false;
  *address = ntohl(native.s_addr);
  return true;
}

// May block while the name is looked up. The first IPv4 result is taken, and a failure does not
// set LastError.
bool ResolveAddress(const std::string& name, const std::string& service, uint32_t* address) {
  addrinfo hints{};
  hints.ai_family = AF_INET;
  // Naming one socket type keeps the list from repeating each address for every type.
  hints.ai_socktype = SOCK_DGRAM;
  addrinfo* found = nullptr;
  if (::getaddrinfo(name.c_str(), service.c_str(), &hints, &found) != 0 || found == nullptr) return false;
  const auto* first = reinterpret_cast<const sockaddr_in*>(found->ai_addr);
  *address = ntohl(first->sin_addr.s_addr);
  ::freeaddrinfo(found);
  return true;
}

}  // namespace platform::net
