// The effect sprites' animation: frames, holds, loops, growth, fading, the stages of the staged
// clusters, display times, the green atlas and the distance glow, and the sprites of kinds
// outside the table.
#include <gtest/gtest.h>

#include "graphics/loader/TimeManager.h"
#include "graphics/otw/RenderOTW.h"
#include "graphics/sprites/Drawable2D.h"
#include "graphics/sprites/Drawable2DTextures.h"
#include "platform/Rand.h"

namespace {

// A sprite whose draw steps the test can take one at a time.
class Sprite : public Drawable2D {
 public:
  using Drawable2D::Drawable2D;
  using Drawable2D::Animate;
  using Drawable2D::Glows;
};

class Drawable2DTest : public ::testing::Test {
 protected:
  void TearDown() override {
    TheTimeManager.currentTime = 0;
    SetEffectGreenMode(false);
    SetEffectDetail(1.0f);
  }
  // Whether the sprite shows something at `ms` on the clock (first draw at 0).
  static bool ShowsAt(Sprite& s, uint32_t ms) { return s.Animate(ms); }
};

TEST_F(Drawable2DTest, FramesHoldsLoopsAndEndsByKind) {
  struct Case {
    int kind;
    uint32_t ms;
    bool shows;
    int frame;
  };
  const Case cases[] = {
      {0, 320, true, 5},    // 16 frames of 62 ms
      {0, 991, true, 15},   //
      {0, 992, false, 0},   // the animation is over
      {10, 5000, true, 0},  // one frame, held
      {10, 600000, true, 0},
      {3, 5000, true, 0},      // loops over its single frame
      {1, 104 * 11, true, 11},  // 104 ms frames
      {1, 104 * 12, false, 0},
      {12, 62 * 9, true, 1},  // eight frames looping
  };
  for (const Case& c : cases) {
    Sprite s(c.kind, 10.0f, Tpoint{});
    ASSERT_TRUE(ShowsAt(s, 0)) << "kind " << c.kind;
    EXPECT_EQ(ShowsAt(s, c.ms), c.shows) << "kind " << c.kind << " at " << c.ms;
    if (c.shows) {
      EXPECT_EQ(s.Frame(), c.frame) << "kind " << c.kind << " at " << c.ms;
    }
  }
}

TEST_F(Drawable2DTest, Kind5GrowsAt480FeetASecondAndFadesOutAfterAbout1244Ms) {
  Sprite s(5, 10.0f, Tpoint{});
  ASSERT_TRUE(ShowsAt(s, 0));
  ASSERT_TRUE(ShowsAt(s, 500));
  EXPECT_FLOAT_EQ(s.Size(), 10.0f + 240.0f);
  EXPECT_NEAR(s.Alpha(), 0.6f, 1e-5f);
  EXPECT_TRUE(ShowsAt(s, 1240));
  EXPECT_FALSE(ShowsAt(s, 1244));
}

TEST_F(Drawable2DTest, DisplayTimeIsTheFadeTimePlusThreeSecondsForKind44) {
  struct Case {
    int kind;
    float seconds;
  };
  for (const Case c : {Case{2, 20.0f}, Case{44, 13.0f}, Case{0, 0.0f}, Case{5, 1.25f}, Case{66, 0.0f},
                       Case{-1, 0.0f}}) {
    const Sprite s(c.kind, 1.0f, Tpoint{});
    EXPECT_NEAR(s.GetDisplayTime(), c.seconds, 1e-4f) << "kind " << c.kind;
  }
}

TEST_F(Drawable2DTest, Kind44ReachesItsFinalStageAt2400MsAndFadesFromThen) {
  for (uint32_t seed : {1u, 2u, 3u, 4u}) {
    platform::Srand(seed);
    Sprite s(44, 10.0f, Tpoint{});
    EXPECT_EQ(s.FrameAt(2350, 1000), 1);  // 2350 / 62 = 37, looping over 2 frames
    EXPECT_EQ(s.PuffStage(), 5);
    EXPECT_FALSE(s.Fading());
    EXPECT_EQ(s.FrameAt(2400, 1000), 0);
    EXPECT_TRUE(s.PuffStage() == 6 || s.PuffStage() == 10) << s.PuffStage();
    EXPECT_TRUE(s.Fading());
    EXPECT_EQ(s.FadeStart(), 3400u);
    EXPECT_EQ(s.FrameAt(3000, 1000), 0);
    EXPECT_EQ(s.FrameAt(62 * 7, 1000), 0) << "the final stage stays";
  }
}

TEST_F(Drawable2DTest, ClusterRowsChangeEvery164MsAndWrap) {
  Sprite s(41, 10.0f, Tpoint{});
  s.FrameAt(163, 0);
  EXPECT_EQ(s.PuffRow(), 0);
  s.FrameAt(164 * 3, 0);
  EXPECT_EQ(s.PuffRow(), 3);
  s.FrameAt(164 * 9, 0);
  EXPECT_EQ(s.PuffRow(), 1);
}

TEST_F(Drawable2DTest, KindsOutsideTheTableKeepNoRecordAndNeverDraw) {
  RenderOTW renderer;
  for (const int kind : {-1, 66, 1000}) {
    Sprite s(kind, 10.0f, Tpoint{100.0f, 0.0f, 0.0f});
    EXPECT_EQ(s.KindRecord(), nullptr);
    EXPECT_EQ(s.FrameAt(500, 0), 0);
    s.Draw(&renderer, -1);
    EXPECT_EQ(s.Frame(), -1) << "kind " << kind << " was animated";
  }
}

TEST_F(Drawable2DTest, GreenModeTakesTheGreenAtlasAndEffectIndicesOutsideTheSetDrawUntextured) {
  EXPECT_EQ(EffectGreenOffset(), 0);
  SetEffectGreenMode(true);
  EXPECT_EQ(EffectGreenOffset(), 15);
  SetEffectGreenMode(false);
  EXPECT_EQ(EffectGreenOffset(), 0);
  for (const int n : {-1, 13, 40}) {
    EXPECT_EQ(EffectTexture(n, false), nullptr);
    EXPECT_EQ(EffectTexture(n, true), nullptr);
  }
  EXPECT_EQ(AtlasTexture(22), nullptr);
  EXPECT_EQ(AtlasTexture(-1), nullptr);
}

TEST_F(Drawable2DTest, Kind28GlowsAt2000FeetButNotAt10000) {
  RenderOTW renderer;
  struct Case {
    float range;
    bool glows;
  };
  for (const Case c : {Case{10000.0f, false}, Case{2000.0f, true}, Case{0.5f, false}}) {
    Sprite s(28, 10.0f, Tpoint{c.range, 0.0f, 0.0f});
    EXPECT_EQ(s.Glows(&renderer), c.glows) << c.range << " ft";
  }
}

// Flashes and dust take their growth start at their first draw, or at the start time the playback
// gave them: a kind-17 flash (50 ft a second) is 2 ft larger 40 ms after its start.
TEST_F(Drawable2DTest, AFlashGrowsFromItsFirstDrawOrFromTheStartThePlaybackGave) {
  RenderOTW renderer;  // alpha effects off: the flash sizes itself and draws nothing
  struct Case {
    bool playback;
    uint32_t firstDraw, laterDraw;
    float size;  // at the later draw
  };
  for (const Case c : {Case{false, 50000, 50000, 40.0f}, Case{false, 50000, 51000, 90.0f},
                       Case{true, 50040, 50040, 42.0f}, Case{true, 50040, 51000, 90.0f}}) {
    Sprite flash(17, 40.0f, Tpoint{100.0f, 0.0f, 0.0f});
    if (c.playback) flash.StartAt(50000, c.firstDraw);
    TheTimeManager.currentTime = c.firstDraw;
    flash.Draw(&renderer, -1);
    TheTimeManager.currentTime = c.laterDraw;
    flash.Draw(&renderer, -1);
    EXPECT_NEAR(flash.Size(), c.size, 1e-3f) << "playback " << c.playback << " at " << c.laterDraw;
  }
}

TEST_F(Drawable2DTest, ClustersDrawFewerPuffsWithDistance) {
  struct Case {
    int kind;
    float depth;
    int puffs;
  };
  const Case cases[] = {
      {41, 0.0f, 12},      // right at the viewer
      {41, 15000.0f, 1},   // f = 0.0625
      {41, 5000.0f, 6},    // f = 0.5625
      {44, 15000.0f, 1},   // always one
      {47, 0.0f, 1},       // one puff (O)
      {4, 0.0f, 10},       // atlas cluster (T)
      {4, 15000.0f, 1},
      {4, 30000.0f, 1},    // beyond the glow range: still one
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ClusterPuffCount(c.kind, EffectDistanceFactor(c.depth, 1.0f), 1.0f), c.puffs)
        << "kind " << c.kind << " at " << c.depth;
  }
  EXPECT_FLOAT_EQ(EffectDistanceFactor(10000.0f, 1.0f), 0.25f);
  EXPECT_NEAR(EffectDistanceFactor(2000.0f, 1.0f), 0.81f, 1e-6f);
}

