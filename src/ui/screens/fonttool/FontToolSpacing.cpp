// The font view's six spacing buttons: the selected character's A, B and C, one pixel at a time.
#include <algorithm>
#include <cstdio>

#include "ui/controls/C_Text.h"
#include "ui/screens/core/ScreenControls.h"
#include "ui/screens/fonttool/FontTool.h"
#include "ui/text/C_Font.h"
#include "ui/text/C_FontList.h"
#include "ui/toolkit/C_Window.h"

namespace {

constexpr uint32_t kRedrawFlag = 0x2;

// Pairs a button with the field it changes, the direction of the step and the text showing the
// result.
struct SpacingButton {
  int32_t id;
  int field;  // 0 A, 1 B, 2 C
  int step;
  int32_t text;
};
constexpr SpacingButton kButtons[] = {{988776614, 0, 1, kATextID},  {988776613, 0, -1, kATextID},
                                      {988776616, 1, 1, kBTextID},  {988776615, 1, -1, kBTextID},
                                      {988776618, 2, 1, kCTextID},  {988776617, 2, -1, kCTextID}};

const SpacingButton* ButtonOf(int32_t id) {
  for (const SpacingButton& b : kButtons) {
    if (b.id == id) return &b;
  }
  return nullptr;
}

// Keeps the low 8 bits and reads them as signed: 127 + 1 becomes -128, and -128 - 1 becomes 127.
int8_t Wrap(int value) { return static_cast<int8_t>(static_cast<uint8_t>(value & 0xff)); }

int ValueOf(const FontCharMetric& metric, int field) {
  return field == 0 ? metric.before : field == 1 ? metric.width : metric.after;
}

}  // namespace

// Changes the entry in memory and nothing on screen; an ID that is no spacing button returns false
// with the entry untouched.
bool StepSpacing(int32_t control, FontCharMetric& metric, int32_t bytesPerRow) {
  const SpacingButton* button = ButtonOf(control);
  if (button == nullptr) return false;
  switch (button->field) {
    case 0: metric.before = Wrap(metric.before + button->step); break;
    case 2: metric.after = Wrap(metric.after + button->step); break;
    default: {
      // The glyph's black part is drawn from its row: it cannot be wider than the row's pixels.
      const int widest = std::min(255, std::max(0, bytesPerRow) * 8);
      // With 2 bytes per row the width stops at 16. The cap of 255 keeps the result within the 8
      // bits it is stored in.
      metric.width = static_cast<uint8_t>(std::clamp(metric.width + button->step, 0, widest));
      break;
    }
  }
  return true;
}

// Acts on release, and only once a font has been generated in the tool.
void FontSpacingCB(int32_t id, int16_t event, C_Base*) {
  if (!screens::Released(event) || ButtonOf(id) == nullptr) return;
  const FontToolState& tool = FontTool();
  C_Font* font = gFontList != nullptr && tool.generated != nullptr ? gFontList->GetFont(tool.currentFont) : nullptr;
  // The font's own ID is compared too, so a lookup that yields a different font changes nothing.
  // The range check also turns away the initial selection of -1.
  if (font == nullptr || font->GetID() != tool.currentFont || tool.selectedChar < font->GetFirst() ||
      tool.selectedChar > font->GetLast()) {
    return;
  }
  FontCharMetric* metric = font->GetChar(static_cast<uint8_t>(tool.selectedChar));
  // The step is applied here, before the window is looked up, so it holds even when there is no
  // window to show it in.
  if (metric == nullptr || !StepSpacing(id, *metric, font->GetBytesPerRow())) return;
  C_Window* window = screens::Find(kFontViewWindow);
  if (window == nullptr) return;
  const SpacingButton& button = *ButtonOf(id);
  char value[8];
  // Read back from the entry, so the text shows the wrapped or clamped value.
  std::snprintf(value, sizeof value, "%1d", ValueOf(*metric, button.field));
  if (auto* text = dynamic_cast<C_Text*>(window->FindControl(button.text))) {
    text->SetText(value);
    text->Refresh();
  }
  window->SetFlags(window->GetFlags() | kRedrawFlag);
  window->RefreshWindow();
}
