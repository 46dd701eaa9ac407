// The effect record's construction: the position check, the count forms, the budget's limits and
// its busy choices, the entity and message forms and the destruction.
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "LogCapture.h"
#include "SfxTestSupport.h"
#include "graphics/drawables/DrawableBSP.h"
#include "graphics/sprites/Drawable2D.h"
#include "graphics/sprites/Drawable2DTextures.h"
#include "graphics/sprites/DrawableTrail.h"
#include "sim/cockpit/OTWDriver.h"
#include "sim/core/base/SimHooks.h"
#include "sim/core/objects/SimBase.h"
#include "sim/sfx/SfxHooks.h"
#include "vortlib/messages/game/CombatMessages.h"
#include "vu/core/VuEntity.h"

namespace {

// Builds effects through the constructor forms and reads their public fields back, mostly without
// running a frame. What a form makes depends on its arguments, the sfx level and how many effects
// are alive. Those counts are global and follow object lifetime, so an effect that outlives its
// block still counts as load for the next one. Models, trails, messages and wreck hulls handed
// over by raw pointer belong to the effect from then on, while a smoking feature is merely
// referenced.
class SfxClassTest : public SfxTest {};

// A refused position must come back as the origin in x, y and z, not clamped to the nearest bound,
// even when a single coordinate is bad.
struct PositionCase {
  float x, y, z;
  bool accepted;
};

TEST_F(SfxClassTest, PositionOutsideTheBoundsBecomesTheOrigin) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // The bounds themselves are refused: x of -10000 fails and -9999 passes, z of 8000 fails and
  // 7999 passes. NaN compares false with everything, so a check that merely asked whether a value
  // lies outside the range would let it through.
  const PositionCase cases[] = {
      {-10000.0f, 5.0f, -100.0f, false}, {-9999.0f, 5.0f, -100.0f, true},  {5.0f, 5.0f, 8000.0f, false},
      {5.0f, 5.0f, 7999.0f, true},       {nan, 5.0f, -100.0f, false},      {5.0f, 10000000.0f, 0.0f, false},
      {5.0f, 5.0f, -150000.0f, false},   {9999999.0f, 9999999.0f, -149999.0f, true},
  };
  for (const PositionCase& c : cases) {
    const float at[3] = {c.x, c.y, c.z};
    SfxClass plain(72, at, 1.0f, 1.0f);
    const float v[3] = {1.0f, 2.0f, 3.0f};
    SfxClass moving(72, 0, at, v, 1.0f, 1.0f);
    SfxClass counted(42, at, 3, 0.3f);
    // The same point goes through the plain, the moving and the count form, because each
    // constructor has to apply the check itself.
    for (const SfxClass* e : {&plain, &moving, &counted}) {
      if (c.accepted) {
        EXPECT_EQ(e->pos[0], c.x);
        EXPECT_EQ(e->pos[2], c.z);
      } else {
        EXPECT_EQ(e->pos[0], 0.0f) << c.x << " " << c.y << " " << c.z;
        EXPECT_EQ(e->pos[1], 0.0f);
        EXPECT_EQ(e->pos[2], 0.0f);
      }
    }
  }
}

