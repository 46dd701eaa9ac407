// A team's aircraft for the engagement file: its squadrons' and flights' aircraft, and of those the
// F-16s of its squadrons and of its flights without a squadron.
#include "campaign/modes/TeamAircraftCount.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "UnitWorld.h"
#include "campaign/teams/Team.h"

namespace {

class SquadronFlight : public TestAirUnit {
 public:
  SquadronFlight(uint16_t type, VU_ID squadron) : TestAirUnit(type), squadron_(squadron) {}
  VU_ID GetUnitSquadronId() const override { return squadron_; }

 private:
  VU_ID squadron_;
};

class TeamAircraftCountTest : public UnitWorldTest {
 protected:
  template <class Unit, class... Args>
  Unit* Air(uint16_t type, uint8_t owner, Args... args) {
    auto* unit = new Unit(type, args...);
    unit->SetOwner(owner);
    unit->InitRoster();
    EXPECT_EQ(vuDatabase->SilentInsert(unit), 1);
    return unit;
  }
};

TEST_F(TeamAircraftCountTest, EveryAircraftAndThePlayableF16sOfTheTeam) {
  std::snprintf(Vehicle(kTankVehicle).NameText, sizeof Vehicle(kTankVehicle).NameText, "F-16C");
  std::snprintf(Vehicle(kSamVehicle).NameText, sizeof Vehicle(kSamVehicle).NameText, "MiG-29");
  for (int slot = 0; slot < 4; ++slot) {  // a roster slot holds three at most
    UnitData(kSquadronUnit).VehicleType[slot] = kTankVehicle - 100;
    UnitData(kSquadronUnit).NumElements[slot] = 3;
  }
  UnitData(kFlightUnit).VehicleType[0] = kTankVehicle - 100;
  UnitData(kFlightUnit).NumElements[0] = 2;
  UnitData(kHelicopterFlight).VehicleType[0] = kSamVehicle - 100;
  UnitData(kHelicopterFlight).NumElements[0] = 3;
  const TestAirUnit* squadron = Air<TestAirUnit>(kSquadronUnit, 1);
  Air<SquadronFlight>(kFlightUnit, 1, squadron->Id());  // counted once more, but not as playable
  Air<TestAirUnit>(kFlightUnit, 1);                     // a flight of its own
  Air<TestAirUnit>(kHelicopterFlight, 1);               // no F-16
  Air<TestAirUnit>(kSquadronUnit, 2);
  AddUnit<TestGroundUnit>(kArmorBattalion, 5, 5, 1);    // no aircraft
  const int team = GetTeamObject(1)->GetTeam();
  ASSERT_EQ(squadron->CountVehicles(), 12);
  EXPECT_EQ(CountTeamAircraft(team), 12 + 2 + 2 + 3);
  EXPECT_EQ(CountTeamF16s(team), 12 + 2);
  int empty = 7;
  while (empty > 0 && GetTeamObject(empty) != nullptr) --empty;
  ASSERT_GT(empty, 0) << "the world leaves a team slot empty";
  EXPECT_EQ(CountTeamAircraft(empty), 0);
  EXPECT_EQ(CountTeamF16s(empty), 0);
}

}  // namespace
