// The button callbacks with rules of their own: knobs whose value is the state, selectors and
// toggles flipped directly, the eject handle, the jettison and radar altimeter switches.
#include <cmath>

#include "app/ConfigVars.h"
#include "app/PlayerOptions.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/airframe/Airframe.h"
#include "sim/avionics/Hud.h"
#include "sim/avionics/navigation/NavigationSystem.h"
#include "sim/cockpit/instruments/HsiData.h"
#include "sim/cockpit/instruments/KneeBoard.h"
#include "sim/cockpit/panels/CPButtonObject.h"
#include "sim/cockpit/panels/CockpitButtonCallbacksLocal.h"
#include "sim/cockpit/panels/CockpitManager.h"
#include "sim/core/base/SimFaults.h"
#include "sim/core/base/SimStores.h"
#include "sim/input/KeyCommands.h"
#include "sim/input/SimInputs.h"
#include "sim/sensors/Rwr.h"
#include "sim/sensors/Sensor.h"

namespace buttoncb {

namespace {

// Bit of the stores' Flags() word. JettisonState shows it and JettisonPush tests it after sending
// its command.
constexpr uint32_t kJettisonFlag = 0x10;
constexpr int kRwrSensor = 2;
constexpr int kHookWarning = 18;
constexpr int kTestFaults[2] = {22, 23};
// Highest value of the test counter. With 0 it gives six positions, and TestSwitchPush raises the
// test faults on reaching this one.
constexpr int kTestCounterTop = 5;

// The player's aircraft when the call is no release; the state and push functions ignore releases.
AircraftClass* Pressed(int flags) { return Released(flags) ? nullptr : Player(); }

// Null both for a button without a cockpit and for a cockpit without HSI data, so callers make one
// test.
HsiData* Hsi(const CPButtonObject* button) {
  CockpitManager* cockpit = Cockpit(button);
  return cockpit != nullptr ? cockpit->Hsi() : nullptr;
}

// Points at the cockpit's own switch record, not a copy. The push functions write through it and
// the state functions read the result back.
CockpitSwitches* Switches(const CPButtonObject* button) {
  CockpitManager* cockpit = Cockpit(button);
  return cockpit != nullptr ? &cockpit->Switches() : nullptr;
}

// The HUD switch of a push through a table of (value -> state), the rest giving `other`.
template <int (HudClass::*Get)() const>
void HudState(CPButtonObject* button, int flags, std::initializer_list<std::pair<int, int>> map, int other) {
  // Without a player or a HUD the button keeps the picture it had; it is not reset to `other`.
  if (Pressed(flags) == nullptr || TheHud == nullptr) return;
  const int value = (TheHud->*Get)();
  int state = other;
  // Starts from `other` and lets a matching pair replace it. With the scales map {0->1, 3->2} and
  // `other` 0, a switch at 3 gives state 2 and a switch at 1 stays at 0.
  for (const auto& [from, to] : map) {
    if (from == value) state = to;
  }
  button->SetCurrentState(state);
}

// The cast turns a missing sensor, or one of another class, into null, which both callers test.
// They also check the aircraft before calling.
RwrClass* PlayerRwr(AircraftClass* a) { return dynamic_cast<RwrClass*>(FindSensor(a, kRwrSensor)); }

}  // namespace

// The state is the course value itself with its fraction cut off: 274.8 gives state 274.
void HsiCourseState(CPButtonObject* button, int flags) {
  HsiData* hsi = Hsi(button);
  if (Pressed(flags) != nullptr && hsi != nullptr) {
    button->SetCurrentState(static_cast<int>(hsi->GetValue(HsiData::kDesiredCourse)));
  }
}

void HsiHeadingState(CPButtonObject* button, int flags) {
  HsiData* hsi = Hsi(button);
  if (Pressed(flags) != nullptr && hsi != nullptr) {
    button->SetCurrentState(static_cast<int>(hsi->GetValue(HsiData::kDesiredHeading)));
  }
}

// Without a player or a stores system the picture stays as it was.
void JettisonState(CPButtonObject* button, int flags) {
  AircraftClass* a = Pressed(flags);
  if (a == nullptr || a->GetSMS() == nullptr) return;
  button->SetCurrentState((a->GetSMS()->Flags() & kJettisonFlag) != 0 ? 1 : 0);
}

// Unlike most pushes here this one also acts on the release, which it passes on as key state 0.
void JettisonPush(CPButtonObject* button, int flags) {
  SimEmergencyJettison(0, Released(flags) ? 0 : KeyState::down, button);
  AircraftClass* a = Player();
  // The flag is read after the command, so it reflects what the command did. When it is set, key
  // state 0 follows within the same call instead of waiting for the mouse button to come up.
  if (a != nullptr && a->GetSMS() != nullptr && (a->GetSMS()->Flags() & kJettisonFlag) != 0) {
    SimEmergencyJettison(0, 0, button);
  }
}

void HsiModeState(CPButtonObject* button, int flags) {
  if (Pressed(flags) == nullptr || gNavigationSys == nullptr) return;
  const int mode = gNavigationSys->GetInstrumentMode();
  // Modes 1 to 3 are their own states; mode 0 and any value outside the range show state 0.
  button->SetCurrentState(mode >= 1 && mode <= 3 ? mode : 0);
}

// Three steps forward through the four modes are one step back.
void HsiModePush(CPButtonObject* button, int flags) {
  if (Released(flags)) return;
  Send(SimStepHSIMode, button);
  if (!FirstButton(flags)) Send(SimStepHSIMode, button), Send(SimStepHSIMode, button);
}

// The value pairs differ from switch to switch: here 3 gives state 2, while the FPM and DED
// switches use 2 for it. Check the pairs against the HUD's own values before sharing a map.
void HudScalesState(CPButtonObject* b, int f) { HudState<&HudClass::GetScalesSwitch>(b, f, {{0, 1}, {3, 2}}, 0); }
void HudFpmState(CPButtonObject* b, int f) { HudState<&HudClass::GetFPMSwitch>(b, f, {{0, 1}, {2, 2}}, 0); }
void HudDedState(CPButtonObject* b, int f) { HudState<&HudClass::GetDEDSwitch>(b, f, {{0, 1}, {2, 2}}, 0); }
void HudVelocityState(CPButtonObject* b, int f) {
  HudState<&HudClass::GetVelocitySwitch>(b, f, {{1, 1}, {2, 2}}, 0);
}
void HudAltState(CPButtonObject* b, int f) { HudState<&HudClass::GetRadarAltSwitch>(b, f, {{1, 1}, {2, 2}}, 0); }
// The fallback here is 1, not 0 as for the other HUD switches, so state 0 is never set.
void HudBrightnessState(CPButtonObject* b, int f) {
  HudState<&HudClass::GetBrightnessSwitch>(b, f, {{2, 2}, {3, 3}}, 1);
}

void RadioChannelState(CPButtonObject* button, int flags) {
  CockpitSwitches* s = Switches(button);
  if (Pressed(flags) != nullptr && s != nullptr) button->SetCurrentState(s->radioChannel);
}

// The knob steps the record's channel unless the radio is set for the up-front controls.
void RadioChannelPush(CPButtonObject* button, int flags) {
  if (Released(flags)) return;
  CockpitSwitches* s = Switches(button);
  // With no navigation system the radio counts as not set for the up-front controls, so the knob
  // still steps the record.
  const bool upFront = gNavigationSys != nullptr && gNavigationSys->GetControlSrc() == 1;
  if (!upFront && s != nullptr) {
    s->StepRadioChannel();
  } else if (upFront) {
    Send(SimCycleRadioChannel, button);
  }
}

void EjectState(CPButtonObject* button, int flags) {
  CockpitSwitches* s = Switches(button);
  if (Pressed(flags) != nullptr && s != nullptr) button->SetCurrentState(s->GetEjectHandle());
}

// Drives the handle picture and the eject command together: a press sets the handle to 1 and sends
// key state 8, a release sets it to 0 and sends key state 0.
void EjectPush(CPButtonObject* button, int flags) {
  AircraftClass* a = Player();
  CockpitSwitches* s = Switches(button);
  if (g_bDisableCockpitEject || a == nullptr || s == nullptr) return;
  // The seat's arming counts only with realistic avionics; in the other modes the handle works
  // whatever seatArmed holds.
  if (IsRealisticAvionics() && a->seatArmed == 0) return;
  // Tested before the press bits, so an event carrying both, such as 4 | 8 = 12, counts as a
  // release. A bare hover (1) matches neither branch and does nothing.
  if (Released(flags)) {
    s->SetEjectHandle(0);
    SimEject(0, 0, button);
  } else if ((flags & CockpitButtonEvent::press) != 0 || FirstButton(flags) || (flags & CockpitButtonEvent::second) != 0) {
    s->SetEjectHandle(1);
    SimEject(0, KeyState::down, button);
  }
}

// The warning receiver's controls in their order: the first (sent twice), four more, two more and
// the on/off switch.
template <int N>
void RwrControlPush(CPButtonObject* button, int flags) {
  // These controls call the receiver directly instead of sending a key command, so without a
  // receiver the click has no effect.
  AircraftClass* a = Pressed(flags);
  RwrClass* rwr = a != nullptr ? PlayerRwr(a) : nullptr;
  if (rwr == nullptr) return;
  constexpr int kDown = KeyState::down;
  switch (N) {
    case 0: rwr->SetPriority(0, kDown), rwr->SetPriority(0, kDown); break;
    case 1: rwr->SetTargetSep(0, kDown); break;
    case 2: rwr->SetUnknowns(0, kDown); break;
    case 3: rwr->SetNaval(0, kDown); break;
    case 4: rwr->SetGroundPriority(0, kDown); break;
    case 5: rwr->SetSearch(0, kDown); break;
    case 6: rwr->Handoff(0, kDown); break;
    // Slot 7 of the template, the power switch. Any nonzero power goes to 0, and 0 goes to 1.
    default: rwr->SetPower(rwr->GetPower() != 0 ? 0 : 1); break;
  }
  (void)button;
}
// The header only declares the template, so each N that the callback table uses needs its
// instantiation here; a new N without one fails at link time.
template void RwrControlPush<0>(CPButtonObject*, int);
template void RwrControlPush<1>(CPButtonObject*, int);
template void RwrControlPush<2>(CPButtonObject*, int);
template void RwrControlPush<3>(CPButtonObject*, int);
template void RwrControlPush<4>(CPButtonObject*, int);
template void RwrControlPush<5>(CPButtonObject*, int);
template void RwrControlPush<6>(CPButtonObject*, int);
template void RwrControlPush<7>(CPButtonObject*, int);

// The picture follows the warning receiver's power, the value RwrControlPush<7> flips: 1 when on,
// 0 when off. Without a receiver it is left alone.
void DropPatternState(CPButtonObject* button, int flags) {
  AircraftClass* a = Pressed(flags);
  RwrClass* rwr = a != nullptr ? PlayerRwr(a) : nullptr;
  if (rwr != nullptr) button->SetCurrentState(rwr->GetPower() != 0 ? 1 : 0);
}

template <int Page>
void KneeboardPush(CPButtonObject* button, int flags) {
  // Needs only the cockpit and its kneeboard, so it works without a player aircraft.
  CockpitManager* cockpit = Cockpit(button);
  if (!Released(flags) && cockpit != nullptr && cockpit->GetKneeBoard() != nullptr) {
    cockpit->GetKneeBoard()->SetPage(Page);
  }
}
template void KneeboardPush<0>(CPButtonObject*, int);
template void KneeboardPush<1>(CPButtonObject*, int);
template void KneeboardPush<2>(CPButtonObject*, int);

void MasterArmState(CPButtonObject* button, int flags) {
  AircraftClass* a = Pressed(flags);
  if (a == nullptr || a->GetSMS() == nullptr) return;
  const int arm = a->GetSMS()->GetMasterArm();
  // The picture order runs opposite to the stores' values: 0 shows state 2, 1 shows 1 and 2 shows
  // 0. Any other value gives -1.
  button->SetCurrentState(arm == 0 ? 2 : arm == 1 ? 1 : arm == 2 ? 0 : -1);
}

// From safe the first button arms and the second simulates; either returns to safe from its own.
void MasterArmPush(CPButtonObject*, int flags) {
  AircraftClass* a = Pressed(flags);
  SimStores* sms = a != nullptr ? a->GetSMS() : nullptr;
  if (sms == nullptr) return;
  const bool first = FirstButton(flags);
  const int arm = sms->GetMasterArm();
  // From arm a further first-button click matches neither branch, and likewise the second button
  // from simulate. Going between those two therefore takes two clicks, by way of safe.
  if (arm == SimStores::kSafe) {
    sms->SetMasterArm(first ? SimStores::kArm : SimStores::kSim);
  } else if ((first && arm == SimStores::kSim) || (!first && arm == SimStores::kArm)) {
    sms->SetMasterArm(SimStores::kSafe);
  }
}

void RadarAltState(CPButtonObject* button, int flags) {
  AircraftClass* a = Pressed(flags);
  if (a == nullptr) return;
  // An out-of-range value is reported and the old picture kept, so a bad state never reaches the
  // button.
  if (a->radarAltState < 0 || a->radarAltState > 2) return Report("Inconsistant ralt state");
  button->SetCurrentState(a->radarAltState);
}

void RadarAltKnobPush(CPButtonObject* button, int flags) {
  AircraftClass* a = Pressed(flags);
  if (a == nullptr) return;
  // Taken once before any command. If the tests below read the live value, a command that moved
  // the knob from 0 to 1 could satisfy the next test too, and one click would go two steps.
  const int state = a->radarAltState;
  // The first button steps up, 0 to 1 to 2, any other steps down. Unlike the selectors the knob
  // stops at its ends: at 2 the first button does nothing.
  if (FirstButton(flags)) {
    if (state == 0) Send(SimRALTSTDBY, button);
    if (state == 1) Send(SimRALTON, button);
  } else {
    if (state == 2) Send(SimRALTSTDBY, button);
    if (state == 1) Send(SimRALTOFF, button);
  }
}

// The test knob's six positions; at the last one both test faults come on.
void TestSwitchPush(CPButtonObject* button, int flags) {
  AircraftClass* a = Pressed(flags);
  CockpitSwitches* s = Switches(button);
  if (a == nullptr || s == nullptr) return;
  // A reference into the cockpit's record, so the position lasts from click to click.
  int& counter = s->testCounter;
  // Wraps both ways: the first button goes from 5 to 0, the other from 0 to 5.
  counter = FirstButton(flags) ? (counter >= kTestCounterTop ? 0 : counter + 1)
                               : (counter <= 0 ? kTestCounterTop : counter - 1);
  // The faults come on when the knob arrives at 5, whether forward from 4 or backward from 0.
  if (counter != kTestCounterTop || a->mFaults == nullptr) return;
  for (const int fault : kTestFaults) {
    // The same two fault numbers are raised as warnings with realistic avionics and as cautions
    // without.
    if (IsRealisticAvionics()) {
      a->mFaults->SetWarning(fault);
    } else {
      a->mFaults->SetCaution(fault);
    }
  }
}

template <int N>
void SelectorState(CPButtonObject* button, int flags) {
  CockpitSwitches* s = Switches(button);
  if (Pressed(flags) != nullptr && s != nullptr) button->SetCurrentState(s->selector[N]);
}
template <int N>
void SelectorPush(CPButtonObject* button, int flags) {
  CockpitSwitches* s = Switches(button);
  if (Pressed(flags) == nullptr || s == nullptr) return;
  int& v = s->selector[N];
  // Four positions, 0 to 3, wrapping both ways: the first button takes 3 to 0, the other takes 0
  // to 3.
  v = FirstButton(flags) ? (v >= 3 ? 0 : v + 1) : (v <= 0 ? 3 : v - 1);
}
template <int N>
void ToggleState(CPButtonObject* button, int flags) {
  CockpitSwitches* s = Switches(button);
  if (Pressed(flags) != nullptr && s != nullptr) button->SetCurrentState((s->toggles >> N) & 1);
}
template <int N>
void TogglePush(CPButtonObject* button, int flags) {
  CockpitSwitches* s = Switches(button);
  // Flips bit N alone and keeps the other toggles in the word: with toggles at 5 (binary 101), N =
  // 1 gives 7 (111).
  if (Pressed(flags) != nullptr && s != nullptr) s->toggles ^= 1 << N;
}
template void SelectorState<0>(CPButtonObject*, int);
template void SelectorState<1>(CPButtonObject*, int);
template void SelectorPush<0>(CPButtonObject*, int);
template void SelectorPush<1>(CPButtonObject*, int);
template void ToggleState<0>(CPButtonObject*, int);
template void ToggleState<1>(CPButtonObject*, int);
template void ToggleState<2>(CPButtonObject*, int);
template void TogglePush<0>(CPButtonObject*, int);
template void TogglePush<1>(CPButtonObject*, int);
template void TogglePush<2>(CPButtonObject*, int);

void MainPowerState(CPButtonObject* button, int flags) {
  AircraftClass* a = Pressed(flags);
  if (a == nullptr) return;
  if (a->mainPower < 0 || a->mainPower > 2) return Report("Unknown main power state");
  button->SetCurrentState(a->mainPower);
}

void EwsModeState(CPButtonObject* button, int flags) {
  AircraftClass* a = Pressed(flags);
  if (a == nullptr) return;
  // Modes 0 to 4, the same range LoadAircraft accepts for "Mode Selection" in the settings file;
  // widen both together.
  if (a->ewsMode < 0 || a->ewsMode > 4) return Report("Unknown EWS PGM state");
  button->SetCurrentState(a->ewsMode);
}

void EwsProgramState(CPButtonObject* button, int flags) {
  AircraftClass* a = Pressed(flags);
  if (a == nullptr) return;
  // Programs 0 to 3, matching the range LoadAircraft accepts for "Number Selection".
  if (a->ewsProgram < 0 || a->ewsProgram > 3) return Report("Unknown EWS Program state");
  button->SetCurrentState(a->ewsProgram);
}

// Besides the picture this state function keeps the hook warning in step with the tail hook, so
// the warning changes here only when the button's state is refreshed.
void HookState(CPButtonObject* button, int flags) {
  AircraftClass* a = Pressed(flags);
  if (a == nullptr || a->theAirframe == nullptr) return;
  SimFaults* faults = a->mFaults.get();
  if (a->theAirframe->IsSet(AirframeClass::TailHookDown)) {
    button->SetCurrentState(1);
    // Tested first so that repeated refreshes with the hook down do not raise the warning again.
    // Missing faults skip the warning but not the picture.
    if (faults != nullptr && !faults->GetWarning(kHookWarning)) faults->SetWarning(kHookWarning);
  } else {
    button->SetCurrentState(0);
    if (faults != nullptr && faults->GetWarning(kHookWarning)) faults->ClearWarning(kHookWarning);
  }
}

void AvtrSwitchState(CPButtonObject* button, int flags) {
  AircraftClass* a = Pressed(flags);
  // Bit 1 wins over bit 2: a value of 3 shows state 1, 2 shows state 2, and 0 shows state 0.
  if (a != nullptr) button->SetCurrentState((a->avtrSwitch & 1) != 0 ? 1 : (a->avtrSwitch & 2) != 0 ? 2 : 0);
}

void InsKnobState(CPButtonObject* button, int flags) {
  AircraftClass* a = Pressed(flags);
  if (a == nullptr) return;
  // The first matching bit decides, so the order of the tests matters: 0x20 comes before 0x10, and
  // flags of 0x30 show state 2. With none of the four bits set the picture stays.
  const uint32_t f = a->insFlags;
  if ((f & 0x1) != 0) return button->SetCurrentState(0);
  if ((f & 0x2) != 0) return button->SetCurrentState(1);
  if ((f & 0x20) != 0) return button->SetCurrentState(2);
  if ((f & 0x10) != 0) return button->SetCurrentState(3);
}

void MalIndState(CPButtonObject* button, int flags) {
  AircraftClass* a = Pressed(flags);
  if (a != nullptr) button->SetCurrentState(a->lampTest != 0 ? 1 : 0);
}

void MalIndPush(CPButtonObject* button, int flags) {
  // No test for a release: an event without the first-button bit sends key state 0.
  SimMalIndLights(0, FirstButton(flags) ? KeyState::down : 0, button);
}

int YawTrimStateOf(float trim) {
  const int r = static_cast<int>(trim * -100.0f);
  if (r <= -50) return 1;
  if (r >= 50) return 11;
  if (r >= -9 && r <= 9) return 6;
  // Whole tens only, so -49 gives 6 - 4 = 2 and 49 gives 10. States 1 and 11 come only from the
  // limits at 50 above.
  return r < 0 ? 6 - ((-r) / 10) : 6 + r / 10;
}

void YawTrimState(CPButtonObject* button, int flags) {
  if (Pressed(flags) != nullptr) button->SetCurrentState(YawTrimStateOf(UserInputs.yawTrim));
}

// The picture order runs against the volume: 0 gives state 8 and 8 gives state 0. Fractions are
// cut off first, so 2.7 gives state 6. The three volume knobs below work alike.
void MissileVolumeState(CPButtonObject* b, int f) {
  if (Pressed(f) != nullptr) b->SetCurrentState(8 - static_cast<int>(UserInputs.missileVolume));
}
void ThreatVolumeState(CPButtonObject* b, int f) {
  if (Pressed(f) != nullptr) b->SetCurrentState(8 - static_cast<int>(UserInputs.threatVolume));
}
void Comm1VolumeState(CPButtonObject* b, int f) {
  if (Pressed(f) != nullptr) b->SetCurrentState(8 - static_cast<int>(UserInputs.comm1Volume));
}
void Comm2VolumeState(CPButtonObject* b, int f) {
  if (Pressed(f) != nullptr) b->SetCurrentState(8 - static_cast<int>(UserInputs.comm2Volume));
}

void ReticleState(CPButtonObject* button, int flags) {
  // The state is the depression with its sign turned: a stored -12 gives state 12.
  if (Pressed(flags) != nullptr && TheHud != nullptr) button->SetCurrentState(-TheHud->manReticleDepression);
}

void SymWheelState(CPButtonObject* button, int flags) {
  if (Pressed(flags) == nullptr || TheHud == nullptr) return;
  // Rounded, not cut off, so a float just under a step still counts: 0.6999 becomes 7 tenths and
  // gives state 2. The valid wheel positions 0.5 to 1.0 give states 0 to 5.
  const int tenths = static_cast<int>(std::lround(TheHud->SymWheelPos() * 10.0f));
  if (tenths < 5 || tenths > 10) return Report("No good state!");
  button->SetCurrentState(tenths - 5);
}

void AlternatePanelState(CPButtonObject* button, int flags) {
  AircraftClass* a = Pressed(flags);
  if (a != nullptr) button->SetCurrentState(a->cockpitVariantA != 0 ? 1 : 0);
}

// The alternative panel set lies 150000 ids above the ordinary one (300000 in the wide view).
void AlternatePanelPush(CPButtonObject* button, int flags) {
  AircraftClass* a = Pressed(flags);
  CockpitManager* cockpit = Cockpit(button);
  if (a == nullptr || cockpit == nullptr) return;
  // Flipped before the panel is chosen, because the sign of the step below follows the new value.
  // In the ordinary view panel 1100 goes to 151100, and the next push brings it back to 1100.
  a->cockpitVariantA = a->cockpitVariantA != 0 ? 0 : 1;
  const int step = a->cockpitWideView != 0 ? 300000 : 150000;
  cockpit->SetActivePanel(cockpit->ActivePanelId() + (a->cockpitVariantA != 0 ? step : -step));
}

void LandingLightState(CPButtonObject* button, int flags) {
  AircraftClass* a = Pressed(flags);
  if (a != nullptr && a->theAirframe != nullptr) button->SetCurrentState(a->theAirframe->landingLight != 0 ? 1 : 0);
}

void ParkingBrakeState(CPButtonObject* button, int flags) {
  AircraftClass* a = Pressed(flags);
  if (a != nullptr && a->theAirframe != nullptr) {
    // Reads the airframe's wheel brake flag, so whatever sets that flag also shows on this switch.
    button->SetCurrentState(a->theAirframe->IsSet(AirframeClass::WheelBrakes) ? 1 : 0);
  }
}

// The gear handle's picture: 1 while the handle is down.
void GearHandleState(CPButtonObject* button, int flags) {
  AircraftClass* a = Pressed(flags);
  // Only a position above zero counts as down; exactly 0 shows state 0.
  if (a != nullptr && a->theAirframe != nullptr) button->SetCurrentState(a->theAirframe->gearHandle > 0.0f ? 1 : 0);
}

}  // namespace buttoncb