TEST_F(SfxClassTest, SfxLevelSetsDetailAndLimits) {
  struct Case {
    float level, detail;
    int typeLimit, liveLimit, busyLimit;
    float effectDetail;
  };
  // The rows fit detail = level / 5 with a floor of 0.1, a type limit of 40 + 160 x detail and a
  // live limit of 200 + 600 x detail. Level 4.5 gives 0.9, 184 and 740. The busy limit is three
  // quarters of the live limit (555), and EffectDetail does not drop below 0.8.
  const Case cases[] = {{0.0f, 0.1f, 56, 260, 195, 0.8f}, {5.0f, 1.0f, 200, 800, 600, 1.0f},
                        {4.5f, 0.9f, 184, 740, 555, 0.9f}};
  for (const Case& c : cases) {
    SetSfxLevel(c.level);
    EXPECT_FLOAT_EQ(sfxDetail.load(), c.detail);
    EXPECT_EQ(sfxTypeLimit.load(), c.typeLimit);
    EXPECT_EQ(sfxLiveLimit.load(), c.liveLimit);
    EXPECT_EQ(sfxBusyLimit.load(), c.busyLimit);
    EXPECT_FLOAT_EQ(EffectDetail(), c.effectDetail);
  }
  SetSfxLevel(5.0f);
  // A slow frame rate pulls the level down: half of 15 frames a second weighs the option half.
  EXPECT_FLOAT_EQ(FrameRateSfxLevel(4.0f, 7.5f), (15.0f + 2.0f) / 4.0f);
  // At 60 frames a second the option counts in full, giving 4.75 against 4.25 in the slow case.
  // The frame-rate weight has to stop at one, or a fast machine would push the level far above the
  // option.
  EXPECT_FLOAT_EQ(FrameRateSfxLevel(4.0f, 60.0f), (15.0f + 4.0f) / 4.0f);
}

TEST_F(SfxClassTest, CountFormsCapTheCountAndDelayTheDistantTypes) {
  const float at[3] = {100.0f, 100.0f, -10.0f};
  SfxClass many(42, at, 250, 0.3f);
  EXPECT_EQ(many.count, 100);
  EXPECT_EQ(many.flags, sfxflag::kCountDriven);
  EXPECT_FLOAT_EQ(many.interval, 0.3f);
  EXPECT_FLOAT_EQ(many.nextTime, 10.0f);
  // The distant battle raises the asked interval of 1 s to 2.5 s and puts its first emission at a
  // random moment up to 15 s after the clock's 10 s, so the test can check just a range.
  SfxClass battle(27, at, 5, 1.0f);
  EXPECT_FLOAT_EQ(battle.interval, 2.5f);
  EXPECT_GE(battle.nextTime, 10.0f);
  EXPECT_LE(battle.nextTime, 25.0f);
  const float reach[3] = {3000.0f, 4000.0f, 0.0f};
  SfxClass shots(34, at, reach, 5, 3.0f);
  // 3000 and 4000 give a length of 5000. The extra 0.1 is lost in single precision, where
  // neighbouring values near 25 million lie 2 apart.
  EXPECT_FLOAT_EQ(shots.vectorLength, std::sqrt(25000000.1f));
  EXPECT_FLOAT_EQ(shots.interval, 3.0f);
  SfxClass chain(55, at, reach, 5, 0.5f);
  EXPECT_FLOAT_EQ(chain.scale, 400.0f);
  const float radius[3] = {250.0f, 0.0f, 0.0f};
  // In this form the first component of the vector is the radius and becomes the scale. The first
  // emission waits one interval, 10 + 2 = 12 s, whereas type 42 above is due at once.
  SfxClass damage(18, at, radius, 5, 2.0f);
  EXPECT_FLOAT_EQ(damage.scale, 250.0f);
  EXPECT_FLOAT_EQ(damage.nextTime, 12.0f);
}

TEST_F(SfxClassTest, GroundExplosionIsOneSmallSpriteWhileBusy) {
  const float at[3] = {100.0f, 100.0f, 0.0f};
  {
    // The block destroys this effect before the crowd is built; otherwise the live maximum checked
    // below would be 802 instead of 801. Height is negative upward, so an effect placed at z 0
    // starts 100 ft up.
    SfxClass quiet(5, at, 2.0f, 100.0f);
    EXPECT_EQ(quiet.sprite, nullptr);
    EXPECT_EQ(quiet.count, 10);
    EXPECT_FLOAT_EQ(quiet.interval, 0.1f);
    EXPECT_FLOAT_EQ(quiet.pos[2], -100.0f);
  }
  std::vector<std::unique_ptr<SfxClass>> crowd;
  // 800 is the live limit at level 5. The constructor does not refuse effects beyond the limits,
  // it builds less for them: the next one still counts as number 801.
  for (int i = 0; i < 800; ++i) crowd.push_back(std::make_unique<SfxClass>(66, at, 1.0f, 1.0f));
  SfxClass busy(5, at, 2.0f, 100.0f);
  ASSERT_NE(busy.sprite, nullptr);
  EXPECT_EQ(busy.sprite->Kind(), 22);
  // The busy form shrinks the asked scale of 100 to a fifth and keeps one emission in place of
  // ten.
  EXPECT_FLOAT_EQ(busy.scale, 20.0f);
  EXPECT_FLOAT_EQ(busy.sprite->Size(), 20.0f);
  EXPECT_EQ(busy.count, 1);
  EXPECT_EQ(sfxLiveMax.load(), 801);
  EXPECT_EQ(sfxTypeMax[66].load(), 800);
}

