#pragma once
// The up-front controls as the fire control computer and the HUD read them: the A-A and A-G
// master-mode flags, the command-steering flag, the speed-cue mode and selected landing point,
// the bullseye flag, and the rows of the data entry display and of the pilot fault list with their
// attributes (sim/avionics/icp/ICPClass.h). The cockpit manager owns the panel; the avionics reach
// it through AvionicsHooks (null without a cockpit).
#include "sim/avionics/icp/ICPClass.h"
