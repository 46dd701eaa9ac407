/*
 * Updates and draws the panel's object tree. A page clears its surface and draws its children
 * through LcdCollection, which moves the surface's origin and clip for each child and restores
 * them afterwards. Scrolling text is a collection of text pieces: OnUpdate records the time and
 * OnDraw moves the pieces by it, so without updates nothing scrolls.
 */
#include "app/lcd/LcdObjects.h"

#include <algorithm>

// The collection owns the child; the returned pointer is borrowed and lives as long as the child
// stays in it.
LcdObject* LcdCollection::Add(std::unique_ptr<LcdObject> child) {
  children_.push_back(std::move(child));
  return children_.back().get();
}

bool LcdCollection::Contains(const LcdObject* child) const {
  return std::any_of(children_.begin(), children_.end(), [&](const auto& c) { return c.get() == child; });
}

// Overwrites each child's own flag, so showing the collection also shows children that were hidden
// singly.
void LcdCollection::SetVisible(bool visible) {
  for (auto& child : children_) child->SetVisible(visible);
  LcdObject::SetVisible(visible);
}

void LcdCollection::ResetUpdate() {
  for (auto& child : children_) child->ResetUpdate();
}

void LcdCollection::OnUpdate(uint32_t time) {
  for (auto& child : children_) child->OnUpdate(time);
}

void LcdCollection::OnDraw(LcdSurface& surface) {
  const int baseX = surface.OriginX(), baseY = surface.OriginY();
  const LcdRect baseClip = surface.Clip();
  for (auto& child : children_) {
    if (!child->IsVisible()) continue;
    const LcdPoint origin = child->GetOrigin(), logical = child->GetLogicalOrigin();
    const LcdRect box{baseX + origin.x, baseY + origin.y, baseX + origin.x + child->GetWidth(),
                      baseY + origin.y + child->GetHeight()};
    // Cutting the box to the outer clip keeps nested children inside their parents: a child 100
    // wide at x -30 under a clip of 0 to 160 may draw in 0 to 70.
    surface.SetClip(LcdRect{std::max(box.left, baseClip.left), std::max(box.top, baseClip.top),
                            std::min(box.right, baseClip.right), std::min(box.bottom, baseClip.bottom)});
    surface.SetOrigin(box.left + logical.x, box.top + logical.y);
    child->OnDraw(surface);
  }
  surface.SetOrigin(baseX, baseY);
  surface.SetClip(baseClip);
}

// Takes the size at the time of the call, so the size must be set first; later changes don't
// resize the surface.
void LcdPage::CreateSurface() {
  surface_ = std::make_unique<LcdSurface>();
  surface_->Initialize(size_.width, size_.height);
}

void LcdPage::Draw() {
  if (!surface_) return;
  surface_->BeginDraw();
  surface_->ClearScreen();
  OnDraw(*surface_);
  surface_->EndDraw();
}

void LcdPage::OnUpdate(uint32_t time) {
  elapsed_ = time - start_;
  LcdCollection::OnUpdate(time);
}

// A page that was never given an expiration counts as expired. With a limit of 5000 it is still
// alive at 5000 and expired at 5001.
bool LcdPage::IsExpired() const {
  return !(started_ && (limit_ == kNever || static_cast<uint32_t>(limit_) >= elapsed_));
}

void LcdPage::SetExpiration(int limit, uint32_t start) {
  limit_ = limit;
  start_ = start;
  started_ = true;
  elapsed_ = 0;
}

void LcdText::SetText(const std::string& text) {
  text_ = text.substr(0, kMaxText);
  measured_ = false;
}

void LcdText::SetWordWrap(bool wrap) {
  format_ = wrap ? format_ | LcdTextFormat::wordBreak : format_ & ~LcdTextFormat::wordBreak;
  measured_ = false;
}

void LcdText::SetAlignment(uint32_t alignment) {
  format_ = (format_ & ~LcdTextFormat::alignment) | (alignment & LcdTextFormat::alignment);
  measured_ = false;
}

// Whole-number steps: 8 points become 10 pixels before the division by the glyph height, and small
// sizes are held at scale 1.
int LcdText::Scale() const { return std::max(1, points_ * 96 / 72 / LcdSurface::kGlyphHeight); }

// Measures twice because the height depends on wrapping, while the width is that of the unwrapped
// text.
void LcdText::Measure() {
  const int width = logicalSize_.width - leftMargin_ - rightMargin_;
  wrapped_ = LcdSurface::MeasureText(text_, width, format_, Scale());
  single_ = LcdSurface::MeasureText(text_, width, format_ & ~LcdTextFormat::wordBreak, Scale());
  measured_ = true;
}

int LcdText::GetVExtent() {
  if (!measured_) Measure();
  return wrapped_.Height();
}

