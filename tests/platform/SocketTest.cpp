/*
 * Drives real UDP sockets over loopback and checks the errno mapping and address text helpers
 * beside them. Sockets open only while the layer is started, so the fixture puts a Startup and
 * Cleanup pair around its tests, whereas the startup test counts from zero and therefore does
 * without the fixture. Most socket tests bind through one helper, send to a known port, and
 * compare both the result and, after a failure, the code left in LastError. Receivers can reuse
 * one fixed port because each test process has loopback addresses of its own.
 */
#include "platform/net/Socket.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace net = platform::net;
namespace SocketError = platform::net::SocketError;

namespace {

// A loopback address of this test process's own (every test runs in its own process), so tests
// that run at the same time never share an address.
uint32_t TestAddress(uint32_t host) { return (127u << 24) | ((static_cast<uint32_t>(getpid()) & 0xffffu) << 8) | host; }

class SocketTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(net::Startup()); }
  void TearDown() override { net::Cleanup(); }

  // Non-blocking mode makes an empty receive return at once instead of hanging the test. Port 0
  // lets the kernel pick a free port, which LocalName can read back. The checks are EXPECT because
  // ASSERT cannot be used in a function that returns a value, so a socket that failed to bind
  // still reaches the caller.
  static net::Socket BoundUdp(uint32_t address, uint16_t port) {
    net::Socket socket = net::Socket::OpenUdp();
    EXPECT_TRUE(socket.Valid());
    EXPECT_TRUE(socket.SetNonBlocking(true));
    EXPECT_TRUE(socket.Bind({address, port}));
    return socket;
  }
};

struct ErrnoCase {
  int errnoValue;
  int code;
};

TEST(SocketErrorTest, MapsErrnoToTheWindowsCodes) {
  // EAGAIN and EWOULDBLOCK are one number on Linux, so their rows must agree. EDOM is a maths
  // error rather than a socket one, yet it too must yield a definite code.
  const ErrnoCase cases[] = {
      {0, 0},
      {EINTR, 10004},
      {EFAULT, 10014},
      {EINVAL, 10022},
      {EAGAIN, 10035},
      {EWOULDBLOCK, 10035},
      {EINPROGRESS, 10036},
      {ENOTSOCK, 10038},
      {EMSGSIZE, 10040},
      {EOPNOTSUPP, 10045},
      {EADDRINUSE, 10048},
      {EADDRNOTAVAIL, 10049},
      {ENETDOWN, 10050},
      {ENETUNREACH, 10051},
      {ENETRESET, 10052},
      {ECONNRESET, 10054},
      {ENOBUFS, 10055},
      {ENOTCONN, 10057},
      {ESHUTDOWN, 10058},
      {ETIMEDOUT, 10060},
      {ECONNREFUSED, 10061},
      {EHOSTUNREACH, 10065},
      {EDOM, 10107},
  };
  // The errno is streamed because all rows share this line and a failure would not show which one
  // broke.
  for (const ErrnoCase& c : cases) EXPECT_EQ(net::SocketErrorFromErrno(c.errnoValue), c.code) << c.errnoValue;
}

TEST(SocketStartupTest, SocketsExistOnlyWhileStarted) {
  // The test needs a process in which nothing has started the layer yet; a leftover start would
  // make the next open succeed.
  ASSERT_EQ(net::StartupCount(), 0);
  EXPECT_FALSE(net::Socket::OpenUdp().Valid());
  // The invalid temporary socket is already destroyed here, so its destructor must not overwrite
  // the error.
  EXPECT_EQ(net::LastError(), SocketError::kNotInitialised);

  ASSERT_TRUE(net::Startup());
  // Starts are counted: after two of them, one Cleanup leaves the count at 1 and sockets can still
  // be opened.
  ASSERT_TRUE(net::Startup());
  EXPECT_EQ(net::StartupCount(), 2);
  net::Cleanup();
  EXPECT_TRUE(net::Socket::OpenUdp().Valid());
  net::Cleanup();
  net::Cleanup();  // one too many is harmless
  EXPECT_EQ(net::StartupCount(), 0);

  net::SetStartupFailure(true);
  EXPECT_FALSE(net::Startup());
  EXPECT_EQ(net::LastError(), SocketError::kNotInitialised);
  // The switch outlives the failed call, so it is turned off again before anything else starts the
  // layer.
  net::SetStartupFailure(false);
  EXPECT_EQ(net::StartupCount(), 0);
}

