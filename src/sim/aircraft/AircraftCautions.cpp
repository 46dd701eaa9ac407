// AircraftClass::SystemsStep: the caution and warning lights of the failure system from the
// airframe's state, the voice warnings, the over-stress checks and the failures' consequences.
#include <cmath>

#include "app/PlayerOptions.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/aircraft/AircraftLights.h"
#include "sim/airframe/AeroData.h"
#include "sim/airframe/Airframe.h"
#include "sim/airframe/Limiter.h"
#include "sim/core/base/SimFaults.h"
#include "sim/core/base/SimFireControl.h"
#include "sim/core/base/SimHooks.h"
#include "sim/core/objects/SimDriver.h"
#include "vortlib/entities/VortanEntity.h"

namespace {

// Warning 28's once flag: the stores' G limit does not match the CAT III switch.
bool gStoresWarningShown = false;

constexpr int kGearToneSound = 63;
constexpr int kStoresLimiter = 16;
// Stands in when the airframe has no limiter set, or the set has no limiter of the number above.
constexpr float kDefaultStoresLimit = 6.5f;
constexpr uint32_t kCatIII = 0x200000;

}  // namespace

// The light in F16Lights and the tone in VoiceWarnings share this test, so they agree on when the
// gear is missing. Z points down: z > -10000 means lower than 10000 feet, and a positive zDelta is
// a descent. The factor 60 turns feet per second into feet per minute: a sink of 5 ft/s gives 300
// and passes, 4 ft/s gives 240 and does not. A gear still in transit counts as not down.
bool GearWarningCondition(float z, float kias, float zDelta, float gearPos) {
  return z > -10000.0f && kias < 190.0f && zDelta * 60.0f >= 250.0f && gearPos != 1.0f;
}

// One flag serves the whole process, not one per aircraft.
bool StoresWarningShown() { return gStoresWarningShown; }

// Lighting light n: nothing when lit; without realistic avionics a warning, with them a quiet
// caution or, for a caution light, a caution. A failed condition clears it.
void AircraftClass::SetLight(int n, bool on, bool caution) {
  SimFaults& faults = *mFaults;
  if (!on) {
    faults.ClearWarning(n);
    return;
  }
  if (faults.GetWarning(n)) return;
  if (!IsRealisticAvionics()) {
    faults.SetWarning(n);
  } else if (caution) {
    faults.SetCaution(n);
  } else {
    faults.SetCautionQuiet(n);
  }
}

void AircraftClass::SystemsStep() {
  // The helpers below dereference both pointers without a test of their own, so this return must
  // come first.
  if (mFaults == nullptr || theAirframe == nullptr) return;
  const bool realistic = IsRealisticAvionics();
  if (isDigital == 0) {
    FuelLowLight(realistic);
    if ((acFlags & kF16Type) != 0) F16Lights();
    if (realistic) {
      CheckOverG();
      CheckOverSpeed();
    }
    EngineAndFailureLights(realistic);
    if (IsPlayerVehicle(this)) WriteSharedCockpitState();
    FailureConsequences();
  }
  // These two stand outside the isDigital test, so an aircraft with isDigital set can reach them
  // too; VoiceWarnings tests it again for the altitude calls alone.
  if (IsEntityFlagSet(LocalFlag::flownByPlayer) && realistic) StoresLimitLights();
  if (realistic) VoiceWarnings();
}

void AircraftClass::FuelLowLight(bool realistic) {
  AirframeClass& af = *theAirframe;
  SimFaults& faults = *mFaults;
  const float total = af.fuel + af.externalFuel;
  const AuxAeroData* aux = af.auxaeroData;
  // With the fms fault and the fuel below the level neither branch runs, and the light keeps the
  // state it had.
  if (total < fuelWarningLevel && faults.GetFault(SimFaults::fms) == 0) {
    if (!realistic) {
      // Lowering the level keeps the call from repeating at each step. With 800 internal the next
      // level is 100; once internal fuel is at 100 or less it becomes -10, which a total of zero
      // or more cannot fall below.
      fuelWarningLevel = af.fuel <= 100.0f ? -10.0f : 100.0f;
      sharedLowFuel = 1;
      faults.SetWarning(kFuelLowLight);
      faults.SetMasterCaution(true);
      if (aux != nullptr) simhook::PlaySfx(aux->sndBBBingo);
    } else if (!faults.GetWarning(kFuelLowLight)) {
      sharedLowFuel = 1;
      faults.SetCautionQuiet(kFuelLowLight);
    }
  } else if (realistic && faults.GetWarning(kFuelLowLight) && total > fuelWarningLevel) {
    // Reached when the total climbs above the level again, as after refuelling; a total equal to
    // the level changes nothing.
    sharedLowFuel = 0;
    faults.ClearWarning(kFuelLowLight);
  }
}