TEST_F(Drawable2DTest, AStreakSeenEndOnTakesItsWidthFromTheCamerasDown) {
  const double camera[3] = {0, 0, 0}, head[3] = {100, 0, 0};
  const float down[3] = {0.0f, 0.6f, 0.8f};
  struct Case {
    double tail[3];
    double width[3];
  };
  const Case cases[] = {
      {{55, 0, 0}, {0, 6, 8}},     // pointing at the camera: the camera's down
      {{145, 0, 0}, {0, 6, 8}},    // and away from it
      {{100, 45, 0}, {0, 0, 10}},  // across the view: square to both
      {{100, 0, 45}, {0, -10, 0}},
  };
  for (const Case& c : cases) {
    double n[3];
    StreakWidth(head, c.tail, camera, down, 10.0, n);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(n[i], c.width[i], 1e-5) << "tail " << c.tail[0] << " " << c.tail[1];
  }
}

TEST_F(Drawable2DTest, AlphaIsScaledWithTruncationAndHeldToAByte) {
  struct Case {
    uint32_t a;
    float factor;
    uint32_t result;
  };
  for (const Case c : {Case{200, 0.5f, 100}, Case{255, 0.999f, 254}, Case{100, 0.0f, 0}, Case{255, 1.4f, 255},
                       Case{10, -0.5f, 0}, Case{3, 0.99f, 2}}) {
    EXPECT_EQ(ScaledAlpha(c.a, c.factor), c.result) << c.a << " x " << c.factor;
  }
}

TEST_F(Drawable2DTest, HazeAlphaPutsTheFogByteInTheTopByte) {
  EXPECT_EQ(HazeAlpha(0.0f), 0xff000000u);
  EXPECT_EQ(HazeAlpha(1.0f), 0u);
  EXPECT_EQ(HazeAlpha(-2.0f), 0xff000000u);
  EXPECT_EQ(HazeAlpha(0.5f), 127u << 24);
}

}  // namespace
