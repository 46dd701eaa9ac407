// Dirty data: marking and the buckets by score, the encoded record and its refusals, the two
// senders with their caps, intervals and bandwidth, the promotion of a leaving host, and the
// Sim and Camp Dirty Data messages on the receiving machine.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "GameEntityFixture.h"
#include "LogCapture.h"
#include "VuTestLibrary.h"
#include "app/ConfigVars.h"
#include "comms/BandwidthControl.h"
#include "comms/ComAPI.h"
#include "vortlib/EntityLibraryGlue.h"
#include "vortlib/GameMessageFactory.h"
#include "vortlib/entities/DirtyBuckets.h"
#include "vortlib/entities/TailInsertList.h"
#include "vortlib/messages/base/GameMessageCatalogue.h"
#include "vortlib/messages/game/DirtyDataMessages.h"
#include "vortlib/messages/game/DirtyDataSenders.h"
#include "vu/core/VuCollectionManager.h"
#include "vu/core/VuIterator.h"

namespace {

// One record the senders handed to a target.
struct SentRecord {
  uint8_t type;
  // Taken from the VU_RELIABLE_MSG_FLAG bit of the flags logged for the send, not from the message
  // body, which does not carry it.
  bool reliable;
  VU_ID entity;
  // The record as EncodeDirty wrote it: two bytes of dirty bits first, then the marked blocks,
  // without the length that precedes it on the wire.
  Bytes record;
};

// Runs the marking, the buckets and both senders against captured messages. Buckets, senders,
// clock, bandwidth and configuration variables are global, so SetUp gives each test a known start
// and TearDown puts back what a test may have changed.
class DirtyDataTest : public VuPostingTest {
 protected:
  void SetUp() override {
    VuPostingTest::SetUp();
    VuxSetClassEntryHook(GameTestClassEntry);
    RegisterEntityLibraryHooks();
    SetTestDirtyPriorities();
    InitDirtyBuckets();
    ResetDirtyDataSenders();
    // The clock stands still unless a test moves it, so the senders' intervals can be checked to
    // the millisecond. After the reset above, the first pass at this time sends without waiting.
    vuxRealTime = 100000;
    // The order follows the fields of Saved: reliable, fix, camp, sim. The two booleans, or the
    // two throttles, could be swapped here without a compile error, and TearDown would then
    // restore each into the other's variable.
    saved_ = {g_bDirtyDataReliable, g_bFixHostLeavingCTD, g_nThrottleCampDirty, g_nThrottleSimDirty};
  }
  void TearDown() override {
    g_bDirtyDataReliable = saved_.reliable;
    g_bFixHostLeavingCTD = saved_.fix;
    g_nThrottleCampDirty = saved_.camp;
    g_nThrottleSimDirty = saved_.sim;
    // A test that used up the bandwidth must not leave the next one with delayed sends.
    ResetBandwidth();
    DisposeDirtyBuckets();
    ClearTestDirtyPriorities();
    SetVuxGameHooks({});
    VuPostingTest::TearDown();
  }

  // A local game entity of the part, in the database.
  TestGameEntity* Local(uint32_t part = DirtyPart::simBase, uint16_t type = kAirVehicle) {
    // The caller gets a plain pointer and no reference of its own. A test that looks at the entity
    // after removing it from the database takes a VuScopedReference first.
    auto* entity = new TestGameEntity(type, part);
    EXPECT_EQ(vuDatabase->Insert(entity), 1);
    return entity;
  }
  // A campaign entity (a unit with the campaign base part).
  TestGameEntity* Campaign() {
    TestGameEntity* entity = Local(DirtyPart::campBase, kPlainFlight);
    // Set before the caller's first mark: marking the campaign base part of something that counts
    // as a sim object is reported in the log, which would disturb tests that count lines.
    entity->unit = true;
    return entity;
  }
  // A copy of another machine's entity, in the database.
  TestGameEntity* Copy(uint32_t part = DirtyPart::simBase) {
    auto* entity = new TestGameEntity(kAirVehicle, part);
    // The owner changes before the insert, so the entity is another machine's from its first
    // moment in the database. The same owner is what an arriving message's sender is compared
    // with.
    entity->SetOwnerIdQuietly(remote_->Id());
    EXPECT_EQ(vuDatabase->SilentInsert(entity), 1);
    return entity;
  }

  // The dirty data the recording targets were handed since the last call, in order.
  std::vector<SentRecord> TakeRecords() {
    // Rebuilds each captured wire image with the function that builds received messages, so every
    // record a test looks at has also passed the receiving side's length checks.
    std::vector<SentRecord> records;
    for (const SentMessage& sent : SentMessages()) {
      VuMessageHeader header;
      if (!VuReadMessageHeader(sent.wire.data(), sent.wire.size(), &header)) continue;
      // The capture holds whatever was sent, other message types included; only types 79 and 80
      // count as dirty data here.
      if (header.type != SimDirtyDataMsg::kType && header.type != CampDirtyDataMsg::kType) continue;
      const Bytes body(sent.wire.begin() + header.headerSize, sent.wire.end());
      VuMessage* message = VuBuildReceivedMessage(header.type, local_->Id(), game_->Id(), body.data(), body.size());
      EXPECT_NE(message, nullptr);
      if (message == nullptr) continue;
      const Held held(message);
      unsigned flags = 0;
      // The type number is matched but not stored (%*u), so a good line gives a count of 1, for
      // the flags alone.
      EXPECT_EQ(std::sscanf(sent.line.c_str(), "type %*u, flags %x", &flags), 1) << sent.line;
      const bool reliable = (flags & VU_RELIABLE_MSG_FLAG) != 0;
      EXPECT_EQ(sent.to, game_) << sent.line;
      // The record is copied into the result here, because held gives the message up at the end of
      // this turn of the loop.
      records.push_back({header.type, reliable, message->EntityId(), static_cast<DirtyDataMsg*>(message)->data});
    }
    // Emptied even of the messages skipped above, so the next call sees just what was sent after
    // this one.
    SentMessages().clear();
    return records;
  }