void AircraftClass::F16Lights() {
  AirframeClass& af = *theAirframe;
  SimFaults& faults = *mFaults;
  SetLight(kGearLight, GearWarningCondition(static_cast<float>(ZPos()), GetKias(), ZDelta(), af.gearPos), false);
  const bool fmsFault = faults.GetFault(SimFaults::fms) != 0;
  SetLight(kExternalFuelLight, !fmsFault && af.ExternalFuelWaiting(), false);
  if (fmsFault) {
    faults.ClearWarning(kBingoLight);
  } else if (af.CheckBingo()) {
    // Must be read before SetLight lights the light, or the call below would find it already lit
    // and stay silent.
    const bool wasLit = faults.GetWarning(kBingoLight);
    SetLight(kBingoLight, true, false);
    // The bingo call starts once, as the light comes on.
    if (!wasLit && af.auxaeroData != nullptr) simhook::PlaySfx(af.auxaeroData->sndBBBingo);
  } else {
    faults.ClearWarning(kBingoLight);
  }
}

void AircraftClass::EngineAndFailureLights(bool realistic) {
  const AirframeClass& af = *theAirframe;
  SimFaults& faults = *mFaults;
  const auto faulted = [&faults](int subsystem) { return faults.GetFault(subsystem) != 0; };
  // Noted before this method sets its first light, so that the cold-aircraft case can tell a
  // master light raised here from one that was already on.
  const bool caution = faults.MasterCaution(), warning = faults.MasterWarning();
  // The rpm limit works out at about 0.405: 0.40 gives 14.8 and lights it, 0.41 gives 15.17 and
  // does not.
  SetLight(kEngineLight, af.rpm * 37.0f < 15.0f || faulted(SimFaults::eng), false);
  SetLight(kHydraulicsLight, af.hydraulics != 3, false);
  SetLight(kLowRpmLight, af.rpm < 0.2f, true);
  // A cold aircraft on the ground: these lights do not raise the master lights.
  if (af.rpm < 0.01f && IsOnGround()) {
    // Puts out only what the three lights above may have raised; a master light that was on at
    // entry stays on. The lights set further down are not covered.
    if (!caution) faults.SetMasterCaution(false);
    if (!warning) faults.SetMasterWarning(false);
  }
  SetLight(kCabinPressureLight,
           ZPos() < -10000.0 && (af.airSource == AirframeClass::kAirOff || af.airSource == AirframeClass::kAirDump), true);
  // Needs both faults at once, while the multiplexer light below needs only one of its two.
  SetLight(kHudFccLight, faulted(SimFaults::hud) && faulted(SimFaults::fcc), false);
  SetLight(kFccLight, faulted(SimFaults::fcc), false);
  SetLight(kMuxLight, faulted(SimFaults::amux) || faulted(SimFaults::bmux), true);
  SetLight(kRadarAltimeterLight, faulted(SimFaults::ralt), true);
  SetLight(kIffLight, faulted(SimFaults::iff), true);
  SetLight(kRwrLight, faulted(SimFaults::rwr), true);
  SetLight(kRwrSecondLight, faulted(SimFaults::rwr), true);
  // A failed engine still turning above 0.75 lights kEngineLight but not this one.
  SetLight(kEngineFaultLight, faulted(SimFaults::eng) && af.rpm <= 0.75f, true);
  if (!realistic) {
    if (faulted(SimFaults::rwr)) {
      faults.SetWarning(kGearLight);
    } else {
      faults.ClearWarning(kGearLight);
    }
  }
}