TEST_F(SfxClassTest, TypeOutsideTheTableBuildsNothingAndCountsOnlyAsLive) {
  const float at[3] = {100.0f, 100.0f, -10.0f};
  const LogCapture log;
  for (const int type : {-1, 124, 100000}) {
    // The effect dies at the end of each pass, so the live count is back to one for the next type.
    // A type outside the table must not be used as an index into the per-type counters.
    SfxClass e(type, at, 2.0f, 10.0f);
    EXPECT_EQ(e.sprite, nullptr);
    EXPECT_EQ(e.count, 0);
    EXPECT_EQ(SfxLive(), 1);
    EXPECT_EQ(e.Exec(), 0) << "it ends at its first frame";
  }
  EXPECT_EQ(log.Count("Bad SFX Type"), 3);
  // A form that does not handle a type says so with its line.
  { SfxClass general(5, 0, at, at, 1.0f, 1.0f); }
  EXPECT_EQ(log.Count("line 1509, Sfx"), 1);
  { SfxClass position(6, at, 1.0f, 1.0f); }
  // Four lines: three from the bad types in the loop, which went through this same position form,
  // and one from type 6 here.
  EXPECT_EQ(log.Count("line 609, Sfx"), 4);
}

TEST_F(SfxClassTest, RequestsOfUnknownTypesAreRefusedWithTheirSender) {
  const LogCapture log("graphics");
  SimSfxRequest request;
  request.kind = 300;
  request.sender = 0x00020005;
  QueueSfxRequest(request);
  EXPECT_EQ(SfxLive(), 0);
  EXPECT_EQ(log.Count("effect type 300 from session 00020005 refused"), 1);
  request.kind = 72;
  request.x = request.y = 100.0f;
  request.timeToLive = 1.0f;
  QueueSfxRequest(request);
  EXPECT_EQ(SfxOfType(72), 1);
  // Outside a flight nothing is built.
  OTWDriver.simRunning = 0;
  // The count stays at one because the effect from the earlier request is still queued and this
  // request adds none.
  QueueSfxRequest(request);
  EXPECT_EQ(SfxOfType(72), 1);
  // The driver is global, so the flag goes back before another test depends on it.
  OTWDriver.simRunning = 1;
}

TEST_F(SfxClassTest, VelocityStreakOfZeroVelocityLiesAlongX) {
  const float at[3] = {100.0f, 100.0f, -10.0f}, still[3] = {0.0f, 0.0f, 0.0f}, up[3] = {0.0f, 0.0f, -8.0f};
  // Normalising a zero velocity would divide by zero. The first row of the matrix, the streak's
  // direction, falls back to the x axis.
  SfxClass e(80, 0, at, still, 1.0f, 5.0f);
  EXPECT_EQ(e.orient[0][0], 1.0f);
  EXPECT_EQ(e.orient[0][1], 0.0f);
  EXPECT_EQ(e.orient[0][2], 0.0f);
  SfxClass rising(80, 0, at, up, 1.0f, 5.0f);
  EXPECT_EQ(rising.orient[0][2], -1.0f);
  // Straight up there is no horizontal part to derive a sideways axis from. The exact comparison
  // with zero also fails on NaN, which a division by that zero length could give.
  EXPECT_EQ(rising.orient[1][1], 0.0f);
}

