#include "comms/ComAPI.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CommsTestSupport.h"
#include "app/crash/CrashSituation.h"
#include "comms/BandwidthControl.h"
#include "comms/ComHandle.h"
#include "comms/ComHandleList.h"
#include "comms/ComLayer.h"
#include "platform/net/Socket.h"

namespace {

using commstest::ForceLocalAddress;
using commstest::LogCapture;
using commstest::TestAddress;

class ComAPITest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(ComAPISocketLibraryUsers(), 0);
    ForceLocalAddress(TestAddress(2));
  }
  void TearDown() override {
    EXPECT_TRUE(GlobalListHead().Empty());
    EXPECT_EQ(ComAPISocketLibraryUsers(), 0);
    ForceLocalAddress(0);
  }
};

struct NullQuery {
  int code;
  uint32_t answer;
};

TEST_F(ComAPITest, NullHandleQueriesAnswerTheConstants) {
  const NullQuery cases[] = {
      {CAPI_QUERY_WIRE_OVERHEAD, 46}, {CAPI_QUERY_HEADER_SIZE, 4}, {CAPI_QUERY_RUDP_HEADER, 13},
      {CAPI_QUERY_PACKETS, 0},        {CAPI_QUERY_PROTOCOL, 0},    {CAPI_QUERY_STATUS, 0},
      {CAPI_QUERY_LINK_STATE, 0},     {0, 0},                      {99, 0},
  };
  for (const NullQuery& c : cases) EXPECT_EQ(ComAPIQuery(nullptr, c.code), c.answer) << c.code;
}

TEST_F(ComAPITest, NullHandleNeverReachesATable) {
  uint8_t address[4] = {1, 2, 3, 4};
  ComAPIClose(nullptr);
  EXPECT_EQ(ComAPISendLimited(nullptr, 10, 0), 0);
  EXPECT_EQ(ComAPISend(nullptr, 10, 0), 0);
  EXPECT_EQ(ComAPIRecv(nullptr), 0);
  EXPECT_EQ(ComAPIHeaderSize(nullptr), 0);
  EXPECT_EQ(ComAPIGetAddress(nullptr, address), 0);
  EXPECT_EQ(ComAPISendBuffer(nullptr), nullptr);
  EXPECT_EQ(ComAPIRecvBuffer(nullptr), nullptr);
  EXPECT_EQ(ComAPIGetTimeStamp(nullptr), 0u);
}

TEST_F(ComAPITest, ClosedHandleIsRecognisedWithoutBeingRead) {
  ComHandle* handle = ComUDPOpen("closed", 488, "QRV1", 2934, TestAddress(3));
  ASSERT_NE(handle, nullptr);
  EXPECT_EQ(ComAPIHeaderSize(handle), 4);
  ComAPIClose(handle);
  // The record is freed: every call must refuse it before touching it (the sanitizers watch).
  EXPECT_EQ(ComAPISendLimited(handle, 10, 0), 0);
  EXPECT_EQ(ComAPISend(handle, 10, 0), 0);
  EXPECT_EQ(ComAPIRecv(handle), 0);
  EXPECT_EQ(ComAPIRecvBuffer(handle), nullptr);
  EXPECT_EQ(ComAPISendBuffer(handle), nullptr);
  EXPECT_EQ(ComAPIQuery(handle, CAPI_QUERY_PROTOCOL), 0u);
  ComAPIClose(handle);
}

TEST_F(ComAPITest, ClientCountNeverGoesBelowZero) {
  LogCapture log;
  ASSERT_EQ(ComAPIClientCount(), 0);
  ComAPIDeleteClient();
  EXPECT_EQ(ComAPIClientCount(), 0);
  EXPECT_TRUE(log.Contains("ComAPIDeleteClient:  Subtracting 1 to number of clients which is now 0"));
  ComAPIAddClient();
  ComAPIAddClient();
  EXPECT_TRUE(log.Contains("ComAPIAddClient:  Adding 1 to number of clients which is now 2"));
  EXPECT_EQ(gCrashSituation.clients.load(), 2) << "a crash report's client count";
  ComAPIDeleteClient();
  ComAPIDeleteClient();
  EXPECT_EQ(ComAPIClientCount(), 0);
  EXPECT_EQ(gCrashSituation.clients.load(), 0);
}

