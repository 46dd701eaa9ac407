// What the library's messages do where they arrive: creation and its conflicts, requests and
// their answers, deletion, transfer, the authority rules, timers, shutdown and timing.
#include <gtest/gtest.h>

#include <algorithm>

#include "VuTestLibrary.h"
#include "vu/core/VuEvents.h"
#include "vu/core/VuMessageStats.h"

namespace {

// Plays both ends of the connection in one process. A test builds an entity as the other session
// would hold it, wraps it in a message, lets that message arrive, and then looks at the local
// database and at what was sent in reply.
class VuEventsTest : public VuPostingTest {
 protected:
  // An entity as the remote session holds it: not in this database.
  VuScopedReference& Foreign(uint16_t type, VU_ID id, VU_ID owner) {
    // Id and owner are set directly and the entity is never inserted, so it can carry an id that
    // the local database already uses for another object. The conflict tests depend on that.
    auto* entity = new ProbeEntity(type);
    entity->SetId(id);
    entity->SetOwnerIdQuietly(owner);
    foreign_.push_back(std::make_unique<VuScopedReference>(entity));
    return *foreign_.back();
  }
  VuEntity* ForeignEntity(uint16_t type, VU_ID id, VU_ID owner) { return Foreign(type, id, owner).Get(); }

  void TearDown() override {
    // The foreign entities are released before the base fixture's teardown runs, not after it,
    // when the members would be destroyed.
    foreign_.clear();
    VuPostingTest::TearDown();
  }

  static bool AnyContains(const std::vector<std::string>& lines, const std::string& text) {
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(text) != l.npos; });
  }

  // Holds pointers because Foreign() hands out a reference to the element: the vector may move its
  // contents as it grows, but the pointed-to references stay where they are.
  std::vector<std::unique_ptr<VuScopedReference>> foreign_;
};

const VU_ID kRemoteSession = VuSessionId(kRemoteAddress);

TEST_F(VuEventsTest, AFullUpdateForAnUnknownIdCreatesTheEntityWithoutAnnouncingIt) {
  const VU_ID id{70000, kRemoteAddress};
  VuEntity* theirs = ForeignEntity(kPlainType, id, kRemoteSession);
  theirs->SetPosition(100.0, 200.0, -50.0);
  ArriveAndDispatch(new VuFullUpdateEvent(theirs, game_));
  VuEntity* created = vuDatabase->Find(id);
  ASSERT_NE(created, nullptr);
  // The message carries a record, not the object, so the receiver builds its own entity under the
  // same id.
  EXPECT_NE(created, theirs);
  EXPECT_EQ(created->OwnerId(), kRemoteSession);
  EXPECT_EQ(created->XPos(), 100.0);
  // The owner is the one who announces an entity. A receiver that sent its own creation message
  // would echo what it was just told.
  EXPECT_TRUE(TakeSent().empty());
  EXPECT_EQ(VuMessageCount(VU_FULL_UPDATE_EVENT), VuMessageCount(VU_CREATE_EVENT));  // one shared counter

  // A second full update updates the same entity.
  theirs->SetPosition(300.0, 200.0, -50.0);
  // The id is known by now, so the same message type updates in place: pointers to the entity stay
  // valid and x goes from 100 to 300.
  ArriveAndDispatch(new VuFullUpdateEvent(theirs, game_));
  EXPECT_EQ(vuDatabase->Find(id), created);
  EXPECT_EQ(created->XPos(), 300.0);
}

TEST_F(VuEventsTest, ACreateEventForAnIdOfALocalPrivateEntityRenumbersTheLocalOne) {
  auto* mine = new ProbeEntity(kPrivateType);
  ASSERT_EQ(vuDatabase->Insert(mine), 1);
  const VU_ID id = mine->Id();
  ArriveAndDispatch(new VuCreateEvent(ForeignEntity(kPlainType, id, kRemoteSession), game_));
  // The private local entity gives up the id and the arriving one gets it. The database must file
  // the local one under its new number, or it could no longer be found.
  EXPECT_NE(mine->Id(), id);
  EXPECT_EQ(vuDatabase->Find(mine->Id()), mine);
  VuEntity* received = vuDatabase->Find(id);
  ASSERT_NE(received, nullptr);
  EXPECT_NE(received, mine);
  EXPECT_EQ(received->OwnerId(), kRemoteSession);
}

