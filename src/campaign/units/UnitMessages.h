#pragma once
// What a unit's owner does with the unit messages and flight plans that reach it: a squadron's
// schedules, pilots, stores and sorties, a unit's supply, slots (random losses drawn by the owner
// alone), cargo, engagement and waypoints, an alert flight's scramble, a flight's loadouts and
// diverts (FlightDivert.h), for the campaign message hooks' registrar.
struct CampaignMessageHooks;
void AddUnitMessageHooks(CampaignMessageHooks& hooks);