TEST_F(SfxClassTest, FeatureSmokeHoldsAReferenceAndAnUnknownSlotHasNoOffset) {
  auto* feature = new SimBaseClass(0);
  feature->SetPosition(500.0, 600.0, -20.0);
  // The test's own reference keeps the feature alive after the effect drops its one, so the count
  // can still be read afterwards.
  VuReferenceEntity(feature);
  const uint16_t held = feature->RefCount();
  {
    SfxClass smoke(100, 7, feature, 30.0f, 20.0f);
    EXPECT_EQ(feature->RefCount(), held + 1);
    EXPECT_EQ(smoke.flags, sfxflag::kFixedDrawables);
    EXPECT_EQ(smoke.vel[0], 0.0f);
    EXPECT_EQ(smoke.vel[1], 0.0f);
    EXPECT_EQ(smoke.vel[2], 0.0f);
  }
  EXPECT_EQ(feature->RefCount(), held) << "the destroyed effect dropped its one reference";
  VuDeReferenceEntity(feature);
}

// The entity form by type: what it builds for the object it carries (which it owns and deletes),
// idle and under load.
TEST_F(SfxClassTest, EntityFormBuildsByTypeAndLoad) {
  struct Case {
    int type;
    int busyType;  // this many effects of it live first (past the type limit), or -1
    int trail;     // trail kind, or -1
    float interval;
    int count;     // for type 3 the count follows the (possibly lengthened) lifetime
    int badTypeLines;
  };
  // Load is judged by the count of another type: type 3 looks at type 2, type 4 at type 85. Idle,
  // type 4 emits every 0.1 s of its 4 s, which is 40 times. Under load both keep a trail and emit
  // nothing.
  const Case cases[] = {
      {3, -1, 5, 1.0f, -1, 0},  {3, 2, 5, 0.0f, 0, 0},     {4, -1, -1, 0.1f, 40, 0},
      {4, 85, 6, 0.0f, 0, 0},   {66, -1, -1, 0.0f, 1, 0},  {7, -1, -1, 0.0f, 0, 1},
  };
  const float at[3] = {100.0f, 100.0f, -10.0f};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << c.type << " busy " << c.busyType);
    std::vector<std::unique_ptr<SfxClass>> crowd;
    if (c.busyType >= 0) {
      // The loop includes the limit itself, so the crowd ends one past it: 201 effects for a limit
      // of 200.
      for (int i = 0; i <= sfxTypeLimit.load(); ++i) crowd.push_back(std::make_unique<SfxClass>(c.busyType, at, 1.0f, 1.0f));
    }
    const LogCapture log;
    auto* hull = new SimBaseClass(0);
    hull->SetPosition(500.0, 600.0, -200.0);
    hull->SetDelta(10.0f, 20.0f, 30.0f);
    SfxClass e(c.type, sfxflag::kMove | sfxflag::kExplode, hull, 4.0f, 2.0f);
    EXPECT_EQ(e.entity, hull);
    // Position and velocity are not arguments of this form; it reads them from the hull, so the
    // hull must be placed before the effect is built.
    EXPECT_FLOAT_EQ(e.pos[0], 500.0f);
    EXPECT_FLOAT_EQ(e.pos[2], -200.0f);
    EXPECT_FLOAT_EQ(e.vel[1], 20.0f);
    if (c.trail < 0) {
      EXPECT_EQ(e.trail, nullptr);
    } else {
      ASSERT_NE(e.trail, nullptr);
      EXPECT_EQ(e.trail->Kind(), c.trail);
    }
    EXPECT_FLOAT_EQ(e.interval, c.interval);
    if (c.count >= 0) {
      EXPECT_EQ(e.count, c.count);
    } else {
      // One time in three the wreck smokes 90 s longer and does not explode.
      const bool longer = e.timeToLive == 94.0f;
      EXPECT_TRUE(longer || e.timeToLive == 4.0f) << e.timeToLive;
      EXPECT_EQ((e.flags & sfxflag::kExplode) == 0, longer);
      // One emission a second makes the count equal the lifetime in seconds, 94 or 4.
      EXPECT_EQ(e.count, static_cast<int>(e.timeToLive));
    }
    // The initial count must match at construction, since a dying fire later grades its emissions
    // by the share of it that is left.
    EXPECT_EQ(e.initialCount, e.count);
    EXPECT_EQ(e.sprite, nullptr);
    EXPECT_EQ(log.Count("line 1650, Sfx"), c.badTypeLines);
  }
}

