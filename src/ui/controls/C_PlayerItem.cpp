/*
 * Draws a player row from three outputs: an icon, a name and an optional mark. Setup prepares the
 * row and CreateParts adds the outputs, so the part setters do nothing until CreateParts has run.
 * Each change to a part resizes the row.
 */
#include "ui/controls/C_PlayerItem.h"

#include "ui/resources/ToolkitSymbols.h"
#include "ui/toolkit/O_Output.h"

C_PlayerItem::C_PlayerItem() {
  SetClassCode(C_CLASS_ROW);
  SetDefaultFlags(kDefaultFlags);
}

void C_PlayerItem::Setup(int32_t id, int16_t type) {
  SetupRow(id, type, kDefaultFlags);
  SetReady(1);
}

void C_PlayerItem::CreateParts() {
  if (OutputCount() != 0) return;
  // The outputs are reached by their place in the list, so they are added in the order of the Part
  // values.
  for (int n = 0; n < 3; ++n) AddOutput(false)->SetFont(font_);
}

void C_PlayerItem::Resize() {
  // The mark lies over the icon; the row is as large as its shown parts.
  SizeFromOutputs();
}

void C_PlayerItem::SetIconPart(int32_t x, int32_t y, int32_t imageID) {
  O_Output* icon = GetOutput(kIcon);
  if (icon == nullptr) return;
  icon->SetImage(imageID);
  icon->SetXY(x, y);
  Resize();
}

void C_PlayerItem::SetNamePart(int32_t x, int32_t y, const char* text) {
  O_Output* name = GetOutput(kName);
  if (name == nullptr) return;
  name->SetText(text != nullptr ? text : "");
  name->SetXY(x, y);
  Resize();
}

void C_PlayerItem::SetMarkPart(int32_t x, int32_t y, int32_t imageID) {
  O_Output* mark = GetOutput(kMark);
  if (mark == nullptr) return;
  mark->SetImage(imageID);
  mark->SetXY(x, y);
  Resize();
}

void C_PlayerItem::SetName(const char* text) {
  O_Output* name = GetOutput(kName);
  if (name == nullptr) return;
  name->SetText(text != nullptr ? text : "");
  Resize();
}

const char* C_PlayerItem::GetName() const {
  const O_Output* name = GetOutput(kName);
  return name != nullptr ? name->GetText() : nullptr;
}

uint32_t C_PlayerItem::NameColour() const {
  // Exclusion wins over the state's colour.
  if (excluded_) return excludedColour_;
  return GetColor(GetState());
}

void C_PlayerItem::SetFont(int32_t font) {
  font_ = font;
  for (auto& output : outputs_) output->SetFont(font);
  Resize();
}

void C_PlayerItem::Draw(UISurface* surface, const platform::Rect* clip) {
  if (GetReady() == 0 || (GetFlags() & C_BIT_INVISIBLE) != 0) return;
  DrawOutput(kIcon, surface, clip);
  if (O_Output* name = GetOutput(kName)) {
    // The colour is chosen at each draw, so a change of state or exclusion needs no separate
    // update of the output.
    name->SetFgColor(NameColour());
    name->Draw(surface, clip);
  }
  // Drawn after the icon, which it lies over.
  if (ignored_) DrawOutput(kMark, surface, clip);
  DrawOver(surface, clip);
}
