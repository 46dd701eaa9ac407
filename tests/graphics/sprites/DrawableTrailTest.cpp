// The trail's points (relative time stamps, rewinding, trimming) and what its draw decides on the
// real renderer over the sample: fading and release of faded points, the radius limit, the discs
// at 40 pixels and the fly-through billboard at 92, the end-on ribbon, thin lines, the unloaded
// kind, and a ribbon that fades by age on the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "LogCapture.h"
#include "graphics/device/Palette.h"
#include "graphics/device/Texture.h"
#include "TrailScene.h"

namespace {

// Checks a trail at three depths: the linked point list on its own, single segments passed
// straight to BuildTrailSegment, and whole frames whose outcome is read from LastDraw, PointCount
// and the pixels. The newest point holds an absolute time and older ones hold gaps, so
// AbsoluteTimes subtracts its way down the list to get comparable times back. The scene tests edit
// entries of the shared kind table through GetTrailKind; the fixture loads the table again before
// the next scene test. Draws happen at the fixed time kNow, so a point's age follows from the time
// it was added with.
std::vector<uint32_t> AbsoluteTimes(const DrawableTrail& trail) {
  std::vector<uint32_t> times;
  const TrailPoint* p = trail.Head();
  if (p == nullptr) return times;
  uint32_t t = p->time;
  times.push_back(t);
  for (p = p->next; p != nullptr; p = p->next) {
    t -= p->time;
    times.push_back(t);
  }
  return times;
}

// Ten points at 100, 200 .. 1000 ms, the newest last.
std::unique_ptr<DrawableTrail> TenPoints() {
  auto trail = std::make_unique<DrawableTrail>(0);
  // The x position is the time divided by 100, which lets the rewind rows work out the expected
  // position from the time of the new head.
  for (int i = 1; i <= 10; ++i) trail->AddPoint(Tpoint{static_cast<float>(i), 0, 0}, 100u * static_cast<uint32_t>(i));
  return trail;
}

TEST(DrawableTrail, PointsKeepTheGapToTheirNewerNeighbourAndThePositionFollowsTheHead) {
  DrawableTrail trail(0);
  EXPECT_EQ(trail.GetType(), DrawableObject::kTrail);
  trail.AddPoint(Tpoint{1, 2, 3}, 1000);
  trail.AddPoint(Tpoint{4, 5, 6}, 1250);
  trail.AddPoint(Tpoint{7, 8, 9}, 1600);
  const TrailPoint* head = trail.Head();
  ASSERT_NE(head, nullptr);
  EXPECT_EQ(head->time, 1600u);
  // Adding a point turns the old head's absolute time into a gap: 1600 - 1250 = 350, and before
  // that 1250 - 1000 = 250.
  EXPECT_EQ(head->next->time, 350u);
  EXPECT_EQ(head->next->next->time, 250u);
  EXPECT_EQ(trail.X(), 7.0f);
  EXPECT_EQ(trail.Z(), 9.0f);
  TheTimeManager.currentTime = 2000;
  // Without a time argument the point is stamped from the global clock, so the gap behind it
  // becomes 2000 - 1600 = 400.
  trail.AddPoint(Tpoint{0, 0, 0});
  EXPECT_EQ(trail.Head()->time, 2000u);
  EXPECT_EQ(trail.Head()->next->time, 400u);
  // The clock is shared by the whole program, so it goes back to zero for whatever runs next.
  TheTimeManager.currentTime = 0;
}

// Past the first blocks of points, emptied and filled again, trimmed and refilled from the freed
// points: every point is its own and the times and positions stay in order.
TEST(DrawableTrail, PointsAreReusedAfterTheTrailIsEmptiedOrTrimmed) {
  DrawableTrail trail(0);
  const auto fill = [&trail](int from, int to) {
    for (int i = from; i <= to; ++i) trail.AddPoint(Tpoint{static_cast<float>(i), 0, 0}, 10u * static_cast<uint32_t>(i));
  };
  // Positions count down by one from the newest, so a point handed out twice or linked in the
  // wrong place breaks the sequence, and the final count catches a list that is too short or too
  // long.
  const auto positionsInOrder = [&trail](int newest, int count) {
    int n = 0;
    for (const TrailPoint* p = trail.Head(); p != nullptr; p = p->next, ++n) {
      if (p->x != static_cast<float>(newest - n)) return false;
    }
    return n == count;
  };
  fill(1, 100);
  EXPECT_TRUE(positionsInOrder(100, 100));
  trail.TrimTrail(0);
  EXPECT_EQ(trail.Head(), nullptr);
  fill(1, 130);
  EXPECT_TRUE(positionsInOrder(130, 130));
  trail.TrimTrail(5);
  fill(131, 200);
  EXPECT_TRUE(positionsInOrder(200, 75));
  // Trimming to 5 left points 126 to 130, and 70 more make 75; the oldest is still number 126,
  // stamped 1260 ms.
  EXPECT_EQ(AbsoluteTimes(trail).back(), 1260u);
  // Every stamp is later than 0, so rewinding there empties the list and returns the number
  // removed. The next fill can then start again at 10 ms without going back in time behind an
  // older head.
  EXPECT_EQ(trail.RewindTo(0), 75);
  fill(1, 20);
  EXPECT_TRUE(positionsInOrder(20, 20));
}

TEST(DrawableTrail, RewindAndTrimAsRows) {
  struct Row {
    const char* what;
    uint32_t rewindTo;  // 0: trim instead
    int trimTo;
    int removed;
    std::vector<uint32_t> left;
  };
  // Rewinding drops points from the new end that are later than the given time and keeps one
  // exactly on it: both 700 and 750 remove 800, 900 and 1000. Trimming drops from the old end
  // instead.
  const Row rows[] = {
      {"rewind before every point", 50, 0, 10, {}},
      {"rewind after the head", 5000, 0, 0, {1000, 900, 800, 700, 600, 500, 400, 300, 200, 100}},
      {"rewind to a point's time", 700, 0, 3, {700, 600, 500, 400, 300, 200, 100}},
      {"rewind between two points", 750, 0, 3, {700, 600, 500, 400, 300, 200, 100}},
      {"trim to 3", 0, 3, 7, {1000, 900, 800}},
      {"trim to 0", 0, 0, 10, {}},
      {"trim to more than there are", 0, 20, 0, {1000, 900, 800, 700, 600, 500, 400, 300, 200, 100}},
  };
  for (const Row& row : rows) {
    const auto trail = TenPoints();
    if (row.rewindTo != 0) {
      EXPECT_EQ(trail->RewindTo(row.rewindTo), row.removed) << row.what;
    } else {
      trail->TrimTrail(row.trimTo);
      // The number trimmed is worked out from what is left of the ten points.
      EXPECT_EQ(10 - trail->PointCount(), row.removed) << row.what;
    }
    EXPECT_EQ(AbsoluteTimes(*trail), row.left) << row.what;
    if (!row.left.empty() && row.rewindTo != 0) {
      EXPECT_EQ(trail->X(), static_cast<float>(row.left.front() / 100)) << row.what << ": the position follows";
    }
  }
}

class DrawableTrailScene : public TrailScene {
 protected:
  void SetUp() override {
    TrailScene::SetUp();
    Place();
  }
  // A trail across the view 800 ft ahead, newest on the left.
  std::unique_ptr<DrawableTrail> Across(int kind, int count, uint32_t headAge, uint32_t gap) {
    // The points are spread evenly over 600 ft, from 300 ft left to 300 ft right: 5 points stand
    // 150 ft apart. The count must be at least 2, or the step divides by zero.
    return Trail(kind, Ahead(800.0f, -300.0f), Tpoint{0, 600.0f / static_cast<float>(count - 1), 0}, count, headAge,
                 gap);
  }
  DrawableTrail::DrawState Textured() {
    DrawableTrail::DrawState s;
    s.kind = GetTrailKind(kSmokeKind);
    s.texture = TrailTexture(s.kind->texture);
    return s;
  }
  // The screen width of a ribbon at 1 ft half width, `depth` ft ahead and seen from the side.
  float WidthAtOneFoot(float depth) {
    // Positions here are relative to the camera, which must have been set with Camera() first.
    DrawableTrail::PointGeometry g;
    const float b[3] = {depth, 0, 0}, a[3] = {depth, -10, 0};
    DrawableTrail::BuildTrailSegment(&renderer_, b, a, 1.0f, Textured(), &g);
    return g.screenWidth;
  }
  void Camera() {
    const double eye[3] = {kX, kY, GroundAt(kX, kY) - 1000.0};
    const float north[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    renderer_.StartFrame();
    renderer_.SetCamera(eye, north);
  }
};

TEST_F(DrawableTrailScene, EveryTrailTextureOfTheSampleComesUpAndGoesAgain) {
  for (int n = 0; n < kTrailTextureCount; ++n) EXPECT_NE(TrailTexture(n), nullptr) << kTrailTextureFiles[n];
  const uint32_t* smoke = TrailTexture(2)->palette->Entries();
  EXPECT_EQ(smoke[0] >> 24, 0u);
  for (int i = 1; i < 256; ++i) {
    const uint32_t sum = (smoke[i] & 0xff) + (smoke[i] >> 8 & 0xff) + (smoke[i] >> 16 & 0xff);
    // Darker smoke is more opaque: black gets 85 + 100 = 185, white 100, and a mean of 102 gives
    // 51 + 100 = 151. Entry 0 stands apart as fully transparent.
    EXPECT_EQ(smoke[i] >> 24, static_cast<uint32_t>(std::lround((255.0 - sum / 3.0) / 255.0 * 85.0)) + 100u);
  }
  const uint32_t* missile = TrailTexture(0)->palette->Entries();
  for (int i = 1; i < 256; ++i) {
    const uint32_t sum = (missile[i] & 0xff) + (missile[i] >> 8 & 0xff) + (missile[i] >> 16 & 0xff);
    // Here alpha is the mean of the channels, so brighter entries are more opaque.
    EXPECT_EQ(missile[i] >> 24, sum / 3);
  }
  CleanupTrails();
  EXPECT_EQ(TrailTexture(0), nullptr);
  // The textures are set up again so that the fixture's TearDown finds them as SetUp left them.
  SetupTrails();
}

TEST_F(DrawableTrailScene, AFadedTrailDrawsNothingAndLetsItsPointsGoUnlessItKeepsThem) {
  TrailKind& k = *GetTrailKind(kLineKind);
  // Alpha falls from 1 by 0.001 per ms and reaches zero at 1000 ms, exactly the age of the newest
  // point in the loop below.
  k.startAlpha = 1.0f;
  k.alphaFade = 0.001f;
  for (const bool keep : {false, true}) {
    auto trail = Across(kLineKind, 5, 1000, 10);
    trail->SetKeepPoints(keep);
    DrawNorth({trail.get()});
    EXPECT_EQ(trail->LastDraw().segments + trail->LastDraw().lines, 0) << "keep " << keep;
    EXPECT_EQ(LitPixels(*buffer_), 0) << "keep " << keep;
    EXPECT_EQ(trail->PointCount(), keep ? 5 : 0);
  }
  // 500 ms old: the tail fades out after 500 more, and is cut there.
  auto trail = Across(kLineKind, 10, 500, 100);
  DrawNorth({trail.get()});
  // The ages run 500, 600 up to 1400 ms. The point at 1000 ms is the first with no alpha left and
  // stays as the far end of the fifth segment, so six points remain.
  EXPECT_EQ(trail->LastDraw().segments + trail->LastDraw().lines, 5);
  EXPECT_EQ(trail->PointCount(), 6);
  EXPECT_GT(LitPixels(*buffer_), 0);
}

TEST_F(DrawableTrailScene, TheHalfWidthNeverPassesTheMaximumRadius) {
  const TrailKind& k = *GetTrailKind(kSmokeKind);
  for (const uint32_t gap : {10u, 100u, 1000u}) {
    auto trail = Across(kSmokeKind, 30, 0, gap);
    // With no fading the draw keeps all 30 points; otherwise the long gaps could cut the tail and
    // tailRadius would belong to a younger point.
    GetTrailKind(kSmokeKind)->alphaFade = 0.0f;
    DrawNorth({trail.get()});
    EXPECT_LE(trail->LastDraw().tailRadius, k.maxRadius) << "gap " << gap;
    // The oldest point is 29 gaps old, 290 ms for a gap of 10 and 29,000 ms for 1000, and its
    // radius grows with that age until the cap.
    EXPECT_NEAR(trail->LastDraw().tailRadius,
                std::min(k.startRadius + 29.0f * static_cast<float>(gap) * k.radiusGrowth, k.maxRadius), 1e-4)
        << "gap " << gap;
  }
}

TEST_F(DrawableTrailScene, DiscsFromFortyPixelsAndTheFlyThroughBillboardFromNinetyTwo) {
  Camera();
  const float depth = 200.0f;
  const float perFoot = WidthAtOneFoot(depth);
  ASSERT_GT(perFoot, 0.0f);
  struct Row {
    const char* what;
    float width;     // pixels wanted
    float offAxis;   // feet the trail passes beside the camera, in half widths
    bool ring, billboard;
  };
  // A disc depends on width alone, while the billboard also needs the trail to pass close to the
  // camera's axis: at 120 pixels but three half widths aside there is still none.
  const Row rows[] = {
      {"just under 40", 39.5f, 3.0f, false, false},     {"just over 40", 40.5f, 3.0f, true, false},
      {"wide, beside the camera", 120.0f, 3.0f, true, false}, {"just under 92, on the axis", 91.5f, 0.0f, true, false},
      {"just over 92, on the axis", 92.5f, 0.0f, true, true},
  };
  for (const Row& row : rows) {
    // Screen width is proportional to half width at a fixed depth, so pixels wanted over pixels
    // per foot gives the feet to ask for.
    const float w = row.width / perFoot;
    DrawableTrail::PointGeometry g;
    // Along the view, the screen width comes from the camera's side vector: the same per foot.
    const float b[3] = {depth, row.offAxis * w, 0}, a[3] = {depth - 10.0f, row.offAxis * w, 0};
    DrawableTrail::BuildTrailSegment(&renderer_, b, a, w, Textured(), &g);
    EXPECT_EQ(g.hasRing, row.ring) << row.what << " (" << g.screenWidth << " px)";
    EXPECT_EQ(g.hasBillboard, row.billboard) << row.what << " (" << g.screenWidth << " px)";
  }
  DrawableTrail::DrawState untextured = Textured();
  untextured.texture = nullptr;
  DrawableTrail::PointGeometry g;
  const float b[3] = {depth, 0, 0}, a[3] = {depth - 10.0f, 0, 0};
  // At 200 pixels and on the axis both thresholds are well passed, which leaves the missing
  // texture as the only reason for neither to appear.
  DrawableTrail::BuildTrailSegment(&renderer_, b, a, 200.0f / perFoot, untextured, &g);
  EXPECT_FALSE(g.hasRing || g.hasBillboard) << "untextured trails have neither";
}

TEST_F(DrawableTrailScene, AnEndOnSegmentStillGetsAFullWidthRibbonFromTheCameraSide) {
  Camera();
  DrawableTrail::PointGeometry side, endOn;
  // The segment to `behind` runs along the line of sight, so its own direction gives no sideways
  // axis to widen the ribbon along.
  const float b[3] = {300, 0, 0}, beside[3] = {300, -20, 0}, behind[3] = {250, 0, 0};
  DrawableTrail::BuildTrailSegment(&renderer_, b, beside, 4.0f, Textured(), &side);
  DrawableTrail::BuildTrailSegment(&renderer_, b, behind, 4.0f, Textured(), &endOn);
  EXPECT_GT(endOn.screenWidth, 0.0f);
  EXPECT_NEAR(endOn.screenWidth, side.screenWidth, 0.01f * side.screenWidth);
  // The pair is spread in screen x by half the screen width, so the ribbon opens sideways.
  EXPECT_NEAR(std::fabs(endOn.pair[1].x - endOn.pair[0].x), endOn.screenWidth / 2.0f, 0.01f);
  const float same[3] = {300, 0, 0};
  // A segment of zero length has no direction at all and must fall back in the same way.
  DrawableTrail::BuildTrailSegment(&renderer_, b, same, 4.0f, Textured(), &endOn);
  EXPECT_NEAR(endOn.screenWidth, side.screenWidth, 0.01f * side.screenWidth) << "two points in one place";
}

TEST_F(DrawableTrailScene, ThinUntexturedSegmentsAreLinesAndWideOnesRibbons) {
  GetTrailKind(kLineKind)->alphaFade = 0.0f;
  auto thin = Across(kLineKind, 8, 0, 10);
  DrawNorth({thin.get()});
  EXPECT_EQ(thin->LastDraw().lines, 7);
  EXPECT_EQ(thin->LastDraw().segments, 0);
  EXPECT_GT(LitPixels(*buffer_), 0);
  // Both radii are raised because the half width is capped at the maximum; the start radius alone
  // might not take effect.
  GetTrailKind(kLineKind)->startRadius = 6.0f;
  GetTrailKind(kLineKind)->maxRadius = 6.0f;
  auto wide = Across(kLineKind, 8, 0, 10);
  DrawNorth({wide.get()});
  EXPECT_EQ(wide->LastDraw().lines, 0);
  EXPECT_EQ(wide->LastDraw().segments, 7);
}

TEST_F(DrawableTrailScene, AKindThatWasNotLoadedKeepsItsPointsDrawsNothingAndIsLoggedOnce) {
  const LogCapture log("graphics");
  auto trail = Across(TrailKindCount() + 3, 5, 0, 10);
  auto other = Across(TrailKindCount() + 4, 5, 0, 10);
  // Three draws over two missing kinds must give a single message, naming the kind met first.
  DrawNorth({trail.get(), other.get(), trail.get()});
  EXPECT_EQ(LitPixels(*buffer_), 0);
  // Unlike a faded trail, one without a loaded kind does not lose its points by being drawn.
  EXPECT_EQ(trail->PointCount(), 5);
  EXPECT_EQ(log.Count("is not among the"), 1) << log.Text();
  EXPECT_EQ(log.Count("Trail kind " + std::to_string(TrailKindCount() + 3)), 1) << log.Text();
}

TEST_F(DrawableTrailScene, TheRibbonFadesWithAgeFromTheNewEndToTheOld) {
  TrailKind& k = *GetTrailKind(kSmokeKind);
  k.startAlpha = 1.0f;
  k.alphaFade = 0.0009f;  // the tail, 1,000 ms old, at a tenth
  // A constant half width along the trail leaves alpha as the cause of the change in brightness.
  k.radiusGrowth = 0.0f;
  k.startRadius = k.maxRadius = 12.0f;
  auto trail = Across(kSmokeKind, 21, 0, 50);
  DrawNorth({trail.get()});
  ASSERT_EQ(trail->LastDraw().segments, 20);
  const std::vector<uint32_t> pixels = Pixels(*buffer_);
  // The brightest pixel of each tenth of the view's width, along the trail.
  std::vector<int> bands;
  // The newest point is on the left, so the bands go from new to old; the outermost tenths are
  // left out.
  for (int band = 1; band < 9; ++band) {
    int best = 0;
    for (int y = 0; y < kHeight; ++y) {
      for (int x = band * kWidth / 10; x < (band + 1) * kWidth / 10; ++x) {
        best = std::max(best, Brightness(pixels[static_cast<size_t>(y * kWidth + x)]));
      }
    }
    bands.push_back(best);
  }
  // A rise of up to two levels between neighbouring bands is tolerated, so small variations in the
  // texture or rounding do not fail the check.
  for (size_t i = 1; i < bands.size(); ++i) EXPECT_LE(bands[i], bands[i - 1] + 2) << "band " << i;
  EXPECT_GT(bands.front(), 2 * bands.back()) << "the new end is much the brighter";
}

}  // namespace
