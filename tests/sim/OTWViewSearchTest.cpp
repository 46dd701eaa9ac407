// The view-object searches: by range from the player or the tower, by list order and backward,
// the step through the sim's objects, and the log lines of the view category.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <vector>

#include "ExternalTool.h"
#include "LogCapture.h"
#include "TempFolder.h"
#include "OTWViewTestSupport.h"
#include "sim/core/base/SimTarget.h"
#include "sim/core/objects/SimDriver.h"
#include "platform/Rand.h"
#include "sim/weapons/SimWeapon.h"
#include "vu/core/VuHashTable.h"
#include "vu/core/VuIterator.h"

namespace viewtest {
namespace {

using simtest::Kind;
using simtest::KindVehicle;

// Places objects at known ranges and checks which one FindNextViewObject picks for a start object,
// a current object and a search kind. At and Weapon wake their objects into SimDriver's list,
// which the searches walk; InListOrder reads the same list, so expectations do not depend on
// creation order. The driver keeps state between calls, such as trackObject, padlockStep,
// cycleByPackage and the static pendingViewId, so tests set it before a search and check it
// afterwards. The last test covers StepViewObject, which walks the list without a search kind.
constexpr double kFeetPerNm = 6076.1;

// A bomb-class weapon; its flags say whether it is a released chaff cartridge or flare.
class TestBomb : public SimWeapon {
 public:
  // Built on the missile type; the IsBomb override is what makes it count as a bomb.
  TestBomb() : SimWeapon(simtest::TypeOf(simtest::missileWeapon)) {}
  bool IsBomb() const override { return true; }
  // The tests use 4 for chaff and 16 for a flare; the fixture's bombFlagsOf hook hands the value
  // to the driver.
  int bombFlags = 0;
};

class ViewSearchTest : public ViewTest {
 protected:
  void SetUp() override {
    ViewTest::SetUp();
    // With the player at the origin, an object's x or y alone is its range.
    player->SetPosition(0.0, 0.0, -10000.0);
    SimDriver.WakeObject(player);
    OTWDriver.cycleByPackage = 0;
    OTWDriver.padlockStep = 0;
    // The hook is static and outlasts the test, so TearDown clears it. Objects that are not a
    // TestBomb report no flags.
    OTWDriverClass::bombFlagsOf = [](const VuEntity* e) {
      const auto* bomb = dynamic_cast<const TestBomb*>(e);
      return bomb != nullptr ? bomb->bombFlags : 0;
    };
  }
  void TearDown() override {
    // Comes before the base teardown, because weapons_ holds plain pointers to objects the test
    // world manages.
    for (SimWeapon* w : weapons_) w->ClearTarget();  // the entries hold their targets
    OTWDriverClass::bombFlagsOf = nullptr;
    ViewTest::TearDown();
  }
  KindVehicle* At(Kind kind, double x, double y = 0.0) {
    KindVehicle* v = NewVehicle(kind, 1);
    v->SetPosition(x, y, -10000.0);
    SimDriver.WakeObject(v);
    return v;
  }
  // Inserts the weapon in the database, ties it to its launcher and wakes it. A null target leaves
  // it without a target entry, as the chaff and flare cases need.
  SimWeapon* Weapon(SimWeapon* w, SimBaseClass* launcher, VuEntity* target) {
    EXPECT_EQ(vuDatabase->SilentInsert(w), 1);
    w->SetPosition(100.0, 0.0, -10000.0);
    w->SetParent(launcher);
    if (target != nullptr) w->SetTarget(new SimTargetEntry(target));
    SimDriver.WakeObject(w);
    weapons_.push_back(w);
    return w;
  }
  std::vector<SimWeapon*> weapons_;
  // The sim's object list in its own order, only the given objects.
  static std::vector<VuEntity*> InListOrder(const std::vector<VuEntity*>& objects) {
    // Objects that are not in the sim's list drop out of the result, so callers check its size
    // before relying on it.
    std::vector<VuEntity*> out;
    VuHashIterator walk(SimDriver.SimDobj);
    for (VuEntity* e = walk.GetFirst(); e != nullptr; e = walk.GetNext()) {
      for (VuEntity* o : objects) {
        if (o == e) out.push_back(e);
      }
    }
    return out;
  }
};

TEST_F(ViewSearchTest, FriendlyAircraftByRangeStepOutwardAndWrapToTheNearest) {
  KindVehicle* at10 = At(Kind::aircraft, 10 * kFeetPerNm);
  KindVehicle* at20 = At(Kind::aircraft, 0.0, 20 * kFeetPerNm);
  KindVehicle* at30 = At(Kind::aircraft, -30 * kFeetPerNm);
  struct Case {
    VuEntity* current;
    VuEntity* expected;
  };
  // From 20 nm the next one out is 30 nm; beyond 30 nm there is none, so the search wraps to 10
  // nm. The objects lie in different directions, which must not matter.
  for (const Case& c : {Case{at20, at30}, Case{at30, at10}, Case{at10, at20}, Case{nullptr, at10}}) {
    EXPECT_EQ(OTWDriver.FindNextViewObject(player, c.current, 0), c.expected);
    EXPECT_EQ(OTWDriver.trackObject, player) << "the track object is the start object";
  }
}

TEST_F(ViewSearchTest, WithoutACurrentObjectTheNearestBoundKeepsVeryCloseObjectsForTheWrap) {
  KindVehicle* near = At(Kind::aircraft, 500.0);
  KindVehicle* far = At(Kind::aircraft, 0.0, 2000.0);
  // Kind 0 without a current object starts from a lower bound between 500 and 2000 ft, so the
  // object at 500 ft is passed over at first.
  EXPECT_EQ(OTWDriver.FindNextViewObject(player, nullptr, 0), far);
  KindVehicle* tankNear = At(Kind::ground, -500.0);
  At(Kind::ground, 0.0, -2000.0);
  EXPECT_EQ(OTWDriver.FindNextViewObject(player, nullptr, 1), tankNear) << "other kinds take the nearest";
  // Only the close one left: kind 0 wraps to it.
  far->SetRemoveFlag();
  // With the far one flagged for removal nothing lies beyond the bound, and the wrap ignores the
  // bound.
  EXPECT_EQ(OTWDriver.FindNextViewObject(player, nullptr, 0), near);
}

TEST_F(ViewSearchTest, RangeLimitsOfTheAirAndTowerSearches) {
  // 151 nm is about 917491 ft, past the limit of 911431.625 ft; 149 nm is about 905339 ft, inside
  // it.
  At(Kind::aircraft, 151 * kFeetPerNm);
  At(Kind::ground, 0.0, 151 * kFeetPerNm);
  for (int kind : {0, 1}) EXPECT_EQ(OTWDriver.FindNextViewObject(player, nullptr, kind), nullptr) << kind;
  KindVehicle* at149 = At(Kind::aircraft, 149 * kFeetPerNm);
  EXPECT_EQ(OTWDriver.FindNextViewObject(player, nullptr, 0), at149);

  // The tower camera's search measures from the tower, 15 nm at most; the start object counts.
  KindVehicle* watched = At(Kind::aircraft, 0.0, 100 * kFeetPerNm);
  // Stored directly, as SetOTWDisplayMode refuses the tower camera without an objective under the
  // view object.
  OTWDriver.viewMode = OTWDriverClass::ModeTowerCam;
  // The watched aircraft is at 100 nm, so a tower at 116 nm is 16 nm away and out of reach, while
  // one at 114 nm is 14 nm away and finds it.
  OTWDriver.towerPos[1] = 116 * kFeetPerNm;
  EXPECT_EQ(OTWDriver.FindNextViewObject(watched, nullptr, 9), nullptr);
  OTWDriver.towerPos[1] = 114 * kFeetPerNm;
  OTWDriver.SetTrackObject(nullptr);
  EXPECT_EQ(OTWDriver.FindNextViewObject(watched, nullptr, 9), watched);
  EXPECT_EQ(OTWDriver.trackObject, nullptr) << "kind 9 leaves the track object";
}

TEST_F(ViewSearchTest, RangesAreHorizontalInSinglePrecision) {
  // 911431.625 ft is the limit: the root of the single-precision square decides.
  const double x = 911431.0, y = 3.0;
  KindVehicle* edge = At(Kind::aircraft, x, y);
  // Repeats the comparison in float. Near 8.3e11 neighbouring floats are 65536 apart, so the 9
  // from y is lost in the sum.
  const float dx = static_cast<float>(x), dy = static_cast<float>(y);
  const bool inside = std::sqrt(dx * dx + dy * dy) < 911431.625f;
  EXPECT_EQ(OTWDriver.FindNextViewObject(player, nullptr, 0) == edge, inside);
  // 80000 ft above the player the slant range would be about 914900 ft, over the limit, yet the
  // result must stay the same.
  edge->SetPosition(x, y, -90000.0);
  EXPECT_EQ(OTWDriver.FindNextViewObject(player, nullptr, 0) == edge, inside) << "height is not counted";
}

TEST_F(ViewSearchTest, GroundRangeSearchAgreesWithASinglePrecisionRecomputation) {
  // Far from the origin, where rounding to single precision moves the distances, some beyond the
  // 150 nm limit.
  player->SetPosition(1234567.3, 987654.1, -10000.0);
  // The fixed seed gives the same layout on every run.
  platform::RandSequence random(7);
  std::vector<KindVehicle*> placed;
  for (int i = 0; i < 40; ++i) {
    // The second draw adds a part finer than the 60 ft steps, so the coordinates need rounding in
    // single precision.
    const double dx = (random.Next() - 16384) * 60.0 + random.Next() / 32768.0;
    const double dy = (random.Next() - 16384) * 60.0 + random.Next() / 32768.0;
    placed.push_back(At(Kind::ground, player->XPos() + dx, player->YPos() + dy));
  }
  // The reference gets the positions in list order, so each number it prints is an index into this
  // vector.
  std::vector<VuEntity*> order = InListOrder(std::vector<VuEntity*>(placed.begin(), placed.end()));
  std::ostringstream input;
  // Seventeen significant digits carry a double through text unchanged.
  input.precision(17);
  input << player->XPos() << ' ' << player->YPos() << '\n';
  for (VuEntity* e : order) input << e->XPos() << ' ' << e->YPos() << '\n';
  const TempFolder folder;
  // The temporary stream is destroyed at the end of this statement, which flushes and closes the
  // file before the tool reads it.
  std::ofstream(folder / "input.txt") << input.str();
  std::istringstream out(
      testsupport::RunTool("/usr/bin/python3 '" VIEW_SEARCH_REFERENCE "' < '" + (folder / "input.txt") + "'"));
  // One round more than there are objects: the last asks without a current object. A negative
  // answer means nothing is found.
  for (size_t i = 0; i <= order.size(); ++i) {
    int expected = -2;
    out >> expected;
    // Stops at the first missing answer, so short tool output is not compared as if it were a
    // result.
    ASSERT_TRUE(out);
    VuEntity* current = i < order.size() ? order[i] : nullptr;
    VuEntity* found = OTWDriver.FindNextViewObject(player, current, 1);
    EXPECT_EQ(found, expected >= 0 ? order[static_cast<size_t>(expected)] : nullptr) << "current " << i;
  }
}

TEST_F(ViewSearchTest, WeaponOrderSearchCyclesTheLaunchersWeaponsAndPassesChaff) {
  KindVehicle* target = At(Kind::aircraft, 5000.0);
  std::vector<VuEntity*> missiles;
  for (int i = 0; i < 3; ++i) missiles.push_back(Weapon(new SimWeapon(simtest::TypeOf(simtest::missileWeapon)), player, target));
  auto* chaff = new TestBomb;
  chaff->bombFlags = 4;
  Weapon(chaff, player, nullptr);
  const std::vector<VuEntity*> order = InListOrder(missiles);
  ASSERT_EQ(order.size(), 3u);
  VuEntity* current = nullptr;
  for (int step = 0; step < 7; ++step) {
    // Each result becomes the next current object. Seven steps over three missiles go round twice
    // and start again: steps 0, 3 and 6 all give the first.
    current = OTWDriver.FindNextViewObject(player, current, 6);
    EXPECT_EQ(current, order[static_cast<size_t>(step % 3)]) << step;
    EXPECT_EQ(OTWDriver.trackObject, target) << "the missile's target is tracked";
  }
}

TEST_F(ViewSearchTest, BackwardSearchTakesThePreviousOfTheTeamAndWrapsToTheLast) {
  const std::vector<VuEntity*> order = InListOrder({At(Kind::ground, 100.0), At(Kind::ground, 200.0), At(Kind::ground, 300.0)});
  for (size_t i = 0; i < order.size(); ++i) {
    // The search uses up the backward request and leaves 0, so it is made again for each object.
    OTWDriver.padlockStep = -1;
    // Adding the size before subtracting 1 keeps the unsigned index from running below zero: for i
    // = 0 it gives (0 + 3 - 1) % 3 = 2, the last one.
    EXPECT_EQ(OTWDriver.FindNextViewObject(player, order[i], 1), order[(i + order.size() - 1) % order.size()]) << i;
    EXPECT_EQ(OTWDriver.padlockStep, 0);
  }
}

TEST_F(ViewSearchTest, WithoutAStartOrAPlayerNothingIsFound) {
  At(Kind::aircraft, 5000.0);
  // Even a search that ends at once for lack of a start object must clear the step, or it would
  // carry over to the next search.
  OTWDriver.padlockStep = 1;
  EXPECT_EQ(OTWDriver.FindNextViewObject(nullptr, nullptr, 0), nullptr);
  EXPECT_EQ(OTWDriver.padlockStep, 0);
  // A start object is not enough; the search needs a player entity as well.
  SimDriver.SetPlayerEntity(nullptr);
  EXPECT_EQ(OTWDriver.FindNextViewObject(player, nullptr, 0), nullptr);
  SimDriver.SetPlayerEntity(player);
  for (int kind : {5, 7}) EXPECT_EQ(OTWDriver.FindNextViewObject(player, nullptr, kind), nullptr);
}

TEST_F(ViewSearchTest, TheSatelliteRequestFindsThePendingIdOnce) {
  KindVehicle* wanted = At(Kind::aircraft, 5000.0);
  // The request is a static id that works once: the search that finds the object sets it to 0, so
  // the same call then finds nothing.
  OTWDriverClass::pendingViewId = wanted->Id().num;
  EXPECT_EQ(OTWDriver.FindNextViewObject(player, nullptr, 10), wanted);
  EXPECT_EQ(OTWDriverClass::pendingViewId, 0u);
  EXPECT_EQ(OTWDriver.FindNextViewObject(player, nullptr, 10), nullptr);
}

TEST_F(ViewSearchTest, TheSearchLogsItsReasoningInTheViewCategory) {
  const LogCapture log("view");
  KindVehicle* at10 = At(Kind::aircraft, 10 * kFeetPerNm);
  At(Kind::aircraft, 20 * kFeetPerNm);
  OTWDriver.FindNextViewObject(player, at10, 0);
  EXPECT_EQ(log.Count("ViewPointX 0.000000 ViewPointY 0.000000 Distance to current"), 1);
  EXPECT_EQ(log.Count("Cycling targets by range only"), 1);
  EXPECT_EQ(log.Count("Next furthest is 1 at range"), 1) << log.Text();
  EXPECT_EQ(log.Count("Choosing 1 (next furthest) FocusObjTeam"), 1);
  // The player has no flight, so the package search comes up empty and falls back to range. The
  // range messages are counted before this second search, which may log them again.
  OTWDriver.cycleByPackage = 1;
  OTWDriver.FindNextViewObject(player, at10, 0);
  EXPECT_EQ(log.Count("Cycling targets by player package elements, then range"), 1);
  EXPECT_EQ(log.Count("Nothing left to view in player package, selecting by range"), 1) << "the player has no flight";
  EXPECT_EQ(OTWDriver.cycleByPackage, 1) << "a next object was found";
}

TEST_F(ViewSearchTest, TheStepPassesReleasedChaffAndWrapsToTheFirst) {
  KindVehicle* a = At(Kind::aircraft, 100.0);
  KindVehicle* b = At(Kind::aircraft, 200.0);
  auto* flare = new TestBomb;
  flare->bombFlags = 16;
  Weapon(flare, a, nullptr);
  const std::vector<VuEntity*> all = InListOrder({player, a, b, flare});
  ASSERT_EQ(all.size(), 4u);
  // The next one that is not the flare; past the end the first, whatever it is.
  auto expected = [&](size_t at) -> VuEntity* {
    // Looks ahead only to the end of the list. The wrap takes the front entry without the flare
    // check, so from the last entry the flare itself can come up if the list begins with it.
    for (size_t j = at + 1; j < all.size(); ++j) {
      if (all[j] != flare) return all[j];
    }
    return all.front();
  };
  for (size_t start = 0; start < all.size(); ++start) {
    SCOPED_TRACE(start);
    // Starting each round from no view object sends Outside through the same first-object set-up
    // every time.
    OTWDriver.SetViewObject(nullptr);
    Outside(OTWDriverClass::ModeChase, all[start]);
    // Raised by hand to show that the step clears it.
    OTWDriver.refreshViewObject = 1;
    OTWDriver.StepViewObject();
    EXPECT_EQ(OTWDriver.refreshViewObject, 0);
    EXPECT_EQ(OTWDriver.viewObject, expected(start));
  }
}

}  // namespace
}  // namespace viewtest
