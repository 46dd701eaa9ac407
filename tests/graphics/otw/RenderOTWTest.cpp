// The out-the-window renderer: its hazes and terrain states, the scene's list order for every
// camera layer, the blackout's narrowing, the sky's horizon, band and terrain-edge lines in real
// frames against their closed form over pitch and roll sweeps, and frames of the sample theater
// with the terrain in one colour under a contrasting sky, which must show no crack.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "ExternalTool.h"
#include "TempFolder.h"
#include "app/ConfigVars.h"
#include "app/log/NotBuiltYet.h"
#include "graphics/loader/Loader.h"
#include "graphics/otw/DrawableObject.h"
#include "graphics/otw/RenderOTW.h"
#include "graphics/terrain/TLevel.h"
#include "graphics/terrain/TMap.h"
#include "graphics/terrain/TexturedTheater.h"
#include "platform/video/VideoFormat.h"
#include "resmgr/ResMgr.h"

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kDegree = kPi / 180.0f;
constexpr int kWidth = 320, kHeight = 240;

// A sky of pure colours, so every region of a frame can be told apart.
class PlainSky : public OTWEnvironment {
 public:
  OTWColor Color(OTWColorName name) const override {
    switch (name) {
      case OTWColorName::kSky: return {0.0f, 0.0f, 1.0f};
      case OTWColorName::kHazeSky: return {0.0f, 0.0f, 0.4f};
      case OTWColorName::kGround: return {0.0f, 1.0f, 0.0f};
      case OTWColorName::kHazeGround: return {0.0f, 1.0f, 0.0f};
      default: return OTWEnvironment::Color(name);
    }
  }
};

// Terrain in one flat red.
class RedTerrain : public RenderOTW {
 public:
  void ComputeVertexColor(TransformedPost* v, const TPost*, float, float, float, float) override {
    v->r = v->r2 = 1.0f;
    v->g = v->g2 = v->b = v->b2 = 0.0f;
    v->a = 1.0f;
    v->renderState = 0;
    v->specular = 0xFF000000u;
  }
};

// Rotation of a camera yawed, pitched (up positive) and rolled (right wing down positive).
void Rotation(float yaw, float pitch, float roll, float m[3][3]) {
  const float cy = std::cos(yaw), sy = std::sin(yaw), cp = std::cos(pitch), sp = std::sin(pitch);
  const float cr = std::cos(roll), sr = std::sin(roll);
  // Columns: forward, right, down in world axes (x north, y east, z down).
  const float forward[3] = {cp * cy, cp * sy, -sp};
  const float right0[3] = {-sy, cy, 0.0f};
  const float down0[3] = {sp * cy, sp * sy, cp};
  for (int i = 0; i < 3; ++i) {
    m[i][0] = forward[i];
    m[i][1] = cr * right0[i] + sr * down0[i];
    m[i][2] = -sr * right0[i] + cr * down0[i];
  }
}

class RenderOTWTest : public TexturedTheater {
 protected:
  void SetUp() override {
    TexturedTheater::SetUp();
    // The sky's art lies in the sample theater's object folder, the program's texture path.
    const std::string objects = std::string(CALIX_SAMPLE_DATA) + "/terrdata/objects";
    ResExit();
    ResInit(nullptr);
    ASSERT_EQ(ResCreatePath(CALIX_SAMPLE_DATA, false), 1);
    ASSERT_EQ(ResAddPath(objects.c_str(), false), 1);
    SetupTextures(kAllFormats, 2, objects.c_str());
    SetOTWEnvironment(&sky_);
    buffer_ = Buffer(kWidth, kHeight, platform::video::kFormatX888, true, ImageBuffer::kSystemRender);
  }
  void TearDown() override {
    renderer_.Cleanup();
    view_.Cleanup();
    buffer_.reset();
    SetOTWEnvironment(nullptr);
    g_bZBuffer = true;
    g_nRendererViewPointMinLODSize = 120;
    TexturedTheater::TearDown();
  }
  // The viewpoint at (x, y, z), with the sample theater's terrain when asked.
  void LoadSampleMap() {
    ASSERT_EQ(TheMap.Setup((std::string(CALIX_SAMPLE_DATA) + "/terrdata/korea/terrain").c_str()), 5);
  }
  // The overcast roof stays off unless asked for: the other frames read the plain sky's colours.
  void Place(double x, double y, double z, float range = 60.0f * 3279.98f, bool roof = false) {
    LoadSampleMap();
    view_.Setup(range, 0, 4, 0.0f, false);
    view_.Update(x, y, z);
    TheLoader.WaitForIdle();
    view_.Update(x, y, z);
    renderer_.Setup(buffer_.get(), &view_);
    renderer_.SetFOV(60.0f * kDegree);
    if (!roof) renderer_.LoadCloudLayerTextures(false);
  }
  std::vector<uint32_t> Frame(float yaw, float pitch, float roll) {
    float m[3][3];
    Rotation(yaw, pitch, roll, m);
    renderer_.StartFrame();
    renderer_.ClearFrame(1 | 2);
    renderer_.DrawScene(nullptr, m);
    renderer_.FinishFrame();
    return Pixels(*buffer_);
  }
  // Where a world direction lands on the screen for a camera of that yaw and pitch.
  void ScreenOf(const float d[3], float yaw, float pitch, float* px, float* py) {
    float m[3][3];
    Rotation(yaw, pitch, 0.0f, m);
    const float f = d[0] * m[0][0] + d[1] * m[1][0] + d[2] * m[2][0];
    const float r = d[0] * m[0][1] + d[1] * m[1][1] + d[2] * m[2][1];
    const float dn = d[0] * m[0][2] + d[1] * m[1][2] + d[2] * m[2][2];
    *px = renderer_.ShiftX() + r / f * renderer_.ProjX() * renderer_.ScaleX();
    *py = renderer_.ShiftY() + dn / f * renderer_.ProjX() * renderer_.ScaleX();
  }
  static int Red(uint32_t p) { return static_cast<int>((p >> 16) & 0xFF); }
  static int Green(uint32_t p) { return static_cast<int>((p >> 8) & 0xFF); }
  static int Blue(uint32_t p) { return static_cast<int>(p & 0xFF); }

