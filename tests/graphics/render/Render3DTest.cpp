// The 3D renderer: the field of view and its limits, the camera against scipy's rotations, the
// transforms' clip flags and depth-buffer rules, 3D lines cut at the near plane, the culling and
// halves of DrawSquare, the clipped polygons against shapely's intersections, and what the object
// library is handed at a frame's start.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "ExternalTool.h"
#include "RenderFixture.h"
#include "TempFolder.h"
#include "graphics/RecordingDevice.h"
#include "graphics/objects/ColorBank.h"
#include "graphics/objects/StateStack.h"
#include "graphics/render/Render3D.h"
#include "platform/video/VideoDeviceStates.h"

namespace {

// Drives a 3D renderer against a recording device, so that what it draws can be read back as
// numbers. The fixture sets up a 640 by 480 buffer and opens a frame; At turns a camera-relative
// point into a clip vertex, the draw calls take such vertices, and Fans flushes the batch and
// rebuilds the polygons that reached the device. Lines and points end in LineRecorder's overrides
// instead. Expected positions follow one rule: x is csX / csZ * 319.99 + 320, and y likewise with
// 239.99 and 240. The depth-buffer settings, TheStateStack and the colour bank are globals shared
// between tests.
constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kDegree = kPi / 180.0f;

// Keeps the pixel lines Render3DLine hands on.
class LineRecorder : public Render3D {
 public:
  void PixelLine(float px0, float py0, float px1, float py1, float z0, float z1) override {
    // The two ends' x and y come first and the two depths last, so a test reads the depths at
    // indices 4 and 5.
    lines.push_back({px0, py0, px1, py1, z0, z1});
  }
  void PixelPoint(float px, float py, float z) override { points.push_back({px, py, z}); }
  std::vector<std::vector<float>> lines, points;
};

// Holds its own 640 by 480 buffer beside the smaller one of RenderFixture, whose TearDown also
// restores the depth-buffer globals that tests here change.
class Render3DTest : public RenderFixture {
 protected:
  void SetUp() override {
    RenderFixture::SetUp();
    screen_ = Buffer(640, 480, platform::video::kFormatX888, true, ImageBuffer::kSystemRender);
    renderer_.Context().SetDevice(&recorder_);
    renderer_.Setup(screen_.get());
    renderer_.StartFrame();
  }
  void TearDown() override {
    // The renderer was set up on screen_, so it is cleaned up before that buffer is freed.
    renderer_.Cleanup();
    screen_.reset();
    RenderFixture::TearDown();
  }
  // A vertex at a camera-relative point (the camera at the origin looking north).
  ClipVertex At(float forward, float right, float down) const {
    // The transform fills in position and clip flags only from the point given; white and a full
    // specular are set afterwards so that the vertex can go straight into a draw call.
    ClipVertex v{};
    const float p[3] = {forward, right, down};
    renderer_.TransformRelativePoint(p, &v);
    v.r = v.g = v.b = v.a = 1.0f;
    v.specular = 0xFFFFFFFFu;
    return v;
  }
  // A field of view, and the camera again at the origin looking north: the view rows take the
  // projection when the camera is set.
  void Fov(float angle) {
    renderer_.SetFOV(angle);
    const double origin[3] = {0, 0, 0};
    const float north[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    renderer_.SetCamera(origin, north);
  }
  // The fans drawn since the last call, each as its screen vertices.
  std::vector<std::vector<ContextQLR::TLVertex>> Fans() {
    // Polygons wait in the context's batch until a flush, so without this the recorder would miss
    // the latest ones.
    renderer_.Context().FlushPrimitives();
    std::vector<std::vector<ContextQLR::TLVertex>> fans;
    // Starting at seen_ skips draws already returned. A bare call to Fans() therefore serves to
    // discard whatever came before the draw under test.
    for (size_t i = seen_; i < recorder_.draws.size(); ++i) {
      const testsupport::RecordedDraw& draw = recorder_.draws[i];
      uint16_t fanStart = 0xFFFF;
      // Each fan's triangles share its first vertex: split the run at each new first vertex.
      for (size_t k = 0; k + 2 < draw.indices.size(); k += 3) {
        // A fan of four arrives as the triangles 0 1 2 and 0 2 3: the first adds vertices 0 and 1
        // here and 2 below, the second only 3. The split relies on neighbouring fans in a draw
        // having different first indices.
        if (draw.indices[k] != fanStart) {
          fanStart = draw.indices[k];
          fans.push_back({draw.vertices[draw.indices[k]], draw.vertices[draw.indices[k + 1]]});
        }
        fans.back().push_back(draw.vertices[draw.indices[k + 2]]);
      }
    }
    seen_ = recorder_.draws.size();
    return fans;
  }

  std::unique_ptr<ImageBuffer> screen_;
  testsupport::RecordingDevice recorder_;
  LineRecorder renderer_;
  size_t seen_ = 0;
};

TEST_F(Render3DTest, TheFieldOfViewIsLimitedAndKeepsPixelsSquare) {
  struct Case {
    float full, halfH;
  };
  // A full angle of 180 degrees is held to 140 and one of 0 is raised to half a degree, while 60
  // passes unchanged; the second number is half the result.
  const Case cases[] = {{180 * kDegree, 70 * kDegree}, {0, 0.25f * kDegree}, {60 * kDegree, 30 * kDegree}};
  for (const Case& c : cases) {
    renderer_.SetFOV(c.full);
    EXPECT_NEAR(renderer_.HalfFovH(), c.halfH, 1e-6);
    EXPECT_NEAR(std::tan(renderer_.HalfFovV()) / std::tan(renderer_.HalfFovH()), 239.99 / 319.99, 1e-5);
    // The tolerance grows with the value because ProjX is about 1.73 at a half angle of 30 degrees
    // but about 229 at a quarter of a degree.
    EXPECT_NEAR(renderer_.ProjX(), 1 / std::tan(c.halfH), 1e-3 * renderer_.ProjX());
    // ProjY is larger by the inverse of the screen's aspect, about 4 to 3, which is what keeps
    // equal offsets right and down equally long in pixels.
    EXPECT_NEAR(renderer_.ProjY() / renderer_.ProjX(), 319.99 / 239.99, 1e-4);
    EXPECT_NEAR(std::tan(renderer_.HalfFovDiag()), std::tan(c.halfH) * std::hypot(319.99, 239.99) / 319.99, 1e-4);
  }
  Render3D bare;  // no viewport yet: the 4:3 rule
  bare.SetFOV(90 * kDegree);
  // The half angle across is 45 degrees with a tangent of 1, so the tangents down and along the
  // diagonal are 3/4 and 5/4, as in a 3-4-5 triangle.
  EXPECT_NEAR(bare.HalfFovV(), std::atan2(3.0, 4.0), 1e-6);
  EXPECT_NEAR(bare.HalfFovDiag(), std::atan2(5.0, 4.0), 1e-6);
}

TEST_F(Render3DTest, ANarrowViewDrawsObjectsAtTheFineDetail) {
  renderer_.SetFOV(20 * kDegree);
  EXPECT_EQ(renderer_.ObjectDetail(), 6.0f);
  // Setting the angle also sets the detail: 20 degrees gives 6, and one degree more brings it back
  // to 1.
  renderer_.SetFOV(21 * kDegree);
  EXPECT_EQ(renderer_.ObjectDetail(), 1.0f);
  renderer_.SetObjectDetail(0);
  EXPECT_EQ(renderer_.ObjectDetail(), 1.0f) << "0 changes nothing";
  renderer_.SetObjectDetail(2.5f);
  // With a half angle of 10.5 degrees ProjX is about 5.4, so a detail of 2.5 gives a scale of
  // about 7.06. The object library holds the inverse, and has it at once, without a new frame.
  EXPECT_FLOAT_EQ(renderer_.LodScale(), 2.5f * renderer_.ProjX() * 319.99f * kPi / 1920);
  EXPECT_FLOAT_EQ(TheStateStack.lodRangeFactor, 1 / renderer_.LodScale());
  // The left half of the screen: the half width drops from 319.99 to 159.99 pixels while the
  // height stays, so the view is now taller than wide.
  renderer_.SetViewport(-1, 1, 0, -1);
  EXPECT_NEAR(renderer_.HalfFovH(), 10.5f * kDegree, 1e-6) << "a new viewport keeps the angle";
  EXPECT_NEAR(std::tan(renderer_.HalfFovV()) / std::tan(renderer_.HalfFovH()), 239.99 / 159.99, 1e-5);
}

TEST_F(Render3DTest, ClipFlagsOfTransformedPoints) {
  Fov(90 * kDegree);
  // At 90 degrees ProjX is 1 and ProjY about 1.33. Dividing the offsets by them places csX or csY
  // right at a chosen distance from the edge, which lies where it equals the depth of 100.
  const float px = renderer_.ProjX(), py = renderer_.ProjY();
  struct Case {
    const char* what;
    float forward, right, down;
    int flags;
  };
  // The flags are bits: 1 left, 2 right, 4 above, 8 below, 16 nearer than the near plane. A point
  // above and left has 4 + 1 = 5, and an offset of 99.99 at depth 100 is still inside.
  const Case cases[] = {
      {"ahead", 100, 0, 0, 0},
      {"half a foot ahead", 0.5f, 0, 0, 16},
      {"just right", 100, 100.5f / px, 0, 2},
      {"just left", 100, -100.5f / px, 0, 1},
      {"below", 100, 0, 100.5f / py, 8},
      {"above", 100, 0, -100.5f / py, 4},
      {"above and left", 100, -200 / px, -200 / py, 5},
      {"on the edge", 100, 99.99f / px, 0, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(At(c.forward, c.right, c.down).clipFlag, c.flags) << c.what;
  const double halfFoot[3] = {0.5, 0, 0};
  renderer_.Render3DPoint(halfFoot);
  EXPECT_TRUE(renderer_.points.empty()) << "a point at the near flag is not drawn";
  const double ahead[3] = {50, 10, -5};
  renderer_.Render3DPoint(ahead);
  ASSERT_EQ(renderer_.points.size(), 1u);
  // Pixel positions are cut off, not rounded: 10 / 50 * 319.99 + 320 is 383.998 and gives 383.
  EXPECT_EQ(renderer_.points[0][0], std::trunc(10 * px / 50 * 319.99f + 320));
  EXPECT_EQ(renderer_.points[0][1], std::trunc(-5 * py / 50 * 239.99f + 240));
}

TEST_F(Render3DTest, TheDepthBufferValueFollowsTheTestRule) {
  struct Case {
    bool zBuffer;
    int test;
    float z, rhw;
  };
  // At distance 40, test 1 stores 1 - 1/40 = 0.975, and tests 2 and 3 store the distance itself.
  // With the depth buffer off both z and the rhw field are 0, but w is 0.04 in all four cases.
  const Case cases[] = {{true, 1, 1 - 1 / 40.0f, 1}, {true, 2, 40, 1}, {true, 3, 40, 1}, {false, 2, 0, 0}};
  for (const Case& c : cases) {
    // The transform reads these globals, so they have to be set before At makes the vertex.
    g_bZBuffer = c.zBuffer;
    g_nZBufferTest = c.test;
    const ClipVertex v = At(40, 1, 1);
    EXPECT_FLOAT_EQ(v.z, c.z) << c.test;
    EXPECT_FLOAT_EQ(v.unused, c.rhw) << "rhw";
    EXPECT_FLOAT_EQ(v.w, 0.04f) << "the depth value";
  }
}

TEST_F(Render3DTest, ACameraLookingDueEastHasAYawOfAQuarterTurn) {
  const double position[3] = {1000, 2000, -500};
  // World axes are north, east, down. The first column (0, 1, 0) makes forward east, and the
  // second (-1, 0, 0) makes right south.
  const float east[3][3] = {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}};  // columns forward, right, down
  renderer_.SetCamera(position, east);
  EXPECT_NEAR(renderer_.Yaw(), kPi / 2, 1e-6);
  EXPECT_NEAR(renderer_.Pitch(), 0, 1e-6);
  EXPECT_NEAR(renderer_.Roll(), 0, 1e-6);
  const double ahead[3] = {1000, 2100, -500};
  EXPECT_FLOAT_EQ(renderer_.DepthOfPoint(ahead), 100.0f);
  float camera[3];
  const double south[3] = {990, 2100, -500};
  renderer_.TransformToCamera(south, camera);
  // Camera coordinates to the side already carry the projection factor, so 10 units south come out
  // as 10 * ProjX, while the depth stays in world units.
  EXPECT_FLOAT_EQ(camera[1], 10 * renderer_.ProjX()) << "south lies to the right";
  EXPECT_EQ(TheStateStack.cameraPosition.y, 2000.0);
  // Element 1 is the east part of the forward axis. The matrix handed in has -1 as its second
  // element, so this tells the library's layout from its transpose.
  EXPECT_FLOAT_EQ(TheStateStack.cameraMatrix.m[1], 1.0f);
}

TEST_F(Render3DTest, TheViewRowsAreScipysRotationColumns) {
  TempFolder folder;
  // Pitch stays within 1.4 radians, short of a quarter turn, where yaw and roll could no longer be
  // told apart. The fixed seeds here and below make each run use the same cases.
  const std::string script = R"(
import numpy as np
from scipy.spatial.transform import Rotation
rng = np.random.default_rng(52)
for _ in range(200):
    yaw, pitch, roll = rng.uniform(0, 2 * np.pi), rng.uniform(-1.4, 1.4), rng.uniform(-np.pi, np.pi)
    m = Rotation.from_euler('ZYX', [yaw, pitch, roll]).as_matrix()
    print(repr(yaw), repr(pitch), repr(roll), ' '.join(repr(v) for v in m.flatten()))
)";
  testsupport::WriteText(folder / "rotations.py", script);
  std::istringstream cases(testsupport::RunTool("/usr/bin/python3 '" + folder / "rotations.py" + "'"));
  std::mt19937 random(7);
  std::uniform_real_distribution<double> place(-1e5, 1e5);
  int count = 0;
  double yaw, pitch, roll;
  while (cases >> yaw >> pitch >> roll) {
    float rotation[3][3];
    for (auto& row : rotation) {
      for (float& v : row) {
        double value;
        cases >> value;
        v = static_cast<float>(value);
      }
    }
    const double position[3] = {place(random), place(random), place(random)};
    renderer_.SetCamera(position, rotation);
    // View row i is column i of the rotation, with the rows for right and down multiplied by ProjX
    // and ProjY; dividing by these factors leaves the bare rotation.
    const float factor[3] = {1, renderer_.ProjX(), renderer_.ProjY()};
    for (int i = 0; i < 3; ++i) {
      for (int j = 0; j < 3; ++j) {
        ASSERT_NEAR(renderer_.ViewRows()[i][j] / factor[i], rotation[j][i], 1e-6) << count << " row " << i;
      }
      const double dot = renderer_.ViewRows()[i][0] * position[0] + renderer_.ViewRows()[i][1] * position[1] +
                         renderer_.ViewRows()[i][2] * position[2];
      // The origin is the camera's position turned into the view and negated. Positions reach 1e5,
      // so the tolerance is relative, and the small constant covers a product close to zero.
      ASSERT_NEAR(renderer_.Origin()[i], -dot, 1e-6 * std::fabs(dot) + 1e-9);
    }
    EXPECT_NEAR(renderer_.Yaw(), yaw, 1e-6) << count;
    EXPECT_NEAR(renderer_.Pitch(), pitch, 1e-6) << count;
    EXPECT_NEAR(renderer_.Roll(), roll, 1e-6) << count;
    ++count;
  }
  // If the script printed nothing, the loop would not run and no check in it could fail; the count
  // catches that.
  EXPECT_EQ(count, 200);
}

TEST_F(Render3DTest, BillboardPointsTurnWithTheCamerasRoll) {
  const double origin[3] = {0, 0, 0};
  const float rolled[3][3] = {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}};  // a quarter roll right
  renderer_.SetCamera(origin, rolled);
  EXPECT_NEAR(renderer_.Roll(), kPi / 2, 1e-6);
  const float offset[3] = {0, 2, 0}, centre[3] = {100, 0, 0};
  ClipVertex facing{}, upright{};
  renderer_.TransformFacingPoint(offset, centre, &facing);
  renderer_.TransformUprightFacingPoint(offset, centre, &upright);
  // The rolled camera's down axis is world (0, -1, 0), so an offset of 2 along y shows as 2 above
  // the centre: nothing in csX and -2 * ProjY in csY.
  EXPECT_NEAR(facing.csX, 0, 1e-4) << "the facing frame rolls with the camera";
  EXPECT_NEAR(facing.csY, -2 * renderer_.ProjY(), 1e-4);
  EXPECT_NEAR(upright.csZ, 100, 1e-4);
}

TEST_F(Render3DTest, ALineFromBehindTheCameraIsCutAtTheNearPlane) {
  Fov(90 * kDegree);
  // Under depth test 2 the stored depth is the plain distance, so the recorded ends can be
  // compared with 1 and 10.
  g_bZBuffer = true;
  g_nZBufferTest = 2;
  const double behind[3] = {-10, 0.1, 0}, ahead[3] = {10, 0.1, 0};
  renderer_.Render3DLine(behind, ahead);
  ASSERT_EQ(renderer_.lines.size(), 1u);
  const std::vector<float>& l = renderer_.lines[0];
  // The cut at distance 1 keeps the offset of 0.1, giving 351.999 and pixel 351. The far end has
  // 0.1 / 10 = 0.01, giving 323.
  EXPECT_EQ(l[0], std::trunc(0.1f * renderer_.ProjX() * 319.99f + 320));
  EXPECT_EQ(l[2], std::trunc(0.01f * renderer_.ProjX() * 319.99f + 320));
  EXPECT_EQ(l[1], 240.0f);
  EXPECT_EQ(l[4], 1.0f) << "the cut end lies at depth 1";
  EXPECT_EQ(l[5], 10.0f);
  // Both ends fail the same side plane, so no part of the line can be visible and nothing is
  // handed on.
  const double leftA[3] = {10, -100, 0}, leftB[3] = {50, -200, 5};
  renderer_.Render3DLine(leftA, leftB);
  EXPECT_EQ(renderer_.lines.size(), 1u) << "both ends left of the view";
  const double across[3] = {10, -100, 0}, across2[3] = {10, 100, 0};
  renderer_.Render3DLine(across, across2);
  ASSERT_EQ(renderer_.lines.size(), 2u);
  // The sides lie at 320 - 319.99 = 0.01 and 320 + 319.99 = 639.99, which are cut off to 0 and
  // 639; the hundredth keeps the right end on the last column.
  EXPECT_EQ(renderer_.lines[1][0], 0.0f) << "cut at the left side";
  EXPECT_EQ(renderer_.lines[1][2], 639.0f) << "cut at the right side";
}

TEST_F(Render3DTest, CullModesDropOneWindingEach) {
  ClipVertex a = At(10, -1, -1), b = At(10, 1, -1), c = At(10, 0, 1);
  // The expected results follow the measured sign, so the test holds whichever way this triangle
  // turns. The sign must not be zero, or neither order would be a clear case.
  const float turn = ScreenTurn(a, b, c);
  ASSERT_NE(turn, 0.0f);
  struct Case {
    int cull;
    bool drawnAsGiven, drawnReversed;
  };
  const Case cases[] = {{Render3D::kCullNone, true, true},
                        {Render3D::kCullPositive, !(turn > 0), turn > 0},
                        {Render3D::kCullNegative, turn > 0, !(turn > 0)}};
  for (const Case& c2 : cases) {
    Fans();
    renderer_.DrawTriangle(&a, &b, &c, c2.cull);
    EXPECT_EQ(Fans().size(), c2.drawnAsGiven ? 1u : 0u) << c2.cull;
    // Swapping the last two corners reverses the winding and leaves the shape alone.
    renderer_.DrawTriangle(&a, &c, &b, c2.cull);
    EXPECT_EQ(Fans().size(), c2.drawnReversed ? 1u : 0u) << c2.cull;
  }
}

TEST_F(Render3DTest, ASquareWithOneCornerBehindDrawsOneHalfDirectlyAndClipsTheOther) {
  // D behind the camera; where the cut meets the near plane lies inside the view.
  ClipVertex a = At(10, -1, -1), b = At(10, 1, -1), c = At(10, 1, 0.8f), d = At(-5, -0.05f, 0.05f);
  ASSERT_EQ(d.clipFlag & ClipFlag::nearPlane, ClipFlag::nearPlane);
  // Empties the record, so that the fans counted next come from this square alone.
  Fans();
  renderer_.DrawSquare(&a, &b, &c, &d, Render3D::kCullNone);
  const auto fans = Fans();
  ASSERT_EQ(fans.size(), 2u);
  ASSERT_EQ(fans[0].size(), 4u) << "(A, C, D) cut at the near plane comes first";
  // Cutting one corner off a triangle leaves four vertices, here the cut on (D, A), then A, C and
  // the cut on (C, D). Recorded positions are half a pixel less than those of the clip vertices.
  EXPECT_EQ(fans[0][1].x, a.x - 0.5f) << "the cut walks from the edge (D, A)";
  EXPECT_EQ(fans[0][2].x, c.x - 0.5f);
  ASSERT_EQ(fans[1].size(), 3u) << "then (A, B, C) as it is";
  EXPECT_EQ(fans[1][0].x, a.x - 0.5f);
  EXPECT_EQ(fans[1][1].x, b.x - 0.5f);
  EXPECT_EQ(fans[1][2].x, c.x - 0.5f);

  ClipVertex e = At(10, -1, 0.8f);
  renderer_.DrawSquare(&a, &b, &c, &e, Render3D::kCullNone);
  const auto whole = Fans();
  ASSERT_EQ(whole.size(), 1u);
  EXPECT_EQ(whole[0].size(), 4u) << "a visible quad is one fan of four";
  renderer_.DrawSquare(&a, &b, &c, &e, Render3D::kCullPositive);
  // The same quad walked the other way round; of these two calls just one may draw.
  renderer_.DrawSquare(&a, &e, &c, &b, Render3D::kCullPositive);
  const auto culled = Fans();
  ASSERT_EQ(culled.size(), 1u) << "one winding of the quad is culled";
  EXPECT_EQ(culled[0].size(), 4u);
  ClipVertex f = At(-5, 2, 2), g = At(-5, -2, 2), h = At(-1, 0, 0), k = At(-2, 1, 0);
  renderer_.DrawSquare(&f, &g, &h, &k, Render3D::kCullNone);
  EXPECT_TRUE(Fans().empty()) << "all four behind";
}

TEST_F(Render3DTest, ClippedAreasEqualShapelysIntersection) {
  std::mt19937 random(52);
  std::uniform_real_distribution<float> depth(-15, 60), side(-70, 70);
  std::ostringstream cases;
  int polygons = 0;
  for (int i = 0; i < 400; ++i) {
    ClipVertex v[3];
    for (ClipVertex& p : v) p = At(depth(random), side(random), side(random));
    Fans();
    renderer_.DrawTriangle(&v[0], &v[1], &v[2], Render3D::kCullNone);
    const auto fans = Fans();
    ASSERT_LE(fans.size(), 1u);
    cases << renderer_.ScaleX() << ' ' << renderer_.ScaleY() << ' ' << renderer_.ShiftX() << ' ' << renderer_.ShiftY()
          << " 3";
    for (const ClipVertex& p : v) cases << ' ' << p.csX << ' ' << p.csY << ' ' << p.csZ;
    // A triangle that draws nothing still writes its row, with a count of 0, so the script can
    // check that the true intersection is empty too.
    cases << ' ' << (fans.empty() ? 0 : fans[0].size());
    if (!fans.empty()) {
      // Each of the five planes can add at most one vertex to a convex polygon, so a triangle ends
      // with no more than 3 + 5 = 8.
      EXPECT_LE(fans[0].size(), 8u);
      // Adding 0.5 undoes the half-pixel shift, so these positions fit the scale and shift written
      // at the start of the row.
      for (const ContextQLR::TLVertex& t : fans[0]) cases << ' ' << t.x + 0.5f << ' ' << t.y + 0.5f;
      ++polygons;
    }
    cases << '\n';
  }
  // Guards against a run in which nearly everything was rejected and hardly any clipping was
  // tested.
  EXPECT_GT(polygons, 100);
  EXPECT_EQ(renderer_.DroppedPolygons(), 0u) << "no triangle needs more than the 10 new vertices";
  TempFolder folder;
  testsupport::WriteText(folder / "cases.txt", cases.str());
  const std::string output =
      testsupport::RunTool("/usr/bin/python3 '" + std::string(CLIP_AREAS_SCRIPT) + "' '" + folder / "cases.txt" + "'");
  // The number of checked cases is compared as well, so a script that stops early cannot pass.
  EXPECT_NE(output.find("checked 400\n"), std::string::npos) << output;
  EXPECT_NE(output.find("mismatches 0\n"), std::string::npos) << output;
}

TEST_F(Render3DTest, ATriangleCutByAllFivePlanesKeepsAtMostEightVertices) {
  ClipVertex a = At(-20, 0, 0), b = At(200, -900, -700), c = At(200, 900, 900);
  // The corners share out the planes: A is behind the camera, B beyond the left and top, C beyond
  // the right and bottom. Together the flags are 1 + 2 + 4 + 8 + 16 = 31.
  ASSERT_EQ(a.clipFlag | b.clipFlag | c.clipFlag, 31);
  Fans();
  renderer_.DrawTriangle(&a, &b, &c, Render3D::kCullNone);
  const auto fans = Fans();
  ASSERT_EQ(fans.size(), 1u);
  EXPECT_LE(fans[0].size(), 8u);
  for (const ContextQLR::TLVertex& t : fans[0]) {
    // The cut points are computed in floats, so a hundredth of a pixel beyond the edge is allowed.
    EXPECT_GE(t.x + 0.5f, renderer_.LeftPx() - 0.01f);
    EXPECT_LE(t.x + 0.5f, renderer_.RightPx() + 0.01f);
    EXPECT_GE(t.y + 0.5f, renderer_.TopPx() - 0.01f);
    EXPECT_LE(t.y + 0.5f, renderer_.BottomPx() + 0.01f);
  }
  EXPECT_EQ(renderer_.DroppedPolygons(), 0u);
}

TEST_F(Render3DTest, ClippingWithCullingAndWithoutTheSidePlanes) {
  // A triangle through the near plane, seen from its back once clipped.
  ClipVertex a = At(-5, 0, 0), b = At(10, -3, 3), c = At(10, 3, 3);
  for (const int cull : {Render3D::kCullPositive, Render3D::kCullNegative}) {
    renderer_.DrawTriangle(&a, &b, &c, cull);
    const size_t front = Fans().size();
    renderer_.DrawTriangle(&a, &c, &b, cull);
    const size_t back = Fans().size();
    // The sum leaves open which order survives and demands that exactly one does, even with a
    // corner behind the camera.
    EXPECT_EQ(front + back, 1u) << "one winding survives mode " << cull;
  }
  // Only the near plane is cut: what lies beyond the sides is left to the device.
  ClipVertex d = At(-5, 0, 0), e = At(10, -300, 3), f = At(10, 300, 3);
  // The last argument limits clipping to the near plane. Corner D lies behind it, so the triangle
  // gains one vertex and becomes a fan of four.
  renderer_.DrawTriangle(&d, &e, &f, Render3D::kCullNone, true);
  const auto fans = Fans();
  ASSERT_EQ(fans.size(), 1u);
  EXPECT_EQ(fans[0].size(), 4u);
  bool outside = false;
  for (const ContextQLR::TLVertex& t : fans[0]) outside |= t.x < 0 || t.x > 640;
  EXPECT_TRUE(outside);
}

TEST_F(Render3DTest, TheFrameStartHandsTheObjectLibraryItsState) {
  ColorBankClass::Allocate(4);
  // Chooses a mode other than the normal one, so that the check on the current bank below shows
  // the frame start changing it.
  ColorBankClass::SetColorMode(ColorBankClass::kStored);
  renderer_.SetFOV(50 * kDegree);
  const float light[3] = {0.6f, 0, -0.8f};
  renderer_.SetLightDirection(light);
  renderer_.SetObjectTextureState(false);
  // Clears what the setters above may have written already, so the values checked below must come
  // from StartFrame.
  TheStateStack = StateStackClass{};
  renderer_.StartFrame();
  EXPECT_EQ(TheStateStack.Context(), &renderer_.Context());
  const float ch = renderer_.ProjX(), cv = renderer_.ProjY();
  // This is the sine of the half angle: for 25 degrees ProjX is about 2.14 and the result about
  // 0.42.
  EXPECT_FLOAT_EQ(TheStateStack.horizontalA, 1 / std::sqrt(1 + ch * ch));
  EXPECT_FLOAT_EQ(TheStateStack.verticalB, cv * cv / std::sqrt(1 + cv * cv));
  EXPECT_FLOAT_EQ(TheStateStack.scaleX, 319.99f);
  EXPECT_FLOAT_EQ(TheStateStack.centreY, 240.0f);
  // The library's light vector is the direction times the diffuse strength of 0.5, so 0.6 becomes
  // 0.3, while GetLightDirection below still gives the direction unscaled.
  EXPECT_FLOAT_EQ(TheStateStack.lightVector.x, 0.5f * 0.6f) << "diffuse x direction";
  EXPECT_FLOAT_EQ(TheStateStack.lightAmbient, 0.5f);
  EXPECT_FLOAT_EQ(TheStateStack.lodRangeFactor, 1 / renderer_.LodScale());
  EXPECT_FALSE(TheStateStack.texturedTables);
  EXPECT_EQ(ColorBankClass::Current(), ColorBankClass::Lit()) << "the normal colour mode";
  float back[3];
  renderer_.GetLightDirection(back);
  EXPECT_EQ(back[2], -0.8f);
  ColorBankClass::Cleanup();
  TheStateStack = StateStackClass{};
}

// A renderer that goes takes its context out of the object library: a model drawn after it (a
// drawable's fog set outside any frame) reached freed memory before.
TEST_F(Render3DTest, ARendererCleanedUpOrGoneLeavesTheObjectLibraryNoContextOfIts) {
  renderer_.StartFrame();
  renderer_.FinishFrame();
  renderer_.Cleanup();
  EXPECT_EQ(TheStateStack.Context(), nullptr);
  const float grey[3] = {0.5f, 0.5f, 0.5f};
  // No check follows: with no context set, the call only has to return.
  SetObjectFog(0.5f, grey);
  renderer_.Setup(screen_.get());
  {
    Render3D other;
    other.Setup(screen_.get());
    other.StartFrame();
    other.FinishFrame();
    // The frame started last owns the library's context, so the other renderer's Cleanup, and then
    // its destructor, must leave this one in place.
    renderer_.StartFrame();
    renderer_.FinishFrame();
    other.Cleanup();
    EXPECT_EQ(TheStateStack.Context(), &renderer_.Context()) << "another renderer's context stays";
  }
  EXPECT_EQ(TheStateStack.Context(), &renderer_.Context());
  TheStateStack = StateStackClass{};
}

TEST_F(Render3DTest, TheHooksOfTheBaseRendererAnswerNoHazeFullLightAndNoShadow) {
  // LineRecorder overrides only the line and point output, so these answers are the base class's
  // own.
  EXPECT_EQ(renderer_.HazeByRange(1e5f), 0.0f);
  EXPECT_EQ(renderer_.HazeByRangeAndHeights(1e5f, -100, -2000), 0.0f);
  EXPECT_EQ(renderer_.CloudShadowFactor(1, 2, 3), 1.0f);
  const double point[3] = {5, 6, -7};
  double shadow[3];
  // Even when the answer is false the output is written: the point keeps x and y and its height
  // becomes 0.
  EXPECT_FALSE(renderer_.GetShadowPoint(point, shadow));
  EXPECT_EQ(shadow[0], 5.0);
  EXPECT_EQ(shadow[1], 6.0);
  EXPECT_EQ(shadow[2], 0.0);
}

}  // namespace
