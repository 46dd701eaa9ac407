/*
 * Supplies the default brain, which reports its operations as not built yet and leaves the vehicle
 * neutral commands. The target markers are handled in full: RemoveTargetSpot undoes a slot's
 * registrations and references, using ForgetSpotCamera for the session's camera list.
 */
#include "sim/core/base/SimBrain.h"

#include "app/log/NotBuiltYet.h"
#include "vu/core/VuDatabase.h"
#include "vu/core/VuSessionEntity.h"

void SimBrain::InsertionHook() { NotBuiltYet("DigitalBrain::InsertionCallback"); }
void SimBrain::SleepHook() { NotBuiltYet("DigitalBrain::Sleep"); }

void SimBrain::FrameExec(SimTargetEntry*, SimTargetEntry*) {
  NotBuiltYet("DigitalBrain::FrameExec");
  // Zeroed on each call so that no earlier command stays in force.
  pStick = rStick = yPedal = throtl = 0.0f;
}

void SimBrain::AutopilotLaw(int, float throttle) {
  NotBuiltYet("DigitalBrain::AutopilotLaw");
  pStick = rStick = yPedal = 0.0f;
  // The throttle passes through: 0.8 leaves throtl at 0.8 with stick and pedal at 0, whichever law
  // is asked for.
  throtl = throttle;
}

void SimBrain::ResetTaxiState() { NotBuiltYet("DigitalBrain::ResetTaxiState"); }
void SimBrain::UpdatePlayerTaxiPoint() { NotBuiltYet("DigitalBrain::UpdatePlayerTaxiPoint"); }
void SimBrain::RefuelAssist() { NotBuiltYet("DigitalBrain::RefuelAssist"); }
void SimBrain::ResetElementPosition() { NotBuiltYet("DigitalBrain::ResetElementPosition"); }
void SimBrain::UpdateFlightPosition() { NotBuiltYet("DigitalBrain::UpdateFlightPosition"); }
void SimBrain::CheckElementPosition() { NotBuiltYet("DigitalBrain::CheckElementPosition"); }
void SimBrain::SendFlightData() { NotBuiltYet("DigitalBrain::SendFlightData"); }
void SimBrain::RefreshFromVehicle() { NotBuiltYet("DigitalBrain::RefreshFromVehicle"); }

void SimBrain::SendATCMsg(int) { NotBuiltYet("DigitalBrain::SendATCMsg"); }

bool SimBrain::GetBoomAimOffset(VuEntity*, float offset[3]) {
  NotBuiltYet("DigitalBrain::GetBoomAimOffset");
  offset[0] = offset[1] = offset[2] = 0.0f;
  return false;
}

void SimBrain::RemoveTargetSpot(int index) {
  if (index < 0 || index >= kTargetSpots) return;
  TargetSpot& marker = targetSpot[index];
  if (marker.spot != nullptr) {
    // The camera and database steps use the marker, so the brain's reference to it is dropped
    // last.
    ForgetSpotCamera(marker.spot);
    if (vuDatabase != nullptr) vuDatabase->Remove(marker.spot);
    VuDeReferenceEntity(marker.spot);
  }
  if (marker.target != nullptr) VuDeReferenceEntity(marker.target);
  // Clearing the slot makes a second call harmless: both pointers are null and no reference is
  // dropped twice.
  marker = TargetSpot{};
}

void SimBrain::ForgetSpotCamera(VuEntity* spot) {
  VuSessionEntity* session = vuLocalSessionEntity;
  if (session == nullptr || spot == nullptr) return;
  for (int i = 0; i < session->CameraCount(); ++i) {
    if (session->CameraId(i) != spot->Id()) continue;
    // The search ends here, as the removal changes the list being walked.
    session->RemoveCamera(spot->Id());
    return;
  }
}
