// The theater selection window 300101: the installed theaters in tree list 506, the picked one's
// description (300104) and picture (300103, image 300105), and the apply button 300106 that
// switches the program to it and restarts the menus.
#include "ui/screens/TheaterWindow.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>

#include "app/GlobalSettings.h"
#include "app/log/LogFile.h"
#include "campaign/TheaterCatalog.h"
#include "platform/desktop/GameWindow.h"
#include "platform/files/FileSystem.h"
#include "ui/controls/C_Text.h"
#include "ui/controls/C_TreeList.h"
#include "ui/resources/C_ImageList.h"
#include "ui/resources/ToolkitSymbols.h"
#include "ui/screens/MainScreen.h"
#include "ui/screens/MenuStartup.h"
#include "ui/screens/Screens.h"
#include "ui/screens/core/WindowGroups.h"
#include "ui/screens/music/MusicPlayer.h"
#include "ui/screens/shared/MessageWindows.h"
#include "ui/toolkit/C_Button.h"
#include "ui/toolkit/C_Handler.h"
#include "ui/toolkit/C_Window.h"
#include "vortlib/connection/UIComms.h"

namespace {

constexpr int32_t kTheaterWindow = 300101, kTheaterList = 506, kDescription = 300104, kPicture = 300103;
constexpr int32_t kPictureImage = 300105, kApplyButton = 300106;
// HookupTheaterWindow gives each of these the same close routine.
constexpr int32_t kCloseControls[] = {300102, 502, 80001, 80004};
constexpr int32_t kRefusedTitle = 242, kRefusedText = 606;
// The tree list's sort mode that orders items by its sort routine.
constexpr int16_t kSortByCallback = 3;
constexpr uint32_t kLabelNormal = 0xCCCCCC, kLabelPicked = 0x00FF00, kLabelDisabled = 0x808080;
// The game window's messages that close the menus (reloading the theater's voice data) and start them.
constexpr uint32_t kCloseMenusMessage = 1028, kStartMenusMessage = 1027;

// Looked up afresh on each use. A result other than null also proves that gMainHandler is set, and
// the callers rely on that when they use the handler without testing it.
C_Window* TheaterWindow() { return gMainHandler != nullptr ? gMainHandler->FindWindow(kTheaterWindow) : nullptr; }

bool CommsOnline() { return gCommsMgr != nullptr && gCommsMgr->Online(); }

// The group is cleared before ShowMainScreenWhenLeft runs, so that from there on no window group
// counts as open.
void HideTheaterWindow(C_Window& window) {
  gMainHandler->HideWindow(&window);
  gCurrentWindowGroup = 0;
  ShowMainScreenWhenLeft();
}

// The theater the menus run in now (the configured one, nothing applied).
const TheaterDef* CurrentTheater() { return gTheaterCatalog.ApplyStartTheater(); }

// Falls back to an empty string, never null, because CompareItemLabels builds a string_view from
// the result.
const char* ButtonLabel(const C_TreeList::Item* item) {
  const auto* button = item != nullptr ? dynamic_cast<const C_Button*>(item->control) : nullptr;
  const char* label = button != nullptr ? button->GetText(C_STATE_0) : nullptr;
  return label != nullptr ? label : "";
}

}  // namespace

// Items in the order of their labels, ignoring case.
int CompareItemLabels(C_TreeList::Item* chainItem, C_TreeList::Item* newItem) {
  // The new item is the left side here although it is the second parameter. The result is 1 only
  // when the new label sorts strictly before the chain item's: a new "alpha" against "Bravo" gives
  // 1, while "bravo" against "Bravo" gives 0.
  const std::string_view a = ButtonLabel(newItem), b = ButtonLabel(chainItem);
  // std::tolower is undefined for negative values other than EOF, so a plain char has to pass
  // through unsigned char first.
  const auto lower = [](char c) { return std::tolower(static_cast<unsigned char>(c)); };
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                      [&](char x, char y) { return lower(x) < lower(y); })
             ? 1
             : 0;
}

