// The renderer's viewpoint: level ranges, which list an object goes into, migration between the
// altitude layers as objects climb and sink, the fog at the viewer, and the weather cells'
// layers through an environment of the test's own.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/ConfigVars.h"
#include "graphics/loader/Loader.h"
#include "graphics/otw/CloudFogDrawable.h"
#include "graphics/otw/RViewPoint.h"
#include "graphics/terrain/TheaterFixture.h"

namespace {

// Drives an RViewPoint over a small flat theater and checks where it files objects, which fog it
// reports at the viewer and how a weather grid shifts its layers. Probe and Cloud are drawables
// whose Draw does nothing, so just their position, type and fog matter; LayeredSky supplies the
// grid and a recognisable visibility colour. The environment and the settings are globals shared
// by the tests, so TearDown puts them back. Heights are negative z throughout: -2000 is 2,000 ft
// up.
class Probe : public DrawableObject {
 public:
  Probe(float z, int32_t kind = kPlain) : DrawableObject(1.0f) {
    SetPosition(1000.0, 1000.0, z);
    type = kind;
  }
  void Draw(RenderOTW*, int) override {}
};

class Cloud : public CloudFogDrawable {
 public:
  Cloud(float x, float z, float fog, OTWColor colour) : CloudFogDrawable(1.0f), fog_(fog), colour_(colour) {
    SetPosition(x, 1000.0, z);
    type = kCloud;
  }
  void Draw(RenderOTW*, int) override {}
  // The fog is the same from everywhere, so the amount the viewpoint reports tells which cloud it
  // picked.
  float GetLocalFog(const Tpoint&, OTWColor* colour) const override {
    *colour = colour_;
    return fog_;
  }

 private:
  float fog_;
  OTWColor colour_;
};

// Cloud layers from -8000 (base) to -12000 (top) feet.
class LayeredSky : public OTWEnvironment {
 public:
  class Grid : public OTWWeatherGrid {
   public:
    void Update(float, float, float) override { ++updates; }
    float LowestBase() const override { return -8000.0f; }
    float HighestTop() const override { return -12000.0f; }
    float CentreCloudBase() const override { return -8000.0f; }
    float Precipitation() const override { return 0.25f; }
    float Visibility() const override { return 0.5f; }
    // Looks just at the height of the second point: above 9,000 ft the line is mostly blocked
    // (0.2), otherwise mostly clear (0.8).
    float LineOfSight(const float*, const float* b) const override { return b[2] < -9000.0f ? 0.2f : 0.8f; }
    int updates = 0;
  };
  OTWColor Color(OTWColorName name) const override {
    return name == OTWColorName::kVisibility ? OTWColor{0.1f, 0.2f, 0.3f} : OTWEnvironment::Color(name);
  }
  std::unique_ptr<OTWWeatherGrid> MakeWeatherGrid(float radius, DrawableList*) override {
    madeRadius = radius;
    return std::make_unique<Grid>();
  }
  float madeRadius = 0.0f;
};

// A flat theater with a 2,000-foot hill in one corner.
class RViewPointTest : public TheaterTest {
 protected:
  void SetUp() override {
    theater_.blocks = 16;
    theater_.levelCount = 5;
    theater_.farLevel = 4;
    // The hill's width in posts halves with each coarser level, from 16 at level 0 to 1 at level
    // 4, so it covers the same ground and keeps its height at all five levels.
    theater_.height = [](int level, int px, int py) { return px < (16 >> level) && py < (16 >> level) ? 2000 : 0; };
    Load();
  }
  void TearDown() override {
    view_.Cleanup();
    SetOTWEnvironment(nullptr);
    g_nRendererViewPointMinLODSize = 120;
    g_bZBuffer = true;
    TheaterTest::TearDown();
  }
  // Updates on both sides of the wait, so the tests start with the terrain around the viewer
  // loaded. The viewer ends at (1000, 1000), 3,000 ft up, which is where the probes stand in plan.
  void Place(float weatherRadius = 0.0f) {
    view_.Setup(20000.0f, 0, 4, weatherRadius, false);
    view_.Update(1000.0, 1000.0, -3000.0);
    TheLoader.WaitForIdle();
    view_.Update(1000.0, 1000.0, -3000.0);
  }
  // Finds the list by comparing the object's parent with each layer. The weather list is reported
  // as 'W', whose character code cannot be mistaken for a layer number, and -1 means none of these
  // lists.
  int LayerOf(const DrawableObject& object) {
    for (int i = 0; i < RViewPoint::kLayers; ++i) {
      if (object.ParentList() == view_.Layer(i)) return i;
    }
    return object.ParentList() == view_.WeatherList() ? 'W' : -1;
  }

