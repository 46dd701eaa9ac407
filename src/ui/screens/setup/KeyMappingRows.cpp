/*
 * Builds the key list from a key file and keeps each binding in the user data of its row's button,
 * where KeyFileText later finds it. Each line is parsed, then either stored in the hidden list or
 * turned into a row by cloning row 0's controls, which serve as templates and must stay in the
 * window. Control IDs are a base plus the row index and run without gaps, which the loops that
 * count or walk rows rely on. Filling again reuses existing controls. A reload also clears and
 * loads TheKeyMap before the rows put their marks on it.
 */
#include "ui/screens/setup/KeyMappingRows.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "app/PlayerOptions.h"
#include "platform/files/FileSystem.h"
#include "sim/input/Input.h"
#include "sim/input/KeyFile.h"
#include "sim/input/KeyMap.h"
#include "ui/controls/C_Line.h"
#include "ui/controls/C_Text.h"
#include "ui/resources/C_SoundList.h"
#include "ui/resources/ToolkitSymbols.h"
#include "ui/screens/core/ScreenControls.h"
#include "ui/screens/setup/KeyNames.h"
#include "ui/screens/setup/SetupScreen.h"
#include "ui/toolkit/C_Button.h"
#include "ui/toolkit/C_Handler.h"
#include "ui/toolkit/C_Window.h"

