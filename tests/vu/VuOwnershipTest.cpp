/*
 * Checks who may take or give ownership of an entity, what gets posted when it moves or is
 * refused, and how an entity changes its id. Requests are built as if another session had sent
 * them and handed straight to the entity's Handle. TakeSent empties the list of posts, so the
 * tests call it after their preparation and again after the action to see that action's posts
 * alone.
 */
#include <gtest/gtest.h>

#include <cstdio>

#include "VuTestLibrary.h"
#include "vu/core/VuEvents.h"
#include "vu/core/VuGroupEntity.h"

namespace {

// Requests as they arrive from another session.
template <typename Request>
class Arriving : public Request {
 public:
  // The requester is written over whatever the base constructor left there. The this-> is required
  // because the base class depends on the template parameter.
  Arriving(VU_ID entityId, VU_ID requester) : Request(entityId, nullptr) { this->requesterId_ = requester; }
};

bool AnyContains(const std::vector<std::string>& lines, const std::string& text) {
  for (const std::string& line : lines) {
    if (line.find(text) != std::string::npos) return true;
  }
  return false;
}

// Push and Pull differ only in the request type. Both hold a reference across Handle, so the
// request lives until its result has been read.
class VuOwnershipTest : public VuPostingTest {
 protected:
  int Push(VuEntity* entity, VU_ID requester) {
    auto* request = new Arriving<VuPushRequest>(entity->Id(), requester);
    request->Ref();
    const int result = entity->Handle(request);
    request->Unref();
    return result;
  }

