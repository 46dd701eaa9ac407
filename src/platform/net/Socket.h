#pragma once
// IPv4 sockets for the communications layer, over POSIX sockets, with the error codes of the
// Windows socket library the layer is written against (10035 would-block and the others).
//
// Like that library, sockets exist only between Startup() and the matching Cleanup(): the calls
// are counted, and a socket opened with no Startup in force fails with kNotInitialised (10093).
// Every failing call records its error for the calling thread; LastError() reads it. Nothing
// here blocks unless the caller leaves a socket blocking. Addresses and ports are host order.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace platform::net {

// The Windows socket error codes, mapped from errno.
namespace SocketError {
enum : int {
  kNone = 0,
  kInterrupted = 10004,
  kBadHandle = 10009,
  kAccess = 10013,
  kFault = 10014,
  kInvalid = 10022,
  kTooManyOpen = 10024,
  kWouldBlock = 10035,
  kInProgress = 10036,
  kAlready = 10037,
  kNotSocket = 10038,
  kDestinationRequired = 10039,
  kMessageSize = 10040,
  kProtocolType = 10041,
  kNoProtocolOption = 10042,
  kProtocolNotSupported = 10043,
  kSocketTypeNotSupported = 10044,
  kOperationNotSupported = 10045,
  kFamilyNotSupported = 10046,
  kAddressFamilyNotSupported = 10047,
  kAddressInUse = 10048,
  kAddressNotAvailable = 10049,
  kNetworkDown = 10050,
  kNetworkUnreachable = 10051,
  kNetworkReset = 10052,
  kConnectionAborted = 10053,
  kConnectionReset = 10054,
  kNoBuffers = 10055,
  kIsConnected = 10056,
  kNotConnected = 10057,
  kShutDown = 10058,
  kTooManyReferences = 10059,
  kTimedOut = 10060,
  kConnectionRefused = 10061,
  kLoop = 10062,
  kNameTooLong = 10063,
  kHostDown = 10064,
  kHostUnreachable = 10065,
  kNotInitialised = 10093,
  kUnknown = 10107,  // an errno with no counterpart (the library's "system call failure")
};
}  // namespace SocketError

// The Windows code for an errno value.
int SocketErrorFromErrno(int errnoValue);

// The Windows code of the calling thread's last failed call (0 when none failed yet).
int LastError();
void SetLastError(int code);

// Counted start and stop of the socket service. Startup fails only when a test asked it to.
bool Startup();
void Cleanup();
int StartupCount();
// Tests: make the next Startup calls fail (kNotInitialised) while set.
void SetStartupFailure(bool fail);

// One counted Startup for the life of the object (its Cleanup when the start succeeded).
class NetworkUse {
 public:
  NetworkUse() : started_(Startup()) {}
  ~NetworkUse() {
    if (started_) Cleanup();
  }
  NetworkUse(const NetworkUse&) = delete;
  NetworkUse& operator=(const NetworkUse&) = delete;
  bool Started() const { return started_; }

 private:
  bool started_;
};

constexpr uint32_t kAnyAddress = 0;
constexpr uint32_t kBroadcastAddress = 0xffffffffu;
constexpr uint32_t kLoopbackAddress = 0x7f000001u;

struct SocketAddress {
  uint32_t address = kAnyAddress;  // host order
  uint16_t port = 0;               // host order
};

// True for 127.0.0.0/8.
constexpr bool IsLoopbackAddress(uint32_t address) { return (address >> 24) == 127; }

// A socket descriptor with its owner: closed by the destructor. Move-only.
class Socket {
 public:
  Socket() = default;
  ~Socket();
  Socket(Socket&& other) noexcept;
  Socket& operator=(Socket&& other) noexcept;
  Socket(const Socket&) = delete;
  Socket& operator=(const Socket&) = delete;

  // An IPv4 datagram socket; not Valid() on failure.
  static Socket OpenUdp();
  // An IPv4 stream (TCP) socket.
  static Socket OpenTcp();
  // A raw IPv4 socket for UDP datagrams, for sending only. Needs the raw-network privilege;
  // without it not Valid(), LastError() kAccess.
  static Socket OpenRawUdp();

  bool Valid() const { return descriptor_ >= 0; }
  // The kernel's descriptor, for diagnostics and the layer's socket queries; -1 when closed.
  int Descriptor() const { return descriptor_; }
  void Close();

