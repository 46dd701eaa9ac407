#include "comms/ComTCP.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "CommsTestSupport.h"
#include "comms/BandwidthControl.h"
#include "comms/ComAPI.h"
#include "comms/ComHandleList.h"
#include "platform/net/Socket.h"

namespace {

using namespace std::chrono_literals;
using Bytes = std::vector<uint8_t>;
using commstest::ForceLocalAddress;
using commstest::LogCapture;
using commstest::TestAddress;
using commstest::WaitFor;
using platform::net::Socket;

constexpr uint16_t kPort = 2935;
constexpr int kMessage = 29440;

// What the handles' threads reported through their callbacks.
struct Reports {
  struct Report {
    ComHandle* handle;
    int result;
  };
  std::mutex mutex;
  std::condition_variable changed;
  std::vector<Report> connects;
  std::vector<Report> accepts;

  static Reports& Get() {
    static Reports reports;
    return reports;
  }
  static void OnConnect(ComHandle* handle, int result) { Get().Add(Get().connects, handle, result); }
  static void OnAccept(ComHandle* handle, int result) { Get().Add(Get().accepts, handle, result); }
  void Add(std::vector<Report>& list, ComHandle* handle, int result) {
    std::lock_guard lock(mutex);
    list.push_back({handle, result});
    changed.notify_all();
  }
  // The n-th report of the list, waiting up to `limit` for it.
  bool WaitFor(std::vector<Report>& list, size_t n, std::chrono::milliseconds limit, Report* report) {
    std::unique_lock lock(mutex);
    if (!changed.wait_for(lock, limit, [&] { return list.size() > n; })) return false;
    *report = list[n];
    return true;
  }
  void Clear() {
    std::lock_guard lock(mutex);
    connects.clear();
    accepts.clear();
  }
};

Bytes Frame(uint16_t length, const Bytes& message) {
  Bytes frame(6);
  ComTCPWriteHeader(frame.data(), length);
  frame.insert(frame.end(), message.begin(), message.end());
  return frame;
}

Bytes Message(size_t size, uint8_t seed) {
  Bytes bytes(size);
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>(seed + i * 7);
  return bytes;
}

int SendMessage(ComHandle* handle, const Bytes& message) { return commstest::SendRetrying(handle, message); }

// The next whole message of the handle, waiting up to two seconds; its receive result otherwise.
int ReceiveMessage(ComHandle* handle, Bytes* message) {
  int length = 0;
  WaitFor([&] { return (length = ComAPIRecv(handle)) != 0; });
  if (length > 0) *message = Bytes(ComAPIRecvBuffer(handle), ComAPIRecvBuffer(handle) + length);
  return length;
}

class ComTCPTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForceLocalAddress(kSelf);
    Reports::Get().Clear();
    commstest::OpenTheAllocator();
    platform::net::Startup();
  }
  void TearDown() override {
    for (const Reports::Report& report : Reports::Get().accepts) {
      if (report.result == 0) handles_.Keep(report.handle);
    }
    handles_.CloseAll();
    platform::net::Cleanup();
    EXPECT_TRUE(GlobalListHead().Empty());
    EXPECT_EQ(ComAPISocketLibraryUsers(), 0);
    ForceLocalAddress(0);
  }
  ComHandle* Keep(ComHandle* handle) {
    EXPECT_NE(handle, nullptr);
    return handles_.Keep(handle);
  }
  void Close(ComHandle* handle) { handles_.Close(handle); }

  ComHandle* Listen() { return Keep(ComTCPOpenListen("listen", kMessage, "QRV1", kPort, Reports::OnAccept)); }
  ComHandle* Connect(uint16_t port = kPort, int timeout = 15) {
    return Keep(ComTCPOpenConnect("connect", kMessage, "QRV1", port, kSelf, Reports::OnConnect, timeout));
  }

  // A listener and a connection to it, both ends reported.
  void OpenPair(ComHandle** client, ComHandle** server) {
    Listen();
    *client = Connect();
    Reports::Report connected{}, accepted{};
    ASSERT_TRUE(Reports::Get().WaitFor(Reports::Get().connects, 0, 3s, &connected));
    ASSERT_TRUE(Reports::Get().WaitFor(Reports::Get().accepts, 0, 3s, &accepted));
    EXPECT_EQ(connected.handle, *client);
    EXPECT_EQ(connected.result, 0);
    EXPECT_EQ(accepted.result, 0);
    *server = Keep(accepted.handle);
  }

  // A plain stream socket connected to the listener, standing for another machine.
  Socket RawClient() {
    Socket socket = Socket::OpenTcp();
    EXPECT_TRUE(socket.Bind({kOther, 0}));
    EXPECT_TRUE(socket.Connect({kSelf, kPort}));
    return socket;
  }
  ComHandle* AcceptedFrom(size_t n) {
    Reports::Report accepted{};
    EXPECT_TRUE(Reports::Get().WaitFor(Reports::Get().accepts, n, 3s, &accepted));
    return Keep(accepted.handle);
  }

  const uint32_t kSelf = TestAddress(2);
  const uint32_t kOther = TestAddress(3);
  commstest::OpenHandles handles_;
};

