// The font view's grids: one radio button per character in client area 1, one per pair of the
// selected character with each character in client area 2, and the selected character's spacing.
#include <algorithm>
#include <cstdio>
#include <string>

#include "ui/controls/C_EditBox.h"
#include "ui/controls/C_Text.h"
#include "ui/resources/ToolkitSymbols.h"
#include "ui/screens/core/ScreenControls.h"
#include "ui/screens/fonttool/FontTool.h"
#include "ui/screens/shared/MessageWindows.h"
#include "ui/text/C_Font.h"
#include "ui/text/C_FontList.h"
#include "ui/toolkit/C_Button.h"
#include "ui/toolkit/C_Window.h"

namespace {

constexpr int32_t kFaceText = 988776608, kHeightText = 988776609, kFileNameBox = 988776611;
constexpr uint32_t kNormalColour = 13421772, kSelectedColour = 65280;
constexpr uint32_t kRedrawFlag = 0x2;

// Null without a font list; callers check the result before using it.
C_Font* FontOf(int32_t id) { return gFontList != nullptr ? gFontList->GetFont(id) : nullptr; }

void SetText(C_Window& window, int32_t id, const char* text) {
  if (auto* control = dynamic_cast<C_Text*>(window.FindControl(id))) {
    control->SetText(text);
    control->Refresh();
  }
}

// Builds a radio button for either grid but does not add it: the caller passes it to the window,
// or deletes it when the window refuses it. Both states get the same text and differ in colour, so
// the chosen button stands out.
C_Button* GridButton(int32_t id, int32_t client, int32_t x, int32_t y, int32_t font, const char* text,
                     C_CallbackFunction callback) {
  auto* button = new C_Button();
  button->Setup(id, C_TYPE_RADIO, x, y);
  button->SetGroup(kFontToolGroup);
  button->SetClient(static_cast<int16_t>(client));
  button->SetFont(font);
  for (const int16_t state : {int16_t{0}, int16_t{1}}) button->SetText(state, text);
  button->SetFgColor(0, kNormalColour);
  button->SetFgColor(1, kSelectedColour);
  button->SetCallback(callback);
  // Marks the button as dynamic, for the clearing ShowFont does through DeleteDynamicControls.
  button->SetUserNumber(kDynamicTagIndex, DynamicControlTag);
  return button;
}

int32_t ClientWidth(const C_Window& window, int32_t client) {
  const platform::Rect* area = window.ClientRect(client);
  return area != nullptr ? area->right - area->left : 0;
}

// Lays the characters out in columns 7m apart, m being the width of an M. A row ends once the next
// x reaches the area's width less 4m: with m = 10 and a width of 300 the limit is 260, so buttons
// stand at 5, 75, 145 and 215, and 285 wraps.
void MakeCharacterGrid(C_Window& window, const C_Font& font, int32_t fontId, int32_t m) {
  const int32_t right = ClientWidth(window, 1) - 4 * m;
  int32_t x = 5, y = 5;
  // The counter is an int so that a font whose last character is 255 still ends the loop; an 8-bit
  // counter would wrap to 0.
  for (int code = font.GetFirst(); code <= font.GetLast(); ++code) {
    const char text[2] = {static_cast<char>(code), '\0'};
    C_Button* button = GridButton(kCharButtonBase + code, 1, x, y, fontId, text, SelectFontCharCB);
    char label[16];
    std::snprintf(label, sizeof label, "[%1ld]", static_cast<long>(code));
    for (const int16_t state : {int16_t{0}, int16_t{1}}) {
      button->SetLabel(state, label);
      // Moves the character right by m + 5 to leave room for its code label.
      button->SetTextOffset(state, m + 5, 0);
    }
    if (!window.AddControl(button)) delete button;
    x += 7 * m;
    if (x >= right) {
      x = 5;
      y += font.GetHeight() + 5;
    }
  }
}

}  // namespace

