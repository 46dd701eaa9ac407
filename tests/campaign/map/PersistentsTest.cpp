// Persistent objects: the slot table, the "pst" entry and the join block against hand-written
// bytes, the display bubble, the linked objects' updates and the crater placers' draws.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <thread>
#include <vector>

#include "app/NamedCriticalSection.h"
#include "campaign/Campaign.h"
#include "campaign/map/Persistents.h"
#include "platform/ByteCursor.h"
#include "platform/Rand.h"
#include "platform/Thread.h"
#include "vortlib/classtable/ClassTable.h"
#include "vortlib/messages/game/MessageHooks.h"
#include "vu/core/VuEntity.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Counters behind the fake display: gShown counts the show calls and doubles as the last handle
// handed out, gHidden counts the hide calls. SetUp zeroes both, so each test reads its own counts.
int gShown = 0, gHidden = 0;

// An entity of the library's own at a place of the test's choosing.
class PlacedEntity : public VuEntity {
 public:
  // The using-declaration below keeps SetId public here, because the crater test has to choose the
  // number its expected draws start from.
  PlacedEntity() : VuEntity(0) {}
  using VuEntity::SetId;
};

// Gives each test a fresh table, a display that only counts, and a fixed clock. TearDown puts back
// the global state that would otherwise leak into the next test.
class PersistentsTest : public testing::Test {
 protected:
  void SetUp() override {
    InitPersistents();
    gShown = gHidden = 0;
    PersistentDisplayHooks hooks;
    // The handle is the count after incrementing, so the first is 1 and none is null. It is a bare
    // number in pointer form and must not be dereferenced.
    hooks.show = [](int, float, float) -> void* { return reinterpret_cast<void*>(static_cast<intptr_t>(++gShown)); };
    hooks.hide = [](void*) { ++gHidden; };
    SetPersistentDisplayHooks(hooks);
    savedSim_ = gSimThreadRecord.id.load();
    // Removing a drawn object on any other thread only marks it as pending, so the tests that
    // expect a removal at once depend on this.
    gSimThreadRecord.id = platform::CurrentThreadId();  // the test plays the sim thread
    // Expiry times in the tests are read against this clock: 1500000 and 5000000 lie ahead of it,
    // and crater lifetimes are added to it.
    TheCampaign.SetCurrentTime(1000000);
  }
  void TearDown() override {
    SetPersistentDisplayHooks({});
    FreePersistents();
    gSimThreadRecord.id = savedSim_;
    TheCampaign.SetCurrentTime(0);
  }
  static size_t ShownCount() {
    size_t shown = 0;
    for (const PersistentObject& object : PersistentsInUse()) shown += object.Shown();
    return shown;
  }

 private:
  platform::ThreadId savedSim_ = 0;
};

// One record as the file holds it.
Bytes Record(float x, float y, uint32_t a, uint32_t b, uint32_t feature, uint16_t type, uint16_t flags) {
  // The fields written below take 5 * 4 + 2 * 2 = 24 bytes with no padding, the same 24 that the
  // join block test counts per record.
  Bytes bytes(kPersistentRecordSize);
  platform::ByteWriter out(bytes.data(), bytes.size());
  out.F32(x);
  out.F32(y);
  out.U32(a);
  out.U32(b);
  out.U32(feature);
  out.U16(type);
  out.U16(flags);
  return bytes;
}

// The count is passed apart from the records so that a test can make it lie about how many follow.
Bytes Counted32(uint32_t count, const std::vector<Bytes>& records) {
  Bytes bytes(4);
  std::memcpy(bytes.data(), &count, 4);  // little-endian machine
  for (const Bytes& r : records) bytes.insert(bytes.end(), r.begin(), r.end());
  return bytes;
}

