// The channels the game gives the library's sessions and groups: opened, taken over from a
// dangling session, shared in the groups' comms groups, closed; and what a host does when a
// player's session leaves.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ConnectionFixture.h"
#include "app/crash/CrashSituation.h"
#include "comms/ComGroup.h"
#include "comms/ComHandle.h"
#include "vortlib/connection/SessionChannelHooks.h"
#include "vortlib/entities/GameHooks.h"
#include "vortlib/entities/GameTypes.h"

namespace {

using namespace gamelayer;

constexpr uint32_t kPeer = 0x0A000002;

// A missing group counts as holding nothing. The cast is unchecked, so the handle passed as group
// must really be a comms group.
bool GroupHolds(ComHandle* group, ComHandle* channel) {
  return group != nullptr && static_cast<ComGroup*>(group)->members.Contains(channel);
}

class ChannelHooksTest : public ConnectionTest {
 protected:
  // The masks are set after the base setup and before any entity is inserted, because inserting a
  // game or session connects it at once and the choice of channels depends on them.
  void SetUp() override {
    ConnectionTest::SetUp();
    gConnection.ProtocolMask = kProtocolUdp | kProtocolReliableUdp;
    gConnection.TopologyMask = kTopologyPeer;
  }
  // A game of this machine, not yet connected.
  VortanGameEntity* NewGame(const char* name) {
    auto* game = new VortanGameEntity(0, name);
    EXPECT_EQ(vuDatabase->SilentInsert(game), 1);
    return game;
  }
};

}  // namespace

TEST_F(ChannelHooksTest, AGameGetsCommsGroupsOfItsOwnAndTellsTheCommsScreens) {
  // The hook lambda captures nothing, so it reaches the list through a static. The list outlives
  // the test body, hence the clear before use.
  static std::vector<int> events;
  events.clear();
  VortanGameHooks hooks;
  hooks.commsEvent = [](int kind, VU_ID, VU_ID) { events.push_back(kind); };
  SetVortanGameHooks(hooks);
  // Entering the database connects it.
  VortanGameEntity* game = NewGame("Dawn");
  ComHandle* udp = game->BestEffortContext().channel;
  ComHandle* reliable = game->ReliableContext().channel;
  ASSERT_NE(udp, nullptr);
  ASSERT_NE(reliable, nullptr);
  EXPECT_EQ(udp->name, "Dawn UDP");
  EXPECT_EQ(udp->protocol, CAPI_GROUP);
  EXPECT_EQ(reliable->name, "Dawn RUDP");
  EXPECT_EQ(game->ReliableContext().maxMessageSize, 29440);
  EXPECT_EQ(game->BestEffortContext().status, VU_CONTEXT_ACTIVE);
  GameGroupDisconnect(game);
  EXPECT_EQ(game->BestEffortContext().channel, nullptr);
  // A disconnect must do both: empty the game's context and close the group itself. The old handle
  // value is used here only to ask whether it is still open.
  EXPECT_FALSE(ComHandleIsOpen(udp));
  // One connect and one disconnect give exactly one event each, 4 and then 5.
  EXPECT_EQ(events, (std::vector<int>{4, 5}));

  // Through a relay server a game stands on the global channels.
  gConnection.TopologyMask = kTopologyRelay;
  GameGroupConnect(game);
  // A null channel together with an active status is the normal state under a relay: the game can
  // send, but owns no channel.
  EXPECT_EQ(game->BestEffortContext().channel, nullptr);
  EXPECT_EQ(game->BestEffortContext().status, VU_CONTEXT_ACTIVE);
  GameGroupDisconnect(game);
  EXPECT_TRUE(ComHandleIsOpen(channel_));  // the global channel is not the game's to close
}