struct HeaderCase {
  const char* name;
  Bytes header;
  bool valid;
  uint16_t length;
};

TEST(ComTCPFrameTest, HeadersAreTheMagicTheLengthAndItsComplement) {
  const HeaderCase cases[] = {
      {"five bytes", {0xCE, 0xFA, 0x05, 0x00, 0xFA, 0xFF}, true, 5},
      {"complement missing", {0xCE, 0xFA, 0x05, 0x00, 0x00, 0x00}, false, 0},
      {"wrong magic", {0xFA, 0xCE, 0x05, 0x00, 0xFA, 0xFF}, false, 0},
      {"largest", {0xCE, 0xFA, 0x00, 0x73, 0xFF, 0x8C}, true, 29440},
  };
  for (const HeaderCase& c : cases) {
    SCOPED_TRACE(c.name);
    uint16_t length = 0;
    EXPECT_EQ(ComTCPReadHeader(c.header.data(), &length), c.valid);
    if (c.valid) {
      EXPECT_EQ(length, c.length);
      uint8_t written[6];
      ComTCPWriteHeader(written, c.length);
      EXPECT_EQ(Bytes(written, written + 6), c.header);
    }
  }
}

TEST_F(ComTCPTest, ConnectionCarriesWholeMessagesBothWays) {
  ComHandle* client = nullptr;
  ComHandle* server = nullptr;
  OpenPair(&client, &server);
  EXPECT_EQ(ComAPIQuery(client, CAPI_QUERY_PROTOCOL), 5u);
  EXPECT_EQ(ComAPIQuery(client, CAPI_QUERY_STATUS), 1u);
  EXPECT_EQ(ComAPIQuery(server, CAPI_QUERY_STATUS), 2u);
  EXPECT_EQ(ComAPIQuery(client, CAPI_QUERY_MAX_MESSAGE), 29440u);
  EXPECT_EQ(ComAPIQuery(client, CAPI_QUERY_PEER_ADDRESS), kSelf);
  EXPECT_EQ(ComAPIQuery(server, CAPI_QUERY_PEER_ADDRESS), kSelf);
  EXPECT_EQ(ComAPIQuery(client, CAPI_QUERY_LINK_STATE), 0u);

  for (const size_t size : {size_t{1}, size_t{488}, size_t{29440}}) {
    const Bytes there = Message(size, 1);
    ASSERT_EQ(SendMessage(client, there), static_cast<int>(size));
    Bytes got;
    ASSERT_EQ(ReceiveMessage(server, &got), static_cast<int>(size));
    EXPECT_EQ(got, there);
    const Bytes back = Message(size, 2);
    ASSERT_EQ(SendMessage(server, back), static_cast<int>(size));
    ASSERT_EQ(ReceiveMessage(client, &got), static_cast<int>(size));
    EXPECT_EQ(got, back);
  }
  EXPECT_EQ(ComAPISendLimited(client, 29441, 0), kComTooLong);
  EXPECT_EQ(ComAPIQuery(client, CAPI_QUERY_PACKETS_SENT), 3u);
  EXPECT_EQ(ComAPIQuery(client, CAPI_QUERY_PACKETS_RECEIVED), 3u);

  // The peer goes: the other end hears it.
  Close(client);
  int result = 0;
  ASSERT_TRUE(WaitFor([&] { return (result = ComAPIRecv(server)) != 0; }));
  EXPECT_EQ(result, kComTCPPeerClosed);
  EXPECT_EQ(static_cast<int32_t>(ComAPIQuery(server, CAPI_QUERY_LINK_STATE)), kComLinkDisconnected);
  EXPECT_EQ(static_cast<int32_t>(ComAPIQuery(server, CAPI_QUERY_STATUS)), -1);
}

