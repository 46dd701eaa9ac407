// The menus' 3D view: its defaults, the viewport, the orbit camera checked against numpy, the
// camera kept above the sample terrain, the feature chain models and the held-type limit.
#include "ui/screens/view3d/UI3DView.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include "LogCapture.h"
#include "RunProgram.h"
#include "TempFolder.h"
#include "graphics/drawables/DrawableBridge.h"
#include "graphics/drawables/DrawableBridgeSegment.h"
#include "graphics/drawables/DrawableFeature.h"
#include "graphics/drawables/DrawableFeatureGroup.h"
#include "graphics/loader/Loader.h"
#include "graphics/otw/RViewPoint.h"
#include "graphics/terrain/TMap.h"
#include "sim/cockpit/CameraMath.h"
#include "ui/screens/view3d/ViewCamera.h"
#include "vortlib/classtable/ClassTable.h"

namespace {

TEST(UI3DView, StartsWithTheDefaultsOfAViewOfTheWholeScreen) {
  UI3DView view;
  EXPECT_FLOAT_EQ(view.TerrainRange(), 32799.8f);
  EXPECT_EQ(view.TimeOfDay(), 43200000u);
  EXPECT_FLOAT_EQ(view.ScreenWidth(), 800.0f);
  EXPECT_FLOAT_EQ(view.ScreenHeight(), 600.0f);
  // The order is left, top, right, bottom, with y growing upwards: the top edge is 1 and the
  // bottom -1.
  const float* v = view.NormalisedViewport();
  EXPECT_FLOAT_EQ(v[0], -1);
  EXPECT_FLOAT_EQ(v[1], 1);
  EXPECT_FLOAT_EQ(v[2], 1);
  EXPECT_FLOAT_EQ(v[3], -1);
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) EXPECT_FLOAT_EQ(view.CameraRotation()[i][j], i == j ? 1.0f : 0.0f);
  }
  EXPECT_EQ(view.ObjectRenderer(), nullptr);
  EXPECT_EQ(view.FirstItem(), nullptr);
  // Without the menus' surface there is nothing to draw into.
  EXPECT_EQ(view.SetupObjects(30.0f), 0);
  EXPECT_EQ(view.DrawObject(1), 0);
  EXPECT_EQ(view.DrawScene(), 0);
}

TEST(UI3DView, ViewportNormalisesTheClientRectangleOnTheScreen) {
  // On the 800 by 600 screen x becomes x / 400 - 1 and y becomes 1 - y / 300. For the last case,
  // 28 gives -0.93 and 154 gives 0.4867, while 508 and 514 give 0.27 and -0.7133.
  const struct {
    int left, top, right, bottom;
    float l, t, r, b;
  } cases[] = {
      {0, 0, 800, 600, -1, 1, 1, -1},
      {400, 300, 800, 600, 0, 0, 1, -1},
      {0, 0, 400, 300, -1, 1, 0, 0},
      {100, 150, 500, 450, -0.75f, 0.5f, 0.25f, -0.5f},
      {28, 154, 508, 514, -0.93f, 0.48666667f, 0.27f, -0.71333333f},
  };
  for (const auto& c : cases) {
    UI3DView view;
    view.SetViewportRect(c.left, c.top, c.right, c.bottom);
    const float* v = view.NormalisedViewport();
    EXPECT_NEAR(v[0], c.l, 1e-6) << c.left;
    EXPECT_NEAR(v[1], c.t, 1e-6) << c.top;
    EXPECT_NEAR(v[2], c.r, 1e-6) << c.right;
    EXPECT_NEAR(v[3], c.b, 1e-6) << c.bottom;
    EXPECT_EQ(view.ClientRect()[2], c.right);
  }
  UI3DView view;
  // Without a window there is no rectangle to take, and the call reports 0.
  EXPECT_EQ(view.SetViewport(nullptr, 0), 0);
}

