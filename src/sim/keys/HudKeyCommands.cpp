// The head-up display's switches and knobs as keys: scales, flight path and ladder, DED repeat,
// velocity, altitude, brightness and the symbology wheel (each brightness or intensity change
// recomputes the drawing colour), drift cut-out, the reticle, and the HUD's power. Each acts on
// the key press while the player flies his aircraft.
#include <algorithm>

#include "app/PlayerOptions.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/avionics/Hud.h"
#include "sim/input/KeyCommands.h"
#include "sim/keys/IcpKeyCommands.h"
#include "sim/keys/SimKeyContext.h"

using namespace simkeys;

namespace {

// The HUD's bit in the aircraft's powerSwitches. The symbology wheel and the power keys write the
// same bit, so the last one used decides; changes must be made with bit operations to keep the
// other systems' bits.
constexpr uint32_t kHudPower = 0x800;
// The symbology wheel: a tenth a detent, 0.5 its off detent; the thresholds keep a sum of
// tenths that lands a hair off 0.6 on the right side.
constexpr float kWheelStep = 0.1f, kWheelOff = 0.5f, kWheelFull = 1.0f;
// Each lies a hundredth beside the first detent, 0.6, far less than the tenth between detents, so
// 0.5 and 0.7 cannot be mistaken for it.
constexpr float kWheelPowersOn = 0.61f, kWheelPowersOff = 0.59f;

// The HUD on a key press of the player flying his aircraft; null otherwise.
HudClass* PressedHud(int state) { return Pressed(state) != nullptr ? TheHud : nullptr; }

// The setter and its value are both template arguments, so one body serves every switch that is
// set to a fixed position and each table row gets a callback of its own.
template <void (HudClass::*Setter)(int), int Value>
void SetSwitch(int, int state, CPButtonObject*) {
  if (HudClass* hud = PressedHud(state)) (hud->*Setter)(Value);
}

// Kept apart from SetSwitch because the colour depends on the brightness: it has to be computed
// after the switch is set, or the HUD would go on drawing in the old one.
template <int Value>
void SetBrightness(int, int state, CPButtonObject*) {
  HudClass* hud = PressedHud(state);
  if (hud == nullptr) return;
  hud->SetBrightnessSwitch(Value);
  hud->CalcHudColor();
}

// For keys that step a switch; the HUD's own method picks the next position, so no value is passed
// here.
template <void (HudClass::*Cycle)()>
void CycleSwitch(int, int state, CPButtonObject*) {
  if (HudClass* hud = PressedHud(state)) (hud->*Cycle)();
}

// The reticle position is a plain field of the HUD and is written directly, without a setter.
template <int Value>
void SetReticle(int, int state, CPButtonObject*) {
  if (HudClass* hud = PressedHud(state)) hud->reticleSwitch = Value;
}

// The brightness rocker, with realistic avionics.
template <void (HudClass::*Step)()>
void RealisticStep(int, int state, CPButtonObject*) {
  if (!IsRealisticAvionics()) return;
  if (HudClass* hud = PressedHud(state)) (hud->*Step)();
}

void SimSymWheelUp(int, int state, CPButtonObject*) {
  HudClass* hud = PressedHud(state);
  if (hud == nullptr || !IsRealisticAvionics()) return;
  // The clamp holds the wheel at 1.0, however often the key is pressed.
  hud->symWheelPos = std::min(hud->symWheelPos + kWheelStep, kWheelFull);
  // Leaving the off detent switches the HUD on: 0.5 goes to 0.6, which is below 0.61. From 0.6 to
  // 0.7 the bit is left alone, so a HUD switched off by its power key stays off while the wheel
  // turns further up.
  if (hud->symWheelPos < kWheelPowersOn) Player()->powerSwitches |= kHudPower;
  hud->CalcHudColor();
}

void SimSymWheelDn(int, int state, CPButtonObject*) {
  HudClass* hud = PressedHud(state);
  if (hud == nullptr || !IsRealisticAvionics()) return;
  hud->symWheelPos -= kWheelStep;
  // From 0.7 the wheel goes to 0.6 and the power stays on. From 0.6 it goes to 0.5, below 0.59, so
  // it is set to exactly 0.5, which also drops the rounding error of earlier steps, and the HUD
  // goes off. Further presses end at 0.5 again.
  if (hud->symWheelPos < kWheelPowersOff) {
    hud->symWheelPos = kWheelOff;
    Player()->powerSwitches &= ~kHudPower;
  }
  // Computed last, so the colour comes from the wheel's final position and not from a value below
  // the off detent.
  hud->CalcHudColor();
}

enum class Power { kToggle, kOn, kOff };

// Works on the aircraft's power bit alone: it needs no HUD object, applies in both avionics
// settings and leaves the wheel's position unchanged.
template <Power Action>
void HudPower(int, int state, CPButtonObject*) {
  AircraftClass* aircraft = Pressed(state);
  if (aircraft == nullptr) return;
  switch (Action) {
    case Power::kToggle: aircraft->powerSwitches ^= kHudPower; break;
    case Power::kOn: aircraft->powerSwitches |= kHudPower; break;
    case Power::kOff: aircraft->powerSwitches &= ~kHudPower; break;
  }
}

using H = HudClass;

struct Entry {
  int id;
  KeyCommandCallback callback;
};

// The values reach the setters as plain integers, so the compiler would accept one switch's
// constant with another switch's setter; the pairs in each row must be matched by hand.
constexpr Entry kEntries[] = {
    {KeyCommandId::SimScalesVVVAH, SetSwitch<&H::SetScalesSwitch, H::kScalesVVVAH>},
    {KeyCommandId::SimScalesVAH, SetSwitch<&H::SetScalesSwitch, H::kScalesVAH>},
    {KeyCommandId::SimScalesOff, SetSwitch<&H::SetScalesSwitch, H::kScalesOff>},
    {KeyCommandId::SimPLATTFPM, SetSwitch<&H::SetFPMSwitch, H::kFpmAttFpm>},
    {KeyCommandId::SimPLFPM, SetSwitch<&H::SetFPMSwitch, H::kFpmOnly>},
    {KeyCommandId::SimPLOff, SetSwitch<&H::SetFPMSwitch, H::kFpmOff>},
    {KeyCommandId::SimHUDDEDDED, SetSwitch<&H::SetDEDSwitch, H::kDedData>},
    {KeyCommandId::SimHUDDEDOff, SetSwitch<&H::SetDEDSwitch, H::kDedOff>},
    {KeyCommandId::SimHUDDEDPFL, SetSwitch<&H::SetDEDSwitch, H::kDedPfl>},
    {KeyCommandId::SimHUDVelocityCAS, SetSwitch<&H::SetVelocitySwitch, H::kCAS>},
    {KeyCommandId::SimHUDVelocityTAS, SetSwitch<&H::SetVelocitySwitch, H::kTAS>},
    {KeyCommandId::SimHUDVelocityGND, SetSwitch<&H::SetVelocitySwitch, H::kGND>},
    {KeyCommandId::SimHUDAltRadar, SetSwitch<&H::SetRadarAltSwitch, H::kAltRadar>},
    {KeyCommandId::SimHUDAltBaro, SetSwitch<&H::SetRadarAltSwitch, H::kAltBaro>},
    {KeyCommandId::SimHUDAltAuto, SetSwitch<&H::SetRadarAltSwitch, H::kAltAuto>},
    {KeyCommandId::SimHUDBrtDay, SetBrightness<H::kBrightDay>},
    {KeyCommandId::SimHUDBrtAuto, SetBrightness<H::kBrightAuto>},
    {KeyCommandId::SimHUDBrtNight, SetBrightness<H::kBrightNight>},
    {KeyCommandId::SimDriftCOOn, SetSwitch<&H::SetDriftCOSwitch, 1>},
    {KeyCommandId::SimDriftCOOff, SetSwitch<&H::SetDriftCOSwitch, 0>},
    {KeyCommandId::SimReticlePri, SetReticle<H::kReticlePrimary>},
    {KeyCommandId::SimReticleStby, SetReticle<H::kReticleStandby>},
    {KeyCommandId::SimReticleOff, SetReticle<H::kReticleOff>},
    {KeyCommandId::SimReticleSwitch, CycleSwitch<&H::CycleReticleSwitch>},
    {KeyCommandId::SimDriftCO, CycleSwitch<&H::CycleDriftCO>},
    {KeyCommandId::SimHUDDED, CycleSwitch<&H::CycleDEDSwitch>},
    {KeyCommandId::SimHUDVelocity, CycleSwitch<&H::CycleVelocity>},
    {KeyCommandId::SimHUDRadar, CycleSwitch<&H::CycleRadarAlt>},
    {KeyCommandId::SimHUDBrightness, CycleSwitch<&H::CycleBrightness>},
    {KeyCommandId::SimHUDBrightnessUp, RealisticStep<&H::BrightnessUp>},
    {KeyCommandId::SimHUDBrightnessDown, RealisticStep<&H::BrightnessDown>},
    {KeyCommandId::SimSymWheelUp, SimSymWheelUp},
    {KeyCommandId::SimSymWheelDn, SimSymWheelDn},
    {KeyCommandId::SimHUDPower, HudPower<Power::kToggle>},
    {KeyCommandId::SimHUDOn, HudPower<Power::kOn>},
    {KeyCommandId::SimHUDOff, HudPower<Power::kOff>},
};

}  // namespace

// The handlers are local to this file and reach the keys only through this call.
void RegisterHudKeyCommands() {
  for (const Entry& entry : kEntries) RegisterKeyCommand(entry.id, entry.callback);
}