  PlainSky sky_;
  RViewPoint view_;
  RedTerrain renderer_;
  std::unique_ptr<ImageBuffer> buffer_;
};

TEST_F(RenderOTWTest, HazesFromTheFarRange) {
  g_nRendererViewPointMinLODSize = 0;
  Place(100000.0, 100000.0, -5000.0, 100000.0f / 0.707f / 1.414f);
  ASSERT_NEAR(renderer_.FarRange(), 100000.0f, 1.0f);
  renderer_.SetHazeRange(104959.37f, 223038.66f);
  EXPECT_NEAR(renderer_.hazeStart, 40000.0f, 1.0f);
  EXPECT_NEAR(renderer_.hazeDepth, 45000.0f, 1.0f);
  renderer_.SetHighHazePercent(100.0f);
  EXPECT_NEAR(renderer_.highHazeStart, 40000.0f, 1.0f);
  EXPECT_NEAR(renderer_.highHazeDepth, 45000.0f, 1.0f);
  renderer_.SetHighHazePercent(50.0f);
  renderer_.hazeCeilingZ = -1000.0f;
  const float r = 10.0f * 6076.12f;
  struct Case {
    float range, z1, z2, expected;
  };
  const Case cases[] = {
      {r, 1000.0f, 1000.0f, (r - 40000.0f) / 45000.0f},               // both under the ceiling
      {r, -5000.0f, -3000.0f, (r - 20000.0f) / 22500.0f},             // both above
      {r, -1000.0f, 1000.0f, (r - 40000.0f) / 45000.0f},              // the point at the ceiling counts below
      {r, 1000.0f, -1000.0f, (r - 20000.0f) / 22500.0f},              // the viewer at the ceiling: above
      {r, -3000.0f, 1000.0f, (r / 2 - 40000.0f) / 45000.0f + (r / 2 - 20000.0f) / 22500.0f},  // split in half
      {r, 1000.0f, -3000.0f, (r / 2 - 40000.0f) / 45000.0f + (r / 2 - 20000.0f) / 22500.0f},
      {30000.0f, -3000.0f, 1000.0f, (15000.0f - 40000.0f) / 45000.0f},  // the upper part under the high haze's start
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(renderer_.HazeByRangeAndHeights(c.range, c.z1, c.z2), c.expected, 1e-4f) << c.z1 << " " << c.z2;
  }
  EXPECT_EQ(renderer_.HazeAboveCeiling(-2000.0f), 0.0f);
  EXPECT_NEAR(renderer_.HazeAboveCeiling(44000.0f), (45000.0f - 40000.0f) / 45000.0f, 1e-5f);
}

TEST_F(RenderOTWTest, TerrainStates) {
  Place(100000.0, 100000.0, -5000.0);
  struct Case {
    int textured, bilinear, hazing, smooth;
    int far, near, flat, mid;
  };
  const Case cases[] = {
      {0, 1, 1, 1, 1, 1, 1, 1}, {0, 0, 0, 0, 0, 0, 0, 0}, {2, 1, 1, 1, 1, 48, 49, 53}, {2, 1, 1, 0, 0, 48, 49, 52},
      {2, 1, 0, 1, 1, 48, 49, 48}, {2, 0, 1, 1, 1, 2, 3, 51}, {2, 0, 1, 0, 0, 2, 3, 50}, {2, 0, 0, 1, 1, 2, 3, 2},
  };
  for (const Case& c : cases) {
    renderer_.texturedLevels = c.textured;
    renderer_.bilinearFilter = c.bilinear;
    renderer_.hazing = c.hazing;
    renderer_.smoothShading = c.smooth;
    renderer_.UpdateTerrainStates();
    EXPECT_EQ(renderer_.farState, c.far);
    EXPECT_EQ(renderer_.nearState, c.near);
    EXPECT_EQ(renderer_.flatState, c.flat);
    EXPECT_EQ(renderer_.midState, c.mid) << c.textured << c.bilinear << c.hazing << c.smooth;
  }
}

