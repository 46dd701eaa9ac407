#pragma once
// The trails' wiring: the trail kinds are read again with every theater applied (at start-up
// too), and the sim starts trails in the display and adds points to the trails it holds.
struct SimHooks;

void RegisterTrailHooks();
void AddTrailSimHooks(SimHooks& hooks);