// Random orbits: the offset, the camera position and its rotation as numpy works them out.
TEST(UI3DView, OrbitCameraMatchesNumpy) {
  // The fixed seed draws the same orbits on each run, so a failure can be repeated.
  std::mt19937 random(20261230);
  std::uniform_real_distribution<float> heading(0.0f, 360.0f), pitch(-89.0f, 89.0f), distance(10.0f, 5000.0f),
      place(-200000.0f, 200000.0f);
  TempFolder folder;
  const std::string cases = folder / "cases.txt";
  std::ofstream out(cases);
  // Nine significant digits are enough to bring any float back exactly, so the text file adds no
  // error of its own to the comparison.
  out.precision(9);
  for (int n = 0; n < 200; ++n) {
    ViewCamera camera;
    camera.heading = heading(random);
    camera.pitch = pitch(random);
    camera.distance = distance(random);
    // The height is drawn from the same range divided by 40, so it stays within 5000 ft of zero. A
    // braced list is evaluated from left to right, which keeps the order of the draws fixed.
    const float target[3] = {place(random), place(random), -place(random) / 40.0f};
    ComputeCameraOffset(&camera);
    UI3DView view;
    view.SetTarget(target[0], target[1], target[2]);
    // The pitch changes its sign because the orbit pitch tells how high the camera sits, while the
    // view's pitch tells where it looks: a camera 30 degrees above the target looks 30 degrees
    // down. The heading needs no change, as the offset already lies opposite to it.
    view.SetCamera(camera.offsetX, camera.offsetY, camera.offsetZ, camera.heading, -camera.pitch, 0.0f);
    // Each line holds 21 numbers: heading, pitch and distance, then target, offset and camera
    // position with three each, then the rotation row by row. They carry no names, so a change of
    // order here must be made in the script too.
    out << camera.heading << ' ' << camera.pitch << ' ' << camera.distance << ' ' << target[0] << ' ' << target[1] << ' '
        << target[2] << ' ' << camera.offsetX << ' ' << camera.offsetY << ' ' << camera.offsetZ;
    for (int i = 0; i < 3; ++i) out << ' ' << view.CameraPosition()[i];
    for (int i = 0; i < 3; ++i) {
      for (int j = 0; j < 3; ++j) out << ' ' << view.CameraRotation()[i][j];
    }
    out << '\n';
  }
  // Closing writes out what is still buffered; the script would otherwise read a file that lacks
  // its last lines.
  out.close();
  const ProgramRun run = RunProgram(SYSTEM_PYTHON, "'" CALIX_TEST_SOURCE "/view3d/camera_reference.py' '" + cases + "'",
                                    folder.Path());
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  std::istringstream result(run.output);
  // Both start above their limits, so a script that prints nothing leaves them at 1 and the test
  // fails.
  double feet = 1, turn = 1;
  result >> feet >> turn;
  // Positions up to 200,000 ft carry a float's rounding; the offsets alone are far closer.
  EXPECT_LT(feet, 0.02) << run.output;
  EXPECT_LT(turn, 1e-4) << run.output;
}

// The camera sits opposite to its heading and above the target for a positive pitch, with z
// negative upwards. Heading 0 and pitch 45 at 150 ft give about (-106.07, 0, -106.07); heading 90
// and pitch 0 give (0, -150, 0).
TEST(UI3DView, OrbitOffsetsOfSmallTargetsAreWithinATenThousandthOfAFoot) {
  for (const float pitch : {0.0f, 10.0f, 45.0f, 90.0f, -30.0f}) {
    for (const float heading : {0.0f, 90.0f, 160.0f, 270.0f, 359.0f}) {
      ViewCamera camera;
      camera.heading = heading;
      camera.pitch = pitch;
      camera.distance = 150.0f;
      ComputeCameraOffset(&camera);
      const double p = pitch * 0.01745329, h = heading * 0.01745329;
      EXPECT_NEAR(camera.offsetX, -std::cos(p) * 150.0 * std::cos(h), 1e-4);
      EXPECT_NEAR(camera.offsetY, -std::cos(p) * 150.0 * std::sin(h), 1e-4);
      EXPECT_NEAR(camera.offsetZ, -std::sin(p) * 150.0, 1e-4);
    }
  }
}