  static int Waiting(int bucket) { return DirtyBucket(bucket)->Count(); }
  static bool WaitsIn(VortanEntity* entity, int bucket) {
    // Checks both sides of the bookkeeping: the bucket's list finds the entity, and the entity
    // names that bucket as its own. Either could go stale without the other.
    return DirtyBucket(bucket)->Find(entity->Id()) == entity && entity->QueuedBucket() == bucket;
  }

  static void RefuseBandwidth() {
    const ComAPILockGuard lock;
    // Takes far more than a pass could need, so that the bandwidth check turns down whatever is
    // subject to it until ResetBandwidth.
    ComAPIBandwidth().Consume(10000000, BandwidthControl::kUnreliable);
  }
  static void ResetBandwidth() {
    const ComAPILockGuard lock;
    ComAPIBandwidth() = BandwidthControl();
  }

  struct Saved {
    bool reliable, fix;
    int32_t camp, sim;
  } saved_{};
};

// From bucket 2 on, each class ends at a power of 16 and includes it: 16 is still bucket 2 and 17
// is bucket 3, 256 is still 3 and 257 is 4. Everything above 0x1000000 shares bucket 8, and a
// score of 0 gives bucket 0, which means not waiting.
TEST(DirtyBucketOfScore, ClassesOfScoresGiveTheirBuckets) {
  const struct {
    uint32_t score;
    int bucket;
  } cases[] = {
      {0, 0},         {1, 1},         {2, 2},          {16, 2},         {17, 3},         {256, 3},
      {257, 4},       {4096, 4},      {4097, 5},       {65536, 5},      {65537, 6},      {0x100000, 6},
      {0x100001, 7},  {0x1000000, 7}, {0x1000001, 8},  {0x10000000, 8}, {0xFFFFFFFF, 8},
  };
  for (const auto& c : cases) EXPECT_EQ(VortanEntity::GetDirtyBucket(c.score), c.bucket) << c.score;
}

// Marks add up and the sum picks the bucket: 10 alone would be bucket 2, but 10 + 10 = 20 is past
// 16 and gives bucket 3. The pair 0x1000000 and 0x100000, in either order, jumps to 0x10000000
// instead of the plain sum 0x1100000. Twice 0x0F000000 would be 0x1E000000 and is held at
// 0x10000000.
TEST_F(DirtyDataTest, MarkingAddsTheScoreAndFilesTheEntityInItsBucket) {
  const struct {
    const char* name;
    std::vector<uint32_t> scores;  // the marks, in order
    uint32_t score;
    int bucket;
  } cases[] = {
      {"a score of 1", {1}, 1, 1},
      {"scores that add up into a higher class", {10, 10}, 20, 3},
      {"a score of the flags byte", {kTestFlagsScore}, kTestFlagsScore, 4},
      {"0x100000 onto 0x1000000 sends at once", {0x1000000, 0x100000}, 0x10000000, 8},
      {"0x1000000 onto 0x100000 sends at once", {0x100000, 0x1000000}, 0x10000000, 8},
      {"a sum past the top stays at the top", {0x0F000000, 0x0F000000}, 0x10000000, 8},
      {"a score of 0 files nothing", {0}, 0, 0},
  };
  for (const auto& c : cases) {
    TestGameEntity* entity = Local();
    for (const uint32_t score : c.scores) entity->SetFuel(100, score);
    EXPECT_EQ(entity->DirtyScore(), c.score) << c.name;
    // Holds for the score of 0 as well: the part is marked although no bucket takes the entity, so
    // dirty bits alone do not prove that it is waiting.
    EXPECT_EQ(entity->DirtyBits(), DirtyPart::simBase) << c.name;
    EXPECT_EQ(entity->QueuedBucket(), c.bucket) << c.name;
    for (int bucket = 0; bucket < VortanEntity::kBuckets; ++bucket) {
      // Looks through all the buckets, since an entity left behind in an old one would be sent
      // twice. Bucket 0 must stay empty even when it is the expected number.
      EXPECT_EQ(DirtyBucket(bucket)->Find(entity->Id()) != nullptr, bucket == c.bucket && bucket != 0)
          << c.name << ", bucket " << bucket;
    }
    vuDatabase->Remove(entity);
  }
}

// A score of 5 files both in bucket 2; 20 more makes 25, which is bucket 3; 1 more makes 26, still
// bucket 3. Order within a bucket matters because a capped pass takes from the front.
TEST_F(DirtyDataTest, AnEntityRisingThroughTheClassesWaitsInOneBucketAtATimeInArrivalOrder) {
  TestGameEntity* first = Local();
  TestGameEntity* second = Local();
  const uint16_t before = first->RefCount();
  first->SetFuel(1, 5);
  second->SetFuel(1, 5);
  EXPECT_EQ(first->RefCount(), before + 1) << "the bucket holds a reference";
  VuListIterator walk(DirtyBucket(2));
  EXPECT_EQ(walk.GetFirst(), first);
  EXPECT_EQ(walk.GetNext(), second);
  // The first rises into bucket 3 and leaves bucket 2; the second follows it there.
  first->SetFuel(2, 20);
  second->SetFuel(2, 20);
  EXPECT_EQ(Waiting(2), 0);
  EXPECT_TRUE(WaitsIn(first, 3));
  VuListIterator three(DirtyBucket(3));
  EXPECT_EQ(three.GetFirst(), first);
  EXPECT_EQ(three.GetNext(), second);
  EXPECT_EQ(three.GetNext(), nullptr);
  // Still one reference above the start: the move took one for the new bucket and gave back that
  // of the old one.
  EXPECT_EQ(first->RefCount(), before + 1);
  // A mark that stays in the class moves nothing.
  first->SetFuel(3, 1);
  // The walk starts afresh. Had the last mark filed the entity again, it would now stand behind
  // second.
  EXPECT_EQ(three.GetFirst(), first);
  EXPECT_EQ(Waiting(3), 2);
}

// Three cases in which a change takes effect locally but marks nothing: a copy owned by another
// machine, an entity not yet inserted, and one already removed.
TEST_F(DirtyDataTest, OnlyTheOwnerMarksAndOnlyWhileTheEntityIsInTheDatabase) {
  TestGameEntity* copy = Copy();
  copy->SetFuel(10, 50);
  copy->SetEntityFlag(LocalFlag::invulnerable);
  EXPECT_EQ(copy->DirtyBits(), 0u);
  EXPECT_EQ(copy->DirtyScore(), 0u);
  EXPECT_EQ(copy->QueuedBucket(), 0);
  EXPECT_EQ(copy->LocalFlags(), LocalFlag::invulnerable) << "the flag itself still changes";

  TestGameEntity created(kAirVehicle);
  created.SetFuel(10, 50);
  EXPECT_EQ(created.DirtyBits(), 0u);
  EXPECT_EQ(created.PendingChanges(), 0u) << "nothing is noted for a part that cannot be sent";

  TestGameEntity* removed = Local();
  // Keeps the entity alive past the Remove below, so that it can still be changed and looked at.
  VuScopedReference held(removed);
  vuDatabase->Remove(removed);
  removed->SetFuel(10, 50);
  EXPECT_EQ(removed->DirtyScore(), 0u);
  for (int bucket = 1; bucket < VortanEntity::kBuckets; ++bucket) EXPECT_EQ(Waiting(bucket), 0);
}

// Its record could reach nobody: the others drop it with the delete event. Its bucket would
// otherwise keep it alive until a sender got to it, and spend the sender's cap on it.
TEST_F(DirtyDataTest, AnEntityLeavingTheDatabaseLeavesItsBucketAndIsNotSent) {
  // All three score 20 and so share bucket 3, where one sender's entities sit beside the other's.
  // After the two removals just kept may remain, and both senders run to show that neither finds
  // the others.
  TestGameEntity* gone = Campaign();
  TestGameEntity* kept = Campaign();
  TestGameEntity* vehicle = Local();
  gone->SetFuel(7, 20);
  kept->SetFuel(8, 20);
  vehicle->SetFuel(9, 20);
  const VuScopedReference held(gone);
  const VuScopedReference heldVehicle(vehicle);
  ASSERT_TRUE(WaitsIn(gone, 3));
  ASSERT_EQ(vuDatabase->Remove(gone), 1);
  ASSERT_EQ(vuDatabase->Remove(vehicle), 1);
  vuCollectionManager->GarbageCollect();
  for (TestGameEntity* entity : {gone, vehicle}) {
    EXPECT_EQ(entity->QueuedBucket(), 0);
    EXPECT_EQ(entity->DirtyBits(), 0u);
    EXPECT_EQ(entity->DirtyScore(), 0u);
  }
  EXPECT_EQ(Waiting(3), 1);
  EXPECT_TRUE(WaitsIn(kept, 3));
  TakeSent();
  DoCampaignDirtyData();
  SendSimDirtyData();
  const std::vector<SentRecord> records = TakeRecords();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].entity, kept->Id());
}

