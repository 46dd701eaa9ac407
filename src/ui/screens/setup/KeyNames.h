#pragma once
// The names the key-mapping page shows for keys: one per scan code (0x80 added for extended
// keys), built once when the set-up screen is loaded and freed at the menus' clean-up
// (FreeKeyNames, ScreenLoaders.h). A key's name is its unshifted character where it types one,
// else a text of the menus' string table; entry 0 is "No Keystroke Assigned".
#include <cstdint>
#include <string>

inline constexpr int kKeyNameCount = 256;
inline constexpr int kKeyNameLength = 24;
inline constexpr const char* kNoKeystrokeText = "No Keystroke Assigned";
inline constexpr const char* kUnknownKeyText = "Unknown key";
inline constexpr int32_t kNoKeyTextID = 18;  // the label of a row without a key

void BuildKeyNames();
// The name of a scan code; null when it has none, when the table is not built or when the code
// lies outside 0-255.
const char* KeyName(int32_t code);
// A text of the menus' string table, empty when there is none.
std::string SetupString(int32_t textID);
// Appends the names of the modifiers (Shift 0x1, Ctrl 0x2, Alt 0x4, in that order) joined by
// "+", and one blank when any is there.
void AppendModifierText(std::string& text, int32_t modifiers);
// The label of a key row: its key code and the packed user number 1 (modifiers, combination
// first key x 256, its modifiers x 65536; a first key of 255 or 0 is no combination).
std::string KeyRowText(int32_t key, int32_t packed);