// At 90 degrees the cosine is zero, so the heading no longer moves the camera and the whole
// distance goes into z: -50 - 400 = -450.
TEST(UI3DView, PitchNinetyPutsTheCameraStraightAboveTheTarget) {
  ViewCamera camera;
  camera.heading = 123.0f;
  camera.pitch = 90.0f;
  camera.distance = 400.0f;
  ComputeCameraOffset(&camera);
  UI3DView view;
  view.SetTarget(1000.0f, 2000.0f, -50.0f);
  view.SetCamera(camera.offsetX, camera.offsetY, camera.offsetZ, camera.heading, -camera.pitch, 0.0f);
  EXPECT_NEAR(view.CameraPosition()[0], 1000.0, 1e-3);
  EXPECT_NEAR(view.CameraPosition()[1], 2000.0, 1e-3);
  EXPECT_NEAR(view.CameraPosition()[2], -450.0, 1e-3);
  // Looking straight down: the forward axis (first column) points down the z axis.
  EXPECT_NEAR(view.CameraRotation()[2][0], 1.0f, 1e-5);
}

TEST(UI3DView, CameraPulledBelowTheSampleTerrainStaysTenFeetAboveIt) {
  ASSERT_EQ(TheMap.Setup((std::string(CALIX_SAMPLE_DATA) + "/terrdata/korea/terrain").c_str()), 5);
  const float x = 300000.0f, y = 300000.0f;
  auto viewpoint = std::make_unique<RViewPoint>();
  viewpoint->Setup(6559.96f, 0, 1, 0.0f, false);
  viewpoint->Update(x, y, -2000.0);
  TheLoader.WaitForIdle();
  // The second update comes after the loader has gone idle, so the ground level below is read with
  // the terrain that the first update asked for.
  viewpoint->Update(x, y, -2000.0);
  // The height is taken 100 ft north of the target, where the camera will be, because the limit
  // applies to the ground under the camera. It has to be read before the viewpoint is moved into
  // the view.
  const float ground = viewpoint->GetGroundLevel(x + 100.0f, y);
  {
    // The view owns the viewpoint from here on, and the inner block ends its life before the map
    // is cleaned up.
    UI3DView view;
    view.Init();
    view.AdoptViewpoint(std::move(viewpoint));
    // The target gets the ground height measured under the camera, so the corrected offset is
    // exactly the clearance: -10 ft, as z is negative upwards.
    view.SetTarget(x, y, ground);
    // 100 ft north of the target and 500 ft under the ground.
    view.SetCamera(100.0f, 0.0f, 500.0f, 180.0f, 0.0f, 0.0f);
    EXPECT_NEAR(view.CameraPosition()[2], ground - 10.0f, 0.01);
    EXPECT_NEAR(view.Offset()[2], -10.0f, 0.01);
    // Above the ground it stays where it was put.
    view.SetCamera(100.0f, 0.0f, -300.0f, 180.0f, 0.0f, 0.0f);
    EXPECT_NEAR(view.CameraPosition()[2], ground - 300.0f, 0.01);
    view.Cleanup();
  }
  TheMap.Cleanup();
}

// ---- Features ----

ClassTableEntry FeatureClass() {
  // Slot n holds model 10 + n, so a model number in a test tells directly which slot was chosen.
  ClassTableEntry entry;
  const int16_t ids[8] = {10, 11, 12, 13, 14, 15, 16, 17};
  for (int i = 0; i < 8; ++i) entry.visType[i] = static_cast<uint16_t>(ids[i]);
  return entry;
}