TEST_F(VuEventsTest, ACreateEventForAnIdHeldByAnotherSessionsEntityOfTheSameTypeMovesOwnership) {
  // Held here as the third session's; the remote session's copy wins (its creator owns it).
  const VU_ID id{70001, kRemoteAddress};
  auto* held = new ProbeEntity(kPlainType);
  held->SetId(id);
  // The id names the remote machine as creator while the owner here is a third session. The
  // arriving copy is owned by its creator, and that decides the conflict in its favour.
  held->SetOwnerIdQuietly(VuSessionId(0x0A000003));
  ASSERT_EQ(vuDatabase->SilentInsert(held), 1);
  ArriveAndDispatch(new VuCreateEvent(ForeignEntity(kPlainType, id, kRemoteSession), game_));
  // With equal types the held object is kept and just changes owner, so pointers to it remain
  // good. Compare the test with different types below, where the object is replaced.
  EXPECT_EQ(vuDatabase->Find(id), held);  // no second entity
  EXPECT_EQ(held->OwnerId(), kRemoteSession);
  const auto sent = TakeSent();
  ASSERT_EQ(sent.size(), 1u);
  // The change of owner is passed on in a single message of type 12, the same type that a granted
  // pull request sends.
  EXPECT_NE(sent[0].find("type 12"), std::string::npos) << sent[0];
}

TEST_F(VuEventsTest, ACreateEventLosingTheConflictChangesNothing) {
  // The held entity is owned by its creator, the arriving copy is not: the held one wins.
  const VU_ID id{70002, 0x0A000003};
  auto* held = new ProbeEntity(kPlainType);
  held->SetId(id);
  held->SetOwnerIdQuietly(VuSessionId(0x0A000003));
  held->SetPosition(1.0, 1.0, 0.0);
  ASSERT_EQ(vuDatabase->SilentInsert(held), 1);
  VuEntity* theirs = ForeignEntity(kPlainType, id, kRemoteSession);
  // The two copies differ in position as well as owner, so the checks show that a losing full
  // update is dropped whole: x stays 1.0 and does not become 9.0.
  theirs->SetPosition(9.0, 9.0, 0.0);
  ArriveAndDispatch(new VuFullUpdateEvent(theirs, game_));
  EXPECT_EQ(held->OwnerId(), VuSessionId(0x0A000003));
  EXPECT_EQ(held->XPos(), 1.0);
  EXPECT_TRUE(TakeSent().empty());
}

TEST_F(VuEventsTest, ACreateEventOfAnotherTypeThatWinsReplacesTheHeldEntity) {
  const VU_ID id{70003, kRemoteAddress};
  bool destroyed = false;
  auto* held = new ProbeEntity(kPlainType, &destroyed);  // conflict priority 0
  held->SetId(id);
  held->SetOwnerIdQuietly(VuSessionId(0x0A000003));
  ASSERT_EQ(vuDatabase->SilentInsert(held), 1);
  // Clears the trace of what the setup reported, so a ReportDroppedEntity found later comes from
  // the conflict.
  TakeTrace();
  ArriveAndDispatch(new VuCreateEvent(ForeignEntity(kRadiusType, id, kRemoteSession), game_));  // priority 7
  VuEntity* now = vuDatabase->Find(id);
  ASSERT_NE(now, nullptr);
  EXPECT_NE(now, held);
  EXPECT_EQ(now->Type(), kRadiusType);
  EXPECT_EQ(now->OwnerId(), kRemoteSession);
  const auto trace = TakeTrace();
  EXPECT_NE(std::find(trace.begin(), trace.end(), "ReportDroppedEntity"), trace.end());
  // The replaced entity leaves the database at once, but its destruction is checked after one more
  // dispatch and a garbage collection. Until then the test compares the pointer to it and nothing
  // more.
  queue_->DispatchMessages(false);
  vuCollectionManager->GarbageCollect();
  EXPECT_TRUE(destroyed);
}

TEST_F(VuEventsTest, AGetRequestForAllToTheGameAnswersItsMembersWithTheLocalNonGlobalEntities) {
  VuEntity* plain = Insert(kPlainType);
  Insert(kGlobalType);
  Insert(kPrivateType);
  RemoteEntity(kPlainType);
  TakeSent();
  // Built with the remote session as requester and addressed to the game. The lambda runs the
  // identical request before and after the remote session joins, so membership is the one thing
  // that differs.
  const auto request = [&] {
    Arrive(AsRemote([&] { return new VuGetRequest(VU_GET_GAME_ENTS, game_); }), kRemoteSession, game_->Id());
    queue_->DispatchMessages(false);
  };
  // One request would make an answer of every entity of the game: not for a session outside it.
  request();
  EXPECT_TRUE(TakeSent().empty());

  // Membership has two sides, the session's own game and the game's list of sessions, and both are
  // set here. The TakeSent that follows drops whatever joining sent, so the count below covers the
  // answer alone.
  remote_->EnterGameQuietly(game_);
  ASSERT_EQ(game_->AddSession(remote_), 1);
  TakeSent();
  request();
  // Four entities exist, but one answer is due: the global, the private and the remotely owned
  // entity are left out.
  ASSERT_EQ(SentMessages().size(), 1u);
  EXPECT_EQ(SentMessages()[0].to, remote_);
  VuMessageHeader header;
  ASSERT_TRUE(VuReadMessageHeader(SentMessages()[0].wire.data(), SentMessages()[0].wire.size(), &header));
  // The body starts right after the header, and its first eight bytes are the entity's id. The
  // wire bytes are read before TakeSent, which takes the recorded messages away.
  platform::ByteReader answer(SentMessages()[0].wire.data() + header.headerSize, 8);
  EXPECT_EQ(ReadRecordId(answer), plain->Id());
  const auto sent = TakeSent();
  EXPECT_NE(sent[0].find("type 15, flags 09"), std::string::npos) << sent[0];
}

