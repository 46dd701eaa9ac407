/*
 * Runs the pilot logbook on two records: LogBook, the pilot in force, and UILogBook, the working
 * copy that the window shows and edits. Opening copies LogBook to UILogBook and refreshes the
 * window; accepting reads the controls into UILogBook, saves it and copies it back, while
 * cancelling copies nothing. The bits of gLogbookScreenFlags decide which controls can be used and
 * whether a password is still to be asked for. A changed callsign renames the pilot's files before
 * the record takes the new name, and gNewPilot marks a record that has no files yet. The password
 * window is shared by several tasks, so each opening sets its texts, list and callbacks anew.
 */
#include "ui/screens/logbook/LogbookScreen.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/GlobalSettings.h"
#include "app/PlayerOptions.h"
#include "app/log/NotBuiltYet.h"
#include "platform/DebugOutput.h"
#include "platform/files/FileSystem.h"
#include "ui/controls/C_EditBox.h"
#include "ui/controls/C_ListBox.h"
#include "ui/controls/C_Text.h"
#include "ui/parser/C_Parser.h"
#include "ui/resources/C_ImageList.h"
#include "ui/resources/C_ResEntry.h"
#include "ui/resources/ToolkitSymbols.h"
#include "ui/screens/core/MenuState.h"
#include "ui/screens/core/ScreenControls.h"
#include "ui/screens/core/ScreenLoaders.h"
#include "ui/screens/core/WindowGroups.h"
#include "ui/screens/data/LogBookData.h"
#include "ui/screens/logbook/FileWindows.h"
#include "ui/screens/shared/MessageWindows.h"
#include "ui/text/C_StringTable.h"
#include "ui/toolkit/C_Button.h"
#include "ui/toolkit/C_Handler.h"
#include "ui/toolkit/C_Window.h"

namespace {

// Window 50035.
constexpr int32_t kNameBox = 50005, kCallsignBox = 50006, kPasswordBox = 50007;
// The password window has a control with the ID of kNewButton and a list with the ID of kPilotList
// too, so both constants are also looked up in window 140000.
constexpr int32_t kNewButton = 50040, kDeleteButton = 50041, kCancelButton = 50042, kAcceptButton = 50043;
constexpr int32_t kPilotList = 50068, kPersonalBox = 50055, kSquadronBox = 50056, kCommissioned = 50045;
constexpr int32_t kRankInsignia = 50095, kVoiceList = 50100, kHelpButton = 2501;
// The IDs must stay consecutive: ShowMedals steps through them, and MedalDevices calculates the
// IDs of the small devices from them.
constexpr int32_t kFirstMedal = 50049, kLastMedal = 50054;
// In the logbook these are shown only for a record that cannot be edited; in the password window
// they run the cancel callback.
constexpr int32_t kCloseButtons[] = {80001, 80004};
// Window 140000.
constexpr int32_t kPasswordEdit = 140001, kPasswordOK = 16027, kPasswordTitle = 40302, kPasswordMessage = 8646167;
// Hidden together with the pilot list when the window asks for a game password.
constexpr int32_t kPasswordExtras[] = {140002, 140003};
constexpr int32_t kLoginMessage = 149, kConfirmMessage = 150;
// Window 500's name box.
constexpr int32_t kFileNameBox = 501;
// The set-up screen's logbook button.
constexpr int32_t kSetupWindow = 70002, kSetupLogbookButton = 70036;

// Each button has two image IDs for pictures read from a file. SetImage loads into the one not in
// use, so the picture on show stays intact until the new one has proved usable.
constexpr int32_t kPictureImageA = 8649144, kPictureImageB = 8649145;
constexpr int32_t kPatchImageA = 8649146, kPatchImageB = 8649147;
// Shown when the record names neither a file nor an image ID.
constexpr int32_t kDefaultPicture = 60000, kDefaultPatch = 70050;
// The image resources whose entry names fill the chooser; a built-in picture is accepted only
// while its resource is in gImageList.
constexpr int32_t kBuiltInPatches = 59998, kBuiltInPictures = 59999;
// The limit for width and for height of a picture file. The message in SetImage spells out the
// same 96x96, so the two have to change together.
constexpr int kMaxImageSide = 96;
// All these states get the same image, so the face stays the same whichever of them the button is
// in.
constexpr int16_t kImageStates[] = {0, 1, 52, 51};

// The image ID that holds the picture loaded from a file for each button, or 0 when there is none,
// as with a built-in image. SetImage removes the old ID after a change, so an ID that belongs to a
// resource must not be stored here.
int32_t gPictureImage = 0;
int32_t gPatchImage = 0;
// The button the image chooser works for.
int32_t gChooserButton = kPictureButtonID;
// The working copy is a pilot not saved yet: his callsign names no files of his own.
bool gNewPilot = false;

using screens::Released;
using screens::Show;
// True when at least one of the given bits is set, not only when all of them are.
bool Has(uint32_t bits) { return (gLogbookScreenFlags & bits) != 0; }
// Both bits can be set at once, since OpenLogbookRecord only adds flags; read-only then wins.
bool Editing() { return Has(kLogbookEditable) && !Has(kLogbookReadOnly); }
// A user name on the command line fixes the pilot: accept, new, delete and the pilot list are
// hidden, and callsign and password cannot be edited.
bool PilotNamedOnCommandLine() { return !gCommandLineUserName.empty(); }

// Changes the flag and gPasswordEnteredThisRun together, so that they agree; set the password
// state through here rather than by the bit alone.
void SetPasswordEntered(bool entered) {
  if (entered) {
    gLogbookScreenFlags |= kLogbookPasswordEntered;
  } else {
    gLogbookScreenFlags &= ~kLogbookPasswordEntered;
  }
  gPasswordEnteredThisRun = entered;
}

// Gives null while there is no main handler. A window that was found therefore also shows that
// gMainHandler can be used, which the functions that hide a window rely on.
C_Window* Window(int32_t id) { return gMainHandler != nullptr ? gMainHandler->FindWindow(id) : nullptr; }
C_Window* LogbookWindow() { return Window(kLogbookWindowID); }

// A control of another type counts as missing, so callers need a single null test for no window,
// no control and wrong type.
template <class T>
T* Control(C_Window* window, int32_t id) {
  return window != nullptr ? dynamic_cast<T*>(window->FindControl(id)) : nullptr;
}

void Show(C_Window* window, int32_t id, bool shown) { Show(window != nullptr ? window->FindControl(id) : nullptr, shown); }

void Enable(C_Window* window, int32_t id, bool enabled) {
  C_Base* control = window != nullptr ? window->FindControl(id) : nullptr;
  if (control == nullptr) return;
  if (enabled) {
    control->SetFlagBitOn(C_BIT_ENABLED);
  } else {
    control->SetFlagBitOff(C_BIT_ENABLED);
  }
  control->Refresh();
}

// A missing window or box reads as "", just like an empty box. Where the difference matters, as
// before a field of the record is overwritten, the caller has to look for the box first.
std::string EditText(C_Window* window, int32_t id) {
  auto* box = Control<C_EditBox>(window, id);
  const char* text = box != nullptr ? box->GetText() : nullptr;
  return text != nullptr ? text : "";
}

void SetEditText(C_Window* window, int32_t id, const char* text) {
  if (auto* box = Control<C_EditBox>(window, id)) {
    box->SetText(text);
    box->Refresh();
  }
}

void SetTextOf(C_Window* window, int32_t id, const char* text) {
  if (auto* shown = Control<C_Text>(window, id)) {
    shown->SetText(text);
    shown->Refresh();
  }
}

// Cuts spaces at both ends and keeps those inside: in "  Joe B " the first other character is at 2
// and the last at 6, so 5 characters from 2 on give "Joe B". Text of spaces alone gives "".
std::string Trimmed(const std::string& text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::string PictureFolder() { return gFolders.pictures.empty() ? gFolders.data + "\\Pictures" : gFolders.pictures; }
// Takes the name without extension: a patch named "eagle" becomes "patches\eagle.tga" below the
// picture folder.
std::string ImagePath(bool patch, const char* name) {
  return PictureFolder() + (patch ? "\\patches\\" : "\\pilots\\") + name + ".tga";
}
std::string ConfigFile(const char* name, const char* extension) {
  return gFolders.data + "\\config\\" + name + extension;
}

// Returns a reference, so callers also assign through it. Any ID other than the patch button's
// stands for the picture.
int32_t& CurrentImage(int32_t button) { return button == kPatchButtonID ? gPatchImage : gPictureImage; }

// Changes only the face of the button; the caller has to keep CurrentImage in step.
void ShowImageID(C_Window* window, int32_t button, int32_t imageID) {
  auto* face = Control<C_Button>(window, button);
  if (face == nullptr) return;
  for (const int16_t state : kImageStates) face->SetImageID(state, imageID);
  face->Refresh();
}

void SetSetupLogbookLabel(const char* callsign) {
  if (auto* button = Control<C_Button>(Window(kSetupWindow), kSetupLogbookButton)) {
    button->SetAllLabel(callsign);
    button->Refresh();
  }
}

void ShowCallsignRefused() { UIMessageWindowById(242, 154, CloseWindowGroupCB, nullptr); }

// A pilot is listed when he has an .lbk file in the config folder. Folder and extension are cut,
// so a label is the bare callsign that LoadData is later given.
void FillPilotList(C_Window* window) {
  auto* list = Control<C_ListBox>(window, kPilotList);
  if (list == nullptr) return;
  const std::string pattern = gFolders.data + "\\config\\*.lbk";
  FillFileList(window, pattern.c_str(), nullptr, list, true, true);
}

// ---- Filling the screen ----

void FormatStatistic(C_Window* window, int32_t id, const char* format, auto... values) {
  // Longer text is cut to 63 characters by snprintf, never written past the buffer.
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, format, values...);
  SetTextOf(window, id, buffer);
}

// The number is formatted with a point first, which is then exchanged for the sign from the string
// table before the text is shown.
void FormatDecimal(C_Window* window, int32_t id, const char* format, double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, format, value);
  ReplaceDecimalPoint(buffer);
  SetTextOf(window, id, buffer);
}