TEST_F(PersistentsTest, TheEntryReadsFromHandWrittenBytesAndWritesThemBack) {
  const std::vector<Bytes> records = {
      Record(1000.5f, -20.25f, 1234567, 0, 0, 77, 0x6),
      Record(32000.0f, 64000.0f, 0x00010002, 4321, 3, 129, 0x5),
  };
  const Bytes file = Counted32(2, records);
  ASSERT_TRUE(DecodePersistentFile(file.data(), file.size(), "test.pst"));
  const std::vector<PersistentObject> objects = PersistentsInUse();
  ASSERT_EQ(objects.size(), 2u);
  EXPECT_EQ(objects[0].x, 1000.5f);
  EXPECT_EQ(objects[0].valueA, 1234567u);
  EXPECT_EQ(objects[1].valueB, 4321u);
  EXPECT_EQ(objects[1].feature, 3u);
  EXPECT_EQ(objects[1].type, 129);
  // Loaded records fill the table from slot 0, so two of them leave the position at 2.
  EXPECT_EQ(PersistentNextSlot(), 2);
  // Comparing whole buffers covers the count, the record order and every field, including those
  // not checked above.
  EXPECT_EQ(EncodePersistentFile(), file);
}

TEST_F(PersistentsTest, DamagedEntriesAreRefusedWithoutReadingPastTheTable) {
  // An object already in the table shows that a refused entry leaves it empty instead of keeping
  // the old contents.
  AddTimedPersistent(5, 2000000, 1, 1);
  struct Case {
    const char* what;
    Bytes file;
  };
  const Bytes one = Record(1, 2, 3, 4, 5, 6, 0x6);
  // The header claims 5,001 records and the loop supplies them all, so only the table's size can
  // be the reason for refusal.
  Bytes many = Counted32(5001, {});
  for (int i = 0; i < 5001; ++i) many.insert(many.end(), one.begin(), one.end());
  // The second case announces 3 records but brings 48 bytes, enough for two; the third ends after
  // two of the count's four bytes.
  const Case cases[] = {
      {"more records than slots", many},
      {"a count beyond its bytes", Counted32(3, {one, one})},
      {"no count", Bytes{1, 0}},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(DecodePersistentFile(c.file.data(), c.file.size(), "damaged.pst")) << c.what;
    EXPECT_TRUE(PersistentsInUse().empty()) << c.what;
  }
  // Exactly 5,000 is a full table.
  Bytes full = Counted32(5000, {});
  for (int i = 0; i < 5000; ++i) full.insert(full.end(), one.begin(), one.end());
  EXPECT_TRUE(DecodePersistentFile(full.data(), full.size(), "full.pst"));
  EXPECT_EQ(PersistentsInUse().size(), 5000u);
  // The position wraps at the table's size: 5,000 records bring it back to 0.
  EXPECT_EQ(PersistentNextSlot(), 0);
}

TEST_F(PersistentsTest, SlotsAreTakenAfterTheLastFilledAndAFullTableOverwritesTheNext) {
  for (int i = 0; i < kMaxPersistents; ++i) AddTimedPersistent(1, 9000000, static_cast<float>(i), 0);
  EXPECT_EQ(PersistentsInUse().size(), 5000u);
  EXPECT_EQ(PersistentNextSlot(), 0) << "the first add took slot 1, the last slot 0";
  // With no free slot left, the add moves on from slot 0 to slot 1 and replaces what was there, so
  // the total stays at 5,000.
  AddTimedPersistent(2, 9000000, -1, -1);
  EXPECT_EQ(PersistentNextSlot(), 1);
  // In a full table the index in the list equals the slot number, which is why element 1 can stand
  // for slot 1.
  EXPECT_EQ(PersistentsInUse()[1].type, 2) << "slot 1 overwritten";
  EXPECT_EQ(PersistentsInUse().size(), 5000u);
}

