// Sessions: cameras, group lists, the destination test, joining and leaving games and groups
// (the local session, and another machine's as its session events arrive), closing, and taking
// the machine's address.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>

#include "VuTestLibrary.h"
#include "app/CommandLine.h"
#include "comms/ComAPI.h"
#include "comms/ComLayer.h"
#include "vu/core/VuEvents.h"
#include "vu/core/VuGroupEntity.h"
#include "vu/core/VuLinkedList.h"
#include "vu/core/VuMessageQueue.h"
#include "vu/core/VuSessionEntity.h"

namespace {

// Reached from the chat hook without a capture. The list outlives a test, which is why SetUp
// clears it.
std::vector<std::string>& ChatLines() {
  static std::vector<std::string> lines;
  return lines;
}
// The server address hook reads this at each call, so a test can change it after the hooks are
// set.
uint32_t gServerAddress = 0;

class VuSessionTest : public VuPostingTest {
 protected:
  void SetUp() override {
    VuPostingTest::SetUp();
    // The base leaves the local session in game_; these tests begin with it in no game.
    local_->EnterGameQuietly(nullptr);
    pool_ = new VuPlayerPoolGroup(0);
    vuPlayerpoolGroup = pool_;
    ASSERT_EQ(vuDatabase->SilentInsert(pool_), 1);
    first_ = new VuGameEntity(1, "first");
    ASSERT_EQ(vuDatabase->SilentInsert(first_), 1);
    second_ = new VuGameEntity(2, "second");
    ASSERT_EQ(vuDatabase->SilentInsert(second_), 1);
    ChatLines().clear();
    gServerAddress = 0;
    VuxGameHooks hooks;
    hooks.postChatLine = [](const char* text) { ChatLines().push_back(text); };
    hooks.multiplayerServerAddress = [] { return gServerAddress; };
    SetVuxGameHooks(hooks);
    // Drops what the steps above caused, so that a test sees only its own messages.
    TakeSent();
    TakeDelivered();
  }
  void TearDown() override {
    SetVuxGameHooks({});
    // The pool is an entity of the database, which the base takes down next, so the global pointer
    // must not outlive it.
    vuPlayerpoolGroup = nullptr;
    VuPostingTest::TearDown();
  }

  // The session events sent since the last call: kind and the game or group named.
  std::vector<std::pair<int, VU_ID>> SentSessionEvents() {
    // Decodes the bytes that went out, so the kind and the group are checked as a receiver would
    // see them.
    std::vector<std::pair<int, VU_ID>> events;
    for (const SentMessage& sent : SentMessages()) {
      VuMessageHeader header;
      // Bytes without a readable header and messages of other types are passed over.
      if (!VuReadMessageHeader(sent.wire.data(), sent.wire.size(), &header) || header.type != VU_SESSION_EVENT) continue;
      Held event(VuBuildReceivedMessage(header.type, vuLocalSession, vuLocalSession, sent.wire.data() + header.headerSize,
                                        static_cast<size_t>(header.length)));
      auto* session = static_cast<VuSessionEvent*>(event.get());
      events.emplace_back(session->Kind(), session->GroupId());
    }
    // Clears the whole list, messages of other types included, so a TakeSent after this call finds
    // none of them.
    SentMessages().clear();
    return events;
  }

  // What the remote session's machine would send about itself, arriving here.
  void RemoteSays(uint16_t kind, VU_ID group, const char* name = nullptr) {
    // The name is set before the event is built, because the event takes it from the session.
    if (name != nullptr) remote_->SetName(name);  // not the local session: nothing is sent
    ArriveAndDispatch(AsRemote([&] { return new VuSessionEvent(remote_, kind, group, vuGlobalGroup); }));
  }

