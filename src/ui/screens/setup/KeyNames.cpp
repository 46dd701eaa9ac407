/*
 * Keeps one shared table of key names, indexed by scan code, and turns key codes and packed
 * modifiers into the labels of key rows. BuildKeyNames fills a fresh table and then swaps it in,
 * KeyName hands out pointers into it, and KeyRowText combines those names with the modifier texts.
 * A pointer from KeyName is valid until the next BuildKeyNames or FreeKeyNames, since both destroy
 * the table it points into.
 */
#include "ui/screens/setup/KeyNames.h"

#include <cstring>
#include <memory>
#include <utility>

#include "app/KeyboardScanMap.h"
#include "ui/text/C_StringTable.h"

namespace {

struct KeyNameTable {
  char names[kKeyNameCount][kKeyNameLength + 1] = {};
};
std::unique_ptr<KeyNameTable> gKeyNames;

constexpr int32_t kSpaceScan = 57, kSpaceTextID = 389;
constexpr int32_t kShiftTextID = 323, kCtrlTextID = 322, kAltTextID = 324;

// Keys without a printable character and the string-table text that names them.
constexpr struct {
  int32_t scan, text;
} kNamedKeys[] = {
    {221, 330}, {145, 331}, {150, 332}, {14, 333},  {58, 334},  {144, 335}, {121, 336}, {211, 337}, {208, 338},
    {207, 339}, {1, 340},   {59, 341},  {68, 342},  {87, 343},  {88, 344},  {100, 345}, {101, 346}, {102, 347},
    {60, 348},  {61, 349},  {62, 350},  {63, 351},  {64, 352},  {65, 353},  {66, 354},  {67, 355},  {41, 356},
    {199, 357}, {210, 358}, {112, 359}, {148, 360}, {203, 361}, {219, 362}, {123, 363}, {69, 364},  {197, 18},
    {82, 365},  {79, 366},  {80, 367},  {81, 368},  {75, 369},  {76, 370},  {77, 371},  {71, 372},  {72, 373},
    {73, 374},  {179, 375}, {156, 376}, {141, 377}, {74, 378},  {83, 379},  {78, 380},  {181, 381}, {55, 382},
    {209, 383}, {201, 384}, {28, 385},  {205, 386}, {220, 387}, {70, 388},  {149, 390}, {183, 391}, {15, 392},
    {147, 393}, {151, 394}, {200, 395}, {125, 396},
};

// Cuts text to 24 characters. strncpy writes no terminator when the text fills the whole length,
// so the last byte is set by hand.
void SetName(KeyNameTable& names, int32_t scan, const char* text) {
  std::strncpy(names.names[scan], text, kKeyNameLength);
  names.names[scan][kKeyNameLength] = '\0';
}

}  // namespace

std::string SetupString(int32_t textID) {
  const char* text = gStringTable != nullptr ? gStringTable->GetString(textID) : nullptr;
  return text != nullptr ? text : "";
}

void BuildKeyNames() {
  auto names = std::make_unique<KeyNameTable>();
  SetName(*names, 0, kNoKeystrokeText);
  for (int32_t scan = 1; scan < kKeyNameCount; ++scan) {
    const char character = static_cast<char>(gKeyboardScanMap.Character(scan, 0));
    if (character != 0 && character != ' ') {
      const char text[2] = {character, '\0'};
      SetName(*names, scan, text);
    }
  }
  // The loop above skips the blank, which would be invisible as a label, so the space bar takes
  // its name from the string table.
  SetName(*names, kSpaceScan, SetupString(kSpaceTextID).c_str());
  for (const auto& key : kNamedKeys) {
    // Only entries still empty are filled, so a character found in the scan map wins over the
    // named text.
    if (names->names[key.scan][0] == '\0') SetName(*names, key.scan, SetupString(key.text).c_str());
  }
  gKeyNames = std::move(names);
}

void FreeKeyNames() { gKeyNames.reset(); }

const char* KeyName(int32_t code) {
  if (gKeyNames == nullptr || code < 0 || code >= kKeyNameCount || gKeyNames->names[code][0] == '\0') return nullptr;
  return gKeyNames->names[code];
}

void AppendModifierText(std::string& text, int32_t modifiers) {
  bool any = false;
  for (const auto& [bit, id] : {std::pair{1, kShiftTextID}, std::pair{2, kCtrlTextID}, std::pair{4, kAltTextID}}) {
    if ((modifiers & bit) == 0) continue;
    // The flag decides on the "+", not whether text is empty, because text may already hold the
    // first key of a combination. Modifiers 5 append texts 323 and 324 with a "+" between and a
    // blank after.
    if (any) text += "+";
    text += SetupString(id);
    any = true;
  }
  if (any) text += " ";
}

std::string KeyRowText(int32_t key, int32_t packed) {
  if (key == -1) return SetupString(kNoKeyTextID);
  // For packed 0x042E01 the first key is 0x2E (46) with modifiers 4, and the row's own key has
  // modifiers 1.
  const int32_t comboKey = (packed >> 8) & 0xff;
  std::string text;
  if (comboKey < 1 || comboKey == 0xff) {
    AppendModifierText(text, packed & 0xff);
    const char* name = KeyName(key);
    return text + (name != nullptr ? name : kUnknownKeyText);
  }
  AppendModifierText(text, (packed >> 16) & 0xff);
  const char* first = KeyName(comboKey);
  text += first != nullptr ? first : kUnknownKeyText;
  text += " : ";
  AppendModifierText(text, packed & 0xff);
  const char* name = KeyName(key);
  return text + (name != nullptr ? name : kUnknownKeyText);
}
