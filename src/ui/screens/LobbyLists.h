#pragma once
// What the comms event queue uses of the lobby (its player list, the game screens' game lists and
// their items) and of the game screens. The lobby builds them; their declarations here are the
// lobby's own.
#include <cstdint>

#include "ui/controls/C_TreeList.h"
#include "vu/VU_ID.h"

class VuGameEntity;
class VuSessionEntity;

C_TreeList* LobbyPlayerList();
// The game list of a game type (2 dogfight, 3 tactical engagement, 4 campaign), or null.
C_TreeList* GameListOfType(int gameType);
C_TreeList::Item* FindTreeItemById(VU_ID id, C_TreeList::Item* start, C_TreeList* list);
void RemoveTreeItemById(C_TreeList* list, VU_ID id);
void PruneGameTree(C_TreeList* list, C_TreeList::Item* first);
C_TreeList::Item* MakePlayerItem(VuSessionEntity* session, C_TreeList* list);
void UpdateGameEntry(int gameType, VuGameEntity* game, C_TreeList* list, C_TreeList::Item* start, bool addAsChild);
void UpdatePlayerItem(VuSessionEntity* session);
void RefreshLobbyPlayers();

// The dogfight screen's commit buttons; the roster trees emptied.
void UpdateCommitButtons();
void ClearRosterTrees();
// The campaign screens: a session asked for its logbook; the per-squadron player counts.
void RequestPlayerLogbook(VU_ID session);
void CountSquadronPlayers();
