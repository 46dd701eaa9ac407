/*
 * Runs one shared file window for saving, loading, tactical files and pictures. Each public opener
 * hands its buttons and callbacks to a single routine that rewires the window, empties the list,
 * refills it from a wildcard pattern and brings the window to the front. A click on an item then
 * copies its label to the name box, and a double-click fires whichever action button is visible.
 * The pop-up menu's delete callbacks rebuild a file name from the item's label and drop the item
 * once the file is gone. The next free item id travels in the list's user number 0, so names and
 * files can be added in turn.
 */
#include "ui/screens/logbook/FileWindows.h"

#include <cctype>
#include <cerrno>
#include <cstring>
#include <string>

#include "app/GlobalSettings.h"
#include "app/log/LogFile.h"
#include "platform/files/FileSystem.h"
#include "ui/controls/C_EditBox.h"
#include "ui/controls/C_Text.h"
#include "ui/parser/C_Parser.h"
#include "ui/resources/C_ImageList.h"
#include "ui/resources/C_ResEntry.h"
#include "ui/resources/C_ResFile.h"
#include "ui/resources/ToolkitSymbols.h"
#include "ui/screens/core/ScreenControls.h"
#include "ui/screens/logbook/LogbookScreen.h"
#include "ui/toolkit/C_Button.h"
#include "ui/toolkit/C_Handler.h"
#include "ui/toolkit/C_PopupManager.h"
#include "ui/toolkit/C_PopupMenu.h"
#include "ui/toolkit/C_Window.h"

// A row with an empty first character ends the names, so the zeroed table reads as an empty list
// until CollectImageNames fills it.
char PictureNameTable[kPictureNameCount][kPictureNameSize] = {};

// The null at the end is what stops the loops in Excluded and IsProtectedFile. The names carry no
// extension, as they are compared with labels whose extension is cut or with an extension added
// separately.
const char* const ProtectedCampaignNames[] = {"Save0", "Save1", "Save2", "Instant", nullptr};