namespace {

constexpr uint32_t kLineColour = 12566463, kSeparatorColour = 11370561;
// One opening quote plus the 37 characters that are shown.
constexpr size_t kReadDescriptionLength = 38;

// Hidden lines have no controls, so this list is their sole store between reading a file and
// writing it back. Each fill starts it afresh.
std::vector<HiddenKeyLine> gHiddenLines;

C_Window* SetupWindow() { return screens::Find(kSetupWindowID); }

// Where a clone of a template control goes: the template's place, one row height per row lower.
void PlaceLike(C_Base& clone, const C_Base& model, int row, int32_t rowHeight) {
  clone.SetFlags(model.GetFlags());
  clone.SetClient(model.GetClient());
  clone.SetCluster(model.GetCluster());
  clone.SetGroup(model.GetGroup());
  clone.SetFont(model.GetFont());
  // With a row height of 18, row 3 lies 54 below the template.
  clone.SetXYWH(model.GetX(), model.GetY() + row * rowHeight, model.GetW(), model.GetH());
}

// Returns the line already in the window if there is one, without moving or recolouring it. A
// missing template gives null, which callers accept because the lines are decoration.
C_Line* MakeLine(C_Window& window, int32_t id, const C_Base* model, int row, int32_t rowHeight, uint32_t colour) {
  if (auto* line = dynamic_cast<C_Line*>(window.FindControl(id))) return line;
  if (model == nullptr) return nullptr;
  auto* line = new C_Line();
  line->SetupSimple(id, C_TYPE_NOTHING);
  PlaceLike(*line, *model, row, rowHeight);
  line->SetColor(colour);
  // The line is still ours to delete when the window does not take it.
  if (!window.AddControl(line)) {
    delete line;
    return nullptr;
  }
  return line;
}

// An existing button is returned unchanged; FillKeyRow then gives it the new binding.
C_Button* MakeKeyButton(C_Window& window, int row, const C_Button& model, int32_t rowHeight) {
  if (C_Button* button = KeyRowButton(window, row)) return button;
  auto* button = new C_Button();
  button->Setup(kKeyRowButton + row, model.GetType(), model.GetX(), model.GetY() + row * rowHeight);
  // A clone draws no face of its own, only its label over the list.
  for (const int16_t state : {C_STATE_0, C_STATE_1}) {
    button->SetText(state, "");
    button->SetLabel(state, "");
  }
  PlaceLike(*button, model, row, rowHeight);
  button->SetHotSpot(0, 0, model.GetW(), model.GetH(), true);
  // Clearing every label flag first makes the clone's flags equal to the template's instead of
  // adding to its defaults.
  button->LabelFlagBitOff(~0u);
  button->LabelFlagBitOn(model.GetLabelFlags());
  button->SetFlagBitOn(C_BIT_TRANSLUCENT);
  // All rows share the template's callback, so a handler tells them apart by control ID, which
  // KeyRowOf turns back into a row.
  button->SetCallback(model.GetCallback());
  if (const SOUND_RES* sound = model.GetSound(1)) button->SetSound(sound->ID, 1);
  if (!window.AddControl(button)) {
    delete button;
    return nullptr;
  }
  return button;
}

C_Text* MakeDescription(C_Window& window, int row, const C_Text& model, int32_t rowHeight) {
  if (C_Text* text = KeyRowDescription(window, row)) return text;
  auto* text = new C_Text();
  text->Setup(kKeyRowText + row, model.GetType());
  PlaceLike(*text, model, row, rowHeight);
  if (!window.AddControl(text)) {
    delete text;
    return nullptr;
  }
  return text;
}

// Makes or updates row `row` for a line; false when the template is missing.
bool FillKeyRow(C_Window& window, int row, const KeyRowLine& line) {
  auto* modelButton = dynamic_cast<C_Button*>(window.FindControl(kKeyRowButton));
  auto* modelText = dynamic_cast<C_Text*>(window.FindControl(kKeyRowText));
  const C_Base* modelLineA = window.FindControl(kKeyRowLineA);
  const C_Base* modelLineB = window.FindControl(kKeyRowLineB);
  if (modelButton == nullptr || modelText == nullptr) return false;
  // Without the template line B, rows are spaced by the height of the key button.
  const int32_t rowHeight = modelLineB != nullptr ? modelLineB->GetH() : modelButton->GetH();
  // Row 0 is the template itself and needs no clones. It can have no separator either: the ID
  // kKeyRowButton - 0 is its own key button.
  if (row > 0) {
    // The separator runs along the top of the row, from the key to the description's end.
    if (C_Line* separator = MakeLine(window, kKeyRowButton - row, modelButton, row, rowHeight, kSeparatorColour)) {
      // With the button at x 10 and a description at x 150 that is 300 wide, the separator is 440
      // wide.
      separator->SetXYWH(modelButton->GetX(), modelButton->GetY() + row * rowHeight,
                         modelText->GetX() + modelText->GetW() - modelButton->GetX(), 1);
      // Every row after the first gets a separator, shown or not, so a refill with other flags
      // only has to switch it and ShowKeyRowSeparators meets no gap.
      screens::SetShown(separator, line.flag == -1);
    }
    MakeKeyButton(window, row, *modelButton, rowHeight);
    MakeDescription(window, row, *modelText, rowHeight);
    MakeLine(window, kKeyRowLineA + row, modelLineA, row, rowHeight, kLineColour);
    MakeLine(window, kKeyRowLineB + row, modelLineB, row, rowHeight, kLineColour);
  }
  C_Button* button = KeyRowButton(window, row);
  C_Text* text = KeyRowDescription(window, row);
  // A clone that could not be added shows up here as missing.
  if (button == nullptr || text == nullptr) return false;
  SetKeyRowBinding(*button, row, line);
  text->SetText(line.description.c_str());
  // Must follow SetKeyRowBinding, because the colour depends on the editor flag stored there.
  ColourKeyRow(window, row, false);
  return true;
}

// Reads the file's shown lines into the rows and its hidden lines into the hidden list; the
// number of rows filled.
int FillKeyRows(C_Window& window, FILE* file) {
  gHiddenLines.clear();
  int rows = 0;
  char text[512];
  while (rows <= kKeyRowLimit && std::fgets(text, sizeof text, file) != nullptr) {
    // A fresh line for each pass, since ReadKeyRowLine may have filled some fields before it
    // returns false.
    KeyRowLine line;
    bool hidden = false;
    std::string raw;
    if (!ReadKeyRowLine(text, line, hidden, raw)) continue;
    if (hidden) {
      if (gHiddenLines.size() < kHiddenKeyLineLimit) {
        gHiddenLines.push_back({line.callback, line.cockpitButton, line.mouseSide, line.key, line.modifiers,
                                line.comboKey, line.comboModifiers, line.flag, raw});
      }
      continue;
    }
    // The index advances only for a filled row, so skipped lines leave no gap in the IDs.
    if (FillKeyRow(window, rows, line)) ++rows;
  }
  window.ScanClientAreas();
  return rows;
}

void ShowKeyFileName(C_Window& window, const char* name) {
  if (auto* text = dynamic_cast<C_Text*>(window.FindControl(kKeyFileNameText))) {
    text->SetText(name);
    text->Refresh();
  }
}

}  // namespace

const std::vector<HiddenKeyLine>& HiddenKeyLines() { return gHiddenLines; }

