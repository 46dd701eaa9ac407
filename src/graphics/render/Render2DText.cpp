// Render2D's textured text and the fonts of the font table: the glyph-rectangle files and the
// renderer's three default fonts.
#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include "app/log/LogFile.h"
#include "app/Version.h"
#include "graphics/device/TextureHandle.h"
#include "graphics/render/FontTable.h"
#include "graphics/render/Render2D.h"
#include "platform/video/VideoDeviceStates.h"
#include "resmgr/ResMgr.h"

namespace {

// Draws strings as textured glyph quads and fills the font table that supplies them. Glyph
// rectangles are parsed from text files, checked, and stored as texture fractions and pixel
// advances, which the text drawing turns back into pixel quads. Fonts must be loaded before text
// is drawn, since drawing takes both the current texture and the glyph metrics from the shared
// table. Some styles add a filled background beforehand or a frame of lines afterwards.
constexpr const char* kSource = "Render2d";
constexpr size_t kLargestRectFile = 15999;
constexpr int kTextureSide = 256;
constexpr uint32_t kFontTextureFlags = 0xA0;  // palettised, colour-keyed
constexpr int kOpaqueState = 11, kTranslucentState = 30;

struct Rgba {
  float r, g, b, a;
};

// A colour word's channel as the float the context turns back into the same byte.
float Channel(uint32_t colour, int shift) { return (static_cast<float>((colour >> shift) & 0xFFu) + 0.5f) / 255.0f; }

}  // namespace

