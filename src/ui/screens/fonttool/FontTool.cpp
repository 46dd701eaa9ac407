/*
 * Moves a font record between the editor's controls and FontToolState, and puts the fonts made
 * from it into the toolkit's font list. InitFontTool fills the face list; picking a face there
 * copies its record into the state's edited record, which ShowLogFont writes out to the controls.
 * CreateFontCB goes the other way: it reads the controls back with ReadLogFont, renders the record
 * and hands the font to the list under key 100. FontToolControlCB routes control events by ID,
 * passing unknown ones to the spacing code. The callbacks share the one FontToolState, and an
 * earlier generated font has to leave the list before another takes its key.
 */
#include "ui/screens/fonttool/FontTool.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string>

#include "platform/DebugOutput.h"
#include "ui/controls/C_EditBox.h"
#include "ui/controls/C_ListBox.h"
#include "ui/resources/ToolkitSymbols.h"
#include "ui/screens/core/ScreenControls.h"
#include "ui/screens/core/ScreenLoaders.h"
#include "ui/text/C_Font.h"
#include "ui/text/C_FontList.h"
#include "ui/toolkit/C_Handler.h"
#include "ui/resources/C_Hash.h"
#include "ui/toolkit/C_Window.h"

namespace {

constexpr int32_t kFileNameBox = 988776611, kCreateButton = 988776612, kFontList = 988776600;
constexpr int32_t kEditorButton = 988776637, kSaveButton = 988776638, kSystemFontList = 988776639;
constexpr int32_t kFaceNameBox = 988776636;
constexpr uint32_t kRedrawFlag = 0x2;

// The editor's number boxes and value lists over the font record.
struct NumberField {
  int32_t box;
  int32_t LogFont::*field;
};
constexpr NumberField kNumbers[] = {{988776622, &LogFont::height},
                                    {988776623, &LogFont::width},
                                    {988776624, &LogFont::escapement},
                                    {988776625, &LogFont::orientation},
                                    {988776626, &LogFont::weight}};

// Ties a list control to a record field. The values stand in the order of the control's items,
// since ItemOf and ValueOf translate by position alone: for charSet, item 2 is 255.
struct ValueList {
  int32_t list;
  uint8_t LogFont::*field;
  std::initializer_list<int> values;
  uint8_t mask;  // the bits of the field the list sets
};
// The last two lists share pitchAndFamily, so their masks must not overlap. A field of 49 shows as
// 49 & 0x03 = 1, item 2 of the first, and 49 & 0xfc = 48, item 3 of the second.
const ValueList kLists[] = {
    {988776627, &LogFont::italic, {0, 1}, 0xff},
    {988776628, &LogFont::underline, {0, 1}, 0xff},
    {988776629, &LogFont::strikeOut, {0, 1}, 0xff},
    {988776630, &LogFont::charSet, {0, 255, 2}, 0xff},
    {988776631, &LogFont::outPrecision, {2, 0, 1, 3}, 0xff},
    {988776632, &LogFont::clipPrecision, {1, 0, 2}, 0xff},
    {988776633, &LogFont::quality, {0, 1, 2}, 0xff},
    {988776634, &LogFont::pitchAndFamily, {0, 1, 2}, 0x03},
    {988776635, &LogFont::pitchAndFamily, {80, 0, 48, 16, 64, 32}, 0xfc},
};

C_Window* Editor() { return screens::Find(kFontEditorWindow); }

// The item of a value: its 1-based position, 0 when the list has no such value.
int32_t ItemOf(const ValueList& list, int value) {
  int32_t item = 1;
  for (const int v : list.values) {
    if (v == value) return item;
    ++item;
  }
  return 0;
}

// The reverse of ItemOf. A position outside the list, such as the 0 that ItemOf gives for an
// unknown value, yields 0.
int ValueOf(const ValueList& list, int32_t item) {
  int32_t position = 1;
  for (const int v : list.values) {
    if (position++ == item) return v;
  }
  return 0;
}

void MarkForRedraw(C_Window& window) {
  window.SetFlags(window.GetFlags() | kRedrawFlag);
  window.RefreshWindow();
}

C_FontList* Fonts() { return gFontList; }

// Takes the generated font out of the list before its pointer is cleared. If it was the font on
// view, font 1 takes its place, so that currentFont does not name a removed entry.
void ForgetGeneratedFont() {
  FontToolState& tool = FontTool();
  if (tool.generated == nullptr) return;
  if (C_FontList* fonts = Fonts(); fonts != nullptr && fonts->GetTable() != nullptr) fonts->GetTable()->Remove(kGeneratedFontID);
  tool.generated = nullptr;
  if (tool.currentFont == kGeneratedFontID) tool.currentFont = 1;
}

}  // namespace