// Modifiers 2 with combination key 0x1D and combination modifiers 4 pack to 0x041D02. Modifiers 2
// with a combination key of -1 and no combination modifiers pack to 0xFFFFFF02, from which RowLine
// recovers the -1.
int32_t PackKeyRowModifiers(int32_t modifiers, int32_t comboKey, int32_t comboModifiers) {
  // A first key of -1 (the radio menu form) fills bits 8 to 31, as the signed file value does.
  const uint32_t combo = comboKey == -1 ? 0xffffffu : static_cast<uint32_t>(comboKey) & 0xff;
  const uint32_t packed = (static_cast<uint32_t>(modifiers) & 0xff) + (combo << 8) +
                          ((static_cast<uint32_t>(comboModifiers) & 0xff) << 16);
  return static_cast<int32_t>(packed);
}

bool ReadKeyRowLine(const char* text, KeyRowLine& line, bool& hidden, std::string& rawDescription) {
  if (text[0] == ';' || text[0] == '\n' || text[0] == '#') return false;
  char name[64] = {};
  char description[400] = {};
  unsigned key = 0, modifiers = 0, comboKey = 0, comboModifiers = 0;
  // The %x fields also accept a sign and a 0x prefix, so both "-1" and "0XFFFFFFFF" become -1
  // after the cast.
  const int fields = std::sscanf(text, "%63s %d %d %x %x %x %x %d %399[^\n]", name, &line.cockpitButton,
                                 &line.mouseSide, &key, &modifiers, &comboKey, &comboModifiers, &line.flag,
                                 description);
  // The description is the ninth field and may be missing. A joystick line has its device ID where
  // the editor flag is expected, so scanning stops at seven fields.
  if (fields < 8) return false;
  line.key = static_cast<int32_t>(key);
  line.modifiers = static_cast<int32_t>(modifiers & 0xff);
  line.comboKey = static_cast<int32_t>(comboKey);
  line.comboModifiers = static_cast<int32_t>(comboModifiers & 0xff);
  if (line.key < -1) return false;
  line.callback = FindKeyCommand(name);
  if (line.callback == nullptr) return false;
  hidden = line.flag == -2;
  // The scan stops at the newline but keeps a carriage return or trailing spaces. These go first,
  // so that the last character left is the closing quote removed further down.
  std::string described = fields > 8 ? description : "";
  while (!described.empty() && (described.back() == '\r' || described.back() == ' ')) described.pop_back();
  if (hidden) {
    // The quotes stay, as HiddenLine writes this text back unchanged.
    rawDescription = described.substr(0, kHiddenDescriptionLength);
    return true;
  }
  // The closing quote goes, the text is cut, and the shown text starts after the opening quote.
  if (!described.empty()) described.pop_back();
  described = described.substr(0, kReadDescriptionLength);
  // The text "Gear up" in quotes has lost its closing quote by now, and starting at index 1 drops
  // the opening one. The empty case is handled apart because substr(1) on an empty string throws.
  line.description = described.empty() ? "" : described.substr(1, kKeyDescriptionLength);
  return true;
}

C_Button* KeyRowButton(C_Window& window, int row) {
  // A negative row would lead into the separators' IDs, which lie just below kKeyRowButton.
  return row >= 0 ? dynamic_cast<C_Button*>(window.FindControl(kKeyRowButton + row)) : nullptr;
}

C_Text* KeyRowDescription(C_Window& window, int row) {
  return row >= 0 ? dynamic_cast<C_Text*>(window.FindControl(kKeyRowText + row)) : nullptr;
}

int KeyRowOf(int32_t buttonId) {
  // 100007 gives row 7; 99993, the separator of that row, gives -1.
  return buttonId >= kKeyRowButton && buttonId <= kKeyRowButton + kKeyRowLimit ? buttonId - kKeyRowButton : -1;
}

int KeyRowCount(C_Window& window) {
  int rows = 0;
  while (KeyRowButton(window, rows) != nullptr) ++rows;
  return rows;
}

// The one place here that stores a binding in a row. The user number slots must match what RowLine
// reads back.
void SetKeyRowBinding(C_Button& button, int row, const KeyRowLine& line) {
  const int32_t packed = PackKeyRowModifiers(line.modifiers, line.comboKey, line.comboModifiers);
  button.SetUserNumber(0, line.key);
  button.SetUserNumber(1, packed);
  button.SetUserNumber(2, line.cockpitButton);
  button.SetUserNumber(3, line.mouseSide);
  button.SetUserNumber(4, line.flag);
  button.SetUserPtr(5, reinterpret_cast<void*>(line.callback));
  button.SetAllLabel(KeyRowText(line.key, packed).c_str());
  // The mark ties the key and its modifiers to the row's button ID. A row whose key is -1 has
  // nothing to mark.
  if (line.key != -1) TheKeyMap.SetEditMark(line.key, packed, kKeyRowButton + row);
}

