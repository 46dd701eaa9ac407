#include "sim/ai/atc/AtcPilot.h"

#include "sim/core/base/SimBrain.h"
#include "sim/core/objects/SimVehicle.h"

AtcPilot* AtcPilotOf(VuEntity* aircraft) {
  if (aircraft == nullptr) return nullptr;
  if (auto* vehicle = dynamic_cast<SimVehicleClass*>(aircraft)) return dynamic_cast<AtcPilot*>(vehicle->theBrain.get());
  return dynamic_cast<AtcPilot*>(aircraft);
}

const AtcPilot* AtcPilotOf(const VuEntity* aircraft) {
  if (aircraft == nullptr) return nullptr;
  if (const auto* vehicle = dynamic_cast<const SimVehicleClass*>(aircraft)) {
    return dynamic_cast<const AtcPilot*>(vehicle->theBrain.get());
  }
  return dynamic_cast<const AtcPilot*>(aircraft);
}

int AtcStatusOf(const VuEntity* aircraft) {
  if (const AtcPilot* pilot = AtcPilotOf(aircraft)) return pilot->GetATCStatus();
  const auto* vehicle = dynamic_cast<const SimVehicleClass*>(aircraft);
  return vehicle != nullptr && vehicle->theBrain != nullptr ? vehicle->theBrain->atcStatus : 0;
}