void ShowStatistics(C_Window* window, const LogBookData& r) {
  FormatDecimal(window, 50015, "%4.1f", r.FlightHours);
  FormatDecimal(window, 50019, "%1.3f", r.AceFactor);
  FormatStatistic(window, 50048, "%2d/%2d", r.TotalKills(), r.TotalKilled());
  // The number of matches is not taken from a field of its own but added up from those won and
  // lost.
  FormatStatistic(window, 50021, "%3d", r.DogfightMatchesWon + r.DogfightMatchesLost);
  FormatStatistic(window, 50061, "%2d/%2d", r.DogfightMatchesWon, r.DogfightMatchesLost);
  FormatStatistic(window, 50046, "%2d/%2d", r.DogfightMatchesWonVsHumans, r.DogfightMatchesLostVsHumans);
  FormatStatistic(window, 50023, "%2d/%2d", r.DogfightKills, r.DogfightKilled);
  FormatStatistic(window, 50025, "%2d/%2d", r.DogfightHumanKills, r.DogfightKilledByHumans);
  FormatStatistic(window, 50062, "%d/%d/%d", r.CampaignsWon, r.CampaignsLost, r.CampaignsTied);
  FormatStatistic(window, 50027, "%4d", r.Missions);
  // Without missions there is no average and the division is skipped. The cast to float keeps the
  // fraction: a total rating of 7 over 2 missions shows as 3.500.
  if (r.Missions != 0) {
    FormatDecimal(window, 50028, "%2.3f", static_cast<double>(static_cast<float>(r.TotalMissionRating) / r.Missions));
  } else {
    SetTextOf(window, 50028, "0");
  }
  FormatStatistic(window, 50030, "%2d/%2d", r.AirKills, r.Killed);
  FormatStatistic(window, 50044, "%2d/%2d", r.HumanKills, r.LossMark1Count);
  FormatStatistic(window, 50063, "%4d", r.AirKills);
  FormatStatistic(window, 50064, "%4d", r.GroundKills);
  FormatStatistic(window, 50065, "%4d", r.StaticKills);
  FormatStatistic(window, 50066, "%4d", r.NavalKills);
  FormatStatistic(window, 50067, "%4d", r.Killed);
}

// Packs the medals held into the first buttons without gaps. With only medals 1 and 4 held, button
// 50049 gets state 1 and 50050 state 4, the state choosing the medal; the buttons left over are
// hidden along with their devices.
void ShowMedals(C_Window* window, const LogBookData& r) {
  int32_t next = kFirstMedal;
  for (int medal = 0; medal < 6 && next <= kLastMedal; ++medal) {
    if (r.Medals[medal] == 0) continue;
    auto* button = Control<C_Button>(window, next);
    if (button != nullptr) {
      Show(button, true);
      MedalDevices(window, next, medal, r.Medals[medal]);
      button->SetState(static_cast<int16_t>(medal));
      const char* label = button->GetLabel(static_cast<int16_t>(medal));
      if (label == nullptr) label = button->GetText(static_cast<int16_t>(medal));
      // SetHelpText takes the ID of a string, so the label has to be entered in the string table
      // first.
      if (label != nullptr && gStringTable != nullptr) button->SetHelpText(gStringTable->AddString(label));
      button->Refresh();
    }
    // Moves on even when the button was not found, so each medal held uses up one place.
    ++next;
  }
  for (; next <= kLastMedal; ++next) {
    MedalDevices(window, next, 0, 0);
    Show(window, next, false);
  }
}

