#pragma once
// What the program's start-up registers of the support brains: the FAC and tanker brains as the
// brains of their aircraft kinds, and their answers to the controllers' messages (the receiver's,
// tanker's and FAC's steps and states, queue positions, the boom's distance and readiness, the
// refuelling contact, the player's FAC lists).
struct ControllerHooks;

void RegisterSupportBrains();
void AddSupportBrainControllerHooks(ControllerHooks& hooks);
