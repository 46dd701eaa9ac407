#include "sim/helicopter/HeliBrain.h"

#include "app/log/NotBuiltYet.h"

// Until the brain decides, its hands hold the sticks centred and the collective at hover.
void HeliBrain::FrameExec() {
  NotBuiltYet("HeliBrain::FrameExec");
  pitch = roll = pedal = 0.0f;
  collective = 0.5f;
}
void HeliBrain::Plan() { NotBuiltYet("HeliBrain::Plan"); }
void HeliBrain::CheckLead() { NotBuiltYet("HeliBrain::CheckLead"); }
void HeliBrain::JoinFlight(int) { NotBuiltYet("HeliBrain::JoinFlight"); }
void HeliBrain::ReceiveOrders(const VuMessage*) { NotBuiltYet("HeliBrain::ReceiveOrders"); }