// Each list's probe records the list it was drawn from.
std::vector<std::string>* order = nullptr;
class Marker : public DrawableObject {
 public:
  Marker(std::string n, float x, float z, int32_t kind = kPlain) : DrawableObject(1.0f), name(std::move(n)) {
    SetPosition(x, 100000.0, z);
    type = kind;
  }
  void Draw(RenderOTW*, int) override {
    if (order != nullptr) order->push_back(name);
  }
  std::string name;
};

TEST_F(RenderOTWTest, TheLayersAroundTheCameraAreDrawnInOrder) {
  class Layers : public OTWEnvironment {
   public:
    class Grid : public OTWWeatherGrid {
     public:
      void Update(float, float, float) override {}
      float LowestBase() const override { return -20000.0f; }
      float HighestTop() const override { return -25000.0f; }
      float CentreCloudBase() const override { return -20000.0f; }
      float Precipitation() const override { return 0.0f; }
      float Visibility() const override { return 1.0f; }
      float LineOfSight(const float*, const float*) const override { return 1.0f; }
    };
    std::unique_ptr<OTWWeatherGrid> MakeWeatherGrid(float, DrawableList*) override { return std::make_unique<Grid>(); }
  } layers;
  // Layer tops: the highest terrain, the clouds from 20,000 to 25,000 ft, the roof at 45,000 ft.
  SetOTWEnvironment(&layers);
  g_bZBuffer = false;
  LoadSampleMap();
  g_nRendererViewPointMinLODSize = 0;
  view_.Setup(20000.0f, 0, 4, 50000.0f, false);
  view_.Update(100000.0, 100000.0, -3000.0);
  TheLoader.WaitForIdle();
  view_.Update(100000.0, 100000.0, -3000.0);
  renderer_.Setup(buffer_.get(), &view_);
  ASSERT_GT(view_.TerrainHighZ(), -15000.0f);
  Marker l0("L0", 101000, 100), l1("L1", 101000, -15000), l2("L2", 101000, -22000), l3("L3", 101000, -30000),
      l4("L4", 101000, -60000), w("W", 101000, -22000, DrawableObject::k2D);
  for (Marker* m : {&l0, &l1, &l2, &l3, &l4, &w}) view_.InsertObject(m);
  struct Case {
    float cameraZ;
    std::vector<std::string> drawn;
  };
  const Case cases[] = {
      {100, {"L4", "L3", "L2", "W", "L1", "L0"}},
      {-15000, {"L0", "L4", "L3", "L2", "W", "L1"}},
      {-22000, {"L0", "L1", "L4", "L3", "L2", "W"}},
      {-30000, {"L0", "L1", "L2", "W", "L4", "L3"}},
      {-60000, {"L0", "L1", "L2", "W", "L3", "L4"}},
  };
  std::vector<std::string> drawn;
  order = &drawn;
  float m[3][3];
  Rotation(0, 0, 0, m);
  for (const Case& c : cases) {
    drawn.clear();
    view_.Update(100000.0, 100000.0, c.cameraZ);
    renderer_.StartFrame();
    renderer_.DrawScene(nullptr, m);
    renderer_.FinishFrame();
    EXPECT_EQ(drawn, c.drawn) << c.cameraZ;
  }
  // With the depth buffer the weather list is drawn once, last (or after L3 above the roof).
  g_bZBuffer = true;
  drawn.clear();
  view_.Update(100000.0, 100000.0, -22000.0);
  renderer_.StartFrame();
  renderer_.DrawScene(nullptr, m);
  renderer_.FinishFrame();
  EXPECT_EQ(drawn, (std::vector<std::string>{"L0", "L1", "L4", "L3", "L2", "W"}));
  order = nullptr;
}

