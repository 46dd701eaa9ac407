// The sim objects' drawables placed each display frame: the view object's own model in and out of
// the cockpit, models and ground vehicles following their objects, withheld and held objects, the
// frame's counts, and the campaign units' markers following the player option.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "ExternalTool.h"
#include "SimCoreFixture.h"
#include "app/PlayerOptions.h"
#include "campaign/core/CampaignSimHooks.h"
#include "campaign/units/base/Unit.h"
#include "graphics/drawables/DrawableGroundVehicle.h"
#include "graphics/drawables/DrawableMarker.h"
#include "graphics/otw/RViewPoint.h"
#include "graphics/terrain/TMap.h"
#include "app/NamedCriticalSection.h"
#include "sim/cockpit/OTWDriver.h"
#include "sim/cockpit/SimObjectDrawables.h"
#include "sim/core/objects/SimGeometry.h"

namespace simtest {
namespace {

// Moves sim objects and campaign units about, runs the driver's placement pass over them and reads
// back where their drawables ended up. The first fixture loads the sample terrain, gives the
// driver a viewpoint and puts the objects it makes on the sim driver's list; the second adds a
// campaign unit whose marker comes through replaced hooks. Both work on process-wide globals, so
// each SetUp saves what its TearDown puts back. Tests change an object first and then run a pass,
// because the drawables are expected to follow at the next frame.
constexpr int32_t kHoldDrawable = 0x10, kShowOwnModel = 0x80;

class OTWDriverDrawablesTest : public SimCoreTest {
 protected:
  void SetUp() override {
    SimCoreTest::SetUp();
    ASSERT_EQ(TheMap.Setup((std::string(CALIX_SAMPLE_DATA) + "/terrdata/korea/terrain").c_str()), 5);
    auto* view = new RViewPoint;
    view->Setup(8 * 3279.98f, 0, 4, 0.0f, false);
    view->Update(1000.0, 1000.0, -5000.0);
    OTWDriver.viewpoint = view;
    simThread_ = gSimThreadRecord.id.load();
    gSimThreadRecord.id = platform::CurrentThreadId();  // this test is the SimLoop
    options_ = gPlayerOptions;
    viewMode_ = OTWDriver.viewMode;
  }
  // The order matters: objects leave the mover list and their drawables leave the driver first,
  // the deferred changes run next, and the viewpoint and the map go last.
  void TearDown() override {
    OTWDriver.viewObject = nullptr;
    OTWDriver.viewMode = viewMode_;
    for (SimBaseClass* object : made_) {
      SimDriver.RemoveMover(object);
      OTWDriver.RemoveObject(dynamic_cast<DrawableObject*>(object->Drawable()), 1);
      // The driver has been told to remove the drawable, so the object must not keep a pointer to
      // it into the base teardown.
      object->SetDrawable(nullptr);
    }
    OTWDriver.RunDeferredListChanges();
    SimCoreTest::TearDown();
    OTWDriver.DeleteViewpoint();
    TheMap.Cleanup();
    gPlayerOptions = options_;
    gSimThreadRecord.id = simThread_;
  }
  // A woken object with its display drawable, on the sim driver's object list.
  TestMover* Woken(int kind, double x, double y, double z, float yaw) {
    // Position and angles are set before the matrix is calculated from them, and the object has
    // its drawable before it joins the list. Pitch and roll are fixed at 0.1 and -0.2; the caller
    // picks only the yaw.
    TestMover* mover = NewMover(TypeOf(kind));
    mover->SetPosition(x, y, z);
    mover->SetYPR(yaw, 0.1f, -0.2f);
    CalcTransformMatrix(mover);
    CreateDrawableForObject(mover, 1.0f);
    SimDriver.AddMover(mover);
    // Recorded so that TearDown takes the object off the list and removes its drawable; a mover
    // added without Woken has to be removed by its own test.
    made_.push_back(mover);
    return mover;
  }
  // Gives null when the object has no drawable, so the tests use it only on objects from Woken.
  static DrawableObject* Drawn(const SimBaseClass* object) { return dynamic_cast<DrawableObject*>(object->Drawable()); }