TEST_F(VuEventsTest, AGetRequestForAllToTheGlobalGroupAnswersWithFullUpdatesAndPointers) {
  // Held here and global: the local session, the game and this entity.
  Insert(kGlobalType);
  Insert(kPlainType);
  auto* theirs = new ProbeEntity(kGlobalType);
  // Global but owned by a third session, so this session is not the one to describe it: the
  // requester gets a pointer of type 13 in place of a full update.
  theirs->SetOwnerIdQuietly(VuSessionId(0x0A000003));
  ASSERT_EQ(vuDatabase->SilentInsert(theirs), 1);
  TakeSent();
  Arrive(AsRemote([&] { return new VuGetRequest(VU_GET_GLOBAL_ENTS, global_); }), kRemoteSession, global_->Id());
  queue_->DispatchMessages(false);
  const auto sent = TakeSent();
  // The local global entities as full updates, the other session's as a pointer to its owner;
  // the remote session's own record is not sent back to it.
  ASSERT_EQ(sent.size(), 4u);
  // Three full updates and one pointer make the four messages; the plain entity adds none because
  // it is not global.
  EXPECT_EQ(std::count_if(sent.begin(), sent.end(), [](auto& l) { return l.find("type 15, flags 09") != l.npos; }), 3);
  EXPECT_TRUE(AnyContains(sent, "type 13, flags 09"));
  for (const auto& line : sent) EXPECT_NE(line.find("to 00000003:0a000002"), std::string::npos) << line;
}

TEST_F(VuEventsTest, AGetRequestForAllFromARequesterThatIsNoTargetIsAnsweredUnreliablyAtABoundedRate) {
  // The request names as its requester an entity held here that is no target; it came from the
  // remote session.
  auto* odd = new ProbeEntity(kPlainType);
  // The entity has an id of the session kind but is a plain entity, so looking up the requester
  // succeeds and still yields nothing that a message can be addressed to.
  odd->SetId(VuSessionId(0x0A0000AA));
  ASSERT_EQ(vuDatabase->SilentInsert(odd), 1);
  Insert(kGlobalType);
  TakeSent();
  auto request = [&] {
    const VU_ID here = vuLocalSession;
    // The message takes its requester from vuLocalSession when it is built, so the variable is
    // changed for the construction alone. It must be restored before the message arrives, or the
    // dispatch would run under the wrong identity.
    vuLocalSession = odd->Id();
    VuMessage* message = new VuGetRequest(VU_GET_GLOBAL_ENTS, global_);
    vuLocalSession = here;
    Arrive(message, kRemoteSession, global_->Id());
    queue_->DispatchMessages(false);
    return TakeSent();
  };
  const VU_TIME start = vuxRealTime;

  // From a session outside our game: nothing.
  EXPECT_TRUE(request().empty());

  remote_->EnterGameQuietly(game_);
  ASSERT_EQ(game_->AddSession(remote_), 1);
  TakeSent();
  vuxRealTime = start + kVuUnaddressedAnswerInterval;
  const auto answers = request();
  EXPECT_EQ(answers.size(), 3u);  // the local session, the game and the global entity
  for (const auto& line : answers) {
    // The answers go to the session that sent the request, not to the requester it names. Flags
    // are 01 here against 09 for answers to a proper target, which is the unreliable sending.
    EXPECT_NE(line.find("type 15, flags 01, to 00000003:0a000002"), std::string::npos) << line;
  }
  // Another such request soon after gets nothing, one after the interval the walk again.
  vuxRealTime = start + 2 * kVuUnaddressedAnswerInterval - 1;
  EXPECT_TRUE(request().empty());
  vuxRealTime = start + 3 * kVuUnaddressedAnswerInterval;
  EXPECT_EQ(request().size(), 3u);
  // The clock is a global, so it is put back for the tests that run afterwards.
  vuxRealTime = start;
}