FontToolState& FontTool() {
  // Built on the first call and kept until the program ends, so references to it stay valid
  // between callbacks.
  static FontToolState state;
  return state;
}

// Runs at each press of the tool's button, so the list is emptied before it is filled; otherwise
// the faces would appear twice.
void InitFontTool() {
  FontToolState& tool = FontTool();
  if (C_Window* editor = Editor()) {
    tool.systemFonts = ListSystemFonts(kMaxSystemFonts);
    if (auto* list = dynamic_cast<C_ListBox*>(editor->FindControl(kSystemFontList))) {
      list->RemoveAllItems();
      for (size_t i = 0; i < tool.systemFonts.size(); ++i) {
        // Item IDs are the index plus one; SystemFontCB subtracts the one again.
        list->AddItem(static_cast<int32_t>(i + 1), 0, tool.systemFonts[i].logFont.faceName);
      }
      list->SetCallback(SystemFontCB);
      list->Refresh();
    }
  }
  tool.currentFont = 1;
  ShowFont(1);
}

void SystemFontCB(int32_t, int16_t event, C_Base* control) {
  const auto* list = dynamic_cast<const C_ListBox*>(control);
  if (event != C_TYPE_SELECT || list == nullptr) return;
  FontToolState& tool = FontTool();
  const int32_t index = list->GetValue() - 1;
  // An item value of 0 gives index -1 and is ignored, as is an index past the faces listed.
  if (index < 0 || index >= static_cast<int32_t>(tool.systemFonts.size())) return;
  // A copy: later edits leave the listed face's record as it was.
  tool.edited = tool.systemFonts[static_cast<size_t>(index)].logFont;
  ShowLogFont();
}

void ShowLogFont() {
  C_Window* editor = Editor();
  if (editor == nullptr) return;
  const LogFont& font = FontTool().edited;
  for (const NumberField& n : kNumbers) {
    if (auto* box = dynamic_cast<C_EditBox*>(editor->FindControl(n.box))) box->SetText(std::to_string(font.*n.field).c_str());
  }
  for (const ValueList& l : kLists) {
    // Only the list's own bits are compared. A value the list does not offer selects item 0.
    if (auto* list = dynamic_cast<C_ListBox*>(editor->FindControl(l.list))) list->SetValue(ItemOf(l, font.*l.field & l.mask));
  }
  if (auto* face = dynamic_cast<C_EditBox*>(editor->FindControl(kFaceNameBox))) {
    // One byte longer than the face name and zeroed, so a name that fills its 32 bytes still ends
    // in a null.
    char name[LogFont::kFaceSize + 1] = {};
    std::memcpy(name, font.faceName, LogFont::kFaceSize);
    face->SetText(name);
  }
  MarkForRedraw(*editor);
}