// The parts of the screen every record fills the same way.
void ShowRecordFields(C_Window* window, const LogBookData& r) {
  SetEditText(window, kNameBox, r.Name);
  SetEditText(window, kCallsignBox, r.Callsign);
  if (auto* voice = Control<C_ListBox>(window, kVoiceList)) {
    // The list's values start at 1 and Voice at 0: voice 0 selects value 1, and ApplyLogbookEdits
    // takes the 1 off again.
    voice->SetValue(r.Voice + 1);
    voice->Refresh();
  }
  SetEditText(window, kPersonalBox, r.Personal);
  SetEditText(window, kSquadronBox, r.Squadron);
  // This lookup uses the window directly, so callers must have tested it for null.
  if (C_Base* rank = window->FindControl(kRankInsignia)) {
    rank->SetState(static_cast<int16_t>(r.Rank));
    // The ranks' help texts have consecutive string IDs from 132 on, so rank 3 shows string 135.
    rank->SetHelpText(132 + r.Rank);
    rank->Refresh();
  }
  SetTextOf(window, kCommissioned, r.Commissioned);
  ShowStatistics(window, r);
  ShowMedals(window, r);
}

// A file name takes precedence over an image ID, and an ID other than 0 over the fallback. Only
// the file goes through SetImage, which updates CurrentImage itself.
void ShowRecordImage(C_Window* window, int32_t button, const char* file, int32_t id, int32_t fallback, bool patch) {
  if (file[0] != '\0') {
    SetImage(button, ImagePath(patch, file).c_str(), CurrentImage(button));
    return;
  }
  ShowImageID(window, button, id != 0 ? id : fallback);
  CurrentImage(button) = 0;
}

// A rename of every pilot file that exists, refused when a target exists already.
struct PilotFileMove {
  std::string from, to;
  bool copy = false;  // an options file the pilot shares with others is copied, not taken
};

// Only draws up the list; nothing on disk is touched. The options file may have a name other than
// the callsign: renaming Joe to Max with options "shared" copies shared.pop2 to Max.pop2, while
// options "JOE" are his own and get moved.
std::vector<PilotFileMove> PilotFileMoves(const char* from, const char* to, const char* optionsFile) {
  std::vector<PilotFileMove> moves;
  for (const char* extension : {".lbk", ".rul", ".plc"}) {
    moves.push_back({ConfigFile(from, extension), ConfigFile(to, extension)});
  }
  if (optionsFile != nullptr && optionsFile[0] != '\0') {
    moves.push_back({ConfigFile(optionsFile, ".pop2"), ConfigFile(to, ".pop2"),
                     !platform::fs::EqualsIgnoreCase(optionsFile, from)});
  }
  return moves;
}

// Reads at most 1 MiB and writes only if the bytes read match the reported size, so a longer file
// is refused rather than copied cut short.
bool CopyWholeFile(const std::string& from, const std::string& to) {
  std::vector<uint8_t> bytes;
  uint64_t size = 0;
  constexpr size_t kMostOptionBytes = 1 << 20;
  return platform::fs::ReadFileStart(from, kMostOptionBytes, bytes, size) && bytes.size() == size &&
         platform::fs::ReplaceFile(to, bytes.data(), bytes.size());
}

// Renames UILogBook's files to the callsign and makes it his callsign and options name; false
// (with a message) when the rename was refused.
void ShowCallsignTaken(const std::string& callsign) {
  const std::string text = "A pilot called " + callsign + " exists already. Choose another callsign.";
  UIMessageWindow(242, text.c_str(), CloseWindowGroupCB, nullptr);
}

// The files move under the old callsign first, and only then does the record take the new one.
// After a refusal UILogBook therefore still names the files it had.
bool RenamePilot(const std::string& callsign) {
  if (gNewPilot) {
    // A new pilot owns no files yet: the files under his former callsign belong to another pilot.
    if (platform::fs::FileExists(ConfigFile(callsign.c_str(), ".lbk"))) {
      ShowCallsignTaken(callsign);
      return false;
    }
  } else if (!RenamePilotFiles(UILogBook.Callsign, callsign.c_str(), UILogBook.OptionsFile)) {
    ShowCallsignTaken(callsign);
    return false;
  }
  UILogBook.SetOptionsFile(callsign.c_str());
  UILogBook.SetCallsign(callsign.c_str());
  return true;
}

// A window without a password box counts as matching, so it never leads to a request for
// confirmation. False means that the player has changed the text and must confirm it.
bool PasswordBoxHoldsPassword(C_Window* window) {
  if (Control<C_EditBox>(window, kPasswordBox) == nullptr) return true;
  return UILogBook.CheckPassword(EditText(window, kPasswordBox).c_str()) == 1;
}

// A pilot whose password is empty counts as having none and is never sent to the login.
bool HasPassword(LogBookData& record) {
  char clear[16];
  record.GetPassword(clear);
  return clear[0] != '\0';
}

// The options are found under the record's options name, the keys under the callsign; the two
// names can differ.
void LoadPilotSettings(const LogBookData& record) {
  gPlayerOptions.LoadOptions(record.OptionsFile);
  ReloadKeyMapping(record.Callsign);
}

// Opens without force, so nothing appears while the password counts as entered. To ask for another
// pilot's password, clear that state first.
void OpenLogin() { OpenPasswordWindow(kLoginTitle, kLoginMessage, LoginCB, StartNewPilotCB, 0); }

void HidePasswordWindow() {
  if (C_Window* window = Window(kPasswordWindowID)) gMainHandler->HideWindow(window);
}

// Empties the box as it reads it, so the password does not stand there at the next try or opening.
std::string TakePasswordEdit() {
  C_Window* window = Window(kPasswordWindowID);
  const std::string text = EditText(window, kPasswordEdit);
  SetEditText(window, kPasswordEdit, "");
  return text;
}

// The options of another pilot may have been loaded while the list was used, so those of LogBook
// are loaded again. An accepted record must be in LogBook before this call.
void EndLogbook(int32_t id, int16_t event, C_Base* control) {
  gPlayerOptions.LoadOptions(LogBook.OptionsFile);
  // Clears every bit but these two. Edit and read-only rights thus end with the screen, and the
  // next opening has to set its own.
  gLogbookScreenFlags &= uint32_t{kLogbookPasswordEntered} | uint32_t{kLogbookLoaded};
  CloseWindowGroupCB(id, event, control);
}

// Cuts at the first dot, so "tiger.v2.tga" becomes "tiger".
std::string ChooserName() {
  std::string name = EditText(Window(kFileWindowID), kFileNameBox);
  if (const size_t dot = name.find('.'); dot != std::string::npos) name.resize(dot);
  return name;
}

// A name from the file box names a file in the pictures folder only: no separators, no drive.
bool PlainName(const std::string& name) {
  return !name.empty() && name.find_first_of("\\/:") == std::string::npos && name != "..";
}

void HideFileWindow() {
  if (C_Window* window = Window(kFileWindowID)) gMainHandler->HideWindow(window);
}

void HookCallback(C_Window* window, int32_t id, C_CallbackFunction callback) {
  if (C_Base* control = window->FindControl(id)) control->SetCallback(callback);
}

}  // namespace

