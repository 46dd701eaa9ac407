#pragma once
// What a unit's owner does with the unit messages and flight plans that reach it: a squadron's
// schedules, pilots and stores, a unit's slots, cargo and waypoints, a flight's loadouts and
// diverts (FlightDivert.h). Start-up
// registers these with the game messages once.
void RegisterUnitMessageHooks();
