/*
 * Draws fills, inversions, bitmaps and text into a byte-per-pixel buffer and packs it into the
 * block for the keyboard. Drawing calls take coordinates relative to an origin, add it, and store
 * a pixel only inside the clip rectangle, which is always kept within the surface. Initialize must
 * come first, as it allocates the buffer; BeginDraw then resets origin and clip for each picture.
 * Text is cut by one shared line breaker, so measuring and drawing agree on the lines.
 */
#include "app/lcd/LcdSurface.h"

#include <algorithm>
#include <string>

#include "platform/ByteOrder.h"

namespace {

// Columns of the characters " " to "_", bit 0 the top row; lower case is drawn as upper case.
constexpr uint8_t kFont[64][5] = {
    {0x00, 0x00, 0x00, 0x00, 0x00}, {0x00, 0x00, 0x5F, 0x00, 0x00}, {0x00, 0x07, 0x00, 0x07, 0x00},
    {0x14, 0x7F, 0x14, 0x7F, 0x14}, {0x24, 0x2A, 0x7F, 0x2A, 0x12}, {0x23, 0x13, 0x08, 0x64, 0x62},
    {0x36, 0x49, 0x55, 0x22, 0x50}, {0x00, 0x05, 0x03, 0x00, 0x00}, {0x00, 0x1C, 0x22, 0x41, 0x00},
    {0x00, 0x41, 0x22, 0x1C, 0x00}, {0x08, 0x2A, 0x1C, 0x2A, 0x08}, {0x08, 0x08, 0x3E, 0x08, 0x08},
    {0x00, 0x50, 0x30, 0x00, 0x00}, {0x08, 0x08, 0x08, 0x08, 0x08}, {0x00, 0x60, 0x60, 0x00, 0x00},
    {0x20, 0x10, 0x08, 0x04, 0x02}, {0x3E, 0x51, 0x49, 0x45, 0x3E}, {0x00, 0x42, 0x7F, 0x40, 0x00},
    {0x42, 0x61, 0x51, 0x49, 0x46}, {0x21, 0x41, 0x45, 0x4B, 0x31}, {0x18, 0x14, 0x12, 0x7F, 0x10},
    {0x27, 0x45, 0x45, 0x45, 0x39}, {0x3C, 0x4A, 0x49, 0x49, 0x30}, {0x01, 0x71, 0x09, 0x05, 0x03},
    {0x36, 0x49, 0x49, 0x49, 0x36}, {0x06, 0x49, 0x49, 0x29, 0x1E}, {0x00, 0x36, 0x36, 0x00, 0x00},
    {0x00, 0x56, 0x36, 0x00, 0x00}, {0x00, 0x08, 0x14, 0x22, 0x41}, {0x14, 0x14, 0x14, 0x14, 0x14},
    {0x41, 0x22, 0x14, 0x08, 0x00}, {0x02, 0x01, 0x51, 0x09, 0x06}, {0x32, 0x49, 0x79, 0x41, 0x3E},
    {0x7E, 0x11, 0x11, 0x11, 0x7E}, {0x7F, 0x49, 0x49, 0x49, 0x36}, {0x3E, 0x41, 0x41, 0x41, 0x22},
    {0x7F, 0x41, 0x41, 0x22, 0x1C}, {0x7F, 0x49, 0x49, 0x49, 0x41}, {0x7F, 0x09, 0x09, 0x01, 0x01},
    {0x3E, 0x41, 0x41, 0x51, 0x32}, {0x7F, 0x08, 0x08, 0x08, 0x7F}, {0x00, 0x41, 0x7F, 0x41, 0x00},
    {0x20, 0x40, 0x41, 0x3F, 0x01}, {0x7F, 0x08, 0x14, 0x22, 0x41}, {0x7F, 0x40, 0x40, 0x40, 0x40},
    {0x7F, 0x02, 0x04, 0x02, 0x7F}, {0x7F, 0x04, 0x08, 0x10, 0x7F}, {0x3E, 0x41, 0x41, 0x41, 0x3E},
    {0x7F, 0x09, 0x09, 0x09, 0x06}, {0x3E, 0x41, 0x51, 0x21, 0x5E}, {0x7F, 0x09, 0x19, 0x29, 0x46},
    {0x46, 0x49, 0x49, 0x49, 0x31}, {0x01, 0x01, 0x7F, 0x01, 0x01}, {0x3F, 0x40, 0x40, 0x40, 0x3F},
    {0x1F, 0x20, 0x40, 0x20, 0x1F}, {0x7F, 0x20, 0x18, 0x20, 0x7F}, {0x63, 0x14, 0x08, 0x14, 0x63},
    {0x03, 0x04, 0x78, 0x04, 0x03}, {0x61, 0x51, 0x49, 0x45, 0x43}, {0x00, 0x00, 0x7F, 0x41, 0x41},
    {0x02, 0x04, 0x08, 0x10, 0x20}, {0x41, 0x41, 0x7F, 0x00, 0x00}, {0x04, 0x02, 0x01, 0x02, 0x04},
    {0x40, 0x40, 0x40, 0x40, 0x40},
};
// Stands in for characters that have no entry in kFont.
constexpr uint8_t kUnknown[5] = {0x7F, 0x41, 0x41, 0x41, 0x7F};

// The cast to unsigned char keeps bytes above 127 from turning into huge values by sign extension.
// For example 'a' (97) becomes 65 and takes entry 33, while '{' (123) is neither a letter nor
// below 0x60 and gets kUnknown.
const uint8_t* GlyphColumns(char c) {
  unsigned code = static_cast<unsigned char>(c);
  if (code >= 'a' && code <= 'z') code -= 'a' - 'A';
  return code >= 0x20 && code < 0x60 ? kFont[code - 0x20] : kUnknown;
}

// The text cut into lines: at line ends, and with word breaks where the next word would pass
// `width` pixels.
std::vector<std::string> Lines(std::string_view text, int width, uint32_t format, int scale) {
  // Starts with one empty line, so empty text still measures and draws as one line high.
  std::vector<std::string> lines(1);
  // At 160 pixels this is 26 characters at scale 1 and 13 at scale 2. The minimum of 1 covers
  // rectangles narrower than a glyph.
  const int perLine = std::max(1, width / (LcdSurface::kGlyphWidth * scale));
  const bool breaks = (format & LcdTextFormat::wordBreak) != 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n') {
      lines.emplace_back();
      continue;
    }
    if (breaks && text[i] == ' ') {
      const size_t next = text.find_first_of(" \n", i + 1);
      // Counts the space itself plus the word behind it. With ten characters per line, "HELLO" (5)
      // followed by " WORLD" (6) makes 11, so a new line starts and the space is dropped. A single
      // word longer than the line is not cut.
      const size_t word = (next == std::string_view::npos ? text.size() : next) - i;
      if (static_cast<int>(lines.back().size() + word) > perLine) {
        lines.emplace_back();
        continue;
      }
    }
    lines.back() += text[i];
  }
  return lines;
}

}  // namespace

