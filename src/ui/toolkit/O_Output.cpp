// An output's content, size and alignment, and its refresh.
#include "ui/toolkit/O_Output.h"

#include <algorithm>
#include <cstring>

#include "app/log/LogFile.h"
#include "ui/resources/C_AnimList.h"
#include "ui/resources/C_ImageList.h"
#include "ui/resources/C_ResEntry.h"
#include "ui/resources/ToolkitSymbols.h"
#include "ui/text/C_FontList.h"
#include "ui/text/C_StringTable.h"
#include "ui/toolkit/C_Base.h"
#include "ui/toolkit/C_Handler.h"
#include "ui/toolkit/C_Window.h"
#include "ui/toolkit/O_OutputLocal.h"

using platform::Rect;

namespace {

// Used where no edit box caps the width, so that the same std::min can serve both cases.
constexpr int32_t kNoWidthLimit = 0xFFFFFF;

long OwnerID(const C_Base* owner) { return owner != nullptr ? static_cast<long>(owner->GetID()) : 0L; }

// Copies at most `room` bytes of the text, never cutting a two-byte character in half.
size_t CopyLength(const char* text, size_t room) {
  size_t length = 0;
  while (text[length] != '\0') {
    // A byte with its high bit set is taken together with the next one. Just before the terminator
    // it counts as a single byte, which keeps the scan from stepping past the end.
    const size_t step = (static_cast<uint8_t>(text[length]) & 0x80) != 0 && text[length + 1] != '\0' ? 2 : 1;
    // With room for 2 bytes, one plain letter followed by a two-byte character stops at length 1
    // instead of splitting the pair.
    if (length + step > room) break;
    length += step;
  }
  return length;
}

}  // namespace

O_Output::O_Output() = default;

O_Output::~O_Output() { Cleanup(); }

C_Font* O_Output::Font() const { return gFontList != nullptr ? gFontList->GetFont(font_) : nullptr; }

// Fixed-size outputs copy the text and cut it to fit, and null empties them. Others keep the
// caller's pointer, so that text must outlive its use here, and null leaves the earlier text in
// place.
void O_Output::SetText(const char* text) {
  kind_ = kText;
  if ((flags_ & C_BIT_FIXEDSIZE) != 0) {
    if (owned_ == nullptr && fixedLength_ > 0) owned_ = std::make_unique<char[]>(static_cast<size_t>(fixedLength_));
    text_ = owned_.get();
    if (owned_ != nullptr && fixedLength_ > 0) {
      const auto room = static_cast<size_t>(fixedLength_);
      if (text == nullptr) {
        std::memset(owned_.get(), 0, room);
      } else {
        const size_t length = CopyLength(text, room - 1);
        // The source may lie inside this same buffer, for example when an output is given its own
        // text back, so an overlapping copy has to work.
        std::memmove(owned_.get(), text, length);
        // At least one byte remains after the copy, so this fill also writes the terminator.
        std::memset(owned_.get() + length, 0, room - length);
      }
    }
  } else if (text != nullptr) {
    text_ = text;
  }
  UpdateSize();
}

void O_Output::SetTextID(int32_t id) { SetText(gStringTable != nullptr ? gStringTable->GetString(id) : nullptr); }

void O_Output::SetFixedWidth(int16_t n) {
  kind_ = kText;
  const bool owned = (flags_ & C_BIT_FIXEDSIZE) != 0 && owned_ != nullptr;
  // Asking again for the same length keeps the buffer and its text; another length starts with a
  // new, empty buffer.
  if (!(owned && fixedLength_ == n)) {
    if (!owned && text_ != nullptr) {
      LogPrint(LogCat::gui, LogLevel::warn, "ERROR:Calling SetFixedWidth() when a string has already been assigned\n");
    }
    fixedLength_ = std::max<int16_t>(n, 0);
    // The extra byte leaves a valid empty string even when the length is 0, which is also what a
    // negative n becomes.
    owned_ = std::make_unique<char[]>(static_cast<size_t>(fixedLength_) + 1);
    text_ = owned_.get();
  }
  flags_ |= C_BIT_FIXEDSIZE;
  UpdateSize();
}

// A failed lookup clears the ready mark but leaves the kind and the earlier image alone. IDs of 0
// or less fail without a log line.
C_ResEntry* O_Output::FindImage(int32_t imageID) {
  C_ResEntry* image = gImageList != nullptr ? gImageList->GetImage(imageID) : nullptr;
  if (image != nullptr) return image;
  ready_ = 0;
  if (imageID > 0) {
    LogPrint(LogCat::gui, LogLevel::warn, "Image [%1ld] Not found in O_Output::SetImage(ID) Control=(%1ld)\n",
             static_cast<long>(imageID), OwnerID(owner_));
  }
  return nullptr;
}

