#pragma once
// The key commands of the player's flight model: the CAT I/III limiters, the manual pitch
// override, the low-speed horn, the fuel, air-source, EPU and JFS switches, the throttle's idle
// detent and supercruise. Each acts on key press on the player's aircraft only. Registered with
// the input's command table when the first aircraft is made (idempotent), together with the
// flight control commands below.
void RegisterAirframeKeyCommands();

// The flight control commands (FlightControlKeyCommands.cpp): stick, rudder, throttle and trim
// keys (the keyboard's control state), speed brakes, gear, flaps, chute, hook, canopy, wings and
// the fuel dump (the player's airframe).
void RegisterFlightControlKeyCommands();