  RViewPoint view_;
};

TEST_F(RViewPointTest, LevelRanges) {
  struct Case {
    int minLODSize;
    float range;
    float expected[5];
  };
  // Level 0 reaches a sixteenth of the requested range and each level up to 3 doubles it: 1600
  // gives 100, 200, 400, 800. The coarsest level gets 1.414 times the request (2262.4) with a
  // minimum size of 0, and plainly doubles again, to twice the request, with 120.
  const Case cases[] = {
      {0, 60.0f * 3279.98f, {12299.925f, 24599.85f, 49199.7f, 98399.4f, 278273.5f}},
      {120, 60.0f * 3279.98f, {12299.925f, 24599.85f, 49199.7f, 98399.4f, 393597.6f}},
      {0, 1600.0f, {100.0f, 200.0f, 400.0f, 800.0f, 2262.4f}},
  };
  for (const Case& c : cases) {
    g_nRendererViewPointMinLODSize = c.minLODSize;
    view_.Setup(c.range, 0, 4, 0.0f, false);
    for (int level = 0; level < 5; ++level) EXPECT_NEAR(view_.Range(level), c.expected[level], 0.05f) << level;
    view_.Cleanup();
  }
}

TEST_F(RViewPointTest, ObjectsGoToTheListOfTheirAltitudeOrKind) {
  Place();
  ASSERT_FLOAT_EQ(view_.TerrainHighZ(), -2000.0f);
  struct Case {
    float z;
    int32_t kind;
    bool zBuffer;
    int list;
  };
  // Plain objects are filed by height. A trail joins the weather list when the depth buffer is on
  // and goes by height when it is off, while a 2D object joins the weather list even with it off.
  // The last height is beyond the layers altogether, so that probe ends up in no list.
  const Case cases[] = {
      {-50000, DrawableObject::kPlain, true, 4}, {-20000, DrawableObject::kPlain, true, 1},
      {-1000, DrawableObject::kPlain, true, 0},  {-44999.95f, DrawableObject::kPlain, true, 2},
      {-1000, DrawableObject::kTrail, true, 'W'}, {-1000, DrawableObject::kTrail, false, 0},
      {-60000, DrawableObject::k2D, false, 'W'}, {-2e13f, DrawableObject::kPlain, true, -1},
  };
  for (const Case& c : cases) {
    g_bZBuffer = c.zBuffer;
    Probe p(c.z, c.kind);
    view_.InsertObject(&p);
    EXPECT_EQ(LayerOf(p), c.list) << c.z << " type " << c.kind;
    view_.RemoveObject(&p);
    EXPECT_EQ(p.ParentList(), nullptr);
  }
  // Nothing is asserted for null: both calls just have to return.
  view_.InsertObject(nullptr);
  view_.RemoveObject(nullptr);
}

TEST_F(RViewPointTest, LayerOfZ) {
  Place();
  struct Case {
    float z;
    int layer;
  };
  // A height exactly on a boundary belongs to the layer above it: -1999 is still layer 0, -2000 is
  // already 1, and -45000 is 4.
  const Case cases[] = {{0, 0}, {-1999, 0}, {-2000, 1}, {-30000, 1}, {-44999.95f, 2}, {-45000, 4}, {-60000, 4}, {-2e13f, -1}};
  for (const Case& c : cases) EXPECT_EQ(view_.GetLayerOfZ(c.z), c.layer) << c.z;
}

TEST_F(RViewPointTest, UpdateMovesClimbingAndSinkingObjectsToTheirNewLayers) {
  Place();
  Probe climber(-20000), sinker(-20000), stayer(-20000);
  for (Probe* p : {&climber, &sinker, &stayer}) view_.InsertObject(p);
  climber.SetPosition(1000.0, 1000.0, -50000.0);
  sinker.SetPosition(1000.0, 1000.0, -500.0);
  // The viewpoint stays where it was, so any change of list comes from the objects' own new
  // heights.
  view_.Update(1000.0, 1000.0, -3000.0);
  EXPECT_EQ(LayerOf(climber), 4);
  EXPECT_EQ(LayerOf(sinker), 0);
  EXPECT_EQ(LayerOf(stayer), 1);
  // Head and tail being the same object shows that both neighbours were unlinked and both ends of
  // the list mended.
  EXPECT_EQ(view_.Layer(1)->Head(), &stayer);
  EXPECT_EQ(view_.Layer(1)->Tail(), &stayer);
}

TEST_F(RViewPointTest, InsertingALinkedObjectMovesItWithoutCorruptingEitherList) {
  Place();
  Probe a(-20000), b(-20000), c(-20000);
  for (Probe* p : {&a, &b, &c}) view_.InsertObject(p);
  b.SetPosition(1000.0, 1000.0, -50000.0);
  view_.InsertObject(&b);  // again, now at a new altitude
  EXPECT_EQ(LayerOf(b), 4);
  std::vector<DrawableObject*> layer1;
  for (DrawableObject* o = view_.Layer(1)->Head(); o != nullptr; o = o->Next()) layer1.push_back(o);
  // New objects go in at the head, so the layer read c, b, a; taking b out of the middle must
  // leave c linked straight to a.
  EXPECT_EQ(layer1, (std::vector<DrawableObject*>{&c, &a}));
  EXPECT_EQ(view_.Layer(1)->Tail(), &a);
  EXPECT_EQ(view_.Layer(4)->Head(), &b);
  EXPECT_EQ(view_.Layer(4)->Tail(), &b);
}

TEST_F(RViewPointTest, FogComesFromTheNearestCloudElseTheVisibilityColour) {
  Place();
  view_.Update(1000.0, 1000.0, -3000.0);
  EXPECT_EQ(view_.FogAmount(), 0.0f);
  const OTWColor vis = OTWEnvironment().Color(OTWColorName::kVisibility);
  EXPECT_EQ(view_.FogColor().b, vis.b);

  LayeredSky sky;
  SetOTWEnvironment(&sky);
  // The viewer is at x = 1000, so far is 8,000 ft away and near 200 ft. Their fogs and colours
  // differ, so a wrong pick shows in both.
  Cloud far(9000.0f, -3000.0f, 0.1f, {1, 0, 0}), near(1200.0f, -3000.0f, 0.7f, {0, 1, 0});
  // The trail sits exactly at the viewer and shares the weather list with the clouds. It would be
  // the nearest object if the search did not pass over anything that is not a cloud.
  Probe trail(-3000.0f, DrawableObject::kTrail);
  view_.WeatherList()->InsertObject(&far);
  view_.InsertObject(&trail);
  view_.WeatherList()->InsertObject(&near);
  view_.Update(1000.0, 1000.0, -3000.0);
  EXPECT_FLOAT_EQ(view_.FogAmount(), 0.7f);
  EXPECT_EQ(view_.FogColor().g, 1.0f);
  view_.RemoveObject(&near);
  view_.Update(1000.0, 1000.0, -3000.0);
  EXPECT_FLOAT_EQ(view_.FogAmount(), 0.1f);
  // Moved onto the viewer just before it is removed: if the viewpoint still consulted it, the fog
  // would be 0.1 and not 0.
  far.SetPosition(1000.0, 1000.0, -3000.0);
  view_.RemoveObject(&far);
  view_.Update(1000.0, 1000.0, -3000.0);
  EXPECT_EQ(view_.FogAmount(), 0.0f);
  EXPECT_FLOAT_EQ(view_.FogColor().b, 0.3f) << "the environment's visibility colour";
}

TEST_F(RViewPointTest, WeatherGridSetsTheCloudLayers) {
  LayeredSky sky;
  // Installed before Place, because setting up the viewpoint is what asks the environment for a
  // weather grid.
  SetOTWEnvironment(&sky);
  Place(50000.0f);
  ASSERT_TRUE(view_.HasWeatherGrid());
  EXPECT_EQ(sky.madeRadius, 50000.0f);
  struct Case {
    float z;
    int layer;
  };
  // The grid's base and top become layer boundaries: 1 runs from the hill top to 8,000 ft, 2 is
  // the cloud from there to 12,000 ft, and 3 lies between the cloud and 45,000 ft.
  const Case cases[] = {{-1000, 0}, {-7999, 1}, {-8000, 2}, {-11999, 2}, {-12000, 3}, {-45000, 4}};
  for (const Case& c : cases) EXPECT_EQ(view_.GetLayerOfZ(c.z), c.layer) << c.z;
  EXPECT_FLOAT_EQ(view_.GetPrecipitation(), 0.25f);
  EXPECT_FLOAT_EQ(view_.GetVisibility(), 0.5f);
  EXPECT_FLOAT_EQ(view_.GetCloudBase(), -8000.0f);
  // The grid's fraction comes back as a yes or no: 0.2 for the high target gives 0, 0.8 for the
  // low one gives 1.
  EXPECT_EQ(view_.CloudLineOfSight({0, 0, -3000}, {0, 0, -10000}), 0);
  EXPECT_EQ(view_.CloudLineOfSight({0, 0, -3000}, {0, 0, -5000}), 1);

  view_.SetWeatherRadius(1.0f);  // no grid: clear to 45,000 ft
  EXPECT_FALSE(view_.HasWeatherGrid());
  EXPECT_EQ(view_.GetCloudBase(), 0.0f);
  EXPECT_EQ(view_.GetVisibility(), 1.0f);
  EXPECT_EQ(view_.CloudLineOfSight({0, 0, -3000}, {0, 0, -10000}), 1);
  // The layers are read after another update. With the grid, -20000 lay above the cloud top in
  // layer 3; without it, the height falls in layer 1, which starts at the hill top.
  view_.Update(1000.0, 1000.0, -3000.0);
  EXPECT_EQ(view_.GetLayerOfZ(-20000.0f), 1);
}

}  // namespace
