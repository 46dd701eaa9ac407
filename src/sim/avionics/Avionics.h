#pragma once
// The avionics of the player's and every other aircraft: the fire control computer of each vehicle
// (FireControlComputer.h), the head-up display of the player (Hud.h) with the pages' drawable base
// (Drawable.h), and what they read of the up-front controls, the navigation system and the
// navigation pod (Icp.h, NavigationSystem.h, navpod/NavPod.h) and of the cockpit above (AvionicsHooks.h).
//
// Start-up registers the fire control computer as every vehicle's and the HUD's answers to the
// aircraft (AddAvionicsVehicleHooks, before SetSimVehicleHooks). The out-the-window driver makes
// and deletes TheHud with the sim view.
//
// Cost: a fire control computer's frame is its mode's solution; a HUD frame a few hundred renderer
// calls. Everything runs on the SimLoop thread.
struct SimVehicleHooks;
struct DisplayMessageHooks;

// Fills in the fire control computer's factory and the HUD's steps of the aircraft.
void AddAvionicsVehicleHooks(SimVehicleHooks& hooks);
// A data-link message for the player reaches the navigation system's DLINK points and the data
// entry display is drawn again.
void AddAvionicsDisplayMessageHooks(DisplayMessageHooks& hooks);
