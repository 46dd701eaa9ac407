// The miscellaneous key commands: time compression, pause, motion freeze, speed factor, end
// flight, ejection, invincibility, screen shots, field of view, night vision, smoke, sound volume,
// kneeboard and cockpit defaults, the realistic-avionics switch, bubble size, debug labels, the
// profiler, calibration, the head tracker, brakes and a handful of aircraft switches.
#include "sim/cockpit/MiscKeyCommands.h"

#include <algorithm>
#include <cstdio>

#include "app/ConfigVars.h"
#include "app/PlayerOptions.h"
#include "app/Rules.h"
#include "app/log/MonoPrint.h"
#include "app/log/NotBuiltYet.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/airframe/Airframe.h"
#include "sim/avionics/FireControlComputer.h"
#include "sim/cockpit/panels/CockpitManager.h"
#include "sim/cockpit/KneeBoardKeys.h"
#include "sim/cockpit/OTWDriver.h"
#include "sim/core/SimAutoSim.h"
#include "sim/core/base/SimFaults.h"
#include "sim/avionics/navigation/NavigationSystem.h"
#include "sim/avionics/navpod/NavPod.h"
#include "sim/core/base/SimHooks.h"
#include "sim/core/environment/Tod.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/sensors/LaserPod.h"
#include "sim/input/HeadTracker.h"
#include "sim/input/JoystickDevices.h"
#include "sim/input/KeyCommandTable.h"
#include "sim/input/KeyCommands.h"
#include "sim/input/SimInputs.h"
#include "sound/SoundMgr.h"
#include "sound/VoiceManager.h"
#include "vortlib/connection/UIComms.h"
#include "vortlib/entities/GameTypes.h"
#include "vortlib/entities/LocalSession.h"
#include "vortlib/entities/VortanSessionEntity.h"
#include "vortlib/joindata/GameClock.h"
#include "vortlib/messages/base/MessageTargets.h"
#include "vortlib/messages/base/VortanSendMessage.h"
#include "vortlib/messages/game/EnvironmentMessages.h"
#include "vu/core/VuSessionEntity.h"

// State that lasts between key presses, shared by the callbacks below: the time and flight
// switches, the smoke, the volume to return to and the profiler flags.
MiscKeyState gMiscKeys;

