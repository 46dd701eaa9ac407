#pragma once
// The campaign thread's data senders: each pass answers other machines' requests for campaign data
// (SendRequestedData, below) and sends the queued changes of campaign entities, bucket by bucket
// in priority order (DoCampaignDirtyData, DirtyDataSenders.h).
//
// Answering a request (campaign thread, under "campCritical"): requests are taken newest first;
// each is answered only while the campaign runs and only for a session that is in the local game.
// A request for the rest of a join is refused whole when the game holds more sessions than it
// may ("Too Many Players", 0x00010000) or a dogfight round flies with match play on (0x00020000).
// Otherwise each part asked for goes out in the order of its bit: the preload, the weather, the
// persistent objects, the objective and unit deltas in numbered blocks (honouring the request's
// bit sets of blocks already received), the teams, the victory conditions, the priorities and the
// controllers' voices. A part is answered to one session at most once every kMinAnswerInterval ms;
// a request for it sooner is ignored for that part. Every pass with an answer sends a timing
// message.
//
// On a joining machine the same pass asks the host again for the blocks of a set that has been
// waiting for kAskAgainInterval ms since its last block arrived.
#include <cstdint>

#include "vortlib/messages/game/DirtyDataSenders.h"

class RequestCampaignDataMsg;
class VortanSessionEntity;

inline constexpr uint32_t kMinAnswerInterval = 250;
inline constexpr uint32_t kAskAgainInterval = 2000;

void SendRequestedData();
// Keeps the request (referenced) for the next SendRequestedData.
void QueueCampaignDataRequest(RequestCampaignDataMsg* request);
// Drops every queued request (the library stops).
void ClearCampaignDataRequests();

// The block senders: without resend bits a new set is encoded; with them the set before is sent
// again, but only the blocks whose bit is clear.
void SendObjectiveData(VortanSessionEntity* session, const uint8_t* resendBits);
void SendUnitData(VortanSessionEntity* session, const uint8_t* resendBits);
void SendVCData(VortanSessionEntity* session);
void SendVoicesData(VortanSessionEntity* session);
// The joining machine's request for the blocks still missing from the host's sets (at the real
// time `now`); the parts asked for again.
uint32_t AskForMissingBlocks(uint32_t now);
