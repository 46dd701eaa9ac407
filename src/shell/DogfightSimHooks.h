#pragma once
// What the dogfight's game flow asks of the sim, answered by the sim driver, the game manager and
// the out-the-window driver. Registered once at start-up.
void RegisterDogfightSimHooks();