TEST_F(ChannelHooksTest, ASessionTakesItsDanglingChannelOpensAReliableOneAndIsGreeted) {
  // The dangling entry carries only this one channel and null for the other, so connecting has to
  // take over the first and open the reliable one itself.
  TestChannel* udp = TestChannel::Open(4096, kTestProtocol, kLocalMachine);
  AddDanglingSession(udp, nullptr, kPeer, false);
  // Entering the database connects it.
  RemoteSession* session = InsertRemote(kPeer);
  // It is the same channel object, not a second one to the same machine; the next line shows that
  // it was renamed after its new session.
  EXPECT_EQ(session->BestEffortContext().channel, udp);
  EXPECT_EQ(udp->name, "remote UDP");
  ComHandle* reliable = session->ReliableContext().channel;
  ASSERT_NE(reliable, nullptr);
  EXPECT_EQ(reliable->name, "remote RUDP");
  EXPECT_EQ(reliable->protocol, CAPI_RUDP);
  EXPECT_EQ(ComAPIQuery(reliable, CAPI_QUERY_DEST_ADDRESS), kPeer);
  EXPECT_EQ(session->ReliableContext().status, VU_CONTEXT_ACTIVE);
  // The entry is used up when its channel is taken, so no other session can claim the same
  // channel.
  EXPECT_EQ(DanglingSessionCount(), 0u);
  // The get request goes reliably (queued on the new channel); the local session's state at once.
  gMainThread->FlushAll();
  // The flush comes first so that gathered messages reach the test channel, which records them.
  // The get request must not show up here, as it waits on the reliable channel.
  EXPECT_EQ(MessageTypes(udp), std::vector<uint8_t>{VU_FULL_UPDATE_EVENT});

  // Connected already: nothing more is opened.
  GameSessionConnect(session);
  // Connecting twice must be harmless: a second reliable channel would replace the handle checked
  // here.
  EXPECT_EQ(session->ReliableContext().channel, reliable);
  session->CloseComms();
}

TEST_F(ChannelHooksTest, ASessionWithoutDanglingChannelsGetsItsOwnAtTheAddressItWasSeenFrom) {
  auto* session = new RemoteSession(kPeer);
  // The address is set before the insert because the insert already opens the channels. The
  // session was made for kPeer, so a destination of the other address proves that the seen address
  // wins.
  session->SetRelayAddress(0x0A000033);
  ASSERT_EQ(vuDatabase->SilentInsert(session), 1);
  ComHandle* udp = session->BestEffortContext().channel;
  ASSERT_NE(udp, nullptr);
  EXPECT_EQ(udp->protocol, CAPI_UDP);
  EXPECT_EQ(ComAPIQuery(udp, CAPI_QUERY_DEST_ADDRESS), 0x0A000033u);
  EXPECT_EQ(ComAPIQuery(session->ReliableContext().channel, CAPI_QUERY_DEST_ADDRESS), 0x0A000033u);
  session->CloseComms();

  // The local session gets none; through a relay server nobody does.
  GameSessionConnect(local_);
  EXPECT_EQ(local_->BestEffortContext().channel, nullptr);
  gConnection.ProtocolMask = kProtocolUdp | kProtocolTcp;
  gConnection.TopologyMask = kTopologyRelay;
  // The relayed session's reliable context has to stand on a global channel; the fixture's own
  // channel serves as one.
  gConnection.globalReliable = channel_;
  RemoteSession* relayed = InsertRemote(0x0A000004);
  EXPECT_EQ(relayed->BestEffortContext().channel, nullptr);
  EXPECT_EQ(relayed->BestEffortContext().status, VU_CONTEXT_ACTIVE);
  EXPECT_EQ(relayed->ReliableContext().status, VU_CONTEXT_ACTIVE);
  // gConnection is shared state, so the pointer to the fixture's channel is taken out again.
  gConnection.globalReliable = nullptr;
}