void ColourKeyRow(C_Window& window, int row, bool selected) {
  C_Button* button = KeyRowButton(window, row);
  if (button == nullptr) return;
  const uint32_t label = selected ? kSelectedRowColour
                                  : (button->GetUserNumber(4) < 1 ? kFixedRowColour : kEditableRowColour);
  for (const int16_t state : {C_STATE_0, C_STATE_1}) button->SetLabelColor(state, label);
  button->Refresh();
  if (C_Text* text = KeyRowDescription(window, row)) {
    text->SetFGColor(selected ? kSelectedRowColour : kDescriptionColour);
    text->Refresh();
  }
}

void RemoveKeyRow(C_Window& window, int row) {
  // Row 0 holds the templates; without them FillKeyRow could make no further rows.
  if (row <= 0) return;
  for (const int32_t id : {kKeyRowButton + row, kKeyRowText + row, kKeyRowLineA + row, kKeyRowLineB + row,
                           kKeyRowButton - row}) {
    window.RemoveControl(id);
  }
}

void ShowKeyRowSeparators() {
  C_Window* window = SetupWindow();
  if (window == nullptr) return;
  // Starts at 1 because row 0 has no separator, and ends at the first missing one.
  for (int row = 1;; ++row) {
    C_Base* separator = window->FindControl(kKeyRowButton - row);
    if (separator == nullptr) break;
    const C_Button* button = KeyRowButton(*window, row);
    screens::SetShown(separator, button != nullptr && button->GetUserNumber(4) == -1);
  }
  window->RefreshWindow();
}

void ScrollToKeyRow(C_Window& window, int row) {
  const C_Text* text = KeyRowDescription(window, row);
  if (text == nullptr) return;
  const int32_t client = text->GetClient();
  const platform::Rect* area = window.ClientRect(client);
  if (area == nullptr) return;
  // The row's top edge relative to the visible area: negative means above it.
  const int32_t top = text->GetY() + window.ClientOriginY(client) - area->top;
  const int32_t height = area->bottom - area->top;
  // Only a row outside the visible part moves the list.
  if (top >= 0 && top + text->GetH() <= height) return;
  // Puts the row about halfway down: in an area 200 high, a row at y 500 scrolls to 400, while one
  // at y 60 scrolls to 0 rather than to a negative position.
  window.SetVerticalScroll(client, text->GetY() > height / 2 ? text->GetY() - height / 2 : 0);
}

// Unlike ReloadSetupKeyMapping, this does not clear or load TheKeyMap and removes no rows.
bool LoadKeyMappingList(const char* name) {
  C_Window* window = SetupWindow();
  if (window == nullptr) return false;
  const char* shown = name;
  platform::fs::UniqueFile file = platform::fs::OpenUniqueFile(KeyFilePath(name), "rt");
  if (file == nullptr) {
    // The page then shows the fallback's name, matching the file that was read.
    shown = "keystrokes";
    file = platform::fs::OpenUniqueFile(KeyFilePath(shown), "rt");
  }
  if (file == nullptr) return true;
  ShowKeyFileName(*window, shown);
  FillKeyRows(*window, file.get());
  return true;
}

int ReloadSetupKeyMapping(const char* name, int nameFlag) {
  C_Window* window = SetupWindow();
  if (window == nullptr) {
    // Without the window there are no rows to fill, so the request is recorded in the setup state
    // and 0 is returned.
    SetupState().keyReloadPending = true;
    return 0;
  }
  const char* fileName = nameFlag != 0 && name != nullptr ? name : "keystrokes";
  // Opened before the key map is cleared, so a missing file leaves the current bindings and rows
  // in place.
  platform::fs::UniqueFile file = platform::fs::OpenUniqueFile(KeyFilePath(fileName), "rt");
  if (file == nullptr) return 0;
  // The map is cleared and loaded before the rows are filled, because filling sets the rows' edit
  // marks on it.
  TheKeyMap.Clear();
  LoadKeyFile(fileName);
  ShowKeyFileName(*window, fileName);
  const int rows = FillKeyRows(*window, file.get());
  // Removes what a longer earlier list left over: going from 120 rows to 100 drops rows 119 down
  // to 100. Working from the end keeps the remaining IDs free of gaps, and max(rows, 1) spares the
  // template row even if the file gave no rows.
  for (int row = KeyRowCount(*window) - 1; row >= std::max(rows, 1); --row) RemoveKeyRow(*window, row);
  if (window->GetHandler() != nullptr) window->GetHandler()->WindowToFront(window);
  window->RefreshWindow();
  return 1;
}