// The score is charged once per call that changes something, not once per flag: setting two flags
// together costs one kTestFlagsScore, and clearing one of them later costs a second. Setting a set
// flag or clearing a clear one costs nothing.
TEST_F(DirtyDataTest, FlagsMarkTheFlagsByteOnlyWhenOneChanges) {
  TestGameEntity* entity = Local();
  entity->SetEntityFlag(LocalFlag::flownByPlayer | LocalFlag::invulnerable);
  EXPECT_EQ(entity->LocalFlags(), 0x24);
  EXPECT_EQ(entity->DirtyBits(), DirtyPart::localFlags);
  EXPECT_EQ(entity->BaseDirtyBits(), 1u);
  EXPECT_EQ(entity->DirtyScore(), kTestFlagsScore);
  entity->SetEntityFlag(LocalFlag::invulnerable);
  entity->UnSetEntityFlag(LocalFlag::held);
  EXPECT_EQ(entity->DirtyScore(), kTestFlagsScore) << "no flag changed";
  entity->UnSetEntityFlag(LocalFlag::invulnerable);
  EXPECT_EQ(entity->LocalFlags(), LocalFlag::flownByPlayer);
  EXPECT_EQ(entity->DirtyScore(), 2 * kTestFlagsScore);
}

TEST_F(DirtyDataTest, FlagsAndMarksFromSeveralThreadsAreNeverLost) {
  TestGameEntity* entity = Local();
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([entity, t] {
      // Each thread owns one bit of the same byte. If the byte were read, changed and written back
      // without protection, one thread's update would wipe out another's, and the final value
      // could miss a bit of 0x0F.
      const auto bit = static_cast<uint8_t>(1u << t);
      for (int i = 0; i < 2000; ++i) {
        entity->SetEntityFlag(bit);
        entity->UnSetEntityFlag(bit);
        entity->SetFuel(static_cast<uint32_t>(i), 1);
      }
      entity->SetEntityFlag(bit);
    });
  }
  // A sender takes records out meanwhile.
  threads.emplace_back([] {
    for (int i = 0; i < 200; ++i) {
      // Moves a full interval on, so that each pass covers the lower buckets too and not just
      // bucket 8. No other thread writes the clock while this one runs.
      vuxRealTime = vuxRealTime + 500;
      SendSimDirtyData();
    }
  });
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(entity->LocalFlags(), 0x0F);
  // What was marked after the last pass is still marked, and waits in its bucket.
  if (entity->DirtyBits() != 0) {
    EXPECT_NE(entity->QueuedBucket(), 0);
  } else {
    EXPECT_EQ(entity->QueuedBucket(), 0);
  }
  // This pass may fall within the interval and reach bucket 8 alone. The second, 500 ms later,
  // takes the other buckets, so nothing can remain marked after both.
  SendSimDirtyData();
  vuxRealTime = vuxRealTime + 500;
  SendSimDirtyData();
  EXPECT_EQ(entity->DirtyBits(), 0u);
  EXPECT_EQ(entity->PendingChanges(), 0u);
}

