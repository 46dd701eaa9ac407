// The drivers: the dead-reckoning step, angle wrapping, the master's update decision and scale,
// and the delay slave's snaps, smoothing and warps, as tables of inputs and expected states.
#include <cmath>
#include <string>
#include <vector>

#include "DeadReckonFlight.h"
#include "VuNetTestLibrary.h"
#include "vu/core/VuDeadReckoning.h"
#include "vu/core/VuEvents.h"
#include "vu/core/VuLinkedList.h"
#include "vu/drivers/VuMaster.h"
#include "vu/drivers/VuSlave.h"

namespace {

class TestMaster : public VuMaster {
 public:
  using VuMaster::VuMaster;
  bool ExecModel(VU_TIME) override { return moves; }
  bool moves = true;
};

class TestDeadReckon : public VuDeadReckon {
 public:
  using VuDeadReckon::VuDeadReckon;
  int Type() override { return 9; }
};

class VuDriverTest : public VuNetTest {
 protected:
  // An entity of the mover type, owned by the given session, in the database.
  ProbeEntity* Mover(VU_ID owner, double x, double y, double z) {
    auto* entity = new ProbeEntity(kMoverType);
    entity->SetOwnerIdQuietly(owner);
    entity->SetPosition(x, y, z);
    EXPECT_EQ(vuDatabase->SilentInsert(entity), 1);
    return entity;
  }
  bool InRoughQueue(VuEntity* entity) { return vuxDriverSettings->RoughUpdateQueue()->Find(entity) != nullptr; }
  // A position update of the remote entity as its owner sent it at `time`.
  VuPositionUpdateEvent* UpdateFrom(VuEntity* entity, VU_TIME time) {
    entity->SetUpdateTime(time);
    auto* update = new VuPositionUpdateEvent(entity, vuLocalSessionEntity);
    Held held(update);
    std::vector<uint8_t> wire(64);
    const int length = VuEncodeMessage(update, wire.data(), wire.size());
    VuMessageHeader header;
    VuReadMessageHeader(wire.data(), static_cast<size_t>(length), &header);
    auto* received = static_cast<VuPositionUpdateEvent*>(VuBuildReceivedMessage(
        header.type, remote_->Id(), vuLocalSession, wire.data() + header.headerSize, static_cast<size_t>(header.length)));
    received->Ref();
    return received;
  }
};

TEST_F(VuDriverTest, DeadReckoningStepsByTheWholeSignedTimeButNeverBackwards) {
  struct Case {
    int32_t stepMs;
    double expectedX;
  };
  // 100 ft/s from x = 1000. A frame of 64x compressed time may advance the game by seconds.
  const Case cases[] = {{0, 1000.0},       {500, 1050.0},  {1000, 1100.0},   {2000, 1200.0},
                        {3000, 1300.0},    {10000, 2000.0}, {-500, 1000.0}, {-2000000000, 1000.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stepMs);
    VuEntity entity(kMoverType);
    entity.SetPosition(1000.0, 0.0, -500.0);
    entity.SetDelta(100.0f, 0.0f, 0.0f);
    TestDeadReckon driver(&entity);
    driver.SetLastUpdateTime(5000);
    driver.ExecDR(static_cast<VU_TIME>(5000 + c.stepMs));
    EXPECT_NEAR(driver.DrXExact(), c.expectedX, 1e-3);  // the step is a 32-bit float of seconds
    EXPECT_EQ(driver.LastUpdateTime(), static_cast<VU_TIME>(5000 + c.stepMs));
  }
}

TEST_F(VuDriverTest, AnglesAndAltitudeStayInRange) {
  EXPECT_FLOAT_EQ(VuWrapAngle(3.2f), 3.2f - 6.2831855f);
  EXPECT_FLOAT_EQ(VuWrapAngle(-3.2f), -3.2f + 6.2831855f);
  EXPECT_FLOAT_EQ(VuWrapAngle(1.0f), 1.0f);
  VuEntity entity(kMoverType);
  entity.SetPosition(0.0, 0.0, -10.0);
  entity.SetDelta(0.0f, 0.0f, 50.0f);
  entity.SetYPR(3.0f, 0.0f, 0.0f);
  entity.SetRotationRates(0.4f, 0.0f, 0.0f);
  TestDeadReckon driver(&entity);
  driver.SetLastUpdateTime(0);
  driver.ExecDR(500);
  EXPECT_EQ(driver.DrZ(), 0.0);
  EXPECT_FLOAT_EQ(driver.DrYaw(), 3.2f - 6.2831855f);
}

TEST_F(VuDriverTest, MasterWhoseModelDidNotMovePutsTheDeadReckonedStateIntoTheEntity) {
  EnterGame(true);
  struct Case {
    VU_TIME stepMs;
    double expectedX;
  };
  // A long frame (compressed time) moves the entity by the whole step.
  const Case cases[] = {{1000, 110.0}, {6400, 164.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stepMs);
    ProbeEntity* entity = Mover(vuLocalSession, 100.0, 200.0, -300.0);
    entity->SetDelta(10.0f, 0.0f, 0.0f);
    auto* master = new TestMaster(entity);
    entity->SetDriver(master);
    master->moves = false;
    master->SetLastUpdateTime(vuxGameTime);
    master->Exec(vuxGameTime + c.stepMs);
    EXPECT_NEAR(entity->XPos(), c.expectedX, 1e-4);
    EXPECT_EQ(entity->LastUpdateTime(), vuxGameTime + c.stepMs);
    EXPECT_FALSE(InRoughQueue(entity));
  }
}

TEST_F(VuDriverTest, DebugLinesNameTheEntityByCreatorAndNumberInOneValue) {
  // The creator's low 16 bits above the number's low 16 bits.
  ProbeEntity entity(kMoverType);
  entity.SetId(VU_ID{0x12345678, 0x0A0000BC});
  entity.SetPosition(1.0, 2.0, -3.0);
  TestDeadReckon reckon(&entity);
  VuSlave slave(&entity);
  char line[256];
  reckon.DebugString(line, sizeof line);
  EXPECT_EQ(std::string(line), "id 0xbc5678, dr(1, 2, -3), drd(0.00, 0.00, 0.00)\n");
  slave.DebugString(line, sizeof line);
  EXPECT_EQ(std::string(line), "id 0xbc5678, dr(1,2,-3), drd(0.00,0.00,0.00)\ntdr(1,2,-3), tdrd(0.00,0.00,0.00)\n");
}

TEST_F(VuDriverTest, MasterAsksForAnUpdateByAgeAndDrift) {
  EnterGame(true);
  ProbeEntity* camera = Mover(remote_->Id(), 0.0, 0.0, -1000.0);
  remote_->AddCamera(camera->Id(), 0);
  struct Case {
    const char* name;
    VU_TIME age;      // since the last update went out
    double drift;     // feet the model moved the entity away from the dead-reckoned copy
    bool queued;
  };
  const Case cases[] = {
      {"99 ms never", 99, 5000.0, false},
      {"drift below tolerance", 1000, 10.0, false},
      {"drift at tolerance", 1000, 200.0, true},
      {"5001 ms always", 5001, 0.0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProbeEntity* entity = Mover(vuLocalSession, 1000.0, 0.0, -1000.0);
    auto* master = new TestMaster(entity);
    entity->SetDriver(master);
    master->NoteUpdateSent(vuxRealTime - c.age);
    entity->SetPosition(1000.0 + c.drift, 0.0, -1000.0);
    master->Exec(vuxGameTime + 10);
    // Exec moved the copy by nothing (no velocity) and left the drifted entity alone.
    EXPECT_EQ(InRoughQueue(entity), c.queued);
    EXPECT_EQ(master->Queued(), c.queued);
  }
}

TEST_F(VuDriverTest, NearCameraShrinksTheTolerancesInProportion) {
  EnterGame(true);
  ProbeEntity* camera = Mover(remote_->Id(), 0.0, 0.0, -1000.0);
  remote_->AddCamera(camera->Id(), 0);
  ProbeEntity* entity = Mover(vuLocalSession, 6076.0, 0.0, -1000.0);
  auto* master = new TestMaster(entity);
  entity->SetDriver(master);
  master->NoteUpdateSent(vuxRealTime - 1000);
  entity->SetPosition(6076.0 + 250.0, 0.0, -1000.0);
  master->Exec(vuxGameTime + 10);
  ASSERT_TRUE(master->Queued());
  EXPECT_NEAR(master->Scale(), 6326.0f / 12152.0f, 1e-3);
  // Sent; a drift of 150 ft now reaches the tolerance of 200 x 0.52 ft.
  master->RecordSentState();
  vuxDriverSettings->RoughUpdateQueue()->Remove(entity);
  master->NoteUpdateSent(vuxRealTime - 1000);
  entity->SetPosition(6326.0 + 150.0, 0.0, -1000.0);
  master->Exec(vuxGameTime + 20);
  EXPECT_TRUE(master->Queued());
}

class VuDelaySlaveTest : public VuDriverTest {
 protected:
  void Build(bool host) {
    EnterGame(host);
    entity_ = Mover(remote_->Id(), 0.0, 0.0, -1000.0);
    slave_ = new VuDelaySlave(entity_);
    entity_->SetDriver(slave_);
    slave_->Reset(0);  // no update received yet
  }
  // The owner's state that an update carries.
  ProbeEntity* Sender(double x, float dx, float yaw) {
    auto* sender = new ProbeEntity(kMoverType);
    sender->SetPosition(x, 0.0, -1000.0);
    sender->SetDelta(dx, 0.0f, 0.0f);
    sender->SetYPR(yaw, 0.0f, 0.0f);
    senders_.emplace_back(sender);
    return sender;
  }
  int Apply(ProbeEntity* sender, VU_TIME time) {
    VuPositionUpdateEvent* update = UpdateFrom(sender, time);
    const int result = slave_->HandlePositionUpdate(update);
    update->Unref();
    return result;
  }

  ProbeEntity* entity_ = nullptr;
  VuDelaySlave* slave_ = nullptr;
  std::vector<VuScopedReference> senders_;
};

TEST_F(VuDelaySlaveTest, SlowUpdateSnapsLargeTurnsAndClosesSmallOnesIn250Ms) {
  struct Case {
    float yaw;
    float expectedDrYaw;
    float expectedRate;
  };
  const Case cases[] = {{0.6f, 0.6f, 0.0f}, {0.5f, 0.0f, 2.0f}, {-0.5f, 0.0f, -2.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.yaw);
    Build(true);
    ASSERT_EQ(Apply(Sender(0.0, 10.0f, 0.0f), 1000), 1);
    ASSERT_EQ(Apply(Sender(10.0, 10.0f, c.yaw), 2000), 1);
    EXPECT_TRUE(slave_->Accurate());
    // Angles travel in 16 bits.
    EXPECT_NEAR(slave_->DrYaw(), c.expectedDrYaw, 1e-3);
    EXPECT_NEAR(slave_->DrYawRate(), c.expectedRate, 1e-3);
    senders_.clear();
    TearDown();
    SetUp();
  }
}

TEST_F(VuDelaySlaveTest, OldOrRepeatedUpdateIsIgnored) {
  Build(true);
  ASSERT_EQ(Apply(Sender(0.0, 10.0f, 0.0f), 1000), 1);
  EXPECT_EQ(Apply(Sender(5000.0, 10.0f, 0.0f), 1000), 1);
  EXPECT_EQ(Apply(Sender(5000.0, 10.0f, 0.0f), 900), 1);
  EXPECT_NEAR(entity_->XPos(), 0.0, 1e-3);
}

TEST_F(VuDelaySlaveTest, UpdateForAnEntityWhoseOwnerIsUnknownIsRefused) {
  Build(true);
  entity_->SetOwnerIdQuietly(VuSessionId(0x0A0000FE));
  EXPECT_EQ(Apply(Sender(0.0, 10.0f, 0.0f), 1000), -1);
}

TEST_F(VuDelaySlaveTest, FastUpdateOnTheHostWarpsFarAndSteersNear) {
  struct Case {
    double distance;
    bool jumps;
  };
  const Case cases[] = {{40000.0, true}, {20000.0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.distance);
    Build(true);
    // Sent just now (age 0): the update's position is where the entity is.
    ASSERT_EQ(Apply(Sender(c.distance, 500.0f, 0.0f), vuxGameTime), 1);
    EXPECT_FALSE(slave_->Accurate());
    if (c.jumps) {
      EXPECT_NEAR(slave_->TrueX(), c.distance, 1e-3);
      EXPECT_FLOAT_EQ(slave_->TrueXDelta(), 500.0f);
    } else {
      EXPECT_NEAR(slave_->TrueX(), 0.0, 1e-3);
      // Over the 2000 ms smoothing time: half the distance per second on top of the velocity.
      EXPECT_NEAR(slave_->TrueXDelta(), c.distance / 2.0 + 500.0, 1e-2);
      slave_->SetLastUpdateTime(vuxGameTime);
      slave_->Exec(vuxGameTime + 1000);
      EXPECT_NEAR(entity_->XPos(), c.distance / 2.0 + 500.0, 1.0);
    }
    senders_.clear();
    TearDown();
    SetUp();
  }
}

TEST_F(VuDelaySlaveTest, FastUpdateOnAClientIsExtrapolatedByItsAgeHeldToFourSeconds) {
  struct Case {
    int32_t ageMs;
    double expectedTrueX;
  };
  const Case cases[] = {{0, 1000.0}, {1000, 1500.0}, {-1000, 500.0}, {9000, 3000.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ageMs);
    Build(false);
    ASSERT_EQ(Apply(Sender(1000.0, 500.0f, 0.0f), static_cast<VU_TIME>(vuxGameTime - c.ageMs)), 1);
    EXPECT_NEAR(slave_->TrueX(), c.expectedTrueX, 1e-2);
    senders_.clear();
    TearDown();
    SetUp();
  }
}

TEST_F(VuDelaySlaveTest, AccurateStepLongerThanTwoSecondsSnapsToTheDeadReckonedState) {
  Build(true);
  ASSERT_EQ(Apply(Sender(100.0, 20.0f, 0.0f), 1000), 1);
  slave_->Exec(vuxGameTime + 1000);
  EXPECT_NEAR(entity_->XPos(), 120.0, 1e-3);
  slave_->Exec(vuxGameTime + 4000);
  EXPECT_NEAR(entity_->XPos(), 100.0, 1e-3);  // back to the received position
}

TEST_F(VuDelaySlaveTest, SmoothingMovesTheEntityOverALongFrameWhole) {
  struct Case {
    bool host;
    VU_TIME stepMs;
  };
  const Case cases[] = {{true, 3000}, {false, 3000}, {true, 6400}, {false, 6400}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.host ? "host " : "client ") << c.stepMs);
    Build(c.host);
    ASSERT_EQ(Apply(Sender(1000.0, 500.0f, 0.0f), vuxGameTime), 1);
    // Past the smoothing time the copy moves at the update's velocity alone.
    slave_->SetLastUpdateTime(vuxGameTime + 2000);
    slave_->Exec(vuxGameTime + 2000);
    const double before = entity_->XPos();
    slave_->Exec(vuxGameTime + 2000 + c.stepMs);
    EXPECT_NEAR(entity_->XPos() - before, 500.0 * c.stepMs / 1000.0, 1.0);
    senders_.clear();
    TearDown();
    SetUp();
  }
}