TEST_F(ComTCPTest, FramesArrivingByteByByteOrManyAtOnceAreDeliveredWhole) {
  Listen();
  Socket peer = RawClient();
  ComHandle* server = AcceptedFrom(0);
  ASSERT_NE(server, nullptr);

  // Each byte is read by a receive call of its own; only the call that reads the last one hands
  // the message over.
  const Bytes frame = Frame(5, {'h', 'e', 'l', 'l', 'o'});
  const ComTCP& record = *static_cast<ComTCP*>(server);
  for (size_t i = 0; i + 1 < frame.size(); ++i) {
    ASSERT_EQ(peer.Send(&frame[i], 1), 1);
    ASSERT_TRUE(WaitFor([&] {
      EXPECT_EQ(ComAPIRecv(server), 0) << "after byte " << i;
      return record.receivePos == i + 1;
    }));
  }
  ASSERT_EQ(peer.Send(&frame.back(), 1), 1);
  Bytes got;
  ASSERT_EQ(ReceiveMessage(server, &got), 5);
  EXPECT_EQ(got, Bytes({'h', 'e', 'l', 'l', 'o'}));

  Bytes burst;
  const Bytes messages[] = {Message(3, 1), Message(0, 0), Message(700, 2), Message(1, 3)};
  for (const Bytes& m : messages) {
    const Bytes f = Frame(static_cast<uint16_t>(m.size()), m);
    burst.insert(burst.end(), f.begin(), f.end());
  }
  ASSERT_EQ(peer.Send(burst.data(), burst.size()), static_cast<int>(burst.size()));
  for (const Bytes& m : messages) {
    if (m.empty()) continue;  // an empty frame hands nothing over
    ASSERT_EQ(ReceiveMessage(server, &got), static_cast<int>(m.size()));
    EXPECT_EQ(got, m);
  }
  EXPECT_EQ(ComAPIQuery(server, CAPI_QUERY_PACKETS_RECEIVED), 4u);
}

TEST_F(ComTCPTest, AFrameTooLongIsPassedOverAndABadHeaderEndsTheStream) {
  ComHandle* listener = ComTCPOpenListen("small", 100, "QRV1", kPort, Reports::OnAccept);
  Keep(listener);
  Socket peer = RawClient();
  ComHandle* server = AcceptedFrom(0);
  ASSERT_NE(server, nullptr);
  Bytes stream = Frame(101, Message(101, 1));
  const Bytes fits = Frame(100, Message(100, 2));
  stream.insert(stream.end(), fits.begin(), fits.end());
  ASSERT_EQ(peer.Send(stream.data(), stream.size()), static_cast<int>(stream.size()));
  Bytes got;
  EXPECT_EQ(ReceiveMessage(server, &got), kComTooLong);
  ASSERT_EQ(ReceiveMessage(server, &got), 100) << "the stream is still aligned on frames";
  EXPECT_EQ(got, Message(100, 2));

  const Bytes bad = {0xCE, 0xFA, 0x05, 0x00, 0x00, 0x00, 1, 2, 3, 4, 5};
  ASSERT_EQ(peer.Send(bad.data(), bad.size()), static_cast<int>(bad.size()));
  EXPECT_EQ(ReceiveMessage(server, &got), kComTCPBadFrame);
  EXPECT_EQ(ComAPIRecv(server), kComTCPBadFrame);
  EXPECT_EQ(static_cast<int32_t>(ComAPIQuery(server, CAPI_QUERY_LINK_STATE)), kComLinkDisconnected);
}

TEST_F(ComTCPTest, SendingBeforeTheConnectionIsMadeIsRefused) {
  ComHandle* early = Connect(2940, 60);  // nobody listens there: it keeps trying
  EXPECT_EQ(SendMessage(early, Message(4, 0)), kComTCPNotConnected);
  EXPECT_EQ(ComAPIRecv(early), kComTCPNotConnected);
  EXPECT_EQ(ComAPIQuery(early, CAPI_QUERY_STATUS), 0u);
  ComHandle* listener = Listen();
  EXPECT_EQ(ComAPISendBuffer(listener), nullptr);
  EXPECT_EQ(ComAPISendLimited(listener, 4, 0), kComTCPNotAConnection) << "a listener does not send";
  EXPECT_EQ(ComAPIRecv(listener), kComTCPNotAConnection);
}

TEST_F(ComTCPTest, AFailedConnectIsTriedAgainThenReported) {
  LogCapture log;
  // Nobody listens for a second and a half: the attempts are refused and repeated; then the
  // listener comes and the next attempt connects.
  ComHandle* patient = Connect(kPort, 10);
  std::this_thread::sleep_for(1500ms);
  EXPECT_TRUE(Reports::Get().connects.empty());
  Listen();
  Reports::Report connected{};
  ASSERT_TRUE(Reports::Get().WaitFor(Reports::Get().connects, 0, 5s, &connected));
  EXPECT_EQ(connected.handle, patient);
  EXPECT_EQ(connected.result, 0);
  int retries = 0;
  for (const std::string& line : LogCapture::Lines()) {
    retries += line.find("failed (error 10061), again in") != std::string::npos;
  }
  EXPECT_GE(retries, 2);

  // A port nobody ever listens on: after the time-out the callback hears of the failure, and the
  // handle stays open until its owner closes it.
  ComHandle* hopeless = Connect(2940, 1);
  ASSERT_TRUE(Reports::Get().WaitFor(Reports::Get().connects, 1, 5s, &connected));
  EXPECT_EQ(connected.handle, hopeless);
  EXPECT_EQ(connected.result, -10061);
  EXPECT_TRUE(ComHandleIsOpen(hopeless));
}

