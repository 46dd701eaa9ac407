#pragma once
// The lobby: who is online and which games exist. The lobby player list (tree 60050 of the chat
// windows, shared by every tree with flag 0x2) holds a header naming the local session's game and
// one C_PlayerItem per session of that game; a player item in state 1 is a chat target. The
// dogfight, tactical engagement and campaign screens each show a game list: one expandable item
// per game with its players below it. Arrivals and departures are announced as chat lines.
// Main thread only.
#include <cstdint>

#include "ui/controls/C_TreeList.h"
#include "ui/toolkit/C_Base.h"
#include "vu/base/VU_ID.h"

class C_PopupMenu;
class VuGameEntity;
class VuSessionEntity;
class C_PlayerItem;

inline constexpr int32_t kPlayerPopupMenu = 60057;

// The lists: the lobby's (the first tree 60050 the comms windows hook up) and the game screens'.
void SetLobbyPlayerList(C_TreeList* list);
C_TreeList* LobbyPlayerList();
enum class CommsGameList { dogfight, tactical, campaign };
void SetGameList(CommsGameList which, C_TreeList* list);
C_TreeList* GameListOf(CommsGameList which);
// The list of a game type (2 dogfight, 3 tactical engagement, 4 campaign), or null.
C_TreeList* GameListOfType(int gameType);
// Empties the player list of window 60226 and clears its shared-tree flag.
void EmptyLobbyWindowList();

// The filter of chat targets: 1 all, 2 same team, 3 same package, 4 same flight.
int16_t PlayerFilterMode();

// Tree operations.
C_TreeList::Item* FindTreeItemById(VU_ID id, C_TreeList::Item* start, C_TreeList* list);
bool SessionInGame(VU_ID id, VuGameEntity* game);
void RemoveTreeItemById(C_TreeList* list, VU_ID id);
void PruneGameTree(C_TreeList* list, C_TreeList::Item* first);
C_TreeList::Item* MakeGameItem(VuGameEntity* game, C_TreeList::Item* parent, C_TreeList* list);
C_TreeList::Item* MakePlayerItem(VuSessionEntity* session, C_TreeList* list);
void UpdateGameEntry(int gameType, VuGameEntity* game, C_TreeList* list, C_TreeList::Item* start, bool addAsChild);

// The player list.
void ResetPlayerList(VuGameEntity* game);
void SetPlayerItemFilterState(VuSessionEntity* session, C_PlayerItem* item);
void UpdatePlayerItem(VuSessionEntity* session);
void RefreshLobbyPlayers();
// Forgets the announce state of the lobby (the comms manager's LeaveGame clears it too).
void ClearLobbyAnnounced();

// Callbacks.
void PlayerListFilterCB(int32_t id, int16_t event, C_Base* control);
void PlayerItemClickCB(int32_t id, int16_t event, C_Base* control);
void HookupPlayerPopupMenu(C_PopupMenu* menu);
// 1070: a player's logbook arrived.
void ShowPlayerLogbook(intptr_t key);

// The session that flies the aircraft of the flight, or null.
VuSessionEntity* FindPlayerInFlight(VU_ID flightId, int aircraftNumber);
