#pragma once
// The campaign's answers to the campaign, tasking, divert and team messages other machines send
// (CampaignMessageHooks), filled whole in one place: the bullseye, the units' and objectives'
// codes, the teams' relations, the news events, a player's hold on a battalion, the tasking
// managers' messages. The program registers it at start-up; a test that runs the campaign
// without the program calls it.
void RegisterCampaignMessageHooks();
