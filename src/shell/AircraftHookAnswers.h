#pragma once
// The program's answers to the aircraft's questions about the cockpit's up-front controls, the
// joystick's gun effect, the displayed model and the game's kind and difficulty.
struct AircraftHooks;

void AddAircraftHookAnswers(AircraftHooks& hooks);