void Render2D::ScreenText(float px, float py, const char* text, int style) {
  if (text == nullptr) return;
  // The start is rounded up to a whole pixel, so 10.2 becomes 11.
  const float x0 = std::ceil(px), y0 = std::ceil(py);
  const float scale = gFontTable.textScale;
  const float h = ScreenTextHeight(nullptr);
  const uint32_t colour = GetColor();
  Rgba ink{0.0f, 0.0f, 0.0f, 1.0f};
  // Inverse text: a filled box in the current colour goes down first, and the glyphs then follow
  // in the opaque black that ink starts with.
  if (style == 2) {
    const float w = ScreenTextWidth(text);
    context.RestoreState(0);
    const ContextQLR::VertexRecord quad[6] = {
        {x0 - 1.8f, y0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},         {x0 + w, y0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
        {x0 + w, y0 + h - 1.0f, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {x0 - 1.8f, y0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
        {x0 + w, y0 + h - 1.0f, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {x0 - 1.8f, y0 + h - 1.0f, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}};
    context.DrawVertices(platform::video::Primitive::triangleList, 0, 6, quad, sizeof quad[0]);
  } else {
    // Alpha 0 is taken as opaque, like 255, so a colour given without alpha still shows. Alpha 128
    // becomes 128.5 / 255, about 0.504, and selects the translucent state.
    const uint32_t alpha = colour >> 24;
    ink = Rgba{Channel(colour, 0), Channel(colour, 8), Channel(colour, 16),
               alpha == 0 || alpha == 255 ? 1.0f : Channel(colour, 24)};
  }
  context.RestoreState(ink.a < 1.0f ? kTranslucentState : kOpaqueState);
  context.SelectTexture(gFontTable.CurrentTexture().handle.get());

  // Glyph quads as two triangles each, drawn a batch at a time.
  std::array<ContextQLR::VertexRecord, kGlyphsPerBatch * 6> batch{};
  // Counts glyphs, not vertices; each takes six places in the batch.
  int used = 0;
  const auto flush = [&] {
    if (used > 0) context.DrawVertices(platform::video::Primitive::triangleList, 6, used * 6, batch.data(), sizeof batch[0]);
    used = 0;
  };
  float pen = x0;
  for (const char* c = text; *c != '\0'; ++c) {
    // The cast keeps characters above 127 from becoming negative indices where char is signed.
    const FontGlyph& glyph = gFontTable.Glyph(static_cast<unsigned char>(*c));
    // A glyph without width draws nothing but still moves the pen, which is how a blank can work.
    if (glyph.texWidth > 0.0f) {
      // The stored width is a fraction of the texture side, so 5/256 times 256 is 5 pixels again
      // before scaling.
      const float left = pen, right = pen + glyph.texWidth * kTextureSide * scale;
      const float top = y0, bottom = y0 + glyph.height * scale;
      // Two opposite corners are enough to place an upright rectangle wholly inside the viewport.
      if (InsidePixelViewport(left, top) && InsidePixelViewport(right, bottom)) {
        const float u0 = glyph.texLeft, u1 = glyph.texLeft + glyph.texWidth;
        const float v0 = glyph.texTop, v1 = glyph.texTop + glyph.texHeight;
        const auto corner = [&](float x, float y, float u, float v) {
          return ContextQLR::VertexRecord{x, y, 0, 0, ink.r, ink.g, ink.b, ink.a, u, v, 0, 0};
        };
        ContextQLR::VertexRecord* out = &batch[static_cast<size_t>(used) * 6];
        out[0] = corner(left, top, u0, v0);
        out[1] = corner(right, top, u1, v0);
        out[2] = corner(right, bottom, u1, v1);
        // The second triangle reuses the top-left and bottom-right corners, so the two halves
        // share the diagonal exactly.
        out[3] = out[0];
        out[4] = out[2];
        out[5] = corner(left, bottom, u0, v1);
        // Emptying the batch as soon as it is full keeps the next glyph's index inside the array.
        if (++used == kGlyphsPerBatch) flush();
      }
    }
    pen += glyph.advance * scale;
  }
  flush();
  // Leaves the textured state before the marks, which are plain lines in the current colour.
  context.RestoreState(0);
  TextMarks(x0, y0, pen, h, style);
}

// Style 1 draws a box, 4 a box with a point at the left, 8 one with a point at the right. With px
// 100, end 150, py 20 and h 10, style 4 spans x 98 to 151 with its tip at (95, 25); style 8 has
// the same span with its tip at (154, 25).
void Render2D::TextMarks(float px, float py, float end, float h, int style) {
  const float gx = px - 2.0f;
  if (style == 1) {
    if (gx > leftPx && end + 1.0f < rightPx && py - 2.0f > topPx && py + h < bottomPx) PixelBox(gx, py - 2.0f, end + 1.0f, py + h);
    return;
  }
  if (style != 4 && style != 8) return;
  const float a = std::max(gx, leftPx + 1.0f);
  // The left edge is pulled inside the viewport for both pointed styles, the right edge only for
  // style 4. A style 8 mark that reaches the right border is therefore left out by the test below.
  const float b = style == 4 ? std::min(end + 1.0f, rightPx - 1.0f) : end + 1.0f;
  if (!(a > leftPx && b < rightPx && py > topPx && py + h < bottomPx)) return;
  if (style == 4) {
    PixelLine(px - 5.0f, py + h / 2.0f, a, py, 0.0f, 0.0f);
    PixelLine(px - 5.0f, py + h / 2.0f, a, py + h, 0.0f, 0.0f);
    PixelLine(a, py, b, py, 0.0f, 0.0f);
    PixelLine(b, py, b, py + h, 0.0f, 0.0f);
    PixelLine(b, py + h, a, py + h, 0.0f, 0.0f);
  } else {
    PixelLine(end + 4.0f, py + h / 2.0f, b, py, 0.0f, 0.0f);
    PixelLine(end + 4.0f, py + h / 2.0f, b, py + h, 0.0f, 0.0f);
    PixelLine(a, py, b, py, 0.0f, 0.0f);
    PixelLine(a, py, a, py + h, 0.0f, 0.0f);
    PixelLine(a, py + h, b, py + h, 0.0f, 0.0f);
  }
}

void SetFontRect(int slot, const FontRect& rect) {
  // The cast wraps codes outside 0 to 255, so 256 would overwrite glyph 0. ReadFontRects checks
  // slot, code and rectangle beforehand; other callers must keep to the same ranges.
  FontGlyph& glyph = gFontTable.GlyphOf(slot, static_cast<unsigned char>(rect.code));
  glyph.texTop = static_cast<float>(rect.y) / kTextureSide;
  glyph.texLeft = static_cast<float>(rect.x) / kTextureSide;
  glyph.texWidth = static_cast<float>(rect.width) / kTextureSide;
  glyph.texHeight = static_cast<float>(rect.height) / kTextureSide;
  // Summed as floats: a file's spacing may be any int, and width plus spacing may not fit one.
  glyph.advance = static_cast<float>(rect.width) + static_cast<float>(rect.spacing);
  glyph.height = static_cast<float>(rect.height);
}

namespace {

// The line's seven decimal integers; false when it holds fewer or one lies beyond an int's range
// (taking its low bits would give another character or rectangle).
bool ReadRect(const char* line, FontRect& r) {
  int* const fields[] = {&r.code, &r.x, &r.y, &r.width, &r.height, &r.spacing, &r.unused};
  const char* at = line;
  for (int* field : fields) {
    char* end = nullptr;
    // strtol sets errno on overflow but does not clear it on success, so an old value would reject
    // a good number.
    errno = 0;
    const long number = std::strtol(at, &end, 10);
    // No digits leaves end at the start. ERANGE covers platforms where long is as narrow as int,
    // the two comparisons those where it is wider. Text after the seventh number is ignored.
    if (end == at || errno == ERANGE || number < INT_MIN || number > INT_MAX) return false;
    *field = static_cast<int>(number);
    at = end;
  }
  return true;
}

// A code of 0 to 255 and a rectangle inside the texture.
bool Usable(const FontRect& r) {
  // Compares x with 256 - width instead of adding, which could overflow for large values. With x
  // 250, a width of 6 fits and 7 does not. The sign tests must come first for the subtraction to
  // be sound.
  return r.code >= 0 && r.code <= 255 && r.x >= 0 && r.y >= 0 && r.width >= 0 && r.height >= 0 &&
         r.x <= kTextureSide - r.width && r.y <= kTextureSide - r.height;
}

}  // namespace

bool ReadFontRects(int slot, const char* path) {
  if (slot < 0 || slot >= FontTable::kFonts || path == nullptr) return false;
  FILE* file = ResFOpen(path, "rb");
  if (file == nullptr) return false;
  std::string text(kLargestRectFile, '\0');
  // Shrinks the text to what was really read, so an empty file gives no lines and still counts as
  // success.
  text.resize(std::fread(text.data(), 1, kLargestRectFile, file));
  ResFClose(file);
  size_t at = 0;
  while (at < text.size()) {
    // When no line end follows, find_first_of returns npos, the largest size_t, and min turns it
    // into the end of the text.
    const size_t end = std::min(text.find_first_of("\r\n", at), text.size());
    const std::string line = text.substr(at, end - at);
    // Steps over one line-end character. A carriage return and line feed pair thus yields an empty
    // line, which the blank test skips.
    at = end + 1;
    if (line.find_first_not_of(" \t") == std::string::npos) continue;
    FontRect r;
    if (!ReadRect(line.c_str(), r) || !Usable(r)) {
      LogPrint(LogCat::graphics, LogLevel::warn, "Bad line in file %s: %s", path, line.c_str());
      continue;
    }
    SetFontRect(slot, r);
  }
  return true;
}

std::string EncodeFontRects(const std::vector<FontRect>& rects) {
  std::ostringstream text;
  for (const FontRect& r : rects) {
    // The order of the fields must match the one ReadRect reads.
    text << r.code << ' ' << r.x << ' ' << r.y << ' ' << r.width << ' ' << r.height << ' ' << r.spacing << ' ' << r.unused
         << "\r\n";
  }
  return text.str();
}

void LoadDefaultFonts() {
  gFontTable.fontCount = 0;
  for (int slot = 0; slot < 3; ++slot) {
    const std::string name = kDefaultFontNames[slot];
    const std::string base = std::string(kFontFolder) + name;
    Texture& texture = gFontTable.textures[slot];
    // Frees what the slot held, so the fonts can be loaded again.
    texture.FreeTexture();
    texture.FreeImage();
    if (!ReadFontRects(slot, (base + ".rct").c_str()) || !texture.LoadImage((base + ".gif").c_str(), kFontTextureFlags, false)) {
      const std::string message = "Couldn't load " + name + " out of art\\ckptart\\Common\\fonts directory !!";
      ErrorExit(message.c_str(), __LINE__, kSource, kBuildDate);
    }
    texture.CreateTexture((name + ".gif").c_str());
    // Raised only after a slot is complete, so the count covers just the fonts loaded so far.
    ++gFontTable.fontCount;
  }
}

void ReleaseFonts() {
  // Goes through every slot rather than fontCount, which also reaches fonts put in later slots.
  for (Texture& texture : gFontTable.textures) {
    texture.FreeTexture();
    texture.FreeImage();
  }
}
