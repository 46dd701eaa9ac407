// The missile's end: the proximity fuse, the end reasons as a table, the blast's distances,
// failures, the end message (decoded by a Python peer) and the range and time estimates.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "MissileTestSupport.h"
#include "app/ConfigVars.h"
#include "app/PlayerOptions.h"
#include "platform/ByteCursor.h"
#include "platform/Rand.h"
#include "sim/core/base/SimTarget.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/core/base/SimFireControl.h"
#include "vortlib/entities/VortanGameEntity.h"
#include "vortlib/messages/base/RadioMessages.h"
#include "vortlib/messages/game/CombatMessages.h"
#include "vu/core/VuMessageQueue.h"

namespace simtest {
namespace {

// A fire control computer that only counts a launched missile's time to impact down.
class CountdownFireControl : public SimFireControl {
 public:
  using SimFireControl::SimFireControl;
  float MissileTimeToImpact() const override { return toImpact; }
  float MissileActiveTime() const override { return activeTime; }
  // Both start at -1. A time to impact of -1 stands for no countdown running: it is below any
  // active time, yet must not set off the radio call.
  float toImpact = -1.0f, activeTime = -1.0f;
};

// An aircraft with that computer.
class CountingLauncher : public KindVehicle {
 public:
  CountingLauncher() : KindVehicle(TypeOf(fighter), Kind::aircraft) {}
  // Hands out a plain pointer; the launcher keeps ownership, so it is valid only as long as the
  // launcher lives.
  SimFireControl* GetFCC() const override { return fcc.get(); }
  std::unique_ptr<CountdownFireControl> fcc = std::make_unique<CountdownFireControl>(this, 1);
};

// The radio calls sent to the game: number, speaker and the first two words.
struct SentCall {
  int number;
  VU_ID speaker;
  int16_t words[2];
};
// Kept outside the filter because Copy makes a new, separate recorder; whichever instance sees a
// message, the calls end up in this one list. Tests clear it before they count.
std::vector<SentCall> gCalls;

class CallRecorder : public VuMessageFilter {
 public:
  // The recording is a side effect of the test. It returns false for every message, so the filter
  // lets nothing through to the queue.
  bool Test(VuMessage* message) override {
    if (auto* call = dynamic_cast<RadioChatterMsg*>(message)) {
      gCalls.push_back({call->messageNumber, call->speakerId, {call->words[0], call->words[1]}});
    }
    return false;
  }
  VuMessageFilter* Copy() override { return new CallRecorder; }
};

class MissileEndTest : public MissileTest {
 protected:
  void SetUp() override {
    MissileTest::SetUp();
    // These settings are global, so they are saved here and restored in TearDown for the tests
    // that follow.
    savedFix_ = g_nMissileFix;
    savedEffects_ = gPlayerOptions.WeaponEffects;
    gPlayerOptions.WeaponEffects = 2;
  }
  void TearDown() override {
    g_nMissileFix = savedFix_;
    gPlayerOptions.WeaponEffects = savedEffects_;
    // A test that releases the entry itself sets entry_ to null, so that the reference is not
    // given back twice.
    if (entry_ != nullptr) entry_->Release();
    MissileTest::TearDown();
  }
  // A missile in free flight at (0, 0, -5000) aimed at a still target `offset` feet north.
  MissileClass* InFlight(float offset) {
    launcher_ = Flying(-3000, 0, -5000, 900, 0, 0);
    target_ = Flying(offset, 0, -5000, 0, 0, 0, 2);
    target_->SetVt(0.0f);
    MissileClass* missile = NewMissile(launcher_);
    entry_ = new SimTargetEntry(target_);
    // Taken before Launch, so the entry lives on even if the missile drops its target, as one of
    // the end cases does.
    entry_->Reference();
    missile->Launch(entry_);
    missile->launchState = MissileClass::InFlight;
    missile->x = missile->y = 0.0f;
    // Height is negative upwards: -5000 is 5000 ft above the ground height of 0 set below.
    missile->z = -5000.0f;
    missile->xdot = missile->ydot = missile->zdot = 0.0f;
    missile->groundZ = 0.0f;
    return missile;
  }
  int32_t savedFix_ = 0;
  int savedEffects_ = 0;
  KindVehicle* launcher_ = nullptr;
  KindVehicle* target_ = nullptr;
  SimTargetEntry* entry_ = nullptr;
};

TEST_F(MissileEndTest, TheFuseFiresWhenTheClosestApproachGrowsPastOneAndAFifth) {
  for (const auto& [distance, fires] : std::vector<std::pair<float, bool>>{{36.5f, true}, {35.0f, false}}) {
    MissileClass* missile = InFlight(distance);
    // The closest approach so far. 1.2 x 30 = 36 ft is the limit, so a distance of 36.5 fires the
    // fuse and 35 does not.
    missile->ricept = 30.0f;
    missile->ProximityFuse(kFrame);
    EXPECT_EQ((missile->flags & MissileClass::kFuseFired) != 0, fires) << distance;
    EXPECT_NE(missile->flags & MissileClass::kInFuseRange, 0u);
    // The present distance is larger than the closest approach and must not replace it, since that
    // value is the miss distance.
    EXPECT_FLOAT_EQ(missile->ricept, 30.0f);
    entry_->Release();
    entry_ = nullptr;
  }
}

TEST_F(MissileEndTest, ATargetInsideFiveFeetFiresTheFuseAtItsChance) {
  MissileClass* missile = InFlight(4.0f);
  // A fixed seed makes the count of fired fuses repeatable.
  platform::Srand(7);
  int fired = 0;
  constexpr int kFrames = 4000;
  for (int i = 0; i < kFrames; ++i) {
    // Clearing the flags makes every frame a separate draw; a fuse left fired would be counted
    // again in each later frame.
    missile->flags = 0;
    missile->ProximityFuse(kFrame);
    if ((missile->flags & MissileClass::kFuseFired) != 0) ++fired;
  }
  // For 4000 draws at 0.75 the standard deviation is about 0.007, so 0.02 leaves room for chance
  // but would show a clearly different probability.
  EXPECT_NEAR(static_cast<double>(fired) / kFrames, 0.75, 0.02);
}

// One situation for CheckEnd: t goes into runTime, missDistance into ricept, fix into the global
// g_nMissileFix and arming into the weapon table's field45.
struct EndRow {
  const char* name;
  int launchState;
  float t, missDistance, range, z;
  uint32_t flags;
  int32_t fix;
  uint8_t arming;
  bool dropTarget, groundLauncher;
  int expected;
};

TEST_F(MissileEndTest, EndReasons) {
  using M = MissileClass;
  // An arming value of 5 means 10 s, so a miss distance of 30 ft is a hit at 12 s but not at 8 s.
  // In the 8 s case, bit 4 of the fix value decides between Dud (511, bit set) and NotArmed (511 &
  // ~4 = 507, bit clear). A height of 10 is below the ground at 0. The last row would be a hit by
  // its distance, and shows that the time limit comes first.
  const EndRow rows[] = {
      {"on the rail", M::OnRail, 8, 30, 30, -5000, 0, 511, 0, false, false, M::NotDone},
      {"hit once armed", M::InFlight, 12, 30, 30, -5000, 0, 511, 5, false, false, M::Hit},
      {"inside before arming", M::InFlight, 8, 30, 30, -5000, 0, 511 & ~4, 5, false, false, M::NotArmed},
      {"inside before arming, a dud", M::InFlight, 8, 30, 30, -5000, 0, 511, 5, false, false, M::Dud},
      {"inside before the guide delay", M::InFlight, 0.3f, 30, 30, -5000, 0, 511, 0, false, false, M::NotArmed},
      {"fuse fired outside", M::InFlight, 8, 80, 100, -5000, M::kFuseFired, 511, 0, false, false, M::Missed},
      {"lost at the target", M::InFlight, 8, 30, 40, -5000, M::kTargetLost, 511, 0, true, false, M::Hit},
      {"under the ground", M::InFlight, 8, 3000, 3000, 10, 0, 511, 0, false, false, M::GroundImpact},
      {"under the ground early from a ground launcher", M::InFlight, 1.0f, 3000, 3000, 10, 0, 511, 0, false, true,
       M::NotDone},
      {"burnt out below its Mach", M::InFlight, 10, 3000, 3000, -5000, 0, 511, 0, false, false, M::BelowMinMach},
      {"past maxTime whatever else", M::InFlight, 60.05f, 30, 30, -5000, 0, 511, 0, false, false, M::TimedOut},
  };
  for (const EndRow& row : rows) {
    MissileClass* missile = InFlight(row.range);
    g_nMissileFix = row.fix;
    // The arming value is shared by all missiles of this weapon type, so each row writes its own
    // rather than relying on the row before.
    gClassTables.weapons[2].field45 = row.arming;
    missile->launchState = row.launchState;
    missile->runTime = row.t;
    missile->ricept = row.missDistance;
    missile->range = row.range;
    missile->z = row.z;
    missile->flags = row.flags;
    missile->mach = 0.5f;
    missile->groundLaunch = row.groundLauncher;
    // Done after the other fields are set, so CheckEnd sees a missile without a target but with
    // the range and closest approach from the row.
    if (row.dropTarget) missile->DropTarget();
    if (row.name == std::string("burnt out below its Mach")) missile->ricept = 3000.0f;
    // All rows except the burnt-out one fly at Mach 2, so that low speed cannot be the reason they
    // end.
    if (row.name != std::string("burnt out below its Mach")) missile->mach = 2.0f;
    missile->CheckEnd();
    EXPECT_EQ(missile->done, row.expected) << row.name;
    entry_->Release();
    entry_ = nullptr;
  }
  gClassTables.weapons[2].field45 = 5;
  // field45 counts in units of two seconds here: 5 gives the 10 s that the rows at 8 and 12 lie on
  // either side of.
  EXPECT_EQ(MissileClass(TypeOf(missileWeapon)).ArmingTime(), 10);
}

TEST_F(MissileEndTest, TheBurstReachesGroundObjectsByTheirHorizontalDistance) {
  // Set before the missile is made, as the missile carries the squared radius: 120 x 120 = 14400.
  gClassTables.weapons[2].BlastRadius = 120;
  for (const bool onGround : {true, false}) {
    MissileClass* missile = InFlight(3000.0f);
    ASSERT_FLOAT_EQ(missile->lethalRadiusSq, 14400.0f);
    // The burst is 70 ft up and the object 100 ft to the side. The slant distance is the root of
    // 4900 + 10000, about 122 ft, outside the 120 ft radius, while the horizontal 100 ft is
    // inside. The ground flag alone decides which distance counts. The missile's target, 3000 ft
    // off, is out of reach either way.
    missile->z = -70.0f;
    missile->groundZ = 0.0f;
    missile->done = MissileClass::Missed;
    KindVehicle* object = Flying(0, 100, 0, 0, 0, 0, 2);
    if (onGround) object->SetFlagNoDirty(SimFlag::onGround);
    SimDriver.AddMover(object);
    // Damage is seen through the messages it sends, so the count is taken after the object has
    // been set up and before the first burst.
    const uint32_t before = SentMessages();
    // Repeated so that the ground case needs only one burst in 300 to send something, while the
    // air case must stay silent in all of them.
    for (int i = 0; i < 300; ++i) missile->Detonate();
    if (onGround) {
      EXPECT_GT(SentMessages(), before) << "100 ft to the side on the ground";
    } else {
      EXPECT_EQ(SentMessages(), before) << "122 ft away in the air";
    }
    // Taken out again so that the next pass has only its own object near the burst.
    SimDriver.RemoveMover(object);
    entry_->Release();
    entry_ = nullptr;
  }
}

TEST_F(MissileEndTest, FailuresFollowTheReliabilityDraw) {
  struct Row {
    float draw;
    int expected;
  };
  const bool realistic = IsRealisticAvionics();
  SetRealisticAvionics(true);
  // With a reliability of 0.8 a draw of 0.5 works. Draws above 0.8 fail, and how far above picks
  // the kind: 0.85 fails to detonate, 0.95 fails to guide.
  Input().reliability = 0.8f;
  for (const Row& row : {Row{0.85f, MissileClass::FAIL_DETONATE}, Row{0.95f, MissileClass::FAIL_GUIDE},
                         Row{0.5f, 0}}) {
    MissileClass* missile = InFlight(3000.0f);
    // Replaces the missile's own draw, so the outcome does not depend on the random generator.
    missile->failureDraw = row.draw;
    EXPECT_EQ(missile->GetFailures(), row.expected) << row.draw;
    // The second call must give the same answer: the failure is settled by the stored draw, not
    // drawn anew on each question.
    EXPECT_EQ(missile->GetFailures(), row.expected) << row.draw << " asked again";
    entry_->Release();
    entry_ = nullptr;
  }
  // Without realistic avionics nothing fails.
  SetRealisticAvionics(false);
  MissileClass* missile = InFlight(3000.0f);
  // The same draw that failed to guide above, so only the avionics option makes the difference.
  missile->failureDraw = 0.95f;
  EXPECT_EQ(missile->GetFailures(), 0);
  SetRealisticAvionics(realistic);
}

// The end message's data block, decoded field by field by a Python peer.
TEST_F(MissileEndTest, TheEndMessageCarriesTheFlightsEnd) {
  MissileClass* missile = InFlight(40.0f);
  missile->done = MissileClass::GroundImpact;
  // With height negative upwards, 10 lies below the ground at -5, so the message is expected to
  // carry -5 rather than the missile's own height.
  missile->x = 100.0f, missile->y = -200.0f, missile->z = 10.0f;
  missile->groundZ = -5.0f;
  missile->xdot = 1.5f, missile->ydot = -2.5f, missile->zdot = 30.0f;
  missile->shooterPilotSlot = 3;
  const std::unique_ptr<MissileEndMsg> message = missile->BuildEndMessage();
  std::vector<uint8_t> bytes(static_cast<size_t>(message->Size()));
  platform::ByteWriter out(bytes.data(), bytes.size());
  // The written length must equal the announced size, as the buffer was made to that size and the
  // tail is located from its end.
  ASSERT_EQ(message->Write(out), message->Size());
  ASSERT_GE(bytes.size(), 69u);
  std::string hex;
  char pair[3];
  // The data block is the last 69 bytes; what comes before it is not passed to the peer.
  for (size_t i = bytes.size() - 69; i < bytes.size(); ++i) {
    // Two hex digits and the closing zero fill the three characters of pair.
    std::snprintf(pair, sizeof pair, "%02x", bytes[i]);
    hex += pair;
  }
  const std::string command = std::string(SYSTEM_PYTHON) + " " + MISSILE_END_PEER + " " + hex;
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::map<std::string, std::string> fields;
  char name[64], value[64];
  while (std::fscanf(pipe, "%63s %63s", name, value) == 2) fields[name] = value;
  // The exit status arrives only on closing the pipe; anything but 0 means the peer failed, and
  // the fields are then not looked at.
  ASSERT_EQ(pclose(pipe), 0) << command;
  // The values are compared as text, so numbers must match the peer's format with three decimals.
  // A field the peer did not print reads as an empty string and fails its check.
  EXPECT_EQ(fields["target_num"], std::to_string(target_->Id().num));
  EXPECT_EQ(fields["target_type"], std::to_string(target_->Type()));
  EXPECT_EQ(fields["target_country"], "2");
  EXPECT_EQ(fields["shooter_num"], std::to_string(launcher_->Id().num));
  EXPECT_EQ(fields["shooter_slot"], "3");
  EXPECT_EQ(fields["shooter_country"], "1");
  // The number that GroundImpact has in the message.
  EXPECT_EQ(fields["reason"], "7");
  EXPECT_EQ(fields["missile_num"], std::to_string(missile->Id().num));
  EXPECT_EQ(fields["x"], "100.000");
  EXPECT_EQ(fields["y"], "-200.000");
  EXPECT_EQ(fields["z"], "-5.000");  // on the ground: the ground's height
  EXPECT_EQ(fields["dz"], "30.000");
  EXPECT_EQ(fields["ground_type"], "4");
  EXPECT_EQ(fields["missile_type"], std::to_string(missile->Type()));
  EXPECT_EQ(fields["reserved"], "0");
}

TEST_F(MissileEndTest, RangeAndTimeEstimates) {
  KindVehicle* launcher = Flying(0, 0, -5000, 900, 0, 0);
  MissileClass* missile = NewMissile(launcher);
  // The table's 30,000 ft at sea level, standing, on the nose; a tail-on target at 300 ft/s.
  EXPECT_NEAR(missile->GetRMax(0.0f, 0.0f, 0.0f, 300.0f, 3.14159265f), 24000.0f, 1.0f);
  // A standing target leaves the full 30,000 ft. The one moving at 300 ft/s above loses 6,000 ft,
  // as much as it covers in 20 s.
  EXPECT_NEAR(missile->GetRMax(0.0f, 0.0f, 0.0f, 0.0f, 0.0f), 30000.0f, 1.0f);
  EXPECT_NEAR(EstimateMissileTOF(0.0f, 675.13f, 0.0f, 675.13f, 60000.0f), 21.25f, 0.01f);
  // An average speed at or below 0 never arrives.
  EXPECT_FLOAT_EQ(EstimateMissileTOF(0.0f, 0.0f, 3.14159265f, 5000.0f, 60000.0f), 10000.0f);
  Input().activeTime = 10.0f;
  EXPECT_FLOAT_EQ(missile->GetActiveTime(), 10.0f);
  // The active time multiplied by a speed of 1,730 ft/s: 17,300 ft.
  EXPECT_NEAR(missile->GetActiveRange(10000.0f, 0.0f, 0.0f, 0.0f, 0.0f), 10.0f * (230.0f + 1500.0f), 0.01f);
}

TEST_F(MissileEndTest, TheEstimatedTimeOfFlightIsNearAFlyOutOfTheModel) {
  KindVehicle* launcher = Flying(0, 0, -10000, 675.13f, 0, 0);
  MissileClass* missile = NewMissile(launcher);
  missile->Launch(nullptr);
  Fly(missile, 1200);
  // The flight must have ended within the 1200 frames, otherwise the range and time below would be
  // those of a missile still under way.
  ASSERT_NE(missile->done, MissileClass::NotDone);
  // Where the missile ran out of speed: the estimate for that range against its time.
  const float range = missile->x;
  const float estimate = EstimateMissileTOF(10000.0f, 675.13f, 0.0f, 0.0f, range);
  EXPECT_GT(range, 10000.0f);
  // The estimate and the flight model are separate calculations, so they only need to agree to
  // within half the flight time.
  EXPECT_NEAR(estimate, missile->runTime, 0.5f * missile->runTime) << "range " << range;
}

TEST_F(MissileEndTest, AnAirToGroundFlyOutFindsTheGroundAndRestoresTheSim) {
  KindVehicle* launcher = Flying(0, 0, -3000, 700, 0, 0);
  launcher->SetYPR(0.0f, -0.3f, 0.0f);
  MissileClass* missile = NewMissile(launcher);
  // Remembered because the prediction must leave the global frame time as it found it.
  const float minor = gMinorFrameSec;
  float x = 0, y = 0, height = 0, time = 0;
  ASSERT_TRUE(missile->PredictImpactPoint(&x, &y, &height, &time, 0.0f, -0.2f));
  EXPECT_GT(x, 1000.0f);
  EXPECT_NEAR(y, 0.0f, 50.0f);
  EXPECT_FLOAT_EQ(height, 0.0f);
  EXPECT_GT(time, 1.0f);
  EXPECT_LT(time, 30.0f);
  EXPECT_FLOAT_EQ(gMinorFrameSec, minor);
  // The prediction flies the real missile object, so this and the next check make sure it is again
  // as it hangs on the launcher: carried and without flight data.
  EXPECT_EQ(missile->launchState, MissileClass::Carried);
  EXPECT_EQ(missile->ifd, nullptr);
  // A climbing shot never comes down inside 30 s.
  launcher->SetYPR(0.0f, 0.6f, 0.0f);
  // A marker value: a prediction that fails must leave x alone. The time, by contrast, is written
  // and shows that the limit of 30 s was reached.
  x = -1.0f;
  EXPECT_FALSE(missile->PredictImpactPoint(&x, &y, &height, &time, 0.0f, 0.3f));
  EXPECT_FLOAT_EQ(x, -1.0f);
  EXPECT_GE(time, 30.0f);
}

// The launcher's "missile active" call (247, variant 6, with its pilot slot) goes out once, in the
// frame its computer's time-to-impact countdown falls below the missile's active time; a missile
// whose seeker took the call away makes none.
TEST_F(MissileEndTest, TheLauncherCallsTheMissileActiveOnceWhenTheCountdownPassesItsActiveTime) {
  // The local session joins a game first, as the radio call is a message to the game.
  auto* game = new VortanGameEntity(7, "Dawn");
  ASSERT_EQ(vuDatabase->SilentInsert(game), 1);
  local_->JoinGame(game);
  CallRecorder recorder;
  // The queue is only there to run the recorder over the messages; the recorder keeps what it
  // needs in gCalls.
  VuMessageQueue capture(64, &recorder);
  for (const bool allowed : {true, false}) {
    SCOPED_TRACE(allowed ? "allowed" : "taken away");
    gCalls.clear();
    auto* launcher = new CountingLauncher();
    // Made by hand rather than through Flying because it needs its own fire control computer, so
    // its position and speed are set here too.
    ASSERT_EQ(vuDatabase->SilentInsert(launcher), 1);
    launcher->SetPosition(-3000.0, 0.0, -5000.0);
    launcher->SetDelta(900.0f, 0.0f, 0.0f);
    target_ = Flying(30000, 0, -5000, 0, 0, 0, 2);
    local_->SetPlayerEntity(launcher);  // the listener: the call is heard by its own side nearby
    MissileClass* missile = NewMissile(launcher);
    entry_ = new SimTargetEntry(target_);
    entry_->Reference();
    missile->Launch(entry_);
    missile->launchState = MissileClass::InFlight;
    // Set after Launch and before the first frame, so the value the frames see is the one under
    // test.
    missile->radioCallAllowed = allowed ? 1 : 0;
    CountdownFireControl& fcc = *launcher->fcc;
    fcc.activeTime = 8.0f;
    struct Frame {
      float toImpact;
      size_t calls;
    };
    // With an active time of 8 s, -1 is no countdown and 20 is too early. 7.5 is the first value
    // below 8 and makes the call; 5 and 0.5 are below it as well but must not repeat it, so the
    // count stays at 1.
    for (const Frame frame : {Frame{-1.0f, 0}, Frame{20.0f, 0}, Frame{7.5f, 1}, Frame{5.0f, 1}, Frame{0.5f, 1}}) {
      fcc.toImpact = frame.toImpact;
      // One frame of the missile for each countdown value; the calls are counted right after it,
      // so a late or early call is tied to its frame.
      missile->Exec();
      ASSERT_EQ(gCalls.size(), allowed ? frame.calls : 0u) << frame.toImpact << " s to impact";
    }
    if (allowed) {
      EXPECT_EQ(gCalls[0].number, 247);
      EXPECT_EQ(gCalls[0].speaker, launcher->Id());
      EXPECT_EQ(gCalls[0].words[0], launcher->PilotSlot());
      EXPECT_EQ(gCalls[0].words[1], 6) << "the missile-active variant";
    }
    // The player entity is cleared before the next pass makes a new launcher and sets that one as
    // the listener.
    local_->SetPlayerEntity(nullptr);
    entry_->Release();
    entry_ = nullptr;
  }
}

}  // namespace
}  // namespace simtest