// Gives -1 for a missing item or an object that isn't a BSP model, a value that none of the
// expected models has.
int ModelOf(const UI3DViewItem* item) {
  const auto* feature = item != nullptr ? dynamic_cast<const DrawableBSP*>(item->object) : nullptr;
  return feature != nullptr ? feature->GetID() : -1;
}

// Three features in a row, chained (entry flags 0x4 | 0x8, class flags 0x4 | 0x8 on each).
TEST(UI3DView, ChainedFeaturesShowTheModelsOfTheirDestroyedNeighbours) {
  constexpr uint16_t kChain = 0x4 | 0x8;
  const struct {
    const char* what;
    // In order: the feature's own status, the statuses of the previous and the next one, then the
    // flags of those two. A destroyed neighbour (status 3) counts only if it joins: the previous
    // one needs 0x4 in its flags, the next one 0x8.
    FeatureChainSite site;
    int entryFlags;
    // A standing feature takes slot 4 for a destroyed previous neighbour, 5 for the next one and 6
    // for both, hence 14, 15 and 16. A damaged or destroyed feature takes the slot of its own
    // status instead: 11 or 13.
    int model;
  } cases[] = {
      {"nothing destroyed", {0, 0, 0, kChain, kChain}, 0xC, 10},
      {"the first of three, the middle destroyed", {0, 0, 3, 0, kChain}, 0xC, 15},
      {"the last of three, the middle destroyed", {0, 3, 0, kChain, 0}, 0xC, 14},
      {"both neighbours destroyed", {0, 3, 3, kChain, kChain}, 0xC, 16},
      {"the previous one destroyed, the next one standing", {0, 3, 0, kChain, kChain}, 0xC, 14},
      {"the previous one destroyed, the next one not joining", {0, 3, 3, kChain, 0x4}, 0xC, 14},
      {"a destroyed feature shows its own wreck", {3, 3, 3, kChain, kChain}, 0xC, 13},
      {"a damaged feature", {1, 0, 0, kChain, kChain}, 0xC, 11},
      {"no chain bit in the entry", {0, 3, 3, kChain, kChain}, 0x0, 10},
      {"the previous one destroyed but not joining", {0, 3, 0, 0x8, 0}, 0x4, 10},
  };
  const ClassTableEntry entry = FeatureClass();
  for (const auto& c : cases) {
    UI3DView view;
    view.Init();
    UI3DViewItem* parent = nullptr;
    // The class flags are 0, so the feature stands on its own and the parent pointer must come
    // back null.
    const UI3DViewItem* item = view.AddFeature(7, c.site, c.entryFlags, 90.0f, entry, 0, Tpoint{1, 2, 3}, nullptr, &parent);
    ASSERT_NE(item, nullptr) << c.what;
    EXPECT_EQ(item->Kind, UI3DViewItem::kFeature) << c.what;
    EXPECT_EQ(ModelOf(item), c.model) << c.what;
    EXPECT_EQ(parent, nullptr) << c.what;
    view.Cleanup();
  }
}

TEST(UI3DView, NegativeFeatureModelAddsNothing) {
  ClassTableEntry entry = FeatureClass();
  // The table is unsigned, so -1 is stored as 65535 and has to be read back as a signed 16-bit
  // number to be seen as negative. Status 2 below selects this slot.
  entry.visType[2] = static_cast<uint16_t>(-1);
  UI3DView view;
  view.Init();
  FeatureChainSite site;
  site.status = 2;
  EXPECT_EQ(view.AddFeature(9, site, 0, 0.0f, entry, 0, Tpoint{}, nullptr, nullptr), nullptr);
  EXPECT_EQ(view.FirstItem(), nullptr);
  EXPECT_EQ(view.HeldTypeCount(), 0);
}

