// Bombs: the fall against numpy's stepped rule, the free fall's time, high drag, releases at rest,
// the fall times guidance uses, cluster opening, detonation with its crater and end message, and
// the copy another machine builds from the record.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "SimVehicleTestSupport.h"
#include "app/PlayerOptions.h"
#include "campaign/map/Persistents.h"
#include "platform/ByteCursor.h"
#include "sim/core/base/SimTarget.h"
#include "sim/core/objects/GameManager.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/weapons/Bomb.h"
#include "sim/weapons/WeaponData.h"
#include "vortlib/classtable/ClassData.h"
#include "vortlib/classtable/ClassTable.h"

namespace simtest {
namespace {

// The same step in seconds and milliseconds: the bomb moves by the first and the sim clock by the
// second, so they must change together.
constexpr float kFrame = 0.05f;
constexpr uint32_t kFrameMs = 50;

// Adds a bomb to the base fixture's class table as weapon record 3, beside the gun (1) and the
// missile (2), and runs the sim at a fixed 50 ms frame. Frame length and avionics realism are
// globals, so they are saved in SetUp and restored in TearDown.
class BombTest : public VehicleTest {
 protected:
  void SetUp() override {
    VehicleTest::SetUp();
    savedFrame_ = gMajorFrameSec, savedRealistic_ = IsRealisticAvionics();
    gMajorFrameSec = kFrame;
    SetRealisticAvionics(false);
    // Taken before the push, so it is the index the new entry will have; the weapon record's Index
    // refers back to it.
    bombIndex_ = static_cast<int>(gClassTables.entries.size());
    gClassTables.entries.push_back(gamelayer::MakeEntry(bombIndex_, {2, 7, 2, 1, 3}));
    // The weapon records move when the vector grows: every entry is linked again.
    gClassTables.weapons.resize(4);
    gClassTables.weapons[3].Index = static_cast<int16_t>(bombIndex_);
    gClassTables.weapons[3].Strength = 500;
    gClassTables.weapons[3].BlastRadius = 100;
    gClassTables.weapons[3].DamageType = 5;
    for (int i = 1; i <= 3; ++i) {
      ClassTableEntry& entry = gClassTables.entries[static_cast<size_t>(i == 1 ? gun : i == 2 ? missileWeapon : bombIndex_)];
      entry.dataType = ClassDataKind::weapon;
      entry.dataIndex = static_cast<uint32_t>(i);
      entry.dataPtr = &gClassTables.weapons[static_cast<size_t>(i)];
    }
    InitPersistents();
  }
  void TearDown() override {
    FreePersistents();
    gMajorFrameSec = savedFrame_;
    SetRealisticAvionics(savedRealistic_);
    VehicleTest::TearDown();
  }
  // A bomb of the test weapon released by a vehicle at 5000 ft with the velocity and drag.
  BombClass* Released(float vx, float vz, float drag, float z = -5000.0f) {
    // z points down, so the default of -5000 is 5000 ft up. The launcher becomes the bomb's
    // parent, which is what arms it; the tests that need an unarmed bomb call CreateBomb with no
    // vehicle instead.
    launcher_ = NewVehicle(Kind::aircraft);
    launcher_->SetPosition(0, 0, z);
    auto* bomb = static_cast<BombClass*>(CreateBomb(launcher_, 3, 0));
    EXPECT_EQ(vuDatabase->SilentInsert(bomb), 1);
    const float at[3] = {0.0f, 0.0f, z}, v[3] = {vx, 0.0f, vz};
    bomb->Release(at, v, drag, nullptr);
    return bomb;
  }
  // One frame of the sim clock and the bomb.
  void Step(BombClass* bomb) {
    // The clock moves first, so Exec sees the time at the end of the frame.
    gSimElapsedMs += kFrameMs;
    bomb->Exec();
  }
  // Returns the first line the script prints. If the pipe cannot be opened or the script exits
  // with an error, " (failed)" is appended, so the message of a failing test shows it.
  std::string Python(const std::string& script, const std::string& args) {
    const std::string command = std::string(SYSTEM_PYTHON) + " " + script + " " + args;
    FILE* pipe = popen(command.c_str(), "r");
    char line[256] = {};
    if (pipe == nullptr || std::fgets(line, sizeof line, pipe) == nullptr) line[0] = '\0';
    const int rc = pipe != nullptr ? pclose(pipe) : -1;
    return std::string(line) + (rc == 0 ? "" : " (failed)");
  }