bool O_Output::RefusedImage(const C_ResEntry* image) {
  if (image != nullptr) return false;
  LogPrint(LogCat::gui, LogLevel::warn, "Image Pointer is NULL in O_Output::SetImage(image*) Control=(%1ld)\n",
           OwnerID(owner_));
  ready_ = 0;
  return true;
}

void O_Output::SetImage(int32_t imageID) {
  if (C_ResEntry* image = FindImage(imageID)) SetImage(image);
}

void O_Output::SetImage(C_ResEntry* image, bool keepSize) {
  if (RefusedImage(image)) return;
  kind_ = kImage;
  image_ = image;
  // With keepSize the output retains its present width and height, which then serve for right
  // alignment and the refresh area.
  if (!keepSize) {
    w_ = image->GetW();
    h_ = image->GetH();
  }
  UpdateSize();
}

void O_Output::SetScaledImage(int32_t imageID) {
  if (C_ResEntry* image = FindImage(imageID)) SetScaledImage(image);
}

void O_Output::SetScaledImage(C_ResEntry* image) {
  if (RefusedImage(image)) return;
  kind_ = kScaledImage;
  image_ = image;
  x_ = y_ = 0;
  rowMap_.clear();
  columnMap_.clear();
  // A scale of 0 keeps the output not ready in UpdateSize, so a new scaled image does not count as
  // ready until a scale is set. The row and column maps belonged to the previous image and are
  // dropped too.
  scale_ = 0;
  w_ = image->GetW();
  h_ = image->GetH();
  UpdateSize();
}

void O_Output::SetAnim(int32_t animID) {
  ANIM_RES* anim = gAnimList != nullptr ? gAnimList->Find(animID) : nullptr;
  if (anim != nullptr) {
    SetAnim(anim);
    return;
  }
  LogPrint(LogCat::gui, LogLevel::warn, "Anim [%1ld] Not found in O_Output::SetAnim(ID) Control=(%1ld)\n",
           static_cast<long>(animID), OwnerID(owner_));
  ready_ = 0;
}

void O_Output::SetAnim(ANIM_RES* anim) {
  AnimFileHeader header;
  if (anim == nullptr || !anim->Header(header)) {
    LogPrint(LogCat::gui, LogLevel::warn, "Anim Pointer is NULL in O_Output::SetAnim(image*) Control=(%1ld)\n",
             OwnerID(owner_));
    ready_ = 0;
    return;
  }
  kind_ = kAnim;
  anim_ = anim;
  // The header's sizes are unsigned, so they are capped to fit a signed 32-bit width and height.
  w_ = static_cast<int32_t>(std::min<uint32_t>(header.width, 0x7FFFFFFF));
  h_ = static_cast<int32_t>(std::min<uint32_t>(header.height, 0x7FFFFFFF));
  UpdateSize();
}

void O_Output::SetFill() {
  kind_ = kFill;
  UpdateSize();
}

// Turns the given position into the top left corner. With x 100 and width 31, centring gives 100 -
// 15 = 85 and right alignment gives 69. Horizontal centring wins if both bits are set.
void O_Output::Align() {
  if ((flags_ & C_BIT_HCENTER) != 0) {
    realX_ = x_ - w_ / 2;
  } else if ((flags_ & C_BIT_RIGHT) != 0) {
    realX_ = x_ - w_;
  } else {
    realX_ = x_;
  }
  realY_ = (flags_ & C_BIT_VCENTER) != 0 ? y_ - h_ / 2 : y_;
}

// Null text makes the output not ready and leaves its last size as it was.
void O_Output::UpdateTextSize() {
  if (text_ == nullptr) {
    ready_ = 0;
    return;
  }
  ready_ = 1;
  OwnerLock lock(owner_);
  const bool editBox = owner_ != nullptr && owner_->GetClassCode() == C_CLASS_EDITBOX && owner_->GetW() != 0;
  const int32_t limit = editBox ? owner_->GetW() : kNoWidthLimit;
  if (gFontList != nullptr) {
    // Password text is measured as one asterisk per byte, so the width does not follow the real
    // characters.
    w_ = (flags_ & kPassword) != 0
             ? static_cast<int32_t>(std::strlen(text_)) * gFontList->StrWidth(font_, "*")
             : gFontList->StrWidth(font_, text_);
    h_ = gFontList->FontHeight(font_);
  } else {
    w_ = h_ = 0;
  }
  // An edit box with a width of its own caps the measured width, so longer text does not widen the
  // output beyond it.
  w_ = std::min(w_, limit);
  if (w_ <= kNoWrapBelow) lines_.clear();
  if (text_[0] != '\0' && (flags_ & C_BIT_WORDWRAP) != 0 && owner_ != nullptr && w_ > kNoWrapBelow) WordWrap();
  // Comes last because the aligned position depends on the final width and height.
  Align();
}