TEST(UI3DView, BridgesAndFeatureGroupsGetAContainerOnce) {
  const ClassTableEntry entry = FeatureClass();
  UI3DView view;
  view.Init();
  UI3DViewItem* parent = nullptr;
  const FeatureChainSite standing;
  // Class flag 0x200 asks for a bridge. With no parent passed in, the view makes the container,
  // numbers it with the feature's ID plus bit 0x8000 (0x100 becomes 0x8100) and hands it back
  // through the last argument.
  const UI3DViewItem* first = view.AddFeature(0x100, standing, 0, 0.0f, entry, 0x200 | 0x8000, Tpoint{}, nullptr, &parent);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(parent, nullptr);
  EXPECT_EQ(parent->Kind, UI3DViewItem::kBridge);
  EXPECT_EQ(parent->ID, 0x100u | 0x8000u);
  EXPECT_EQ(first->Kind, UI3DViewItem::kMember);
  EXPECT_EQ(first->Parent, parent);
  const auto* segment = dynamic_cast<const DrawableBridgeSegment*>(first->object);
  ASSERT_NE(segment, nullptr);
  ASSERT_NE(segment->SecondModel(), nullptr) << "0x8000: the segment's second model is the next one";
  // Status 0 picks slot 0, model 10, and the second model comes from the slot after it.
  EXPECT_EQ(segment->SecondModel()->GetID(), 11);
  UI3DViewItem* again = nullptr;
  // Passing the container back in makes the next segment join it; a new one would give another
  // pointer.
  view.AddFeature(0x101, standing, 0, 0.0f, entry, 0x200, Tpoint{}, parent, &again);
  EXPECT_EQ(again, parent);
  // A model of 0 in a bridge adds nothing.
  ClassTableEntry zero = entry;
  zero.visType[0] = 0;
  EXPECT_EQ(view.AddFeature(0x102, standing, 0, 0.0f, zero, 0x200, Tpoint{}, parent, nullptr), nullptr);
  // Only the container goes into the viewpoint; InsertAll skips its members.
  int containers = 0;
  // Members have a kind below zero and containers one of zero or more, so the sign alone tells
  // them apart. The count is taken before the feature group adds a container of its own.
  for (const UI3DViewItem* i = view.FirstItem(); i != nullptr; i = i->next) containers += i->Kind >= 0 ? 1 : 0;
  EXPECT_EQ(containers, 1);

  UI3DViewItem* group = nullptr;
  // Class flag 0x100 makes a feature group instead of a bridge, with the same rule for its ID.
  const UI3DViewItem* member = view.AddFeature(0x200, standing, 0, 0.0f, entry, 0x100, Tpoint{}, nullptr, &group);
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->Kind, UI3DViewItem::kFeatureGroup);
  EXPECT_EQ(group->ID, 0x200u | 0x8000u);
  EXPECT_NE(dynamic_cast<const DrawableFeatureGroup*>(group->object), nullptr);
  EXPECT_EQ(member->Parent, group);
  view.Cleanup();
}

TEST(UI3DView, FogMarkFollowsTheConfigurationAndTheClassFlags) {
  const ClassTableEntry entry = FeatureClass();
  UI3DView view;
  view.Init();
  const FeatureChainSite standing;
  // The two features differ, apart from their IDs, only in class flag 0x20, so the mark must come
  // from that flag.
  EXPECT_TRUE(view.AddFeature(1, standing, 0, 0.0f, entry, 0x20, Tpoint{}, nullptr, nullptr)->object->extraDraw);
  EXPECT_FALSE(view.AddFeature(2, standing, 0, 0.0f, entry, 0, Tpoint{}, nullptr, nullptr)->object->extraDraw);
}