TEST_F(SfxClassTest, ModelAndTumblingFormsTakeTheirObjectsOver) {
  const float at[3] = {100.0f, 100.0f, -10.0f}, v[3] = {5.0f, 0.0f, -20.0f};
  const float rows[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  auto* store = new DrawableBSP(101, Tpoint{at[0], at[1], at[2]}, rows, 1.0f);
  SfxClass dropped(33, at, v, store, 10.0f, 1.0f);
  EXPECT_EQ(dropped.model, store);
  // 35 is 32 + 3, where 3 is kMove with kGravity.
  EXPECT_EQ(dropped.flags, 35) << "it moves, falls and bounces";
  EXPECT_EQ(dropped.count, 0);
  SfxClass spawner(66, at, v, new DrawableBSP(101, Tpoint{at[0], at[1], at[2]}, rows, 1.0f), 10.0f, 1.0f);
  EXPECT_EQ(spawner.flags, 0);
  EXPECT_EQ(spawner.count, 1);

  auto* hull = new SimBaseClass(0);
  hull->SetPosition(700.0, 800.0, -300.0);
  const float offset[3] = {1.0f, 2.0f, 3.0f};
  // The hull's position becomes the pivot, and the last two arguments become the pitch and roll to
  // rest at. Type 3 without kTumbling lengthens its life by chance; here 30 + 90 = 120 s is
  // certain and the kExplode passed in is cleared.
  SfxClass wreck(3, sfxflag::kTumbling | sfxflag::kMove | sfxflag::kExplode, hull, 30.0f, 1.0f, offset, 0.1f, -0.2f);
  EXPECT_FLOAT_EQ(wreck.pivot[0], 700.0f);
  EXPECT_FLOAT_EQ(wreck.pivot[2], -300.0f);
  EXPECT_FLOAT_EQ(wreck.pivotOffset[2], 3.0f);
  EXPECT_FLOAT_EQ(wreck.restPitch, 0.1f);
  EXPECT_FLOAT_EQ(wreck.restRoll, -0.2f);
  ASSERT_NE(wreck.trail, nullptr);
  EXPECT_EQ(wreck.trail->Kind(), 5);
  EXPECT_FLOAT_EQ(wreck.timeToLive, 120.0f) << "a tumbling wreck always smokes 90 s longer";
  EXPECT_EQ(wreck.flags & sfxflag::kExplode, 0);
  EXPECT_EQ(wreck.count, 120);
  EXPECT_FLOAT_EQ(wreck.interval, 1.0f);
}

TEST_F(SfxClassTest, MessageFormWaitsUpToTwentyFiveSecondsAndDeletesUnsentMessages) {
  SfxClass e(new DamageMsg(VU_ID{}, VU_ID{}), new DamageMsg(VU_ID{}, VU_ID{}));
  EXPECT_EQ(e.type, 105);
  EXPECT_EQ(e.flags, 0x108);
  EXPECT_EQ(e.count, 1);
  EXPECT_GE(e.nextTime, 10.0f);
  // The clock stands at 10 s, so a wait of up to 25 s ends by 35 s.
  EXPECT_LE(e.nextTime, 35.0f);
  // Destroyed here before it sent them: the leak checker sees both deleted.
}

TEST_F(SfxClassTest, TrailFormTakesTheTrailOver) {
  SfxClass e(30.0f, new DrawableTrail(8));
  EXPECT_EQ(e.type, 25);
  EXPECT_EQ(e.flags, sfxflag::kFixedDrawables);
  // This form takes no position, so the effect sits at the origin and the trail keeps its own
  // points.
  EXPECT_EQ(e.pos[0], 0.0f);
  EXPECT_EQ(SfxOfType(25), 1);
}

}  // namespace