TEST_F(VuEventsTest, GetRequestsForOneEntity) {
  VuEntity* mine = Insert(kPlainType);
  TakeSent();
  struct Case {
    const char* name;
    VU_ID entity;
    VU_ID destination;
    const char* answer;  // null: none
  } const cases[] = {
      {"held and owned here", mine->Id(), vuLocalSession, "type 15"},
      {"not held, asked of this session", VU_ID{99999, kLocalAddress}, vuLocalSession, "error 1"},
      {"not held, asked of the game", VU_ID{99999, kLocalAddress}, VU_ID{}, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // An empty destination in the table stands for the game. The last two rows ask for the same
    // missing entity and differ just in this: asked directly, the session reports error 1; asked
    // through the game, it stays silent.
    const VU_ID destination = c.destination == VU_ID{} ? game_->Id() : c.destination;
    Arrive(AsRemote([&] { return new VuGetRequest(c.entity, nullptr); }), kRemoteSession, destination);
    queue_->DispatchMessages(false);
    const auto sent = TakeSent();
    if (c.answer == nullptr) {
      EXPECT_TRUE(sent.empty());
    } else {
      ASSERT_EQ(sent.size(), 1u);
      EXPECT_NE(sent[0].find(c.answer), std::string::npos) << sent[0];
    }
  }
  // Met by a flush, a request is answered with error 6.
  Arrive(AsRemote([&] { return new VuGetRequest(mine->Id(), nullptr); }), kRemoteSession);
  // The entity is held and owned here, so the error comes from the flush alone: a request met
  // while flushing is refused, not served.
  queue_->DispatchMessages(true);
  const auto sent = TakeSent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_NE(sent[0].find("error 6"), std::string::npos) << sent[0];
}

TEST_F(VuEventsTest, OwnershipRequestsReachTheEntityOrAreAnsweredWithNoSuchEntity) {
  VuEntity* mine = Insert(kPlainType);
  TakeSent();
  // The entity is of a transferable type and the sender asks for itself, so the pull is granted
  // during the dispatch and announced with one message.
  ArriveAndDispatch(AsRemote([&] { return new VuPullRequest(mine->Id(), nullptr); }));
  EXPECT_EQ(mine->OwnerId(), kRemoteSession);  // handed over
  const auto sent = TakeSent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_NE(sent[0].find("type 12"), std::string::npos);

  // The id names this machine as creator, but no such entity is held. Addressed to this session,
  // the request must still get an answer; the same request sent to the game below gets none.
  ArriveAndDispatch(AsRemote([&] { return new VuPushRequest(VU_ID{88888, kLocalAddress}, nullptr); }));
  const auto answer = TakeSent();
  ASSERT_EQ(answer.size(), 1u);
  EXPECT_NE(answer[0].find("error 1"), std::string::npos) << answer[0];

  // A request addressed elsewhere is not this session's to answer.
  Arrive(AsRemote([&] { return new VuPushRequest(VU_ID{88888, kLocalAddress}, nullptr); }), kRemoteSession,
         game_->Id());
  queue_->DispatchMessages(false);
  EXPECT_TRUE(TakeSent().empty());
}

TEST_F(VuEventsTest, DeletesAreTakenFromTheOwnerOnly) {
  ProbeEntity* theirs = RemoteEntity(kPlainType);
  ProbeEntity* third = new ProbeEntity(kPlainType);
  third->SetOwnerIdQuietly(VuSessionId(0x0A000003));
  ASSERT_EQ(vuDatabase->SilentInsert(third), 1);
  VuEntity* mine = Insert(kPlainType);

  // ArriveAndDispatch delivers as the remote session, whichever entity the event names, so the
  // sender is wrong for the first two deletes and right for the third.
  ArriveAndDispatch(new VuDeleteEvent(third, false));  // the remote session does not own it
  EXPECT_EQ(vuDatabase->Find(third->Id()), third);
  ArriveAndDispatch(new VuDeleteEvent(mine, false));
  EXPECT_EQ(vuDatabase->Find(mine->Id()), mine);
  ArriveAndDispatch(new VuDeleteEvent(theirs, false));
  EXPECT_EQ(vuDatabase->Find(theirs->Id()), nullptr);
  // The entity is out of the database but its object is still read here, so no garbage collection
  // may run before these checks. It was told of its own deletion exactly once.
  EXPECT_EQ(theirs->events, 1);
  EXPECT_EQ(theirs->lastEventType, VU_DELETE_EVENT);
}

TEST_F(VuEventsTest, TransfersAreTakenFromTheOwnerOrANewOwnerTakingWhatIsTransferable) {
  ProbeEntity* third = new ProbeEntity(kPlainType);  // transferable
  third->SetOwnerIdQuietly(VuSessionId(0x0A000003));
  ASSERT_EQ(vuDatabase->SilentInsert(third), 1);
  ProbeEntity* fixed = new ProbeEntity(kGlobalType);  // not transferable
  fixed->SetOwnerIdQuietly(VuSessionId(0x0A000003));
  ASSERT_EQ(vuDatabase->SilentInsert(fixed), 1);
  ProbeEntity* theirs = RemoteEntity(kGlobalType);

  struct Case {
    const char* name;
    VuEntity* entity;
    VU_ID claimedOwner;
    VU_ID sender;
    VU_ID expectedOwner;
  } const cases[] = {
      {"the remote session takes a transferable entity", third, kRemoteSession, kRemoteSession, kRemoteSession},
      {"it cannot take one that is not transferable", fixed, kRemoteSession, kRemoteSession,
       VuSessionId(0x0A000003)},
      {"nor give away what it does not own", fixed, VuSessionId(0x0A000004), kRemoteSession,
       VuSessionId(0x0A000003)},
      {"an unknown session cannot take anything", third, VuSessionId(0x0A000009), VuSessionId(0x0A000009),
       kRemoteSession},
      {"the owner gives its entity away", theirs, VuSessionId(0x0A000003), kRemoteSession, VuSessionId(0x0A000003)},
  };
  // The rows build on each other and must stay in order: the first moves the transferable entity
  // to the remote session, and the fourth expects it to be there still.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The event takes the new owner from the entity it is built on, so a foreign copy with the
    // same id and the claimed owner stands in for what the sender would hold.
    VuEntity* claim = ForeignEntity(c.entity->Type(), c.entity->Id(), c.claimedOwner);
    Arrive(new VuTransferEvent(claim, nullptr), c.sender);
    queue_->DispatchMessages(false);
    EXPECT_EQ(c.entity->OwnerId(), c.expectedOwner);
  }
}

