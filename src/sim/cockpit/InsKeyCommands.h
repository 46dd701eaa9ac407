#pragma once
// The INS knob's key commands (SimINSOff, SimINSNorm, SimINSNav, SimINSInFlt and the knob's steps
// SimINSInc and SimINSDec), registered with the input's command table at start-up. They turn the
// player's INS (sim/avionics/navigation/Ins.h) and show the up-front controls' INS page on the row
// the setter asks for.
void RegisterInsKeyCommands();
