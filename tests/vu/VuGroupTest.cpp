// Groups and games: membership limits, the ownership distribution, the player pool, and what a
// game leaving the database does to its members.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "VuTestLibrary.h"
#include "vu/core/VuEvents.h"
#include "vu/core/VuGroupEntity.h"
#include "vu/core/VuIterator.h"
#include "vu/core/VuLinkedList.h"
#include "vu/core/VuSessionEntity.h"

namespace {

// Drives group and game code directly in one process: sessions and entities enter the database
// silently, Enter makes sessions members, and a test then calls Distribute or dispatches a session
// event and checks who owns each entity. Distribute decides for the local session alone, so the
// result depends on the globals vuLocalSessionEntity and vuLocalSession. SeeAs switches them to
// play another member, and TearDown puts them back.
class VuGroupTest : public VuPostingTest {
 protected:
  void SetUp() override {
    VuPostingTest::SetUp();
    // The local session starts in no game, so each test decides when, or whether, it becomes a
    // member.
    local_->EnterGameQuietly(nullptr);
    pool_ = new VuPlayerPoolGroup(0);
    // Members of a game that leaves the database are expected to end up in the pool this global
    // points at.
    vuPlayerpoolGroup = pool_;
    ASSERT_EQ(vuDatabase->SilentInsert(pool_), 1);
    game_->SetOwnerId(remote_->Id());
  }
  // The globals are restored before the base class tears down, because a failed ASSERT in a loop
  // that uses SeeAs returns at once and leaves another session as the local one.
  void TearDown() override {
    vuLocalSessionEntity = local_;
    vuLocalSession = local_->Id();
    vuPlayerpoolGroup = nullptr;
    VuPostingTest::TearDown();
  }

  TestSession* NewSession(uint32_t address, uint32_t mask = 0xFFFFFFFF, uint8_t load = 1) {
    auto* session = new TestSession(address, mask);
    session->SetLoad(load);
    EXPECT_EQ(vuDatabase->SilentInsert(session), 1);
    return session;
  }
  // Puts the session into the game as its own join would.
  static void Enter(VuGameEntity* game, VuSessionEntity* session) {
    // Both sides of the membership are set: the session's own game and the game's member list. The
    // cast requires every session passed here to be a TestSession.
    static_cast<TestSession*>(session)->EnterGameQuietly(game);
    game->AddSession(session);
  }
  // The caller picks the number because Distribute chooses the new owner by it. The owner is set
  // quietly and before the insertion, so the entity is never in the database under another owner.
  ProbeEntity* Owned(uint32_t number, VU_ID owner, uint16_t type = kPlainType) {
    auto* entity = new ProbeEntity(type);
    entity->SetId(VU_ID{number, 0x0C000000});
    entity->SetOwnerIdQuietly(owner);
    EXPECT_EQ(vuDatabase->SilentInsert(entity), 1);
    return entity;
  }
  // Both globals must name the same session, so they are switched together.
  void SeeAs(VuSessionEntity* session) {
    vuLocalSessionEntity = session;
    vuLocalSession = session->Id();
  }

