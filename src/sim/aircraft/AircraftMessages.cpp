// AircraftClass: what the game's messages do to an aircraft's airframe.
#include "sim/aircraft/Aircraft.h"
#include "sim/airframe/Airframe.h"
#include "vortlib/messages/game/MessageHooks.h"

namespace {

AirframeClass* AirframeOf(VuEntity* entity) {
  auto* aircraft = dynamic_cast<AircraftClass*>(entity);
  return aircraft != nullptr ? aircraft->theAirframe.get() : nullptr;
}

}  // namespace

void AddAircraftMessageHooks(SimMessageHooks& hooks) {
  hooks.setAirframePosition = [](VuEntity* entity, float x, float y, float z, float speed) {
    if (AirframeClass* airframe = AirframeOf(entity)) {
      airframe->x = x;
      airframe->y = y;
      airframe->z = z;
      airframe->vt = speed;
      // On the wheels the airframe steps from its ground base; left at the old place, the next
      // step would put the aircraft back there.
      airframe->xBase = x, airframe->yBase = y;
      airframe->xDelta = airframe->yDelta = 0.0f;
    }
  };
  hooks.setAirframeAttitude = [](VuEntity* entity, float yaw, float pitch, float roll) {
    if (AirframeClass* airframe = AirframeOf(entity)) {
      airframe->psi = yaw;
      airframe->theta = pitch;
      airframe->phi = roll;
    }
  };
}