// The check on the kind of entity is a report, not a refusal: the dirty bits are set all the same.
TEST_F(DirtyDataTest, MarkingThePartsOfTheWrongKindIsReportedAndStillDone) {
  LogCapture log;
  TestGameEntity* unit = Local(DirtyPart::simBase, kPlainFlight);
  unit->unit = true;
  unit->SetFuel(1, 1);
  EXPECT_EQ(log.Count("Cannot make a unit or objective sim base dirty"), 1);
  TestGameEntity* vehicle = Local(DirtyPart::campBase);
  vehicle->SetFuel(1, 1);
  EXPECT_EQ(log.Count("Cannot make a sim object campaign base dirty"), 1);
  EXPECT_EQ(vehicle->DirtyBits(), DirtyPart::campBase);
  EXPECT_EQ(unit->DirtyBits(), DirtyPart::simBase);
}

// The record of flags 0x24, fuel 0x01020304 and ammunition {5, 6}: bits 0x401, the flags byte,
// then the sim base block.
const Bytes kRecord = {0x01, 0x04, 0x24, 0x03, 0x00, 0x04, 0x03, 0x02, 0x01, 0x02, 0x05, 0x00, 0x06, 0x00};

// Bytes 0 and 1 hold the bits 0x0401, low byte first, and byte 2 the flags. The sim base block
// follows: changes 0x0003 (fuel and ammunition) in bytes 3 and 4, fuel in 5 to 8, the entry count
// in 9, then two bytes per entry, 14 bytes in all.
TEST_F(DirtyDataTest, TheRecordCarriesTheMarkedPartsInBitOrder) {
  TestGameEntity* entity = Local();
  entity->SetAmmo({5, 6}, 1);
  entity->SetEntityFlag(LocalFlag::flownByPlayer | LocalFlag::invulnerable);
  entity->SetFuel(0x01020304, 1);
  Bytes record(VortanEntity::kMaxDirtyRecord);
  platform::ByteWriter out(record.data(), record.size());
  ASSERT_EQ(entity->EncodeDirty(out), static_cast<int>(kRecord.size()));
  record.resize(kRecord.size());
  EXPECT_EQ(record, kRecord);

  // Too little room: nothing is counted as written.
  Bytes small(kRecord.size() - 1);
  platform::ByteWriter tight(small.data(), small.size());
  // The second encoding still has the whole record to write, because EncodeDirty leaves the marks
  // alone. Clearing them is part of a sender's pass.
  EXPECT_EQ(entity->EncodeDirty(tight), 0);
  EXPECT_TRUE(tight.Failed());

  TestGameEntity* copy = Copy();
  EXPECT_EQ(copy->DecodeDirty(kRecord.data(), kRecord.size()), static_cast<int>(kRecord.size()));
  EXPECT_EQ(copy->LocalFlags(), 0x24);
  EXPECT_EQ(copy->Fuel(), 0x01020304u);
  EXPECT_EQ(copy->Ammo(), (std::vector<uint16_t>{5, 6}));
  // If decoding marked the copy, a received change would look like one made here.
  EXPECT_EQ(copy->DirtyBits(), 0u) << "decoding marks nothing";
}

TEST_F(DirtyDataTest, PartsThatNoClassWritesAreLeftOutOfTheRecord) {
  LogCapture log("mp");
  TestGameEntity* entity = Local();
  entity->MakeDirty(DirtyPart::team | DirtyPart::localFlags, 1);
  Bytes record(16);
  platform::ByteWriter out(record.data(), record.size());
  // Two bytes of bits and the flags byte. The team bit 0x200 is taken out of the bits as well as
  // the body, since a receiver refuses a record naming a part its entity has not.
  ASSERT_EQ(entity->EncodeDirty(out), 3);
  EXPECT_EQ(record[0], 0x01);
  EXPECT_EQ(record[1], 0x00);
  EXPECT_EQ(log.Count("has no dirty part 0x200"), 1);
}

TEST_F(DirtyDataTest, ARecordWithoutBitsChangesNothing) {
  TestGameEntity* copy = Copy();
  copy->DecodeDirty(kRecord.data(), kRecord.size());
  const Bytes empty = {0x00, 0x00};
  // Returns the two bytes read, which sets a valid record without parts apart from a refused one,
  // for which the result is 0.
  EXPECT_EQ(copy->DecodeDirty(empty.data(), empty.size()), 2);
  EXPECT_EQ(copy->Fuel(), 0x01020304u);
  EXPECT_EQ(copy->LocalFlags(), 0x24);
}