namespace {

constexpr int32_t kTitleText = 40303;
constexpr int32_t kNameBox = 501;
constexpr int32_t kCancelButtons[] = {502, 80001, 80004};
constexpr int32_t kSaveAction = 503, kLoadAction = 504, kBuiltInAction = 505;
constexpr int32_t kFileList = 506;
constexpr int16_t kSortByCallback = 3;
constexpr uint32_t kItemUp = 0xCCCCCC, kItemSelected = 0x00FF00, kItemDisabled = 0x808080;
const char* const kProtectedKeyFiles[] = {"keystrokes.key", "laptop.key"};

// Read when the tactical window opens, so it must be set before that; a later change does not
// reach a list already shown. Null falls back to FileListItemCB.
C_CallbackFunction gTacticalItemCB = nullptr;
// The folder of the files the last listing showed (the .lst delete works there).
std::string gListedFolder;

bool Visible(const C_Base* control) { return (control->GetFlags() & C_BIT_INVISIBLE) == 0; }

using screens::Show;

// "*" any run, "?" any one character, letters without regard to case.
bool WildcardMatch(const char* pattern, const char* name) {
  if (*pattern == '\0') return *name == '\0';
  // The star first tries to match nothing, then swallows one character and stays in place. "*.lst"
  // on "a.lst" fails at "a", swallows it, then matches ".lst" letter by letter. The test for the
  // end of the name stops the recursion there.
  if (*pattern == '*') return WildcardMatch(pattern + 1, name) || (*name != '\0' && WildcardMatch(pattern, name + 1));
  // Some pattern other than a star is still left here, so "?" does not match the end of a name.
  if (*name == '\0') return false;
  // The casts matter for accented letters: tolower is undefined for a negative char.
  if (*pattern != '?' && std::tolower(static_cast<unsigned char>(*pattern)) != std::tolower(static_cast<unsigned char>(*name))) {
    return false;
  }
  return WildcardMatch(pattern + 1, name + 1);
}

size_t LastSeparator(const std::string& path) { return path.find_last_of("\\/"); }

bool Excluded(const std::string& name, const char* const* excluded) {
  if (excluded == nullptr) return false;
  for (; *excluded != nullptr; ++excluded) {
    if (platform::fs::EqualsIgnoreCase(name, *excluded)) return true;
  }
  return false;
}

// Gives an empty string instead of null for a missing item, a control that is no button or a
// missing text, so callers can compare or copy the result unchecked.
const char* ItemLabel(const C_TreeList::Item* item) {
  auto* button = item != nullptr ? dynamic_cast<C_Button*>(item->control) : nullptr;
  const char* label = button != nullptr ? button->GetText(0) : nullptr;
  return label != nullptr ? label : "";
}

// The list item of a file or a built-in name.
C_Button* MakeItemButton(C_TreeList* list, int32_t id, const char* label, int32_t mark, int32_t menuID) {
  auto* button = new C_Button;
  button->Setup(id, C_TYPE_CUSTOM, 0, 0);
  button->SetFont(list->GetFont());
  // The same label goes into all three states, so reading state 0 gives the name even while the
  // item is selected.
  for (const int16_t state : {int16_t{0}, int16_t{1}, int16_t{C_STATE_DISABLED}}) button->SetText(state, label);
  button->SetFgColor(0, kItemUp);
  button->SetFgColor(1, kItemSelected);
  button->SetFgColor(C_STATE_DISABLED, kItemDisabled);
  button->SetCursorID(list->GetCursorID());
  button->SetDragCursorID(list->GetDragCursorID());
  // A nonzero mark tells PictureFileItemCB that the item is a built-in name and not a file.
  button->SetUserNumber(0, mark);
  if (menuID != 0) button->SetMenu(menuID);
  return button;
}

// Takes over the button: if the item cannot be created or added, both are destroyed here and the
// caller must not use the button again. Deleting a null item is harmless.
bool AddItemFor(C_TreeList* list, int32_t id, int32_t itemType, C_Button* button) {
  C_TreeList::Item* item = list->CreateItem(id, itemType, button);
  if (item == nullptr || list->AddItem(list->GetRoot(), item) == 0) {
    delete item;
    button->Cleanup();
    delete button;
    return false;
  }
  return true;
}

// Zero means nothing has been numbered yet, so ids start at 1. After three built-in names the
// stored value is 4, and the first file gets id 4.
int32_t FirstItemID(const C_TreeList* list) {
  const int32_t next = list->GetUserNumber(0);
  return next != 0 ? next : 1;
}

// The hit item of the list and its button.
C_Button* SelectHitItem(C_TreeList* list) {
  C_TreeList::Item* item = list->GetLastItem();
  auto* button = item != nullptr ? dynamic_cast<C_Button*>(item->control) : nullptr;
  if (button == nullptr) return nullptr;
  // Clearing the whole tree first keeps the selection to one item.
  list->SetAllControlStates(0, list->GetRoot());
  button->SetState(1);
  if (C_Window* window = list->GetParent()) {
    if (auto* name = dynamic_cast<C_EditBox*>(window->FindControl(kNameBox))) {
      name->SetText(button->GetText(0));
      name->Refresh();
    }
  }
  return button;
}

enum class Opener { save, load, tactical, picture };

// The openers fill this by position: three visibility flags, then three callbacks, both in the
// order save, load, built-in. A new field has to keep that order or every opener must change.
struct ActionButtons {
  bool saveShown, loadShown, builtInShown;
  C_CallbackFunction save, load, builtIn;
};

// Returns null without a handler or when the window is not loaded. Other missing controls are
// skipped, so a layout may leave some out.
C_Window* OpenFileWindow(Opener kind, int32_t titleID, const char* pattern, const char* const* excluded,
                         const ActionButtons& actions, C_CallbackFunction cancelCB, const char* presetName,
                         const char (*names)[kPictureNameSize]) {
  if (gMainHandler == nullptr) return nullptr;
  C_Window* window = gMainHandler->FindWindow(kFileWindowID);
  if (window == nullptr) return nullptr;
  if (auto* title = dynamic_cast<C_Text*>(window->FindControl(kTitleText))) title->SetTextID(titleID);
  const struct {
    int32_t id;
    bool shown;
    C_CallbackFunction callback;
  } buttons[] = {{kSaveAction, actions.saveShown, actions.save},
                 {kLoadAction, actions.loadShown, actions.load},
                 {kBuiltInAction, actions.builtInShown, actions.builtIn}};
  for (const auto& b : buttons) {
    if (C_Base* button = window->FindControl(b.id)) {
      // Hidden buttons get their callback too, because PictureFileItemCB later swaps the load and
      // built-in buttons by visibility alone.
      button->SetCallback(b.callback);
      Show(button, b.shown);
    }
  }
  for (const int32_t id : kCancelButtons) {
    if (C_Base* button = window->FindControl(id)) {
      button->SetCallback(cancelCB);
      Show(button, true);
    }
  }
  if (auto* name = dynamic_cast<C_EditBox*>(window->FindControl(kNameBox))) {
    if (kind == Opener::save) {
      name->SetText(presetName != nullptr ? presetName : "");
      // The name can be typed only when saving; in the other modes the box just shows the label of
      // the clicked item.
      name->SetFlagBitOn(C_BIT_ENABLED);
    } else {
      name->SetText("");
      name->SetFlagBitOff(C_BIT_ENABLED);
    }
    name->Refresh();
  }
  if (auto* list = dynamic_cast<C_TreeList*>(window->FindControl(kFileList))) {
    // The window is reused, so the former listing goes first and the numbering restarts at 1 with
    // it.
    list->DeleteBranch(list->GetRoot());
    list->SetUserNumber(0, 1);
    list->SetSortType(kSortByCallback);
    list->SetSortCallback(CompareFileItems);
    switch (kind) {
      case Opener::save:
      case Opener::load: list->SetCallback(FileListItemCB); break;
      case Opener::tactical: list->SetCallback(gTacticalItemCB != nullptr ? gTacticalItemCB : FileListItemCB); break;
      case Opener::picture: list->SetCallback(PictureFileItemCB); break;
    }
    // Built-in names go in before the files, which carry on from the id stored in the list.
    if (kind == Opener::picture && names != nullptr) AddNamesToList(list, names, C_TYPE_ITEM);
    AddFilesToList(list, pattern, excluded, C_TYPE_ITEM, true, kFileListMenuID);
    list->RecalcSize();
    if (C_Window* parent = list->GetParent()) parent->RefreshClient(list->GetClient());
  }
  gMainHandler->ShowWindow(window);
  gMainHandler->WindowToFront(window);
  return window;
}

// The list the open pop-up menu was opened for, and the item under it.
struct MenuTarget {
  C_TreeList* list = nullptr;
  C_TreeList::Item* item = nullptr;
};

// Both members stay null when no menu manager exists or the menu belongs to no list; the item
// alone is null when the list has no last item.
MenuTarget OpenMenuTarget() {
  MenuTarget target;
  if (gPopupMgr == nullptr) return target;
  C_Base* control = gPopupMgr->GetControl();
  target.list = dynamic_cast<C_TreeList*>(control);
  if (target.list == nullptr && control != nullptr && control->GetParent() != nullptr) {
    // Opened for an item's own button: its list is the window's file list.
    target.list = dynamic_cast<C_TreeList*>(control->GetParent()->FindControl(kFileList));
  }
  if (target.list != nullptr) target.item = target.list->GetLastItem();
  return target;
}

void DeleteListedFile(const std::string& folder, const char* extension) {
  const MenuTarget target = OpenMenuTarget();
  if (target.list != nullptr && target.item != nullptr) {
    // A copy, since the item may be deleted further down while the name is still in scope.
    const std::string label = ItemLabel(target.item);
    const std::string file = label + "." + extension;
    // The listing cut the extension, so it is put back here: folder "saves", label "Alpha" and
    // "cam" give "saves\Alpha.cam". An empty folder leaves the bare file name.
    const std::string path = folder.empty() ? file : folder + "\\" + file;
    if (IsProtectedKeyFile(label.c_str(), extension)) {
      LogPrint(LogCat::gui, LogLevel::notice, "file list: %s is protected and is not deleted", file.c_str());
    } else if (!platform::fs::RemoveFile(path)) {
      LogPrint(LogCat::gui, LogLevel::warn, "file list: %s could not be deleted (%s), so it stays listed",
               platform::fs::NativePath(path).c_str(), std::strerror(errno));
    } else {
      // The item goes only after the file was removed, so the list keeps showing what is still on
      // disk.
      target.list->DeleteItem(target.item);
      target.list->RecalcSize();
      if (C_Window* window = target.list->GetParent()) window->RefreshClient(target.list->GetClient());
    }
  }
  // Closed on every outcome, and only now, because the target was found through the menu's
  // control.
  if (gPopupMgr != nullptr) gPopupMgr->CloseMenu();
}

}  // namespace

