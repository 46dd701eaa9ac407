#pragma once
// What the comms screens call in the parts of the menus that are not built yet (the campaign
// screens' flights, the dogfight's team names), each doing the least the comms screens need and
// reporting itself once as not built yet; and the chat and logbook request messages they send.
#include <cstdint>

#include "ui/toolkit/C_Base.h"
#include "vu/base/VU_ID.h"

class FlightClass;
class VuSessionEntity;

// The campaign screens' per-squadron player counts (SquadronPlayers.h).
void CountSquadronPlayers();
// A logbook request (75) from the local session to another session, reliably; its answer is kept
// by the comms manager (UIComms::StorePlayerLogbook). Nothing for the local session or one not
// known here.
void RequestPlayerLogbook(VU_ID session);
// The campaign screens: the local player joins a flight, or takes the flight of a squadron's id.
void JoinFlight(FlightClass* flight, VU_ID squadron);
void SetPlayerFlightById(VU_ID id);
// The dogfight game's name of a team.
const char* DogfightTeamName(int team);
// The game layer's chat message (type 62) with the text, from the local session to the session,
// reliably; a test may put its own sender in for a while (the previous one is returned).
void SendChatMessage(VuSessionEntity* target, const char* text);
using ChatSender = void (*)(VuSessionEntity* target, const char* text);
ChatSender SetChatSender(ChatSender sender);