TEST_F(SocketTest, DatagramCarriesItsSourceAddress) {
  const uint32_t a = TestAddress(2);
  const uint32_t b = TestAddress(3);
  net::Socket receiver = BoundUdp(b, 2934);
  net::Socket sender = BoundUdp(a, 0);

  const char message[] = "QRV1hello";
  // The size includes the closing NUL, 10 bytes for 9 letters, so the received buffer can be
  // compared as a C string.
  ASSERT_EQ(sender.SendTo(message, sizeof message, {b, 2934}), static_cast<int>(sizeof message));

  char buffer[64] = {};
  net::SocketAddress from;
  // Starts as true so that the false expected below proves the call wrote it.
  bool truncated = true;
  int received = -1;
  // A receive may come back empty, so it is retried up to 200 times with a 1 ms pause; if nothing
  // arrives, received stays -1 and the assertion below fails.
  for (int tries = 0; tries < 200 && received < 0; ++tries) {
    received = receiver.ReceiveFrom(buffer, sizeof buffer, &from, &truncated);
    if (received < 0) usleep(1000);
  }
  ASSERT_EQ(received, static_cast<int>(sizeof message));
  EXPECT_FALSE(truncated);
  EXPECT_STREQ(buffer, message);
  EXPECT_EQ(from.address, a);
  // The sender was bound to port 0, so the port it really got has to be asked for.
  net::SocketAddress bound;
  ASSERT_TRUE(sender.LocalName(&bound));
  EXPECT_EQ(from.port, bound.port);
}

TEST_F(SocketTest, EmptyNonBlockingReceiveWouldBlock) {
  net::Socket receiver = BoundUdp(TestAddress(4), 0);
  char buffer[8];
  EXPECT_EQ(receiver.ReceiveFrom(buffer, sizeof buffer, nullptr), -1);
  EXPECT_EQ(net::LastError(), SocketError::kWouldBlock);
}

TEST_F(SocketTest, LongDatagramIsCutAndReported) {
  const uint32_t address = TestAddress(5);
  net::Socket receiver = BoundUdp(address, 2934);
  net::Socket sender = BoundUdp(address, 0);
  const std::string message(100, 'x');
  ASSERT_EQ(sender.SendTo(message.data(), message.size(), {address, 2934}), 100);

  char buffer[10];
  bool truncated = false;
  int received = -1;
  for (int tries = 0; tries < 200 && received < 0; ++tries) {
    received = receiver.ReceiveFrom(buffer, sizeof buffer, nullptr, &truncated);
    if (received < 0) usleep(1000);
  }
  // The result is the number of bytes stored, 10, and not the 100 that were sent; only the flag
  // tells that the rest was lost.
  EXPECT_EQ(received, 10);
  EXPECT_TRUE(truncated);
}

