#pragma once
// The key commands of the player's flight model: the CAT I/III limiters, the manual pitch
// override, the low-speed horn, the fuel, air-source, EPU and JFS switches, the throttle's idle
// detent, the fuel dump and supercruise. Each acts on key press on the player's aircraft only.
// Registered with the input's command table when the first aircraft is made (idempotent).
void RegisterAirframeKeyCommands();
