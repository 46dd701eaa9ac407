// Bringing the communications up for each kind of connection record and down again, on a
// loopback address of this process's own: the channels each kind opens, the masks and states it
// starts with, and that nothing stays open afterwards.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>

#include "GameLayerFixture.h"
#include "app/CommandLine.h"
#include "app/ConfigVars.h"
#include "app/DisplayConfig.h"
#include "app/GameFlowMessages.h"
#include "comms/ComAPI.h"
#include "comms/ComHandle.h"
#include "comms/ComHandleList.h"
#include "comms/ComLayer.h"
#include "platform/Time.h"
#include "platform/net/Socket.h"
#include "vortlib/connection/CommsConnection.h"
#include "vortlib/connection/DanglingSessions.h"
#include "vortlib/connection/UIComms.h"
#include "vu/core/VuGroupEntity.h"

namespace {

using namespace gamelayer;
namespace net = platform::net;

// Passes connection records to UIComms::Connect and reads the outcome back from gConnection, the
// connection state and the dangling sessions. The fixture pins the local address to a loopback one
// and installs a fresh comms manager; because this state is global, TearDown has to undo it before
// the next test. Two tests play the server themselves: they listen before calling Connect, take
// the connection with AcceptWithin, and then wait for the status or session that appears some time
// later.
class CommsConnectTest : public GameLayerTest {
 protected:
  void SetUp() override {
    GameLayerTest::SetUp();
    OpenGameWindowOnThisThread();
    net::Startup();
    force_ip_address = ProcessLoopbackAddress(0x41);
    // A local address may already be cached, so it is forgotten to make the next lookup use the
    // forced one. TearDown does the same after clearing the forced address.
    ComForgetLocalAddress();
    comms_ = std::make_unique<UIComms>();
    gCommsMgr = comms_.get();
  }
  void TearDown() override {
    if (comms_->Online()) comms_->LeaveGame();
    // Runs even when not online, since a connection that failed or still waits for TCP may have
    // opened channels.
    EndComms();
    gCommsMgr = nullptr;
    comms_.reset();
    platform::WindowMessage message;
    // Connecting can post status messages to the window; those left over are drained so that the
    // next test doesn't read them.
    while (platform::PeekMessage(message)) {
    }
    force_ip_address = 0;
    ComForgetLocalAddress();
    net::Cleanup();
    GameLayerTest::TearDown();
  }

  static std::string Name(const ComHandle* handle) { return handle != nullptr ? handle->name : "(none)"; }
  // Every open channel and group of the layer.
  static int ComOpenHandleCount() {
    ComAPILockGuard lock;
    int count = 0;
    for (const ComHandleList* list : {&GlobalListHead(), &GroupListHead()}) list->ForEach([&](const ComHandle&) { ++count; });
    return count;
  }

  // The connection the listener takes within the time (an invalid socket when none comes).
  static net::Socket AcceptWithin(net::Socket& listener, int milliseconds) {
    net::SocketAddress peer;
    net::Socket accepted;
    // Waiting is counted in 10 ms sleeps and not measured, so 5000 allows 500 tries and can last
    // somewhat longer than five seconds.
    for (int waited = 0; waited < milliseconds && !accepted.Valid(); waited += 10) {
      accepted = listener.Accept(&peer);
      if (!accepted.Valid()) platform::Sleep(10);
    }
    return accepted;
  }

  std::unique_ptr<UIComms> comms_;
};

}  // namespace

TEST_F(CommsConnectTest, AHostOpensItsOwnChannelsAndIsConnectedAtOnce) {
  ComConnectionRecord record;
  record.kind = kConnectInternetGame;
  EXPECT_EQ(comms_->Connect(record, true, false), kCommsUp);
  EXPECT_TRUE(comms_->Online());
  EXPECT_EQ(CurrentConnectionState(), ZkCONN_CONNECTED);
  EXPECT_EQ(gConnection.ProtocolMask.load(), kProtocolUdp | kProtocolReliableUdp);
  EXPECT_EQ(gConnection.TopologyMask.load(), kTopologyPeer);
  EXPECT_EQ(Name(gConnection.hostUdp), "WAN My UDP");
  EXPECT_EQ(Name(gConnection.globalUdp), "WAN UDP GROUP");
  EXPECT_EQ(Name(gConnection.globalReliable), "WAN RUDP GROUP");
  EXPECT_EQ(Name(gConnection.forwarding), "WAN FUDP");
  EXPECT_EQ(vuRelayChannel, gConnection.forwarding);
  EXPECT_NE(FindDanglingSession(VU_SESSION_ENTITY_ID, 0xFFFFFFFFu), nullptr);
  EXPECT_TRUE(vuGlobalGroup->Connected());
  EXPECT_EQ(vuLocalSession, VuSessionId(ProcessLoopbackAddress(0x41)));
  EXPECT_EQ(force_ip_address, 0u);  // cleared for the address the host will be told

  // Copied before leaving because LeaveGame may clear the fields of gConnection; the loop below
  // then asks about the old handles themselves.
  ComHandle* const opened[] = {gConnection.hostUdp, gConnection.globalUdp, gConnection.globalReliable,
                               gConnection.forwarding};
  comms_->LeaveGame();
  EXPECT_FALSE(comms_->Online());
  EXPECT_EQ(gConnection.CommsStatus.load(), kCommsDown);
  EXPECT_EQ(CurrentConnectionState(), ZkCONN_NONE);
  for (ComHandle* handle : opened) EXPECT_FALSE(ComHandleIsOpen(handle));
  EXPECT_EQ(DanglingSessionCount(), 0u);
  EXPECT_EQ(vuRelayChannel, nullptr);
  EXPECT_FALSE(vuGlobalGroup->Connected());
}

