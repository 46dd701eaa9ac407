#pragma once
// The navigation's answers to the campaign and the sim driver: the TACAN station list's
// registrations, the navigation data made at a campaign's start and deleted at its end, and the
// ILS step of every sim pass.
struct CampaignSimHooks;
struct SimHooks;
struct DLinkPoints;
class DLinkMsg;

void AddNavigationCampaignHooks(CampaignSimHooks& hooks);
void AddNavigationSimHooks(SimHooks& hooks);
// A campaign's start: the station list and then the navigation system made anew; its end: both
// deleted, the navigation system first.
void RecreateNavigation();
void DeleteNavigation();
// The terrain map's theater origin reaches the latitude and longitude conversions.
void RegisterTheaterOriginHooks();
// A data-link message's points as the navigation system takes them (the count is its signed
// 8-bit kind field).
DLinkPoints DLinkPointsOf(const DLinkMsg& message);
// The player's navigation system takes a data-link message's points; a message with a class index
// or a point kind outside its tables is logged with its sender. False without a navigation
// system.
bool TakeDataLinkPoints(const DLinkMsg& message);
