// An output's text layout (line lengths and word wrap) and the edit box's text services.
#include <algorithm>
#include <cstring>

#include "app/log/LogFile.h"
#include "ui/resources/ToolkitSymbols.h"
#include "ui/text/C_Font.h"
#include "ui/toolkit/C_Base.h"
#include "ui/toolkit/C_Window.h"
#include "ui/toolkit/O_Output.h"
#include "ui/toolkit/O_OutputLocal.h"

using platform::Rect;

namespace {

// The font's advance of one character (0 outside its range).
int32_t AdvanceOf(const C_Font& font, char c) {
  // Where char is signed, codes above 127 would be negative; the cast keeps them in 0 to 255.
  const FontCharMetric* metric = font.GetChar(static_cast<uint8_t>(c));
  return metric != nullptr ? metric->Advance() : 0;
}

}  // namespace

int32_t O_Output::GetLineLength(int32_t start) {
  const C_Font* font = Font();
  if (text_ == nullptr || font == nullptr || text_[start] == '\0') return 0;
  const char* line = text_ + start;
  int32_t limit = wrapWidth_ != 0 ? wrapWidth_ : (owner_ != nullptr ? owner_->GetW() : 0);
  if (limit == 0) return static_cast<int32_t>(std::strlen(line));
  // width is StrNWidth(line, i): the advances of the first i characters plus 1.
  int32_t lastBreak = 0, i = 1;
  // The first character is taken without a break test. A newline there, left over from the line
  // before, therefore cannot end the line at length 0.
  int32_t width = 1 + AdvanceOf(*font, line[0]);
  for (; line[i] != '\0'; ++i) {
    if (width >= limit) break;
    if (line[i] == ' ') lastBreak = i;
    if (line[i] == '\n') {
      lastBreak = i;
      break;
    }
    width += AdvanceOf(*font, line[i]);
  }
  // Below the limit the text ended or a newline came, and i is the length without it. Otherwise
  // the line ends at its last space, or one character early if it has none. With advances of 6 and
  // a limit of 30, "abcd ef" stops at width 31 and gives 4; so does "abcdef".
  if (width < limit) return i;
  if (lastBreak != 0) return lastBreak;
  return i == 1 ? 1 : i - 1;
}

void O_Output::WordWrap() {
  OwnerLock lock(owner_);
  const C_Font* font = Font();
  const int32_t height = font != nullptr ? font->GetHeight() : 0;
  if (text_ == nullptr || text_[0] == '\0' || font == nullptr) {
    lines_.clear();
    w_ = 0;
    h_ = height;
    return;
  }
  const auto length = static_cast<int32_t>(std::strlen(text_));
  if (GetLineLength(0) >= length) {
    lines_.clear();
    w_ = font->StrWidth(text_);
    h_ = height;
    return;
  }
  std::vector<Line> lines;
  int32_t start = 0;
  while (start < length) {
    const int32_t count = std::max(GetLineLength(start), 1);
    lines.push_back({static_cast<int16_t>(start), static_cast<int16_t>(count),
                     static_cast<int16_t>(static_cast<int32_t>(lines.size()) * height)});
    start += count;
    // The spaces after a break are skipped; a newline begins the next line.
    while (start < length && text_[start] == ' ') ++start;
  }
  int32_t widest = 0;
  for (const Line& line : lines) widest = std::max(widest, font->StrNWidth(text_ + line.start, line.length));
  lines_ = std::move(lines);
  w_ = widest;
  h_ = static_cast<int32_t>(lines_.size()) * height;
}

int32_t O_Output::GetCharIndex(int32_t x, int32_t y) {
  const C_Font* font = Font();
  if (kind_ != kText || text_ == nullptr || font == nullptr) return 0;
  if (y < 0) return 0;
  const int32_t height = font->GetHeight();
  const auto length = static_cast<int32_t>(std::strlen(text_));
  // The index in a run of characters whose middle the point lies before.
  const auto scan = [&](int32_t start, int32_t count) {
    // A point past a character's middle counts as the next one, as a text cursor needs. With
    // advances of 6, character 1 has its threshold at 7 + 3 - 1 = 9: x 8 gives index 1, x 9 gives
    // 2.
    int32_t j = 0;
    while (j < count && x >= font->StrNWidth(text_ + start, j) + font->StrNWidth(text_ + start + j, 1) / 2 - 1) ++j;
    return start + j;
  };
  if (!lines_.empty() && (flags_ & C_BIT_WORDWRAP) != 0) {
    if (y > lines_.back().y + height) return length;
    for (const Line& line : lines_) {
      if (line.y + height > y) return scan(line.start, line.length);
    }
    return length;
  }
  return y <= height ? scan(0, length) : length;
}

void O_Output::GetCharPos(int32_t index, int32_t* x, int32_t* y) {
  const C_Font* font = Font();
  if (kind_ != kText || text_ == nullptr || font == nullptr || x == nullptr || y == nullptr) return;
  const auto length = static_cast<int32_t>(std::strlen(text_));
  index = std::clamp(index, 0, length);
  if (!lines_.empty() && (flags_ & C_BIT_WORDWRAP) != 0) {
    for (const Line& line : lines_) {
      // An index at a break belongs to the end of the earlier line. One among the skipped spaces
      // falls to the next line, before its start, and is held to that line's left edge.
      if (line.start + line.length >= index) {
        *x = font->StrNWidth(text_ + line.start, std::max(index - line.start, 0)) - 1;
        *y = line.y;
        return;
      }
    }
    *x = realX_;
    *y = realY_;
    return;
  }
  *x = realX_ + ((flags_ & kPassword) != 0 ? index * font->StrWidth("*") : font->StrNWidth(text_, index) - 1);
  *y = realY_;
}

void O_Output::SetFirstChar(int32_t n) {
  // Until UpdateSize or another set-up step has made the text ready, the call changes nothing.
  if (kind_ == kText && ready_ != 0) firstChar_ = std::max(n, 0);
}

int32_t O_Output::FindScrollPosition(UISurface*, const Rect* clip) {
  const C_Font* font = Font();
  const bool wrapped = !lines_.empty() && (flags_ & C_BIT_WORDWRAP) != 0;
  if (kind_ == kText && text_ != nullptr && font != nullptr && !wrapped && (flags_ & kPassword) == 0) {
    Rect cut;
    if (!ClipRect(clip, cut)) return 0;
    // The font gets the cut rectangle in surface coordinates, as in DrawText.
    return font->SkipToFit(text_, {cut.left + WindowX(), cut.top + WindowY(), cut.right + WindowX(),
                                   cut.bottom + WindowY()});
  }
  if (wrapped) LogPrint(LogCat::gui, LogLevel::debug, "WORDWRAP illegally used on FindScrollPosition item");
  if ((flags_ & kPassword) != 0) LogPrint(LogCat::gui, LogLevel::debug, "INVALID USE OF password with FindScrollPosition");
  // This message follows for each refused call, also after one of the two above, and the result is
  // 0, no scrolling.
  LogPrint(LogCat::gui, LogLevel::debug, "Bad usage of FindScrollPosition on non-text element");
  return 0;
}
