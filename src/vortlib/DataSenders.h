#pragma once
// The campaign thread's data senders: each pass answers other machines' requests for campaign data
// (the campaign state, units, objectives and their deltas, teams, persistent objects, primary
// objective priorities, the victory conditions) and sends the queued changes of campaign entities,
// bucket by bucket in priority order (DoCampaignDirtyData, DirtyDataSenders.h).
#include "vortlib/DirtyDataSenders.h"

void SendRequestedData();