TEST_F(ChannelHooksTest, AMembersChannelsJoinItsGamesGroupsAndHearTheLocalSession) {
  VortanGameEntity* game = NewGame("Dawn");
  ASSERT_GE(VuLocalJoinGame(game), 0);
  ASSERT_NE(game->BestEffortContext().channel, nullptr);
  TestChannel* udp = TestChannel::Open(4096, kTestProtocol, kLocalMachine);
  TestChannel* reliable = TestChannel::Open(30000, kTestProtocol, kLocalMachine);
  RemoteSession* session = InsertRemote(kPeer, game->Id());
  // Test channels replace whatever the insert opened, so that the messages sent on them can be
  // read. Both contexts are then marked active by hand before the session is added to the game's
  // groups.
  session->SetCommsHandle(udp, 488, 488);
  session->SetCommsStatus(VU_CONTEXT_ACTIVE);
  session->SetReliableCommsHandle(reliable, 29440, 460);
  session->SetReliableCommsStatus(VU_CONTEXT_ACTIVE);
  GameGroupAddSession(game, session);
  EXPECT_TRUE(GroupHolds(game->BestEffortContext().channel, udp));
  EXPECT_TRUE(GroupHolds(game->ReliableContext().channel, reliable));
  gMainThread->FlushAll();
  // With a reliable channel of its own present, the local session's state goes there, unlike the
  // greeting in the dangling case, which went out on the UDP channel.
  EXPECT_EQ(MessageTypes(reliable), std::vector<uint8_t>{VU_FULL_UPDATE_EVENT});
  GameGroupRemoveSession(game, session);
  EXPECT_FALSE(GroupHolds(game->BestEffortContext().channel, udp));
  EXPECT_FALSE(GroupHolds(game->ReliableContext().channel, reliable));
  session->CloseComms();
}

TEST_F(ChannelHooksTest, TheLocalSessionsGameIsKeptForACrashReport) {
  VortanGameEntity* game = NewGame("Dawn");
  // The type is set before the join, because joining is what copies it into the crash situation.
  game->SetGameType(GameType::tacticalEngagement);
  ASSERT_GE(VuLocalJoinGame(game), 0);
  EXPECT_EQ(gCrashSituation.gameType.load(), GameType::tacticalEngagement);
  EXPECT_FALSE(gCrashSituation.networked.load());
  ASSERT_GE(VuLocalJoinGame(vuPlayerpoolGroup), 0);
  // Moving to the player pool must reset the kept type to -1; otherwise a report would still name
  // the game that was left.
  EXPECT_EQ(gCrashSituation.gameType.load(), -1) << "the player pool is no game";
}

TEST_F(ChannelHooksTest, APlayerWhoLeavesTheHostsGameLosesHisPlaceAndHisAircraftSlot) {
  static std::vector<int> released;
  released.clear();
  VortanGameHooks hooks;
  hooks.releaseAircraftSlot = [](VuEntity*, int slot) { released.push_back(slot); };
  hooks.commsEvent = [](int, VU_ID, VU_ID) {};
  SetVortanGameHooks(hooks);
  VortanGameEntity* game = NewGame("Dawn");
  ASSERT_GE(VuLocalJoinGame(game), 0);
  RemoteSession* session = InsertRemote(kPeer, game->Id());
  VuEntity* flight = local_;  // any entity in the database stands for the flight
  // These four values are the host's record of the player's place. Each is set to something other
  // than its empty value, so the checks below can see it being cleared.
  session->SetHostFlight(flight);
  session->SetHostAircraftSlot(2);
  session->SetCountry(3);
  session->SetPilotSlot(1);
  GameGroupRemoveSession(game, session);
  // The hook must hear the slot that was held, 2, so the release has to happen before the
  // session's slot is set back to kNone.
  EXPECT_EQ(released, std::vector<int>{2});
  EXPECT_EQ(session->HostFlight(), nullptr);
  EXPECT_EQ(session->Country(), VortanSessionEntity::kNone);
  EXPECT_EQ(session->PilotSlot(), VortanSessionEntity::kNone);
  EXPECT_EQ(session->HostAircraftSlot(), VortanSessionEntity::kNone);
}

TEST_F(ChannelHooksTest, OnlyASessionThatClosesIsDisconnectedAndItsMachineMustKnockAgain) {
  RemoteSession* session = InsertRemote(kPeer);
  AdmitMachine(kPeer);
  // The session is not marked as leaving, so this call must change nothing: the machine stays
  // admitted.
  GameSessionDisconnect(session);
  EXPECT_TRUE(IsMachineAdmitted(kPeer));
  session->MarkLeaving();
  GameSessionDisconnect(session);
  // Only after MarkLeaving does the same call withdraw the admission.
  EXPECT_FALSE(IsMachineAdmitted(kPeer));
}