void CloseTheaterWindowCB(int32_t, int16_t event, C_Base*) {
  if (event != C_TYPE_LMOUSEUP) return;
  if (C_Window* window = TheaterWindow()) HideTheaterWindow(*window);
}

void ShowTheaterInfo(const TheaterDef* theater) {
  C_Window* window = TheaterWindow();
  if (window == nullptr) return;
  if (auto* text = dynamic_cast<C_Text*>(window->FindControl(kDescription))) {
    text->SetText(theater != nullptr ? theater->desc.c_str() : "");
  }
  if (auto* picture = dynamic_cast<C_Button*>(window->FindControl(kPicture))) {
    // The button lets go of the image before the list removes it, so it is not left showing a
    // removed one.
    picture->SetImage(C_STATE_0, nullptr);
    if (gImageList != nullptr) {
      gImageList->RemoveImage(kPictureImage);
      // Each theater's picture is loaded under the same image ID, which is why the former one is
      // removed first. Without a bitmap, or when loading fails, the button stays without a
      // picture, but the theater can still be picked and applied.
      if (theater != nullptr && !theater->bitmap.empty() &&
          gImageList->LoadFile(kPictureImage, theater->bitmap.c_str(), 0, 0) != nullptr) {
        picture->SetImage(C_STATE_0, gImageList->GetImage(kPictureImage));
      }
    }
    // This pointer is the only record of the pick, and ApplyTheaterCB reads it back. The button
    // does not own the theater, and null means that nothing is picked.
    picture->SetUserPtr(0, const_cast<TheaterDef*>(theater));
  }
  window->RefreshWindow();
}

void FillTheaterList(C_TreeList& list) {
  // IDs go on from the list's user number 0, or from 1 when it is unset. The next free ID is
  // stored back after the loop, so a further fill without a reset does not reuse IDs.
  int32_t id = list.GetUserNumber(0) != 0 ? list.GetUserNumber(0) : 1;
  const TheaterDef* current = CurrentTheater();
  for (int index = 0; index < gTheaterCatalog.Count(); ++index) {
    const TheaterDef* theater = gTheaterCatalog.GetTheater(index);
    auto* button = new C_Button();
    button->Setup(id, C_TYPE_CUSTOM, 0, 0);
    button->SetFont(list.GetFont());
    const struct {
      int16_t state;
      uint32_t colour;
    } faces[] = {{C_STATE_0, kLabelNormal}, {C_STATE_1, kLabelPicked}, {C_STATE_DISABLED, kLabelDisabled}};
    for (const auto& face : faces) {
      button->SetText(face.state, theater->name.c_str());
      button->SetFgColor(face.state, face.colour);
    }
    // The catalogue index leads from an item back to its theater; the item ID cannot. If the entry
    // at index 1 is refused in a fresh list, index 2 gets ID 2 and not 3.
    button->SetUserNumber(0, index);
    C_TreeList::Item* item = list.CreateItem(id, C_TYPE_ITEM, button);
    if (item == nullptr || list.AddItem(list.GetRoot(), item) == 0) {
      LogPrint(LogCat::gui, LogLevel::warn, "theater window: the theater %s gets no list entry", theater->name.c_str());
      if (item == nullptr) delete button;
      continue;
    }
    ++id;
    // Matched by name, ignoring case. Showing the info here also records the running theater as
    // the pick, so applying without another choice changes nothing.
    if (current != nullptr && platform::fs::EqualsIgnoreCase(current->name, theater->name)) {
      button->SetState(C_STATE_1);
      ShowTheaterInfo(theater);
    }
  }
  list.SetUserNumber(0, id);
}

void SetupTheaterList() {
  C_Window* window = TheaterWindow();
  auto* list = window != nullptr ? dynamic_cast<C_TreeList*>(window->FindControl(kTheaterList)) : nullptr;
  if (list == nullptr) return;
  // The old items go before the ID counter returns to 1, otherwise old and new items could share
  // IDs. The sort routine is set before the fill so that it is in place when items are added.
  list->DeleteBranch(list->GetRoot());
  list->SetUserNumber(0, 1);
  list->SetSortType(kSortByCallback);
  list->SetSortCallback(CompareItemLabels);
  list->SetCallback(SelectTheaterCB);
  FillTheaterList(*list);
  list->RecalcSize();
  if (list->GetParent() != nullptr) list->GetParent()->RefreshClient(list->GetClient());
}

