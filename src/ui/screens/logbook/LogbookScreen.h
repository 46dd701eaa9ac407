#pragma once
// The logbook screen (window 50035, lists "lb_*.lst") and the password window (140000). The
// screen edits the working copy UILogBook; accepting saves it and copies it into LogBook,
// cancelling drops the edits. From it the player makes, renames, deletes and switches pilots and
// chooses his picture and squadron patch. The same window shows, read-only, a logbook another
// player sent. The password window asks for a pilot's password (login), for a changed password a
// second time (confirm) and for a network game's password.
//
// Window 50035: 50005 name, 50006 callsign, 50007 password, 50040 new, 50041 delete, 50042
// cancel, 50043 accept, 50057 patch, 50060 picture, 50068 pilot list, 50045 commissioned date,
// 50049..50054 medals (devices 50069..50092, four per medal), 50055 personal text, 50056
// squadron, 50095 rank insignia, 50100 voice list, statistics 50015 .. 50067.
// Window 140000: 40302 title, 8646167 message, 140001 password box, 16027 OK, 50040 the second
// button, 50068 pilot list, 140002/140003 shown except for a game password.
// Everything runs on the main thread inside the toolkit's callbacks.
#include <cstdint>

#include "ui/toolkit/C_Base.h"

class C_ListBox;
class C_Window;
class LogBookData;

inline constexpr int32_t kLogbookWindowID = 50035;
inline constexpr int32_t kPasswordWindowID = 140000;
inline constexpr int32_t kPatchButtonID = 50057;
inline constexpr int32_t kPictureButtonID = 50060;

// The screen's flag word (gLogbookScreenFlags) beyond the bits the logbook itself sets.
enum : uint32_t {
  kLogbookCallsignRefused = 0x01,
  kLogbookEditable = 0x02,
  kLogbookReadOnly = 0x04,
  kLogbookPasswordEntered = 0x08,
};

// The password window's titles, one per mode.
inline constexpr int32_t kLoginTitle = 147, kConfirmTitle = 148, kGamePasswordTitle = 600;

// In ScreenLoaders.h: LoadLogbookWindow, LogbookCB, OpenLoginWindow.
void HookupLogbookWindow(int32_t windowId);
// Copies the record into UILogBook, sets the flags (and the pilot-list-changed bit), refreshes.
void OpenLogbookRecord(const LogBookData* record, uint32_t flags);
void RefreshLogbookScreen();
// Shows any record (another player's) with the given images.
void ShowLogbookRecord(const LogBookData* record, int32_t pictureImage, int32_t patchImage, bool editable);
// The edit controls into UILogBook; 0 when the callsign is refused.
int ApplyLogbookEdits();
// ValidCallsign is in LogBookData.h.

// The pilot's files (.lbk, .rul, .plc and the .pop2 of his options) renamed from one callsign to
// another. Refused, renaming nothing, when a target file exists already; then false.
bool RenamePilotFiles(const char* from, const char* to, const char* optionsFile);

void OpenPasswordWindow(int32_t titleID, int32_t messageID, C_CallbackFunction okCB, C_CallbackFunction cancelCB,
                        int force);

// List helpers.
void FillFileList(C_Window* window, const char* pattern, const char* const* excluded, C_ListBox* list,
                  bool stripExtension, bool stripFolder);
int SelectListItemByLabel(const char* text, C_ListBox* list);
const char* ListItemLabel(C_ListBox* list);

// Pictures and patches: files alternate between two image IDs per button, so the new image is
// loaded before the old one goes; pictures larger than 96 x 96 are refused and the former stays.
int SetImage(int32_t button, const char* path, int32_t oldID);
int SetImageFromID(int32_t button, int32_t imageID);
// The image ID the button shows a file under now (0 for a built-in image).
int32_t LogbookImageID(int32_t button);
// The image chooser's preview of its picked name on the button it works for.
void PreviewBuiltInLogbookImage(const char* name);
void PreviewLogbookImageFile(const char* name);

// The devices of a medal won `count` times: the ribbon stands for one, further awards show as
// devices worth 5 and 1 on the button's four device controls.
void MedalDevices(C_Window* window, int32_t medalButton, int medalIndex, int count);
// "." replaced by the first character of text 398 in the first 20 characters.
void ReplaceDecimalPoint(char* buffer);

void LoginCB(int32_t id, int16_t event, C_Base* control);
void StartNewPilotCB(int32_t id, int16_t event, C_Base* control);
void ConfirmPasswordCB(int32_t id, int16_t event, C_Base* control);
void VerifyPasswordCB(int32_t id, int16_t event, C_Base* control);
void PickPilotCB(int32_t id, int16_t event, C_Base* control);
void NewPilotCB(int32_t id, int16_t event, C_Base* control);
void DeletePilotCB(int32_t id, int16_t event, C_Base* control);
void DeletePilotConfirmCB(int32_t id, int16_t event, C_Base* control);
void CancelLogbookCB(int32_t id, int16_t event, C_Base* control);
void AcceptLogbookCB(int32_t id, int16_t event, C_Base* control);
void ChooseImageCB(int32_t id, int16_t event, C_Base* control);
void ImageFileChosenCB(int32_t id, int16_t event, C_Base* control);
void BuiltInImageChosenCB(int32_t id, int16_t event, C_Base* control);
void ImageChooserCancelCB(int32_t id, int16_t event, C_Base* control);
void PilotListCB(int32_t id, int16_t event, C_Base* control);
