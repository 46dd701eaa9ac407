/*
 * Paints a rectangle of one colour, either evenly or in bands whose percent changes along one
 * axis. The setters store colour, percents, band step and dither table, and Draw works from them.
 * Draw first turns the fill's position into a clipped window rectangle, then the gradient flag
 * picks DrawBands or DrawPlain. DrawBands cuts the rectangle into strips and hands each to
 * DrawBand, which chooses the blit. Type and size must be set before the gradient, because step
 * and slope are worked out from them once.
 */
#include "ui/toolkit/C_Fill.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <new>

#include "platform/Rand.h"
#include "ui/resources/Keywords.h"
#include "ui/resources/ToolkitSymbols.h"
#include "ui/resources/UIRect.h"
#include "ui/toolkit/C_Window.h"

using platform::Rect;

namespace {

enum FillKeyword : int16_t { kNothing, kSetup, kColor, kGradient, kPercent, kDither };
constexpr std::array<const char*, 6> kKeywords = {"[NOTHING]", "[SETUP]", "[COLOR]", "[GRADIENT]", "[PERCENT]",
                                                  "[DITHER]"};

// The multiple of `step` at or below the value.
int32_t FloorTo(int32_t value, int32_t step) {
  // Division rounds towards zero, so a negative value with a remainder needs one step more. With
  // step 4, 7 gives 4, and -5 gives -8 rather than -4.
  const int32_t q = value / step;
  return (value % step != 0 && value < 0 ? q - 1 : q) * step;
}

}  // namespace

C_Fill::C_Fill() {
  SetClassCode(C_CLASS_FILL);
  SetDefaultFlags(kDefaultFlags);
}

void C_Fill::SetColor(uint32_t colour) {
  OwnerLock lock(this);
  colour_ = colour;
}

void C_Fill::SetGradient(int16_t start, int16_t end) {
  OwnerLock lock(this);
  start_ = start;
  end_ = end;
  // Equal percents give no slope to work out, so this returns without turning the gradient flag
  // on.
  if (start == end) return;
  SetFlags(GetFlags() | kGradientFlag);
  const int32_t length = GetType() == C_TYPE_HORIZONTAL ? GetW() : GetH();
  const int32_t d = end - start;
  // A fill 200 long going from 0 to 100 gets step 2 and slope 0.5, so each band is 1 percent
  // stronger than the last. The clamp keeps the step from reaching 0 when the range is larger than
  // the length, and within 16 bits.
  const auto step = static_cast<int32_t>(std::lround(static_cast<double>(length) / std::abs(d)));
  step_ = static_cast<int16_t>(std::clamp(step, 1, 0x7fff));
  // A zero length would divide by zero, so the slope then keeps its earlier value.
  if (length != 0) slope_ = static_cast<float>(d) / static_cast<float>(length);
}

void C_Fill::SetDither(int16_t size, int16_t range) {
  if (size < 3 || range == 0) {
    ditherSize_ = 0;
    return;
  }
  if (size != ditherSize_) dither_.clear();
  try {
    dither_.resize(static_cast<size_t>(size) * static_cast<size_t>(size));
  } catch (const std::bad_alloc&) {
    // Without memory for the table the fill goes on undithered. A size other than 0 must mean that
    // size x size offsets are there, since the drawing passes both to the window.
    dither_.clear();
    ditherSize_ = 0;
    return;
  }
  ditherSize_ = size;
  // A range of 10 gives offsets from -5 to 4. A range up to 256 stays within the 8 bits of an
  // entry.
  for (int8_t& offset : dither_) offset = static_cast<int8_t>(platform::Rand() % range - range / 2);
}

void C_Fill::Refresh() {
  OwnerLock lock(this);
  MarkRectDirty();
}

void C_Fill::Cleanup() {
  dither_.clear();
  dither_.shrink_to_fit();
  // The size is cleared with the table, so a later Draw does not take the dither path with no
  // offsets.
  ditherSize_ = 0;
}

void C_Fill::Draw(UISurface* surface, const Rect* clip) {
  C_Window* window = GetParent();
  const uint32_t flags = GetFlags();
  if ((flags & C_BIT_INVISIBLE) != 0 || window == nullptr) return;
  Rect rect{GetX(), GetY(), GetX() + GetW(), GetY() + GetH()};
  const bool absolute = (flags & C_BIT_ABSOLUTE) != 0;
  if (!absolute) {
    const Rect* area = window->ClientRect(GetClient());
    if (area == nullptr) return;
    // The offset comes before the cut because the client area is in window coordinates. A fill
    // reaching past its client area is trimmed, not moved.
    rect = UIRect::Intersect(
        UIRect::Offset(rect, window->ClientOriginX(GetClient()), window->ClientOriginY(GetClient())), *area);
  }
  if (clip != nullptr) rect = UIRect::Intersect(rect, *clip);
  if (rect.Empty()) return;
  if ((flags & kGradientFlag) != 0) {
    DrawBands(surface, rect);
  } else {
    DrawPlain(surface, rect);
  }
}

