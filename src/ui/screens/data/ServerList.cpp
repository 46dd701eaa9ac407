/*
 * Maintains the rows of two tree lists, one of announced LAN servers and one of past connections.
 * An announcement either refreshes the row it matches or builds a new one, and the list is then
 * sorted again; a periodic expiry drops rows whose last-seen tick is too old. Mouse callbacks on
 * the rows keep one selected row per list and pass double clicks on to the callbacks stored in
 * that row. The list pointers and selections are globals, so a list must be hooked up before
 * announcements or sort buttons have an effect on it, and the delete hooks clear a selection whose
 * row goes away.
 */
#include "ui/screens/data/ServerList.h"

#include <new>
#include <vector>

#include "app/log/LogFile.h"
#include "app/log/MonoPrint.h"
#include "platform/Time.h"
#include "platform/files/FileSystem.h"
#include "ui/controls/C_TreeList.h"
#include "ui/resources/ToolkitSymbols.h"
#include "ui/text/C_FontList.h"
#include "ui/toolkit/C_Window.h"
#include "vortlib/entities/GameHooks.h"

C_TreeList* gServerList = nullptr;
C_TreeList* gHistoryList = nullptr;
C_ServerItem* gSelectedServerItem = nullptr;
C_ServerItem* gSelectedHistoryItem = nullptr;

namespace {
// Given to each row AddLANServer creates. Rows that already exist keep the callback they were made
// with.
C_CallbackFunction gServerItemActivate = nullptr;
}  // namespace

