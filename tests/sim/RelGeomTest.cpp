// Relative geometry against scipy's rotations, the solvers, and the target lists.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "ExternalTool.h"
#include "RelGeomTestSupport.h"
#include "TempFolder.h"
#include "app/ConfigVars.h"
#include "sim/core/base/SimInitData.h"
#include "sim/core/base/SimMath.h"
#include "sim/core/base/SimTarget.h"
#include "sim/core/objects/RelGeom.h"
#include "vu/core/VuHashTable.h"

namespace simtest {
namespace {

constexpr float kPi = 3.14159265f;

float AngleDifference(float a, float b) {
  float d = std::fmod(a - b + 3.0f * kPi, 2.0f * kPi) - kPi;
  return std::fabs(d);
}

// Vehicles go into the entity database and are handled by plain pointer, while the target entries
// made by EntryFor are reference counted and stay held until TearDown. The list tests below build
// on the same fixture.
class RelGeomTest : public SimCoreTest {
 protected:
  void SetUp() override {
    SimCoreTest::SetUp();
    // The change starts from the hooks in force, so only the team lookup is replaced. With the
    // country number as the team, the country given to NewVehicle decides who is on whose side.
    VortanGameHooks hooks = CurrentGameHooks();
    hooks.countryTeam = [](int country) { return country; };
    SetVortanGameHooks(hooks);
  }

  // The country is set before the vehicle enters the database. Vehicles made with the default
  // country are on one team, so a test that needs an opponent passes another number.
  KindVehicle* NewVehicle(Kind kind, int country = 1) {
    auto* vehicle = new KindVehicle(TypeOf(fighter), kind);
    vehicle->SetCountry(country);
    EXPECT_EQ(vuDatabase->SilentInsert(vehicle), 1);
    return vehicle;
  }

  // An entry for the target, geometry from the owner, released at the end of the test.
  SimTargetEntry* EntryFor(SimBaseClass* owner, SimBaseClass* target) {
    auto* entry = new SimTargetEntry(target);
    entry->Reference();
    // Callers read the local data through a reference after this function has returned, so the
    // entry must outlive the call; this list is what keeps it for TearDown.
    held_.push_back(entry);
    CalcRelGeom(owner, entry, nullptr, 20.0f);
    return entry;
  }

  void TearDown() override {
    // This gives back the one reference EntryFor took on each entry, while the base fixture is
    // still up.
    for (SimTargetEntry* entry : held_) entry->Release();
    SimCoreTest::TearDown();
  }