// The rectangle is in window coordinates from here on.
void C_Fill::DrawPlain(UISurface* surface, const Rect& rect) {
  C_Window* window = GetParent();
  // Blending applies from 1 to 99 percent. Any other start value goes on to the dithered or solid
  // fill.
  if ((GetFlags() & C_BIT_TRANSLUCENT) != 0 && start_ > 0 && start_ < 100) {
    window->BlitTranslucent(surface, colour_, start_, rect, C_BIT_ABSOLUTE, 0);
  } else if (ditherSize_ != 0) {
    window->BlitPatternFill(surface, colour_, start_, ditherSize_, dither_.data(), rect, C_BIT_ABSOLUTE, 0);
  } else {
    window->BlitFill(surface, colour_, rect, C_BIT_ABSOLUTE, 0);
  }
}

void C_Fill::DrawBand(UISurface* surface, const Rect& band, float percent) {
  C_Window* window = GetParent();
  if ((GetFlags() & C_BIT_TRANSLUCENT) != 0) {
    // Bands under 1 percent are left out when blending or dithering, so what lies beneath shows
    // unchanged. The shaded fill below has no such limit and draws its darkest bands too.
    if (percent >= 1.0f) window->BlitTranslucent(surface, colour_, static_cast<int32_t>(percent), band, C_BIT_ABSOLUTE, 0);
  } else if (ditherSize_ != 0) {
    if (percent >= 1.0f) {
      window->BlitPatternFill(surface, colour_, static_cast<int32_t>(std::lround(percent)), ditherSize_, dither_.data(),
                              band, C_BIT_ABSOLUTE, 0);
    }
  } else {
    window->BlitShadedFill(surface, colour_, static_cast<int32_t>(percent), band, C_BIT_ABSOLUTE, 0);
  }
}

void C_Fill::DrawBands(UISurface* surface, const Rect& rect) {
  C_Window* window = GetParent();
  const bool translucent = (GetFlags() & C_BIT_TRANSLUCENT) != 0;
  // Black stays black at any shade, so a single fill replaces the bands.
  if (!translucent && ditherSize_ == 0 && colour_ == 0) {
    window->BlitFill(surface, 0, rect, C_BIT_ABSOLUTE, 0);
    return;
  }
  const bool across = GetType() == C_TYPE_HORIZONTAL;
  const int32_t step = std::max<int32_t>(step_, 1);
  const bool absolute = (GetFlags() & C_BIT_ABSOLUTE) != 0;
  const int32_t edge = across ? GetX() + (absolute ? 0 : window->ClientOriginX(GetClient()))
                              : GetY() + (absolute ? 0 : window->ClientOriginY(GetClient()));
  const int32_t first = across ? rect.left : rect.top;
  const int32_t last = across ? rect.right : rect.bottom;
  // Starting from the distance to the fill's edge keeps the shading in place when only part of the
  // fill is redrawn. With start 0, slope 0.5, step 2 and a clip 41 pixels in, the first band has
  // 20 percent.
  float percent = static_cast<float>(start_) + slope_ * static_cast<float>(FloorTo(first - edge, step));
  for (int32_t from = first; from < last;) {
    // The first band may be short, as it ends at the next multiple of the step: from 41 with step
    // 4 it runs to 44. The end is cut to the rectangle.
    const int32_t to = std::min(FloorTo(from, step) + step, last);
    const Rect band = across ? Rect{from, rect.top, to, rect.bottom} : Rect{rect.left, from, rect.right, to};
    DrawBand(surface, band, percent);
    percent += slope_ * static_cast<float>(step);
    from = to;
  }
}

int16_t C_Fill::FindKeyword(const char* text) { return FindKeywordIn(kKeywords, text); }

void C_Fill::ApplyKeyword(int16_t index, const int32_t* v, const char*, C_Handler*) {
  if (v == nullptr) return;
  switch (index) {
    case kSetup: SetupSimple(v[0], static_cast<int16_t>(v[1])); break;
    case kColor: SetColor(KeywordColour(v)); break;
    case kGradient: SetGradient(static_cast<int16_t>(v[0]), static_cast<int16_t>(v[1])); break;
    case kPercent: SetGradient(static_cast<int16_t>(v[0]), static_cast<int16_t>(v[0])); break;
    case kDither: SetDither(static_cast<int16_t>(v[0]), static_cast<int16_t>(v[1])); break;
    default: break;
  }
}