// A refusal must leave the entity as it was. The flags byte stands before the sim base block, so a
// decoder that applied values while reading would already have changed the flags when it met a bad
// block.
TEST_F(DirtyDataTest, ShortAndLyingRecordsAreRefusedWholeWithALine) {
  std::vector<std::pair<std::string, Bytes>> cases;
  // Cuts the record at every length from 0 to 13, so the end falls once inside or between each of
  // its fields. With the six altered records below that makes 20 cases and 20 log lines.
  for (size_t length = 0; length < kRecord.size(); ++length) {
    cases.emplace_back("cut to " + std::to_string(length) + " bytes", Bytes(kRecord.begin(), kRecord.begin() + length));
  }
  Bytes longer = kRecord;
  longer.push_back(0);
  cases.emplace_back("a byte beyond the blocks", longer);
  Bytes moreAmmo = kRecord;
  // Three entries need six bytes and four are left.
  moreAmmo[9] = 3;  // three entries, two there
  cases.emplace_back("an ammunition count beyond the record", moreAmmo);
  Bytes fewerAmmo = kRecord;
  fewerAmmo[9] = 1;  // one entry: the second is left over
  cases.emplace_back("an ammunition count short of the record", fewerAmmo);
  Bytes campaignPart = kRecord;
  // The bits become 0x0403, so a campaign base block is announced between the flags and the sim
  // base block.
  campaignPart[0] = 0x03;  // a campaign base block this entity has not
  cases.emplace_back("a part the entity has not", campaignPart);
  Bytes unknownPart = kRecord;
  unknownPart[1] = 0x0C;  // bit 11
  cases.emplace_back("a bit beyond the parts", unknownPart);
  Bytes strangeChange = kRecord;
  strangeChange[3] = 0x07;  // change bit 4 of the block
  cases.emplace_back("a block with an unknown change", strangeChange);

  TestGameEntity* copy = Copy();
  copy->SetEntityFlag(LocalFlag::held);
  LogCapture log("mp");
  for (const auto& [name, record] : cases) {
    EXPECT_EQ(copy->DecodeDirty(record.data(), record.size()), 0) << name;
    EXPECT_EQ(copy->LocalFlags(), LocalFlag::held) << name;
    EXPECT_EQ(copy->Fuel(), 0u) << name;
    EXPECT_TRUE(copy->Ammo().empty()) << name;
  }
  EXPECT_EQ(log.Count("refused"), static_cast<int>(cases.size()));
}

// A score of 20 is only bucket 3, yet the unit goes out reliably in the first pass. The record is
// bits 0x0002, changes 0x0001 and the fuel in four bytes, low byte first, so byte 4 is the low
// byte of the fuel.
TEST_F(DirtyDataTest, TheCampaignSenderSendsItsEntitiesReliablyEveryHalfSecond) {
  TestGameEntity* unit = Campaign();
  TestGameEntity* vehicle = Local();
  unit->SetFuel(7, 20);
  vehicle->SetFuel(8, 20);
  // Read after the mark, so it includes the bucket's reference.
  const uint16_t held = unit->RefCount();
  TakeSent();
  DoCampaignDirtyData();
  std::vector<SentRecord> records = TakeRecords();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].type, CampDirtyDataMsg::kType);
  EXPECT_TRUE(records[0].reliable);
  EXPECT_EQ(records[0].entity, unit->Id());
  EXPECT_EQ(records[0].record, (Bytes{0x02, 0x00, 0x01, 0x00, 0x07, 0x00, 0x00, 0x00}));
  EXPECT_EQ(unit->DirtyBits(), 0u);
  EXPECT_EQ(unit->DirtyScore(), 0u);
  EXPECT_EQ(unit->QueuedBucket(), 0);
  EXPECT_EQ(unit->PendingChanges(), 0u);
  EXPECT_EQ(unit->clears, 1);
  EXPECT_EQ(unit->RefCount(), held - 1) << "the bucket gave its reference back";
  EXPECT_TRUE(WaitsIn(vehicle, 3)) << "sim entities are not the campaign's";

  // Marked again: it waits for the next half second.
  unit->SetFuel(9, 20);
  vuxRealTime = vuxRealTime + 499;
  DoCampaignDirtyData();
  EXPECT_TRUE(TakeRecords().empty());
  vuxRealTime = vuxRealTime + 1;
  DoCampaignDirtyData();
  records = TakeRecords();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].record[4], 9);
}

// The cap counts entities over all buckets of a pass. With a base of 50, bucket 8 alone uses it
// up: 50 of the 60 go, 10 stay, and bucket 1 is not reached. Filling the cap raises it by 5, to
// 55.
TEST_F(DirtyDataTest, ACampaignPassSendsHighBucketsFirstAndStopsAtItsCap) {
  std::vector<TestGameEntity*> urgent, low;
  for (int i = 0; i < 60; ++i) {
    urgent.push_back(Campaign());
    urgent.back()->SetFuel(static_cast<uint32_t>(i), 0x1000001);
  }
  low.push_back(Campaign());
  low.back()->SetFuel(1, 1);
  TakeSent();
  DoCampaignDirtyData();
  std::vector<SentRecord> records = TakeRecords();
  ASSERT_EQ(records.size(), 50u);
  for (size_t i = 0; i < records.size(); ++i) EXPECT_EQ(records[i].entity, urgent[i]->Id()) << i;
  EXPECT_EQ(Waiting(8), 10);
  EXPECT_TRUE(WaitsIn(low[0], 1)) << "the cap was reached in bucket 8";
  EXPECT_EQ(CampaignDirtyDataCap(), 55);

  // The cap rises by a tenth of its base while passes fill it, up to twice the base.
  for (int pass = 0; pass < 12; ++pass) {
    // More than the highest cap of 100 is added per pass, so each pass is filled. The cap grows
    // from 55 to 100 in nine passes and stays there for the last three.
    for (int i = 0; i < 120; ++i) Campaign()->SetFuel(1, 0x1000001);
    vuxRealTime = vuxRealTime + 500;
    DoCampaignDirtyData();
  }
  EXPECT_EQ(CampaignDirtyDataCap(), 100);
  // Passes that stay below it bring it down again.
  TakeSent();
  // The passes above sent 975 of the 1450 entities in bucket 8, which leaves 475. Four passes of
  // 100 and one of 75 clear them, and the passes after that run below the cap and let it sink to
  // its base.
  for (int pass = 0; pass < 20; ++pass) {
    vuxRealTime = vuxRealTime + 500;
    DoCampaignDirtyData();
  }
  EXPECT_EQ(CampaignDirtyDataCap(), 50);
  EXPECT_EQ(Waiting(8), 0);
  EXPECT_EQ(Waiting(1), 0);
}

