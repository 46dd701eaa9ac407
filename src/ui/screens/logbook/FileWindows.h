#pragma once
// The file window (window 500) every screen opens to save, load or pick a file of one kind, its
// file list with the pop-up menu that deletes the file under the mouse, and the name tables the
// picture chooser lists beside the files. Controls of window 500:
//   40303 title, 501 name box, 502/80001/80004 cancel, 503 save action, 504 load (and picture
//   file) action, 505 built-in picture action, 506 file list (a C_TreeList).
// The list's items are C_TYPE_CUSTOM buttons labelled with the file names (extension cut), kept in
// ascending order of their labels without regard to case; user number 0 is 0 for a file and 1234
// for a built-in name, and the list's user number 0 is the next free item ID. Main thread only.
#include <cstdint>
#include <string>
#include <vector>

#include "ui/controls/C_TreeList.h"
#include "ui/toolkit/C_Base.h"

class C_PopupMenu;
class C_Window;

inline constexpr int32_t kFileWindowID = 500;
inline constexpr int32_t kFileListMenuID = 18711;
inline constexpr int32_t kFileDeleteItemID = 18708;
inline constexpr int32_t kBuiltInNameMark = 1234;

// The built-in names the picture chooser lists: up to 200 names of 63 characters, an empty entry
// ending the list.
inline constexpr int kPictureNameCount = 200;
inline constexpr int kPictureNameSize = 64;
extern char PictureNameTable[kPictureNameCount][kPictureNameSize];

// The campaign start files the campaign lists never show, overwrite or delete.
extern const char* const ProtectedCampaignNames[];

// The names (extension kept) of the files a pattern "<folder>\<wildcard>" matches, '*' and '?'
// compared without regard to case, in the order the folder lists them.
std::vector<std::string> MatchingFiles(const std::string& pattern);
// The folder part of a pattern ("" when it names none).
std::string PatternFolder(const std::string& pattern);

C_Window* OpenSaveFileWindow(int32_t titleID, const char* pattern, const char* const* excluded, C_CallbackFunction okCB,
                             C_CallbackFunction cancelCB, const char* presetName);
C_Window* OpenLoadFileWindow(int32_t titleID, const char* pattern, const char* const* excluded, C_CallbackFunction okCB,
                             C_CallbackFunction cancelCB);
C_Window* OpenTacticalLoadWindow(int32_t titleID, const char* pattern, const char* const* excluded,
                                 C_CallbackFunction okCB, C_CallbackFunction cancelCB);
C_Window* OpenPictureFileWindow(int32_t titleID, const char* pattern, const char* const* excluded,
                                C_CallbackFunction fileOkCB, C_CallbackFunction cancelCB,
                                const char (*names)[kPictureNameSize], C_CallbackFunction builtInOkCB);
// The tactical engagement screen's item callback; the load window falls back on FileListItemCB
// until that screen registers its own.
void SetTacticalFileItemCallback(C_CallbackFunction callback);

// The delete action of the file list's pop-up menu (item 18708 of menu 18711).
using FileListMenuCallback = void (*)(int32_t itemID, int16_t event, C_PopupMenu* menu);
void SetFileListMenuCallback(FileListMenuCallback callback);

// Adds an item per matching file not excluded; false when no file matched.
bool AddFilesToList(C_TreeList* list, const char* pattern, const char* const* excluded, int32_t itemType,
                    bool cutExtension, int32_t menuID);
// Adds an item per name of the table up to its first empty entry, marked as built-in.
void AddNamesToList(C_TreeList* list, const char (*names)[kPictureNameSize], int32_t itemType);
// The tree's comparison: 1 when the new item goes before the chain's (labels in ascending order
// without regard to case), else 0.
int CompareFileItems(C_TreeList::Item* chainItem, C_TreeList::Item* newItem);

void FileListItemCB(int32_t id, int16_t event, C_Base* control);
void PictureFileItemCB(int32_t id, int16_t event, C_Base* control);

// 1 when the path equals "<folder>\<name>.<extension>" for one of the names, without regard to
// case (or separator).
int IsProtectedFile(const char* path, const char* folder, const char* const* names, const char* extension);
bool IsProtectedKeyFile(const char* name, const char* extension);

// Fills PictureNameTable from firstIndex on with the entry names of an image resource file.
void CollectImageNames(int32_t resourceID, int firstIndex);

// The delete actions, one per file kind.
void DeleteStrFileCB(int32_t itemID, int16_t event, C_PopupMenu* menu);
void DeleteDfsFileCB(int32_t itemID, int16_t event, C_PopupMenu* menu);
void DeleteLstFileCB(int32_t itemID, int16_t event, C_PopupMenu* menu);
void DeleteCamFileCB(int32_t itemID, int16_t event, C_PopupMenu* menu);
void DeleteTacFileCB(int32_t itemID, int16_t event, C_PopupMenu* menu);
void DeleteTgaFileCB(int32_t itemID, int16_t event, C_PopupMenu* menu);
void DeleteVhsFileCB(int32_t itemID, int16_t event, C_PopupMenu* menu);
void DeleteKeyFileCB(int32_t itemID, int16_t event, C_PopupMenu* menu);