// Reads the controls into the edited record. A number box or face box that is missing leaves its
// field as it was; number text without leading digits reads as 0.
void ReadLogFont() {
  C_Window* editor = Editor();
  if (editor == nullptr) return;
  LogFont& font = FontTool().edited;
  for (const NumberField& n : kNumbers) {
    if (const auto* box = dynamic_cast<const C_EditBox*>(editor->FindControl(n.box)); box != nullptr && box->GetText() != nullptr) {
      font.*n.field = static_cast<int32_t>(std::strtol(box->GetText(), nullptr, 10));
    }
  }
  // Cleared first because its two lists are combined by OR below; without this, bits of the
  // previous choice would stay set.
  font.pitchAndFamily = 0;
  for (const ValueList& l : kLists) {
    const auto* list = dynamic_cast<const C_ListBox*>(editor->FindControl(l.list));
    if (list == nullptr) continue;
    const auto value = static_cast<uint8_t>(ValueOf(l, list->GetValue()));
    // A full mask replaces the field, a partial one adds its bits: 1 from the first list and 48
    // from the second make 49.
    font.*l.field = l.mask == 0xff ? value : static_cast<uint8_t>(font.*l.field | value);
  }
  if (const auto* face = dynamic_cast<const C_EditBox*>(editor->FindControl(kFaceNameBox)); face != nullptr && face->GetText() != nullptr) {
    std::memset(font.faceName, 0, sizeof font.faceName);
    // At most 31 characters are kept, leaving the last byte for the null.
    std::snprintf(font.faceName, sizeof font.faceName, "%.31s", face->GetText());
  }
}

// Drops the old font before rendering, which frees key 100. When no font can be made, the tool is
// left without a generated one and SaveFontCB does nothing.
void CreateFontCB(int32_t, int16_t event, C_Base*) {
  if (!screens::Released(event)) return;
  ForgetGeneratedFont();
  ReadLogFont();
  std::unique_ptr<C_Font> font = CreateFontData(kGeneratedFontID, FontTool().edited);
  C_FontList* fonts = Fonts();
  if (font == nullptr || fonts == nullptr || fonts->GetTable() == nullptr) return;
  FontToolState& tool = FontTool();
  // The raw pointer is kept for saving; ownership passes to the list with release() on the next
  // line.
  tool.generated = font.get();
  fonts->GetTable()->Add(kGeneratedFontID, font.release());
  tool.currentFont = kGeneratedFontID;
  ShowFont(kGeneratedFontID);
}

void FontListCB(int32_t, int16_t event, C_Base* control) {
  const auto* list = dynamic_cast<const C_ListBox*>(control);
  if (event != C_TYPE_SELECT || list == nullptr) return;
  // Here the item's value is itself a font ID, not a position as in the list of system faces.
  FontTool().currentFont = list->GetValue();
  ShowFont(FontTool().currentFont);
}

void OpenFontEditorCB(int32_t, int16_t event, C_Base*) {
  if (screens::Released(event) && gMainHandler != nullptr) gMainHandler->ShowGroup(kFontEditorGroup);
}

void SaveFontCB(int32_t, int16_t event, C_Base*) {
  const FontToolState& tool = FontTool();
  if (!screens::Released(event) || tool.generated == nullptr) return;
  const auto* box = dynamic_cast<const C_EditBox*>(screens::Find(kFontViewWindow, kFileNameBox));
  const char* path = box != nullptr && box->GetText() != nullptr ? box->GetText() : "";
  // A return of 0 from Save counts as failure and is logged; the font stays in the list, so saving
  // can be tried again.
  if (tool.generated->Save(path) == 0) platform::DebugOutputF("FONT error: can't create %s\n", path);
}

void FontToolCB(int32_t, int16_t event, C_Base*) {
  if (!screens::Released(event)) return;
  InitFontTool();
  if (gMainHandler != nullptr) gMainHandler->ShowGroup(kFontToolGroup);
}

void FontToolControlCB(int32_t id, int16_t event, C_Base* control) {
  switch (id) {
    case kFontList: FontListCB(id, event, control); break;
    case kEditorButton: OpenFontEditorCB(id, event, control); break;
    case kCreateButton: CreateFontCB(id, event, control); break;
    case kSaveButton: SaveFontCB(id, event, control); break;
    // Any other ID goes to the spacing buttons' callback, which ignores IDs that are not its own.
    default: FontSpacingCB(id, event, control); break;
  }
}
