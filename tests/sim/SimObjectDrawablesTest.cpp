// The drawables the display builds for sim objects: features chosen after their neighbours (bridge
// spans), the same model kept, neighbours outside the objective, vehicles, aircraft with a shadow,
// the class with none, and the class-name labels.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "SimCoreFixture.h"
#include "app/NamedCriticalSection.h"
#include "app/ConfigVars.h"
#include "app/PlayerOptions.h"
#include "graphics/otw/RViewPoint.h"
#include "graphics/terrain/TMap.h"
#include "campaign/entities/CampBase.h"
#include "graphics/drawables/DrawableBridge.h"
#include "graphics/drawables/DrawableBridgeSegment.h"
#include "graphics/drawables/DrawableFeature.h"
#include "graphics/drawables/DrawableFeatureGroup.h"
#include "graphics/drawables/DrawableGroundVehicle.h"
#include "graphics/drawables/DrawableInfantry.h"
#include "graphics/drawables/DrawableShadowed.h"
#include "sim/cockpit/OTWDriver.h"
#include "sim/cockpit/OTWDriverHooks.h"
#include "sim/cockpit/SimObjectDrawables.h"
#include "sim/core/base/SimHooks.h"
#include "sim/core/base/SimInitData.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/core/objects/SimFeature.h"
#include "vortlib/classtable/ClassData.h"
#include "vu/core/VuLinkedList.h"

namespace simtest {
namespace {

using simdrawables::FeatureVisualSlot;
using simdrawables::kNoNeighbour;

// Makes a feature look at both its previous and its next neighbour when its model is chosen.
constexpr uint32_t kBoth = SimFeatureClass::kRefreshPrevious | SimFeatureClass::kRefreshNext;

// One row for FeatureVisualSlot. In the states, 0 is intact, 2 damaged and 3 destroyed; expected
// is an index into the class entry's models, not a model id.
struct NeighbourCase {
  const char* what;
  int ownState;
  uint32_t flags;
  int previous, next;
  int expected;
};

TEST(FeatureVisualSlotTest, PicksTheModelByTheDestroyedNeighboursItLooksAt) {
  // Slots 0 to 3 follow the feature's own state. A destroyed neighbour that is looked at changes
  // that to 4 (previous), 5 (next) or 6 (both), even for a damaged feature, but a destroyed
  // feature stays at 3. With own state 2 and previous 3 the result is 4; with previous 2 it stays
  // 2.
  const NeighbourCase cases[] = {
      {"previous destroyed", 0, kBoth, 3, 0, 4},
      {"both destroyed", 0, kBoth, 3, 3, 6},
      {"next destroyed", 0, kBoth, 0, 3, 5},
      {"damaged, previous destroyed", 2, kBoth, 3, 0, 4},
      {"a destroyed span keeps its own model", 3, kBoth, 3, 3, 3},
      {"damaged previous is not destroyed", 2, kBoth, 2, 0, 2},
      {"previous not looked at", 0, SimFeatureClass::kRefreshNext, 3, 0, 0},
      {"next not looked at", 0, SimFeatureClass::kRefreshPrevious, 0, 3, 0},
      {"no neighbours", 0, kBoth, kNoNeighbour, kNoNeighbour, 0},
  };
  for (const NeighbourCase& c : cases) {
    EXPECT_EQ(FeatureVisualSlot(c.ownState, c.flags, c.previous, c.next), c.expected) << c.what;
  }
}

// Gives the tests a bare campaign object of any type to own the features, with nothing added to
// the base class.
class FeatureOwner : public CampBaseClass {
 public:
  explicit FeatureOwner(uint16_t type) : CampBaseClass(type) {}
};

class SimObjectDrawablesTest : public SimCoreTest {
 protected:
  void SetUp() override {
    SimCoreTest::SetUp();
    // Class entries keep pointers to elements of these two vectors, so the vectors must not
    // reallocate while a test runs. Whoever adds more entries in a test or here has to raise the
    // reserved size with them.
    gClassTables.features.reserve(8);
    gClassTables.vehicles.reserve(4);
    // The position in the id list is the model slot. Every id of the span differs, so the id found
    // on a drawable tells which slot was chosen: 24 is slot 4.
    span_ = AddEntry({3, 2, 3, 1}, {20, 21, 22, 23, 24, 25, 26, 27}, ClassDataKind::feature, "Span");
    truck_ = AddEntry({3, 7, 4, 2}, {30, 30, 31, 32}, ClassDataKind::vehicle, "Truck");
    squad_ = AddEntry({3, 7, 1, 1}, {40, 40, 41, 42}, ClassDataKind::vehicle, "Rifles");
    fighter_ = AddEntry({2, 1, 2, 3}, {50, 51, 52, 53}, ClassDataKind::vehicle, "Fighter");
    unseen_ = AddEntry({2, 5, 1, 1}, {60, 61, 62, 63}, ClassDataKind::vehicle, "Unseen");
    owner_ = new FeatureOwner(TypeOf(gamelayer::objective));
    ASSERT_EQ(vuDatabase->SilentInsert(owner_), 1);
    // Spans are inserted into this list, so it must exist before the first call of Span.
    owner_->SetComponentList(new VuLinkedList("features"));
  }
  void TearDown() override {
    for (SimBaseClass* object : made_) {
      // The drawable may be null here, as it is for the class that has none or for a feature that
      // went to sleep.
      OTWDriver.RemoveObject(dynamic_cast<DrawableObject*>(object->Drawable()), 1);
      // The object lets go of its drawable before the deferred list changes run, so it holds no
      // pointer to something the display has finished with. Both happen before the base fixture
      // takes the objects down.
      object->SetDrawable(nullptr);
    }
    OTWDriver.RunDeferredListChanges();
    SimCoreTest::TearDown();
  }