namespace {

// Each list counts up from its own start, 0x10000000 apart, so row IDs of the two lists don't
// collide. As int32_t these values are negative.
constexpr int32_t kFirstServerRowID = static_cast<int32_t>(0xA0000000u);
constexpr int32_t kFirstHistoryRowID = static_cast<int32_t>(0xB0000000u);
constexpr int32_t kDeleteHistoryButton = 60233;
constexpr uint32_t kOutOfMemory = 0x8007000E;

int32_t gNextServerRowID = kFirstServerRowID;
int32_t gNextHistoryRowID = kFirstHistoryRowID;

// Gives null for a null item and for an item whose control is not a server row, so callers must
// test the result.
C_ServerItem* RowOf(const C_TreeList::Item* item) {
  return item != nullptr ? dynamic_cast<C_ServerItem*>(item->control) : nullptr;
}

// Installed as the list's delete callback. Without it the selection would still point at a freed
// row, and the next click would use it.
void ServerRowDeleted(C_TreeList::Item* item) {
  if (RowOf(item) != nullptr && RowOf(item) == gSelectedServerItem) gSelectedServerItem = nullptr;
}
void HistoryRowDeleted(C_TreeList::Item* item) {
  if (RowOf(item) != nullptr && RowOf(item) == gSelectedHistoryItem) gSelectedHistoryItem = nullptr;
}

// The comparators: non-zero when the new row goes before the row of the chain.
int ByColumn(C_TreeList::Item* chain, C_TreeList::Item* added, int column, bool equalAfter) {
  const C_ServerItem* a = RowOf(chain);
  const C_ServerItem* b = RowOf(added);
  if (a == nullptr || b == nullptr) return 0;
  const int order = b->CompareColumnText(*a, column);
  return equalAfter ? (order < 0 ? 1 : 0) : (order <= 0 ? 1 : 0);
}
int ByColumn0(C_TreeList::Item* chain, C_TreeList::Item* added) { return ByColumn(chain, added, 0, true); }
int ByColumn1(C_TreeList::Item* chain, C_TreeList::Item* added) { return ByColumn(chain, added, 1, true); }
int ByColumn3(C_TreeList::Item* chain, C_TreeList::Item* added) { return ByColumn(chain, added, 3, false); }
// Compares the numbers themselves, not their text, so 9 comes before 10. Fewer players go first:
// an added row with 2 goes before one with 5.
int ByPlayers(C_TreeList::Item* chain, C_TreeList::Item* added, bool equalAfter) {
  const C_ServerItem* a = RowOf(chain);
  const C_ServerItem* b = RowOf(added);
  if (a == nullptr || b == nullptr) return 0;
  return (equalAfter ? b->Players() < a->Players() : b->Players() <= a->Players()) ? 1 : 0;
}
int ByPlayers(C_TreeList::Item* chain, C_TreeList::Item* added) { return ByPlayers(chain, added, false); }
// The history list keeps rows that compare equal in their order, so pressing a sort button again
// leaves the list as it is: its rows all have 0 players, and column 3 holds one of two texts.
int ByPlayersKeepingTies(C_TreeList::Item* chain, C_TreeList::Item* added) { return ByPlayers(chain, added, true); }
int ByColumn3KeepingTies(C_TreeList::Item* chain, C_TreeList::Item* added) { return ByColumn(chain, added, 3, true); }

// Needed after a new sort callback and after a row's content changed, since neither moves the rows
// already in the list.
void Resort(C_TreeList* list) {
  if (list == nullptr) return;
  list->ReorderBranch(list->GetRoot());
  list->RecalcSize();
  if (list->GetParent() != nullptr) list->GetParent()->RefreshClient(list->GetClient());
}

// Takes the selection by reference, so one function serves both globals. The row must not be null;
// pressing the row already selected skips the deselecting step.
void SelectRow(C_ServerItem*& selected, C_ServerItem* row) {
  if (selected != nullptr && selected != row) {
    selected->SetState(static_cast<int16_t>(row->GetState() & ~1));
    selected->Refresh();
  }
  selected = row;
  row->SetState(static_cast<int16_t>(row->GetState() | 1));
  row->Refresh();
}

void DeleteAll(C_TreeList* list) {
  if (list == nullptr) return;
  list->DeleteBranch(list->GetRoot());
  list->Refresh();
  if (list->GetParent() != nullptr) list->GetParent()->RefreshWindow();
}

// Makes a row in the list's font and client area, as wide as that area, its item at the top
// level. Null (with the row and item freed) when the platform is out of memory or the list
// refuses the item.
C_ServerItem* NewRow(C_TreeList* list, int32_t id, bool lan, const ServerItemData& data) {
  // Declared outside the try block so that the handler can free a half-built row. If the
  // allocation itself failed this is still null, and deleting null does nothing.
  C_ServerItem* row = nullptr;
  try {
    row = new C_ServerItem();
    row->SetLastSeen(platform::GetTickCount());
    row->SetFont(list->GetFont());
    row->SetClient(list->GetClient());
    // The list's own width serves when there is no parent window or no client rectangle.
    int32_t width = list->GetW();
    if (C_Window* window = list->GetParent()) {
      if (const platform::Rect* area = window->ClientRect(list->GetClient())) width = area->right - area->left;
    }
    // Without a font list the row is 12 high.
    const int32_t height = gFontList != nullptr ? gFontList->FontHeight(list->GetFont()) : 12;
    row->SetWH(width, height);
    row->Setup(id, list);
    if (lan) {
      row->UpdateLan(data);
    } else {
      row->UpdateHistory(data);
    }
  } catch (const std::bad_alloc&) {
    MonoPrint("MakeServerItem - _com_error 0x%X\n", kOutOfMemory);
    delete row;
    return nullptr;
  }
  C_TreeList::Item* item = list->CreateItem(-1, C_TYPE_ITEM, row);
  if (item == nullptr) {
    // No item carries the row yet, so it is deleted directly.
    delete row;
    return nullptr;
  }
  row->SetTreeItem(item);
  if (list->AddItem(list->GetRoot(), item) == 0) {
    // The item now carries the row, so both go through the list. Deleting the row here as well
    // would free it twice.
    list->DeleteItem(item);
    return nullptr;
  }
  return row;
}

const char* AnnouncedTypeText(int type) {
  // Only the low byte selects the text: 0x0102 counts as 2. Null tells AddLANServer to drop the
  // announcement.
  switch (type & 0xff) {
    case 1: return "Dogfight";
    case 2: return "Tactical Engagement";
    case 3: return "Campaign";
    case 4: return "Lobby";
    default: return nullptr;
  }
}

}  // namespace

void SetServerList(C_TreeList* list, C_CallbackFunction activate) {
  gServerList = list;
  gServerItemActivate = activate;
  if (list == nullptr) return;
  list->SetDeleteCallback(ServerRowDeleted);
  // Sort type 3 is set together with a sort callback everywhere in this code; the sort buttons set
  // the same pair.
  list->SetSortType(3);
  list->SetSortCallback(ByColumn3);
}

void SetHistoryList(C_TreeList* list) {
  gHistoryList = list;
  // No sort is chosen here: HistoryListSortCB sets the first one when a sort button is released.
  if (list != nullptr) list->SetDeleteCallback(HistoryRowDeleted);
}

// Deletes no rows and leaves the row ID counters running. Until SetServerList is called again,
// announcements and expiry do nothing.
void ForgetServerLists() {
  gServerList = gHistoryList = nullptr;
  gSelectedServerItem = gSelectedHistoryItem = nullptr;
}

