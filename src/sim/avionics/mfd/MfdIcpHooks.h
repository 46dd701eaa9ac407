#pragma once
// The MFDs' answers to the up-front controls (IcpHooks.h), registered at start-up.

// Front MFD 0, then 1: the first showing the FCR page whose radar is in an air-to-ground mode.
bool FrontMfdShowsGroundRadar();
void AddMfdIcpHooks();