void SelectTheaterCB(int32_t, int16_t event, C_Base* control) {
  if (event != C_TYPE_LMOUSEUP) return;
  // The check comes before any change, so a refused click leaves the marked item and the shown
  // theater as they were.
  if (CommsOnline()) {
    UIMessageWindowById(kRefusedTitle, kRefusedText, CloseWindowGroupCB, nullptr);
    return;
  }
  if (auto* list = dynamic_cast<C_TreeList*>(control)) PickTheaterItem(*list, list->GetLastItem());
}

void PickTheaterItem(C_TreeList& list, C_TreeList::Item* item) {
  if (item == nullptr || item->control == nullptr) return;
  // All items are cleared first, which keeps at most one marked as picked.
  list.SetAllControlStates(C_STATE_0, list.GetRoot());
  item->control->SetState(C_STATE_1);
  list.Refresh();
  ShowTheaterInfo(gTheaterCatalog.GetTheater(item->control->GetUserNumber(0)));
}

void ApplyTheaterCB(int32_t, int16_t event, C_Base*) {
  if (event != C_TYPE_LMOUSEUP) return;
  if (CommsOnline()) {
    UIMessageWindowById(kRefusedTitle, kRefusedText, CloseWindowGroupCB, nullptr);
    return;
  }
  C_Window* window = TheaterWindow();
  if (window == nullptr) return;
  // The window closes before the pick is examined, so the button also closes it when nothing is
  // picked or the pick is the running theater.
  HideTheaterWindow(*window);
  C_Base* picture = window->FindControl(kPicture);
  const auto* picked = picture != nullptr ? static_cast<const TheaterDef*>(picture->GetUserPtr(0)) : nullptr;
  const TheaterDef* current = CurrentTheater();
  if (picked == nullptr || (current != nullptr && platform::fs::EqualsIgnoreCase(current->name, picked->name))) return;
  if (gMusicPlayer != nullptr) gMusicPlayer->PauseMusic();
  // A failure is only logged: the messages below are posted either way, and the menus restart.
  if (!gTheaterCatalog.ApplyTheater(*picked)) {
    LogPrint(LogCat::gui, LogLevel::warn, "theater window: the theater %s could not be applied", picked->name.c_str());
  }
  // Posting lets this callback return before the menus close around the window that called it. The
  // close message has to be queued ahead of the start message.
  platform::PostMessage(gMainHandler->GetAppWindow(), kCloseMenusMessage, 0, 0);
  platform::PostMessage(gMainHandler->GetAppWindow(), kStartMenusMessage, 1, 0);
}

void HookupTheaterWindow(C_Window& window) {
  for (const int32_t id : kCloseControls) {
    if (C_Base* control = window.FindControl(id)) control->SetCallback(CloseTheaterWindowCB);
  }
  if (C_Base* apply = window.FindControl(kApplyButton)) apply->SetCallback(ApplyTheaterCB);
}

void TheaterCB(int32_t, int16_t event, C_Base* control) {
  if (event != C_TYPE_LMOUSEUP) return;
  C_Window* window = TheaterWindow();
  if (window == nullptr) return;
  ResetGameWindows();
  LeaveCurrentGame();
  const int32_t pressedGroup = control != nullptr ? control->GetGroup() : 0;
  // The group of the pressed control stays visible; only a different open group is hidden.
  if (gCurrentWindowGroup != 0 && gCurrentWindowGroup != pressedGroup) gMainHandler->HideGroup(gCurrentWindowGroup);
  gCurrentWindowGroup = 0;
  HookupTheaterWindow(*window);
  // Clears the text, picture and recorded pick of the last visit. It must come before
  // SetupTheaterList, which records the running theater as the pick and would otherwise have it
  // wiped.
  ShowTheaterInfo(nullptr);
  SetupTheaterList();
  window->RefreshWindow();
  gMainHandler->ShowWindow(window);
  gMainHandler->WindowToFront(window);
}
