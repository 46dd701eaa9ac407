#pragma once
// The comms screen's two row lists: the LAN servers that answered a query (list 60250 of window
// 60200) and the connection history (list 60252). Rows are C_ServerItem controls; a server row
// lives while its server keeps announcing itself (12 s of silence remove it), a history row while
// its entry exists. One row of each list can be selected. Main thread only.
#include <cstdint>

#include "ui/controls/C_ServerItem.h"
#include "ui/toolkit/C_Base.h"

class C_TreeList;
struct LobbyServerEntry;

inline constexpr int32_t kServerListID = 60250;
inline constexpr int32_t kHistoryListID = 60252;
inline constexpr uint32_t kServerSilenceMs = 12000;

// The lists, remembered at hook-up (null before), and the selected rows.
extern C_TreeList* gServerList;
extern C_TreeList* gHistoryList;
extern C_ServerItem* gSelectedServerItem;
extern C_ServerItem* gSelectedHistoryItem;

// Remembers the lists: their delete hooks, and for the server list the sort by theater.
// The LAN server list and what a row's double click does (the comms screen's join).
void SetServerList(C_TreeList* list, C_CallbackFunction activate = nullptr);
void SetHistoryList(C_TreeList* list);
void ForgetServerLists();

// A server's announcement: a new row, or the same server's row (same address, name and theater
// ignoring case) seen again and updated when its type, players or password mark changed.
// Announced types 1 to 4 only (the low 8 bits count).
void AddLANServer(const char* name, const char* theater, int announcedType, int players, int maximum,
                  uint32_t address, bool passwordProtected);
void AddLANServer(const LobbyServerEntry& entry);
C_ServerItem* MakeServerItem(C_TreeList* list, const ServerItemData& data, C_CallbackFunction doubleClick);
C_ServerItem* MakeHistoryItem(C_TreeList* list, const ServerItemData& data, C_CallbackFunction doubleClick,
                              C_CallbackFunction rightDoubleClick);
// Removes the rows not heard from for 12 s; `now` is the tick count.
void ExpireServerItems(uint32_t now);
void ExpireServerItemsAction(int32_t id, int16_t event, C_Base* control);
void ClearServerList();
void ClearHistoryList();

void ServerItemCB(int32_t id, int16_t event, C_Base* control);
void HistoryItemCB(int32_t id, int16_t event, C_Base* control);
// Sort buttons: 60227 name, 60228 type, 60229 players, 60230 theater; 60216 description, 60218
// address, 60219 players, 60231 column 3.
void ServerListSortCB(int32_t id, int16_t event, C_Base* control);
void HistoryListSortCB(int32_t id, int16_t event, C_Base* control);
