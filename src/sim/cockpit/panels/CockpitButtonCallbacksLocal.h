#pragma once
// What the button callback families share (CockpitButtonCallbacks*.cpp only).
#include "sim/cockpit/panels/CockpitButtonCallbacks.h"
#include "sim/input/KeyCommandTable.h"

class AircraftClass;
class CockpitManager;

namespace buttoncb {

using KeyFunction = void (*)(int key, int state, CPButtonObject* button);

inline bool Released(int flags) { return (flags & CockpitButtonEvent::release) != 0; }
inline bool FirstButton(int flags) { return (flags & CockpitButtonEvent::first) != 0; }
// The player's aircraft of the sim driver, or none.
AircraftClass* Player();
// The cockpit that owns the button.
CockpitManager* Cockpit(const CPButtonObject* button);
// A state function's report through the assertion log, the state left as it is.
void Report(const char* text);
// The key command with key code 0 and key state 8, the button as its cockpit button.
inline void Send(KeyFunction f, CPButtonObject* button) { f(0, KeyState::down, button); }

// The push and state functions of the switches with rules of their own
// (CockpitButtonCallbacksSwitches.cpp).
void HsiCourseState(CPButtonObject*, int);
void HsiHeadingState(CPButtonObject*, int);
void JettisonState(CPButtonObject*, int);
void JettisonPush(CPButtonObject*, int);
void HsiModeState(CPButtonObject*, int);
void HsiModePush(CPButtonObject*, int);
void HudScalesState(CPButtonObject*, int);
void HudFpmState(CPButtonObject*, int);
void HudDedState(CPButtonObject*, int);
void HudVelocityState(CPButtonObject*, int);
void HudAltState(CPButtonObject*, int);
void HudBrightnessState(CPButtonObject*, int);
void RadioChannelState(CPButtonObject*, int);
void RadioChannelPush(CPButtonObject*, int);
void EjectState(CPButtonObject*, int);
void EjectPush(CPButtonObject*, int);
template <int N>
void RwrControlPush(CPButtonObject*, int);
void DropPatternState(CPButtonObject*, int);
template <int Page>
void KneeboardPush(CPButtonObject*, int);
void MasterArmState(CPButtonObject*, int);
void MasterArmPush(CPButtonObject*, int);
void RadarAltState(CPButtonObject*, int);
void RadarAltKnobPush(CPButtonObject*, int);
void TestSwitchPush(CPButtonObject*, int);
template <int N>
void SelectorState(CPButtonObject*, int);
template <int N>
void SelectorPush(CPButtonObject*, int);
template <int N>
void ToggleState(CPButtonObject*, int);
template <int N>
void TogglePush(CPButtonObject*, int);
void MainPowerState(CPButtonObject*, int);
void EwsModeState(CPButtonObject*, int);
void HookState(CPButtonObject*, int);
void EwsProgramState(CPButtonObject*, int);
void AvtrSwitchState(CPButtonObject*, int);
void InsKnobState(CPButtonObject*, int);
void MalIndState(CPButtonObject*, int);
void MalIndPush(CPButtonObject*, int);
void YawTrimState(CPButtonObject*, int);
void MissileVolumeState(CPButtonObject*, int);
void ThreatVolumeState(CPButtonObject*, int);
void Comm1VolumeState(CPButtonObject*, int);
void Comm2VolumeState(CPButtonObject*, int);
void ReticleState(CPButtonObject*, int);
void SymWheelState(CPButtonObject*, int);
void AlternatePanelState(CPButtonObject*, int);
void AlternatePanelPush(CPButtonObject*, int);
void LandingLightState(CPButtonObject*, int);
void ParkingBrakeState(CPButtonObject*, int);
void GearHandleState(CPButtonObject*, int);

}  // namespace buttoncb
