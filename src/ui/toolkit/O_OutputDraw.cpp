// An output's drawing, kind by kind.
#include <algorithm>
#include <cstring>
#include <string>

#include "ui/resources/C_AnimList.h"
#include "ui/resources/C_ResEntry.h"
#include "ui/resources/ColorTables.h"
#include "ui/resources/ToolkitSymbols.h"
#include "ui/resources/UIRect.h"
#include "ui/resources/UISurface.h"
#include "ui/text/C_Font.h"
#include "ui/toolkit/C_Base.h"
#include "ui/toolkit/C_Window.h"
#include "ui/toolkit/O_Output.h"

using platform::Rect;

// A scaled image leaves before ClipRect because its place comes from its destination rectangle,
// not from the output's own rectangle. For the other kinds `cut` is the visible part and `whole`
// the unclipped rectangle; text, images and animations need the latter to find their true start
// when the left or top is cut off.
void O_Output::Draw(UISurface* surface, const Rect* clip) {
  if (ready_ == 0 || surface == nullptr || surface->mem == nullptr) return;
  if (kind_ == kScaledImage) {
    DrawScaled(surface, clip, nullptr, nullptr);
    return;
  }
  Rect cut;
  if (!ClipRect(clip, cut)) return;
  const Rect whole = WindowRect();
  switch (kind_) {
    case kText: DrawText(surface, whole, cut, clip); break;
    case kImage: DrawImage(surface, whole, clip); break;
    case kAnim: DrawAnim(surface, whole, cut); break;
    case kFill:
      if (owner_ != nullptr && owner_->GetParent() != nullptr) {
        // The rectangle already has the scroll origin and the client area's limits in it, so it is
        // passed as absolute.
        owner_->GetParent()->BlitFill(surface, foreground_, cut, C_BIT_ABSOLUTE, 0);
      }
      break;
    default: break;
  }
}

std::string O_Output::PasswordMask() const { return std::string(std::strlen(text_), '*'); }

// Characters offset .. offset + length - 1 of the text at (x, y): those before the opaque range
// and after it transparent, those inside it in opaque cells; each part starts where the ones
// before it end.
void O_Output::DrawParts(UISurface* surface, const C_Font& font, const char* text, int32_t offset, int32_t length,
                         int32_t x, int32_t y, const Rect& cut) const {
  const int32_t end = offset + length;
  // The bounds are held to this run and never descend. Offset 10, length 20 and an opaque range of
  // 15 to 18 give 10, 15, 18, 30; offset 20 gives 20, 20, 20, 40, so only the last part is drawn.
  // An end below the start counts as an empty range.
  const int32_t bounds[4] = {offset, std::clamp<int32_t>(opaqueStart_, offset, end),
                             std::clamp<int32_t>(std::max(opaqueEnd_, opaqueStart_), offset, end), end};
  const uint16_t fg = UI_RGBTo16(foreground_), bg = UI_RGBTo16(background_);
  for (int part = 0; part < 3; ++part) {
    const int32_t from = bounds[part], count = bounds[part + 1] - bounds[part];
    if (count <= 0) continue;
    // StrNWidth is 1 more than the advances it sums: two characters of advance 6 before the part
    // measure 13, and the part starts 12 pixels on.
    const int32_t at = x + font.StrNWidth(text + offset, from - offset) - 1;
    if (part == 1) {
      font.DrawOpaque(surface, text + from, count, fg, bg, at, y, cut);
    } else {
      font.Draw(surface, text + from, count, fg, at, y, cut);
    }
  }
}

void O_Output::Underline(UISurface* surface, int32_t lineY, int32_t width, const Rect* clip) const {
  if (owner_ == nullptr || owner_->GetParent() == nullptr) return;
  const C_Font* font = Font();
  const int32_t height = font != nullptr ? font->GetHeight() : 0;
  // The line lies on the text line's last pixel row: with a font height of 12, a line at y 12 is
  // underlined 23 rows below the output's top.
  owner_->GetParent()->DrawHLine(surface, foreground_, owner_->GetX() + realX_,
                                 owner_->GetY() + realY_ + lineY + height - 1, width, owner_->GetFlags(),
                                 owner_->GetClient(), clip);
}