  VuPlayerPoolGroup* pool_ = nullptr;
};

TEST_F(VuGroupTest, AFullGroupRefusesAndAMemberIsNotAddedTwice) {
  auto* group = new VuGroupEntity(VU_GROUP_ENTITY_TYPE, "six");
  ASSERT_EQ(vuDatabase->SilentInsert(group), 1);
  EXPECT_EQ(group->MaxSessions(), 6);
  std::vector<TestSession*> sessions;
  for (uint32_t i = 0; i < 7; ++i) sessions.push_back(NewSession(0x0A000010 + i));
  for (int i = 0; i < 6; ++i) {
    sessions[i]->AddGroup(group->Id());
    EXPECT_EQ(group->AddSession(sessions[i]), 1);
  }
  EXPECT_EQ(group->AddSession(sessions[0]), -1);  // full: refused before anything else
  // With room again, the call gets past the limit and reaches the duplicate check: 0 means already
  // a member, and the count stays at 6 until the seventh session joins.
  group->SetMaxSessions(8);
  EXPECT_EQ(group->AddSession(sessions[0]), 0);
  sessions[6]->AddGroup(group->Id());
  EXPECT_EQ(group->AddSession(sessions[6]), 1);
  EXPECT_EQ(group->SessionCount(), 7);
  EXPECT_TRUE(group->HasTarget(sessions[3]->Id()));
  EXPECT_FALSE(group->HasTarget(remote_->Id()));
  EXPECT_TRUE(group->InTarget(vuGlobalGroupId));
  // No session here has this id: the global group accepts it without a member to match.
  EXPECT_TRUE(global_->HasTarget(VU_ID{1234, 5678}));
}

TEST_F(VuGroupTest, TwoMembersOfLoadOneSplitEvenAndOddNumbers) {
  Enter(game_, local_);
  Enter(game_, remote_);
  std::vector<ProbeEntity*> entities;
  for (uint32_t number = 70000; number < 70010; ++number) entities.push_back(Owned(number, remote_->Id()));
  // Two loads of 1 make a total of 2, so 70001 % 2 = 1 lies outside the local slice and the entity
  // stays with the remote session.
  EXPECT_EQ(game_->Distribute(nullptr), 1);
  for (ProbeEntity* entity : entities) {
    // The local session comes first in id order: its slice is [0, 0].
    EXPECT_EQ(entity->IsLocal(), entity->Id().num % 2 == 0) << entity->Id().num;
  }
}

TEST_F(VuGroupTest, AnEntityFollowsItsAssociatedEntity) {
  Enter(game_, local_);
  Enter(game_, remote_);
  ProbeEntity* leader = Owned(70000, remote_->Id());  // even: the local session's
  // Its own odd number would leave it with the remote session; the leader's even number is used
  // instead.
  ProbeEntity* follower = Owned(70001, remote_->Id());
  follower->SetAssociation(leader->Id());
  ProbeEntity* alone = Owned(70003, remote_->Id());
  alone->SetAssociation(VU_ID{99999, 9});  // not held: its own number counts
  game_->Distribute(nullptr);
  EXPECT_TRUE(leader->IsLocal());
  EXPECT_TRUE(follower->IsLocal());
  EXPECT_FALSE(alone->IsLocal());
}

TEST_F(VuGroupTest, OnlyTransferableEntitiesOfTheLocalDomainsMove) {
  local_->SetDomainMaskQuietly(1u << 3);
  Enter(game_, local_);
  Enter(game_, remote_);
  // All three numbers are even, so the split alone would give every one to the local session; only
  // the type or the domain can hold one back.
  ProbeEntity* plain = Owned(70000, remote_->Id());                 // domain 3, transferable
  ProbeEntity* global = Owned(70002, remote_->Id(), kGlobalType);   // not transferable
  ProbeEntity* otherDomain = Owned(70004, remote_->Id(), kRadiusType);  // domain 0
  game_->Distribute(nullptr);
  EXPECT_TRUE(plain->IsLocal());
  EXPECT_FALSE(global->IsLocal());
  EXPECT_FALSE(otherDomain->IsLocal());
}

TEST_F(VuGroupTest, WithoutACountedDomainNothingMoves) {
  local_->SetDomainMaskQuietly(0);
  remote_->SetDomainMaskQuietly(0);
  Enter(game_, local_);
  Enter(game_, remote_);
  // An even number, which the local session would take if a domain counted.
  ProbeEntity* entity = Owned(70000, remote_->Id());
  EXPECT_EQ(game_->Distribute(nullptr), 0);
  EXPECT_FALSE(entity->IsLocal());
}

TEST_F(VuGroupTest, EveryMemberComputesTheSameSplitWhateverTheOrderOfArrival) {
  // 10.0.0.1 and 11.0.0.1 share their 32-bit key: their order comes from the whole id.
  TestSession* tied = NewSession(0x0B000001, 0xFFFFFFFF, 1);
  remote_->SetLoad(2);
  // It is a member of each game below while Distribute runs, yet gets no slice: the other loads, 1
  // + 2 + 1, make the total of 4.
  TestSession* departing = NewSession(0x0A000009);
  std::vector<VuSessionEntity*> members = {local_, remote_, tied};
  std::vector<ProbeEntity*> entities;
  for (uint32_t number = 70000; number < 70040; ++number) entities.push_back(Owned(number, departing->Id()));

  std::vector<VuSessionEntity*> arrival = {local_, remote_, tied, departing};
  // next_permutation reaches every order only when it starts from the sorted one. The sort is by
  // pointer, so the sequence may differ between runs, but all 4! = 24 orders occur.
  std::sort(arrival.begin(), arrival.end());
  std::map<uint32_t, VuSessionEntity*> firstSplit;
  int orders = 0;
  do {
    SCOPED_TRACE(++orders);
    auto* game = new VuGameEntity(9, "split");
    ASSERT_EQ(vuDatabase->SilentInsert(game), 1);
    for (VuSessionEntity* session : arrival) Enter(game, session);
    std::map<uint32_t, VuSessionEntity*> split;
    for (VuSessionEntity* member : members) {
      SeeAs(member);
      // The previous member's pass has changed some owners. Without this reset the next member
      // would not start from the same state, and overlapping slices could go unnoticed.
      for (ProbeEntity* entity : entities) entity->SetOwnerIdQuietly(departing->Id());
      ASSERT_EQ(game->Distribute(departing), 1);
      for (ProbeEntity* entity : entities) {
        if (entity->OwnerId() != member->Id()) continue;
        EXPECT_EQ(split.count(entity->Id().num), 0u) << "taken twice: " << entity->Id().num;
        split[entity->Id().num] = member;
      }
    }
    SeeAs(local_);
    EXPECT_EQ(split.size(), entities.size());  // each taken exactly once
    if (firstSplit.empty()) firstSplit = split;
    EXPECT_EQ(split, firstSplit);
    // The sessions let go of this game before it is removed, so the next order starts with
    // sessions that are in none.
    for (VuSessionEntity* session : arrival) static_cast<TestSession*>(session)->EnterGameQuietly(nullptr);
    vuDatabase->RemoveWithoutEvent(game);
  } while (std::next_permutation(arrival.begin(), arrival.end()));
  EXPECT_EQ(orders, 24);
  // Slices in id order: 10.0.0.1 [0, 0], 11.0.0.1 [1, 1], 10.0.0.2 (load 2) [2, 3].
  EXPECT_EQ(firstSplit[70000], local_);
  EXPECT_EQ(firstSplit[70001], tied);
  // Load 2 makes this slice two wide: 70002 % 4 = 2 and 70003 % 4 = 3 both fall into it.
  EXPECT_EQ(firstSplit[70002], remote_);
  EXPECT_EQ(firstSplit[70003], remote_);
}

TEST_F(VuGroupTest, AGameTheLocalSessionIsNotInDropsTheDepartedSessionsEntities) {
  Enter(game_, remote_);
  Enter(game_, NewSession(0x0A000003));
  ProbeEntity* plain = Owned(70000, remote_->Id());
  ProbeEntity* global = Owned(70001, remote_->Id(), kGlobalType);
  // With no departing session named, a game the local session is outside of has nothing to split
  // and answers -1.
  EXPECT_EQ(game_->Distribute(nullptr), -1);
  EXPECT_EQ(game_->Distribute(remote_), 1);
  EXPECT_EQ(vuDatabase->Find(plain->Id()), nullptr);   // transferable and not global
  EXPECT_EQ(vuDatabase->Find(global->Id()), global);  // stays while its owner is known
}

TEST_F(VuGroupTest, LeavingThePlayerPoolDropsWhatIsNotPersistent) {
  Enter(pool_, remote_);
  ProbeEntity* plain = Owned(70000, remote_->Id());
  ProbeEntity* kept = Owned(70001, remote_->Id(), kBigDomainType);  // persistent
  ProbeEntity* global = Owned(70002, remote_->Id(), kGlobalType);
  EXPECT_EQ(pool_->Distribute(remote_), 1);
  EXPECT_EQ(vuDatabase->Find(plain->Id()), nullptr);
  EXPECT_EQ(vuDatabase->Find(kept->Id()), kept);
  EXPECT_EQ(vuDatabase->Find(global->Id()), global);
  vuDatabase->RemoveWithoutEvent(remote_);  // once gone, its global entities go too
  EXPECT_EQ(pool_->Distribute(remote_), 1);
  EXPECT_EQ(vuDatabase->Find(global->Id()), nullptr);
  EXPECT_EQ(vuDatabase->Find(kept->Id()), kept);
}

TEST_F(VuGroupTest, AGameLeavingTheDatabaseSendsItsMembersToThePoolInOrder) {
  TestSession* other = NewSession(0x0A000003);
  // The highest address of the three puts it last in id order; placed earlier, it would end the
  // walk before the members behind it had moved.
  TestSession* moved = NewSession(0x0A000004);
  Enter(game_, remote_);
  Enter(game_, other);
  Enter(game_, moved);
  moved->SetGameIdQuietly(VU_ID{4242, 4242});  // already on its way elsewhere: the walk stops there
  // Only the session's own game id has changed, so the game still lists it as a member.
  EXPECT_EQ(game_->Members(), (std::vector<VuSessionEntity*>{remote_, other, moved}));
  vuDatabase->Remove(game_);
  EXPECT_EQ(remote_->Game(), pool_);
  EXPECT_EQ(other->Game(), pool_);
  EXPECT_EQ(pool_->Members(), (std::vector<VuSessionEntity*>{remote_, other}));
  EXPECT_FALSE(pool_->IsMember(moved));
}

TEST_F(VuGroupTest, GroupsTakeNamesAndRedistributeOnTheirSessionEvents) {
  Enter(game_, local_);
  Enter(game_, remote_);
  ProbeEntity* entity = Owned(70000, remote_->Id());
  ArriveAndDispatch(AsRemote([&] {
    game_->SetName("renamed");  // owned by the remote session: nothing is sent from here
    return new VuSessionEvent(game_, VU_SESSION_CHANGE_NAME, vuNullId, global_);
  }));
  EXPECT_EQ(game_->GameName(), "renamed");
  // The game name and the group name are kept apart: the renaming leaves this one alone.
  EXPECT_EQ(game_->GroupName(), "Vu2 Game");
  // Dispatching this event has to run the split by itself, as the test never calls Distribute;
  // 70000 is even and so falls to the local session.
  ArriveAndDispatch(AsRemote([&] { return new VuSessionEvent(game_, VU_SESSION_DISTRIBUTE_ENTITIES, vuNullId, game_); }));
  EXPECT_TRUE(entity->IsLocal());
}

TEST_F(VuGroupTest, TheSessionsIteratorWalksAGameInIdOrder) {
  TestSession* third = NewSession(0x09000001);
  Enter(game_, remote_);
  Enter(game_, third);
  Enter(game_, local_);
  std::vector<VuEntity*> walked;
  VuSessionsIterator walk(game_);
  for (VuEntity* session = walk.GetFirst(); session != nullptr; session = walk.GetNext()) walked.push_back(session);
  EXPECT_EQ(walked, (std::vector<VuEntity*>{third, local_, remote_}));
  VuSessionsIterator localGame;  // without a game: the local session's
  EXPECT_EQ(localGame.GetFirst(), third);
}

TEST_F(VuGroupTest, TheGlobalGroupHoldsEverySessionAndThePoolItsWaitingOnes) {
  EXPECT_TRUE(global_->IsMember(local_));
  EXPECT_TRUE(global_->IsMember(remote_));
  EXPECT_EQ(global_->Id(), vuGlobalGroupId);
  EXPECT_EQ(global_->MaxSessions(), 1024);
  EXPECT_EQ(pool_->Id(), vuPlayerPoolId);
  EXPECT_EQ(pool_->MaxSessions(), 255);
  EXPECT_EQ(pool_->GameName(), "Player Pool");
  EXPECT_EQ(pool_->OwnerId(), vuNullId);
  EXPECT_TRUE(pool_->IsPrivate());
  // Unlike Enter, nothing here calls AddSession: JoinGame itself has to bring the session into the
  // pool's member list.
  local_->JoinGame(pool_);
  EXPECT_TRUE(pool_->IsMember(local_));
}

}  // namespace
