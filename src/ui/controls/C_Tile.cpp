/*
 * Repeats one image over the control's rectangle by moving a single output from place to place and
 * drawing it each time. SetImage makes the output and decides readiness, on which Refresh and Draw
 * depend.
 */
#include "ui/controls/C_Tile.h"

#include <array>

#include "ui/resources/Keywords.h"
#include "ui/resources/ToolkitSymbols.h"
#include "ui/resources/UIRect.h"
#include "ui/toolkit/C_Window.h"
#include "ui/toolkit/O_Output.h"

namespace {
enum TileKeyword : int16_t { kNothing, kSetup, kStretchRect, kPercent };
constexpr std::array<const char*, 4> kKeywords = {"[NOTHING]", "[SETUP]", "[STRETCHRECT]", "[PERCENT]"};
}  // namespace

C_Tile::C_Tile() {
  SetClassCode(C_CLASS_TILE);
  SetDefaultFlags(kDefaultFlags);
}

C_Tile::~C_Tile() { Cleanup(); }

void C_Tile::SetImage(int32_t imageID) {
  if (output_ == nullptr) {
    output_ = std::make_unique<O_Output>();
    output_->SetOwner(this);
  }
  output_->SetFlags(GetFlags());
  output_->SetImage(imageID);
  // An image without a size leaves the control not ready, so it is neither refreshed nor drawn.
  SetReady(output_->Ready() && output_->GetW() != 0 && output_->GetH() != 0 ? 1 : 0);
}

void C_Tile::SetFlags(uint32_t flags) {
  C_Base::SetFlags(flags);
  if (output_ != nullptr) output_->SetFlags(flags);
}

void C_Tile::Refresh() {
  // Marks the control's whole rectangle, since the output covers just one tile.
  if (GetReady() != 0 && (GetFlags() & C_BIT_INVISIBLE) == 0) MarkRectDirty();
}

void C_Tile::Draw(UISurface* surface, const platform::Rect* clip) {
  const uint32_t flags = GetFlags();
  if (GetReady() == 0 || (flags & C_BIT_INVISIBLE) != 0 || output_ == nullptr || GetParent() == nullptr ||
      clip == nullptr) {
    return;
  }
  const int32_t tileW = output_->GetW(), tileH = output_->GetH();
  // A step of 0 would keep the loops below from ending.
  if (tileW <= 0 || tileH <= 0) return;
  platform::Rect cut = *clip;
  // An absolute control is also cut to its own rectangle; otherwise only the caller's clip
  // applies.
  if ((flags & C_BIT_ABSOLUTE) != 0) cut = UIRect::Intersect(cut, {GetX(), GetY(), GetX() + GetW(), GetY() + GetH()});
  if (cut.Empty()) return;
  for (int32_t r = 0; r < GetH(); r += tileH) {
    // A width of 100 with tiles of 32 draws at 0, 32, 64 and 96, the last one reaching to 128.
    // Without the horizontal bit the loop stops after its first tile.
    for (int32_t c = 0; c < GetW(); c += tileW) {
      output_->SetXY(c, r);
      // Follows each move so that the output draws at the new place.
      output_->UpdateSize();
      output_->Draw(surface, &cut);
      if ((flags & C_BIT_HORIZONTAL) == 0) break;
    }
    if ((flags & C_BIT_VERTICAL) == 0) break;
  }
}

void C_Tile::Cleanup() { output_.reset(); }

int16_t C_Tile::FindKeyword(const char* text) { return FindKeywordIn(kKeywords, text); }

void C_Tile::ApplyKeyword(int16_t index, const int32_t* v, const char*, C_Handler*) {
  if (v == nullptr) return;
  switch (index) {
    case kSetup:
      SetFlags(kDefaultFlags);
      SetID(v[0]);
      SetType(static_cast<int16_t>(v[1]));
      SetImage(v[2]);
      break;
    case kPercent:
      // Needs [SETUP] first, as there is no output to take the value before it.
      if (output_ != nullptr) output_->SetPercent(static_cast<int16_t>(v[0]));
      break;
    default: break;
  }
}