// ---- Loading ----

void LoadLogbookWindow() {
  // The counter goes up with each call, but only the call that finds it at 0 loads the lists, so
  // windows are not loaded twice.
  if (gScreenLoaded[kLogbookScreenLoaded]++ != 0 || gMainParser == nullptr) return;
  gMainParser->LoadImageList(gCommandLine.menusUseResourceFiles ? "lb_res.lst" : "lb_art.lst");
  gMainParser->LoadSoundList("lb_snd.lst");
  if (gMainParser->LoadWindowList("lb_scf.lst") != 0) {
    // Goes through the windows of the list just loaded; ID 0 ends the walk.
    for (int32_t id = gMainParser->GetFirstWindowID(); id != 0; id = gMainParser->GetNextWindowID()) {
      HookupLogbookWindow(id);
    }
  }
}

// Tries the same table on every window it is given. HookCallback passes over IDs that the window
// lacks, so one table is enough.
void HookupLogbookWindow(int32_t windowId) {
  C_Window* window = Window(windowId);
  if (window == nullptr) return;
  const struct {
    int32_t id;
    C_CallbackFunction callback;
  } hooks[] = {{80001, CloseWindowGroupCB}, {80004, CloseWindowGroupCB}, {kNewButton, NewPilotCB},
               {kDeleteButton, DeletePilotCB}, {kCancelButton, CancelLogbookCB}, {kAcceptButton, AcceptLogbookCB},
               {kPatchButtonID, ChooseImageCB}, {kPictureButtonID, ChooseImageCB}, {kPilotList, PilotListCB},
               {kHelpButton, ShowControlGroupCB}};
  for (const auto& hook : hooks) HookCallback(window, hook.id, hook.callback);
  if (windowId == kLogbookWindowID) Show(window, kPilotList, !PilotNamedOnCommandLine());
}

void LogbookCB(int32_t, int16_t event, C_Base* control) {
  if (!Released(event) || control == nullptr) return;
  ShowCursorID(kWaitCursor);
  OpenLogbookRecord(&LogBook, kLogbookEditable);
  if (gMainHandler != nullptr) gMainHandler->ShowGroup(control->GetGroup());
  ShowCursorID(kArrowCursor);
  // Asked for last, because the password window brings itself to the front and would otherwise lie
  // under the group just shown.
  if (HasPassword(LogBook) && !Has(kLogbookPasswordEntered)) OpenLogin();
}

void OpenLoginWindow() { OpenLogin(); }

// Replaces whatever was being edited. The flags are added to those already set, and the list bit
// makes the refresh read the pilot files again. It also resets gNewPilot, so a caller opening a
// new pilot sets that afterwards.
void OpenLogbookRecord(const LogBookData* record, uint32_t flags) {
  UILogBook.CopyFrom(record);
  gNewPilot = false;
  gLogbookScreenFlags |= flags | kLogbookPilotListChanged;
  RefreshLogbookScreen();
}

// Writes UILogBook into the controls, so text typed but not yet taken over by ApplyLogbookEdits is
// lost.
void RefreshLogbookScreen() {
  C_Window* window = LogbookWindow();
  if (window == nullptr) return;
  const bool readOnly = Has(kLogbookReadOnly);
  const bool named = PilotNamedOnCommandLine();
  for (const int32_t id : {kAcceptButton, kNewButton, kDeleteButton}) Show(window, id, !readOnly && !named);
  Show(window, kCancelButton, !readOnly);
  const bool editing = Editing();
  for (const int32_t id : {kNameBox, kPersonalBox, kSquadronBox, kPatchButtonID, kPictureButtonID}) {
    Enable(window, id, editing);
  }
  for (const int32_t id : {kCallsignBox, kPasswordBox}) Enable(window, id, editing && !named);

  ShowRecordImage(window, kPatchButtonID, UILogBook.PatchFile, UILogBook.PatchID, kDefaultPatch, true);
  ShowRecordImage(window, kPictureButtonID, UILogBook.PictureFile, UILogBook.PictureID, kDefaultPicture, false);
  // The box gets the record's own password, so PasswordBoxHoldsPassword is true until the player
  // types something else. The clear copy on the stack is wiped at once.
  char password[16];
  UILogBook.GetPassword(password);
  SetEditText(window, kPasswordBox, password);
  std::memset(password, 0, sizeof password);
  ShowRecordFields(window, UILogBook);
  // Reading the folder is left out unless the list may have changed. It has to follow
  // ShowRecordFields, because the entry to select is taken from the callsign box filled there.
  if (Has(kLogbookPilotListChanged)) {
    FillPilotList(window);
    SelectListItemByLabel(EditText(window, kCallsignBox).c_str(), Control<C_ListBox>(window, kPilotList));
    gLogbookScreenFlags &= ~kLogbookPilotListChanged;
  }
  window->RefreshWindow();
}

// Shows a record given by the caller, with images already loaded, without copying it to UILogBook.
// Here the editable argument decides what can be used, not the screen flags, and CurrentImage is
// left alone.
void ShowLogbookRecord(const LogBookData* record, int32_t pictureImage, int32_t patchImage, bool editable) {
  C_Window* window = LogbookWindow();
  if (window == nullptr || record == nullptr) return;
  for (const int32_t id : {kNewButton, kDeleteButton, kCancelButton, kAcceptButton}) Show(window, id, editable);
  // The reverse of the buttons above: an editable record is left by accept or cancel, one for
  // reading by the close buttons.
  for (const int32_t id : kCloseButtons) Show(window, id, !editable);
  for (const int32_t id : {kNameBox, kCallsignBox, kPasswordBox, kPersonalBox, kSquadronBox, kPatchButtonID,
                           kPictureButtonID, kPilotList, kVoiceList}) {
    Enable(window, id, editable);
  }
  for (const auto& [button, image] : {std::pair{kPictureButtonID, pictureImage}, std::pair{kPatchButtonID, patchImage}}) {
    if (auto* face = Control<C_Button>(window, button)) {
      for (const int16_t state : {int16_t{0}, int16_t{1}, int16_t{51}}) face->SetImageID(state, image);
      face->Refresh();
    }
  }
  // Another player's password field stays his: the box shows nothing of it.
  SetEditText(window, kPasswordBox, "");
  ShowRecordFields(window, *record);
  if (editable) {
    FillPilotList(window);
    // Takes the place of PilotListCB: a pick then just loads the pilot into UILogBook and
    // refreshes, without first saving the one on show.
    if (C_Base* list = window->FindControl(kPilotList)) list->SetCallback(PickPilotCB);
  }
  window->RefreshWindow();
}