TEST_F(ComAPITest, SocketLibraryIsLoadedAgainAfterTheLastClose) {
  ComHandle* first = ComUDPOpen("first", 488, "QRV1", 2934, TestAddress(3));
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(ComAPISocketLibraryUsers(), 1);
  EXPECT_EQ(platform::net::StartupCount(), 1);
  ComAPIClose(first);
  EXPECT_EQ(ComAPISocketLibraryUsers(), 0);
  EXPECT_EQ(platform::net::StartupCount(), 0);

  ComHandle* again = ComUDPOpen("again", 488, "QRV1", 2934, TestAddress(3));
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(ComAPISocketLibraryUsers(), 1);
  ComAPIClose(again);
}

TEST_F(ComAPITest, FailedLoadReturnsNullAndRecordsTheError) {
  platform::net::SetStartupFailure(true);
  EXPECT_EQ(ComUDPOpen("no sockets", 488, "QRV1", 2934, TestAddress(3)), nullptr);
  platform::net::SetStartupFailure(false);
  EXPECT_EQ(ComAPILastError(), kComNoSocketLibrary);
  EXPECT_TRUE(GlobalListHead().Empty());
}

TEST_F(ComAPITest, FailedOpenLeavesTheListIntact) {
  ComHandle* kept = ComUDPOpen("kept", 488, "QRV1", 2935, TestAddress(3));
  ASSERT_NE(kept, nullptr);
  // Another program holds the game port on our address: the bind fails.
  ASSERT_TRUE(platform::net::Startup());
  platform::net::Socket squatter = platform::net::Socket::OpenUdp();
  ASSERT_TRUE(squatter.Bind({TestAddress(2), 2934}));

  EXPECT_EQ(ComUDPOpen("refused", 488, "QRV1", 2934, TestAddress(3)), nullptr);
  EXPECT_TRUE(GlobalListHead().Contains(kept));
  EXPECT_EQ(GlobalListHead().Find([](const ComHandle& h) { return h.name == "refused"; }), nullptr);
  EXPECT_EQ(ComAPISocketLibraryUsers(), 1);
  squatter.Close();
  platform::net::Cleanup();
  ComAPIClose(kept);
}

TEST_F(ComAPITest, OpenAndCloseLogTheHandleList) {
  LogCapture log;
  ComHandle* handle = ComUDPOpen("Logged UDP", 488, "QRV1", 2934, 0x0a000001u);
  ASSERT_NE(handle, nullptr);
  EXPECT_TRUE(log.Contains("ComUDPOpen CAPIListAppend GlobalListHead IP0a000001"));
  EXPECT_TRUE(log.Contains("================================"));
  EXPECT_TRUE(log.Contains("GlobalListHead"));
  EXPECT_TRUE(log.Contains("  \"Logged UDP\""));
  LogCapture::Lines().clear();
  ComAPIClose(handle);
  EXPECT_TRUE(log.Contains("ComUDPClose Parent CH:\"Logged UDP\""));
}

TEST_F(ComAPITest, AddressTextNeedsTheLibrary) {
  EXPECT_EQ(ComAPIAddressText(0xc0000207u), nullptr);
  ASSERT_TRUE(ComAPILoadSocketLibrary());
  EXPECT_STREQ(ComAPIAddressText(0xc0000207u), "192.0.2.7");
  ComAPIReleaseSocketLibrary();
}

uint32_t gClockCalls = 0;
uint32_t TestClock() {
  ++gClockCalls;
  return 777;
}

