/*
 * Scrolls one text output through the control's rectangle, with an optional background image
 * behind it. Setup and SetText create and measure the text, each TimerUpdate adds the speed to the
 * shared position, and Place copies that position to the output along the axis chosen by the type.
 * Draw clips both outputs to the control, so the parts of the text beyond its edges stay hidden.
 * Setup resets the flags and the speed, so it has to run before the keywords that change them.
 */
#include "ui/controls/C_Marque.h"

#include <array>

#include "ui/resources/Keywords.h"
#include "ui/resources/ToolkitSymbols.h"
#include "ui/resources/UIRect.h"
#include "ui/text/C_StringTable.h"
#include "ui/toolkit/C_Window.h"
#include "ui/toolkit/O_Output.h"

namespace {
// Kept in the same order as kKeywords, because ApplyKeyword switches on an index into that table.
enum MarqueKeyword : int16_t { kNothing, kSetup, kFgColor, kBgColor, kFont, kBgImage, kDirection };
constexpr std::array<const char*, 7> kKeywords = {"[NOTHING]", "[SETUP]", "[FGCOLOR]", "[BGCOLOR]",
                                                  "[Font]",    "[BGIMAGE]", "[DIRECTION]"};
}  // namespace

C_Marque::C_Marque() {
  SetClassCode(C_CLASS_MARQUE);
  SetDefaultFlags(kDefaultFlags);
}

C_Marque::~C_Marque() = default;

bool C_Marque::Vertical() const { return GetType() == C_TYPE_VERTICAL; }

void C_Marque::Setup(int32_t id, int16_t type, const char* text) {
  SetFlags(kDefaultFlags);
  SetID(id);
  SetType(type);
  length_ = -1;
  position_ = 0;
  speed_ = -2;
  SetText(text);
}

void C_Marque::SetText(const char* text) {
  // A new text starts 10 pixels in from the start edge, which replaces the 0 that Setup has just
  // stored.
  position_ = 10;
  if (text_ == nullptr) {
    text_ = std::make_unique<O_Output>();
    text_->SetOwner(this);
  }
  text_->SetFont(font_);
  text_->SetFlags(GetFlags());
  text_->SetText(text);
  length_ = text_->GetW();
  Place();
  SetReady(1);
}

void C_Marque::Place() {
  if (text_ == nullptr) return;
  if (Vertical()) {
    text_->SetY(position_);
  } else {
    text_->SetX(position_);
  }
  text_->UpdateSize();
}

int C_Marque::TimerUpdate() {
  position_ += speed_;
  // The wrap waits until the whole text is past the start: with length 100 and speed -2, position
  // -100 is still kept, and the next tick's -102 becomes the control's width, or its height when
  // vertical.
  if (position_ < -length_) position_ = Vertical() ? GetH() : GetW();
  Place();
  return 1;
}

void C_Marque::SetFlags(uint32_t flags) {
  C_Base::SetFlags(flags);
  if (text_ != nullptr) text_->SetFlags(flags);
  if (background_ != nullptr) background_->SetFlags(flags);
}

void C_Marque::SetFont(int32_t font) {
  font_ = font;
  if (text_ != nullptr) {
    text_->SetFont(font);
    text_->UpdateSize();
  }
}

void C_Marque::SetParent(C_Window* window) {
  if (background_ != nullptr) background_->UpdateSize();
  if (text_ != nullptr) {
    text_->UpdateSize();
    // Measured again along the axis of travel, since TimerUpdate compares the position with this
    // length.
    length_ = Vertical() ? text_->GetH() : text_->GetW();
  }
  // A control that was given no size of its own fills its window.
  if (window != nullptr && GetW() == 0 && GetH() == 0) SetWH(window->GetW(), window->GetH());
}

void C_Marque::Refresh() {
  if (GetReady() != 0 && (GetFlags() & C_BIT_INVISIBLE) == 0) MarkRectDirty();
}

void C_Marque::Draw(UISurface* surface, const platform::Rect* clip) {
  const uint32_t flags = GetFlags();
  C_Window* window = GetParent();
  if (GetReady() == 0 || (flags & C_BIT_INVISIBLE) != 0 || (flags & C_BIT_ENABLED) == 0 || window == nullptr ||
      clip == nullptr) {
    return;
  }
  platform::Rect own{GetX(), GetY(), GetX() + GetW(), GetY() + GetH()};
  if ((flags & C_BIT_ABSOLUTE) == 0) {
    // Without the absolute flag the control's position is relative to its client area, so it is
    // moved by that area's origin before it is compared with the clip.
    own = UIRect::Offset(own, window->ClientOriginX(GetClient()), window->ClientOriginY(GetClient()));
  }
  const platform::Rect cut = UIRect::Intersect(*clip, own);
  if (cut.Empty()) return;
  if ((flags & C_BIT_USEBGIMAGE) != 0 && background_ != nullptr) background_->Draw(surface, &cut);
  if (text_ != nullptr) text_->Draw(surface, &cut);
}

void C_Marque::Cleanup() {
  text_.reset();
  background_.reset();
}

int16_t C_Marque::FindKeyword(const char* text) { return FindKeywordIn(kKeywords, text); }

void C_Marque::ApplyKeyword(int16_t index, const int32_t* v, const char*, C_Handler*) {
  if (v == nullptr) return;
  switch (index) {
    case kSetup:
      Setup(v[0], static_cast<int16_t>(v[1]), gStringTable != nullptr ? gStringTable->GetString(v[2]) : nullptr);
      break;
    case kFgColor:
      // The colours go straight to the text output and are not stored here, so they have no effect
      // before [SETUP] has created it; a font is kept in font_ and works in either order.
      if (text_ != nullptr) text_->SetFgColor(KeywordColour(v));
      break;
    case kBgColor:
      if (text_ != nullptr) text_->SetBgColor(KeywordColour(v));
      break;
    case kFont: SetFont(v[0]); break;
    case kBgImage:
      if (background_ == nullptr) {
        background_ = std::make_unique<O_Output>();
        background_->SetOwner(this);
      }
      background_->SetFlags(GetFlags());
      background_->SetImage(v[0]);
      // The flag follows whether the image could be made ready, so Draw skips a background that
      // has nothing to show.
      if (background_->Ready()) {
        SetFlagBitOn(C_BIT_USEBGIMAGE);
      } else {
        SetFlagBitOff(C_BIT_USEBGIMAGE);
      }
      break;
    case kDirection: speed_ = v[0]; break;
    default: break;
  }
}
