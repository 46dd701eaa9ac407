/*
 * Checks how entities get their numbers, count references, own a driver, take updates, collide and
 * settle a conflict over one id. The tests build entities directly and set the global counter, its
 * bounds and the clocks by hand, since the constructor reads them; expected numbers such as 65007
 * rely on a fresh counter in each test. TestDriver records what an entity passes to its driver,
 * and CopyCarrier gives a full update its decoded copy. An entity that nothing else holds is
 * deleted by its test, while one held by an event goes with the last reference.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "VuTestLibrary.h"
#include "platform/Rand.h"
#include "vu/core/VuDriver.h"

namespace {

class VuEntityTest : public VuLibraryTest {};

// Each creation uses the counter's number and moves it on by one. No reference is ever taken on
// these two, so their count stays 0 and a plain delete ends them.
TEST_F(VuEntityTest, NewEntityIsLocalAndNumberedFrom65007) {
  auto* first = new VuEntity(kPlainType);
  auto* second = new VuEntity(kPlainType);
  EXPECT_EQ(first->Id(), (VU_ID{65007, kLocalAddress}));
  EXPECT_EQ(second->Id(), (VU_ID{65008, kLocalAddress}));
  EXPECT_EQ(first->OwnerId(), vuLocalSession);
  EXPECT_EQ(first->AssociationId(), vuNullId);
  EXPECT_TRUE(first->IsLocal());
  EXPECT_EQ(first->VuState(), VU_CREATED_STATE);
  EXPECT_EQ(first->RefCount(), 0);
  delete first;
  delete second;
}

// An entity of type 0 gets number 0 and uses up none, so the counter still stands at the first
// number.
TEST_F(VuEntityTest, TypeZeroGetsNumberZeroAndLeavesTheCounter) {
  auto* nothing = new VuEntity(0);
  EXPECT_EQ(nothing->Id().num, 0u);
  EXPECT_EQ(vuEntityCounter, VU_FIRST_ENTITY_ID);
  delete nothing;
}

TEST_F(VuEntityTest, NumbersSkipIdsHeldByTheDatabaseOrTheAntiDatabase) {
  // Park 65008 in the anti-database and put 65009 in the database, both of this creator; a
  // number held only by another creator does not count.
  auto* parked = new ProbeEntity(kPlainType);
  parked->SetId(VU_ID{65008, kLocalAddress});
  EXPECT_EQ(vuAntiDB->Insert(parked), 1);
  auto* held = new ProbeEntity(kPlainType);
  held->SetId(VU_ID{65009, kLocalAddress});
  EXPECT_EQ(vuDatabase->SilentInsert(held), 1);
  auto* foreign = new ProbeEntity(kPlainType);
  foreign->SetId(VU_ID{65010, kRemoteAddress});
  EXPECT_EQ(vuDatabase->SilentInsert(foreign), 1);

  // The search starts at a taken number: 65008 is in the anti-database, 65009 in the database, and
  // 65010 is held only under the remote creator, so it is free here. The counter ends one past the
  // number given, at 65011.
  vuEntityCounter = 65008;
  auto* fresh = new VuEntity(kPlainType);
  EXPECT_EQ(fresh->Id().num, 65010u);
  EXPECT_EQ(vuEntityCounter, 65011u);
  delete fresh;
}

TEST_F(VuEntityTest, CounterOutsideItsBoundsRestartsAtTheLowerBound) {
  struct Case {
    uint32_t counter, low, high, expected;
  } const cases[] = {
      {5, 65007, 0xFFFFFFFF, 65007},        // below
      {65006, 47506, 65006, 65006},         // the last number of a range
      {65007, 47506, 65006, 47506},         // just above
      {0xFFFFFFFF, 65007, 0xFFFFFFFF, 0xFFFFFFFF},
  };
  // Both bounds belong to the range: with 47506 to 65006, counter 65006 is used as it is, while
  // 65007 restarts at 47506. All three globals are set again for each case because every creation
  // moves the counter.
  for (const Case& c : cases) {
    vuEntityCounter = c.counter;
    vuEntityLow = c.low;
    vuEntityHigh = c.high;
    auto* entity = new VuEntity(kPlainType);
    EXPECT_EQ(entity->Id().num, c.expected);
    delete entity;
  }
}

TEST_F(VuEntityTest, NumberRangeSwitchesTheCounterAndRestoresIt) {
  uint32_t flightCounter = 47506;
  vuEntityCounter = 70000;
  {
    // While this object lives, new entities draw from flightCounter within its own bounds. When it
    // goes out of scope, the advanced value 47507 is written back to flightCounter and the general
    // counter and bounds return, so the next entity gets 70000.
    VuEntityNumberRange flights(&flightCounter, 47506, 65006);
    auto* flight = new VuEntity(kPlainType);
    EXPECT_EQ(flight->Id().num, 47506u);
    delete flight;
  }
  EXPECT_EQ(flightCounter, 47507u);
  EXPECT_EQ(vuEntityCounter, 70000u);
  EXPECT_EQ(vuEntityLow, VU_FIRST_ENTITY_ID);
  EXPECT_EQ(vuEntityHigh, 0xFFFFFFFFu);
  auto* general = new VuEntity(kPlainType);
  EXPECT_EQ(general->Id().num, 70000u);
  delete general;
}

TEST_F(VuEntityTest, ExhaustedRangeIsReportedInsteadOfLoopingForever) {
  // Numbers 10, 11 and 12 are the whole range set below, and each gets a holder in the database.
  // The constructor must still end and give some number from the range; the duplicate is then
  // caught at Insert, and the refused entity remains the test's to delete.
  for (uint32_t n = 10; n <= 12; ++n) {
    auto* holder = new ProbeEntity(kPlainType);
    holder->SetId(VU_ID{n, kLocalAddress});
    ASSERT_EQ(vuDatabase->SilentInsert(holder), 1);
  }
  vuEntityCounter = 10;
  vuEntityLow = 10;
  vuEntityHigh = 12;
  auto* entity = new VuEntity(kPlainType);
  EXPECT_GE(entity->Id().num, 10u);
  EXPECT_LE(entity->Id().num, 12u);
  EXPECT_EQ(vuDatabase->Insert(entity), -1);  // the id is taken: the database refuses it
  delete entity;
}

// Both functions return the new count, or -1 for a null entity. The drop that brings the count to
// 0 destroys the entity, so after it only the flag, which lives outside the entity, may be read.
TEST_F(VuEntityTest, ReferenceCounting) {
  bool destroyed = false;
  auto* entity = new ProbeEntity(kPlainType, &destroyed);
  EXPECT_EQ(VuReferenceEntity(nullptr), -1);
  EXPECT_EQ(VuDeReferenceEntity(nullptr), -1);
  EXPECT_EQ(VuReferenceEntity(entity), 1);
  EXPECT_EQ(VuReferenceEntity(entity), 2);
  EXPECT_EQ(VuDeReferenceEntity(entity), 1);
  EXPECT_FALSE(destroyed);
  EXPECT_EQ(VuDeReferenceEntity(entity), 0);
  EXPECT_TRUE(destroyed);
}

TEST_F(VuEntityTest, ReferenceCountNeverWrapsAbove65535) {
  bool destroyed = false;
  auto* entity = new ProbeEntity(kPlainType, &destroyed);
  for (int i = 1; i <= 65535; ++i) ASSERT_EQ(VuReferenceEntity(entity), i);
  // The count stops at 65535, its highest value. Wrapping to 0 would let the next take and drop
  // free an entity that thousands still hold.
  EXPECT_EQ(VuReferenceEntity(entity), 65535);  // reported, not wrapped to 0
  EXPECT_EQ(entity->RefCount(), 65535);
  // From now on the entity is kept: dropping references cannot free it while holders remain.
  for (int i = 0; i < 70000; ++i) VuDeReferenceEntity(entity);
  // 70000 drops are more than the 65535 references counted, so a count that still went down would
  // have reached 0 and freed the entity. Once full, it no longer tells how many holders there are,
  // and the test deletes the entity itself.
  EXPECT_FALSE(destroyed);
  delete entity;
}

TEST_F(VuEntityTest, ReferenceCountNeverGoesBelowZero) {
  bool destroyed = false;
  auto* entity = new ProbeEntity(kPlainType, &destroyed);
  EXPECT_EQ(VuDeReferenceEntity(entity), 0);  // reported; the entity is not freed by a stray drop
  EXPECT_FALSE(destroyed);
  EXPECT_EQ(entity->RefCount(), 0);
  // The stray drop left the count at 0, so an ordinary take and drop still goes 0, 1, 0 and
  // destroys the entity. Had the count gone below 0, this take would not return 1.
  EXPECT_EQ(VuReferenceEntity(entity), 1);
  EXPECT_EQ(VuDeReferenceEntity(entity), 0);
  EXPECT_TRUE(destroyed);
}

TEST_F(VuEntityTest, PositionNeverAboveTheGround) {
  auto* entity = new VuEntity(kPlainType);
  // Only z is limited: 100 becomes 0, while x and y pass unchanged and a negative z is kept.
  entity->SetPosition(1.5, -2.5, 100.0);
  EXPECT_EQ(entity->XPos(), 1.5);
  EXPECT_EQ(entity->YPos(), -2.5);
  EXPECT_EQ(entity->ZPos(), 0.0);
  entity->SetPosition(1.5, -2.5, -300.0);
  EXPECT_EQ(entity->ZPos(), -300.0);
  delete entity;
}

// A driver without behaviour of its own: it answers update events with a preset result and stores
// the times and true position it is given. The type passed in decides how the entity treats it,
// and the optional flag reports its destruction.
class TestDriver : public VuDriver {
 public:
  TestDriver(VuEntity* entity, int type, bool* destroyed) : VuDriver(entity), type_(type), destroyed_(destroyed) {}
  ~TestDriver() override {
    if (destroyed_ != nullptr) *destroyed_ = true;
  }
  int Type() override { return type_; }
  void Reset(VU_TIME) override {}
  void Exec(VU_TIME) override {}
  void AutoExec(VU_TIME) override {}
  float UpdatePriority(const VuCameraSpots&) override { return 0.0f; }
  int HandleDoublePositionUpdate(VuDoublePositionUpdateEvent*) override { return takes; }
  int HandlePositionUpdate(VuPositionUpdateEvent*) override { return takes; }
  int HandleFullUpdate(VuFullUpdateEvent*) override { return takes; }
  int HandleOtherEvent() override { return 0; }
  void AddToLastUpdateTime(VU_TIME ms) override { lastUpdate += ms; }
  void SubtractFromLastUpdateTime(VU_TIME ms) override { lastUpdate -= ms; }
  void SetLastUpdateTime(VU_TIME ms) override { lastUpdate = ms; }
  void SetTruePosition(double x, double y, double z) override {
    trueX = x;
    trueY = y;
    trueZ = z;
  }

  // The answer to all three kinds of update: 1 claims the update, 0 leaves it to the entity.
  int takes = 0;
  VU_TIME lastUpdate = 1000;
  double trueX = 0, trueY = 0, trueZ = 0;

 private:
  int type_;
  bool* destroyed_;
};

TEST_F(VuEntityTest, DriverSlotOwnershipAndTruePosition) {
  auto* entity = new VuEntity(kPlainType);
  bool firstGone = false;
  bool secondGone = false;
  auto* first = new TestDriver(entity, VU_DELAY_SLAVE_DRIVER, &firstGone);
  // SetDriver returns the driver it replaces, null for the first. The entity owns the one it
  // holds, but a replaced driver belongs to the caller again and must be deleted there.
  EXPECT_EQ(entity->SetDriver(first), nullptr);
  // The true position reaches a driver of the delay slave type, with z limited to 0 on the way, so
  // 5 arrives as 0.
  entity->SetDriverTruePosition(1.0f, 2.0f, 5.0f);
  EXPECT_EQ(first->trueX, 1.0);
  EXPECT_EQ(first->trueY, 2.0);
  EXPECT_EQ(first->trueZ, 0.0);  // above the ground: held at 0

  auto* second = new TestDriver(entity, VU_MASTER_DRIVER, &secondGone);
  VuDriver* previous = entity->SetDriver(second);
  EXPECT_EQ(previous, first);  // handed back, not deleted
  EXPECT_FALSE(firstGone);
  delete previous;
  entity->SetDriverTruePosition(9.0f, 9.0f, -9.0f);  // a master keeps no true position
  EXPECT_EQ(second->trueX, 0.0);

  delete entity;  // the entity deletes the driver it owns
  EXPECT_TRUE(secondGone);
}

TEST_F(VuEntityTest, ShiftTimesMovesTheClocksBack) {
  // Set before the entities are made, because they take their times from this clock: 50000 - 2000
  // gives the 48000 expected below.
  vuxGameTime = 50000;
  auto* local = new VuEntity(kPlainType);
  auto* driver = new TestDriver(local, VU_MASTER_DRIVER, nullptr);
  local->SetDriver(driver);
  local->ShiftTimes(2000);
  EXPECT_EQ(local->LastUpdateTime(), 48000u);
  EXPECT_EQ(local->LastHeardTime(), 48000u);
  // The driver's clock moves along with the entity's. It starts at 1000, so taking off 2000 gives
  // -1000 as a VU_TIME; the result is not held at 0.
  EXPECT_EQ(driver->lastUpdate, static_cast<VU_TIME>(-1000));

  auto* remote = new ProbeEntity(kPlainType);
  // The entity is created as a local one and becomes remote by this change of owner alone. Both
  // its times start at 50000, so the owner decides which of them move.
  remote->SetOwnerIdQuietly(VuSessionId(kRemoteAddress));
  remote->ShiftTimes(2000);
  EXPECT_EQ(remote->LastUpdateTime(), 48000u);
  EXPECT_EQ(remote->LastHeardTime(), 50000u);  // only a local entity's
  vuxGameTime = 0;
  delete local;
  delete remote;
}

TEST_F(VuEntityTest, UpdatesGoToTheDriverFirst) {
  auto* entity = new VuEntity(kPlainType);
  auto* source = new VuEntity(kPlainType);
  source->SetPosition(10.0, 20.0, -30.0);
  source->SetDelta(1.0f, 2.0f, 3.0f);
  source->SetYPR(0.1f, 0.2f, 0.3f);
  auto* update = new VuPositionUpdateEvent(source, nullptr);
  // This reference keeps the update, and through it the source, alive over the three Handle calls;
  // the Unref at the end gives it up.
  update->Ref();

  EXPECT_EQ(entity->Handle(update), 1);  // no driver: the entity takes it
  EXPECT_EQ(entity->XPos(), 10.0);
  EXPECT_EQ(entity->ZPos(), -30.0);
  EXPECT_EQ(entity->YDelta(), 2.0f);
  // The event is handed over directly and not through its wire form, where angles are cut to 16
  // bits, so the angle compares exactly.
  EXPECT_EQ(entity->Roll(), 0.3f);

  auto* driver = new TestDriver(entity, VU_DELAY_SLAVE_DRIVER, nullptr);
  entity->SetDriver(driver);
  // Clears the 10 left by the first call, so that a later 10 can come only from the update.
  entity->SetPosition(0.0, 0.0, 0.0);
  driver->takes = 1;
  EXPECT_EQ(entity->Handle(update), 1);
  EXPECT_EQ(entity->XPos(), 0.0);  // the driver took it; the entity's fields stay
  // Handle returns 1 whether the driver or the entity took the update. The position tells them
  // apart: 0 when the driver claimed it, 10 when it was left to the entity.
  driver->takes = 0;
  EXPECT_EQ(entity->Handle(update), 1);
  EXPECT_EQ(entity->XPos(), 10.0);

  update->Unref();  // the update held the last reference on its source
  delete entity;
}

// Attaches a ready-made copy to a full update, so that Handle can be tested without encoding and
// decoding an entity. The test does not delete the copy after handing it over.
class CopyCarrier : public VuFullUpdateEvent {
 public:
  CopyCarrier(VuEntity* entity, VuEntity* copy) : VuFullUpdateEvent(entity, nullptr) { SetExpandedData(copy); }
};

TEST_F(VuEntityTest, FullUpdateCopiesTheDecodedEntityButNeverItsId) {
  auto* entity = new VuEntity(kPlainType);
  auto* copy = new ProbeEntity(kRadiusType);
  copy->SetId(VU_ID{4242, kRemoteAddress});
  copy->SetOwnerIdQuietly(VuSessionId(kRemoteAddress));
  copy->SetPosition(5.0, 6.0, -7.0);
  copy->SetRotationRates(0.5f, 0.6f, 0.7f);
  // Set after both entities were made, so a last update time of 777 can come only from handling
  // the event and not from either constructor.
  vuxGameTime = 777;
  auto* event = new CopyCarrier(entity, copy);
  event->Ref();
  EXPECT_EQ(entity->Handle(event), 0);
  EXPECT_EQ(entity->Type(), kRadiusType);
  EXPECT_EQ(entity->OwnerId(), VuSessionId(kRemoteAddress));
  EXPECT_EQ(entity->Id(), (VU_ID{65007, kLocalAddress}));
  EXPECT_EQ(entity->YPos(), 6.0);
  EXPECT_EQ(entity->RollDelta(), 0.7f);
  EXPECT_EQ(entity->LastUpdateTime(), 777u);
  event->Unref();  // the event held the last reference on the entity
  vuxGameTime = 0;
}

// Positions of two entities in feet, the second one's speed along x in feet per second, and the
// time to look ahead in seconds.
struct CollisionCase {
  double ax, ay, az;
  double bx, by, bz;
  float bdx;
  float dt;
  bool collide;
};

TEST_F(VuEntityTest, CollisionCheckTestsEachAxis) {
  // Both of kRadiusType: radii sum to 20 ft.
  const CollisionCase cases[] = {
      {0, 0, 0, 20, 20, -20, 0, 1, true},    // touching on every axis
      {0, 0, 0, 20.5, 0, 0, 0, 1, false},    // just apart on x
      {0, 0, 0, 0, 0, -20.5, 0, 1, false},   // just apart on z
      {0, 0, 0, 30, 0, 0, -10, 1, true},     // closing 10 ft within dt on x
      {0, 0, 0, 30, 0, 0, -10, 0.5f, false}, // half of it is not enough
  };
  // Each axis is compared on its own and touching counts. In the first case the centres are about
  // 34.6 ft apart, more than the 20 ft of the radii, yet no single axis exceeds 20. With movement,
  // 30 - 10 x 1 = 20 touches, while 30 - 10 x 0.5 = 25 does not.
  for (const CollisionCase& c : cases) {
    auto* a = new VuEntity(kRadiusType);
    auto* b = new VuEntity(kRadiusType);
    a->SetPosition(c.ax, c.ay, c.az);
    b->SetPosition(c.bx, c.by, c.bz);
    b->SetDelta(c.bdx, 0, 0);
    EXPECT_EQ(a->CollisionCheck(b, c.dt), c.collide) << c.bx << " " << c.bz << " " << c.dt;
    delete a;
    delete b;
  }
}

TEST_F(VuEntityTest, NeverCollidesWithItsOwnId) {
  auto* a = new ProbeEntity(kRadiusType);
  auto* b = new ProbeEntity(kRadiusType);
  // Both stand where the same constructor put them, so it is the shared id and not distance that
  // rules out a collision. The entity itself and a null partner also give false.
  b->SetId(a->Id());
  EXPECT_FALSE(a->CollisionCheck(b, 1.0f));
  EXPECT_FALSE(a->CollisionCheck(a, 1.0f));
  EXPECT_FALSE(a->CollisionCheck(nullptr, 1.0f));
  delete a;
  delete b;
}

TEST_F(VuEntityTest, SelectWinner) {
  struct Case {
    uint16_t existingType, arrivingType;
    uint32_t existingOwner, existingCreator, arrivingOwner, arrivingCreator;
    bool existingWins;
  } const cases[] = {
      {kRadiusType, kPlainType, 9, 1, 1, 1, true},   // higher conflict priority keeps the id
      {kPlainType, kRadiusType, 1, 1, 9, 9, false},
      {kPlainType, kPlainType, 5, 5, 6, 6, true},    // the existing one is owned by its creator
      {kPlainType, kPlainType, 5, 4, 6, 6, false},   // the arriving one is
      {kPlainType, kPlainType, 5, 4, 6, 4, true},    // neither: the smaller owner
      {kPlainType, kPlainType, 7, 4, 6, 4, false},
      {kPlainType, kPlainType, 6, 4, 6, 4, false},   // equal owners: the arriving one
  };
  // The rules apply in order, each only when the one before leaves it open. In the first case the
  // existing entity has the larger owner, 9 against 1, and is not owned by its creator, yet its
  // priority wins. In the fourth, owner 5 is smaller than 6, but the arriving entity is owned by
  // its creator and that counts first.
  for (const Case& c : cases) {
    auto* existing = new ProbeEntity(c.existingType);
    auto* arriving = new ProbeEntity(c.arrivingType);
    existing->SetId(VU_ID{100, c.existingCreator});
    existing->SetOwnerIdQuietly(VuSessionId(c.existingOwner));
    arriving->SetId(VU_ID{100, c.arrivingCreator});
    arriving->SetOwnerIdQuietly(VuSessionId(c.arrivingOwner));
    EXPECT_EQ(VuSelectWinner(existing, arriving), c.existingWins ? existing : arriving)
        << c.existingOwner << " " << c.arrivingOwner;
    delete existing;
    delete arriving;
  }
}

TEST_F(VuEntityTest, RandomFractionStaysWithinItsRange) {
  // A fixed seed makes the run repeatable. The result may equal n itself, so 0 must give 0, and
  // the largest n must work although n + 1 wraps to 0 in 32 bits.
  platform::Srand(1);
  for (uint32_t n : {0u, 1u, 1000u, 0xFFFFFFFFu}) {
    for (int i = 0; i < 200; ++i) EXPECT_LE(VuRandomFraction(n), n);
  }
}

TEST_F(VuEntityTest, FullUpdateTimeSpreadsOverTheInterval) {
  // A new entity's last full update is set back by a random part of its 1000 ms interval, which
  // gives 99000 to 100000 here. Entities made at the same moment thus do not all fall due
  // together. The clock starts well above the interval, so the subtraction cannot go below 0.
  vuxRealTime = 100000;
  platform::Srand(7);
  for (int i = 0; i < 50; ++i) {
    auto* entity = new VuEntity(kPlainType);  // interval 1000 ms
    EXPECT_LE(entity->LastFullUpdateTime(), 100000u);
    EXPECT_GE(entity->LastFullUpdateTime(), 99000u);
    delete entity;
  }
  vuxRealTime = 0;
}

}  // namespace