TEST_F(RenderOTWTest, BlackoutNarrowsTheViewWhileTheSceneIsDrawn) {
  Place(100000.0, 100000.0, -5000.0);
  struct Case {
    float level;
    float outer, inner;
  };
  const Case cases[] = {{0.5f, 0.55f, 0.45f}, {1.0f, 1.1f, 1.0f}, {0.0f, 0.0f, -0.1f}, {1.5f, 1.1f, 1.0f}};
  for (const Case& c : cases) {
    renderer_.SetBlackout(c.level, 0);
    EXPECT_NEAR(renderer_.blackoutOuter, c.outer, 1e-6f);
    EXPECT_NEAR(renderer_.blackoutInner, c.inner, 1e-6f);
  }
  renderer_.SetBlackout(0.5f, 0);
  EXPECT_EQ(renderer_.blackoutColour & 0xFFFFFFu, 0x3C3C3Cu);  // grey 60
  EXPECT_FLOAT_EQ(renderer_.blackoutAlpha, 0.5f);

  // What the scene's objects see of the view while it is drawn.
  struct Seen : DrawableObject {
    Seen() : DrawableObject(1.0f) { SetPosition(101000.0, 100000.0, -6000.0); }
    void Draw(RenderOTW* r, int) override {
      r->GetViewport(&l, &t, &rt, &b);
      fov = 2.0f * r->HalfFovH();
    }
    float l = 0, t = 0, rt = 0, b = 0, fov = 0;
  } seen;
  view_.InsertObject(&seen);
  view_.Update(100000.0, 100000.0, -5000.0);
  float m[3][3];
  Rotation(0, 0, 0, m);
  const float fov = 2.0f * renderer_.HalfFovH();
  const float projX = renderer_.ProjX();
  for (const float inner : {0.5f, 0.1f}) {
    renderer_.blackoutInner = inner;
    renderer_.StartFrame();
    renderer_.DrawScene(nullptr, m);
    renderer_.FinishFrame();
    if (inner == 0.5f) {
      EXPECT_NEAR(seen.rt, 0.6f, 1e-6f);
      EXPECT_NEAR(seen.l, -0.6f, 1e-6f);
      EXPECT_NEAR(seen.t, 0.6f, 1e-6f);
      EXPECT_NEAR(seen.b, -0.6f, 1e-6f);
      EXPECT_NEAR(seen.fov, 2.0f * std::atan(0.6f / projX), 1e-5f);
    } else {
      EXPECT_EQ(seen.rt, 1.0f);
      EXPECT_NEAR(seen.fov, fov, 1e-6f);
    }
    float l, t, r, b;
    renderer_.GetViewport(&l, &t, &r, &b);
    EXPECT_EQ(r, 1.0f) << "the view is put back after the scene";
    EXPECT_NEAR(2.0f * renderer_.HalfFovH(), fov, 1e-6f);
  }
  view_.RemoveObject(&seen);
}

// The sky's lines above the terrain: blue above the band, the band fading to dark blue at the
// horizon, green below it (the red terrain starts further down).
TEST_F(RenderOTWTest, HorizonBandAndTerrainEdgeFollowTheirClosedForm) {
  Place(200000.0, 200000.0, -35000.0);
  const float a = 35000.0f;
  const float band = std::min(0.06544985f * 70000.0f / a, 0.17453294f);
  const float pitches[] = {-8.0f, -3.0f, 0.0f, 4.0f, 12.0f};
  const float rolls[] = {0.0f, 10.0f, -25.0f};
  for (const float pitchDeg : pitches) {
    for (const float rollDeg : rolls) {
      const float pitch = pitchDeg * kDegree, roll = rollDeg * kDegree;
      const std::vector<uint32_t> frame = Frame(0.3f, pitch, roll);
      const auto lineY = [&](float e, float px) {
        const float t = std::tan(pitch - e) * renderer_.ProjX() * renderer_.ScaleX();
        const float x0 = renderer_.ShiftX() + t * std::sin(roll), y0 = renderer_.ShiftY() + t * std::cos(roll);
        return y0 + (px + 0.5f - x0) * (-std::tan(roll));
      };
      int checked = 0;
      for (int x = 8; x < kWidth - 8; x += 13) {
        int horizon = -1, bandTop = -1;
        for (int y = 0; y < kHeight; ++y) {
          const uint32_t p = frame[static_cast<size_t>(y * kWidth + x)];
          if (bandTop < 0 && Blue(p) < 250 && Green(p) == 0) bandTop = y;
          if (horizon < 0 && Green(p) > 128) horizon = y;
        }
        const float expectHorizon = lineY(0.0f, static_cast<float>(x));
        const float expectBand = lineY(band, static_cast<float>(x));
        if (expectHorizon > 2 && expectHorizon < kHeight - 2) {
          EXPECT_NEAR(horizon, expectHorizon, 1.5f) << pitchDeg << " " << rollDeg << " x " << x;
          ++checked;
        }
        if (expectBand > 4 && expectBand < kHeight - 4) {
          EXPECT_NEAR(bandTop, expectBand, 3.0f) << "band x " << x;
        }
      }
      if (pitchDeg < 10.0f) {
        EXPECT_GT(checked, 0) << pitchDeg << " " << rollDeg;
      }
    }
  }
}

