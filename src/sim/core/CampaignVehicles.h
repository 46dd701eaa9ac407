#pragma once
// The sim's side of the campaign's deaggregation (CampaignSimHooks.h): the campaign's vehicle
// record turned into a creation record for the sim object factory, what a vehicle reports back
// (its roster slot, fuel, state block), hand-overs, silent removal, the sim driver's waking and
// sleeping of components and its list of campaign units.
struct CampaignSimHooks;
void AddCampaignVehicleHooks(CampaignSimHooks& hooks);

// Every answer the sim core gives the campaign (the vehicles, the weather, the terrain's minimum
// en-route altitudes); the program's start-up adds the navigation's and the towers' and
// registers the table at once. RegisterCampaignSimHooks registers the sim core's alone.
void AddSimCampaignHooks(CampaignSimHooks& hooks);
void RegisterCampaignSimHooks();
