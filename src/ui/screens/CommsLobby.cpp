/*
 * Keeps borrowed pointers to the lobby's player list and three game lists for other screens to
 * fetch; the other calls pass their names to NotBuiltYet.
 */
#include "ui/screens/CommsLobby.h"

#include "app/NotBuiltYet.h"

namespace {
C_TreeList* gLobbyList = nullptr;
C_TreeList* gGameLists[3] = {};
}  // namespace

void SetLobbyPlayerList(C_TreeList* list) {
  gLobbyList = list;
  // Only the first list set fills SharedCommsTree; later calls change gLobbyList alone.
  if (SharedCommsTree == nullptr) SharedCommsTree = list;
}
C_TreeList* LobbyPlayerList() { return gLobbyList; }
void SetGameList(GameList which, C_TreeList* list) { gGameLists[static_cast<int>(which)] = list; }
C_TreeList* GameListOf(GameList which) { return gGameLists[static_cast<int>(which)]; }
void EmptyLobbyWindowList() { NotBuiltYet("EmptyLobbyWindowList"); }
void PlayerListFilterCB(int32_t, int16_t, C_Base*) { NotBuiltYet("PlayerListFilterCB"); }
void PlayerItemClickCB(int32_t, int16_t, C_Base*) { NotBuiltYet("PlayerItemClickCB"); }
void HookupPlayerPopupMenu(C_PopupMenu*) { NotBuiltYet("HookupPlayerPopupMenu"); }
// Drops the pointers without deleting the trees; the getters then return null.
void ForgetCommsLists() {
  gLobbyList = nullptr;
  SharedCommsTree = nullptr;
  for (C_TreeList*& list : gGameLists) list = nullptr;
}
