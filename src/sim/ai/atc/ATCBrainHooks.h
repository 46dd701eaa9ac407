#pragma once
// The program's start-up registers the tower's answers to what the layers below ask of it: the
// campaign's making and ending of an airbase's brain, its usable runways, a flight's take-off
// point and an aircraft's place on the ground (added to the campaign's table, which the start-up
// fills whole); the sim driver's pass of each local brain; the airframe's runway test; the
// controllers' messages' brain, runway and runway-choice questions.
struct AirframeWorldHooks;
struct CampaignSimHooks;
struct ControllerHooks;
struct SimHooks;
void AddATCBrainCampaignHooks(CampaignSimHooks& campaign);
void AddATCBrainSimHooks(SimHooks& sim);
void AddATCBrainAirframeHooks(AirframeWorldHooks& world);
void AddATCBrainControllerHooks(ControllerHooks& controllers);
// The tower's parts added to the tables as they stand, for programs that register nothing else.
void RegisterATCBrainHooks();
