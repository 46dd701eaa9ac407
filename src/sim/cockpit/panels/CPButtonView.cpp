/*
 * Draws a button's picture over the panel art while the button is out of its normal state, and
 * passes clicks inside its rectangle on to the button. The flat path copies from the template
 * image, the 3D path draws pieces that CreateLit cut beforehand. Both finish by letting the button
 * count down, so a button springs back only while its views are drawn.
 */
#include "sim/cockpit/panels/CPButtonView.h"

#include "graphics/device/PaletteHandle.h"
#include "graphics/device/TextureHandle.h"
#include "sim/cockpit/instruments/CPTemplateImages.h"
#include "sim/cockpit/panels/CPButtonObject.h"

CPButtonView::CPButtonView(const CPObjectInit& init, const CPButtonViewRecord& record)
    : CPObject(init), buttonId_(record.buttonId) {
  for (const CockpitRect& r : record.states) sources_.push_back(ExclusiveRect(r));
  hitRect_.left = ScalePixel(record.dest.left, scale) + xOffset;
  hitRect_.top = ScalePixel(record.dest.top, scale) + yOffset;
  hitRect_.right = ScalePixel(record.dest.right, scale) + xOffset;
  hitRect_.bottom = ScalePixel(record.dest.bottom, scale) + yOffset;
}

// Named with its class because a virtual call in a destructor would not reach a derived override
// anyway.
CPButtonView::~CPButtonView() { CPButtonView::DiscardLit(); }

bool CPButtonView::HandleEvent(int* cursor, int flags, int x, int y) {
  if (button_ == nullptr) return false;
  if (x < hitRect_.left || x > hitRect_.right || y < hitRect_.top || y > hitRect_.bottom) return false;
  *cursor = button_->GetCursor();
  button_->HandleClick(flags);
  return true;
}

int CPButtonView::ShownState() const {
  if (button_ == nullptr) return -1;
  const int state = button_->GetCurrentState();
  if (state == button_->GetNormalState() || state < 0 || state >= NumStates()) return -1;
  return state;
}

void CPButtonView::DisplayBlit() {
  if (DrawnThrough3D(*this) || button_ == nullptr) return;
  const int state = ShownState();
  // Nothing is drawn for -1, which leaves the panel art visible.
  if (state >= 0) ComposeFromTemplate(*this, sources_[static_cast<size_t>(state)], destRect, transparencyType == 1);
  dirty = 0;
  button_->UpdateStatus();
}

void CPButtonView::DisplayBlit3D() {
  if (button_ == nullptr) return;
  const int state = ShownState();
  ContextQLR* context = HostContext(*this);
  // There may be fewer pieces than states, as when creation failed and the list was cleared.
  if (state >= 0 && context != nullptr && static_cast<size_t>(state) < pieces_.size()) {
    ComposeImage3D(*context, pieces_[static_cast<size_t>(state)], *this, destRect);
  }
  dirty = 0;
  button_->UpdateStatus();
}

void CPButtonView::CreateLit() {
  if (!DrawnThrough3D(*this) || panelImage == nullptr) return;
  DiscardLit();
  for (const CockpitRect& r : sources_) pieces_.push_back(CutTemplateImage(*this, r));
  std::vector<CPImageRecord*> records;
  // Pointers are taken only once the list is complete, since push_back may move its elements.
  for (CPImageRecord& piece : pieces_) records.push_back(&piece);
  static const LitNames kNames{"CPButtonView", "CPButtonView - Tile",
                               "CPButtonView::CreateLit - ButtonView %d/%d error in coordinates",
                               "CPButtonView::CreateLit - ID = %d, Error 0x%X (%s)\n", true};
  if (CreateLitImages(panelImage, palette, records, kNames, LitFlags(*this), idNum) != 0) pieces_.clear();
}

void CPButtonView::DiscardLit() {
  std::vector<CPImageRecord*> records;
  for (CPImageRecord& piece : pieces_) records.push_back(&piece);
  // The records point into pieces_, so they must be freed before the list is cleared.
  FreeLitImages(palette, records);
  pieces_.clear();
  CPObject::DiscardLit();
}
