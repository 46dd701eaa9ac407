// The display's ground and line-of-sight queries over the sample terrain: the defaults without a
// usable viewpoint, and the choice between the own viewpoint and the remote sessions' camera
// viewpoints (nearest point, nearest to both ends of a line, (0, 0) for the own extremes only).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "GameLayerFixture.h"
#include "PrivateSharedAreas.h"
#include "app/ConfigVars.h"
#include "graphics/otw/RViewPoint.h"
#include "graphics/terrain/TMap.h"
#include "sim/cockpit/OTWDriver.h"
#include "sim/cockpit/OTWDriverHooks.h"
#include "sim/core/base/SimHooks.h"
#include "sim/core/objects/SessionViewpoint.h"
#include "vortlib/entities/VortanEntity.h"
#include "vu/core/VuGroupEntity.h"

namespace {

constexpr float kCell = 3279.98f;

// A point entity for the line-of-sight queries.
// A sim object at a point (the view object must be one).
class Marker : public VortanEntity {
 public:
  Marker(double x, double y, double z) : VortanEntity(1) {
    SetEntityKind(EntityKind::sim);
    SetPosition(x, y, z);
  }
  void Wake() override {}
  void Sleep() override {}
  using VuEntity::SetPosition;
};

class OTWDriverQueriesTest : public gamelayer::GameLayerTest {
 protected:
  void SetUp() override {
    GameLayerTest::SetUp();
    ASSERT_EQ(TheMap.Setup((std::string(CALIX_SAMPLE_DATA) + "/terrdata/korea/terrain").c_str()), 5);
    useSessions_ = g_bUseSessionViewPoint;
    newLos_ = g_bNewLOSCode;
    minLod_ = g_nRendererViewPointMinLODSize;
    g_nRendererViewPointMinLODSize = 0;  // the own coarsest level as far as the test's range
    VortanGameHooks hooks;
    hooks.commsEvent = [](int, VU_ID, VU_ID) {};
    SetVortanGameHooks(hooks);
    game_ = new VortanGameEntity(1, "Dawn");
    ASSERT_EQ(vuDatabase->SilentInsert(game_), 1);
    ASSERT_GE(VuLocalJoinGame(game_), 0);
    ASSERT_EQ(local_->Game(), game_);
  }
  void TearDown() override {
    OTWDriver.DeleteViewpoint();
    g_bUseSessionViewPoint = useSessions_;
    g_bNewLOSCode = newLos_;
    g_nRendererViewPointMinLODSize = minLod_;
    for (gamelayer::RemoteSession* session : remotes_) {
      for (int slot = 0; slot < VortanSessionEntity::kSlotObjects; ++slot) session->SetSlotObject(nullptr, slot);
    }
    GameLayerTest::TearDown();
    TheMap.Cleanup();
  }

  // The own viewpoint over a small area (range in cells) around a point.
  void OwnViewpointAt(double x, double y, float cells) {
    OTWDriver.DeleteViewpoint();
    auto* view = new RViewPoint;
    view->Setup(cells * kCell, 0, 4, 0.0f, false);
    view->Update(x, y, -5000.0);
    OTWDriver.viewpoint = view;
  }
  // A remote session's camera with its viewpoint at a point.
  SessionViewpoint* RemoteCameraAt(double x, double y, int cells) {
    gamelayer::RemoteSession* session = InsertRemote(0x7f000100u + static_cast<uint32_t>(remotes_.size()) + 2, game_->Id());
    game_->AddSession(session);
    remotes_.push_back(session);
    session->AddCamera(VU_ID(session->Id().creator, 77), 1);
    auto* view = new SessionViewpoint(cells, cells * 2);
    session->SetSlotObject(view, 0);
    view->MoveTo(x, y, -5000.0);
    return view;
  }
  // A point of the sample terrain well above sea level.
  static float MiddleX() { return TheMap.FeetAlongX() / 2; }
  static float MiddleY() { return TheMap.FeetAlongY() / 2; }