TEST_F(ComTCPTest, ClosingWakesTheThreadsAtOnce) {
  ComHandle* connecting = Connect(2940, 60);
  ComHandle* listener = Listen();
  std::this_thread::sleep_for(100ms);
  // Both threads are waiting (a pause between attempts, a poll for connections); the closes must
  // not wait for the 60 s time-out or for a connection.
  auto closes = std::async(std::launch::async, [&] {
    Close(connecting);
    Close(listener);
  });
  EXPECT_EQ(closes.wait_for(5s), std::future_status::ready);
  closes.wait();
  EXPECT_TRUE(Reports::Get().connects.empty()) << "a closed handle reports nothing";
}

TEST_F(ComTCPTest, ListeningTwiceOnAPortSharesOneListener) {
  const int threads = ComTCPAcceptThreadsStarted();
  ComHandle* first = ComTCPOpenListen("first", kMessage, "", kPort, Reports::OnAccept);
  ComHandle* second = ComTCPOpenListen("second", kMessage, "", kPort, Reports::OnAccept);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first, second);
  EXPECT_TRUE(WaitFor([&] { return ComTCPAcceptThreadsStarted() == threads + 1; })) << "one accept thread";
  ComAPIClose(first);
  EXPECT_TRUE(ComHandleIsOpen(first)) << "open once more";
  Socket peer = RawClient();
  EXPECT_NE(AcceptedFrom(0), nullptr);
  ComAPIClose(second);
  EXPECT_FALSE(ComHandleIsOpen(first));
}

TEST_F(ComTCPTest, APendingAcceptHandleIsTheOneItsPeersConnectionGets) {
  Listen();
  EXPECT_EQ(ComTCPOpenAccept("nobody listens", kOther, 2940, 5), nullptr);
  ComHandle* pending = Keep(ComTCPOpenAccept("expected", kOther, kPort, 5));
  ASSERT_NE(pending, nullptr);
  EXPECT_EQ(ComTCPOpenAccept("again", kOther, kPort, 5), pending);
  EXPECT_EQ(SendMessage(pending, Message(1, 0)), kComTCPNotConnected);
  Socket peer = RawClient();
  Reports::Report accepted{};
  ASSERT_TRUE(Reports::Get().WaitFor(Reports::Get().accepts, 0, 3s, &accepted));
  EXPECT_EQ(accepted.handle, pending);
  EXPECT_EQ(accepted.result, 0);
  const Bytes frame = Frame(3, {1, 2, 3});
  peer.Send(frame.data(), frame.size());
  Bytes got;
  EXPECT_EQ(ReceiveMessage(pending, &got), 3);
}

TEST_F(ComTCPTest, APendingAcceptHandleWhosePeerNeverComesIsReported) {
  Listen();
  ComHandle* pending = Keep(ComTCPOpenAccept("late", TestAddress(9), kPort, 1));
  Reports::Report expired{};
  ASSERT_TRUE(Reports::Get().WaitFor(Reports::Get().accepts, 0, 4s, &expired));
  EXPECT_EQ(expired.handle, pending);
  EXPECT_EQ(expired.result, kComTCPTimedOut);
  EXPECT_TRUE(ComHandleIsOpen(pending));
}

// A callback may close what it is given, and its listener too.
ComHandle* gListener = nullptr;

void CloseBoth(ComHandle* handle, int result) {
  Reports::OnAccept(handle, result);
  ComAPIClose(handle);
  ComAPIClose(gListener);
}

TEST_F(ComTCPTest, ACallbackMayCloseItsHandleAndItsListener) {
  gListener = ComTCPOpenListen("closing", kMessage, "", kPort, CloseBoth);
  ASSERT_NE(gListener, nullptr);
  Socket peer = RawClient();
  Reports::Report accepted{};
  ASSERT_TRUE(Reports::Get().WaitFor(Reports::Get().accepts, 0, 3s, &accepted));
  EXPECT_TRUE(WaitFor([&] { return !ComHandleIsOpen(accepted.handle) && !ComHandleIsOpen(gListener); }));
  // The port is free again at once.
  EXPECT_NE(Listen(), nullptr);
}

}  // namespace
