/*
 * Builds one tree row from two O_Output parts, an icon and a label, which Setup makes and Cleanup
 * frees. SetIcon and SetLabel fill the parts, SetParent hands them the row's flags and measures
 * the row, and Draw paints whichever part has content. Events end in Process, which passes them to
 * the callback.
 */
#include "ui/controls/C_TreeItem.h"

#include <algorithm>

#include "ui/resources/ToolkitSymbols.h"
#include "ui/toolkit/O_Output.h"

C_TreeItem::C_TreeItem() { SetClassCode(C_CLASS_TREEITEM); }

C_TreeItem::~C_TreeItem() = default;

void C_TreeItem::Setup(int32_t id, int16_t type) {
  SetID(id);
  SetType(type);
  SetFlags(kDefaultFlags);
  SetReady(1);
  icon_ = std::make_unique<O_Output>();
  icon_->SetOwner(this);
  label_ = std::make_unique<O_Output>();
  label_->SetOwner(this);
}

void C_TreeItem::SetIcon(int32_t x, int32_t y, int32_t imageID) {
  if (icon_ == nullptr) return;
  icon_->SetImage(imageID);
  icon_->SetXY(x, y);
}

void C_TreeItem::SetLabel(int32_t x, int32_t y, int32_t wrapWidth, int32_t textID) {
  if (label_ == nullptr) return;
  label_->SetFont(font_);
  label_->SetTextID(textID);
  label_->SetXY(x, y);
  label_->SetFgColor(textColour_);
  label_->SetWordWrapWidth(static_cast<int16_t>(wrapWidth));
  if (wrapWidth > 0) label_->SetFlagBitOn(C_BIT_WORDWRAP);
}

void C_TreeItem::Refresh() {
  if ((GetFlags() & C_BIT_INVISIBLE) == 0) MarkRectDirty();
}

// Measures the row, so icon, label and font must be set before this call to count in its size.
// With an icon reaching (16, 16) and a label reaching (120, 12), the row becomes 120 wide and 16 +
// 2 = 18 high.
void C_TreeItem::SetParent(C_Window* window) {
  if (window == nullptr) return;
  int32_t right = 0, bottom = 0;
  if (icon_ != nullptr) {
    icon_->SetFlags(GetFlags());
    icon_->UpdateSize();
    if (icon_->Ready()) {
      right = std::max(right, icon_->GetRealX() + icon_->GetW());
      bottom = std::max(bottom, icon_->GetRealY() + icon_->GetH());
    }
  }
  if (label_ != nullptr) {
    // The label's own word-wrap bit, set by SetLabel, is kept; copying the row's flags alone would
    // wipe it.
    label_->SetFlags(GetFlags() | (label_->GetFlags() & C_BIT_WORDWRAP));
    label_->SetFgColor(textColour_);
    label_->SetFont(font_);
    label_->UpdateSize();
    if (label_->GetText() != nullptr) {
      right = std::max(right, label_->GetRealX() + label_->GetW());
      bottom = std::max(bottom, label_->GetRealY() + label_->GetH());
    }
  }
  SetWH(right, bottom + 2);
}

void C_TreeItem::Draw(UISurface* surface, const platform::Rect* clip) {
  if ((GetFlags() & C_BIT_INVISIBLE) != 0 || GetParent() == nullptr) return;
  if (icon_ != nullptr && icon_->Ready()) icon_->Draw(surface, clip);
  if (label_ != nullptr && label_->GetText() != nullptr) label_->Draw(surface, clip);
}

void C_TreeItem::Cleanup() {
  icon_.reset();
  label_.reset();
}

int C_TreeItem::Process(int32_t id, int16_t event) {
  PlayEventSound(event);
  if (GetCallback() != nullptr) GetCallback()(id, event, this);
  return 1;
}