  std::vector<SimBaseClass*> made_;
  platform::ThreadId simThread_ = 0;
  PlayerOptionsClass options_;
  int viewMode_ = 0;
};

TEST_F(OTWDriverDrawablesTest, ModelsAndGroundVehiclesFollowTheirObjects) {
  TestMover* fighter = Woken(simtest::fighter, 5000.0, 6000.0, -2000.0, 0.7f);
  TestMover* tank = Woken(simtest::tank, 7000.0, 8000.0, 0.0, 1.2f);
  ASSERT_EQ(Drawn(fighter)->GetType(), DrawableObject::kBSP);
  ASSERT_NE(dynamic_cast<DrawableGroundVehicle*>(tank->Drawable()), nullptr);
  OTWDriver.UpdateSimObjectDrawables();
  EXPECT_DOUBLE_EQ(Drawn(fighter)->positionX, 5000.0);
  EXPECT_FLOAT_EQ(Drawn(fighter)->Z(), -2000.0f);
  EXPECT_TRUE(Drawn(fighter)->InDisplayList());
  auto* vehicle = dynamic_cast<DrawableGroundVehicle*>(tank->Drawable());
  EXPECT_FLOAT_EQ(vehicle->Heading(), 1.2f);
  EXPECT_FLOAT_EQ(vehicle->X(), 7000.0f);
  EXPECT_TRUE(vehicle->InDisplayList());
  // The model's matrix is the object's orientation in the drawables' row order.
  std::istringstream reference(testsupport::RunTool("/usr/bin/python3 '" DRAWABLE_ORIENTATION_REFERENCE "' 0.7 0.1 -0.2"));
  // The reference tool is given 0.7, 0.1 and -0.2, the yaw passed to Woken above and the pitch and
  // roll fixed there. Change one and the other must follow.
  const Pmatrix& m = dynamic_cast<DrawableBSP*>(fighter->Drawable())->orientation;
  for (int i = 0; i < 9; ++i) {
    // Starting from zero keeps the comparison defined if the tool prints fewer than nine numbers.
    float expected = 0.0f;
    reference >> expected;
    EXPECT_NEAR(m.m[i], expected, 1e-5f) << i;
  }
  // The objects move: the drawables follow at the next frame.
  fighter->SetPosition(5100.0, 6000.0, -2000.0);
  // The test does not call CalcTransformMatrix again after this turn, yet the vehicle's heading
  // must follow the new yaw.
  tank->SetYPR(-0.5f, 0.0f, 0.0f);
  OTWDriver.UpdateSimObjectDrawables();
  EXPECT_FLOAT_EQ(Drawn(fighter)->X(), 5100.0f);
  EXPECT_FLOAT_EQ(vehicle->Heading(), -0.5f);
}

TEST_F(OTWDriverDrawablesTest, WithheldObjectsLeaveTheSceneAndHeldOnesStayWhereTheyWere) {
  TestMover* withheld = Woken(simtest::fighter, 5000.0, 6000.0, -2000.0, 0.0f);
  TestMover* held = Woken(simtest::fighter, 9000.0, 6000.0, -2000.0, 0.0f);
  // A first pass puts both in the scene, so the later checks show a removal and a hold, not
  // drawables that were never placed.
  OTWDriver.UpdateSimObjectDrawables();
  ASSERT_TRUE(Drawn(withheld)->InDisplayList());
  withheld->SetWithheld(true);
  held->SetStatusBit(kHoldDrawable);
  withheld->SetPosition(1.0, 2.0, 3.0);
  held->SetPosition(1.0, 2.0, 3.0);
  // The second pass meets a drawable that is already out of the scene and must leave everything as
  // the first one did.
  for (int frame = 0; frame < 2; ++frame) {
    OTWDriver.UpdateSimObjectDrawables();
    EXPECT_FALSE(Drawn(withheld)->InDisplayList()) << frame;
    EXPECT_FLOAT_EQ(Drawn(withheld)->X(), 5000.0f) << frame;
    EXPECT_FLOAT_EQ(Drawn(held)->X(), 9000.0f) << frame;
    EXPECT_TRUE(Drawn(held)->InDisplayList()) << frame;
  }
  // The counts are for one frame: two objects over two passes still give 2, not 4. Neither the
  // withheld nor the held object counts as placed.
  EXPECT_EQ(OTWDriver.ObjectsSeenThisFrame(), 2);
  EXPECT_EQ(OTWDriver.ObjectsPlacedThisFrame(), 0);
  withheld->SetWithheld(false);
  OTWDriver.UpdateSimObjectDrawables();
  EXPECT_TRUE(Drawn(withheld)->InDisplayList());
  // The move to 1.0 made while the object was withheld shows up only now.
  EXPECT_FLOAT_EQ(Drawn(withheld)->X(), 1.0f);
}

TEST_F(OTWDriverDrawablesTest, TheFrameCountsObjectsWithoutDrawablesAsSeenOnly) {
  Woken(simtest::fighter, 5000.0, 6000.0, -2000.0, 0.0f);
  Woken(simtest::tank, 7000.0, 8000.0, 0.0, 0.0f);
  TestMover* bare = NewMover(TypeOf(simtest::tank));
  // This mover has no drawable and is not in made_, so the test takes it off the list itself at
  // the end. It makes the difference between 3 seen and 2 placed.
  SimDriver.AddMover(bare);
  OTWDriver.UpdateSimObjectDrawables();
  EXPECT_EQ(OTWDriver.ObjectsSeenThisFrame(), 3);
  EXPECT_EQ(OTWDriver.ObjectsPlacedThisFrame(), 2);
  SimDriver.RemoveMover(bare);
}

TEST_F(OTWDriverDrawablesTest, TheDisplayFramePlacesTheDrawables) {
  TestMover* fighter = Woken(simtest::fighter, 5000.0, 6000.0, -2000.0, 0.0f);
  OTWDriver.viewObject = fighter;
  OTWDriver.viewMode = 1;
  OTWDriver.DisplayFrame();
  EXPECT_TRUE(Drawn(fighter)->InDisplayList());
  EXPECT_FLOAT_EQ(Drawn(fighter)->Y(), 6000.0f);
  // An inhibited model is still in the display list and still counts as placed; the flag is
  // separate from being in the scene.
  EXPECT_EQ(dynamic_cast<DrawableBSP*>(fighter->Drawable())->InhibitFlag(), 1);
  EXPECT_EQ(OTWDriver.ObjectsPlacedThisFrame(), 1);
}

struct ViewCase {
  int viewMode;
  bool showOwnModel;
  int inhibited;
};

TEST_F(OTWDriverDrawablesTest, TheViewObjectsModelIsHiddenInTheCockpitAndShownOutsideWhenItsBitIsSet) {
  TestMover* player = Woken(simtest::fighter, 5000.0, 6000.0, -2000.0, 0.3f);
  OTWDriver.viewObject = player;
  // Modes 1 and 5 hide the model even with the bit set, while in mode 6 the bit alone decides: set
  // gives 0, clear gives 1.
  const ViewCase cases[] = {{1, true, 1}, {5, true, 1}, {2, false, 1}, {6, true, 0}, {6, false, 1}, {0, true, 0}};
  for (const ViewCase& c : cases) {
    OTWDriver.viewMode = c.viewMode;
    // The same player serves all the cases, so the bit has to be cleared as well as set or it
    // would carry over from the case before.
    if (c.showOwnModel) {
      player->SetStatusBit(kShowOwnModel);
    } else {
      player->ClearStatusBit(kShowOwnModel);
    }
    OTWDriver.UpdateSimObjectDrawables();
    EXPECT_EQ(dynamic_cast<DrawableBSP*>(player->Drawable())->InhibitFlag(), c.inhibited) << c.viewMode << c.showOwnModel;
  }
  EXPECT_FLOAT_EQ(OTWDriver.focusPosition[0], 5000.0f);
}

// A campaign unit near the player whose marker the campaign made through its display hooks.
class CampaignMarkersTest : public OTWDriverDrawablesTest {
 protected:
  void SetUp() override {
    OTWDriverDrawablesTest::SetUp();
    saved_ = CurrentCampaignSimHooks();
    // Starting from the saved hooks leaves the ones not replaced here as they were.
    CampaignSimHooks hooks = saved_;
    hooks.unitMarkersShown = [] { return true; };
    hooks.insertMarker = [](const CampaignMarker& m) -> void* {
      return new DrawableMarker(m.colour, m.groundStyle, Tpoint{m.x, m.y, m.z}, 1.0f);
    };
    hooks.removeMarker = [](void* marker) {
      // The marker travels as a void pointer, so it must be cast back to exactly the type
      // insertMarker returned.
      auto* drawn = static_cast<DrawableMarker*>(marker);
      OTWDriver.RemoveObject(drawn, 1);
    };
    hooks.addCampUnit = [](VortanEntity* unit) { SimDriver.AddCampUnit(unit); };
    hooks.removeCampUnit = [](VortanEntity* unit) { SimDriver.RemoveCampUnit(unit); };
    // The hooks must be in place before InsertInSimLists, which is where the unit gets its marker.
    SetCampaignSimHooks(hooks);
    unit_ = new UnitClass(TypeOf(gamelayer::flight));
    unit_->SetPosition(20000.0, 30000.0, -100.0);
    ASSERT_EQ(vuDatabase->SilentInsert(unit_), 1);
    unit_->InsertInSimLists(20000.0f, 30000.0f);
    ASSERT_NE(unit_->SimMarker(), nullptr);
  }
  void TearDown() override {
    // The unit leaves the sim lists while the test's hooks are still installed, so its marker goes
    // out through removeMarker; only then are the saved hooks restored.
    unit_->RemoveFromSimLists();
    OTWDriver.RunDeferredListChanges();
    vuDatabase->Remove(unit_);
    SetCampaignSimHooks(saved_);
    OTWDriverDrawablesTest::TearDown();
  }
  DrawableMarker* Marker() const { return static_cast<DrawableMarker*>(unit_->SimMarker()); }