void O_Output::UpdateSize() {
  switch (kind_) {
    case kText: UpdateTextSize(); break;
    case kImage:
      if (image_ == nullptr) {
        ready_ = 0;
        break;
      }
      ready_ = 1;
      if ((flags_ & C_BIT_HCENTER) != 0) {
        // Images centre on the centre point their resource gives, not on half the size as Align
        // does.
        realX_ = x_ - image_->GetCenterX();
      } else if ((flags_ & C_BIT_RIGHT) != 0) {
        realX_ = x_ - w_;
      } else {
        realX_ = x_;
      }
      realY_ = (flags_ & C_BIT_VCENTER) != 0 ? y_ - image_->GetCenterY() : y_;
      break;
    case kScaledImage: ready_ = image_ != nullptr && scale_ != 0 ? 1 : 0; break;
    case kAnim:
      if (anim_ == nullptr) {
        ready_ = 0;
        break;
      }
      ready_ = 1;
      Align();
      break;
    case kFill:
      ready_ = 1;
      Align();
      break;
    default: break;
  }
}

// Does nothing until the output is ready and its owner sits in a window.
void O_Output::Refresh() {
  if (ready_ == 0 || owner_ == nullptr || owner_->GetParent() == nullptr) return;
  C_Window* window = owner_->GetParent();
  if (kind_ == kScaledImage) {
    // A scaled image marks the whole client area, not its own rectangle, and leaves last_
    // untouched.
    const Rect area = ClientArea();
    window->SetUpdateRect(area.left, area.top, area.right, area.bottom, C_BIT_ABSOLUTE, 0);
    if (window->GetHandler() != nullptr) window->GetHandler()->SetWindowDirty();
    return;
  }
  const Rect now{owner_->GetX() + realX_, owner_->GetY() + realY_, owner_->GetX() + realX_ + w_,
                 owner_->GetY() + realY_ + h_};
  // Covers the old and new rectangles together, so that nothing is left behind after a move or a
  // shrink: going from 0-100 to 0-60 still repaints up to 100.
  window->SetUpdateRect(std::min(now.left, last_.left), std::min(now.top, last_.top), std::max(now.right, last_.right),
                        std::max(now.bottom, last_.bottom), owner_->GetFlags(), owner_->GetClient());
  last_ = now;
}

void O_Output::Cleanup() {
  // text_ may point into owned_, so it is cleared before the buffer is freed. The image and
  // animation pointers are not freed here.
  text_ = nullptr;
  owned_.reset();
  ready_ = 0;
  rowMap_.clear();
  rowMap_.shrink_to_fit();
  columnMap_.clear();
  columnMap_.shrink_to_fit();
  lines_.clear();
  lines_.shrink_to_fit();
}

// ---- Geometry shared by drawing and the text services ----

Rect O_Output::ClientArea() const {
  const C_Window* window = owner_ != nullptr ? owner_->GetParent() : nullptr;
  if (window == nullptr) return {};
  const Rect* area = window->ClientRect(owner_->GetClient());
  return area != nullptr ? *area : Rect{};
}

Rect O_Output::WindowRect() const {
  int32_t left = realX_, top = realY_;
  if (owner_ != nullptr) {
    left += owner_->GetX();
    top += owner_->GetY();
    const C_Window* window = owner_->GetParent();
    // Positions of an absolute owner already count from the window, so the client area's origin is
    // added for the others alone.
    if (window != nullptr && (owner_->GetFlags() & C_BIT_ABSOLUTE) == 0) {
      left += window->ClientOriginX(owner_->GetClient());
      top += window->ClientOriginY(owner_->GetClient());
    }
  }
  return {left, top, left + w_, top + h_};
}

// Intersects the output with the caller's clip, if there is one, and with the client area. False
// means that nothing is left to draw.
bool O_Output::ClipRect(const Rect* clip, Rect& out) const {
  out = WindowRect();
  if (clip != nullptr) out = {std::max(out.left, clip->left), std::max(out.top, clip->top),
                              std::min(out.right, clip->right), std::min(out.bottom, clip->bottom)};
  // Without a window ClientArea is empty and would clip everything away, so that step is skipped,
  // as it is for absolute owners.
  if (owner_ != nullptr && (owner_->GetFlags() & C_BIT_ABSOLUTE) == 0 && owner_->GetParent() != nullptr) {
    const Rect area = ClientArea();
    out = {std::max(out.left, area.left), std::max(out.top, area.top), std::min(out.right, area.right),
           std::min(out.bottom, area.bottom)};
  }
  return !out.Empty();
}

int32_t O_Output::WindowX() const {
  return owner_ != nullptr && owner_->GetParent() != nullptr ? owner_->GetParent()->GetX() : 0;
}

int32_t O_Output::WindowY() const {
  return owner_ != nullptr && owner_->GetParent() != nullptr ? owner_->GetParent()->GetY() : 0;
}