  VortanGameEntity* game_ = nullptr;
  std::vector<gamelayer::RemoteSession*> remotes_;
  bool useSessions_ = true, newLos_ = true;
  int minLod_ = 0;
};

TEST_F(OTWDriverQueriesTest, WithoutAViewpointTheDefaultsAnswer) {
  OTWDriver.DeleteViewpoint();  // blocked: no flight may make one
  Tpoint normal{5.0f, 5.0f, 5.0f};
  EXPECT_EQ(OTWDriver.GetGroundLevel(MiddleX(), MiddleY(), &normal), 0.0f);
  EXPECT_EQ(normal.x, 0.0f);
  EXPECT_EQ(normal.y, 0.0f);
  EXPECT_EQ(normal.z, 1.0f);
  EXPECT_EQ(OTWDriver.GetGroundType(MiddleX(), MiddleY()), 4);
  EXPECT_EQ(OTWDriver.GetApproxGroundLevel(MiddleX(), MiddleY()), 0.0f);
  float floor = 7.0f, ceiling = 7.0f;
  OTWDriver.GetAreaFloorAndCeiling(&floor, &ceiling);
  EXPECT_EQ(floor, 0.0f);
  EXPECT_EQ(ceiling, 0.0f);
  const float angles[2] = {0.0f, 0.5f};
  Tpoint hit{1.0f, 2.0f, 3.0f};
  EXPECT_EQ(OTWDriver.GetGroundIntersection(angles, &hit), 0);
  EXPECT_EQ(hit.x, 1.0f);
  Marker a(MiddleX(), MiddleY(), -9000.0), b(MiddleX() + 1000.0, MiddleY(), -9000.0);
  EXPECT_EQ(OTWDriver.CheckLOS(&a, &b), 0);
  EXPECT_EQ(OTWDriver.CheckCloudLOS(&a, &b), 1);
  EXPECT_EQ(OTWDriver.GetViewpoint(), nullptr);
}

TEST_F(OTWDriverQueriesTest, APointNearAnotherSessionsCameraIsAnsweredFromItsTerrain) {
  // The own viewpoint holds terrain only in the map's south-west corner; a remote camera holds it
  // around the middle, where the sample's hills stand.
  OwnViewpointAt(10 * kCell, 10 * kCell, 8);
  SessionViewpoint* remote = RemoteCameraAt(MiddleX(), MiddleY(), 8);
  const float truth = remote->GetGroundLevel(MiddleX(), MiddleY());
  ASSERT_LT(truth, -10.0f);  // above sea level
  struct Case {
    bool useSessions;
    float expected;
  };
  for (const Case& c : {Case{true, truth}, Case{false, OTWDriver.viewpoint->GetGroundLevel(MiddleX(), MiddleY())}}) {
    SCOPED_TRACE(c.useSessions);
    g_bUseSessionViewPoint = c.useSessions;
    EXPECT_EQ(OTWDriver.GetGroundLevel(MiddleX(), MiddleY()), c.expected);
    EXPECT_EQ(OTWDriver.GetGroundLevelD(MiddleX(), MiddleY()), c.expected);
  }
  EXPECT_EQ(truth == 0.0f, false);
  // Near the own viewer the own viewpoint answers, sessions or not.
  g_bUseSessionViewPoint = true;
  EXPECT_EQ(OTWDriver.GetGroundLevel(11 * kCell, 10 * kCell), OTWDriver.viewpoint->GetGroundLevel(11 * kCell, 10 * kCell));
}

// The display's ground probe (the one a falling store's steps read through) keeps the cell it
// read last, yet along a track from the own viewer's terrain to a remote camera's it answers
// every point as the ground query does, from whichever viewpoint is nearest.
TEST_F(OTWDriverQueriesTest, TheGroundProbeAnswersATrackAsTheQueryDoes) {
  OwnViewpointAt(10 * kCell, 10 * kCell, 8);
  RemoteCameraAt(MiddleX(), MiddleY(), 8);
  const SimHooks saved = CurrentSimHooks();
  SimHooks hooks;
  AddOTWDriverSimHooks(hooks);
  SetSimHooks(hooks);
  const std::function<float(float, float)> probe = simhook::GroundProbe();
  const float x0 = 10 * kCell, y0 = 10 * kCell;
  constexpr int kPoints = 3000;
  int above = 0;
  for (int i = 0; i < kPoints; ++i) {
    const float f = static_cast<float>(i) / (kPoints - 1);
    const float x = x0 + f * (MiddleX() - x0), y = y0 + f * (MiddleY() - y0);
    const float expected = OTWDriver.GetGroundLevel(x, y);
    ASSERT_EQ(probe(x, y), expected) << i;
    if (expected < -10.0f) ++above;
  }
  SetSimHooks(saved);
  EXPECT_GT(above, 0) << "the track reaches the hills";
}

TEST_F(OTWDriverQueriesTest, FloorAndCeilingAtTheOriginAreTheOwnViewpoints) {
  OwnViewpointAt(10 * kCell, 10 * kCell, 8);
  SessionViewpoint* remote = RemoteCameraAt(MiddleX(), MiddleY(), 8);
  float ownFloor, ownCeiling, remoteFloor, remoteCeiling;
  OTWDriver.viewpoint->GetAreaFloorAndCeiling(&ownFloor, &ownCeiling);
  remote->GetAreaFloorAndCeiling(&remoteFloor, &remoteCeiling);
  ASSERT_NE(ownCeiling, remoteCeiling);
  float floor, ceiling;
  OTWDriver.GetAreaFloorAndCeiling(&floor, &ceiling, 0.0f, 0.0f);
  EXPECT_EQ(floor, ownFloor);
  EXPECT_EQ(ceiling, ownCeiling);
  OTWDriver.GetAreaFloorAndCeiling(&floor, &ceiling, MiddleX(), MiddleY());
  EXPECT_EQ(floor, remoteFloor);
  EXPECT_EQ(ceiling, remoteCeiling);
}

TEST_F(OTWDriverQueriesTest, ALineGoesToTheViewpointNearBothEnds) {
  // A and B 16 cells apart, high above the terrain. The own viewpoint holds A only; one remote
  // camera sits on B (nearest to one end, but A is outside its terrain), another half-way with
  // terrain around both.
  const float ax = MiddleX() - 8 * kCell, bx = MiddleX() + 8 * kCell, y = MiddleY();
  OwnViewpointAt(ax, y, 4);
  RemoteCameraAt(bx, y, 4);
  Marker a(ax, y, -30000.0), b(bx, y, -30000.0);
  EXPECT_EQ(OTWDriver.CheckLOS(&a, &b), 0);  // nobody holds both ends yet
  RemoteCameraAt(MiddleX(), y, 16);
  EXPECT_EQ(OTWDriver.CheckLOS(&a, &b), 1);
  g_bUseSessionViewPoint = false;
  EXPECT_EQ(OTWDriver.CheckLOS(&a, &b), 0);
}

TEST_F(OTWDriverQueriesTest, TheGroundIntersectionLooksFromTheOwnViewpoint) {
  OwnViewpointAt(MiddleX(), MiddleY(), 8);
  const float down[2] = {0.0f, -1.5f}, up[2] = {0.0f, 0.5f};  // pitch up positive
  Tpoint hit{};
  ASSERT_EQ(OTWDriver.GetGroundIntersection(down, &hit), 1);
  // On the ray from the viewer (5000 ft up) along (cos p, 0, -sin p).
  EXPECT_NEAR(hit.x - MiddleX(), (hit.z + 5000.0f) * std::cos(-1.5f) / -std::sin(-1.5f), 5.0f);
  EXPECT_NEAR(hit.y, MiddleY(), 1.0f);
  EXPECT_NEAR(hit.z, OTWDriver.viewpoint->GetGroundLevel(hit.x, hit.y), 20.0f);
  Tpoint untouched{1.0f, 1.0f, 1.0f};
  EXPECT_EQ(OTWDriver.GetGroundIntersection(up, &untouched), 0);
  EXPECT_EQ(untouched.x, 1.0f);
}

TEST_F(OTWDriverQueriesTest, ACameraUnderTheTerrainIsLiftedToFiveFeetAboveIt) {
  OwnViewpointAt(MiddleX(), MiddleY(), 8);
  const float ground = OTWDriver.viewpoint->GetGroundLevel(MiddleX(), MiddleY());
  struct Case {
    double z;
    double expected;
  };
  for (const Case& c : {Case{ground + 300.0, ground - 5.0}, Case{ground - 3.0, ground - 5.0}, Case{ground - 5.0, ground - 5.0},
                        Case{ground - 1000.0, ground - 1000.0}, Case{-40000.0, -40000.0}}) {
    double p[3] = {MiddleX(), MiddleY(), c.z};
    OTWDriver.KeepCameraAboveGround(p);
    EXPECT_FLOAT_EQ(static_cast<float>(p[2]), static_cast<float>(c.expected)) << c.z;
  }
}

TEST_F(OTWDriverQueriesTest, TheFrameSanitisesANaNCameraBeforeItIsShared) {
  const simtest::PrivateSharedAreas areas;
  OwnViewpointAt(MiddleX(), MiddleY(), 8);
  // A view object whose position went bad after it was chosen (a bad one is refused).
  auto* watched = new Marker(MiddleX(), MiddleY(), -3000.0);
  const VuScopedReference holdWatched(watched);
  auto* camera = new Marker(0.0, 0.0, 0.0);
  const VuScopedReference holdCamera(camera);
  OTWDriver.SetViewObject(watched);
  watched->SetPosition(std::numeric_limits<double>::quiet_NaN(), MiddleY(), -3000.0);
  OTWDriver.cameraEntity = camera;
  gTactileStateBlock.endFlight = 7;
  OTWDriver.DisplayFrame();
  EXPECT_EQ(camera->XPos(), 250000.0);
  EXPECT_EQ(camera->YPos(), MiddleY());
  EXPECT_EQ(OTWDriver.viewpoint->X(), 250000.0) << "the viewpoint moved to the fixed place";
  ASSERT_NE(OTWDriver.TactileArea(), nullptr);
  EXPECT_EQ(OTWDriver.TactileArea()[13], 7);
  OTWDriver.cameraEntity = nullptr;
  OTWDriver.SetViewObject(nullptr);
  gTactileStateBlock.endFlight = 0;
}

TEST_F(OTWDriverQueriesTest, AWatchedObjectMakesTheCameraAGroupUntilThePlayerViewComesBack) {
  auto* camera = new Marker(0.0, 0.0, 0.0);
  const VuScopedReference hold(camera);
  OTWDriver.cameraEntity = camera;
  const int limit = g_nLimitViewCamera;
  const VU_ID first(5, 1), second(5, 2);
  struct Case {
    int limit;
    int groupsBefore;
    std::vector<VU_ID> whileWatching;
  };
  for (const Case& c : {Case{1, 2, {camera->Id(), second}}, Case{3, 2, {camera->Id(), second, first}},
                        Case{1, 1, {camera->Id(), first}}}) {
    SCOPED_TRACE(std::to_string(c.limit) + " " + std::to_string(c.groupsBefore));
    g_nLimitViewCamera = c.limit;
    local_->RemoveAllGroups();
    local_->AddGroup(first);
    if (c.groupsBefore > 1) local_->AddGroup(second);
    OTWDriver.ShareCamera(false);
    OTWDriver.ShareCamera(false);  // once only
    EXPECT_EQ(local_->Groups(), c.whileWatching);
    EXPECT_EQ(camera->EntityDriver() != nullptr, c.groupsBefore == 1) << "a driver sends the position";
    OTWDriver.ShareCamera(true);
    const std::vector<VU_ID> after = local_->Groups();
    EXPECT_EQ(std::count(after.begin(), after.end(), camera->Id()), 0);
    EXPECT_EQ(camera->EntityDriver(), nullptr);
  }
  g_nLimitViewCamera = limit;
  local_->RemoveAllGroups();
  OTWDriver.cameraEntity = nullptr;
}

}  // namespace