  CampaignSimHooks saved_;
  UnitClass* unit_ = nullptr;
};

TEST_F(CampaignMarkersTest, TheOptionTakesTheMarkersOutAndPutsThemBackAtTheUnits) {
  gPlayerOptions.DisplayFlags |= OTWDriverClass::kCampaignUnitsOption;
  OTWDriver.UpdateSimObjectDrawables();
  ASSERT_TRUE(Marker()->InDisplayList());
  EXPECT_FLOAT_EQ(Marker()->X(), 20000.0f);
  gPlayerOptions.DisplayFlags &= ~OTWDriverClass::kCampaignUnitsOption;
  OTWDriver.UpdateSimObjectDrawables();
  EXPECT_FALSE(Marker()->InDisplayList());
  ASSERT_NE(unit_->SimMarker(), nullptr);  // removed, not deleted
  // Moved while its marker is out of the scene: once the option is back on, the marker must appear
  // at 21000, not at the old 20000.
  unit_->SetPosition(21000.0, 31000.0, -100.0);
  gPlayerOptions.DisplayFlags |= OTWDriverClass::kCampaignUnitsOption;
  OTWDriver.UpdateSimObjectDrawables();
  EXPECT_TRUE(Marker()->InDisplayList());
  EXPECT_FLOAT_EQ(Marker()->X(), 21000.0f);
  EXPECT_FLOAT_EQ(Marker()->Y(), 31000.0f);
}

TEST_F(CampaignMarkersTest, NothingMovesWhileTheSimDriverHasNoObjectList) {
  gPlayerOptions.DisplayFlags |= OTWDriverClass::kCampaignUnitsOption;
  VuFilteredHashTable* objects = SimDriver.SimDobj;
  SimDriver.SimDobj = nullptr;
  OTWDriver.UpdateSimObjectDrawables();
  // The list goes back before TearDown, which takes objects off the sim driver. The marker stays
  // out even with the option on, because the only pass ran without a list.
  SimDriver.SimDobj = objects;
  EXPECT_FALSE(Marker()->InDisplayList());
}

}  // namespace
}  // namespace simtest
