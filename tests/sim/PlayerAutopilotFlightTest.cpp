// The autopilot's right switch thrown from the key command table on the player's fighter, flown
// headless by the program's brain and flight model: the altitude hold keeps the altitude it
// captured.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "BrainTestSupport.h"
#include "sim/core/base/SimFaults.h"
#include "sim/core/base/SimVehicleHooks.h"
#include "app/PlayerOptions.h"
#include "sim/input/KeyCommandTable.h"
#include "sim/input/SimInputs.h"
#include "sim/keys/SimKeyCommands.h"

namespace simtest {
namespace {

constexpr int32_t kPlayerControl = 0x10000;
constexpr float kHoldTolerance = 100.0f;  // feet

class PlayerAutopilotFlightTest : public DigitalBrainTest {
 protected:
  void SetUp() override {
    DigitalBrainTest::SetUp();
    FlySampleFighterAtFiftyHertz();
    RegisterSimKeyCommands();
    savedRealistic_ = IsRealisticAvionics();
    SetRealisticAvionics(true);
  }
  void TearDown() override {
    SetRealisticAvionics(savedRealistic_);
    UserInputs = SimInputsClass{};
    DigitalBrainTest::TearDown();
  }
  void FlyTheHold();
  bool savedRealistic_ = false;
};

// With and without realistic avionics (the switch holds and the basic autopilot's law).
TEST_F(PlayerAutopilotFlightTest, TheRightSwitchsAltitudeHoldKeepsTheAltitudeForThirtySeconds) {
  for (const bool realistic : {true, false}) {
    SCOPED_TRACE(realistic ? "realistic" : "basic");
    SetRealisticAvionics(realistic);
    FlyTheHold();
  }
}

void PlayerAutopilotFlightTest::FlyTheHold() {
  AircraftClass* a = Airborne(0);
  a->theAirframe->AddFuel(4000.0f);
  a->mFaults->ClearFault(SimFaults::eng, SimFaults::kEngineFlameout);
  a->HotStart();
  a->theBrain = vehiclehook::MakeBrain(a, SimBrain::kDigital);
  ASSERT_NE(a->theBrain, nullptr);
  MakePlayer(a);
  a->SetFlagNoDirty(kPlayerControl);
  a->SetAutopilot(AircraftClass::kAPOff);
  // The pilot's throttle stays where the air start trimmed it; the hold flies the stick.
  UserInputs.throttle = a->theAirframe->throtl;
  const float start = static_cast<float>(-a->ZPos());
  FindKeyCommand("SimRightAPUp")(0, KeyState::down, nullptr);
  ASSERT_EQ(a->autopilotType, AircraftClass::kAltitudeHold);
  float worst = 0.0f;
  for (int frame = 0; frame < 30 * 50; ++frame) {
    gSimElapsedMs = gSimElapsedMs.load() + 20;
    a->Exec();
    worst = std::max(worst, std::fabs(static_cast<float>(-a->ZPos()) - start));
  }
  EXPECT_EQ(a->autopilotType, AircraftClass::kAltitudeHold);
  EXPECT_LT(worst, kHoldTolerance) << "held " << start << " ft";
}

}  // namespace
}  // namespace simtest