void O_Output::DrawText(UISurface* surface, const Rect& whole, const Rect& cut, const Rect* clip) {
  const C_Font* font = Font();
  if (text_ == nullptr || text_[0] == '\0' || font == nullptr) return;
  // The text starts from the whole rectangle and is cut by the clipped one, so a text half
  // scrolled out keeps its place and loses only its hidden pixels.
  const int32_t x = whole.left + WindowX(), y = whole.top + WindowY();
  const Rect onSurface = UIRect::Offset(cut, WindowX(), WindowY());
  const uint16_t fg = UI_RGBTo16(foreground_);
  const bool opaque = (flags_ & C_BIT_OPAQUE) != 0, underline = (flags_ & C_BIT_USELINE) != 0;
  // WordWrap leaves the line table empty when the text fits one line, so such a text takes the
  // single-line path below despite its flag. The first character and the shadow count only there.
  if (!lines_.empty() && (flags_ & C_BIT_WORDWRAP) != 0) {
    for (const Line& line : lines_) {
      if (opaque) {
        DrawParts(surface, *font, text_, line.start, line.length, x, y + line.y, onSurface);
      } else {
        font->Draw(surface, text_ + line.start, line.length, fg, x, y + line.y, onSurface);
      }
      if (underline) Underline(surface, line.y, font->StrNWidth(text_ + line.start, line.length) - 1, clip);
    }
    return;
  }
  // The mask must live as long as the function, because `shown` points into it until the underline
  // is measured.
  const std::string mask = (flags_ & kPassword) != 0 ? PasswordMask() : std::string();
  const char* shown = (flags_ & kPassword) != 0 ? mask.c_str() : text_;
  const auto length = static_cast<int32_t>(std::strlen(shown));
  if (opaque) {
    DrawParts(surface, *font, shown, 0, length, x, y, onSurface);
  } else {
    if ((flags_ & kShadow) != 0 && (flags_ & kPassword) == 0) {
      const uint16_t black = UI_RGBTo16(0);
      font->Draw(surface, shown, length, black, x + 2, y + 2, onSurface, firstChar_);
      font->Draw(surface, shown, length, black, x + 1, y + 1, onSurface, firstChar_);
    }
    font->Draw(surface, shown, length, fg, x, y, onSurface, firstChar_);
  }
  if (underline) Underline(surface, 0, font->StrWidth(shown) - 1, clip);
}

void O_Output::DrawImage(UISurface* surface, const Rect& whole, const Rect* clip) {
  if (image_ == nullptr) return;
  // Source and destination are cut together: an image at 10 under a clip from 15 is read from its
  // column 5. Hence the clip is applied again here; the finished cut says nothing of the source.
  Rect source{0, 0, image_->GetW(), image_->GetH()};
  Rect dest = whole;
  if (clip != nullptr && !ClipToArea(&source, &dest, *clip)) return;
  if (owner_ != nullptr && (owner_->GetFlags() & C_BIT_ABSOLUTE) == 0 && owner_->GetParent() != nullptr &&
      !ClipToArea(&source, &dest, ClientArea())) {
    return;
  }
  if (dest.Empty() || source.Empty()) return;
  const int32_t x = dest.left + WindowX(), y = dest.top + WindowY();
  if ((flags_ & C_BIT_TRANSLUCENT) != 0 && percent_ < 100) {
    image_->BlitTranslucent(surface, source.left, source.top, source.Width(), source.Height(), x, y, percent_,
                            100 - percent_);
  } else {
    image_->Blit(surface, source.left, source.top, source.Width(), source.Height(), x, y);
  }
}

void O_Output::DrawAnim(UISurface* surface, const Rect& whole, const Rect& cut) {
  // A run-length frame can only be decoded from its beginning, so the uncut corner is passed and
  // the cut rectangle only limits the writing.
  DrawAnimFrame(surface, whole.left + WindowX(), whole.top + WindowY(), UIRect::Offset(cut, WindowX(), WindowY()));
}

