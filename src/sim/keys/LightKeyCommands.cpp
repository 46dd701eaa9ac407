// The lights as keys: the landing light, the interior, instrument and spot-light knobs, the
// exterior light switches and the model's exterior lights. Each acts on the key press while the
// player flies his aircraft.
#include "sim/aircraft/Aircraft.h"
#include "sim/airframe/Airframe.h"
#include "sim/input/KeyCommands.h"
#include "sim/keys/CockpitSwitchKeyCommands.h"
#include "sim/keys/SimKeyContext.h"

using namespace simkeys;
using A = AircraftClass;

namespace {

// Each command here asks Pressed for the player's aircraft, does nothing when it gets null, and
// otherwise changes one piece of light state. Knob, bit and throw are template arguments, so one
// body serves several rows of kEntries while every row still holds a plain callback. The knobs
// also keep a bit of powerSwitches in step with their position, and the model's lights go through
// switches and status bits instead. RegisterLightKeyCommands must run before any of these keys can
// work.
constexpr uint32_t kInteriorPower = 0x80000000u, kInstrumentPower = 0x40000000u, kSpotPower = 0x20000000u;
constexpr uint8_t kKnobOn = 2;
// The model's exterior lights: its anti-collision and wing-light switches and the status bits
// that show them.
constexpr int kAntiCollisionSwitch = 7, kWingLightSwitch = 8;
// 0xE000 is 0x8000 + 0x4000 + 0x2000, so the group contains kLightsShown: setting or clearing the
// whole group also changes the bit that SimToggleExtLights tests on the next press.
constexpr int32_t kLightStatus = 0xE000, kLightsShown = 0x2000;

AirframeClass* Airframe(AircraftClass* aircraft) {
  return aircraft != nullptr ? aircraft->theAirframe.get() : nullptr;
}

enum class Throw { kToggle, kOn, kOff };

template <Throw How>
void LandingLight(int, int state, CPButtonObject*) {
  AirframeClass* af = Airframe(Pressed(state));
  if (af == nullptr) return;
  // The toggle takes any nonzero value as lit and stores only 0 or 1; the on and off throws write
  // their value whatever the light was before.
  af->landingLight = How == Throw::kToggle ? (af->landingLight != 0 ? 0 : 1) : How == Throw::kOn ? 1 : 0;
}

// A light knob: on (2) goes off, any other position goes on; its power bit follows.
template <uint8_t AircraftClass::*Knob, uint32_t Bit>
void LightKnob(int, int state, CPButtonObject*) {
  AircraftClass* aircraft = Pressed(state);
  if (aircraft == nullptr) return;
  // Only position 2 counts as on. From 0 or 1 the knob goes to 2 and its bit is set; the next
  // press takes it to 0 and clears the bit, so a press never leaves it at 1.
  if (aircraft->*Knob == kKnobOn) {
    aircraft->*Knob = 0;
    aircraft->powerSwitches &= ~Bit;
  } else {
    aircraft->*Knob = kKnobOn;
    aircraft->powerSwitches |= Bit;
  }
}

template <uint32_t Bit, Throw How>
void ExteriorLight(int, int state, CPButtonObject*) {
  AircraftClass* aircraft = Pressed(state);
  if (aircraft == nullptr) return;
  switch (How) {
    case Throw::kToggle: aircraft->exteriorLights ^= Bit; break;
    case Throw::kOn: aircraft->exteriorLights |= Bit; break;
    case Throw::kOff: aircraft->exteriorLights &= ~Bit; break;
  }
}

void SimToggleExtLights(int, int state, CPButtonObject*) {
  AircraftClass* aircraft = Pressed(state);
  if (aircraft == nullptr || (aircraft->acFlags & A::kComplexModel) == 0) return;
  // Read once before anything changes, so both switches and the status bits end in the same state
  // even if the two switches differed.
  const bool shown = (aircraft->Status() & kLightsShown) != 0;
  aircraft->SetSwitch(kAntiCollisionSwitch, shown ? 0 : 1);
  aircraft->SetSwitch(kWingLightSwitch, shown ? 0 : 1);
  if (shown) {
    aircraft->ClearStatusBit(kLightStatus);
  } else {
    aircraft->SetStatusBit(kLightStatus);
  }
}

struct Entry {
  int id;
  KeyCommandCallback callback;
};

constexpr Entry kEntries[] = {
    {KeyCommandId::SimLandingLightToggle, LandingLight<Throw::kToggle>},
    {KeyCommandId::SimLLOn, LandingLight<Throw::kOn>},
    {KeyCommandId::SimLLOff, LandingLight<Throw::kOff>},
    {KeyCommandId::SimInteriorLight, LightKnob<&A::interiorLight, kInteriorPower>},
    {KeyCommandId::SimInstrumentLight, LightKnob<&A::instrumentLight, kInstrumentPower>},
    {KeyCommandId::SimSpotLight, LightKnob<&A::spotLight, kSpotPower>},
    {KeyCommandId::SimExtlPower, ExteriorLight<A::kLightsOn, Throw::kToggle>},
    {KeyCommandId::SimExtlAntiColl, ExteriorLight<A::kAntiCollision, Throw::kToggle>},
    {KeyCommandId::SimExtlSteady, ExteriorLight<A::kFlashing, Throw::kToggle>},
    {KeyCommandId::SimExtlWing, ExteriorLight<A::kWingLightsBright, Throw::kToggle>},
    {KeyCommandId::SimExtlNorm, ExteriorLight<A::kLightsOn, Throw::kOn>},
    {KeyCommandId::SimExtlOff, ExteriorLight<A::kLightsOn, Throw::kOff>},
    {KeyCommandId::SimAntiCollOn, ExteriorLight<A::kAntiCollision, Throw::kOn>},
    {KeyCommandId::SimAntiCollOff, ExteriorLight<A::kAntiCollision, Throw::kOff>},
    {KeyCommandId::SimLightsFlash, ExteriorLight<A::kFlashing, Throw::kOn>},
    {KeyCommandId::SimLightsSteady, ExteriorLight<A::kFlashing, Throw::kOff>},
    {KeyCommandId::SimWingOff, ExteriorLight<A::kWingLightsBright, Throw::kOff>},
    {KeyCommandId::SimToggleExtLights, SimToggleExtLights},
};

}  // namespace

void RegisterLightKeyCommands() {
  for (const Entry& entry : kEntries) RegisterKeyCommand(entry.id, entry.callback);
}