  bool SetNonBlocking(bool on);
  bool SetBroadcast(bool on);
  bool Broadcast() const;
  bool SetSendBufferSize(int bytes);
  bool SetReceiveBufferSize(int bytes);
  // TCP: sends small segments at once instead of gathering them.
  bool SetNoDelay(bool on);
  // Lets a listening port be bound again at once after its socket closed.
  bool SetReuseAddress(bool on);
  // Raw sockets: the caller writes the IP header of every datagram (IP_HDRINCL).
  bool SetHeaderIncluded(bool on);

  bool Bind(const SocketAddress& local);
  // The address and port the socket is bound to (after Bind, or the system's choice after a send).
  bool LocalName(SocketAddress* local) const;

  // Sends one datagram; the bytes sent, or -1 (LastError says why).
  int SendTo(const void* data, size_t length, const SocketAddress& to);
  // Receives one datagram into at most `capacity` bytes: the bytes stored, or -1. A datagram
  // longer than the capacity is cut; *truncated (when given) tells whether that happened.
  int ReceiveFrom(void* data, size_t capacity, SocketAddress* from, bool* truncated = nullptr);
  // One place for a datagram of ReceiveMany: the caller's buffer and capacity; the call fills in
  // the bytes stored (a longer datagram is cut and marked truncated) and the source.
  struct Datagram {
    uint8_t* data = nullptr;
    size_t capacity = 0;
    size_t length = 0;
    bool truncated = false;
    SocketAddress from;
  };
  // Receives, in one call to the kernel and without waiting, up to `count` datagrams that are
  // waiting, in their order of arrival: how many (fewer than `count` when the queue ran dry), or
  // -1 when none could be taken (LastError says why: kWouldBlock when none was waiting).
  int ReceiveMany(Datagram* datagrams, size_t count);

  // Stream sockets.
  bool Listen(int backlog);
  // The next waiting connection (not Valid() when none or on error) and its peer.
  Socket Accept(SocketAddress* peer);
  // Starts or completes a connection: true when connected; false with LastError() kInProgress
  // (or kWouldBlock) while a non-blocking attempt is under way, else the attempt's error.
  bool Connect(const SocketAddress& to);
  // The result of a finished non-blocking connect: 0 connected, else its Windows error code.
  int ConnectResult() const;
  // The bytes the stream took (possibly fewer than asked), or -1.
  int Send(const void* data, size_t length);
  // The bytes read, 0 when the peer closed its side, or -1.
  int Receive(void* data, size_t capacity);

 private:
  explicit Socket(int descriptor) : descriptor_(descriptor) {}
  static Socket Open(int type, int protocol);
  bool SetIntOption(int level, int option, int value);

  int descriptor_ = -1;
};

// A signal that wakes a thread waiting on a socket, so that a close need not wait for a time-out.
// Signal may be called from any thread; the signal stays set until Clear.
class WakeSignal {
 public:
  WakeSignal();
  ~WakeSignal();
  WakeSignal(const WakeSignal&) = delete;
  WakeSignal& operator=(const WakeSignal&) = delete;

  void Signal();
  void Clear();
  bool Signalled() const;
  int Descriptor() const { return descriptor_; }

 private:
  int descriptor_ = -1;
};

enum class WaitResult { kReady, kWoken, kTimedOut, kFailed };
enum class WaitFor { kReading, kWriting };

// Waits until the socket is ready for reading (a datagram, a byte, a waiting connection, or the
// peer's close) or writing (room, or a finished connect), the signal is set, or the time runs out.
// A set signal wins over a ready socket. A socket that is not Valid() only waits for the signal.
WaitResult WaitOnSocket(const Socket& socket, WaitFor what, const WakeSignal& wake, uint32_t milliseconds);

// The machine's own IPv4 addresses other than loopback, of interfaces that are up, in the order
// the system lists its interfaces. Empty when there are none.
std::vector<uint32_t> LocalAddresses();

// Dotted text of a host-order address ("192.0.2.7").
std::string AddressText(uint32_t address);
// Parses dotted text; false for anything else.
bool ParseAddress(const std::string& text, uint32_t* address);
// The first IPv4 address of a host name or dotted text for the service (a port number as text);
// false when the name does not resolve.
bool ResolveAddress(const std::string& name, const std::string& service, uint32_t* address);

}  // namespace platform::net
