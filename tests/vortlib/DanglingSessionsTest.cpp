// Dangling sessions: kept, found, handed over to the real session, closed; bounded in number and
// time for machines that knocked; the address a knocking machine is reached at; the address tests.
#include <gtest/gtest.h>

#include "ConnectionFixture.h"
#include "LogCapture.h"
#include "comms/ComHandle.h"
#include "vortlib/entities/AddressTests.h"

namespace {

using namespace gamelayer;

// Checks the list of provisional sessions that hold a machine's channels until its real session
// arrives, along with the address tests that decide where such a machine is reached. Entries are
// made directly from open channels by AddDanglingSession, or for a knocking machine by
// VuxAddDanglingSessionHook, which opens a channel itself. RemoveDanglingSession then moves the
// channels to the real session, while CloseDanglingSession and ServiceDanglingSessions can end an
// entry without one. Time is the global vuxRealTime, which the test of idle limits moves by hand.
constexpr uint32_t Address(uint32_t a, uint32_t b, uint32_t c, uint32_t d) { return a << 24 | b << 16 | c << 8 | d; }

class DanglingTest : public ConnectionTest {
 protected:
  // Asks the channel itself where it sends, so a test can tell the address in the entry's id from
  // the one packets really go to. The const_cast is needed because the context is reached through
  // a non-const session.
  static uint32_t Destination(const VuSessionEntity* session) {
    return ComAPIQuery(const_cast<VuSessionEntity*>(session)->BestEffortContext().channel, CAPI_QUERY_DEST_ADDRESS);
  }
};

}  // namespace

TEST(AddressTestsTest, PrivateBlocksAreThoseAddressTranslationHides) {
  struct Case {
    uint32_t address;
    bool isPrivate;
  } const cases[] = {
      {Address(127, 0, 0, 1), true},       {Address(127, 255, 0, 9), true},   {Address(10, 1, 2, 3), true},
      {Address(172, 16, 0, 0), true},      {Address(172, 31, 255, 255), true}, {Address(172, 32, 0, 1), false},
      {Address(172, 15, 255, 255), false}, {Address(192, 168, 7, 7), true},   {Address(192, 169, 0, 1), false},
      {Address(169, 254, 3, 4), true},     {Address(169, 255, 0, 1), false},  {Address(8, 8, 8, 8), false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsPrivateAddress(c.address), c.isPrivate) << std::hex << c.address;
}

TEST_F(DanglingTest, TheLocalSubnetIsTheFirstThreeBytesOfTheLocalSessionsAddress) {
  EXPECT_TRUE(IsOnLocalSubnet(Address(10, 0, 0, 200)));
  EXPECT_FALSE(IsOnLocalSubnet(Address(10, 0, 1, 1)));
}

TEST_F(DanglingTest, AnEntryIsKeptByAddressAndHoldsItsChannelsOpen) {
  TestChannel* udp = TestChannel::Open(4096, kTestProtocol, kLocalMachine);
  TestChannel* reliable = TestChannel::Open(30000, kTestProtocol, kLocalMachine);
  VuSessionEntity* entry = AddDanglingSession(udp, nullptr, kHostAddress, false);
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->Id(), VuSessionId(kHostAddress));
  EXPECT_EQ(entry->OwnerId(), VuSessionId(kHostAddress));
  EXPECT_EQ(entry->VuState(), VU_MEM_ACTIVE);
  // The entry is active but is kept outside the database, so a lookup by id there does not find it
  // and FindDanglingSession has to be used.
  EXPECT_EQ(vuDatabase->Find(entry->Id()), nullptr);
  // The same machine's reliable channel joins the same entry.
  EXPECT_EQ(AddDanglingSession(nullptr, reliable, kHostAddress, false), entry);
  EXPECT_EQ(DanglingSessionCount(), 1u);
  EXPECT_EQ(entry->BestEffortContext().channel, udp);
  EXPECT_EQ(entry->BestEffortContext().status, VU_CONTEXT_ACTIVE);
  EXPECT_EQ(entry->ReliableContext().channel, reliable);
  // The entry's message limit is lower than the 30000 the channel was opened with, by 560.
  EXPECT_EQ(entry->ReliableContext().maxMessageSize, 29440);
  EXPECT_EQ(FindDanglingSession(VU_SESSION_ENTITY_ID, kHostAddress), entry);
  EXPECT_EQ(FindDanglingSession(VU_SESSION_ENTITY_ID, 0x0A000099), nullptr);
}

TEST_F(DanglingTest, TheRealSessionTakesTheChannelsOverWithTheirStateAndItsNames) {
  TestChannel* udp = TestChannel::Open(4096, kTestProtocol, kLocalMachine);
  TestChannel* reliable = TestChannel::Open(30000, kTestProtocol, kLocalMachine);
  VuSessionEntity* entry = AddDanglingSession(udp, reliable, kHostAddress, false);
  // Marks the reliable side dead so that the two channels have different states. A handover that
  // simply set both to active would then be caught below.
  entry->SetReliableCommsStatus(VU_CONTEXT_DEAD);
  RemoteSession* session = InsertRemote(kHostAddress);
  // The name must be set before the handover, because that is when the channels are renamed after
  // the session.
  session->SetName("Ann");
  EXPECT_EQ(RemoveDanglingSession(session), 1);
  EXPECT_EQ(session->BestEffortContext().channel, udp);
  EXPECT_EQ(session->BestEffortContext().status, VU_CONTEXT_ACTIVE);
  EXPECT_EQ(session->ReliableContext().channel, reliable);
  EXPECT_EQ(session->ReliableContext().status, VU_CONTEXT_DEAD);
  EXPECT_EQ(udp->name, "Ann UDP");
  EXPECT_EQ(reliable->name, "Ann RUDP");
  EXPECT_EQ(DanglingSessionCount(), 0u);

  const LogCapture log("mp");
  TheLogFile.Configure("mp all");
  // A session whose address has no entry gets 0 and a log line, and nothing is changed.
  EXPECT_EQ(RemoveDanglingSession(InsertRemote(0x0A000022)), 0);
  EXPECT_EQ(log.Count("No dangling handles found."), 1);
  LogDanglingSessions();
  EXPECT_EQ(log.Count("NO DANGLING SESSIONS LEFT !!!"), 1);
  // After the handover the channels belong to the session and no longer to an entry, so it is the
  // session that closes them.
  session->CloseComms();
}

