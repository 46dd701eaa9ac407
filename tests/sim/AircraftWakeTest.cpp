// The aircraft's wake and sleep: the squadron's skin, the countermeasure stations, the model
// switches, the wake without a drawable, and what sleep takes away.
#include <gtest/gtest.h>

#include "AircraftTestSupport.h"
#include "LogCapture.h"
#include "sim/airframe/AeroData.h"
#include "sim/aircraft/AircraftHooks.h"
#include "sim/core/base/SimBrain.h"
#include "sim/core/base/SimHooks.h"

namespace simtest {
namespace {

// Six squadron numbers have a fixed set: 161 gives 3 where the remainder by 6 would give 5. Other
// numbers take the remainder, so 7 of 4 sets gives 3. The last field before the result is the
// squadron's own choice, with -1 for none: 2 of 4 sets is taken as it stands, while 9 lies outside
// the sets and falls back to the remainder, 3.
TEST(SquadronSkinTest, TheSetOfEachSquadron) {
  struct Case {
    bool f16;
    int number, sets, own, expected;
  };
  const Case cases[] = {
      {true, 161, 6, -1, 3},  {true, 35, 6, -1, 1},  {true, 36, 6, -1, 4}, {true, 80, 6, -1, 2},
      {true, 194, 6, -1, 5},  {true, 149, 6, -1, 0}, {true, 7, 4, -1, 3},  {false, 7, 4, -1, 3},
      {false, 7, 4, 2, 2},    {false, 7, 4, 9, 3},   {false, 9, 0, -1, 0},
      // A model without texture sets: set 0, for an F-16-type squadron too.
      {true, 7, 0, -1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.number) + " of " + std::to_string(c.sets));
    EXPECT_EQ(SquadronTextureSet(c.f16, c.number, c.sets, c.own), c.expected);
  }
}

class AircraftWakeTest : public AircraftTest {
 protected:
  // The aircraft hooks outlast a test, so they go back to empty ones before the base class tears
  // down the aircraft.
  void TearDown() override {
    SetAircraftHooks(AircraftHooks{});
    AircraftTest::TearDown();
  }
};

// The sleeping brain and the cleared switches are set first, so the values checked after the wake
// can come from the wake alone.
TEST_F(AircraftWakeTest, WakeLoadsTheStationsAndSetsTheSwitches) {
  AircraftClass* a = Airborne();
  a->theBrain->moreFlags |= SimBrain::kAsleep;
  a->SetSwitch(5, 0);
  a->SetSwitch(10, 0);
  a->Wake();
  ASSERT_TRUE(a->IsAwake());
  ASSERT_NE(a->Drawable(), nullptr);
  EXPECT_EQ(a->theBrain->moreFlags & SimBrain::kAsleep, 0u);
  const AuxAeroData& aux = *a->theAirframe->auxaeroData;
  EXPECT_EQ(a->counterMeasureStation[0].count, aux.nFlare);
  EXPECT_EQ(a->counterMeasureStation[1].count, aux.nChaff);
  // Stations 1 and 2 are both loaded with the full chaff count; it is not split between them.
  EXPECT_EQ(a->counterMeasureStation[2].count, aux.nChaff);
  EXPECT_EQ(a->GetSwitch(5), 1u);
  EXPECT_EQ(a->GetSwitch(10), 1u);
  EXPECT_EQ(a->GetSwitch(2), 0u);  // in the air
  a->Sleep();
  EXPECT_FALSE(a->IsAwake());
  EXPECT_EQ(a->Drawable(), nullptr);
}

// The count is set to 0 and must come back as the flare count, which shows that the wake goes on
// after the fatal line. Switches 5 and 10 belong to the part that needs a drawable and stay 0.
TEST_F(AircraftWakeTest, WithoutADrawableTheFatalLineAndTheRestOfTheWake) {
  LogCapture log("graphics");
  AircraftClass* a = Airborne();
  a->counterMeasureStation[0].count = 0;
  a->SetSwitch(5, 0);
  a->SetSwitch(10, 0);
  SimHooks hooks = CurrentSimHooks();
  // Copied before insertObject is cleared, and put back straight after the wake, so the sleep and
  // later tests find the usual hook.
  const SimHooks saved = hooks;
  hooks.insertObject = nullptr;
  SetSimHooks(hooks);
  a->Wake();
  SetSimHooks(saved);
  EXPECT_TRUE(a->IsAwake());
  EXPECT_EQ(a->Drawable(), nullptr);
  EXPECT_EQ(log.Count("FATAL !!! No Drawpointer in AircraftClass::Wake - CampID"), 1);
  EXPECT_EQ(a->counterMeasureStation[0].count, a->theAirframe->auxaeroData->nFlare);
  EXPECT_EQ(a->GetSwitch(5), 0u);
  EXPECT_EQ(a->GetSwitch(10), 0u);
}

TEST_F(AircraftWakeTest, ThePlayersAircraftBecomesAndStopsBeingTheViewedObject) {
  // Static, so the hook lambdas reach it without a capture; it is cleared because it would keep
  // the entries of a repeated run.
  static std::vector<std::string> calls;
  calls.clear();
  AircraftHooks hooks;
  hooks.setViewObject = [](SimBaseClass*) { calls.push_back("view"); };
  hooks.dropViewObject = [](SimBaseClass*) { calls.push_back("drop"); };
  SetAircraftHooks(hooks);
  AircraftClass* a = Airborne(0);
  MakePlayer(a);
  a->Wake();
  a->Sleep();
  // An aircraft that is not the player's goes through the same wake and sleep and must add no
  // third or fourth entry.
  AircraftClass* other = Airborne();
  other->Wake();
  other->Sleep();
  EXPECT_EQ(calls, (std::vector<std::string>{"view", "drop"}));
}

TEST_F(AircraftWakeTest, OnTheGroundTheGroundSwitchToo) {
  AircraftClass* a = Airborne();
  // The flag must be set before the wake, which reads it for switch 2; in the air the same switch
  // stays 0.
  a->SetFlag(SimFlag::onGround);
  a->Wake();
  EXPECT_EQ(a->GetSwitch(2), 1u);
  a->Sleep();
}

}  // namespace
}  // namespace simtest