  uint16_t AddEntry(std::initializer_list<uint8_t> key, std::initializer_list<uint16_t> ids, uint8_t kind,
                    const char* name) {
    // Taken before the entry is appended, so it is the index of the new entry, and the type
    // returned at the end is built from it.
    const int index = static_cast<int>(gClassTables.entries.size());
    ClassTableEntry& entry = gClassTables.entries.emplace_back(gamelayer::MakeEntry(index, key));
    int i = 0;
    for (const uint16_t id : ids) entry.visType[i++] = id;
    entry.dataType = kind;
    // Features get feature data; any other kind is treated as a vehicle. The name goes into that
    // data, which is where the expected labels come from.
    if (kind == ClassDataKind::feature) {
      FeatureClassData& data = gClassTables.features.emplace_back();
      std::snprintf(data.NameText, sizeof data.NameText, "%s", name);
      // A pointer into the vector, which stays valid only as long as the vector does not grow past
      // its capacity.
      entry.dataPtr = &data;
    } else {
      VehicleClassData& data = gClassTables.vehicles.emplace_back();
      std::snprintf(data.NameText, sizeof data.NameText, "%s", name);
      entry.dataPtr = &data;
    }
    return TypeOf(index);
  }
  // Makes a feature in the given slot of the owner. The neighbours flags say which sides it looks
  // at, and type 0 stands for the default span.
  SimFeatureClass* Span(int index, uint32_t neighbours = kBoth, uint16_t type = 0) {
    auto* feature = new SimFeatureClass(type != 0 ? type : span_);
    SimInitData data;
    data.objective = owner_;
    // Slots are what makes spans neighbours: slot 1 has 0 as its previous and 2 as its next.
    data.slot = index;
    data.featureValue = static_cast<int32_t>(neighbours);
    data.x = 1000.0f + 100.0f * index;
    data.y = 2000.0f;
    feature->Init(&data);
    EXPECT_EQ(vuDatabase->SilentInsert(feature), 1);
    // The database alone is not enough: the owner's component list ties the span to its objective,
    // and the component lead is taken from it too.
    owner_->GetComponentList()->Insert(feature);
    // Everything recorded here has its drawable removed in TearDown, so objects with drawables
    // should be made through Span or Mover.
    made_.push_back(feature);
    return feature;
  }
  TestMover* Mover(uint16_t type) {
    TestMover* mover = NewMover(type);
    made_.push_back(mover);
    return mover;
  }
  // Returns -1 both for an object without a drawable and for a drawable that is not a BSP model,
  // so a failed creation shows up as a wrong id instead of a crash.
  static int ModelOf(const SimBaseClass* object) {
    const auto* model = dynamic_cast<const DrawableBSP*>(object->Drawable());
    return model != nullptr ? model->GetID() : -1;
  }

