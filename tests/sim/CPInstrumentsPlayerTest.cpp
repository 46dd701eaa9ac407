// The instruments read the player's aircraft: the lights its main power switch, the ADI its
// attitude, the DED its failure and its power.
#include <gtest/gtest.h>

#include "AircraftTestSupport.h"
#include "CPInstrumentTestSupport.h"
#include "app/PlayerOptions.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/cockpit/instruments/CPAdi.h"
#include "sim/cockpit/instruments/CPDED.h"
#include "sim/cockpit/instruments/CPLight.h"
#include "sim/cockpit/panels/CockpitRecords.h"
#include "sim/core/base/SimFaults.h"
#include "sim/core/objects/SimDriver.h"

namespace simtest {
namespace {

class CPInstrumentsPlayer : public AircraftTest {
 protected:
  void TearDown() override {
    // The driver's player is cleared before the base fixture tears down, so no later test starts
    // with this one's aircraft as the player.
    SimDriver.SetPlayerEntity(nullptr);
    AircraftTest::TearDown();
  }
  TestCockpitHost host_;
};

TEST_F(CPInstrumentsPlayer, LightsFollowThePlayersMainPowerSwitch) {
  AircraftClass* a = Airborne(0);
  CPLightRecord r;
  r.states = {{0, 16, 0, 32}, {0, 16, 32, 64}};
  // The third argument is false here, which builds the light for software drawing rather than for
  // the 3D device.
  CPLight light(InstrumentInit(host_, {0, 15, 0, 31}), r, false);
  light.persistence = 3, light.state = 1;
  EXPECT_FALSE(light.Decide(ReadCockpitVehicle(CockpitPlayerVehicle()))) << "no player yet";
  MakePlayer(a);
  a->mainPower = AircraftClass::kMainPowerMain;
  EXPECT_TRUE(light.Decide(ReadCockpitVehicle(CockpitPlayerVehicle())));
  EXPECT_EQ(light.persistence, 0);
  // The light goes into this call with persistence 0, so OFF hides it. The same call puts the 3
  // back, and only the next one shows state 1 again.
  a->mainPower = AircraftClass::kMainPowerOff;
  EXPECT_FALSE(light.Decide(ReadCockpitVehicle(CockpitPlayerVehicle()))) << "lifted by MAIN, not persistent this once";
  EXPECT_EQ(light.persistence, 3);
  EXPECT_TRUE(light.Decide(ReadCockpitVehicle(CockpitPlayerVehicle())));
}

TEST_F(CPInstrumentsPlayer, TheBallShowsThePlayersAttitude) {
  AircraftClass* a = Airborne(0);
  MakePlayer(a);
  // Yaw, pitch and roll all differ and roll is negative, so a swapped axis or a lost sign would
  // fail the checks below.
  a->SetYPR(0.3f, 0.2f, -0.4f);
  CPAdiRecord r;
  r.a = {0, 319, 256, 303};
  r.dest = {530, 577, 488, 535};
  CPAdi adi(InstrumentInit(host_, r.dest), r);
  adi.Exec(nullptr);
  EXPECT_FLOAT_EQ(adi.pitch, 0.2f);
  EXPECT_FLOAT_EQ(adi.roll, -0.4f);
}

TEST_F(CPInstrumentsPlayer, TheDedShowsNothingWhenFailedOrWithoutItsPower) {
  AircraftClass* a = Airborne(0);
  MakePlayer(a);
  CPDedRecord r;
  // The two kinds hang on different power: kind 1 asks for kFaultListPower, kind 0 for kDedPower.
  // The expectation goes through HasPower, so it follows the aircraft's own power rules.
  for (const int kind : {0, 1}) {
    r.b = kind;
    const CPDED ded(InstrumentInit(host_, {600, 659, 420, 604}), r);
    a->powerSwitches = 0xFFFFFFFFu;
    a->currentPower = AircraftClass::kPowerMainGen;
    EXPECT_EQ(ded.Powered(), a->HasPower(kind == 1 ? CPDED::kFaultListPower : CPDED::kDedPower)) << kind;
    // The generator still supplies power here; with every switch bit cleared the display must be
    // dark all the same.
    a->powerSwitches = 0;
    EXPECT_FALSE(ded.Powered()) << kind;
  }
  EXPECT_FALSE(CPDED::Failed());
  // Failed is static and takes no aircraft, so the fault has to be set on the player's own fault
  // list to be seen.
  a->mFaults->SetFault(CPDED::kDedFault, 1, 1, 0);
  EXPECT_TRUE(CPDED::Failed());
}

}  // namespace
}  // namespace simtest
