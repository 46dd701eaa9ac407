/*
 * Shows a row of three texts coloured by the row's state. The setters pass through Place, which
 * fills one output and then resizes the row to fit. A font set with SetFont is only remembered,
 * and reaches the outputs at the next Place or SetParent.
 */
#include "ui/controls/C_ReconItem.h"

#include <algorithm>

#include "ui/resources/ToolkitSymbols.h"
#include "ui/text/C_StringTable.h"
#include "ui/toolkit/C_Window.h"
#include "ui/toolkit/O_Output.h"

C_ReconItem::C_ReconItem() {
  SetClassCode(C_CLASS_PILOTITEM);
  SetDefaultFlags(kDefaultFlags);
  colours_ = {kStateColours[0], kStateColours[1], 0, 0};
}

void C_ReconItem::Setup(int32_t id, int16_t type) {
  SetupRow(id, type, kDefaultFlags);
  // Creation order fixes the indexes: 0 is the name, 1 the status and 2 the damage text.
  for (int n = 0; n < 3; ++n) AddOutput(false, kTextSize)->SetFont(font_);
  SetReady(1);
}

void C_ReconItem::Place(int n, int32_t x, int32_t y, const char* text) {
  O_Output* output = GetOutput(n);
  if (output == nullptr) return;
  output->SetText(text != nullptr ? text : "");
  output->SetXY(x, y);
  output->SetFont(font_);
  output->SetFgColor(GetColor(GetState()));
  // The output is measured after its text and font are set, and the row after the output, because
  // each size depends on the one before.
  output->UpdateSize();
  SizeFromOutputs();
}

void C_ReconItem::SetNameText(int32_t x, int32_t y, const char* text) { Place(0, x, y, text); }

void C_ReconItem::SetStatusText(int32_t x, int32_t y, int32_t textId) {
  // Without a string table the earlier text stays as it is.
  if (gStringTable != nullptr) Place(1, x, y, gStringTable->GetString(textId));
}

void C_ReconItem::SetDamageText(int32_t x, int32_t y, int32_t textId) {
  if (gStringTable != nullptr) Place(2, x, y, gStringTable->GetString(textId));
}

const char* C_ReconItem::GetText(int n) const {
  const O_Output* output = GetOutput(n);
  return output != nullptr ? output->GetText() : nullptr;
}

void C_ReconItem::SetState(int16_t state) {
  // Only the lowest bit counts, so 3 selects the same colour as 1. Draw does not set colours,
  // which is why they are pushed to the outputs here.
  SetRowState(static_cast<int16_t>(state & 1));
  for (int n = 0; n < OutputCount(); ++n) {
    if (O_Output* output = GetOutput(n)) output->SetFgColor(GetColor(GetState()));
  }
  Refresh();
}

void C_ReconItem::SetParent(C_Window* window) {
  C_Row::SetParent(window);
  for (int n = 0; n < OutputCount(); ++n) {
    if (O_Output* output = GetOutput(n)) {
      // Applies a font chosen since the last placement, then measures again so that the row's size
      // agrees with it.
      output->SetFont(font_);
      output->UpdateSize();
    }
  }
  SizeFromOutputs();
}

void C_ReconItem::Draw(UISurface* surface, const platform::Rect* clip) {
  if (GetReady() == 0 || GetParent() == nullptr || (GetFlags() & C_BIT_INVISIBLE) != 0) return;
  for (int n = 0; n < OutputCount(); ++n) DrawOutput(n, surface, clip);
  DrawOver(surface, clip);
}