namespace {

TEST_F(OTWDriverQueriesTest, TheFocusPointStaysFiveFeetAboveTheGround) {
  OwnViewpointAt(MiddleX(), MiddleY(), 8);
  ASSERT_TRUE(OTWDriver.viewpoint->IsLoaded());
  const float ground = OTWDriver.viewpoint->GetGroundLevel(MiddleX(), MiddleY());
  struct Case {
    const char* why;
    double z;
    double expected;
  };
  for (const Case& c : {Case{"below the runway", ground + 2.0, ground - 5.0}, Case{"on it", ground, ground - 5.0},
                        Case{"4 ft above", ground - 4.0, ground - 4.0}, Case{"150 ft above", ground - 150.0, ground - 150.0}}) {
    SCOPED_TRACE(c.why);
    auto* object = new Marker(MiddleX(), MiddleY(), c.z);
    const VuScopedReference hold(object);
    OTWDriver.SetViewObject(object);
    OTWDriver.UpdateFocusPoint();
    EXPECT_FLOAT_EQ(static_cast<float>(OTWDriver.focusPoint[2]), static_cast<float>(c.expected));
    EXPECT_EQ(OTWDriver.focusPoint[0], static_cast<double>(MiddleX()));
    OTWDriver.SetViewObject(nullptr);
  }
}

}  // namespace