// Rebuilds the view for a font. Without the window or the font it returns before anything is
// changed.
void ShowFont(int32_t fontId) {
  C_Window* window = screens::Find(kFontViewWindow);
  C_Font* font = FontOf(fontId);
  if (window == nullptr || font == nullptr) return;
  {
    // Held while the controls are swapped; its scope closes before the areas are scanned and the
    // window redrawn.
    C_WindowLock lock(window);
    if (C_Base* box = window->FindControl(kFileNameBox)) box->SetFont(fontId);
    DeleteDynamicControls(window);
    // At least 1, because the pair grid divides by 4m and both grids advance by multiples of m.
    const int32_t m = std::max(1, font->StrWidth("M"));
    FontToolState& tool = FontTool();
    // A selection outside the new font's range, including the initial -1, falls back to its first
    // character. This must precede ShowKerningPairs, which builds its texts from the selection.
    if (tool.selectedChar < font->GetFirst() || tool.selectedChar > font->GetLast()) tool.selectedChar = font->GetFirst();
    SetText(*window, kFaceText, font->GetName());
    char height[16];
    std::snprintf(height, sizeof height, "%1ld", static_cast<long>(font->GetHeight()));
    SetText(*window, kHeightText, height);
    MakeCharacterGrid(*window, *font, fontId, m);
    ShowKerningPairs(*window, fontId);
  }
  window->ScanClientAreas();
  window->SetFlags(window->GetFlags() | kRedrawFlag);
  window->RefreshWindow();
}

// Also called alone when another character is selected, so it removes the old pair buttons itself.
// It looks through 256 IDs, since the previous font may have covered a different range.
void ShowKerningPairs(C_Window& window, int32_t fontId) {
  const C_Font* font = FontOf(fontId);
  if (font == nullptr) return;
  for (int code = 0; code < 256; ++code) {
    if (C_Base* old = window.FindControl(kPairButtonBase + code)) window.RemoveControl(old->GetID());
  }
  const int32_t m = std::max(1, font->StrWidth("M"));
  // With a width of 300 and m = 10 this gives 300 / 40 = 7 pairs to a row; a narrow or missing
  // area still gets one.
  const int32_t perRow = std::max(1, ClientWidth(window, 2) / (4 * m));
  const char selected = static_cast<char>(FontTool().selectedChar);
  int32_t x = 5, y = 5, inRow = 0;
  for (int code = font->GetFirst(); code <= font->GetLast(); ++code) {
    const char text[3] = {selected, static_cast<char>(code), '\0'};
    C_Button* button = GridButton(kPairButtonBase + code, 2, x, y, fontId, text, RefreshSelfCB);
    if (!window.AddControl(button)) delete button;
    x += 4 * m;
    if (++inRow >= perRow) {
      inRow = 0;
      x = 5;
      y += font->GetHeight() + 5;
    }
  }
}

void SelectFontCharCB(int32_t id, int16_t event, C_Base* control) {
  if (!screens::Released(event) || control == nullptr || control->GetParent() == nullptr) return;
  C_Window& window = *control->GetParent();
  FontToolState& tool = FontTool();
  // The button's ID carries the character: 988776065 less the base is 65, an A.
  tool.selectedChar = id - kCharButtonBase;
  ShowKerningPairs(window, tool.currentFont);
  control->Refresh();
  C_Font* font = FontOf(tool.currentFont);
  // The range is checked before the cast to 8 bits, which would otherwise turn 256 into character
  // 0. A character without an entry shows blanks.
  const FontCharMetric* metric =
      font != nullptr && tool.selectedChar >= 0 && tool.selectedChar < 256 ? font->GetChar(static_cast<uint8_t>(tool.selectedChar)) : nullptr;
  if (metric == nullptr) {
    for (const int32_t text : {kATextID, kBTextID, kCTextID}) SetText(window, text, " ");
    return;
  }
  char value[8];
  std::snprintf(value, sizeof value, "%1d", metric->before);
  SetText(window, kATextID, value);
  std::snprintf(value, sizeof value, "%1d", metric->width);
  SetText(window, kBTextID, value);
  std::snprintf(value, sizeof value, "%1d", metric->after);
  SetText(window, kCTextID, value);
}

void RefreshSelfCB(int32_t, int16_t event, C_Base* control) {
  if (screens::Released(event) && control != nullptr) control->Refresh();
}
