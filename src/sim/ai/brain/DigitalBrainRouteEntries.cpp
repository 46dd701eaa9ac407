// What the route flying reaches in other parts: take-off, the
// attitude hold, the formation-position check (each logs once until built and does the
// least), the sim's nearest FAC and TACAN entity, and the FAC and tanker messages.
#include "app/log/NotBuiltYet.h"
#include "sim/ai/brain/DigitalBrain.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/core/objects/SimDriver.h"
#include "vortlib/messages/controllers/ControllerMessages.h"

void DigitalBrain::AttitudeHold() { NotBuiltYet("DigitalBrain::PitchRollHold"); }

bool DigitalBrain::FacHasFighter() {
  NotBuiltYet("FACBrain::HasFighter");
  return false;
}

VuEntity* DigitalBrain::NearestFAC() { return SimDriver.FindNearestFAC(self); }
VuEntity* DigitalBrain::NearestTacanEntity() { return SimDriver.FindNearestTacanEntity(self); }

void DigitalBrain::SendFacMsg(VuEntity* about, uint32_t code, float delayMs) {
  const float values[4] = {1.0f, 0.0f, 0.0f, 0.0f};
  SendFACMessage(about, self, code, vuNullId, delayMs, values);
}

void DigitalBrain::SendTankerRequest(VuEntity* tanker) { SendTankerMessage(tanker, self, TankerCode::request, 1.0f); }
