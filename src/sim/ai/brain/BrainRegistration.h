#pragma once
// What the program's start-up registers of the AI pilots: every aircraft gets a DigitalBrain, the
// sim asks the brains' state through it, the brains' shared data are read at sim start and freed
// at its end, and the brains take the flight's wingman orders.
#include <memory>

class AircraftClass;
class SimBrain;
struct ControllerHooks;
struct SimHooks;
struct SimMessageHooks;
struct SimVehicleHooks;

void AddBrainVehicleHooks(SimVehicleHooks& hooks);
// The brain of an aircraft of a kind (SimBrain::Kind) other than the plain digital brain, made by
// the library that owns it (the FAC and tanker brains); a kind without a maker gets a DigitalBrain.
using BrainMaker = std::unique_ptr<SimBrain> (*)(AircraftClass* aircraft);
void SetBrainMaker(int kind, BrainMaker maker);
void AddBrainSimHooks(SimHooks& hooks);
// The minimum abort range the sim driver's threat queries rate each air threat by (the asker's brain).
void AddBrainAbortRangeHook(SimHooks& hooks);
// The wingman orders: which entities have a brain, a member's brain taking an order, the promote
// of a dead lead's wingman and the shell-fired warning of a track message.
void AddBrainControllerHooks(ControllerHooks& hooks);
void AddBrainMessageHooks(SimMessageHooks& hooks);

// The shared data: the formation table (formdat.fil) and the maneuver table (mnvrdata.brn).
void DigitalBrainStaticInit();
void DigitalBrainStaticExit();