// Over the sample theater from many cameras: below the far terrain every pixel is terrain red.
TEST_F(RenderOTWTest, TheSampleTerrainHasNoCracks) {
  const float feetX = 128 * 3280.0f, feetY = 128 * 3280.0f;
  struct Camera {
    float north, east, height, yawDeg, pitchDeg, rollDeg;
  };
  const Camera cameras[] = {
      {0.5f, 0.5f, 3000, 0, -20, 0},    {0.3f, 0.6f, 1500, 45, -12, 0},  {0.7f, 0.35f, 8000, 200, -35, 10},
      {0.55f, 0.3f, 2500, 90, -15, -8}, {0.25f, 0.3f, 20000, 300, -50, 0}, {0.6f, 0.7f, 1200, 135, -8, 0},
  };
  for (const Camera& c : cameras) {
    view_.Cleanup();
    renderer_.Cleanup();
    TheMap.Cleanup();
    const double x = c.north * feetX, y = c.east * feetY;
    Place(x, y, 0.0);
    const double z = view_.GetGroundLevel(static_cast<float>(x), static_cast<float>(y)) - c.height;
    view_.Update(x, y, z);
    TheLoader.WaitForIdle();
    view_.Update(x, y, z);
    const std::vector<uint32_t> frame = Frame(c.yawDeg * kDegree, c.pitchDeg * kDegree, c.rollDeg * kDegree);
    ASSERT_GT(renderer_.TerrainSquaresDrawn(), 0u);
    // The rows well under the horizon (the terrain's top edge lies above them).
    const float t = std::tan(c.pitchDeg * kDegree + 6.0f * kDegree) * renderer_.ProjX() * renderer_.ScaleX();
    const int firstRow = std::max(0, static_cast<int>(renderer_.ShiftY() + t + std::abs(std::tan(c.rollDeg * kDegree)) * kWidth / 2));
    int holes = 0, pixels = 0;
    for (int row = firstRow; row < kHeight; ++row) {
      for (int col = 0; col < kWidth; ++col) {
        const uint32_t p = frame[static_cast<size_t>(row * kWidth + col)];
        ++pixels;
        if (!(Red(p) > 200 && Green(p) < 40 && Blue(p) < 40)) ++holes;
      }
    }
    EXPECT_GT(pixels, kWidth * 20) << c.north << " " << c.east;
    EXPECT_EQ(holes, 0) << "camera " << c.north << " " << c.east << " yaw " << c.yawDeg;
  }
}

// The viewpoint set up again with a longer range while the renderer keeps the buffers it sized:
// the rings are cut to what the buffers hold, and the frame still draws.
TEST_F(RenderOTWTest, MoreRingsThanTheBuffersHoldAreCut) {
  g_nRendererViewPointMinLODSize = 0;
  const double x = 64 * 3280.0, y = 64 * 3280.0;
  Place(x, y, -3000.0, 20000.0f);
  const int capacity = renderer_.MaxRings();
  view_.Setup(120000.0f, 0, 4, 0.0f, false);
  view_.Update(x, y, -3000.0);
  TheLoader.WaitForIdle();
  view_.Update(x, y, -3000.0);
  float m[3][3];
  Rotation(0.7f, -15.0f * kDegree, 0.0f, m);
  renderer_.StartFrame();
  renderer_.DrawScene(nullptr, m);
  renderer_.FinishFrame();
  EXPECT_EQ(renderer_.MaxRings(), capacity);
  bool cut = false;
  for (int level = 0; level <= 4; ++level) {
    EXPECT_LE(renderer_.StepVector(level).ringCount, capacity) << level;
    cut = cut || renderer_.StepVector(level).ringCount == capacity;
  }
  EXPECT_TRUE(cut) << "the longer range offers more rings than the buffers hold";
  for (int k = 0; k < renderer_.SpanCount(); ++k) EXPECT_LE(renderer_.Spans()[static_cast<size_t>(k)].ring, capacity);
  EXPECT_GT(renderer_.TerrainSquaresDrawn(), 0u);
}

