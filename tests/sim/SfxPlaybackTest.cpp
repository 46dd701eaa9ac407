// The effects of the recording viewer: started at a playback time, placed in closed form at each
// time the tape shows (forwards, backwards, jumps), the trail cut back and grown, and the ends.
#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "ExternalTool.h"
#include "SfxTestSupport.h"
#include "graphics/drawables/DrawableTracer.h"
#include "graphics/otw/RViewPoint.h"
#include "graphics/sprites/DrawableTrail.h"

namespace {

class SfxPlaybackTest : public SfxTest {};

constexpr float kAt[3] = {1000.0f, 2000.0f, -3000.0f};
constexpr float kVelocity[3] = {100.0f, -50.0f, -20.0f};
// With the ground test off, a place follows from the start, the velocity and the time alone, so
// the tests need no terrain.
constexpr int kMoving = sfxflag::kMove | sfxflag::kNoGroundTest;

// A moving effect of the viewer with a tracer (whose start is the effect's place) and a trail.
struct Replayed {
  // Only what the type's own constructor left out is added, so each test can rely on both a tracer
  // and a trail. Replayed deletes neither of them itself.
  explicit Replayed(int flags, float life = 60.0f, int type = 72) : effect(type, flags, kAt, kVelocity, life, 1.0f) {
    if (effect.tracer == nullptr) effect.tracer = new DrawableTracer(1.0f);
    if (effect.trail == nullptr) effect.trail = new DrawableTrail(8);
  }
  // The place is read from the tracer because effect.pos keeps the recorded start values during
  // playback.
  Tpoint Place() const {
    Tpoint p{};
    effect.tracer->GetPosition(&p);
    return p;
  }
  SfxClass effect;
};

TEST_F(SfxPlaybackTest, StartPutsTheDrawablesIntoTheViewersSceneWithATrailScaledByRange) {
  // Declared before the effects, the view outlives each one whose drawables are put into its
  // display lists.
  RViewPoint view;
  view.Setup(8 * 3279.98f, 0, 4, 0.0f, false);
  for (const int type : {21, 72}) {
    SCOPED_TRACE(type);
    Replayed r(kMoving, 60.0f, type);
    // The first time is when the effect began, the second the time the tape shows now.
    r.effect.StartPlayback(&view, 4.0f, 6.0f);
    EXPECT_EQ(r.effect.viewpoint, &view);
    EXPECT_GT(r.effect.range, 0.0f);  // from the viewer's own eye
    EXPECT_FLOAT_EQ(r.effect.playbackStart, 4.0f);
    EXPECT_FLOAT_EQ(r.effect.playbackLast, 6.0f);
    EXPECT_TRUE(r.effect.trail->InDisplayList());
    EXPECT_TRUE(r.effect.tracer->InDisplayList());
    // Type 21 widens its trail with distance: a range of 5000 ft gives 0.5, and 500 ft gives the
    // floor of 0.1 instead of 0.05. Type 72 stays at 1.
    EXPECT_FLOAT_EQ(r.effect.trail->Scale(), type == 21 ? std::max(0.1f, r.effect.range / 10000.0f) : 1.0f);
  }
}

TEST_F(SfxPlaybackTest, GravityPlacesAFallingEffectSixtyFourFeetLowerAfterTwoSeconds) {
  Replayed plain(kMoving), falling(kMoving | sfxflag::kGravity);
  plain.effect.StartPlayback(nullptr, 10.0f, 10.0f);
  falling.effect.StartPlayback(nullptr, 10.0f, 10.0f);
  EXPECT_EQ(plain.effect.ExecPlayback(12.0f), 1);
  EXPECT_EQ(falling.effect.ExecPlayback(12.0f), 1);
  // Two seconds after the start at 10 s, x is 1000 + 2 * 100 = 1200 and z is -3000 - 2 * 20 =
  // -3040. Since z grows downwards, the fall adds half of 32 * 2 * 2, which is 64.
  EXPECT_FLOAT_EQ(plain.Place().x, 1200.0f);
  EXPECT_FLOAT_EQ(plain.Place().z, -3040.0f);
  EXPECT_FLOAT_EQ(falling.Place().z - plain.Place().z, 64.0f);
  // The recorded start values stay; the tracer runs back along the velocity.
  EXPECT_FLOAT_EQ(falling.effect.pos[2], kAt[2]);
  // The tail lies 0.02 s of flight behind the head: 1200 - 2 = 1198.
  EXPECT_FLOAT_EQ(falling.effect.tracer->End()[0], 1200.0f - 0.02f * kVelocity[0]);
  // Playback turns the lifetime into an end time on the tape's clock: 10 + 60 = 70.
  EXPECT_FLOAT_EQ(falling.effect.timeToLive, 70.0f);
}

TEST_F(SfxPlaybackTest, SteppingBackCutsTheTrailAndSteppingForwardGrowsIt) {
  Replayed r(kMoving);
  r.effect.StartPlayback(nullptr, 1.0f, 1.0f);
  EXPECT_TRUE(r.effect.trail->KeepsPoints());
  // Steps of 0.5 are exact in a float, so the loop does reach 4.0 and makes six steps. The start
  // at 1.0 s adds no point of its own.
  for (float t = 1.5f; t <= 4.0f; t += 0.5f) ASSERT_EQ(r.effect.ExecPlayback(t), 1);
  ASSERT_EQ(r.effect.trail->PointCount(), 6);  // stamped 1.5 s .. 4.0 s
  // The points at 1.5, 2.0, 2.5 and 3.0 s stay. The last already stands at the new time, so no
  // second one is added there.
  EXPECT_EQ(r.effect.ExecPlayback(3.0f), 1);
  EXPECT_EQ(r.effect.trail->PointCount(), 4);  // up to 3.0 s
  EXPECT_EQ(r.effect.trail->Head()->time, 3000u);
  EXPECT_EQ(r.effect.ExecPlayback(3.25f), 1);
  EXPECT_EQ(r.effect.trail->PointCount(), 5);
  EXPECT_FLOAT_EQ(r.effect.trail->Head()->x, kAt[0] + kVelocity[0] * 2.25f);
  // The same time again neither cuts nor grows.
  EXPECT_EQ(r.effect.ExecPlayback(3.25f), 1);
  EXPECT_EQ(r.effect.trail->PointCount(), 5);
}

struct EndCase {
  const char* what;
  int flags;
  // The life counts from the start at 10 s, while `at` is a time on the tape: a life of 5 ends at
  // 15, so 14 is alive and 15.5 is over.
  float life, at;
  int expected;
};

TEST_F(SfxPlaybackTest, StepsEndTheEffectWhenTheViewerShouldDestroyIt) {
  const EndCase cases[] = {
      {"alive", kMoving, 5.0f, 14.0f, 1},
      {"lifetime over", kMoving, 5.0f, 15.5f, 0},
      {"before its own start", kMoving, 5.0f, 9.5f, 0},
      {"standing effect lives unchanged", 0, 5.0f, 12.0f, 1},
      {"fixed drawables live unchanged", kMoving | sfxflag::kFixedDrawables, 5.0f, 12.0f, 1},
  };
  for (const EndCase& c : cases) {
    Replayed r(c.flags, c.life);
    r.effect.StartPlayback(nullptr, 10.0f, 10.0f);
    EXPECT_EQ(r.effect.ExecPlayback(c.at), c.expected) << c.what;
    if (c.flags == 0) {
      // A standing effect's step leaves the tracer alone, so it still reads 0 and not the 1000 of
      // kAt.
      EXPECT_FLOAT_EQ(r.Place().x, 0.0f) << c.what;
    }
  }
}

TEST_F(SfxPlaybackTest, ACountDrivenEffectEndsAtItsFirstStep) {
  // The integer 10 picks the constructor that takes a count and an interval; 10.0f would pick the
  // one with a lifetime and a scale.
  SfxClass chain(42, kAt, 10, 0.1f);
  chain.StartPlayback(nullptr, 3.0f, 3.0f);
  EXPECT_EQ(chain.inPlayback, 1);
  EXPECT_EQ(chain.ExecPlayback(3.05f), 0);
}

TEST_F(SfxPlaybackTest, AnEffectBeforeItsStartIsPlacedAgainOnceTimePassesIt) {
  Replayed r(kMoving);
  r.effect.StartPlayback(nullptr, 10.0f, 10.0f);
  ASSERT_EQ(r.effect.ExecPlayback(11.0f), 1);
  // Returning 0 must leave the drawables where they were: the place stays at 1100, where an
  // elapsed time of -1 s would give 900.
  EXPECT_EQ(r.effect.ExecPlayback(9.0f), 0);
  EXPECT_FLOAT_EQ(r.Place().x, 1100.0f);  // not moved to a negative elapsed time
  EXPECT_EQ(r.effect.ExecPlayback(10.5f), 1);
  EXPECT_FLOAT_EQ(r.Place().x, 1050.0f);
}

TEST_F(SfxPlaybackTest, PlacesAlongAScrubbedReplayMatchTheClosedForm) {
  const std::vector<float> times = {5.0f, 5.5f, 6.0f, 7.5f, 6.25f, 5.1f, 9.0f, 12.0f, 8.0f, 20.0f, 20.05f};
  for (const bool falls : {false, true}) {
    SCOPED_TRACE(falls ? "falling" : "straight");
    Replayed r(kMoving | (falls ? sfxflag::kGravity : 0));
    r.effect.StartPlayback(nullptr, 5.0f, 5.0f);
    // The script gets the place, the velocity, the gravity flag, the start time and then the
    // times, and its output is read back as one x, y, z triple per time, in the same order.
    std::string command = std::string(SYSTEM_PYTHON " '" SFX_PLAYBACK_REFERENCE "'");
    for (const float v : kAt) command += " " + std::to_string(v);
    for (const float v : kVelocity) command += " " + std::to_string(v);
    command += falls ? " 1 5" : " 0 5";
    for (const float t : times) command += " " + std::to_string(t);
    std::istringstream reference(testsupport::RunTool(command));
    for (const float t : times) {
      ASSERT_EQ(r.effect.ExecPlayback(t), 1) << t;
      // If the script prints too little, these zeros remain and the comparison fails, since x is
      // at least 1000 at these times.
      float x = 0, y = 0, z = 0;
      reference >> x >> y >> z;
      const Tpoint p = r.Place();
      EXPECT_NEAR(p.x, x, 1e-2f) << t;
      EXPECT_NEAR(p.y, y, 1e-2f) << t;
      EXPECT_NEAR(p.z, z, 1e-2f) << t;
    }
  }
}

}  // namespace
