// The hand-over between the player and the brain: the player's take-over, the brain's, the
// abandon rule by air traffic control status, the first master mode and the state taken from
// the airframe.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AircraftTestSupport.h"
#include "app/PlayerOptions.h"
#include "sim/airframe/Airframe.h"
#include "sim/aircraft/AircraftHooks.h"
#include "sim/core/base/SimBrain.h"
#include "sim/core/base/SimFireControl.h"
#include "vortlib/entities/VortanSessionEntity.h"

namespace simtest {
namespace {

// The flag bit that MakePlayerVehicle sets and MakeNonPlayerVehicle clears again.
constexpr int32_t kPlayerControlled = 0x10000;

// What the hooks were asked to do, as text and in call order. It stands at namespace scope because
// the hook lambdas capture nothing, and SetUp empties it so that a test can compare the whole
// list.
std::vector<std::string> gCalls;

class HandOverTest : public AircraftTest {
 protected:
  void SetUp() override {
    AircraftTest::SetUp();
    gCalls.clear();
    // The options are one global that the tests overwrite, so they are kept here and put back in
    // TearDown; otherwise one test's flight model would leak into the next.
    savedOptions_ = gPlayerOptions;
    AircraftHooks hooks;
    hooks.pressIcpButton = [](int id) { gCalls.push_back("icp " + std::to_string(id)); };
    hooks.resetCockpitButtons = [] { gCalls.push_back("reset"); };
    hooks.setInputValue = [](int input, int value) {
      gCalls.push_back("input " + std::to_string(input) + "=" + std::to_string(value));
    };
    SetAircraftHooks(hooks);
  }
  // The hooks and the player entity are reset before the base class tears down, so neither
  // outlives the test that set them.
  void TearDown() override {
    SetAircraftHooks(AircraftHooks{});
    gPlayerOptions = savedOptions_;
    if (local_ != nullptr) local_->SetPlayerEntity(nullptr);
    AircraftTest::TearDown();
  }
  // Only the flag makes the aircraft count as grounded; it is otherwise built as an airborne one.
  AircraftClass* OnTheGround() {
    AircraftClass* a = Airborne();
    a->SetFlag(SimFlag::onGround);
    return a;
  }