  int Pull(VuEntity* entity, VU_ID requester) {
    auto* request = new Arriving<VuPullRequest>(entity->Id(), requester);
    request->Ref();
    const int result = entity->Handle(request);
    request->Unref();
    return result;
  }
};

// Starting from an entity owned by the remote session, the owner is set to the same session, then
// to a third one, then to the local one; only the last step may post anything.
TEST_F(VuOwnershipTest, SetOwnerIdAnnouncesOnlyTakingOwnershipHere) {
  VuEntity* entity = RemoteEntity(kPlainType);
  entity->SetOwnerId(remote_->Id());  // no change
  EXPECT_TRUE(TakeSent().empty());
  entity->SetOwnerId(VuSessionId(0x0A000003));  // another remote session
  EXPECT_TRUE(TakeSent().empty());
  EXPECT_EQ(entity->OwnerId(), VuSessionId(0x0A000003));

  entity->SetOwnerId(vuLocalSession);
  EXPECT_TRUE(entity->IsLocal());
  const auto posts = TakeSent();
  ASSERT_EQ(posts.size(), 1u);
  // A reliable transfer event to the local session's game.
  EXPECT_NE(posts[0].find("type 12, flags 09"), std::string::npos) << posts[0];
  char game[32];
  // An id appears in a post as two eight-digit hex numbers, so the text takes 20 characters and
  // fits the buffer with its terminator.
  std::snprintf(game, sizeof game, "to %08x:%08x", game_->Id().num, game_->Id().creator);
  EXPECT_NE(posts[0].find(game), std::string::npos) << posts[0];
}

TEST_F(VuOwnershipTest, GlobalEntityTransfersGoToTheGlobalGroup) {
  VuEntity* entity = RemoteEntity(kGlobalType);
  entity->SetOwnerId(vuLocalSession);
  const auto posts = TakeSent();
  ASSERT_EQ(posts.size(), 1u);
  // The destination is the fixed id 1:0, not the id of the joined game as for the plain entity
  // above.
  EXPECT_NE(posts[0].find("to 00000001:00000000"), std::string::npos) << posts[0];
}

// The second row fails all three checks and still expects the not-transferable error, which fixes
// that check as the first. The domain and association rows each fail a single check, and the last
// row passes them all.
TEST_F(VuOwnershipTest, PushRequestAnswers) {
  // The local session takes domain 3 only: kPlainType is of domain 3, kRadiusType and
  // kGlobalType of domain 0; kGlobalType is not transferable.
  struct Case {
    const char* name;
    uint16_t type;
    bool associationElsewhere;
    int error;  // 0: ownership moves here
  } const cases[] = {
      {"not transferable, all else fine", kGlobalType, false, VU_NOT_TRANSFERABLE_ERROR},
      {"not transferable, domain and association refused too", kGlobalType, true, VU_NOT_TRANSFERABLE_ERROR},
      {"domain refused", kRadiusType, false, VU_DOMAIN_REFUSED_ERROR},
      {"association owned elsewhere", kPlainType, true, VU_ASSOCIATION_OWNED_ELSEWHERE_ERROR},
      {"taken", kPlainType, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    VuEntity* entity = RemoteEntity(c.type);
    // The associated entity belongs to the requester itself, and the push is refused even so: what
    // counts is that it is not owned here.
    if (c.associationElsewhere) entity->SetAssociation(RemoteEntity(kPlainType)->Id());
    TakeSent();
    // Handle returns 1 for a refusal as well as for a transfer, so only the post and the owner
    // tell the two apart.
    EXPECT_EQ(Push(entity, remote_->Id()), 1);
    const auto posts = TakeSent();
    ASSERT_EQ(posts.size(), 1u);
    if (c.error == 0) {
      EXPECT_TRUE(entity->IsLocal());
      EXPECT_NE(posts[0].find("type 12"), std::string::npos) << posts[0];
    } else {
      EXPECT_FALSE(entity->IsLocal());
      EXPECT_TRUE(AnyContains(posts, "error " + std::to_string(c.error))) << posts[0];
      char requester[32];
      // A refusal goes to the requesting session.
      std::snprintf(requester, sizeof requester, "to %08x:%08x", remote_->Id().num, remote_->Id().creator);
      EXPECT_TRUE(AnyContains(posts, requester)) << posts[0];
    }
  }
}

TEST_F(VuOwnershipTest, RequestsFromUnknownOrNonTargetSendersAreIgnored) {
  VuEntity* entity = RemoteEntity(kPlainType);
  VuEntity* plain = RemoteEntity(kPlainType);
  // No entity is known under this id, whereas plain is in the database but is not a session. Both
  // cases give -1 and post no error back.
  EXPECT_EQ(Push(entity, VuSessionId(0x0A0000FF)), -1);
  EXPECT_EQ(Push(entity, plain->Id()), -1);
  EXPECT_EQ(Pull(entity, plain->Id()), -1);
  EXPECT_TRUE(TakeSent().empty());
}

// The first row is neither transferable nor owned here and expects the not-transferable error, so
// that check comes before the ownership check. The third row is owned here and fails on its
// association alone.
TEST_F(VuOwnershipTest, PullRequestAnswers) {
  struct Case {
    const char* name;
    uint16_t type;
    bool ownedHere;
    bool associationElsewhere;
    int error;  // 0: ownership moves to the requester
  } const cases[] = {
      {"not transferable, not owner", kGlobalType, false, false, VU_NOT_TRANSFERABLE_ERROR},
      {"not owner", kPlainType, false, false, VU_NOT_OWNER_ERROR},
      {"association owned elsewhere", kPlainType, true, true, VU_ASSOCIATION_OWNED_ELSEWHERE_ERROR},
      {"given", kPlainType, true, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    VuEntity* entity = c.ownedHere ? Insert(c.type) : RemoteEntity(c.type);
    if (c.associationElsewhere) {
      auto* associated = new ProbeEntity(kPlainType);
      // A third session owns the associated entity, so it belongs neither to the local session nor
      // to the requester. The owner is set before the insert, and the TakeSent below drops
      // anything the preparation posted.
      associated->SetOwnerIdQuietly(VuSessionId(0x0A000003));
      ASSERT_EQ(vuDatabase->SilentInsert(associated), 1);
      entity->SetAssociation(associated->Id());
    }
    TakeSent();
    EXPECT_EQ(Pull(entity, remote_->Id()), 1);
    const auto posts = TakeSent();
    ASSERT_EQ(posts.size(), 1u);
    if (c.error == 0) {
      EXPECT_EQ(entity->OwnerId(), remote_->Id());
      // Giving ownership away posts the same reliable transfer event as taking it.
      EXPECT_NE(posts[0].find("type 12, flags 09"), std::string::npos) << posts[0];
    } else {
      EXPECT_NE(posts[0].find("error " + std::to_string(c.error)), std::string::npos) << posts[0];
    }
  }
}

TEST_F(VuOwnershipTest, ChangeIdTakesAFreshNumberAndKeepsTheCreator) {
  auto* entity = new ProbeEntity(kPrivateType);
  ASSERT_EQ(vuDatabase->Insert(entity), 1);
  const VU_ID old = entity->Id();
  auto* arriving = new ProbeEntity(kPlainType);
  // The counter is read after both entities are built and is not advanced. If it stands at n,
  // arriving holds n, and ChangeId has to pass over n to give the entity a number of its own.
  arriving->SetId(VU_ID{vuEntityCounter, kLocalAddress});  // the number the counter would give
  TakeSent();

  EXPECT_EQ(entity->ChangeId(arriving), 1);
  EXPECT_NE(entity->Id(), old);
  EXPECT_NE(entity->Id(), arriving->Id());
  EXPECT_EQ(entity->Id().creator, old.creator);
  // The same object must be found under the new id and no longer under the old one, so the
  // database entry has to move along with the id.
  EXPECT_EQ(vuDatabase->Find(old), nullptr);
  EXPECT_EQ(vuDatabase->Find(entity->Id()), entity);
  EXPECT_EQ(entity->VuState(), VU_MEM_ACTIVE);
  // Every queue was dispatched after the removal: the release event it posted was handled.
  const auto delivered = TakeDelivered();
  ASSERT_EQ(delivered.size(), 1u);
  EXPECT_NE(delivered[0].find("type 6"), std::string::npos) << delivered[0];
  EXPECT_EQ(queue_->Count(), 0);

  // Once the old node is collected, the database holds exactly one reference again.
  vuCollectionManager->GarbageCollect();
  EXPECT_EQ(entity->RefCount(), 1);
  // It was never inserted into the database, so the test deletes it itself.
  delete arriving;
}

}  // namespace