// Sets every pixel to black and opens the clip to the whole surface. The origin is left to
// BeginDraw.
void LcdSurface::Initialize(int width, int height) {
  width_ = width;
  height_ = height;
  pixels_.assign(static_cast<size_t>(width) * height, kBlack);
  clip_ = LcdRect{0, 0, width, height};
}

// Resets the origin and clip left by the last drawing but keeps the pixels; a fresh picture also
// needs ClearScreen.
void LcdSurface::BeginDraw() {
  drawing_ = true;
  originX_ = originY_ = 0;
  clip_ = LcdRect{0, 0, width_, height_};
}

// The reference is to a member that the next call overwrites, so use or copy the block before
// then. For 160 x 43 it holds 4 + 6880 = 6884 bytes.
const std::vector<uint8_t>& LcdSurface::GetScreen() {
  screen_.assign(4 + pixels_.size(), 0);
  platform::StoreU32LE(screen_.data(), 1);
  std::copy(pixels_.begin(), pixels_.end(), screen_.begin() + 4);
  return screen_;
}

// Cutting the clip to the surface is what keeps Put and Invert inside pixels_, since they test
// against the clip alone. A rectangle wholly outside gives an empty clip, and nothing is drawn.
void LcdSurface::SetClip(const LcdRect& clip) {
  clip_ = LcdRect{std::max(0, clip.left), std::max(0, clip.top), std::min(width_, clip.right), std::min(height_, clip.bottom)};
}

// Takes surface coordinates, so callers add the origin first. The right and bottom edges are
// exclusive.
void LcdSurface::Put(int x, int y, uint8_t value) {
  if (x >= clip_.left && x < clip_.right && y >= clip_.top && y < clip_.bottom) {
    pixels_[static_cast<size_t>(y) * width_ + x] = value;
  }
}

void LcdSurface::Fill(const LcdRect& rect, uint8_t value, bool absolute) {
  // An absolute fill ignores the origin but still obeys the clip, so ClearScreen clears everything
  // only while the clip is the whole surface, as after BeginDraw.
  const int dx = absolute ? 0 : originX_, dy = absolute ? 0 : originY_;
  for (int y = rect.top; y < rect.bottom; ++y) {
    for (int x = rect.left; x < rect.right; ++x) Put(x + dx, y + dy, value);
  }
}