  PlayerOptionsClass savedOptions_;
};

// The rows differ by little, so each shows what one input decides. With a pilot, status 10 on the
// ground abandons the aircraft, while the same status in the air or on a deck does not, nor do 16,
// 17 and 22 on the ground. Type 4 replaces type 2 for the local player's aircraft and for one
// without a pilot, which at status 10 is abandoned even in the air.
TEST(HandBackAutopilotTest, TheAbandonRuleByStatus) {
  struct Case {
    const char* name;
    bool pilot, ground, deck;
    int status;
    bool localPlayer;
    int type;
    bool abandoned;
  };
  const Case cases[] = {
      {"in the air", true, false, false, 10, false, 2, false},
      {"holding short", true, true, false, 10, false, 2, true},
      {"landed", true, true, false, 16, false, 2, false},
      {"taxiing off", true, true, false, 17, false, 2, false},
      {"in a landing status", true, true, false, 22, false, 2, false},
      {"on a deck", true, true, true, 10, false, 2, false},
      {"the local player's own on the ground", true, true, false, 10, true, 4, true},
      {"without a pilot in the air", false, false, false, 10, false, 4, true},
      {"without a pilot, landed", false, true, false, 16, false, 4, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const HandBackAutopilot choice = ChooseHandBackAutopilot(c.pilot, c.ground, c.deck, c.status, c.localPlayer);
    EXPECT_EQ(choice.type, c.type);
    EXPECT_EQ(choice.abandoned, c.abandoned);
  }
}

// The aircraft must be the local player's entity before the call, or the take-over ends once the
// flags are set.
TEST_F(HandOverTest, ThePlayerTakesTheAircraft) {
  gPlayerOptions.FlightModel = 2;
  gPlayerOptions.SimFlags = 0;
  AircraftClass* a = Airborne();
  local_->SetPlayerEntity(a);
  // Cleared first, so that the 300 expected below can only come from the take-over.
  a->caraAlow = 0.0f;
  a->MakePlayerVehicle();
  EXPECT_EQ(a->isDigital, 0);
  EXPECT_TRUE(a->IsSetFlag(kPlayerControlled));
  EXPECT_FALSE(a->theAirframe->IsSet(AirframeClass::ComputerFlown));
  EXPECT_TRUE(a->theAirframe->IsSet(AirframeClass::AutoModeSelect));
  EXPECT_FALSE(a->theAirframe->IsSet(AirframeClass::NoFuelBurn));
  EXPECT_EQ(a->theAirframe->modelKind, AirframeClass::kFullModel);
  EXPECT_GE(a->theBrain->skillLevel, 2);
  // The two reaction times are checked as ranges, not values: 1000 to 5000 for the first and 5000
  // to 20000 for the second.
  EXPECT_GE(a->brainReactionMs[0], 1000u);
  EXPECT_LE(a->brainReactionMs[0], 5000u);
  EXPECT_GE(a->brainReactionMs[1], 5000u);
  EXPECT_LE(a->brainReactionMs[1], 20000u);
  EXPECT_EQ(a->sensorOfInterest, SimVehicleClass::kRadarSOI);
  EXPECT_FLOAT_EQ(a->caraAlow, 300.0f);
  EXPECT_FLOAT_EQ(a->lowAltitudeFloor, 10000.0f);
  EXPECT_EQ(a->aboveLowAltitudeFloor, 1);
  // In the air the brake and trim inputs go to 0.
  EXPECT_EQ(gCalls, (std::vector<std::string>{"input 0=0", "input 1=0", "input 2=0", "input 3=0"}));
}

TEST_F(HandOverTest, UnlimitedFuelAndTheSimpleModel) {
  gPlayerOptions.FlightModel = 0;
  // Bit 0x4 is what turns fuel burn off; the test above leaves it clear and expects NoFuelBurn
  // unset.
  gPlayerOptions.SimFlags = 0x4;
  AircraftClass* a = Airborne();
  local_->SetPlayerEntity(a);
  a->MakePlayerVehicle();
  EXPECT_TRUE(a->theAirframe->IsSet(AirframeClass::NoFuelBurn));
  EXPECT_TRUE(a->theAirframe->IsSet(AirframeClass::Forgiving));
}

// No player entity is set here, so the flag changes but caraAlow keeps its 0 and no hook is
// called.
TEST_F(HandOverTest, LocalButNotPlayerStopsAfterTheFlags) {
  AircraftClass* a = Airborne();
  a->caraAlow = 0.0f;
  a->MakePlayerVehicle();
  EXPECT_TRUE(a->IsSetFlag(kPlayerControlled));
  EXPECT_FLOAT_EQ(a->caraAlow, 0.0f);
  EXPECT_TRUE(gCalls.empty());
}

TEST_F(HandOverTest, TheBrainTakesItBackAndAbandonsItHoldingShort) {
  AircraftClass* a = OnTheGround();
  // The abandon rule needs the ground: in the air, status 10 would leave the pilot aboard.
  ASSERT_TRUE(a->IsOnGround());
  a->MakePlayerVehicle();
  a->theBrain->atcStatus = 10;
  a->MakeNonPlayerVehicle();
  EXPECT_EQ(a->isDigital, 1);
  EXPECT_FALSE(a->IsSetFlag(kPlayerControlled));
  EXPECT_TRUE(a->theAirframe->IsSet(AirframeClass::ComputerFlown));
  EXPECT_EQ(a->autopilotType, AircraftClass::kCombatAP);
  EXPECT_FALSE(a->HasPilot());
  EXPECT_EQ(a->FCC->GetMasterMode(), SimFireControl::kMissile);
  EXPECT_EQ(a->FCC->GetSubMode(), SimFireControl::kSRM);

  AircraftClass* landed = OnTheGround();
  // Status 16 is the contrast to the 10 above: also on the ground, but the pilot stays.
  landed->theBrain->atcStatus = 16;
  landed->MakeNonPlayerVehicle();
  EXPECT_TRUE(landed->HasPilot());
  EXPECT_EQ(landed->theAirframe->modelKind, AirframeClass::kSimpleModel);
}

TEST_F(HandOverTest, TheFirstMasterModeOutsideAGameIsNav) {
  AircraftClass* a = Airborne();
  a->SetupInitialMasterMode();
  // The list compares order as well as content: the button press comes first, then the reset.
  EXPECT_EQ(gCalls, (std::vector<std::string>{"icp 1012", "reset"}));
}

TEST_F(HandOverTest, TheEntityTakesTheAirframesState) {
  AircraftClass* a = Airborne();
  AirframeClass& af = *a->theAirframe;
  // Writing the airframe does not move the entity; its getters follow after ResetFromAirframe. The
  // values all differ, so a mixed-up axis or angle would show. Z grows downwards, so -3000 is
  // above the origin.
  af.x = 100.0, af.y = 200.0, af.z = -3000.0;
  af.xdot = 10.0f, af.ydot = 20.0f, af.zdot = -1.0f;
  af.psi = 0.5f, af.theta = 0.1f, af.phi = -0.2f;
  af.vt = 400.0f;
  a->ResetFromAirframe();
  EXPECT_DOUBLE_EQ(a->XPos(), 100.0);
  EXPECT_DOUBLE_EQ(a->ZPos(), -3000.0);
  EXPECT_FLOAT_EQ(a->YDelta(), 20.0f);
  EXPECT_FLOAT_EQ(a->Yaw(), 0.5f);
  EXPECT_FLOAT_EQ(a->Roll(), -0.2f);
  EXPECT_FLOAT_EQ(a->GetVt(), 400.0f);
}

}  // namespace
}  // namespace simtest