TEST_F(VuEventsTest, PushesPullsAndGameUpdatesComeOnlyFromThoseWhoMayGiveThem) {
  // The third session is inserted as a real entity here, because its pushes and pulls count only
  // when it is a known session.
  auto* third = new TestSession(0x0A000003, 0xFFFFFFFF);
  ASSERT_EQ(vuDatabase->SilentInsert(third), 1);
  ProbeEntity* thirds = new ProbeEntity(kPlainType);  // transferable, domain 3
  thirds->SetOwnerIdQuietly(third->Id());
  ASSERT_EQ(vuDatabase->SilentInsert(thirds), 1);
  const auto from = [&](VuTargetEntity* session, auto build) {
    const VU_ID here = vuLocalSession;
    // Makes the session both the builder and the sender of the message, so the requester named
    // inside matches where it came from. The pull that must fail below breaks exactly this match.
    vuLocalSession = session->Id();
    VuMessage* message = build();
    vuLocalSession = here;
    Arrive(message, session->Id());
    queue_->DispatchMessages(false);
  };

  // A push: take this entity. Only its owner (or the game's host) gives it away.
  from(remote_, [&] { return new VuPushRequest(thirds->Id(), local_); });
  EXPECT_EQ(thirds->OwnerId(), third->Id());
  from(third, [&] { return new VuPushRequest(thirds->Id(), local_); });
  EXPECT_EQ(thirds->OwnerId(), vuLocalSession);

  // A pull: give it to me. A session asks only for itself.
  VuEntity* mine = Insert(kPlainType);
  // The message asks on behalf of the remote session but arrives from the third one, so the entity
  // stays here. The next pull, asked and sent by the third session, succeeds.
  Arrive(AsRemote([&] { return new VuPullRequest(mine->Id(), local_); }), third->Id());
  queue_->DispatchMessages(false);
  EXPECT_EQ(mine->OwnerId(), vuLocalSession);
  from(third, [&] { return new VuPullRequest(mine->Id(), local_); });
  EXPECT_EQ(mine->OwnerId(), third->Id());

  // A game held here is updated by its owner only. The remote session made this one and the
  // third hosts it now: the remote's record claiming it back changes nothing.
  struct GameCopy : VuGameEntity {
    // Two objects with the same game id are needed, one held here and one claimed by the remote
    // session, so the constructor sets id and owner itself.
    GameCopy(VU_ID id, VU_ID owner) : VuGameEntity(0, "Dawn") {
      SetId(id);
      SetOwnerIdQuietly(owner);
    }
  };
  // The remote machine is the creator, which lets an arriving copy win for an ordinary entity. For
  // a game the current owner counts instead, so the same situation must leave the held one alone.
  const VU_ID dawn{73000, kRemoteAddress};
  auto* held = new GameCopy(dawn, third->Id());
  ASSERT_EQ(vuDatabase->SilentInsert(held), 1);
  TakeSent();
  VuScopedReference claim(new GameCopy(dawn, kRemoteSession));
  ArriveAndDispatch(new VuFullUpdateEvent(claim.Get(), global_));
  EXPECT_EQ(held->OwnerId(), third->Id());
  EXPECT_EQ(vuDatabase->Find(dawn), held);
  EXPECT_TRUE(TakeSent().empty());
}