std::vector<std::string> MatchingFiles(const std::string& pattern) {
  const size_t cut = LastSeparator(pattern);
  // Without a separator the current folder is searched. "saves\*.cam" splits into "saves" and
  // "*.cam".
  const std::string folder = cut == std::string::npos ? "." : pattern.substr(0, cut);
  const std::string wildcard = cut == std::string::npos ? pattern : pattern.substr(cut + 1);
  std::vector<std::string> names;
  // An empty folder here means the pattern began with its only separator, so the root is listed.
  for (const platform::fs::DirectoryEntry& entry : platform::fs::ListDirectory(folder.empty() ? "\\" : folder)) {
    if (!entry.isDirectory && WildcardMatch(wildcard.c_str(), entry.name.c_str())) names.push_back(entry.name);
  }
  return names;
}

// Gives an empty string, not ".", when the pattern has no folder; DeleteListedFile then uses the
// bare file name.
std::string PatternFolder(const std::string& pattern) {
  const size_t cut = LastSeparator(pattern);
  return cut == std::string::npos ? std::string() : pattern.substr(0, cut);
}

C_Window* OpenSaveFileWindow(int32_t titleID, const char* pattern, const char* const* excluded, C_CallbackFunction okCB,
                             C_CallbackFunction cancelCB, const char* presetName) {
  if (pattern == nullptr || okCB == nullptr) return nullptr;
  // The same callback sits behind all three actions, but only the save button is shown.
  return OpenFileWindow(Opener::save, titleID, pattern, excluded, {true, false, false, okCB, okCB, okCB}, cancelCB,
                        presetName, nullptr);
}