namespace {

// Run-length frame control words: bit 15 ends the frame, bits 12-14 the code, bits 0-11 a count.
constexpr uint16_t kEnd = 0x8000, kCodeMask = 0x7000, kCountMask = 0x0FFF;
constexpr uint16_t kLiteral = 0x0000, kRepeat = 0x1000, kSkip = 0x2000, kNextRows = 0x4000;

// The part of a run of `count` pixels from x that lies within the limit's columns.
struct Span {
  int64_t from, to;
  bool Empty() const { return to <= from; }
};

// A run of 10 from column 8 under a limit of 10 to 15 gives 10 to 15. A run wholly outside gives
// `to` at or below `from`.
Span Visible(int64_t x, int64_t count, const Rect& limit) {
  return {std::max<int64_t>(x, limit.left), std::min<int64_t>(x + count, limit.right)};
}

// Decodes one frame with its top-left at (left, top), writing only inside the limit; runs and
// counts are held to the frame's bytes. The pixels of a frame are little-endian 16-bit values,
// copied as they are.
void DrawRunLengthFrame(UISurface* surface, const uint8_t* frame, size_t size, int32_t left, int32_t top,
                        const Rect& limit) {
  size_t at = 0;
  int64_t x = left, y = top;
  const auto word = [&] {
    const auto value = static_cast<uint16_t>(frame[at] | frame[at + 1] << 8);
    at += 2;
    return value;
  };
  // Each advance of `at` is checked beforehand, so it never passes `size` and the unsigned
  // difference cannot wrap. y never decreases, so past the limit's bottom nothing visible can
  // follow.
  while (size - at >= 2 && y < limit.bottom) {
    const uint16_t control = word();
    if ((control & kEnd) != 0) return;
    const uint16_t count = control & kCountMask;
    const bool rowShown = y >= limit.top;
    // Rows above the limit, whose y may be negative, get no pointer, but their runs are still read
    // to keep `at` and x right. The pitch counts 16-bit pixels, not bytes.
    uint16_t* row = rowShown ? surface->mem + static_cast<ptrdiff_t>(y) * surface->pitch : nullptr;
    switch (control & kCodeMask) {
      case kLiteral: {
        if (size - at < size_t{count} * 2) return;
        const Span span = Visible(x, count, limit);
        if (rowShown && !span.Empty()) {
          std::memcpy(row + span.from, frame + at + static_cast<size_t>(span.from - x) * 2,
                      static_cast<size_t>(span.to - span.from) * 2);
        }
        at += size_t{count} * 2;
        x += count;
        break;
      }
      case kRepeat: {
        if (size - at < 2) return;
        const uint16_t value = word();
        const Span span = Visible(x, count, limit);
        if (rowShown && !span.Empty()) std::fill(row + span.from, row + span.to, value);
        x += count;
        break;
      }
      case kSkip: x += count; break;
      case kNextRows:
        y += count;
        x = left;
        break;
      default: return;  // not a code of the format: the frame is damaged
    }
  }
}

}  // namespace

void O_Output::DrawAnimFrame(UISurface* surface, int32_t left, int32_t top, const Rect& limit) {
  AnimFileHeader header;
  if (anim_ == nullptr || !anim_->Header(header) || header.bytesPerPixel != 2 || header.coding < 1 ||
      header.coding > 4 || frame_ < 0 || static_cast<uint32_t>(frame_) >= header.frames) {
    return;
  }
  platform::ByteReader in(anim_->data.data(), anim_->data.size());
  in.Skip(AnimFileHeader::kSize);
  // The frames lie one after another, each behind its 32-bit size, so the earlier ones are stepped
  // over one by one.
  for (int16_t i = 0; i < frame_; ++i) in.Skip(in.U32());
  const uint32_t size = in.U32();
  if (in.Failed() || size > in.Left()) return;
  const uint8_t* frame = anim_->data.data() + (anim_->data.size() - in.Left());
  // The decoder writes straight into the surface's memory and checks columns and rows against this
  // limit alone, so it must lie within the surface.
  const Rect cut = UIRect::Intersect(limit, {0, 0, surface->width, surface->height});
  if (cut.Empty()) return;
  DrawRunLengthFrame(surface, frame, size, left, top, cut);
}
