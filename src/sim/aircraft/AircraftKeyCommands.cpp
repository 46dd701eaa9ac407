/*
 * Turns key presses into direct changes of the player's airframe state. A constant table pairs
 * command ids with callbacks, and one registration call hands each pair to the input's command
 * table. Most callbacks are one template wrapped around a small action: it filters out key
 * releases, finds the player's airframe afresh and passes it to the action. The supercruise
 * callback bypasses that lookup and flips a global instead. No state is kept here, so a press with
 * no player airframe does nothing to an airframe.
 */
#include "sim/aircraft/AircraftKeyCommands.h"

#include "sim/aircraft/Aircraft.h"
#include "sim/airframe/Airframe.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/input/KeyCommandTable.h"
#include "sim/input/KeyCommands.h"

namespace {

// The player's airframe, or null without a player's aircraft.
AirframeClass* PlayerAirframe() {
  // The cast yields null both for no player entity and for one that is not an aircraft, so one
  // test covers both. The result can still be null when the aircraft holds no airframe.
  auto* aircraft = dynamic_cast<AircraftClass*>(SimDriver.PlayerEntity());
  return aircraft != nullptr ? aircraft->theAirframe.get() : nullptr;
}

// A command's action on the player's airframe, run on key press.
template <void (*Action)(AirframeClass&)>
void OnPress(int, int state, CPButtonObject*) {
  // Only calls with the down bit set act; without this test a toggle could run again on release
  // and undo itself.
  if ((state & KeyState::down) == 0) return;
  if (AirframeClass* af = PlayerAirframe(); af != nullptr) Action(*af);
}

// The bit is a template argument, so each instantiation is a plain function that fits OnPress and
// needs no captured data.
template <uint32_t Bit>
void SetFlag(AirframeClass& af) { af.flags |= Bit; }
template <uint32_t Bit>
void ClearFlag(AirframeClass& af) { af.flags &= ~Bit; }
template <uint32_t Bit>
void ToggleFlag(AirframeClass& af) { af.flags ^= Bit; }

// Same three operations on the signed fuelSwitches word; the other switches sharing the word keep
// their state.
template <int32_t Bit>
void SetSwitch(AirframeClass& af) { af.fuelSwitches |= Bit; }
template <int32_t Bit>
void ClearSwitch(AirframeClass& af) { af.fuelSwitches &= ~Bit; }
template <int32_t Bit>
void ToggleSwitch(AirframeClass& af) { af.fuelSwitches ^= Bit; }

template <int32_t Selector>
void SelectFuel(AirframeClass& af) { af.fuelQtySelector = Selector; }
template <int32_t Pump>
void SelectPump(AirframeClass& af) { af.fuelPump = Pump; }
template <int32_t Source>
void SelectAir(AirframeClass& af) { af.airSource = Source; }
template <uint8_t Epu>
void SelectEpu(AirframeClass& af) { af.epuSwitch = Epu; }

// Steps up one position and wraps from kPumpFwd to kPumpOff. Comparing with >= rather than == also
// brings a value beyond the last position back into range.
void IncPump(AirframeClass& af) { af.fuelPump = af.fuelPump >= AirframeClass::kPumpFwd ? AirframeClass::kPumpOff : af.fuelPump + 1; }
void DecPump(AirframeClass& af) { af.fuelPump = af.fuelPump <= AirframeClass::kPumpOff ? AirframeClass::kPumpFwd : af.fuelPump - 1; }
// Relies on the switch positions being 0, 1 and 2: 0 goes to 1, 1 to 2, and 2 back to 0.
void CycleEpu(AirframeClass& af) { af.epuSwitch = static_cast<uint8_t>((af.epuSwitch + 1) % 3); }
// The fuel selector, JFS and idle detent go through airframe methods instead of writing fields
// here, so their stepping rules stay in the airframe.
void IncFuel(AirframeClass& af) { af.IncFuelSelector(); }
void DecFuel(AirframeClass& af) { af.DecFuelSelector(); }
void Jfs(AirframeClass& af) { af.JfsSwitch(); }
void IdleDetent(AirframeClass& af) { af.ThrottleIdleDetent(); }

// Supercruise is a process-wide switch of the player's aircraft.
void SuperCruiseToggle(int, int state, CPButtonObject*) {
  if ((state & KeyState::down) != 0) supercruiseOn = !supercruiseOn;
}

struct Row {
  int id;
  KeyCommandCallback callback;
};

using A = AirframeClass;

// Some bits name the off or alternative position, so the sense can look reversed: SimMasterFuelOn
// clears kMasterFuelOff, and SimCATI clears CATIII. To add a command, write an action taking an
// AirframeClass& and give it a row wrapped in OnPress.
constexpr Row kRows[] = {
    {KeyCommandId::SimCATI, OnPress<ClearFlag<A::CATIII>>},
    {KeyCommandId::SimCATIII, OnPress<SetFlag<A::CATIII>>},
    {KeyCommandId::SimMPOOn, OnPress<SetFlag<A::ManualPitchOverride>>},
    {KeyCommandId::SimMPOOff, OnPress<ClearFlag<A::ManualPitchOverride>>},
    {KeyCommandId::SimMPOToggle, OnPress<ToggleFlag<A::ManualPitchOverride>>},
    {KeyCommandId::SimSilenceHorn, OnPress<SetFlag<A::HornSilenced>>},
    {KeyCommandId::SimFuelNorm, OnPress<SelectFuel<A::kSelectNorm>>},
    {KeyCommandId::SimFuelResv, OnPress<SelectFuel<A::kSelectReservoir>>},
    {KeyCommandId::SimFuelWingInt, OnPress<SelectFuel<A::kSelectIntWing>>},
    {KeyCommandId::SimFuelWingExt, OnPress<SelectFuel<A::kSelectExtWing>>},
    {KeyCommandId::SimFuelCenterExt, OnPress<SelectFuel<A::kSelectExtCentre>>},
    {KeyCommandId::SimFuelTest, OnPress<SelectFuel<A::kSelectTest>>},
    {KeyCommandId::SimIncFuelSwitch, OnPress<IncFuel>},
    {KeyCommandId::SimDecFuelSwitch, OnPress<DecFuel>},
    {KeyCommandId::SimFuelPumpOff, OnPress<SelectPump<A::kPumpOff>>},
    {KeyCommandId::SimFuelPumpNorm, OnPress<SelectPump<A::kPumpNorm>>},
    {KeyCommandId::SimFuelPumpAft, OnPress<SelectPump<A::kPumpAft>>},
    {KeyCommandId::SimFuelPumpFwd, OnPress<SelectPump<A::kPumpFwd>>},
    {KeyCommandId::SimIncFuelPump, OnPress<IncPump>},
    {KeyCommandId::SimDecFuelPump, OnPress<DecPump>},
    {KeyCommandId::SimMasterFuelOn, OnPress<ClearSwitch<A::kMasterFuelOff>>},
    {KeyCommandId::SimMasterFuelOff, OnPress<SetSwitch<A::kMasterFuelOff>>},
    {KeyCommandId::SimToggleMasterFuel, OnPress<ToggleSwitch<A::kMasterFuelOff>>},
    {KeyCommandId::SimFuelTransNorm, OnPress<ClearSwitch<A::kExternalTransferWing>>},
    {KeyCommandId::SimFuelTransWing, OnPress<SetSwitch<A::kExternalTransferWing>>},
    {KeyCommandId::SimExtFuelTrans, OnPress<ToggleSwitch<A::kExternalTransferWing>>},
    {KeyCommandId::SimFuelDoorOpen, OnPress<SetSwitch<A::kRefuelDoorOpen>>},
    {KeyCommandId::SimFuelDoorClose, OnPress<ClearSwitch<A::kRefuelDoorOpen>>},
    {KeyCommandId::SimFuelDoorToggle, OnPress<ToggleSwitch<A::kRefuelDoorOpen>>},
    {KeyCommandId::SimAirSourceOff, OnPress<SelectAir<A::kAirOff>>},
    {KeyCommandId::SimAirSourceNorm, OnPress<SelectAir<A::kAirNorm>>},
    {KeyCommandId::SimAirSourceDump, OnPress<SelectAir<A::kAirDump>>},
    {KeyCommandId::SimAirSourceRam, OnPress<SelectAir<A::kAirRam>>},
    {KeyCommandId::SimEpuOff, OnPress<SelectEpu<A::kEpuOff>>},
    {KeyCommandId::SimEpuAuto, OnPress<SelectEpu<A::kEpuNorm>>},
    {KeyCommandId::SimEpuOn, OnPress<SelectEpu<A::kEpuOn>>},
    {KeyCommandId::SimEpuToggle, OnPress<CycleEpu>},
    {KeyCommandId::SimJfsStart, OnPress<Jfs>},
    {KeyCommandId::SimThrottleIdleDetent, OnPress<IdleDetent>},
    {KeyCommandId::SuperCruise, SuperCruiseToggle},
};

}  // namespace

void RegisterAirframeKeyCommands() {
  // Callbacks are stored as plain function pointers, so nothing in the table has to outlive a
  // particular aircraft.
  for (const Row& row : kRows) RegisterKeyCommand(row.id, row.callback);
  RegisterFlightControlKeyCommands();
}
