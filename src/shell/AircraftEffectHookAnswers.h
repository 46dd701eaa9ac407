#pragma once
// The program's answers to the aircraft's effect hooks (sim/aircraft/AircraftEffectHooks.h): the
// out-the-window driver's display lists, the effects' fading trails and the weapons' parents.
void RegisterAircraftEffectHooks();
