// NavPodClass: its settings, the steps of its controls and the ride's limits.
#include "sim/avionics/navpod/NavPod.h"

#include <cmath>

#include "app/ConfigVars.h"
#include "graphics/otw/RenderOTW.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/airframe/Airframe.h"
#include "sim/airframe/AeroData.h"
#include "sim/core/objects/SimVehicle.h"

NavPodClass* gNavPod = nullptr;

namespace {

// Null when the aircraft, its airframe or the airframe's data is missing; the callers then use
// their fixed values.
const AuxAeroData* AuxData(const AircraftClass* aircraft) {
  if (aircraft == nullptr || aircraft->theAirframe == nullptr) return nullptr;
  return aircraft->theAirframe->auxaeroData;
}

}  // namespace

NavPodClass::~NavPodClass() = default;

// The cast is unchecked, so privateDisplay must never hold anything but a RenderOTW or a type
// derived from it.
RenderOTW* NavPodClass::FlirRenderer() const { return static_cast<RenderOTW*>(privateDisplay.get()); }

void NavPodClass::ToggleFLIR() {
  // Powering off ends the display before the bit is cleared. Powering on only sets the bit and
  // creates no renderer.
  if ((flags & kFlirPowered) != 0) {
    DisplayExit();
    rendererInUse = nullptr;
  }
  flags ^= kFlirPowered;
}

// The cycle is NORM, LP1, STBY, WX, ECCM and back to NORM; an unknown value also returns to NORM.
void NavPodClass::StepMode() {
  switch (mode) {
    case NORM: mode = LP1; break;
    case LP1: mode = STBY; break;
    case STBY: mode = WX; break;
    case WX: mode = ECCM; break;
    default: mode = NORM; break;
  }
}

void NavPodClass::StepRide() { ride = ride == SOFT ? MED : ride == MED ? HARD : SOFT; }

void NavPodClass::SetFOV(float angle) {
  if (RenderOTW* r = FlirRenderer(); r != nullptr) r->SetFOV(angle * fovFactor);
}

float NavPodClass::GetFOV() const {
  const RenderOTW* r = FlirRenderer();
  return r != nullptr ? r->HalfFovH() * fovFactor * 2.0f : 0.0f;
}

// The aircraft's own limits need the option, its data and the player at the controls; otherwise
// they are 2, 4 and 6 G. An unknown ride counts as SOFT.
float NavPodClass::GetRideGLimit(const AircraftClass* aircraft) const {
  const AuxAeroData* aux = AuxData(aircraft);
  if (g_bTFRFixes && aux != nullptr && IsPlayerVehicle(aircraft)) {
    return ride == HARD ? aux->TFR_HardG : ride == MED ? aux->TFR_MedG : aux->TFR_SoftG;
  }
  return ride == HARD ? 6.0f : ride == MED ? 4.0f : 2.0f;
}

// Unlike the G limit, this depends on neither the option nor the player. A factor of 1 means no
// change.
float NavPodClass::GetRideFactor(const AircraftClass* aircraft, int kind) const {
  const AuxAeroData* aux = AuxData(aircraft);
  if (aux == nullptr || (kind != 1 && kind != 2)) return 1.0f;
  switch (ride) {
    case SOFT: return kind == 1 ? aux->EVA1_SoftFactor : aux->EVA2_SoftFactor;
    case MED: return kind == 1 ? aux->EVA1_MedFactor : aux->EVA2_MedFactor;
    case HARD: return kind == 1 ? aux->EVA1_HardFactor : aux->EVA2_HardFactor;
    default: return 1.0f;
  }
}
