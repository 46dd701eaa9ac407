#pragma once
// The navigation's answers to the campaign and the sim driver: the TACAN station list's
// registrations, the navigation data made at a campaign's start and deleted at its end, and the
// ILS step of every sim pass.
struct CampaignSimHooks;
struct SimHooks;

void AddNavigationCampaignHooks(CampaignSimHooks& hooks);
void AddNavigationSimHooks(SimHooks& hooks);
// A campaign's start: the station list and then the navigation system made anew; its end: both
// deleted, the navigation system first.
void RecreateNavigation();
void DeleteNavigation();