  uint16_t span_ = 0, truck_ = 0, squad_ = 0, fighter_ = 0, unseen_ = 0;
  FeatureOwner* owner_ = nullptr;
  std::vector<SimBaseClass*> made_;
};

TEST_F(SimObjectDrawablesTest, ABridgeSpanTakesItsModelFromItsDestroyedNeighbours) {
  SimFeatureClass* first = Span(0);
  SimFeatureClass* middle = Span(1);
  SimFeatureClass* last = Span(2);
  // Only the previous neighbour of the middle span is destroyed, which selects slot 4 and so id
  // 24.
  first->SetStatus(3);
  CreateDrawableForObject(middle, 1.0f);
  EXPECT_EQ(ModelOf(middle), 24) << "the entry's fifth model";
  EXPECT_NE(dynamic_cast<DrawableFeature*>(middle->Drawable()), nullptr);
  last->SetStatus(3);
  // A change of a neighbour's status is taken into account when the drawable is created again.
  // With both sides destroyed the slot is 6, id 26.
  CreateDrawableForObject(middle, 1.0f);
  EXPECT_EQ(ModelOf(middle), 26);
  // The destroyed span keeps its destroyed model; its previous neighbour (index -1) is no one.
  CreateDrawableForObject(first, 1.0f);
  EXPECT_EQ(ModelOf(first), 23);
  EXPECT_STREQ(middle->Drawable()->Label(), "Span");
}

TEST_F(SimObjectDrawablesTest, TheSameModelAgainKeepsTheDrawable) {
  SimFeatureClass* span = Span(0);
  CreateDrawableForObject(span, 1.0f);
  SimDrawable* first = span->Drawable();
  ASSERT_NE(first, nullptr);
  CreateDrawableForObject(span, 1.0f);
  // Comparing pointers shows that the second call left the drawable in place rather than building
  // an equal one.
  EXPECT_EQ(span->Drawable(), first);
  span->SetStatus(2);  // damaged: the damaged model replaces it (the old one is deleted)
  CreateDrawableForObject(span, 1.0f);
  EXPECT_EQ(ModelOf(span), 22);
}

TEST_F(SimObjectDrawablesTest, ANeighbourIndexOutsideTheObjectiveCountsAsNotDestroyed) {
  // The only span of its objective looks at index -1 and +1, neither of which exists.
  SimFeatureClass* alone = Span(0);
  // The missing neighbours must count as intact, which leaves slot 0 and id 20; counting them as
  // destroyed would give slot 6 and id 26.
  CreateDrawableForObject(alone, 1.0f);
  EXPECT_EQ(ModelOf(alone), 20);
}

TEST_F(SimObjectDrawablesTest, EachKindGetsItsDrawable) {
  TestMover* truck = Mover(truck_);
  TestMover* squad = Mover(squad_);
  TestMover* fighter = Mover(fighter_);
  TestMover* unseen = Mover(unseen_);
  for (SimBaseClass* object : {static_cast<SimBaseClass*>(truck), static_cast<SimBaseClass*>(squad),
                               static_cast<SimBaseClass*>(fighter), static_cast<SimBaseClass*>(unseen)}) {
    CreateDrawableForObject(object, 2.0f);
  }
  EXPECT_NE(dynamic_cast<DrawableGroundVehicle*>(truck->Drawable()), nullptr);
  // The truck and the squad are both vehicles in the class table and differ in their keys, so this
  // makes sure that the truck did not get the infantry drawable as well.
  EXPECT_EQ(dynamic_cast<DrawableInfantry*>(truck->Drawable()), nullptr);
  EXPECT_NE(dynamic_cast<DrawableInfantry*>(squad->Drawable()), nullptr);
  EXPECT_NE(dynamic_cast<DrawableShadowed*>(fighter->Drawable()), nullptr);
  EXPECT_EQ(ModelOf(fighter), 50);
  // No drawable is a valid result for this class, so callers have to expect null after the call.
  EXPECT_EQ(unseen->Drawable(), nullptr);
  EXPECT_STREQ(truck->Drawable()->Label(), "Truck");
  EXPECT_STREQ(fighter->Drawable()->Label(), "Fighter");
  // The second argument of CreateDrawableForObject ends up as the scale of the drawable.
  EXPECT_FLOAT_EQ(dynamic_cast<DrawableObject*>(fighter->Drawable())->Scale(), 2.0f);
}

// Tests of the drawable that gathers the features of one objective, a bridge or a group. They
// change the global object detail and fog state, so both are saved here and put back.
class FeatureContainerTest : public SimObjectDrawablesTest {
 protected:
  void SetUp() override {
    SimObjectDrawablesTest::SetUp();
    detail_ = gPlayerOptions.ObjectDetail;
    fog_ = g_nFogRenderState;
  }
  void TearDown() override {
    gPlayerOptions.ObjectDetail = detail_;
    g_nFogRenderState = fog_;
    SimObjectDrawablesTest::TearDown();
  }
  uint16_t Flagged(const char* name, uint16_t flags) {
    const uint16_t type = AddEntry({3, 2, 3, 1}, {70, 71, 72, 73, 74, 75, 76, 77}, ClassDataKind::feature, name);
    // AddEntry has just appended the feature data, so back() is the data of this entry. The flags
    // have to be set before a drawable is created from the type.
    gClassTables.features.back().Flags = flags;
    return type;
  }
  static int CountOf(DrawableList& list) {
    int n = 0;
    for (DrawableObject* o = list.Head(); o != nullptr; o = o->Next()) ++n;
    return n;
  }
  // Looks the container up anew through the current lead feature each time, so a test sees when it
  // is gone or has been replaced.
  DrawableObject* Container() {
    auto* lead = dynamic_cast<SimFeatureClass*>(owner_->GetComponentLead());
    return simdrawables::FeatureContainer(lead);
  }
  float detail_ = 0.0f;
  int fog_ = 0;
};

TEST_F(FeatureContainerTest, BridgeSpansBecomeSegmentsOfTheLeadsBridge) {
  const uint16_t deck = Flagged("Deck span", 0x200 | 0x8000);
  SimFeatureClass* first = Span(0, kBoth, deck);
  SimFeatureClass* second = Span(1, kBoth, deck);
  CreateDrawableForObject(first, 1.0f);
  CreateDrawableForObject(second, 1.0f);
  auto* bridge = dynamic_cast<DrawableBridge*>(Container());
  ASSERT_NE(bridge, nullptr);
  EXPECT_EQ(CountOf(bridge->SegmentList()), 2);
  auto* segment = dynamic_cast<DrawableBridgeSegment*>(first->Drawable());
  ASSERT_NE(segment, nullptr);
  // Being a segment is not enough; it must also be linked into the list of this very bridge.
  EXPECT_EQ(segment->ParentList(), &bridge->SegmentList());
  ASSERT_NE(segment->SecondModel(), nullptr) << "an intact deck segment has its second model";
  // The entry's ids start at 70, so the segment itself shows slot 0 and its second model is slot
  // 1.
  EXPECT_EQ(segment->SecondModel()->GetID(), 71);
  // The destroyed span's segment replaces the old one in the bridge, without a second model; the
  // intact span beside it shows the model of a destroyed previous neighbour.
  first->SetStatus(3);
  // The second span is created again as well because its model depends on the first: with its
  // previous neighbour destroyed it moves to slot 4, id 74, while the first takes slot 3, id 73.
  CreateDrawableForObject(first, 1.0f);
  CreateDrawableForObject(second, 1.0f);
  auto* wreck = dynamic_cast<DrawableBridgeSegment*>(first->Drawable());
  ASSERT_NE(wreck, nullptr);
  EXPECT_EQ(wreck->GetID(), 73);
  EXPECT_EQ(wreck->SecondModel(), nullptr);
  EXPECT_EQ(ModelOf(second), 74);
  // Still two: the new segments took the places of the old ones. A segment left behind would make
  // it three or four.
  EXPECT_EQ(CountOf(bridge->SegmentList()), 2);
  EXPECT_EQ(Container(), bridge) << "one bridge for the objective";
}

TEST_F(FeatureContainerTest, ALeadLettingGoOfItsBridgeTakesItOutOfTheScene) {
  const SimFeatureHooks saved = CurrentSimFeatureHooks();
  // A copy of the current hooks with one replaced, so the others go on working. The saved set is
  // put back at the end of the test.
  SimFeatureHooks hooks = saved;
  hooks.removeDrawable = &simdrawables::RemoveFeatureContainer;
  SetSimFeatureHooks(hooks);
  const uint16_t deck = Flagged("Deck span", 0x200);
  SimFeatureClass* first = Span(0, 0, deck);
  // Made last, and the newest component leads, so this span carries the bridge although its slot
  // is 1.
  SimFeatureClass* lead = Span(1, 0, deck);
  CreateDrawableForObject(first, 1.0f);
  CreateDrawableForObject(lead, 1.0f);
  ASSERT_NE(Container(), nullptr);
  lead->SetSecondDrawable(nullptr);  // as its sleep does
  // The removal from the scene is deferred, so the results are checked only after the pending
  // changes have run.
  OTWDriver.RunDeferredListChanges();
  EXPECT_EQ(Container(), nullptr);
  // The other span's segment is no longer in a deleted bridge's list.
  EXPECT_FALSE(dynamic_cast<DrawableObject*>(first->Drawable())->InDisplayList());
  SetSimFeatureHooks(saved);
}

TEST_F(FeatureContainerTest, GroupMembersGoFlatOrStandingByTheirOwnFlagsAndTheirDetail) {
  const uint16_t pad = Flagged("Pad", 0x100);
  const uint16_t hut = Flagged("Hut", 0);
  gPlayerOptions.ObjectDetail = 2.0f;
  SimFeatureClass* near = Span(0, 0, hut);
  SimFeatureClass* far = Span(1, 0, hut);
  // A threshold of 3 against the detail of 2 set above keeps this hut out of the scene, while the
  // other hut is shown.
  far->SetDetailThreshold(3);
  SimFeatureClass* lead = Span(2, 0, pad);  // the newest component leads
  ASSERT_EQ(owner_->GetComponentLead(), lead);
  for (SimFeatureClass* f : {lead, near, far}) CreateDrawableForObject(f, 1.0f);
  auto* group = dynamic_cast<DrawableFeatureGroup*>(Container());
  ASSERT_NE(group, nullptr);
  // The null test turns a missing drawable into a failed comparison instead of a crash. The pad
  // goes into the flat list and the hut below into the member list, although both are in one
  // group.
  EXPECT_EQ(lead->Drawable() != nullptr ? dynamic_cast<DrawableObject*>(lead->Drawable())->ParentList() : nullptr,
            &group->FlatList());
  EXPECT_EQ(dynamic_cast<DrawableObject*>(near->Drawable())->ParentList(), &group->MemberList());
  EXPECT_FALSE(dynamic_cast<DrawableObject*>(far->Drawable())->InDisplayList()) << "above the detail: kept out";
  // Out of the display list but still held: the container keeps track of a feature hidden by the
  // detail instead of losing it.
  EXPECT_TRUE(simdrawables::HeldByContainer(far));
}

TEST_F(FeatureContainerTest, MarkedFeaturesAreDrawnAgainInTheFogPass) {
  const uint16_t marked = Flagged("Lit tower", 0x20);
  SimFeatureClass* tower = Span(0, 0, marked);
  SimFeatureClass* plain = Span(1, 0);
  // The extra draw needs both sides to match: the tower has flag 0x20 and the fog state has the
  // same bit. The plain span lacks the flag and is drawn once.
  g_nFogRenderState = 0x20;
  CreateDrawableForObject(tower, 1.0f);
  CreateDrawableForObject(plain, 1.0f);
  EXPECT_TRUE(dynamic_cast<DrawableObject*>(tower->Drawable())->extraDraw);
  EXPECT_FALSE(dynamic_cast<DrawableObject*>(plain->Drawable())->extraDraw);
  // The status changes along with the fog state because the same model would keep the old
  // drawable, and with it the old extraDraw. Damaged means slot 2, so a new drawable is made and
  // reads the new state.
  tower->SetStatus(2);
  g_nFogRenderState = 0x40;
  CreateDrawableForObject(tower, 1.0f);
  EXPECT_FALSE(dynamic_cast<DrawableObject*>(tower->Drawable())->extraDraw);
}

// The detail levels between the old and the new one decide which features enter or leave the
// scene; the features stay the sim's.
class ObjectDetailTest : public SimObjectDrawablesTest {
 protected:
  void SetUp() override {
    SimObjectDrawablesTest::SetUp();
    // The terrain map is loaded before the viewpoint is set up, and TearDown goes the other way
    // round, deleting the viewpoint before it cleans up the map.
    ASSERT_EQ(TheMap.Setup((std::string(CALIX_SAMPLE_DATA) + "/terrdata/korea/terrain").c_str()), 5);
    auto* view = new RViewPoint;
    view->Setup(8 * 3279.98f, 0, 4, 0.0f, false);
    view->Update(1000.0, 1000.0, -5000.0);
    OTWDriver.viewpoint = view;
    detail_ = gPlayerOptions.ObjectDetail;
    simThread_ = gSimThreadRecord.id.load();
    // The test's own thread takes the place of the sim thread for as long as the test runs;
    // TearDown restores the recorded id.
    gSimThreadRecord.id = platform::CurrentThreadId();  // this test is the SimLoop
  }
  void TearDown() override {
    // The features leave the sim's list before the base class removes their drawables and takes
    // the objects down.
    for (SimBaseClass* object : made_) SimDriver.RemoveFeature(object);
    SimObjectDrawablesTest::TearDown();
    // Comes after the base TearDown, which still works with the display driver and its deferred
    // changes.
    OTWDriver.DeleteViewpoint();
    TheMap.Cleanup();
    gPlayerOptions.ObjectDetail = detail_;
    gSimThreadRecord.id = simThread_;
  }
  float detail_ = 0.0f;
  platform::ThreadId simThread_ = 0;
};

TEST_F(ObjectDetailTest, RaisingTheDetailFromTwoToFourAddsThresholdsThreeAndFour) {
  OTWDriver.SetObjectDetail(2);
  std::vector<SimFeatureClass*> spans;
  for (int threshold = 0; threshold <= 5; ++threshold) {
    SimFeatureClass* span = Span(threshold, 0);
    span->SetDetailThreshold(static_cast<uint8_t>(threshold));
    // Puts the span into the sim's feature list by hand, where Wake would put it in normal
    // running.
    SimDriver.AddFeature(span);
    CreateDrawableForObject(span, 1.0f);
    spans.push_back(span);
  }
  // One digit for each span, 1 if it is in the scene. Span number and threshold are the same, so
  // the position in the string is the threshold.
  auto shown = [&] {
    std::string out;
    for (SimFeatureClass* span : spans) out += dynamic_cast<DrawableObject*>(span->Drawable())->InDisplayList() ? '1' : '0';
    return out;
  };
  // A feature is shown when its threshold is not above the detail: at detail 2 that is 0, 1 and 2.
  EXPECT_EQ(shown(), "111000");
  OTWDriver.SetObjectDetail(4);
  EXPECT_EQ(shown(), "111110");
  EXPECT_FLOAT_EQ(gPlayerOptions.ObjectDetail, 4.0f);
  // Going down several levels at once must take out all those between: thresholds 2, 3 and 4 leave
  // together.
  OTWDriver.SetObjectDetail(1);
  EXPECT_EQ(shown(), "110000");
  // Threshold 5 was above the detail all along, yet the span is still in the sim's list: the
  // detail decides about drawing, not about existence.
  EXPECT_EQ(SimDriver.SimDfeature->Find(spans[5]->Id()), spans[5]);
}

}  // namespace
}  // namespace simtest