// Returns 0 only when the callsign is refused. That is settled first, before the other fields are
// read, so a refusal leaves them unchanged in UILogBook.
int ApplyLogbookEdits() {
  C_Window* window = LogbookWindow();
  if (window == nullptr) return 1;
  if (Control<C_EditBox>(window, kCallsignBox) != nullptr) {
    const std::string typed = EditText(window, kCallsignBox);
    if (!ValidCallsign(typed.c_str())) {
      ShowCallsignRefused();
      return 0;
    }
    const std::string callsign = Trimmed(typed);
    if (!platform::fs::EqualsIgnoreCase(callsign, UILogBook.Callsign)) {
      if (!RenamePilot(callsign)) return 0;
    } else if (gNewPilot && platform::fs::FileExists(ConfigFile(callsign.c_str(), ".lbk"))) {
      ShowCallsignTaken(callsign);
      return 0;
    }
    // Also needed when no file was renamed: going from "joe" to "Joe" counts as the same name for
    // the files, but the record takes the new spelling.
    UILogBook.SetCallsign(callsign.c_str());
    SetEditText(window, kCallsignBox, callsign.c_str());
    SetSetupLogbookLabel(callsign.c_str());
  }
  if (Control<C_EditBox>(window, kNameBox) != nullptr) UILogBook.SetName(EditText(window, kNameBox).c_str());
  // Looks for the box first, since a missing one would read as "" and clear the password. The box
  // is emptied afterwards and stays so until the next refresh.
  if (Control<C_EditBox>(window, kPasswordBox) != nullptr) {
    UILogBook.SetPassword(EditText(window, kPasswordBox).c_str());
    SetEditText(window, kPasswordBox, "");
  }
  if (auto* voice = Control<C_ListBox>(window, kVoiceList)) UILogBook.Voice = static_cast<int16_t>(voice->GetValue() - 1);
  if (Control<C_EditBox>(window, kPersonalBox) != nullptr) UILogBook.SetPersonal(EditText(window, kPersonalBox).c_str());
  if (Control<C_EditBox>(window, kSquadronBox) != nullptr) UILogBook.SetSquadron(EditText(window, kSquadronBox).c_str());
  if (auto* date = Control<C_Text>(window, kCommissioned); date != nullptr && date->GetText() != nullptr) {
    UILogBook.SetCommissioned(date->GetText());
  }
  return 1;
}

// Tests every target before moving anything, so a refusal leaves all files in place: Joe cannot
// become Max if only Max.rul exists. Names that differ only in case would meet their own files as
// targets, so callers leave this out for them.
bool RenamePilotFiles(const char* from, const char* to, const char* optionsFile) {
  if (!ValidCallsign(from) || !ValidCallsign(to)) return false;
  const std::vector<PilotFileMove> moves = PilotFileMoves(from, to, optionsFile);
  for (const PilotFileMove& move : moves) {
    if (platform::fs::FileExists(move.to)) return false;
  }
  for (const PilotFileMove& move : moves) {
    // A pilot need not have a file of each kind; those he lacks are passed over.
    if (!platform::fs::FileExists(move.from)) continue;
    if (move.copy) {
      CopyWholeFile(move.from, move.to);
    } else {
      platform::fs::ReplaceFile(move.from, move.to);
    }
  }
  return true;
}

// ---- Buttons ----

void NewPilotCB(int32_t, int16_t event, C_Base*) {
  if (!Released(event) || Has(kLogbookReadOnly)) return;
  gLogbookScreenFlags |= kLogbookEditable;
  // Counts as entered, so the login, which opens without force, does not ask for a password for
  // the fresh record.
  SetPasswordEntered(true);
  UILogBook.Initialize();
  // A new pilot is named by the player: the default callsign would stand for the sample's pilot.
  std::memset(UILogBook.Name, 0, sizeof UILogBook.Name);
  std::memset(UILogBook.Callsign, 0, sizeof UILogBook.Callsign);
  // Until a save succeeds, RenamePilot only looks for an existing .lbk file under the new callsign
  // and moves nothing.
  gNewPilot = true;
  RefreshLogbookScreen();
}

void DeletePilotCB(int32_t, int16_t event, C_Base*) {
  if (!Released(event) || Has(kLogbookReadOnly)) return;
  // Nothing is deleted yet; DeletePilotConfirmCB does that once the question is answered.
  UIMessageWindowById(243, 155, DeletePilotConfirmCB, CloseWindowGroupCB);
}

void DeletePilotConfirmCB(int32_t, int16_t event, C_Base*) {
  if (!Released(event)) return;
  UILogBook.DeletePilotFiles();
  // Without this bit the refresh would keep the old list with the deleted pilot in it.
  gLogbookScreenFlags |= kLogbookPilotListChanged;
  if (C_Window* question = Window(kMessageWindowID)) gMainHandler->HideWindow(question);
  RefreshLogbookScreen();
}

void CancelLogbookCB(int32_t id, int16_t event, C_Base* control) {
  if (!Released(event)) return;
  // UILogBook needs no undoing, as the next OpenLogbookRecord overwrites it.
  EndLogbook(id, event, control);
}

void AcceptLogbookCB(int32_t id, int16_t event, C_Base* control) {
  if (!Released(event)) return;
  C_Window* window = LogbookWindow();
  if (window == nullptr) return;
  if (Editing()) {
    // A changed password stops the accept here. ConfirmPasswordCB stores the confirmed text in
    // UILogBook and calls this function again, and then the test passes.
    if (Control<C_EditBox>(window, kPasswordBox) != nullptr && !PasswordBoxHoldsPassword(window)) {
      SetPasswordEntered(false);
      OpenPasswordWindow(kConfirmTitle, kConfirmMessage, ConfirmPasswordCB, CloseWindowGroupCB, 1);
      return;
    }
    // The window stays open with the message about the callsign, and neither saving nor closing
    // follows.
    if (ApplyLogbookEdits() == 0) return;
    gLogbookScreenFlags |= kLogbookPilotListChanged;
    if (UILogBook.SaveData() == 1) gNewPilot = false;
    // Has to come before EndLogbook, which loads the options named in LogBook.
    LogBook.CopyFrom(&UILogBook);
  }
  EndLogbook(id, event, control);
}

void ChooseImageCB(int32_t id, int16_t event, C_Base* control) {
  if (!Released(event) || !Editing()) return;
  // The file window's callbacks are not told which button opened it, so the choice is kept here
  // for them and for the previews.
  gChooserButton = id == kPatchButtonID ? kPatchButtonID : kPictureButtonID;
  const bool patch = gChooserButton == kPatchButtonID;
  std::string folder = PictureFolder();
  // Makes the pattern relative to the data folder: with data in "C:\game" and pictures in
  // "C:\game\Pictures" the folder becomes "Pictures", once the leading separator is gone too.
  if (!gFolders.data.empty() && folder.compare(0, gFolders.data.size(), gFolders.data) == 0) {
    folder = folder.substr(gFolders.data.size());
  }
  while (!folder.empty() && (folder[0] == '\\' || folder[0] == '/')) folder.erase(0, 1);
  const std::string pattern = folder + (patch ? "\\patches\\*.tga" : "\\pilots\\*.tga");
  // Fills the table from its first entry, and must do so before the window opens, since that is
  // handed the table.
  CollectImageNames(patch ? kBuiltInPatches : kBuiltInPictures, 0);
  OpenPictureFileWindow(patch ? 234 : 235, pattern.c_str(), nullptr, ImageFileChosenCB, ImageChooserCancelCB,
                        PictureNameTable, BuiltInImageChosenCB);
  if (control != nullptr) control->Refresh();
}