TEST_F(RenderOTWTest, RingPlanHandsOverBetweenLevels) {
  const double x = 64 * 3280.0, y = 64 * 3280.0;
  Place(x, y, -3000.0);
  float m[3][3];
  Rotation(0.7f, -15.0f * kDegree, 0.0f, m);
  renderer_.StartFrame();
  renderer_.DrawScene(nullptr, m);
  renderer_.FinishFrame();
  const std::vector<RingSpan>& spans = renderer_.Spans();
  const int n = renderer_.SpanCount();
  ASSERT_GT(n, 4);
  EXPECT_EQ(spans[static_cast<size_t>(n - 1)].ring, 0) << "the finest level reaches the viewer";
  EXPECT_EQ(spans[static_cast<size_t>(n)].ring, -1) << "the sentinel";
  EXPECT_EQ(spans[static_cast<size_t>(n)].level, spans[static_cast<size_t>(n - 1)].level);
  int levels = 1;
  for (int k = 1; k < n; ++k) {
    const RingSpan& a = spans[static_cast<size_t>(k - 1)];
    const RingSpan& b = spans[static_cast<size_t>(k)];
    if (a.level == b.level) {
      EXPECT_EQ(b.ring, a.ring - 1);
    } else {
      ++levels;
      EXPECT_EQ(b.level, a.level - 1);
      EXPECT_EQ(b.ring, 2 * a.ring + 1) << "the fine ring outside the coarse ring " << a.ring;
      ASSERT_LT(k + 1, n);
      EXPECT_EQ(spans[static_cast<size_t>(k + 1)].ring, 2 * a.ring);
      EXPECT_GE(a.ring, 1);
    }
    EXPECT_LE(b.ring, renderer_.MaxRings());
  }
  EXPECT_GE(levels, 2);
  // Every level contributes at least four rings.
  int run = 1;
  for (int k = 1; k <= n; ++k) {
    if (k < n && spans[static_cast<size_t>(k)].level == spans[static_cast<size_t>(k - 1)].level) {
      ++run;
    } else {
      EXPECT_GE(run, 4) << "level " << spans[static_cast<size_t>(k - 1)].level;
      run = 1;
    }
  }
  EXPECT_GT(renderer_.TerrainSquaresDrawn(), 0u);
}

}  // namespace

// The sun and the stars in real frames: the sun's square shows where its direction projects, and
// at night the stars show as points and as textured squares.
class SunAt : public PlainSky {
 public:
  SunAt(float azimuth, float elevation) : azimuth_(azimuth), elevation_(elevation) {}
  int SunPitch() const override { return static_cast<int>(elevation_ / (2.0f * kPi) * 16384.0f); }
  void CelestialVector(int which, float out[3]) const override {
    if (which != 0) return OTWEnvironment::CelestialVector(which, out);
    out[0] = std::cos(elevation_) * std::cos(azimuth_);
    out[1] = std::cos(elevation_) * std::sin(azimuth_);
    out[2] = -std::sin(elevation_);
  }

 private:
  float azimuth_, elevation_;
};

TEST_F(RenderOTWTest, TheSunShowsWhereItsDirectionProjects) {
  Place(200000.0, 200000.0, -9000.0);
  struct Case {
    float azimuthDeg, elevationDeg, yawDeg, pitchDeg;
  };
  const Case cases[] = {{0, 30, 0, 30}, {90, 20, 80, 25}, {200, 45, 210, 40}};
  for (const Case& c : cases) {
    SunAt sun(c.azimuthDeg * kDegree, c.elevationDeg * kDegree);
    SetOTWEnvironment(&sun);
    renderer_.UpdateLighting();
    const std::vector<uint32_t> frame = Frame(c.yawDeg * kDegree, c.pitchDeg * kDegree, 0.0f);
    // Where the sun's direction lands on the screen.
    const float d[3] = {std::cos(c.elevationDeg * kDegree) * std::cos(c.azimuthDeg * kDegree),
                        std::cos(c.elevationDeg * kDegree) * std::sin(c.azimuthDeg * kDegree),
                        -std::sin(c.elevationDeg * kDegree)};
    float px = 0.0f, py = 0.0f;
    ScreenOf(d, c.yawDeg * kDegree, c.pitchDeg * kDegree, &px, &py);
    ASSERT_GT(px, 2.0f);
    ASSERT_LT(px, kWidth - 2.0f);
    const uint32_t p = frame[static_cast<size_t>(static_cast<int>(py) * kWidth + static_cast<int>(px))];
    EXPECT_GT(Red(p), 200) << c.azimuthDeg << " " << c.elevationDeg << " pixel " << std::hex << p;
    EXPECT_GT(Green(p), 200) << c.azimuthDeg << " " << c.elevationDeg;
    // Far from it the plain sky stays plain.
    const uint32_t corner = frame[static_cast<size_t>(2 * kWidth + 2)];
    EXPECT_EQ(Red(corner), 0);
  }
  SetOTWEnvironment(&sky_);
}

// A night sky with three bright stars.
class StarryNight : public PlainSky {
 public:
  int SunPitch() const override { return -2000; }
  float StarIntensity() const override { return 1.0f; }
  int VisibleStarCount() const override { return 3; }
  bool VisibleStar(int index, float direction[3], int* brightness) const override {
    const float azimuth = (-10.0f + 10.0f * static_cast<float>(index)) * kDegree, elevation = 40.0f * kDegree;
    direction[0] = std::cos(elevation) * std::cos(azimuth);
    direction[1] = std::cos(elevation) * std::sin(azimuth);
    direction[2] = -std::sin(elevation);
    *brightness = 255;
    return true;
  }
};

