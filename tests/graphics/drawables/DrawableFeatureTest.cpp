// Features, feature groups and bridges: the footprint and its edges, the deck height, adopting
// and handing back the objects of the display list (also when the container moves or dies), the
// range-merged drawing of members and adopted objects, and the 2 s ground re-sample.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "DrawableScene.h"
#include "graphics/drawables/DrawableBridge.h"
#include "graphics/drawables/DrawableBridgeSegment.h"
#include "graphics/drawables/DrawableFeature.h"
#include "graphics/drawables/DrawableFeatureGroup.h"
#include "graphics/drawables/DrawableGroundVehicle.h"

namespace {

// A drawable of a given place and radius that notes when it is drawn.
class Marker : public DrawableObject {
 public:
  // A null drawn list is allowed: tests that look only at list membership pass one and nothing is
  // recorded. A given list is borrowed, not owned, so it has to outlive the marker.
  Marker(std::string name, float x, float y, float r, std::vector<std::string>* drawn)
      : DrawableObject(1.0f), name_(std::move(name)), drawn_(drawn) {
    SetPosition(x, y, 0.0);
    radius = r;
  }
  void Draw(RenderOTW*, int) override {
    if (drawn_ != nullptr) drawn_->push_back(name_);
  }
  // Forwards to the other overload, so a container may call either one and the name is still noted
  // once.
  void Draw(RenderOTW*) override { Draw(nullptr, 0); }