TEST(UI3DView, HoldsAtMost1024ModelTypesAndRefusesTheNextWithALogLine) {
  UI3DView view;
  view.Init();
  for (int visual = 0; visual < UI3DView::kMaxHeldTypes; ++visual) {
    // The item IDs run from 1 to 1024 and the model types from 0 to 1023; it is the distinct types
    // that use up the places.
    ASSERT_NE(view.AddModel(static_cast<uint32_t>(visual + 1), visual, 0), nullptr) << visual;
  }
  EXPECT_EQ(view.HeldTypeCount(), 1024);
  // A type already held costs no place.
  EXPECT_NE(view.AddModel(5000, 17, 0), nullptr);
  // Capturing starts only now, so the text found below comes from the refused model and not from
  // the filling.
  LogCapture log;
  // Type 4000 would be the 1025th. The refusal must also leave no item behind, which the search
  // for its ID checks.
  EXPECT_EQ(view.AddModel(5001, 4000, 0), nullptr);
  EXPECT_EQ(view.FindObject(5001), nullptr);
  EXPECT_NE(log.Text().find("not added"), std::string::npos) << log.Text();
  // Init lets them all go.
  view.Init();
  EXPECT_EQ(view.HeldTypeCount(), 0);
  EXPECT_EQ(view.FirstItem(), nullptr);
}

TEST(UI3DView, ModelsAreFoundRemovedAndKeepTheirSwitch) {
  UI3DView view;
  view.Init();
  ASSERT_NE(view.AddModel(0x1000000, 101, 1), nullptr);
  // The second model gets a position and a heading, and so another kind than the plain one above.
  // Its y of 20 is read back from the drawable object itself.
  ASSERT_NE(view.AddModelAt(0x2000000, 111, Tpoint{10, 20, 30}, 1.5f), nullptr);
  EXPECT_EQ(view.FindObject(0x2000000)->Kind, UI3DViewItem::kModelWithHeading);
  Tpoint at;
  view.FindObject(0x2000000)->object->GetPosition(&at);
  EXPECT_FLOAT_EQ(at.y, 20.0f);
  EXPECT_EQ(view.FindObject(0x1000000)->Kind, UI3DViewItem::kModel);
  EXPECT_EQ(view.RemoveObject(0x1000000), 1);
  EXPECT_EQ(view.FindObject(0x1000000), nullptr);
  // Removing an ID that is already gone reports 0 and leaves the other item in the list.
  EXPECT_EQ(view.RemoveObject(0x1000000), 0);
  EXPECT_EQ(view.FirstItem()->ID, 0x2000000u);
}

// The held type is a global, with -1 for none. A second release finds -1 and must leave it so.
TEST(UI3DView, HeldModelIsReleasedOnce) {
  HoldModel(3);
  EXPECT_EQ(gHeldModelType, 3);
  ReleaseHeldModel();
  EXPECT_EQ(gHeldModelType, -1);
  ReleaseHeldModel();
  EXPECT_EQ(gHeldModelType, -1);
}

// The third argument is the way north and the fourth the way east, in feet; a nautical mile is
// about 6076.1 ft, so 60761 gives 10 and 121522 gives 20. Bearings have three digits and run
// clockwise from north, so west reads 270 and not -90.
TEST(ViewCamera, PositionTextsGiveBearingRangeAndLatitudeLongitude) {
  // A target 10 nm east of the bullseye.
  const CameraPositionTexts east = FormatCameraPosition(0.0f, 0.0f, 0.0f, 60761.0f, "nm");
  EXPECT_STREQ(east.bearing, "090  10 nm");
  const CameraPositionTexts north = FormatCameraPosition(0.0f, 0.0f, 121522.0f, 0.0f, "nm");
  EXPECT_STREQ(north.bearing, "000  20 nm");
  const CameraPositionTexts west = FormatCameraPosition(0.0f, 0.0f, 0.0f, -60761.0f, "nm");
  EXPECT_STREQ(west.bearing, "270  10 nm");
  // Only the hemisphere letters are checked, so the test doesn't depend on how the digits are laid
  // out.
  EXPECT_NE(std::string(east.latLong).find("N "), std::string::npos) << east.latLong;
  EXPECT_NE(std::string(east.latLong).find("E "), std::string::npos) << east.latLong;
}

}  // namespace