TEST_F(RenderOTWTest, StarsShowAtNightAsPointsAndTextured) {
  Place(200000.0, 200000.0, -9000.0);
  StarryNight night;
  SetOTWEnvironment(&night);
  renderer_.UpdateLighting();
  for (const int textured : {0, 1}) {
    g_nTexturedStars = textured;
    const std::vector<uint32_t> frame = Frame(0.0f, 40.0f * kDegree, 0.0f);
    EXPECT_EQ(renderer_.starsDrawn, 3) << textured;
    for (int index = 0; index < 3; ++index) {
      float d[3], px = 0.0f, py = 0.0f;
      int b = 0;
      night.VisibleStar(index, d, &b);
      ScreenOf(d, 0.0f, 40.0f * kDegree, &px, &py);
      int brightest = 0;
      for (int dy = -2; dy <= 2; ++dy) {
        for (int dx = -2; dx <= 2; ++dx) {
          const int x = static_cast<int>(px) + dx, y = static_cast<int>(py) + dy;
          brightest = std::max(brightest, Red(frame[static_cast<size_t>(y * kWidth + x)]));
        }
      }
      // A textured star is a square under two pixels wide at this size: its glow shows dimmer.
      EXPECT_GT(brightest, textured != 0 ? 40 : 150) << "star " << index << (textured != 0 ? " textured" : " as a point");
    }
  }
  g_nTexturedStars = 1;
  SetOTWEnvironment(&sky_);
}

// The overcast roof at 45,000 ft in real frames: grey cloud over the plain blue sky from below,
// over the red terrain from above, and nothing where it is switched off.
TEST_F(RenderOTWTest, TheOvercastRoofShowsFromBelowAndAbove) {
  struct Case {
    double z;
    float pitchDeg;
  };
  const Case cases[] = {{-30000.0, 35.0f}, {-60000.0, -40.0f}};
  for (const Case& c : cases) {
    view_.Cleanup();
    renderer_.Cleanup();
    TheMap.Cleanup();
    Place(200000.0, 200000.0, c.z, 60.0f * 3279.98f, true);
    ASSERT_TRUE(renderer_.cloudLayers) << "set up with the roof on";
    renderer_.LoadCloudLayerTextures(true);  // loaded once: nothing changes
    const std::vector<uint32_t> with = Frame(0.2f, c.pitchDeg * kDegree, 0.0f);
    renderer_.LoadCloudLayerTextures(false);
    const std::vector<uint32_t> without = Frame(0.2f, c.pitchDeg * kDegree, 0.0f);
    const size_t middle = static_cast<size_t>(kHeight / 2 * kWidth + kWidth / 2);
    if (c.z > -45000.0) {
      EXPECT_EQ(Red(without[middle]), 0) << "plain sky above";
      EXPECT_GT(Red(with[middle]), 30) << "grey cloud above";
    } else {
      EXPECT_EQ(Green(without[middle]), 0) << "red terrain below";
      EXPECT_GT(Green(with[middle]), 30) << "grey cloud below";
    }
    // The roof is drawn across the whole view, not as a patch.
    int changed = 0;
    for (size_t i = 0; i < with.size(); ++i) changed += with[i] != without[i] ? 1 : 0;
    EXPECT_GT(changed, kWidth * kHeight / 3) << c.z;
  }
}

