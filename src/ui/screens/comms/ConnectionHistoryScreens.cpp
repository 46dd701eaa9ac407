/*
 * Keeps three things in step: the host entries in gConnectionHistory, their file on disk and the
 * rows of gHistoryList. Handlers change the entries in memory, then WriteAndRebuild saves the file
 * and refills the list from memory. ReadConnectionHistory has to run first, since the handlers
 * leave the history alone while the pointer is null. Editing, saving and deleting act on
 * gSelectedHistoryItem, and deletion goes through a question whose OK does the removal. Address
 * text, not the numeric address, decides whether two entries are the same host.
 */
#include "ui/screens/comms/ConnectionHistoryScreens.h"

#include <string>

#include "ui/controls/C_EditBox.h"
#include "ui/controls/C_TreeList.h"
#include "ui/resources/ToolkitSymbols.h"
#include "ui/screens/comms/CommsScreens.h"
#include "ui/screens/core/ScreenControls.h"
#include "ui/screens/core/WindowGroups.h"
#include "ui/screens/data/ConnectionHistory.h"
#include "ui/screens/data/ServerList.h"
#include "ui/screens/shared/MessageWindows.h"
#include "ui/toolkit/C_Handler.h"
#include "ui/toolkit/C_Window.h"
#include "vortlib/connection/CommsConnection.h"
#include "vortlib/connection/UIComms.h"

namespace {

constexpr int32_t kAddWindow = 19610, kEditWindow = 60235;
constexpr int32_t kEditAddress = 60236, kEditDescription = 60237, kPasswordBox = 140001;
constexpr int32_t kDeleteButton = 60233;
constexpr int32_t kWarningTitle = 242, kDisconnectTitle = 243;
constexpr int32_t kUnresolved = 619, kDuplicate = 620, kDeleteQuestion = 621;

using screens::Released;

C_Window* FindWindow(int32_t id) { return gMainHandler != nullptr ? gMainHandler->FindWindow(id) : nullptr; }

// Gives null for a null window, a missing control or one of another type, so BoxText and
// SetBoxText need no checks of their own.
C_EditBox* Box(C_Window* window, int32_t id) {
  return window != nullptr ? dynamic_cast<C_EditBox*>(window->FindControl(id)) : nullptr;
}

// A missing box reads the same as an empty one.
std::string BoxText(C_Window* window, int32_t id) {
  const C_EditBox* box = Box(window, id);
  return box != nullptr && box->GetText() != nullptr ? box->GetText() : "";
}

void SetBoxText(C_Window* window, int32_t id, const std::string& text) {
  if (C_EditBox* box = Box(window, id)) box->SetText(text.c_str());
}

// Passes a made-up mouse release to the shared close handler, whatever event the caller got.
void Close(C_Base* control) {
  if (control != nullptr) CloseParentWindowCB(control->GetID(), C_TYPE_LMOUSEUP, control);
}

// The list is refilled from memory, not from the file just written, so it is right even if the
// write fails.
void WriteAndRebuild() {
  if (gConnectionHistory != nullptr) gConnectionHistory->Write(ConnectionHistoryPath());
  RebuildHistoryList();
}

// Reorders the rows before the size is recalculated, and repaints last.
void Recalc() {
  if (gHistoryList == nullptr) return;
  gHistoryList->ReorderBranch(gHistoryList->GetRoot());
  gHistoryList->RecalcSize();
  if (gHistoryList->GetParent() != nullptr) gHistoryList->GetParent()->RefreshClient(gHistoryList->GetClient());
}

}  // namespace

// A second call returns early, so changes held in memory aren't replaced by the file's contents.
void ReadConnectionHistory() {
  if (gConnectionHistory != nullptr) return;
  gConnectionHistory = new ConnectionHistory();
  gConnectionHistory->Read(ConnectionHistoryPath());
}

// Resetting the pointer makes the other functions skip their work and lets ReadConnectionHistory
// load again.
void WriteConnectionHistory() {
  if (gConnectionHistory == nullptr) return;
  gConnectionHistory->Write(ConnectionHistoryPath());
  delete gConnectionHistory;
  gConnectionHistory = nullptr;
}

void RebuildHistoryList() {
  C_Window* window = FindWindow(kConnectionWindow);
  if (gHistoryList == nullptr || window == nullptr) return;
  // Taken before the old rows go and held until return, so clearing and refilling happen under one
  // lock.
  C_WindowLock lock(window);
  ClearHistoryList();
  if (gConnectionHistory != nullptr) {
    // Each entry owns the next one, so the loop must not remove entries while it walks the chain.
    for (const ConnectionHistory::Entry* e = gConnectionHistory->First(); e != nullptr; e = e->next.get()) {
      MakeHistoryItem(gHistoryList, ConnectionHistory::ItemData(*e), HistoryItemActivateCB, EditHistoryEntryCB);
    }
  }
  Recalc();
  window->ScanClientAreas();
}

// Adds a single row without clearing the list; an ID that isn't in the history does nothing.
void AddHistoryItem(uint32_t id) {
  if (gConnectionHistory == nullptr) return;
  if (const ConnectionHistory::Entry* e = gConnectionHistory->Find(id)) {
    MakeHistoryItem(gHistoryList, ConnectionHistory::ItemData(*e), HistoryItemActivateCB, EditHistoryEntryCB);
    Recalc();
  }
}

