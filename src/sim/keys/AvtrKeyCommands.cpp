// The flight recorder's switch (AVTR: off, automatic, on) as keys, with the recorder following
// it, and the automatic start. Each acts on the key press while the player flies his aircraft.
#include "app/PlayerOptions.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/core/base/SimHooks.h"
#include "sim/input/KeyCommands.h"
#include "sim/keys/CockpitSwitchKeyCommands.h"
#include "sim/keys/SimKeyContext.h"

using namespace simkeys;

namespace {

// The switch positions are single bits, so the step handlers below test them with & instead of
// comparing whole values.
constexpr uint32_t kOn = 0x1, kAuto = AircraftClass::kAvtrAuto, kOff = 0x4;

// The hook can only flip the recorder, so the present state is compared first; without that test a
// second press of the on key would stop a running recording.
void Record(bool on) {
  if (simhook::Recording() != on) simhook::ToggleRecording();
}

void SwitchOn(AircraftClass* aircraft) {
  aircraft->avtrSwitch = kOn;
  Record(true);
}

void SwitchOff(AircraftClass* aircraft) {
  aircraft->avtrSwitch = kOff;
  Record(false);
}

// Flips the recorder alone and leaves avtrSwitch where it is, so the recorder may run while the
// switch stands at off.
void SimAVTRToggle(int, int state, CPButtonObject*) {
  if (Pressed(state) != nullptr) simhook::ToggleRecording();
}

void SimAVTROn(int, int state, CPButtonObject*) {
  if (AircraftClass* aircraft = Pressed(state)) SwitchOn(aircraft);
}

// Moves only the switch: a recording started at on keeps running at automatic.
void SimAVTRAuto(int, int state, CPButtonObject*) {
  if (AircraftClass* aircraft = Pressed(state)) aircraft->avtrSwitch = kAuto;
}

void SimAVTROff(int, int state, CPButtonObject*) {
  if (AircraftClass* aircraft = Pressed(state)) SwitchOff(aircraft);
}

// One position up a press, off to automatic to on. The else-if makes each press a single step:
// from off it ends at automatic and does not run on to on. At on neither test matches and nothing
// changes.
void SimAVTRSwitch(int, int state, CPButtonObject*) {
  AircraftClass* aircraft = Pressed(state);
  if (aircraft == nullptr || !IsRealisticAvionics()) return;
  if ((aircraft->avtrSwitch & kOff) != 0) {
    aircraft->avtrSwitch = kAuto;
  } else if ((aircraft->avtrSwitch & kAuto) != 0) {
    SwitchOn(aircraft);
  }
}

// The same steps downwards. On to automatic leaves the recorder running; only the next press,
// automatic to off, stops it.
void SimAVTRSwitchBack(int, int state, CPButtonObject*) {
  AircraftClass* aircraft = Pressed(state);
  if (aircraft == nullptr || !IsRealisticAvionics()) return;
  if ((aircraft->avtrSwitch & kOn) != 0) {
    aircraft->avtrSwitch = kAuto;
  } else if ((aircraft->avtrSwitch & kAuto) != 0) {
    SwitchOff(aircraft);
  }
}

void SimAutoAVTR(int, int state, CPButtonObject*) {
  AircraftClass* aircraft = Pressed(state);
  if (aircraft != nullptr && IsRealisticAvionics()) AvtrAutoStart(aircraft);
}

struct Entry {
  int id;
  KeyCommandCallback callback;
};

constexpr Entry kEntries[] = {
    {KeyCommandId::SimAVTRToggle, SimAVTRToggle},   {KeyCommandId::SimAVTROn, SimAVTROn},
    {KeyCommandId::SimAVTRAuto, SimAVTRAuto},       {KeyCommandId::SimAVTROff, SimAVTROff},
    {KeyCommandId::SimAVTRSwitch, SimAVTRSwitch},   {KeyCommandId::SimAVTRSwitchBack, SimAVTRSwitchBack},
    {KeyCommandId::SimAutoAVTR, SimAutoAVTR},
};

}  // namespace

void RegisterAvtrKeyCommands() {
  for (const Entry& entry : kEntries) RegisterKeyCommand(entry.id, entry.callback);
}