C_ServerItem* MakeServerItem(C_TreeList* list, const ServerItemData& data, C_CallbackFunction doubleClick) {
  if (list == nullptr) return nullptr;
  const uint32_t now = platform::GetTickCount();
  for (C_TreeList::Item* item = list->GetRoot(); item != nullptr; item = item->next) {
    C_ServerItem* row = RowOf(item);
    // Address, name and theater together identify a server. One that switches theater therefore
    // gets a second row, and the old row goes once it has been silent long enough.
    if (row == nullptr || row->Address() != data.address || !platform::fs::EqualsIgnoreCase(row->Name(), data.name) ||
        !platform::fs::EqualsIgnoreCase(row->Theater(), data.theater)) {
      continue;
    }
    // Renewed on each match, even when nothing else changed; otherwise a steady server would
    // expire while still announcing itself.
    row->SetLastSeen(now);
    const ServerItemData shown = row->LanData();
    // The row is rewritten and redrawn just when a shown value differs, so repeated identical
    // announcements cost no redraw.
    if (!platform::fs::EqualsIgnoreCase(shown.gameType, data.gameType) || shown.players != data.players ||
        shown.maxPlayers != data.maxPlayers || row->PasswordProtected() != (data.passwordProtected != 0)) {
      row->UpdateLan(data);
      row->Refresh();
    }
    return row;
  }
  C_ServerItem* row = NewRow(list, gNextServerRowID, true, data);
  if (row == nullptr) return nullptr;
  row->SetCallback(ServerItemCB);
  row->SetDoubleClickCallback(doubleClick);
  // The ID is used up after success, so a failed row leaves no gap in the numbering.
  ++gNextServerRowID;
  return row;
}

C_ServerItem* MakeHistoryItem(C_TreeList* list, const ServerItemData& data, C_CallbackFunction doubleClick,
                              C_CallbackFunction rightDoubleClick) {
  if (list == nullptr) return nullptr;
  for (C_TreeList::Item* item = list->GetRoot(); item != nullptr; item = item->next) {
    C_ServerItem* row = RowOf(item);
    // The address text alone, ignoring case, identifies a history entry, so connecting again to
    // the same address under another name updates the row instead of adding one.
    if (row == nullptr || !platform::fs::EqualsIgnoreCase(row->AddressText(), data.addressText)) continue;
    // These comparisons are exact, unlike the one above: a name that differs just in case still
    // updates the row.
    if (row->Name() != data.name || row->Password() != data.password || row->Theater() != data.theater) {
      row->UpdateHistory(data);
      row->Refresh();
    }
    return row;
  }
  C_ServerItem* row = NewRow(list, gNextHistoryRowID, false, data);
  if (row == nullptr) return nullptr;
  row->SetCallback(HistoryItemCB);
  row->SetDoubleClickCallback(doubleClick);
  row->SetRightDoubleClickCallback(rightDoubleClick);
  ++gNextHistoryRowID;
  return row;
}

void AddLANServer(const char* name, const char* theater, int announcedType, int players, int maximum, uint32_t address,
                  bool passwordProtected) {
  if (gServerList == nullptr) return;
  const char* type = AnnouncedTypeText(announcedType);
  if (type == nullptr) return;
  ServerItemData data;
  data.name = name != nullptr ? name : "";
  data.theater = theater != nullptr ? theater : "";
  data.gameType = type;
  data.players = static_cast<uint16_t>(players);
  data.maxPlayers = static_cast<uint16_t>(maximum);
  data.address = address;
  data.passwordProtected = passwordProtected ? 1 : 0;
  MakeServerItem(gServerList, data, gServerItemActivate);
  // Runs for a known server too, because an update may have changed the value the list is sorted
  // by.
  Resort(gServerList);
}

void AddLANServer(const LobbyServerEntry& entry) {
  AddLANServer(entry.name.c_str(), entry.theater.c_str(), entry.gameType, entry.players, entry.maxPlayers,
               entry.address, entry.hasPassword);
}

void ExpireServerItems(uint32_t now) {
  if (gServerList == nullptr) return;
  // Expired items are collected first and deleted afterwards, since deleting during the walk would
  // free the item whose next pointer is still needed.
  std::vector<C_TreeList::Item*> silent;
  for (C_TreeList::Item* item = gServerList->GetRoot(); item != nullptr; item = item->next) {
    // The limit itself still counts as alive: a row last seen at tick 1000 stays at 13000 and goes
    // at 13001.
    if (const C_ServerItem* row = RowOf(item); row != nullptr && row->LastSeen() + kServerSilenceMs < now) {
      silent.push_back(item);
    }
  }
  // With nothing expired, the list is neither sorted nor redrawn.
  if (silent.empty()) return;
  for (C_TreeList::Item* item : silent) {
    // The address and name are read before DeleteItem, which frees the row. The top byte is
    // printed as the first number of the dotted form.
    const uint32_t a = RowOf(item)->Address();
    LogPrint(LogCat::gui, LogLevel::notice, "LAN server %s at %u.%u.%u.%u silent for 12 s: removed", RowOf(item)->Name().c_str(),
             a >> 24, (a >> 16) & 0xffu, (a >> 8) & 0xffu, a & 0xffu);
    gServerList->DeleteItem(item);
  }
  Resort(gServerList);
}

