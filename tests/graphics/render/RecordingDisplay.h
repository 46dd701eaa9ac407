#pragma once
// A Display2D that records the pixel primitives (and, when asked, the ScreenText calls) it is
// given, and a font table of a test's own.
#include <cstdint>
#include <string>
#include <vector>

#include "graphics/render/Display2D.h"
#include "graphics/render/FontTable.h"

namespace testsupport {

struct PixelCall {
  char kind;  // 'p' point, 'l' line, 't' text
  float x0, y0, x1, y1;
  std::string text;
  int style = 0;
  uint32_t colour = 0;
};

class RecordingDisplay : public Display2D {
 public:
  RecordingDisplay(int width, int height) {
    xRes = width;
    yRes = height;
    Setup();
  }
  void StartFrame() override {}
  void ClearFrame(int) override {}
  void FinishFrame() override {}
  void PixelPoint(float px, float py, float) override { calls.push_back({'p', px, py, px, py, {}, 0, colour_}); }
  void PixelLine(float px0, float py0, float px1, float py1, float, float) override {
    calls.push_back({'l', px0, py0, px1, py1, {}, 0, colour_});
  }
  void ScreenText(float px, float py, const char* text, int style) override {
    if (recordText) {
      calls.push_back({'t', px, py, px, py, text, style, colour_});
    } else {
      Display2D::ScreenText(px, py, text, style);
    }
  }
  uint32_t GetColor() override { return colour_; }
  void SetColor(uint32_t colour) override { colour_ = colour; }

  int Count(char kind) const {
    int n = 0;
    for (const PixelCall& call : calls) n += call.kind == kind ? 1 : 0;
    return n;
  }

  std::vector<PixelCall> calls;
  bool recordText = false;

 private:
  uint32_t colour_ = 0xFFFFFFFFu;
};

// Font 0 of the table with the given glyphs (code, advance, height); everything else empty.
// Restores the table's state when it goes.
class TestFont {
 public:
  struct Entry {
    unsigned char code;
    float advance, height;
  };
  explicit TestFont(const std::vector<Entry>& entries) {
    saved_ = {gFontTable.fontCount, gFontTable.currentFont, gFontTable.textScale};
    for (int i = 0; i < FontTable::kGlyphs; ++i) savedGlyphs_[i] = gFontTable.glyphs[0][i];
    gFontTable.ClearFont(0);
    for (const Entry& e : entries) {
      FontGlyph& glyph = gFontTable.glyphs[0][e.code];
      glyph.advance = e.advance;
      glyph.height = e.height;
      glyph.texWidth = e.advance / 256.0f;
      glyph.texHeight = e.height / 256.0f;
    }
    gFontTable.fontCount = 1;
    gFontTable.currentFont = 0;
    gFontTable.textScale = 1.0f;
  }
  ~TestFont() {
    for (int i = 0; i < FontTable::kGlyphs; ++i) gFontTable.glyphs[0][i] = savedGlyphs_[i];
    gFontTable.fontCount = saved_.count;
    gFontTable.currentFont = saved_.current;
    gFontTable.textScale = saved_.scale;
  }
  TestFont(const TestFont&) = delete;
  TestFont& operator=(const TestFont&) = delete;

 private:
  struct {
    int count, current;
    float scale;
  } saved_{};
  FontGlyph savedGlyphs_[FontTable::kGlyphs];
};

}  // namespace testsupport