TEST_F(CommsConnectTest, AJoiningMachineKeepsItsChannelToTheHostAndStartsAsking) {
  ComConnectionRecord record;
  record.kind = kConnectLanGame;
  record.address = ProcessLoopbackAddress(0x42);
  EXPECT_EQ(comms_->Connect(record, false, true), kCommsUp);
  // Nobody answers at that address, so the state stays at the asking stage, where a host would
  // already be connected.
  EXPECT_EQ(CurrentConnectionState(), ZkCONN_INIT);
  EXPECT_EQ(gConnection.ProtocolMask.load(), kProtocolUdp);
  EXPECT_EQ(Name(gConnection.hostUdp), "WAN KnownIP UDP");
  EXPECT_EQ(ComAPIQuery(gConnection.hostUdp, CAPI_QUERY_DEST_ADDRESS), record.address);
  VuSessionEntity* host = FindDanglingSession(VU_SESSION_ENTITY_ID, record.address);
  ASSERT_NE(host, nullptr);
  EXPECT_EQ(host->BestEffortContext().channel, gConnection.hostUdp);
  EXPECT_EQ(gConnection.addressText, net::AddressText(record.address));
  EXPECT_EQ(vuRelayChannel, nullptr);  // only a host relays
  // Connecting again while connected ends the first connection: its channels do not stay open.
  const int openBefore = ComOpenHandleCount();
  EXPECT_EQ(InitCommsStuff(record), kCommsUp);
  EXPECT_EQ(DanglingSessionCount(), 1u);
  EXPECT_EQ(ComOpenHandleCount(), openBefore);
}

TEST_F(CommsConnectTest, AnUnknownKindOpensNothing) {
  ComConnectionRecord record;
  record.kind = 99;
  // The kind is refused with -2, and the checks below show that nothing was left half set: status
  // down, no protocol bits, no global channel.
  EXPECT_EQ(comms_->Connect(record, false, false), -2);
  EXPECT_FALSE(comms_->Online());
  EXPECT_EQ(gConnection.CommsStatus.load(), kCommsDown);
  EXPECT_EQ(gConnection.ProtocolMask.load(), 0u);
  EXPECT_EQ(gConnection.globalUdp, nullptr);
}

TEST_F(CommsConnectTest, ARelayServerConnectionComesUpWhenItsTcpConnectionIsMade) {
  const uint32_t server = ProcessLoopbackAddress(0x43);
  net::Socket listener = net::Socket::OpenTcp();
  // The listener has to be ready before Connect, or the TCP attempt could find nobody at this
  // address and port.
  ASSERT_TRUE(listener.Bind({server, kReliablePort}));
  ASSERT_TRUE(listener.Listen(4));
  ComConnectionRecord record;
  record.kind = kConnectRelayServer;
  record.address = server;
  EXPECT_EQ(comms_->Connect(record, false, false), kCommsWaitingForTcp);
  EXPECT_EQ(gConnection.TopologyMask.load(), kTopologyRelay);
  EXPECT_EQ(gConnection.ProtocolMask.load(), kProtocolUdp | kProtocolTcp);
  EXPECT_EQ(Name(gConnection.hostUdp), "Server");
  EXPECT_EQ(Name(gConnection.tcpListen), "Server TCP Open Listen");
  // Kept in a variable to the end of the test: the socket closes with its owner, and the
  // connection must stay up while it is checked.
  const net::Socket accepted = AcceptWithin(listener, 5000);
  ASSERT_TRUE(accepted.Valid());
  // The status can change some time after the accept, so it is polled, 500 times 10 ms or about
  // five seconds. The check after the loop fails if it never came.
  for (int wait = 0; wait < 500 && gConnection.CommsStatus.load() != kCommsUp; ++wait) platform::Sleep(10);
  EXPECT_EQ(gConnection.CommsStatus.load(), kCommsUp);
  EXPECT_EQ(gConnection.TcpState.load(), 2);
  // Once TCP is up, reliable traffic has no channel of its own: the same handle serves both.
  EXPECT_EQ(gConnection.globalReliable, gConnection.tcpConnect);
  EXPECT_TRUE(comms_->Online());
}

