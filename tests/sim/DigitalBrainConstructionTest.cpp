// The digital brain's start on an aircraft of a campaign flight: the mission table, the start
// mode, the missile counts from the stores, the home airbase, the landing injection, and its
// sleep.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "BrainTestSupport.h"
#include "app/ConfigVars.h"
#include "campaign/map/WayPoint.h"
#include "campaign/units/air/Package.h"
#include "sim/core/base/SimHooks.h"
#include "sim/core/base/SimTarget.h"
#include "sim/core/objects/SimDriver.h"
#include "vortlib/classtable/ClassTable.h"
#include "vortlib/entities/VortanSessionEntity.h"
#include "vortlib/messages/controllers/WingmanMessages.h"
#include "vu/core/VuDatabase.h"
#include "vu/core/VuLinkedList.h"

namespace simtest {
namespace {

constexpr float kNm = DigitalBrain::kNm;
constexpr uint8_t kLandAction = 7;

using BrainConstructionTest = DigitalBrainTest;

TEST_F(BrainConstructionTest, TheFlightsMissionGivesClassRangeAndTheBarcapBit) {
  const struct {
    int mission;
    int missionClass;
    float engageNm;
    bool barcapBit;
  } rows[] = {
      {0, 1, 45.0f, false},   // None
      {1, 1, 45.0f, true},    // Barcap
      {2, 1, 45.0f, true},    // Barcap2
      {7, 1, 60.0f, true},    // Sweep
      {10, 1, 45.0f, false},  // Escort
      {26, 2, 40.0f, false},  // AWACS
      {28, 2, 40.0f, false},  // TANKER
      {33, 3, 40.0f, false},  // AIRLIFT
      {13, 0, 40.0f, false},  // OCAStrike: all others
  };
  for (const auto& row : rows) {
    FlightClass* flight = NewFlight(row.mission);
    AircraftClass* aircraft = Member(flight, 0, 1000.0f, 2000.0f, -10000.0f);
    auto* brain = dynamic_cast<DigitalBrain*>(aircraft->theBrain.get());
    ASSERT_NE(brain, nullptr) << row.mission;
    EXPECT_EQ(brain->missionClass, row.missionClass) << row.mission;
    EXPECT_FLOAT_EQ(brain->engageRange, row.engageNm * kNm) << row.mission;
    EXPECT_EQ((brain->atcFlags & DigitalBrain::kBarcapSweep) != 0, row.barcapBit) << row.mission;
    EXPECT_EQ(brain->curMode, WaypointMode);
    EXPECT_NE(brain->atcFlags & DigitalBrain::kFixedWvrRange, 0u);
  }
}

TEST_F(BrainConstructionTest, OnTheGroundTheBrainTakesOffAndInTheAirFliesItsWaypoints) {
  FlightClass* flight = NewFlight(1);
  AircraftClass* aircraft = Member(flight, 0, 1000.0f, 2000.0f, -10000.0f);
  flight->SetSlotAssignedTarget(0, 5);
  aircraft->SetFlag(SimFlag::onGround);
  auto ground = BrainOf(aircraft);
  EXPECT_EQ(ground->curMode, TakeoffMode);
  EXPECT_EQ(ground->lastMode, TakeoffMode);
  EXPECT_EQ(ground->atcFlags & (DigitalBrain::kOnGround | DigitalBrain::kInAir), DigitalBrain::kOnGround);
  EXPECT_NE(ground->atcFlags & SimBrain::kPlayerTaxi, 0u);
  // The brain clears the target its slot was given.
  EXPECT_EQ(flight->GetSlotAssignedTarget(0), -1);
  aircraft->UnSetFlag(SimFlag::onGround);
  auto air = BrainOf(aircraft);
  EXPECT_EQ(air->curMode, WaypointMode);
  EXPECT_EQ(air->atcFlags & (DigitalBrain::kOnGround | DigitalBrain::kInAir), DigitalBrain::kInAir);
}

// Each AIM-9 and AIM-120 station counts; the range is the longer of the class data's (cells) and
// the missile data's (nm).
TEST_F(BrainConstructionTest, MissileStationsGiveCountsAndTheLongestRanges) {
  gClassTables.weapons[1].Range = 2;  // 6559.96 ft
  gClassTables.weapons[2].Range = 10;  // 32799.8 ft
  gHardpoints = {
      {DigitalBrain::wtGuns, 1, 0.0f},
      {DigitalBrain::wtAim9, 1, 1.0f},     // the class data's 2 cells beat 1 nm
      {DigitalBrain::wtAim9, 1, 4.0f},     // 4 nm beats 2 cells
      {DigitalBrain::wtAim120, 2, 3.0f},   // 10 cells beat 3 nm
      {DigitalBrain::wtAim120, 99, 0.0f},  // a weapon outside the records counts, with no range
      {DigitalBrain::wtNone, 0, 0.0f},
  };
  AircraftClass* aircraft = Member(NewFlight(1), 0, 0.0f, 0.0f, -10000.0f);
  auto* brain = dynamic_cast<DigitalBrain*>(aircraft->theBrain.get());
  ASSERT_NE(brain, nullptr);
  EXPECT_EQ(brain->numAim9, 2);
  EXPECT_EQ(brain->numAim120, 2);
  EXPECT_FLOAT_EQ(brain->maxAim9Range, 4.0f * kNm);
  EXPECT_FLOAT_EQ(brain->maxAim120Range, 10.0f * 3279.98f);
  // Stores without stations: nothing to count.
  gHardpoints.clear();
  auto bare = BrainOf(aircraft);
  EXPECT_EQ(bare->numAim9 + bare->numAim120, 0);
  EXPECT_FLOAT_EQ(bare->maxAim9Range, 0.0f);
}

TEST_F(BrainConstructionTest, WithoutAnAirbaseOnItsRouteTheNearestFriendlyOneIsHome) {
  // Cells: the aircraft stands at cell (10, 10); the airbases 30 and 5 cells away.
  TestAirbase* far = NewAirbase(40.0f * 3279.98f, 10.5f * 3279.98f, 1);
  TestAirbase* near = NewAirbase(15.0f * 3279.98f, 10.5f * 3279.98f, 1);
  FlightClass* flight = NewFlight(1);
  AircraftClass* aircraft = Member(flight, 0, 10.5f * 3279.98f, 10.5f * 3279.98f, -10000.0f);
  EXPECT_EQ(BrainOf(aircraft)->airbaseId, near->Id());
  // A landing waypoint's airbase comes first.
  WayPointClass* land = Waypoint(0.0f, 0.0f, -2000.0f, 0, 0, kLandAction);
  land->SetWPTarget(far->Id());
  AircraftClass* routed = Member(flight, 1, 10.5f * 3279.98f, 10.5f * 3279.98f, -10000.0f, land);
  EXPECT_EQ(BrainOf(routed)->airbaseId, far->Id());
}

TEST_F(BrainConstructionTest, WithNoAirbaseAnywhereHomeStaysNone) {
  AircraftClass* aircraft = Member(NewFlight(1), 0, 1000.0f, 1000.0f, -10000.0f);
  EXPECT_EQ(BrainOf(aircraft)->airbaseId, VU_ID{});
}

// The package's target: the last of its flights' mission targets that is an objective of type
// 3, 4, 5 or 10.
TEST_F(BrainConstructionTest, ThePackagesTargetIsTheLastFlightsObjectiveOfATargetType) {
  // Entities keep their class entry: every type is made before the first of them.
  const uint16_t packageType = NewClassType({2, 6, 2});
  const uint16_t depotType = NewClassType({3, 4, 5});
  const uint16_t factoryType = NewClassType({3, 4, 10});
  auto* package = new PackageClass(packageType);
  ASSERT_EQ(vuDatabase->SilentInsert(package), 1);
  auto* depot = new TestAirbase(depotType, 2);
  auto* factory = new TestAirbase(factoryType, 2);
  auto* airbase = new TestAirbase(airbaseType_, 2);
  for (TestAirbase* objective : {depot, factory, airbase}) ASSERT_EQ(vuDatabase->SilentInsert(objective), 1);
  FlightClass* own = NewFlight(13);
  for (TestAirbase* target : {depot, factory, airbase}) {
    FlightClass* flight = target == depot ? own : NewFlight(13);
    flight->SetMissionTargetId(target->Id());
    flight->SetPackage(package->Id());
    package->AddElement(flight);
  }
  auto brain = BrainOf(Member(own, 0, 0.0f, 0.0f, -10000.0f));
  EXPECT_EQ(brain->missionTarget, depot->Id());
  EXPECT_EQ(brain->packageTarget, factory->Id());
  // Without a package there is none.
  auto alone = BrainOf(Member(NewFlight(13), 0, 0.0f, 0.0f, -10000.0f));
  EXPECT_EQ(alone->packageTarget, VU_ID{});
}

// The landing injection over a runway whose first point is at (50000, 20000) and whose final
// approach runs out to the north (+x).
class LandingInjectionTest : public DigitalBrainTest {
 protected:
  void SetUp() override {
    DigitalBrainTest::SetUp();
    savedHooks_ = CurrentSimHooks();
    SimHooks hooks = savedHooks_;
    hooks.groundLevel = [](float x, float) { return gGround(x); };
    SetSimHooks(hooks);
    gGround = [](float) { return -100.0f; };
    aircraft_ = Member(NewFlight(1), 0, 50000.0f + 5.0f * kNm, 20000.0f, -10000.0f);
    brain_ = BrainOf(aircraft_);
    brain_->runway = 3;
    brain_->runwayEnd = {50000.0f, 20000.0f, 1.0f, 0.0f};
    brain_->injectDistance = g_fInjectLandingSeparation;
  }
  void TearDown() override {
    brain_.reset();
    SetSimHooks(savedHooks_);
    DigitalBrainTest::TearDown();
  }
  void Inject() { brain_->InjectOnFinal(nullptr, nullptr, 50000.0f, 20000.0f); }
  static inline float (*gGround)(float x) = nullptr;
  SimHooks savedHooks_;
  AircraftClass* aircraft_ = nullptr;
  std::unique_ptr<TestBrain> brain_;
};

TEST_F(LandingInjectionTest, TheAircraftIsPutOnTheThreeDegreePathOfTheRunway) {
  brain_->injectDistance = 6.0f;
  Inject();
  const float out = 6.0f * kNm;
  AirframeClass& af = *aircraft_->theAirframe;
  EXPECT_FLOAT_EQ(static_cast<float>(af.x), 50000.0f + out);
  EXPECT_FLOAT_EQ(static_cast<float>(af.y), 20000.0f);
  EXPECT_NEAR(static_cast<float>(af.z), -100.0f - 0.05240778f * out, 0.5f);
  // Facing the runway point: south.
  EXPECT_NEAR(std::fabs(af.psi), 3.14159265f, 1e-5f);
  EXPECT_FLOAT_EQ(af.sigma, af.psi);
  EXPECT_EQ(brain_->curMode, LandingMode);
  EXPECT_EQ(brain_->lastMode, LandingMode);
  EXPECT_EQ(brain_->atcStatus, 5);
  EXPECT_FLOAT_EQ(brain_->trackX, 50000.0f);
  EXPECT_FLOAT_EQ(brain_->trackY, 20000.0f);
  EXPECT_FLOAT_EQ(brain_->trackZ, static_cast<float>(af.z));
  EXPECT_NEAR(af.vt, af.CalcTrueAirspeedKnots(1.2f * af.minVcas) * 1.687836f, 1e-3f);
  EXPECT_GT(af.vt, 0.0f);
  // The next aircraft goes one separation further out.
  ASSERT_EQ(brain_->injectAdded.size(), 1u);
  EXPECT_FLOAT_EQ(brain_->injectAdded[0], g_fInjectLandingSeparation);
}

TEST_F(LandingInjectionTest, RisingGroundUnderThePathKeepsTheAircraft500FeetUp) {
  // The ground rises to 1500 ft out on the approach, above the path's 1692 ft at 5 nm less 500.
  gGround = [](float x) { return x > 60000.0f ? -1500.0f : -100.0f; };
  brain_->injectDistance = 5.0f;
  Inject();
  EXPECT_FLOAT_EQ(static_cast<float>(aircraft_->theAirframe->z), -2000.0f);
}

TEST_F(LandingInjectionTest, TheFirstAircraftOfARunwayStartsARandomTenthFurtherOut) {
  Inject();
  ASSERT_EQ(brain_->injectAdded.size(), 2u);
  EXPECT_GE(brain_->injectAdded[0], 0.0f);
  EXPECT_LE(brain_->injectAdded[0], 0.9f);
  EXPECT_FLOAT_EQ(brain_->injectAdded[0] * 10.0f, std::round(brain_->injectAdded[0] * 10.0f));
  const float out = (g_fInjectLandingSeparation + brain_->injectAdded[0]) * kNm;
  EXPECT_NEAR(static_cast<float>(aircraft_->theAirframe->x), 50000.0f + out, 0.01f);
}

TEST_F(LandingInjectionTest, NothingHappensWhenACaseDoesNotHold) {
  const double startX = aircraft_->theAirframe->x;
  const struct {
    const char* what;
    int runway;
    float distance;
    bool hasEnd;
    float groundLevel;
    float airbaseX;
  } rows[] = {
      {"no runway", 0, 6.0f, true, -100.0f, 50000.0f},
      {"the runway's queue too long", 3, 4.0f * g_fInjectLandingSeparation + 0.5f, true, -100.0f, 50000.0f},
      {"no runway point", 3, 6.0f, false, -100.0f, 50000.0f},
      {"no terrain there", 3, 6.0f, true, 0.0f, 50000.0f},
      {"the airbase too far", 3, 6.0f, true, -100.0f, 50000.0f + 30.0f * kNm},
  };
  for (const auto& row : rows) {
    brain_->runway = row.runway;
    brain_->injectDistance = row.distance;
    brain_->hasRunwayEnd = row.hasEnd;
    brain_->injectAdded.clear();
    static float ground;
    ground = row.groundLevel;
    gGround = [](float) { return ground; };
    brain_->InjectOnFinal(nullptr, nullptr, row.airbaseX, 20000.0f);
    EXPECT_EQ(aircraft_->theAirframe->x, startX) << row.what;
    EXPECT_EQ(brain_->curMode, WaypointMode) << row.what;
    EXPECT_TRUE(brain_->injectAdded.empty()) << row.what;
  }
}

// The runway end comes from the airbase's point data: its first point placed from the airbase,
// the header's direction.
TEST_F(LandingInjectionTest, TheRunwayEndIsReadFromTheAirbasesPointData) {
  TestAirbase* airbase = NewAirbase(40000.0f, 15000.0f, 1);
  gClassTables.pointHeaders.assign(3, PointHeader{});
  gClassTables.pointHeaders[2].first = 4;
  gClassTables.pointHeaders[2].directionX = 0.6f;
  gClassTables.pointHeaders[2].directionY = 0.8f;
  gClassTables.points.assign(6, PointData{});
  gClassTables.points[4].offsetNorth = 1000.0f;
  gClassTables.points[4].offsetEast = -500.0f;
  TestBrain::RunwayEnd end;
  ASSERT_TRUE(brain_->PointDataRunwayEnd(airbase, 2, &end));
  EXPECT_FLOAT_EQ(end.x, 41000.0f);
  EXPECT_FLOAT_EQ(end.y, 14500.0f);
  EXPECT_FLOAT_EQ(end.dx, 0.6f);
  EXPECT_FLOAT_EQ(end.dy, 0.8f);
  // A header outside the table, or one without points, gives none.
  EXPECT_FALSE(brain_->PointDataRunwayEnd(airbase, 7, &end));
  gClassTables.pointHeaders[1].first = 0;
  EXPECT_FALSE(brain_->PointDataRunwayEnd(airbase, 1, &end));
}

// Asleep, the brain tells the rest of its flight, forgets its target and its slot's target.
TEST_F(BrainConstructionTest, SleepTellsTheFlightAndClearsTheTargets) {
  FlightClass* flight = NewFlight(1);
  AircraftClass* aircraft = Member(flight, 2, 0.0f, 0.0f, -10000.0f);
  AircraftClass* other = Airborne();
  auto brain = BrainOf(aircraft);
  auto* entry = new SimTargetEntry(other);
  entry->Reference();
  brain->BaseBrain::SetTarget(entry);
  flight->SetSlotAssignedTarget(2, 7);
  brain->Sleep();
  EXPECT_NE(brain->moreFlags & SimBrain::kAsleep, 0u);
  EXPECT_EQ(brain->targetEntry, nullptr);
  EXPECT_EQ(flight->GetSlotAssignedTarget(2), -1);
  ASSERT_EQ(brain->commands.size(), 1u);
  EXPECT_EQ(brain->commands[0].extent, WingmanExtent::allButSender);
  EXPECT_EQ(brain->commands[0].command, 120u);  // WMSleep
  brain.reset();
  entry->Release();
}

// A player's name from another machine is cut to the label's room, never past it.
TEST_F(BrainConstructionTest, AFlownLabelEndsWithThePlayersNameCutToFit) {
  AircraftClass* aircraft = Airborne();
  const std::string name(300, 'N');
  auto* session = dynamic_cast<VortanSessionEntity*>(vuLocalSessionEntity);
  if (session != nullptr) {
    session->SetPlayerName("Maverick");
  } else {
    vuLocalSessionEntity->SetName("Maverick");
  }
  aircraft->SetOwnerId(vuLocalSessionEntity->Id());
  char plain[128];
  FormatEntityName(aircraft, plain, sizeof plain);
  EXPECT_EQ(std::string(plain).find("Maverick"), std::string::npos);
  aircraft->SetEntityFlag(LocalFlag::flownByPlayer);
  char label[128];
  FormatEntityName(aircraft, label, sizeof label);
  EXPECT_EQ(std::string(label), std::string(plain) + " Maverick");
  vuLocalSessionEntity->SetName(name.c_str());
  if (session != nullptr) session->SetPlayerName(name.c_str());
  char small[40];
  std::memset(small, 'x', sizeof small);
  FormatEntityName(aircraft, small, sizeof small);
  EXPECT_EQ(std::strlen(small), sizeof small - 1);
  EXPECT_EQ(std::string(small).rfind(std::string(plain), 0), 0u);
}

}  // namespace
}  // namespace simtest