// With the switch off, a campaign entity in bucket 6 is still sent reliably and without regard to
// bandwidth, while those in buckets 4 and 2 have to pass the bandwidth check and go unreliably.
TEST_F(DirtyDataTest, WithoutReliableDirtyDataTheLowBucketsWaitForBandwidth) {
  g_bDirtyDataReliable = false;
  TestGameEntity* high = Campaign();
  high->SetFuel(1, 0x20000);  // bucket 6
  TestGameEntity* lowA = Campaign();
  TestGameEntity* lowB = Campaign();
  lowA->SetFuel(1, 300);  // bucket 4
  lowB->SetFuel(1, 2);    // bucket 2
  TakeSent();
  RefuseBandwidth();
  LogCapture log("mp");
  TheLogFile.Configure("mp fm");
  DoCampaignDirtyData();
  std::vector<SentRecord> records = TakeRecords();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].entity, high->Id());
  EXPECT_TRUE(records[0].reliable);
  EXPECT_TRUE(WaitsIn(lowA, 4));
  EXPECT_TRUE(WaitsIn(lowB, 2));
  // A delay must not clear anything: the next pass that gets bandwidth encodes the record from
  // these same marks and pending changes.
  EXPECT_EQ(lowA->DirtyBits(), DirtyPart::campBase);
  EXPECT_EQ(lowA->PendingChanges(), TestGameEntity::kFuelChange) << "a delayed entity keeps its changes";
  EXPECT_EQ(log.Count("because of check_bandwidth"), 2);
  EXPECT_EQ(log.Count("Delaying dirty camp Entity " + std::to_string(lowA->Id().num) + " because"), 1);

  // With bandwidth they go, unreliably.
  ResetBandwidth();
  // Bandwidth alone is not enough; the delayed entities also wait for the next campaign interval.
  vuxRealTime = vuxRealTime + 500;
  DoCampaignDirtyData();
  records = TakeRecords();
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].entity, lowA->Id());
  EXPECT_FALSE(records[0].reliable);
  EXPECT_EQ(records[1].entity, lowB->Id());
  TheLogFile.Configure("mp none");
}

// The three sim entities start in buckets 8, 7 and 2, which is also the order they are sent in.
// After 100 ms bucket 8 is served again, while the entity in bucket 2 has to wait for the half
// second.
TEST_F(DirtyDataTest, TheSimSenderSendsBucketEightEveryPassAndTheRestEveryHalfSecond) {
  TestGameEntity* urgent = Local();
  TestGameEntity* soon = Local();
  TestGameEntity* late = Local();
  TestGameEntity* unit = Campaign();
  urgent->SetFuel(1, 0x1000001);
  soon->SetFuel(2, 0x100001);  // bucket 7
  late->SetFuel(3, 2);
  unit->SetFuel(4, 0x1000001);
  TakeSent();
  SendSimDirtyData();
  std::vector<SentRecord> records = TakeRecords();
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(records[0].entity, urgent->Id());
  EXPECT_EQ(records[0].type, SimDirtyDataMsg::kType);
  EXPECT_TRUE(records[0].reliable);
  EXPECT_EQ(records[1].entity, soon->Id());
  EXPECT_FALSE(records[1].reliable) << "bucket 7 of sim entities is paced by bandwidth";
  EXPECT_EQ(records[2].entity, late->Id());
  EXPECT_TRUE(WaitsIn(unit, 8)) << "campaign entities are not the sim's";

  urgent->SetFuel(5, 0x1000001);
  late->SetFuel(6, 2);
  vuxRealTime = vuxRealTime + 100;
  SendSimDirtyData();
  records = TakeRecords();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].entity, urgent->Id());
  EXPECT_TRUE(WaitsIn(late, 2));
}

// 0x100001 is the lowest score of bucket 7. For sim entities that bucket is still subject to the
// bandwidth check, so a refused pass leaves the entity where it is.
TEST_F(DirtyDataTest, TheSimSendersBucketSevenWaitsForBandwidth) {
  TestGameEntity* soon = Local();
  soon->SetFuel(2, 0x100001);
  TakeSent();
  RefuseBandwidth();
  LogCapture log("mp");
  TheLogFile.Configure("mp fm");
  SendSimDirtyData();
  EXPECT_TRUE(TakeRecords().empty());
  EXPECT_TRUE(WaitsIn(soon, 7));
  EXPECT_EQ(log.Count("Delaying dirty sim Entity " + std::to_string(soon->Id().num) + " because of check_bandwidth"),
            1);
  TheLogFile.Configure("mp none");
}

