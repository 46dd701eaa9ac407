#include "sim/helicopter/HeliBrain.h"

#include "app/log/NotBuiltYet.h"

void HeliBrain::FrameExec() { NotBuiltYet("HeliBrain::FrameExec"); }
void HeliBrain::Plan() { NotBuiltYet("HeliBrain::Plan"); }
void HeliBrain::CheckLead() { NotBuiltYet("HeliBrain::CheckLead"); }
void HeliBrain::JoinFlight(int) { NotBuiltYet("HeliBrain::JoinFlight"); }
void HeliBrain::ReceiveOrders(const VuMessage*) { NotBuiltYet("HeliBrain::ReceiveOrders"); }