int LcdText::GetHExtent() {
  if (!measured_) Measure();
  return single_.Width();
}

void LcdText::OnDraw(LcdSurface& surface) {
  const LcdRect logical{0, 0, logicalSize_.width, logicalSize_.height};
  if (background_ == LcdBackground::opaque) {
    // The drawing origin already includes the logical origin, so the object's own box is moved
    // back by it: width 50 with logical x 5 fills -5 to 45.
    surface.Fill(LcdRect{-logicalOrigin_.x, -logicalOrigin_.y, size_.width - logicalOrigin_.x, size_.height - logicalOrigin_.y},
                 LcdSurface::kBlack);
    surface.Fill(logical, LcdSurface::kBlack);
  }
  if (text_.empty()) return;
  if (!measured_) Measure();
  surface.DrawText(text_, LcdRect{leftMargin_, 0, logicalSize_.width - rightMargin_, logicalSize_.height}, format_, Scale(),
                   colour_);
  if (inverted_) surface.Invert(LcdRect{-logicalOrigin_.x, -logicalOrigin_.y, size_.width - logicalOrigin_.x, size_.height - logicalOrigin_.y});
}

void LcdStreamingText::SetText(const std::string& text) {
  const std::string cut = text.substr(0, LcdText::kMaxText);
  // Setting the same text again must not rebuild, or the scroll would restart each time.
  if (cut == text_) return;
  text_ = cut;
  Rebuild();
}

void LcdStreamingText::ResetUpdate() { Rebuild(); }

// One piece with the text; a text wider than the object gets a gap, the text again and a gap.
void LcdStreamingText::Rebuild() {
  children_.clear();
  state_ = 0;
  marked_ = false;
  fraction_ = 0.0;
  const auto piece = [&](const std::string& text, int x) {
    auto child = std::make_unique<LcdText>();
    child->SetFontFaceName(face_);
    child->SetFontPointSize(points_);
    child->SetText(text);
    const int width = LcdSurface::MeasureText(text, 1 << 20, 0, child->Scale()).Width();
    child->SetSize(LcdSize{width, size_.height});
    child->SetOrigin(x, 0);
    return child;
  };
  auto first = piece(text_, 0);
  const bool wide = first->GetWidth() > size_.width;
  if (!wide) {
    // A text that fits gets the full width, which gives the alignment room to work.
    first->SetSize(LcdSize{size_.width, size_.height});
    first->SetAlignment(alignment_);
    Add(std::move(first));
    return;
  }
  int x = first->GetWidth();
  Add(std::move(first));
  // With a text 200 wide and a gap 10 wide, the pieces start at 0, 200, 210 and 410.
  for (const std::string& text : {gap_, text_, gap_}) {
    auto next = piece(text, x);
    x += next->GetWidth();
    Add(std::move(next));
  }
}

void LcdStreamingText::OnUpdate(uint32_t time) {
  now_ = time;
  // The start delay counts from the first update after a rebuild.
  if (!marked_) {
    mark_ = time;
    marked_ = true;
  }
  elapsed_ = time - mark_;
}

void LcdStreamingText::OnDraw(LcdSurface& surface) {
  if (children_.size() > 1) {
    if (state_ == 0 && elapsed_ > startDelay_) {
      state_ = 1;
      mark_ = now_;
      elapsed_ = 0;
    } else if (state_ == 1) {
      const double distance = speed_ * static_cast<double>(elapsed_) / 1000.0 + fraction_;
      // Time is used up here, so a second draw without an update adds no distance. At speed 7,
      // draws 250 ms apart add 1.75 each, and the fourth reaches a step of 7.
      mark_ = now_;
      elapsed_ = 0;
      fraction_ = distance;
      if (distance >= step_) {
        const int whole = static_cast<int>(distance);
        fraction_ = distance - whole;
        int end = 0;
        for (auto& child : children_) end = std::max(end, child->GetOrigin().x + child->GetWidth());
        for (auto& child : children_) {
          child->SetOrigin(child->GetOrigin().x - whole, 0);
          if (child->GetOrigin().x + child->GetWidth() <= 0) {
            // The end was taken before the shift, hence the subtraction: with an end of 225 and a
            // shift of 7, the piece lands at 218, right behind the last one.
            child->SetOrigin(end - whole, 0);
            end += child->GetWidth();
          }
        }
      }
    }
  }
  LcdCollection::OnDraw(surface);
}

void LcdBitmap::OnDraw(LcdSurface& surface) {
  // The drawing origin already carries the logical origin: the rectangle is moved back by it.
  const LcdRect box{-logicalOrigin_.x, -logicalOrigin_.y, size_.width - logicalOrigin_.x, size_.height - logicalOrigin_.y};
  if (picture_ != nullptr) surface.Blit(*picture_, logicalOrigin_.x, logicalOrigin_.y, box);
}