  std::vector<SimTargetEntry*> held_;
};

// Values exact in single precision, so that the reference sees what the sim sees.
double Exact(double value) { return std::round(value * 64.0) / 64.0; }

TEST_F(RelGeomTest, AnglesAndRangeRateEqualScipysRotationsForRandomPoses) {
  TempFolder folder;
  // A fixed seed repeats the same poses from run to run with the same standard library, so a case
  // number in a failure message can be looked up again.
  std::mt19937 random(1234);
  // Heights above sea level: the entity library keeps z at or below 0.
  std::uniform_real_distribution<double> position(-20000.0, 20000.0), height(-30000.0, -100.0), angle(-kPi, kPi),
      pitch(-1.4, 1.4), speed(-900.0, 900.0);
  struct Pose {
    double x, y, z, yaw, pitch, roll, dx, dy, dz;
  };
  // Braced initialisation evaluates its parts from left to right, so the draws come in a fixed
  // order; the same calls as ordinary function arguments would have no such guarantee.
  auto pose = [&] {
    // Positions and speeds are rounded to 1/64. Even 30000 is only 1,920,000 such steps, well
    // below the 2^24 that a float's mantissa can count, so narrowing them loses nothing. Angles
    // are not rounded here, which is why they are narrowed to float before either side uses them.
    return Pose{Exact(position(random)), Exact(position(random)), Exact(height(random)), angle(random), pitch(random),
                angle(random), Exact(speed(random)), Exact(speed(random)), Exact(speed(random))};
  };
  KindVehicle* owner = NewVehicle(Kind::aircraft);
  KindVehicle* target = NewVehicle(Kind::aircraft);
  std::vector<std::vector<float>> ours;
  std::ofstream cases(folder / "poses");
  // Seventeen significant digits bring a double back unchanged from text. The default of six would
  // write 12345.015625 as 12345 and give the reference a different pose.
  cases.precision(17);
  for (int i = 0; i < 200; ++i) {
    const Pose a = pose(), b = pose();
    // Single precision of the angles on both sides.
    const float ay = static_cast<float>(a.yaw), ap = static_cast<float>(a.pitch), ar = static_cast<float>(a.roll);
    const float by = static_cast<float>(b.yaw), bp = static_cast<float>(b.pitch), br = static_cast<float>(b.roll);
    Place(owner, a.x, a.y, a.z, ay, ap, ar, static_cast<float>(a.dx), static_cast<float>(a.dy), static_cast<float>(a.dz));
    Place(target, b.x, b.y, b.z, by, bp, br, static_cast<float>(b.dx), static_cast<float>(b.dy), static_cast<float>(b.dz));
    SimTargetEntry* entry = EntryFor(owner, target);
    const SimTargetLocalData& d = *entry->LocalData();
    // The order is a contract with the reference's output: places 0 to 6 are angles and compared
    // modulo a full turn, 7 is the range and 8 the range rate.
    ours.push_back({d.ata, d.ataFrom, d.az, d.el, d.azFrom, d.elFrom, d.droll, d.range, d.rangeDot});
    // The angles written are the narrowed ones, so the reference starts from the very values the
    // vehicles were placed with.
    cases << a.x << ' ' << a.y << ' ' << a.z << ' ' << ay << ' ' << ap << ' ' << ar << ' ' << a.dx << ' ' << a.dy << ' '
          << a.dz << "  " << b.x << ' ' << b.y << ' ' << b.z << ' ' << by << ' ' << bp << ' ' << br << ' ' << b.dx << ' '
          << b.dy << ' ' << b.dz << '\n';
  }
  // Closing flushes the stream; the tool opens the file by name and could otherwise miss the last
  // cases still in the buffer.
  cases.close();
  std::istringstream expected(
      testsupport::RunTool(std::string(SYSTEM_PYTHON " '" RELGEOM_REFERENCE "' geometry '") + (folder / "poses") + "'"));
  for (size_t i = 0; i < ours.size(); ++i) {
    std::vector<double> theirs(9);
    // The assertion ends the test at the first missing number, since later reads would only repeat
    // the failure for each remaining case.
    for (double& value : theirs) ASSERT_TRUE(expected >> value) << "case " << i;
    for (int angleIndex = 0; angleIndex < 7; ++angleIndex) {
      // A plain difference would fail near the half turn, where one side may give +pi and the
      // other -pi for the same direction.
      EXPECT_LT(AngleDifference(ours[i][angleIndex], static_cast<float>(theirs[angleIndex])), 1e-5f)
          << "case " << i << " value " << angleIndex;
    }
    // The tolerance grows with the range, as a float's rounding does: 0.03 ft at 30000 ft.
    EXPECT_NEAR(ours[i][7], theirs[7], theirs[7] * 1e-6) << "range, case " << i;
    // The bound is relative above 1 and absolute below it: 0.8 for a rate of 800, but still 0.001
    // for a rate near zero, where a purely relative bound would shrink to nothing.
    EXPECT_NEAR(ours[i][8], theirs[8], 1e-3 * std::max(1.0, std::fabs(theirs[8]))) << "range rate, case " << i;
  }
}

TEST_F(RelGeomTest, InterceptPointsEqualTheEarliestPositiveRootOfTheQuadratic) {
  TempFolder folder;
  std::mt19937 random(99);
  std::uniform_real_distribution<double> position(-30000.0, 30000.0), height(-30000.0, -100.0), speed(-800.0, 800.0),
      extra(0.0, 200000.0);
  KindVehicle* target = NewVehicle(Kind::aircraft);
  KindVehicle* pursuer = NewVehicle(Kind::missile);
  std::vector<std::pair<int, std::vector<float>>> ours;
  std::ofstream cases(folder / "intercepts");
  cases.precision(17);
  for (int i = 0; i < 200; ++i) {
    double v[13];
    // Two blocks of six, first the target and then the pursuer, each x, y, z and three speeds. For
    // j = 8 the remainder is 2, so the pursuer's z is drawn from the heights; j = 9 gives 3 and a
    // speed.
    for (int j = 0; j < 12; ++j) v[j] = Exact(j % 6 == 2 ? height(random) : j % 6 < 3 ? position(random) : speed(random));
    // The largest value, 200000, is 12.8 million steps of 1/64, still below 2^24 and so exact as a
    // float.
    v[12] = Exact(extra(random));
    Place(target, v[0], v[1], v[2], 0, 0, 0, static_cast<float>(v[3]), static_cast<float>(v[4]), static_cast<float>(v[5]));
    Place(pursuer, v[6], v[7], v[8], 0, 0, 0, static_cast<float>(v[9]), static_cast<float>(v[10]),
          static_cast<float>(v[11]));
    float point[3] = {};
    const int found = CalcInterceptPoint(target, pursuer, point, static_cast<float>(v[12]));
    ours.push_back({found, {point[0], point[1], point[2]}});
    // The thirteen numbers go out in the order of the array, which is also the order the reference
    // must read them in.
    for (const double value : v) cases << value << ' ';
    cases << '\n';
  }
  cases.close();
  std::istringstream expected(
      testsupport::RunTool(std::string(SYSTEM_PYTHON " '" RELGEOM_REFERENCE "' intercept '") + (folder / "intercepts") + "'"));
  int solved = 0;
  for (size_t i = 0; i < ours.size(); ++i) {
    int theirs = -1;
    ASSERT_TRUE(expected >> theirs) << "case " << i;
    // This has to stop the test: whether a point is read next depends on the outcome, so a
    // disagreement leaves nothing to compare.
    ASSERT_EQ(ours[i].first, theirs) << "case " << i;
    // No point is read after a 0, so the next number in the stream is taken as the following
    // case's outcome.
    if (theirs == 0) continue;
    ++solved;
    for (int axis = 0; axis < 3; ++axis) {
      double value = 0.0;
      ASSERT_TRUE(expected >> value);
      // The tolerance is 1 ft for coordinates up to 1000 ft and a thousandth of the coordinate
      // beyond that, so 30 ft at 30000.
      EXPECT_NEAR(ours[i].second[static_cast<size_t>(axis)], value, 1e-3 * std::max(1000.0, std::fabs(value)))
          << "case " << i << " axis " << axis;
    }
  }
  // Both outcomes occur among the cases.
  EXPECT_GT(solved, 20);
  EXPECT_LT(solved, 180);
}

TEST_F(RelGeomTest, TheEdgeCasesOfThePairGeometry) {
  KindVehicle* owner = NewVehicle(Kind::aircraft);
  KindVehicle* target = NewVehicle(Kind::aircraft);
  // Two objects at the same place: range 1, finite angles.
  Place(owner, 100.0, 200.0, -3000.0, 0.3f, 0.1f, 0.2f);
  Place(target, 100.0, 200.0, -3000.0, 1.0f);
  const SimTargetLocalData& same = *EntryFor(owner, target)->LocalData();
  EXPECT_FLOAT_EQ(same.range, 1.0f);
  for (float value : {same.ata, same.ataFrom, same.az, same.el, same.azFrom, same.elFrom, same.droll}) {
    EXPECT_TRUE(std::isfinite(value));
  }
  // Straight ahead and straight behind, heading east.
  Place(owner, 0.0, 0.0, -5000.0, kPi / 2.0f);
  // Heading pi/2 looks along +y. Both aircraft head the same way with the target in front, so the
  // owner sees it at angle 0 while the target has the owner right behind its tail, at pi.
  Place(target, 0.0, 3000.0, -5000.0, kPi / 2.0f);
  const SimTargetLocalData& ahead = *EntryFor(owner, target)->LocalData();
  EXPECT_NEAR(ahead.ata, 0.0f, 1e-6f);
  EXPECT_NEAR(ahead.az, 0.0f, 1e-6f);
  EXPECT_NEAR(ahead.ataFrom, kPi, 1e-6f);
  Place(target, 0.0, -3000.0, -5000.0);
  EXPECT_NEAR(EntryFor(owner, target)->LocalData()->ata, kPi, 1e-6f);
  // The rates come from the values stored before: a target moving through 0.1 rad of azimuth from
  // the owner's nose in a frame of rate factor 20 gives 2 rad/s.
  Place(target, 3000.0, 0.0, -5000.0);
  SimTargetEntry* moving = EntryFor(owner, target);
  // The value is copied because the next CalcRelGeom overwrites it in the same entry.
  const float before = moving->LocalData()->ata;
  target->SetUpdateTime(vuxGameTime.load());
  Place(target, 3000.0 * std::cos(0.1), 3000.0 * std::sin(0.1), -5000.0);
  CalcRelGeom(owner, moving, nullptr, 20.0f);
  // The owner still heads east and the target starts due north of it, so ata falls from about
  // 1.571 to 1.471 and the rate is -0.1 * 20 = -2 rad/s.
  EXPECT_NEAR(moving->LocalData()->ataDot, (moving->LocalData()->ata - before) * 20.0f, 1e-4f);
}

TEST_F(RelGeomTest, TheSolversEdgeCases) {
  KindVehicle* target = NewVehicle(Kind::aircraft);
  KindVehicle* pursuer = NewVehicle(Kind::missile);
  float point[3] = {};
  struct Case {
    const char* what;
    float targetDx, pursuerDx;
    int expected;
    float expectedX;
  };
  // The target 10000 ft north of the pursuer.
  const Case cases[] = {
      {"a slower pursuer behind a target flying away", 500.0f, 300.0f, 0, 0.0f},
      {"a faster pursuer", 300.0f, 500.0f, 1, 25000.0f},
      {"equal speeds, target coming: meets halfway", -400.0f, 400.0f, 1, 5000.0f},
      {"equal speeds, target going away", 400.0f, 400.0f, 0, 0.0f},
  };
  // The expected points follow from the closing speed. The faster pursuer gains 200 ft/s on 10000
  // ft, so it needs 50 s and covers 500 * 50 = 25000 ft. Head on at 400 each the gap closes at 800
  // ft/s in 12.5 s, which puts the meeting at 400 * 12.5 = 5000 ft.
  for (const Case& c : cases) {
    Place(target, 10000.0, 0.0, -5000.0, 0, 0, 0, c.targetDx);
    Place(pursuer, 0.0, 0.0, -5000.0, 0, 0, 0, c.pursuerDx);
    EXPECT_EQ(CalcInterceptPoint(target, pursuer, point, 0.0f), c.expected) << c.what;
    // Without a solution only the return value is checked; the point array is shared between the
    // cases and may still hold an earlier answer.
    if (c.expected == 1) {
      EXPECT_NEAR(point[0], c.expectedX, 1.0f) << c.what;
    }
  }
  // Parallel equal motion keeps the starting distance.
  float p1[3] = {0, 0, 0}, s1[3] = {16, 32, 0}, p2[3] = {300, 400, 0}, s2[3] = {16, 32, 0};
  // The relative velocity is zero here, so there is no time of closest approach to solve for, and
  // the answer is the present distance: the root of 300^2 + 400^2.
  EXPECT_FLOAT_EQ(CalcClosestApproach(p1, s1, p2, s2), 500.0f);
  // Two points that passed each other within the last step: the miss distance.
  float a[3] = {100, 10, 0}, sa[3] = {200, 0, 0}, b[3] = {-100, 0, 0}, sb[3] = {-200, 0, 0};
  // The offset is (200, 10) and the relative speed 400 along x, so the closest moment lies at -200
  // / 400 = -0.5. Half a time unit back both had x = 0 and were 10 apart in y, while their present
  // distance is about 200.
  EXPECT_NEAR(CalcClosestApproach(a, sa, b, sb), 10.0f, 0.01f);
}

TEST_F(RelGeomTest, PointAndHeadingHelpers) {
  KindVehicle* s = NewVehicle(Kind::aircraft);
  Place(s, 1000.0, 2000.0, -4000.0, 0.7f, 0.2f, -0.4f);
  // A point put out in the body frame comes back at the same azimuth and elevation.
  float x, y, z, az, el;
  // Heading, pitch and roll are all nonzero, so the round trip passes through the full body
  // rotation and not just a turn in heading.
  CalcWorldPointFromBody(s, 0.3f, -0.1f, 5000.0f, &x, &y, &z);
  CalcRelAzElToPoint(s, x, y, z, &az, &el);
  EXPECT_NEAR(az, 0.3f, 1e-4f);
  EXPECT_NEAR(el, -0.1f, 1e-4f);
  // Heading-relative azimuth ignores pitch and roll; elevation is from the horizontal.
  EXPECT_NEAR(CalcRelAzToPoint(s, 1000.0f + 100.0f * std::cos(0.9f), 2000.0f + 100.0f * std::sin(0.9f)), 0.2f, 1e-5f);
  // The offsets 300 and 400 make 500 ft along the ground, and z falls by 500, which is upwards.
  // The result is therefore a positive 45 degrees, measured without regard to the aircraft's own
  // pitch of 0.2.
  EXPECT_NEAR(CalcElevationToPoint(s, 1300.0f, 2400.0f, -4500.0f), std::atan2(500.0f, 500.0f), 1e-6f);
}

// Lists.

class TargetListTest : public RelGeomTest {
 protected:
  // While collecting the ids it checks that each following entry points back to the one before it.
  // The head's own prev is not looked at here. The checks are EXPECT because ASSERT cannot be used
  // in a function that returns a value.
  std::vector<VU_ID> Ids(SimTargetEntry* head) {
    std::vector<VU_ID> ids;
    for (SimTargetEntry* e = head; e != nullptr; e = e->next) {
      ids.push_back(e->BaseData()->Id());
      if (e->next != nullptr) {
        EXPECT_EQ(e->next->prev, e);
      }
    }
    return ids;
  }
  // The next pointer is read before Release, which may destroy the entry. The head is passed by
  // value, so the caller's pointer is stale afterwards and must not be used again.
  void ReleaseList(SimTargetEntry* head) {
    while (head != nullptr) {
      SimTargetEntry* next = head->next;
      head->Release();
      head = next;
    }
  }
};

TEST_F(TargetListTest, RandomInsertsAndRemovalsKeepDescendingIdsWithoutRepeats) {
  KindVehicle* owner = NewVehicle(Kind::aircraft);
  std::vector<KindVehicle*> objects;
  for (int i = 0; i < 30; ++i) {
    // Since 7919 leaves 62 modulo the prime 97, the thirty number halves all differ and jump
    // about: 1000, 1062, 1027 and so on. The creator half cycles through 1, 2 and 3, so insertion
    // order and sorted order disagree.
    KindVehicle* v = NewVehicle(Kind::aircraft, 2);
    // Ids across creators: the creator half counts first.
    v->SetId(VU_ID{static_cast<uint32_t>(1000 + (i * 7919) % 97), static_cast<uint32_t>(1 + i % 3)});
    objects.push_back(v);
  }
  std::mt19937 random(7);
  SimTargetEntry* head = nullptr;
  // This set is the model the list is checked against after each step; a set ignores repeats just
  // as the list should.
  std::set<VuEntity*> listed;
  for (int step = 0; step < 300; ++step) {
    KindVehicle* object = objects[random() % objects.size()];
    // About two steps in three insert, often an object that is already listed. A removal step that
    // draws an unlisted object changes nothing.
    if (random() % 3 != 0) {
      SimTargetEntry* entry = InsertTargetInList(&head, owner, object);
      ASSERT_NE(entry, nullptr);
      EXPECT_EQ(entry->BaseData(), object);
      listed.insert(object);
    } else if (listed.count(object) != 0) {
      // The search has no null check, as the model says the object is listed; it relies on the
      // list having matched the model so far.
      SimTargetEntry* entry = head;
      while (entry->BaseData() != object) entry = entry->next;
      // The head goes in by address because removing the first entry has to move it.
      RemoveTargetFromList(&head, entry);
      listed.erase(object);
    }
    const std::vector<VU_ID> ids = Ids(head);
    ASSERT_EQ(ids.size(), listed.size());
    // Sorting alone would let equal neighbours pass; in a sorted list repeats are adjacent, so the
    // next check is enough to rule them out.
    EXPECT_TRUE(std::is_sorted(ids.begin(), ids.end(), [](VU_ID a, VU_ID b) { return a > b; }));
    EXPECT_EQ(std::adjacent_find(ids.begin(), ids.end()), ids.end());
    if (head != nullptr) {
      EXPECT_EQ(head->prev, nullptr);
    }
  }
  // Inserting a listed object hands back its entry and changes nothing.
  if (head != nullptr) {
    SimTargetEntry* first = head;
    const std::vector<VU_ID> before = Ids(head);
    EXPECT_EQ(InsertTargetInList(&head, owner, first->BaseData()), first);
    EXPECT_EQ(Ids(head), before);
    // The one reference is the list's own: a repeated insert neither adds a second one nor leaves
    // the caller one to release.
    EXPECT_EQ(first->RefCount(), 1);
  }
  ReleaseList(head);
}

// An owner or object out of the database (waiting for its last release) takes no entry: the
// owner's list was released for the last time, and the entry would hold the object on.
TEST_F(TargetListTest, NothingIsListedForAnOwnerOrObjectOutOfTheDatabase) {
  KindVehicle* owner = NewVehicle(Kind::aircraft);
  KindVehicle* object = NewVehicle(Kind::aircraft, 2);
  SimTargetEntry* head = nullptr;
  const uint8_t ownerState = owner->VuState(), objectState = object->VuState();
  object->SetVuState(VU_MEM_REMOVED);
  EXPECT_EQ(InsertTargetInList(&head, owner, object), nullptr);
  // The object is made valid again before the owner's turn, so that the second refusal can only
  // come from the owner's state.
  object->SetVuState(objectState);
  owner->SetVuState(VU_MEM_REMOVED);
  EXPECT_EQ(InsertTargetInList(&head, owner, object), nullptr);
  EXPECT_EQ(head, nullptr);
  owner->SetVuState(ownerState);
  // The same pair is accepted once both states are back, which shows that the refusals came from
  // the states and not from the pair itself.
  SimTargetEntry* entry = InsertTargetInList(&head, owner, object);
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(head, entry);
  ReleaseList(head);
}

TEST_F(TargetListTest, ARebuildAgainstTheSameCandidatesKeepsTheSameEntries) {
  KindVehicle* owner = NewVehicle(Kind::aircraft, 1);
  Place(owner, 0.0, 0.0, -10000.0);
  std::vector<KindVehicle*> near;
  for (int i = 0; i < 8; ++i) {
    KindVehicle* v = NewVehicle(Kind::aircraft, 2);
    // The farthest of the eight is under 9000 ft away, about 1.5 nm, so they all lie well inside
    // the 20 nm air-to-air limit.
    Place(v, 1000.0 * (i + 1), 500.0 * i, -9000.0);
    near.push_back(v);
    SimDriver.AddMover(v);
  }
  KindVehicle* far = NewVehicle(Kind::aircraft, 2);
  // At 60 nm this one is a candidate but beyond the limit, so it must get no entry in any of the
  // rebuilds.
  Place(far, 60.0 * kFeetPerNauticalMile, 0.0, -9000.0);
  SimDriver.AddMover(far);
  SimTargetEntry* head = UpdateTargetList(nullptr, owner, SimDriver.SimDcomb);
  std::vector<SimTargetEntry*> first;
  for (SimTargetEntry* e = head; e != nullptr; e = e->next) first.push_back(e);
  EXPECT_EQ(first.size(), near.size());
  // The returned head replaces the old one, because a rebuild may release the entry that used to
  // be first.
  head = UpdateTargetList(head, owner, SimDriver.SimDcomb);
  std::vector<SimTargetEntry*> second;
  for (SimTargetEntry* e = head; e != nullptr; e = e->next) second.push_back(e);
  // Pointers are compared, so the entries themselves must survive in the same order; fresh entries
  // for the same objects would not do.
  EXPECT_EQ(second, first);
  // Kept entries keep their local data; a new one starts afresh.
  for (SimTargetEntry* e : first) e->LocalData()->rangeLast = 42.0f;
  // One leaves the candidates and goes; one that explodes loses its entry, and as a candidate that is
  // not dead comes back with a new one; one that is dead goes for good.
  SimDriver.RemoveMover(near[2]);
  near[5]->SetFlagNoDirty(SimFlag::exploding);
  near[6]->SetFlagNoDirty(SimFlag::exploding | SimFlag::dead);
  head = UpdateTargetList(head, owner, SimDriver.SimDcomb);
  std::vector<VuEntity*> objects;
  for (SimTargetEntry* e = head; e != nullptr; e = e->next) {
    objects.push_back(e->BaseData());
    // The mark of 42 tells a kept entry from a new one. Only the entry of near[5] may lack it,
    // since that object lost its first entry and was listed again.
    EXPECT_EQ(e->LocalData()->rangeLast == 42.0f, e->BaseData() != near[5]);
  }
  // Eight less near[2] and near[6] leaves six; near[5] still counts.
  EXPECT_EQ(objects.size(), near.size() - 2);
  EXPECT_EQ(std::count(objects.begin(), objects.end(), near[2]), 0);
  EXPECT_EQ(std::count(objects.begin(), objects.end(), near[6]), 0);
  ReleaseList(head);
}

TEST_F(TargetListTest, EachRuleOfInterest) {
  const float nm = kFeetPerNauticalMile;
  struct Row {
    const char* rule;
    Kind owner, candidate;
    bool player, sameTeam, candidateOnGround, ownerOnGround;
    // The distances stand close on either side of a limit where they test one. For the 100 ft
    // rule, 0.01 nm is about 61 ft and 0.02 nm about 122 ft.
    float distanceNm;
    int extra;  // 1 current target, 2 RWR contact, 3 radar 30 nm, 4 radar 30 nm air-to-ground, 5 withheld,
                // 7 low-air weapon, 8 concern distance 5 nm
    bool expected;
  };
  const Row rows[] = {
      {"current target, however far", Kind::aircraft, Kind::aircraft, false, false, false, false, 200, 1, true},
      {"a bomb", Kind::aircraft, Kind::bomb, false, false, false, false, 1, 0, false},
      {"a bomb seen by a missile", Kind::missile, Kind::bomb, false, false, false, false, 1, 0, true},
      {"withheld from the scene", Kind::aircraft, Kind::aircraft, false, false, false, false, 1, 5, false},
      {"player: 49 nm", Kind::aircraft, Kind::aircraft, true, false, false, false, 49, 0, true},
      {"player: 51 nm", Kind::aircraft, Kind::aircraft, true, false, false, false, 51, 0, false},
      {"player: a ground object is near only within 20 sq ft", Kind::aircraft, Kind::ground, true, false, true, false,
       0.001f, 0, false},
      {"player's radar: 30 nm reach in the air", Kind::aircraft, Kind::aircraft, true, false, false, false, 29, 3, true},
      {"player's radar: beyond its reach", Kind::aircraft, Kind::aircraft, true, false, false, false, 31, 3, false},
      {"player's ground radar: air limited to 20 nm", Kind::aircraft, Kind::aircraft, true, false, false, false, 25, 4,
       false},
      {"player's ground radar: ground out to its reach", Kind::aircraft, Kind::ground, true, false, true, false, 29, 4,
       true},
      {"player's warning receiver contact", Kind::aircraft, Kind::aircraft, true, false, false, false, 200, 2, true},
      {"a missile is never of interest to others", Kind::ground, Kind::missile, false, false, false, false, 1, 0, false},
      {"an aircraft on the ground looks at nothing", Kind::aircraft, Kind::aircraft, false, false, false, true, 1, 0,
       false},
      {"a helicopter ignores aircraft", Kind::helicopter, Kind::aircraft, false, false, false, false, 1, 0, false},
      {"air to air: a grounded aircraft", Kind::aircraft, Kind::aircraft, false, false, true, false, 1, 0, false},
      {"air to air: own team within 100 ft", Kind::aircraft, Kind::aircraft, false, true, false, false, 0.01f, 0, true},
      {"air to air: own team beyond 100 ft", Kind::aircraft, Kind::aircraft, false, true, false, false, 0.02f, 0, false},
      {"air to air: warning receiver contact", Kind::aircraft, Kind::aircraft, false, false, false, false, 200, 2, true},
      {"air to air: 19 nm", Kind::aircraft, Kind::helicopter, false, false, false, false, 19, 0, true},
      {"air to air: 21 nm", Kind::aircraft, Kind::aircraft, false, false, false, false, 21, 0, false},
      {"other: 9 nm", Kind::ground, Kind::aircraft, false, false, false, false, 9, 0, true},
      {"other: 11 nm", Kind::ground, Kind::aircraft, false, false, false, false, 11, 0, false},
      {"other: low-air weapon 19 nm", Kind::ground, Kind::aircraft, false, false, false, false, 19, 7, true},
      {"other: own team beyond 100 ft", Kind::ground, Kind::aircraft, false, true, false, false, 0.02f, 0, false},
      {"other: a missile owner's mad dog fix sees its own team", Kind::missile, Kind::aircraft, false, true, false, false,
       5, 0, true},
      {"other: ground vehicles see ground within 15 nm", Kind::ground, Kind::ground, false, false, true, false, 14, 0,
       true},
      {"other: an aircraft sees no ground object", Kind::aircraft, Kind::ground, false, false, true, false, 0.01f, 0,
       false},
      {"the concern distance replaces the main limit", Kind::aircraft, Kind::aircraft, false, false, false, false, 6, 8,
       false},
  };
  const int madDog = g_nMadDogFix;
  for (const Row& row : rows) {
    // Each row gets its own pair, so flags, targets and teams set for one rule cannot leak into
    // the next.
    KindVehicle* owner = NewVehicle(row.owner, 1);
    KindVehicle* candidate = NewVehicle(row.candidate, row.sameTeam ? 1 : 2);
    // Height is negative z, so two airborne objects are level at 10000 ft and the row's distance
    // is the whole distance between them.
    Place(owner, 0.0, 0.0, row.ownerOnGround ? 0.0 : -10000.0);
    Place(candidate, row.distanceNm * nm, 0.0, row.candidateOnGround ? 0.0 : -10000.0);
    if (row.ownerOnGround) owner->SetFlagNoDirty(SimFlag::onGround);
    if (row.candidateOnGround) candidate->SetFlagNoDirty(SimFlag::onGround);
    if (row.player) owner->SetEntityFlag(LocalFlag::flownByPlayer);
    TestSensor rwr(SimSensor::kRWR), radar(SimSensor::kRadar);
    if (row.extra == 1) owner->SetTarget(new SimTargetEntry(candidate));
    if (row.extra == 2) rwr.contact = candidate;
    if (row.extra == 3 || row.extra == 4) radar.range = 30.0f;
    radar.airToGround = row.extra == 4;
    if (row.extra == 5) candidate->SetWithheld(true);
    owner->lowAir = row.extra == 7;
    // This is a global, so it is written for each row, with 0 leaving the ordinary limits in
    // force. In the last row 6 nm would pass the 20 nm limit but fails the 5 nm one.
    g_nMaxConcernDist = row.extra == 8 ? 5 : 0;
    // The warning receiver is passed in each row and does nothing without a contact, whereas the
    // radar is left out entirely unless the row is about it.
    SimSensor* ownRadar = row.extra == 3 || row.extra == 4 ? &radar : nullptr;
    EXPECT_EQ(IsTargetOfInterest(candidate, owner, &rwr, ownRadar), row.expected) << row.rule;
    owner->ClearTarget();
  }
  // The last row leaves 5 nm behind, which would shorten the limits for whatever runs later in
  // this process.
  g_nMaxConcernDist = 0;
  g_nMadDogFix = madDog;
  // The owner itself is never of interest.
  KindVehicle* self = NewVehicle(Kind::aircraft);
  EXPECT_FALSE(IsTargetOfInterest(self, self, nullptr, nullptr));
}

TEST_F(TargetListTest, AStaticObjectWithItsNotOfInterestFlagIsLeftOut) {
  class Feature : public KindVehicle {
   public:
    explicit Feature(uint16_t type) : KindVehicle(type, Kind::other) {}
    bool IsStatic() const override { return true; }
  };
  KindVehicle* owner = NewVehicle(Kind::ground, 1);
  Place(owner, 0.0, 0.0, 0.0);
  // The two passes differ only in the creation flag. The 0x10 pass is the control: it shows that
  // the feature is otherwise of interest at this distance.
  for (const int flags : {0x20, 0x10}) {
    auto* feature = new Feature(TypeOf(building));
    feature->SetCountry(2);
    ASSERT_EQ(vuDatabase->SilentInsert(feature), 1);
    SimInitData data;
    data.creationFlags = flags;
    // The qualified name runs the base class's own Init without virtual dispatch, so the creation
    // flags are taken from the data by that code and no override steps in.
    feature->SimBaseClass::Init(&data);
    Place(feature, 1000.0, 0.0, 0.0);
    feature->SetFlagNoDirty(SimFlag::onGround);
    EXPECT_EQ(IsTargetOfInterest(feature, owner, nullptr, nullptr), flags != 0x20) << flags;
  }
}

TEST_F(TargetListTest, ComponentChoiceOfSimObjects) {
  KindVehicle* alive = NewVehicle(Kind::aircraft);
  EXPECT_EQ(ChooseComponentTarget(alive, TargetChoice::lead), alive);
  EXPECT_EQ(ChooseComponentTarget(nullptr, TargetChoice::lead), nullptr);
  KindVehicle* dead = NewVehicle(Kind::aircraft);
  dead->SetFlagNoDirty(SimFlag::dead);
  // Dead, with no campaign parent to fall back on.
  EXPECT_EQ(ChooseComponentTarget(dead, TargetChoice::random), nullptr);
  auto* entry = new SimTargetEntry(alive);
  entry->Reference();
  // A living sim object resolves to the very entry passed in, so there is no second entry to
  // release.
  EXPECT_EQ(ResolveTargetEntry(entry, nullptr, TargetChoice::emitter), entry);
  entry->Release();
  // A copy carries the local data of its original.
  auto* original = new SimTargetEntry(alive);
  original->Reference();
  original->LocalData()->range = 1234.0f;
  original->LocalData()->sensorState[SimSensor::kRadar] = 3;
  SimTargetEntry* copy = original->Copy();
  EXPECT_EQ(copy->BaseData(), alive);
  EXPECT_EQ(copy->RefCount(), 0);
  EXPECT_FLOAT_EQ(copy->LocalData()->range, 1234.0f);
  EXPECT_EQ(copy->LocalData()->sensorState[SimSensor::kRadar], 3);
  // The copy starts with no references, so one is taken and given back to let the count dispose of
  // it.
  copy->Reference();
  copy->Release();
  original->Release();
}

}  // namespace
}  // namespace simtest