// Promotion moves the waiting entities into the top two buckets: here bucket 6 goes to 8 and
// bucket 2 to 7. An entity's bucket may therefore stand above the class of its score until it is
// sent.
TEST_F(DirtyDataTest, ALeavingHostPromotesItsBucketsAndSendsAtOnce) {
  TestGameEntity* six = Campaign();
  TestGameEntity* two = Campaign();
  TestGameEntity* sim = Local();
  six->SetFuel(1, 0x20000);
  two->SetFuel(1, 5);
  sim->SetFuel(1, 5);
  PromoteDirtyBuckets();
  EXPECT_TRUE(WaitsIn(six, 8));
  EXPECT_TRUE(WaitsIn(two, 7));
  EXPECT_TRUE(WaitsIn(sim, 7));
  EXPECT_EQ(two->DirtyScore(), 5u) << "scores stay";
  // A mark whose class lies below the promoted bucket leaves the entity where it is, once.
  two->SetFuel(2, 20);
  EXPECT_TRUE(WaitsIn(two, 7));
  EXPECT_EQ(Waiting(3), 0);

  // Right after a campaign pass the leaving host still sends everything.
  TakeSent();
  // Takes six and two and starts a new campaign interval; sim stays in bucket 7. The clock does
  // not move afterwards, so an ordinary campaign pass would now send nothing.
  DoCampaignDirtyData();
  EXPECT_EQ(TakeRecords().size(), 2u);
  six->SetFuel(3, 1);
  // Sending cleared the scores, so these marks count from 0: six lands in bucket 1 and two in
  // bucket 6. That is why two leaves ahead of six below, with the sim entity after both.
  two->SetFuel(3, 0x20000);
  LeaveGameDirtyData();
  const std::vector<SentRecord> records = TakeRecords();
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(records[0].entity, two->Id());
  EXPECT_EQ(records[1].entity, six->Id());
  EXPECT_EQ(records[2].entity, sim->Id());
  for (int bucket = 1; bucket < VortanEntity::kBuckets; ++bucket) EXPECT_EQ(Waiting(bucket), 0);
}

TEST_F(DirtyDataTest, WithoutTheFixPromotionAsksTheTargetBucketsFilter) {
  g_bFixHostLeavingCTD = false;
  TestGameEntity* two = Campaign();
  two->SetFuel(1, 5);
  PromoteDirtyBuckets();
  EXPECT_TRUE(WaitsIn(two, 7));
  EXPECT_EQ(Waiting(2), 0);
}

// The block's entry count is one byte. 255 entries still fit and give 516 bytes; 300 cannot be
// counted, so the encoding fails in the sender.
TEST_F(DirtyDataTest, ARecordThatCannotBeWrittenIsDroppedWithALine) {
  TestGameEntity* entity = Local();
  // This score puts the entity in bucket 8, which the sim sender serves in every pass.
  entity->SetAmmo(std::vector<uint16_t>(255, 7), 0x1000001);
  entity->SetEntityFlag(LocalFlag::held);
  Bytes record(VortanEntity::kMaxDirtyRecord);
  platform::ByteWriter out(record.data(), record.size());
  EXPECT_EQ(entity->EncodeDirty(out), 2 + 1 + 2 + 1 + 510);
  // 255 entries are the most the block's count holds.
  entity->SetAmmo(std::vector<uint16_t>(300, 7), 1);
  LogCapture log("mp");
  TakeSent();
  SendSimDirtyData();
  EXPECT_TRUE(TakeRecords().empty());
  EXPECT_EQ(log.Count("cannot be written in 1024 bytes: dropped"), 1);
  // Dropping clears the marks and takes the entity out of its bucket. Left there, it would fail
  // again, log again and use up part of the cap in each later pass.
  EXPECT_EQ(entity->QueuedBucket(), 0);
  EXPECT_EQ(entity->DirtyBits(), 0u);
}

// Adds the receiving side to the fixture: a test hands in a record as if it had come from a given
// session and looks at the entity afterwards.
class DirtyDataMessageTest : public DirtyDataTest {
 protected:
  // The message as the owner sends it about the entity, arrived from `sender` and dispatched.
  void Arrives(uint8_t type, VU_ID entity, const Bytes& record, VU_ID sender) {
    DirtyDataMsg* message = type == SimDirtyDataMsg::kType
                                ? static_cast<DirtyDataMsg*>(new SimDirtyDataMsg(entity, game_, false))
                                : static_cast<DirtyDataMsg*>(new CampDirtyDataMsg(entity, game_, false));
    message->data = record;
    Arrive(message, sender, game_->Id());
    // Arrive puts the message in the queue; it is processed here, so the effects can be checked as
    // soon as Arrives returns.
    queue_->DispatchMessages(false);
  }
};

// A 12-byte head, the entity's id and the message family, comes before a two-byte length and the
// record: 12 + 2 + 3 = 17 bytes.
TEST_F(DirtyDataMessageTest, TheBodyIsTheLengthAndTheRecord) {
  SimDirtyDataMsg message(VU_ID{0x11, 0x22}, game_, false);
  message.data = {0x00, 0x04, 0x09};
  EXPECT_EQ(message.Size(), 12 + 2 + 3);
  EXPECT_FALSE(message.IsLoopback());
  Bytes body(static_cast<size_t>(message.Size()));
  platform::ByteWriter out(body.data(), body.size());
  ASSERT_EQ(message.Encode(out), message.Size());
  EXPECT_EQ(Bytes(body.begin() + 12, body.end()), (Bytes{0x03, 0x00, 0x00, 0x04, 0x09}));
  EXPECT_EQ(CampDirtyDataMsg(vuNullId, game_, false).Family(), GameMessageFamily::campaign);
  EXPECT_EQ(message.Family(), GameMessageFamily::sim);

  // A received length below 2, above 1024 or beyond the body is refused.
  const auto receive = [&](const Bytes& fields) {
    // Reuses the good head, so that a refusal can come only from the length and the bytes after
    // it.
    Bytes wire(body.begin(), body.begin() + 12);
    wire.insert(wire.end(), fields.begin(), fields.end());
    VuMessage* received = VuBuildReceivedMessage(79, remote_->Id(), game_->Id(), wire.data(), wire.size());
    const Held held(received);
    return received != nullptr;
  };
  EXPECT_TRUE(receive({0x02, 0x00, 0x00, 0x00}));
  EXPECT_FALSE(receive({0x01, 0x00, 0x00}));
  EXPECT_FALSE(receive({0x03, 0x00, 0x00, 0x00}));
  Bytes huge = {0x01, 0x04};
  // The length says 0x0401 = 1025 and that many bytes do follow, so it is the limit of 1024 that
  // refuses this body and not a shortage of data.
  huge.resize(2 + 1025, 0);
  EXPECT_FALSE(receive(huge));
}

