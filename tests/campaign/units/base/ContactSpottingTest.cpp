// Who may report a flight it sees (the kinds of spotter, broken units, the team's skill) and
// whether an observer identifies what it sees (within sight always; beyond, with identification
// gear, by a chance that falls off with the distance).
#include <gtest/gtest.h>

#include "UnitWorld.h"
#include "campaign/teams/Team.h"
#include "campaign/units/ground/GroundUnit.h"
#include "platform/Rand.h"

namespace {

class ContactSpottingTest : public UnitWorldTest {};

TEST_F(ContactSpottingTest, OnlySpottingKindsOfATeamSkilledEnoughReportAFlight) {
  TestCampEntity* flight = Add(kFlightUnit, 10, 10, 2);
  const struct {
    const char* what;
    uint16_t observer;
    uint32_t flags;
    uint8_t skill;
    bool spots;
  } cases[] = {
      {"an air-defence battalion of a skilled team", kAirDefenseBattalion, 0, 95, true},
      {"the same team unskilled", kAirDefenseBattalion, 0, 74, false},
      {"broken", kAirDefenseBattalion, 0x8000, 95, false},
      {"an armour battalion is no spotter", kArmorBattalion, 0, 95, false},
      {"a flight that is no spotting kind", kFlightUnit, 0, 95, false},
      {"other units pass by the skill", kBrigade, 0, 95, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TeamInfo[1]->Data().skill[0] = c.skill;
    TestCampEntity* observer = Add(c.observer, 12, 10, 1);
    observer->unitFlags = c.flags;
    EXPECT_EQ(CanSpotContact(observer, flight), c.spots);
  }
  TestCampEntity* town = Add(kTownObjective, 12, 10, 1);
  EXPECT_TRUE(CanSpotContact(town, flight)) << "an objective reports what it sees";
  EXPECT_TRUE(CanSpotContact(Add(kAirDefenseBattalion, 1, 1, 1), town)) << "what is no flight is reported";
}

TEST_F(ContactSpottingTest, IdentificationWithinSightIsSureAndBeyondItFallsOffToTheGearsReach) {
  TestCampEntity* site = Add(kTownObjective, 10, 10, 1);
  site->SetObjectiveFlags(0x200000);  // identification gear
  site->detectionRange[MoveAir] = 40;  // reaches 30 cells at the factor 0.75
  TestCampEntity* flight = Add(kFlightUnit, 30, 10, 2);
  flight->SetAltitude(20000.0f);
  const int sight = GetVisualDetectionRange(MoveAir);
  EXPECT_TRUE(CanIdentifyContact(site, flight, static_cast<float>(sight - 1), MoveAir));
  EXPECT_FALSE(CanIdentifyContact(site, flight, 31.0f, MoveAir)) << "beyond the gear's reach";
  TestCampEntity* blind = Add(kTownObjective, 10, 10, 1);
  blind->detectionRange[MoveAir] = 40;
  EXPECT_FALSE(CanIdentifyContact(blind, flight, 20.0f, MoveAir)) << "no identification gear";
  TestCampEntity* parked = Add(kFlightUnit, 30, 10, 2);
  EXPECT_FALSE(CanIdentifyContact(site, parked, 20.0f, MoveAir)) << "an aircraft on the ground";

  // At 20 cells of a 30-cell reach: a third of the looks.
  platform::Srand(5);
  int identified = 0;
  for (int i = 0; i < 3000; ++i) identified += CanIdentifyContact(site, flight, 20.0f, MoveAir) ? 1 : 0;
  EXPECT_NEAR(identified, 1000, 120);
}

}  // namespace