void ImageFileChosenCB(int32_t, int16_t event, C_Base*) {
  if (!Released(event)) return;
  HideFileWindow();
  const std::string name = ChooserName();
  if (!PlainName(name)) return;
  const bool patch = gChooserButton == kPatchButtonID;
  // SetImage gives no failure by its return value. A picture that loads moves to the button's
  // other ID, for example from 8649144 to 8649145, so an unchanged ID means that the file was
  // refused.
  const int32_t before = CurrentImage(gChooserButton);
  SetImage(gChooserButton, ImagePath(patch, name.c_str()).c_str(), before);
  if (CurrentImage(gChooserButton) == before) return;  // refused: the former picture stays
  if (patch) {
    UILogBook.SetPatchFile(name.c_str());
    // Choosing a patch also names the squadron after it, in the record and in the box.
    UILogBook.SetSquadron(name.c_str());
    SetEditText(LogbookWindow(), kSquadronBox, name.c_str());
  } else {
    UILogBook.SetPictureFile(name.c_str());
  }
}

void BuiltInImageChosenCB(int32_t, int16_t event, C_Base*) {
  if (!Released(event)) return;
  HideFileWindow();
  const std::string name = ChooserName();
  const bool patch = gChooserButton == kPatchButtonID;
  // Without its resource in the image list an ID would have no picture to show, so the choice is
  // ignored.
  if (name.empty() || gImageList == nullptr || gMainParser == nullptr ||
      gImageList->GetImageRes(patch ? kBuiltInPatches : kBuiltInPictures) == nullptr) {
    return;
  }
  // The names in the chooser are symbols, which the parser turns into image IDs.
  const int32_t id = gMainParser->FindID(name.c_str());
  SetImageFromID(gChooserButton, id);
  if (patch) {
    UILogBook.SetPatchID(id);
    UILogBook.SetSquadron(name.c_str());
    SetEditText(LogbookWindow(), kSquadronBox, name.c_str());
  } else {
    UILogBook.SetPictureID(id);
  }
}

void ImageChooserCancelCB(int32_t id, int16_t event, C_Base* control) {
  if (!Released(event)) return;
  // Previews have already changed the button, so the whole record is taken from LogBook again.
  // Other edits not yet accepted go with it.
  OpenLogbookRecord(&LogBook, kLogbookEditable);
  CloseWindowGroupCB(id, event, control);
}

// Changes only what the button shows; the record gets the ID when the choice is confirmed in
// BuiltInImageChosenCB.
void PreviewBuiltInLogbookImage(const char* name) {
  const bool patch = gChooserButton == kPatchButtonID;
  if (name == nullptr || gImageList == nullptr || gMainParser == nullptr ||
      gImageList->GetImageRes(patch ? kBuiltInPatches : kBuiltInPictures) == nullptr) {
    return;
  }
  SetImageFromID(gChooserButton, gMainParser->FindID(name));
}

// Goes through SetImage, so stepping from file to file alternates between the button's two image
// IDs and removes each former picture.
void PreviewLogbookImageFile(const char* name) {
  if (name == nullptr || !PlainName(name)) return;
  SetImage(gChooserButton, ImagePath(gChooserButton == kPatchButtonID, name).c_str(), CurrentImage(gChooserButton));
}

// ---- Images ----

int SetImage(int32_t button, const char* path, int32_t oldID) {
  C_Window* window = LogbookWindow();
  if (window == nullptr) return 1;
  // Held until the return, so the lock covers both the change of the button's image and the
  // removal of the old one.
  C_WindowLock lock(window);
  // Picks the ID to load into: a button with no file picture starts with its A image, after which
  // A and B take turns.
  int32_t newID = oldID;
  if (oldID == kPictureImageA) {
    newID = kPictureImageB;
  } else if (oldID == kPictureImageB) {
    newID = kPictureImageA;
  } else if (oldID == kPatchImageA) {
    newID = kPatchImageB;
  } else if (oldID == kPatchImageB || button == kPatchButtonID) {
    newID = kPatchImageA;
  } else if (button == kPictureButtonID) {
    newID = kPictureImageA;
  }
  // Assumes success: the new image stays and the old one goes. The failure branch below exchanges
  // the two.
  int32_t keep = newID, drop = oldID;
  bool loaded = false;
  if (gImageList != nullptr && path != nullptr) {
    // An earlier picture may still be held under this ID, for instance after a built-in image was
    // shown in between, so it is cleared before loading.
    if (newID != oldID) gImageList->RemoveImage(newID);
    if (gImageList->LoadFile(newID, path, 0, 0) != nullptr) {
      const C_ResEntry* image = gImageList->GetImage(newID);
      // A picture that loads but is wider or higher than 96 counts as failed and is removed again
      // below.
      loaded = image != nullptr && image->GetW() <= kMaxImageSide && image->GetH() <= kMaxImageSide;
    }
  }
  if (!loaded) {
    const char* shown = path != nullptr ? path : "";
    platform::DebugOutputF("FUNCTION: void SetImage()  -> Failed to load PHOTO file: %s \n", shown);
    char text[512];
    std::snprintf(text, sizeof text,
                  "Photo file %s could not be loaded. The picture has to be in TARGA (.TGA) RGB format, maximum of "
                  "96x96 size, in 16, 24 or 32 bit",
                  platform::fs::NativePath(shown).c_str());
    UIMessageWindow(242, text, CloseWindowGroupCB, nullptr);
    keep = oldID;
    drop = newID;
  }
  // 0 remains only when the first file for the button failed; the button then keeps the image it
  // had.
  if (keep != 0) ShowImageID(window, button, keep);
  // Comes after ShowImageID, so the button no longer uses the image when it is removed.
  if (drop != 0 && drop != keep && gImageList != nullptr) gImageList->RemoveImage(drop);
  CurrentImage(button) = keep;
  return 1;
}

int SetImageFromID(int32_t button, int32_t imageID) {
  C_Window* window = LogbookWindow();
  if (window == nullptr) return 0;
  ShowImageID(window, button, imageID);
  // A built-in image belongs to its resource. Noting 0 keeps the next SetImage from removing it.
  CurrentImage(button) = 0;
  return 1;
}

int32_t LogbookImageID(int32_t button) { return CurrentImage(button); }

