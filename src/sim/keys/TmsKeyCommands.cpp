// The target management switch (TMS) and the display management switch (DMS) of the stick. With
// realistic avionics the TMS acts on the sensor of interest: designate and lock forward, drop
// and step back aft, scan and track steps right, the sensor's own toggle left; the DMS moves the
// sensor of interest and steps the left MFD.
#include "app/PlayerOptions.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/avionics/FireControlComputer.h"
#include "sim/input/KeyCommands.h"
#include "sim/keys/SimKeyCommands.h"
#include "sim/keys/SimKeyContext.h"
#include "sim/sensors/FireControlRadar.h"
#include "sim/sensors/Hts.h"
#include "sim/sensors/LaserPod.h"
#include "sim/weapons/Missile.h"
#include "sim/weapons/SMS.h"

using namespace simkeys;
using FCC = FireControlComputer;
using FCR = FireControlRadarClass;

namespace {

// A range test on the enum values: a mode numbered between the two ends counts as close combat, so
// the order of those enumerators matters.
bool CloseCombatMode(int mode) { return mode >= FCR::ACM_30x20 && mode <= FCR::ACM_10x60; }
// TWS is left out because the callers give it its own branch.
bool SearchMode(int mode) { return mode == FCR::RWS || mode == FCR::LRS || mode == FCR::VS || mode == FCR::STT; }

// The Maverick's seeker while it is the sensor of interest (null otherwise).
SensorClass* SeekerSOI(const AircraftClass* a) {
  // The helpers used here accept a null aircraft or sensor, so each missing link ends in null.
  if (CurrentWeaponType(a) != FCC::wtAgm65) return nullptr;
  auto* missile = dynamic_cast<MissileClass*>(CurrentWeapon(a));
  SensorClass* seeker = missile != nullptr ? missile->FirstSeeker() : nullptr;
  return IsSOI(seeker) ? seeker : nullptr;
}

// A Maverick may be designated once it is warm and still on its rail.
bool MaverickReady(const AircraftClass* a) {
  auto* missile = dynamic_cast<MissileClass*>(CurrentWeapon(a));
  // A missile can only have come through Sms, so Sms(a) is not null by the time the timer is read.
  // A timer of exactly 0 is not ready yet; it must have gone below.
  return missile != nullptr && missile->launchState == MissileClass::Carried && Sms(a)->mavTimer < 0.0f;
}

// TMS forward by the sensor of interest.
void DesignateBySOI(AircraftClass* a, FCC* fcc) {
  // The first matching branch decides, so the order is a priority: radar, HUD, Maverick seeker,
  // pod, then HTS. The HTS is tested only for being carried, not for being the sensor of interest.
  RadarClass* radar = Radar(a);
  if (IsSOI(radar)) {
    const int mode = radar->GetRadarMode();
    if (CloseCombatMode(mode)) {
      // In close combat, forward drops the track and goes to boresight instead of designating.
      fcc->dropTrackCmd = true;
      radar->ACMBoresight();
    } else if (SearchMode(mode) || mode == FCR::TWS || radar->Designatable()) {
      fcc->designateCmd = true;
    }
  } else if (a->sensorOfInterest == SimVehicleClass::kHudSOI) {
    fcc->designateCmd = true;
  } else if (SeekerSOI(a) != nullptr) {
    // A Maverick that is not ready still ends the search, so the press does not fall through to
    // the pod or the HTS.
    if (MaverickReady(a)) fcc->designateCmd = true;
  } else if (IsSOI(Pod(a))) {
    fcc->designateCmd = true;
    // With a pod track already running, the designation also asks for a new one.
    if (fcc->podTrack != 0) {
      fcc->podTrackRequest = 1;
      fcc->podFlag = 0;
    }
  } else if (Hts(a) != nullptr) {
    fcc->designateCmd = true;
  }
}

void SimTMSUp(int, int state, CPButtonObject*) {
  AircraftClass* a = Player();
  FCC* fcc = Fcc(a);
  if (fcc == nullptr) return;
  // The release comes before the avionics test, so commands raised by a press are cleared even if
  // the setting has changed since. Both commands are cleared because a close combat press raises
  // dropTrackCmd.
  if (!Down(state)) {
    fcc->designateCmd = fcc->dropTrackCmd = false;
    fcc->designateRequest = 0;
    return;
  }
  if (!IsRealisticAvionics()) return;
  // With hotas set only the request goes out: 1 for forward, -1 for aft, 0 on release. Otherwise
  // the sensor of interest is worked out here.
  if (fcc->hotas) {
    fcc->designateRequest = 1;
  } else {
    DesignateBySOI(a, fcc);
  }
}

// TMS aft with the radar as the sensor of interest.
void RadarStepBack(RadarClass* radar, FCC* fcc) {
  const int mode = radar->GetRadarMode();
  if (CloseCombatMode(mode)) {
    fcc->dropTrackCmd = true;
    radar->ACMStepBack();
  } else if (mode == FCR::TWS) {
    // In TWS the first aft press drops the current target; with no target left, the next one steps
    // the mode back.
    if (radar->CurrentTarget() != nullptr) {
      fcc->dropTrackCmd = true;
    } else {
      radar->TWSStepBack();
    }
  } else if (mode == FCR::STT && (radar->radarFlags & FCR::kTracking) != 0) {
    radar->STTStepBack();
  } else {
    fcc->dropTrackCmd = true;
  }
}

void SimTMSDown(int, int state, CPButtonObject*) {
  AircraftClass* a = Player();
  FCC* fcc = Fcc(a);
  if (fcc == nullptr) return;
  if (!Down(state)) {
    fcc->dropTrackCmd = false;
    fcc->designateRequest = 0;
    return;
  }
  if (!IsRealisticAvionics()) return;
  // The radar's own step is taken first and with either kind of stick handling; the hotas request
  // or the drop command then follows.
  if (RadarClass* radar = Radar(a); IsSOI(radar)) RadarStepBack(radar, fcc);
  if (fcc->hotas) {
    fcc->designateRequest = -1;
  } else {
    fcc->dropTrackCmd = true;
  }
}

void SimTMSRight(int, int state, CPButtonObject*) {
  if (!IsRealisticAvionics()) return;
  AircraftClass* a = Pressed(state);
  RadarClass* radar = Radar(a);
  FCC* fcc = Fcc(a);
  // The radar is required but the computer is not, hence the separate fcc tests below.
  if (radar == nullptr) return;
  const int mode = radar->GetRadarMode();
  if (CloseCombatMode(mode)) {
    if (fcc != nullptr) fcc->closeCombat = 0;
    radar->ACMRight();
  } else if (mode == FCR::RWS || mode == FCR::LRS || mode == FCR::VS || mode == FCR::STT) {
    radar->ScanRight();
  } else if (mode == FCR::TWS) {
    radar->TWSRight();
  }
  // Cleared whichever mode the radar is in, even when no branch above applied.
  if (fcc != nullptr) fcc->tmsRightLatch = 0;
}

void SimTMSLeft(int, int state, CPButtonObject*) {
  if (!IsRealisticAvionics()) return;
  AircraftClass* a = Pressed(state);
  if (a == nullptr) return;
  SensorClass* soi = nullptr;
  if (RadarClass* radar = Radar(a); IsSOI(radar)) {
    soi = radar;
  } else if (LaserPodClass* pod = Pod(a); IsSOI(pod)) {
    soi = pod;
  } else {
    // SeekerSOI makes its own sensor-of-interest test, so null here means that none of the three
    // has it and the press does nothing.
    soi = SeekerSOI(a);
  }
  if (soi != nullptr) soi->SOIToggle();
}

template <int Direction>
void SimDMSStepSOI(int, int state, CPButtonObject*) {
  if (!IsRealisticAvionics()) return;
  if (AircraftClass* a = Pressed(state)) a->StepSOI(Direction);
}

void SimDMSLeft(int key, int state, CPButtonObject* button) {
  // The event is passed on unchanged to the MFD step command, once a player's aircraft is known to
  // be there.
  if (IsRealisticAvionics() && Pressed(state) != nullptr) OTWStepMFD1(key, state, button);
}

struct Row {
  int id;
  KeyCommandCallback callback;
};

constexpr Row kRows[] = {
    {KeyCommandId::SimTMSUp, SimTMSUp},
    {KeyCommandId::SimTMSDown, SimTMSDown},
    {KeyCommandId::SimTMSRight, SimTMSRight},
    {KeyCommandId::SimTMSLeft, SimTMSLeft},
    {KeyCommandId::SimDMSUp, SimDMSStepSOI<SimVehicleClass::kSOIUp>},
    {KeyCommandId::SimDMSDown, SimDMSStepSOI<SimVehicleClass::kSOIDown>},
    {KeyCommandId::SimDMSLeft, SimDMSLeft},
};

}  // namespace

void RegisterTmsKeyCommands() {
  for (const Row& row : kRows) RegisterKeyCommand(row.id, row.callback);
}
