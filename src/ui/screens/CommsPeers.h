#pragma once
// What the comms screens call in the screens that other parts of the menus build: the online
// controls of the game screens and the comms event queue's refresh (the event queue's own
// code), the password window (the logbook screen) and the dogfight screen's commit buttons.
// Until those are built each does the least the comms screens need and reports itself once as
// not built yet.
#include <cstdint>

#include "ui/toolkit/C_Base.h"
#include "vu/VU_ID.h"

class FlightClass;
class VuSessionEntity;

// The connection-dependent controls of the game screens (windows 21050, 21883, 30402, 30209,
// 6013, 40500).
void UpdateOnlineControls();
// Window 140000 with the title and message texts and the two callbacks; force opens it even
// when a password was entered already.
void OpenPasswordWindow(int32_t titleID, int32_t messageID, C_CallbackFunction okCB, C_CallbackFunction cancelCB,
                        int force);
// The dogfight screen's commit buttons follow the game's state.
void UpdateCommitButtons();
// The campaign screens: a logbook request to another session; the local player joins a flight,
// or takes the flight of a squadron's id.
void RequestPlayerLogbook(VU_ID session);
void JoinFlight(FlightClass* flight, VU_ID squadron);
void SetPlayerFlightById(VU_ID id);
// The dogfight game's name of a team.
const char* DogfightTeamName(int team);
// The game layer's chat message (type 62) with the text, to the session.
void SendChatMessage(VuSessionEntity* target, const char* text);
