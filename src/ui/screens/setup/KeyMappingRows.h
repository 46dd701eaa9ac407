#pragma once
// The key-mapping page's rows: one per shown line of a key file, made of controls of window
// 70002. Row 0 uses the script's template controls; the others are clones placed one row height
// (the height of line 130000) below the previous:
//   key button 100000 + i: label the key text; user numbers 0 key code, 1 modifiers + combination
//     key x 256 + combination modifiers x 65536, 2 cockpit button, 3 mouse side, 4 editor flag;
//     user pointer 5 the command's callback;
//   description 110000 + i (at most 37 characters), lines 120000 + i and 130000 + i, and the
//     section separator 100000 - i (shown only above a row whose flag is -1).
// Editor flags: -2 hidden (kept and written back, no row), -1 a section start, 0 fixed, 1 and
// more editable. Main thread only.
#include <cstdint>
#include <string>
#include <vector>

#include "sim/input/KeyCommandTable.h"

class C_Button;
class C_Text;
class C_Window;

inline constexpr int32_t kKeyRowButton = 100000, kKeyRowText = 110000;
inline constexpr int32_t kKeyRowLineA = 120000, kKeyRowLineB = 130000;
inline constexpr int kKeyRowLimit = 10000;
inline constexpr int kHiddenKeyLineLimit = 300;
inline constexpr size_t kKeyDescriptionLength = 37;
inline constexpr size_t kHiddenDescriptionLength = 63;
inline constexpr int32_t kKeyFileNameText = 70208;

// Row colours.
inline constexpr uint32_t kEditableRowColour = 15132390, kFixedRowColour = 16776960, kSelectedRowColour = 65280;
inline constexpr uint32_t kDescriptionColour = 15132390;

// A hidden line: its callback, fields 2 to 8 as read, and its description with its quotes.
struct HiddenKeyLine {
  KeyCommandCallback callback = nullptr;
  int32_t cockpitButton = 0, mouseSide = 0, key = 0, modifiers = 0, comboKey = 0, comboModifiers = 0, flag = -2;
  std::string description;
};
const std::vector<HiddenKeyLine>& HiddenKeyLines();

// A shown line of a key file, as the rows keep it.
struct KeyRowLine {
  KeyCommandCallback callback = nullptr;
  int32_t cockpitButton = 0, mouseSide = 0, key = 0, modifiers = 0, comboKey = 0, comboModifiers = 0, flag = 0;
  std::string description;  // without its quotes, cut to 37 characters
};
// Reads one key file line as the editor does; false for a comment, a short or joystick line, or
// an unknown command. `hidden` tells a hidden line.
bool ReadKeyRowLine(const char* text, KeyRowLine& line, bool& hidden, std::string& rawDescription);
// User number 1 of a row: the modifiers and the combination's first stroke.
int32_t PackKeyRowModifiers(int32_t modifiers, int32_t comboKey, int32_t comboModifiers);

C_Button* KeyRowButton(C_Window& window, int row);
C_Text* KeyRowDescription(C_Window& window, int row);
// The row index of a key button's ID, -1 for another control.
int KeyRowOf(int32_t buttonId);
int KeyRowCount(C_Window& window);
// Gives a row its binding: user data, label, and the key map's mark of the binding's row.
void SetKeyRowBinding(C_Button& button, int row, const KeyRowLine& line);
// The row's label and description in their normal or their selected colour.
void ColourKeyRow(C_Window& window, int row, bool selected);
void RemoveKeyRow(C_Window& window, int row);
void ShowKeyRowSeparators();
// Scrolls the key list so that the row's description is in view.
void ScrollToKeyRow(C_Window& window, int row);

// Fills the rows from config\<name>.key, else config\keystrokes.key, without touching the key
// map; false when window 70002 is missing (nothing happens when neither file opens).
bool LoadKeyMappingList(const char* name);
// ReloadKeyMapping (ScreenLoaders.h) as the main screen registers it.
int ReloadSetupKeyMapping(const char* name, int nameFlag);