  KindVehicle* launcher_ = nullptr;
  int bombIndex_ = 0;
  float savedFrame_ = 0.0f;
  bool savedRealistic_ = false;
};

TEST_F(BombTest, TheFallMatchesTheSteppedRuleFrameByFrame) {
  for (const float drag : {0.5f, 1.0f}) {
    BombClass* bomb = Released(800.0f, 0.0f, drag);
    const uint32_t release = bomb->ReleaseTime();
    const std::string path = ::testing::TempDir() + "bomb_fall.txt";
    FILE* out = std::fopen(path.c_str(), "w");
    ASSERT_NE(out, nullptr);
    // The first row carries the frame length and the drag, filled with zeros to the seven columns
    // of the rows below. Nine digits bring a float back exactly and seventeen a double, so
    // printing adds no error to the comparison.
    std::fprintf(out, "%.9g %.9g %.9g 0 0 0 0\n", kFrame, drag, 0.0);
    Step(bomb);  // the frame of the release is skipped
    for (int frame = 0; frame < 100 && !bomb->IsDead(); ++frame) {
      Step(bomb);
      std::fprintf(out, "%.9g %.17g %.17g %.17g %.9g %.9g %.9g\n", (gSimElapsedMs - release) / 1000.0, bomb->XPos(),
                   bomb->YPos(), bomb->ZPos(), bomb->XDelta(), bomb->YDelta(), bomb->ZDelta());
    }
    std::fclose(out);
    const std::string result = Python(BOMB_REFERENCE, path);
    EXPECT_EQ(result.rfind("ok", 0), 0u) << drag << ": " << result;
    std::remove(path.c_str());
  }
}

TEST_F(BombTest, WithoutDragAFallFrom5000FeetTakesTheFreeFallTime) {
  BombClass* bomb = Released(0.0f, 0.0f, 0.0f);
  const uint32_t release = bomb->ReleaseTime();
  // The limit of 1000 frames, 50 s of sim time, ends the loop if the bomb never reaches the
  // ground.
  int frames = 0;
  while (!bomb->IsExploding() && !bomb->IsDead() && frames < 1000) Step(bomb), ++frames;
  ASSERT_TRUE(bomb->IsExploding()) << "armed: the launcher is its parent";
  // Less the skipped release frame: the bomb reaches the ground in the frame that ends at t.
  const float t = (gSimElapsedMs - release) / 1000.0f - kFrame;
  const float fall = std::sqrt(2.0f * 5000.0f / BombClass::kGravity);
  EXPECT_GE(t, fall);
  // With the check above this holds t between fall and fall + 0.1 s: the impact is noticed at a
  // frame's end, so t can be later than the exact time but not earlier.
  EXPECT_NEAR(t - kFrame, fall, kFrame) << "the last frame above the ground";
  EXPECT_FLOAT_EQ(static_cast<float>(bomb->ZPos()), 0.0f);
  EXPECT_TRUE(bomb->OnGround());
}

TEST_F(BombTest, AHighDragBombWhoseHorizontalMotionStopsDivesWith500FeetPerSecondMore) {
  BombClass* bomb = Released(50.0f, 0.0f, 1.0f);
  EXPECT_NE(bomb->bombFlags & BombClass::kHighDrag, 0u);
  float vzBefore = 0.0f;
  int frames = 0;
  while ((bomb->bombFlags & BombClass::kHighDragStopped) == 0 && frames < 200) {
    // Holds the speed from before the latest frame, so after the loop the difference covers just
    // the frame in which the bomb stopped: one frame of high-drag gravity plus the 500 ft/s.
    vzBefore = bomb->ZDelta();
    Step(bomb), ++frames;
  }
  ASSERT_NE(bomb->bombFlags & BombClass::kHighDragStopped, 0u);
  EXPECT_FLOAT_EQ(bomb->XDelta(), 0.0f);
  EXPECT_NEAR(bomb->ZDelta(), vzBefore + BombClass::kHighDragGravity * kFrame + 500.0f, 1e-3);
}

TEST_F(BombTest, ABombReleasedAtRestKeepsItsAttitudeAndStaysFinite) {
  BombClass* bomb = Released(0.0f, 0.0f, 0.0f);
  bomb->SetYPR(0.5f, 0.1f, 0.0f);
  bomb->SetDelta(0.0f, 0.0f, -BombClass::kGravity * kFrame);  // gravity brings it to rest this frame
  // The first step is the skipped release frame and the second one moves the bomb. A velocity of
  // zero has no direction to take an attitude from, so the yaw of 0.5 has to survive.
  Step(bomb);
  Step(bomb);
  EXPECT_TRUE(std::isfinite(bomb->Pitch()));
  EXPECT_FLOAT_EQ(bomb->Yaw(), 0.5f);
  bomb->CalcOrientation();
  for (int i = 0; i < 9; ++i) EXPECT_TRUE(std::isfinite(bomb->Dmx()[i]));
}

TEST_F(BombTest, ABombRestingOnTheGroundDetonatesWhereItIs) {
  // A step that does not move in z: the impact fraction takes the whole step.
  BombClass* bomb = Released(0.0f, 0.0f, 0.0f, 0.0f);
  bomb->SetDelta(0.0f, 0.0f, 0.0f);
  Step(bomb);
  Step(bomb);
  ASSERT_TRUE(bomb->IsExploding());
  EXPECT_TRUE(std::isfinite(bomb->XPos()));
  EXPECT_FLOAT_EQ(static_cast<float>(bomb->ZPos()), 0.0f);
}

TEST_F(BombTest, AGuidedBombSteersToATargetBelowAndMakesNoCorrectionForOneAbove) {
  struct Row {
    const char* what;
    float targetX, targetZ;
    float vy;  // the cross speed after one guided frame
  };
  // 2000 ft ahead and 500 ft to the side, 5000 ft below: the required cross speed 500 / t.
  const float t = BombFallTime(BombClass::kGravity * 0.05f, 5000.0f);
  // One guided frame is expected to add a fifth of the required cross speed: if t were 20 s, 0.2 *
  // 500 / 20 = 5 ft/s. The second target, at z -6000, is 1000 ft above the bomb, where no fall
  // time exists, so the cross speed stays 0.
  const Row rows[] = {{"below", 2000.0f, 0.0f, 0.2f * 500.0f / t}, {"above", 2000.0f, -6000.0f, 0.0f}};
  for (const Row& row : rows) {
    BombClass* bomb = Released(400.0f, 0.0f, 0.0f);
    bomb->bombFlags |= BombClass::kLaserGuided;
    KindVehicle* target = NewVehicle(Kind::ground, 2);
    target->SetPosition(row.targetX, 500.0f, row.targetZ);
    // Made anew for each row, because the bomb drops its target after the guided frame. It is set
    // before the skipped release frame and must last through it.
    auto* entry = new SimTargetEntry(target);
    bomb->SetTarget(entry);
    Step(bomb);
    Step(bomb);
    EXPECT_TRUE(std::isfinite(bomb->XDelta())) << row.what;
    EXPECT_NEAR(bomb->YDelta(), row.vy, 0.05f) << row.what;
    EXPECT_EQ(bomb->Target(), nullptr) << "the entry is dropped after the frame";
  }
}

TEST_F(BombTest, AClusterBombOpensAtItsBurstHeightButNotInTheFirstTwoSeconds) {
  gClassTables.weapons[3].Flags = 0x10;  // the cluster bit
  // 1500 ft up, falling at 400 ft/s: it would reach its burst height at once.
  BombClass* bomb = static_cast<BombClass*>(CreateBomb(nullptr, 3, 0));
  launcher_ = NewVehicle(Kind::aircraft);
  bomb->parent = launcher_;
  ASSERT_EQ(vuDatabase->SilentInsert(bomb), 1);
  bomb->burstAltitude = 1500.0f;
  // Starting 100 ft above the burst height at 50 ft/s down, the bomb covers those 100 ft within 2
  // s even without gravity. It is therefore already below 1500 ft when the delay ends, and the
  // delay alone decides when it opens.
  const float at[3] = {0.0f, 0.0f, -1600.0f}, v[3] = {0.0f, 0.0f, 50.0f};
  bomb->Release(at, v, 0.0f, nullptr);
  const uint32_t release = bomb->ReleaseTime();
  while (!bomb->IsSetFlag(BombClass::kOpenedFlag) && !bomb->IsExploding() && gSimElapsedMs - release < 10000) Step(bomb);
  ASSERT_TRUE(bomb->IsSetFlag(BombClass::kOpenedFlag));
  EXPECT_GT(gSimElapsedMs - release, BombClass::kBurstDelay);
  // Opening falls in the first frame past the delay, so it can be late by one frame at most.
  EXPECT_LE(gSimElapsedMs - release, BombClass::kBurstDelay + kFrameMs);
  EXPECT_NEAR(bomb->burstHeight, -bomb->newZ, 1e-3);
}

TEST_F(BombTest, AWeaponWithoutTheClusterBitDropsItsBurstAltitude) {
  BombClass* bomb = static_cast<BombClass*>(CreateBomb(nullptr, 3, 0));
  bomb->burstAltitude = 1500.0f;
  const float at[3] = {0.0f, 0.0f, -5000.0f}, v[3] = {300.0f, 0.0f, 0.0f};
  bomb->Release(at, v, 0.0f, nullptr);
  EXPECT_EQ(bomb->burstAltitude, 0.0f);
  EXPECT_FLOAT_EQ(bomb->Yaw(), 0.0f);  // without parent: along the velocity
  // This bomb was never put in the database, so the test deletes it itself.
  delete bomb;
}

TEST_F(BombTest, TheEndOfADetonatedBombSendsItsEndAndLeavesACrater) {
  BombClass* bomb = Released(0.0f, 0.0f, 0.0f, -100.0f);
  while (!bomb->IsExploding() && gSimElapsedMs < 2000000) Step(bomb);
  ASSERT_TRUE(bomb->IsExploding());
  // Counted after the detonation, so that the difference covers the end of the bomb alone. The
  // sequence takes three frames: one explodes, the next sends the end, and the one after it marks
  // the bomb dead.
  const uint32_t before = SentMessages();
  Step(bomb);  // the end
  EXPECT_GE(SentMessages(), before + 1);
  EXPECT_TRUE(bomb->IsSetFlag(BombClass::kOpenedFlag));
  // The crater is checked once the queued messages have been delivered.
  Dispatch();
  EXPECT_EQ(PersistentsInUse().size(), 1u);
  Step(bomb);  // ended: the bomb dies
  EXPECT_TRUE(bomb->IsDead());
}

TEST_F(BombTest, AnUnarmedBombWithoutParentDiesOnTheGroundWithoutDetonating) {
  BombClass* bomb = static_cast<BombClass*>(CreateBomb(nullptr, 3, 0));
  ASSERT_EQ(vuDatabase->SilentInsert(bomb), 1);
  // At 100 ft/s the bomb falls at least 5 ft a frame, so 10 ft take two frames after the skipped
  // one; the five frames below are enough.
  const float at[3] = {0.0f, 0.0f, -10.0f}, v[3] = {0.0f, 0.0f, 100.0f};
  bomb->Release(at, v, 0.0f, nullptr);
  for (int i = 0; i < 5 && !bomb->IsDead(); ++i) Step(bomb);
  EXPECT_TRUE(bomb->IsDead());
  EXPECT_FALSE(bomb->IsExploding());
}

TEST_F(BombTest, AnotherMachineBuildsTheBombFromItsRecord) {
  BombClass* bomb = Released(500.0f, 0.0f, 0.5f);
  std::vector<uint8_t> bytes(static_cast<size_t>(bomb->SaveSize()));
  platform::ByteWriter out(bytes.data(), bytes.size());
  ASSERT_EQ(bomb->Save(out), bomb->SaveSize());
  // Copies the hooks in force and replaces one, so that CreateSimObjectFromStream can hand a
  // bomb's record to the bomb's own reader.
  GameManagerHooks hooks = CurrentGameManagerHooks();
  hooks.bombFromStream = &CreateBombFromStream;
  SetGameManagerHooks(hooks);
  VuEntity* copy = CreateSimObjectFromStream(bomb->Type(), static_cast<uint16_t>(bytes.size()), bytes.data());
  ASSERT_NE(copy, nullptr);
  auto* made = dynamic_cast<BombClass*>(copy);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->bombKind, BombClass::kBomb);
  // The copy is not inserted in the database either, so it is deleted here, while the original was
  // inserted by Released.
  delete made;
}

}  // namespace
}  // namespace simtest