// Ownership is judged by the session that sent the message, not by anything in the record, which
// is well formed in both deliveries.
TEST_F(DirtyDataMessageTest, TheCopyOnAnotherMachineTakesTheRecordFromTheOwnerOnly) {
  TestGameEntity* copy = Copy();
  const uint32_t simCount = ProcessedMessageCount(SimDirtyDataMsg::kType);
  Arrives(SimDirtyDataMsg::kType, copy->Id(), kRecord, remote_->Id());
  EXPECT_EQ(copy->Fuel(), 0x01020304u);
  EXPECT_EQ(copy->LocalFlags(), 0x24);
  EXPECT_EQ(ProcessedMessageCount(SimDirtyDataMsg::kType), simCount + 1);

  // From a session that does not own it: dropped with a line.
  TestSession* stranger = new TestSession(0x0A000009, 0xFFFFFFFF);
  // The stranger is a session this machine knows, so the refusal below is about ownership and not
  // about an unknown sender.
  ASSERT_EQ(vuDatabase->SilentInsert(stranger), 1);
  LogCapture log("mp");
  Bytes other = kRecord;
  // Changes the flags byte alone, so the record stays valid and would show in LocalFlags if it
  // were taken.
  other[2] = 0x01;
  Arrives(SimDirtyDataMsg::kType, copy->Id(), other, stranger->Id());
  EXPECT_EQ(copy->LocalFlags(), 0x24);
  EXPECT_EQ(log.Count("the sender does not own it"), 1);
}

// The two types count differently when the entity is not here: type 79 counts the message anyway,
// type 80 only once it has found the entity. That is why the local entity below raises the count
// of type 80 although its fuel stays 0.
TEST_F(DirtyDataMessageTest, RecordsForUnknownOrLocalEntitiesChangeNothing) {
  const uint32_t sim = ProcessedMessageCount(SimDirtyDataMsg::kType);
  const uint32_t camp = ProcessedMessageCount(CampDirtyDataMsg::kType);
  Arrives(SimDirtyDataMsg::kType, VU_ID{77, kRemoteAddress}, kRecord, remote_->Id());
  Arrives(CampDirtyDataMsg::kType, VU_ID{77, kRemoteAddress}, kRecord, remote_->Id());
  EXPECT_EQ(ProcessedMessageCount(SimDirtyDataMsg::kType), sim + 1) << "type 79 counts what it finds not";
  EXPECT_EQ(ProcessedMessageCount(CampDirtyDataMsg::kType), camp) << "type 80 does not";

  TestGameEntity* own = Local();
  Arrives(CampDirtyDataMsg::kType, own->Id(), kRecord, remote_->Id());
  EXPECT_EQ(own->Fuel(), 0u);
  EXPECT_EQ(ProcessedMessageCount(CampDirtyDataMsg::kType), camp + 1);
}

// The message is read from a complete, valid body about an existing copy sent by its owner, so the
// flush flag passed to Process is the one reason left for not decoding it. Type 79 counts a
// flushed message and type 80 does not.
TEST_F(DirtyDataMessageTest, AFlushedMessageIsNotDecoded) {
  TestGameEntity* copy = Copy();
  for (const uint8_t type : {SimDirtyDataMsg::kType, CampDirtyDataMsg::kType}) {
    DirtyDataMsg* message = type == SimDirtyDataMsg::kType ? static_cast<DirtyDataMsg*>(new SimDirtyDataMsg(remote_->Id(), game_->Id()))
                                                           : new CampDirtyDataMsg(remote_->Id(), game_->Id());
    Bytes body(12);
    platform::ByteWriter head(body.data(), body.size());
    WriteRecordId(head, copy->Id());
    head.U32(type == SimDirtyDataMsg::kType ? GameMessageFamily::sim : GameMessageFamily::campaign);
    // The record's length, 14, as two bytes with the low one first; the zero on the next line is
    // the high one. The body comes to 12 + 2 + 14 = 28 bytes, and Read has to use them all.
    body.push_back(static_cast<VU_BYTE>(kRecord.size()));
    body.push_back(0);
    body.insert(body.end(), kRecord.begin(), kRecord.end());
    ASSERT_EQ(message->Read(body.data(), static_cast<int>(body.size())), static_cast<int>(body.size()));
    const Held held(message);
    const uint32_t before = ProcessedMessageCount(type);
    EXPECT_EQ(message->Process(true), 0);
    EXPECT_EQ(copy->Fuel(), 0u) << int(type);
    EXPECT_EQ(ProcessedMessageCount(type), before + (type == SimDirtyDataMsg::kType ? 1u : 0u)) << int(type);
  }
}

}  // namespace