void AddConnectedHost(const char* description, const char* theater, const char* addressText, uint32_t address) {
  if (gConnectionHistory == nullptr) return;
  // The address text held by the comms screen comes first; the caller's text is used when that is
  // empty.
  const std::string typed = gCommsScreen.addressText[0] != '\0' ? gCommsScreen.addressText
                                                                 : (addressText != nullptr ? addressText : "");
  // An ID of 0 means not found. A known host is just marked as connected: the name, theater and
  // password passed in are not copied into its entry.
  if (const uint32_t id = gConnectionHistory->FindByAddressText(typed); id != 0) {
    gConnectionHistory->MarkConnected(id);
  } else {
    ServerItemData data;
    data.name = description != nullptr ? description : "";
    data.theater = theater != nullptr ? theater : "";
    data.password = gCommsMgr != nullptr ? gCommsMgr->Password() : "";
    data.addressText = typed;
    data.address = address;
    gConnectionHistory->Add(data);
  }
  WriteAndRebuild();
}

// Activating a row counts as pressing button 60212. The row itself stands in if the button can't
// be found.
void HistoryItemActivateCB(int32_t, int16_t, C_Base* control) {
  C_Window* window = control != nullptr ? control->GetParent() : nullptr;
  C_Base* connect = window != nullptr ? window->FindControl(60212) : nullptr;
  ConnectInternetCB(60212, C_TYPE_LMOUSEUP, connect != nullptr ? connect : control);
}

void EditHistoryEntryCB(int32_t, int16_t, C_Base*) {
  C_Window* window = FindWindow(kEditWindow);
  if (window == nullptr || gSelectedHistoryItem == nullptr) return;
  SetBoxText(window, kEditAddress, gSelectedHistoryItem->AddressText());
  SetBoxText(window, kEditDescription, gSelectedHistoryItem->Name());
  SetBoxText(window, kPasswordBox, gSelectedHistoryItem->Password());
  gMainHandler->ShowWindow(window);
  gMainHandler->WindowToFront(window);
}

void SaveHistoryEntryCB(int32_t, int16_t event, C_Base* control) {
  if (!Released(event) || gSelectedHistoryItem == nullptr || gConnectionHistory == nullptr) return;
  C_Window* window = control != nullptr ? control->GetParent() : FindWindow(kEditWindow);
  // Starts from a copy of the selected entry, so fields without a box, such as the ID and the
  // theater, keep their values.
  ServerItemData data = gSelectedHistoryItem->HistoryData();
  // Looked up before the typed address replaces the old one; the duplicate check below needs it.
  const uint32_t oldId = gConnectionHistory->FindByAddressText(data.addressText);
  data.addressText = BoxText(window, kEditAddress);
  const uint32_t address = ResolveHostAddress(data.addressText.c_str());
  // An address that can't be resolved closes the edit window and leaves the entry unchanged.
  if (address == 0) {
    Close(control);
    UIMessageWindowById(kWarningTitle, kUnresolved, nullptr, CloseWindowGroupCB);
    return;
  }
  const uint32_t sameText = gConnectionHistory->FindByAddressText(data.addressText);
  // An entry may keep its own address: ID 3 finding 3 passes. Typing the address of entry 5 finds
  // 5, which is refused with the edit window left open.
  if (sameText != 0 && sameText != oldId) {
    UIMessageWindowById(kWarningTitle, kDuplicate, nullptr, CloseWindowGroupCB);
    return;
  }
  data.name = BoxText(window, kEditDescription);
  data.password = BoxText(window, kPasswordBox);
  data.address = address;
  gSelectedHistoryItem->UpdateHistory(data);
  gConnectionHistory->Update(data, data.id);
  WriteAndRebuild();
  Close(control);
  if (C_Window* connection = FindWindow(kConnectionWindow)) connection->RefreshWindow();
}

void AddHistoryEntryCB(int32_t, int16_t event, C_Base* control) {
  if (!Released(event)) return;
  C_Window* window = control != nullptr ? control->GetParent() : FindWindow(kAddWindow);
  // In the add window control 140001 supplies the entry's name; in the edit window the same ID
  // holds the password.
  const std::string description = BoxText(window, kPasswordBox);
  if (!description.empty() && gConnectionHistory != nullptr) {
    ServerItemData data;
    data.name = description;
    data.theater = gConnection.host.theater;
    data.password = gCommsMgr != nullptr ? gCommsMgr->Password() : "";
    data.addressText = gCommsScreen.addressText;
    data.address = gCommsScreen.resolvedAddress;
    // An address already in the history has its entry overwritten, so adding a host twice doesn't
    // make two rows. An empty name stores nothing and just closes the window.
    if (const uint32_t id = gConnectionHistory->FindByAddressText(data.addressText); id != 0) {
      gConnectionHistory->Update(data, id);
    } else {
      gConnectionHistory->Add(data);
    }
    WriteAndRebuild();
  }
  Close(control);
}

// Asks first; ConfirmDeleteHistoryEntryCB does the removal.
void DeleteHistoryEntryCB(int32_t, int16_t event, C_Base*) {
  if (!Released(event) || gSelectedHistoryItem == nullptr) return;
  UIMessageWindowById(kDisconnectTitle, kDeleteQuestion, ConfirmDeleteHistoryEntryCB, CloseWindowGroupCB);
}

void ConfirmDeleteHistoryEntryCB(int32_t, int16_t event, C_Base* control) {
  if (!Released(event)) return;
  if (gSelectedHistoryItem != nullptr && gConnectionHistory != nullptr) {
    gConnectionHistory->Remove(gSelectedHistoryItem->HistoryId());
    WriteAndRebuild();
  }
  Close(control);
  if (C_Window* connection = FindWindow(kConnectionWindow)) {
    if (C_Base* button = connection->FindControl(kDeleteButton)) {
      // Hidden and disabled after the question is confirmed, even if no entry was selected.
      button->SetFlagBitOn(C_BIT_INVISIBLE);
      button->SetFlagBitOff(C_BIT_ENABLED);
    }
    connection->RefreshWindow();
  }
}