 private:
  std::string name_;
  std::vector<std::string>* drawn_;
};

// The names of a list's objects, head first.
std::vector<const DrawableObject*> Objects(const DrawableList& list) {
  std::vector<const DrawableObject*> out;
  // The result holds pointers in list order, so comparing it with an expected vector checks both
  // the identity and the order of the objects.
  for (const DrawableObject* o = list.Head(); o != nullptr; o = o->Next()) out.push_back(o);
  return out;
}

class DrawableFeatureTest : public DrawableScene {
 protected:
  // Ranges from the viewer, then the sort: the group's callbacks adopt what stands inside it.
  static void Refresh(DrawableList& list, const Tpoint& viewer) {
    // The metrics come first because the sort compares the ranges they leave behind. The order
    // also matters to the tests: adoption and handing back are looked at after both steps have
    // run.
    list.UpdateMetricsLayered(0, &viewer, nullptr);
    list.SortByRange();
  }
};

TEST_F(DrawableFeatureTest, AGroupsFootprintGrowsByItsFlatMembersAndItsInsideIsStrict) {
  DrawableFeatureGroup group(1.0f);
  Marker a("a", 0, 0, 3, nullptr), b("b", 10, 0, 3, nullptr), other("other", 100, 100, 1, nullptr);
  group.InsertFlatObject(&a);
  group.InsertFlatObject(&b);
  // In x, a covers -3 to 3 and b covers 7 to 13, so together -3 to 13 with the centre at 5 and a
  // half-width of 8. In y both cover -3 to 3, a half-width of 3. The squared radius is the corner
  // distance, 8 * 8 + 3 * 3 = 73.
  EXPECT_FLOAT_EQ(group.Footprint().minX, -3.0f);
  EXPECT_FLOAT_EQ(group.Footprint().maxX, 13.0f);
  EXPECT_FLOAT_EQ(group.X(), 5.0f);
  EXPECT_FLOAT_EQ(group.Y(), 0.0f);
  EXPECT_FLOAT_EQ(group.AreaRadiusSquared(), 64.0f + 9.0f);
  EXPECT_FLOAT_EQ(group.Radius(), std::sqrt(73.0f));
  // A member added with InsertObject is drawn with the group but does not widen it: at (100, 100)
  // it would otherwise have pushed the squared radius far above 73.
  group.InsertObject(&other);  // the footprint stays
  EXPECT_FLOAT_EQ(group.AreaRadiusSquared(), 73.0f);

  // Distance squared minus the radius (unsquared) against 73: equal is outside.
  Marker edge("edge", 5 + 8, 3, 0, nullptr), within("within", 5 + 8, 3, 0.5f, nullptr);
  edge.radius = 0.0f;
  ASSERT_FLOAT_EQ(8.0f * 8.0f + 3.0f * 3.0f, 73.0f);
  // Both markers stand 8 and 3 ft from the centre (5, 0). For edge the test value is 73 - 0 = 73,
  // which is not below 73; for within it is 73 - 0.5 = 72.5, which is.
  EXPECT_FALSE(group.IsInside(&edge));
  EXPECT_TRUE(group.IsInside(&within));
}

// Without a flat member there is no footprint to take a centre from. The first InsertObject then
// gives x and y, the second leaves them alone, and z stays 0.
TEST_F(DrawableFeatureTest, AGroupOfOnlyNonFlatMembersStandsWhereItsFirstMemberDoes) {
  DrawableFeatureGroup group(1.0f);
  Marker a("a", 400, 700, 3, nullptr), b("b", 900, 100, 3, nullptr);
  group.InsertObject(&a);
  group.InsertObject(&b);
  EXPECT_FLOAT_EQ(group.X(), 400.0f);
  EXPECT_FLOAT_EQ(group.Y(), 700.0f);
  EXPECT_FLOAT_EQ(group.Z(), 0.0f);
}

TEST_F(DrawableFeatureTest, AGroupAdoptsObjectsInsideItAndHandsThemBackWhenTheyLeave) {
  DrawableList list;
  DrawableFeatureGroup group(1.0f);
  Marker flat("flat", 0, 0, 50, nullptr), tank("tank", 10, 10, 5, nullptr), far("far", 5000, 0, 5, nullptr);
  // A flat member of radius 50 at the origin gives half-widths of 50 and so a squared radius of
  // 5000. The tank's value is 200 - 5 = 195, well inside; the one for far is about 25,000,000.
  group.InsertFlatObject(&flat);
  list.InsertObject(&group);
  list.InsertObject(&tank);
  list.InsertObject(&far);
  const Tpoint viewer{-2000, 0, -100};
  Refresh(list, viewer);
  EXPECT_EQ(tank.ParentList(), &group.AdoptedList());
  EXPECT_EQ(far.ParentList(), &list);

  // The squared distance is now 360,000 against 5000. The tank is still in the adopted list when
  // it is moved, and the next Refresh is what gives it back to the display list.
  tank.SetPosition(600.0, 0.0, 0.0);  // out of the footprint
  Refresh(list, viewer);
  EXPECT_EQ(tank.ParentList(), &list);
  EXPECT_TRUE(group.AdoptedList().Head() == nullptr);
}

TEST_F(DrawableFeatureTest, MovingAGroupToAnotherListHandsItsAdoptedObjectsBackFirst) {
  DrawableList first, second;
  DrawableFeatureGroup group(1.0f);
  Marker flat("flat", 0, 0, 50, nullptr), tank("tank", 10, 10, 5, nullptr);
  group.InsertFlatObject(&flat);
  first.InsertObject(&group);
  first.InsertObject(&tank);
  Refresh(first, Tpoint{-2000, 0, -100});
  ASSERT_EQ(tank.ParentList(), &group.AdoptedList());
  // The group leaves while it still holds the tank. The tank has to end up in the list it was
  // adopted from, not travel along into the second one, where nobody inserted it.
  first.RemoveObject(&group);
  second.InsertObject(&group);
  EXPECT_EQ(tank.ParentList(), &first);
  EXPECT_EQ(group.ParentList(), &second);
  // The callbacks went with the group: sorting the old list adopts nothing.
  Refresh(first, Tpoint{-2000, 0, -100});
  // The tank still stands inside the group's footprint, so a callback left behind in the first
  // list would have adopted it again during this Refresh.
  EXPECT_EQ(tank.ParentList(), &first);
}

TEST_F(DrawableFeatureTest, ADestroyedGroupOrBridgeHandsItsObjectsBackToTheDisplayList) {
  DrawableList list;
  Marker flat("flat", 0, 0, 50, nullptr), tank("tank", 10, 10, 5, nullptr);
  {
    // The inner block ends the group's life while the list, the flat member and the tank live on,
    // so the checks after it see what the destructor did.
    DrawableFeatureGroup group(1.0f);
    group.InsertFlatObject(&flat);
    list.InsertObject(&group);
    list.InsertObject(&tank);
    Refresh(list, Tpoint{-2000, 0, -100});
    ASSERT_EQ(tank.ParentList(), &group.AdoptedList());
  }
  EXPECT_EQ(tank.ParentList(), &list);
  // The tank is the sole object left, so the group has also taken itself out of the list. Its flat
  // member was never in the display list and ends up in none.
  EXPECT_EQ(Objects(list), (std::vector<const DrawableObject*>{&tank}));
  EXPECT_EQ(flat.ParentList(), nullptr);

  // The truck is declared outside the block because it must outlive the bridge that takes it.
  DrawableGroundVehicle truck(sample::kVehicle, Tpoint{0, 0, 0}, 0.0f, 1.0f);
  {
    DrawableBridge bridge(1.0f);
    // Locals die in reverse order, so this span goes before the bridge does, and the bridge's
    // destructor runs when its segment no longer exists.
    DrawableBridgeSegment span(sample::kDeck, sample::kDeck + 1, Tpoint{0, 0, 0}, 0.0f, 10.0f, 0.0f, 1.0f);
    bridge.AddSegment(&span);
    list.InsertObject(&bridge);
    list.InsertObject(&truck);
    Refresh(list, Tpoint{-2000, 0, -100});
    ASSERT_EQ(truck.ParentList(), &bridge.VehicleList());
    ASSERT_EQ(truck.Bridge(), &bridge);
  }
  EXPECT_EQ(truck.ParentList(), &list);
  // The truck keeps a pointer to the bridge that carries it. It must be cleared here, or the next
  // use would follow it to a destroyed object.
  EXPECT_EQ(truck.Bridge(), nullptr);
  // The truck and the markers are declared after the list and die before it. Emptying the list
  // first keeps it from holding pointers to dead objects.
  list.RemoveAll();
}

TEST_F(DrawableFeatureTest, MembersAndAdoptedObjectsAreDrawnMergedByRangeAfterTheFlatOnes) {
  std::vector<std::string> drawn;
  DrawableList list;
  DrawableFeatureGroup group(1.0f);
  // The radius of 400 makes the footprint large enough for a1 and a2, 150 ft either side of the
  // centre, to be adopted.
  Marker flat("flat", 0, 0, 400, &drawn);
  Marker m1("m1", -300, 0, 1, &drawn), m2("m2", 0, 0, 1, &drawn), m3("m3", 300, 0, 1, &drawn);
  Marker a1("a1", -150, 0, 1, &drawn), a2("a2", 150, 0, 1, &drawn);
  group.InsertFlatObject(&flat);
  // m1 to m3 are the group's own members, whereas a1 and a2 go into the display list and reach the
  // group by adoption. Drawing has to merge these two separate lists.
  for (Marker* m : {&m1, &m2, &m3}) group.InsertObject(m);
  list.InsertObject(&group);
  list.InsertObject(&a1);
  list.InsertObject(&a2);
  Refresh(list, Tpoint{-2000, 0, -100});
  ASSERT_EQ(a1.ParentList(), &group.AdoptedList());
  ASSERT_EQ(a2.ParentList(), &group.AdoptedList());
  group.Draw(nullptr, 0);
  // From the viewer at x = -2000 the ranges are m3 2300, a2 2150, m2 2000, a1 1850 and m1 1700, so
  // the merge runs from far to near. The flat member comes first although its own range is 2000,
  // in the middle of the others.
  EXPECT_EQ(drawn, (std::vector<std::string>{"flat", "m3", "a2", "m2", "a1", "m1"}));
  drawn.clear();
  // The overload without a level must give the same order. The record was cleared before, as the
  // markers keep appending to it.
  group.Draw(nullptr);
  EXPECT_EQ(drawn, (std::vector<std::string>{"flat", "m3", "a2", "m2", "a1", "m1"}));
  list.RemoveAll();
}

TEST_F(DrawableFeatureTest, TheBridgeFootprintIsInclusiveAndItsDeckRisesAlongTheHeading) {
  DrawableBridge bridge(1.0f);
  // A rise of 1 ft for each 14 ft along the heading, which keeps the expected heights below easy
  // to work out.
  const float slope = std::atan(1.0f / 14.0f);
  DrawableBridgeSegment span(sample::kDeck, sample::kDeck + 1, Tpoint{1000, 2000, -50}, 0.0f, 10.0f, slope, 1.0f);
  bridge.AddSegment(&span);
  const float r = span.Radius();
  // The points measured below lie up to 14 ft from a segment's centre, so a radius above 50 keeps
  // them on the deck.
  ASSERT_GT(r, 50.0f);
  Marker edge("edge", 1000 + r, 2000 - r, 1, nullptr), beyond("beyond", 1000 + r + 0.5f, 2000, 1, nullptr);
  // This is the corner of the square, about 1.41 r from the centre, and it still counts. The
  // footprint is therefore a box with its border included, unlike the group's strict circle.
  EXPECT_TRUE(bridge.IsOnBridge(&edge));
  // The marker's own radius of 1 would reach back over the border from 0.5 ft beyond it. The
  // answer is still no, so the position alone decides.
  EXPECT_FALSE(bridge.IsOnBridge(&beyond));
  EXPECT_FLOAT_EQ(bridge.X(), 1000.0f);

  // 5 ft along the heading: 10 + 5/14 ft above the segment.
  Tpoint point{1005, 2000, 0};
  Tpoint normal{};
  // GetHeight reads x and y of the point and overwrites its z; a return of 1 means that the point
  // lies on this segment.
  ASSERT_EQ(span.GetHeight(&point, &normal), 1);
  EXPECT_NEAR(point.z, -50.0f - (10.0f + 5.0f / 14.0f), 1e-4f);
  // The normal is not of unit length: z is fixed at -1, up, and x carries the slope, 1/14.
  EXPECT_NEAR(normal.x, -1.0f / 14.0f, 1e-6f);
  EXPECT_FLOAT_EQ(normal.z, -1.0f);
  EXPECT_NEAR(bridge.GetBridgeHeight(1005, 2000, nullptr), -60.357143f, 1e-4f);

  // A heading to the east: the deck rises eastwards.
  DrawableBridgeSegment east(sample::kDeck, 0, Tpoint{0, 0, 0}, 3.14159265f / 2.0f, 10.0f, slope, 1.0f);
  // A second id of 0 means that the segment has no second model.
  EXPECT_EQ(east.SecondModel(), nullptr);
  // At this heading, forward is +y. 14 ft along it raise the deck by 1 ft, so the height is 10 + 1
  // = 11 ft, or z = -11. The normal may be null when the caller does not need it.
  point = Tpoint{0, 14, 0};
  ASSERT_EQ(east.GetHeight(&point, nullptr), 1);
  EXPECT_NEAR(point.z, -11.0f, 1e-4f);

  // Beyond every segment: the bridge's z and the flat normal.
  normal = Tpoint{};
  // The normal was zeroed just before, so the -1 found in z below must have been written by this
  // call.
  EXPECT_FLOAT_EQ(bridge.GetBridgeHeight(5000, 5000, &normal), bridge.Z());
  EXPECT_FLOAT_EQ(normal.x, 0.0f);
  EXPECT_FLOAT_EQ(normal.y, 0.0f);
  EXPECT_FLOAT_EQ(normal.z, -1.0f);
  point = Tpoint{1000 + r + 1, 2000, 0};
  // One foot past the border the segment answers 0, which tells the caller that it has no height
  // for this point.
  EXPECT_EQ(span.GetHeight(&point, nullptr), 0);
}

TEST_F(DrawableFeatureTest, ASegmentOwnsItsSecondModelAndMovesItWithItsZ) {
  DrawableBridgeSegment span(sample::kDeck, sample::kDeck + 1, Tpoint{10, 20, -5}, 0.5f, 10.0f, 0.0f, 1.0f);
  ASSERT_NE(span.SecondModel(), nullptr);
  EXPECT_EQ(span.SecondModel()->GetID(), sample::kDeck + 1);
  EXPECT_FLOAT_EQ(span.SecondModel()->X(), 10.0f);
  // The heading of 0.5 makes this element non-zero, so the comparison would notice a second model
  // left unrotated.
  EXPECT_FLOAT_EQ(span.SecondModel()->orientation(0, 1), span.orientation(0, 1));
  // Both models make up one span, so a change of height has to reach the second one too, including
  // its double-precision position.
  span.SetZ(-80.0f);
  EXPECT_FLOAT_EQ(span.Z(), -80.0f);
  EXPECT_DOUBLE_EQ(span.SecondModel()->positionZ, -80.0);
  EXPECT_EQ(span.GetType(), DrawableObject::kBridgeSegment);
}

TEST_F(DrawableFeatureTest, TheBridgeTakesGroundVehiclesOnItsDeckAndGivesThemBack) {
  DrawableList list;
  DrawableBridge bridge(1.0f);
  DrawableBridgeSegment span(sample::kDeck, sample::kDeck + 1, Tpoint{0, 0, 0}, 0.0f, 10.0f, 0.0f, 1.0f);
  bridge.AddSegment(&span);
  DrawableGroundVehicle on(sample::kVehicle, Tpoint{20, 0, 0}, 0.0f, 1.0f);
  DrawableGroundVehicle off(sample::kVehicle, Tpoint{900, 0, 0}, 0.0f, 1.0f);
  // The plane stands 10 ft from the centre, nearer than the vehicle that is taken, so its type and
  // not its place keeps it in the display list.
  Marker plane("plane", 10, 0, 1, nullptr);  // not a ground vehicle
  for (DrawableObject* o : std::initializer_list<DrawableObject*>{&bridge, &on, &off, &plane}) list.InsertObject(o);
  Refresh(list, Tpoint{-3000, 0, -100});
  EXPECT_EQ(on.ParentList(), &bridge.VehicleList());
  EXPECT_EQ(on.Bridge(), &bridge);
  // With -1 as the last level the next draw samples afresh, which lets the vehicle take the height
  // of the deck in place of the ground's.
  EXPECT_EQ(on.lastTerrainLevel, -1);
  EXPECT_EQ(off.ParentList(), &list);
  EXPECT_EQ(plane.ParentList(), &list);

  // 700 ft is far off the span. The vehicle still belongs to the bridge until the next Refresh
  // finds it outside.
  on.SetPosition(Tpoint{700, 0, 0}, 0.0f);
  Refresh(list, Tpoint{-3000, 0, -100});
  EXPECT_EQ(on.ParentList(), &list);
  EXPECT_EQ(on.Bridge(), nullptr);
  list.RemoveAll();
}

TEST_F(DrawableFeatureTest, ReplaceInParentListPutsTheNewDrawableWhereTheOldOneWas) {
  DrawableList list;
  Marker old("old", 0, 0, 1, nullptr), replacement("new", 0, 0, 1, nullptr);
  list.InsertObject(&old);
  ReplaceInParentList(&old, &replacement);
  EXPECT_EQ(Objects(list), (std::vector<const DrawableObject*>{&replacement}));
  EXPECT_EQ(old.ParentList(), nullptr);
  // A null replacement simply takes the old drawable out, which here leaves the list empty.
  ReplaceInParentList(&replacement, nullptr);
  EXPECT_TRUE(list.Head() == nullptr);
}

TEST_F(DrawableFeatureTest, AFeatureStandsOnTheTerrainAndResamplesEvery2SecondsOnNearLevels) {
  Place();
  const double x = kX + 2000.0, y = kY + 500.0;
  DrawableFeature hangar(sample::kBuilding, Tpoint{static_cast<float>(x), static_cast<float>(y), 0}, 0.7f, 1.0f);
  EXPECT_EQ(hangar.GetType(), DrawableObject::kFeature);
  EXPECT_NEAR(hangar.orientation(0, 1), -std::sin(0.7f), 1e-6f);
  const float ground = GroundAt(x, y);
  // The hangar was built with z = 0, so a ground height of 0 could not show whether the first
  // frame sampled at all.
  ASSERT_NE(ground, 0.0f);
  const double eye[3] = {kX, kY, -1800.0}, ahead[3] = {x, y, ground};
  view_.InsertObject(&hangar);
  // Set before the frame, as the sample notes the game time and the next 2 s are counted from
  // there.
  vuxGameTime.store(1000);
  Frame(eye, ahead);
  EXPECT_FLOAT_EQ(hangar.Z(), ground);
  EXPECT_GE(hangar.LastTerrainLevel(), 0);

  // Moved by hand: the level is the same and the time not up, so the z stays.
  hangar.SetPosition(x, y, -5000.0);
  const int level = hangar.LastTerrainLevel();
  hangar.Draw(&renderer_, level);
  EXPECT_FLOAT_EQ(hangar.Z(), -5000.0f);
  // 2001 ms after the first sample, just over the limit. The time counts on levels 0 and 1; on a
  // higher level the same draw leaves the z at -5000.
  vuxGameTime.store(1000 + 2001);
  hangar.Draw(&renderer_, level);
  EXPECT_FLOAT_EQ(hangar.Z(), level <= 1 ? ground : -5000.0f);
  hangar.SetPosition(x, y, -5000.0);
  // The clock has not moved since the last draw, so on the near levels the change of level alone
  // explains the new sample.
  hangar.Draw(&renderer_, level + 1);  // another level: sampled whatever the time
  EXPECT_FLOAT_EQ(hangar.Z(), ground);
  // The view belongs to the fixture and outlives the hangar, a local, so it must let go of it
  // before the test returns.
  view_.RemoveObject(&hangar);
}

}  // namespace
