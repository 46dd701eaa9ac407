#pragma once
// The planning's answers to the campaign (CampaignPlanningHooks), filled whole in one place: the
// ground, air and naval tasking managers, the mission requests, route building, the primary
// objectives' records and the campaign's list of plannable aircraft. The program registers it at
// start-up; a test that runs the campaign without the program calls it.
void RegisterCampaignPlanningHooks();