C_Window* OpenLoadFileWindow(int32_t titleID, const char* pattern, const char* const* excluded, C_CallbackFunction okCB,
                             C_CallbackFunction cancelCB) {
  if (pattern == nullptr || okCB == nullptr) return nullptr;
  return OpenFileWindow(Opener::load, titleID, pattern, excluded, {false, true, false, nullptr, okCB, okCB}, cancelCB,
                        nullptr, nullptr);
}

C_Window* OpenTacticalLoadWindow(int32_t titleID, const char* pattern, const char* const* excluded,
                                 C_CallbackFunction okCB, C_CallbackFunction cancelCB) {
  if (pattern == nullptr || okCB == nullptr) return nullptr;
  return OpenFileWindow(Opener::tactical, titleID, pattern, excluded, {false, true, false, nullptr, okCB, okCB},
                        cancelCB, nullptr, nullptr);
}

// Starts with the load button shown and the built-in one hidden; selecting an item decides between
// them. Null names simply leave the built-in entries out.
C_Window* OpenPictureFileWindow(int32_t titleID, const char* pattern, const char* const* excluded,
                                C_CallbackFunction fileOkCB, C_CallbackFunction cancelCB,
                                const char (*names)[kPictureNameSize], C_CallbackFunction builtInOkCB) {
  if (pattern == nullptr) return nullptr;
  return OpenFileWindow(Opener::picture, titleID, pattern, excluded,
                        {false, true, false, nullptr, fileOkCB, builtInOkCB}, cancelCB, nullptr, names);
}

void SetTacticalFileItemCallback(C_CallbackFunction callback) { gTacticalItemCB = callback; }

// The menu must already exist in the manager; otherwise nothing is set and the caller is not told.
void SetFileListMenuCallback(FileListMenuCallback callback) {
  if (gPopupMgr == nullptr) return;
  if (C_PopupMenu* menu = gPopupMgr->FindMenu(kFileListMenuID)) menu->SetItemCallback(kFileDeleteItemID, callback);
}