// A query is neither host nor joiner: the record needs no address, Connect comes up at once
// without waiting for TCP, and no relay channel is set.
TEST_F(CommsConnectTest, ALanQueryListensOnTheGamePortAndStartsQuerying) {
  ComConnectionRecord record;
  record.kind = kConnectLanQuery;
  EXPECT_EQ(comms_->Connect(record, false, true), kCommsUp);
  EXPECT_EQ(CurrentConnectionState(), ZkCONN_LAN_QUERYING);
  EXPECT_EQ(gConnection.ProtocolMask.load(), kProtocolUdp);
  EXPECT_EQ(gConnection.TopologyMask.load(), kTopologyPeer);
  EXPECT_EQ(Name(gConnection.hostUdp), "LAN Query My UDP");
  EXPECT_EQ(Name(gConnection.globalReliable), "LAN Query RUDP GROUP");
  EXPECT_EQ(DanglingSessionCount(), 1u);
  EXPECT_EQ(vuRelayChannel, nullptr);
}

// The game-list server is whatever MasterServerName names; the query is up once its TCP
// connection is made, and the server is then a dangling session that hears the global group.
TEST_F(CommsConnectTest, AGameListQueryComesUpWhenTheServerTakesItsConnection) {
  const uint32_t server = ProcessLoopbackAddress(0x44);
  net::Socket listener = net::Socket::OpenTcp();
  ASSERT_TRUE(listener.Bind({server, kGameListPort}));
  ASSERT_TRUE(listener.Listen(4));
  // The server's name is a global buffer, so it is saved whole and put back. The restore comes
  // right after Connect and before the first check on its result, since a failing ASSERT would
  // leave the test at once.
  char saved[sizeof g_sMasterServerName];
  std::memcpy(saved, g_sMasterServerName, sizeof saved);
  std::snprintf(g_sMasterServerName, sizeof g_sMasterServerName, "%s", net::AddressText(server).c_str());
  ComConnectionRecord record;
  record.kind = kConnectGameListQuery;
  const int status = comms_->Connect(record, false, false);
  std::memcpy(g_sMasterServerName, saved, sizeof saved);
  EXPECT_EQ(status, kCommsWaitingForTcp);
  EXPECT_EQ(CurrentConnectionState(), ZkCONN_WAN_QUERYING);
  EXPECT_EQ(Name(gConnection.tcpConnect), "Open TCP WAN Query");
  EXPECT_EQ(Name(gConnection.globalReliable), "WAN Query RUDP GROUP");
  const net::Socket accepted = AcceptWithin(listener, 5000);
  ASSERT_TRUE(accepted.Valid());
  // The connection's callback reports the communications up before it keeps the server's entry.
  VuSessionEntity* listServer = nullptr;
  for (int wait = 0; wait < 500 && listServer == nullptr; ++wait) {
    listServer = FindDanglingSession(VU_SESSION_ENTITY_ID, server);
    if (listServer == nullptr) platform::Sleep(10);
  }
  EXPECT_EQ(gConnection.CommsStatus.load(), kCommsUp);
  ASSERT_NE(listServer, nullptr);
  // Even best-effort messages for this server go over its TCP handle.
  EXPECT_EQ(listServer->BestEffortContext().channel, gConnection.tcpConnect);
}

// With the comms screen showing the progress, a host's last word is that its game is open (1, 100
// %); a progress figure after it would leave "Connecting..." on its status window.
TEST_F(CommsConnectTest, AHostsProgressEndsWithItsGameOpen) {
  // Has to be on before Connect, whose progress is posted while it runs.
  comms_->SetProgressDisplay(true);
  ComConnectionRecord record;
  record.kind = kConnectInternetGame;
  ASSERT_EQ(comms_->Connect(record, true, false), kCommsUp);
  std::vector<std::pair<uintptr_t, intptr_t>> statuses;
  // Empties the window's queue and keeps only the status messages, as (wParam, lParam) pairs in
  // the order they came, so the last element is the last word.
  for (platform::WindowMessage message; platform::PeekMessage(message);) {
    if (message.message == GameFlow::kConnectionStatus) statuses.emplace_back(message.wParam, message.lParam);
  }
  // Calling back() on an empty vector is undefined, so an empty list must stop the test here.
  ASSERT_FALSE(statuses.empty());
  EXPECT_EQ(statuses.back(), (std::pair<uintptr_t, intptr_t>{1, 100}));
  comms_->SetProgressDisplay(false);
}
