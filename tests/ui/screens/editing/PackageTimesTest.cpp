// The package's times moved as the package window asks: to a time on target (the first flight at
// its target waypoint then plus its mission's delay, each later flight by the shift before it plus
// its own delay) or to a take-off time (each flight departs then plus its own delay); a flight
// with unit flag 0x400 keeps its route. Times are worked out by hand from the mission delays of
// the built-in mission data (Barcap 0 s, Escort -60 s, BDA +120 s).
#include "ui/screens/editing/PackageTimes.h"

#include <gtest/gtest.h>

#include <vector>

#include "UnitWorld.h"
#include "campaign/map/WayPoint.h"

namespace {

using namespace editing;

constexpr CampaignTime kHour = kCampaignHour, kMinute = kCampaignMinute;
constexpr int kBarcap = 1, kEscort = 10, kBda = 30;

class MissionFlight : public TestAirUnit {
 public:
  MissionFlight(int mission, uint32_t flags) : TestAirUnit(kFlightUnit), mission_(mission) { SetUnitFlags(flags); }
  int GetUnitMission() const override { return mission_; }

 private:
  int mission_;
};

class PackageTimesTest : public UnitWorldTest {
 protected:
  // A flight of the mission whose route departs at `takeoff` and reaches its target waypoint
  // (flag 0x1, the third of four) at `target`.
  MissionFlight* AddFlight(int mission, CampaignTime takeoff, CampaignTime target, uint32_t flags = 0) {
    auto* flight = new MissionFlight(mission, flags);
    flight->SetOwner(1);
    EXPECT_EQ(vuDatabase->SilentInsert(flight), 1);
    flight->AddUnitWP(10, 10, 0, 0.0f, takeoff, 0, 1);
    flight->AddUnitWP(20, 20, 20000, 0.0f, takeoff + 10 * kMinute, 0, 0);
    flight->AddUnitWP(30, 30, 20000, 0.0f, target, 0, 0)->SetWPFlag(0x1);
    flight->AddUnitWP(10, 10, 0, 0.0f, target + 30 * kMinute, 0, 7);
    package_->elements.push_back(flight);
    return flight;
  }
  static CampaignTime Departure(const UnitClass* flight) { return flight->GetFirstUnitWP()->GetWPDepartureTime(); }
  static CampaignTime TargetArrival(const UnitClass* flight) {
    for (const WayPointClass* w = flight->GetFirstUnitWP(); w != nullptr; w = w->GetNextWP()) {
      if ((w->GetWPFlags() & 0x1) != 0) return w->GetWPArrivalTime();
    }
    return 0;
  }
  void SetUp() override {
    UnitWorldTest::SetUp();
    package_ = AddUnit<TestGroundUnit>(kBrigade, 5, 5, 1);
  }
  TestGroundUnit* package_ = nullptr;
};

TEST_F(PackageTimesTest, ATimeOnTargetMovesTheFirstFlightToItAndEachLaterOneByTheShiftBeforePlusItsDelay) {
  MissionFlight* lead = AddFlight(kBarcap, 8 * kHour, 9 * kHour);
  MissionFlight* escort = AddFlight(kEscort, 8 * kHour, 9 * kHour);
  MissionFlight* kept = AddFlight(kEscort, 8 * kHour, 9 * kHour, 0x400);
  MissionFlight* last = AddFlight(kBda, 8 * kHour + 5 * kMinute, 9 * kHour + 5 * kMinute);

  ShiftPackageTimes(package_, 0, 10 * kHour);

  EXPECT_EQ(TargetArrival(lead), 10 * kHour);
  EXPECT_EQ(Departure(lead), 9 * kHour);
  EXPECT_EQ(TargetArrival(escort), 10 * kHour - kMinute) << "an escort is timed a minute before";
  EXPECT_EQ(TargetArrival(kept), 9 * kHour) << "flag 0x400 keeps the route";
  // The shift runs on over the kept flight: 1 h - 60 s, then BDA's +120 s.
  EXPECT_EQ(TargetArrival(last), 9 * kHour + 5 * kMinute + kHour - kMinute + 2 * kMinute);
}

TEST_F(PackageTimesTest, ATakeoffTimeMakesEveryFlightDepartThenPlusItsOwnDelay) {
  MissionFlight* lead = AddFlight(kBarcap, 7 * kHour + 30 * kMinute, 9 * kHour);
  MissionFlight* escort = AddFlight(kEscort, 7 * kHour, 8 * kHour);
  MissionFlight* second = AddFlight(kBarcap, 6 * kHour, 7 * kHour);
  MissionFlight* kept = AddFlight(kBda, 6 * kHour, 7 * kHour, 0x400);

  ShiftPackageTimes(package_, 0, 0);
  EXPECT_EQ(Departure(lead), 7 * kHour + 30 * kMinute) << "no time given moves nothing";

  ShiftPackageTimes(package_, 8 * kHour, 0);
  EXPECT_EQ(Departure(lead), 8 * kHour);
  EXPECT_EQ(TargetArrival(lead), 9 * kHour + 30 * kMinute);
  EXPECT_EQ(Departure(escort), 8 * kHour - kMinute);
  EXPECT_EQ(Departure(second), 8 * kHour);
  EXPECT_EQ(Departure(kept), 6 * kHour);
}

TEST(PackageWindowValues, PrioritiesAndClockTimes) {
  const struct {
    int32_t item;
    uint8_t priority;
  } cases[] = {{1, 255}, {2, 175}, {3, 125}, {4, 75}, {5, 5}, {6, 0}, {0, 0}, {7, 0}};
  for (const auto& c : cases) EXPECT_EQ(PriorityOfItem(c.item), c.priority) << c.item;
  // Day 2, 01:02:03 on the clock.
  EXPECT_EQ(ClockTime(86400 + 3723), (86400u + 3723u) * 1000u);
  EXPECT_EQ(ClockTime(0), 0u);
}

}  // namespace