// True means that files matched the pattern, even if the exclusion list then dropped every one of
// them.
bool AddFilesToList(C_TreeList* list, const char* pattern, const char* const* excluded, int32_t itemType,
                    bool cutExtension, int32_t menuID) {
  if (list == nullptr || pattern == nullptr) return false;
  const std::vector<std::string> files = MatchingFiles(pattern);
  if (files.empty()) return false;
  gListedFolder = PatternFolder(pattern);
  int32_t id = FirstItemID(list);
  for (const std::string& file : files) {
    std::string name = file;
    if (cutExtension) {
      // Cuts at the last dot, so "north.v2.cam" is listed as "north.v2".
      if (const size_t dot = name.find_last_of('.'); dot != std::string::npos) name.resize(dot);
    }
    // Compared after the cut, so with cutExtension set the excluded names must come without
    // extension.
    if (Excluded(name, excluded)) continue;
    // The id advances only when the item was accepted, which leaves no gaps.
    if (AddItemFor(list, id, itemType, MakeItemButton(list, id, name.c_str(), 0, menuID))) ++id;
  }
  list->SetUserNumber(0, id);
  return true;
}

void AddNamesToList(C_TreeList* list, const char (*names)[kPictureNameSize], int32_t itemType) {
  if (list == nullptr || names == nullptr) return;
  int32_t id = FirstItemID(list);
  for (int i = 0; i < kPictureNameCount && names[i][0] != '\0'; ++i) {
    // The bounded length keeps the read inside the row even if it has no terminator.
    const std::string name(names[i], strnlen(names[i], kPictureNameSize - 1));
    // Menu 0 attaches no pop-up menu, so the item's button does not offer the file delete.
    if (AddItemFor(list, id, itemType, MakeItemButton(list, id, name.c_str(), kBuiltInNameMark, 0))) ++id;
  }
  list->SetUserNumber(0, id);
}

// Returns 1 when the item already in the chain sorts after the new one: "Bravo" against "alpha"
// gives 1, equal names give 0. Case is ignored.
int CompareFileItems(C_TreeList::Item* chainItem, C_TreeList::Item* newItem) {
  return strcasecmp(ItemLabel(chainItem), ItemLabel(newItem)) > 0 ? 1 : 0;
}

void FileListItemCB(int32_t, int16_t event, C_Base* control) {
  auto* list = dynamic_cast<C_TreeList*>(control);
  if (list == nullptr) return;
  if (event == C_TYPE_LMOUSEUP) {
    if (SelectHitItem(list) != nullptr) list->Refresh();
    return;
  }
  if (event != C_TYPE_LMOUSEDBLCLK || list->GetParent() == nullptr) return;
  // The first visible button in this order wins, and the search ends there even if it has no
  // callback. The callback receives a mouse-up event, as if the button itself had been clicked.
  for (const int32_t id : {kLoadAction, kBuiltInAction, kSaveAction}) {
    C_Base* button = list->GetParent()->FindControl(id);
    if (button == nullptr || !Visible(button)) continue;
    if (C_CallbackFunction callback = button->GetCallback()) callback(id, C_TYPE_LMOUSEUP, button);
    return;
  }
}

void PictureFileItemCB(int32_t id, int16_t event, C_Base* control) {
  auto* list = dynamic_cast<C_TreeList*>(control);
  if (list == nullptr || list->GetParent() == nullptr) return;
  if (event == C_TYPE_LMOUSEDBLCLK) {
    // The shared handler finds the right action by itself, since an earlier click left only the
    // load or the built-in button visible.
    FileListItemCB(id, event, control);
    return;
  }
  if (event != C_TYPE_LMOUSEUP) return;
  C_Button* chosen = SelectHitItem(list);
  if (chosen == nullptr) return;
  C_Window* window = list->GetParent();
  const bool builtIn = chosen->GetUserNumber(0) != 0;
  Show(window->FindControl(kLoadAction), !builtIn);
  Show(window->FindControl(kBuiltInAction), builtIn);
  std::string name = chosen->GetText(0) != nullptr ? chosen->GetText(0) : "";
  if (const size_t dot = name.find('.'); dot != std::string::npos) name.resize(dot);
  if (!name.empty()) {
    if (builtIn) {
      PreviewBuiltInLogbookImage(name.c_str());
    } else {
      PreviewLogbookImageFile(name.c_str());
    }
  }
  list->Refresh();
}

