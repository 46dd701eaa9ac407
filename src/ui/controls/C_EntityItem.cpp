/*
 * Builds and draws a list row out of numbered outputs, one for an icon and up to four for texts.
 * Setup creates the outputs, so icon and text calls made before it find nothing to fill. The
 * setters store content and sizes, and SetParent measures the texts once there is a window.
 * Drawing goes from the highlight to the icon and texts, then to what lies over the row.
 */
#include "ui/controls/C_EntityItem.h"

#include <algorithm>

#include "ui/resources/C_ResEntry.h"
#include "ui/resources/ToolkitSymbols.h"
#include "ui/toolkit/C_Window.h"
#include "ui/toolkit/O_Output.h"

C_EntityItem::C_EntityItem() {
  SetClassCode(C_CLASS_ROW);
  SetDefaultFlags(kDefaultFlags);
  colours_ = {kTextColours[0], kTextColours[1], 0, 0};
}

C_EntityItem::~C_EntityItem() { C_EntityItem::Cleanup(); }

void C_EntityItem::Setup(int32_t id, int16_t type, const Layout& layout, int texts) {
  SetupRow(id, type, kDefaultFlags);
  layout_ = layout;
  texts_ = std::clamp(texts, 0, kMaxTexts);
  // The order of creation fixes the part numbers: the icon must come first to be output 0, so that
  // text n is output 1 + n.
  AddOutput(false);
  for (int n = 0; n < texts_; ++n) AddOutput(false)->SetFont(font_);
  SetWH(layout.w, layout.h);
  areaH_ = layout.minArea;
  SetReady(1);
}

// Starts from the layout's height, not the current one, so a smaller icon set later shrinks the
// row again. With kUnitLayout a 40-pixel icon gives a row of 42, areas of 40 and an icon y of 21 -
// 20 = 1; a 20-pixel icon leaves 37 and 35, with y 18 - 10 = 8.
void C_EntityItem::SetIcon(int32_t x, C_ResEntry* image) {
  iconX_ = x;
  O_Output* icon = GetOutput(kIcon);
  if (icon == nullptr) return;
  const int32_t imageH = image != nullptr ? image->GetH() : 0;
  const int32_t h = imageH >= layout_.tallIcon ? imageH + 2 : layout_.h;
  SetWH(layout_.w, h);
  areaH_ = std::max(imageH, layout_.minArea);
  if (image == nullptr) return;
  OwnerLock lock(this);
  icon->SetImage(image);
  icon->SetXY(x - image->GetW() / 2, h / 2 - imageH / 2);
}

C_ResEntry* C_EntityItem::GetIcon() const {
  const O_Output* icon = GetOutput(kIcon);
  return icon != nullptr ? icon->GetImage() : nullptr;
}

void C_EntityItem::SetText(int n, int32_t x, int32_t y, const char* text) {
  O_Output* output = n >= 0 && n < texts_ ? GetOutput(kText0 + n) : nullptr;
  if (output == nullptr) return;
  output->SetXY(x, y);
  SetText(n, text);
}

void C_EntityItem::SetText(int n, const char* text) {
  O_Output* output = n >= 0 && n < texts_ ? GetOutput(kText0 + n) : nullptr;
  if (output == nullptr) return;
  OwnerLock lock(this);
  const char* stored = stored_[static_cast<size_t>(n)].Store(text != nullptr ? text : "");
  output->SetText(stored != nullptr ? stored : "");
  output->SetFgColor(GetColor(GetState()));
  // Without a window the measuring is left to SetParent, which sizes every text.
  if (GetParent() != nullptr) output->UpdateSize();
}

const char* C_EntityItem::GetText(int n) const {
  const O_Output* output = n >= 0 && n < texts_ ? GetOutput(kText0 + n) : nullptr;
  return output != nullptr && output->GetText() != nullptr ? output->GetText() : "";
}

void C_EntityItem::SetState(int16_t state) {
  // Only the lowest bit counts: state 2 becomes 0 and state 3 becomes 1.
  SetRowState(static_cast<int16_t>(state & 1));
  for (int n = 0; n < texts_; ++n) GetOutput(kText0 + n)->SetFgColor(GetColor(GetState()));
  Refresh();
}

void C_EntityItem::SetFont(int32_t font) {
  font_ = font;
  for (int n = 0; n < texts_; ++n) GetOutput(kText0 + n)->SetFont(font);
}

void C_EntityItem::SetParent(C_Window* window) {
  C_Row::SetParent(window);
  for (int n = 0; n < texts_; ++n) {
    O_Output* text = GetOutput(kText0 + n);
    text->SetFont(font_);
    text->SetFgColor(GetColor(GetState()));
    text->UpdateSize();
  }
}

void C_EntityItem::DrawAreas(UISurface* surface, const platform::Rect* clip) const {
  C_Window* window = GetParent();
  // A least height of 0 turns the highlight off altogether, as in kHeaderLayout.
  if (window == nullptr || GetState() == 0 || layout_.minArea == 0) return;
  if (layout_.iconArea > 0) {
    window->FillRect(surface, highlight_, GetX(), GetY(), layout_.iconArea, areaH_, GetFlags(), GetClient(), clip);
  }
  // The text area takes the remaining width, 286 - 32 = 254 in kUnitLayout.
  window->FillRect(surface, highlight_, GetX() + layout_.iconArea, GetY(), GetW() - layout_.iconArea, areaH_,
                   GetFlags(), GetClient(), clip);
}

void C_EntityItem::DrawParts(UISurface* surface, const platform::Rect* clip) const {
  if (GetIcon() != nullptr) DrawOutput(kIcon, surface, clip);
  for (int n = 0; n < texts_; ++n) DrawOutput(kText0 + n, surface, clip);
}

void C_EntityItem::Draw(UISurface* surface, const platform::Rect* clip) {
  if (GetReady() == 0 || GetParent() == nullptr || (GetFlags() & C_BIT_INVISIBLE) != 0) return;
  DrawAreas(surface, clip);
  DrawParts(surface, clip);
  DrawOver(surface, clip);
}
