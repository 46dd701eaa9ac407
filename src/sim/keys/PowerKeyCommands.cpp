// The power switches as keys: the avionics and electronic-warfare power bits (toggle, on and off),
// the radar altimeter's off, main power and its off. Each acts on the key press while the player
// flies his aircraft.
#include "app/PlayerOptions.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/avionics/FireControlComputer.h"
#include "sim/input/KeyCommands.h"
#include "sim/keys/CockpitSwitchKeyCommands.h"
#include "sim/keys/SimKeyContext.h"

using namespace simkeys;
using A = AircraftClass;

namespace {

// Turns key presses into changes of the aircraft's power state. PowerSwitch edits one bit of
// powerSwitches for each switch, while main power is a separate field that is stepped or set
// directly. Two commands also touch state outside the bit word: the right hardpoint's toggle
// updates the fire control computer's laser, and the radar altimeter's off resets that
// instrument's state. The literal masks here are distinct single bits, so working one of these
// switches leaves the others as they were.
constexpr uint32_t kSms = 0x1, kFcc = 0x2, kMfd = 0x4, kUfc = 0x8, kGps = 0x10, kDl = 0x20, kMap = 0x40,
                   kLeftHpt = 0x80, kRightHpt = A::kRightHardpoint, kTisl = 0x200, kFcr = 0x400, kRwr = 0x1000,
                   kJammer = 0x2000, kChaff = 0x4000, kFlare = 0x8000;

// Only the toggle depends on the present state; repeating an on or an off changes nothing more.
enum class Throw { kToggle, kOn, kOff };

// Both arguments are fixed at compile time because the callback signature has no place for them;
// each pair becomes its own function that a table row can point to.
template <uint32_t Bit, Throw How>
void PowerSwitch(int, int state, CPButtonObject*) {
  AircraftClass* aircraft = Pressed(state);
  if (aircraft == nullptr) return;
  switch (How) {
    // With powerSwitches at 0x5, toggling kFcc (0x2) gives 0x7 and toggling it again gives 0x5;
    // switching kMfd (0x4) on leaves 0x5, and switching kSms (0x1) off leaves 0x4.
    case Throw::kToggle: aircraft->powerSwitches ^= Bit; break;
    case Throw::kOn: aircraft->powerSwitches |= Bit; break;
    case Throw::kOff: aircraft->powerSwitches &= ~Bit; break;
  }
}

// The right hardpoint powers the targeting pod's laser: without it the laser stops and is
// inhibited.
void SimRightHptPower(int key, int state, CPButtonObject* button) {
  // The toggle has to come first, because HasPower below must see the new switch position. It has
  // its own press check, so a key release changes nothing here either.
  PowerSwitch<kRightHpt, Throw::kToggle>(key, state, button);
  AircraftClass* aircraft = Pressed(state);
  FireControlComputer* fcc = Fcc(aircraft);
  // Without a fire control computer or realistic avionics the power bit has still changed; only
  // the laser's state is left alone.
  if (aircraft == nullptr || fcc == nullptr || !IsRealisticAvionics()) return;
  const bool powered = aircraft->HasPower(kRightHpt);
  // Losing power ends the firing, but regaining it only lifts the inhibit: laserFire is not
  // restored.
  if (!powered) fcc->laserFire = 0;
  fcc->laserInhibit = !powered;
}

void SimRALTOFF(int, int state, CPButtonObject*) {
  AircraftClass* aircraft = Pressed(state);
  if (aircraft == nullptr) return;
  // The bit and the instrument's own state go off together, so neither is left showing the
  // altimeter as on.
  aircraft->powerSwitches &= ~A::kRadarAltimeterBus;
  aircraft->radarAltState = 0;
}

// The step is a member function of the aircraft, which keeps the rules for moving between main
// power positions there and not in the key command.
template <void (AircraftClass::*Step)()>
void MainPowerStep(int, int state, CPButtonObject*) {
  if (AircraftClass* aircraft = Pressed(state)) (aircraft->*Step)();
}

// Goes straight to off from whatever position main power is in, without passing through the steps
// between.
void SimMainPwrOff(int, int state, CPButtonObject*) {
  if (AircraftClass* aircraft = Pressed(state)) aircraft->mainPower = A::kMainPowerOff;
}

struct Entry {
  int id;
  KeyCommandCallback callback;
};

// Toggle, on and off are separate ids, so a key can either flip a switch or force a known
// position. The right hardpoint's toggle row uses SimRightHptPower in place of the plain template.
constexpr Entry kEntries[] = {
    {KeyCommandId::SimSMSPower, PowerSwitch<kSms, Throw::kToggle>},
    {KeyCommandId::SimSMSOn, PowerSwitch<kSms, Throw::kOn>},
    {KeyCommandId::SimSMSOff, PowerSwitch<kSms, Throw::kOff>},
    {KeyCommandId::SimFCCPower, PowerSwitch<kFcc, Throw::kToggle>},
    {KeyCommandId::SimFCCOn, PowerSwitch<kFcc, Throw::kOn>},
    {KeyCommandId::SimFCCOff, PowerSwitch<kFcc, Throw::kOff>},
    {KeyCommandId::SimMFDPower, PowerSwitch<kMfd, Throw::kToggle>},
    {KeyCommandId::SimMFDOn, PowerSwitch<kMfd, Throw::kOn>},
    {KeyCommandId::SimMFDOff, PowerSwitch<kMfd, Throw::kOff>},
    {KeyCommandId::SimUFCPower, PowerSwitch<kUfc, Throw::kToggle>},
    {KeyCommandId::SimUFCOn, PowerSwitch<kUfc, Throw::kOn>},
    {KeyCommandId::SimUFCOff, PowerSwitch<kUfc, Throw::kOff>},
    {KeyCommandId::SimGPSPower, PowerSwitch<kGps, Throw::kToggle>},
    {KeyCommandId::SimGPSOn, PowerSwitch<kGps, Throw::kOn>},
    {KeyCommandId::SimGPSOff, PowerSwitch<kGps, Throw::kOff>},
    {KeyCommandId::SimDLPower, PowerSwitch<kDl, Throw::kToggle>},
    {KeyCommandId::SimDLOn, PowerSwitch<kDl, Throw::kOn>},
    {KeyCommandId::SimDLOff, PowerSwitch<kDl, Throw::kOff>},
    {KeyCommandId::SimMAPPower, PowerSwitch<kMap, Throw::kToggle>},
    {KeyCommandId::SimMAPOn, PowerSwitch<kMap, Throw::kOn>},
    {KeyCommandId::SimMAPOff, PowerSwitch<kMap, Throw::kOff>},
    {KeyCommandId::SimLeftHptPower, PowerSwitch<kLeftHpt, Throw::kToggle>},
    {KeyCommandId::SimLeftHptOn, PowerSwitch<kLeftHpt, Throw::kOn>},
    {KeyCommandId::SimLeftHptOff, PowerSwitch<kLeftHpt, Throw::kOff>},
    {KeyCommandId::SimRightHptPower, SimRightHptPower},
    {KeyCommandId::SimRightHptOn, PowerSwitch<kRightHpt, Throw::kOn>},
    {KeyCommandId::SimRightHptOff, PowerSwitch<kRightHpt, Throw::kOff>},
    {KeyCommandId::SimTISLPower, PowerSwitch<kTisl, Throw::kToggle>},
    {KeyCommandId::SimFCRPower, PowerSwitch<kFcr, Throw::kToggle>},
    {KeyCommandId::SimFCROn, PowerSwitch<kFcr, Throw::kOn>},
    {KeyCommandId::SimFCROff, PowerSwitch<kFcr, Throw::kOff>},
    {KeyCommandId::SimEWSRWRPower, PowerSwitch<kRwr, Throw::kToggle>},
    {KeyCommandId::SimEWSRWROn, PowerSwitch<kRwr, Throw::kOn>},
    {KeyCommandId::SimEWSRWROff, PowerSwitch<kRwr, Throw::kOff>},
    {KeyCommandId::SimEWSJammerPower, PowerSwitch<kJammer, Throw::kToggle>},
    {KeyCommandId::SimEWSJammerOn, PowerSwitch<kJammer, Throw::kOn>},
    {KeyCommandId::SimEWSJammerOff, PowerSwitch<kJammer, Throw::kOff>},
    {KeyCommandId::SimEWSChaffPower, PowerSwitch<kChaff, Throw::kToggle>},
    {KeyCommandId::SimEWSChaffOn, PowerSwitch<kChaff, Throw::kOn>},
    {KeyCommandId::SimEWSChaffOff, PowerSwitch<kChaff, Throw::kOff>},
    {KeyCommandId::SimEWSFlarePower, PowerSwitch<kFlare, Throw::kToggle>},
    {KeyCommandId::SimEWSFlareOn, PowerSwitch<kFlare, Throw::kOn>},
    {KeyCommandId::SimEWSFlareOff, PowerSwitch<kFlare, Throw::kOff>},
    {KeyCommandId::SimRALTOFF, SimRALTOFF},
    {KeyCommandId::SimMainPowerInc, MainPowerStep<&A::MainPowerInc>},
    {KeyCommandId::SimMainPowerDec, MainPowerStep<&A::MainPowerDec>},
    {KeyCommandId::SimMainPwrOff, SimMainPwrOff},
};

}  // namespace

void RegisterPowerKeyCommands() {
  for (const Entry& entry : kEntries) RegisterKeyCommand(entry.id, entry.callback);
}
