// The button callback table, the momentary and ICP mode families and the plain key commands.
#include "sim/cockpit/panels/CockpitButtonCallbacks.h"

#include <array>

#include "app/PlayerOptions.h"
#include "app/Version.h"
#include "app/log/LogFile.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/cockpit/instruments/CockpitOwnship.h"
#include "sim/cockpit/panels/CPButtonObject.h"
#include "sim/cockpit/panels/CockpitButtonCallbacksLocal.h"
#include "sim/cockpit/panels/CockpitManager.h"
#include "sim/input/KeyCommands.h"

namespace buttoncb {

// Looked up anew on each call. Null when there is no player vehicle or it is not an AircraftClass,
// and the state functions here then leave the button as it was.
AircraftClass* Player() { return dynamic_cast<AircraftClass*>(CockpitPlayerVehicle()); }

// Passes a null button through as a null manager, so a caller has one pointer to test.
CockpitManager* Cockpit(const CPButtonObject* button) { return button != nullptr ? button->Manager() : nullptr; }

// The line number logged is that of this function whoever calls it, so the text itself has to tell
// one report from another.
void Report(const char* text) { LogError(text, __LINE__, "cpcallbackproto", kBuildDate); }

}  // namespace buttoncb

namespace {

using namespace buttoncb;

// --- State families ---

// State 1 for any event with flags (release excluded), 0 for the polling call.
void Momentary(CPButtonObject* button, int flags) {
  // A press sets 1, the release returns here with the state still 1, and the next polling call,
  // with flags 0, brings it back to 0. The button therefore stays lit until that poll, not just
  // until the mouse button comes up.
  if (Released(flags) || Player() == nullptr) return;
  button->SetCurrentState(flags != 0 ? 1 : 0);
}

// The countermeasure buttons stay pressed through the release too.
void MomentaryWithRelease(CPButtonObject* button, int flags) {
  // There is no release test here: a release has non-zero flags and so sets 1 again. Only a call
  // with flags 0 clears the state.
  if (Player() == nullptr) return;
  button->SetCurrentState(flags != 0 ? 1 : 0);
}

// The rank selects which of the ICP's three current-button pointers IcpMode compares with. Buttons
// of one rank exclude each other, while buttons of different ranks can be lit together.
enum IcpRank { kPrimary, kSecondary, kTertiary };

// With realistic avionics a momentary button; otherwise lit while it is the ICP's button of its rank.
template <IcpRank Rank>
void IcpMode(CPButtonObject* button, int flags) {
  // Under realistic avionics the ICP is not consulted at all, and Momentary makes its own release
  // and player tests.
  if (IsRealisticAvionics()) return Momentary(button, flags);
  if (Released(flags) || Player() == nullptr) return;
  CockpitManager* cockpit = Cockpit(button);
  const ICPClass* icp = cockpit != nullptr ? cockpit->Icp() : nullptr;
  if (icp == nullptr) return;
  // Compares addresses only. One pointer can match just one button, so when the ICP moves from one
  // primary button to another, the old one goes to 0 at its own next state call and the new one to
  // 1.
  const void* current = Rank == kPrimary   ? icp->GetMasterButton()
                        : Rank == kSecondary ? icp->GetModeButton()
                                             : icp->GetCommButton();
  button->SetCurrentState(current == button ? 1 : 0);
}

// A state function that does nothing (the slot has one, it shows the normal state).
void NoState(CPButtonObject*, int) {}

// Flag states: 1 while a bit or switch of the player's aircraft is set.
template <uint32_t Bit>
void PowerBitState(CPButtonObject* button, int flags) {
  // Folds the release into the missing-player case: both give null and leave the state alone. With
  // powerSwitches at 0x5, the buttons for bits 0x1 and 0x4 show 1 and the one for 0x2 shows 0.
  AircraftClass* a = Released(flags) ? nullptr : Player();
  if (a != nullptr) button->SetCurrentState((a->powerSwitches & Bit) != 0 ? 1 : 0);
}
template <uint32_t Bit>
void ExteriorLightState(CPButtonObject* button, int flags) {
  AircraftClass* a = Released(flags) ? nullptr : Player();
  if (a != nullptr) button->SetCurrentState((a->exteriorLights & Bit) != 0 ? 1 : 0);
}
template <uint8_t AircraftClass::*Switch>
void SwitchState(CPButtonObject* button, int flags) {
  AircraftClass* a = Released(flags) ? nullptr : Player();
  // Any non-zero value of the member counts as on, so the button sees just 0 or 1.
  if (a != nullptr) button->SetCurrentState(a->*Switch != 0 ? 1 : 0);
}
// A light knob shows on (1) at its on position 2.
template <uint8_t AircraftClass::*Knob>
void LightKnobState(CPButtonObject* button, int flags) {
  AircraftClass* a = Released(flags) ? nullptr : Player();
  // Only the value 2 shows as 1; a knob at 1 looks the same as one at 0.
  if (a != nullptr) button->SetCurrentState(a->*Knob == 2 ? 1 : 0);
}
void RfSwitchState(CPButtonObject* button, int flags) {
  AircraftClass* a = Released(flags) ? nullptr : Player();
  // The raw switch value becomes the state, not a 0 or 1, so the button's art needs a state for
  // each value the switch can take.
  if (a != nullptr) button->SetCurrentState(a->rfSwitch);
}

// The power switches' bits in the aircraft's switch word.
constexpr uint32_t kSmsPower = 0x1, kFccPower = 0x2, kMfdPower = 0x4, kUfcPower = 0x8, kGpsPower = 0x10,
                   kDlPower = 0x20, kMapPower = 0x40, kLeftHptPower = 0x80, kRightHptPower = 0x100,
                   kTislPower = 0x200, kFcrPower = 0x400, kHudPower = 0x800, kRwrPower = 0x1000,
                   kJammerPower = 0x2000, kChaffPower = 0x4000, kFlarePower = 0x8000;

// --- Push families ---

template <KeyFunction F>
void Push(CPButtonObject* button, int flags) {
  // A click brings a press and a release. Dropping the release sends the command once; otherwise a
  // toggle would flip back as the mouse button came up.
  if (!Released(flags)) Send(F, button);
}

// The first mouse button sends the first command, the second the other.
template <KeyFunction First, KeyFunction Second>
void Push2(CPButtonObject* button, int flags) {
  // Whatever FirstButton does not accept goes to the second command, so there is no event besides
  // the release that sends nothing.
  if (!Released(flags)) Send(FirstButton(flags) ? First : Second, button);
}

// Held while the button is held: key down on the press, key up on the release.
template <KeyFunction F>
void PushHeld(CPButtonObject* button, int flags) {
  // Calls the command directly instead of through Send because the key state has to differ between
  // press and release. Here the release must get through, or the command would never see its key
  // come up.
  F(0, Released(flags) ? 0 : KeyState::down, button);
}

using Table = std::array<CockpitButtonCallback, kCockpitButtonSlots>;

// Gives consecutive slots to the listed commands, all with the same state function. The comma fold
// runs left to right, so three commands from slot 79 land in 79, 80 and 81. Inserting a command
// shifts those after it, and nothing checks that the last one still fits the table.
template <KeyFunction... F>
void Fill(Table& t, int first, CockpitButtonFunction state) {
  int slot = first;
  ((t[static_cast<size_t>(slot++)] = {state, &Push<F>}), ...);
}

// The multifunction displays' option buttons 1..20 of the left (slots 9..28) and right (29..48) display.
void FillOptionButtons(Table& t) {
  // The order of the lists is the slot numbering: button n of the left display is slot 8 + n and
  // of the right one 28 + n, so SimCBEOSB_7R is slot 35.
  Fill<SimCBEOSB_1L, SimCBEOSB_2L, SimCBEOSB_3L, SimCBEOSB_4L, SimCBEOSB_5L, SimCBEOSB_6L, SimCBEOSB_7L,
       SimCBEOSB_8L, SimCBEOSB_9L, SimCBEOSB_10L, SimCBEOSB_11L, SimCBEOSB_12L, SimCBEOSB_13L, SimCBEOSB_14L,
       SimCBEOSB_15L, SimCBEOSB_16L, SimCBEOSB_17L, SimCBEOSB_18L, SimCBEOSB_19L, SimCBEOSB_20L>(t, 9, &Momentary);
  Fill<SimCBEOSB_1R, SimCBEOSB_2R, SimCBEOSB_3R, SimCBEOSB_4R, SimCBEOSB_5R, SimCBEOSB_6R, SimCBEOSB_7R,
       SimCBEOSB_8R, SimCBEOSB_9R, SimCBEOSB_10R, SimCBEOSB_11R, SimCBEOSB_12R, SimCBEOSB_13R, SimCBEOSB_14R,
       SimCBEOSB_15R, SimCBEOSB_16R, SimCBEOSB_17R, SimCBEOSB_18R, SimCBEOSB_19R, SimCBEOSB_20R>(t, 29, &Momentary);
}

void FillIcp(Table& t) {
  // The letter in an entry is the rank its button competes in. Slots 52, 53 and 58 use Momentary
  // directly, so they behave alike with realistic and simplified avionics and never stay lit as a
  // current mode.
  constexpr CockpitButtonFunction p = &IcpMode<kPrimary>, s = &IcpMode<kSecondary>, r = &IcpMode<kTertiary>;
  t[49] = {s, &Push<SimICPTILS>};
  t[50] = {s, &Push<SimICPALOW>};
  t[51] = {s, &Push<SimICPFAck>};
  t[52] = {&Momentary, &Push<SimICPPrevious>};
  t[53] = {&Momentary, &Push<SimICPNext>};
  t[54] = {s, &Push<SimICPLink>};
  t[55] = {s, &Push<SimICPCrus>};
  t[56] = {s, &Push<SimICPStpt>};
  t[57] = {s, &Push<SimICPMark>};
  t[58] = {&Momentary, &Push<SimICPEnter>};
  t[59] = {r, &Push<SimICPCom1>};
  t[60] = {p, &Push<SimICPNav>};
  t[61] = {p, &Push<SimICPAA>};
  t[62] = {p, &Push<SimICPAG>};
  t[90] = {r, &Push<SimICPCom2>};
  t[97] = {r, &Push<SimICPLIST>};
  t[98] = {r, &Push<SimICPIFF>};
  t[99] = {s, &Push<SimICPTHREE>};
  t[100] = {s, &Push<SimICPSIX>};
  t[101] = {s, &Push<SimICPEIGHT>};
  t[111] = {s, &Push<SimICPZERO>};
  t[112] = {r, &Push<SimICPResetDED>};
  t[113] = {r, &Push<SimICPDEDUP>};
  t[114] = {r, &Push<SimICPDEDDOWN>};
  t[115] = {r, &Push<SimICPCLEAR>};
  t[120] = {r, &Push<SimICPDEDSEQ>};
  t[133] = {s, &Push<SimICPNINE>};
}

void FillHudAndRadios(Table& t) {
  t[63] = {&HudScalesState, &Push<OTWToggleScales>};
  t[64] = {&HudFpmState, &Push<OTWTogglePitchLadder>};
  t[65] = {&HudDedState, &Push<SimHUDDED>};
  t[66] = {&HudVelocityState, &Push<SimHUDVelocity>};
  t[67] = {&HudAltState, &Push<SimHUDRadar>};
  t[68] = {&HudBrightnessState, &Push<SimHUDBrightness>};
  t[69] = {&NoState, &Push<SimECMOn>};
  t[70] = {&RadioChannelState, &RadioChannelPush};
  t[71] = {&EjectState, &EjectPush};
  // Either pointer of an entry can be null, so a caller has to test it before the call. A null
  // state is distinct from NoState, which can be called and changes nothing.
  t[72] = {nullptr, &Push<AFGearToggle>};
  t[73] = {&NoState, &Push<SimToggleAutopilot>};
  t[74] = {nullptr, &Push<ExtinguishMasterCaution>};
  t[75] = {&NoState, &Push2<SimCycleLeftAuxComDigit, SimDecLeftAuxComDigit>};
  t[76] = {&NoState, &Push2<SimCycleCenterAuxComDigit, SimDecCenterAuxComDigit>};
  t[77] = {&NoState, &Push2<SimCycleRightAuxComDigit, SimDecRightAuxComDigit>};
  t[78] = {&NoState, &Push<SimCycleBandAuxComDigit>};
  Fill<SimToggleAuxComMaster, SimToggleAuxComAATR, SimToggleUHFMaster>(t, 79, &NoState);
  // Slot 171 shows the same light bit but sends a different command, so the two buttons agree on
  // their state whichever one changed it.
  t[82] = {&ExteriorLightState<AircraftClass::kLightsOn>, &Push<SimToggleExtLights>};
  // The template number is the control, not an offset from the slot: 0 to 4 are in slots 83 to 87,
  // but 5 is in 93, 6 in 95 and 7 in 96.
  t[83] = {nullptr, &RwrControlPush<0>};
  t[84] = {nullptr, &RwrControlPush<1>};
  t[85] = {nullptr, &RwrControlPush<2>};
  t[86] = {nullptr, &RwrControlPush<3>};
  t[87] = {nullptr, &RwrControlPush<4>};
  t[88] = {&NoState, &Push<SimCATSwitch>};
  t[89] = {&DropPatternState, &Push<SimToggleDropPattern>};
  // The numbers run against the slots here: 91 takes 1, 92 takes 0, and 2 is at slot 144.
  t[91] = {nullptr, &KneeboardPush<1>};
  t[92] = {nullptr, &KneeboardPush<0>};
  t[93] = {nullptr, &RwrControlPush<5>};
  t[94] = {&NoState, &Push<SimDriftCO>};
  t[95] = {nullptr, &RwrControlPush<6>};
  t[96] = {nullptr, &RwrControlPush<7>};
}

void FillSystems(Table& t) {
  t[102] = {&NoState, &Push<AFAlternateGear>};
  t[103] = {&NoState, &Push<SimJfsStart>};
  t[104] = {&NoState, &Push<SimEpuToggle>};
  t[105] = {&MasterArmState, &MasterArmPush};
  // Five commands take slots 106 to 110. Slot 111 is set by FillIcp, which runs earlier, so a
  // sixth command in this list would overwrite it.
  Fill<SimCBEOSB_GAINUP_R, SimCBEOSB_GAINDOWN_R, SimCBEOSB_GAINUP_L, SimCBEOSB_GAINDOWN_L, OTWStepHudColor>(
      t, 106, &Momentary);
  // Slots 116 to 119 share one state function, so the knob and its three direct commands are shown
  // from the same source.
  t[116] = {&RadarAltState, &RadarAltKnobPush};
  t[117] = {&RadarAltState, &Push<SimRALTSTDBY>};
  t[118] = {&RadarAltState, &Push<SimRALTON>};
  t[119] = {&RadarAltState, &Push<SimRALTOFF>};
  // The bit and the command are paired by hand in each entry; a mismatch would compile and show
  // one system's power on another's switch.
  t[121] = {&PowerBitState<kSmsPower>, &Push<SimSMSPower>};
  t[122] = {&PowerBitState<kFccPower>, &Push<SimFCCPower>};
  t[123] = {&PowerBitState<kMfdPower>, &Push<SimMFDPower>};
  t[124] = {&PowerBitState<kUfcPower>, &Push<SimUFCPower>};
  t[125] = {&PowerBitState<kGpsPower>, &Push<SimGPSPower>};
  t[126] = {&PowerBitState<kDlPower>, &Push<SimDLPower>};
  t[127] = {&PowerBitState<kMapPower>, &Push<SimMAPPower>};
  t[128] = {&PowerBitState<kTislPower>, &Push<SimTISLPower>};
  t[129] = {&PowerBitState<kLeftHptPower>, &Push<SimLeftHptPower>};
  t[130] = {&PowerBitState<kRightHptPower>, &Push<SimRightHptPower>};
  t[131] = {&PowerBitState<kHudPower>, &Push<SimHUDPower>};
  t[132] = {&PowerBitState<kFcrPower>, &Push<SimFCRPower>};
  t[134] = {nullptr, &TestSwitchPush};
  // State and push must carry the same index, or a button would change one selector and show
  // another. The third toggle, index 2, is at slot 161.
  t[135] = {&SelectorState<0>, &SelectorPush<0>};
  t[136] = {&ToggleState<0>, &TogglePush<0>};
  t[137] = {&ToggleState<1>, &TogglePush<1>};
  t[138] = {&SelectorState<1>, &SelectorPush<1>};
  t[161] = {&ToggleState<2>, &TogglePush<2>};
  t[139] = {&NoState, &Push<AFAlternateGearReset>};
  t[140] = {&LandingLightState, &Push<SimLandingLightToggle>};
  t[141] = {&ParkingBrakeState, &Push<SimParkingBrakeToggle>};
  t[142] = {&NoState, &Push<SimLaserArmToggle>};
  t[143] = {&NoState, &Push<SimFuelDoorToggle>};
  t[144] = {nullptr, &KneeboardPush<2>};
  t[146] = {&NoState, &Push<SimLeftAPSwitch>};
  t[148] = {&NoState, &Push<SimRightAPSwitch>};
  t[149] = {nullptr, &Push<SimAPOverride>};
  Fill<SimWarnReset, SimReticleSwitch>(t, 150, &NoState);
  t[152] = {&LightKnobState<&AircraftClass::interiorLight>, &Push<SimInteriorLight>};
  t[153] = {&SwitchState<&AircraftClass::seatArmed>, &Push<SimSeatArm>};
  t[154] = {&PowerBitState<kRwrPower>, &Push<SimEWSRWRPower>};
  t[155] = {&PowerBitState<kJammerPower>, &Push<SimEWSJammerPower>};
  t[156] = {&PowerBitState<kChaffPower>, &Push<SimEWSChaffPower>};
  t[157] = {&PowerBitState<kFlarePower>, &Push<SimEWSFlarePower>};
  t[158] = {&MainPowerState, &Push2<SimMainPowerInc, SimMainPowerDec>};
  t[159] = {&EwsModeState, &Push2<SimEWSPGMInc, SimEWSPGMDec>};
  t[160] = {&HookState, &Push<SimHookToggle>};
  t[162] = {&Momentary, &Push<SimThrottleIdleDetent>};
  t[163] = {&SwitchState<&AircraftClass::vmsSwitch>, &Push<SimInhibitVMS>};
  t[164] = {&RfSwitchState, &Push<SimRFSwitch>};
  t[165] = {&LightKnobState<&AircraftClass::instrumentLight>, &Push<SimInstrumentLight>};
  t[166] = {&LightKnobState<&AircraftClass::spotLight>, &Push<SimSpotLight>};
  t[167] = {&EwsProgramState, &Push2<SimEWSProgInc, SimEWSProgDec>};
  // The same command as slot 72, here with a state function.
  t[168] = {&GearHandleState, &Push<AFGearToggle>};
  t[169] = {nullptr, &Push<SimPinkySwitch>};
  t[170] = {&NoState, &Push<SimGndJettEnable>};
  t[171] = {&ExteriorLightState<AircraftClass::kLightsOn>, &Push<SimExtlPower>};
  t[172] = {&ExteriorLightState<AircraftClass::kAntiCollision>, &Push<SimExtlAntiColl>};
  t[173] = {&ExteriorLightState<AircraftClass::kFlashing>, &Push<SimExtlSteady>};
  t[174] = {&ExteriorLightState<AircraftClass::kWingLightsBright>, &Push<SimExtlWing>};
  t[175] = {&AvtrSwitchState, &Push2<SimAVTRSwitch, SimAVTRSwitchBack>};
  t[176] = {&NoState, nullptr};
  t[177] = {&InsKnobState, &Push2<SimINSInc, SimINSDec>};
  t[178] = {&NoState, &Push<SimLEFLockSwitch>};
  t[180] = {&NoState, &Push<SimAltFlaps>};
  t[185] = {&MalIndState, &MalIndPush};
  t[190] = {&NoState, &Push<SimTrimAPDisc>};
  // These slots have a state but no push function, like 176, so a click has nothing to call.
  for (const int slot : {179, 181, 182, 183, 184, 186, 187, 188, 189, 191, 192}) t[static_cast<size_t>(slot)] = {&NoState, nullptr};
}

void FillTrimsAndPanels(Table& t) {
  t[193] = {nullptr, &Push2<SimTrimNoseUp, SimTrimNoseDown>};
  t[194] = {&YawTrimState, &Push2<SimTrimYawLeft, SimTrimYawRight>};
  t[195] = {nullptr, &Push2<SimTrimRollLeft, SimTrimRollRight>};
  // The first mouse button sends the Down command in slots 196 and 197 but the Up command in the
  // comm volumes at 204 and 205. Swapping the arguments reverses the knob.
  t[196] = {&MissileVolumeState, &Push2<SimStepMissileVolumeDown, SimStepMissileVolumeUp>};
  t[197] = {&ThreatVolumeState, &Push2<SimStepThreatVolumeDown, SimStepThreatVolumeUp>};
  t[198] = {&ReticleState, &Push2<SimRetUp, SimRetDn>};
  t[199] = {nullptr, &Push<SimToggleTFR>};
  t[200] = {nullptr, &Push2<AFIncFlap, AFDecFlap>};
  t[201] = {nullptr, &Push2<AFIncLEF, AFDecLEF>};
  t[202] = {&NoState, &Push<AFDragChute>};
  t[203] = {&NoState, &Push<AFCanopyToggle>};
  t[204] = {&Comm1VolumeState, &Push2<SimStepComm1VolumeUp, SimStepComm1VolumeDown>};
  t[205] = {&Comm2VolumeState, &Push2<SimStepComm2VolumeUp, SimStepComm2VolumeDown>};
  t[206] = {&SymWheelState, &Push2<SimSymWheelUp, SimSymWheelDn>};
  t[207] = {&AlternatePanelState, &AlternatePanelPush};
  t[208] = {&NoState, &Push<AFWingToggle>};
  t[209] = {nullptr, &Push<LoadCockpitDefaults>};
  t[210] = {nullptr, &Push<SaveCockpitDefaults>};
}

Table BuildTable() {
  // Value-initialised, so a slot that no fill function names, such as 145 or 147, keeps two null
  // pointers.
  Table t{};
  // Slots 0 and 3 are the two held buttons: PushHeld forwards the release, and their state
  // function accepts it as well.
  t[0] = {&MomentaryWithRelease, &PushHeld<SimDropChaff>};
  t[1] = {&HsiCourseState, &Push2<SimHsiCourseInc, SimHsiCourseDec>};
  t[2] = {&HsiHeadingState, &Push2<SimHsiHeadingInc, SimHsiHeadingDec>};
  t[3] = {&MomentaryWithRelease, &PushHeld<SimDropFlare>};
  t[4] = {&JettisonState, &JettisonPush};
  t[5] = {&NoState, &Push<SimAVTRToggle>};
  t[6] = {&HsiModeState, &HsiModePush};
  t[7] = {&NoState, &Push<SimMPOToggle>};
  t[8] = {&Momentary, &Push<SimSilenceHorn>};
  // No slot is assigned twice, so the order of these calls is free. A duplicate would go
  // unreported, and the later call would win.
  FillOptionButtons(t);
  FillIcp(t);
  FillHudAndRadios(t);
  FillSystems(t);
  FillTrimsAndPanels(t);
  return t;
}

}  // namespace

CockpitButtonCallback CockpitButtonCallbacks(int slot) {
  // Built on the first call and constant afterwards; the language makes this initialisation happen
  // once even with several threads.
  static const Table kTable = BuildTable();
  // A slot such as -1 gives an entry with two null pointers, the same as an unassigned slot, so
  // callers need no separate error case.
  if (slot < 0 || slot >= kCockpitButtonSlots) return {};
  return kTable[static_cast<size_t>(slot)];
}