// Has the shape of a control callback but ignores its arguments. It reads the same tick clock that
// stamps the rows, which the comparison in ExpireServerItems depends on.
void ExpireServerItemsAction(int32_t, int16_t, C_Base*) { ExpireServerItems(platform::GetTickCount()); }

void ClearServerList() {
  DeleteAll(gServerList);
  gSelectedServerItem = nullptr;
  // Numbering can restart because the list was just emptied; restarting with rows still present
  // would give two rows the same ID.
  gNextServerRowID = kFirstServerRowID;
}

void ClearHistoryList() {
  DeleteAll(gHistoryList);
  gSelectedHistoryItem = nullptr;
  gNextHistoryRowID = kFirstHistoryRowID;
}

void ServerItemCB(int32_t id, int16_t event, C_Base* control) {
  auto* row = dynamic_cast<C_ServerItem*>(control);
  if (row == nullptr) return;
  if (event == C_TYPE_LMOUSEDOWN) {
    SelectRow(gSelectedServerItem, row);
  } else if (event == C_TYPE_LMOUSEDBLCLK) {
    // The selection can be empty by now, for instance if the row pressed was removed. The clicked
    // row is then selected first, so the next line has a row to ask for its callback.
    if (gSelectedServerItem == nullptr) SelectRow(gSelectedServerItem, row);
    if (C_CallbackFunction f = gSelectedServerItem->DoubleClickCallback()) f(id, event, gSelectedServerItem);
  }
}

void HistoryItemCB(int32_t id, int16_t event, C_Base* control) {
  auto* row = dynamic_cast<C_ServerItem*>(control);
  if (row == nullptr) return;
  if (event == C_TYPE_LMOUSEDOWN) {
    SelectRow(gSelectedHistoryItem, row);
    if (C_Window* window = row->GetParent()) {
      // Selecting a row makes the delete button both visible and usable, as there is now a row for
      // it to act on; the window is then redrawn to show it.
      if (C_Base* button = window->FindControl(kDeleteHistoryButton)) {
        button->SetFlagBitOn(C_BIT_ENABLED);
        button->SetFlagBitOff(C_BIT_INVISIBLE);
      }
      window->RefreshWindow();
    }
  } else if (event == C_TYPE_LMOUSEDBLCLK && gSelectedHistoryItem != nullptr) {
    if (C_CallbackFunction f = gSelectedHistoryItem->DoubleClickCallback()) f(id, event, gSelectedHistoryItem);
  } else if (event == C_TYPE_RMOUSEDBLCLK && gSelectedHistoryItem != nullptr) {
    if (C_CallbackFunction f = gSelectedHistoryItem->RightDoubleClickCallback()) f(id, event, gSelectedHistoryItem);
  }
}

void ServerListSortCB(int32_t id, int16_t event, C_Base*) {
  if (event != C_TYPE_LMOUSEUP || gServerList == nullptr) return;
  switch (id) {
    case 60227: gServerList->SetSortCallback(ByColumn0); break;
    case 60228: gServerList->SetSortCallback(ByColumn1); break;
    // ByPlayers has two overloads; the callback type picks the one with two arguments, which
    // places a row before others with the same count.
    case 60229: gServerList->SetSortCallback(ByPlayers); break;
    case 60230: gServerList->SetSortCallback(ByColumn3); break;
    // An unknown button returns before the sort type is touched, leaving the present order alone.
    default: return;
  }
  gServerList->SetSortType(3);
  Resort(gServerList);
}

void HistoryListSortCB(int32_t id, int16_t event, C_Base*) {
  if (event != C_TYPE_LMOUSEUP || gHistoryList == nullptr) return;
  switch (id) {
    case 60216: gHistoryList->SetSortCallback(ByColumn0); break;
    case 60218: gHistoryList->SetSortCallback(ByColumn1); break;
    // The variants that keep ties are used for this column and the next, where equal values are
    // the usual case.
    case 60219: gHistoryList->SetSortCallback(ByPlayersKeepingTies); break;
    case 60231: gHistoryList->SetSortCallback(ByColumn3KeepingTies); break;
    default: return;
  }
  gHistoryList->SetSortType(3);
  Resort(gHistoryList);
}