// Returns 1 when the path equals folder, name and extension joined for one of the names. Both
// sides pass through NativePath first, so they are compared in the same form, without regard to
// case.
int IsProtectedFile(const char* path, const char* folder, const char* const* names, const char* extension) {
  if (path == nullptr || names == nullptr) return 0;
  const std::string wanted = platform::fs::NativePath(path);
  for (; *names != nullptr; ++names) {
    const std::string candidate = std::string(folder != nullptr ? folder : "") + "\\" + *names + "." +
                                  (extension != nullptr ? extension : "");
    if (platform::fs::EqualsIgnoreCase(platform::fs::NativePath(candidate), wanted)) return 1;
  }
  return 0;
}

// Null parts count as empty. "Laptop" with "KEY" becomes "Laptop.KEY" and matches, as case is
// ignored.
bool IsProtectedKeyFile(const char* name, const char* extension) {
  const std::string file = std::string(name != nullptr ? name : "") + "." + (extension != nullptr ? extension : "");
  for (const char* protectedName : kProtectedKeyFiles) {
    if (platform::fs::EqualsIgnoreCase(file, protectedName)) return true;
  }
  return false;
}

// Writes from firstIndex on and leaves earlier rows alone, so a second call can append after names
// already there.
void CollectImageNames(int32_t resourceID, int firstIndex) {
  if (firstIndex < 0 || firstIndex >= kPictureNameCount) return;
  // The end mark is set before the lookups, so a missing resource leaves a properly ended list.
  PictureNameTable[firstIndex][0] = '\0';
  C_ResFile* file = gImageList != nullptr ? gImageList->GetImageRes(resourceID) : nullptr;
  C_Hash* index = file != nullptr ? file->GetIndex() : nullptr;
  if (index == nullptr) return;
  int next = firstIndex;
  C_Hash::Cursor cursor;
  // One row is held back for the end mark: in a table of 10 rows the last name lands in row 8 and
  // the mark in row 9.
  for (void* data = index->GetFirst(cursor); data != nullptr && next + 1 < kPictureNameCount;
       data = index->GetNext(cursor)) {
    const ResRecord* record = static_cast<C_ResEntry*>(data)->GetRecord();
    if (record == nullptr) continue;
    // A record name may fill its field without a terminator, hence the bounded length and the zero
    // added by hand. A table row must be longer than ResRecord::kNameSize for this to fit.
    const size_t length = strnlen(record->name, ResRecord::kNameSize);
    std::memcpy(PictureNameTable[next], record->name, length);
    PictureNameTable[next][length] = '\0';
    ++next;
  }
  PictureNameTable[next][0] = '\0';
}

// These callbacks read their folder at the moment of the click, so a changed folder setting
// applies at once. Each one fixes the extension that the list label lacks, so it belongs only on a
// list of that file type.
void DeleteStrFileCB(int32_t, int16_t, C_PopupMenu*) { DeleteListedFile(gFolders.campaignSave, "str"); }
void DeleteDfsFileCB(int32_t, int16_t, C_PopupMenu*) { DeleteListedFile(gFolders.campaignSave, "dfs"); }
void DeleteLstFileCB(int32_t, int16_t, C_PopupMenu*) { DeleteListedFile(gListedFolder, "lst"); }
void DeleteCamFileCB(int32_t, int16_t, C_PopupMenu*) { DeleteListedFile(gFolders.campaignSave, "cam"); }
void DeleteTacFileCB(int32_t, int16_t, C_PopupMenu*) { DeleteListedFile(gFolders.campaignSave, "tac"); }
void DeleteTgaFileCB(int32_t, int16_t, C_PopupMenu*) { DeleteListedFile(gFolders.data + "\\UI", "tga"); }
void DeleteVhsFileCB(int32_t, int16_t, C_PopupMenu*) { DeleteListedFile(gFolders.acmibin, "vhs"); }
void DeleteKeyFileCB(int32_t, int16_t, C_PopupMenu*) { DeleteListedFile(gFolders.data + "\\config", "key"); }
