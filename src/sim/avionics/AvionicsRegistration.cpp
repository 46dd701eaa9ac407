/*
 * Joins the avionics to the vehicles, the message layer and the up-front controls by filling their
 * hook tables with small adapters. The two Add functions at the end do the filling; the adapters
 * run later and look up TheHud, gNavPod and gNavigationSys at the call, so these may be made or
 * deleted in between. When its object is absent an adapter does nothing or answers a neutral
 * value.
 */
#include <memory>

#include "sim/aircraft/Aircraft.h"
#include "sim/airframe/Airframe.h"
#include "sim/avionics/Avionics.h"
#include "sim/avionics/FireControlComputer.h"
#include "sim/avionics/AvionicsHooks.h"
#include "sim/avionics/Hud.h"
#include "sim/avionics/Icp.h"
#include "sim/avionics/faults/FaultClass.h"
#include "sim/avionics/icp/IcpHooks.h"
#include "sim/avionics/navigation/Ins.h"
#include "sim/avionics/navigation/NavigationRegistration.h"
#include "sim/avionics/navigation/NavigationSystem.h"
#include "sim/avionics/navpod/NavPod.h"
#include "campaign/units/air/Flight.h"
#include "sim/core/base/SimVehicleHooks.h"
#include "sim/core/objects/SimDriver.h"
#include "vortlib/messages/game/MessageHooks.h"

namespace {

std::unique_ptr<SimFireControl> MakeFireControl(SimVehicleClass* vehicle, int hardpoints) {
  return std::make_unique<FireControlComputer>(vehicle, hardpoints);
}

// The presets of the flight the player's new aircraft belongs to.
void BuildPresetList(SimVehicleClass* vehicle) {
  if (gNavigationSys == nullptr || vehicle == nullptr) return;
  // A campaign object that is not a flight gives null here, and the null is passed on rather than
  // skipped.
  auto* flight = dynamic_cast<FlightClass*>(vehicle->GetCampaignObject());
  gNavigationSys->BuildPresetList(flight);
}

std::unique_ptr<SimFaults> MakeFaults(SimVehicleClass* vehicle) { return std::make_unique<FaultClass>(vehicle); }

void HudFullBrightness(SimVehicleClass*) {
  if (TheHud != nullptr) TheHud->FullBrightness();
}

void HudSetSOI(bool on) {
  if (TheHud != nullptr) TheHud->SetSOI(on);
}

// The gun line of the player's frame, while the HUD's ownship is this aircraft.
void HudGunSight(SimVehicleClass* vehicle) {
  // This test must come first: the next line casts the vehicle to AircraftClass without a run-time
  // check, relying on its being the HUD's ownship. It also keeps other aircraft out of the gun
  // history.
  if (TheHud == nullptr || vehicle == nullptr || static_cast<SimVehicleClass*>(TheHud->Ownship()) != vehicle) return;
  const AirframeClass* af = static_cast<AircraftClass*>(vehicle)->theAirframe.get();
  if (af == nullptr) return;
  TheHud->RecordGunHistory(static_cast<float>(af->x), static_cast<float>(af->y), static_cast<float>(af->z), af->gmma,
                           af->sigma, af->theta, af->psi, af->vt);
}

void ReceiveDataLink(const DLinkMsg& message) {
  // A message that yields no points leaves the display as it is.
  if (!TakeDataLinkPoints(message)) return;
  if (ICPClass* icp = avionicshook::UpFrontControls(); icp != nullptr) icp->UpdateDEDText();
}

// The player's INS pass, with the values typed on the panel's INS page when there is a panel.
void InsAlignmentStep(SimVehicleClass* vehicle) {
  auto* aircraft = dynamic_cast<AircraftClass*>(vehicle);
  if (aircraft == nullptr) return;
  ICPClass* icp = avionicshook::UpFrontControls();
  ExecINS(*aircraft, icp != nullptr ? &icp->insEntry : nullptr, gMajorFrameSec);
}

// The navigation pod's terrain-following radar: its mode (-1 without a pod), the autopilot's
// steering values it holds, its evaluation for the player's aircraft.
int TfrMode() { return gNavPod != nullptr ? gNavPod->mode : -1; }

void TfrSetMode(int mode) {
  if (gNavPod != nullptr) gNavPod->mode = mode;
}

void TfrClearSteering() {
  if (gNavPod != nullptr) gNavPod->pidMax = gNavPod->pidAux = 0.0f;
}

void TfrStep(SimVehicleClass* vehicle) {
  // A vehicle that is not an aircraft reaches Exec as null.
  if (gNavPod != nullptr) gNavPod->Exec(dynamic_cast<AircraftClass*>(vehicle));
}

int TfAdvisory() { return TheHud != nullptr ? TheHud->tfAdvisoryMsl : 0; }

// A value set while there is no HUD is dropped, not kept for a HUD made later.
void SetTfAdvisory(int feet) {
  if (TheHud != nullptr) TheHud->tfAdvisoryMsl = feet;
}

}  // namespace

void AddAvionicsDisplayMessageHooks(DisplayMessageHooks& hooks) { hooks.dataLink = &ReceiveDataLink; }

void AddAvionicsVehicleHooks(SimVehicleHooks& hooks) {
  hooks.makeFireControl = &MakeFireControl;
  hooks.makeFaults = &MakeFaults;
  hooks.buildPresetList = &BuildPresetList;
  hooks.hudFullBrightness = &HudFullBrightness;
  hooks.hudSetSOI = &HudSetSOI;
  hooks.hudGunSight = &HudGunSight;
  hooks.insAlignmentStep = &InsAlignmentStep;
  hooks.tfrMode = &TfrMode;
  hooks.tfrSetMode = &TfrSetMode;
  hooks.tfrClearSteering = &TfrClearSteering;
  hooks.tfrStep = &TfrStep;
  // The table is copied, extended and set back, so entries registered earlier by others survive.
  // Starting from an empty IcpHooks would clear them.
  IcpHooks icp = CurrentIcpHooks();
  icp.tfAdvisory = &TfAdvisory;
  icp.setTfAdvisory = &SetTfAdvisory;
  icp.groundAimPoint = [](const AircraftClass* aircraft, float* x, float* y) {
    const auto* fcc = aircraft != nullptr ? dynamic_cast<const FireControlComputer*>(aircraft->GetFCC()) : nullptr;
    // On false x and y are left untouched, so the caller must test the answer before it reads
    // them.
    if (fcc == nullptr) return false;
    *x = fcc->targetX;
    *y = fcc->targetY;
    return true;
  };
  icp.steerpointSource = [](const AircraftClass* aircraft) {
    const auto* fcc = aircraft != nullptr ? dynamic_cast<const FireControlComputer*>(aircraft->GetFCC()) : nullptr;
    return fcc != nullptr ? fcc->steerpointSource : 0;
  };
  icp.dedSwitch = [] { return TheHud != nullptr ? TheHud->GetDEDSwitch() : 0; };
  icp.hudRequiredSpeed = [](bool ground) {
    // Without a HUD the required speed is 0; with one, the flag picks between the ground speed and
    // the other speed it holds.
    return TheHud == nullptr ? 0.0f : ground ? TheHud->requiredGroundSpeed : TheHud->requiredSpeed;
  };
  SetIcpHooks(icp);
}