// Several waiting datagrams come back from one call in their order, each with its length, its
// source and whether it was cut; a call on an empty queue would block; a batch larger than what
// waits comes back short.
TEST_F(SocketTest, ReceiveManyTakesTheWaitingDatagramsInOrderInOneCall) {
  const uint32_t address = TestAddress(9);
  net::Socket receiver = BoundUdp(address, 2934);
  net::Socket sender = BoundUdp(address, 0);
  const std::string messages[] = {"first", std::string(40, 'L'), "third"};
  for (const std::string& message : messages) {
    ASSERT_EQ(sender.SendTo(message.data(), message.size(), {address, 2934}), static_cast<int>(message.size()));
  }
  net::SocketAddress bound;
  ASSERT_TRUE(sender.LocalName(&bound));

  uint8_t buffers[4][16] = {};
  net::Socket::Datagram datagrams[4];
  // The caller supplies data and capacity; length, from and truncated are filled in by the
  // receive.
  for (int i = 0; i < 4; ++i) {
    datagrams[i].data = buffers[i];
    datagrams[i].capacity = sizeof buffers[i];
  }
  // Loopback queues a datagram on the receiver before its send returns, so all three wait now.
  pollfd ready{receiver.Descriptor(), POLLIN, 0};
  ASSERT_EQ(poll(&ready, 1, 1000), 1);
  const int received = receiver.ReceiveMany(datagrams, 4);
  ASSERT_EQ(received, 3);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(buffers[0]), datagrams[0].length), "first");
  EXPECT_FALSE(datagrams[0].truncated);
  EXPECT_EQ(datagrams[1].length, 16u);
  EXPECT_TRUE(datagrams[1].truncated);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(buffers[1]), 16), std::string(16, 'L'));
  EXPECT_EQ(std::string(reinterpret_cast<char*>(buffers[2]), datagrams[2].length), "third");
  EXPECT_FALSE(datagrams[2].truncated);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(datagrams[i].from.address, address);
    EXPECT_EQ(datagrams[i].from.port, bound.port);
  }
  // An empty queue is -1 with an error, not a count of 0.
  EXPECT_EQ(receiver.ReceiveMany(datagrams, 4), -1);
  EXPECT_EQ(net::LastError(), SocketError::kWouldBlock);
}

TEST_F(SocketTest, SecondBindOfTheSameAddressAndPortFails) {
  const uint32_t address = TestAddress(6);
  net::Socket first = BoundUdp(address, 2934);
  // Not made with BoundUdp, which expects its Bind to succeed.
  net::Socket second = net::Socket::OpenUdp();
  EXPECT_FALSE(second.Bind({address, 2934}));
  EXPECT_EQ(net::LastError(), SocketError::kAddressInUse);
  first.Close();
  // A refused bind leaves the socket usable, so the same object succeeds once the address is free.
  EXPECT_TRUE(second.Bind({address, 2934}));
}

TEST_F(SocketTest, BroadcastOptionIsReadBack) {
  net::Socket socket = net::Socket::OpenUdp();
  EXPECT_FALSE(socket.Broadcast());
  ASSERT_TRUE(socket.SetBroadcast(true));
  EXPECT_TRUE(socket.Broadcast());
  ASSERT_TRUE(socket.SetBroadcast(false));
  EXPECT_FALSE(socket.Broadcast());
}

TEST_F(SocketTest, ClosedSocketCallsFailWithoutHarm) {
  net::Socket socket = net::Socket::OpenUdp();
  socket.Close();
  EXPECT_FALSE(socket.Valid());
  EXPECT_EQ(socket.SendTo("x", 1, {TestAddress(7), 2934}), -1);
  EXPECT_EQ(net::LastError(), SocketError::kBadHandle);
}

TEST(SocketAddressTest, LocalAddressesAreNotLoopback) {
  // On a machine with no outside interface the list may be empty, and the test then passes without
  // checking an address.
  for (uint32_t address : net::LocalAddresses()) EXPECT_FALSE(net::IsLoopbackAddress(address)) << address;
}

TEST(SocketAddressTest, DottedText) {
  // The highest byte comes first: c0, 00, 02, 07 reads as 192.0.2.7.
  EXPECT_EQ(net::AddressText(0xc0000207u), "192.0.2.7");
  EXPECT_EQ(net::AddressText(0), "0.0.0.0");
  EXPECT_EQ(net::AddressText(0xffffffffu), "255.255.255.255");
  uint32_t address = 0;
  EXPECT_TRUE(net::ParseAddress("127.0.0.2", &address));
  EXPECT_EQ(address, 0x7f000002u);
  EXPECT_FALSE(net::ParseAddress("127.0.0", &address));
  EXPECT_FALSE(net::ParseAddress("host", &address));
  // Text read from a peer may hold a NUL: what follows it counts too.
  EXPECT_FALSE(net::ParseAddress(std::string("91.0.0.1\0 10.0.0.1", 18), &address));
  EXPECT_FALSE(net::ParseAddress(std::string("10.0.0.1\0", 9), &address));
  // The refused texts left the output at the last good value, 127.0.0.2.
  EXPECT_EQ(address, 0x7f000002u);
}

}  // namespace
