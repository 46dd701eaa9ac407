#include "sim/ai/atc/AtcPilot.h"

#include "sim/core/base/SimBrain.h"
#include "sim/core/objects/SimVehicle.h"

// A sim vehicle's pilot is its brain's side, asked of the brain rather than searched for across
// its bases; anything else may be a pilot itself.
AtcPilot* AtcPilotOf(VuEntity* aircraft) {
  if (aircraft == nullptr) return nullptr;
  SimBaseClass* sim = AsSimBase(aircraft);
  if (auto* vehicle = sim != nullptr && sim->IsVehicle() ? dynamic_cast<SimVehicleClass*>(sim) : nullptr) {
    return vehicle->theBrain != nullptr ? vehicle->theBrain->AtcPilotSide() : nullptr;
  }
  return dynamic_cast<AtcPilot*>(aircraft);
}

const AtcPilot* AtcPilotOf(const VuEntity* aircraft) { return AtcPilotOf(const_cast<VuEntity*>(aircraft)); }

int AtcStatusOf(const VuEntity* aircraft) {
  if (const AtcPilot* pilot = AtcPilotOf(aircraft)) return pilot->GetATCStatus();
  const auto* vehicle = dynamic_cast<const SimVehicleClass*>(aircraft);
  return vehicle != nullptr && vehicle->theBrain != nullptr ? vehicle->theBrain->atcStatus : 0;
}