TEST_F(VuEventsTest, TheGameDecidesWhichMachinesMessagesAreBuilt) {
  struct Admission {
    static bool Lobby(uint32_t, uint8_t type) { return type == VU_BROADCAST_GLOBAL_EVENT; }
  };
  VuxGameHooks hooks;
  // This hook is asked by message type before anything is built. It admits the lobby broadcast
  // alone, so the full update is turned away with 0 and the broadcast gives 1.
  hooks.admitsMessage = &Admission::Lobby;
  hooks.lobbyEvent = [](VuBroadcastGlobalEvent*) { return 1; };
  hooks.addDanglingSession = [](uint32_t, uint32_t, bool) -> VuSessionEntity* { return nullptr; };
  SetVuxGameHooks(hooks);
  const auto arrive = [&](VuMessage* message) {
    Held held(message);
    // Three bytes beyond the body leave room for the header. The message then goes through the
    // real encoding and header parsing, so the hook sees the type as read from the wire.
    std::vector<VU_BYTE> wire(static_cast<size_t>(message->Size()) + 3);
    const int length = VuEncodeMessage(message, wire.data(), wire.size());
    VuMessageHeader header;
    EXPECT_TRUE(VuReadMessageHeader(wire.data(), static_cast<size_t>(length), &header));
    return VuCreateReceivedMessage(vuLocalSession, header.type, kRemoteSession, wire.data() + header.headerSize,
                                   header.length, 0);
  };
  const VU_ID id{72000, kRemoteAddress};
  EXPECT_EQ(arrive(new VuFullUpdateEvent(ForeignEntity(kPlainType, id, kRemoteSession), game_)), 0);
  EXPECT_EQ(arrive(new VuBroadcastGlobalEvent(remote_, global_)), 1);
  queue_->DispatchMessages(false);
  EXPECT_EQ(vuDatabase->Find(id), nullptr);
  // The hooks are global and would otherwise stay in force for later tests, which rely on full
  // updates being admitted.
  SetVuxGameHooks({});
}

TEST_F(VuEventsTest, ALobbyEventFromAMachineThatIsNoSessionHereMakesItADanglingSession) {
  struct Call {
    uint32_t id, sender;
    bool forward;
  };
  // The hooks are plain function pointers, so their lambdas cannot capture locals and must record
  // into statics. Statics outlive one run of the test, hence the clearing below.
  static std::vector<Call> calls;
  static std::vector<uint32_t> handled;
  calls.clear();
  handled.clear();
  VuxGameHooks hooks;
  hooks.addDanglingSession = [](uint32_t id, uint32_t sender, bool forward) -> VuSessionEntity* {
    calls.push_back({id, sender, forward});
    return nullptr;
  };
  hooks.lobbyEvent = [](VuBroadcastGlobalEvent* event) {
    handled.push_back(event->SubType());
    return 7;
  };
  SetVuxGameHooks(hooks);
  const auto lobby = [&](VU_ID about, uint32_t kind, VU_ID sender) {
    // The entity in the event says whom the message is about, and the sender is given separately.
    // When the two differ, as in the relayed case, the hook is called with forward set.
    auto* event = new VuBroadcastGlobalEvent(ForeignEntity(kPlainType, about, about), global_);
    event->SetSubType(kind);
    Arrive(event, sender);
    queue_->DispatchMessages(false);
  };
  lobby(VuSessionId(0x0A000009), VU_SERVER_IP_ADDRESS, VuSessionId(0x0A000009));
  lobby(VU_ID{0xFFFFFFFFu, 0x0A000010}, VU_REQUEST_CONNECTION_DETAILS, VuSessionId(0x0A000011));  // relayed
  lobby(VuSessionId(0x0A000012), VU_SERVER_BROADCAST, VuSessionId(0x0A000012));
  lobby(VuSessionId(0x0A000013), VU_LAN_QUERY, VuSessionId(0x0A000013));
  lobby(VuSessionId(0x0A000014), VU_CLIENT_DISCONNECT, VuSessionId(0x0A000014));
  lobby(remote_->Id(), VU_SERVER_IP_ADDRESS, remote_->Id());  // a known session
  lobby(VU_ID{70100, 0x0A000015}, VU_NO_CONNECTION_MESSAGE, VuSessionId(0x0A000015));  // no session
  // Two of the seven events ask for a dangling session. The others are of kinds that do not, are
  // about a session already known, or carry an id that is not a session's.
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].id, 0x0A000009u);
  EXPECT_EQ(calls[0].sender, 0x0A000009u);
  EXPECT_FALSE(calls[0].forward);
  EXPECT_EQ(calls[1].id, 0x0A000010u);
  EXPECT_EQ(calls[1].sender, 0x0A000011u);
  EXPECT_TRUE(calls[1].forward);
  // All seven still reach the lobby hook in order of arrival, whether or not a dangling session
  // was requested.
  EXPECT_EQ(handled, (std::vector<uint32_t>{5, 1, 7, 8, 11, 5, 0}));
  SetVuxGameHooks({});
}

