// The emissions: the children each type queues (counted by type), with a seeded generator.
#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "SfxTestSupport.h"
#include "platform/Rand.h"
#include "sim/cockpit/OTWDriver.h"
#include "sim/core/base/SimHooks.h"
#include "sim/core/objects/SimBase.h"

namespace {

// Checks which child effects an emission puts in the driver's queue, counting them by type. Some
// cases queue the parent and drive it with Frame, which takes queued effects in, runs them and
// leaves the new children waiting. Others keep the parent on the stack and call Emit directly, so
// that the queue holds children alone. Many choices are random, so cases either seed the generator
// or check sums and ranges. The queue is shared, and must be cleared or compared with a snapshot
// between emissions.
class SfxEmitTest : public SfxTest {};

constexpr float kGroundAt[3] = {1000.0f, 2000.0f, 0.0f};

TEST_F(SfxEmitTest, GroundExplosionBuildsARisingColumnOverTenEmissions) {
  // Emissions come at most once a whole second: a lifetime of 20 s holds all ten.
  auto* blast = new SfxClass(5, kGroundAt, 20.0f, 100.0f);
  QueueSfx(blast);
  Frame(10000);  // the first emission
  ASSERT_EQ(blast->count, 9);
  auto first = QueuedTypes();
  EXPECT_EQ(first[62], 7) << "seven debris pieces at full detail";
  EXPECT_EQ(first[46], 1);
  EXPECT_EQ(first[103], 1);
  EXPECT_EQ(first[42], 1);
  // Chance decides how the fragments split between the two types, so just their sum has a lower
  // bound.
  EXPECT_GE(first[53] + first[56], 8) << "the fragments of the first emission";
  const auto emitters = QueuedOfType(42);
  ASSERT_EQ(emitters.size(), 1u);
  EXPECT_EQ(emitters[0]->count, 3);
  EXPECT_FLOAT_EQ(emitters[0]->pos[2], -25.0f);
  // The blast does not travel with this value: vel[2] holds the height its column has reached. It
  // starts at -60 and grows by 20 at counts 7, 5, 3 and 1, ending at -140.
  float height = blast->vel[2];
  EXPECT_FLOAT_EQ(height, -60.0f);
  int emissions = 1;
  // The count is tested before another frame runs, because the driver may delete an effect that
  // has run out and the pointer would then dangle.
  for (unsigned ms = 10100; ms < 25000 && blast->count > 0; ms += 100) {
    const int count = blast->count;
    Frame(ms);
    // Most frames emit nothing, as steps of 100 ms are far shorter than the whole second between
    // emissions.
    if (blast->count == count) continue;
    ++emissions;
    const auto added = QueuedTypes();
    if ((blast->count & 1) != 0) {
      EXPECT_FLOAT_EQ(blast->vel[2], height - 20.0f) << "an odd count raises the column";
      height = blast->vel[2];
      // The map's count is 0 or 1 for a type, so the sum says that exactly one of the three types
      // appeared, however many children it had.
      EXPECT_EQ(added.count(112) + added.count(111) + added.count(110), 1u);
    } else {
      EXPECT_EQ(added.count(62), 0u) << "no more debris after the first";
    }
  }
  EXPECT_EQ(emissions, 10);
}

TEST_F(SfxEmitTest, LowDetailThrowsNoDebris) {
  SetSfxLevel(0.0f);
  SfxClass burst(0, kGroundAt, 1.0f, 100.0f);
  // The children of the first Emit stay queued, so the second is measured against a fresh
  // snapshot.
  const auto before = Counts();
  burst.Emit();
  const auto added = QueuedSince(before);
  EXPECT_EQ(added.count(62), 0u);
  EXPECT_EQ(added.at(71), 1);
  SetSfxLevel(5.0f);
  const auto again = Counts();
  burst.Emit();
  EXPECT_EQ(QueuedSince(again).at(62), 7);
}

TEST_F(SfxEmitTest, DistantBattleShowsOnlyBeyondTenThousandFeetScaledByRange) {
  struct Case {
    float range;
    bool shows;
    float k;
  };
  // The factor is range / 200000: 20000 ft gives 0.1 and flashes of 630, 400000 ft gives 2 and
  // flashes of 12600.
  for (const Case& c : {Case{9000.0f, false, 0.0f}, Case{20000.0f, true, 0.1f}, Case{400000.0f, true, 2.0f}}) {
    OTWDriver.ClearSfxLists();
    SfxClass battle(27, kGroundAt, 5, 2.5f);
    battle.range = c.range;
    platform::Srand(7);
    for (int i = 0; i < 20; ++i) battle.Emit();
    if (!c.shows) {
      EXPECT_EQ(OTWDriver.QueuedSfxCount(), 0u);
      continue;
    }
    EXPECT_GE(OTWDriver.QueuedSfxCount(), 20u);
    for (SfxClass* flash : QueuedOfType(103)) EXPECT_FLOAT_EQ(flash->scale, c.k * 6300.0f);
    for (SfxClass* fire : QueuedOfType(104)) EXPECT_FLOAT_EQ(fire->scale, c.k * 3300.0f);
  }
}

TEST_F(SfxEmitTest, LongShotLandsAShellImpactInsteadOfATracer) {
  // The vectors are 15000 and 5000 ft long.
  const float farVector[3] = {9000.0f, 12000.0f, 0.0f}, nearVector[3] = {3000.0f, 4000.0f, 0.0f};
  SfxClass far(34, kGroundAt, farVector, 5, 2.5f);
  far.range = 50000.0f;
  platform::Srand(3);
  for (int i = 0; i < 40; ++i) far.Emit();
  EXPECT_TRUE(QueuedOfType(36).empty());
  const auto impacts = QueuedOfType(45);
  ASSERT_FALSE(impacts.empty());
  // The impact lands around the end of the vector, scattered by up to a quarter of 6000, which is
  // 1500 ft; the extra foot allows for rounding.
  for (const SfxClass* impact : impacts) EXPECT_NEAR(impact->pos[1] - kGroundAt[1], 12000.0f, 0.25f * 6000.0f + 1.0f);
  OTWDriver.ClearSfxLists();
  SfxClass close(34, kGroundAt, nearVector, 5, 2.5f);
  close.range = 50000.0f;
  // The same seed again, so the difference between the two volleys comes from the vector and not
  // from other draws.
  platform::Srand(3);
  for (int i = 0; i < 40; ++i) close.Emit();
  EXPECT_TRUE(QueuedOfType(45).empty());
  const auto tracers = QueuedOfType(36);
  ASSERT_FALSE(tracers.empty());
  // A tracer covers the 5000 ft at 4000 ft a second, so it lives 1.25 s.
  EXPECT_FLOAT_EQ(tracers[0]->timeToLive, std::sqrt(25000000.1f) / 4000.0f);
  EXPECT_EQ(tracers[0]->flags, 21);
}

TEST_F(SfxEmitTest, SpreadingDamageWithoutAFeatureEmitsOnceAndEnds) {
  const float radius[3] = {300.0f, 0.0f, 0.0f};
  auto* damage = new SfxClass(18, kGroundAt, radius, 1, 1.0f);
  QueueSfx(damage);
  Frame(10000);
  EXPECT_EQ(OTWDriver.ActiveSfxCount(), 1u);
  Frame(11000);
  EXPECT_EQ(OTWDriver.ActiveSfxCount(), 0u) << "no feature in reach: its one emission was its last";
}

TEST_F(SfxEmitTest, DeferredMessagesEffectEmitsOnceAndEnds) {
  QueueSfx(new SfxClass(nullptr, nullptr));
  Frame(10000);
  // The wait can last until 35 s, so a frame at 36 s is past it whatever was drawn.
  Frame(36000);
  EXPECT_EQ(OTWDriver.ActiveSfxCount(), 0u);
}

TEST_F(SfxEmitTest, OverdueFireSpawnerMakesNoFire) {
  SfxClass spawner(66, kGroundAt, 5.0f, 1.0f);
  spawner.Start();  // ends at 15 s
  SetSfxClockForTest(12000);
  spawner.Emit();
  const auto fires = QueuedOfType(37);
  ASSERT_EQ(fires.size(), 1u);
  // The fire gets the time the spawner has left, 15 - 12 = 3 s. At 16 s that would be -1, so no
  // fire is made.
  EXPECT_FLOAT_EQ(fires[0]->timeToLive, 3.0f);
  OTWDriver.ClearSfxLists();
  SetSfxClockForTest(16000);
  spawner.Emit();
  EXPECT_TRUE(QueuedOfType(37).empty());
}

TEST_F(SfxEmitTest, DyingFireGradesItsEmissionsByTheShareLeft) {
  const float still[3] = {0.0f, 0.0f, 0.0f};
  SfxClass fire(96, 0, kGroundAt, still, 3.0f, 20.0f);
  ASSERT_EQ(fire.initialCount, 10);
  // Count left (already lowered) -> the flame or puff that band makes.
  const std::pair<int, int> bands[] = {{10, 81}, {9, 81}, {8, 82}, {6, 82}, {4, 83}, {2, 59}};
  for (const auto& [left, type] : bands) {
    OTWDriver.ClearSfxLists();
    // Emit compares this count with the initial 10: a share of 0.9 still flames as type 81, 0.8 to
    // 0.6 gives 82, 0.4 gives 83 and 0.2 a puff.
    fire.count = left;
    fire.Emit();
    EXPECT_FALSE(QueuedOfType(type).empty()) << "with " << left << " of 10 left";
  }
}

// The sequence of the children's types of a seeded minute of a ground explosion, a burning fire,
// a heavy debris burst and a tumbling wreck: the same on every run.
std::vector<int> SeededMinute() {
  // Seed, counters and clock are set before the first effect is built, because constructors
  // already draw random numbers and read the time.
  platform::Srand(42);
  ResetSfxCounters();
  SetSfxClockForTest(10000);
  QueueSfx(new SfxClass(5, kGroundAt, 2.0f, 100.0f));
  QueueSfx(new SfxClass(37, kGroundAt, 60.0f, 40.0f));
  const float v[3] = {20.0f, 10.0f, -30.0f};
  QueueSfx(new SfxClass(99, 3, kGroundAt, v, 20.0f, 1.0f));
  auto* hull = new SimBaseClass(0);
  hull->SetPosition(kGroundAt[0] + 300.0, kGroundAt[1], kGroundAt[2] - 200.0);
  hull->SetDelta(40.0f, 10.0f, 0.0f);
  hull->SetRotationRates(0.5f, 1.0f, 2.0f);
  const float offset[3] = {0.0f, 0.0f, 0.0f};
  QueueSfx(new SfxClass(3, sfxflag::kTumbling | sfxflag::kMove, hull, 50.0f, 1.0f, offset, 0.0f, 0.0f));
  std::vector<int> sequence;
  for (unsigned ms = 10000; ms <= 70000; ms += 50) {
    SetSfxClockForTest(ms);
    // The queue is read before Frame empties it into the active list, so this records the four
    // starters first and then what the previous frame emitted.
    for (QueuedEffect* queued : OTWDriver.QueuedSfx()) sequence.push_back(dynamic_cast<SfxClass*>(queued)->type);
    SfxTest::Frame(ms);
  }
  OTWDriver.ClearSfxLists();
  return sequence;
}

TEST_F(SfxEmitTest, SeededMinuteIsTheSameOnEveryRun) {
  const std::vector<int> first = SeededMinute();
  // Without a lower bound two empty sequences would count as equal.
  EXPECT_GT(first.size(), 100u);
  EXPECT_EQ(SeededMinute(), first);
}

}  // namespace