// Shows repeat awards as up to four small devices beside the medal, fives before ones. The medal
// itself stands for the first award: a count of 8 leaves 7, which is one five and two ones, and
// the fourth device is hidden. A count of 0 or 1 hides all four.
void MedalDevices(C_Window* window, int32_t medalButton, int medalIndex, int count) {
  if (window == nullptr) return;
  int rest = count > 0 ? count - 1 : 0;
  int shown = count > 0 ? 1 : 0;
  int fives = 0;
  while (rest > 4) {
    ++fives;
    rest -= 5;
    shown += 5;
  }
  int ones = 0;
  // From ten awards on no ones are used: for 10 the loop finds one five with 4 left over, and the
  // five added here stands for those.
  if (count >= 10) {
    ++fives;
  } else {
    ones = count - shown;
  }
  // The medal with index 4 has device images of its own, states 2 and 3 instead of 0 and 1.
  const int16_t fiveState = medalIndex == 4 ? 3 : 1;
  const int16_t oneState = medalIndex == 4 ? 2 : 0;
  const int32_t fiveText = gStringTable != nullptr ? gStringTable->AddString("5") : 0;
  const int32_t oneText = gStringTable != nullptr ? gStringTable->AddString("1") : 0;
  // Each medal button has four consecutive device IDs: 50049 leads to 50069 to 50072, 50050 to
  // 50073 to 50076, and so on up to 50092.
  const int32_t first = 4 * medalButton - 150127;
  for (int slot = 0; slot < 4; ++slot) {
    C_Base* device = window->FindControl(first + slot);
    if (device == nullptr) continue;
    if (slot < fives || slot < fives + ones) {
      const bool five = slot < fives;
      device->SetState(five ? fiveState : oneState);
      device->SetHelpText(five ? fiveText : oneText);
      Show(device, true);
    } else {
      Show(device, false);
    }
  }
}

// Uses the first character of string 398: with "," there, "12.5" becomes "12,5". Only the first 20
// characters are looked at, and the text is left alone if the string is missing or empty.
void ReplaceDecimalPoint(char* buffer) {
  const char* point = gStringTable != nullptr ? gStringTable->GetString(398) : nullptr;
  if (buffer == nullptr || point == nullptr || point[0] == '\0') return;
  for (int i = 0; i < 20 && buffer[i] != '\0'; ++i) {
    if (buffer[i] == '.') buffer[i] = point[0];
  }
}

// ---- List helpers ----

void FillFileList(C_Window* window, const char* pattern, const char* const* excluded, C_ListBox* list,
                  bool stripExtension, bool stripFolder) {
  if (list == nullptr || pattern == nullptr) return;
  list->RemoveAllItems();
  int32_t id = 1;
  for (std::string name : MatchingFiles(pattern)) {
    if (stripFolder) {
      if (const size_t cut = name.find_last_of("\\/"); cut != std::string::npos) name.erase(0, cut + 1);
    }
    if (stripExtension) {
      // Cuts at the last dot, so a name such as "a.b.lbk" keeps its "a.b".
      if (const size_t dot = name.find_last_of('.'); dot != std::string::npos) name.resize(dot);
    }
    bool skip = false;
    for (const char* const* e = excluded; e != nullptr && *e != nullptr && !skip; ++e) {
      // Compares the name as already cut, so the excluded names must be given in that same form.
      skip = platform::fs::EqualsIgnoreCase(name, *e);
    }
    if (skip) continue;
    // The ID goes up only for an item really added. That keeps the IDs without gaps from 1, which
    // SelectListItemByLabel needs.
    if (list->AddItem(id, C_TYPE_ITEM, name.c_str()) != nullptr) ++id;
  }
  list->SortItems();
  list->Refresh();
  if (window != nullptr) window->RefreshWindow();
}

int SelectListItemByLabel(const char* text, C_ListBox* list) {
  if (list == nullptr || text == nullptr) return 0;
  for (int32_t id = 1;; ++id) {
    C_Button* item = list->GetItem(id);
    // The first missing ID ends the search, so an empty list or an unknown label gives 0 and
    // leaves the selection alone.
    if (item == nullptr) return 0;
    const char* label = item->GetText(0);
    if (label != nullptr && platform::fs::EqualsIgnoreCase(label, text)) {
      list->SetValue(id);
      list->Refresh();
      return 1;
    }
  }
}

const char* ListItemLabel(C_ListBox* list) {
  // The text is the item's own, so callers copy it before they do anything that may refill the
  // list.
  if (list == nullptr) return nullptr;
  C_Button* item = list->GetItem(list->GetValue());
  return item != nullptr ? item->GetText(0) : nullptr;
}

// ---- The pilot list ----

void PilotListCB(int32_t, int16_t event, C_Base* control) {
  // Works in two steps: the mouse release saves the current pilot and rebuilds the list, and the
  // selection then saves him again if another was picked and loads that one.
  auto* list = dynamic_cast<C_ListBox*>(control);
  C_Window* window = LogbookWindow();
  if (list == nullptr || window == nullptr) return;
  if (event == C_TYPE_SELECT) {
    // A changed password has to be confirmed before the switch. VerifyPasswordCB then carries the
    // switch out itself, from the entry still selected.
    if (!PasswordBoxHoldsPassword(window)) {
      SetPasswordEntered(false);
      OpenPasswordWindow(kConfirmTitle, kConfirmMessage, VerifyPasswordCB, CloseWindowGroupCB, 1);
      return;
    }
    const char* picked = ListItemLabel(list);
    if (picked != nullptr && std::strcmp(picked, UILogBook.Callsign) != 0 &&
        Control<C_EditBox>(window, kPasswordBox) != nullptr) {
      const std::string name = picked;
      if (ApplyLogbookEdits() != 0) UILogBook.SaveData();
      if (UILogBook.LoadData(name.c_str()) == 0) return;
      gNewPilot = false;
      SetPasswordEntered(false);
      // Without a password his options and keys are loaded at once. Otherwise the login comes
      // first, and LoginCB makes him the pilot in force.
      if (!HasPassword(UILogBook)) {
        LoadPilotSettings(UILogBook);
      } else if (!Has(kLogbookPasswordEntered)) {
        OpenLogin();
      }
      RefreshLogbookScreen();
      SetSetupLogbookLabel(UILogBook.Callsign);
    }
    // The mouse release only notes a refused callsign; the message waits for the selection that
    // follows.
    if (Has(kLogbookCallsignRefused)) {
      ShowCallsignRefused();
      gLogbookScreenFlags &= ~kLogbookCallsignRefused;
    }
    return;
  }
  if (event != C_TYPE_LMOUSEUP) return;
  std::string typed = EditText(window, kCallsignBox);
  if (!ValidCallsign(typed.c_str())) {
    SetEditText(window, kCallsignBox, UILogBook.Callsign);
    gLogbookScreenFlags |= kLogbookCallsignRefused;
    typed = UILogBook.Callsign;
  }
  // An unconfirmed password stops the save here without a word; the selection branch is the one
  // that asks for it.
  if (!PasswordBoxHoldsPassword(window)) return;
  const std::string callsign = Trimmed(typed);
  if (!platform::fs::EqualsIgnoreCase(callsign, UILogBook.Callsign) && !RenamePilot(callsign)) {
    SetEditText(window, kCallsignBox, UILogBook.Callsign);
    return;
  }
  // A new pilot still under another pilot's callsign is not saved over him.
  const bool taken = gNewPilot && platform::fs::FileExists(ConfigFile(UILogBook.Callsign, ".lbk"));
  if (!taken && UILogBook.SaveData() == 1) gNewPilot = false;
  // Rebuilt after the save, so that a new or renamed pilot is in the list and can be selected.
  FillPilotList(window);
  SelectListItemByLabel(UILogBook.Callsign, list);
}