TEST_F(VuEventsTest, CreatesAreTakenFromTheOwnerWhenItIsAKnownSession) {
  struct Case {
    const char* name;
    VU_ID id;
    VU_ID owner;
    VU_ID sender;
    bool created;
  } const cases[] = {
      {"from its owner", VU_ID{71000, kRemoteAddress}, kRemoteSession, kRemoteSession, true},
      {"for another owner", VU_ID{71001, kRemoteAddress}, VuSessionId(0x0A000003), kRemoteSession, false},
      {"claiming to be this session's", VU_ID{71002, kLocalAddress}, vuLocalSession, kRemoteSession, false},
      {"from an unknown session", VU_ID{71003, 0x0A000009}, VuSessionId(0x0A000009), VuSessionId(0x0A000009),
       false},
  };
  // A create is accepted when sender and owner are the same and that session is known. Each
  // refused row breaks one of these: the owner is a third session, the owner is this session, or
  // the sender is unknown.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Arrive(new VuCreateEvent(ForeignEntity(kPlainType, c.id, c.owner), game_), c.sender);
    queue_->DispatchMessages(false);
    EXPECT_EQ(vuDatabase->Find(c.id) != nullptr, c.created);
  }
  // A record under another id than the message's is not taken either.
  const Bytes body = [&] {
    auto* event = new VuCreateEvent(ForeignEntity(kPlainType, VU_ID{71004, kRemoteAddress}, kRemoteSession), game_);
    Held held(event);
    Bytes bytes(static_cast<size_t>(event->Size()));
    platform::ByteWriter out(bytes.data(), bytes.size());
    event->Write(out);
    // The record behind the head still says 71004, so the two ids now disagree and the message is
    // dropped. Sender and owner are valid, which leaves the mismatch as the sole reason.
    bytes[4] = 0x11;  // the head's entity number
    return bytes;
  }();
  PostVuMessage(VuBuildReceivedMessage(VU_CREATE_EVENT, kRemoteSession, vuLocalSession, body.data(), body.size()));
  queue_->DispatchMessages(false);
  EXPECT_EQ(vuDatabase->Find(VU_ID{71004, kRemoteAddress}), nullptr);
}

TEST_F(VuEventsTest, AnUnbuildableRecordIsDroppedAndReported) {
  auto* event = new VuCreateEvent(ForeignEntity(kPlainType, VU_ID{72000, kRemoteAddress}, kRemoteSession), game_);
  Held held(event);
  Bytes body(static_cast<size_t>(event->Size()));
  platform::ByteWriter out(body.data(), body.size());
  event->Write(out);
  body[12] = 0x50;  // entity type 80: neither the library's nor the game's
  auto* received = VuBuildReceivedMessage(VU_CREATE_EVENT, kRemoteSession, vuLocalSession, body.data(), body.size());
  Held heldReceived(received);
  ASSERT_NE(received, nullptr);
  TakeTrace();
  // Process is called directly, not through the queue, so its result can be checked: -1 tells the
  // caller that the record could not be turned into an entity.
  EXPECT_EQ(received->Process(false), -1);
  const auto trace = TakeTrace();
  EXPECT_NE(std::find(trace.begin(), trace.end(), "ReportDroppedEntity"), trace.end());
  EXPECT_EQ(vuDatabase->Find(VU_ID{72000, kRemoteAddress}), nullptr);
}

TEST_F(VuEventsTest, ReleaseEventParksAnEntityCreatedHere) {
  VuEntity* mine = Insert(kPlainType);
  // Keeps the entity alive after it leaves the database, so the pointer can still be used in the
  // checks.
  VuScopedReference hold(mine);
  auto* release = new VuReleaseEvent(mine);
  PostVuMessage(release);
  // Nothing has been dispatched yet: posting the event is enough to move the entity to the
  // anti-database and clear its owner. The dispatch at the end just empties the queue.
  EXPECT_EQ(vuDatabase->Find(mine->Id()), nullptr);
  EXPECT_EQ(vuAntiDB->Find(mine->Id()), mine);
  EXPECT_EQ(mine->OwnerId(), vuNullId);
  queue_->DispatchMessages(false);
}

