#include "ATCTestWorld.h"

#include "AirbasePointData.h"

#include "campaign/objectives/ObjectivePoints.h"
#include "sim/ai/atc/ATCBrainHooks.h"
#include "sim/core/objects/SimDriver.h"
#include "vortlib/classtable/ClassTable.h"
#include "vu/core/VuDatabase.h"

namespace atctest {
namespace {

using airbasepoints::End;
using airbasepoints::Header;
using airbasepoints::Point;

constexpr uint8_t F = PointData::kFirst, L = PointData::kLast;
constexpr float kCos30 = 0.8660254f, kSin30 = 0.5f;

// A point `along` the turned runway's axis (heading 30) and `across` it.
PointData Turned(uint8_t type, uint8_t flags, float along, float across) {
  return Point(type, flags, along * kCos30 - across * kSin30, along * kSin30 + across * kCos30);
}

}  // namespace

TestPlane::TestPlane() : VortanEntity(kAircraftVehicle) { SetEntityKind(EntityKind::sim); }

void ATCWorldTest::SetUp() {
  ObjectiveWorldTest::SetUp();
  gSimElapsedMs = 1000000;
  gClassTables.pointHeaders = {
      PointHeader{},
      End(0, 1, 5, 2, 360, -1.0f, 0.0f, 36, 0),
      End(0, 7, 4, 3, 180, 1.0f, 0.0f, 18, 1),
      Header(8, 0, 12, 2, 0),
      End(1, 15, 2, 5, 90, 0.0f, -1.0f, 9, 2),
      End(1, 18, 2, 6, 270, 0.0f, 1.0f, 27, 3),
      Header(8, 1, 21, 2, 1),
      Header(8, 0, 24, 1, 0),
      // the parallel airbase: runway 0 as above, runway 1 1000 ft to the east with the same ends
      End(0, 1, 5, 9, 360, -1.0f, 0.0f, 36, 0),
      End(0, 7, 4, 10, 180, 1.0f, 0.0f, 18, 1),
      Header(8, 0, 12, 2, 11),
      End(1, 26, 1, 12, 360, -1.0f, 0.0f, 35, 4),
      End(1, 28, 1, 13, 180, 1.0f, 0.0f, 17, 5),
      Header(8, 1, 30, 2, 0),
      // the turned runway: heading 30, 4000 x 200 ft about the airbase
      End(0, 33, 1, 15, 30, -kCos30, -kSin30, 3, 6),
      Header(8, 0, 35, 2, 0),
  };
  gClassTables.points = {
      PointData{},
      // end 36: runway, take-off, take-runway, taxi, critical taxi, parking
      Point(1, F, -1500, 0), Point(2, 0, -1300, 0), Point(15, 0, -1300, 150), Point(3, 0, -1000, 300),
      Point(19, 0, -500, 300), Point(11, L, 0, 450),
      // end 18: runway, take-off, take-runway, taxi, parking
      Point(1, F, 1500, 0), Point(2, 0, 1300, 0), Point(15, 0, 1300, 150), Point(3, 0, 1000, 300),
      Point(12, L, 500, 450),
      // runway 0's rectangle: width P1 P2, length P2 P3
      Point(1, F, -1500, -75), Point(1, 0, -1500, 75), Point(1, L, 1500, 75),
      // end 9 and end 27
      Point(1, F, 0, -1500), Point(2, 0, 0, -1300), Point(11, L, 300, -1300),
      Point(1, F, 0, 1500), Point(2, 0, 0, 1300), Point(11, L, 300, 1300),
      // runway 1's rectangle
      Point(1, F, -75, -1500), Point(1, 0, 75, -1500), Point(1, L, 75, 1500),
      // a rectangle of two points only
      Point(1, F, 0, 0), Point(1, L, 10, 0),
      // the parallel runway's ends and rectangle
      Point(1, F, -1500, 1000), Point(2, L, -1300, 1000), Point(1, F, 1500, 1000), Point(2, L, 1300, 1000),
      Point(1, F, -1500, 925), Point(1, 0, -1500, 1075), Point(1, L, 1500, 1075),
      // the turned runway: its end, then its rectangle's P1, P2, P3
      Turned(1, F, -2000, 0), Turned(2, L, -1800, 0),
      Turned(1, F, -2000, -100), Turned(1, 0, -2000, 100), Turned(1, L, 2000, 100),
  };
}

void ATCWorldTest::TearDown() {
  brains_.clear();
  ObjectiveWorldTest::TearDown();
  if (restoreHooks_) SetCampaignSimHooks(savedHooks_);
}

void ATCWorldTest::UseProgramsTowers() {
  savedHooks_ = CurrentCampaignSimHooks();
  restoreHooks_ = true;
  RegisterATCBrainHooks();
  CampaignSimHooks campaign = savedHooks_;
  AddATCBrainCampaignHooks(campaign);
  SetCampaignSimHooks(campaign);
}

ATCBrain* ATCWorldTest::Tower(int firstHeader, int runwayCount) {
  ObjectiveClassData& data = gClassTables.objectives[kAirbaseObjective - 100];
  data.FirstPointHeader = static_cast<int16_t>(firstHeader);
  data.RateValue = static_cast<int16_t>(runwayCount);
  airbase_ = MakeObjective(nextObjective_++, kAirbaseObjective, 20, 20, 1, 10);
  brains_.push_back(std::make_unique<ATCBrain>(airbase_, std::make_unique<RecordingOutput>(&sent_)));
  return brains_.back().get();
}

TestPlane* ATCWorldTest::Plane(float x, float y, bool onGround, float speed) {
  auto* plane = new TestPlane;
  plane->SetPosition(BaseX() + x, BaseY() + y, onGround ? 0.0 : -2000.0);
  plane->onGround = onGround;
  plane->speed = speed;
  EXPECT_EQ(vuDatabase->SilentInsert(plane), 1);
  return plane;
}

void ATCWorldTest::PointAt(int point, float* x, float* y) const { GetPointPosition(airbase_, point, x, y); }

}  // namespace atctest