  VuPlayerPoolGroup* pool_ = nullptr;
  VuGameEntity* first_ = nullptr;
  VuGameEntity* second_ = nullptr;
};

using Members = std::vector<VuSessionEntity*>;

TEST_F(VuSessionTest, CamerasKeepTheirOrderAndRemoveOnlyTheFirstMatch) {
  VuEntity* a = Insert(kPlainType);
  VuEntity* b = Insert(kPlainType);
  // Starts from a clean flag, so that only AddCamera can have set it below.
  local_->ClearDirty();
  EXPECT_EQ(local_->AddCamera(a->Id(), 1), 1);
  EXPECT_TRUE(local_->IsDirty());
  local_->AddCamera(b->Id(), 2);
  local_->AddCamera(a->Id(), 3);
  // The list was a:1, b:2, a:3. The first match goes, so b moves to index 0 and a with the value 3
  // to index 1.
  EXPECT_EQ(local_->RemoveCamera(a->Id()), 1);
  ASSERT_EQ(local_->CameraCount(), 2);
  EXPECT_EQ(local_->Camera(0), b);
  EXPECT_EQ(local_->CameraValue(1), 3u);
  EXPECT_EQ(local_->CameraId(2), vuNullId);  // the freed entry is cleared
  EXPECT_EQ(local_->Camera(2), nullptr);
  EXPECT_EQ(local_->RemoveCamera(VU_ID{1, 1}), -1);
  local_->ClearCameras();
  EXPECT_EQ(local_->CameraCount(), 0);
  // The same id each time: cameras, unlike groups, may repeat, so only the limit can refuse one.
  for (int i = 0; i < VuSessionEntity::kMaxCameras; ++i) ASSERT_EQ(local_->AddCamera(a->Id(), 1), 1);
  EXPECT_EQ(local_->AddCamera(a->Id(), 1), -1);  // the count is one byte
  EXPECT_EQ(local_->CameraCount(), 255);
}

TEST_F(VuSessionTest, TheGroupListNeverHoldsTheGlobalGroupOrAnIdTwice) {
  const VU_ID a{0x500, kLocalAddress};
  const VU_ID b{0x501, kLocalAddress};
  // AddGroup has three answers: 0 for the global group, which is not listed, 1 for a new id and -1
  // for one already in the list.
  EXPECT_EQ(local_->AddGroup(vuGlobalGroupId), 0);
  EXPECT_EQ(local_->AddGroup(a), 1);
  EXPECT_EQ(local_->AddGroup(a), -1);
  EXPECT_EQ(local_->AddGroup(b), 1);
  EXPECT_EQ(local_->Groups(), (std::vector<VU_ID>{b, a}));  // newest first
  EXPECT_EQ(local_->RemoveGroup(a), 1);
  EXPECT_EQ(local_->RemoveGroup(a), -1);
  // True tells that something was removed, here b; the second call finds the list empty.
  EXPECT_TRUE(local_->RemoveAllGroups());
  EXPECT_FALSE(local_->RemoveAllGroups());
}

TEST_F(VuSessionTest, ThePacketDestinationTest) {
  local_->EnterGameQuietly(first_);
  const VU_ID group{0x600, kRemoteAddress};
  local_->AddGroup(group);
  force_ip_address = 0x0A0000F0;
  // The forced and the server's address differ from each other, so an id created by either one is
  // accepted on that address alone.
  gServerAddress = 0x0A0000F1;
  struct Case {
    VU_ID id;
    bool accepted;
  } const cases[] = {
      {local_->Id(), true},
      {first_->Id(), true},
      {vuGlobalGroupId, true},
      {group, true},
      {VU_ID{12345, 0x0A0000F1}, true},  // the server's address, whatever the number
      {VU_ID{7, 0x0A0000F0}, true},      // the forced address
      {second_->Id(), false},
      {remote_->Id(), false},
  };
  for (const Case& c : cases) EXPECT_EQ(local_->InTarget(c.id), c.accepted) << c.id.num << ":" << c.id.creator;
  // The variable is process-wide, so it is put back before it can affect the next test.
  force_ip_address = 0;
  // HasTarget is narrower than InTarget: it accepts the session's own id but turns down its game.
  EXPECT_TRUE(local_->HasTarget(local_->Id()));
  EXPECT_FALSE(local_->HasTarget(first_->Id()));
  // A session in a game forwards to that game, and one without a game to the global group. The
  // remote session has not entered any here.
  EXPECT_EQ(local_->ForwardingTarget(), first_);
  EXPECT_EQ(remote_->ForwardingTarget(), global_);
}

TEST_F(VuSessionTest, TheLocalSessionJoinsChangesAndLeavesGames) {
  struct Step {
    const char* name;
    VuGameEntity* join;
    int result;
    VuGameEntity* in;
    // The session events the step must send, in order; empty when it must send none.
    std::vector<std::pair<int, VU_ID>> told;
  };
  // Each step starts where the one before ended, so their order is part of the test. Joining null
  // means leaving, and it ends in the pool with a close followed by a join; going from the pool to
  // a game then counts as a change of game.
  const Step steps[] = {
      {"join from no game", first_, 1, first_, {{VU_SESSION_JOIN_GAME, first_->Id()}}},
      {"join the same game again", first_, 0, first_, {}},
      {"change game", second_, 1, second_, {{VU_SESSION_CHANGE_GAME, second_->Id()}}},
      {"leave: lands in the player pool", nullptr, 1, pool_,
       {{VU_SESSION_CLOSE, vuNullId}, {VU_SESSION_JOIN_GAME, pool_->Id()}}},
      {"back into a game from the pool", first_, 1, first_, {{VU_SESSION_CHANGE_GAME, first_->Id()}}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    EXPECT_EQ(local_->JoinGame(step.join), step.result);
    EXPECT_EQ(local_->Game(), step.in);
    EXPECT_EQ(local_->GameId(), step.in->Id());
    // Looks at all three games after each step, so a session that entered the new one without
    // leaving the old one is noticed.
    for (VuGameEntity* game : {first_, second_, static_cast<VuGameEntity*>(pool_)}) {
      EXPECT_EQ(game->IsMember(local_), game == step.in) << game->GameName();
    }
    EXPECT_EQ(SentSessionEvents(), step.told);
    // Works off what the step queued before the next one starts.
    queue_->DispatchMessages(true);
  }
}

TEST_F(VuSessionTest, TheLocalSessionJoinsAndLeavesGroups) {
  auto* group = new Recording<VuGroupEntity>(VU_GROUP_ENTITY_TYPE, "wing");
  ASSERT_EQ(vuDatabase->SilentInsert(group), 1);
  TakeSent();
  EXPECT_EQ(local_->JoinGroup(group), 1);
  EXPECT_TRUE(group->IsMember(local_));
  EXPECT_EQ(SentSessionEvents(), (std::vector<std::pair<int, VU_ID>>{{VU_SESSION_JOIN_GROUP, group->Id()}}));
  EXPECT_EQ(local_->JoinGroup(group), -1);  // listed already
  EXPECT_EQ(local_->LeaveGroup(group), 1);
  EXPECT_FALSE(group->IsMember(local_));
  EXPECT_EQ(SentSessionEvents(), (std::vector<std::pair<int, VU_ID>>{{VU_SESSION_LEAVE_GROUP, group->Id()}}));
  EXPECT_EQ(local_->LeaveGroup(group), -1);
  // A null group is refused with the same -1 as a group already listed.
  EXPECT_EQ(local_->JoinGroup(nullptr), -1);
}

TEST_F(VuSessionTest, AnotherMachinesSessionFollowsItsEvents) {
  auto* group = new VuGroupEntity(VU_GROUP_ENTITY_TYPE, "wing");
  group->SetOwnerId(remote_->Id());
  ASSERT_EQ(vuDatabase->SilentInsert(group), 1);
  struct Step {
    const char* name;
    uint16_t kind;
    VU_ID group;
    VuGameEntity* in;
    bool inGroup;
  };
  // The steps build on each other: the fourth joins the group anew because the change of game
  // before it took the session out. The last names a game the database does not hold, and the
  // session stays in second_.
  const Step steps[] = {
      {"joins a game", VU_SESSION_JOIN_GAME, first_->Id(), first_, false},
      {"joins a group", VU_SESSION_JOIN_GROUP, group->Id(), first_, true},
      {"changes game", VU_SESSION_CHANGE_GAME, second_->Id(), second_, false},  // leaving drops its groups
      {"joins the group again", VU_SESSION_JOIN_GROUP, group->Id(), second_, true},
      {"leaves the group", VU_SESSION_LEAVE_GROUP, group->Id(), second_, false},
      {"a join of an unknown game changes nothing", VU_SESSION_JOIN_GAME, VU_ID{999, 9}, second_, false},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    RemoteSays(step.kind, step.group);
    EXPECT_EQ(remote_->Game(), step.in);
    for (VuGameEntity* game : {first_, second_}) EXPECT_EQ(game->IsMember(remote_), game == step.in);
    EXPECT_EQ(group->IsMember(remote_), step.inGroup);
    EXPECT_TRUE(TakeSent().empty());  // what another session does is not sent on from here
  }
  RemoteSays(VU_SESSION_CHANGE_NAME, vuNullId, "renamed");
  EXPECT_EQ(remote_->Name(), "renamed");
}

TEST_F(VuSessionTest, SessionEventsAboutAnotherSessionAreRefused) {
  auto* third = new TestSession(0x0A000003, 0xFFFFFFFF);
  ASSERT_EQ(vuDatabase->SilentInsert(third), 1);
  // The event arrives with remote_ as its sender but speaks of third, so neither this join nor the
  // close below may take effect.
  ArriveAndDispatch(AsRemote([&] { return new VuSessionEvent(third, VU_SESSION_JOIN_GAME, first_->Id(), global_); }));
  EXPECT_EQ(third->Game(), nullptr);
  ArriveAndDispatch(AsRemote([&] { return new VuSessionEvent(third, VU_SESSION_CLOSE, vuNullId, global_); }));
  EXPECT_EQ(vuDatabase->Find(third->Id()), third);
}

TEST_F(VuSessionTest, AChangeToAGameNotYetKnownIsActedOnASecondLater) {
  // The timed queue stands in for the fixture's queue here. ArriveAndDispatch works through
  // queue_, which is now empty, so the test calls Arrive and dispatches by itself.
  queue_.reset();
  VuTimedMessageQueue timed(16);
  remote_->EnterGameQuietly(first_);
  vuxRealTime = 5000;
  // Made but not yet inserted, so its id cannot be found when the event is first handled.
  auto* later = new VuGameEntity(3, "later");
  later->SetOwnerId(remote_->Id());
  Arrive(AsRemote([&] { return new VuSessionEvent(remote_, VU_SESSION_CHANGE_GAME, later->Id(), global_); }),
         remote_->Id());
  // Handled at 5000 with the game still unknown, the change is put off by 1000 and leaves one
  // timer, due at 6000.
  timed.DispatchMessages(false);
  EXPECT_EQ(remote_->Game(), first_);
  EXPECT_EQ(timed.TimerCount(), 1);
  ASSERT_EQ(vuDatabase->SilentInsert(later), 1);  // its announcement arrives
  vuxRealTime = 6000;
  timed.DispatchMessages(false);
  EXPECT_EQ(remote_->Game(), first_);  // due at 6000: not yet
  vuxRealTime = 6001;
  timed.DispatchMessages(false);
  timed.DispatchMessages(false);
  EXPECT_EQ(remote_->Game(), later);
  EXPECT_TRUE(later->IsMember(remote_));
  // VuPostingTest::TearDown does not touch the clock, so it goes back to zero here.
  vuxRealTime = 0;
}

TEST_F(VuSessionTest, AClosingRemoteSessionLeavesItsGlobalEntitiesToTheFirstMember) {
  ASSERT_EQ(local_->JoinGame(first_), 1);
  RemoteSays(VU_SESSION_JOIN_GAME, first_->Id());
  ASSERT_TRUE(first_->IsMember(remote_));
  // What the remote session owns covers three outcomes: fixed cannot change hands and goes, the
  // game with a member passes to an heir, and the game without one goes although its kind is
  // transferable.
  auto* fixed = new ProbeEntity(kGlobalType);  // global, not transferable
  fixed->SetOwnerIdQuietly(remote_->Id());
  ASSERT_EQ(vuDatabase->SilentInsert(fixed), 1);
  auto* theirGame = new VuGameEntity(5, "theirs");  // global and transferable, with a member
  theirGame->SetOwnerId(remote_->Id());
  ASSERT_EQ(vuDatabase->SilentInsert(theirGame), 1);
  auto* emptyGame = new VuGameEntity(6, "empty");
  emptyGame->SetOwnerId(remote_->Id());
  ASSERT_EQ(vuDatabase->SilentInsert(emptyGame), 1);
  auto* member = new TestSession(0x0A000004, 1);
  ASSERT_EQ(vuDatabase->SilentInsert(member), 1);
  member->AddGroup(theirGame->Id());
  theirGame->AddSession(member);
  ASSERT_EQ(theirGame->SessionCount(), 1);
  TakeSent();

  // Keeps the object alive once the database has dropped it, since its membership and action are
  // still read below.
  VuScopedReference holdRemote(remote_);
  RemoteSays(VU_SESSION_CLOSE, vuNullId);
  EXPECT_EQ(vuDatabase->Find(remote_->Id()), nullptr);
  EXPECT_FALSE(first_->IsMember(remote_));
  EXPECT_EQ(remote_->Action(), VU_SESSION_LEAVING);
  // The heir is local_, which shares first_ with the remote session, and not member, the one
  // session in theirGame.
  EXPECT_EQ(theirGame->OwnerId(), local_->Id());  // the heir: the first remaining member
  EXPECT_EQ(vuDatabase->Find(emptyGame->Id()), nullptr);
  EXPECT_EQ(vuDatabase->Find(fixed->Id()), nullptr);
  const auto sent = TakeSent();  // taking the game over is told
  EXPECT_TRUE(std::any_of(sent.begin(), sent.end(), [](auto& l) { return l.find("type 12") != l.npos; }));
}

TEST_F(VuSessionTest, TheGameCountsItsClientsAndTellsWhoLeft) {
  ASSERT_EQ(local_->JoinGame(first_), 1);
  // Taken after the local session has joined. The count belongs to the whole process, so only
  // differences from it are compared.
  const int clients = ComAPIClientCount();
  RemoteSays(VU_SESSION_JOIN_GAME, first_->Id());
  EXPECT_EQ(ComAPIClientCount(), clients + 1);
  remote_->SetName("Viper");
  RemoteSays(VU_SESSION_CLOSE, vuNullId);
  EXPECT_EQ(ComAPIClientCount(), clients);
  // The text is built from the name the session had when it closed.
  EXPECT_EQ(ChatLines(), (std::vector<std::string>{"Viper disconnected\n"}));
}

TEST_F(VuSessionTest, TheHostsDepartureIsALostConnection) {
  // Owning the game makes the remote session its host, and that changes the chat line from the one
  // in the test before.
  first_->SetOwnerId(remote_->Id());
  local_->EnterGameQuietly(nullptr);
  ASSERT_EQ(local_->JoinGame(first_), 1);
  RemoteSays(VU_SESSION_JOIN_GAME, first_->Id());
  RemoteSays(VU_SESSION_CLOSE, vuNullId);
  // The list holds this line alone, so the host's departure is not reported as a client's as well.
  EXPECT_EQ(ChatLines(), (std::vector<std::string>{"Lost connection to host\n"}));
}

TEST_F(VuSessionTest, AReleasedRemoteSessionReturnsToThePool) {
  remote_->EnterGameQuietly(nullptr);
  RemoteSays(VU_SESSION_JOIN_GAME, first_->Id());
  ASSERT_EQ(remote_->Game(), first_);
  // Handed straight to Handle, past the queue, while held keeps the event alive until the test
  // ends.
  auto* release = new VuReleaseEvent(remote_);
  Held held(release);
  EXPECT_EQ(remote_->Handle(static_cast<VuEvent*>(release)), 1);
  EXPECT_EQ(remote_->Game(), pool_);
}

TEST_F(VuSessionTest, AFullUpdateOfAnotherSessionTakesItsNameCamerasAndBandwidth) {
  // Has the address of remote_ and so its id, but is never inserted: the update has to reach
  // remote_ through that id and copy into it.
  auto* copy = new TestSession(kRemoteAddress, 0xFFFFFFFF, "updated");
  copy->AddCamera(VU_ID{77, kRemoteAddress}, 1);
  copy->Bandwidth().SetCapacity(5000);
  ArriveAndDispatch(AsRemote([&] { return new VuFullUpdateEvent(copy, global_); }));
  EXPECT_EQ(remote_->Name(), "updated");
  ASSERT_EQ(remote_->CameraCount(), 1);
  EXPECT_EQ(remote_->CameraId(0), (VU_ID{77, kRemoteAddress}));
  EXPECT_EQ(remote_->Bandwidth().Capacity(), 5000);
}

// As "-ip" would make it this machine's address for the communications layer.
void ForceAddress(uint32_t address) {
  force_ip_address = address;
  ComForgetLocalAddress();
}

TEST_F(VuSessionTest, OpeningTheSessionTakesTheChannelsAddressAndRekeysWhatItOwns) {
  // The low 16 bits of the process id fill the two middle bytes: process 4660 (0x1234) gets
  // 127.18.52.5. Test processes running side by side thus open their ports on different loopback
  // addresses.
  const uint32_t address = (127u << 24) | ((static_cast<uint32_t>(getpid()) & 0xffffu) << 8) | 5;
  ForceAddress(address);
  ComHandle* channel = ComUDPOpen("open session", 488, "QRV1", 2934, address);
  ASSERT_NE(channel, nullptr);
  EXPECT_EQ(local_->OpenSession(), 0u);  // the global group has no channel yet
  // The session takes its address from the channel of the global group. Until this line there is
  // none, and OpenSession answers 0.
  global_->BestEffortContext().channel = channel;
  VuEntity* mine = Insert(kPlainType);
  // A copy, because opening gives the session a new id and the old one must then be gone from the
  // database.
  const VU_ID oldId = local_->Id();
  TakeSent();

  EXPECT_EQ(local_->OpenSession(), address);
  EXPECT_EQ(local_->Id(), VuSessionId(address));
  EXPECT_EQ(local_->SessionId(), address);
  EXPECT_EQ(vuLocalSession, VuSessionId(address));
  EXPECT_EQ(vuDatabase->Find(oldId), nullptr);
  EXPECT_EQ(vuDatabase->Find(local_->Id()), local_);
  EXPECT_EQ(mine->OwnerId(), local_->Id());  // its entities followed it
  // The session has been in no game since SetUp; opening it puts it into the player pool.
  EXPECT_EQ(local_->Game(), pool_);
  const auto sent = TakeSent();
  ASSERT_FALSE(sent.empty());
  EXPECT_NE(sent[0].find("type 10"), std::string::npos) << sent[0];  // announced under its new id

  // Opened again with the same address, it announces itself and stays.
  TakeSent();
  EXPECT_EQ(local_->OpenSession(), address);
  EXPECT_EQ(local_->Id(), VuSessionId(address));
  // Cleared before the channel is closed, so that the group does not keep a pointer to a freed
  // handle.
  global_->BestEffortContext().channel = nullptr;
  ComAPIClose(channel);
  // The forced address is process-wide and would otherwise stay for the tests that follow.
  ForceAddress(0);
}

}  // namespace