void LcdSurface::Invert(const LcdRect& rect) {
  for (int y = rect.top + originY_; y < rect.bottom + originY_; ++y) {
    for (int x = rect.left + originX_; x < rect.right + originX_; ++x) {
      // Reads the pixel as well as writing it, so it makes the clip test itself instead of going
      // through Put.
      if (x >= clip_.left && x < clip_.right && y >= clip_.top && y < clip_.bottom) {
        uint8_t& pixel = pixels_[static_cast<size_t>(y) * width_ + x];
        // Any shade becomes pure black or white: 200 turns into 0 and 100 into 255.
        pixel = pixel > 128 ? kBlack : kWhite;
      }
    }
  }
}

void LcdSurface::Blit(const LcdPicture& picture, int sourceX, int sourceY, const LcdRect& to) {
  for (int y = 0; y < to.Height(); ++y) {
    for (int x = 0; x < to.Width(); ++x) {
      const int px = sourceX + x, py = sourceY + y;
      // Parts of the target beyond the picture keep what was there. Black picture pixels inside it
      // do overwrite the surface.
      if (px < 0 || py < 0 || px >= picture.width || py >= picture.height) continue;
      // Picture pixels may be just 0 and 1, and a raw 1 would show as black on the surface, so
      // anything but zero is widened to 255.
      const uint8_t value = picture.pixels[static_cast<size_t>(py) * picture.width + px] != 0 ? kWhite : kBlack;
      Put(to.left + x + originX_, to.top + y + originY_, value);
    }
  }
}

// Takes surface coordinates with the origin already added. Only set dots are drawn, so the
// background shows through the rest; at scale 2 each dot becomes a 2 x 2 block.
void LcdSurface::Glyph(char c, int x, int y, int scale, uint8_t colour) {
  const uint8_t* columns = GlyphColumns(c);
  for (int column = 0; column < 5; ++column) {
    for (int row = 0; row < 7; ++row) {
      if ((columns[column] >> row & 1) == 0) continue;
      for (int sy = 0; sy < scale; ++sy) {
        for (int sx = 0; sx < scale; ++sx) Put(x + column * scale + sx, y + row * scale + sy, colour);
      }
    }
  }
}

// Counts whole glyph cells, including the gap after the last character and below the last line:
// "ABC" at scale 2 measures 36 x 16.
LcdRect LcdSurface::MeasureText(std::string_view text, int width, uint32_t format, int scale) {
  const std::vector<std::string> lines = Lines(text, width, format, scale);
  size_t longest = 0;
  for (const std::string& line : lines) longest = std::max(longest, line.size());
  return LcdRect{0, 0, static_cast<int>(longest) * kGlyphWidth * scale, static_cast<int>(lines.size()) * kGlyphHeight * scale};
}

LcdRect LcdSurface::DrawText(std::string_view text, const LcdRect& rect, uint32_t format, int scale, uint8_t colour) {
  const std::vector<std::string> lines = Lines(text, rect.Width(), format, scale);
  // Starts as an empty rectangle at the top left corner and only grows, so it reaches from
  // rect.left even when the text is centred. Like rect, it is relative to the origin.
  LcdRect covered{rect.left, rect.top, rect.left, rect.top};
  int y = rect.top;
  for (const std::string& line : lines) {
    const int lineWidth = static_cast<int>(line.size()) * kGlyphWidth * scale;
    int x = rect.left;
    // The mask strips flags such as wordBreak before the comparison. Three characters at scale 1
    // are 18 pixels wide, so centred in 160 they start at 71. A line wider than the rectangle
    // starts left of it, and only the clip cuts it.
    if ((format & LcdTextFormat::alignment) == LcdTextFormat::center) x += (rect.Width() - lineWidth) / 2;
    if ((format & LcdTextFormat::alignment) == LcdTextFormat::right) x = rect.right - lineWidth;
    for (size_t i = 0; i < line.size(); ++i) Glyph(line[i], originX_ + x + static_cast<int>(i) * kGlyphWidth * scale, originY_ + y, scale, colour);
    covered.left = std::min(covered.left, x);
    covered.right = std::max(covered.right, x + lineWidth);
    // Lines continue below rect.bottom when there are too many, since the height is not tested
    // here; the clip sets the limit.
    y += kGlyphHeight * scale;
  }
  covered.bottom = y;
  return covered;
}