TEST_F(VuDelaySlaveTest, ClockThatSlewsBackDoesNotFlingTheEntity) {
  Build(false);
  ASSERT_EQ(Apply(Sender(1000.0, 500.0f, 0.0f), vuxGameTime), 1);
  slave_->Exec(vuxGameTime + 100);
  const double before = entity_->XPos();
  slave_->Exec(vuxGameTime + 50);  // the game clock went back 50 ms
  EXPECT_NEAR(entity_->XPos(), before, 1.0);
}

}  // namespace

// What the owner's master dead-reckons for the others is what a client shows: a long seeded
// flight, straight between its turns, sent at each turn as double-precision updates through the
// wire encoding, received by a delay slave, agrees to the bit after every frame.
TEST_F(VuDelaySlaveTest, AClientShowsTheOwnersDeadReckonedCopyToTheBitOverALongFlight) {
  EnterGame(false);
  const drflight::Flight flight = drflight::MakeFlight(20261219, 30000, vuxGameTime);
  drflight::Sender sender(kMoverType, flight);
  drflight::Receiver receiver(kMoverType, remote_->Id());
  int updates = 0;
  double flown = 0.0;
  VuVec3d last = flight.start;
  for (size_t i = 0; i < flight.steps.size(); ++i) {
    const drflight::Step& step = flight.steps[i];
    const std::vector<uint8_t> update = sender.Frame(step);
    ASSERT_EQ(update.empty(), !step.update);
    ASSERT_TRUE(receiver.Frame(step.time, update)) << "frame " << i;
    updates += step.update ? 1 : 0;
    const VuVec3d owner = sender.Copy();
    const VuVec3d shown = receiver.Shown();
    ASSERT_TRUE(owner.x == shown.x && owner.y == shown.y && owner.z == shown.z)
        << "frame " << i << " at " << step.time << ": owner (" << owner.x << ", " << owner.y << ", " << owner.z
        << "), shown (" << shown.x << ", " << shown.y << ", " << shown.z << ")";
    flown += std::hypot(shown.x - last.x, shown.y - last.y);
    last = shown;
  }
  EXPECT_GT(updates, 300);
  // Some 27 minutes of flight at 100 to 900 ft/s.
  EXPECT_GT(flown, 500000.0);
  EXPECT_EQ(sender.StateDigest().Value(), receiver.StateDigest().Value());
}