TEST_F(ComAPITest, TimeStampFunctionIsCalledOnceWhenSet) {
  gClockCalls = 0;
  ComAPISetTimeStampFunction(TestClock);
  EXPECT_EQ(gClockCalls, 1u);
  uint32_t now = 0;
  EXPECT_TRUE(ComTimeSourceValue(&now));
  EXPECT_EQ(now, 777u);
  ComAPISetTimeStampFunction(nullptr);
  EXPECT_FALSE(ComTimeSourceValue(&now));
}

TEST_F(ComAPITest, BandwidthCallsReachTheAllocator) {
  const int capacity = ComAPIGetBandwidth();
  ComAPISetBandwidth(25600);
  EXPECT_EQ(ComAPIGetBandwidth(), 25600);
  ComAPISetReceiveBandwidth(51200);
  {
    ComAPILockGuard lock;
    EXPECT_EQ(ComAPIBandwidth().ReceiveFigure(), 51200);
    EXPECT_EQ(ComAPIBandwidth().Capacity(), 25600);
  }
  ComAPISetBandwidth(capacity);
}

TEST_F(ComAPITest, LocalAddressFollowsTheSwitches) {
  const std::vector<uint32_t> interfaces = platform::net::LocalAddresses();
  const uint32_t first = interfaces.empty() ? platform::net::kLoopbackAddress : interfaces[0];
  struct Case {
    uint32_t forced;
    int32_t index;
    uint32_t address;
  };
  const Case cases[] = {
      {TestAddress(9), 0, TestAddress(9)},
      {TestAddress(9), 5, TestAddress(9)},  // "-ip" wins over "-hostidx"
      {0, 0, first},
      {0, 1000, first},  // beyond the list: the first
      {0, -1, first},
  };
  for (const Case& c : cases) {
    gCommandLine.hostIndex = c.index;
    ForceLocalAddress(c.forced);
    EXPECT_EQ(ComLocalAddress(), c.address);
  }
  if (interfaces.size() > 1) {
    gCommandLine.hostIndex = 1;
    ForceLocalAddress(0);
    EXPECT_EQ(ComLocalAddress(), interfaces[1]);
  }
  gCommandLine.hostIndex = 0;
}

TEST_F(ComAPITest, GetAddressWritesNetworkOrder) {
  // Not a loopback address, so the channel binds every interface: on a port of this test's own.
  ForceLocalAddress(0xc0a80105u);
  const auto port = static_cast<uint16_t>(20000 + getpid() % 20000);
  ComHandle* handle = ComUDPOpen("address", 488, "QRV1", port, TestAddress(3));
  ASSERT_NE(handle, nullptr);
  uint8_t address[4] = {};
  EXPECT_EQ(ComAPIGetAddress(handle, address), 0);
  EXPECT_EQ(address[0], 192);
  EXPECT_EQ(address[1], 168);
  EXPECT_EQ(address[2], 1);
  EXPECT_EQ(address[3], 5);
  ComAPIClose(handle);
}

// The list itself, with stand-in handles.
TEST(ComHandleListTest, LookupFindsTheHandleAppendedLast) {
  ComHandleList list("Test list");
  ComHandle older;
  older.protocol = CAPI_UDP;
  older.name = "older";
  ComHandle newer = older;
  newer.name = "newer";
  ComHandle other;
  other.protocol = CAPI_TCP;
  list.Append(&older);
  list.Append(&other);
  list.Append(&newer);
  const auto udp = [](const ComHandle& h) { return h.protocol == CAPI_UDP; };
  EXPECT_EQ(list.Find(udp), &newer);
  list.Remove(&newer);
  EXPECT_EQ(list.Find(udp), &older);
}

TEST(ComHandleListTest, RemoveUnlinksEveryNodeOfTheHandle) {
  ComHandleList list("Test list");
  ComHandle a;
  ComHandle b;
  list.Append(&a);
  list.Append(&b);
  list.Append(&a);
  list.Remove(&a);
  EXPECT_FALSE(list.Contains(&a));
  EXPECT_TRUE(list.Contains(&b));
  EXPECT_FALSE(list.Contains(nullptr));
}

}  // namespace