TEST_F(PersistentsTest, TheJoinBlockIsCutToItsBlockAndReadBack) {
  for (int i = 0; i < 10; ++i) AddLinkedPersistent(129, 40 + i, 7, i, static_cast<float>(i), 2.0f);
  struct Case {
    size_t limit, count;
  };
  // A limit holds (limit - 2) / 24 whole records, rounded down. 1000 has room for 41 but only 10
  // exist; 2 + 72 + 23 is one byte short of a fourth; limits 1 and 2 both give the bare two-byte
  // count of zero.
  const Case cases[] = {{1000, 10}, {2 + 24 * 3, 3}, {2 + 24 * 3 + 23, 3}, {1, 0}, {2, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(GetPersistentsSize(c.limit), 2 + 24 * c.count) << c.limit;
    const Bytes block = EncodePersistents(c.limit);
    ASSERT_EQ(block.size(), 2 + 24 * c.count) << c.limit;
    // The join block's count is 16 bits, low byte first, unlike the 32-bit count of the file
    // entry.
    EXPECT_EQ(block[0] | block[1] << 8, static_cast<int>(c.count));
  }
  const Bytes block = EncodePersistents(2 + 24 * 3);
  ASSERT_TRUE(DecodePersistents(block.data(), block.size()));
  const std::vector<PersistentObject> objects = PersistentsInUse();
  ASSERT_EQ(objects.size(), 3u);
  EXPECT_EQ(objects[2].valueB, 42u);
  EXPECT_EQ(objects[2].feature, 2u);
  // A count of 5 with no records behind it must be refused.
  const Bytes lying = {5, 0};
  EXPECT_FALSE(DecodePersistents(lying.data(), lying.size()));
}

TEST_F(PersistentsTest, TheDisplayShowsNearHidesFarAndRemovesTheExpired) {
  const float range = 1000.0f;
  struct Case {
    float distance;
    bool shownBefore, shownAfter;
  };
  // Showing and hiding use different distances, so an object near the edge does not flicker. A
  // hidden one appears only strictly inside the range (999 yes, 1000 no), while a shown one
  // survives at 1100 and goes by 1201.
  const Case cases[] = {
      {999.0f, false, true}, {1000.0f, false, false}, {1100.0f, false, false}, {1100.0f, true, true},
      {1201.0f, true, false}, {500.0f, true, true},
  };
  for (const Case& c : cases) {
    ClearPersistents();
    // An object that must start out shown is placed at the viewer, distance 0, and drawn by a
    // first update; the others start at the distance under test.
    AddTimedPersistent(10, 5000000, c.shownBefore ? 0.0f : c.distance, 0.0f);
    if (c.shownBefore) UpdatePersistentDisplay(0, 0, range, 1000000);
    ASSERT_EQ(ShownCount(), c.shownBefore ? 1u : 0u);
    if (c.shownBefore) {
      // Move the viewer instead of the object.
      UpdatePersistentDisplay(-c.distance, 0, range, 1000000);
    } else {
      UpdatePersistentDisplay(0, 0, range, 1000000);
    }
    EXPECT_EQ(ShownCount(), c.shownAfter ? 1u : 0u) << c.distance << " " << c.shownBefore;
  }
  // Expired objects go, shown or not.
  ClearPersistents();
  gHidden = 0;
  AddTimedPersistent(10, 1500000, 0, 0);
  AddTimedPersistent(10, 1500000, 90000, 0);
  AddLinkedPersistent(129, 1, 1, 0, 10, 0);
  // The near timed object and the linked one at 10 are drawn; the one at 90000 is out of range.
  UpdatePersistentDisplay(0, 0, range, 1000000);
  EXPECT_EQ(ShownCount(), 2u);
  UpdatePersistentDisplay(0, 0, range, 1500001);
  ASSERT_EQ(PersistentsInUse().size(), 1u) << "the linked object does not expire";
  // Both timed objects are gone, but the far one was never drawn, so the hide hook ran once.
  EXPECT_EQ(gHidden, 1);
  UpdatePersistentDisplay(0, 0, 0, 1500001);
  EXPECT_EQ(ShownCount(), 0u) << "range 0 hides everything";
}

TEST_F(PersistentsTest, ADrawnObjectRemovedOffTheSimThreadWaitsForTheSimThread) {
  AddTimedPersistent(10, 5000000, 0, 0);
  UpdatePersistentDisplay(0, 0, 100, 1000000);
  ASSERT_EQ(ShownCount(), 1u);
  // This thread's id is not the one in gSimThreadRecord, so the clear may not call the display's
  // hide hook; it leaves the object in the table, flagged.
  std::thread other([] { ClearPersistents(); });
  other.join();
  ASSERT_EQ(PersistentsInUse().size(), 1u);
  EXPECT_NE(PersistentsInUse()[0].flags & PersistentFlag::removalPending, 0);
  EXPECT_EQ(gHidden, 0);
  // The object is in range and unexpired, so only the pending flag can make this update remove it.
  UpdatePersistentDisplay(0, 0, 100, 1000000);
  EXPECT_TRUE(PersistentsInUse().empty());
  EXPECT_EQ(gHidden, 1);
}

TEST_F(PersistentsTest, LinkedObjectsFollowTheirFeature) {
  const VU_ID objective(7, 40);
  for (int i = 0; i < 4; ++i) AddLinkedPersistent(129, objective.num, objective.creator, 2, static_cast<float>(i), 0);
  AddLinkedPersistent(129, objective.num, objective.creator, 3, 50, 0);  // another feature
  // The last argument is a stride over the feature's objects: 2 changes the first and third and
  // leaves the second and fourth, 1 changes each of them.
  UpdateLinkedPersistents(objective, 2, 300, 2);
  std::vector<PersistentObject> objects = PersistentsInUse();
  ASSERT_EQ(objects.size(), 5u);
  EXPECT_EQ(objects[0].type, 300);
  EXPECT_EQ(objects[1].type, 129);
  EXPECT_EQ(objects[2].type, 300);
  EXPECT_EQ(objects[4].type, 129);
  // The wreck replaces a linked object by an hour's timed one at its place.
  const int wreck = MapVisId(853);
  UpdateLinkedPersistents(objective, 3, wreck, 1);
  objects = PersistentsInUse();
  ASSERT_EQ(objects.size(), 5u);
  // Looked up by its x of 50, since the replacement need not sit at the same index as the linked
  // object it replaces.
  const auto timed = std::find_if(objects.begin(), objects.end(), [](const PersistentObject& o) { return o.x == 50; });
  ASSERT_NE(timed, objects.end());
  EXPECT_EQ(timed->flags, PersistentFlag::timed | PersistentFlag::inUse);
  EXPECT_EQ(timed->valueA, 1000000u + kPersistentLifetime);
  // Type 0 means removal. All four objects of feature 2 go whatever type they have now; the timed
  // wreck is no longer linked and stays.
  UpdateLinkedPersistents(objective, 2, 0, 1);
  EXPECT_EQ(PersistentsInUse().size(), 1u) << "a repair removes the feature's objects";
}

TEST_F(PersistentsTest, CratersFallOnTheSameSpotsWhateverElseDrawsFromTheSharedGenerator) {
  PlacedEntity entity;
  entity.SetPosition(50000.0f, 60000.0f, 0.0f);
  entity.SetId(VU_ID(1234, 3));
  platform::Srand(99);
  AddCratersAround(&entity, 3);
  const std::vector<PersistentObject> first = PersistentsInUse();
  ASSERT_EQ(first.size(), 3u);
  // The first crater by the generator's formula from the entity's number.
  uint32_t state = 1234;
  // Yields bits 16 to 30 of the state, a value from 0 to 32767. The state is local, so working out
  // the expectation does not disturb the shared generator.
  auto draw = [&state] {
    state = state * 214013u + 2531011u;
    return static_cast<int>((state >> 16) & 0x7FFF);
  };
  // The initializers run left to right, and the order matters: the first draw gives y, the second
  // x.
  const int r1 = draw(), r2 = draw();
  // The remainder runs from 0 to 3278, so the offset from the entity lies between about -1640 and
  // +1638.
  EXPECT_EQ(first[0].x, 50000.0f - 1639.98999f + static_cast<float>(r2 % 3279));
  EXPECT_EQ(first[0].y, 60000.0f - 1639.98999f + static_cast<float>(r1 % 3279));
  EXPECT_EQ(first[0].type, MapVisId(127));
  EXPECT_EQ(first[0].valueA, 1000000u + kPersistentLifetime);
  // The shared generator was left alone.
  platform::Srand(99);
  // The first value after seeding with 99. If placing craters drew from the shared generator, the
  // call after the second placement would return a later value.
  const int expected = platform::Rand();
  platform::Srand(99);
  AddCratersAround(&entity, 3);
  EXPECT_EQ(platform::Rand(), expected);
  // Placed again, on another thread, with the shared generator elsewhere: the same spots.
  ClearPersistents();
  platform::Srand(7);
  std::thread other([&entity] { AddCratersAround(&entity, 3); });
  other.join();
  const std::vector<PersistentObject> again = PersistentsInUse();
  ASSERT_EQ(again.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(again[i].x, first[i].x);
    EXPECT_EQ(again[i].y, first[i].y);
  }
  // Runway craters lie between the two points, linked to the feature.
  ClearPersistents();
  // Both ends have y 2000, yet craters may lie up to one unit beyond the line, hence the bounds of
  // 3001 and 2001 below.
  PlaceRunwayCraters(VU_ID(1234, 3), 4, 5, 1000.0f, 2000.0f, 3000.0f, 2000.0f);
  for (const PersistentObject& crater : PersistentsInUse()) {
    EXPECT_GE(crater.x, 1000.0f);
    EXPECT_LE(crater.x, 3001.0f);
    EXPECT_GE(crater.y, 2000.0f);
    EXPECT_LT(crater.y, 2001.0f);
    EXPECT_EQ(crater.feature, 4u);
    EXPECT_EQ(crater.valueB, 1234u);
    EXPECT_EQ(crater.flags, PersistentFlag::linked | PersistentFlag::inUse);
  }
}

TEST_F(PersistentsTest, TwoThreadsAddingAtOnceLoseNothing) {
  auto add = [](float y) {
    for (int i = 0; i < 2000; ++i) AddTimedPersistent(1, 9000000, static_cast<float>(i), y);
  };
  std::thread a(add, 1.0f), b(add, 2.0f);
  a.join();
  b.join();
  // 4,000 objects fit in the 5,000 slots, so no add overwrites another and a smaller total would
  // mean two threads took the same slot.
  EXPECT_EQ(PersistentsInUse().size(), 4000u);
}

TEST_F(PersistentsTest, TheAddSfxMessageAddsOnEveryMachine) {
  PersistentObjectRequest timed;
  // The kind decides how the request is read: 98 makes a timed object whose time is its expiry, 97
  // a linked one whose time field carries the feature index and whose entity id is split over
  // valueA and valueB.
  timed.kind = 98;
  timed.type = 77;
  timed.time = 3000000;
  timed.x = 5;
  timed.y = 6;
  AddPersistentFromMessage(timed);
  PersistentObjectRequest linked;
  linked.kind = 97;
  linked.type = 129;
  linked.time = 2;  // the feature
  linked.entity = VU_ID(9, 300);
  AddPersistentFromMessage(linked);
  const std::vector<PersistentObject> objects = PersistentsInUse();
  ASSERT_EQ(objects.size(), 2u);
  EXPECT_EQ(objects[0].valueA, 3000000u);
  EXPECT_EQ(objects[0].flags, PersistentFlag::timed | PersistentFlag::inUse);
  EXPECT_EQ(objects[1].valueA, 300u) << "the creator half";
  EXPECT_EQ(objects[1].valueB, 9u) << "the entity-number half";
  EXPECT_EQ(objects[1].feature, 2u);
}

}  // namespace