namespace {

// The two constants share a value but belong to different words: the first is tested in the rules'
// SimFlags, the second is flipped in the player's DisplayFlags.
constexpr uint32_t kRuleInvincible = 0x200, kDisplayInvincible = 0x200;
constexpr uint8_t kEntityInvulnerable = 32;
constexpr int32_t kPlayerControl = 0x10000;
constexpr float kThirtyDegrees = 0.52359873f, kTwentyDegrees = 0.3490658f, kFifteenDegrees = 0.26179937f;
constexpr float kSixtyDegrees = 1.0471975f;
constexpr int kTowerMode = 21;
constexpr uint16_t kSmokeOn = 6, kSmokeOff = 7;  // track kinds of the smoke trail
constexpr uint8_t kEntityRegenerating = 8;

bool Down(int state) { return (state & KeyState::down) != 0; }
// Without a comms manager the game counts as a local one.
bool NetworkGame() { return gCommsMgr != nullptr && gCommsMgr->Online(); }

// The player's aircraft while he flies it; null otherwise.
AircraftClass* Player() {
  // The cast gives null both when there is no player entity and when the player is something other
  // than an aircraft.
  auto* aircraft = dynamic_cast<AircraftClass*>(SimDriver.PlayerEntity());
  return aircraft != nullptr && aircraft->IsSetFlag(kPlayerControl) ? aircraft : nullptr;
}
// A release gives null too, so callbacks that must also act on the release, such as SimEject and
// SimWheelBrakes, call Player directly.
AircraftClass* Pressed(int state) { return Down(state) ? Player() : nullptr; }

void ResumeVoices() {
  if (gVoiceManager != nullptr) gVoiceManager->ResumeVoices();
}

// --- Time ---

// A toggle between real time and the compression: pressed at the compression it returns to 1.
void CompressionToggle(int state, int compression) {
  if (!Down(state)) return;
  // Any compression other than the key's own goes straight to it: at 4 the key for 2 sets 2, and a
  // second press then sets 1.
  const int target = gTimeCompression.load() == compression ? 1 : compression;
  // With g_nAutoSIM on, automatic flight follows the target: on while time is compressed, off at
  // 1.
  if (g_nAutoSIM != 0) gMiscKeys.autoFlight = target != 1;
  SetTimeCompression(target);
  ResumeVoices();
}
void TimeAccelerate(int, int state, CPButtonObject*) { CompressionToggle(state, 2); }
void TimeAccelerateMaxToggle(int, int state, CPButtonObject*) { CompressionToggle(state, 4); }

void TimeAccelerateInc(int, int state, CPButtonObject*) {
  if (!Down(state)) return;
  if (g_nAutoSIM != 0) gMiscKeys.autoFlight = true;
  // The limit may cut a doubling short: from 4 with a limit of 6 the result is 6.
  SetTimeCompression(std::min(gTimeCompression.load() * 2, g_nMaxSimTimeAcceleration));
  ResumeVoices();
}

void TimeAccelerateDec(int, int state, CPButtonObject*) {
  if (!Down(state)) return;
  // Integer halving runs 8, 4, 2, 1 and the maximum stops it at 1; without it, halving 1 would
  // give 0.
  const int compression = std::max(gTimeCompression.load() / 2, 1);
  if (g_nAutoSIM != 0) gMiscKeys.autoFlight = compression != 1;
  SetTimeCompression(compression);
  ResumeVoices();
}

// Refused in a network game. Compression returns to 1 when the freeze ends as well as when it
// starts.
void SimMotionFreeze(int, int state, CPButtonObject*) {
  if (Pressed(state) == nullptr || NetworkGame()) return;
  gMiscKeys.motionFreeze = !gMiscKeys.motionFreeze;
  SetTimeCompression(1);
  ResumeVoices();
}

void SimTogglePaused(int, int state, CPButtonObject*) {
  if (Down(state)) SimDriver.TogglePause();
}

// Up chooses the direction at compile time, and each direction clamps at its own end. From 1 the
// sixteenth step up would give about 35.5 and is held at 32; a step down from there gives 25.6, so
// the way back meets other values. The clamp and the print also run on a release.
template <int Up>
void Speedy(int, int state, CPButtonObject*) {
  if (Down(state) && !NetworkGame()) gMiscKeys.speedFactor = Up != 0 ? gMiscKeys.speedFactor * 1.25f : gMiscKeys.speedFactor / 1.25f;
  gMiscKeys.speedFactor = Up != 0 ? std::min(gMiscKeys.speedFactor, 32.0f) : std::max(gMiscKeys.speedFactor, 1.0f);
  MonoPrint(Up != 0 ? "Speedy Up %f\n" : "Speedy Down %f\n", static_cast<double>(gMiscKeys.speedFactor));
}

// --- The flight ---

void SimEndFlight(int, int state, CPButtonObject*) {
  if (!Down(state)) return;
  // Set before the hook is called, so whatever the hook runs already finds the flag set.
  gMiscKeys.endFlight = true;
  simhook::EndFlight();
}

// The request lasts while the key is held: the press sets it and starts the timer at 1, and the
// release withdraws it. Once the aircraft is ejecting neither has an effect. With realistic
// avionics a press counts only when the seat is armed, but the release clears the request either
// way.
void SimEject(int, int state, CPButtonObject*) {
  AircraftClass* a = Player();
  if (a == nullptr || a->ejecting != 0) return;
  if (!Down(state)) {
    a->ejectRequest = 0;
  } else if (!IsRealisticAvionics() || a->seatArmed != 0) {
    a->ejectTimer = 1.0f;
    a->ejectRequest = 1;
  }
}

void SimToggleInvincible(int, int state, CPButtonObject*) {
  if (!Down(state)) return;
  // Outside a game type of none, the game's rules must allow invincibility before the option can
  // be changed.
  if (LocalGameType() != GameType::none && (gCurrentRules.SimFlags & kRuleInvincible) == 0) return;
  // The option flips first and the entity's flag is then set from its new value, which keeps the
  // two in step. Without a player entity the option still changes.
  gPlayerOptions.DisplayFlags ^= kDisplayInvincible;
  auto* player = dynamic_cast<VortanEntity*>(SimDriver.PlayerEntity());
  if (player == nullptr) return;
  if ((gPlayerOptions.DisplayFlags & kDisplayInvincible) != 0) {
    player->SetEntityFlag(kEntityInvulnerable);
  } else {
    player->UnSetEntityFlag(kEntityInvulnerable);
  }
}

void SimRegen(int, int state, CPButtonObject*) {
  // Regeneration belongs to dogfight games; in other game types the key does nothing.
  if (!Down(state) || LocalGameType() != GameType::dogfight) return;
  auto* vehicle = dynamic_cast<VortanEntity*>(SimDriver.PlayerEntity());
  if (vehicle == nullptr) return;
  vehicle->SetEntityFlag(kEntityRegenerating);
  NotBuiltYet("SimVehicleClass regeneration");
}

void OskelsFistOfGod(int, int state, CPButtonObject*) {
  if (Down(state)) NotBuiltYet("OskelsFistOfGod air tasking message");
}

void ScreenShot(int, int state, CPButtonObject*) {
  if (Down(state)) OTWDriver.screenshotRequest = 1;
}

// Wide to 20 degrees, the tower's narrow view to 15, then back to 60.
void FOVToggle(int, int state, CPButtonObject*) {
  if (!Down(state)) return;
  // The step is chosen from the current field of view, not from narrowFOV. The 30 degree test lies
  // between the wide and the narrow views, so the cycle is 60, 20, 60, and 60, 20, 15, 60 in the
  // tower mode.
  const float fov = OTWDriver.GetFOV();
  if (fov > kThirtyDegrees) {
    OTWDriver.narrowFOV = 1;
    OTWDriver.SetFOV(kTwentyDegrees);
  } else if (OTWDriver.GetOTWDisplayMode() == kTowerMode && fov > kFifteenDegrees) {
    OTWDriver.narrowFOV = 1;
    OTWDriver.SetFOV(kFifteenDegrees);
  } else {
    OTWDriver.narrowFOV = 0;
    OTWDriver.SetFOV(kSixtyDegrees);
  }
}

void ToggleNVGMode(int, int state, CPButtonObject*) {
  if (!Down(state)) return;
  OTWDriver.ToggleNVGRenderer();
}

void ToggleSmoke(int, int state, CPButtonObject*) {
  AircraftClass* a = Pressed(state);
  if (a == nullptr) return;
  // Flipped before the message is built, because trackType reports the new state.
  gMiscKeys.smoke = !gMiscKeys.smoke;
  auto* message = new TrackMsg(a->Id(), LocalGameTarget(), true);
  message->trackType = gMiscKeys.smoke ? kSmokeOn : kSmokeOff;
  message->trackedId = a->Id();
  VortanSendMessage(message, true);
}

void ToggleLandingHelpMode(int, int state, CPButtonObject*) {
  // Any nonzero value counts as on and goes to 0, so the result is 0 or 1.
  if (Down(state)) OTWDriver.landingHelp = OTWDriver.landingHelp != 0 ? 0 : 1;
}

// --- Sound ---

void SoundOff(int, int state, CPButtonObject*) {
  if (!Down(state) || gSoundMgr == nullptr) return;
  // A level of -7000 or lower counts as silent, so the key then brings the sound back. The lower
  // bound of -2500 keeps the return audible: a saved -4000 comes back as -2500.
  if (gSoundMgr->GetMasterVolume() <= -7000) {
    gSoundMgr->SetMasterVolume(std::max(gMiscKeys.savedMasterVolume, -2500));
  } else {
    // The saved volume is left alone here; SoundStep is what records it.
    gSoundMgr->SetMasterVolume(-10000);
  }
}

template <int Up>
void SoundStep(int, int state, CPButtonObject*) {
  if (!Down(state) || gSoundMgr == nullptr) return;
  if (Up != 0) {
    gSoundMgr->MasterVolumeUp(1.0f);
  } else {
    gSoundMgr->MasterVolumeDown(1.0f);
  }
  // Read back after the step, so the saved value is the level the sound manager reports and not
  // one worked out here.
  gMiscKeys.savedMasterVolume = gSoundMgr->GetMasterVolume();
}

// --- Cockpit ---

void KneeboardTogglePage(int, int state, CPButtonObject*) {
  AircraftClass* a = Pressed(state);
  // The page stays as it is once the pilot is ejecting.
  if (a == nullptr || a->ejecting != 0) return;
  KneeboardStepPage();
}

void SaveCockpitDefaults(int, int state, CPButtonObject*) {
  if (Down(state) && OTWDriver.cockpit != nullptr) OTWDriver.cockpit->SaveCockpitDefaults();
}
void LoadCockpitDefaults(int, int state, CPButtonObject*) {
  if (Down(state) && OTWDriver.cockpit != nullptr) OTWDriver.cockpit->LoadCockpitDefaults();
}

void SimToggleRealisticAvionics(int, int state, CPButtonObject*) {
  if (Pressed(state) != nullptr) SetRealisticAvionics(!IsRealisticAvionics());
}

// Leaves a request on the fire control computer instead of changing the steerpoint here. The field
// holds a single request, so a second press before it is used replaces the first and does not add
// to it.
template <int Step>
void StepWaypoint(int, int state, CPButtonObject*) {
  AircraftClass* a = Pressed(state);
  auto* fcc = a != nullptr ? dynamic_cast<FireControlComputer*>(a->GetFCC()) : nullptr;
  if (fcc != nullptr) fcc->steerpointRequest = Step > 0 ? SimFireControl::kSteerpointNext : SimFireControl::kSteerpointPrevious;
}

// Step is stored as the request itself, so the table must give 1 for up and -1 for down.
template <int Step>
void StepHsdRange(int, int state, CPButtonObject*) {
  AircraftClass* a = Pressed(state);
  auto* fcc = a != nullptr ? dynamic_cast<FireControlComputer*>(a->GetFCC()) : nullptr;
  if (fcc != nullptr) fcc->hsdRangeRequest = Step;
}

// Main-row 1 (key code 2) gives 0.5, each next digit half a bubble more.
void SimSetBubbleSize(int key, int state, CPButtonObject*) {
  if (!Down(state) || NetworkGame()) return;
  auto* session = dynamic_cast<VortanSessionEntity*>(vuLocalSessionEntity);
  // The ratio comes from the key code alone: code 5 gives 2.0. Bind this to the digit row, since
  // another key also yields a number, code 30 for instance 14.5.
  if (session != nullptr) session->SetBubbleRatio(static_cast<float>(key - 2) / 2.0f + 0.5f);
}

// 0, 1, 2, 4, ... doubling, back to 0 at 2^30.
void SimCycleDebugLabels(int, int state, CPButtonObject*) {
  if (!Down(state)) return;
  if (g_nShowDebugLabels < 1) {
    g_nShowDebugLabels = 1;
  } else {
    g_nShowDebugLabels *= 2;
    // The reset comes before the value could reach 2^31 and overflow an int; the largest value
    // kept is 2^29.
    if (g_nShowDebugLabels >= (1 << 30)) g_nShowDebugLabels = 0;
  }
}

// No sampling profiler library exists here: its entry points are the empty ones a missing entry
// point would get.
void ToggleVtune(int, int state, CPButtonObject*) {
  // Marked on a release too, while sampling changes on the press alone.
  gMiscKeys.profilerLoaded = true;
  if (!Down(state)) return;
  if (!gMiscKeys.profilerSampling) {
    MonoPrint("VTUNE RECORDING\n");
    gMiscKeys.profilerSampling = true;
  } else {
    gMiscKeys.profilerSampling = false;
    MonoPrint("VTUNE PAUSED\n");
  }
}

void CalibrateJoystick(int, int state, CPButtonObject*) {
  if (!Down(state)) return;
  gJoystickCalibration.centreStick = true;
  // With the rudder bound to device 0 or 1 its centring flag keeps its value.
  if (UserInputs.Binding(InputAxis::rudder).device > 1) gJoystickCalibration.centreRudder = true;
}

void SetABDetent(int, int state, CPButtonObject*) {
  if (Down(state)) gJoystickCalibration.setThrottleDetent = true;
}

void SimResetTrackIR(int, int state, CPButtonObject*) {
  if (!Down(state)) return;
  // A full restart: the tracker is shut down before it is started again, and resumed last.
  HeadTrackerShutdown();
  HeadTrackerStart(nullptr);
  HeadTrackerResume();
}

// --- Aircraft switches ---

void SimWheelBrakes(int, int state, CPButtonObject*) {
  // Player is used instead of Pressed because the release has to let the brakes go.
  AircraftClass* a = Player();
  if (a == nullptr || !a->theAirframe) return;
  AirframeClass& af = *a->theAirframe;
  // With neither hydraulic system B nor a parking brake timer of 0 or more, the brake flag keeps
  // its state on press and release alike.
  if ((af.hydraulics & AirframeClass::kHydraulicB) == 0 && af.parkingBrakeTimer < 0.0f) return;
  // With failed gear a press takes the other branch and clears the flag.
  if (Down(state) && !af.IsSet(AirframeClass::GearFailed)) {
    af.flags |= AirframeClass::WheelBrakes;
  } else {
    af.flags &= ~AirframeClass::WheelBrakes;
  }
}

void SimParkingBrakeToggle(int, int state, CPButtonObject*) {
  if (AircraftClass* a = Pressed(state); a != nullptr && a->theAirframe) a->theAirframe->ToggleParkingBrake();
}

// Switch is stored unchanged; the table binds 1 to standby and 2 to on.
template <int Switch>
void RadarAltimeter(int, int state, CPButtonObject*) {
  if (AircraftClass* a = Pressed(state); a != nullptr) a->radarAltState = Switch;
}

// Power is stored unchanged: the table binds 1 to the battery and 2 to main power.
template <int Power>
void MainPower(int, int state, CPButtonObject*) {
  if (AircraftClass* a = Pressed(state); a != nullptr) a->mainPower = Power;
}

void SimWingBrt(int, int state, CPButtonObject*) {
  // The bit is set, not toggled, so pressing again changes nothing.
  if (AircraftClass* a = Pressed(state); a != nullptr) a->exteriorLights |= AircraftClass::kWingLightsBright;
}

void ExtinguishMasterCaution(int, int state, CPButtonObject*) {
  AircraftClass* a = Pressed(state);
  if (a == nullptr || a->mFaults == nullptr) return;
  // A lit master caution takes the press for itself. The cockpit's switches receive the extinguish
  // request only when it is already out.
  if (a->mFaults->MasterCaution()) {
    a->mFaults->SetMasterCaution(false);
  } else if (OTWDriver.cockpit != nullptr) {
    OTWDriver.cockpit->Switches().RequestExtinguish();
  }
}

// The warning reset: the master warning goes out; the HUD's warning brightness comes with the
// cockpit's fault record.
void SimWarnReset(int, int state, CPButtonObject*) {
  AircraftClass* a = Pressed(state);
  if (a == nullptr) return;
  if (a->mFaults != nullptr) a->mFaults->SetMasterWarning(false);
  NotBuiltYet("CockpitManager fault record warning reset");
}

// The auxiliary receiver (source 1) between the air-to-air and the ground domain.
void SimToggleAuxComAATR(int, int state, CPButtonObject*) {
  if (Pressed(state) != nullptr && gNavigationSys != nullptr) gNavigationSys->ToggleDomain(1);
}

// The low-altitude warning: thousands from 1000 feet up, hundreds below.
void IncreaseAlow(int, int state, CPButtonObject*) {
  // At exactly 1000 the step up is 1000 while the step down is 100, so the setting goes to 2000 or
  // back to 900. At the top, 99000 plus 1000 is held at 99999, and the next step down gives 98999.
  AircraftClass* a = Pressed(state);
  if (a == nullptr) return;
  a->caraAlow = std::min(a->caraAlow + (a->caraAlow >= 1000.0f ? 1000.0f : 100.0f), 99999.0f);
}
void DecreaseAlow(int, int state, CPButtonObject*) {
  AircraftClass* a = Pressed(state);
  if (a == nullptr) return;
  // The lower bound keeps the setting from going negative: a step down from 50 gives 0.
  a->caraAlow = std::max(a->caraAlow - (a->caraAlow > 1000.0f ? 1000.0f : 100.0f), 0.0f);
}

void SimToggleTFR(int, int state, CPButtonObject*) {
  AircraftClass* a = Pressed(state);
  if (a == nullptr) return;
  // Whatever autopilot is engaged is switched off first, not just terrain following, so changing
  // over from another one takes two presses.
  if (a->autopilotType != AircraftClass::kAPOff) {
    a->SetAutopilot(AircraftClass::kAPOff);
  } else {
    // A pod in standby is put in its normal mode before terrain following is engaged; other modes
    // are kept. Switching off again does not return the pod to standby.
    if (gNavPod != nullptr && gNavPod->mode == NavPodClass::STBY) gNavPod->mode = NavPodClass::NORM;
    a->SetAutopilot(AircraftClass::kTerrainFollowing);
  }
}

// The autopilot setting of the options: 0 always the toggle; 1 and 2 not on the ground unless the
// combat autopilot; 2 with realistic avionics the right autopilot switch.
void SimToggleAutopilot(int, int state, CPButtonObject*) {
  AircraftClass* a = Pressed(state);
  if (a == nullptr) return;
  // Flipped before the setting and the ground check are looked at, so it changes even when the
  // autopilot itself is refused.
  if (g_nAutoSIM != 0) gMiscKeys.autoFlightAutopilot = !gMiscKeys.autoFlightAutopilot;
  const int setting = gMiscKeys.autopilotSetting;
  if (setting == 0) {
    a->ToggleAutopilot();
    return;
  }
  // A setting outside 0 to 2 does nothing.
  if (setting != 1 && setting != 2) return;
  if (a->OnGround() && a->autopilotType != AircraftClass::kCombatAP) return;
  if (setting == 2 && IsRealisticAvionics()) {
    // The key state is handed on so that the switch sees the same press.
    SimRightAPSwitch(0, state, nullptr);
  } else {
    a->ToggleAutopilot();
  }
}

void SimDropProgrammed(int, int state, CPButtonObject*) {
  if (!IsRealisticAvionics()) return;
  if (AircraftClass* a = Pressed(state); a != nullptr) a->DropProgrammed();
}

void SimPinkySwitch(int, int state, CPButtonObject*) {
  if (!IsRealisticAvionics()) return;
  AircraftClass* a = Pressed(state);
  if (a == nullptr) return;
  // Without a laser pod on the aircraft the press has no effect.
  if (LaserPodClass* pod = FindLaserPod(a)) pod->StepFOV();
}

// Ties a command id to the callback that serves it.
struct Row {
  int id;
  KeyCommandCallback callback;
};

// A new command needs a row here to be registered. Mind the template arguments: Speedy and
// SoundStep take 0 for down, while StepWaypoint and StepHsdRange take -1.
constexpr Row kRows[] = {
    {KeyCommandId::TimeAccelerate, TimeAccelerate},
    {KeyCommandId::TimeAccelerateMaxToggle, TimeAccelerateMaxToggle},
    {KeyCommandId::TimeAccelerateInc, TimeAccelerateInc},
    {KeyCommandId::TimeAccelerateDec, TimeAccelerateDec},
    {KeyCommandId::SimMotionFreeze, SimMotionFreeze},
    {KeyCommandId::SimTogglePaused, SimTogglePaused},
    {KeyCommandId::SimSpeedyGonzalesUp, Speedy<1>},
    {KeyCommandId::SimSpeedyGonzalesDown, Speedy<0>},
    {KeyCommandId::SimEndFlight, SimEndFlight},
    {KeyCommandId::SimEject, SimEject},
    {KeyCommandId::SimToggleInvincible, SimToggleInvincible},
    {KeyCommandId::SimRegen, SimRegen},
    {KeyCommandId::OskelsFistOfGod, OskelsFistOfGod},
    {KeyCommandId::ScreenShot, ScreenShot},
    {KeyCommandId::FOVToggle, FOVToggle},
    {KeyCommandId::ToggleNVGMode, ToggleNVGMode},
    {KeyCommandId::ToggleSmoke, ToggleSmoke},
    {KeyCommandId::ToggleLandingHelpMode, ToggleLandingHelpMode},
    {KeyCommandId::SoundOff, SoundOff},
    {KeyCommandId::SoundDown, SoundStep<0>},
    {KeyCommandId::SoundUp, SoundStep<1>},
    {KeyCommandId::KneeboardTogglePage, KneeboardTogglePage},
    {KeyCommandId::SaveCockpitDefaults, SaveCockpitDefaults},
    {KeyCommandId::LoadCockpitDefaults, LoadCockpitDefaults},
    {KeyCommandId::SimToggleRealisticAvionics, SimToggleRealisticAvionics},
    {KeyCommandId::SimPrevWaypoint, StepWaypoint<-1>},
    {KeyCommandId::SimNextWaypoint, StepWaypoint<1>},
    {KeyCommandId::SimHSDRangeStepUp, StepHsdRange<1>},
    {KeyCommandId::SimHSDRangeStepDown, StepHsdRange<-1>},
    {KeyCommandId::SimSetBubbleSize, SimSetBubbleSize},
    {KeyCommandId::SimCycleDebugLabels, SimCycleDebugLabels},
    {KeyCommandId::ToggleVtune, ToggleVtune},
    {KeyCommandId::CalibrateJoystick, CalibrateJoystick},
    {KeyCommandId::SetABDetent, SetABDetent},
    {KeyCommandId::SimResetTrackIR, SimResetTrackIR},
    {KeyCommandId::SimWheelBrakes, SimWheelBrakes},
    {KeyCommandId::SimParkingBrakeToggle, SimParkingBrakeToggle},
    {KeyCommandId::SimRALTSTDBY, RadarAltimeter<1>},
    {KeyCommandId::SimRALTON, RadarAltimeter<2>},
    {KeyCommandId::SimMainPwrBatt, MainPower<1>},
    {KeyCommandId::SimMainPwrMain, MainPower<2>},
    {KeyCommandId::SimWingBrt, SimWingBrt},
    {KeyCommandId::ExtinguishMasterCaution, ExtinguishMasterCaution},
    {KeyCommandId::SimWarnReset, SimWarnReset},
    {KeyCommandId::SimToggleAuxComAATR, SimToggleAuxComAATR},
    {KeyCommandId::IncreaseAlow, IncreaseAlow},
    {KeyCommandId::DecreaseAlow, DecreaseAlow},
    {KeyCommandId::SimToggleTFR, SimToggleTFR},
    {KeyCommandId::SimToggleAutopilot, SimToggleAutopilot},
    {KeyCommandId::SimDropProgrammed, SimDropProgrammed},
    {KeyCommandId::SimPinkySwitch, SimPinkySwitch},
};

}  // namespace

// The callbacks have internal linkage, so other source files reach them through this registration;
// until it has run, the keys find none of them.
void RegisterMiscKeyCommands() {
  for (const Row& row : kRows) RegisterKeyCommand(row.id, row.callback);
}
