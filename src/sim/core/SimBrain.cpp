/*
 * Answers the brain's calls with neutral results and reports each by name through NotBuiltYet. The
 * two methods that steer write all four control outputs, so a caller reading them afterwards sees
 * no value left over from an earlier frame.
 */
#include "sim/core/SimBrain.h"

#include "app/log/NotBuiltYet.h"

void SimBrain::InsertionHook() { NotBuiltYet("DigitalBrain::InsertionCallback"); }
void SimBrain::SleepHook() { NotBuiltYet("DigitalBrain::Sleep"); }

void SimBrain::FrameExec(SimTargetEntry*, SimTargetEntry*) {
  NotBuiltYet("DigitalBrain::FrameExec");
  pStick = rStick = yPedal = throtl = 0.0f;
}

// The given throttle passes straight through to the output while stick and pedal are centred; the
// first argument has no effect.
void SimBrain::AutopilotLaw(int, float throttle) {
  NotBuiltYet("DigitalBrain::AutopilotLaw");
  pStick = rStick = yPedal = 0.0f;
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

// The offset is zeroed even though the answer is false, so a caller that reads it without testing
// the result still gets defined numbers.
bool SimBrain::GetBoomAimOffset(VuEntity*, float offset[3]) {
  NotBuiltYet("DigitalBrain::GetBoomAimOffset");
  offset[0] = offset[1] = offset[2] = 0.0f;
  return false;
}
