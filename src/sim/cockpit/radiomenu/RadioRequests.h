#pragma once
// The player's radio requests to the tower, a tanker, a forward air controller and the AWACS: game
// messages to the station tuned on the TACAN or the nearest suitable one, with the player's own
// spoken call where the request has one. The radio menus' items and the radio key commands send
// the same codes through these; the receivers give the codes their meaning. No state is kept.
//
// Also here: what the radio reads of the player's AI brain.
#include "vu/base/VU_ID.h"

class VuEntity;

// Tower requests (0 clearance, 1 emergency, 3 take-off, 4 taxi, 6 abort, 7 landing number, 11
// overhead break, ...); withVoice lets the player's own voice speak the call.
void SendATCRequest(int code, int withVoice);
void SendTankerRequest(int code);
// FAC requests; codes 32 to 41 pick a flight of the player acting as FAC (fighters first).
void SendFACRequest(int code);
// AWACS requests about the target (the menus pass the designated target, the keys the player's
// own id); codes 33 to 59 are FAC requests in the AWACS menu.
void SendAWACSRequest(int code, VU_ID target, int withVoice);

// The player's brain as the radio reads it.
bool PlayerPromoteFlag(VuEntity* vehicle);
bool PlayerInFacMode(VuEntity* vehicle);
// The FAC the player is checked in with; null when he is not.
VuEntity* PlayerCurrentFac(VuEntity* vehicle);
// Entry i of the fighter list (0) or the waiting list (1) of the player acting as FAC; null
// beyond its end or when the list is missing. ListMissing says which.
VuEntity* PlayerFacListEntry(VuEntity* vehicle, int list, int index);
bool PlayerFacListMissing(VuEntity* vehicle, int list);
// The player's OCA choice list entry for an item of the OCA target page (ignored beyond the list).
void SetPlayerOcaChoice(VuEntity* vehicle, int item, int value);
// The primary (0) and secondary (1) OCA target values of flight position 1..4; -1 for none.
int PlayerOcaTarget(VuEntity* vehicle, int kind, int position);