// ---- The password window ----

void OpenPasswordWindow(int32_t titleID, int32_t messageID, C_CallbackFunction okCB, C_CallbackFunction cancelCB,
                        int force) {
  if (okCB == nullptr || cancelCB == nullptr) return;
  // Once a password has been entered only force opens the window; the confirmations pass 1 for
  // that reason.
  if (Has(kLogbookPasswordEntered) && force == 0) return;
  C_Window* window = Window(kPasswordWindowID);
  if (window == nullptr) return;
  const bool game = titleID == kGamePasswordTitle;
  if (auto* list = Control<C_ListBox>(window, kPilotList)) {
    // At login the player may pick any pilot. For a confirmation the list holds just the pilot
    // concerned and is locked, so the password cannot be meant for another.
    if (titleID == kLoginTitle) {
      FillPilotList(window);
      SelectListItemByLabel(UILogBook.Callsign, list);
      list->SetFlagBitOn(C_BIT_ENABLED);
      list->SetCallback(PickPilotCB);
    } else if (titleID == kConfirmTitle) {
      list->RemoveAllItems();
      const std::string typed = EditText(LogbookWindow(), kCallsignBox);
      // The callsign box may hold a name not yet taken into the record, so what was typed is shown
      // in preference to UILogBook.
      list->AddItem(1, C_TYPE_ITEM, typed.empty() ? UILogBook.Callsign : typed.c_str());
      list->SetFlagBitOff(C_BIT_ENABLED);
      list->SetCallback(nullptr);
    }
    Show(list, !game);
  }
  if (auto* message = Control<C_Text>(window, kPasswordMessage)) message->SetTextID(messageID);
  if (auto* title = Control<C_Text>(window, kPasswordTitle)) title->SetTextID(titleID);
  for (const int32_t id : kPasswordExtras) Show(window, id, !game);
  HookCallback(window, kPasswordOK, okCB);
  window->SetControl(kPasswordEdit);
  for (const int32_t id : kCloseButtons) HookCallback(window, id, cancelCB);
  // The second button does the same as the close buttons but has its own label for the login,
  // where the cancel callback starts a new pilot.
  if (auto* second = Control<C_Button>(window, kNewButton)) {
    second->SetCallback(cancelCB);
    second->SetAllLabelID(titleID == kLoginTitle ? 151 : 152);
    second->Refresh();
  }
  window->RefreshWindow();
  gMainHandler->ShowWindow(window);
  gMainHandler->WindowToFront(window);
}

void PickPilotCB(int32_t, int16_t event, C_Base* control) {
  if (event != C_TYPE_SELECT) return;
  const char* picked = ListItemLabel(dynamic_cast<C_ListBox*>(control));
  // Picking the pilot already loaded changes nothing, so unsaved edits to him are not overwritten
  // from the file.
  if (picked == nullptr || std::strcmp(picked, UILogBook.Callsign) == 0) return;
  const std::string name = picked;
  if (UILogBook.LoadData(name.c_str()) == 1) gNewPilot = false;
  RefreshLogbookScreen();
}

void LoginCB(int32_t, int16_t event, C_Base*) {
  if (!Released(event)) return;
  const std::string typed = TakePasswordEdit();
  // A wrong password leaves the window open, with its box already emptied for another try.
  if (UILogBook.CheckPassword(typed.c_str()) != 1) return;
  gLogbookScreenFlags |= kLogbookEditable;
  SetPasswordEntered(true);
  HidePasswordWindow();
  // A pilot picked in the login list so far exists only in UILogBook; passing the check puts him
  // in force.
  LogBook.CopyFrom(&UILogBook);
  ReloadKeyMapping(LogBook.Callsign);
}

void StartNewPilotCB(int32_t, int16_t event, C_Base*) {
  if (!Released(event)) return;
  LogBook.Initialize();
  UILogBook.Initialize();
  ReloadKeyMapping("keystrokes");
  OpenLogbookRecord(&LogBook, kLogbookEditable);
  // Has to follow OpenLogbookRecord, which resets it.
  gNewPilot = true;
  HidePasswordWindow();
}

void ConfirmPasswordCB(int32_t, int16_t event, C_Base*) {
  if (!Released(event)) return;
  C_Window* window = Window(kPasswordWindowID);
  C_Window* logbook = LogbookWindow();
  const std::string typed = EditText(window, kPasswordEdit);
  // The repeated password is compared with the one in the logbook's box. If they differ, the
  // window stays open and nothing is stored.
  if (typed != EditText(logbook, kPasswordBox)) return;
  // Stored before the accept runs again, as that compares the box with the record and would
  // otherwise ask once more.
  UILogBook.SetPassword(typed.c_str());
  SetEditText(logbook, kPasswordBox, typed.c_str());
  SetEditText(window, kPasswordEdit, "");
  HidePasswordWindow();
  C_Base* accept = logbook != nullptr ? logbook->FindControl(kAcceptButton) : nullptr;
  // Passes on a mouse release because AcceptLogbookCB ignores other events.
  AcceptLogbookCB(kAcceptButton, C_TYPE_LMOUSEUP, accept);
  SetPasswordEntered(true);
}

void VerifyPasswordCB(int32_t, int16_t event, C_Base*) {
  if (!Released(event)) return;
  C_Window* window = Window(kPasswordWindowID);
  C_Window* logbook = LogbookWindow();
  const std::string typed = EditText(window, kPasswordEdit);
  if (typed != EditText(logbook, kPasswordBox)) return;
  UILogBook.SetPassword(typed.c_str());
  SetEditText(window, kPasswordEdit, "");
  HidePasswordWindow();
  SetPasswordEntered(true);
  // Still saves the former pilot with his confirmed password; the load below replaces him in
  // UILogBook.
  UILogBook.SaveData();
  const char* picked = ListItemLabel(Control<C_ListBox>(logbook, kPilotList));
  if (picked != nullptr && std::strcmp(picked, UILogBook.Callsign) != 0) {
    const std::string name = picked;
    if (UILogBook.LoadData(name.c_str()) != 0) {
      gNewPilot = false;
      // The password just confirmed was the former pilot's, so the state is cleared; otherwise
      // OpenLogin would not open for the new one.
      SetPasswordEntered(false);
      if (HasPassword(UILogBook)) OpenLogin();
    }
  }
  RefreshLogbookScreen();
}
