// The autopilot's keys: the right (pitch) and left (roll) switches with the holds they capture,
// the paddle that overrides the autopilot while held, and the RF switch, whose silent position
// takes the terrain-following autopilot off with the radar's emission. Each acts on the key press
// while the player flies his aircraft, the paddle on the press and the release.
#include "app/PlayerOptions.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/input/KeyCommands.h"
#include "sim/keys/CockpitSwitchKeyCommands.h"
#include "sim/keys/SimKeyContext.h"
#include "sim/sensors/Radar.h"

using namespace simkeys;
using A = AircraftClass;

namespace {

constexpr uint32_t kRightUp = A::kAltitudeSwitch, kRightDown = A::kAttitudeSwitch;
constexpr uint32_t kLeftDown = A::kRollHeadingSelect, kLeftMiddle = A::kRollAttitudeHold, kLeftUp = A::kRollStrgSelect;
constexpr uint32_t kRight = kRightUp | kRightDown, kLeft = kLeftDown | kLeftMiddle | kLeftUp;

// The type the switches give; engaging the hold through the aircraft also captures the heading
// and altitude the basic autopilot's law flies (the switch holds capture their own).
void TypeFromSwitches(AircraftClass* aircraft) {
  aircraft->ApplyAPSwitches();
  if (aircraft->autopilotType == A::kAltitudeHold) aircraft->SetAutopilot(A::kAltitudeHold);
}

void SetLeft(AircraftClass* aircraft, uint32_t position) {
  aircraft->apSwitches = (aircraft->apSwitches & ~kLeft) | position;
}

// With the right switch thrown and the left one neither up nor down, the left switch goes to the
// middle and holds the bank.
void LeftToMiddle(AircraftClass* aircraft) {
  if ((aircraft->apSwitches & (kLeftUp | kLeftDown)) != 0) return;
  SetLeft(aircraft, kLeftMiddle);
  aircraft->CaptureRollHold();
}

void SimRightAPUp(int, int state, CPButtonObject*) {
  AircraftClass* aircraft = Pressed(state);
  if (aircraft == nullptr) return;
  aircraft->apSwitches = (aircraft->apSwitches & ~kRightDown) | kRightUp;
  aircraft->CaptureAltitudeHold();
  LeftToMiddle(aircraft);
  TypeFromSwitches(aircraft);
  aircraft->powerSwitches |= A::kAutopilotBus;
}

void SimRightAPDown(int, int state, CPButtonObject*) {
  AircraftClass* aircraft = Pressed(state);
  if (aircraft == nullptr) return;
  aircraft->apSwitches = (aircraft->apSwitches & ~kRightUp) | kRightDown;
  aircraft->CapturePitchHold();
  LeftToMiddle(aircraft);
  TypeFromSwitches(aircraft);
  aircraft->powerSwitches |= A::kAutopilotBus;
}

void SimRightAPMid(int, int state, CPButtonObject*) {
  AircraftClass* aircraft = Pressed(state);
  if (aircraft == nullptr) return;
  aircraft->apSwitches &= ~kRight;
  aircraft->powerSwitches &= ~A::kAutopilotBus;
  aircraft->SetAutopilot(A::kAPOff);
}

void SimRightAPSwitch(int, int state, CPButtonObject*) {
  if (AircraftClass* aircraft = Pressed(state)) aircraft->RightAPSwitch();
}

template <uint32_t Position>
void LeftSwitch(int, int state, CPButtonObject*) {
  AircraftClass* aircraft = Pressed(state);
  if (aircraft == nullptr) return;
  SetLeft(aircraft, Position);
  if (Position == kLeftMiddle && (aircraft->apSwitches & kRight) != 0) aircraft->CaptureRollHold();
}

void SimLeftAPSwitch(int, int state, CPButtonObject*) {
  if (AircraftClass* aircraft = Pressed(state)) aircraft->RollAPSwitch();
}

// The paddle: held, the autopilot is off; released, it comes back as it was, and a hold of the
// switches captures the present attitude again (the terrain-following autopilot keeps its own).
// The type is put aside on the first press only (a repeated press while held keeps it), and an
// autopilot that was off is put aside as off, so that releasing the paddle never brings back a
// type an earlier override saved.
void SimAPOverride(int, int state, CPButtonObject*) {
  AircraftClass* aircraft = Player();
  if (aircraft == nullptr) return;
  if (Down(state)) {
    if ((aircraft->apSwitches & A::kOverride) == 0) aircraft->lastapType = aircraft->autopilotType;
    aircraft->SetAutopilot(A::kAPOff);
    aircraft->apSwitches |= A::kOverride;
    return;
  }
  if ((aircraft->apSwitches & A::kOverride) == 0) return;
  const int saved = aircraft->lastapType;
  aircraft->SetAutopilot(saved);
  aircraft->apSwitches &= ~A::kOverride;
  if (saved == A::kTerrainFollowing) return;
  aircraft->ApplyAPSwitches();
  if ((aircraft->apSwitches & kLeftMiddle) != 0) aircraft->CaptureRollHold();
  if ((aircraft->apSwitches & kRightDown) != 0) aircraft->CapturePitchHold();
  if ((aircraft->apSwitches & kRightUp) != 0) aircraft->CaptureAltitudeHold();
}

void Emit(AircraftClass* aircraft, int on) {
  if (RadarClass* radar = Radar(aircraft)) radar->SetEmitting(on);
}

// Leaving silent brings back the terrain-following autopilot silent took off.
void LeaveSilent(AircraftClass* aircraft) {
  if (aircraft->rfSwitch == A::kRFSilent && aircraft->lastapType == A::kTerrainFollowing) {
    aircraft->SetAutopilot(A::kTerrainFollowing);
  }
}

void GoSilent(AircraftClass* aircraft) {
  Emit(aircraft, 0);
  if (aircraft->autopilotType == A::kTerrainFollowing) {
    aircraft->lastapType = A::kTerrainFollowing;
    aircraft->SetAutopilot(A::kAPOff);
  }
  aircraft->rfSwitch = A::kRFSilent;
}

void SimRFNorm(int, int state, CPButtonObject*) {
  AircraftClass* aircraft = Pressed(state);
  if (aircraft == nullptr) return;
  Emit(aircraft, 1);
  LeaveSilent(aircraft);
  aircraft->rfSwitch = A::kRFNormal;
}

void SimRFQuiet(int, int state, CPButtonObject*) {
  AircraftClass* aircraft = Pressed(state);
  if (aircraft == nullptr) return;
  Emit(aircraft, 0);
  LeaveSilent(aircraft);
  aircraft->rfSwitch = A::kRFQuiet;
}

void SimRFSilent(int, int state, CPButtonObject*) {
  if (AircraftClass* aircraft = Pressed(state)) GoSilent(aircraft);
}

void SimRFSwitch(int, int state, CPButtonObject*) {
  AircraftClass* aircraft = Pressed(state);
  if (aircraft == nullptr || !IsRealisticAvionics() || Radar(aircraft) == nullptr) return;
  switch (aircraft->rfSwitch) {
    case A::kRFNormal:
      Emit(aircraft, 0);
      aircraft->rfSwitch = A::kRFQuiet;
      break;
    case A::kRFQuiet: GoSilent(aircraft); break;
    default:
      Emit(aircraft, 1);
      aircraft->rfSwitch = A::kRFNormal;
      break;
  }
}

struct Entry {
  int id;
  KeyCommandCallback callback;
};

constexpr Entry kEntries[] = {
    {KeyCommandId::SimRightAPUp, SimRightAPUp},
    {KeyCommandId::SimRightAPDown, SimRightAPDown},
    {KeyCommandId::SimRightAPMid, SimRightAPMid},
    {KeyCommandId::SimRightAPSwitch, SimRightAPSwitch},
    {KeyCommandId::SimLeftAPUp, LeftSwitch<kLeftUp>},
    {KeyCommandId::SimLeftAPMid, LeftSwitch<kLeftMiddle>},
    {KeyCommandId::SimLeftAPDown, LeftSwitch<kLeftDown>},
    {KeyCommandId::SimLeftAPSwitch, SimLeftAPSwitch},
    {KeyCommandId::SimAPOverride, SimAPOverride},
    {KeyCommandId::SimRFNorm, SimRFNorm},
    {KeyCommandId::SimRFQuiet, SimRFQuiet},
    {KeyCommandId::SimRFSilent, SimRFSilent},
    {KeyCommandId::SimRFSwitch, SimRFSwitch},
};

}  // namespace

void RegisterAutopilotKeyCommands() {
  for (const Entry& entry : kEntries) RegisterKeyCommand(entry.id, entry.callback);
}