// The terrain's top edge in each column against the outside reader's ray cast over the sample
// posts: low over the airbase looking across the valley at the hills.
TEST_F(RenderOTWTest, TheTerrainTopEdgeMatchesARayCastOverThePosts) {
  struct Camera {
    double x, y;
    float height, yawDeg, pitchDeg;
  };
  const Camera cameras[] = {{58 * 3280.0 + 1640.0, 20 * 3280.0 + 1640.0, 300.0f, 70.0f, 2.0f},
                            {40 * 3280.0, 40 * 3280.0, 200.0f, 160.0f, 3.0f}};
  for (const Camera& c : cameras) {
    view_.Cleanup();
    renderer_.Cleanup();
    TheMap.Cleanup();
    Place(c.x, c.y, 0.0);
    const double z = view_.GetGroundLevel(static_cast<float>(c.x), static_cast<float>(c.y)) - c.height;
    view_.Update(c.x, c.y, z);
    TheLoader.WaitForIdle();
    view_.Update(c.x, c.y, z);
    const float yaw = c.yawDeg * kDegree, pitch = c.pitchDeg * kDegree;
    const std::vector<uint32_t> frame = Frame(yaw, pitch, 0.0f);
    float m[3][3];
    Rotation(yaw, pitch, 0.0f, m);
    const float k = renderer_.ProjX() * renderer_.ScaleX();
    std::ostringstream rays;
    rays.precision(9);
    // The rows from the top to a little under the horizon, where the top edge can lie.
    const int lastRow = std::min(kHeight, static_cast<int>(renderer_.ShiftY() + std::tan(pitch) * k) + 24);
    for (int x = 4; x < kWidth; x += 8) {
      for (int y = 0; y < lastRow; ++y) {
        const float r = (static_cast<float>(x) + 0.5f - renderer_.ShiftX()) / k;
        const float d = (static_cast<float>(y) + 0.5f - renderer_.ShiftY()) / k;
        float w[3];
        for (int i = 0; i < 3; ++i) w[i] = m[i][0] + m[i][1] * r + m[i][2] * d;
        const float n = std::sqrt(w[0] * w[0] + w[1] * w[1] + w[2] * w[2]);
        rays << x << ' ' << c.x << ' ' << c.y << ' ' << z << ' ' << w[0] / n << ' ' << w[1] / n << ' ' << w[2] / n
             << '\n';
      }
    }
    const TempFolder folder;
    const std::string file = folder / "rays.txt";
    const std::string text = rays.str();
    testsupport::WriteBytes(file, std::vector<uint8_t>(text.begin(), text.end()));
    const std::string terrain = std::string(CALIX_SAMPLE_DATA) + "/terrdata/korea/terrain";
    std::istringstream report(testsupport::RunTool("/usr/bin/python3 '" TERRAIN_REFERENCE "' skyline '" + terrain +
                                                   "' '" + file + "' " + std::to_string(renderer_.FarRange())));
    int compared = 0, column = 0, row = 0;
    float distance = 0.0f;
    while (report >> column >> row >> distance) {
      if (row < 0) continue;
      int top = -1;
      for (int y = 0; y < kHeight && top < 0; ++y) {
        const uint32_t p = frame[static_cast<size_t>(y * kWidth + column)];
        if (Red(p) > 200 && Green(p) < 40 && Blue(p) < 40) top = y;
      }
      EXPECT_NEAR(top, row, 2) << "column " << column << ", the ground " << distance << " ft out, camera yaw " << c.yawDeg;
      ++compared;
    }
    EXPECT_GT(compared, kWidth / 16) << "the reader found the ground in most columns";
  }
}

// The ring plan from the levels' ring counts: where each level hands over to the next finer one.
TEST(TerrainRingPlan, LevelsHandOverInsideTheCoarseRing) {
  struct Case {
    const char* what;
    std::vector<int> counts;  // by level
    int highest, lowest;
    std::vector<std::pair<int, int>> expected;  // (level, first ring .. last ring) runs, flattened below
  };
  const auto run = [](int level, int from, int to) {
    std::vector<std::pair<int, int>> rings;
    for (int r = from; r >= to; --r) rings.emplace_back(level, r);
    return rings;
  };
  const auto join = [](std::vector<std::pair<int, int>> a, const std::vector<std::pair<int, int>>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  const Case cases[] = {
      {"a finer level of 2 rings is not drawn", {2, 8}, 1, 0, run(1, 8, 0)},
      {"a finer level of 3 rings is not drawn", {3, 8}, 1, 0, run(1, 8, 0)},
      {"a coarse level of 4 rings hands over at ring 1", {10, 4}, 1, 0, join(run(1, 4, 1), run(0, 3, 0))},
      {"three levels", {10, 10, 10}, 2, 0, join(join(run(2, 10, 4), run(1, 9, 4)), run(0, 9, 0))},
      {"the finest drawn level need not be 0", {0, 10, 10}, 2, 1, join(run(2, 10, 4), run(1, 9, 0))},
      {"one level", {6}, 0, 0, run(0, 6, 0)},
  };
  for (const Case& c : cases) {
    std::vector<PlannedRing> plan(64);
    const int n = PlanTerrainRings(c.counts.data(), c.highest, c.lowest, plan.data(), 64);
    std::vector<std::pair<int, int>> got;
    for (int k = 0; k < n; ++k) got.emplace_back(plan[static_cast<size_t>(k)].level, plan[static_cast<size_t>(k)].ring);
    EXPECT_EQ(got, c.expected) << c.what;
  }
  // Never more than the room given.
  std::vector<PlannedRing> small(5);
  const int counts[] = {10, 10};
  EXPECT_EQ(PlanTerrainRings(counts, 1, 0, small.data(), 5), 5);
}

// Fog and flash colours pack as 0x00BBGGRR; full intensity is 255, never wrapped to 0.
TEST(PackColourTest, ChannelsPackInOrderAndFullIntensityStaysFull) {
  struct Row {
    OTWColor colour;
    uint32_t packed;
  };
  const Row rows[] = {{{1.0f, 1.0f, 1.0f}, 0xFFFFFFu}, {{0.0f, 0.0f, 0.0f}, 0u}, {{1.0f, 0.0f, 0.5f}, 0x8000FFu},
                      {{2.0f, -1.0f, 0.25f}, 0x4000FFu}};
  for (const Row& row : rows) EXPECT_EQ(PackColour(row.colour), row.packed) << row.colour.r << " " << row.colour.g << " " << row.colour.b;
}
