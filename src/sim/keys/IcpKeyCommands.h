#pragma once
// The up-front control panel's, the HUD's, the MFDs' and the navigation panel's key commands
// (IcpKeyCommands.cpp, HudKeyCommands.cpp, MfdKeyCommands.cpp, NavKeyCommands.cpp), registered
// with the key command table at the program's start-up.
class CPButtonObject;

void RegisterIcpKeyCommands();
void RegisterHudKeyCommands();
void RegisterMfdKeyCommands();
void RegisterNavKeyCommands();

// The returns to the master mode the up-front controls make when they leave a page (key-down
// state and the clicked cockpit button, or none); each is refused once the player began to eject.
// Navigation: the NAV button, the radar's air mode, the MFDs follow the master-mode group.
void IcpNavigationReturn(int key, int state, CPButtonObject* cockpitButton);
// Air-to-air: nothing in an override; else the A-A button, master mode Gun, the radar's air mode,
// the MFDs follow.
void IcpAirAirReturn(int key, int state, CPButtonObject* cockpitButton);
// Air-to-ground, with stores only: nothing in an override; else the A-G button, master mode
// AirGroundBomb and the air-to-ground weapon class, the radar's ground mode, the MFDs follow.
void IcpAirGroundReturn(int key, int state, CPButtonObject* cockpitButton);