TEST_F(VuEventsTest, TimerEventPostsItsMessageAndTellsItsEntity) {
  // With no queue in place a posted message is processed inside PostVuMessage, so the timer event
  // and the message it carries have both run when the call returns.
  queue_.reset();
  ProbeEntity* entity = RemoteEntity(kPlainType);
  PostVuMessage(new VuTimerEvent(entity, 0, 3, new ProbeMessage(4, local_, false)));  // no queue: at once
  EXPECT_EQ(ProbeMessage::Log(), (std::vector<ProbeMessage::Processed>{{4, true}}));
  EXPECT_EQ(entity->events, 1);
  EXPECT_EQ(entity->lastEventType, VU_TIMER_EVENT);
}

TEST_F(VuEventsTest, ShutdownRunsOnceAndItsEndEmptiesTheAntiDatabase) {
  VuEntity* plain = Insert(kPlainType);
  const VU_ID id = plain->Id();
  auto* shutdown = new VuShutdownEvent(false);
  // This extra reference keeps the event alive across both Process calls. Giving it up destroys
  // the event, and that is the step that empties the anti-database.
  shutdown->Ref();
  EXPECT_EQ(shutdown->Process(false), 1);
  EXPECT_EQ(vuDatabase->Find(id), nullptr);
  EXPECT_NE(vuAntiDB->Find(id), nullptr);
  // The second call returns 0 and does nothing, so a shutdown met twice does not repeat the
  // removal.
  EXPECT_EQ(shutdown->Process(false), 0);
  shutdown->Unref();
  EXPECT_EQ(vuAntiDB->Find(id), nullptr);
  EXPECT_EQ(vuDatabase->Find(global_->Id()), global_);  // global entities stay
}

TEST_F(VuEventsTest, TimingMessageGivesTheSessionItsLatencyAndClockOffset) {
  vuxRealTime = 10000;
  vuxGameTime = 50000;
  auto* timing = new VuTimingMessage(kRemoteSession, remote_);
  // Sent at 9000 and back at 10000 gives a round trip of 1000 and a latency of 500. Half a trip
  // before 50000 the local game clock stood at 49500 while theirs read 49400, so the offset is
  // 100.
  timing->SetTimes(9000, 49000, 49400);  // round trip 1000 ms; their clock 100 ms behind
  Arrive(timing, kRemoteSession);
  // Checked before the dispatch: the timing is taken when the message arrives, so time spent
  // waiting in the queue does not add to the measured latency.
  EXPECT_EQ(remote_->Latency(), 500u);
  EXPECT_EQ(remote_->ClockOffset(), 100);
  queue_->DispatchMessages(false);
  vuxRealTime = 0;
  vuxGameTime = 0;
}

TEST_F(VuEventsTest, PositionUpdatesMoveTheEntity) {
  ProbeEntity* theirs = RemoteEntity(kPlainType);
  VuEntity* copy = ForeignEntity(kPlainType, theirs->Id(), kRemoteSession);
  copy->SetPosition(10.0, 20.0, -30.0);
  copy->SetYPR(0.5f, 0.25f, -0.5f);
  ArriveAndDispatch(new VuPositionUpdateEvent(copy, game_));
  EXPECT_EQ(theirs->XPos(), 10.0);
  EXPECT_EQ(theirs->ZPos(), -30.0);
  // Angles are compared with a tolerance because they lose some precision on the wire, while these
  // positions come through exactly.
  EXPECT_NEAR(theirs->Yaw(), 0.5f, 1e-4f);
  // A 32-bit float near this size moves in steps of 8 and would give 123456792, so the exact value
  // proves that x travels in 64 bits.
  copy->SetPosition(123456789.5, -0.25, -1.0);
  ArriveAndDispatch(new VuDoublePositionUpdateEvent(copy, game_));
  EXPECT_EQ(theirs->XPos(), 123456789.5);  // 64-bit x and y
  EXPECT_EQ(theirs->YPos(), -0.25);
}

TEST_F(VuEventsTest, EveryProcessCountsItsType) {
  // The counters are global and earlier tests have raised them, so the count of 1 below holds only
  // after a reset.
  VuResetMessageStatistics();
  auto* unknown = new VuUnknownMessage;
  Held held(unknown);
  // A message type with nothing to do returns 0 but is still counted.
  EXPECT_EQ(unknown->Process(false), 0);
  EXPECT_EQ(VuMessageCount(VU_UNKNOWN_MESSAGE), 1u);
  EXPECT_STREQ(VuMessageCounterName(VU_DOUBLE_POSITION_UPDATE_EVENT), "dVuPositionUpdateEvnt");
  // Several types may share one counter, so the name belongs to the counter: a manage event is
  // counted under the create event's name, and a reserved type has no name at all.
  EXPECT_STREQ(VuMessageCounterName(VU_MANAGE_EVENT), "VuCreateEvnt");
  EXPECT_EQ(VuMessageCounterName(VU_RESERVED_UPDATE_EVENT), nullptr);
}

}  // namespace