TEST_F(DanglingTest, AKnockingMachineIsReachedWhereItSaysUnlessItSitsBehindAddressTranslation) {
  struct Case {
    const char* name;
    uint32_t id, sender;
    bool lan;
    uint32_t reached;
  } const cases[] = {
      {"where it is", Address(192, 168, 1, 5), Address(192, 168, 1, 5), false, Address(192, 168, 1, 5)},
      {"behind translation", Address(192, 168, 1, 6), Address(203, 0, 113, 7), false, Address(203, 0, 113, 7)},
      {"a public address", Address(203, 0, 113, 9), Address(203, 0, 113, 8), false, Address(203, 0, 113, 9)},
      {"a private sender", Address(192, 168, 1, 7), Address(10, 0, 0, 9), false, Address(192, 168, 1, 7)},
      {"in a LAN game", Address(192, 168, 1, 8), Address(203, 0, 113, 7), true, Address(192, 168, 1, 8)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gCommsMgr->SetRole(true, c.lan);
    VuSessionEntity* entry = VuxAddDanglingSessionHook(c.id, c.sender, false);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->Id().creator, c.reached);
    EXPECT_EQ(Destination(entry), c.reached);
    // Heard from again: no second entry, no second channel.
    EXPECT_EQ(VuxAddDanglingSessionHook(c.id, c.sender, false), nullptr);
  }
  EXPECT_EQ(DanglingSessionCount(), std::size(cases));
}

TEST_F(DanglingTest, KnockingMachinesAreBoundedInNumberAndForgottenWhenSilent) {
  TestChannel* own = TestChannel::Open(4096, kTestProtocol, kLocalMachine);
  // This entry is made from an open channel and not by a knock, so it neither uses up a place
  // under the limit nor grows stale.
  AddDanglingSession(own, nullptr, 0xFFFFFFFFu, false);
  const VU_TIME start = vuxRealTime;
  for (uint32_t i = 0; i < kMaxKnockedSessions; ++i) {
    ASSERT_NE(VuxAddDanglingSessionHook(Address(10, 9, 0, 1 + i), Address(10, 9, 0, 1 + i), false), nullptr) << i;
  }
  // One machine beyond the limit gets null. Its address is new as long as the limit is at most
  // 256, since the loop's last byte would otherwise run over into 10.9.1.1.
  EXPECT_EQ(VuxAddDanglingSessionHook(Address(10, 9, 1, 1), Address(10, 9, 1, 1), false), nullptr);
  EXPECT_EQ(DanglingSessionCount(), kMaxKnockedSessions + 1);

  // One of them is heard from again later; the others fall silent.
  vuxRealTime = start + kKnockedIdleLimitMs / 2;
  // The repeated knock makes no entry but restarts the machine's idle time, so at the next check
  // it has been silent for about half the limit while the others are 1 ms past it.
  VuxAddDanglingSessionHook(Address(10, 9, 0, 1), Address(10, 9, 0, 1), false);
  vuxRealTime = start + kKnockedIdleLimitMs + 1;
  ServiceDanglingSessions();
  EXPECT_EQ(DanglingSessionCount(), 2u);
  EXPECT_NE(FindDanglingSession(VU_SESSION_ENTITY_ID, Address(10, 9, 0, 1)), nullptr);
  EXPECT_NE(FindDanglingSession(VU_SESSION_ENTITY_ID, 0xFFFFFFFFu), nullptr);  // the connection's own stays
  // The machine that knocked again has now been silent for two and a half times the limit and goes
  // as well.
  vuxRealTime = start + 3 * kKnockedIdleLimitMs;
  ServiceDanglingSessions();
  EXPECT_EQ(DanglingSessionCount(), 1u);
  // The clock is global, so it is put back for the tests that run afterwards.
  vuxRealTime = start;
}

TEST_F(DanglingTest, ServicingReadsEveryEntrysChannelAndClosingForgetsIt) {
  TestChannel* udp = TestChannel::Open(4096, kTestProtocol, kLocalMachine);
  VuSessionEntity* entry = AddDanglingSession(udp, nullptr, kHostAddress, false);
  udp->Queue(kHostAddress, {0, 0, 0, 0, 1, 0, 0, 0});  // a packet with no messages: read, nothing posted
  EXPECT_EQ(ServiceDanglingSessions(), 0);
  // An empty channel shows that the packet was read, since the return value of 0 would be the same
  // if nothing had been looked at.
  EXPECT_TRUE(udp->incoming.empty());
  CloseDanglingSession(entry);
  EXPECT_EQ(DanglingSessionCount(), 0u);
}
