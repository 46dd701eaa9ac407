#pragma once
// The cockpit switches' key commands, registered with the key command table at the program's
// start-up: power (PowerKeyCommands.cpp), lights (LightKeyCommands.cpp), the EWS, the jammer and
// the warning receiver (EwsKeyCommands.cpp), the autopilot and the RF switch
// (AutopilotKeyCommands.cpp), the flight recorder (AvtrKeyCommands.cpp) and the small switches
// (SwitchKeyCommands.cpp).
void RegisterPowerKeyCommands();
void RegisterLightKeyCommands();
void RegisterEwsKeyCommands();
void RegisterAutopilotKeyCommands();
void RegisterAvtrKeyCommands();
void RegisterSwitchKeyCommands();
