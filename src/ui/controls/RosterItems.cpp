/*
 * Builds roster rows from text and image outputs and keeps them in step with the row's state, font
 * and window. Setup creates the outputs, and the setters, state changes and drawing then reach
 * them by index. Place the contents before SetParent, because the row's size is measured there and
 * later text changes do not renew it. SetState recolours the texts, and in a flight row also swaps
 * the icon, before asking for a redraw.
 */
#include "ui/controls/RosterItems.h"

#include <algorithm>

#include "ui/resources/ToolkitSymbols.h"
#include "ui/toolkit/C_Window.h"
#include "ui/toolkit/O_Output.h"

namespace {

// Indexed by state; both constructors copy the pair into the first two places of colours_.
constexpr uint32_t kStateColours[2] = {0xFFFFFF, 0x00FF00};

void PlaceText(O_Output* output, int32_t x, int32_t y, const char* text) {
  if (output == nullptr) return;
  // A null text is replaced here, so these rows do not hand a null pointer on to the output.
  output->SetText(text != nullptr ? text : "");
  output->SetXY(x, y);
}

// The text takes the font and the state-0 colour and is measured again.
void Remeasure(O_Output* output, int32_t font) {
  if (output == nullptr) return;
  // The font has to be set before UpdateSize, since the width and height that SetParent reads next
  // depend on it.
  output->SetFont(font);
  output->SetFgColor(kStateColours[0]);
  output->UpdateSize();
}

}  // namespace

// ---- C_PilotItem ----

C_PilotItem::C_PilotItem() {
  SetClassCode(C_CLASS_PILOTITEM);
  SetDefaultFlags(kDefaultFlags);
  colours_ = {kStateColours[0], kStateColours[1], 0, 0};
}

void C_PilotItem::Setup(int32_t id, int16_t type) {
  SetupRow(id, type, kDefaultFlags);
  // Uses the font held at this moment. A later SetFont changes font_ alone and reaches the text
  // when SetParent remeasures it.
  AddOutput(false, kTextSize)->SetFont(font_);
  SetReady(1);
}

void C_PilotItem::SetText(int32_t x, int32_t y, const char* text) { PlaceText(GetOutput(0), x, y, text); }

const char* C_PilotItem::GetText() const {
  const O_Output* text = GetOutput(0);
  return text != nullptr ? text->GetText() : nullptr;
}

void C_PilotItem::SetState(int16_t state) {
  // Just the lowest bit counts: 2 becomes state 0 and 3 becomes state 1. It is stored first
  // because the colour below is looked up from GetState.
  SetRowState(static_cast<int16_t>(state & 1));
  if (O_Output* text = GetOutput(0)) text->SetFgColor(GetColor(GetState()));
  Refresh();
}

void C_PilotItem::SetParent(C_Window* window) {
  C_Row::SetParent(window);
  O_Output* text = GetOutput(0);
  if (text == nullptr) return;
  Remeasure(text, font_);
  // The size runs from the row's origin to the text's far edge: a text at (5, 3) measuring 80 x 12
  // gives 85 x 17.
  SetWH(text->GetX() + text->GetW(), text->GetY() + text->GetH() + 2);
}

void C_PilotItem::Draw(UISurface* surface, const platform::Rect* clip) {
  if (GetReady() == 0 || GetParent() == nullptr || (GetFlags() & C_BIT_INVISIBLE) != 0) return;
  DrawOutput(0, surface, clip);
  DrawOver(surface, clip);
}

// ---- C_RosterFlightItem ----

C_RosterFlightItem::C_RosterFlightItem() {
  SetClassCode(C_CLASS_ROSTERFLIGHTITEM);
  SetDefaultFlags(kDefaultFlags);
  colours_ = {kStateColours[0], kStateColours[1], 0, 0};
}

void C_RosterFlightItem::Setup(int32_t id, int16_t type) {
  SetupRow(id, type, kDefaultFlags);
  // The order of the three calls fixes the indices in Part: the image is 0 and the texts are 1 and
  // 2.
  AddOutput(false);
  AddOutput(false, kTextSize)->SetFont(font_);
  AddOutput(false, kTextSize)->SetFont(font_);
  SetReady(1);
}

void C_RosterFlightItem::SetIcon(int32_t x, int32_t y, C_ResEntry* image0, C_ResEntry* image1) {
  // Both images are kept even when there is no icon output yet; SetState picks from this pair.
  icons_ = {image0, image1};
  O_Output* icon = GetOutput(kIcon);
  if (icon == nullptr) return;
  if (image0 != nullptr) icon->SetImage(image0);
  icon->SetXY(x, y);
}

void C_RosterFlightItem::SetText1(int32_t x, int32_t y, const char* text) { PlaceText(GetOutput(kText1), x, y, text); }
void C_RosterFlightItem::SetText2(int32_t x, int32_t y, const char* text) { PlaceText(GetOutput(kText2), x, y, text); }

const char* C_RosterFlightItem::GetText1() const {
  const O_Output* text = GetOutput(kText1);
  return text != nullptr ? text->GetText() : nullptr;
}

const char* C_RosterFlightItem::GetText2() const {
  const O_Output* text = GetOutput(kText2);
  return text != nullptr ? text->GetText() : nullptr;
}

// Writing through this pointer bypasses SetText and SetState, so the write itself neither resizes
// the row nor asks for a redraw.
char* C_RosterFlightItem::GetText2Buffer() {
  O_Output* text = GetOutput(kText2);
  return text != nullptr ? text->GetTextBuffer() : nullptr;
}

void C_RosterFlightItem::SetState(int16_t state) {
  SetRowState(static_cast<int16_t>(state & 1));
  // A state without an image leaves the previous image showing.
  if (O_Output* icon = GetOutput(kIcon); icon != nullptr && icons_[static_cast<size_t>(GetState())] != nullptr) {
    icon->SetImage(icons_[static_cast<size_t>(GetState())]);
  }
  for (const int part : {kText1, kText2}) {
    if (O_Output* text = GetOutput(part)) text->SetFgColor(GetColor(GetState()));
  }
  Refresh();
}

void C_RosterFlightItem::SetParent(C_Window* window) {
  C_Row::SetParent(window);
  // The loop below uses the outputs without null tests, so it relies on Setup having made all
  // three.
  if (OutputCount() != 3) return;
  Remeasure(GetOutput(kText1), font_);
  Remeasure(GetOutput(kText2), font_);
  int32_t right = 0, bottom = 0;
  for (int n = 0; n < OutputCount(); ++n) {
    const O_Output* output = GetOutput(n);
    // With an icon of 24 x 24 at (0, 0) and a text of 60 x 12 at (30, 4), right ends at 90 and
    // bottom at 24, so the row becomes 90 x 26.
    right = std::max(right, output->GetX() + output->GetW());
    bottom = std::max(bottom, output->GetY() + output->GetH());
  }
  SetWH(right, bottom + 2);
}

void C_RosterFlightItem::Draw(UISurface* surface, const platform::Rect* clip) {
  if (GetReady() == 0 || GetParent() == nullptr || (GetFlags() & C_BIT_INVISIBLE) != 0) return;
  if (GetOutput(kIcon) != nullptr && GetOutput(kIcon)->GetImage() != nullptr) DrawOutput(kIcon, surface, clip);
  DrawOutput(kText1, surface, clip);
  DrawOutput(kText2, surface, clip);
  DrawOver(surface, clip);
}