// What failed subsystems take away: the multiplexers the weapon modes, the jammer its power.
// The sensors' own power follows their failures in the sensors.
void AircraftClass::FailureConsequences() {
  SimFaults& faults = *mFaults;
  if (faults.GetFault(SimFaults::amux) != 0 && faults.GetFault(SimFaults::bmux) != 0 && FCC != nullptr) {
    // Repeated at each step while both faults last, so another mode chosen meanwhile goes back to
    // kNav.
    FCC->SetMasterMode(SimFireControl::kNav);
  }
  if (faults.GetFault(SimFaults::blkr) != 0) UnSetFlag(SimFlag::ecmOn);
}

void AircraftClass::StoresLimitLights() {
  const AirframeClass& af = *theAirframe;
  float limit = kDefaultStoresLimit;
  if (af.limiters != nullptr) {
    if (const Limiter* limiter = af.limiters->GetLimiter(kStoresLimiter)) limit = limiter->Evaluate(0.0f);
  }
  const bool catIII = (af.flags & kCatIII) != 0;
  // The warning means that stores and switch disagree. With the default 6.5, a gsLimit of 9 with
  // CAT III on warns, and so does 5.5 with it off; 9 with it off is a match. Exactly 6.5 counts as
  // the lower side and wants the switch on.
  if ((af.gsLimit > limit && catIII) || (af.gsLimit <= limit && !catIII)) {
    SetStoresWarning();
  } else {
    ClearStoresWarning();
  }
  SetLight(kSeatArmLight, seatArmed == 0, true);
}

void AircraftClass::SetStoresWarning() {
  // StoresLimitLights calls this at each step of a mismatch; the flag lets only the first one
  // raise the caution. With no fault system the flag stays unset, so that it never claims a
  // caution that was not raised.
  if (gStoresWarningShown || mFaults == nullptr) return;
  mFaults->SetCaution(kStoresLight);
  gStoresWarningShown = true;
}

void AircraftClass::ClearStoresWarning() {
  // Clears the light only if SetStoresWarning lit it.
  if (!gStoresWarningShown || mFaults == nullptr) return;
  mFaults->ClearWarning(kStoresLight);
  gStoresWarningShown = false;
}

void AircraftClass::VoiceWarnings() {
  const AirframeClass& af = *theAirframe;
  SimFaults& faults = *mFaults;
  // Read once, so that every comparison below uses the same moment.
  const uint32_t now = gSimElapsedMs.load();
  const AuxAeroData* aux = af.auxaeroData;
  if (GearWarningCondition(static_cast<float>(ZPos()), GetKias(), ZDelta(), af.gearPos)) {
    // The tone sounds once per warning (the sound layer cannot be asked whether it still plays).
    if (faults.MasterWarning() && now >= warningVoiceTime && gearToneSounded == 0) {
      simhook::PlaySfx(kGearToneSound);
      gearToneSounded = 1;
    }
  } else {
    // Arms the tone again for the next time the condition comes true.
    gearToneSounded = 0;
    // The master warning goes out here only together with the third flag; one standing without
    // that flag is left alone.
    if (faults.ThirdFlag()) {
      faults.SetThirdFlag(false);
      faults.SetMasterWarning(false);
    }
  }
  // A request waits until its time comes and is then spent whether or not a sound plays: if the
  // master caution has gone out meanwhile, the call is dropped, not put off. The warning below
  // works alike.
  if (masterCautionLight != 0 && now >= cautionVoiceTime) {
    if (faults.MasterCaution() && aux != nullptr) simhook::PlaySfx(aux->sndBBCaution);
    masterCautionLight = 0;
  }
  if (masterWarningLight != 0 && now >= warningVoiceTime) {
    if (faults.MasterWarning() && aux != nullptr) simhook::PlaySfx(aux->sndBBWarning);
    masterWarningLight = 0;
  }
  if (rfSwitch == kRFSilent) {
    if (!faults.GetWarning(kRfSilentLight)) faults.SetCautionQuiet(kRfSilentLight);
  } else {
    faults.ClearWarning(kRfSilentLight);
  }
  if (isDigital == 0) {
    AltitudeCall();
    LowAltitudeCall();
  }
}
