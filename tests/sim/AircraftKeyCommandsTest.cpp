// The flight model's key commands on the player's aircraft, through the input's command functions.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

#include "AircraftTestSupport.h"
#include "sim/airframe/Airframe.h"
#include "sim/input/KeyCommandTable.h"
#include "sim/input/KeyCommands.h"

// The command functions the key table calls (KeyCommands.def).
void SimCATI(int, int, CPButtonObject*);
// These declarations stay outside simtest so that they name the global functions; inside the
// namespace they would declare new ones without a definition.
void SimCATIII(int, int, CPButtonObject*);
void SimMPOToggle(int, int, CPButtonObject*);
void SimSilenceHorn(int, int, CPButtonObject*);
void SimMasterFuelOn(int, int, CPButtonObject*);
void SimToggleMasterFuel(int, int, CPButtonObject*);
void SimFuelTest(int, int, CPButtonObject*);
void SimIncFuelSwitch(int, int, CPButtonObject*);
void SimDecFuelPump(int, int, CPButtonObject*);
void SimEpuToggle(int, int, CPButtonObject*);
void SimFuelDoorToggle(int, int, CPButtonObject*);

namespace simtest {
namespace {

// The rows run in order on one airframe, and each starts from what the earlier ones left.
// SimCATIII takes its flag from 0 to 1, so SimCATI can take it from 1 to 0; moving a row breaks
// the before values of others.
TEST_F(AircraftTest, TheFlightModelsKeyCommandsActOnThePlayersAirframeOnKeyPress) {
  AircraftClass* player = Airborne(0);
  MakePlayer(player);
  AirframeClass& af = *player->theAirframe;
  struct Case {
    const char* name;
    KeyCommandCallback command;
    // Reads the state afresh at each call, so one loop can check flags, switch bits and selectors
    // alike.
    std::function<int64_t()> read;
    int64_t before, after;
  };
  // Fixes the state that the first row for each switch expects, whatever the aircraft was made
  // with.
  af.flags &= ~(AirframeClass::CATIII | AirframeClass::ManualPitchOverride | AirframeClass::HornSilenced);
  af.fuelSwitches = AirframeClass::kMasterFuelOff;
  af.fuelQtySelector = AirframeClass::kSelectNorm;
  af.fuelPump = AirframeClass::kPumpOff;
  af.epuSwitch = AirframeClass::kEpuOn;
  // The bit is captured by value because the parameter is gone by the time a row calls the reader;
  // the airframe is captured by reference to see later changes.
  const auto flag = [&](uint32_t bit) { return [&af, bit] { return static_cast<int64_t>(af.IsSet(bit)); }; };
  const auto master = [&] { return static_cast<int64_t>(af.fuelSwitches & AirframeClass::kMasterFuelOff); };
  const Case cases[] = {
      {"SimCATIII", SimCATIII, flag(AirframeClass::CATIII), 0, 1},
      {"SimCATI", SimCATI, flag(AirframeClass::CATIII), 1, 0},
      {"SimMPOToggle", SimMPOToggle, flag(AirframeClass::ManualPitchOverride), 0, 1},
      {"SimSilenceHorn", SimSilenceHorn, flag(AirframeClass::HornSilenced), 0, 1},
      {"SimMasterFuelOn", SimMasterFuelOn, master, AirframeClass::kMasterFuelOff, 0},
      {"SimToggleMasterFuel", SimToggleMasterFuel, master, 0, AirframeClass::kMasterFuelOff},
      {"SimFuelTest", SimFuelTest, [&] { return int64_t{af.fuelQtySelector}; }, 0, AirframeClass::kSelectTest},
      {"SimIncFuelSwitch", SimIncFuelSwitch, [&] { return int64_t{af.fuelQtySelector}; }, AirframeClass::kSelectTest, 0},
      {"SimDecFuelPump", SimDecFuelPump, [&] { return int64_t{af.fuelPump}; }, 0, AirframeClass::kPumpFwd},
      {"SimEpuToggle", SimEpuToggle, [&] { return int64_t{af.epuSwitch}; }, AirframeClass::kEpuOn, AirframeClass::kEpuOff},
      {"SimFuelDoorToggle", SimFuelDoorToggle, [&] { return int64_t{af.fuelSwitches & AirframeClass::kRefuelDoorOpen}; }, 0,
       AirframeClass::kRefuelDoorOpen},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Also catches an earlier row that disturbed this one's switch.
    EXPECT_EQ(c.read(), c.before);
    c.command(0, 0, nullptr);  // the key's release does nothing
    EXPECT_EQ(c.read(), c.before);
    c.command(0, KeyState::down, nullptr);
    EXPECT_EQ(c.read(), c.after);
  }
  // Another aircraft's airframe is left alone.
  AircraftClass* other = Airborne();
  // Cleared first, so that a set flag afterwards could only come from the command. The command
  // takes no aircraft argument and acts on the player's.
  other->theAirframe->flags &= ~AirframeClass::CATIII;
  SimCATIII(0, KeyState::down, nullptr);
  EXPECT_FALSE(other->theAirframe->IsSet(AirframeClass::CATIII));
}

}  // namespace
}  // namespace simtest
