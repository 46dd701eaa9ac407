#pragma once
// The program's start-up registers the tower's answers to what the layers below ask of it: the
// campaign's making and ending of an airbase's brain, its usable runways, a flight's take-off
// point and an aircraft's place on the ground (added to the campaign's table, which the start-up
// fills whole); the sim driver's pass of each local brain; the airframe's runway test; the
// controllers' messages' brain, runway and runway-choice questions.
struct CampaignSimHooks;
void AddATCBrainCampaignHooks(CampaignSimHooks& campaign);
void RegisterATCBrainHooks();