namespace simtest {
namespace {

// A feature woken through the display's own hooks gets its drawable, joins the sim's feature list
// and is shown or hidden by the object detail from then on.
TEST_F(ObjectDetailTest, AWokenFeatureIsDrawnAndFollowsTheDetail) {
  const SimHooks saved = CurrentSimHooks();
  SimHooks hooks = saved;
  // Adds the display's functions to a copy of the current hooks. They must be in place before
  // Wake, which gets the drawable through them.
  AddOTWDriverSimHooks(hooks);
  SetSimHooks(hooks);
  OTWDriver.SetObjectDetail(2);
  SimFeatureClass* span = Span(0, 0);
  span->SetDetailThreshold(3);
  span->Wake();
  auto* drawable = dynamic_cast<DrawableFeature*>(span->Drawable());
  ASSERT_NE(drawable, nullptr);
  EXPECT_EQ(SimDriver.SimDfeature->Find(span->Id()), span);
  // The drawable exists although it is not in the scene, so raising the detail to 3 only has to
  // put it in.
  EXPECT_FALSE(drawable->InDisplayList()) << "threshold 3 above detail 2";
  OTWDriver.SetObjectDetail(3);
  EXPECT_TRUE(drawable->InDisplayList());
  span->Sleep();
  EXPECT_EQ(span->Drawable(), nullptr);
  // Carries out the display changes that Sleep may have left pending while the display's hooks are
  // still installed.
  OTWDriver.RunDeferredListChanges();
  SetSimHooks(saved);
}

}  // namespace
}  // namespace simtest
